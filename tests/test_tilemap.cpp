// Tiled maps: parsing, the scene nodes a map becomes, cells, drawing and merged outlines.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/DataJson.h"
#include "platform/Physics.h"
#include "platform/Tilemap.h"
#include "platform/World.h"

namespace nb {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Loop = std::vector<Vec2>;

// Gids of tiles.tsx (first gid 1): its tiles 0..6.
constexpr uint32_t kSquare = 1, kSlope = 2, kHalfSlope = 3, kUpperSlope = 4, kSlab = 5, kDeco = 6,
                   kWedge = 7;

// Each tile of the sheet is one colour, but the slope (tile 1) is red in its top-left quarter
// and blue elsewhere, so that every flip shows.
constexpr Uint32 kTileColours[8] = {0xFF00FF00, 0,          0xFF808080, 0xFFFFFF00,
                                    0xFF00FFFF, 0xFFFF00FF, 0xFF404040, 0xFFFFFFFF};
// Opaque ARGB values in the pixel format of both the sheet and the render targets, so that the
// drawing tests can compare raw pixels with them. The slope's entry in the table above is 0
// because WriteSheet paints that tile with these two instead.
constexpr Uint32 kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

// Shapes are in pixels with y downwards, relative to each object's own x and y. Tile 1's object
// sits at y 16, so its point 16,-16 is pixel (16, 0), the top-right corner, which is (1, 1) in
// tile units with y upwards. Tiles 5 and 7 have no objectgroup and therefore no shape; kDeco
// relies on that.
const char* kTileset = R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" name="tiles" tilewidth="16" tileheight="16" tilecount="8" columns="4">
 <image source="tiles.png" width="64" height="32"/>
 <tile id="0"><objectgroup><object id="1" x="0" y="0" width="16" height="16"/></objectgroup></tile>
 <tile id="1"><objectgroup><object id="1" x="0" y="16"><polygon points="0,0 16,-16 16,0"/></object></objectgroup></tile>
 <tile id="2"><objectgroup><object id="1" x="0" y="16"><polygon points="0,0 16,-8 16,0"/></object></objectgroup></tile>
 <tile id="3"><objectgroup><object id="1" x="0" y="0"><polygon points="0,8 16,0 16,16 0,16"/></object></objectgroup></tile>
 <tile id="4"><objectgroup><object id="1" x="0" y="8" width="16" height="8"/></objectgroup></tile>
 <tile id="6"><objectgroup><object id="1" x="0" y="0"><polygon points="16,16 8,0 0,0"/></object></objectgroup></tile>
</tileset>
)";

/// A loop starting at its smallest point, keeping its direction.
Loop Canonical(Loop loop) {
    // Smallest x first, then smallest y. The corners of a loop differ, so the starting point is
    // unambiguous.
    auto less = [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };
    // Rotating changes where the loop starts but not the order round it: (1,1) (0,0) (1,0) becomes
    // (0,0) (1,0) (1,1). A loop wound the wrong way therefore still compares unequal, which is how
    // the tests check winding.
    std::rotate(loop.begin(), std::min_element(loop.begin(), loop.end(), less), loop.end());
    return loop;
}

// Gives each test a fresh folder with a good tileset and its picture, and a world to put tilemaps
// in. The separate folder matters because maps are cached by path: a fixed path could hand a test
// the map that an earlier one had loaded.
struct TilemapTest : ::testing::Test {
    fs::path dir;
    World world;

    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "nibbet-tilemap-XXXXXX").string();
        // mkdtemp overwrites the six X's in the buffer it is given, so it needs the string's own
        // writable data, and the real folder name can be read from tmpl only after the call. A
        // failure here is fatal, and googletest then skips the test body.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        WriteSheet();
        Write("tiles.tsx", kTileset);
    }
    void TearDown() override {
        // Objects go before the files, and also before any fixture member is destroyed.
        // TilemapPhysicsTest needs this: its physics is a member of the derived class and would
        // otherwise be gone before the world that uses it.
        world.Clear();
        fs::remove_all(dir);
    }

    std::string At(const std::string& name) const { return (dir / name).string(); }
    void Write(const std::string& name, const std::string& text) const {
        // Names may contain folders, as in "levels/level.tmx", and an ofstream does not create
        // them.
        fs::create_directories((dir / name).parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before anything loads it. An existing file of that name is
        // replaced.
        std::ofstream(dir / name) << text;
    }
    // Paints the 4 by 2 sheet that the tilesets name as their image. Loading a tileset whose image
    // is missing is an error, so even tests that draw nothing need this file.
    void WriteSheet() const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int tile = 0; tile < 8; ++tile) {
            // Tile ids run along the rows: tile 6 is in column 2, row 1, so its square starts at
            // pixel (32, 16).
            SDL_Rect r{(tile % 4) * 16, (tile / 4) * 16, 16, 16};
            if (tile == 1) {
                SDL_Rect topLeft{r.x, r.y, 8, 8};
                // Blue covers the full tile first and red then overwrites a quarter of it; in the
                // other order the red would be lost.
                SDL_FillRect(s, &r, kBlue);
                SDL_FillRect(s, &topLeft, kRed);
            } else {
                SDL_FillRect(s, &r, kTileColours[tile]);
            }
        }
        ASSERT_EQ(IMG_SavePNG(s, At("tiles.png").c_str()), 0);
        SDL_FreeSurface(s);
    }

    /// A map of one tile layer "Ground" from CSV rows (top row first).
    std::string WriteMap(const std::string& name, int w, int h, const std::string& csv) const {
        // The layer carries no size of its own and takes the map's, so csv must hold exactly w * h
        // gids or loading fails. The tileset is named relative to the map, which suits a name
        // without folders, as tiles.tsx lies beside it.
        Write(name, "<map version=\"1.10\" orientation=\"orthogonal\" width=\"" +
                        std::to_string(w) + "\" height=\"" + std::to_string(h) +
                        "\" tilewidth=\"16\" tileheight=\"16\" infinite=\"0\">"
                        "<tileset firstgid=\"1\" source=\"tiles.tsx\"/>"
                        "<layer id=\"1\" name=\"Ground\"><data encoding=\"csv\">" +
                        csv + "</data></layer></map>");
        return At(name);
    }
    // Builds a map with no tile set, for tests that fill in cells through SetTile. The file name
    // is fixed and maps are cached by path, so a second call in the same test with another size
    // would still load the first map.
    std::string EmptyMap(int w, int h) const {
        std::string csv;
        // The comma comes before each gid but the first: three cells give "0,0,0". A trailing
        // comma would leave an empty cell at the end.
        for (int i = 0; i < w * h; ++i) csv += i ? ",0" : "0";
        return WriteMap("empty.tmx", w, h, csv);
    }

    // Puts one tile layer of the map at path `map` into the world, its bottom-left corner at `at`.
    // The map and layer names must be set before Activate, since that is when the layer is looked
    // up and a wrong name throws DataError.
    Tilemap* AddTilemap(const std::string& map, const std::string& layer, Vec2 at = {},
                        bool collides = false) {
        GameObject* o = world.CreateObject(layer);
        o->transform().SetPosition({at.x, at.y, 0});
        auto* tm = o->AddComponent<Tilemap>();
        tm->map = map;
        tm->layer = layer;
        // Added before activation, so that the tilemap and its collider come to life together.
        if (collides) o->AddComponent<TilemapCollider2D>();
        world.Activate({o});
        return tm;
    }
};

