/*
 * Steps a spawned group over three "OneWay" blocks for 400 frames and prints one line per frame
 * with its jump count and each member's position, vertical speed and flags.
 */
#include <cstdio>
#include "HeroEnemyFixture.h"
#include "enemies/SweetShifterGroup.h"
#include "enemies/SweetShifterMover.h"
namespace nb::test {
class DbgTest : public HeroEnemyFixture {};
TEST_F(DbgTest, G) {
    // The 0.2 taken off y is half the 0.4 height: the first block goes to 1.8, the group to 2.
    for (Vec2 step : {Vec2{10, 2}, Vec2{14, 5}, Vec2{10, 8}})
        Block({step.x, step.y - 0.2f}, {3, 0.4f}, "OneWay");
    GameObject* root = Spawn("prefabs/SweetShifterGroup.json", {10, 2});
    auto* group = root->GetComponent<SweetShifterGroup>();
    for (int i = 0; i < 400; ++i) {
        Frame();
        printf("%3d c%.2f", i, group->jumpCount);
        for (auto* m : group->sweetShifters) printf(" | %.2f %.2f v%.2f g%d j%d w%d p%d r%d", m->transform().position().x, m->transform().position().y, m->rb2d->velocity().x, m->isGrounded, m->jumped, m->isWaiting, m->isPaused, m->isMoveingRight);
        printf("\n");
    }
}
}
