// The renderer: world into the reference view, view onto the output, UI on top.
#include "platform/Render.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "common/SaturatingInt.h"
#include "platform/Files.h"
#include "platform/ScaledBlend.h"
#include "platform/UI.h"
#include "platform/World.h"

namespace nb {

struct Renderer::Impl {
    // One thing to draw with its sort key. Exactly one of sprite and drawable is set; the draw
    // loop tells the two cases apart by testing drawable.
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
    CanvasDrawing canvas;
    // What each component type is to drawing, found once per type instead of cast per
    // component per frame. Drawable is a second base, which only a cast finds; it lies at
    // the same place in every component of one type, so the cast is made once per type too.
    enum class Kind { Other, Sprite, Drawable, Mask, Camera };
    struct TypeKind {
        Kind kind = Kind::Other;
        std::ptrdiff_t drawableAt = 0;  // bytes from the component to its Drawable
    };
    std::unordered_map<const TypeInfo*, TypeKind> kinds;
    const TypeKind& KindOf(Component* c) {
        // A new entry starts as Other, so a type that matches none of the casts is remembered too
        // and not cast again. The order of the casts decides for a type that fits several: a
        // SpriteRenderer that is also a Drawable counts as a Sprite. The returned reference
        // outlives later insertions, since unordered_map does not move its elements.
        auto [it, added] = kinds.try_emplace(&c->Type());
        TypeKind& k = it->second;
        if (added) {
            if (dynamic_cast<SpriteRenderer*>(c)) {
                k.kind = Kind::Sprite;
            } else if (auto* d = dynamic_cast<Drawable*>(c)) {
                k.kind = Kind::Drawable;
                k.drawableAt = reinterpret_cast<char*>(d) - reinterpret_cast<char*>(c);
            } else if (dynamic_cast<SpriteMask*>(c)) {
                k.kind = Kind::Mask;
            } else if (dynamic_cast<Camera*>(c)) {
                k.kind = Kind::Camera;
            }
        }
        return k;
    }
    // Only meaningful when k is of Kind::Drawable and belongs to the type of c; for other kinds
    // the offset is just its initial 0.
    static Drawable* DrawableOf(Component* c, const TypeKind& k) {
        return reinterpret_cast<Drawable*>(reinterpret_cast<char*>(c) + k.drawableAt);
    }
};

namespace {

int RoundPixel(float v) { return SaturatingInt(SnapPixel(v)); }

// The comparisons are strict, so boxes that merely share an edge do not overlap: spans 0 to 1 and
// 1 to 2 fail on aMax.x > bMin.x.
bool Overlaps(Vec2 aMin, Vec2 aMax, Vec2 bMin, Vec2 bMax) {
    return aMin.x < bMax.x && aMax.x > bMin.x && aMin.y < bMax.y && aMax.y > bMin.y;
}

// Without a GPU device node the only OpenGL is a software rasteriser, which costs far more
// CPU and memory than SDL's own software renderer for the same pixels. A renderer asked for
// by name (SDL_RENDER_DRIVER) is always tried.
bool SoftwareGlOnly() {
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return false;
#ifdef __linux__
    // With an error code the check does not throw; a failed look at the path reads as absent, and
    // the software renderer is chosen.
    std::error_code error;
    return !std::filesystem::exists("/dev/dri", error);
#else
    return false;
#endif
}

// Asks the driver itself, so it needs a renderer that has already been created. Comparing six
// letters accepts every SDL renderer whose name begins with "opengl", including "opengles2". If
// the name of the driver cannot be had, the renderer is kept.
bool DrawsOnSoftwareGl(SDL_Renderer* renderer) {
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return false;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") ||
                    std::strstr(name, "Software Rasterizer"));
}

// Reads SDL's last error, so it has to be called before another SDL call can replace the message.
[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

}  // namespace

Renderer::Renderer(const RendererOptions& options)
    : headless_(options.headless), impl_(std::make_unique<Impl>()) {
    // A constructor that throws gets no destructor call, so the catch block gives back by hand
    // whatever was made before the failure, then passes the exception on.
    try {
        if (headless_) {
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, options.windowWidth, options.windowHeight,
                                                      32, SDL_PIXELFORMAT_ARGB8888);
            if (!surface_) Fail("cannot create the off-screen surface");
            renderer_ = SDL_CreateSoftwareRenderer(surface_);
            if (!renderer_) Fail("cannot create the software renderer");
        } else {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("cannot start video");
            window_ = SDL_CreateWindow(
                options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                options.windowWidth, options.windowHeight,
                SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
            if (!window_) Fail("cannot open the window");
            // Software drawing is reached in three ways, all leaving renderer_ null for the block
            // further down: no device node, so nothing is tried here; an accelerated renderer that
            // cannot be created; or one that turns out to rasterise in software and is destroyed
            // again.
            if (!SoftwareGlOnly())
                renderer_ =
                    SDL_CreateRenderer(window_, -1,
                                       SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                           SDL_RENDERER_TARGETTEXTURE);
            if (renderer_ && DrawsOnSoftwareGl(renderer_)) {
                SDL_DestroyRenderer(renderer_);
                renderer_ = nullptr;
            }
            if (!renderer_) {
                // SDL would put the software renderer's frames on the window through an
                // OpenGL texture: the very rasteriser avoided here. X11 takes them directly.
                if (!SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION))
                    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
                renderer_ = SDL_CreateRenderer(window_, -1,
                                               SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
            }
            if (!renderer_) Fail("cannot create a renderer");
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(renderer_, &info);
            // The software renderer lists vsync among what it can do, but never waits.
            software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
            vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) && !software_;
        }
        UpdateGeometry();
        // With no view yet, UpdateGeometry has to try to create one, so a null here means that
        // ResizeView failed. ResizeView stores the texture and its surface only as a pair, which
        // is why the catch block has neither to free.
        if (!view_) Fail("cannot create the view texture");
    } catch (...) {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (surface_) SDL_FreeSurface(surface_);
        if (!headless_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
    // Comes last, so that a constructor that fails never hands over a renderer it is about to
    // destroy.
    Texture::UseRenderer(renderer_);
}

// The order matters: textures go while their renderer still exists, and the renderer goes before
// the window or surface it draws on. The video subsystem is left last, and only if the constructor
// started it.
Renderer::~Renderer() {
    Texture::ReleaseRenderer(renderer_);
    SDL_DestroyTexture(view_);
    SDL_FreeSurface(viewPixels_);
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

// Falls back to 60 when there is no window, when the display or its mode cannot be read, and when
// SDL reports a rate of 0 for an unknown one.
int Renderer::refreshRate() const {
    SDL_DisplayMode mode{};
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : -1;
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
        return 60;
    return mode.refresh_rate;
}

// Fits the view to the current output and centres it. With a view 320 wide at ratio 3, an output
// 1000 wide leaves (1000 - 960) / 2 = 20 pixels to the left. Offsets become negative when the
// magnified view is larger than the output, which ReadView checks for.
void Renderer::UpdateGeometry() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // A view that cannot be made wider stays as it was: the picture keeps its bars.
    if (const int width = ViewWidthFor(w, h); !view_ || width != refW_) ResizeView(width);
    // Uses refW_ rather than the width asked for: after a failed resize it still describes the
    // texture that exists.
    pixelRatio_ = PixelRatioFor(w, h, refW_, refH_);
    viewX_ = (w - refW_ * pixelRatio_) / 2;
    viewY_ = (h - refH_ * pixelRatio_) / 2;
}

// Makes the new texture and surface before letting go of the old ones. If either fails, the other
// is freed and the old pair stays with its refW_, so the three always agree.
void Renderer::ResizeView(int width) {
    SDL_Texture* view = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, width, refH_);
    SDL_Surface* pixels =
        SDL_CreateRGBSurfaceWithFormat(0, width, refH_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!view || !pixels) {
        if (view) SDL_DestroyTexture(view);
        if (pixels) SDL_FreeSurface(pixels);
        return;
    }
    if (view_) SDL_DestroyTexture(view_);
    if (viewPixels_) SDL_FreeSurface(viewPixels_);
    view_ = view;
    viewPixels_ = pixels;
    refW_ = width;
    // Copying the view replaces what is on the output instead of blending with it, and nearest
    // scaling keeps each view pixel a sharp square.
    SDL_SetTextureBlendMode(view_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(view_, SDL_ScaleModeNearest);
}

void Renderer::OnWindowResized() { UpdateGeometry(); }

void Renderer::ToggleFullscreen() {
    if (!window_) return;
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Refits at once, without waiting for a resize event to arrive.
    UpdateGeometry();
}

// Gathers what can be drawn in one pass over the active objects, sorts it and draws it into view_
// at reference size. The magnification and the UI are left to Compose, which finds the world
// through pendingCompose_.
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
            // Numbers components in the order they are met, which later settles ties between items
            // of equal layer and order.
            ++sequence;
            if (!c->enabled()) continue;
            const Impl::TypeKind& kind = m.KindOf(c);
            switch (kind.kind) {
                case Impl::Kind::Sprite: {
                    auto* sr = static_cast<SpriteRenderer*>(c);
                    // Cleared before anything else, so a renderer without a sprite, or a frame
                    // without a camera, ends up not visible. The draw loop sets it again from the
                    // bounds.
                    sr->visible_ = false;
                    if (sr->sprite)
                        m.items.push_back({nb::SortingLayerIndex(sr->sortingLayer),
                                           sr->sortingOrder, sequence, sr, nullptr});
                    break;
                }
                case Impl::Kind::Drawable: {
                    Drawable* d = Impl::DrawableOf(c, kind);
                    m.items.push_back(
                        {d->SortingLayerIndex(), d->SortingOrder(), sequence, nullptr, d});
                    break;
                }
                case Impl::Kind::Mask:
                    m.masks.push_back(static_cast<const SpriteMask*>(c));
                    break;
                case Impl::Kind::Camera:
                    // The first enabled camera met wins; later ones are ignored.
                    if (!camera) camera = static_cast<const Camera*>(c);
                    break;
                case Impl::Kind::Other:
                    break;
            }
        }
    }

    SDL_SetRenderTarget(renderer_, view_);
    // Without a camera the view is just cleared to black and no world is drawn, but Compose still
    // puts the UI on top. The alpha is forced to 1 so that the view is opaque whatever the
    // camera's colour says.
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
            // The absolute value keeps the box the right way round under a mirroring scale: size 2
            // at scale -1.5 gives a half width of 1.5, not -1.5.
            Vec2 half{std::fabs(mask->size.x * s.x) / 2, std::fabs(mask->size.y * s.y) / 2};
            int x0 = RoundPixel(ctx.ToPixelX(c.x - half.x)),
                x1 = RoundPixel(ctx.ToPixelX(c.x + half.x));
            // Pixel rows count downwards while world y grows upwards, so the top row comes from
            // the larger y. A mask that rounds to no width or no height is dropped below.
            int y0 = RoundPixel(ctx.ToPixelY(c.y + half.y)),
                y1 = RoundPixel(ctx.ToPixelY(c.y - half.y));
            if (x1 > x0 && y1 > y0) m.maskRects.push_back({x0, y0, x1 - x0, y1 - y0});
        }
        // std::sort does not keep equal elements in order, so the sequence is part of the key. No
        // two items share one, which makes the order the same from frame to frame.
        std::sort(m.items.begin(), m.items.end(), [](const Impl::Item& a, const Impl::Item& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            return a.sequence < b.sequence;
        });
        for (const Impl::Item& item : m.items) {
            // Drawables skip the bounds test and the masks below, which apply to sprites only.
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
            // The sprite is drawn once per mask, clipped to that mask's rectangle. With no masks
            // it is not drawn at all, although visible_ stays true.
            for (const SDL_Rect& clip : m.maskRects) {
                SDL_RenderSetClipRect(renderer_, &clip);
                sr.DrawWorld(ctx);
            }
            // Lifts the clip, or the next item would be cut to the last mask.
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
    }

    SDL_SetRenderTarget(renderer_, nullptr);
    // Off screen nothing looks at the magnified output unless a picture is taken, so the
    // headless renderer composes it only then.
    pendingCompose_ = &world;
    // A windowed renderer uses up the pointer right here. A headless one keeps the bare address
    // until SavePng composes, so the world has to be alive until then or until another Draw
    // replaces it.
    if (!headless_) Compose();
}

