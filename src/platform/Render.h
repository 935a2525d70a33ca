#pragma once
// Drawing: textures and sprites, sprite renderers, the pixel-perfect camera, and the
// renderer that draws the world at a reference view 180 px high (320 wide, wider on outputs
// wider than 16:9) into an off-screen target, then scales it by the largest whole number that
// fits the window, black bars around what is left over.
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/Vec.h"
#include "platform/Asset.h"
#include "platform/Reflect.h"
#include "platform/RowBands.h"
#include "platform/Types.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Surface;

namespace nb {

/// The reference view's size in pixels at 16:9, and the widest it grows to (2.4 : 1); art
/// and backgrounds are made to cover the widest, beyond it the sides are bars again.
constexpr int kReferenceWidth = 320, kReferenceHeight = 180, kWidestView = 432;

class Texture : public Asset {
public:
    /// "sprites/hero.png"; cached by path. Throws DataError when the image cannot be read.
    static Texture* Load(std::string_view path);
    /// Makes `renderer` the one textures are created on: every texture loaded so far gets
    /// its SDL texture now, later ones when they load.
    static void UseRenderer(SDL_Renderer* renderer);
    /// If `renderer` is the current one (it is going away), releases every SDL texture;
    /// the surfaces stay, and the next UseRenderer recreates them.
    static void ReleaseRenderer(SDL_Renderer* renderer);
    /// Moves on whenever the renderer changes or goes: SDL textures that others made on the
    /// renderer of an older generation are gone with it.
    static unsigned RendererGeneration();
    ~Texture() override;
    /// The texture mirrored by `flip` (SDL_RendererFlip bits), made when first asked for:
    /// a mirrored copy draws the pixels SDL's flipping copy would, without the temporary
    /// images that one makes every time. Null without a renderer.
    SDL_Texture* Mirrored(int flip);
    /// The texture as a second SDL texture that is always copied without blending, for the
    /// wholly opaque rows of a partly clear image; made when first asked for, null without
    /// a renderer.
    SDL_Texture* Unblended();
    int width = 0, height = 0;
    SDL_Texture* sdl = nullptr;     // on the current renderer; null while there is none
    SDL_Surface* pixels = nullptr;  // ARGB8888, kept for reads (tile sheets, fonts)
    /// Point (nearest-neighbour) filtering, the pixel-art default; false filters linearly.
    bool pointFilter() const { return pointFilter_; }
    void SetPointFilter(bool point);
    /// Every pixel is either fully transparent or fully opaque (pixel art, fonts).
    bool binaryAlpha = false;

private:
    bool pointFilter_ = true;
    void CreateOn(SDL_Renderer* renderer);
    void ReleaseCopies();
    SDL_Texture* mirrored_[3] = {};  // horizontal, vertical, both
    SDL_Texture* unblended_ = nullptr;
};

/// A rectangle of a texture with a pivot; cached by path. "sprites/hero.png" is the whole
/// image; "sprites/hero.png#N" is cell N (row-major) of the grid given by the sidecar
/// "sprites/hero.png.json":
///   {"cell": [w, h], "pivot": [px, py]}   (pivot 0..1 from the bottom left; default centre)
/// The sidecar is needed for "#N"; for the whole image it is optional and gives the pivot.
class Sprite : public Asset {
public:
    static Sprite* Load(std::string_view path);
    Texture* texture = nullptr;
    int x = 0, y = 0, w = 0, h = 0;  // pixels, y down in the image
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 16;
    /// Every pixel of the rectangle is fully clear: drawing it changes nothing (the last
    /// frame of a wipe that has opened).
    bool transparent = false;
    /// How clear or opaque each row of the rectangle is, top row first.
    std::vector<RowKind> rows;
    /// Size in world units.
    Vec2 size() const { return {w / pixelsPerUnit, h / pixelsPerUnit}; }
};

/// Draws a sprite at its object's transform.
class SpriteRenderer : public Component {
    NB_COMPONENT(SpriteRenderer)
public:
    Sprite* sprite = nullptr;
    Color color;
    bool flipX = false;
    bool flipY = false;
    /// Layer name from the sorting-layer table, then order within it; higher draws later.
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    /// Repeating texture drawn over `tileSize` world units from the object's position (the
    /// sprite's pivot places the whole area), scrolled by `textureOffset` in repeats of the
    /// texture (it wraps; whole texels); for parallax layers. Tiled areas ignore rotation
    /// and flips.
    bool tiled = false;
    Vec2 tileSize{1, 1};
    Vec2 textureOffset;
    /// "none", or "visibleInsideMask": drawn only inside the active SpriteMasks.
    std::string maskInteraction = "none";

