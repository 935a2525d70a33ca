// Reads Tiled maps: tilesets, tile layers (CSV or Base64), then the scene nodes.
#include <map>

#include "platform/TmxParse.h"

namespace nb {
namespace {

// Limits width times height, and so the gids stored per layer: 4096 x 4096 is just allowed.
constexpr long long kMaxCells = 1 << 24;
constexpr uint32_t kHexRotation = 0x10000000u;  // meaningless on orthogonal maps

// Reads at most count gids and fails on the first one beyond that. Too few are not noticed here;
// ReadTileLayer compares the final size.
std::vector<uint32_t> ReadCsv(const XmlSource& src, const std::string& what, std::string_view text,
                              size_t count) {
    std::vector<uint32_t> gids;
    gids.reserve(count);
    auto trim = [](std::string_view s) {
        size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
        return a == std::string_view::npos ? std::string_view() : s.substr(a, b - a + 1);
    };
    text = trim(text);
    while (!text.empty()) {
        size_t comma = text.find(',');
        std::string_view cell = trim(text.substr(0, comma));
        long long v = src.ParseInt(cell, what + ": tile " + std::to_string(gids.size()));
        // Flip flags sit in the high bits of a gid, so the full unsigned 32-bit range is legal.
        // Parsing as long long lets a larger value be reported instead of wrapped.
        if (v < 0 || v > 0xFFFFFFFFll)
            src.Fail(what + ": gid " + std::to_string(v) + " is out of range");
        // Checked before the push, so an oversized layer stops here instead of growing the list.
        if (gids.size() == count)
            src.Fail(what + ": more than " + std::to_string(count) + " tiles");
        gids.push_back(static_cast<uint32_t>(v));
        // Tiled ends every row but the last with a comma.
        text = comma == std::string_view::npos ? std::string_view() : trim(text.substr(comma + 1));
    }
    return gids;
}

// Decodes Base64 into bytes and joins each four into a gid. For example "AQAAAA==" gives the bytes
// 1, 0, 0, 0 and so the single gid 1. Whitespace is skipped anywhere, since the element's text may
// be indented or wrapped.
std::vector<uint32_t> ReadBase64(const XmlSource& src, const std::string& what,
                                 std::string_view text) {
    std::vector<uint8_t> bytes;
    uint32_t bits = 0;
    int nbits = 0, padding = 0;
    for (char ch : text) {
        int v;
        if (ch >= 'A' && ch <= 'Z')
            v = ch - 'A';
        else if (ch >= 'a' && ch <= 'z')
            v = ch - 'a' + 26;
        else if (ch >= '0' && ch <= '9')
            v = ch - '0' + 52;
        else if (ch == '+')
            v = 62;
        else if (ch == '/')
            v = 63;
        else if (ch == '=') {
            ++padding;
            continue;
        } else if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t')
            continue;
        else
            src.Fail(what + ": invalid Base64 character");
        // Once '=' has been seen, just whitespace and more '=' may follow.
        if (padding) src.Fail(what + ": Base64 data continues after '='");
        // Each character adds 6 bits at the low end. At most 6 bits wait from earlier characters,
        // so older ones may shift out of the top unharmed, and the cast to uint8_t below cuts off
        // what was already written.
        bits = (bits << 6) | uint32_t(v);
        nbits += 6;
        if (nbits >= 8) {
            nbits -= 8;
            bytes.push_back(uint8_t(bits >> nbits));
        }
    }
    // Leftover bits that do not fill a byte are dropped, so this looks at whole bytes alone. The
    // number of tiles is checked by ReadTileLayer.
    if (bytes.size() % 4) src.Fail(what + ": Base64 data is not a whole number of tiles");
    std::vector<uint32_t> gids(bytes.size() / 4);
    // The bytes are little-endian and joined by shifts, so the result does not depend on the
    // host's byte order.
    for (size_t i = 0; i < gids.size(); ++i)
        gids[i] = uint32_t(bytes[4 * i]) | uint32_t(bytes[4 * i + 1]) << 8 |
                  uint32_t(bytes[4 * i + 2]) << 16 | uint32_t(bytes[4 * i + 3]) << 24;
    return gids;
}

// Appends one tileset to the map and keeps two rules that FindTileset relies on: firstGid rises
// from entry to entry, and the gid ranges do not overlap.
void ReadTilesetRef(const XmlSource& src, const pugi::xml_node& node, TmxMap& map) {
    int firstGid = src.IntIn(node, "firstgid", 1, kTileIdMask);
    Tileset* tileset;
    if (node.attribute("source")) {
        tileset = Tileset::Load(src.Resolve(node.attribute("source").value()));
    } else {
        // The map owns embedded tilesets, while those from files belong to the cache of
        // Tileset::Load. Each sits in its own allocation, so the raw pointer stays valid as the
        // list grows.
        map.data->embedded.push_back(std::make_unique<Tileset>());
        tileset = map.data->embedded.back().get();
        ReadTileset(src, node, *tileset);
    }
    std::string name = node.attribute("name") ? node.attribute("name").value() : tileset->path();
    // Shapes, positions and sizes are converted at a fixed 16 px per unit, so other tile sizes
    // would not line up with the cells.
    if (tileset->tileWidth != 16 || tileset->tileHeight != 16)
        src.Fail("tileset '" + name + "' has " + std::to_string(tileset->tileWidth) + "x" +
                 std::to_string(tileset->tileHeight) + " px tiles; maps use 16x16");
    if (!map.tilesets.empty()) {
        const TmxMap::TilesetRef& last = map.tilesets.back();
        // If the previous tileset starts at 1 and has 100 tiles, this one must start at 101 or
        // later. Gaps are allowed.
        if (firstGid < last.firstGid + last.tileset->tileCount)
            src.Fail("tileset '" + name + "' starts at gid " + std::to_string(firstGid) +
                     ", inside the previous tileset");
    }
    // Widened to long long so the sum cannot overflow before it is compared.
    if (firstGid + static_cast<long long>(tileset->tileCount) - 1 > kTileIdMask)
        src.Fail("tileset '" + name + "' reaches beyond the largest gid");
    map.tilesets.push_back({firstGid, tileset});
}

// Needs the map's size and all its tilesets to be in place, since the tile count and every gid are
// checked against them.
void ReadTileLayer(const XmlSource& src, const pugi::xml_node& node, TmxMap& map) {
    TmxMap::Layer layer;
    layer.name = src.Text(node, "name");
    std::string what = "layer '" + layer.name + "'";
    // The Tilemap component finds its layer by name, so a second layer of the same name could not
    // be told apart.
    if (map.FindLayer(layer.name)) src.Fail("two tile layers are named '" + layer.name + "'");
    if (src.Int(node, "width", map.width) != map.width ||
        src.Int(node, "height", map.height) != map.height)
        src.Fail(what + ": its size differs from the map's");
    layer.visible = src.IntIn(node, "visible", 0, 1, 1) == 1;
    pugi::xml_node data = node.child("data");
    if (!data) src.Fail(what + " has no <data>");
    std::string encoding = data.attribute("encoding").value();
    if (data.attribute("compression"))
        src.Fail(what + ": compressed tile data (" + data.attribute("compression").value() +
                 ") is not supported; save the map as CSV or uncompressed Base64");
    size_t count = size_t(map.width) * size_t(map.height);
    if (encoding == "csv")
        layer.gids = ReadCsv(src, what, data.text().get(), count);
    else if (encoding == "base64")
        layer.gids = ReadBase64(src, what, data.text().get());
    else
        src.Fail(what + ": tile data must be CSV or Base64, not '" + encoding + "'");
    // Catches a short CSV layer and a Base64 layer of any wrong length.
    if (layer.gids.size() != count)
        src.Fail(what + " has " + std::to_string(layer.gids.size()) + " tiles; a " +
                 std::to_string(map.width) + "x" + std::to_string(map.height) + " map needs " +
                 std::to_string(count));
    for (size_t i = 0; i < count; ++i) {
        uint32_t& gid = layer.gids[i];
        // Cleared in the stored gid itself, so later users of the layer do not meet this bit.
        gid &= ~kHexRotation;
        // Id 0 is an empty cell. Any other id must belong to a tileset, and the message gives the
        // cell: index 25 in a map 10 wide is column 5, row 2.
        if ((gid & kTileIdMask) != 0 && !map.FindTileset(gid))
            src.Fail(what + ": gid " + std::to_string(gid & kTileIdMask) + " at column " +
                     std::to_string(i % map.width) + ", row " + std::to_string(i / map.width) +
                     " is in no tileset");
    }
    // The layer keeps a raw pointer to its properties. They live in their own allocation owned by
    // map.data, so moving the layer or adding more layers does not disturb it.
    map.data->properties.push_back(std::make_unique<nlohmann::json>(ReadProperties(src, node)));
    layer.properties = map.data->properties.back().get();
    map.layers.push_back(std::move(layer));
}

// Tilesets are read in a pass of their own because layers check their gids against them. The
// second pass turns tile layers and object groups into nodes in document order and passes over
// other elements.
void ReadMap(const XmlSource& src, const pugi::xml_node& root, TmxMap& map) {
    if (std::string_view(root.attribute("orientation").value()) != "orthogonal")
        src.Fail("only orthogonal maps are supported");
    if (src.IntIn(root, "infinite", 0, 1, 0)) src.Fail("infinite maps are not supported");
    if (src.Int(root, "tilewidth") != 16 || src.Int(root, "tileheight") != 16)
        src.Fail("map tiles must be 16x16 px");
    map.width = src.IntIn(root, "width", 1, kMaxCells);
    map.height = src.IntIn(root, "height", 1, kMaxCells);
    // Either side alone may be as large as kMaxCells, so the product is taken in 64 bits.
    if (static_cast<long long>(map.width) * map.height > kMaxCells)
        src.Fail("map has more than " + std::to_string(kMaxCells) + " cells");
    for (pugi::xml_node n : root.children("tileset")) ReadTilesetRef(src, n, map);
    // Set up front so that a map without layers yields an empty array rather than null.
    map.data->nodes = nlohmann::json::array();
    for (pugi::xml_node n : root.children()) {
        std::string_view kind = n.name();
        if (kind == "layer") {
            ReadTileLayer(src, n, map);
            map.data->nodes.push_back(BuildLayerNode(src, map, map.layers.back(), n));
        } else if (kind == "objectgroup") {
            map.data->nodes.push_back(BuildObjectGroupNode(src, map, n));
        } else if (kind == "group" || kind == "imagelayer") {
            src.Fail("<" + std::string(kind) + "> layers are not supported");
        }
    }
}

}  // namespace

TmxMap::TmxMap() : data(std::make_unique<Data>()) {}
// Destroying data needs the complete Data type, which is known here.
TmxMap::~TmxMap() = default;

// Returns a map owned by the cache, which lives until the program ends. If reading throws, nothing
// is cached and the half-built map is freed.
TmxMap* TmxMap::Load(std::string_view path) {
    static std::map<std::string, std::unique_ptr<TmxMap>, std::less<>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    XmlSource src{std::string(path)};
    pugi::xml_document doc;
    auto map = std::make_unique<TmxMap>();
    // Must come before ReadMap, because BuildLayerNode writes map.path() into each Tilemap
    // component.
    map->path_ = path;
    ReadMap(src, src.Open(doc, "map"), *map);
    return cache.emplace(std::string(path), std::move(map)).first->second.get();
}

// Flip bits are masked off first. Going backwards, the first tileset with firstGid at or below the
// id is the sole candidate. With ranges 1..100 and 201..300, id 150 stops at the first range, lies
// past its end and gives nullptr, as does id 0.
const TmxMap::TilesetRef* TmxMap::FindTileset(uint32_t gid) const {
    uint32_t id = gid & kTileIdMask;
    for (auto it = tilesets.rbegin(); it != tilesets.rend(); ++it)
        if (id >= uint32_t(it->firstGid))
            return id < uint32_t(it->firstGid + it->tileset->tileCount) ? &*it : nullptr;
    return nullptr;
}

const TmxMap::Layer* TmxMap::FindLayer(std::string_view name) const {
    for (const Layer& l : layers)
        if (l.name == name) return &l;
    return nullptr;
}

const nlohmann::json& TmxMap::nodes() const { return data->nodes; }

}  // namespace nb
