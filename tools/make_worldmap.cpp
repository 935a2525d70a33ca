// Draws the world map and writes its node graph, both from the hand-written plan
// tools/worldmap.txt (the tools folder is compiled in as NIBBET_TOOLS_DIR), so the picture and the links agree:
//   sprites/worldmap_bg.png               432 x 180: the meadow, the plan's paths and
//       decorations, a pad under each level node, the baby teeth's home in the middle 320,
//       open meadow on either side for screens wider than 16:9
//   sprites/worldmap_nodes.png (+ .json)  20 cells of 16 x 16, pivot centre: level i's icon
//       is 2i and 2i + 1 (a gentle bob or sparkle)
//   sprites/worldmap_stop.png             12 x 12 stop sign on a locked level
//   sprites/worldmap_star.png (+ .json)   2 cells of 8 x 8: 0 a gold star, 1 an empty one
//   sprites/worldmap_avatar.png (+ .json) 6 cells of 16 x 16, facing right: idle 0-1, walk 2-5
//   sprites/worldmap_baby_tooth.png (+ .json)  4 cells of 12 x 12, facing left: walk 0-3
//   sprites/worldmap_arrows.png (+ .json) 4 cells of 28 x 28: up, down, left, right buttons
//   sprites/worldmap_go.png (64 x 32), worldmap_back.png (28 x 28), worldmap_banner.png
//       (128 x 20), worldmap_counter.png (40 x 20, the digits go at x 19 and 28, y 4)
//   sprites/worldmap_digits.png (+ .json) 10 cells of 8 x 12: 0-9
//   sprites/worldmap_wipe.png (+ .json)   8 cells of 432 x 180 (the widest view): an iris
//       closing, 0 open to 7 shut
//   animations/worldmap_*.controller.json the icons', avatar's, baby tooth's and wipe's
//   prefabs/WorldMapGraph.json            the nodes with their links, icons, stop signs and
//       stars, and the parade's path
#include <array>
#include <fstream>
#include <numbers>
#include <sstream>

#include "lib/glyphs.h"
#include "lib/keys.h"
#include "lib/sheet.h"

using namespace art;
using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

// --- The plan ---

constexpr int kCols = 20, kRows = 11, kLevels = 10, kUnit = 16;
constexpr int kW = 320, kH = 180;
// The widest view the game shows (2.4 : 1); the middle kW columns are the 16:9 view.
constexpr int kWideW = 432, kSide = (kWideW - kW) / 2;

struct Cell {
    int c = 0, r = 0;
};
double worldX(Cell p) { return p.c - 9.5; }
double worldY(Cell p) { return 5.0 - p.r; }
// Pixel centre of a cell; the 11 rows sit 2 px below the top of the 180 px view.
double pixelX(Cell p) { return p.c * kUnit + 8; }
double pixelY(Cell p) { return p.r * kUnit + 10; }
std::string where(Cell p) {
    return "column " + std::to_string(p.c) + ", row " + std::to_string(p.r);
}

enum Dir { Up, Down, Left, Right };
constexpr int kDc[4] = {0, 0, -1, 1}, kDr[4] = {-1, 1, 0, 0};
constexpr const char* kDirName[4] = {"Up", "Down", "Left", "Right"};

struct Level {
    int unlock = 0, enemies = 0, after = -1;  // after: the prerequisite's index
    std::string name;
    bool listed = false;
};

struct Node {
    Cell at;
    int level = -1;  // levelIndex, or -1 for a path node
    std::array<int, 4> link{-1, -1, -1, -1};
    std::string name;
    int degree() const {
        return int(std::count_if(link.begin(), link.end(), [](int l) { return l >= 0; }));
    }
};

struct Plan {
    std::vector<std::string> grid;
    Level levels[kLevels];
    std::vector<Node> nodes;                   // in reading order
    std::array<int, kLevels> levelNode{};      // node index of each level
    std::vector<int> route;                    // node indices from level 0 to level 9
    std::vector<Cell> parade;                  // walking order, the home last
    std::vector<std::pair<char, Cell>> decor;  // in reading order
    char at(int c, int r) const {
        return c < 0 || r < 0 || c >= kCols || r >= kRows ? '.' : grid[r][c];
    }
    int nodeAt(int c, int r) const {
        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].at.c == c && nodes[i].at.r == r) return int(i);
        return -1;
    }
};

constexpr std::string_view kRepeatedDecor = "FHGS", kSingleDecor = "LVCAKT";

[[noreturn]] void fail(const std::string& msg) {
    std::fprintf(stderr, "worldmap.txt: %s\n", msg.c_str());
    std::exit(1);
}

void readLevel(Plan& plan, const std::string& line) {
    std::istringstream s(line.substr(6));
    int index;
    Level lv;
    std::string after;
    if (!(s >> index >> lv.unlock >> lv.enemies >> after) || !std::getline(s >> std::ws, lv.name))
        fail("\"" + line + "\": expected level, index, unlock, enemies, after, name");
    if (index < 0 || index >= kLevels || plan.levels[index].listed)
        fail("\"" + line + "\": a level index 0-9, each once");
    if (after != "-") {
        lv.after = after.size() == 1 && std::isdigit(after[0]) ? after[0] - '0' : -1;
        if (lv.after < 0 || lv.after == index)
            fail("\"" + line + "\": after is - or another level");
    }
    lv.listed = true;
    plan.levels[index] = lv;
}

void findNodes(Plan& plan) {
    plan.levelNode.fill(-1);
    int paths = 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            char ch = plan.grid[r][c];
            Node n;
            n.at = {c, r};
            if (std::isdigit(ch)) {
                n.level = ch - '0';
                if (plan.levelNode[n.level] >= 0) fail("level " + std::string(1, ch) + " twice");
                plan.levelNode[n.level] = int(plan.nodes.size());
                n.name = "Level" + std::string(1, ch);
            } else if (ch == '+') {
                n.name = "Path" + std::to_string(paths++);
            } else {
                continue;
            }
            plan.nodes.push_back(n);
        }
    for (int i = 0; i < kLevels; ++i)
        if (plan.levelNode[i] < 0) fail("level " + std::to_string(i) + " is not on the grid");
}

// Follows the segments from each node in each direction to the next node.
void linkNodes(Plan& plan) {
    std::vector<std::string> used(kRows, std::string(kCols, ' '));
    for (Node& n : plan.nodes)
        for (int d = 0; d < 4; ++d) {
            char segment = d == Up || d == Down ? '|' : '-';
            int c = n.at.c + kDc[d], r = n.at.r + kDr[d], steps = 0;
            for (; plan.at(c, r) == segment; c += kDc[d], r += kDr[d], ++steps) used[r][c] = 'x';
            n.link[d] = plan.nodeAt(c, r);
            if (n.link[d] < 0 && steps > 0)
                fail("the path from " + where(n.at) + " ends at " + where({c, r}) +
                     " without a node");
        }
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            if ((plan.grid[r][c] == '-' || plan.grid[r][c] == '|') && used[r][c] != 'x')
                fail("a stray path segment at " + where({c, r}));
}

// The graph must be one route from level 0 to level 9 that meets the levels in order and
// turns only at path nodes, each of which is a bend.
void walkRoute(Plan& plan) {
    for (const Node& n : plan.nodes) {
        bool upDown = n.link[Up] >= 0 || n.link[Down] >= 0;
        bool sideways = n.link[Left] >= 0 || n.link[Right] >= 0;
        if (n.level < 0 && !(n.degree() == 2 && upDown && sideways))
            fail("the path node at " + where(n.at) + " is not a bend");
        if (n.level >= 0 && (n.degree() > 2 || (n.degree() == 2 && upDown && sideways)))
            fail("the route turns or branches at level " + std::to_string(n.level) +
                 "; it may only turn at a +");
    }
    int cur = plan.levelNode[0], prev = -1;
    if (plan.nodes[cur].degree() != 1) fail("level 0 must be an end of the route");
    while (cur >= 0) {
        plan.route.push_back(cur);
        int next = -1;
        for (int l : plan.nodes[cur].link)
            if (l >= 0 && l != prev) next = l;
        prev = cur;
        cur = next;
    }
    if (plan.route.size() != plan.nodes.size()) fail("the route from level 0 misses some nodes");
    int expected = 0;
    for (int i : plan.route)
        if (plan.nodes[i].level >= 0 && plan.nodes[i].level != expected++)
            fail("the route must meet the levels in the order 0, 1, ..., 9");
}

