// Sprites and the renderer: loading, visibility, sorting, placement, letterbox, masks, tiling.
#include <array>
#include <cmath>

#include "DrawingFixture.h"
#include "platform/DataJson.h"

namespace nb {
namespace {

using namespace drawing;

// Draws small scenes with a headless renderer and reads pixels back to check sprites, cameras and
// the output layout. The tests write solid or patterned PNGs into an AssetFolder, place them in a
// world with a camera, call Draw, and compare colours in view pixels through ViewPixel or in
// output pixels through PixelAt. The expected numbers rest on 16 pixels to a world unit, a view
// 180 rows high and normally 320 columns wide, and world y going up while rows go down. Sorting
// layers outlive a single test, so the fixture sets them back before and after.
struct RenderTest : ::testing::Test, HeadlessScene {
    AssetFolder assets;
    void SetUp() override { SetSortingLayers({"Default"}); }
    void TearDown() override { SetSortingLayers({"Default"}); }
    std::string Red() { return assets.Solid("red.png", 16, 16, kRed); }
    std::string Green() { return assets.Solid("green.png", 16, 16, kGreen); }
    // 16 x 8: red left half, green right half.
    std::string Halves(const std::string& name) {
        return assets.Png(name, 16, 8, [](int x, int) { return x < 8 ? kRed : kGreen; });
    }
};

// Gives each cell its own red level, opaque: cell 5 has 5 * 20 = 100, so 0xFF640000. The level has
// to fit in eight bits, which holds up to cell 12; the sheet below uses 0 to 7.
uint32_t CellColour(int cell) { return 0xFF000000u | static_cast<uint32_t>(cell * 20) << 16; }

TEST_F(RenderTest, SpriteCellsComeFromTheSidecarRowMajor) {
    // 4 x 2 cells of 8 x 8.
    std::string sheet =
        assets.Png("sheet.png", 32, 16, [](int x, int y) { return CellColour(y / 8 * 4 + x / 8); });
    // An 8 by 8 cell cuts the 32 by 16 sheet into four columns and two rows, counted from the top
    // left. The pivot holds for a single cell and for the whole image alike.
    assets.Write("sheet.png.json", R"({"cell": [8, 8], "pivot": [0.25, 0]})");
    Sprite* five = Sprite::Load(sheet + "#5");
    // The same path gives back the same Sprite, not an equal copy.
    EXPECT_EQ(Sprite::Load(sheet + "#5"), five);
    EXPECT_EQ(five->path(), sheet + "#5");
    // Cell 5 is in column 5 % 4 = 1 and row 5 / 4 = 1, so its corner is at texel (8, 8).
    EXPECT_EQ((std::array{five->x, five->y, five->w, five->h}), (std::array{8, 8, 8, 8}));
    EXPECT_EQ(five->pivot, (Vec2{0.25f, 0}));
    EXPECT_EQ(five->size(), (Vec2{0.5f, 0.5f}));
    const SDL_Surface* px = five->texture->pixels;
    // The pitch is in bytes, so dividing it by 4 gives the row length in 32-bit pixels.
    EXPECT_EQ(static_cast<const uint32_t*>(px->pixels)[five->y * (px->pitch / 4) + five->x],
              CellColour(5));
    Sprite* whole = Sprite::Load(sheet);
    EXPECT_EQ(whole->texture, five->texture);
    EXPECT_EQ((std::array{whole->x, whole->y, whole->w, whole->h}), (std::array{0, 0, 32, 16}));
    EXPECT_EQ(whole->pivot, (Vec2{0.25f, 0}));
    EXPECT_NE(five->texture->sdl, nullptr);  // a renderer exists
}

TEST_F(RenderTest, BadSpritesThrowNamingTheFile) {
    std::string sheet = assets.Solid("sheet.png", 16, 16, kRed);
    // A 16 by 16 image holds four such cells, 0 to 3, so #4 is the first number out of range.
    assets.Write("sheet.png.json", R"({"cell": [8, 8]})");
    assets.Solid("plain.png", 8, 8, kRed);
    assets.Solid("zero.png", 8, 8, kRed);
    assets.Write("zero.png.json", R"({"cell": [0, 8]})");
    assets.Solid("broken.png", 8, 8, kRed);
    assets.Write("broken.png.json", "{cell");
    assets.Write("text.png", "not an image");
    struct Case {
        // file is the name the message has to begin with: the sidecar when that is at fault,
        // otherwise the path as it was asked for.
        std::string path, file, fragment;
    } cases[] = {
        {"missing.png", "missing.png", "cannot read the image"},
        {"text.png", "text.png", "cannot read the image"},
        {"sheet.png#4", "sheet.png#4", "cell 4 is past the last of 4 cells"},
        {"sheet.png#x", "sheet.png#x", "not a cell number"},
        {"sheet.png#-1", "sheet.png#-1", "not a cell number"},
        {"plain.png#0", "plain.png.json", "cannot open"},
        {"zero.png#0", "zero.png.json", "cell size must be positive"},
        {"broken.png#0", "broken.png.json", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            Sprite::Load(assets.At(c.path));
            ADD_FAILURE() << "no error";
        } catch (const DataError& e) {
            std::string what = e.what();
            // Searching backwards from position 0 can match only at the very start of the message.
            EXPECT_EQ(what.rfind(assets.At(c.file) + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
        }
    }
}

TEST(RenderTextures, LoadedWithoutARendererTheyGetOneWhenItArrives) {
    AssetFolder assets;
    // This test does not use the fixture, so no renderer exists yet; the image still loads and
    // knows its size.
    Texture* t = Texture::Load(assets.Solid("early.png", 4, 4, kRed));
    EXPECT_EQ(t->sdl, nullptr);
    EXPECT_EQ(t->width, 4);
    {
        Renderer r(RendererOptions{true, 320, 180, "test"});
        // Constructing the renderer is enough: the texture is neither loaded again nor drawn in
        // between.
        EXPECT_NE(t->sdl, nullptr);
    }
    EXPECT_EQ(t->sdl, nullptr);  // released with its renderer
}

TEST_F(RenderTest, VisibleFlagIsSetEachFrameFromTheView) {
    std::string red = Red();  // 1 x 1 unit
    AddCamera({0, 0});
    // The view spans x -10..10 and y -5.625..5.625.
    struct Case {
        // The sprite's centre. It reaches half a unit to each side, so it is in view while x is
        // within 10.5 and y within 6.125 of the camera: 10.4 is in and 10.6 is out. At exactly
        // 10.5 the edges only touch, which counts as out.
        Vec2 at;
        bool visible;
    } cases[] = {{{0, 0}, true},       {{30, 0}, false},    {{10.4f, 0}, true},
                 {{10.6f, 0}, false},  {{0, -6.0f}, true},  {{0, -6.2f}, false},
                 {{-10.45f, 5}, true}, {{-10.5f, 0}, false}};
    std::vector<SpriteRenderer*> sprites;
    for (const Case& c : cases) sprites.push_back(AddSprite("S", red, c.at));
    EXPECT_FALSE(sprites[0]->isVisible());  // nothing drawn yet
    renderer.Draw(world);
    for (size_t i = 0; i < sprites.size(); ++i)
        EXPECT_EQ(sprites[i]->isVisible(), cases[i].visible)
            << cases[i].at.x << "," << cases[i].at.y;

    // The two sprites trade places, so the flag has to change in both directions and not only be
    // set.
    sprites[1]->transform().SetPosition({0, 0, 0});
    sprites[0]->transform().SetPosition({-30, 0, 0});
    renderer.Draw(world);
    EXPECT_TRUE(sprites[1]->isVisible());
    EXPECT_FALSE(sprites[0]->isVisible());

    sprites[1]->SetEnabled(false);
    // Disabling clears the flag at once, before another Draw; the Draw further down must not set
    // it again.
    EXPECT_FALSE(sprites[1]->isVisible());
    sprites[2]->gameObject()->SetActive(false);
    EXPECT_FALSE(sprites[2]->isVisible());
    renderer.Draw(world);
    EXPECT_FALSE(sprites[1]->isVisible());
    EXPECT_FALSE(sprites[2]->isVisible());

    // Sprite 4 was in view in the last frame, so a frame without a camera has to clear its flag.
    world.Find("Camera")->SetActive(false);  // no camera: nothing is on screen
    renderer.Draw(world);
    EXPECT_FALSE(sprites[4]->isVisible());
}

TEST_F(RenderTest, HigherLayerThenOrderThenLaterInSceneDrawsOnTop) {
    // Listed from back to front. The layer outweighs the order: Front at 0 covers Default at 9,
    // and Default at -5 covers Back at 5.
    SetSortingLayers({"Back", "Default", "Front"});
    std::string red = Red(), green = Green();
    struct Case {
        std::string redLayer;
        int redOrder;
        std::string greenLayer;
        int greenOrder;
        uint32_t top;
    } cases[] = {
        {"Default", 0, "Default", 0, kGreen},  // same key: scene order, green came later
        {"Default", 1, "Default", 0, kRed},
        {"Front", 0, "Default", 9, kRed},
        {"Default", -5, "Back", 5, kRed},
        {"Unknown", 0, "Back", 0, kGreen},  // unknown names sort as the first layer
        {"Unknown", 0, "Default", -3, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.redLayer + " " + std::to_string(c.redOrder) + " / " + c.greenLayer + " " +
                     std::to_string(c.greenOrder));
        // Clear removes the camera too, so each case adds it again. Red is always created before
        // green, which makes green the winner of a tie.
        world.Clear();
        AddCamera({0, 0});
        SpriteRenderer* r = AddSprite("Red", red, {0, 0});
        SpriteRenderer* g = AddSprite("Green", green, {0, 0});
        r->sortingLayer = c.redLayer;
        r->sortingOrder = c.redOrder;
        g->sortingLayer = c.greenLayer;
        g->sortingOrder = c.greenOrder;
        renderer.Draw(world);
        // Both sprites cover the centre of the view, so this pixel shows whichever is on top.
        EXPECT_EQ(ViewPixel(160, 90), c.top);
    }
}

TEST_F(RenderTest, SpritesLandOnWholeReferencePixelsMagnifiedByTheRatio) {
    std::string red = Red();
    AddCamera({0, 0});
    SpriteRenderer* s = AddSprite("S", red, {0.04f, 0});  // centre at view x 160.64
    renderer.Draw(world);
    // Left edge 152.64 rounds to 153: output columns 612..675 (ratio 4), rows 328..391.
    EXPECT_EQ(PixelAt(renderer, 611, 360), kBlue);
    EXPECT_EQ(PixelAt(renderer, 612, 360), kRed);
    EXPECT_EQ(PixelAt(renderer, 675, 360), kRed);
    EXPECT_EQ(PixelAt(renderer, 676, 360), kBlue);
    // Vertically the sprite is centred on view row 90 and covers rows 82 to 97; 82 * 4 = 328 is
    // the first output row.
    EXPECT_EQ(PixelAt(renderer, 640, 327), kBlue);
    EXPECT_EQ(PixelAt(renderer, 640, 328), kRed);
    EXPECT_EQ(PixelAt(renderer, 640, 391), kRed);
    EXPECT_EQ(PixelAt(renderer, 640, 392), kBlue);
    // Colour and alpha tint the sprite; a clear sprite shows the background.
    s->color = {1, 1, 1, 0};
    renderer.Draw(world);
    EXPECT_EQ(PixelAt(renderer, 640, 360), kBlue);
    // The tint multiplies each channel: a red texel times no red is black, while full alpha still
    // hides the background.
    s->color = {0, 1, 1, 1};
    renderer.Draw(world);
    EXPECT_EQ(PixelAt(renderer, 640, 360), kBlack);
}

TEST_F(RenderTest, FlipsAndNegativeScalesMirrorAboutThePivot) {
    std::string centred = Halves("centred.png");
    std::string left = Halves("left.png");
    // With the pivot on the left edge, mirroring moves the picture to the other side of the object
    // instead of turning it in place. Red touches the pivot, so it goes from columns 160..167 to
    // 152..159.
    assets.Write("left.png.json", R"({"pivot": [0, 0.5]})");
    AddCamera({0, 0});
    struct Case {
        std::string sprite;
        // flipX and a negative scaleX cancel out, so the case that has both expects the same
        // columns as the case with neither.
        bool flipX;
        float scaleX;
        int redAt, greenAt, emptyAt;  // view columns on row 90
    } cases[] = {
        {centred, false, 1, 155, 164, 170},  // sprite covers 152..167
        {centred, true, 1, 164, 155, 170},
        {centred, false, -1, 164, 155, 170},
        {centred, true, -1, 155, 164, 170},
        {left, false, 1, 163, 170, 155},  // pivot at the left edge: covers 160..175
        {left, true, 1, 155, 147, 165},   // mirrored about it: covers 144..159
        {left, false, -1, 155, 147, 165},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(&c - cases));
        world.Clear();
        AddCamera({0, 0});
        SpriteRenderer* s = AddSprite("S", c.sprite, {0, 0});
        s->flipX = c.flipX;
        s->transform().SetLocalScale({c.scaleX, 1, 1});
        renderer.Draw(world);
        EXPECT_EQ(ViewPixel(c.redAt, 90), kRed);
        EXPECT_EQ(ViewPixel(c.greenAt, 90), kGreen);
        EXPECT_EQ(ViewPixel(c.emptyAt, 90), kBlue);
        Vec2 min, max;
        s->WorldBounds(min, max);
        // Mirroring must not swap min and max: the width stays +1 for a negative scale as well.
        EXPECT_NEAR(max.x - min.x, 1.0f, 1e-5f);
    }
}

TEST_F(RenderTest, RotationTurnsTheSpriteAboutItsPivot) {
    std::string tall =
        assets.Png("tall.png", 16, 32, [](int, int y) { return y < 16 ? kRed : kGreen; });
    // The image is 1 by 2 units with its pivot at the middle of the bottom edge, so the turn
    // swings all of it to one side of the object.
    assets.Write("tall.png.json", R"({"pivot": [0.5, 0]})");
    AddCamera({0, 0});
    SpriteRenderer* s = AddSprite("S", tall, {0, 0});
    s->transform().SetLocalEulerAngles({0, 0, 90});  // top (red) now points left
    renderer.Draw(world);
    // The 32 pixels now run left from column 160: the green bottom half takes the nearest 16 and
    // the red top half the 16 beyond.
    EXPECT_EQ(ViewPixel(160 - 28, 90), kRed);
    EXPECT_EQ(ViewPixel(160 - 4, 90), kGreen);
    EXPECT_EQ(ViewPixel(160 + 4, 90), kBlue);
    Vec2 min, max;
    s->WorldBounds(min, max);
    // After a quarter turn the bounds have traded width and height: 2 wide and 1 high, ending at
    // the pivot.
    EXPECT_NEAR(min.x, -2, 1e-5f);
    EXPECT_NEAR(max.x, 0, 1e-5f);
    EXPECT_NEAR(min.y, -0.5f, 1e-5f);
    EXPECT_NEAR(max.y, 0.5f, 1e-5f);
}

TEST_F(RenderTest, TiledAreaRepeatsTheTextureScrolledByTheOffset) {
    std::string halves =
        assets.Png("stripe.png", 16, 16, [](int x, int) { return x < 8 ? kRed : kGreen; });
    assets.Write("stripe.png.json", R"({"pivot": [0, 0]})");
    AddCamera({0, 0});
    SpriteRenderer* s = AddSprite("S", halves, {0, 0});
    s->tiled = true;
    // The size is in world units, so the 16-pixel texture repeats twice across and fits once in
    // height.
    s->tileSize = {2, 1};  // view columns 160..191, rows 74..89
    struct Case {
        float offset;
        const char* pattern;  // one letter per 4 view columns from 160: r, g, or '.' for none
    } cases[] = {
        {0, "rrggrrgg."},
        {0.5f, "ggrrggrr."},
        {-0.25f, "grrggrrg."},  // wraps to 0.75: starts 12 texels in
        {2.5f, "ggrrggrr."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        // The offset counts whole textures, not pixels: 0.5 starts 8 of 16 texels in, on green.
        // Only the fraction matters, so 2.5 gives the same picture as 0.5.
        s->textureOffset = {c.offset, 0};
        renderer.Draw(world);
        for (int i = 0; c.pattern[i]; ++i) {
            uint32_t want = c.pattern[i] == 'r' ? kRed : c.pattern[i] == 'g' ? kGreen : kBlue;
            // Samples the second column of each group of four, away from the seams. The ninth
            // letter falls on column 193, past the area's last column 191.
            EXPECT_EQ(ViewPixel(160 + i * 4 + 1, 80), want) << "column " << 160 + i * 4 + 1;
        }
        EXPECT_EQ(ViewPixel(170, 74), ViewPixel(170, 89));  // whole rows of the area
        EXPECT_EQ(ViewPixel(170, 73), kBlue);
        EXPECT_EQ(ViewPixel(170, 90), kBlue);
    }
    Vec2 min, max;
    s->WorldBounds(min, max);
    // The bounds are those of the tiled area, 2 by 1 units, not of the single 1 by 1 texture.
    EXPECT_EQ(min, (Vec2{0, 0}));
    EXPECT_EQ(max, (Vec2{2, 1}));

    // Vertically the texture scrolls down as the offset grows; rows are laid from the bottom.
    std::string rows =
        assets.Png("rows.png", 16, 16, [](int, int y) { return y < 8 ? kRed : kGreen; });
    assets.Write("rows.png.json", R"({"pivot": [0, 0]})");
    SpriteRenderer* v = AddSprite("V", rows, {-4, 0});  // view columns 96..111, rows 58..89
    v->tiled = true;
    v->tileSize = {1, 2};
    struct Rows {
        float offset;
        const char* pattern;  // one letter per 8 view rows from 58
    } rowCases[] = {{0, "rgrg"}, {0.5f, "grgr"}};
    for (const Rows& c : rowCases) {
        SCOPED_TRACE(c.offset);
        // Half a texture is 8 rows, exactly one colour band, so red and green trade places.
        v->textureOffset = {0, c.offset};
        renderer.Draw(world);
        for (int i = 0; c.pattern[i]; ++i)
            EXPECT_EQ(ViewPixel(100, 58 + i * 8 + 3), c.pattern[i] == 'r' ? kRed : kGreen) << i;
    }
}

TEST_F(RenderTest, MaskedSpritesShowOnlyInsideActiveMasks) {
    std::string red = Red();
    AddCamera({0, 0});
    SpriteRenderer* masked = AddSprite("Masked", red, {0, 0});
    masked->maskInteraction = "visibleInsideMask";
    // A sprite without mask interaction, centred on column 160 + 48 = 208, well away from the
    // mask.
    SpriteRenderer* plain = AddSprite("Plain", red, {3, 0});
    GameObject* mask = Object("Mask", {-0.25f, 0});
    // Centred at -0.25 and 0.5 wide, the mask spans x -0.5 to 0 and so covers just the left half
    // of the masked sprite.
    mask->AddComponent<SpriteMask>()->size = {0.5f, 4};  // covers view columns 152..159
    world.Activate({mask});
    renderer.Draw(world);
    EXPECT_EQ(ViewPixel(155, 90), kRed);
    EXPECT_EQ(ViewPixel(164, 90), kBlue);
    EXPECT_EQ(ViewPixel(160 + 48, 90), kRed);  // no mask interaction: drawn whole
    EXPECT_TRUE(masked->isVisible());
    // With no active mask left, a sprite that shows only inside masks disappears entirely; it does
    // not fall back to being drawn whole.
    mask->SetActive(false);
    renderer.Draw(world);
    EXPECT_EQ(ViewPixel(155, 90), kBlue);
    EXPECT_EQ(ViewPixel(160 + 48, 90), kRed);
    (void)plain;
}

TEST_F(RenderTest, CameraBackgroundAndViewFollowTheCamera) {
    std::string red = Red();
    Camera* cam = AddCamera({5, 2}, {1, 1, 1, 1});
    AddSprite("S", red, {5, 2});
    renderer.Draw(world);
    EXPECT_EQ(ViewPixel(160, 90), kRed);
    EXPECT_EQ(ViewPixel(10, 10), kWhite);
    // One unit to the right moves the picture 16 pixels left: the sprite now covers columns 136 to
    // 151.
    cam->transform().SetPosition({6, 2, 0});  // the sprite is now 16 px left of centre
    renderer.Draw(world);
    EXPECT_EQ(ViewPixel(160, 90), kWhite);
    EXPECT_EQ(ViewPixel(144, 90), kRed);
}

TEST(RenderLetterbox, LargestWholeRatioCentredWithBlackBars) {
    struct Case {
        // The ratio is the largest whole number at which 320 by 180 fits, and never below 1. For
        // 1024 by 768 it is 3: the picture is 960 by 540, leaving (1024 - 960) / 2 = 32 and (768 -
        // 540) / 2 = 114. At 200 by 100 not even ratio 1 fits, so the offsets turn negative and
        // the picture is cropped evenly.
        int w, h, ratio, x, y;
    } cases[] = {
        {1280, 720, 4, 0, 0},  {1024, 768, 3, 32, 114},  {640, 360, 2, 0, 0},
        {1920, 1080, 6, 0, 0}, {1000, 1000, 3, 20, 230}, {200, 100, 1, -60, -40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        HeadlessScene scene(c.w, c.h);
        EXPECT_EQ(scene.renderer.outputWidth(), c.w);
        EXPECT_EQ(scene.renderer.outputHeight(), c.h);
        EXPECT_EQ(scene.renderer.pixelRatio(), c.ratio);
        EXPECT_EQ(scene.renderer.viewX(), c.x);
        EXPECT_EQ(scene.renderer.viewY(), c.y);
        GameObject* o = scene.Object("Camera", {0, 0});
        o->AddComponent<Camera>()->backgroundColor = {0, 0, 1, 1};
        auto* ppc = o->AddComponent<PixelPerfectCamera>();
        scene.world.Activate({o});
        EXPECT_EQ(ppc->pixelRatio(), c.ratio);
        scene.renderer.Draw(scene.world);
        EXPECT_EQ(scene.ViewPixel(160, 90), kBlue);
        // Only where there is a bar is there a pixel to read: with an offset of 0 or less the
        // column before the picture lies outside the output.
        if (c.x > 0) {
            EXPECT_EQ(PixelAt(scene.renderer, c.x - 1, c.h / 2), kBlack);
        }
        if (c.y > 0) {
            EXPECT_EQ(PixelAt(scene.renderer, c.w / 2, c.y - 1), kBlack);
        }
    }
}

TEST(RenderWideView, TheViewWidensPastSixteenNineUpToTheWidest) {
    struct Case {
        // For 1366 by 768 the height allows ratio 4, and 1366 / 4 gives 341 whole columns; the 2
        // pixels left over put the picture at x 1. For 3840 by 1080 the ratio is 6 and 640 columns
        // would fit, but the view stops at 432, which leaves bars of (3840 - 2592) / 2 = 624.
        int w, h, view, ratio, x, y;
    } cases[] = {
        {1280, 720, 320, 4, 0, 0},  {1920, 1080, 320, 6, 0, 0},
        {2340, 1080, 390, 6, 0, 0}, {1024, 768, 320, 3, 32, 114},  // 4:3 keeps its bars
        {1366, 768, 341, 4, 1, 24}, {2560, 1080, 426, 6, 2, 0},
        {1300, 720, 325, 4, 0, 0},  {3840, 1080, 432, 6, 624, 0},  // past the widest
        {1281, 720, 320, 4, 0, 0},  {200, 100, 320, 1, -60, -40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(ViewWidthFor(c.w, c.h), c.view);
        HeadlessScene scene(c.w, c.h);
        EXPECT_EQ(scene.renderer.referenceWidth(), c.view);
        EXPECT_EQ(scene.renderer.referenceHeight(), 180);
        EXPECT_EQ(scene.renderer.pixelRatio(), c.ratio);
        EXPECT_EQ(scene.renderer.viewX(), c.x);
        EXPECT_EQ(scene.renderer.viewY(), c.y);
        GameObject* o = scene.Object("Camera", {2, 1});
        Camera* cam = o->AddComponent<Camera>();
        cam->backgroundColor = {0, 0, 1, 1};
        scene.world.Activate({o});
        Vec2 min, max;
        cam->ViewRect(min, max);
        // 16 pixels make a unit, so a view of 390 columns shows 24.375 units; the height is always
        // 180 / 16 = 11.25.
        EXPECT_FLOAT_EQ(max.x - min.x, c.view / 16.0f);
        EXPECT_FLOAT_EQ(max.y - min.y, 11.25f);
        // The tolerance is half a view pixel, which leaves room for odd widths such as 341 that
        // have no middle column boundary.
        EXPECT_NEAR((min.x + max.x) / 2, 2, 1.0f / 32) << "centred on the camera";
        scene.renderer.Draw(scene.world);
        // A negative offset means the picture is larger than the output, so its first and last
        // columns are not there to read.
        if (c.x >= 0) {  // the picture reaches its first and last output columns
            EXPECT_EQ(PixelAt(scene.renderer, c.x, c.h / 2), kBlue);
            EXPECT_EQ(PixelAt(scene.renderer, c.x + c.view * c.ratio - 1, c.h / 2), kBlue);
        }
    }
}

TEST(RenderCamera, ScreenViewportAndWorldPointsRoundTrip) {
    HeadlessScene scene(1000, 1000);  // view at (20, 230), 960 x 540
    GameObject* o = scene.Object("Camera", {3.5f, -2});
    Camera* cam = o->AddComponent<Camera>();
    scene.world.Activate({o});
    auto near = [](Vec2 a, Vec2 b) {
        return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f;
    };
    // Screen y runs down from the top and viewport y runs up from the bottom, so the view's lower
    // left corner, (20, 230 + 540), is (0, 0).
    EXPECT_TRUE(near(cam->ScreenToViewportPoint({20, 770}), {0, 0}));
    EXPECT_TRUE(near(cam->ScreenToViewportPoint({980, 230}), {1, 1}));
    EXPECT_TRUE(near(cam->ScreenToViewportPoint({500, 500}), {0.5f, 0.5f}));
    // Points in the bars are not clamped: they come out below 0 or above 1.
    EXPECT_TRUE(near(cam->ScreenToViewportPoint({0, 0}), {-20.0f / 960, 1 + 230.0f / 540}));
    EXPECT_TRUE(near(cam->ViewportToWorldPoint({0.5f, 0.5f}), {3.5f, -2}));
    // The top left corner lies half a view from the camera: 3.5 - 10 = -6.5 and -2 + 5.625 =
    // 3.625.
    EXPECT_TRUE(near(cam->ViewportToWorldPoint({0, 1}), {-6.5f, 3.625f}));
    // The last point lies outside the view on purpose, since the conversions have to undo each
    // other there too.
    for (Vec2 v : {Vec2{0.1f, 0.9f}, Vec2{0.5f, 0.25f}, Vec2{1.2f, -0.1f}}) {
        EXPECT_TRUE(near(cam->ScreenToViewportPoint(cam->ViewportToScreenPoint(v)), v));
        EXPECT_TRUE(near(cam->WorldToViewportPoint(cam->ViewportToWorldPoint(v)), v));
    }

    World bare;  // no renderer: a default 1280 x 720 screen
    GameObject* b = bare.CreateObject("Camera");
    Camera* alone = b->AddComponent<Camera>();
    auto* ppc = b->AddComponent<PixelPerfectCamera>();
    bare.Activate({b});
    EXPECT_TRUE(near(alone->ScreenToViewportPoint({640, 360}), {0.5f, 0.5f}));
    EXPECT_TRUE(near(alone->ScreenToViewportPoint({0, 720}), {0, 0}));
    // Without a renderer the ratio reads 1, although a renderer of the same 1280 by 720 size would
    // give 4.
    EXPECT_EQ(ppc->pixelRatio(), 1);
}

TEST_F(RenderTest, SavesTheOutputAndTheMagnifiedViewAsPng) {
    std::string red = Red();
    AddCamera({0, 0});
    AddSprite("S", red, {0, 0});
    renderer.Draw(world);
    ASSERT_TRUE(renderer.SavePng(assets.At("out.png")));
    ASSERT_TRUE(renderer.SaveViewPng(assets.At("view.png"), 640, 360));
    // A path that cannot be written is reported by the return value, not by an exception.
    EXPECT_FALSE(renderer.SavePng(assets.At("no/such/folder/out.png")));
    struct Case {
        const char* file;
        int w, h;
    } cases[] = {{"out.png", 1280, 720}, {"view.png", 640, 360}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SDL_Surface* loaded = IMG_Load(assets.At(c.file).c_str());
        ASSERT_NE(loaded, nullptr);
        // The loader picks a format that suits the file, while the colour constants are compared
        // as 32-bit ARGB values, so the picture is converted first.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        EXPECT_EQ(s->w, c.w);
        EXPECT_EQ(s->h, c.h);
        auto at = [s](int x, int y) {
            return static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
        };
        EXPECT_EQ(at(c.w / 2, c.h / 2), kRed);
        EXPECT_EQ(at(2, 2), kBlue);
        // The sprite's left edge, view column 152, lands at 152 * w / 320.
        EXPECT_EQ(at(152 * c.w / 320, c.h / 2), kRed);
        // The edge falls at column 608 of the 1280-wide file and at 304 of the 640-wide one; the
        // pixel just before it has to be background in both, which shows that the magnified edge
        // is sharp.
        EXPECT_EQ(at(152 * c.w / 320 - 1, c.h / 2), kBlue);
        SDL_FreeSurface(s);
    }
}

}  // namespace
}  // namespace nb
