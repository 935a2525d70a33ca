// Draws the Sugar Hills tileset: levels/sugar_hills_tiles.png (16 x 16 tiles, 8 columns) and
// its Tiled tileset levels/sugar_hills.tsx with a name and collision shapes per tile.
//
// All ground tiles are cut from one world: a surface line per tile (flat, 45 degrees or
// 1:2), candy-floss grass hanging below it and biscuit soil below that, patterned by the
// position inside the tile. Because every tile samples the same strip and soil pattern,
// grass lines and soil continue across tile borders, slopes included.
#include <array>
#include <functional>
#include <numbers>
#include <pugixml.hpp>
#include <string>

#include "lib/keys.h"
#include "lib/shape.h"

using namespace art;

namespace {

// The grass, soil and platform patterns, the drawing coordinates and the slope polygons are all
// written out for 16 pixels, so this value can't change on its own: a larger one would index past
// the ends of the pattern rows.
constexpr int kTile = 16;
constexpr int kColumns = 8;
// One more than the highest id that main passes to put. Raise it before adding a tile, since the
// vectors in main are sized from it and indexed without a bounds check.
constexpr int kCount = 44;

// The grass strip, by depth below the surface (row) and x inside the tile (column).
// 'I' ink line on the surface, pinks for the floss, 's' soil in the floss's shadow,
// '.' plain soil.
constexpr std::array<std::string_view, 9> kGrass = {
    "IIIIIIIIIIIIIIII",  //
    "LwwLLLLwLLLwwwLL",  //
    "LLLLwLLLLLLLLLLw",  //
    "PPLLLLPPPLLLLLPP",  //
    "DPPPPPPDDPPPPPPD",  //
    "EDPPPPDEEDPPPPDE",  //
    "sEDDDDEssEDDDDEs",  //
    ".sEEEEs..sEEEEs.",  //
    "..ssss....ssss..",  //
};

// Biscuit soil: docking holes (dark on the lit side, a light lip below) and a few crumbs.
constexpr std::array<std::string_view, 16> kSoil = {
    "bbbbbbbbbbbbbbbb",  //
    "bbbbbbbbbbbbkbbb",  //
    "bbbbbbbbbbbbbbbb",  //
    "bbbBdbbbbbbbbbbb",  //
    "bbbdkbbbbbbbbdbb",  //
    "bbbbbbbbbbbbbbbb",  //
    "bkbbbbbbbbbbbbbb",  //
    "bbbbbbbbdbbbbbbb",  //
    "bbbbbbbbbbbbbbbb",  //
    "bbbbbbbbbbbbbbbb",  //
    "bbbbbbbbbbbbbbbb",  //
    "bbbbbbbbbbbBdbbb",  //
    "bbbbbdbbbbbdkbbb",  //
    "bbbbbbbbbbbbbbbb",  //
    "bbkbbbbbbbbbbbbb",  //
    "bbbbbbbbbbbbbbbk",  //
};

// Soil tones from light to dark, for lit and shaded edges.
constexpr Rgba kSoilTones[] = {pal::cream, pal::biscuitLight, pal::biscuit, pal::biscuitDark,
                               pal::biscuitDeep};

// Moves a soil colour along kSoilTones, where a positive `by` darkens: biscuit (index 2) becomes
// biscuitDark with 1 and biscuitLight with -1. The index is clamped, so steps past either end stay
// on the last tone.
Rgba soilStep(Rgba c, int by) {
    for (int i = 0; i < 5; ++i)
        if (kSoilTones[i] == c) return kSoilTones[std::clamp(i + by, 0, 4)];
    // A colour that isn't one of the five soil tones comes back unchanged.
    return c;
}

Rgba key(char ch) { return paletteKeys().at(ch); }

using Surface = std::function<double(double)>;  // tile x -> surface y (px, y down)

// With the surface at 0, the top pixel row has depth 0.5 and gets the ink row of kGrass.
Surface flat() {
    return [](double) { return 0.0; };
}
Surface none() {
    // The depth becomes about 1e9, far past the grass rows, so ground() picks plain soil. It must
    // still fit in an int, because ground() converts it; a value such as -1e10 would not.
    return [](double) { return -1e9; };  // soil right to the top
}

// The sides of a tile that get an ink line with a shaded soil column or row inside it. There is no
// `top`, because the surface line draws that.
struct Edges {
    bool left = false, right = false, bottom = false;
};

// One ground tile: `surface` in tile coordinates, `shift` moves the tile down the world
// (16 = the tile under the one the surface belongs to).
Image ground(const Surface& surface, Edges edges = {}, int shift = 0) {
    Image t(kTile, kTile);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            // Depth is measured at the pixel's centre, hence the halves. On the 45 degree slope 16
            // - x, column 0 has its surface at 15.5, so row 15 has depth 0 and becomes the ink
            // line. With a shift of 16, row 0 of the same column has depth 1 and carries on with
            // the next grass row.
            double depth = (y + shift + 0.5) - surface(x + 0.5);
            // This test has to come before the conversion to int, which rounds towards zero: a
            // depth of -0.25 would become row 0 and draw ink above the surface.
            if (depth < 0) continue;
            int row = int(depth);
            // Below the ninth row the strip has ended and everything is plain soil.
            char g = row < int(kGrass.size()) ? kGrass[row][x] : '.';
            Rgba c;
            // The soil letter is looked up by the position in the tile, not by depth, which is why
            // the biscuit pattern lines up between slopes and flat tiles.
            if (g == '.' || g == 's') {
                c = key(kSoil[y][x]);
                if (g == 's') c = soilStep(c, 1);
                // Light comes from the left, so the column inside a left edge is one tone lighter,
                // and those inside the right and bottom edges are one darker. The steps add up:
                // pixel (14, 14) of a tile with both right and bottom edges is darkened twice.
                // Grass pixels are not stepped.
                if (edges.left && x == 1) c = soilStep(c, -1);
                if (edges.right && x == kTile - 2) c = soilStep(c, 1);
                if (edges.bottom && y == kTile - 2) c = soilStep(c, 1);
            } else {
                c = key(g);
            }
            // The edge ink comes last so that it covers grass and soil alike. Pixels above the
            // surface were skipped earlier, so an edge never runs up into the air.
            if ((edges.left && x == 0) || (edges.right && x == kTile - 1) ||
                (edges.bottom && y == kTile - 1))
                c = pal::ink;
            t.set(x, y, c);
        }
    return t;
}

