// Bitmap fonts and the text element.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/DataJson.h"
#include "platform/Register.h"
#include "platform/Render.h"
#include "platform/ScaledBlend.h"
#include "platform/SceneLoader.h"
#include "platform/UI.h"

namespace nb {

// Loads bitmap fonts, breaks text into lines and draws it glyph by glyph. Font holds a grid of
// equal cells with an advance for each, and its NextLine and MeasureWidth work in unscaled font
// pixels. Text::LayOut uses them to build a list of glyph rectangles in output coordinates, and
// DrawUI keeps that list until something it was built from changes. Drawing writes straight into a
// surface where that is possible and goes through SDL otherwise.
NB_REGISTER(Text, UIElement) {
    t.Field("text", &Text::text);
    t.Field("font", &Text::font);
    t.Field("color", &Text::color);
    t.Field("alignment", &Text::alignment);
    t.Field("scale", &Text::scale);
    t.Field("wrap", &Text::wrap);
}

namespace {

// Only an absent key gives the fallback; a null or a number such as 12.0 is an error.
int IntField(const nlohmann::json& j, const char* key, int fallback, const std::string& file) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number_integer())
        throw DataError(file + ": \"" + key + "\" must be a whole number");
    return it->get<int>();
}

}  // namespace

// The font enters the cache as the last step, so a file that fails its checks is read again on the
// next call.
Font* Font::Load(std::string_view path) {
    static std::map<std::string, std::unique_ptr<Font>, std::less<>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    std::string file(path);
    const nlohmann::json& j = LoadJsonAsset(file);
    if (!j.is_object()) throw DataError(file + ": expected an object");
    auto image = j.find("image");
    if (image == j.end() || !image->is_string()) throw DataError(file + ": missing \"image\"");
    auto f = std::make_unique<Font>();
    f->path_ = file;
    // Loaded as a sprite, so the glyph grid may be one cell of a larger image; LayOut adds the
    // sprite's x and y for that reason.
    f->sheet = Sprite::Load(image->get<std::string>());
    if (auto cell = j.find("cell"); cell != j.end()) {
        if (!cell->is_array() || cell->size() != 2 || !(*cell)[0].is_number_integer() ||
            !(*cell)[1].is_number_integer())
            throw DataError(file + ": cell must be [w, h]");
        f->cellW = (*cell)[0].get<int>();
        f->cellH = (*cell)[1].get<int>();
    }
    f->first = IntField(j, "first", f->first, file);
    f->columns = IntField(j, "columns", f->columns, file);
    f->lineHeight = IntField(j, "lineHeight", f->lineHeight, file);
    f->defaultAdvance = IntField(j, "defaultAdvance", f->defaultAdvance, file);
    if (f->cellW <= 0 || f->cellH <= 0 || f->columns <= 0)
        throw DataError(file + ": cell size and columns must be positive");
    // Guarantees at least one full row of glyphs.
    if (f->columns * f->cellW > f->sheet->w || f->cellH > f->sheet->h)
        throw DataError(file + ": the glyph grid is larger than the image");
    // Has to come before the advances are read, because Glyph takes the size of this table as the
    // number of cells. With 16 columns and a sheet 48 high with cells 8 high, there are 6 rows and
    // 96 entries.
    f->advance.assign(f->columns * (f->sheet->h / f->cellH), f->defaultAdvance);
    if (auto adv = j.find("advance"); adv != j.end()) {
        if (!adv->is_object()) throw DataError(file + ": advance must be an object");
        for (const auto& [glyph, value] : adv->items()) {
            // Keys are single bytes, so a character that takes several bytes in UTF-8 is refused.
            int n = glyph.size() == 1 ? f->Glyph(glyph[0]) : -1;
            if (n < 0) throw DataError(file + ": advance for '" + glyph + "', which has no cell");
            if (!value.is_number_integer())
                throw DataError(file + ": advance of '" + glyph + "' must be a whole number");
            f->advance[n] = value.get<int>();
        }
    }
    return cache.emplace(file, std::move(f)).first->second.get();
}