    /// True when the sprite's bounds overlapped the camera's view in the last drawn frame.
    bool isVisible() const { return visible_; }
    /// World-space bounds (of the sprite or the tiled area).
    void WorldBounds(Vec2& min, Vec2& max) const;
    /// Draws into the view at whole reference pixels (the renderer calls it, in order).
    void DrawWorld(const struct DrawContext& ctx) const;

    void OnDisable() override { visible_ = false; }

private:
    friend class Renderer;
    bool visible_ = false;
};

/// The view into the world. The main camera is the first active Camera in scene order.
class Camera : public Component {
    NB_COMPONENT(Camera)
public:
    Color backgroundColor{0.53f, 0.81f, 0.92f, 1};
    /// World units from the centre to the top of the view. Scene data only: the pixel-perfect
    /// view is always 180 reference px high at 16 px per unit (5.625).
    float orthographicSize = 5.625f;

    /// The main camera: the first active and enabled Camera in scene order, or null.
    static Camera* Main(const World& world);

    /// Screen pixels (origin top left, as the platform reports touches) to viewport
    /// coordinates (0..1, origin bottom left) of the area the camera draws to.
    Vec2 ScreenToViewportPoint(Vec2 screen) const;
    Vec2 ViewportToScreenPoint(Vec2 viewport) const;
    Vec2 ViewportToWorldPoint(Vec2 viewport) const;
    Vec2 WorldToViewportPoint(Vec2 world) const;
    /// The world rectangle the camera draws: the reference view (20 x 11.25 units, wider on
    /// wide outputs) centred on the camera, its corner snapped to whole reference pixels.
    void ViewRect(Vec2& min, Vec2& max) const;
};

/// Renders at a reference resolution and magnifies by a whole-number pixel ratio.
class PixelPerfectCamera : public Component {
    NB_COMPONENT(PixelPerfectCamera)
public:
    int assetsPPU = 16;
    int refResolutionX = 320;
    int refResolutionY = 180;
    /// The current whole-number magnification of the reference view on the screen.
    int pixelRatio() const;
};

/// A rectangle of `size` world units (times the object's scale) centred on its object, in
/// which sprites with maskInteraction "visibleInsideMask" show.
class SpriteMask : public Component {
    NB_COMPONENT(SpriteMask)
public:
    Vec2 size{1, 1};
};

struct RendererOptions {
    bool headless = false;
    int windowWidth = 1280;
    int windowHeight = 720;
    std::string title = "Nibbet";
    bool fullscreen = false;
};

/// Draws the world and the UI. Headless, it draws into a software surface of the same size
/// as a window would have, so screenshots and visibility flags work everywhere.
class Renderer {
public:
    explicit Renderer(const RendererOptions& options);
    ~Renderer();

    /// Draws every visible sprite, tile layer, particle system and the UI of the world, and
    /// sets each sprite renderer's visible flag. Allocates nothing once its lists have grown.
    void Draw(World& world);
    /// Magnifies the last drawn view onto the output and draws the UI over it. Windowed this
    /// happens in every Draw; headless only when a picture of the output is wanted.
    void Compose();
    /// Presents the last drawn frame on the window (no-op headless).
    void Present();
    /// Writes the last drawn frame (output size) as PNG; call it before Present(), which
    /// may discard the window's back buffer. Returns false on failure.
    bool SavePng(const std::string& file);
    /// Writes the camera's reference view (the middle 320 x 180 of a wide one) magnified to
    /// width x height as PNG.
    bool SaveViewPng(const std::string& file, int width, int height) const;