// Does its work once per Draw: the pointer is cleared on entry, so a further call, such as
// SavePng's after a windowed frame, returns at once and leaves the finished output alone.
void Renderer::Compose() {
    if (!pendingCompose_) return;
    World& world = *pendingCompose_;
    pendingCompose_ = nullptr;
    Impl& m = *impl_;
    m.canvas.Collect(world);
    const PictureRect picture{viewX_, viewY_, refW_ * pixelRatio_, refH_ * pixelRatio_};
    SDL_Surface* out = SoftwareOutput();
    // Tells the final canvas pass where to go on. It stays 0 when the view is magnified by the
    // renderer, so that pass then draws the UI from its start.
    size_t drawn = 0;
    // The direct path needs the view's pixels in memory and an output that can be written.
    // ReadView also rejects a null output, so the lock is only tried on a real surface.
    if (ReadView(out) && SDL_LockSurface(out) == 0) {
        // UI on whole reference pixels is drawn before the magnification, a sixteenth of the
        // pixels at ratio 4 for the same output; the rest after it, on the output.
        const Unmagnified view{viewPixels_, pixelRatio_, viewX_, viewY_};
        // This has to come before MagnifyInto, because it draws into viewPixels_, which is then
        // enlarged together with the world.
        drawn = m.canvas.Draw(renderer_, picture, out, &view, 0);
        MagnifyInto(out);
        SDL_UnlockSurface(out);
    } else {
        // Clearing the whole output paints the bars, since the copy covers only the picture.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_Rect dst{viewX_, viewY_, refW_ * pixelRatio_, refH_ * pixelRatio_};
        SDL_RenderCopy(renderer_, view_, nullptr, &dst);
    }
    m.canvas.Draw(renderer_, picture, out, nullptr, drawn);
}