void readMarks(Plan& plan) {
    std::array<int, 8> stop;  // a-g, then h: index into the cells, or -1
    stop.fill(-1);
    std::vector<Cell> cells;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            char ch = plan.grid[r][c];
            if (ch >= 'a' && ch <= 'h') {
                if (stop[ch - 'a'] >= 0) fail("parade mark " + std::string(1, ch) + " twice");
                stop[ch - 'a'] = int(cells.size());
                cells.push_back({c, r});
            } else if (kRepeatedDecor.find(ch) != std::string_view::npos ||
                       kSingleDecor.find(ch) != std::string_view::npos) {
                for (auto& [other, cell] : plan.decor)
                    if (other == ch && kSingleDecor.find(ch) != std::string_view::npos)
                        fail("decoration " + std::string(1, ch) + " twice");
                plan.decor.push_back({ch, {c, r}});
            } else if (!std::isdigit(ch) &&
                       std::string_view("+-|.").find(ch) == std::string_view::npos) {
                fail("unknown mark '" + std::string(1, ch) + "' at " + where({c, r}));
            }
        }
    if (stop[7] < 0) fail("the parade needs its home, h");
    int count = 0;
    while (count < 7 && stop[count] >= 0) ++count;
    for (int k = count; k < 7; ++k)
        if (stop[k] >= 0) fail("parade stops must run a, b, c, ... without a gap");
    for (int k = 0; k < count; ++k) plan.parade.push_back(cells[stop[k]]);
    plan.parade.push_back(cells[stop[7]]);
}

// Where the screen controls sit: the direction pad, the start button and the top row.
bool underControls(Cell p) { return (p.c <= 5 && p.r >= 7) || (p.c >= 15 && p.r >= 8) || p.r == 0; }

void checkPlaces(const Plan& plan) {
    for (const Node& n : plan.nodes)
        if (n.at.c < 2 || n.at.c > 18 || n.at.r < 2 || n.at.r > 7 || underControls(n.at))
            fail("the node at " + where(n.at) +
                 " lies outside columns 2-18, rows 2-7 or under a control");
    for (Cell p : plan.parade)
        if (underControls(p)) fail("the parade stop at " + where(p) + " lies under a control");
    for (int i = 0; i < kLevels; ++i)
        for (int j = i + 1; j < kLevels; ++j) {
            Cell a = plan.nodes[plan.levelNode[i]].at, b = plan.nodes[plan.levelNode[j]].at;
            if (std::hypot(a.c - b.c, a.r - b.r) < 3)
                fail("levels " + std::to_string(i) + " and " + std::to_string(j) +
                     " are closer than 3 units");
        }
}

Plan readPlan(const fs::path& file) {
    std::ifstream in(file);
    if (!in) fail("cannot read " + file.string());
    Plan plan;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("level ", 0) == 0)
            readLevel(plan, line);
        else
            plan.grid.push_back(line);
    }
    if (plan.grid.size() != kRows) fail("the grid needs 11 rows");
    for (int r = 0; r < kRows; ++r)
        if (plan.grid[r].size() != kCols)
            fail("grid row " + std::to_string(r) + " needs 20 characters");
    for (int i = 0; i < kLevels; ++i)
        if (!plan.levels[i].listed)
            fail("level " + std::to_string(i) + " is missing from the table");
    findNodes(plan);
    linkNodes(plan);
    walkRoute(plan);
    readMarks(plan);
    checkPlaces(plan);
    return plan;
}

// --- Drawing helpers ---

using Points = std::vector<std::pair<double, double>>;

// Pixels whose centre lies inside the polygon (even-odd rule).
Mask polygon(int w, int h, const Points& p) {
    Mask m(w, h);
    m.polygon(p);
    return m;
}

