// Turns the text layouts in tools/levels/*.txt into Tiled maps (assets/levels/*.tmx).
// The text is the quick way to lay out a level; the map stays editable in Tiled.
// Besides the tileset, the map and the object lines, a layout may hold `section NAME` lines:
// the objects after one go to an object layer of that name (a level section that switches as
// a whole), up to the next section line; the first objects go to "Objects". An object line's
// `name=N` names the object, so that others can point at it ("../N" from its own layer).
// '~' is water: a tile layer of its own in front of the play field, for tilesets that have
// the water tiles (ids 40 surface, 41 deep).
// '_' holds a cell for a floor piece the scene places (the boss arenas' slabs): no tile, but the
// soil around it joins it as if it were soil, so no grass edge shows under or beside the piece.
// Every map gets a kill floor: an out-of-bounds box right under the map, wider than it and
// deep, so that whatever leaves the map downwards, however far, is caught.
//   make_levels <tools/levels dir> <assets/levels dir>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Object {
    std::string prefab;
    std::string name;     // the prefab's file stem unless given
    std::string section;  // its object layer
    double x, y, w, h;  // tiles; halves place an object between tiles
    std::vector<std::pair<std::string, std::string>> properties;
};

struct Layout {
    std::string tileset;
    std::vector<std::string> rows;
    std::vector<Object> objects;
    std::vector<std::string> sections;  // object layers in the order they first appear
    int width = 0;
    bool hasWater = false;
};

constexpr double kKillFloorMargin = 20, kKillFloorDepth = 200;  // tiles

bool IsSolid(char c) {
    return c == '#' || c == '_' || c == '/' || c == '\\' || (c >= 'a' && c <= 'd');
}

char At(const Layout& l, int x, int y) {
    if (y < 0) return ' ';
    if (y >= static_cast<int>(l.rows.size()) || x < 0 || x >= l.width) return '#';
    const std::string& r = l.rows[y];
    return x < static_cast<int>(r.size()) ? r[x] : ' ';
}

// Tile ids of the candy-hills tileset (see tools/README.md).
int GroundTile(const Layout& l, int x, int y) {
    char c = At(l, x, y);
    switch (c) {
        case '/':
            return 8;
        case '\\':
            return 9;
        case 'a':
            return 10;
        case 'b':
            return 11;
        case 'c':
            return 12;
        case 'd':
            return 13;
        case '#':
            break;
        default:
            return -1;
    }
    char above = At(l, x, y - 1);
    bool left = IsSolid(At(l, x - 1, y)), right = IsSolid(At(l, x + 1, y));
    bool below = IsSolid(At(l, x, y + 1));
    if (!IsSolid(above)) {
        if (!left) return 2;
        if (!right) return 3;
        return 0;
    }
    // The soil under a slope's low end carries the grass that hangs below the slope line.
    switch (above) {
        case '/':
            return 14;
        case '\\':
            return 32;
        case 'a':
            return 33;
        case 'd':
            return 34;
        default:
            break;
    }
    if (!below) return !left ? 7 : !right ? 15 : 6;
    if (!left) return 4;
    if (!right) return 5;
    return 1;
}

int OneWayTile(const Layout& l, int x, int y) {
    if (At(l, x, y) != '=') return -1;
    bool left = At(l, x - 1, y) == '=', right = At(l, x + 1, y) == '=';
    if (left && right) return 17;
    if (right) return 16;
    if (left) return 18;
    return 19;
}

// Spikes have a layer of their own, so that their collider carries the hazard's tag.
int SpikeTile(const Layout& l, int x, int y) { return At(l, x, y) == '^' ? 20 : -1; }

// The lake's tileset adds its two water tiles after the 44 of the candy-hills set.
int WaterTile(const Layout& l, int x, int y) {
    if (At(l, x, y) != '~') return -1;
    return At(l, x, y - 1) == '~' ? 45 : 44;
}

