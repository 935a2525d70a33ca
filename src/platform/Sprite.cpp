// Textures and sprites, loaded once per path and kept for the whole run.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "common/SaturatingInt.h"
#include "platform/DataJson.h"
#include "platform/Prefetch.h"
#include "platform/Render.h"
#include "platform/SceneLoader.h"

namespace nb {
namespace {
// Turns image files into ARGB surfaces, textures for the current renderer, and sprites cut from
// them. Texture::Load takes pixels decoded ahead by Prefetch, or decodes them itself, and keeps
// the surface so that UseRenderer can rebuild the SDL textures on another renderer. Sprite::Load
// adds the cell and pivot from the image's JSON sidecar. The caches own what both return, and
// callers get plain pointers. The address of this marker, stored as a texture's user data, tells
// TintTexture that the whole image is opaque.
char kOpaqueMarker;

// True when every pixel's alpha in the rectangle (the whole image by default) passes the test.
template <class Test>
bool EveryAlpha(const SDL_Surface* argb, Test test, SDL_Rect r = {0, 0, -1, -1}) {
    // A negative width stands for the whole image. A rectangle with no pixels passes any test.
    if (r.w < 0) r = {0, 0, argb->w, argb->h};
    for (int y = r.y; y < r.y + r.h; ++y) {
        // Rows are reached through the pitch in bytes, because a surface may pad them beyond width
        // times four.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          y * argb->pitch);
        for (int x = r.x; x < r.x + r.w; ++x)
            if (!test(row[x] >> 24)) return false;
    }
    return true;
}

bool IsOpaque(const SDL_Surface* argb) {
    return EveryAlpha(argb, [](Uint32 a) { return a == 0xFF; });
}
}  // namespace

namespace {

// Built on first use, so it exists whichever static initializer asks first. std::less<> lets
// lookups take a string_view without building a string.
std::map<std::string, std::unique_ptr<Texture>, std::less<>>& Textures() {
    static std::map<std::string, std::unique_ptr<Texture>, std::less<>> cache;
    return cache;
}

// Returned by reference so that UseRenderer and ReleaseRenderer can assign it. While it is null,
// textures hold only their pixels.
SDL_Renderer*& CurrentRenderer() {
    static SDL_Renderer* renderer = nullptr;
    return renderer;
}

// Goes up when textures are rebuilt or released; an SDL_Texture pointer kept from an earlier
// generation has been destroyed.
unsigned rendererGeneration = 0;

// An image's pixels as textures keep them; made on any thread.
struct DecodedImage {
    // Owned until Texture::Load takes it and leaves null. Share the struct by shared_ptr: a plain
    // copy would free the same surface twice.
    SDL_Surface* argb = nullptr;
    bool binaryAlpha = false;
    ~DecodedImage() {
        if (argb) SDL_FreeSurface(argb);
    }
};

std::shared_ptr<DecodedImage> DecodeImage(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(AssetPath(file).c_str());
    if (!loaded) throw DataError(file + ": cannot read the image (" + IMG_GetError() + ")");
    auto image = std::make_shared<DecodedImage>();
    image->argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    // Freed before the conversion is checked, so the failure path releases it too.
    SDL_FreeSurface(loaded);
    if (!image->argb)
        throw DataError(file + ": cannot convert the image (" + SDL_GetError() + ")");
    image->binaryAlpha = EveryAlpha(image->argb, [](Uint32 a) { return a == 0 || a == 0xFF; });
    return image;
}

// An image's width times height from its PNG header, which is about what decoding it costs.
long PixelCount(const std::string& file) {
    unsigned char header[24] = {};
    std::ifstream in(AssetPath(file), std::ios::binary);
    // A missing file or one shorter than 24 bytes counts as 0 rather than an error.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return 0;
    // PNG stores numbers with the high byte first; the width is at byte 16 and the height at byte
    // 20.
    auto word = [&](int at) {
        return long(header[at]) << 24 | long(header[at + 1]) << 16 | long(header[at + 2]) << 8 |
               long(header[at + 3]);
    };
    // Dividing each side by 8 first keeps the product small: 1920 by 1080 gives 240 * 135 = 32400.
    // A side under 8 pixels gives 0.
    return word(16) / 8 * word(20) / 8;  // about 1 µs for 64 pixels
}

// Registers the PNG handlers during static initialisation; the bool only gives that call a place
// to run. The decoder's result must stay a DecodedImage, since Texture::Load casts it back without
// a check.
const bool kImagesDecodeAhead = [] {
    Prefetch::AddKind(
        ".png",
        {[](const std::string& file) -> Prefetch::Result { return DecodeImage(file); },
         [](std::string_view file) { return Textures().count(file) != 0; },
         [] { IMG_Init(IMG_INIT_PNG); }, PixelCount});
    return true;
}();

// The sidecar of an image: its grid cell and pivot.
struct SheetInfo {
    bool hasCell = false;
    int cellW = 0, cellH = 0;
    // Fractions of the sprite's size from its left and bottom edges; the default is the centre.
    Vec2 pivot{0.5f, 0.5f};
};

float Number(const nlohmann::json& v, const std::string& file, const char* what) {
    if (!v.is_number()) throw DataError(file + ": " + what + " must be a number");
    return v.get<float>();
}

// A missing optional sidecar gives the defaults, but one that exists is checked in full. With
// `required`, the cell size is positive on return, which Sprite::Load relies on when it divides by
// it.
SheetInfo ReadSidecar(const std::string& file, bool required) {
    SheetInfo info;
    if (!required && !std::filesystem::exists(AssetPath(file))) return info;
    const nlohmann::json& j = LoadJsonAsset(file);
    if (!j.is_object()) throw DataError(file + ": expected an object");
    if (auto c = j.find("cell"); c != j.end()) {
        if (!c->is_array() || c->size() != 2) throw DataError(file + ": cell must be [w, h]");
        info.cellW = SaturatingInt(Number((*c)[0], file, "cell width"));
        info.cellH = SaturatingInt(Number((*c)[1], file, "cell height"));
        if (info.cellW <= 0 || info.cellH <= 0)
            throw DataError(file + ": cell size must be positive");
        info.hasCell = true;
    } else if (required) {
        throw DataError(file + ": missing \"cell\"");
    }
    if (auto p = j.find("pivot"); p != j.end()) {
        if (!p->is_array() || p->size() != 2) throw DataError(file + ": pivot must be [x, y]");
        info.pivot = {Number((*p)[0], file, "pivot x"), Number((*p)[1], file, "pivot y")};
    }
    return info;
}

}  // namespace

// Tries the cache, then Prefetch, then decodes here. The entry is added last, so a load that
// throws leaves nothing cached and the next call tries again.
Texture* Texture::Load(std::string_view path) {
    auto& cache = Textures();
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    std::string file(path);
    auto image = std::static_pointer_cast<DecodedImage>(Prefetch::Take(file));
    if (!image) image = DecodeImage(file);
    auto t = std::make_unique<Texture>();
    t->path_ = file;
    // Moves ownership to the texture, so the DecodedImage destructor finds null and frees nothing.
    t->pixels = std::exchange(image->argb, nullptr);
    t->width = t->pixels->w;
    t->height = t->pixels->h;
    t->binaryAlpha = image->binaryAlpha;
    if (CurrentRenderer()) t->CreateOn(CurrentRenderer());
    return cache.emplace(file, std::move(t)).first->second.get();
}

namespace {

SDL_ScaleMode ScaleMode(bool point) { return point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear; }

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* pixels, const std::string& path,
                         bool point) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, pixels);
    if (!t) throw DataError(path + ": cannot create the texture (" + SDL_GetError() + ")");
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, ScaleMode(point));
    // Fully opaque images (skies, walls) are copied instead of blended, which the software
    // renderer does several times faster.
    if (IsOpaque(pixels)) SDL_SetTextureUserData(t, &kOpaqueMarker);
    return t;
}

}  // namespace