Points starPoints(double cx, double cy, double outer, double inner) {
    Points p;
    for (int i = 0; i < 10; ++i) {
        double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        double r = i % 2 == 0 ? outer : inner;
        p.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return p;
}

// Paints the pixels of `m` in `c` with an ordered dither of strength t (0 none, 1 all).
void tint(Image& img, const Mask& m, Rgba c, double t) {
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (m(x, y)) img.set(x, y, dither(img.get(x, y), c, t, x, y));
}

// --- The background ---

const Ramp kLicorice{pal::grapeDeep, pal::inkSoft, pal::ink, pal::ink};

Mask bgMask() { return Mask(kW, kH); }

// The upper half of an ellipse standing on the row `base`: domes, arches, doorways.
Mask dome(double cx, int base, double rx, double ry) {
    return bgMask().ellipse(cx, base, rx, ry).rect(0, base, kW, kH, false);
}

// The soft shadow a thing casts on the meadow round its foot.
void groundShadow(Image& img, double cx, double cy, double rx, double ry, double strength = 0.6) {
    tint(img, bgMask().ellipse(cx, cy, rx, ry), pal::bushDark, strength);
}

// The meadow: mint with soft lighter and darker patches and a few grass tufts, under a band
// of lilac sky with far hills along the top (the top row holds the screen controls).
// `left` is the image column of the 16:9 view's left edge, so that a wider meadow continues
// the same patterns on either side.
void meadow(Image& img, int left = 0) {
    for (int y = 0; y < kH; ++y)
        for (int px = 0; px < img.w; ++px) {
            const int x = px - left;
            double n = std::sin(x * 0.043 + 1.7 * std::sin(y * 0.061)) +
                       std::sin(y * 0.052 - x * 0.019 + 2.1) * 0.8;
            Rgba c = pal::bushLight;
            if (n > 0.9) c = dither(pal::bushLight, pal::mintLight, (n - 0.9) * 2.5, x, y);
            if (n < -0.9) c = dither(pal::bushLight, pal::bush, (-0.9 - n) * 1.6, x, y);
            img.set(px, y, c);
        }
    Rng rng(7);
    for (int i = 0; i < 110 * img.w / kW; ++i) {
        int x = rng.range(2, img.w - 3), y = rng.range(24, kH - 3);
        Rgba c = i % 3 ? pal::bush : pal::bushDark;
        img.set(x, y, c);
        img.set(x - 1, y + 1, c);
        img.set(x + 1, y + 1, c);
    }
    for (int i = 0; i < 40 * img.w / kW; ++i) {
        int x = rng.range(2, img.w - 3), y = rng.range(26, kH - 3);
        img.set(x, y, i % 2 ? pal::white : pal::pinkLight);
    }
    // Sky: bands lightening towards a wavy horizon with far lilac hills on it.
    for (int px = 0; px < img.w; ++px) {
        const int x = px - left;
        double horizon = 20 + 2.5 * std::sin(x * 0.031 + 0.6) + 1.5 * std::sin(x * 0.083);
        double hills = horizon - 5 - 4 * std::max(0.0, std::sin(x * 0.024 + 1.2)) -
                       2 * std::sin(x * 0.067 + 0.3);
        for (int y = 0; y < horizon; ++y) {
            double t = y / horizon * (pal::skyBands - 4) + 3;
            int band = std::min(int(t), pal::skyBands - 2);
            Rgba c = dither(pal::sky[band], pal::sky[band + 1], t - band, x, y);
            if (y >= hills) c = y < hills + 1.5 ? pal::hillLight : pal::hill;
            img.set(px, y, c);
        }
        img.set(px, int(horizon), pal::bush);
    }
}

// A candy hill: two pink domes, the far one paler, capped with white frosting that drips.
void hill(Image& img, double cx, double cy) {
    int base = int(cy) + 8;
    groundShadow(img, cx + 3, base, 26, 3, 0.5);
    const double domes[2][3] = {{cx + 11, 11, 13}, {cx - 3, 16, 18}};  // x, half width, height
    for (int k = 0; k < 2; ++k) {
        auto [x, rx, ry] = domes[k];
        Mask m = dome(x, base, rx, ry);
        m.shade(img, k == 0 ? Ramp{pal::white, pal::pinkPale, pal::pinkLight, pal::pink}
                            : pal::pinkRamp);
        for (int py = 0; py < kH; ++py)
            for (int px = 0; px < kW; ++px) {
                double top =
                    base - ry * std::sqrt(std::max(0.0, 1 - std::pow((px + 0.5 - x) / rx, 2)));
                double drip = 3 + 1.5 * std::sin(px * 1.3) + (px % 5 == 0 ? 2 : 0);
                if (m(px, py) && py < top + drip && rimTone(m, px, py) < 2)
                    img.set(px, py, rimTone(m, px, py) == 0 ? pal::white : pal::cloud);
            }
    }
}

void flowers(Image& img, double cx, double cy) {
    Rng rng(uint32_t(cx * 31 + cy * 7));
    const Rgba petals[] = {pal::pinkLight, pal::white, pal::lemonLight, pal::grapeLight};
    for (int i = 0; i < 7; ++i) {
        int x = int(cx) + rng.range(-13, 13), y = int(cy) + rng.range(-6, 6);
        Rgba p = petals[rng.range(0, 3)];
        img.set(x, y + 2, pal::mintDark);
        for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
            img.set(x + dx, y + dy, p);
        img.set(x, y, pal::lemon);
    }
}

void gumballTree(Image& img, double cx, double cy) {
    groundShadow(img, cx + 1, cy + 7, 7, 2.2);
    Mask trunk = bgMask(), crown = bgMask();
    trunk.rect(int(cx) - 1, int(cy), 3, 7);
    trunk.shade(img, pal::cocoaRamp);
    crown.disc(cx, cy - 3, 7);
    crown.shade(img, pal::mintRamp);
    const Rgba balls[] = {pal::red, pal::lemon, pal::blue, pal::pink, pal::grape};
    const int at[][2] = {{-3, -5}, {2, -6}, {-1, -2}, {3, -1}, {-4, 0}};
    for (int i = 0; i < 5; ++i) {
        int x = int(cx) + at[i][0], y = int(cy) - 3 + at[i][1] + 3;
        img.fill(x, y, 2, 2, balls[i]);
        img.set(x, y, pal::white);
    }
}

void cloud(Image& img, double cx, double cy) {
    groundShadow(img, cx + 2, cy + 12, 14, 2.5, 0.45);
    Mask m = bgMask();
    m.disc(cx - 7, cy + 1, 5).disc(cx, cy - 2, 7).disc(cx + 8, cy + 1, 5);
    m.rect(int(cx) - 7, int(cy), 15, 6).shade(img, pal::cloudRamp);
}

// Fizzy lake: a sandy shore, water deepening from the edge, bubbles and glints.
void lake(Image& img, double cx, double cy) {
    Mask water = bgMask();
    water.ellipse(cx, cy, 25, 10).ellipse(cx - 10, cy + 4, 15, 8).ellipse(cx + 12, cy - 3, 12, 7);
    Mask shore = water;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (!water(x, y) && (water(x - 2, y) || water(x + 2, y) || water(x, y - 2) ||
                                 water(x, y + 2) || water(x - 1, y - 1) || water(x + 1, y + 1) ||
                                 water(x + 1, y - 1) || water(x - 1, y + 1)))
                shore.put(x, y);
    shore.paint(img, pal::cream);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            if (!water(x, y)) continue;
            int depth = 0;
            while (depth < 7 && water(x, y - depth - 1) && water(x, y + depth + 1) &&
                   water(x - 2 * depth - 2, y) && water(x + 2 * depth + 2, y))
                ++depth;
            Rgba c = depth < 1   ? pal::blueLight
                     : depth < 3 ? pal::blue
                                 : dither(pal::blue, pal::blueDark, 0.5, x, y);
            img.set(x, y, c);
        }
    Rng rng(5);
    for (int i = 0; i < 14; ++i) {
        int x = int(cx) + rng.range(-26, 22), y = int(cy) + rng.range(-8, 9);
        if (!water(x - 1, y) || !water(x + 1, y) || !water(x, y - 1) || !water(x, y + 1)) continue;
        if (i % 3 == 0) {
            for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                img.set(x + dx, y + dy, pal::crystal);
        } else {
            img.set(x, y, pal::white);
        }
    }
    for (int i = 0; i < 4; ++i)
        img.fill(int(cx) - 18 + 11 * i, int(cy) - 4 + (i % 2) * 6, 4, 1, pal::blueLight);
}

// Cola cave: a heap of cola-brown rocks round a dark mouth, a fizzing cola puddle before it.
void cave(Image& img, double cx, double cy) {
    int base = int(cy) + 8;
    groundShadow(img, cx + 2, base, 22, 3, 0.5);
    Mask rock = bgMask();
    rock.disc(cx - 10, base - 5, 7).disc(cx, base - 9, 11).disc(cx + 11, base - 4, 7.5);
    rock.rect(0, base, kW, kH, false);
    rock.shade(img, pal::cocoaRamp);
    for (auto [dx, dy] : {std::pair{-9, -9}, {-3, -16}, {6, -14}, {12, -7}})
        img.fill(int(cx) + dx, base + dy, 3, 1, pal::biscuitDark);
    dome(cx + 1, base, 6, 9).paint(img, pal::cocoaDark);
    bgMask().ellipse(cx + 1, base + 1, 9, 2.2).paint(img, pal::cocoa);
    for (auto [dx, dy] : {std::pair{-5, 1}, {4, 1}, {0, 0}, {7, 2}})
        img.set(int(cx) + 1 + dx, base + dy, pal::biscuitLight);
}

// Candy castle: a keep between two towers with pointed roofs, icing along the battlements.
void castle(Image& img, double cx, double cy) {
    int base = int(cy) + 8;
    Mask walls = bgMask(), roofs = bgMask();
    walls.rect(int(cx) - 9, base - 16, 18, 16);
    for (int k = 0; k < 3; ++k) walls.rect(int(cx) - 9 + 7 * k, base - 19, 4, 3);
    walls.rect(int(cx) - 15, base - 24, 7, 24).rect(int(cx) + 8, base - 24, 7, 24);
    groundShadow(img, cx + 2, base, 18, 2.5);
    walls.shade(img, pal::pinkRamp);
    for (double tx : {cx - 11.5, cx + 11.5})
        roofs.merge(
            polygon(kW, kH, {{tx - 5, base - 24.0}, {tx, base - 34.0}, {tx + 5, base - 24.0}}));
    roofs.shade(img, pal::grapeRamp);
    for (double tx : {cx - 11.5, cx + 11.5}) {
        img.fill(int(tx), base - 38, 1, 4, pal::cocoa);
        img.fill(int(tx) + 1, base - 38, 3, 2, pal::lemon);
        img.fill(int(tx) - 1, base - 18, 2, 3, pal::grapeDeep);
    }
    dome(cx, base, 3.5, 9).paint(img, pal::cocoa);
    for (int x = int(cx) - 9; x < int(cx) + 9; ++x)
        img.set(x, base - 15 + (x % 3 == 0), pal::white);
}