// ---- Parsing and scene nodes --------------------------------------------------------------

const char* kLevel = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="4" height="3"
     tilewidth="16" tileheight="16" infinite="0">
 <tileset firstgid="1" source="tiles.tsx"/>
 <tileset firstgid="9" name="inline" tilewidth="16" tileheight="16" tilecount="2" columns="2">
  <image source="tiles.png" width="64" height="32"/>
  <tile id="1"><objectgroup><object id="1" x="0" y="0" width="16" height="4"/></objectgroup></tile>
 </tileset>
 <layer id="1" name="Ground" width="4" height="3">
  <properties>
   <property name="collides" type="bool" value="true"/>
   <property name="physicsLayer" value="Ground"/>
   <property name="tag" value="Floor"/>
   <property name="sortingOrder" type="int" value="2"/>
   <property name="TilemapCollider2D.friction" type="float" value="0.5"/>
  </properties>
  <data encoding="csv">
0,0,0,0,
0,0,0,2,
1,1,1,2147483650
</data>
 </layer>
 <objectgroup id="2" name="Things">
  <object id="1" name="Coin" type="Coin" gid="2" x="16" y="32" width="16" height="16"/>
  <object id="2" x="32" y="0" width="32" height="16">
   <properties>
    <property name="prefab" value="prefabs/Area.json"/>
    <property name="CameraArea.zoom" type="float" value="2"/>
    <property name="Sprite/Glow:SpriteRenderer.sortingOrder" type="int" value="3"/>
    <property name="BoxCollider2D.offset" value="[0, 0.5]"/>
   </properties>
  </object>
  <object id="3" class="Spawn" x="8" y="40" visible="0"><point/></object>
 </objectgroup>
 <layer id="3" name="Platforms" width="4" height="3" visible="0">
  <properties>
   <property name="collides" type="bool" value="true"/>
   <property name="oneWay" type="bool" value="true"/>
  </properties>
  <data encoding="base64">AAAAAAAAAAAAAAAAAAAAAAoAAAAKAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA</data>
 </layer>
</map>
)";

// Loads a map with one of each kind of layer and compares both the parsed data and the scene nodes
// made from it. The map sits in a subfolder so that a path resolved against the wrong folder would
// show in the tileset and image paths.
TEST_F(TilemapTest, MapLayersBecomeNodesWithTheirComponents) {
    Write("levels/level.tmx", kLevel);
    std::string path = At("levels/level.tmx");
    // The map names the tileset relative to itself.
    Write("levels/tiles.tsx", std::string(kTileset));
    // The image name in turn is relative to the tileset file, so the picture has to be copied
    // beside it.
    fs::copy_file(At("tiles.png"), At("levels/tiles.png"));
    TmxMap* map = TmxMap::Load(path);
    ASSERT_EQ(map->width, 4);
    ASSERT_EQ(map->height, 3);
    // The sizes are asserted, not merely expected, because the lines below index into these
    // vectors.
    ASSERT_EQ(map->tilesets.size(), 2u);
    EXPECT_EQ(map->tilesets[0].tileset->path(), At("levels/tiles.tsx"));
    // The first tileset has 8 tiles from gid 1 and so covers 1 to 8, which makes 9 the next free
    // gid.
    EXPECT_EQ(map->tilesets[1].firstGid, 9);
    EXPECT_EQ(map->tilesets[0].tileset->image->path(), At("levels/tiles.png"));
    // Two, although the map has three layers: the object group shows up in the nodes but not among
    // the tile layers.
    ASSERT_EQ(map->layers.size(), 2u);
    // Parsed gids stay in file order, top row first. Index 7 is row 1, column 3 of the 4 wide map;
    // index 11 is the last cell of the bottom row. Its 2147483650 is the horizontal flip bit,
    // 2147483648, plus gid 2.
    EXPECT_EQ(map->layers[0].gids[7], kSlope);
    EXPECT_EQ(map->layers[0].gids[11], kTileFlipX | kSlope);
    EXPECT_FALSE(map->layers[1].visible);
    // The value is compared with a JSON bool, so the property's declared type must survive
    // parsing; the text "true" would not match.
    EXPECT_EQ((*map->layers[0].properties)["collides"], true);
    EXPECT_EQ(TmxMap::Load(path), map) << "maps are cached by path";

    // Positions are centres in units, y from the bottom of the 48 px high map. The coin has a gid,
    // which Tiled anchors at the bottom-left: centre (24, 24) px, so 1.5, 1.5. The area is
    // anchored at the top-left: centre (48, 8) px, so x 3 and y (48 - 8) / 16 = 2.5. The area has
    // no name and takes the prefab's; its 32x16 px rectangle becomes the collider size [2, 1].
    // Hidden objects become inactive, while a hidden tile layer has just its Tilemap disabled.
    json expected = json::parse(R"([
      {"name": "Ground", "layer": "Ground", "tag": "Floor", "components": [
        {"type": "Tilemap", "map": "MAP", "layer": "Ground", "sortingOrder": 2},
        {"type": "TilemapCollider2D", "friction": 0.5}]},
      {"name": "Things", "children": [
        {"prefab": "prefabs/Coin.json", "name": "Coin", "position": [1.5, 1.5, 0]},
        {"prefab": "prefabs/Area.json", "name": "Area", "position": [3, 2.5, 0], "override": {
          ".:CameraArea": {"zoom": 2.0},
          "Sprite/Glow:SpriteRenderer": {"sortingOrder": 3},
          ".:BoxCollider2D": {"offset": [0, 0.5], "size": [2, 1]}}},
        {"prefab": "prefabs/Spawn.json", "name": "Spawn", "position": [0.5, 0.5, 0],
         "active": false}]},
      {"name": "Platforms", "components": [
        {"type": "Tilemap", "map": "MAP", "layer": "Platforms", "enabled": false},
        {"type": "TilemapCollider2D", "usedByEffector": true},
        {"type": "PlatformEffector2D"}]}
    ])");
    // The path is put in after parsing, so characters that JSON would need escaped do no harm.
    // Nodes 0 and 2 are the tile layers; node 1 is the object group and names no map.
    expected[0]["components"][0]["map"] = path;
    expected[2]["components"][0]["map"] = path;
    EXPECT_EQ(map->nodes(), expected) << map->nodes().dump(1);
}