// Rounds a square corner of a ground tile by one step of ink.
void roundCorner(Image& t, bool right, bool bottom) {
    // Mirrors coordinates so that the code below can treat every corner as the top left one. For
    // the bottom right corner, (1, 1) becomes (14, 14).
    auto px = [&](int x, int y) {
        return std::pair{right ? kTile - 1 - x : x, bottom ? kTile - 1 - y : y};
    };
    auto [cx, cy] = px(0, 0);
    t.set(cx, cy, clear);
    auto [ix, iy] = px(1, 1);
    // With the corner pixel cleared, this diagonal neighbour joins the two ink lines again. The
    // tile must already have ink on both sides that meet here, so call this after ground() with
    // the matching edges.
    t.set(ix, iy, pal::ink);
}

// Candy wafer platform with a dripping icing top; the top 6 rows are the solid part.
Image platform(bool leftCap, bool rightCap) {
    static constexpr std::array<std::string_view, 9> rows = {
        "IIIIIIIIIIIIIIII",  //
        "wwLwwwwwLwwwwwLw",  //
        "LLLLLLLLLLLLLLLL",  //
        "PPPLPPPPPPPLPPPP",  //
        "DDPDDDDDDDPDDDDD",  //
        "ccDcckccccDcckcc",  //
        "bbEbbdbbbbDbbdbb",  //
        "IIIIIIIIIIEIIIII",  //
        "..........I.....",  //
    };
    Image t(kTile, kTile);
    // The pattern has nine rows, so the lower seven rows of the tile are left untouched, as are
    // the dots beside the drip.
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < kTile; ++x)
            if (rows[y][x] != '.') t.set(x, y, key(rows[y][x]));
    // Closes one end: the outermost column loses its top and bottom pixels and gets ink in
    // between, and two ink pixels in the next column round the corners. It must run after the
    // pattern is drawn, because it overwrites it.
    auto cap = [&](int edge, int inner) {
        t.set(edge, 0, clear);
        t.set(edge, 7, clear);
        for (int y = 1; y < 7; ++y) t.set(edge, y, pal::ink);
        t.set(inner, 1, pal::ink);
        t.set(inner, 6, pal::ink);
    };
    if (leftCap) cap(0, 1);
    if (rightCap) cap(kTile - 1, kTile - 2);
    return t;
}

