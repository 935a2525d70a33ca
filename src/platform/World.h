#pragma once
// The running game world: every scene object, the scene build table, and the per-frame
// dispatch of component hooks. Engine services (physics, drawing, audio, input) hang off it
// so that components reach them through their object: gameObject()->world().physics().
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Routine.h"

namespace nb {

class Component;
class Physics;
class Renderer;
class Audio;
class Input;
class BuildContext;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- Services (owned by the engine; may be null in small unit tests) -----------
    Physics& physics() const { return *physics_; }
    Renderer& renderer() const { return *renderer_; }
    Audio& audio() const { return *audio_; }
    Input& input() const { return *input_; }
    bool hasRenderer() const { return renderer_ != nullptr; }
    bool hasAudio() const { return audio_ != nullptr; }
    bool hasInput() const { return input_ != nullptr; }
    bool hasPhysics() const { return physics_ != nullptr; }
    void SetServices(Physics* p, Renderer* r, Audio* a, Input* i);

    // --- Objects -------------------------------------------------------------------
    /// Creates an (inactive-until-activated) object under parent, or at the top level.
    /// Objects created while building a scene are activated by the loader; objects created
    /// by tests are activated with Activate().
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    /// Brings freshly built subtrees in: "created" on every component of the active objects
    /// of all of them, then "enabled".
    void Activate(const std::vector<GameObject*>& roots);
    /// Removes an object and its children at once (not while its hooks run).
    void DestroyImmediate(GameObject* object) { DestroyNow(object); }
    /// Marks an object and its children for removal at the end of the frame.
    void Destroy(GameObject* object);
    /// Keeps a top-level object (and its children) across scene loads.
    void KeepOnLoad(GameObject* object);

    /// First active object with this name, in scene order.
    GameObject* Find(std::string_view name) const;
    /// First active object with this tag, in scene order.
    GameObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    /// Paths: "/A/B" from the top level ("Name#N" = N-th sibling of that name),
    /// "@Tag" / "@Tag#N" (N-th object with the tag, in scene order, inactive included),
    /// "." (from), ".." (its parent), "Child/Sub" and "../Sibling" relative to from.
    GameObject* FindPath(GameObject* from, std::string_view path) const;
    std::string PathOf(const GameObject* object) const;
    const std::vector<Transform*>& roots() const { return roots_; }
    /// Every object in scene order (depth first from the top level).
    void AllObjects(std::vector<GameObject*>& out) const;

    // --- Scenes --------------------------------------------------------------------
    /// index -> scene file (relative to the assets folder).
    void SetBuildTable(std::map<int, std::string> table) { buildTable_ = std::move(table); }
    bool HasScene(int buildIndex) const { return buildTable_.count(buildIndex) != 0; }
    /// Starts decoding the files the scene names, ahead of its load (a missing one: nothing).
    void PrefetchScene(int buildIndex);
    /// Asks for a scene; it is loaded at the start of the next frame. An index without a
    /// scene is logged and ignored.
    void LoadScene(int buildIndex);
    /// Loads at once (start-up and tests). Throws DataError for a malformed scene file.
    void LoadSceneNow(int buildIndex);
    int activeSceneIndex() const { return activeScene_; }
    bool HasPendingLoad() const { return pendingScene_ >= 0; }
    /// Numbers the scene loads: every load gets a number no earlier load in this process had,
    /// so state kept in statics sees a new load also when a second game runs in one process.
    int sceneLoads() const { return sceneLoads_; }

    // --- Pausing -------------------------------------------------------------------
    /// Holds the game from the next frame on: only the components on `keepRunning` and
    /// below get their hooks and sequences (a pause menu), the engine runs no physics step
    /// and time stands still, and every sound outside it waits where it is. A pause starts
    /// and ends between frames, so a paused game goes on exactly as if it had not paused.
    void Pause(GameObject* keepRunning);
    /// Lets everything run on from the next frame, from where it stood.
    void Resume();
    /// A pause was asked for and not ended (it may take hold only with the next frame).
    bool paused() const { return pauseWanted_; }
    /// This frame is paused (the engine asks).
    bool pausedNow() const { return pauseRoot_ != nullptr; }
    /// Starts or ends the pause asked for (the engine, at the start of a frame).
    void ApplyPause();

    // --- Frame phases (called by the engine in this order) ---------------------------
    void ApplyPendingLoad();
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunRoutines(WaitKind phase);
    void RunLateUpdate();
    void FlushDestroyed();

    // --- Called by objects and components --------------------------------------------
    void Register(Component* c);
    /// From now on the component is visited every frame (it runs a sequence).
    void VisitPerFrame(Component* c);
    /// Changes whenever objects are re-parented or components come or go.
    unsigned long structureVersion() const { return structureVersion_; }
    /// Forgets a component that was never created (see GameObject::RemoveComponent).
    void Unregister(Component* c);
    void OnParentChanged(Transform* t, Transform* oldParent);
    void RefreshActiveTree(GameObject* o) { RefreshActive(&o, 1); }
    /// Removes every object at once (end of a test, engine shutdown).
    void Clear();

private:
    void DestroyNow(GameObject* o);
    void RefreshActive(GameObject* const* tops, size_t count);
    void PresizeActivationLists();
    void CollectSubtree(GameObject* o, std::vector<GameObject*>& out) const;
    /// Whether the component gets its hooks this frame (everything, or the pause's own).
    bool Runs(const Component* c) const;
    /// Calls fn on each component visited every frame, in creation order; components listed
    /// meanwhile are visited in this pass when they come after the current one.
    template <class Fn>
    void ForEachPerFrame(Fn&& fn);
    void HoldSounds(bool hold);

    Physics* physics_ = nullptr;
    Renderer* renderer_ = nullptr;
    Audio* audio_ = nullptr;
    Input* input_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Component*> components_;  // creation order; null when removed
    /// The components with per-frame hooks or sequences: the frame phases visit only these
    /// (a coin's or a collider's component has nothing to do in them).
    std::vector<Component*> perFrame_;  // creation order; null when removed
    size_t perFrameCursor_ = 0;
    unsigned long nextCreation_ = 0;
    unsigned long structureVersion_ = 0;
    std::vector<GameObject*> pendingDestroy_;
    std::map<int, std::string> buildTable_;
    int activeScene_ = -1;
    int sceneLoads_ = 0;
    static inline int loadsInProcess_ = 0;
    struct RefreshScratch {
        std::vector<GameObject*> all, turnedOn, turnedOff;
    };
    std::deque<RefreshScratch> refreshScratch_;  // one per nesting depth (deque: stays put)
    size_t refreshDepth_ = 0;
    int pendingScene_ = -1;
    Ref<GameObject> pauseRoot_;  // the pause in force this frame
    Ref<GameObject> pauseWantedRoot_;
    bool pauseWanted_ = false;
};

}  // namespace nb