// Gummy arena: an oval bowl of red gummy with a sandy floor, flags along its rim.
void arena(Image& img, double cx, double cy) {
    Mask wall = bgMask(), rim = bgMask(), floor = bgMask();
    wall.ellipse(cx, cy + 2, 19, 7).rect(0, 0, kW, int(cy + 2), false).ellipse(cx, cy, 19, 7);
    rim.ellipse(cx, cy, 19, 7);
    floor.ellipse(cx, cy - 0.5, 13, 4);
    groundShadow(img, cx + 2, cy + 9, 20, 2.5, 0.5);
    wall.paint(img, pal::redDark);
    rim.shade(img, pal::cherryRamp);
    floor.shade(img, {pal::biscuit, pal::biscuitLight, pal::biscuitLight, pal::cream});
    const Rgba flags[] = {pal::lemon, pal::mint, pal::lemon, pal::blue};
    for (int k = 0; k < 4; ++k) {
        int x = int(cx) - 15 + 10 * k, y = int(cy) - 6 + (k == 1 || k == 2 ? -1 : 1);
        img.fill(x, y - 5, 1, 5, pal::cocoa);
        img.fill(x + 1, y - 5, 3, 2, flags[k]);
    }
}

// Licorice ledges: stepped blocks of black licorice tubes, a red twist along each top.
void ledges(Image& img, double cx, double cy) {
    int base = int(cy) + 9;
    const int step[][3] = {{-20, 12, 12}, {-8, 14, 21}, {6, 13, 15}};  // x, width, height
    groundShadow(img, cx, base, 24, 2.5);
    for (auto [dx, w, h] : step) {
        int x0 = int(cx) + dx, top = base - h;
        Mask block = bgMask();
        block.rect(x0, top + 1, w, h - 1).rect(x0 + 1, top, w - 2, 1);
        block.shade(img, kLicorice);
        for (int x = x0 + 3; x < x0 + w - 1; x += 3) img.fill(x, top + 3, 1, h - 4, pal::ink);
        for (int x = x0 + 1; x < x0 + w - 1; ++x) {
            img.set(x, top, (x / 2) % 2 ? pal::red : pal::redLight);
            img.set(x, top + 1, (x / 2) % 2 ? pal::redDark : pal::red);
        }
    }
}

// The director's tower: a tall lilac tower with lit windows and a pink spire.
void tower(Image& img, double cx, double cy) {
    int base = int(cy) + 8;
    Mask body = bgMask(), top = bgMask();
    body.rect(int(cx) - 5, base - 28, 11, 28);
    top.rect(int(cx) - 7, base - 32, 15, 4);
    for (int k = 0; k < 4; ++k) top.rect(int(cx) - 7 + 4 * k, base - 34, 3, 2);
    groundShadow(img, cx + 1, base, 10, 2.2);
    body.shade(img, pal::grapeRamp);
    top.shade(img, pal::grapeRamp);
    Mask spire = polygon(
        kW, kH, {{cx - 5.5, base - 34.0}, {cx + 0.5, base - 46.0}, {cx + 6.5, base - 34.0}});
    spire.shade(img, pal::hotPinkRamp);
    for (int y = base - 24; y < base - 4; y += 7) img.fill(int(cx) - 1, y, 2, 3, pal::lemon);
    img.fill(int(cx) - 2, base - 5, 4, 5, pal::grapeDeep);
}

// The baby teeth's home: a little house shaped like a tooth, with a bow on its roof, its
// door on the parade's last stop.
void home(Image& img, double cx, double cy) {
    int base = int(cy) + 5;
    Mask house = bgMask();
    for (int y = base - 18; y < base; ++y)
        for (int x = int(cx) - 12; x <= int(cx) + 12; ++x) {
            double dx = (x + 0.5 - cx) / 11.5, dy = (y + 0.5 - (base - 9)) / 9;
            if (std::pow(std::abs(dx), 2.4) + std::pow(std::abs(dy), 3.0) <= 1) house.put(x, y);
        }
    house.disc(cx, base - 18.5, 2, false);
    groundShadow(img, cx + 2, base, 14, 2.5);
    house.shade(img, pal::enamelRamp);
    dome(cx, base, 3, 9).paint(img, pal::pinkDark);
    img.set(int(cx) + 1, base - 3, pal::lemon);
    for (int dx : {-7, 5}) {
        img.fill(int(cx) + dx, base - 12, 3, 3, pal::blueLight);
        img.set(int(cx) + dx, base - 12, pal::white);
    }
    Image bow = fromRows({"PP.PP", "PLDLP", "PP.PP"}, paletteKeys());
    img.blit(bow, int(cx) + 3, base - 21);
}

void decoration(Image& img, char kind, Cell at) {
    double x = pixelX(at), y = pixelY(at);
    switch (kind) {
        case 'F':
            return flowers(img, x, y);
        case 'H':
            return hill(img, x, y);
        case 'G':
            return gumballTree(img, x, y);
        case 'S':
            return cloud(img, x, y);
        case 'L':
            return lake(img, x, y);
        case 'V':
            return cave(img, x, y);
        case 'C':
            return castle(img, x, y);
        case 'A':
            return arena(img, x, y);
        case 'K':
            return ledges(img, x, y);
        case 'T':
            return tower(img, x, y);
    }
}

// The parade's own footpath: a row of pale stepping stones from stop to stop.
void paradeTrail(Image& img, const Plan& plan) {
    for (size_t k = 0; k + 1 < plan.parade.size(); ++k) {
        double ax = pixelX(plan.parade[k]), ay = pixelY(plan.parade[k]);
        double bx = pixelX(plan.parade[k + 1]), by = pixelY(plan.parade[k + 1]);
        int n = int(std::hypot(bx - ax, by - ay) / 5);
        for (int i = 0; i <= n; ++i) {
            int x = int(ax + (bx - ax) * i / std::max(n, 1)),
                y = int(ay + (by - ay) * i / std::max(n, 1));
            img.fill(x - 1, y, 2, 1, pal::cream);
            img.set(x - 1, y + 1, pal::bushDark);
            img.set(x, y + 1, pal::bushDark);
        }
    }
}

// The paths: a cream candy-striped road 4 px wide with a soft sandy edge.
void paths(Image& img, const Plan& plan) {
    Mask road = bgMask(), edge = bgMask();
    for (size_t i = 0; i < plan.nodes.size(); ++i)
        for (int d : {Down, Right}) {
            int j = plan.nodes[i].link[d];
            if (j < 0) continue;
            double ax = pixelX(plan.nodes[i].at), ay = pixelY(plan.nodes[i].at);
            double bx = pixelX(plan.nodes[j].at), by = pixelY(plan.nodes[j].at);
            road.line(ax - 0.5, ay - 0.5, bx - 0.5, by - 0.5, 2.1);
            edge.line(ax - 0.5, ay - 0.5, bx - 0.5, by - 0.5, 3.1);
        }
    tint(img, edge, pal::biscuitLight, 0.6);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            if (!road(x, y)) continue;
            Rgba c = (x + y) % 8 < 2 ? pal::pinkPale : pal::cream;
            if (!road(x, y + 1)) c = pal::biscuitLight;
            img.set(x, y, c);
        }
}

// A round stone pad under each level node, lit from the top left, with a soft shadow.
void pads(Image& img, const Plan& plan) {
    for (int i = 0; i < kLevels; ++i) {
        Cell at = plan.nodes[plan.levelNode[i]].at;
        double x = pixelX(at), y = pixelY(at);
        Mask pad = bgMask(), shadow = bgMask();
        shadow.ellipse(x + 1, y + 5, 10, 5);
        tint(img, shadow, pal::bushDeep, 0.5);
        pad.ellipse(x, y + 3, 9, 6);
        pad.shade(img, pal::biscuitRamp);
    }
}

Image background(const Plan& plan) {
    Image img(kW, kH);
    meadow(img);
    for (auto [kind, at] : plan.decor) decoration(img, kind, at);
    paradeTrail(img, plan);
    paths(img, plan);
    pads(img, plan);
    home(img, pixelX(plan.parade.back()), pixelY(plan.parade.back()));
    // Wider screens see more meadow round the map.
    Image wide(kWideW, kH);
    meadow(wide, kSide);
    wide.copy(img, 0, 0, kW, kH, kSide, 0);
    return wide;
}

// --- Level icons, stop sign and stars ---

constexpr int kIcon = 16;
Mask iconMask() { return Mask(kIcon, kIcon); }
const Ramp kCola{pal::biscuitDeep, pal::cocoa, pal::cocoaDark, pal::cocoaDark};

