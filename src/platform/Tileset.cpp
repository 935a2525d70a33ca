// Tiled tilesets: the image and each tile's collision shapes.
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "platform/DataJson.h"
#include "platform/TmxParse.h"

namespace nb {
namespace {

// Bounds columns and tilecount, and through tilecount the number of shape lists a tileset
// allocates.
constexpr int kMaxTiles = 1 << 20;
constexpr double kMaxReach = 4096;  // px from the tile's corner

using Outline = std::vector<Vec2>;

/// Tiled's polygon points: "x,y x,y ...".
std::vector<Vec2> ReadPoints(const XmlSource& src, const std::string& what, std::string_view text) {
    // Pairs are split at single spaces, so two spaces in a row yield an empty pair, which is
    // skipped. Empty text gives an empty list, which ReadShape then rejects for having fewer than
    // 3 points.
    std::vector<Vec2> points;
    while (!text.empty()) {
        size_t space = text.find(' ');
        std::string_view pair = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        if (pair.empty()) continue;
        size_t comma = pair.find(',');
        if (comma == std::string_view::npos)
            src.Fail(what + ": point '" + std::string(pair) + "' is not x,y");
        points.push_back({static_cast<float>(src.ParseNumber(pair.substr(0, comma), what)),
                          static_cast<float>(src.ParseNumber(pair.substr(comma + 1), what))});
    }
    return points;
}

/// One collision object of a tile, as tile-local units (y up), counter-clockwise.
Outline ReadShape(const XmlSource& src, const std::string& what, const pugi::xml_node& object,
                  int tileHeight) {
    double x = src.Number(object, "x", 0), y = src.Number(object, "y", 0);
    std::vector<Vec2> local;  // px relative to (x, y), y down
    if (pugi::xml_node poly = object.child("polygon")) {
        local = ReadPoints(src, what, poly.attribute("points").value());
        if (local.size() < 3) src.Fail(what + ": a polygon needs 3 points or more");
    } else if (object.child("ellipse") || object.child("polyline") || object.child("point")) {
        src.Fail(what + ": only rectangles and polygons can be collision shapes");
    } else {
        double w = src.Number(object, "width", 0), h = src.Number(object, "height", 0);
        // A missing width or height reads as 0, so it is rejected here too.
        if (w <= 0 || h <= 0) src.Fail(what + ": a collision rectangle needs a size");
        // Top left, bottom left, bottom right, top right: already counter-clockwise once y points
        // up.
        local = {{0, 0}, {0, float(h)}, {float(w), float(h)}, {float(w), 0}};
    }
    // Tiled turns objects clockwise (on screen) about their origin.
    double angle = src.Number(object, "rotation", 0) * std::numbers::pi / 180.0;
    double c = std::cos(angle), s = std::sin(angle);
    Outline shape;
    double area2 = 0;
    for (Vec2 p : local) {
        // Rotates about (x, y) with y pointing down: at 90 degrees the offset (1, 0) becomes (0,
        // 1), a clockwise turn on screen.
        double px = x + p.x * c - p.y * s, py = y + p.x * s + p.y * c;
        // The merge works in exact integers; keep them far from overflowing.
        if (std::fabs(px) > kMaxReach || std::fabs(py) > kMaxReach)
            src.Fail(what + ": a collision shape reaches too far outside its tile");
        // 16 px make one unit, and y is measured up from the tile's bottom edge: in a 16 px tile,
        // py = 4 becomes 0.75.
        shape.push_back({float(px / 16.0), float((tileHeight - py) / 16.0)});
    }
    // The shoelace sum gives twice the signed area, positive for counter-clockwise order. A full
    // 16x16 square sums to 2.
    for (size_t i = 0; i < shape.size(); ++i) {
        Vec2 a = shape[i], b = shape[(i + 1) % shape.size()];
        area2 += double(a.x) * b.y - double(b.x) * a.y;
    }
    if (area2 == 0) src.Fail(what + ": a collision shape has no area");
    // Polygons may be drawn in either direction, so clockwise ones are turned around to give every
    // returned outline the same winding.
    if (area2 < 0) std::reverse(shape.begin(), shape.end());
    return shape;
}

}  // namespace

// Fills a tileset from its element, whether that is the root of its own file or embedded in a map.
// Problems are thrown by Fail, which can leave out partly filled, so callers must drop it then.
void ReadTileset(const XmlSource& src, const pugi::xml_node& node, Tileset& out) {
    out.tileWidth = src.IntIn(node, "tilewidth", 1, 4096);
    out.tileHeight = src.IntIn(node, "tileheight", 1, 4096);
    out.margin = src.IntIn(node, "margin", 0, 4096, 0);
    out.spacing = src.IntIn(node, "spacing", 0, 4096, 0);
    pugi::xml_node image = node.child("image");
    if (!image) src.Fail("tileset has no <image> (tilesets of separate images are not supported)");
    std::string source = src.Text(image, "source");
    if (source.empty()) src.Fail("tileset image has an empty source");
    try {
        out.image = Texture::Load(src.Resolve(source));
    } catch (const DataError& e) {
        // Rethrown through Fail so that the message names the tileset file as well as the image
        // problem.
        src.Fail(std::string("tileset image: ") + e.what());
    }
    // Without columns or a count, Tiled's rule from the image size.
    int imageW = src.IntIn(image, "width", 0, 1 << 16, 0);
    int imageH = src.IntIn(image, "height", 0, 1 << 16, 0);
    // n tiles have n - 1 gaps, hence the one added spacing: a 69 px wide image with margin 1,
    // spacing 1 and 16 px tiles gives (69 - 2 + 1) / 17 = 4. Without an image size the result is
    // clamped to 0.
    long long fitX =
        std::max(0, (imageW - 2 * out.margin + out.spacing) / (out.tileWidth + out.spacing));
    long long fitY =
        std::max(0, (imageH - 2 * out.margin + out.spacing) / (out.tileHeight + out.spacing));
    out.columns = src.IntIn(node, "columns", 1, kMaxTiles, std::min<long long>(fitX, kMaxTiles));
    out.tileCount =
        src.IntIn(node, "tilecount", 1, kMaxTiles, std::min<long long>(fitX * fitY, kMaxTiles));
    // IntIn does not range-check its fallback, so a computed 0 gets through it and has to be
    // caught here.
    if (out.columns < 1 || out.tileCount < 1)
        src.Fail("tileset needs columns and tilecount (or an image width and height)");
    // One list per tile, empty for tiles without shapes. The id range below keeps the indexing
    // inside it, and TilemapCollider2D indexes it by gid minus firstGid.
    out.shapes.assign(out.tileCount, {});
    for (pugi::xml_node tile : node.children("tile")) {
        int id = src.IntIn(tile, "id", 0, out.tileCount - 1);
        std::string what = "tile " + std::to_string(id);
        for (pugi::xml_node object : tile.child("objectgroup").children("object"))
            out.shapes[id].push_back(ReadShape(src, what, object, out.tileHeight));
    }
}

// Returns a pointer owned by the cache, which keeps every loaded tileset until the program ends.
// The key is the path text as given, so two spellings of one path load twice.
Tileset* Tileset::Load(std::string_view path) {
    static std::map<std::string, std::unique_ptr<Tileset>, std::less<>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    XmlSource src{std::string(path)};
    pugi::xml_document doc;
    auto tileset = std::make_unique<Tileset>();
    ReadTileset(src, src.Open(doc, "tileset"), *tileset);
    tileset->path_ = path;
    // Reached only when reading succeeded. A failed load throws earlier and leaves no entry, so
    // the next call tries again.
    return cache.emplace(std::string(path), std::move(tileset)).first->second.get();
}

}  // namespace nb