    /// Output size in pixels (window or headless surface).
    int outputWidth() const;
    int outputHeight() const;
    /// Whole-number magnification of the reference view and the rectangle it fills; the
    /// view's width follows the output (ViewWidthFor).
    int pixelRatio() const { return pixelRatio_; }
    int viewX() const { return viewX_; }
    int viewY() const { return viewY_; }
    int referenceWidth() const { return refW_; }
    int referenceHeight() const { return refH_; }
    void OnWindowResized();
    /// Switches the window between fullscreen (the desktop's resolution) and a window.
    void ToggleFullscreen();

    SDL_Renderer* sdl() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    bool headless() const { return headless_; }
    /// Presenting waits for the display's refresh (a renderer that can, in a window).
    bool vsync() const { return vsync_; }
    /// The display's refresh rate in frames per second (60 when it does not say).
    int refreshRate() const;

    struct Impl;

private:
    void UpdateGeometry();
    /// Makes the view's target (and its copy) `width` reference pixels wide.
    void ResizeView(int width);
    /// The surface a software renderer draws the output into, or null for a GPU renderer.
    SDL_Surface* SoftwareOutput() const;
    /// Reads the drawn view for magnifying it into `out` (the software output); false when
    /// `out` cannot take it that way.
    bool ReadView(SDL_Surface* out);
    /// Writes the view read last magnified (and black bars) straight into `out`, locked.
    void MagnifyInto(SDL_Surface* out);

    bool headless_;
    bool vsync_ = false;
    bool software_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;     // headless target
    SDL_Texture* view_ = nullptr;        // reference-resolution target
    SDL_Surface* viewPixels_ = nullptr;  // the view read back, for magnifying it in software
    int refW_ = kReferenceWidth, refH_ = kReferenceHeight;
    int pixelRatio_ = 1, viewX_ = 0, viewY_ = 0;
    std::unique_ptr<Impl> impl_;
    World* pendingCompose_ = nullptr;  // drawn view not yet magnified onto the output
};

/// Anything besides SpriteRenderer that draws into the world view implements this and is
/// found on active objects (tile layers, particle systems).
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual int SortingLayerIndex() const = 0;
    virtual int SortingOrder() const = 0;
    virtual void DrawWorld(struct DrawContext& ctx) = 0;
};

/// What a Drawable needs to draw: the SDL renderer (its target is the reference view) and
/// the world-to-view mapping. viewMin lies on whole reference pixels, so rounding a mapped
/// point keeps art on the pixel grid.
struct DrawContext {
    SDL_Renderer* renderer;
    Vec2 viewMin, viewMax;  // world rectangle in view
    /// World point to reference-view pixel (y down).
    float ToPixelX(float wx) const { return (wx - viewMin.x) * 16.0f; }
    float ToPixelY(float wy) const { return (viewMax.y - wy) * 16.0f; }
};

/// Rounds to the nearest whole pixel (halves up), the same way everywhere so art lines up.
inline float SnapPixel(float v) { return std::floor(v + 0.5f); }
/// Sets a texture's colour and alpha modulation from a colour (channels clamped to 0..1).
void TintTexture(SDL_Texture* texture, Color color);
/// A colour whose alpha rounds to 0 leaves every pixel it is blended over as it was.
bool Invisible(Color color);
/// Sets the renderer's draw colour from a colour, blending by its alpha.
void SetDrawColor(SDL_Renderer* renderer, Color color);

/// The largest whole magnification of a reference view that fits the output (at least 1).
int PixelRatioFor(int outputWidth, int outputHeight, int referenceWidth, int referenceHeight);

/// The reference view's width for an output: 320 px at 16:9 and narrower (letterboxed as
/// ever); on wider outputs the view keeps its height and grows to the output's width at the
/// whole-number ratio 320 x 180 has there (up to kWidestView), so a phone's picture shows
/// more of the level instead of bars.
int ViewWidthFor(int outputWidth, int outputHeight);

/// Index of a sorting layer name in the project's sorting-layer table (0 when unknown).
int SortingLayerIndex(const std::string& name);
void SetSortingLayers(std::vector<std::string> names);

}  // namespace nb
