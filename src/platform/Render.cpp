// The renderer: world into the 320 x 180 view, view onto the output, UI on top.
#include "platform/Render.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "common/SaturatingInt.h"
#include "platform/Files.h"
#include "platform/UI.h"
#include "platform/World.h"

namespace nb {

struct Renderer::Impl {
    struct Item {
        int layer, order, sequence;
        SpriteRenderer* sprite;
        Drawable* drawable;
    };
    // Reused every frame so that drawing allocates nothing once they have grown.
    std::vector<GameObject*> objects;
    std::vector<Item> items;
    std::vector<const SpriteMask*> masks;
    std::vector<SDL_Rect> maskRects;
};

namespace {

int RoundPixel(float v) { return SaturatingInt(SnapPixel(v)); }

bool Overlaps(Vec2 aMin, Vec2 aMax, Vec2 bMin, Vec2 bMax) {
    return aMin.x < bMax.x && aMax.x > bMin.x && aMin.y < bMax.y && aMax.y > bMin.y;
}

[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

}  // namespace

Renderer::Renderer(const RendererOptions& options)
    : headless_(options.headless), impl_(std::make_unique<Impl>()) {
    try {
        if (headless_) {
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, options.windowWidth, options.windowHeight,
                                                      32, SDL_PIXELFORMAT_ARGB8888);
            if (!surface_) Fail("cannot create the off-screen surface");
            renderer_ = SDL_CreateSoftwareRenderer(surface_);
            if (!renderer_) Fail("cannot create the software renderer");
        } else {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("cannot start video");
            window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, options.windowWidth,
                                       options.windowHeight, SDL_WINDOW_RESIZABLE);
            if (!window_) Fail("cannot open the window");
            renderer_ = SDL_CreateRenderer(
                window_, -1,
                SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
            if (!renderer_)
                renderer_ = SDL_CreateRenderer(window_, -1,
                                               SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
            if (!renderer_) Fail("cannot create a renderer");
        }
        view_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  refW_, refH_);
        if (!view_) Fail("cannot create the view texture");
    } catch (...) {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (surface_) SDL_FreeSurface(surface_);
        if (!headless_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
    SDL_SetTextureBlendMode(view_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(view_, SDL_ScaleModeNearest);
    Texture::UseRenderer(renderer_);
    UpdateGeometry();
}

Renderer::~Renderer() {
    Texture::ReleaseRenderer(renderer_);
    SDL_DestroyTexture(view_);
    SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (!headless_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Renderer::outputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Renderer::outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void Renderer::UpdateGeometry() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    pixelRatio_ = PixelRatioFor(w, h, refW_, refH_);
    viewX_ = (w - refW_ * pixelRatio_) / 2;
    viewY_ = (h - refH_ * pixelRatio_) / 2;
}

void Renderer::OnWindowResized() { UpdateGeometry(); }

void Renderer::Draw(World& world) {
    UpdateGeometry();
    Impl& m = *impl_;
    m.objects.clear();
    m.items.clear();
    m.masks.clear();
    world.AllObjects(m.objects);
    const Camera* camera = nullptr;
    int sequence = 0;
    for (GameObject* o : m.objects) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& owned : o->components()) {
            Component* c = owned.get();
            ++sequence;
            if (!c->enabled()) continue;
            if (auto* sr = dynamic_cast<SpriteRenderer*>(c)) {
                sr->visible_ = false;
                if (sr->sprite)
                    m.items.push_back({nb::SortingLayerIndex(sr->sortingLayer), sr->sortingOrder,
                                       sequence, sr, nullptr});
            } else if (auto* d = dynamic_cast<Drawable*>(c)) {
                m.items.push_back(
                    {d->SortingLayerIndex(), d->SortingOrder(), sequence, nullptr, d});
            } else if (auto* mask = dynamic_cast<const SpriteMask*>(c)) {
                m.masks.push_back(mask);
            } else if (auto* cam = dynamic_cast<const Camera*>(c); cam && !camera) {
                camera = cam;
            }
        }
    }

    SDL_SetRenderTarget(renderer_, view_);
    Color bg = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    bg.a = 1;
    SetDrawColor(renderer_, bg);
    SDL_RenderClear(renderer_);
    if (camera) {
        DrawContext ctx{renderer_, {}, {}};
        camera->ViewRect(ctx.viewMin, ctx.viewMax);
        m.maskRects.clear();
        for (const SpriteMask* mask : m.masks) {
            Vec2 c = mask->transform().position().xy();
            Vec2 s = mask->transform().lossyScale();
            Vec2 half{std::fabs(mask->size.x * s.x) / 2, std::fabs(mask->size.y * s.y) / 2};
            int x0 = RoundPixel(ctx.ToPixelX(c.x - half.x)),
                x1 = RoundPixel(ctx.ToPixelX(c.x + half.x));
            int y0 = RoundPixel(ctx.ToPixelY(c.y + half.y)),
                y1 = RoundPixel(ctx.ToPixelY(c.y - half.y));
            if (x1 > x0 && y1 > y0) m.maskRects.push_back({x0, y0, x1 - x0, y1 - y0});
        }
        std::sort(m.items.begin(), m.items.end(), [](const Impl::Item& a, const Impl::Item& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            return a.sequence < b.sequence;
        });
        for (const Impl::Item& item : m.items) {
            if (item.drawable) {
                item.drawable->DrawWorld(ctx);
                continue;
            }
            SpriteRenderer& sr = *item.sprite;
            Vec2 min, max;
            sr.WorldBounds(min, max);
            sr.visible_ = Overlaps(min, max, ctx.viewMin, ctx.viewMax);
            if (!sr.visible_) continue;
            if (sr.maskInteraction != "visibleInsideMask") {
                sr.DrawWorld(ctx);
                continue;
            }
            for (const SDL_Rect& clip : m.maskRects) {
                SDL_RenderSetClipRect(renderer_, &clip);
                sr.DrawWorld(ctx);
            }
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
    }

    SDL_SetRenderTarget(renderer_, nullptr);
    // Off screen nothing looks at the magnified output unless a picture is taken, so the
    // headless renderer composes it only then.
    pendingCompose_ = &world;
    if (!headless_) Compose();
}

void Renderer::Compose() {
    if (!pendingCompose_) return;
    World& world = *pendingCompose_;
    pendingCompose_ = nullptr;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect dst{viewX_, viewY_, refW_ * pixelRatio_, refH_ * pixelRatio_};
    SDL_RenderCopy(renderer_, view_, nullptr, &dst);
    DrawCanvas(world, renderer_, outputHeight());
}

void Renderer::Present() {
    if (!headless_) SDL_RenderPresent(renderer_);
}

namespace {

// Reads the renderer's current target into a new ARGB surface (null on failure).
SDL_Surface* ReadTarget(SDL_Renderer* renderer, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                                  s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

// The PNG is made in memory and then written: libpng never meets a failing file (it would
// print a line of its own beside the game's).
bool WritePng(SDL_Surface* s, const std::string& file) {
    if (!s) return false;
    std::vector<unsigned char> bytes;
    SDL_RWops* rw = SDL_AllocRW();
    bool ok = rw != nullptr;
    if (rw) {
        rw->hidden.unknown.data1 = &bytes;
        rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
        rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
        rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t n) -> size_t {
            auto* out = static_cast<std::vector<unsigned char>*>(ctx->hidden.unknown.data1);
            const auto* p = static_cast<const unsigned char*>(data);
            out->insert(out->end(), p, p + size * n);
            return n;
        };
        rw->close = [](SDL_RWops* ctx) -> int {
            SDL_FreeRW(ctx);
            return 0;
        };
        ok = IMG_SavePNG_RW(s, rw, 1) == 0;
    }
    SDL_FreeSurface(s);
    return ok &&
           Files::WriteWhole(
               file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

bool Renderer::SavePng(const std::string& file) {
    Compose();
    return WritePng(ReadTarget(renderer_, outputWidth(), outputHeight()), file);
}

bool Renderer::SaveViewPng(const std::string& file, int width, int height) const {
    if (width <= 0 || height <= 0) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, view_);
    SDL_Surface* view = ReadTarget(renderer_, refW_, refH_);
    SDL_SetRenderTarget(renderer_, previous);
    if (!view) return false;
    SDL_Surface* scaled =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(view, SDL_BLENDMODE_NONE);
    bool blitted = scaled && SDL_BlitScaled(view, nullptr, scaled, nullptr) == 0;
    SDL_FreeSurface(view);
    if (!blitted) {
        if (scaled) SDL_FreeSurface(scaled);
        return false;
    }
    return WritePng(scaled, file);
}

}  // namespace nb