// Switch blocks: '+' stands while the switch is on, '-' while it is off. Each set has a layer
// of its own, which the switch blocks show and hide, and both leave a dashed outline on a
// layer that always shows, so the player sees where the blocks will be.
int SwitchOnTile(const Layout& l, int x, int y) { return At(l, x, y) == '+' ? 40 : -1; }
int SwitchOffTile(const Layout& l, int x, int y) { return At(l, x, y) == '-' ? 41 : -1; }
int SwitchOutlineTile(const Layout& l, int x, int y) {
    char c = At(l, x, y);
    return c == '+' ? 42 : c == '-' ? 43 : -1;
}

bool HasSwitchBlocks(const Layout& l) {
    for (const std::string& row : l.rows)
        if (row.find_first_of("+-") != std::string::npos) return true;
    return false;
}

int DecorTile(const Layout& l, int x, int y) {
    static const std::string kinds = "ftksmr";
    auto i = kinds.find(At(l, x, y));
    return i == std::string::npos ? -1 : 24 + static_cast<int>(i);
}

Layout Read(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot open");
    Layout l;
    std::string line;
    enum { Head, Map, Tail } part = Head;
    std::string section = "Objects";
    l.sections.push_back(section);
    while (std::getline(in, line)) {
        if (part == Map) {
            if (line == "end") {
                part = Tail;
                continue;
            }
            l.rows.push_back(line);
            if (line.find('~') != std::string::npos) l.hasWater = true;
            l.width = std::max(l.width, static_cast<int>(line.size()));
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        if (verb == "tileset")
            words >> l.tileset;
        else if (verb == "map")
            part = Map;
        else if (verb == "section") {
            if (!(words >> section))
                throw std::runtime_error(file.string() + ": bad section line: " + line);
            if (std::find(l.sections.begin(), l.sections.end(), section) == l.sections.end())
                l.sections.push_back(section);
        } else if (verb == "object") {
            Object o;
            o.section = section;
            words >> o.prefab >> o.x >> o.y >> o.w >> o.h;
            if (!words) throw std::runtime_error(file.string() + ": bad object line: " + line);
            for (std::string kv; words >> kv;) {
                auto eq = kv.find('=');
                if (eq == std::string::npos)
                    throw std::runtime_error(file.string() + ": bad property " + kv);
                if (kv.substr(0, eq) == "name")
                    o.name = kv.substr(eq + 1);
                else
                    o.properties.push_back({kv.substr(0, eq), kv.substr(eq + 1)});
            }
            l.objects.push_back(o);
        } else {
            throw std::runtime_error(file.string() + ": unknown line: " + line);
        }
    }
    if (l.rows.empty() || l.tileset.empty())
        throw std::runtime_error(file.string() + ": no map or tileset");
    l.objects.push_back({"prefabs/OutOfBounds.json", "", "Objects", -kKillFloorMargin,
                         static_cast<double>(l.rows.size()), l.width + 2 * kKillFloorMargin,
                         kKillFloorDepth, {}});
    return l;
}

void WriteLayer(std::ostream& out, const Layout& l, int id, const char* name,
                int (*tile)(const Layout&, int, int), const std::string& properties) {
    int h = static_cast<int>(l.rows.size());
    out << " <layer id=\"" << id << "\" name=\"" << name << "\" width=\"" << l.width
        << "\" height=\"" << h << "\">\n";
    if (!properties.empty()) out << "  <properties>\n" << properties << "  </properties>\n";
    out << "  <data encoding=\"csv\">\n";
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < l.width; ++x) {
            int t = tile(l, x, y);
            out << (t < 0 ? 0 : t + 1);
            if (x + 1 < l.width || y + 1 < h) out << ",";
        }
        out << "\n";
    }
    out << "</data>\n </layer>\n";
}

// Values may hold JSON (a list of references in quotes), so they are escaped for XML.
std::string XmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '"': out += "&quot;"; break;
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string Prop(const char* name, const char* type, const std::string& value) {
    std::string s = "   <property name=\"" + std::string(name) + "\"";
    if (type) s += " type=\"" + std::string(type) + "\"";
    return s + " value=\"" + XmlEscaped(value) + "\"/>\n";
}

// Numbers and true/false are typed as Tiled types them, so that they reach number and bool
// fields; anything else stays a string.
const char* PropertyType(const std::string& value) {
    if (value == "true" || value == "false") return "bool";
    size_t end = 0;
    try {
        std::stod(value, &end);
    } catch (const std::exception&) {
        return nullptr;
    }
    if (end != value.size()) return nullptr;
    return value.find_first_of(".eE") == std::string::npos ? "int" : "float";
}

