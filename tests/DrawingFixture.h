#pragma once
// Shared by the drawing tests: a fresh folder of small generated assets per test, one frame
// of the world as the engine runs it, and reading back pixels of a headless renderer.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "common/Time.h"
#include "platform/Render.h"
#include "platform/World.h"

namespace nb::drawing {

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;
constexpr uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

/// A folder of its own for each test: assets are cached by path for the whole run.
class AssetFolder {
public:
    AssetFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("nb_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
                std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~AssetFolder() { std::filesystem::remove_all(dir_); }

    std::string At(const std::string& name) const { return (dir_ / name).string(); }

    /// Writes a PNG whose pixel (x, y), y down, has colour(x, y) as 0xAARRGGBB.
    std::string Png(const std::string& name, int w, int h,
                    const std::function<uint32_t(int, int)>& colour) const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = colour(x, y);
        EXPECT_EQ(IMG_SavePNG(s, At(name).c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        return At(name);
    }
    std::string Solid(const std::string& name, int w, int h, uint32_t colour) const {
        return Png(name, w, h, [colour](int, int) { return colour; });
    }
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(At(name)) << text;
        return At(name);
    }

private:
    std::filesystem::path dir_;
};

/// One frame of hooks as the engine runs them (no physics, no drawing).
inline void RunFrame(World& world, float dt) {
    Time::deltaTime = dt;
    Time::time += dt;
    world.RunStarts();
    world.RunUpdate();
    world.RunRoutines(WaitKind::Frame);
    world.RunLateUpdate();
    world.FlushDestroyed();
    ++Time::frameCount;
}

/// One output pixel of the last drawn frame, as 0xAARRGGBB.
inline uint32_t PixelAt(Renderer& r, int x, int y) {
    r.Compose();
    uint32_t p = 0;
    SDL_Rect at{x, y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(r.sdl(), &at, SDL_PIXELFORMAT_ARGB8888, &p, 4), 0);
    return p;
}

/// A headless 1280 x 720 renderer (ratio 4) serving a world.
struct HeadlessScene {
    explicit HeadlessScene(int w = 1280, int h = 720)
        : renderer(RendererOptions{true, w, h, "test"}) {
        world.SetServices(nullptr, &renderer, nullptr, nullptr);
    }
    Renderer renderer;
    World world;

    GameObject* Object(const std::string& name, Vec2 at, Transform* parent = nullptr) {
        GameObject* o = world.CreateObject(name, parent);
        o->transform().SetLocalPosition({at.x, at.y, 0});
        return o;
    }
    Camera* AddCamera(Vec2 at, Color background = {0, 0, 1, 1}) {
        GameObject* o = Object("Camera", at);
        auto* c = o->AddComponent<Camera>();
        c->backgroundColor = background;
        world.Activate({o});
        return c;
    }
    SpriteRenderer* AddSprite(const std::string& name, const std::string& sprite, Vec2 at) {
        GameObject* o = Object(name, at);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Load(sprite);
        world.Activate({o});
        return r;
    }
    /// A pixel of the reference view (x right, y down), read at the centre of its magnified
    /// block on the output.
    uint32_t ViewPixel(int x, int y) {
        int k = renderer.pixelRatio();
        return PixelAt(renderer, renderer.viewX() + x * k + k / 2,
                       renderer.viewY() + y * k + k / 2);
    }
};

}  // namespace nb::drawing