void sparkle(Image& img, int x, int y) {
    for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        img.set(x + dx, y + dy, pal::lemonLight);
    img.set(x, y, pal::white);
}

// Level i's icon, frame f of 2: each bobs, sways or sparkles on its second frame.
Image icon(int level, int f) {
    Image img(kIcon, kIcon);
    double b = f;  // one pixel of bob, down on the second frame
    switch (level) {
        case 0: {  // meadow flower, swaying
            drawPart(img, iconMask().line(7.5, 14.5, 7.5 + f, 8, 0.7), pal::mintRamp);
            drawPart(img, iconMask().ellipse(4.5, 11.5, 2.8, 1.5).ellipse(11, 12, 2.8, 1.5),
                     pal::mintRamp);
            Mask petals = iconMask();
            for (int k = 0; k < 5; ++k) {
                double a = -std::numbers::pi / 2 + k * 2 * std::numbers::pi / 5;
                petals.disc(8 + f + 3.4 * std::cos(a), 6 + 3.4 * std::sin(a), 2.2);
            }
            drawPart(img, petals, pal::pinkRamp);
            drawPart(img, iconMask().disc(8 + f, 6, 1.7), pal::lemonRamp);
            break;
        }
        case 1: {  // candy hill with a lollipop
            Mask mound = iconMask().ellipse(7, 15, 7, 8.5);
            mound.rect(0, 15, kIcon, 1, false);
            drawPart(img, mound, pal::pinkRamp);
            for (int y = 8; y < 14; ++y)
                for (int x = 1; x < 15; ++x)
                    if (mound(x, y) && rimTone(mound, x, y) == 1 && (x + y) % 5 == 0)
                        img.set(x, y, pal::pinkPale);
            drawPart(img, iconMask().rect(12, 5, 1, 5), pal::enamelRamp);
            drawPart(img, iconMask().disc(12.5, 3.5, 2.5), pal::cherryRamp);
            img.set(12, 2, pal::white);
            if (f) sparkle(img, 4, 3);
            break;
        }
        case 2: {  // gumball machine, its balls tumbling
            Mask base = iconMask().rect(5, 11, 7, 4).rect(4, 13, 9, 2);
            drawPart(img, base, pal::cherryRamp);
            img.set(8, 12, pal::lemon);
            Mask globe = iconMask().disc(8.5, 6.5, 5);
            drawPart(img, globe, pal::crystalRamp);
            const Rgba balls[] = {pal::red, pal::lemon, pal::mint, pal::blue, pal::pink};
            const int at[2][5][2] = {{{6, 7}, {9, 8}, {7, 4}, {10, 5}, {8, 6}},
                                     {{6, 5}, {9, 7}, {8, 8}, {10, 4}, {7, 6}}};
            for (int k = 0; k < 5; ++k) img.fill(at[f][k][0], at[f][k][1], 2, 2, balls[k]);
            img.set(6, 3, pal::white);
            break;
        }
        case 3: {  // flying saucer, bobbing with blinking lights
            drawPart(img, iconMask().ellipse(8, 6.5 + b, 3.6, 3.4), pal::crystalRamp);
            drawPart(img, iconMask().ellipse(8, 9.5 + b, 7, 2.7), pal::grapeRamp);
            for (int k = 0; k < 3; ++k)
                img.set(4 + 4 * k, int(10 + b), (k + f) % 2 ? pal::lemon : pal::mint);
            img.set(7, int(5 + b), pal::white);
            break;
        }
        case 4: {  // cola bottle, fizzing
            Mask bottle = iconMask().rect(7, 2, 3, 4).ellipse(8.5, 7.5, 3.5, 2.5).rect(5, 7, 7, 7);
            bottle.put(5, 13, false);
            bottle.put(11, 13, false);
            drawPart(img, bottle, kCola);
            drawPart(img, iconMask().rect(7, 1, 3, 1), pal::cherryRamp);
            img.fill(5, 9, 7, 3, pal::red);
            img.fill(5, 11, 7, 1, pal::redDark);
            img.fill(6, 10, 5, 1, pal::white);
            img.fill(6, 6, 1, 2, pal::biscuit);
            for (auto [x, y] : f ? std::vector<std::pair<int, int>>{{12, 2}, {13, 5}, {3, 4}}
                                 : std::vector<std::pair<int, int>>{{12, 4}, {4, 2}})
                img.set(x, y, pal::white);
            break;
        }
        case 5: {  // wave, its crest rolling
            Mask wave = iconMask().disc(7.5, 9.5, 6.5).rect(1, 10, 14, 5);
            wave.disc(10.5 - f * 0.5, 7.5, 3.2, false).rect(0, 15, kIcon, 1, false);
            drawPart(img, wave, pal::blueRamp);
            for (int x = 0; x < kIcon; ++x)
                for (int y = 0; y < kIcon; ++y)
                    if (wave(x, y) && !wave(x, y - 1)) img.set(x, y, pal::white);
            img.set(3 + f, 12, pal::blueLight);
            img.set(9 - f, 13, pal::blueLight);
            break;
        }
        case 6: {  // candy castle, sparkling on a roof
            Mask walls = iconMask().rect(2, 6, 3, 9).rect(11, 6, 3, 9).rect(4, 9, 8, 6);
            walls.rect(5, 7, 2, 2).rect(9, 7, 2, 2);
            drawPart(img, walls, pal::pinkRamp);
            Mask roofs = polygon(kIcon, kIcon, {{1.0, 6.5}, {3.5, 0.5}, {6.0, 6.5}});
            roofs.merge(polygon(kIcon, kIcon, {{10.0, 6.5}, {12.5, 0.5}, {15.0, 6.5}}));
            drawPart(img, roofs, pal::grapeRamp);
            img.fill(7, 11, 2, 4, pal::cocoa);
            img.set(3, 9, pal::grapeDeep);
            img.set(12, 9, pal::grapeDeep);
            if (f) sparkle(img, 12, 2);
            break;
        }
        case 7: {  // gummy bear, bouncing
            Mask bear =
                iconMask().disc(8, 5.5 + b, 3.6).disc(5, 2.8 + b, 1.6).disc(11, 2.8 + b, 1.6);
            bear.ellipse(8, 11 + b * 0.5, 4.2, 3.6 - b * 0.5)
                .disc(4, 9.5 + b, 1.6)
                .disc(12, 9.5 + b, 1.6);
            bear.disc(5.5, 14, 1.5).disc(10.5, 14, 1.5);
            drawPart(img, bear, pal::cherryRamp);
            img.set(6, int(5 + b), pal::ink);
            img.set(9, int(5 + b), pal::ink);
            img.fill(7, int(6 + b), 2, 1, pal::redLight);
            img.set(6, int(9 + b), pal::white);
            break;
        }
        case 8: {  // licorice wheel, turning
            Mask wheel = iconMask().disc(8, 8, 6.4);
            drawPart(img, wheel, kLicorice);
            // The rolled strip's edge: a spiral line, glossy on the lit side, turning a sixth.
            for (int y = 0; y < kIcon; ++y)
                for (int x = 0; x < kIcon; ++x) {
                    double dx = x + 0.5 - 8, dy = y + 0.5 - 8;
                    double t = std::atan2(dy, dx) / (2 * std::numbers::pi) +
                               std::hypot(dx, dy) / 2.6 + f / 6.0;
                    if (wheel(x, y) && std::hypot(dx, dy) < 5.8 && t - std::floor(t) < 0.35)
                        img.set(x, y, dx + dy < 0 ? pal::grapeDark : pal::ink);
                }
            drawPart(img, iconMask().disc(8, 8, 1.8), pal::pinkRamp);
            img.set(4, 4, pal::grapeLight);
            break;
        }
        case 9: {  // the director's tower, its window light blinking
            drawPart(img, iconMask().rect(5, 6, 6, 9).rect(4, 5, 8, 2), pal::grapeRamp);
            drawPart(img, polygon(kIcon, kIcon, {{4.0, 5.5}, {8.0, 0.0}, {12.0, 5.5}}),
                     pal::hotPinkRamp);
            img.fill(7, 8, 2, 2, f ? pal::lemonLight : pal::lemon);
            if (f) img.set(6, 8, pal::lemonLight), img.set(9, 9, pal::lemonLight);
            img.fill(7, 12, 2, 3, pal::grapeDeep);
            break;
        }
    }
    return img;
}

