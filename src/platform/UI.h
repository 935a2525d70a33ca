#pragma once
// The UI canvas: elements placed in canvas pixels relative to an anchor of their parent's
// rectangle, drawn after the world on the whole output.
//
// A canvas covers the game picture (never the black bars around it). It measures picture
// size / scaleFactor canvas pixels, and one canvas pixel is drawn as scaleFactor output pixels.
// The game sets scaleFactor to the camera's pixel ratio, so a canvas pixel is a reference
// pixel: the canvas is 320 x 180 on a 1280 x 720 screen at ratio 4 (wider, as the view, on
// screens wider than 16:9), and UI art is as crisp as the world's. Rectangles are rounded to
// whole canvas pixels.
#include <string>
#include <string_view>
#include <vector>

#include "common/Vec.h"
#include "platform/Asset.h"
#include "platform/Reflect.h"
#include "platform/Types.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Color;

namespace nb {

class Sprite;
struct Unmagnified;

/// Marks the root object of a canvas and sets its magnification.
class CanvasScaler : public Component {
    NB_COMPONENT(CanvasScaler)
public:
    /// Output pixels per canvas pixel (values <= 0 count as 1).
    float scaleFactor = 1;
    float scale() const { return scaleFactor > 0 ? scaleFactor : 1; }
    /// Canvas size in canvas pixels: the game picture (1280 x 720 without a renderer) / scale.
    Vec2 canvasSize() const;
    /// Screen pixels (origin top left, as the input reports) to canvas pixels (origin bottom
    /// left of the picture), and back.
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
};

struct UIDrawContext;

/// Every UI element: a rectangle in canvas pixels. `anchor` is a point of the parent's
/// rectangle (0..1, origin bottom left) and `position` the offset of the element's pivot
/// from it. The parent is the nearest UIElement on an ancestor object, else the canvas.
class UIElement : public Component {
    NB_COMPONENT(UIElement)
public:
    Vec2 anchor{0.5f, 0.5f};
    Vec2 position;
    Vec2 size{16, 16};
    Vec2 pivot{0.5f, 0.5f};
    /// The width is the parent's width plus size.x (0: exactly the parent's), so that lines
    /// and fades across the picture follow its width, which grows on wide screens.
    bool stretchWidth = false;
    /// Drawing order, added to the parent element's: higher draws later; equal orders draw
    /// in scene order (parents before children).
    int sortingOrder = 0;
    /// Canvas-pixel rectangle (origin bottom left of the canvas) after parents' offsets.
    void CanvasRect(Vec2& min, Vec2& max) const;
    /// The canvas the element is on (the nearest CanvasScaler on its object or above), or null.
    CanvasScaler* canvas() const;
    /// Whether a screen point (pixels, y down, as the input reports presses) lies inside the
    /// element's rectangle; false off a canvas.
    bool ContainsScreenPoint(Vec2 screen) const;
    /// sortingOrder plus the parent elements'.
    int EffectiveSortingOrder() const;
    /// Draws the element. On the picture before its magnification (ctx.unmagnified) an
    /// element draws only what gives the same output pixels there, and returns false,
    /// having drawn nothing, when it cannot: it is then drawn on the output.
    virtual bool DrawUI(const UIDrawContext& ctx) { return true; }
};

/// Shows a sprite stretched over the rectangle (or fitted in it, centred, with
/// preserveAspect), tinted by `color`; without a sprite it fills the rectangle with `color`.
class Image : public UIElement {
    NB_COMPONENT(Image)
public:
    Sprite* sprite = nullptr;
    Color color;
    bool preserveAspect = false;
    bool DrawUI(const UIDrawContext& ctx) override;
};

/// A bitmap pixel font: a PNG of glyph cells plus "fonts/NAME.json":
///   {"image": "fonts/pixel.png", "cell": [w, h], "first": 32, "columns": 16,
///    "advance": {"i": 2, ...}, "defaultAdvance": 6, "lineHeight": 8}
/// Glyph n (character first + n) is cell n, row-major. An advance includes the spacing after
/// the glyph; characters without a cell draw nothing and advance by defaultAdvance.
class Font : public Asset {
public:
    static Font* Load(std::string_view path);
    Sprite* sheet = nullptr;  // whole image
    int cellW = 8, cellH = 8, first = 32, columns = 16, lineHeight = 9, defaultAdvance = 6;
    std::vector<int> advance;  // per glyph from `first`
    int Advance(char c) const;
    /// Width in font pixels of the widest line ('\n' separates lines).
    int MeasureWidth(std::string_view text) const;
    /// Takes the next line off the front of `rest`: up to its '\n', or, with `maxWidth` > 0,
    /// as many whole words as fit that many font pixels (a word wider than that stands alone).
    /// The '\n' or the space the line breaks at is consumed.
    std::string_view NextLine(std::string_view& rest, int maxWidth) const;
    /// Glyph cell of a character, or -1 when the sheet has none.
    int Glyph(char c) const;
};

/// Text in a bitmap font; lines separated by '\n'.
class Text : public UIElement {
    NB_COMPONENT(Text)
public:
    std::string text;
    Font* font = nullptr;
    Color color;
    /// "left", "center" or "right" within the rectangle; the block of lines is centred
    /// vertically.
    std::string alignment = "left";
    /// Whole-number magnification of the glyphs.
    int scale = 1;
    /// Breaks lines between words to fit the rectangle's width. Wrapped text starts at the top
    /// of the rectangle, so text typed out letter by letter never moves the lines above.
    bool wrap = false;
    bool DrawUI(const UIDrawContext& ctx) override;

private:
    struct Glyph {
        int srcX, srcY, srcW, srcH;
        float x, y, w, h;  // output pixels
    };
    // Laid out once, again only when something it depends on changes.
    void LayOut(const UIDrawContext& ctx, Vec2 min, Vec2 max);
    bool DrawUnmagnified(const Unmagnified& to, SDL_Renderer* renderer, SDL_Color tint) const;
    std::vector<Glyph> glyphs_;
    std::string laidText_, laidAlignment_;
    const Font* laidFont_ = nullptr;
    int laidScale_ = 0;
    bool laidWrap_ = false;
    Vec2 laidMin_, laidMax_;
    float laidCanvasScale_ = 0, laidHeight_ = 0, laidOriginX_ = 0;
};

/// A pressable element: a UI press (Input::uiPressed) inside its rectangle calls, in order,
/// each "PATH:Operation" of onClick: the registered operation on every component of the
/// object at PATH (World::FindPath from the button's object) that has it. An entry that
/// names no object or no operation is logged once and skipped.
class Button : public UIElement {
    NB_COMPONENT(Button)
public:
    std::vector<std::string> onClick;
    /// Keys and gamepad buttons that press it too (as "left", "pad_a").
    std::vector<KeyName> keys;
    bool interactable = true;
    void Update() override;
    /// Runs the calls as a press would.
    void Press();
};

/// Where UI draws: the output, `scale` output pixels per canvas pixel, canvas x from the
/// picture's left edge and y up from its bottom edge.
struct UIDrawContext {
    SDL_Renderer* renderer;
    float scale;
    /// Output y (down) of the picture's bottom edge.
    float outputHeight;
    /// The output's pixels when a software renderer draws it (null otherwise), for the
    /// elements that write them faster themselves.
    SDL_Surface* surface = nullptr;
    /// Output x of the picture's left edge.
    float originX = 0;
    /// The picture before it is magnified onto the output (software only), while the UI
    /// that lands on its squares is drawn there; null when drawing on the output.
    const Unmagnified* unmagnified = nullptr;
    struct Rect {
        float x, y, w, h;  // output pixels, y down
    };
    /// The output rectangle of a canvas rectangle, its corners rounded to whole canvas pixels.
    Rect ToOutput(Vec2 min, Vec2 max) const;
};

/// Output pixels of the game picture (x, y from the top left, width, height).
struct PictureRect {
    int x = 0, y = 0, w = 1280, h = 720;
};

/// The UI of a frame: every active, enabled UI element on an active canvas, drawn onto the
/// picture, clipped to it, by EffectiveSortingOrder then scene order. Allocates nothing once
/// its lists have grown.
class CanvasDrawing {
public:
    /// Finds the elements to draw and their order.
    void Collect(World& world);
    /// Draws the collected elements from the `first` on, with the context of each one's
    /// canvas. On the picture before its magnification (`unmagnified`) it stops at the first
    /// element that cannot be drawn there. Returns how many elements are drawn so far.
    size_t Draw(SDL_Renderer* renderer, PictureRect picture, SDL_Surface* surface,
                const Unmagnified* unmagnified, size_t first);

private:
    struct Item {
        int order, sequence;
        UIElement* element;
        const CanvasScaler* canvas;
    };
    std::vector<GameObject*> objects_;
    std::vector<Item> items_;
};

}  // namespace nb
