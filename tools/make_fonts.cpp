// Draws the game's bitmap fonts from the glyphs in lib/glyphs.h (ASCII 32..126, white on
// clear so the game can tint them):
//   fonts/pixel.png + fonts/pixel.json            5 x 7 glyphs with 2-row descenders
//   fonts/pixel_bold.png + fonts/pixel_bold.json  the same glyphs ringed by a 1 px ink line,
//                                                 heavy enough for titles and the HUD
// Glyph cells sit 16 to a row; each glyph's advance is its width plus one column (plus one
// more for the outlined font), listed for every glyph as {"A": 6, ...} as the Font loader reads.
#include "lib/glyphs.h"

using namespace art;

namespace {

constexpr int kFirst = kGlyphFirst;
constexpr int kColumns = 16;
constexpr int kRowsPerGlyph = kGlyphRows;

struct Style {
    const char* name;
    int pad;       // clear border around the glyph inside its cell
    bool outline;  // ringed in ink
};

void makeFont(const std::filesystem::path& assets, const Style& style) {
    int cellW = 5 + 2 * style.pad, cellH = kRowsPerGlyph + 2 * style.pad;
    int rows = (int(kGlyphs.size()) + kColumns - 1) / kColumns;
    Image sheet(kColumns * cellW, rows * cellH);
    nlohmann::ordered_json advance = nlohmann::ordered_json::object();
    for (int i = 0; i < int(kGlyphs.size()); ++i) {
        const Glyph& g = kGlyphs[i];
        if (g.c != char(kFirst + i)) {
            std::fprintf(stderr, "glyph table out of order at '%c'\n", g.c);
            std::exit(1);
        }
        int width = int(g.rows[0].size());
        Image cell(cellW, cellH);
        for (int y = 0; y < int(g.rows.size()); ++y) {
            if (int(g.rows[y].size()) != width || y >= kRowsPerGlyph) {
                std::fprintf(stderr, "glyph '%c': ragged or too tall\n", g.c);
                std::exit(1);
            }
            for (int x = 0; x < width; ++x)
                if (g.rows[y][x] == '#') cell.set(style.pad + x, style.pad + y, pal::white);
        }
        if (style.outline) cell.outline(pal::ink);
        sheet.copy(cell, 0, 0, cellW, cellH, (i % kColumns) * cellW, (i / kColumns) * cellH);
        // Outlined glyphs keep both ink edges apart from their neighbours'.
        advance[std::string(1, g.c)] = width + 1 + (style.outline ? 1 : 0);
    }
    std::string image = std::string("fonts/") + style.name + ".png";
    sheet.savePng(assets / image);
    nlohmann::ordered_json j;
    j["image"] = image;
    j["cell"] = {cellW, cellH};
    j["first"] = kFirst;
    j["columns"] = kColumns;
    j["advance"] = advance;
    j["defaultAdvance"] = 6 + (style.outline ? 1 : 0);
    j["lineHeight"] = cellH + 1;
    writeJson(assets / "fonts" / (std::string(style.name) + ".json"), j);
}

}  // namespace

int main(int argc, char** argv) {
    auto assets = outputDir(argc, argv);
    makeFont(assets, {"pixel", 0, false});
    makeFont(assets, {"pixel_bold", 1, true});
    return 0;
}