Image stopSign() {
    Image img(12, 12);
    Points p;
    for (int k = 0; k < 8; ++k) {
        double a = std::numbers::pi / 8 + k * std::numbers::pi / 4;
        p.emplace_back(6 + 5.4 * std::cos(a), 6 + 5.4 * std::sin(a));
    }
    drawPart(img, polygon(12, 12, p), pal::cherryRamp);
    img.fill(3, 5, 6, 2, pal::white);
    return img;
}

Image star(bool filled) {
    const std::map<char, Rgba> keys = {{'I', pal::ink},
                                       {'W', pal::white},
                                       {'y', filled ? pal::lemonLight : pal::grapeDark},
                                       {'Y', filled ? pal::lemon : pal::grapeDeep},
                                       {'o', filled ? pal::lemonDark : pal::grapeDeep}};
    return fromRows({"...II...", "..IyYI..", "IIIyYIII", "IyyYYYoI", ".IyYYoI.", ".IYYYoI.",
                     "IYoIIYoI", "III..III"},
                    keys);
}

// --- The map avatar and the parade's baby tooth ---

// A small tooth: a crown drawn as rows of '#' with its top left at (x, top), and two roots
// of `rootW` columns under it at the given columns and lengths (rows). The whole is shaded
// as enamel lit from the top left, the crown shading the tops of its roots, and inked.
struct Figure {
    std::vector<std::string_view> crown;
    int x = 0, top = 0, rootW = 2;
    int rootX[2] = {0, 0}, rootRows[2] = {2, 2};
};

Image figure(int size, const Figure& f) {
    Mask all(size, size), roots(size, size);
    for (int r = 0; r < int(f.crown.size()); ++r)
        for (int c = 0; c < int(f.crown[r].size()); ++c)
            if (f.crown[r][c] == '#') all.put(f.x + c, f.top + r);
    int bottom = f.top + int(f.crown.size());
    for (int k = 0; k < 2; ++k) roots.rect(f.x + f.rootX[k], bottom, f.rootW, f.rootRows[k]);
    all.merge(roots);
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (!all(x, y)) continue;
            int tone = rimTone(all, x, y);
            if (roots(x, y) && y == bottom) tone = std::max(tone, 2);
            img.set(x, y, toneOf(pal::enamelRamp, tone));
        }
    img.outline(pal::ink);
    return img;
}

// Nibbet in small, facing right: `squash` drops a row of the crown, `lift` raises the body,
// and each root steps forward (+1), back (-1) or lifts (2).
Image avatar(bool squash, int lift, int stepL, int stepR) {
    Figure f;
    f.crown = {".##..##.", "########", "########", "########",
               "########", "########", "########", ".######."};
    if (squash) f.crown.erase(f.crown.begin() + 2);
    f.x = 4;
    f.top = 14 - 3 - int(f.crown.size()) - lift;  // the ink under the roots on row 14
    const int step[2] = {stepL, stepR};
    for (int k = 0; k < 2; ++k) {
        f.rootX[k] = (k == 0 ? 0 : 6) + (step[k] == 1) - (step[k] == -1);
        f.rootRows[k] = step[k] == 2 ? 2 : 3;
    }
    Image img = figure(16, f);
    int eyes = f.top + 2;
    for (int x : {f.x + 4, f.x + 6}) img.fill(x, eyes, 1, 2, pal::ink);
    img.set(f.x + 5, eyes + 2, pal::inkSoft);
    img.set(f.x + 7, eyes + 2, pal::rose);
    img.set(f.x + 1, f.top + 1, pal::white);
    return img;
}

// A baby tooth in small, facing left, with the family's pink bow.
Image babyTooth(int lift, int stepL, int stepR) {
    Figure f;
    f.crown = {".####.", "######", "######", "######", ".####."};
    f.x = 3;
    f.rootW = 1;
    f.top = 11 - 2 - int(f.crown.size()) - lift;
    const int step[2] = {stepL, stepR};
    for (int k = 0; k < 2; ++k) {
        f.rootX[k] = (k == 0 ? 0 : 5) - (step[k] == 1) + (step[k] == -1);
        f.rootRows[k] = step[k] == 2 ? 1 : 2;
    }
    Image img = figure(12, f);
    for (int x : {f.x + 1, f.x + 3}) img.set(x, f.top + 2, pal::ink);
    img.set(f.x, f.top + 3, pal::rose);
    img.set(f.x + 4, f.top, pal::white);
    img.blit(fromRows({"II.II", "ILILI", "II.II"}, paletteKeys()), f.x + 3, f.top - 2);
    return img;
}

// --- Screen controls (one art pixel per canvas pixel) ---

constexpr int kButton = 28;

// A round candy button: the face sits on a lip of its deepest tone, ringed in ink, with a
// gloss at its top left; the symbol is white candy in its own ink ring.
Image roundButton(const Ramp& ramp, const Mask& symbol) {
    Image img(kButton, kButton);
    Mask face(kButton, kButton), all(kButton, kButton);
    face.disc(14, 12.5, 11.5);
    all.disc(14, 12.5, 11.5).disc(14, 14.5, 11.5);
    drawPart(img, all, {ramp.deep, ramp.deep, ramp.deep, ramp.deep});
    face.shade(img, ramp);
    for (auto [x, y] : {std::pair{7, 6}, {8, 5}, {9, 4}, {10, 4}, {6, 7}, {6, 8}})
        img.set(x, y, pal::white);
    drawPart(img, symbol, {pal::white, pal::white, pal::enamel, pal::enamelShade});
    return img;
}

// A bold arrow on the face's centre pointing along (ux, uy).
Mask arrow(double ux, double uy) {
    Points local = {{7, 0}, {0, 7}, {0, 3}, {-6.5, 3}, {-6.5, -3}, {0, -3}, {0, -7}};
    Points p;
    for (auto [u, v] : local) p.emplace_back(14 + u * ux - v * uy, 12.5 + u * uy + v * ux);
    return polygon(kButton, kButton, p);
}

// A back arrow: pointing left along the top, then curling round on the right and back.
Mask backArrow() {
    Mask m(kButton, kButton);
    m.disc(16.5, 13.5, 5.5).disc(16.5, 13.5, 2.5, false).rect(0, 0, 17, kButton, false);
    m.rect(11, 8, 6, 3).rect(9, 16, 8, 3);
    m.merge(polygon(kButton, kButton, {{5.0, 9.5}, {11.5, 3.5}, {11.5, 15.5}}));
    return m;
}

// The bold letters: the 5 x 7 glyphs at `scale`, white on top, ringed in ink, with a drop
// shadow a pixel deep.
void boldText(Image& img, std::string_view text, int x, int y, int scale) {
    Image ink(img.w, img.h);
    setText(text, x, y, scale, [&](int px, int py) {
        ink.set(px, py + 1, pal::ink);
        ink.set(px, py, py < y + 4 * scale ? pal::white : pal::enamelShade);
    });
    ink.outline(pal::ink);
    img.blit(ink, 0, 0);
}

// A candy pill with its face above a lip, like the game-over buttons.
Image pill(int w, int h, const Ramp& ramp) {
    Image img(w, h);
    Mask face(w, h), all(w, h);
    auto rounded = [](Mask& m, int x, int y, int rw, int rh) {
        m.rect(x + 3, y, rw - 6, rh).rect(x + 1, y + 1, rw - 2, rh - 2).rect(x, y + 3, rw, rh - 6);
    };
    rounded(all, 1, 1, w - 2, h - 2);
    rounded(face, 1, 1, w - 2, h - 5);
    drawPart(img, all, {ramp.deep, ramp.deep, ramp.deep, ramp.deep});
    face.shade(img, ramp);
    for (int x = 5; x < w / 2; ++x) img.set(x, 3, pal::white);
    return img;
}

