#pragma once
// The UI canvas: elements placed in reference pixels (320 x 180) relative to an anchor on
// the screen, drawn after the world and magnified by the canvas scaler's factor.
#include <string>
#include <string_view>
#include <vector>

#include "common/Vec.h"
#include "platform/Asset.h"
#include "platform/Reflect.h"
#include "platform/Types.h"

namespace nb {

class Sprite;

/// Magnification of the UI; `scaleFactor` is set by the game to the camera's pixel ratio.
class CanvasScaler : public Component {
    NB_COMPONENT(CanvasScaler)
public:
    float scaleFactor = 1;
};

/// Every UI element: a rectangle in canvas pixels. `anchor` is a point of the canvas
/// (0..1, origin bottom left); `position` the offset of the element's pivot from it.
class UIElement : public Component {
    NB_COMPONENT(UIElement)
public:
    Vec2 anchor{0.5f, 0.5f};
    Vec2 position;
    Vec2 size{16, 16};
    Vec2 pivot{0.5f, 0.5f};
    int sortingOrder = 0;
    /// Canvas-pixel rectangle (origin bottom left of the canvas) after parents' offsets.
    void CanvasRect(Vec2& min, Vec2& max) const;
    virtual void DrawUI(struct UIDrawContext& ctx) {}
};

class Image : public UIElement {
    NB_COMPONENT(Image)
public:
    Sprite* sprite = nullptr;  // null fills the rectangle with `color`
    Color color;
    bool preserveAspect = false;
    void DrawUI(UIDrawContext& ctx) override;
};

/// A bitmap pixel font: a PNG of glyph cells plus "fonts/NAME.json":
///   {"image": "fonts/pixel.png", "cell": [w, h], "first": 32, "columns": 16,
///    "advance": {"i": 2, ...}, "defaultAdvance": 6, "lineHeight": 8}
class Font : public Asset {
public:
    static Font* Load(std::string_view path);
    Sprite* sheet = nullptr;  // whole image
    int cellW = 8, cellH = 8, first = 32, columns = 16, lineHeight = 9, defaultAdvance = 6;
    std::vector<int> advance;  // per glyph from `first`
    int Advance(char c) const;
    int MeasureWidth(std::string_view text) const;
};

class Text : public UIElement {
    NB_COMPONENT(Text)
public:
    std::string text;
    Font* font = nullptr;
    Color color;
    /// "left", "center" or "right" within the rectangle; vertically centred.
    std::string alignment = "left";
    /// Whole-number magnification of the glyphs.
    int scale = 1;
    void DrawUI(UIDrawContext& ctx) override;
};

/// A pressable element: a press inside its rectangle calls each target operation
/// ("op" on the components of "target") in order.
class Button : public UIElement {
    NB_COMPONENT(Button)
public:
    struct Call {
        std::string target;  // object path
        std::string op;
    };
    std::vector<std::string> onClick;  // "PATH:Operation" entries
    bool interactable = true;
    void Update() override;
    /// Runs the calls as a press would.
    void Press();
};

struct UIDrawContext {
    struct SDL_Renderer* renderer;
    float scale;        // canvas pixels -> output pixels
    float originX, originY;  // output pixel of the canvas's bottom left
    float canvasHeight;      // canvas pixels
};

/// Draws every active UI element under a CanvasScaler, in sorting order.
void DrawCanvas(World& world, UIDrawContext& base, float canvasWidth, float canvasHeight);

}  // namespace nb
