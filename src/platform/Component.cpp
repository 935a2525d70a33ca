/*
 * Tracks whether a component is live, meaning enabled on an active object, and runs its
 * coroutines. StartCoroutine runs the first step at once; ResumeDue later resumes those whose wait
 * is over, both through ResumeSlot. Any step may start or stop sequences or switch the component
 * off, so slots are found again by id after each one.
 */
#include "platform/Component.h"

#include <algorithm>

#include "common/Time.h"
#include "platform/Reflect.h"
#include "platform/World.h"

namespace nb {
namespace {
// Shared by all components and only counted up, so each list of slots stays in ascending id order,
// which ResumeDue relies on.
uint32_t nextRoutineId = 1;
}

Component::~Component() {
    for (auto& s : routines_)
        if (s.root) s.root.destroy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_->activeInHierarchy()) SetActiveAndEnabled(enabled);
}

void Component::SetActiveAndEnabled(bool on) {
    if (on && !live_) {
        // Set before OnEnable so that it can start coroutines, which StartCoroutine refuses while
        // live_ is false.
        live_ = true;
        OnEnable();
    } else if (!on && live_) {
        live_ = false;
        StopAllCoroutines();
        OnDisable();
    }
}

RoutineId Component::StartCoroutine(Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!live_) {
        // Release handed over the coroutine frame, so it would leak if not destroyed here.
        h.destroy();
        return {};
    }
    if (routines_.capacity() == 0) routines_.reserve(4);
    if (!visitedPerFrame_) owner_->world().VisitPerFrame(this);
    RoutineId id{nextRoutineId++};
    routines_.push_back({h, id});
    ResumeSlot(routines_.size() - 1);
    // The sequence may have ended (or been stopped) in its first step.
    for (auto& s : routines_)
        if (s.id == id) return id;
    return {};
}

void Component::ResumeSlot(size_t index) {
    // Copied out because the step may add or erase slots, after which the index and references
    // into the vector no longer hold.
    Routine::Handle root = routines_[index].root;
    RoutineId id = routines_[index].id;
    routines_[index].running = true;
    auto& promise = root.promise();
    std::coroutine_handle<> leaf = promise.leaf ? promise.leaf : std::coroutine_handle<>(root);
    leaf.resume();
    auto it = std::find_if(routines_.begin(), routines_.end(),
                           [id](const Slot& s) { return s.id == id; });
    if (it == routines_.end()) return;
    it->running = false;
    if (it->stopRequested || promise.wait == WaitKind::Done) {
        root.destroy();
        routines_.erase(it);
    }
}

void Component::StopCoroutine(RoutineId id) {
    auto it = std::find_if(routines_.begin(), routines_.end(),
                           [id](const Slot& s) { return s.id == id; });
    if (it == routines_.end()) return;
    // Destroying a coroutine while it executes is undefined, so ResumeSlot does it after the step.
    if (it->running) {
        it->stopRequested = true;  // destroyed once it suspends
        return;
    }
    it->root.destroy();
    routines_.erase(it);
}

void Component::StopAllCoroutines() {
    for (size_t i = 0; i < routines_.size();) {
        if (routines_[i].running) {
            routines_[i].stopRequested = true;
            ++i;
        } else {
            routines_[i].root.destroy();
            routines_.erase(routines_.begin() + static_cast<long>(i));
        }
    }
}

void Component::ResumeDue(WaitKind phase) {
    if (routines_.empty()) return;
    const uint32_t newest = nextRoutineId;  // sequences started during this pass wait
    for (size_t i = 0; i < routines_.size();) {
        const Slot& s = routines_[i];
        const auto& p = s.root.promise();
        bool due = false;
        if (!s.running && !s.stopRequested && s.id.value < newest) {
            if (phase == WaitKind::EndOfFrame)
                due = p.wait == WaitKind::EndOfFrame && Time::frameCount >= p.frame;
            else
                due = (p.wait == WaitKind::Seconds && Time::time + 1e-6 >= p.resumeAt) ||
                      (p.wait == WaitKind::Frame && Time::frameCount >= p.frame);
        }
        if (!due) {
            ++i;
            continue;
        }
        uint32_t id = s.id.value;
        ResumeSlot(i);
        if (!live_) return;  // the sequence switched its owner off
        // Goes on at the first id above the one just run, since the step may have erased slots.
        // With ids 5, 6, 7, if 5 ends and stops 6, then 7 is now at index 0, and a plain ++i would
        // pass over it.
        i = static_cast<size_t>(
            std::find_if(routines_.begin(), routines_.end(),
                         [id](const Slot& x) { return x.id.value > id; }) -
            routines_.begin());
    }
}

}  // namespace nb