void Write(const Layout& l, const fs::path& file) {
    std::ofstream out(file);
    int h = static_cast<int>(l.rows.size());
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<map version=\"1.10\" tiledversion=\"1.10.2\" orientation=\"orthogonal\" "
           "renderorder=\"right-down\" width=\""
        << l.width << "\" height=\"" << h
        << "\" tilewidth=\"16\" tileheight=\"16\" infinite=\"0\" nextlayerid=\""
        << 5 + l.sections.size() + (l.hasWater ? 1 : 0) + (HasSwitchBlocks(l) ? 3 : 0)
        << "\" nextobjectid=\"" << l.objects.size() + 1 << "\">\n"
        << " <tileset firstgid=\"1\" source=\"" << l.tileset << "\"/>\n";
    WriteLayer(out, l, 1, "Decor", DecorTile,
               Prop("sortingLayer", nullptr, "Default") + Prop("sortingOrder", "int", "-1"));
    WriteLayer(out, l, 2, "Ground", GroundTile,
               Prop("collides", "bool", "true") + Prop("physicsLayer", nullptr, "Ground") +
                   Prop("sortingLayer", nullptr, "Ground"));
    WriteLayer(out, l, 3, "OneWay", OneWayTile,
               Prop("collides", "bool", "true") + Prop("oneWay", "bool", "true") +
                   Prop("physicsLayer", nullptr, "OneWay") +
                   Prop("sortingLayer", nullptr, "Ground"));
    WriteLayer(out, l, 4, "Spikes", SpikeTile,
               Prop("collides", "bool", "true") + Prop("physicsLayer", nullptr, "Hazard") +
                   Prop("tag", nullptr, "Spike") + Prop("sortingLayer", nullptr, "Ground"));
    int layerId = 5;
    if (l.hasWater)
        WriteLayer(out, l, layerId++, "Water", WaterTile,
                   Prop("sortingLayer", nullptr, "Foreground"));
    if (HasSwitchBlocks(l)) {
        WriteLayer(out, l, layerId++, "SwitchOutlines", SwitchOutlineTile,
                   Prop("sortingLayer", nullptr, "Ground") + Prop("sortingOrder", "int", "-1"));
        const std::string solid = Prop("collides", "bool", "true") +
                                  Prop("physicsLayer", nullptr, "Ground") +
                                  Prop("sortingLayer", nullptr, "Ground");
        WriteLayer(out, l, layerId++, "SwitchOn", SwitchOnTile, solid);
        WriteLayer(out, l, layerId++, "SwitchOff", SwitchOffTile, solid);
    }
    int id = 1;
    for (const std::string& section : l.sections) {
        out << " <objectgroup id=\"" << layerId++ << "\" name=\"" << section << "\">\n";
        for (const Object& o : l.objects) {
            if (o.section != section) continue;
            std::string name = o.name.empty() ? fs::path(o.prefab).stem().string() : o.name;
            out << "  <object id=\"" << id++ << "\" name=\"" << name << "\" x=\"" << o.x * 16
                << "\" y=\"" << o.y * 16 << "\" width=\"" << o.w * 16 << "\" height=\""
                << o.h * 16 << "\">\n   <properties>\n"
                << Prop("prefab", nullptr, o.prefab);
            for (const auto& [k, v] : o.properties) out << Prop(k.c_str(), PropertyType(v), v);
            out << "   </properties>\n  </object>\n";
        }
        out << " </objectgroup>\n";
    }
    out << "</map>\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_levels <layouts dir> <levels dir>\n");
        return 2;
    }
    try {
        for (const auto& entry : fs::directory_iterator(argv[1])) {
            if (entry.path().extension() != ".txt") continue;
            Layout l = Read(entry.path());
            fs::path out = fs::path(argv[2]) / (entry.path().stem().string() + ".tmx");
            Write(l, out);
            std::printf("%s -> %s (%d x %zu)\n", entry.path().c_str(), out.c_str(), l.width,
                        l.rows.size());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_levels: %s\n", e.what());
        return 2;
    }
    return 0;
}