int Font::Glyph(char c) const {
    // The cast keeps bytes above 127 from turning negative. With `first` at 32, 'A' (65) is glyph
    // 33.
    int n = static_cast<unsigned char>(c) - first;
    return n >= 0 && n < static_cast<int>(advance.size()) ? n : -1;
}

int Font::Advance(char c) const {
    int n = Glyph(c);
    // A character without a cell still takes up room, though LayOut draws nothing for it.
    return n < 0 ? defaultAdvance : advance[n];
}

// The width of the widest line, broken at '\n' only; wrapping is up to NextLine.
int Font::MeasureWidth(std::string_view text) const {
    int widest = 0, line = 0;
    for (char c : text) {
        if (c == '\n') {
            line = 0;
            continue;
        }
        line += Advance(c);
        widest = std::max(widest, line);
    }
    return widest;
}

// Cuts the next line off the front of `rest` and returns it without the newline or space that
// ended it. A `maxWidth` of 0 or less turns wrapping off.
std::string_view Font::NextLine(std::string_view& rest, int maxWidth) const {
    const size_t newline = rest.find('\n');
    size_t end = newline == std::string_view::npos ? rest.size() : newline;
    if (maxWidth > 0) {
        // Greedy: the last space before the width runs out, unless the first word is wider.
        int width = 0;
        size_t lastSpace = std::string_view::npos;
        for (size_t i = 0; i < end; ++i) {
            // Noted before the width test, so a space that itself overflows can end the line. With
            // advances of 8 and a limit of 40, "hello world" breaks after "hello", where the space
            // makes 48. A first word that is too wide runs on to the next space.
            if (rest[i] == ' ') lastSpace = i;
            width += Advance(rest[i]);
            if (width > maxWidth && lastSpace != std::string_view::npos) {
                end = lastSpace;
                break;
            }
        }
    }
    std::string_view line = rest.substr(0, end);
    // Skips the separator as well; the minimum covers the last line, which has none.
    rest.remove_prefix(std::min(end + 1, rest.size()));
    return line;
}

void Text::LayOut(const UIDrawContext& ctx, Vec2 min, Vec2 max) {
    // Remembers the inputs that DrawUI compares. Anything new that affects the glyph rectangles
    // must be added in both places; the colour is left out because it is applied while drawing.
    laidText_ = text;
    laidAlignment_ = alignment;
    laidFont_ = font;
    laidScale_ = scale;
    laidMin_ = min;
    laidMax_ = max;
    laidCanvasScale_ = ctx.scale;
    laidHeight_ = ctx.outputHeight;
    laidWrap_ = wrap;
    laidOriginX_ = ctx.originX;
    glyphs_.clear();
    // Scales below 1 count as 1, which also keeps the division below from dividing by zero.
    const float k = static_cast<float>(std::max(scale, 1));
    // Converts the width to font pixels: 100 at scale 2 leaves 50. A rectangle narrower than one
    // font pixel gives 0, which NextLine takes as no wrapping.
    const int maxWidth = wrap ? static_cast<int>((max.x - min.x) / k) : 0;
    // A '\n' at the very end starts one more (empty) line.
    int lines = !text.empty() && text.back() == '\n' ? 2 : 1;
    // Counts by cutting lines off a copy: "a\nb" leaves "b" after the first cut, which makes 2,
    // and then nothing, which ends the loop.
    for (std::string_view rest = text; font->NextLine(rest, maxWidth), !rest.empty();) ++lines;
    // Top of the block of lines (canvas y up): the rectangle's top when wrapping, otherwise
    // the block centred in the rectangle.
    float lineTop = SnapPixel(wrap ? max.y : (min.y + max.y + lines * font->lineHeight * k) / 2);
    std::string_view rest = text;
    for (int n = 0; n < lines; ++n) {
        std::string_view line = font->NextLine(rest, maxWidth);
        float width = font->MeasureWidth(line) * k;
        float x = min.x;
        // Any other value aligns to the left.
        if (alignment == "center")
            x = min.x + (max.x - min.x - width) / 2;
        else if (alignment == "right")
            x = max.x - width;
        // Advances are whole numbers times a whole scale, so snapping the start keeps the later
        // glyphs aligned too.
        x = SnapPixel(x);
        for (char c : line) {
            if (int g = font->Glyph(c); g >= 0) {
                UIDrawContext::Rect r =
                    ctx.ToOutput({x, lineTop - font->cellH * k}, {x + font->cellW * k, lineTop});
                // The glyph number gives column and row: with 16 columns, glyph 33 is in column 1
                // of row 2.
                glyphs_.push_back({font->sheet->x + (g % font->columns) * font->cellW,
                                   font->sheet->y + (g / font->columns) * font->cellH, font->cellW,
                                   font->cellH, r.x, r.y, r.w, r.h});
            }
            x += font->Advance(c) * k;
        }
        lineTop -= font->lineHeight * k;
    }
}

