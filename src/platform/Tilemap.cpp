/*
 * Holds an editable copy of one map layer's gids and draws it. Awake fills the cells from the
 * cached TmxMap, SetTile changes them, and DrawWorld turns the view into a cell range for
 * TileChunks. Edits stay in this copy, leaving the map's own gids as loaded. The cells, their size
 * and the chunk grid have to agree, so Awake sets them together.
 */
#include "platform/Tilemap.h"

#include <algorithm>
#include <cmath>

#include "common/SaturatingInt.h"
#include "platform/DataJson.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(Tilemap, Component) {
    t.Field("map", &Tilemap::map);
    t.Field("layer", &Tilemap::layer);
    t.Field("sortingLayer", &Tilemap::sortingLayer);
    t.Field("sortingOrder", &Tilemap::sortingOrder);
    t.Field("color", &Tilemap::color);
}

void Tilemap::Awake() {
    if (map.empty()) throw DataError("Tilemap on '" + gameObject()->name + "' names no map");
    map_ = TmxMap::Load(map);
    const TmxMap::Layer* source = map_->FindLayer(layer);
    if (!source) throw DataError(map + ": no tile layer named '" + layer + "'");
    width_ = map_->width;
    height_ = map_->height;
    cells_.resize(size_t(width_) * height_);
    // Map rows run from the top and cells_ from the bottom: at height 10, y = 0 copies source row
    // 9.
    for (int y = 0; y < height_; ++y)
        std::copy_n(source->gids.begin() + size_t(height_ - 1 - y) * width_, width_,
                    cells_.begin() + size_t(y) * width_);
    ++revision_;
    ++shapeRevision_;
    chunks_.Reset(width_, height_);
}

namespace {

/// A tile's collision shapes, or null for a tile without any.
const std::vector<std::vector<Vec2>>* ShapesOf(const TmxMap& map, uint32_t gid) {
    const TmxMap::TilesetRef* ref = map.FindTileset(gid);
    if (!ref) return nullptr;
    const auto& shapes = ref->tileset->shapes[(gid & kTileIdMask) - uint32_t(ref->firstGid)];
    return shapes.empty() ? nullptr : &shapes;
}

// Two tiles without shapes match. Otherwise the flips must be equal too, as they turn the outline;
// a flipped symmetric tile thus counts as changed, which costs a rebuild but stays correct.
bool SameCollision(const TmxMap& map, uint32_t a, uint32_t b) {
    const auto* sa = ShapesOf(map, a);
    const auto* sb = ShapesOf(map, b);
    if (!sa || !sb) return sa == sb;
    return (a & ~kTileIdMask) == (b & ~kTileIdMask) && *sa == *sb;
}

}  // namespace

uint32_t Tilemap::GetTile(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return cells_[size_t(y) * width_ + x];
}

void Tilemap::SetTile(int x, int y, uint32_t gid) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint32_t& cell = cells_[size_t(y) * width_ + x];
    if (cell == gid) return;
    // Must run before the cell is overwritten, as it compares the old gid with the new one.
    if (!map_ || !SameCollision(*map_, cell, gid)) ++shapeRevision_;
    cell = gid;
    ++revision_;
    chunks_.Invalidate(x, y);
}

Vec2 Tilemap::CellCenter(int x, int y) const {
    Vec2 origin = transform().position().xy();
    return {origin.x + x + 0.5f, origin.y + y + 0.5f};
}

void Tilemap::WorldToCell(Vec2 world, int& x, int& y) const {
    Vec2 local = world - transform().position().xy();
    // Floor, not truncation: -0.25 belongs to cell -1, not 0. The result may lie outside the map,
    // where GetTile reads 0.
    x = SaturatingInt(std::floor(local.x));
    y = SaturatingInt(std::floor(local.y));
}

int Tilemap::SortingLayerIndex() const { return ::nb::SortingLayerIndex(sortingLayer); }

void Tilemap::DrawWorld(DrawContext& ctx) {
    if (!map_ || width_ == 0) return;
    Vec2 origin = transform().position().xy();
    int x0 = std::max(0, SaturatingInt(std::floor(ctx.viewMin.x - origin.x)));
    int y0 = std::max(0, SaturatingInt(std::floor(ctx.viewMin.y - origin.y)));
    int x1 = std::min(width_ - 1, SaturatingInt(std::floor(ctx.viewMax.x - origin.x)));
    int y1 = std::min(height_ - 1, SaturatingInt(std::floor(ctx.viewMax.y - origin.y)));
    // With the view wholly beside the layer the clamped range is reversed: at width 20, a view
    // from x = 25 gives x0 = 25 and x1 = 19. TileChunks::Draw relies on this check to stay in
    // range.
    if (x0 > x1 || y0 > y1) return;
    // One rounding for the whole layer keeps neighbouring tiles seamless.
    float left = std::round(ctx.ToPixelX(origin.x));
    float bottom = std::round(ctx.ToPixelY(origin.y));
    chunks_.Draw(ctx.renderer, *map_, cells_, x0, y0, x1, y1, left, bottom, color);
}

}  // namespace nb