TEST_F(TilemapTest, RotatedObjectTurnsAboutTiledsAnchor) {
    Write("turn.tmx",
          R"(<map orientation="orthogonal" width="4" height="3" tilewidth="16" tileheight="16">
      <objectgroup name="O" offsetx="16" offsety="-8">
       <object id="1" type="Box" x="0" y="0" width="32" height="16" rotation="90"/>
      </objectgroup></map>)");
    // The reference points into the cached map, which outlives the temporary expression.
    const json& group = TmxMap::Load(At("turn.tmx"))->nodes()[0];
    // The group's offset becomes the position of its own node, with pixels turned into units and y
    // turned upwards: 16 px right is 1, 8 px up is 0.5. The child's position is therefore free of
    // it.
    EXPECT_EQ(group["position"], json({1.0, 0.5, 0.0}));
    const json& box = group["children"][0];
    // Centre (16, 8) px from the top-left corner, turned a quarter clockwise: (-8, 16).
    EXPECT_NEAR(box["position"][0].get<double>(), -0.5, 1e-9);
    // The turned centre lies 16 px below the top of a 48 px map, so its height is (48 - 16) / 16 =
    // 2. The comparison is approximate because the turn goes through rounded arithmetic.
    EXPECT_NEAR(box["position"][1].get<double>(), 2.0, 1e-9);
    // Tiled counts degrees clockwise and the scene anticlockwise, hence the sign. The size below
    // stays 2 by 1, unturned, since the rotation already turns the box.
    EXPECT_EQ(box["rotation"], -90.0);
    EXPECT_EQ(box["override"][".:BoxCollider2D"]["size"], json({2.0, 1.0}));
}

// Checks that pixel shapes with y downwards come out as unit shapes with y upwards. The polygons
// in the file run clockwise as seen on screen, so the expected loops also prove that the winding
// is put right.
TEST_F(TilemapTest, TilesetShapesAreTileLocalUnitsCounterClockwise) {
    Tileset* ts = Tileset::Load(At("tiles.tsx"));
    EXPECT_EQ(ts->columns, 4);
    EXPECT_EQ(ts->tileCount, 8);
    // Shapes are indexed by tile id from 0, not by gid: kSlope is gid 2 and its shape is entry 1.
    ASSERT_EQ(ts->shapes[1].size(), 1u);
    EXPECT_EQ(Canonical(ts->shapes[1][0]), (Loop{{0, 0}, {1, 0}, {1, 1}}));
    EXPECT_EQ(Canonical(ts->shapes[3][0]), (Loop{{0, 0}, {1, 0}, {1, 1}, {0, 0.5f}}));
    // The rectangle covers pixel rows 8 to 16 from the top, which is the lower half of the tile: 0
    // to 0.5 once y points upwards.
    EXPECT_EQ(Canonical(ts->shapes[4][0]), (Loop{{0, 0}, {1, 0}, {1, 0.5f}, {0, 0.5f}}));
    EXPECT_TRUE(ts->shapes[5].empty());

    Write("level.tmx", kLevel);
    const Tileset* embedded = TmxMap::Load(At("level.tmx"))->tilesets[1].tileset;
    // The count comes from the tileset's own attribute; the 64x32 image would have room for 8
    // tiles.
    EXPECT_EQ(embedded->tileCount, 2);
    EXPECT_TRUE(embedded->shapes[0].empty());
    // A 4 px strip at the top of the tile: its lower edge is at 1 - 4 / 16 = 0.75.
    EXPECT_EQ(Canonical(embedded->shapes[1][0]), (Loop{{0, 0.75f}, {1, 0.75f}, {1, 1}, {0, 1}}));
}

// The file lists rows from the top while cells count from the bottom, so the last CSV row must be
// read back as row 0. The object stands away from the origin to show that cell coordinates take
// its position into account.
TEST_F(TilemapTest, CellsCountRowsFromTheBottom) {
    Write("level.tmx", kLevel);
    Tilemap* tm = AddTilemap(At("level.tmx"), "Ground", {10, 5});
    EXPECT_EQ(tm->width(), 4);
    EXPECT_EQ(tm->height(), 3);
    EXPECT_EQ(tm->GetTile(0, 0), kSquare);
    EXPECT_EQ(tm->GetTile(3, 0), kTileFlipX | kSlope);
    EXPECT_EQ(tm->GetTile(3, 1), kSlope);
    EXPECT_FALSE(tm->HasTile(0, 2));
    // Reading outside the map gives 0, the same as an empty cell, so callers can look at
    // neighbours of border cells without a range check.
    EXPECT_EQ(tm->GetTile(-1, 0), 0u);
    EXPECT_EQ(tm->GetTile(4, 0), 0u);
    EXPECT_EQ(tm->GetTile(0, 3), 0u);

    // The object's position plus the cell plus half a cell: 10 + 3.5 and 5 + 1.5.
    EXPECT_EQ(tm->CellCenter(3, 1), Vec2(13.5f, 6.5f));
    struct Case {
        Vec2 world;
        int x, y;
    };
    // World positions are rounded down, not towards zero, and are not clamped to the map. The
    // point 9.5 is -0.5 from the object and must give column -1; truncation would give 0 and put
    // the point inside the map.
    for (const Case& c : {Case{{13.99f, 6.0f}, 3, 1}, Case{{10, 5}, 0, 0}, Case{{9.5f, 5}, -1, 0},
                          Case{{10.5f, 4.99f}, 0, -1}}) {
        int x = 99, y = 99;
        tm->WorldToCell(c.world, x, y);
        EXPECT_EQ(x, c.x) << c.world.x;
        EXPECT_EQ(y, c.y) << c.world.y;
    }

    unsigned before = tm->revision();
    tm->SetTile(0, 2, kSlab);
    EXPECT_EQ(tm->GetTile(0, 2), kSlab);
    EXPECT_NE(tm->revision(), before);
    // Three writes that must leave the counter alone: the tile already there, then a cell left of
    // the map and one right of it. Writes outside the map are ignored.
    before = tm->revision();
    tm->SetTile(0, 2, kSlab);
    tm->SetTile(-1, 0, kSlab);
    tm->SetTile(4, 2, kSlab);
    EXPECT_EQ(tm->revision(), before) << "no change, no rebuild";
}