// Null for an accelerated renderer, which sends Compose down the SDL_RenderCopy path. The window's
// surface is fetched anew each time because SDL invalidates it when the window is resized.
SDL_Surface* Renderer::SoftwareOutput() const {
    if (headless_) return surface_;
    return software_ ? SDL_GetWindowSurface(window_) : nullptr;
}

bool Renderer::ReadView(SDL_Surface* out) {
    // Both formats keep red, green and blue in the same bits of a 32-bit pixel, so MagnifyInto can
    // write the same words to either.
    if (!out || (out->format->format != SDL_PIXELFORMAT_ARGB8888 &&
                 out->format->format != SDL_PIXELFORMAT_RGB888))
        return false;
    const int w = refW_ * pixelRatio_, h = refH_ * pixelRatio_;
    // The picture must lie wholly inside the output, as MagnifyInto writes without clipping. At
    // offset 20 and width 960, the output must be at least 980 wide.
    if (viewX_ < 0 || viewY_ < 0 || viewX_ + w > out->w || viewY_ + h > out->h) return false;
    // SDL reads from the current target, so the view is made the target for the read, and the
    // output is restored whether or not it succeeds.
    SDL_SetRenderTarget(renderer_, view_);
    bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                     viewPixels_->pixels, viewPixels_->pitch) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    return read;
}

