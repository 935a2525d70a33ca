#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>

#include "platform/Register.h"
#include "platform/TileOutline.h"
#include "platform/Tilemap.h"

namespace nb {

NB_REGISTER(TilemapCollider2D, Collider2D) {}

namespace {

/// A tile's collision shape turned by the cell's flips (Tiled's order: diagonal, then
/// horizontal, then vertical) and moved to its cell.
std::vector<Vec2> PlaceShape(const std::vector<Vec2>& shape, uint32_t gid, int x, int y) {
    std::vector<Vec2> out;
    out.reserve(shape.size());
    for (Vec2 p : shape) {
        // The diagonal flip mirrors across the top-left to bottom-right diagonal.
        if (gid & kTileFlipDiagonal) p = {1 - p.y, 1 - p.x};
        if (gid & kTileFlipX) p.x = 1 - p.x;
        if (gid & kTileFlipY) p.y = 1 - p.y;
        out.push_back({p.x + x, p.y + y});
    }
    return out;  // winding does not matter to the merge
}

}  // namespace

std::vector<std::vector<Vec2>> TilemapCollider2D::MergeOutlines(const Tilemap& map) {
    std::vector<std::vector<Vec2>> polygons;
    const TmxMap* source = map.source();
    if (!source) return polygons;
    for (int y = 0; y < map.height(); ++y) {
        for (int x = 0; x < map.width(); ++x) {
            uint32_t gid = map.GetTile(x, y);
            const TmxMap::TilesetRef* ref = source->FindTileset(gid);
            if (!ref) continue;
            for (const auto& shape : ref->tileset->shapes[(gid & kTileIdMask) - ref->firstGid])
                polygons.push_back(PlaceShape(shape, gid, x, y));
        }
    }
    return UnionOutline(polygons);
}

void TilemapCollider2D::CreateShapes(b2Body* body, const ShapeTransform& toBody) {
    tilemap_ = GetComponent<Tilemap>();
    if (!tilemap_) return;
    if (!outlineBuilt_ || builtRevision_ != tilemap_->shapeRevision()) {
        outline_ = MergeOutlines(*tilemap_);
        outlineBuilt_ = true;
    }
    builtRevision_ = tilemap_->shapeRevision();
    // A mirrored object turns the winding around; chains are solid on the left.
    bool mirrored = toBody.scale.x * toBody.scale.y < 0;
    std::vector<b2Vec2> points;
    for (const std::vector<Vec2>& loop : outline_) {
        points.clear();
        for (size_t k = 0; k < loop.size(); ++k) {
            Vec2 p = toBody.Apply(loop[mirrored ? loop.size() - 1 - k : k] + offset);
            b2Vec2 v{p.x, p.y};
            // Box2D rejects vertices closer than the linear slop (a tiny scale makes them).
            if (points.empty() ||
                b2DistanceSquared(points.back(), v) > b2_linearSlop * b2_linearSlop)
                points.push_back(v);
        }
        while (points.size() > 1 &&
               b2DistanceSquared(points.back(), points.front()) <= b2_linearSlop * b2_linearSlop)
            points.pop_back();
        if (points.size() < 3) continue;
        b2ChainShape chain;
        chain.CreateLoop(points.data(), static_cast<int32>(points.size()));
        AddFixture(body, chain);
    }
}

}  // namespace nb