// What is drawn changes with every new tile; the collider rebuilds only when the cell's
// collision shape changes.
TEST_F(TilemapTest, OnlyANewShapeRebuildsTheCollider) {
    // The cases below all change the same cell, which starts empty, and each replaces the tile
    // left by the one before. Their order is therefore part of the test, and a case cannot be
    // moved without checking its expected result again.
    Write("level.tmx", kLevel);
    Tilemap* tm = AddTilemap(At("level.tmx"), "Ground", {10, 5});
    // The embedded set starts at gid 9 and the slab is its tile 1.
    const uint32_t kInlineSlab = 10;  // the embedded set's thin slab
    const struct {
        const char* name;
        uint32_t tile;
        bool reshapes;
    } cases[] = {
        {"a slab into an empty cell", kSlab, true},
        {"a decoration, which has no shape, for the slab", kDeco, true},
        {"nothing for the decoration", 0, false},
        {"a slope", kSlope, true},
        {"the same slope mirrored", kTileFlipX | kSlope, true},
        {"the full square", kSquare, true},
        {"a thin slab of the other set", kInlineSlab, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both counters are read again for each case, since the test is whether this one SetTile
        // moves them and not what values they have.
        const unsigned drawn = tm->revision(), shaped = tm->shapeRevision();
        tm->SetTile(0, 2, c.tile);
        EXPECT_NE(tm->revision(), drawn);
        // Taking away the decoration shows the difference: the cell looks different, but it had no
        // shape before and has none after, so the collider can stay.
        EXPECT_EQ(tm->shapeRevision() != shaped, c.reshapes);
    }
    // The levels' ground: an edge tile for a soil tile, both full blocks, as a broken block's
    // neighbours get, keeps the collider.
    Tilemap* ground = AddTilemap("levels/gumball_gulch.tmx", "Ground", {0, 0});
    int x = 0, y = 0;
    ground->WorldToCell({50.5f, 2.5f}, x, y);
    // A guard on the level's data: should the map be edited here, the test stops with a clear
    // message and does not compare the wrong tiles.
    ASSERT_EQ(ground->GetTile(x, y), 2u) << "soil";
    const unsigned shaped = ground->shapeRevision();
    // This gid belongs to the level's own tileset and has nothing to do with kDeco, which is also
    // 6.
    ground->SetTile(x, y, 6);  // the soil's right wall
    EXPECT_EQ(ground->shapeRevision(), shaped);
}

// The layer name is resolved on activation, so filling in the wrong name is harmless and Activate
// is the call that must throw.
TEST_F(TilemapTest, MissingLayerIsADataError) {
    Write("level.tmx", kLevel);
    GameObject* o = world.CreateObject("L");
    auto* tm = o->AddComponent<Tilemap>();
    tm->map = At("level.tmx");
    tm->layer = "Nope";
    try {
        world.Activate({o});
        // Reached only when nothing was thrown; without it the test would pass silently.
        FAIL() << "expected a DataError";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("no tile layer named 'Nope'"), std::string::npos);
    }
}

// ---- Malformed files ----------------------------------------------------------------------

std::string MapWith(const std::string& attrs, const std::string& body) {
    // Leaves width and height to `attrs`, so that a case can omit or spoil them while the rest of
    // the map stays valid and cannot be what the error is about.
    return "<map orientation=\"orthogonal\" tilewidth=\"16\" tileheight=\"16\" " + attrs + ">" +
           body + "</map>";
}
// By default refers to the good tileset, which covers gids 1 to 8. A second one starting at 3
// therefore overlaps it.
std::string Ts(const std::string& source = "tiles.tsx", int first = 1) {
    return "<tileset firstgid=\"" + std::to_string(first) + "\" source=\"" + source + "\"/>";
}
// The layer has a fixed name, so using this twice in one map gives the twin layers case.
std::string Csv(const std::string& data) {
    return "<layer name=\"G\"><data encoding=\"csv\">" + data + "</data></layer>";
}
std::string TsxWith(const std::string& tiles) {
    // Eight tiles, ids 0 to 7, so that id 8 is the first one out of range.
    return "<tileset tilewidth=\"16\" tileheight=\"16\" tilecount=\"8\" columns=\"4\">"
           "<image source=\"tiles.png\"/>" +
           tiles + "</tileset>";
}

