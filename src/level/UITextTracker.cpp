/*
 * Projects a physics body's world position onto the canvas each frame and puts the letter there.
 * Collisions raise count, Update stops the simulation once it passes 5, and DropLetter starts the
 * routine that resets the count and lets the body move again.
 */
#include "level/UITextTracker.h"

#include <vector>

#include "common/Random.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "player/SceneReference.h"

namespace nb {

NB_REGISTER(UITextTracker, Component) {
    t.Requires<Rigidbody2D>();
    t.Field("letter", &UITextTracker::letter);
    t.Field("count", &UITextTracker::count);
    t.Op("DropLetter", &UITextTracker::DropLetter);
}

void UITextTracker::Start() {
    body_ = GetComponent<Rigidbody2D>();
    camera_ = Camera::Main(gameObject()->world());
    if (SceneReference(letter, "UITextTracker", "letter")) letter->gameObject()->SetActive(true);
}

void UITextTracker::Update() {
    if (letter && camera_) {
        if (CanvasScaler* canvas = letter->canvas()) {
            // Output pixels (y down) of the body, then canvas pixels (y up) from the anchor.
            const Vec2 screen = camera_->ViewportToScreenPoint(
                camera_->WorldToViewportPoint(transform().position().xy()));
            const Vec2 size = canvas->canvasSize();
            const Vec2 at = canvas->ScreenToCanvas(screen);
            // The position is relative to the anchor: at x 500 on a canvas 800 wide with anchor
            // 0.5, it becomes 500 - 400 = 100.
            letter->position = {at.x - letter->anchor.x * size.x, at.y - letter->anchor.y * size.y};
        }
    }
    if (count > 5 && body_) body_->SetSimulated(false);
}

void UITextTracker::OnCollisionEnter2D(const Collision2D&) { ++count; }

void UITextTracker::DropLetter() { StartCoroutine(Drop()); }

Routine UITextTracker::Drop() {
    co_await WaitSeconds{Random::Range(0.0f, 0.2f)};
    // Must be reset along with the release, or the next Update would still see more than 5
    // contacts and freeze the body again.
    count = 0;
    if (body_) body_->SetSimulated(true);
}

}  // namespace nb