namespace {

// Each pixel of `from` as `K` pixels of `to`; a constant ratio lets the compiler write
// whole vectors.
template <int K>
void StretchRow(const Uint32* from, int count, Uint32* to) {
    // With K = 3, pixel 2 of the source fills pixels 6 to 8.
    for (int x = 0; x < count; ++x)
        for (int i = 0; i < K; ++i) to[x * K + i] = from[x];
}

// Picks the fixed-ratio version for 1 to 8 and falls back to a plain loop above that. The entry
// for 0 is null, so k must be at least 1. At k = 10, pixel 3 fills 30 to 39.
void StretchRow(const Uint32* from, int count, int k, Uint32* to) {
    using Stretch = void (*)(const Uint32*, int, Uint32*);
    static constexpr Stretch kByRatio[] = {nullptr,       StretchRow<1>, StretchRow<2>,
                                           StretchRow<3>, StretchRow<4>, StretchRow<5>,
                                           StretchRow<6>, StretchRow<7>, StretchRow<8>};
    if (k < static_cast<int>(std::size(kByRatio))) return kByRatio[k](from, count, to);
    for (int x = 0; x < count; ++x) std::fill_n(to + x * k, k, from[x]);
}

}  // namespace

// SDL's general scaler takes several times longer than copying each view pixel into its
// square of the output, which is all a whole-number magnification is: the pixels are the same.
void Renderer::MagnifyInto(SDL_Surface* out) {
    // Relies on ReadView having accepted this output and on the caller holding its lock.
    const int k = pixelRatio_, w = refW_ * k, h = refH_ * k;
    const Uint32 black = 0xFF000000u;
    auto row = [&](int y) {
        // The pitch counts bytes and may be more than the width times 4, so the row is found
        // through a byte pointer before it is treated as pixels.
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + size_t(y) * out->pitch);
    };
    // Blackens only what lies outside the picture: whole rows above and below it, and the two ends
    // of the rows beside it.
    for (int y = 0; y < out->h; ++y) {
        if (y >= viewY_ && y < viewY_ + h) {
            std::fill_n(row(y), viewX_, black);
            std::fill(row(y) + viewX_ + w, row(y) + out->w, black);
        } else {
            std::fill_n(row(y), out->w, black);
        }
    }
    for (int y = 0; y < refH_; ++y) {
        const auto* src = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(viewPixels_->pixels) + size_t(y) * viewPixels_->pitch);
        Uint32* first = row(viewY_ + y * k) + viewX_;
        StretchRow(src, refW_, k, first);
        // Only the first of the k rows is stretched; the others are copies of it. With viewY_ 10
        // and k 4, view row 2 is stretched into row 18 and copied to rows 19 to 21.
        for (int i = 1; i < k; ++i) std::memcpy(row(viewY_ + y * k + i) + viewX_, first, w * 4);
    }
}