TEST_F(TilemapTest, MalformedFilesAreDataErrorsNamingTheFile) {
    // One broken input and the error it must cause. `file` is the file the message must start
    // with, which for a faulty tileset is normally the tileset and not the map that uses it;
    // `message` is just a part of the text, so wording around it may change.
    struct Case {
        const char* name;
        std::string map;
        std::string tsx;  // written as bad.tsx when given
        const char* file;
        const char* message;
    };
    // A 2x1 map: small enough to write out, yet with room for one tile too few or too many.
    const std::string wh = "width=\"2\" height=\"1\"";
    // Many values sit just past a limit. Gid 9 follows the last of 8 tiles; 4294967296 is 2^32,
    // one more than 32 bits hold; 2147483657 is the horizontal flip bit plus 9, and the message
    // must name gid 9 without the flag. 1e309 is valid JSON text but too large for a double. The
    // 32x32 tileset is reported against bad.tmx, because it is the map that cannot use tiles of
    // that size.
    const Case cases[] = {
        {"not XML", "<map orientation=", "", "bad.tmx", "XML error"},
        {"wrong root", "<tileset/>", "", "bad.tmx", "expected a <map>"},
        {"isometric", "<map orientation=\"isometric\"/>", "", "bad.tmx", "orthogonal"},
        {"big tiles",
         "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"32\" "
         "tileheight=\"32\"/>",
         "", "bad.tmx", "16x16"},
        {"infinite", MapWith(wh + " infinite=\"1\"", ""), "", "bad.tmx", "infinite"},
        {"bad width", MapWith("width=\"2x\" height=\"1\"", ""), "", "bad.tmx",
         "not a whole number"},
        {"negative width", MapWith("width=\"-3\" height=\"1\"", ""), "", "bad.tmx", "outside"},
        {"missing height", MapWith("width=\"2\"", ""), "", "bad.tmx", "missing attribute 'height'"},
        {"huge", MapWith("width=\"100000\" height=\"100000\"", ""), "", "bad.tmx", "more than"},
        {"too few tiles", MapWith(wh, Ts() + Csv("1")), "", "bad.tmx", "has 1 tiles"},
        {"too many tiles", MapWith(wh, Ts() + Csv("1,1,1")), "", "bad.tmx", "more than 2 tiles"},
        {"empty cell", MapWith(wh, Ts() + Csv("1,,")), "", "bad.tmx", "not a whole number"},
        {"bad gid", MapWith(wh, Ts() + Csv("1,x")), "", "bad.tmx", "not a whole number"},
        {"negative gid", MapWith(wh, Ts() + Csv("1,-1")), "", "bad.tmx", "out of range"},
        {"gid too large", MapWith(wh, Ts() + Csv("1,4294967296")), "", "bad.tmx", "out of range"},
        {"gid beyond tilesets", MapWith(wh, Ts() + Csv("1,9")), "", "bad.tmx",
         "gid 9 at column 1, row 0 is in no tileset"},
        {"flagged gid beyond", MapWith(wh, Ts() + Csv("1,2147483657")), "", "bad.tmx", "gid 9 "},
        {"no tileset", MapWith(wh, Csv("1,0")), "", "bad.tmx", "in no tileset"},
        {"compressed",
         MapWith(wh, Ts() + "<layer name=\"G\"><data encoding=\"base64\" "
                            "compression=\"zlib\">eJxjZGBgYAQAAA0AAw==</data></layer>"),
         "", "bad.tmx", "compressed tile data (zlib)"},
        {"bad base64",
         MapWith(wh, Ts() + "<layer name=\"G\"><data encoding=\"base64\">AA*A</data></layer>"), "",
         "bad.tmx", "invalid Base64"},
        {"short base64",
         MapWith(wh, Ts() + "<layer name=\"G\"><data encoding=\"base64\">AQAAAA==</data></layer>"),
         "", "bad.tmx", "has 1 tiles; a 2x1 map needs 2"},
        {"xml tiles",
         MapWith(wh, Ts() + "<layer name=\"G\"><data><tile gid=\"1\"/></data></layer>"), "",
         "bad.tmx", "must be CSV or Base64"},
        {"no data", MapWith(wh, Ts() + "<layer name=\"G\"/>"), "", "bad.tmx", "has no <data>"},
        {"layer size",
         MapWith(wh,
                 Ts() + "<layer name=\"G\" width=\"3\"><data encoding=\"csv\">1,1</data></layer>"),
         "", "bad.tmx", "size differs"},
        {"twin layers", MapWith(wh, Ts() + Csv("1,1") + Csv("1,1")), "", "bad.tmx",
         "two tile layers are named 'G'"},
        {"group layer", MapWith(wh, "<group name=\"g\"/>"), "", "bad.tmx", "<group> layers"},
        {"overlapping tilesets", MapWith(wh, Ts() + Ts("tiles.tsx", 3)), "", "bad.tmx",
         "inside the previous tileset"},
        {"bool as text",
         MapWith(wh,
                 Ts() + "<layer name=\"G\"><properties><property name=\"collides\" value=\"true\"/>"
                        "</properties><data encoding=\"csv\">1,1</data></layer>"),
         "", "bad.tmx", "'collides' must be a bool"},
        {"typo in a property",
         MapWith(wh, Ts() +
                         "<layer name=\"G\"><properties><property name=\"colides\" type=\"bool\" "
                         "value=\"true\"/></properties><data encoding=\"csv\">1,1</data></layer>"),
         "", "bad.tmx", "unknown property 'colides'"},
        {"bad int property",
         MapWith(wh,
                 "<objectgroup><object id=\"4\" type=\"A\"><properties><property name=\"A.n\" "
                 "type=\"int\" value=\"1.5\"/></properties></object></objectgroup>"),
         "", "bad.tmx", "property 'A.n' is not a whole number"},
        {"bad JSON",
         MapWith(wh,
                 "<objectgroup><object id=\"4\" type=\"A\"><properties><property "
                 "name=\"A.v\" value=\"[1,\"/></properties></object></objectgroup>"),
         "", "bad.tmx", "property 'A.v' is not valid JSON"},
        {"JSON number overflow",
         MapWith(wh,
                 "<objectgroup><object id=\"4\" type=\"A\"><properties><property "
                 "name=\"A.v\" value=\"[1e309]\"/></properties></object></objectgroup>"),
         "", "bad.tmx", "property 'A.v' is not valid JSON"},
        {"object property type",
         MapWith(wh,
                 "<objectgroup><object id=\"4\" type=\"A\"><properties>"
                 "<property name=\"A.o\" type=\"object\" value=\"1\"/>"
                 "</properties></object></objectgroup>"),
         "", "bad.tmx", "which maps cannot use"},
        {"object without prefab",
         MapWith(wh, "<objectgroup><object id=\"4\" x=\"1\"/></objectgroup>"), "", "bad.tmx",
         "object 4 has neither"},
        {"object odd property",
         MapWith(wh,
                 "<objectgroup><object id=\"4\" type=\"A\"><properties><property name=\"speed\" "
                 "type=\"int\" value=\"1\"/></properties></object></objectgroup>"),
         "", "bad.tmx", "object 4: unknown property 'speed'"},
        {"template", MapWith(wh, "<objectgroup><object id=\"4\" template=\"a.tx\"/></objectgroup>"),
         "", "bad.tmx", "templates"},
        {"bad object x",
         MapWith(wh, "<objectgroup><object id=\"4\" type=\"A\" x=\"nan\"/></objectgroup>"), "",
         "bad.tmx", "not a number"},
        {"missing tsx", MapWith(wh, Ts("gone.tsx") + Csv("1,1")), "", "gone.tsx",
         "cannot read the file"},
        {"tsx image missing", MapWith(wh, Ts("bad.tsx")),
         "<tileset tilewidth=\"16\" tileheight=\"16\" tilecount=\"1\" columns=\"1\">"
         "<image source=\"gone.png\"/></tileset>",
         "bad.tsx", "tileset image"},
        {"tsx no image", MapWith(wh, Ts("bad.tsx")),
         "<tileset tilewidth=\"16\" tileheight=\"16\" tilecount=\"1\" columns=\"1\"/>", "bad.tsx",
         "no <image>"},
        {"tsx no count", MapWith(wh, Ts("bad.tsx")),
         "<tileset tilewidth=\"16\" tileheight=\"16\"><image source=\"tiles.png\"/></tileset>",
         "bad.tsx", "needs columns and tilecount"},
        {"tsx tile id", MapWith(wh, Ts("bad.tsx")), TsxWith("<tile id=\"8\"/>"), "bad.tsx",
         "outside 0..7"},
        {"tsx bad points", MapWith(wh, Ts("bad.tsx")),
         TsxWith(
             "<tile id=\"1\"><objectgroup><object id=\"1\"><polygon points=\"0,0 16\"/></object>"
             "</objectgroup></tile>"),
         "bad.tsx", "tile 1: point '16' is not x,y"},
        {"tsx two points", MapWith(wh, Ts("bad.tsx")),
         TsxWith(
             "<tile id=\"1\"><objectgroup><object id=\"1\"><polygon points=\"0,0 16,0\"/></object>"
             "</objectgroup></tile>"),
         "bad.tsx", "3 points"},
        {"tsx flat polygon", MapWith(wh, Ts("bad.tsx")),
         TsxWith("<tile id=\"1\"><objectgroup><object id=\"1\"><polygon points=\"0,0 8,0 16,0\"/>"
                 "</object></objectgroup></tile>"),
         "bad.tsx", "no area"},
        {"tsx far shape", MapWith(wh, Ts("bad.tsx")),
         TsxWith("<tile id=\"1\"><objectgroup><object id=\"1\" x=\"99999999999\" width=\"4\" "
                 "height=\"4\"/></objectgroup></tile>"),
         "bad.tsx", "reaches too far"},
        {"tsx ellipse", MapWith(wh, Ts("bad.tsx")),
         TsxWith("<tile id=\"1\"><objectgroup><object id=\"1\" width=\"4\" height=\"4\"><ellipse/>"
                 "</object></objectgroup></tile>"),
         "bad.tsx", "only rectangles and polygons"},
        {"tsx empty rectangle", MapWith(wh, Ts("bad.tsx")),
         TsxWith("<tile id=\"1\"><objectgroup><object id=\"1\" x=\"3\"/></objectgroup></tile>"),
         "bad.tsx", "needs a size"},
        {"tsx big tiles", MapWith(wh, Ts("bad.tsx")),
         "<tileset tilewidth=\"32\" tileheight=\"32\" tilecount=\"1\" columns=\"1\">"
         "<image source=\"tiles.png\"/></tileset>",
         "bad.tmx", "32x32 px tiles"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder per case: loaded files are cached by path.
        std::string sub = "case" + std::to_string(n++) + "/";
        fs::create_directories(dir / sub);
        fs::copy_file(At("tiles.png"), At(sub + "tiles.png"));
        // The good tileset goes into each folder too, as maps name it relative to themselves.
        // Otherwise a case would fail on a missing tileset before reaching the fault it is about.
        Write(sub + "tiles.tsx", kTileset);
        Write(sub + "bad.tmx", c.map);
        // Most cases are about the map itself and leave tsx empty; for them no bad.tsx exists.
        if (!c.tsx.empty()) Write(sub + "bad.tsx", c.tsx);
        try {
            TmxMap::Load(At(sub + "bad.tmx"));
            // Records the failure and goes on, so that one case which loads by mistake does not
            // hide the results of those after it.
            ADD_FAILURE() << "no error";
        } catch (const DataError& e) {
            std::string what = e.what();
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix: the full path, a colon and a space must open the message.
            EXPECT_EQ(what.rfind(At(sub + c.file) + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
    try {
        TmxMap::Load(At("nowhere.tmx"));
        ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
        // Here the whole message is compared, which also rules out extra text after it.
        EXPECT_EQ(std::string(e.what()), At("nowhere.tmx") + ": cannot read the file");
    }
    // A folder reads as a file of absurd length.
    fs::create_directories(dir / "folder.tmx");
    // A folder must be told apart from a missing file: it exists and may even open, so it needs
    // its own check and its own message.
    try {
        TmxMap::Load(At("folder.tmx"));
        ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()), At("folder.tmx") + ": not a file");
    }
}

// ---- Drawing ------------------------------------------------------------------------------

TEST_F(TilemapTest, DrawsVisibleCellsWithTheirFlipsRowZeroAtTheBottom) {
    // Bottom row: a square, then the slope (red top-left quarter) under each flip.
    enum Quarter { TopLeft, TopRight, BottomLeft, BottomRight };
    // A set of flip flags and the quarter of the cell where the slope's red corner must end up.
    struct Case {
        uint32_t flips;
        Quarter red;
    };
    // The diagonal flip is applied before the other two. It leaves the top-left quarter in place,
    // and a horizontal flip then carries it to the top right, which is where a clockwise quarter
    // turn would put it.
    const Case cases[] = {{0, TopLeft},
                          {kTileFlipX, TopRight},
                          {kTileFlipY, BottomLeft},
                          {kTileFlipX | kTileFlipY, BottomRight},
                          {kTileFlipDiagonal, TopLeft},  // a mirror across that corner
                          {kTileFlipDiagonal | kTileFlipX, TopRight},     // a turn clockwise
                          {kTileFlipDiagonal | kTileFlipY, BottomLeft}};  // anticlockwise
    // Column 0 holds the plain square and the seven flip cases fill columns 1 to 7, so both rows
    // come to the 8 cells given to WriteMap.
    std::string top = "0", bottom = "1";
    for (const Case& c : cases) {
        top += ",0";
        bottom += "," + std::to_string(c.flips | kSlope);
    }
    Tilemap* tm = AddTilemap(WriteMap("draw.tmx", 8, 2, top + "," + bottom), "Ground", {0, 0});
    // 128x32 px for a view of 8 by 2 units makes 16 px per unit, the size of the tiles in the
    // sheet. Nothing is scaled, so colours can be compared exactly.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 128, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(r, nullptr);
    Texture::UseRenderer(r);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    // The view starts half a cell into the first column, which must still be drawn.
    DrawContext ctx{r, {0.5f, 0}, {8.5f, 2}};
    tm->DrawWorld(ctx);
    // SDL queues drawing commands; presenting makes sure they have reached the surface before its
    // pixels are read.
    SDL_RenderPresent(r);
    auto pixel = [target](int x, int y) {
        // The pitch is in bytes and may include padding, so it is divided by the 4 bytes of a
        // pixel to step through rows.
        return static_cast<Uint32*>(target->pixels)[y * target->pitch / 4 + x];
    };
    // Pixel 2 is at x 0.5 + 2 / 16 = 0.625, still in column 0, and pixel row 24 is in the lower
    // half of the picture, where row 0 belongs.
    EXPECT_EQ(pixel(2, 24), kTileColours[0]) << "square, half in view";
    EXPECT_EQ(pixel(30, 8), 0xFF000000u) << "empty top row";
    for (int i = 0; i < 7; ++i) {
        int left = 8 + 16 * i;  // cell i + 1, drawn from half a cell left of the view
        for (Quarter q : {TopLeft, TopRight, BottomLeft, BottomRight}) {
            // Offsets 4 and 12 are the middles of the two 8 px halves of a cell, well away from
            // edges where rounding could pick a neighbouring colour.
            int x = left + (q == TopRight || q == BottomRight ? 12 : 4);
            int y = 16 + (q == BottomLeft || q == BottomRight ? 12 : 4);
            EXPECT_EQ(pixel(x, y), q == cases[i].red ? kRed : kBlue)
                << "flips " << std::hex << cases[i].flips << ", quarter " << q;
        }
    }
    // The textures made for this renderer must be let go while it still exists, and the renderer
    // in turn draws into the surface, so the three are released in this order.
    Texture::ReleaseRenderer(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

// Tiles are drawn from pictures of whole stretches of the layer: a changed cell must show in
// the next frame, in the stretch it belongs to, whether that stretch was empty or not.
TEST_F(TilemapTest, ChangedCellsShowInTheNextFrame) {
    // Twenty columns by two rows: the top row is empty and the bottom row has squares up to column
    // 15, then nothing. The bottom string starts with a comma, so that the two can simply be
    // joined.
    std::string top, bottom;
    for (int x = 0; x < 20; ++x) {
        top += (x ? ",0" : "0");
        bottom += "," + std::to_string(x < 16 ? kSquare : 0);
    }
    Tilemap* tm = AddTilemap(WriteMap("change.tmx", 20, 2, top + bottom), "Ground", {0, 0});
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 128, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(r, nullptr);
    Texture::UseRenderer(r);
    // Clears the target before drawing, so a pixel left over from the frame before cannot pass for
    // a tile. The view shows columns 12 to 19, on both sides of where the squares end.
    auto draw = [&] {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        DrawContext ctx{r, {12, 0}, {20, 2}};
        tm->DrawWorld(ctx);
        SDL_RenderPresent(r);
    };
    auto cell = [target](int x, int y) {  // the centre of a cell in view
        // Column 13 has its centre at (13 - 12) * 16 + 8 = 24 px. Rows are turned over, since row
        // 0 is at the bottom: its centre is at y 24 and that of row 1 at y 8.
        int px = (x - 12) * 16 + 8, py = (1 - y) * 16 + 8;
        return static_cast<Uint32*>(target->pixels)[py * target->pitch / 4 + px];
    };
    // This first frame is essential: pictures of the stretches have to exist already for the
    // changes below to make them out of date.
    draw();
    EXPECT_EQ(cell(13, 0), kTileColours[0]);
    EXPECT_EQ(cell(17, 0), 0xFF000000u);
    // One change of each kind: a tile removed, one replaced, one put where the row was empty and
    // one put into the empty row above.
    tm->SetTile(13, 0, 0);
    tm->SetTile(14, 0, kSlab);
    tm->SetTile(17, 0, kSquare);  // into a stretch that had no tile
    tm->SetTile(15, 1, kDeco);
    draw();
    EXPECT_EQ(cell(13, 0), 0xFF000000u) << "cleared";
    // The slab's collision shape is half a tile high, but its picture fills the whole tile, so the
    // centre pixel has its colour. Gid less 1 is the tile id that indexes the colours.
    EXPECT_EQ(cell(14, 0), kTileColours[kSlab - 1]) << "swapped";
    EXPECT_EQ(cell(17, 0), kTileColours[0]) << "added beside";
    EXPECT_EQ(cell(15, 1), kTileColours[kDeco - 1]) << "added above";
    EXPECT_EQ(cell(12, 0), kTileColours[0]) << "unchanged";
    Texture::ReleaseRenderer(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

// ---- Merged outlines ----------------------------------------------------------------------

std::string Show(const std::vector<Loop>& loops) {
    std::string s;
    for (const Loop& l : loops) {
        for (Vec2 p : l) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ") ";
        s += "| ";
    }
    return s;
}

// Sets up small groups of tiles and compares the outlines of the merged shape with loops worked
// out by hand. What matters is that edges shared by two tiles vanish and that points in the middle
// of a straight edge are dropped.
TEST_F(TilemapTest, MergedOutlinesHaveNoInnerEdgesOrSeams) {
    struct Cell {
        int x, y;
        uint32_t gid;
    };
    struct Case {
        const char* name;
        std::vector<Cell> cells;
        std::vector<Loop> loops;  // outer loops counter-clockwise, holes clockwise
    };
    // Eight squares round the empty cell (1, 1), for the case with a hole.
    std::vector<Cell> ring;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            if (x != 1 || y != 1) ring.push_back({x, y, kSquare});
    // In the 2:1 case the slopes run from (0, 1) through (1, 1.5) to (2, 2), one straight line, so
    // the middle point is gone. The slab covers the lower half of the side of the square at x 3,
    // and only the part from 1.5 to 2 remains. Shapes that meet at just a corner must stay
    // separate loops and not become one loop that crosses itself there.
    const Case cases[] = {
        {"two squares", {{0, 0, kSquare}, {1, 0, kSquare}}, {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}}},
        {"L shape",
         {{0, 0, kSquare}, {1, 0, kSquare}, {0, 1, kSquare}},
         {{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}}},
        {"45 degree slope onto a square",
         {{0, 0, kSlope}, {1, 0, kSquare}},
         {{{0, 0}, {2, 0}, {2, 1}, {1, 1}}}},
        {"2:1 slope and a half-height slab (T-junctions)",
         {{0, 0, kSquare},
          {1, 0, kSquare},
          {2, 0, kSquare},
          {3, 0, kSquare},
          {0, 1, kHalfSlope},
          {1, 1, kUpperSlope},
          {2, 1, kSquare},
          {3, 1, kSlab}},
         {{{0, 0}, {4, 0}, {4, 1.5f}, {3, 1.5f}, {3, 2}, {2, 2}, {0, 1}}}},
        {"half slope against a full square (T-junction)",
         {{0, 0, kHalfSlope}, {1, 0, kSquare}},
         {{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 0.5f}}}},
        {"ring around a hole",
         ring,
         {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}}},
        {"squares touching at a corner",
         {{0, 0, kSquare}, {1, 1, kSquare}},
         {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}}},
        {"slopes touching at a corner",
         {{0, 0, kSlope}, {1, 1, kSlope}},
         {{{0, 0}, {1, 0}, {1, 1}}, {{1, 1}, {2, 1}, {2, 2}}}},
        {"flipped slope after a square",
         {{0, 0, kSquare}, {1, 0, kTileFlipX | kSlope}},
         {{{0, 0}, {2, 0}, {1, 1}, {0, 1}}}},
        {"upside-down slope", {{0, 0, kTileFlipY | kSlope}}, {{{0, 1}, {1, 0}, {1, 1}}}},
        {"diagonal flip makes a gentle slope steep",
         {{0, 0, kTileFlipDiagonal | kHalfSlope}},
         {{{0.5f, 0}, {1, 0}, {1, 1}}}},
        {"wedge touching a square's corner from above",
         {{0, 0, kSquare}, {0, 1, kWedge}},
         {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0, 2}, {1, 1}, {0.5f, 2}}}},
        {"decoration tiles do not collide",
         {{0, 0, kDeco}, {1, 0, kSquare}},
         {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}}},
    };
    // One tilemap serves all the cases, without a collider, since MergeOutlines works from the
    // tiles alone.
    Tilemap* tm = AddTilemap(EmptyMap(6, 4), "Ground");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wipes what the previous case left; its tiles would otherwise join this case's outline.
        for (int x = 0; x < tm->width(); ++x)
            for (int y = 0; y < tm->height(); ++y) tm->SetTile(x, y, 0);
        for (const Cell& cell : c.cells) tm->SetTile(cell.x, cell.y, cell.gid);
        std::vector<Loop> loops = TilemapCollider2D::MergeOutlines(*tm);
        // With the number of loops equal, finding each wanted loop below also means that there is
        // no extra one.
        ASSERT_EQ(loops.size(), c.loops.size()) << Show(loops);
        // The order of the loops and their starting points are left free, but not their direction:
        // a hole that came out counter-clockwise would be reported as missing.
        for (Loop& l : loops) l = Canonical(l);
        for (const Loop& want : c.loops)
            EXPECT_NE(std::find(loops.begin(), loops.end(), Canonical(want)), loops.end())
                << "missing " << Show({want}) << " in " << Show(loops);
    }
}

