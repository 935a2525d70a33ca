#pragma once
// Tiled TMX maps. A map becomes scene objects when a scene names it:
//   {"name": "Level", "tmx": "levels/sugar_hills.tmx"}
// TmxMap::nodes() are the children of that node, one per map layer, in the map's order.
//
// Maps: orthogonal, 16 x 16 px tiles, finite, tile data as CSV or uncompressed Base64.
// Tilesets: external .tsx or embedded, one image each (paths relative to the file naming
// them), 16 x 16 px tiles. A tile's collision shapes are the rectangles and polygons that
// Tiled's collision editor puts in the tile (within 4096 px of it); a tile without shapes
// does not collide. Shapes of one tile must not overlap each other. Flipped and turned
// tiles (Tiled's flip flags) draw and collide flipped.
//
// Tile layer -> {"name": layer, "layer": physicsLayer, "tag": tag, "position": offset,
//   "components": [Tilemap, TilemapCollider2D when collides, PlatformEffector2D when oneWay]}
// Its properties: "collides" (bool), "oneWay" (bool; the collider joins the effector),
// "physicsLayer" (layer name), "tag", "sortingLayer", "sortingOrder" (int), and
// "Type.field" = value, which sets a field of the node's component of that type (adding the
// component when the node has none). A layer hidden in Tiled is not drawn (its Tilemap is
// disabled) but still collides: hidden layers make invisible walls.
//
// Object layer -> {"name": layer, "position": offset, "children": [one prefab instance per
// object]}, inactive when hidden in Tiled; it takes no properties. An object becomes
//   {"prefab": P, "name": N, "position": [x, y, 0], "rotation": r, "override": {...}}
// P: its "prefab" property (a string is relative to assets/, a "file" property relative to
// the map, as Tiled writes it), else its class (type) T as "prefabs/T.json".
// N: the object's name, else the prefab file's stem. A hidden object is inactive.
// Position: a tile object at the centre of its tile image, a rectangle or ellipse at its
// centre, a point, polygon or polyline at its origin; Tiled's rotation turns the object
// about Tiled's anchor (world degrees = -Tiled degrees).
// Its other properties override prefab fields (templates are not supported):
//   "PlatformPlayerController.jumpForce" = 12     -> ".:PlatformPlayerController"
//   "Child/Sub:SpriteRenderer.sortingOrder" = 3   -> "Child/Sub:SpriteRenderer"
// A rectangle (of non-zero size) also sets "BoxCollider2D.size" to its size unless given.
//
// Property values: bool, int and float as JSON booleans and numbers, "color" as [r, g, b, a]
// (0..1), "file" as an asset path; a string is a JSON string, except that a string whose
// text starts with '[' or '{' is parsed as JSON (so "[0, 1.5]" sets a vector). Unknown plain
// property names (without '.') are errors, so that typos do not pass silently.
//
// One map tile = 16 px = 1 world unit; Tiled's y axis points down, the world's up: a Tiled
// point (px, py) of a map of height H tiles is at world (px / 16, H - py / 16), and tile row
// r has its bottom at world y = H - 1 - r. Malformed files throw DataError("file: problem").
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Asset.h"
#include "platform/Physics.h"
#include "platform/Reflect.h"
#include "platform/Render.h"
#include "platform/TileChunks.h"