void Texture::CreateOn(SDL_Renderer* renderer) {
    if (sdl) SDL_DestroyTexture(sdl);
    // Mirrored and unblended copies are only dropped here; Mirrored and Unblended make them again
    // from `pixels` when next asked.
    ReleaseCopies();
    sdl = MakeTexture(renderer, pixels, path_, pointFilter_);
}

void Texture::ReleaseCopies() {
    for (SDL_Texture*& m : mirrored_) {
        if (m) SDL_DestroyTexture(m);
        m = nullptr;
    }
    if (unblended_) SDL_DestroyTexture(unblended_);
    unblended_ = nullptr;
}

// Makes the twin on first request and keeps it. Null means there is no renderer or texture, or
// creation failed; a failure is not remembered, so the next call tries again.
SDL_Texture* Texture::Unblended() {
    if (unblended_ || !sdl || !CurrentRenderer()) return unblended_;
    try {
        unblended_ = MakeTexture(CurrentRenderer(), pixels, path_, pointFilter_);
    } catch (const DataError&) {
        return nullptr;
    }
    // Must follow MakeTexture, which sets blending on.
    SDL_SetTextureBlendMode(unblended_, SDL_BLENDMODE_NONE);
    return unblended_;
}

SDL_Texture* Texture::Mirrored(int flip) {
    flip &= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
    if (flip == 0 || !sdl) return sdl;
    // Horizontal is 1, vertical 2 and both 3, so they use slots 0, 1 and 2. The mask above keeps
    // other bits out of the index.
    SDL_Texture*& m = mirrored_[flip - 1];
    if (m || !CurrentRenderer()) return m;
    SDL_Surface* copy =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!copy) return nullptr;
    for (int y = 0; y < height; ++y) {
        // With a height of 4 and a vertical flip, row 0 is read from row 3.
        int fromY = flip & SDL_FLIP_VERTICAL ? height - 1 - y : y;
        const auto* from = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(pixels->pixels) + size_t(fromY) * pixels->pitch);
        auto* to =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + size_t(y) * copy->pitch);
        if (flip & SDL_FLIP_HORIZONTAL)
            std::reverse_copy(from, from + width, to);
        else
            std::copy_n(from, width, to);
    }
    try {
        m = MakeTexture(CurrentRenderer(), copy, path_, pointFilter_);
    } catch (const DataError&) {
        // Null makes DrawWorld fall back to flipping while it draws.
        m = nullptr;
    }
    SDL_FreeSurface(copy);
    return m;
}