// Two sugar-crystal spikes pointing up, standing on the bottom half of the tile.
Image spikesUp() {
    static constexpr std::array<std::string_view, 8> spike = {
        "...II...",  //
        "..IWsI..",  //
        "..IWSI..",  //
        ".IWsSSI.",  //
        ".IWsStI.",  //
        "IWssSttI",  //
        "IWsSSttI",  //
        "IIIIIIII",  //
    };
    Image t(kTile, kTile);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < kTile; ++x) {
            // The 8 pixel pattern repeats, which gives two spikes side by side.
            char ch = spike[y][x % 8];
            if (ch != '.') t.set(x, 8 + y, key(ch));
        }
    return t;
}

// Returns a mirrored copy. Spikes on rows 8-15 end up on rows 0-7, hanging from the top of the
// tile.
Image flippedY(const Image& src) {
    Image out(src.w, src.h);
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) out.set(x, src.h - 1 - y, src.get(x, y));
    return out;
}

// Quarter turn clockwise: what pointed up points right.
Image turnedRight(const Image& src) {
    // Width and height swap. A pixel (x, y) lands at (h - 1 - y, x), so the base of the spikes on
    // row 15 moves to column 0 and they stand on a left wall.
    Image out(src.h, src.w);
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) out.set(src.h - 1 - y, x, src.get(x, y));
    return out;
}

// --- Decorations: shaded shapes, outlined in ink, standing on the tile's bottom edge. ---

Image flower() {
    Image t(kTile, kTile);
    Mask stem(kTile, kTile);
    stem.line(8, 14.5, 8, 8, 0.6);
    stem.ellipse(5.5, 12, 2.2, 1.2).ellipse(10.8, 11, 2, 1.1);
    stem.shade(t, pal::mintRamp);
    Mask petals(kTile, kTile);
    for (int i = 0; i < 5; ++i) {
        // Starting at -90 degrees puts the first petal straight up, at (8, 3.4), because y grows
        // downwards. The others follow 72 degrees apart.
        double a = -std::numbers::pi / 2 + i * 2 * std::numbers::pi / 5;
        petals.disc(8 + 2.6 * std::cos(a), 6 + 2.6 * std::sin(a), 1.9);
    }
    petals.shade(t, pal::hotPinkRamp);
    Mask middle(kTile, kTile);
    middle.disc(8, 6, 1.5);
    middle.shade(t, pal::lemonRamp);
    // The outline comes after all the parts are shaded, so that ink follows the whole silhouette
    // and not the joins between parts. The other decorations keep this order too.
    t.outline(pal::ink);
    return t;
}

// Tall mint blades, each a thin curve leaning away from the middle.
Image tuft() {
    Image t(kTile, kTile);
    struct Blade {
        double baseX, tipX, tipY;
        bool back;
    };
    // Drawing order matters: the two back blades come first and the lighter middle one is laid
    // over them.
    const Blade blades[] = {{6, 2.5, 5, true}, {10, 13.5, 4.5, true}, {8, 8.5, 1.5, false}};
    for (const Blade& b : blades) {
        Mask m(kTile, kTile);
        // Each blade is a chain of ten short lines. The sideways shift grows with the square of u
        // while the height grows evenly, so halfway up the first blade has made only a quarter of
        // its shift: x is 5.125 on the way from 6 to 2.5.
        for (int i = 0; i < 10; ++i) {
            double t0 = i / 10.0, t1 = (i + 1) / 10.0;
            // Bend: straight up first, then out towards the tip.
            auto x = [&](double u) { return b.baseX + (b.tipX - b.baseX) * u * u; };
            auto y = [&](double u) { return 14.5 + (b.tipY - 14.5) * u; };
            // The thickness falls from 1.0 at the base to about 0.5 in the last segment.
            m.line(x(t0), y(t0), x(t1), y(t1), 1.0 - 0.55 * t0);
        }
        m.shade(t, b.back ? pal::mintRamp
                          : Ramp{pal::mintLight, pal::mintLight, pal::mint, pal::mintDark});
    }
    t.outline(pal::ink);
    return t;
}