void Renderer::Present() {
    if (!headless_) SDL_RenderPresent(renderer_);
}

namespace {

// Reads the renderer's current target into a new ARGB surface (null on failure).
SDL_Surface* ReadTarget(SDL_Renderer* renderer, int w, int h) {
    // The whole target is read, so w and h have to be its size or the pixels would not fit the
    // surface. The caller owns the result.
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
    // Takes over the surface and frees it on success and failure alike. A null one just gives
    // false, so the result of ReadTarget can be passed in unchecked.
    if (!s) return false;
    std::vector<unsigned char> bytes;
    SDL_RWops* rw = SDL_AllocRW();
    bool ok = rw != nullptr;
    if (rw) {
        rw->hidden.unknown.data1 = &bytes;
        // The stream can only be appended to: it reports no size, refuses to seek and reads
        // nothing.
        rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
        rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
        rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t n) -> size_t {
            auto* out = static_cast<std::vector<unsigned char>*>(ctx->hidden.unknown.data1);
            const auto* p = static_cast<const unsigned char*>(data);
            out->insert(out->end(), p, p + size * n);
            // The result counts items, not bytes, so returning n reports a complete write.
            return n;
        };
        rw->close = [](SDL_RWops* ctx) -> int {
            SDL_FreeRW(ctx);
            return 0;
        };
        // The 1 has SDL_image close the stream, which runs the close function above and frees rw.
        // The bytes live in the local vector and remain.
        ok = IMG_SavePNG_RW(s, rw, 1) == 0;
    }
    SDL_FreeSurface(s);
    // The file is touched only once the encoding has succeeded.
    return ok &&
           Files::WriteWhole(
               file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

bool Renderer::SavePng(const std::string& file) {
    // A headless renderer may not have composed its last frame yet. A windowed one has, but its
    // picture must be taken before Present, after which SDL no longer guarantees the back buffer.
    Compose();
    return WritePng(ReadTarget(renderer_, outputWidth(), outputHeight()), file);
}

// Saves the world as drawn into view_, without the UI, which Compose adds elsewhere. The render
// target is put back as it was found.
bool Renderer::SaveViewPng(const std::string& file, int width, int height) const {
    if (width <= 0 || height <= 0) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, view_);
    SDL_Surface* view = ReadTarget(renderer_, refW_, refH_);
    SDL_SetRenderTarget(renderer_, previous);
    if (!view) return false;
    SDL_Surface* scaled =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // Without this SDL would blend the view onto the empty surface instead of copying its pixels.
    SDL_SetSurfaceBlendMode(view, SDL_BLENDMODE_NONE);
    // A wide view gives its middle 16:9, so the picture is not stretched.
    const SDL_Rect middle{(refW_ - kReferenceWidth) / 2, 0, kReferenceWidth, refH_};
    // For a reference width of 320 and a view 400 wide, the source starts at (400 - 320) / 2 = 40.
    bool blitted = scaled && SDL_BlitScaled(view, &middle, scaled, nullptr) == 0;
    SDL_FreeSurface(view);
    if (!blitted) {
        // Freed here only on failure; otherwise WritePng frees it.
        if (scaled) SDL_FreeSurface(scaled);
        return false;
    }
    return WritePng(scaled, file);
}

}  // namespace nb