void Texture::SetPointFilter(bool point) {
    // Remembered for textures made later, so the filter survives a change of renderer.
    pointFilter_ = point;
    if (sdl) SDL_SetTextureScaleMode(sdl, ScaleMode(point));
    for (SDL_Texture* m : mirrored_)
        if (m) SDL_SetTextureScaleMode(m, ScaleMode(point));
    if (unblended_) SDL_SetTextureScaleMode(unblended_, ScaleMode(point));
}

unsigned Texture::RendererGeneration() { return rendererGeneration; }

void Texture::UseRenderer(SDL_Renderer* renderer) {
    CurrentRenderer() = renderer;
    ++rendererGeneration;
    for (auto& [path, t] : Textures()) t->CreateOn(renderer);
}

// Call this before destroying the renderer: SDL destroys its textures with it, which would leave
// stale pointers here. A renderer that is no longer current is ignored, so the textures of its
// successor stay.
void Texture::ReleaseRenderer(SDL_Renderer* renderer) {
    if (CurrentRenderer() != renderer) return;
    CurrentRenderer() = nullptr;
    ++rendererGeneration;
    for (auto& [path, t] : Textures()) {
        if (t->sdl) SDL_DestroyTexture(t->sdl);
        t->sdl = nullptr;
        t->ReleaseCopies();
    }
}

namespace {
// Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

void TintTexture(SDL_Texture* texture, Color c) {
    SDL_SetTextureColorMod(texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(texture, ToByte(c.a));
    // Blending is skipped only if the image is opaque and the tint's alpha rounds to 255, as 0.999
    // does and 0.99 (252) does not.
    bool opaque = SDL_GetTextureUserData(texture) == &kOpaqueMarker && ToByte(c.a) == 255;
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// Uses the same rounding as drawing: alpha 0.001 becomes 0 and is invisible, 0.002 becomes 1 and
// is not.
bool Invisible(Color c) { return ToByte(c.a) == 0; }

void SetDrawColor(SDL_Renderer* renderer, Color c) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
}

Texture::~Texture() {
    ReleaseCopies();
    if (sdl) SDL_DestroyTexture(sdl);
    if (pixels) SDL_FreeSurface(pixels);
}

// Accepts "image" or "image#n", where n is a cell number that makes the sidecar mandatory. Each
// full path has its own sprite, while cells of one image share its texture.
Sprite* Sprite::Load(std::string_view path) {
    static std::map<std::string, std::unique_ptr<Sprite>, std::less<>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    std::string full(path);
    size_t hash = full.find('#');
    std::string image = full.substr(0, hash);
    std::string sidecar = image + ".json";
    auto s = std::make_unique<Sprite>();
    s->path_ = full;
    s->texture = Texture::Load(image);
    SheetInfo sheet = ReadSidecar(sidecar, hash != std::string::npos);
    s->pivot = sheet.pivot;
    s->w = s->texture->width;
    s->h = s->texture->height;
    if (hash != std::string::npos) {
        std::string_view number = std::string_view(full).substr(hash + 1);
        int n = -1;
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
        // Refuses an empty number, trailing characters as in "3x", overflow and negatives.
        if (ec != std::errc() || end != number.data() + number.size() || n < 0)
            throw DataError(full + ": '" + std::string(number) + "' is not a cell number");
        // Partial cells at the right and bottom edges don't count. A 100 by 64 image with 32 by 32
        // cells has 3 columns and 6 cells; cell 4 starts at (32, 32).
        int columns = s->texture->width / sheet.cellW;
        int count = columns * (s->texture->height / sheet.cellH);
        // Also catches a cell larger than the image: the count is then 0, so this throws before
        // the division by `columns` below.
        if (n >= count)
            throw DataError(full + ": cell " + std::to_string(n) + " is past the last of " +
                            std::to_string(count) + " cells");
        s->x = (n % columns) * sheet.cellW;
        s->y = (n / columns) * sheet.cellH;
        s->w = sheet.cellW;
        s->h = sheet.cellH;
    }
    s->transparent = EveryAlpha(
        s->texture->pixels, [](Uint32 a) { return a == 0; }, SDL_Rect{s->x, s->y, s->w, s->h});
    const SDL_Surface* argb = s->texture->pixels;
    // Starts at the sprite's first pixel, four bytes per pixel, so `rows` is indexed from the
    // sprite's own top and not the image's.
    ClassifyRows(static_cast<const Uint8*>(argb->pixels) + size_t(s->y) * argb->pitch + s->x * 4,
                 argb->pitch, s->w, s->h, s->rows);
    return cache.emplace(full, std::move(s)).first->second.get();
}

}  // namespace nb