Image goButton() {
    Image img = pill(64, 32, pal::mintRamp);
    constexpr int scale = 2;
    boldText(img, "GO!", (64 - textWidth("GO!") * scale) / 2, (32 - 3 - 7 * scale) / 2, scale);
    return img;
}

// The banner behind the level name: a pink ribbon with its ends folded back.
Image banner() {
    constexpr int w = 128, h = 20;
    Image img(w, h);
    Mask tails(w, h), band(w, h);
    tails.merge(polygon(w, h, {{1, 6}, {16, 6}, {16, 19}, {1, 19}, {6, 12.5}}));
    tails.merge(polygon(w, h, {{127, 6}, {112, 6}, {112, 19}, {127, 19}, {122, 12.5}}));
    drawPart(img, tails, {pal::pinkDark, pal::pinkDark, pal::pinkDeep, pal::pinkDeep});
    band.rect(8, 1, w - 16, 16);
    drawPart(img, band, pal::hotPinkRamp);
    for (int x = 10; x < w - 10; ++x) img.set(x, 2, pal::pinkLight);
    return img;
}

// The star counter's panel: a dark trough with a gold star on its left; the two digits
// of worldmap_digits.png go at (19, 4) and (28, 4) from its top left.
Image counterPanel() {
    constexpr int w = 40, h = 20;
    Image img(w, h);
    Mask body(w, h), inside(w, h);
    body.rect(1, 0, w - 2, h).rect(0, 1, w, h - 2);
    body.paint(img, pal::ink);
    inside.rect(2, 1, w - 4, h - 2).rect(1, 2, w - 2, h - 4);
    inside.paint(img, pal::grapeDeep);
    for (int x = 2; x < w - 2; ++x) img.set(x, 1, pal::grapeDark);
    Image star(w, h);
    drawPart(star, polygon(w, h, starPoints(9, 10.5, 7, 3)), pal::lemonRamp);
    star.set(7, 7, pal::white);
    img.blit(star, 0, 0);
    return img;
}

// A bold digit: the glyph thickened by a column and its three bars by a row, in white
// candy ringed in ink, filling the 8 x 12 cell.
Image digit(char c) {
    const Glyph& g = glyph(c);
    int w = int(g.rows[0].size());
    Mask m(8, 12);
    int y = 1;
    for (int row = 0; row < 7; ++row)
        for (int twice = 0; twice < (row % 3 == 0 ? 2 : 1); ++twice, ++y)
            for (int col = 0; col < w; ++col)
                if (g.rows[row][col] == '#') m.rect(1 + (5 - w) / 2 + col, y, 2, 1);
    Image img(8, 12);
    for (int py = 0; py < 12; ++py)
        for (int px = 0; px < 8; ++px)
            if (m(px, py))
                img.set(px, py, py < 6 ? pal::white : py < 9 ? pal::enamel : pal::enamelShade);
    img.outline(pal::ink);
    return img;
}

// --- The iris wipe ---

// Frame k of 8: the dark closes in round the screen's centre, a candy rim on its edge;
// 0 is fully open and 7 fully shut.
Image irisWipe(int k) {
    Image img(kWideW, kH);
    double full = std::hypot(kWideW / 2.0, kH / 2.0) + 4;
    double r = k == 0 ? full + 8 : k == 7 ? -8 : full * std::pow(1 - k / 7.0, 1.2);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kWideW; ++x) {
            double d = std::hypot(x + 0.5 - kWideW / 2.0, y + 0.5 - kH / 2.0) - r;
            if (d < 0) continue;
            double a = std::atan2(y + 0.5 - kH / 2.0, x + 0.5 - kWideW / 2.0);
            bool stripe = int(std::floor(a * 12 / std::numbers::pi + d / 3)) % 2 == 0;
            Rgba c = pal::grapeDeep;
            if (d < 3)
                c = stripe ? pal::pinkLight : pal::pink;
            else if (d < 4)
                c = pal::pinkDark;
            img.set(x, y, c);
        }
    return img;
}

// --- The graph prefab and the controllers ---

json number(double v) { return v == std::floor(v) ? json(int(v)) : json(v); }
json position(double x, double y) { return json::array({number(x), number(y), 0}); }
json position(Cell p) { return position(worldX(p), worldY(p)); }
json trigger(double size) {
    return {{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {size, size}}};
}
json sprite(const std::string& path, const char* layer) {
    return {{"type", "SpriteRenderer"}, {"sprite", path}, {"sortingLayer", layer}};
}

json mapNode(const Plan& plan, const Node& n) {
    json c = {{"type", "WorldMapNode"}, {"isLocked", true}, {"isPathNode", n.level < 0}};
    for (int d = 0; d < 4; ++d)
        if (n.link[d] >= 0) c[kDirName[d]] = "../" + plan.nodes[n.link[d]].name;
    if (n.level >= 0) {
        c["StopSign"] = "StopSign";
        c["MapNodeIconAnimator"] = "Icon";
        c["starIcons"] = "Stars";
    }
    return c;
}

// The path nodes walked from the level before to level i, in walking order.
std::vector<std::string> pathsBefore(const Plan& plan, int level) {
    std::vector<std::string> names;
    for (int i : plan.route) {
        const Node& n = plan.nodes[i];
        if (n.level == level) return names;
        if (n.level >= 0)
            names.clear();
        else
            names.push_back("../" + n.name);
    }
    return names;
}

json levelObject(const Plan& plan, int i) {
    const Node& n = plan.nodes[plan.levelNode[i]];
    const Level& lv = plan.levels[i];
    json level = {
        {"type", "WorldMapLevel"}, {"levelNode", "."}, {"pathNodes", pathsBefore(plan, i)}};
    if (lv.after >= 0) level["prerequisite"] = "../Level" + std::to_string(lv.after);
    level["levelId"] = i + 1;
    level["unlockAmount"] = lv.unlock;
    level["babyTeethTotal"] = 3;
    level["enemiesTotal"] = lv.enemies;
    level["levelName"] = lv.name;
    std::string index = std::to_string(i);
    json icon = {{"name", "Icon"},
                 {"components",
                  {sprite("sprites/worldmap_nodes.png#" + std::to_string(2 * i), "Default"),
                   {{"type", "Animator"},
                    {"controller", "animations/worldmap_node_" + index + ".controller.json"}}}}};
    json stop = {{"name", "StopSign"},
                 {"position", position(0.35, 0.35)},
                 {"components", {sprite("sprites/worldmap_stop.png", "Foreground")}}};
    json stars = json::array();
    for (int k = 0; k < 6; ++k)
        stars.push_back(
            {{"name", "Star" + std::to_string(k)},
             {"position", position(0.5 * (k % 3) - 0.5, 0)},
             {"components",
              {sprite(k < 3 ? "sprites/worldmap_star.png#0" : "sprites/worldmap_star.png#1",
                      "Foreground")}}});
    return {
        {"name", n.name},
        {"layer", "MapNode"},
        {"position", position(n.at)},
        {"components", {trigger(0.5), mapNode(plan, n), level}},
        {"children",
         {icon, stop, {{"name", "Stars"}, {"position", position(0, 0.8)}, {"children", stars}}}}};
}

json pathObject(const Plan& plan, const Node& n) {
    return {{"name", n.name},
            {"layer", "MapNode"},
            {"position", position(n.at)},
            {"components", {trigger(0.5), mapNode(plan, n)}}};
}

json paradeObject(const Plan& plan, size_t k) {
    json stop = {{"type", "WorldMapBabyTeethNode"}};
    bool end = k + 1 == plan.parade.size();
    if (!end) stop["nextNode"] = "../Parade" + std::to_string(k + 1);
    stop["end"] = end;
    return {{"name", "Parade" + std::to_string(k)},
            {"layer", "MapFigurePath"},
            {"position", position(plan.parade[k])},
            {"components", {trigger(0.25), stop}}};
}