// Two hundred squares have 199 shared walls and as many seams along the top and bottom. If any of
// them survived there would be further points or loops.
TEST_F(TilemapTest, LongFloorIsOneLoopOfFourPoints) {
    std::string row;
    for (int x = 0; x < 200; ++x) row += x ? ",1" : "1";
    Tilemap* tm = AddTilemap(WriteMap("floor.tmx", 200, 1, row), "Ground", {-3, 2});
    std::vector<Loop> loops = TilemapCollider2D::MergeOutlines(*tm);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(Canonical(loops[0]), (Loop{{0, 0}, {200, 0}, {200, 1}, {0, 1}}))
        << "relative to the object";
}

// ---- Colliders in the physics world -------------------------------------------------------

struct TilemapPhysicsTest : TilemapTest {
    // Declared in the derived class, so it is destroyed before the world in the base. The
    // inherited TearDown clears the world first, which keeps objects from outliving the physics
    // they are registered with.
    Physics physics;
    void SetUp() override {
        TilemapTest::SetUp();
        physics.SetGravity({0, -20});
        // Must come before any object is activated, so that bodies and colliders find the physics
        // when they start. These tests need none of the other services.
        world.SetServices(&physics, nullptr, nullptr, nullptr);
    }
    // Advances by ticks of 0.02 s, so 50 steps are one second. Fixed updates run before the
    // physics step, so that the components act on a change made by the test before bodies move.
    void Step(int steps) {
        for (int i = 0; i < steps; ++i) {
            world.RunFixedUpdate();
            physics.Step(world, 0.02f);
        }
    }
    // A row of squares with a collider, its left end at the origin and its surface at y 1. A box
    // from AddBox has a half height of 0.25 and so rests on it at y 1.25.
    Tilemap* AddFloor(int tiles) {
        std::string row;
        for (int x = 0; x < tiles; ++x) row += x ? ",1" : "1";
        return AddTilemap(WriteMap("floor.tmx", tiles, 1, row), "Ground", {}, true);
    }
    Rigidbody2D* AddBox(Vec2 at) {
        GameObject* o = world.CreateObject("Box");
        o->transform().SetPosition({at.x, at.y, 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        // Size and position are set before activation, and `at` is the centre of the box.
        o->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
        world.Activate({o});
        return rb;
    }
};

TEST_F(TilemapPhysicsTest, BoxSlidesAcrossTenTilesWithoutCatchingOnSeams) {
    AddFloor(10);
    Rigidbody2D* box = AddBox({0.5f, 1.5f});
    // 0.6 s, while the fall of 0.25 units under gravity 20 takes about 0.16 s.
    Step(30);  // lands and settles
    ASSERT_NEAR(box->position().y, 1.25f, 0.02f);
    box->SetVelocity({4, 0});
    int steps = 0;
    // The way of 9 units at speed 4 takes about 113 steps, so 200 is a limit that stops the loop
    // should the box get stuck. The check after the loop tells which of the two ended it.
    while (box->position().x < 9.5f && steps++ < 200) {
        Step(1);
        Vec2 v = box->velocity();
        // The tolerance on the speed is tight on purpose: a seam would take speed from the box
        // even where it did not stop it. It also means that friction between floor and box, if
        // they had any by default, would fail this test.
        ASSERT_NEAR(v.x, 4, 1e-3f) << "caught at x = " << box->position().x;
        ASSERT_NEAR(v.y, 0, 0.05f) << "bumped at x = " << box->position().x;
    }
    EXPECT_GE(box->position().x, 9.5f);
}

TEST_F(TilemapPhysicsTest, RaysAlongTheFloorMeetNoInnerWalls) {
    AddFloor(10);
    // Just under the surface, where a resting body's foot rays start: the first wall met
    // is the floor's far end (Box2D casts rays at chain edges from both sides).
    for (float y : {0.999f, 0.5f}) {
        // The ray starts inside the first tile and is 20 long, enough to pass the end at x 10. A
        // wall left between two tiles would be hit sooner, at x 1 for instance.
        RaycastHit2D hit = physics.Raycast({0.5f, y}, Vec2::Right(), 20, LayerMask::All());
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit.point.x, 10, 1e-4f) << "inner wall at y = " << y;
    }
    // From outside, the near end must still be solid and face the ray; this shows that the walls
    // missing above are the inner ones and not the outline itself.
    RaycastHit2D wall = physics.Raycast({-1, 0.5f}, Vec2::Right(), 5, LayerMask::All());
    ASSERT_TRUE(wall);
    EXPECT_TRUE(Approx(wall.normal, Vec2::Left()));
    EXPECT_NEAR(wall.point.x, 0, 1e-5f);
}

TEST_F(TilemapPhysicsTest, BoxSlidesDownASlopeOntoFlatGroundWithoutCatching) {
    // A ledge falling to the right by a 45 degree slope, flat ground after it.
    std::string top = "1,1," + std::to_string(kTileFlipX | kSlope) + ",0,0,0,0,0,0,0";
    // The ledge is at y 2 up to x 2, the slope falls from (2, 2) to (3, 1) and the flat ground
    // lies at y 1. With the mirrored slope and seven empty cells, the top row has the 10 cells
    // that the map needs.
    AddTilemap(WriteMap("hill.tmx", 10, 2, top + ",1,1,1,1,1,1,1,1,1,1"), "Ground", {}, true);
    // At x the slope's height is 4 - x. The box's lower left corner is at (2.15, 1.85), which is
    // right on it, so the box begins to slide without a drop first.
    Rigidbody2D* box = AddBox({2.4f, 2.1f});
    float fastest = 0;
    for (int steps = 0; box->position().x < 8 && steps < 300; ++steps) {
        Step(1);
        float vx = box->velocity().x;
        // Measured against the best speed so far: a loss of up to a tenth is accepted, for contact
        // changes such as the one at the foot of the slope, while catching on a seam would cost
        // far more.
        ASSERT_GE(vx, fastest * 0.9f) << "caught at x = " << box->position().x;
        fastest = std::max(fastest, vx);
    }
    EXPECT_GE(box->position().x, 8.0f);
    EXPECT_NEAR(box->position().y, 1.25f, 0.02f) << "on the flat ground";
}

TEST_F(TilemapPhysicsTest, ClearedTilesStopCollidingAtTheNextStep) {
    Tilemap* floor = AddFloor(10);
    Rigidbody2D* box = AddBox({5, 1.5f});
    Step(30);
    ASSERT_NEAR(box->position().y, 1.25f, 0.02f);
    // Opens a hole from x 3 to x 7, wide enough that the box, 4.75 to 5.25, has no edge left to
    // rest on.
    for (int x = 3; x <= 6; ++x) floor->SetTile(x, 0, 0);
    // In 0.4 s a free fall under gravity 20 covers 1.6 units, from 1.25 to about -0.35. The limit
    // of 0.5 below leaves room for a step or two spent on rebuilding the collider.
    Step(20);
    EXPECT_LT(box->position().y, 0.5f) << "falls through the hole";
}

}  // namespace
}  // namespace nb