namespace nb {

/// Cell values are Tiled gids: the tile's global id in the low bits, its flips on top
/// (diagonal first, then horizontal, then vertical, as Tiled applies them).
constexpr uint32_t kTileFlipX = 0x80000000u;
constexpr uint32_t kTileFlipY = 0x40000000u;
constexpr uint32_t kTileFlipDiagonal = 0x20000000u;
constexpr uint32_t kTileIdMask = 0x0FFFFFFFu;

/// A tileset: its image and the collision outline of each tile (tile-local, in units,
/// origin bottom left of the tile).
class Tileset : public Asset {
public:
    /// A .tsx file (cached by path). Embedded sets are read by TmxMap::Load.
    static Tileset* Load(std::string_view path);
    Texture* image = nullptr;
    int tileWidth = 16, tileHeight = 16, columns = 1, tileCount = 0;
    int margin = 0, spacing = 0;                         // px around the image and between tiles
    std::vector<std::vector<std::vector<Vec2>>> shapes;  // [tile][shape][point], CCW
};

/// A parsed map (cached by path).
class TmxMap : public Asset {
public:
    static TmxMap* Load(std::string_view path);
    int width = 0, height = 0;
    struct TilesetRef {
        int firstGid;
        Tileset* tileset;
    };
    std::vector<TilesetRef> tilesets;  // by increasing firstGid
    struct Layer {
        std::string name;
        std::vector<uint32_t> gids;  // width * height, row 0 at the top; 0 = empty
        nlohmann::json* properties;  // owned by the map
        bool visible = true;
    };
    std::vector<Layer> layers;  // tile layers
    /// The tileset holding a gid (flip bits ignored), or null for 0 or an unknown id.
    const TilesetRef* FindTileset(uint32_t gid) const;
    const Layer* FindLayer(std::string_view name) const;
    /// The scene nodes (scene JSON, an array) this map turns into.
    const nlohmann::json& nodes() const;
    TmxMap();
    ~TmxMap() override;

    struct Data;
    std::unique_ptr<Data> data;
};

/// Cells of one tile layer: gids by cell (x right, y up from the map's bottom row). Cell
/// (x, y) covers [x, x + 1] x [y, y + 1] relative to the object's position. The layer is
/// drawn at the object's position, unscaled and unrotated.
class Tilemap : public Component, public Drawable {
    NB_COMPONENT(Tilemap)
public:
    std::string map;    // TMX path
    std::string layer;  // layer name in the map
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    Color color;

    int width() const { return width_; }
    int height() const { return height_; }
    /// Gid at a cell (0 = empty); out of range reads 0.
    uint32_t GetTile(int x, int y) const;
    bool HasTile(int x, int y) const { return GetTile(x, y) != 0; }
    /// Changes a cell (0 clears it; out of range is ignored). Colliders on the object
    /// rebuild at the next step when the cell's collision shape changed.
    void SetTile(int x, int y, uint32_t gid);
    /// World position of a cell's centre, and the cell containing a world point.
    Vec2 CellCenter(int x, int y) const;
    void WorldToCell(Vec2 world, int& x, int& y) const;
    const TmxMap* source() const { return map_; }
    /// Bumped by every change of the cells (loading included): what is drawn changed.
    unsigned revision() const { return revision_; }
    /// Bumped by the changes that alter the collision outline (loading included); swapping
    /// a tile for one of the same shape leaves it.
    unsigned shapeRevision() const { return shapeRevision_; }

    /// Loads the cells of `layer`; throws DataError when the map or the layer is missing.
    void Awake() override;
    int SortingLayerIndex() const override;
    int SortingOrder() const override { return sortingOrder; }
    void DrawWorld(DrawContext& ctx) override;

private:
    TmxMap* map_ = nullptr;
    std::vector<uint32_t> cells_;  // row 0 = bottom
    int width_ = 0, height_ = 0;
    unsigned revision_ = 0;
    unsigned shapeRevision_ = 0;
    TileChunks chunks_;
};

/// The merged outline of every collision shape of the tiles of the Tilemap on its object.
class TilemapCollider2D : public Collider2D {
    NB_COMPONENT(TilemapCollider2D)
public:
    /// The merged outline (closed loops, world units relative to the object): solid on the
    /// left of each edge, so outer loops run counter-clockwise and holes clockwise.
    static std::vector<std::vector<Vec2>> MergeOutlines(const Tilemap& map);

protected:
    void CreateShapes(b2Body* body, const ShapeTransform& toBody) override;
    /// The tilemap changed since the shapes were built: they rebuild before the next step.
    bool ShapeChanged() const override {
        return tilemap_ && tilemap_->shapeRevision() != builtRevision_;
    }

private:
    Ref<const Tilemap> tilemap_;
    unsigned builtRevision_ = 0;
    // The outline of builtRevision_, kept so that a layer switched off and on again (as the
    // switch blocks do) rebuilds its chains without merging the tiles anew.
    bool outlineBuilt_ = false;
    std::vector<std::vector<Vec2>> outline_;
};

}  // namespace nb