// A scene node with children: its plain fields on one line, then one line per component and
// child; a node without children on one line.
void writeNode(std::string& out, const json& node, int indent) {
    if (!node.contains("children")) {
        out += node.dump();
        return;
    }
    std::string pad(indent + 2, ' ');
    out += "{";
    bool first = true;
    for (const auto& [key, value] : node.items()) {
        if (key == "components" || key == "children") continue;
        out += (first ? "" : ", ") + json(key).dump() + ": " + value.dump();
        first = false;
    }
    for (const char* list : {"components", "children"}) {
        if (!node.contains(list)) continue;
        out += ",\n" + pad + "\"" + list + "\": [\n";
        for (size_t i = 0; i < node[list].size(); ++i) {
            out += pad + "  ";
            if (std::string(list) == "children")
                writeNode(out, node[list][i], indent + 4);
            else
                out += node[list][i].dump();
            out += i + 1 < node[list].size() ? ",\n" : "]";
        }
    }
    out += "}";
}

void writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary);
    f << text;
    if (!f) fail("cannot write " + path.string());
}

void writeGraph(const Plan& plan, const fs::path& path) {
    json children = json::array();
    for (int i = 0; i < kLevels; ++i) children.push_back(levelObject(plan, i));
    for (const Node& n : plan.nodes)
        if (n.level < 0) children.push_back(pathObject(plan, n));
    for (size_t k = 0; k < plan.parade.size(); ++k) children.push_back(paradeObject(plan, k));
    std::string out;
    writeNode(out, {{"name", "Graph"}, {"position", position(0, 0)}, {"children", children}}, 0);
    writeText(path, out + "\n");
}

// A controller file laid out like the hand-written ones: one state or transition a line.
void writeController(const fs::path& path, const json& parameters, const std::string& first,
                     const json& states, const json& transitions) {
    std::string out = "{\n  \"parameters\": " + parameters.dump() +
                      ",\n  \"default\": " + json(first).dump() + ",\n  \"states\": {\n";
    size_t i = 0;
    for (const auto& [name, state] : states.items())
        out +=
            "    " + json(name).dump() + ": " + state.dump() + (++i < states.size() ? ",\n" : "\n");
    out += "  },\n  \"transitions\": [";
    for (size_t t = 0; t < transitions.size(); ++t)
        out += std::string(t ? "," : "") + "\n    " + transitions[t].dump();
    writeText(path, out + (transitions.empty() ? "]\n}\n" : "\n  ]\n}\n"));
}

// A clip of the sheet's frames, each shown `seconds`.
json clip(const std::string& sheet, std::initializer_list<int> frames, double seconds, bool loop) {
    json f = json::array();
    for (int i : frames) f.push_back({sheet + "#" + std::to_string(i), seconds});
    json c = {{"frames", f}};
    if (loop) c["loop"] = true;
    return c;
}

void writeControllers(const fs::path& dir) {
    for (int i = 0; i < kLevels; ++i)
        writeController(
            dir / ("worldmap_node_" + std::to_string(i) + ".controller.json"), json::object(),
            "idle",
            {{"idle",
              {{"clip", clip("sprites/worldmap_nodes.png", {2 * i, 2 * i + 1}, 0.5, true)}}}},
            json::array());
    const std::string avatar = "sprites/worldmap_avatar.png";
    auto walking = [](bool on) { return json::array({json::array({"Walking", on})}); };
    writeController(dir / "worldmap_avatar.controller.json", {{"Walking", "bool"}}, "Idle",
                    {{"Idle", {{"clip", clip(avatar, {0, 1}, 0.5, true)}}},
                     {"Walk", {{"clip", clip(avatar, {2, 3, 4, 5}, 0.1, true)}}}},
                    {{{"from", "Idle"}, {"to", "Walk"}, {"conditions", walking(true)}},
                     {{"from", "Walk"}, {"to", "Idle"}, {"conditions", walking(false)}}});
    writeController(
        dir / "worldmap_baby_tooth.controller.json", json::object(), "walk",
        {{"walk", {{"clip", clip("sprites/worldmap_baby_tooth.png", {0, 1, 2, 3}, 0.1, true)}}}},
        json::array());
    // Both triggers work from any state, so the one wipe can close after it has opened.
    const std::string wipe = "sprites/worldmap_wipe.png";
    constexpr double kStep = 0.06, kLength = 8 * kStep;
    json close = clip(wipe, {0, 1, 2, 3, 4, 5, 6, 7}, kStep, false);
    close["events"] = {{kLength, "ExitWipeFinished"}};
    json opening = clip(wipe, {7, 6, 5, 4, 3, 2, 1, 0}, kStep, false);
    opening["events"] = {{0, "DisableInput"}, {kLength, "Disabe"}};
    writeController(dir / "worldmap_wipe.controller.json",
                    {{"Exit", "trigger"}, {"Enter", "trigger"}}, "Open",
                    {{"Open", {{"clip", clip(wipe, {0}, kStep, true)}}},
                     {"Close", {{"clip", close}}},
                     {"Opening", {{"clip", opening}}}},
                    {{{"from", "any"}, {"to", "Close"}, {"conditions", {{"Exit"}}}},
                     {{"from", "any"}, {"to", "Opening"}, {"conditions", {{"Enter"}}}}});
}

}  // namespace

int main(int argc, char** argv) {
    auto root = outputDir(argc, argv);
    Plan plan = readPlan(fs::path(NIBBET_TOOLS_DIR) / "worldmap.txt");
    background(plan).savePng(root / "sprites/worldmap_bg.png");
    auto sprites = root / "sprites";
    Sheet icons(kIcon, kIcon, 10);
    for (int i = 0; i < kLevels; ++i)
        for (int f = 0; f < 2; ++f) icons.add(icon(i, f));
    icons.save(sprites / "worldmap_nodes.png", 0.5, 0.5);
    stopSign().savePng(sprites / "worldmap_stop.png");
    Sheet stars(8, 8, 2);
    stars.add(star(true));
    stars.add(star(false));
    stars.save(sprites / "worldmap_star.png", 0.5, 0.5);
    Sheet hero(16, 16, 6);
    hero.add(avatar(false, 0, 0, 0));
    hero.add(avatar(true, 0, 0, 0));
    const int stepL[4] = {1, 2, -1, 0}, stepR[4] = {-1, 0, 1, 2}, lift[4] = {0, 1, 0, 1};
    for (int f = 0; f < 4; ++f) hero.add(avatar(false, lift[f], stepL[f], stepR[f]));
    hero.save(sprites / "worldmap_avatar.png", 0.5, 0.5);
    Sheet baby(12, 12, 4);
    for (int f = 0; f < 4; ++f) baby.add(babyTooth(lift[f], stepL[f], stepR[f]));
    baby.save(sprites / "worldmap_baby_tooth.png", 0.5, 0.5);
    Sheet arrows(kButton, kButton, 4);
    for (Dir d : {Up, Down, Left, Right})
        arrows.add(roundButton(pal::hotPinkRamp, arrow(kDc[d], kDr[d])));
    arrows.save(sprites / "worldmap_arrows.png", 0.5, 0.5);
    roundButton(pal::grapeRamp, backArrow()).savePng(sprites / "worldmap_back.png");
    goButton().savePng(sprites / "worldmap_go.png");
    banner().savePng(sprites / "worldmap_banner.png");
    counterPanel().savePng(sprites / "worldmap_counter.png");
    Sheet digits(8, 12, 10);
    for (char c = '0'; c <= '9'; ++c) digits.add(digit(c));
    digits.save(sprites / "worldmap_digits.png", 0.5, 0.5);
    Sheet wipe(kWideW, kH, 4);
    for (int k = 0; k < 8; ++k) wipe.add(irisWipe(k));
    wipe.save(sprites / "worldmap_wipe.png", 0.5, 0.5);
    writeGraph(plan, root / "prefabs/WorldMapGraph.json");
    writeControllers(root / "animations");
    return 0;
}
