// The UI canvas: layout, fonts and text, images, sorting, and buttons calling operations.
#include <string>
#include <string_view>
#include <vector>

#include "DrawingFixture.h"
#include "platform/DataJson.h"
#include "platform/Input.h"
#include "platform/Register.h"
#include "platform/UI.h"

namespace nb {

// Counts the operations buttons call on it.
class UiTargetProbe : public Component {
    NB_COMPONENT(UiTargetProbe)
public:
    int bumps = 0;
    void Bump() { ++bumps; }
};

NB_REGISTER(UiTargetProbe, Component) { t.Op("Bump", &UiTargetProbe::Bump); }

namespace {

using namespace drawing;

struct UITest : ::testing::Test, HeadlessScene {
    AssetFolder assets;
    Input input;
    CanvasScaler* canvas = nullptr;

    void SetUp() override {
        world.SetServices(nullptr, &renderer, nullptr, &input);
        AddCamera({0, 0}, {0, 0, 0, 1});
        GameObject* c = Object("Canvas", {0, 0});
        canvas = c->AddComponent<CanvasScaler>();
        canvas->scaleFactor = 4;  // 320 x 180 canvas pixels
        world.Activate({c});
    }
    template <class T>
    T* Element(const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot,
               Transform* parent = nullptr) {
        GameObject* o = Object(name, {0, 0}, parent ? parent : &canvas->transform());
        T* e = o->AddComponent<T>();
        e->anchor = anchor;
        e->position = position;
        e->size = size;
        e->pivot = pivot;
        world.Activate({o});
        return e;
    }
    // Glyphs 'a'..'h' in 4 x 4 cells, 4 to a row, every pixel white.
    Font* TestFont() {
        std::string image = assets.Solid("glyphs.png", 16, 8, kWhite);
        return Font::Load(assets.Write("font.json", R"({"image": ")" + image + R"(",
            "cell": [4, 4], "first": 97, "columns": 4, "advance": {"a": 5, "b": 3},
            "defaultAdvance": 6, "lineHeight": 6})"));
    }
    // A canvas pixel (x right, y up) read on the output.
    uint32_t CanvasPixel(int x, int y) {
        return PixelAt(renderer, x * 4 + 1, 720 - (y + 1) * 4 + 1);
    }
};

TEST_F(UITest, FontAdvancesAndMeasuresTheWidestLine) {
    Font* f = TestFont();
    EXPECT_EQ(Font::Load(assets.At("font.json")), f);
    struct Case {
        const char* text;
        int width;
    } cases[] = {{"", 0}, {"ab", 8}, {"c", 6}, {"ab\nccc", 18}, {"ccc\nab\n", 18}, {"z!", 12}};
    for (const Case& c : cases) EXPECT_EQ(f->MeasureWidth(c.text), c.width) << c.text;
    EXPECT_EQ(f->Glyph('a'), 0);
    EXPECT_EQ(f->Glyph('h'), 7);
    EXPECT_EQ(f->Glyph('i'), -1);  // past the sheet
    EXPECT_EQ(f->Glyph('`'), -1);  // before `first`
    EXPECT_EQ(f->Glyph('\xe9'), -1);
}

TEST_F(UITest, BadFontsThrowNamingTheFile) {
    std::string image = assets.Solid("glyphs.png", 16, 8, kWhite);
    struct Case {
        std::string json, fragment;
    } cases[] = {
        {R"({"cell": [4, 4]})", "missing \"image\""},
        {R"({"image": "IMG", "cell": [4, 4], "columns": 4, "advance": {"z": 2}})",
         "'z', which has no cell"},
        {R"({"image": "IMG", "cell": [4, 4], "columns": 4, "advance": {"ab": 2}})",
         "'ab', which has no cell"},
        {R"({"image": "IMG", "cell": [4, 4], "columns": 8})", "larger than the image"},
        {R"({"image": "IMG", "cell": [0, 4], "columns": 4})", "must be positive"},
        {R"({"image": "IMG", "cell": [4, 4], "columns": 4, "lineHeight": "tall"})",
         "must be a whole number"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string json = c.json;
        if (size_t at = json.find("IMG"); at != std::string::npos) json.replace(at, 3, image);
        std::string file = assets.Write("bad" + std::to_string(n++) + ".json", json);
        try {
            Font::Load(file);
            ADD_FAILURE() << "no error";
        } catch (const DataError& e) {
            std::string what = e.what();
            EXPECT_EQ(what.rfind(file + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
        }
    }
}

TEST_F(UITest, RectanglesAnchorToTheirParentElementOrTheCanvas) {
    EXPECT_EQ(canvas->canvasSize(), (Vec2{320, 180}));
    auto* panel = Element<UIElement>("Panel", {1, 1}, {-4, -4}, {40, 20}, {1, 1});
    GameObject* plain = Object("Plain", {0, 0}, &panel->transform());  // no rectangle of its own
    world.Activate({plain});
    auto* child = Element<UIElement>("Child", {0, 0}, {2, 3}, {10, 5}, {0, 0}, &plain->transform());
    auto* centred = Element<UIElement>("Centred", {0.5f, 0.5f}, {0, 0}, {10, 6}, {0.5f, 0.5f});
    struct Case {
        const UIElement* e;
        Vec2 min, max;
    } cases[] = {
        {panel, {276, 156}, {316, 176}},
        {child, {278, 159}, {288, 164}},
        {centred, {155, 87}, {165, 93}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e->gameObject()->name);
        Vec2 min, max;
        c.e->CanvasRect(min, max);
        EXPECT_EQ(min, c.min);
        EXPECT_EQ(max, c.max);
    }
    canvas->scaleFactor = 2;  // a bigger canvas moves what is anchored to its corner
    Vec2 min, max;
    panel->CanvasRect(min, max);
    EXPECT_EQ(max, (Vec2{636, 356}));
}

TEST(UICanvas, CanvasCoversThePictureNotTheBlackBars) {
    // 1024 x 768 (4:3) shows the picture 3 times magnified, 960 x 540 from (32, 114).
    HeadlessScene screen(1024, 768);
    GameObject* c = screen.Object("Canvas", {0, 0});
    auto* scaler = c->AddComponent<CanvasScaler>();
    scaler->scaleFactor = 3;
    screen.world.Activate({c});
    EXPECT_EQ(scaler->canvasSize(), (Vec2{320, 180}));
    struct Case {
        Vec2 screen, canvas;
    } cases[] = {
        {{32, 654}, {0, 0}},       // the picture's bottom left
        {{992, 114}, {320, 180}},  // its top right
        {{512, 384}, {160, 90}},   // the middle of the screen
        {{2, 768}, {-10, -38}},    // the black bars lie outside the canvas
    };
    for (const Case& k : cases) {
        EXPECT_EQ(scaler->ScreenToCanvas(k.screen), k.canvas);
        EXPECT_EQ(scaler->CanvasToScreen(k.canvas), k.screen);
    }
    scaler->scaleFactor = 0;  // counts as 1
    EXPECT_EQ(scaler->canvasSize(), (Vec2{960, 540}));
}

TEST(UICanvas, OnAPhoneTheCanvasIsAsWideAsThePictureAndStretchedElementsSpanIt) {
    HeadlessScene phone(2340, 1080);  // 19.5:9: the picture fills it, 390 x 180 at ratio 6
    GameObject* cam = phone.Object("Camera", {0, 0});
    cam->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
    GameObject* c = phone.Object("Canvas", {0, 0});
    auto* scaler = c->AddComponent<CanvasScaler>();
    scaler->scaleFactor = 6;
    phone.world.Activate({cam, c});
    EXPECT_EQ(scaler->canvasSize(), (Vec2{390, 180}));
    EXPECT_EQ(scaler->ScreenToCanvas({2340, 0}), (Vec2{390, 180}));

    GameObject* line = phone.Object("Line", {0, 0}, &c->transform());
    auto* image = line->AddComponent<Image>();
    image->color = {1, 0, 0, 1};
    image->anchor = {0.5f, 0.5f};
    image->size = {-8, 2};  // 4 canvas pixels short of each edge
    image->stretchWidth = true;
    phone.world.Activate({line});
    Vec2 min, max;
    image->CanvasRect(min, max);
    EXPECT_EQ(min, (Vec2{4, 89}));
    EXPECT_EQ(max, (Vec2{386, 91}));
    phone.renderer.Draw(phone.world);
    EXPECT_EQ(PixelAt(phone.renderer, 4 * 6, 540), kRed);
    EXPECT_EQ(PixelAt(phone.renderer, 4 * 6 - 1, 540), kBlack);
    EXPECT_EQ(PixelAt(phone.renderer, 2340 - 4 * 6 - 1, 540), kRed);
    EXPECT_EQ(PixelAt(phone.renderer, 2340 - 4 * 6, 540), kBlack);
}

TEST_F(UITest, ImagesFillTheirRectangleOnWholeCanvasPixels) {
    auto* img = Element<Image>("Fill", {1, 1}, {-4, -4}, {40, 20}, {1, 1});
    img->color = {1, 0, 0, 1};
    renderer.Draw(world);
    // Canvas x 276..315, y 156..175 -> output columns 1104..1263, rows 16..95.
    EXPECT_EQ(PixelAt(renderer, 1104, 16), kRed);
    EXPECT_EQ(PixelAt(renderer, 1263, 95), kRed);
    EXPECT_EQ(PixelAt(renderer, 1103, 16), kBlack);
    EXPECT_EQ(PixelAt(renderer, 1264, 95), kBlack);
    EXPECT_EQ(PixelAt(renderer, 1104, 15), kBlack);
    EXPECT_EQ(PixelAt(renderer, 1104, 96), kBlack);

    // A 2:1 sprite kept to its aspect in a square: centred, rows 8 above and below stay empty.
    std::string halves =
        assets.Png("halves.png", 16, 8, [](int x, int) { return x < 8 ? kRed : kGreen; });
    img->color = Color::White();
    img->sprite = Sprite::Load(halves);
    img->size = {32, 32};
    img->preserveAspect = true;
    renderer.Draw(world);  // canvas x 284..315, y 144..175
    EXPECT_EQ(CanvasPixel(286, 160), kRed);
    EXPECT_EQ(CanvasPixel(313, 160), kGreen);
    EXPECT_EQ(CanvasPixel(286, 152), kRed);
    EXPECT_EQ(CanvasPixel(286, 151), kBlack);
    EXPECT_EQ(CanvasPixel(286, 168), kBlack);
    img->preserveAspect = false;
    renderer.Draw(world);
    EXPECT_EQ(CanvasPixel(286, 151), kRed);
    EXPECT_EQ(CanvasPixel(286, 174), kRed);
}

TEST_F(UITest, LinesBreakBetweenWordsToFitAWidth) {
    Font* f = TestFont();  // "a" 5, "b" 3, the rest (the space too) 6
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"ab ab", 22, {"ab ab"}},
        {"ab ab", 21, {"ab", "ab"}},
        {"ab ab ab", 14, {"ab", "ab", "ab"}},  // the space at the edge breaks too
        {"cccc ab", 12, {"cccc", "ab"}},       // a word wider than the width stands alone
        {"ab\nab ab", 100, {"ab", "ab ab"}},
        {"ab ab\n\nab", 0, {"ab ab", "", "ab"}},  // no width: only the line breaks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
        std::vector<std::string> lines;
        for (std::string_view rest = c.text; !rest.empty();)
            lines.emplace_back(f->NextLine(rest, c.width));
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(UITest, WrappedTextStartsAtTheTopOfItsRectangle) {
    auto* t = Element<Text>("Label", {0, 0}, {100, 100}, {20, 30}, {0, 0});
    t->font = TestFont();
    t->text = "ab ab";
    t->wrap = true;
    renderer.Draw(world);
    // Two lines from the top (y 130), 6 apart: the second word under the first.
    EXPECT_EQ(CanvasPixel(100, 129), kWhite);
    EXPECT_EQ(CanvasPixel(100, 123), kWhite);
    EXPECT_EQ(CanvasPixel(100, 130), kBlack);
    EXPECT_EQ(CanvasPixel(114, 129), kBlack) << "the second word moved down";
}

TEST_F(UITest, TextIsAlignedInItsRectangleAndCentredVertically) {
    Font* font = TestFont();
    // Rectangle x 100..140, y 100..110; "ab" is 8 px wide (advances 5 and 3).
    struct Case {
        const char* text;
        const char* alignment;
        int scale;
        int firstX, lineTop;  // canvas x of the first glyph, canvas y of the top line's top
    } cases[] = {
        {"ab", "left", 1, 100, 108},   {"ab", "center", 1, 116, 108},  {"ab", "right", 1, 132, 108},
        {"ab", "center", 2, 112, 111}, {"a\nab", "left", 1, 100, 111},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + c.alignment + " x" + std::to_string(c.scale));
        world.Clear();
        SetUp();
        auto* t = Element<Text>("Label", {0, 0}, {100, 100}, {40, 10}, {0, 0});
        t->font = font;
        t->text = c.text;
        t->alignment = c.alignment;
        t->scale = c.scale;
        renderer.Draw(world);
        int glyph = 4 * c.scale;
        EXPECT_EQ(CanvasPixel(c.firstX, c.lineTop - 1), kWhite);
        EXPECT_EQ(CanvasPixel(c.firstX + glyph - 1, c.lineTop - glyph), kWhite);
        EXPECT_EQ(CanvasPixel(c.firstX - 1, c.lineTop - 1), kBlack);
        EXPECT_EQ(CanvasPixel(c.firstX, c.lineTop), kBlack);
        EXPECT_EQ(CanvasPixel(c.firstX + glyph, c.lineTop - 1), kBlack);  // the advance's gap
    }
}

TEST_F(UITest, HigherSortingOrderDrawsOnTopAndAddsToChildren) {
    auto* red = Element<Image>("Red", {0.5f, 0.5f}, {0, 0}, {20, 20}, {0.5f, 0.5f});
    red->color = {1, 0, 0, 1};
    auto* green = Element<Image>("Green", {0.5f, 0.5f}, {0, 0}, {20, 20}, {0.5f, 0.5f});
    green->color = {0, 1, 0, 1};
    renderer.Draw(world);
    EXPECT_EQ(CanvasPixel(160, 90), kGreen);  // equal orders: scene order
    red->sortingOrder = 1;
    renderer.Draw(world);
    EXPECT_EQ(CanvasPixel(160, 90), kRed);

    // A panel's order carries its children above the red image.
    auto* panel = Element<UIElement>("Panel", {0.5f, 0.5f}, {0, 0}, {20, 20}, {0.5f, 0.5f});
    panel->sortingOrder = 2;
    green->gameObject()->transform().SetParent(&panel->transform());
    renderer.Draw(world);
    EXPECT_EQ(green->EffectiveSortingOrder(), 2);
    EXPECT_EQ(CanvasPixel(160, 90), kGreen);

    canvas->gameObject()->SetActive(false);  // an inactive canvas draws nothing
    renderer.Draw(world);
    EXPECT_EQ(CanvasPixel(160, 90), kBlack);
}

TEST_F(UITest, APressInsideAButtonCallsItsOperationsByPath) {
    GameObject* target = Object("Target", {0, 0});
    auto* probe = target->AddComponent<UiTargetProbe>();
    world.Activate({target});
    auto* button = Element<Button>("Go", {0.5f, 0.5f}, {0, 0}, {40, 20}, {0.5f, 0.5f});
    // Bad entries are logged once and skipped; the good ones still run.
    button->onClick = {"/Target:Bump",    "no colon",   "/Missing:Bump",
                       "/Target:Nothing", "@None:Bump", "/Target:Bump"};

    struct Case {
        Vec2 viewport;
        bool interactable;
        int bumps;
    } cases[] = {
        {{0.5f, 0.5f}, true, 2},     // canvas (160, 90), inside 140..180 x 80..100
        {{0.1f, 0.1f}, true, 0},     // outside
        {{0.5624f, 0.5f}, true, 2},  // canvas x 179.97: inside the right edge
        {{0.5626f, 0.5f}, true, 0},  // canvas x 180.03: past it
        {{0.5f, 0.5f}, false, 0},    // not interactable
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.viewport.x) + "," + std::to_string(c.viewport.y));
        probe->bumps = 0;
        button->interactable = c.interactable;
        input.BeginFrame();
        input.InjectUiPress(c.viewport);
        RunFrame(world, 1.0f / 60);
        EXPECT_EQ(probe->bumps, c.bumps);
    }
    probe->bumps = 0;
    input.BeginFrame();  // no press this frame
    RunFrame(world, 1.0f / 60);
    EXPECT_EQ(probe->bumps, 0);
    button->Press();  // as the registered operation "Press" would
    EXPECT_EQ(probe->bumps, 2);
}

TEST_F(UITest, AButtonsKeysPressItOncePerKeyDownWhileItIsInteractable) {
    GameObject* target = Object("Target", {0, 0});
    auto* probe = target->AddComponent<UiTargetProbe>();
    world.Activate({target});
    auto* button = Element<Button>("Up", {0.1f, 0.1f}, {0, 0}, {20, 20}, {0.5f, 0.5f});
    button->onClick = {"/Target:Bump"};
    button->keys = {{"up"}, {"pad_up"}};
    auto frame = [&](auto inject) {
        input.BeginFrame();
        inject();
        input.EndEvents();
        RunFrame(world, 1.0f / 60);
    };
    frame([&] { input.InjectKey("up", true); });
    EXPECT_EQ(probe->bumps, 1);
    frame([] {});  // held: no second press
    EXPECT_EQ(probe->bumps, 1);
    frame([&] {  // another of its keys presses it; keys not in the list do not
        input.InjectKey("up", false);
        input.InjectKey("pad_up", true);
        input.InjectKey("down", true);
    });
    EXPECT_EQ(probe->bumps, 2);
    button->interactable = false;
    frame([&] { input.InjectKey("pad_up", false); });
    frame([&] { input.InjectKey("pad_up", true); });
    EXPECT_EQ(probe->bumps, 2);
}

}  // namespace
}  // namespace nb