Image candyCane() {
    Image t(kTile, kTile);
    Mask cane(kTile, kTile);
    cane.line(9, 14.5, 9, 5, 1.5);
    // The hook: a half ring bending to the left.
    for (int i = 0; i <= 12; ++i) {
        // The angle runs from 0 to pi, so the discs start at (9, 5) on top of the straight part,
        // pass (6.5, 2.5) and end at (4, 5). The sine is subtracted because y grows downwards.
        double a = std::numbers::pi * i / 12;
        cane.disc(6.5 + 2.5 * std::cos(a), 5 - 2.5 * std::sin(a), 1.5);
    }
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            if (!cane(x, y)) continue;
            int tone = rimTone(cane, x, y);
            // Diagonal stripes two pixels wide: x + y of 0 or 1 is red, 2 or 3 is white, then it
            // repeats. They depend on the tile position only, so they run on unbroken from the
            // stick into the hook.
            bool red = ((x + y) / 2) % 2 == 0;
            t.set(x, y, toneOf(red ? pal::cherryRamp : pal::enamelRamp, tone));
        }
    t.outline(pal::ink);
    return t;
}

Image lollipopSign() {
    Image t(kTile, kTile);
    Mask stick(kTile, kTile);
    // The stick starts on row 10, under the lower rim of the disc, so no gap shows between them.
    // It ends on row 14, leaving the last row for the outline.
    stick.rect(7, 10, 2, 5);
    stick.shade(t, pal::enamelRamp);
    Mask disc(kTile, kTile);
    disc.disc(8, 6, 5.2);
    // A two-colour swirl: the angle around the centre plus the distance from it.
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            if (!disc(x, y)) continue;
            bool pink = swirlStripe(x + 0.5 - 8, y + 0.5 - 6, 4.5);
            t.set(x, y, toneOf(pink ? pal::hotPinkRamp : pal::enamelRamp, rimTone(disc, x, y)));
        }
    t.outline(pal::ink);
    return t;
}

Image marshmallowMushroom() {
    Image t(kTile, kTile);
    Mask stem(kTile, kTile);
    stem.rect(6, 9, 4, 6).rect(5, 13, 6, 2);
    stem.shade(t, pal::enamelRamp);
    Mask cap(kTile, kTile);
    // The ellipse is cut off from row 9 down, which leaves a dome with a flat underside resting on
    // the stem's first row.
    cap.ellipse(8, 9.5, 6, 5).rect(0, 9, kTile, 7, false);
    cap.shade(t, pal::hotPinkRamp);
    // White sugar dots on the cap.
    t.set(5, 6, pal::white);
    t.set(9, 5, pal::white);
    t.set(10, 5, pal::pinkPale);
    t.set(11, 7, pal::white);
    t.set(3, 8, pal::pinkPale);
    t.outline(pal::ink);
    return t;
}

Image arrowSign() {
    Image t(kTile, kTile);
    Mask post(kTile, kTile);
    post.rect(6, 9, 2, 6);
    post.shade(t, pal::biscuitRamp);
    Mask board(kTile, kTile);
    board.rect(2, 3, 9, 6);
    // Each column is two pixels shorter than the one before: rows 3-8, then 4-7, then 5-6.
    for (int i = 0; i < 3; ++i) board.rect(11 + i, 3 + i, 1, 6 - 2 * i);  // pointed end
    board.shade(t, pal::biscuitRamp);
    // The arrow, pressed into the biscuit.
    const std::array<std::string_view, 4> arrow = {"....I.", "IIIIII", "IIIIII", "....I."};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            if (arrow[y][x] == 'I') t.set(4 + x, 4 + y, pal::pinkDark);
    // Lengthens the arrow by one column beyond the six of the pattern to make its tip.
    t.set(10, 5, pal::pinkDark);
    t.set(10, 6, pal::pinkDark);
    t.outline(pal::ink);
    return t;
}

