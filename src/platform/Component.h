#pragma once
// The base of every behaviour. The engine calls the hooks below in a fixed order
// (see World): created, enabled, before first frame, physics step, every frame,
// late, disabled; plus contact and trigger events from the physics world.
#include <vector>

#include "platform/GameObject.h"
#include "platform/Routine.h"

namespace nb {

class Collider2D;
struct Collision2D;
class TypeInfo;

class Component : public RefTarget {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// Reflection: the registered type of the concrete component.
    virtual const TypeInfo& Type() const = 0;
    static const TypeInfo& StaticType();

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const { return owner_->transform(); }
    template <class T>
    T* GetComponent() const {
        return owner_->GetComponent<T>();
    }

    bool enabled() const { return enabled_; }
    /// Switching a component off calls "disabled", stops its sequences and its per-frame
    /// and per-step work; its fields keep their values.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

    // --- Hooks -------------------------------------------------------------------
    /// Once, when the object is first active after the component was built.
    virtual void Awake() {}
    /// Each time the component becomes active and enabled.
    virtual void OnEnable() {}
    /// Each time it stops being active and enabled (and before removal).
    virtual void OnDisable() {}
    /// Once, just before its first every-frame or physics-step call.
    virtual void Start() {}
    /// Every physics step (fixed length, Time::fixedDeltaTime).
    virtual void FixedUpdate() {}
    /// Every frame.
    virtual void Update() {}
    /// Every frame, after every Update and the sequences of the frame.
    virtual void LateUpdate() {}
    /// Physics contact with a solid collider of another object began / ended.
    virtual void OnCollisionEnter2D(const Collision2D& collision) {}
    virtual void OnCollisionExit2D(const Collision2D& collision) {}
    /// A collider of another object entered / stayed in / left one of this object's
    /// triggers (or this object's collider is inside another's trigger).
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerStay2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}

    // --- Timed sequences ---------------------------------------------------------
    /// Starts a sequence; its first step runs now. Ignored (and destroyed) while the
    /// component is not active and enabled.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();
    bool HasRunningCoroutines() const { return !routines_.empty(); }

private:
    friend class World;
    friend class GameObject;
    struct Slot {
        Routine::Handle root;
        RoutineId id;
        bool running = false;
        bool stopRequested = false;
    };
    void ResumeSlot(size_t index);
    void ResumeDue(WaitKind phase);
    void SetActiveAndEnabled(bool on);

    GameObject* owner_ = nullptr;
    std::vector<Slot> routines_;
    unsigned long creation_ = 0;    // order of registration with the world
    bool visitedPerFrame_ = false;  // in the world's list of components visited every frame
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable delivered and not yet undone
};

}  // namespace nb