// Returns false only when DrawUnmagnified could not take the text and drew none of it; having
// nothing to draw counts as done.
bool Text::DrawUI(const UIDrawContext& ctx) {
    if (!font || !font->sheet->texture->sdl || text.empty()) return true;
    Vec2 min, max;
    CanvasRect(min, max);
    if (font != laidFont_ || scale != laidScale_ || min != laidMin_ || max != laidMax_ ||
        ctx.scale != laidCanvasScale_ || ctx.outputHeight != laidHeight_ ||
        ctx.originX != laidOriginX_ || text != laidText_ || alignment != laidAlignment_ ||
        wrap != laidWrap_)
        LayOut(ctx, min, max);
    const Texture& sheet = *font->sheet->texture;
    SDL_Texture* tex = sheet.sdl;
    // Set on every draw, since texts that use the same sheet share its tint.
    TintTexture(tex, color);
    const SDL_Color tint = TintBytes(color);
    if (ctx.unmagnified) return DrawUnmagnified(*ctx.unmagnified, ctx.renderer, tint);
    // Carried from the first loop into the second: if BlendScaled refuses glyph 2 of 5, SDL draws
    // 2, 3 and 4, so none is skipped or drawn twice.
    size_t drawn = 0;
    if (WritesDirectly(ctx.renderer, ctx.surface, sheet, tex) &&
        SDL_LockSurface(ctx.surface) == 0) {
        for (; drawn < glyphs_.size(); ++drawn) {
            const Glyph& q = glyphs_[drawn];
            if (!BlendScaled(ctx.surface, sheet.pixels, {q.srcX, q.srcY, q.srcW, q.srcH},
                             {q.x, q.y, q.w, q.h}, tint, sheet.binaryAlpha))
                break;
        }
        // Unlocked before the SDL loop, because SDL refuses to blit to a locked surface.
        SDL_UnlockSurface(ctx.surface);
    }
    for (; drawn < glyphs_.size(); ++drawn) {
        const Glyph& q = glyphs_[drawn];
        SDL_Rect src{q.srcX, q.srcY, q.srcW, q.srcH};
        SDL_FRect dst{q.x, q.y, q.w, q.h};
        SDL_RenderCopyF(ctx.renderer, tex, &src, &dst);
    }
    return true;
}

// Tests before it writes, so a false result leaves the target untouched.
bool Text::DrawUnmagnified(const Unmagnified& to, SDL_Renderer* renderer, SDL_Color tint) const {
    const Texture& sheet = *font->sheet->texture;
    if (!WritesDirectly(renderer, to.pixels, sheet, sheet.sdl)) return false;
    // All the glyphs or none: the rest would otherwise be drawn twice.
    for (const Glyph& q : glyphs_)
        if (!OnUnmagnifiedSquares(to, {q.srcX, q.srcY, q.srcW, q.srcH}, {q.x, q.y, q.w, q.h}, tint,
                                  sheet.binaryAlpha))
            return false;
    for (const Glyph& q : glyphs_)
        BlendUnmagnified(to, sheet.pixels, {q.srcX, q.srcY, q.srcW, q.srcH}, {q.x, q.y, q.w, q.h},
                         tint, sheet.binaryAlpha);
    return true;
}

}  // namespace nb