// A two-tile candy bush: mint puffs with cherry berries. Returns the 32 x 16 picture.
Image bush() {
    Image t(2 * kTile, kTile);
    Mask puff(2 * kTile, kTile);
    // The overlapping discs and the rectangle form one mask across both tiles, so the shading has
    // no break at column 16.
    puff.disc(7, 10, 5.5).disc(13, 7.5, 6).disc(20, 8, 6).disc(25.5, 10.5, 5).rect(3, 11, 26, 4);
    puff.shade(t, pal::mintRamp);
    // Top left pixels of 2 x 2 berries. The one at (15, 5) lies across the middle, so each half of
    // the bush gets one of its columns.
    const int berries[][2] = {{8, 8}, {15, 5}, {21, 10}, {25, 7}, {12, 12}};
    for (auto [x, y] : berries) {
        t.set(x, y, pal::red);
        t.set(x + 1, y, pal::redDark);
        t.set(x, y + 1, pal::redDark);
        t.set(x + 1, y + 1, pal::pinkDeep);
        t.set(x, y, pal::redLight);
    }
    t.outline(pal::ink);
    return t;
}

Image checkpointFlag() {
    Image t(kTile, kTile);
    Mask pole(kTile, kTile);
    pole.rect(4, 2, 2, 12);
    pole.shade(t, pal::enamelRamp);
    Mask knob(kTile, kTile);
    knob.disc(5, 2, 1.6);
    knob.shade(t, pal::lemonRamp);
    Mask flag(kTile, kTile);
    for (int x = 6; x < 14; ++x) {
        // Integer division makes the flag taper in steps: `half` is 3 at x = 6, next to the pole,
        // and 0 at x = 13, for heights from 7 down to 1. Columns 8 and 12 sit one pixel lower,
        // which gives a ripple.
        int half = (14 - x + 1) / 3;
        flag.rect(x, 6 - half + (x % 4 == 0 ? 1 : 0), 1, 2 * half + 1);
    }
    flag.shade(t, pal::hotPinkRamp);
    Mask base(kTile, kTile);
    base.ellipse(5, 14.5, 3.5, 1.6);
    base.shade(t, pal::biscuitRamp);
    t.outline(pal::ink);
    return t;
}

Image gumdrops() {
    Image t(kTile, kTile);
    Mask a(kTile, kTile), b(kTile, kTile);
    // The order counts: rows 14 and 15 are cut away first, then rows 12 and 13 are filled to full
    // width, so the drop gets upright sides and a flat base.
    a.ellipse(5.5, 12, 3.5, 3.5).rect(0, 14, kTile, 2, false).rect(2, 12, 7, 2);
    b.ellipse(11, 13, 2.8, 2.6).rect(0, 15, kTile, 1, false);
    a.shade(t, pal::mintRamp);
    b.shade(t, pal::lemonRamp);
    t.set(4, 10, pal::white);
    t.set(10, 12, pal::white);
    t.outline(pal::ink);
    return t;
}

Image cottonCloud() {
    Image t(kTile, kTile);
    Mask m(kTile, kTile);
    m.disc(5, 9.5, 4).disc(10, 7, 4.5).disc(12, 10.5, 3.2).rect(3, 10, 10, 3);
    m.shade(t, pal::cloudRamp);
    t.outline(pal::ink);
    return t;
}

// Biscuit bricks for walls behind the play area: muted, no outline.
Image biscuitWall() {
    Image t(kTile, kTile);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            int row = y / 8, by = y % 8;
            // The lower course is shifted by half a brick. Its joint falls at x = 7, and the
            // modulo lets the brick cut by the tile border continue in the next tile.
            int bx = (x + (row % 2) * 8) % 16;
            Rgba c = pal::biscuitDark;
            // Joints are tested before the lit edges, so where both meet, as at bx 15 and by 0,
            // the joint stays unbroken.
            if (by == 7 || bx == 15)
                c = pal::cocoa;
            else if (by == 0 || bx == 0)
                c = pal::biscuit;
            else if ((bx == 4 || bx == 11) && by == 3)
                c = pal::biscuitDeep;
            t.set(x, y, c);
        }
    return t;
}

