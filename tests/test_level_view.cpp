// What a level shows around its hero: the camera keeps its view inside the level's map
// wherever the hero goes, the backgrounds fill every view it can take, the entry wipe and the
// exit's curtain cover the whole picture (at 16:9 and at the widest view a phone-shaped screen
// shows), and a hero who ends up below the map, however deep, is caught by the floor under it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawingFixture.h"
#include "common/SceneIndex.h"
#include "objects/camera/CameraBounds.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/World.h"
#include "player/PlayerHealth.h"
#include "story/WisdomToothNode07.h"

namespace nb {
namespace {

constexpr float kPixel = 1.0f / 16;

std::vector<int> LevelScenes() {
    Engine probe(EngineOptions{.headless = true});
    std::vector<int> levels;
    for (int index = 4; index <= 22; ++index)
        if (probe.world().HasScene(index)) levels.push_back(index);
    return levels;
}

/// The output sizes the views are checked at: 16:9, and one that shows the widest view.
struct Screen {
    int width, height;
};
constexpr Screen kScreens[] = {{1280, 720}, {2592, 1080}};

std::string Named(int buildIndex, Screen screen) {
    return "build index " + std::to_string(buildIndex) + " at " + std::to_string(screen.width) +
           "x" + std::to_string(screen.height);
}

/// A level scene, headless, with its hero moved by hand.
class LevelView {
public:
    explicit LevelView(int buildIndex, Screen screen = kScreens[0])
        : engine_(EngineOptions{.headless = true,
                                .seed = 1,
                                .windowWidth = screen.width,
                                .windowHeight = screen.height}) {
        world().LoadSceneNow(buildIndex);
        hero = world().FindPath(nullptr, "/Hero");
        camera = world().FindPath(nullptr, "/Hero/CameraRig/Camera")->GetComponent<Camera>();
        CameraBounds::MapBounds(*world().FindPath(nullptr, "/Level"), mapMin, mapMax);
        engine_.Frame();
    }
    World& world() { return engine_.world(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Frame();
    }
    void PutHero(Vec2 at) {
        hero->transform().SetPosition({at.x, at.y, 0});
        engine_.Frame();
    }
    void View(Vec2& min, Vec2& max) const { camera->ViewRect(min, max); }

    GameObject* hero;
    Camera* camera;
    Vec2 mapMin, mapMax;

private:
    Engine engine_;
};

// Far past each corner and edge of the map, and its middle.
std::vector<Vec2> ExtremesOf(const LevelView& v) {
    const float l = v.mapMin.x - 40, r = v.mapMax.x + 40, b = v.mapMin.y - 40, t = v.mapMax.y + 40;
    const Vec2 mid{(v.mapMin.x + v.mapMax.x) / 2, (v.mapMin.y + v.mapMax.y) / 2};
    return {{l, b}, {l, t}, {r, b}, {r, t}, {l, mid.y}, {r, mid.y}, {mid.x, b}, {mid.x, t}, mid};
}

TEST(LevelView, TheCameraKeepsItsViewInsideTheMap) {
    for (int index : LevelScenes())
        for (Screen screen : kScreens) {
            SCOPED_TRACE(Named(index, screen));
            LevelView v(index, screen);
            Vec2 min, max;
            v.View(min, max);
            ASSERT_FLOAT_EQ(max.x - min.x, ViewWidthFor(screen.width, screen.height) * kPixel);
            ASSERT_LE(max.x - min.x, v.mapMax.x - v.mapMin.x)
                << "every level is wider than the view";
            ASSERT_LE(max.y - min.y, v.mapMax.y - v.mapMin.y) << "and taller";
            for (Vec2 at : ExtremesOf(v)) {
                SCOPED_TRACE(::testing::Message() << "hero at " << at.x << ", " << at.y);
                v.PutHero(at);
                v.View(min, max);
                EXPECT_GE(min.x, v.mapMin.x - kPixel / 2);
                EXPECT_GE(min.y, v.mapMin.y - kPixel / 2);
                EXPECT_LE(max.x, v.mapMax.x + kPixel / 2);
                EXPECT_LE(max.y, v.mapMax.y + kPixel / 2);
            }
        }
}

TEST(LevelView, TheCameraFollowsTheHeroAwayFromTheEdges) {
    for (int index : LevelScenes()) {
        SCOPED_TRACE("build index " + std::to_string(index));
        LevelView v(index);
        const Vec3 start = v.hero->transform().position();
        v.PutHero({start.x + 8, start.y + 2});  // in the air over the first stretch
        const Vec3 hero = v.hero->transform().position();
        const Vec3 camera = v.camera->transform().position();
        EXPECT_NEAR(camera.x, hero.x, kPixel);
        EXPECT_NEAR(camera.y, hero.y, kPixel);
    }
}

// Every pixel of the view lies on some background layer (sampled every 4 pixels and along
// the far edges; layers are drawn on whole pixels, so half a pixel of rounding is no hole).
void ExpectCovered(const std::vector<const SpriteRenderer*>& layers, Vec2 min, Vec2 max) {
    int holes = 0;
    auto covered = [&](float x, float y) {
        for (const SpriteRenderer* layer : layers) {
            Vec2 lo, hi;
            layer->WorldBounds(lo, hi);
            const float e = kPixel / 2;
            if (x >= lo.x - e && x <= hi.x + e && y >= lo.y - e && y <= hi.y + e) return true;
        }
        return false;
    };
    const float step = 4 * kPixel;
    for (float y = min.y; y <= max.y + step / 2; y += step)
        for (float x = min.x; x <= max.x + step / 2; x += step)
            if (!covered(std::min(x, max.x), std::min(y, max.y)) && holes++ == 0)
                ADD_FAILURE() << "no background at " << x << ", " << y;
    EXPECT_EQ(holes, 0) << "points of the view without background";
}

TEST(LevelView, BackgroundsCoverEveryViewTheCameraCanTake) {
    for (int index : LevelScenes())
        for (Screen screen : kScreens) {
            SCOPED_TRACE(Named(index, screen));
            LevelView v(index, screen);
            // The layered backgrounds keep their layers in children, the castle wall on itself.
            GameObject* background = v.world().FindPath(nullptr, "/Background");
            ASSERT_NE(background, nullptr);
            std::vector<const SpriteRenderer*> layers;
            if (auto* wall = background->GetComponent<SpriteRenderer>()) layers.push_back(wall);
            for (const Transform* t : background->transform().children())
                if (auto* r = t->gameObject()->GetComponent<SpriteRenderer>()) layers.push_back(r);
            for (Vec2 at : ExtremesOf(v)) {
                SCOPED_TRACE(::testing::Message() << "hero at " << at.x << ", " << at.y);
                v.PutHero(at);
                Vec2 min, max;
                v.View(min, max);
                ExpectCovered(layers, min, max);
            }
        }
}

TEST(LevelView, TheEntryWipeStartsShutOverTheWholePicture) {
    for (Screen screen : kScreens) {
        SCOPED_TRACE(Named(SceneIndex::OfLevel(1), screen));
        LevelView v(SceneIndex::OfLevel(1), screen);
        Renderer& r = v.world().renderer();
        ASSERT_EQ(r.viewX(), 0) << "the picture fills the width";
        const uint32_t shut = drawing::PixelAt(r, screen.width / 2, screen.height / 2);
        int uncovered = 0;
        for (int y = 0; y < screen.height; y += 45)
            for (int x = 0; x < screen.width; x += 45)
                uncovered += drawing::PixelAt(r, x, y) != shut;
        uncovered += drawing::PixelAt(r, screen.width - 1, screen.height - 1) != shut;
        EXPECT_EQ(uncovered, 0);
    }
}

template <class T>
const T* FirstComponent(const World& world) {
    std::vector<GameObject*> all;
    world.AllObjects(all);
    for (const GameObject* o : all)
        if (const T* c = o->GetComponent<T>()) return c;
    return nullptr;
}

TEST(LevelView, TheExitCurtainCoversTheWholeViewOnceClosed) {
    const Sprite* closed = Sprite::Load("sprites/exit_wipe.png#7");
    for (int index : LevelScenes())
        for (Screen screen : kScreens) {
            SCOPED_TRACE(Named(index, screen));
            LevelView v(index, screen);
            v.Frames(60);  // past the entry wipe
            GameObject* exit = v.world().FindPath(nullptr, "/Level/Objects/Exit");
            ASSERT_NE(exit, nullptr);
            // The tutorial's exit waits under the map until its last lesson brings it up.
            if (const auto* lesson = FirstComponent<WisdomToothNode07>(v.world()))
                exit->transform().SetPosition(lesson->exitPos);
            GameObject* trigger = v.world().FindPath(exit, "PortalTrigger");
            const auto* curtain = v.world().FindPath(exit, "Wipe")->GetComponent<SpriteRenderer>();
            // The hero stands still in the opened portal until the curtain has closed.
            v.PutHero(trigger->transform().position().xy() + Vec2{0, 0.6f});
            v.Frames(30);
            trigger->SetActive(true);
            for (int i = 0; i < 300 && curtain->sprite != closed; ++i) v.Frames(1);
            ASSERT_EQ(curtain->sprite, closed) << "the curtain closes";
            Vec2 view[2], drawn[2];
            v.View(view[0], view[1]);
            curtain->WorldBounds(drawn[0], drawn[1]);
            EXPECT_LE(drawn[0].x, view[0].x);
            EXPECT_LE(drawn[0].y, view[0].y);
            EXPECT_GE(drawn[1].x, view[1].x);
            EXPECT_GE(drawn[1].y, view[1].y);
        }
}

TEST(LevelView, AHeroBelowTheMapIsCaughtHoweverDeepOrWide) {
    for (int index : LevelScenes()) {
        SCOPED_TRACE("build index " + std::to_string(index));
        // Each from a fresh start: a hero moved while standing takes the spot it was moved to
        // as its next respawn point.
        for (int i = 0; i < 4; ++i) {
            LevelView v(index);
            v.Frames(60);  // past the entry wipe, the hero standing at its start
            const float mid = (v.mapMin.x + v.mapMax.x) / 2;
            const Vec2 below[] = {{mid, v.mapMin.y - 3},
                                  {mid, v.mapMin.y - 150},
                                  {v.mapMin.x - 10, v.mapMin.y - 1},
                                  {v.mapMax.x + 10, v.mapMin.y - 20}};
            SCOPED_TRACE(::testing::Message() << "hero at " << below[i].x << ", " << below[i].y);
            auto* health = v.hero->GetComponent<PlayerHealth>();
            v.PutHero(below[i]);
            v.Frames(3);
            EXPECT_EQ(health->health, 4) << "fell on without a floor";
        }
    }
}

}  // namespace
}  // namespace nb