// Chocolate soil for caves and the backs of hills: the soil pattern two tones darker.
Image darkSoil() {
    Image t(kTile, kTile);
    // Needs an entry for every letter used in kSoil, because at() throws on a missing one.
    const std::map<char, Rgba> dark = {
        {'k', pal::biscuitDeep}, {'b', pal::cocoa}, {'d', pal::cocoaDark}, {'B', pal::ink}};
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) t.set(x, y, dark.at(kSoil[y][x]));
    return t;
}

// A switch block's solid candy brick: inked, lit from the top left, a bright stud in the
// middle so the two colours read apart even when tinted.
Image switchBrick(Rgba light, Rgba mid, Rgba dark, Rgba deep) {
    Image t(kTile, kTile);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            Rgba c = mid;
            // The first match wins: ink on the border, then the light edges, then the dark ones.
            // The pixels (14, 1) and (1, 14) belong to both kinds of edge and therefore come out
            // light.
            if (x == 0 || y == 0 || x == kTile - 1 || y == kTile - 1)
                c = pal::ink;
            else if (x == 1 || y == 1)
                c = light;
            else if (x == kTile - 2 || y == kTile - 2)
                c = dark;
            // The stud covers pixels 5 to 8 both ways, shaded along its diagonal: (5, 5) sums to
            // -4 and is white, (7, 7) sums to 0 and is light, (8, 8) sums to 2 and is deep.
            int dx = x - 7, dy = y - 7;
            if (dx >= -2 && dx <= 1 && dy >= -2 && dy <= 1)
                c = (dx + dy <= -2) ? pal::white : (dx + dy >= 1 ? deep : light);
            t.set(x, y, c);
        }
    return t;
}

// Where a switch block stands while it is away: dashes along its edges.
Image switchOutline(Rgba c) {
    Image t(kTile, kTile);
    for (int i = 0; i < kTile; ++i) {
        // Keeps two pixels and skips two: 0, 1, 4, 5 and so on. As 16 is a multiple of four, the
        // dashes keep their rhythm across neighbouring tiles.
        if ((i / 2) % 2 != 0) continue;
        t.set(i, 1, c);
        t.set(i, kTile - 2, c);
        t.set(1, i, c);
        t.set(kTile - 2, i, c);
    }
    return t;
}

// --- The tileset file. ---

struct Shape {
    // The default None means the tile gets no collision object. Rect uses x, y, w and h, while
    // Polygon uses `points`.
    enum Kind { None, Rect, Polygon } kind = None;
    int x = 0, y = 0, w = 0, h = 0;
    std::string points;
};

Shape full() { return {Shape::Rect, 0, 0, kTile, kTile, {}}; }
Shape rect(int x, int y, int w, int h) { return {Shape::Rect, x, y, w, h, {}}; }
// Takes "x,y" pairs separated by spaces. Tiled reads them relative to the object's position, which
// is 0,0 here, so they are plain tile coordinates.
Shape polygon(std::string points) { return {Shape::Polygon, 0, 0, 0, 0, std::move(points)}; }

struct Tile {
    std::string name;
    Shape shape;
};

// Writes one tile element per entry, with its index as the id. The entries must therefore be in
// the same order as the pictures in the sheet.
void writeTileset(const std::filesystem::path& path, const std::vector<Tile>& tiles, int imageW,
                  int imageH) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    auto set = doc.append_child("tileset");
    set.append_attribute("version") = "1.10";
    set.append_attribute("tiledversion") = "1.10.2";
    set.append_attribute("name") = "sugar_hills";
    set.append_attribute("tilewidth") = kTile;
    set.append_attribute("tileheight") = kTile;
    set.append_attribute("tilecount") = int(tiles.size());
    set.append_attribute("columns") = kColumns;
    auto image = set.append_child("image");
    // A bare file name, resolved from the folder of the tileset, so main has to save the picture
    // under this name beside it.
    image.append_attribute("source") = "sugar_hills_tiles.png";
    image.append_attribute("width") = imageW;
    image.append_attribute("height") = imageH;
    for (int id = 0; id < int(tiles.size()); ++id) {
        auto tile = set.append_child("tile");
        tile.append_attribute("id") = id;
        auto prop = tile.append_child("properties").append_child("property");
        prop.append_attribute("name") = "name";
        prop.append_attribute("value") = tiles[id].name.c_str();
        const Shape& s = tiles[id].shape;
        // Tiles without a shape keep only their name property.
        if (s.kind == Shape::None) continue;
        auto group = tile.append_child("objectgroup");
        group.append_attribute("draworder") = "index";
        group.append_attribute("id") = 2;
        auto obj = group.append_child("object");
        obj.append_attribute("id") = 1;
        obj.append_attribute("x") = s.x;
        obj.append_attribute("y") = s.y;
        if (s.kind == Shape::Rect) {
            obj.append_attribute("width") = s.w;
            obj.append_attribute("height") = s.h;
        } else {
            obj.append_child("polygon").append_attribute("points") = s.points.c_str();
        }
    }
    // save_file reports failure by returning false; the tool then ends with exit code 1.
    if (!doc.save_file(path.string().c_str(), " ", pugi::format_default, pugi::encoding_utf8)) {
        std::fprintf(stderr, "%s: cannot write\n", path.string().c_str());
        std::exit(1);
    }
}

}  // namespace

// Fills two parallel lists through `put`, pictures and tile descriptions, then copies the pictures
// into one sheet and writes the tileset that describes it.
int main(int argc, char** argv) {
    auto dir = outputDir(argc, argv) / "levels";
    // Slope surfaces, tile coordinates (y down).
    Surface up45 = [](double x) { return 16 - x; };
    Surface down45 = [](double x) { return x; };
    // The gentle slopes come in pairs that meet at half height: upLow reaches 8 at x = 16, where
    // upHigh starts, and downHigh ends at 8, where downLow goes on.
    Surface upLow = [](double x) { return 16 - x / 2; };
    Surface upHigh = [](double x) { return 8 - x / 2; };
    Surface downHigh = [](double x) { return x / 2; };
    Surface downLow = [](double x) { return 8 + x / 2; };

    std::vector<Image> img(kCount, Image(kTile, kTile));
    std::vector<Tile> tiles(kCount);
    // The id fixes the tile's place in the sheet, and maps refer to tiles by it, so renumbering
    // changes what existing maps show. Using an id twice silently replaces the first tile. Leaving
    // out the shape makes a tile without collision.
    auto put = [&](int id, Image picture, std::string name, Shape shape = {}) {
        img[id] = std::move(picture);
        tiles[id] = {std::move(name), shape};
    };
    put(0, ground(flat()), "grass top", full());
    put(1, ground(none()), "soil", full());
    Image topLeft = ground(flat(), {.left = true});
    roundCorner(topLeft, false, false);
    put(2, topLeft, "grass top-left corner", full());
    Image topRight = ground(flat(), {.right = true});
    roundCorner(topRight, true, false);
    put(3, topRight, "grass top-right corner", full());
    put(4, ground(none(), {.left = true}), "soil left wall", full());
    put(5, ground(none(), {.right = true}), "soil right wall", full());
    put(6, ground(none(), {.bottom = true}), "soil ceiling", full());
    Image bottomLeft = ground(none(), {.left = true, .bottom = true});
    roundCorner(bottomLeft, false, true);
    put(7, bottomLeft, "soil bottom-left corner", full());
    put(8, ground(up45), "slope 45 up right", polygon("0,16 16,16 16,0"));
    // Slopes are named after the direction in which they climb. In down45 the y value grows to the
    // right, so the ground rises to the left. The polygon follows the same line as the drawn
    // surface.
    put(9, ground(down45), "slope 45 up left", polygon("0,0 16,16 0,16"));
    put(10, ground(upLow), "slope gentle up right low", polygon("0,16 16,16 16,8"));
    put(11, ground(upHigh), "slope gentle up right high", polygon("0,16 16,16 16,0 0,8"));
    put(12, ground(downHigh), "slope gentle up left high", polygon("0,0 16,8 16,16 0,16"));
    put(13, ground(downLow), "slope gentle up left low", polygon("0,8 16,16 0,16"));
    // The same surface seen one tile further down, so the rest of the hanging grass shows at the
    // left and plain soil at the right. The surface lies above this tile, hence the full square.
    put(14, ground(up45, {}, kTile), "soil under slope 45 up right", full());
    Image bottomRight = ground(none(), {.right = true, .bottom = true});
    roundCorner(bottomRight, true, true);
    put(15, bottomRight, "soil bottom-right corner", full());

    put(16, platform(true, false), "platform left", rect(0, 0, 16, 6));
    put(17, platform(false, false), "platform middle", rect(0, 0, 16, 6));
    put(18, platform(false, true), "platform right", rect(0, 0, 16, 6));
    put(19, platform(true, true), "platform single", rect(0, 0, 16, 6));
    Image up = spikesUp();
    Image right = turnedRight(up);
    put(20, up, "spikes up", rect(0, 8, 16, 8));
    put(21, flippedY(up), "spikes down", rect(0, 0, 16, 8));
    // Each turned or mirrored picture needs its own rectangle: the spikes now fill columns 0-7,
    // and the mirrored ones below columns 8-15.
    put(22, right, "spikes on left wall", rect(0, 0, 8, 16));
    put(23, right.flippedX(), "spikes on right wall", rect(8, 0, 8, 16));

    put(24, flower(), "flower");
    put(25, tuft(), "tall grass tuft");
    put(26, candyCane(), "candy cane");
    put(27, lollipopSign(), "lollipop sign");
    put(28, marshmallowMushroom(), "marshmallow mushroom");
    put(29, arrowSign(), "arrow sign");
    // The bush is shaded and outlined whole and only then cut in two. Outlining the halves
    // separately could put ink along the cut.
    Image bushes = bush();
    Image bushLeft(kTile, kTile), bushRight(kTile, kTile);
    bushLeft.copy(bushes, 0, 0, kTile, kTile, 0, 0);
    bushRight.copy(bushes, kTile, 0, kTile, kTile, 0, 0);
    put(30, bushLeft, "bush left");
    put(31, bushRight, "bush right");

    put(32, ground(down45, {}, kTile), "soil under slope 45 up left", full());
    // Only the low halves of the gentle slopes need such a tile. Under a high half the depth is
    // already at least 8.75, where the strip shows nothing but plain soil, so tile 1 fits. In
    // column 0 of tile 10 the surface is at 15.75, too low for any pixel there, and its ink line
    // appears in the top row of this tile.
    put(33, ground(upLow, {}, kTile), "soil under gentle slope up right", full());
    put(34, ground(downLow, {}, kTile), "soil under gentle slope up left", full());
    put(35, biscuitWall(), "biscuit wall (background)");
    put(36, darkSoil(), "dark soil (background)");
    put(37, cottonCloud(), "cotton candy puff");
    put(38, checkpointFlag(), "checkpoint flag");
    put(39, gumdrops(), "gumdrops");
    put(40, switchBrick(pal::pinkLight, pal::pink, pal::pinkDark, pal::pinkDeep), "switch block on",
        full());
    put(41, switchBrick(pal::mintLight, pal::mint, pal::mintDark, pal::mintDeep),
        "switch block off", full());
    // The away pictures have no shape, so a switched-off block carries no collision.
    put(42, switchOutline(pal::pinkDark), "switch block on, away");
    put(43, switchOutline(pal::mintDeep), "switch block off, away");

    // Rounds up: 44 tiles in 8 columns need 6 rows, the last one half filled.
    int rows = (kCount + kColumns - 1) / kColumns;
    Image sheet(kColumns * kTile, rows * kTile);
    // Ids run along the rows: tile 43 goes to column 3 of row 5, at pixel (48, 80). The `columns`
    // value in the tileset describes this same layout.
    for (int id = 0; id < kCount; ++id)
        sheet.copy(img[id], 0, 0, kTile, kTile, (id % kColumns) * kTile, (id / kColumns) * kTile);
    sheet.savePng(dir / "sugar_hills_tiles.png");
    // The size comes from the sheet itself, 128 x 96, so the tileset stays in step when tiles are
    // added.
    writeTileset(dir / "sugar_hills.tsx", tiles, sheet.w, sheet.h);
    return 0;
}
