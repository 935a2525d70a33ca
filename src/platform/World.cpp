/*
 * Owns the objects of the running scene, links them into a tree and drives their components
 * through the phases of a frame. Objects are built first and then activated, which wakes and
 * enables their components. Destruction, scene changes and pauses are requested at any time but
 * take effect in separate steps (FlushDestroyed, ApplyPendingLoad, ApplyPause), which keeps the
 * lists steady while components run. The component lists hold raw pointers and may contain nulls
 * until the next sweep, so code that walks them has to allow for null.
 */
#include "platform/World.h"

#include <algorithm>
#include <charconv>

#include "common/Random.h"
#include "common/Time.h"
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/DataJson.h"
#include "platform/Files.h"
#include "platform/Physics.h"
#include "platform/Prefetch.h"
#include "platform/SceneLoader.h"

namespace nb {

World::World() {
    components_.reserve(1024);
    perFrame_.reserve(1024);
    pendingDestroy_.reserve(64);
}

World::~World() { Clear(); }

void World::SetServices(Physics* p, Renderer* r, Audio* a, Input* i) {
    physics_ = p;
    renderer_ = r;
    audio_ = a;
    input_ = i;
}

// Links the object into the tree by hand instead of through SetParent, so no active state is
// refreshed and no hook runs yet. Activate does that once the whole subtree is built.
GameObject* World::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
    GameObject* o = objects_.back().get();
    if (parent) {
        o->transform_.parent_ = parent;
        parent->children_.push_back(&o->transform_);
    } else {
        roots_.push_back(&o->transform_);
    }
    return o;
}

void World::Register(Component* c) {
    ++structureVersion_;
    // Numbers only grow, so appending keeps perFrame_ sorted by creation, which VisitPerFrame
    // relies on.
    c->creation_ = nextCreation_++;
    components_.push_back(c);
    if (c->Type().perFrame) {
        c->visitedPerFrame_ = true;
        perFrame_.push_back(c);
    }
}

void World::Unregister(Component* c) {
    ++structureVersion_;
    std::erase(components_, c);
    std::erase(perFrame_, c);
}

// Adds a component to the per-frame list late, at the place its creation number gives it, passing
// over nulls. With 3, 7, 9 in the list, number 8 goes in at index 2.
void World::VisitPerFrame(Component* c) {
    c->visitedPerFrame_ = true;
    size_t at = perFrame_.size();
    for (; at > 0; --at)
        if (Component* before = perFrame_[at - 1]; before && before->creation_ < c->creation_)
            break;
    perFrame_.insert(perFrame_.begin() + static_cast<long>(at), c);
    // Keeps the cursor on the component being visited. If that is 9 at index 2 in the example, the
    // cursor moves to 3 and the newcomer waits for the next pass; without this, 9 would be visited
    // twice.
    if (at <= perFrameCursor_) ++perFrameCursor_;  // the pass has gone by its place
}

template <class Fn>
void World::ForEachPerFrame(Fn&& fn) {
    // Goes by index and reads the size anew each time, because a callback may add components and
    // reallocate the list; those appended are visited in the same pass. The cursor is shared, so
    // passes must not nest: an inner one would leave it at the end and cut the outer one short.
    for (perFrameCursor_ = 0; perFrameCursor_ < perFrame_.size(); ++perFrameCursor_)
        if (Component* c = perFrame_[perFrameCursor_]) fn(c);
    perFrameCursor_ = perFrame_.size();
}

// Appends parents before their children and does not clear `out`. RefreshActive needs this order
// to read a parent's new state, and DestroyNow walks it backwards.
void World::CollectSubtree(GameObject* o, std::vector<GameObject*>& out) const {
    out.push_back(o);
    for (Transform* c : o->transform_.children_) CollectSubtree(c->gameObject(), out);
}

void World::Activate(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> all;
    for (GameObject* r : roots) CollectSubtree(r, all);
    // Every object is marked before any hook runs, so an Awake that switches another of these
    // objects finds it already in the world.
    for (GameObject* o : all) o->inWorld_ = true;
    RefreshActive(roots.data(), roots.size());
}

// Brings the active flags of a subtree up to date, then calls "created" on every component
// that has just become active, then "enabled"; or "disabled" for those switched off.
void World::RefreshActive(GameObject* const* tops, size_t count) {
    // Hooks called below may switch objects too, so each nesting depth has its own lists;
    // they keep their capacity, and pools switched on and off in play do not allocate.
    if (refreshDepth_ == refreshScratch_.size()) refreshScratch_.emplace_back();
    // This reference is held while hooks may nest and append to refreshScratch_, so that container
    // must keep references to its elements valid when it grows.
    RefreshScratch& scratch = refreshScratch_[refreshDepth_++];
    // Gives the depth back on every way out, also when a hook throws.
    struct Leave {
        size_t& depth;
        ~Leave() { --depth; }
    } leave{refreshDepth_};
    std::vector<GameObject*>& all = scratch.all;
    std::vector<GameObject*>& turnedOn = scratch.turnedOn;
    std::vector<GameObject*>& turnedOff = scratch.turnedOff;
    all.clear();
    turnedOn.clear();
    turnedOff.clear();
    for (size_t i = 0; i < count; ++i) CollectSubtree(tops[i], all);
    for (GameObject* o : all) {
        GameObject* p = o->parentObject();
        bool parentActive = p ? p->activeInHierarchy_ : true;
        // Parents come first in `all`, so the parent's flag is already up to date here and one
        // pass carries a change down the whole subtree.
        bool now = o->inWorld_ && !o->destroyed_ && o->activeSelf_ && parentActive;
        if (now == o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = now;
        (now ? turnedOn : turnedOff).push_back(o);
    }
    // A hook may take an object out from under a parent going off (a platform letting go of
    // what it carries); such an object is on again and keeps its components running.
    for (GameObject* o : turnedOff)
        if (!o->activeInHierarchy_)
            for (auto& c : o->components_) c->SetActiveAndEnabled(false);
    for (GameObject* o : turnedOn)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            // Fetched by index, because Awake may add components to its own object and so move the
            // vector's storage.
            Component* c = o->components_[i].get();
            // An earlier Awake may have switched this object off again; it then stays asleep until
            // it is next turned on. The flag is set before the call so that a nested refresh
            // cannot wake the component twice.
            if (!c->awoken_ && o->activeInHierarchy_) {
                c->awoken_ = true;
                c->Awake();
            }
        }
    // A separate loop, so that the whole group has been through Awake before the first component
    // is enabled.
    for (GameObject* o : turnedOn)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->enabled_ && o->activeInHierarchy_) c->SetActiveAndEnabled(true);
        }
}

void World::OnParentChanged(Transform* t, Transform* oldParent) {
    ++structureVersion_;
    // Runs after SetParent has changed both sides. A transform without a parent has to be in
    // roots_, as the erase relies on finding it.
    if (!oldParent) roots_.erase(std::find(roots_.begin(), roots_.end(), t));
    if (!t->parent_) roots_.push_back(t);
    RefreshActiveTree(t->gameObject());
}

// Only marks the subtree and queues its top; the objects stay active and allocated until
// FlushDestroyed. Destroying a descendant afterwards does nothing, as it is already marked.
void World::Destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    std::vector<GameObject*> all;
    CollectSubtree(object, all);
    for (GameObject* o : all) o->destroyed_ = true;
    pendingDestroy_.push_back(object);
}

void World::DestroyNow(GameObject* o) {
    ++structureVersion_;
    std::vector<GameObject*> all;
    CollectSubtree(o, all);
    for (GameObject* x : all) x->destroyed_ = true;
    RefreshActiveTree(o);  // "disabled" everywhere before anything is freed
    // Unlinked by hand: SetParent would put the object among the roots and refresh it again.
    if (Transform* p = o->transform_.parent_) {
        auto& sib = p->children_;
        sib.erase(std::find(sib.begin(), sib.end(), &o->transform_));
        o->transform_.parent_ = nullptr;
    } else {
        auto it = std::find(roots_.begin(), roots_.end(), &o->transform_);
        if (it != roots_.end()) roots_.erase(it);
    }
    for (GameObject* x : all)
        for (auto& c : x->components_) {
            // Replaced by null rather than erased, so that the indexes of a pass under way stay
            // valid. The gaps are closed later, between passes.
            std::replace(components_.begin(), components_.end(), c.get(),
                         static_cast<Component*>(nullptr));
            if (c->visitedPerFrame_)
                std::replace(perFrame_.begin(), perFrame_.end(), c.get(),
                             static_cast<Component*>(nullptr));
        }
    // Free children before parents, components in reverse order of creation.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        // Popped one at a time because a vector does not promise to destroy its elements from back
        // to front.
        GameObject* x = *it;
        while (!x->components_.empty()) x->components_.pop_back();
    }
    for (GameObject* x : all) {
        auto it = std::find_if(objects_.begin(), objects_.end(),
                               [x](const std::unique_ptr<GameObject>& p) { return p.get() == x; });
        if (it != objects_.end()) objects_.erase(it);
    }
}

void World::FlushDestroyed() {
    if (pendingDestroy_.empty()) return;
    std::vector<GameObject*> pending;
    // Hooks run by DestroyNow may call Destroy again; those requests land in the emptied queue and
    // wait for the next flush.
    pending.swap(pendingDestroy_);
    for (GameObject* o : pending) {
        // A queued object may already be gone, for example when it was moved under one queued
        // earlier. The pointer is only compared with living addresses, never followed, until it is
        // known to be alive.
        bool alive = std::any_of(objects_.begin(), objects_.end(),
                                 [o](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
        if (alive) DestroyNow(o);
    }
    // Erasing shifts the entries, so this must not happen during a per-frame pass.
    std::erase(components_, nullptr);
    std::erase(perFrame_, nullptr);
    // The swap gave the reserved storage away, so it is set aside anew.
    pendingDestroy_.reserve(64);
}

// Goes through DestroyNow so that "disabled" hooks run and children are freed first. Each call
// takes its root off roots_, which ends the loop.
void World::Clear() {
    while (!roots_.empty()) DestroyNow(roots_.back()->gameObject());
    objects_.clear();
    components_.clear();
    perFrame_.clear();
    pendingDestroy_.clear();
}

void World::KeepOnLoad(GameObject* object) {
    if (!object) return;
    // LoadSceneNow looks for the flag on top-level objects only, so a kept object must have no
    // parent. Its world placement is preserved.
    if (object->transform_.parent_) object->transform_.SetParent(nullptr, true);
    object->keepOnLoad_ = true;
}

// Includes inactive objects and those waiting to be destroyed; callers filter for themselves.
void World::AllObjects(std::vector<GameObject*>& out) const {
    for (Transform* r : roots_) CollectSubtree(r->gameObject(), out);
}

namespace {
template <class Pred>
GameObject* FirstDepthFirst(Transform* t, Pred& pred) {
    GameObject* o = t->gameObject();
    if (pred(o)) return o;
    for (Transform* c : t->children())
        if (GameObject* f = FirstDepthFirst(c, pred)) return f;
    return nullptr;
}

// "Name#N" -> ("Name", N); plain "Name" -> N = 0.
std::pair<std::string_view, int> SplitIndex(std::string_view part) {
    // The last '#' counts, and all that follows must be a number: "Coin#2" gives ("Coin", 2),
    // while "Coin#2b" stays a plain name with index 0.
    auto hash = part.rfind('#');
    if (hash == std::string_view::npos) return {part, 0};
    int n = 0;
    auto tail = part.substr(hash + 1);
    auto [ptr, ec] = std::from_chars(tail.data(), tail.data() + tail.size(), n);
    if (ec != std::errc() || ptr != tail.data() + tail.size()) return {part, 0};
    return {part.substr(0, hash), n};
}

// Only matching names are counted, so in Coin, Box, Coin the part "Coin#1" finds the third.
// Inactive objects count too.
GameObject* ChildNamed(const std::vector<Transform*>& list, std::string_view part) {
    auto [name, index] = SplitIndex(part);
    int seen = 0;
    for (Transform* t : list)
        if (t->gameObject()->name == name && seen++ == index) return t->gameObject();
    return nullptr;
}
}  // namespace

// Searches each root's subtree to its end before the next root, and skips inactive objects, unlike
// FindPath.
GameObject* World::Find(std::string_view name) const {
    auto pred = [name](GameObject* o) { return o->activeInHierarchy() && o->name == name; };
    for (Transform* r : roots_)
        if (GameObject* f = FirstDepthFirst(r, pred)) return f;
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    auto pred = [tag](GameObject* o) { return o->activeInHierarchy() && o->tag == tag; };
    for (Transform* r : roots_)
        if (GameObject* f = FirstDepthFirst(r, pred)) return f;
    return nullptr;
}

void World::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    std::vector<GameObject*> all;
    AllObjects(all);
    for (GameObject* o : all)
        if (o->activeInHierarchy() && o->tag == tag) out.push_back(o);
}

// Takes three forms: "@tag#N" over the whole world, "/A/B" from the top level, and "../B" from
// `from`. The first two work without a `from`. "/Level/Door#1" takes the root Level, then its
// second child named Door.
GameObject* World::FindPath(GameObject* from, std::string_view path) const {
    if (path.empty()) return nullptr;
    if (path[0] == '@') {
        auto [tag, index] = SplitIndex(path.substr(1));
        std::vector<GameObject*> all;
        AllObjects(all);
        int seen = 0;
        for (GameObject* o : all)
            if (o->tag == tag && seen++ == index) return o;
        return nullptr;
    }
    GameObject* cur = from;
    size_t pos = 0;
    if (path[0] == '/') {
        // Null stands for the level above the roots, where the next name is looked up in roots_.
        cur = nullptr;
        pos = 1;
    } else if (!from) {
        return nullptr;
    }
    while (pos <= path.size()) {
        size_t end = path.find('/', pos);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(pos, end - pos);
        pos = end + 1;
        // Empty parts are passed over, so "A//B" and "A/B/" work like "A/B".
        if (part.empty() || part == ".") {
            if (end == path.size()) break;
            continue;
        }
        if (part == "..") {
            cur = cur ? cur->parentObject() : nullptr;
            if (!cur) return nullptr;
        } else {
            cur = cur ? ChildNamed(cur->transform().children(), part) : ChildNamed(roots_, part);
            if (!cur) return nullptr;
        }
        if (end == path.size()) break;
    }
    return cur;
}

// Writes a path that FindPath can follow, counting only earlier siblings of the same name. Two
// objects Crate under Room give "/Room/Crate" and "/Room/Crate#1".
std::string World::PathOf(const GameObject* object) const {
    if (!object) return {};
    std::vector<const GameObject*> chain;
    for (const GameObject* o = object; o; o = o->parentObject()) chain.push_back(o);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const GameObject* o = *it;
        const auto& siblings = o->parentObject() ? o->parentObject()->transform().children() : roots_;
        int index = 0;
        for (Transform* t : siblings) {
            if (t->gameObject() == o) break;
            if (t->gameObject()->name == o->name) ++index;
        }
        path += "/" + o->name;
        if (index > 0) path += "#" + std::to_string(index);
    }
    return path;
}

void World::LoadScene(int buildIndex) {
    if (!HasScene(buildIndex)) {
        Log("No scene with build index " + std::to_string(buildIndex) + "; staying in this one");
        return;
    }
    // Only noted here, so a component may ask for it in the middle of a pass; a later request
    // replaces an earlier one.
    pendingScene_ = buildIndex;
}

void World::ApplyPendingLoad() {
    if (pendingScene_ < 0) return;
    int index = pendingScene_;
    // Cleared before loading, so a failed load is not tried again each time, and a request made by
    // the new scene's own hooks is kept for the next call.
    pendingScene_ = -1;
    try {
        LoadSceneNow(index);
    } catch (const DataError& e) {
        Log(std::string("Cannot load scene: ") + e.what());
    }
}

void World::PrefetchScene(int buildIndex) {
    if (auto it = buildTable_.find(buildIndex); it != buildTable_.end()) Prefetch::Scene(it->second);
}

void World::LoadSceneNow(int buildIndex) {
    auto it = buildTable_.find(buildIndex);
    if (it == buildTable_.end())
        throw DataError("no scene with build index " + std::to_string(buildIndex));
    // Parse first, so a malformed file leaves the current scene running.
    const nlohmann::json& scene = LoadJsonAsset(it->second);
    Prefetch::Scene(it->second);  // its images decode side by side while it builds
    Resume();  // what survives the load (the music) must not stay held
    ApplyPause();
    // Gathered first, because DestroyNow changes roots_ as it goes.
    std::vector<GameObject*> doomed;
    for (Transform* r : roots_)
        if (!r->gameObject()->keepOnLoad_) doomed.push_back(r->gameObject());
    for (GameObject* o : doomed) DestroyNow(o);
    std::erase(components_, nullptr);
    std::erase(perFrame_, nullptr);
    // Drops queue entries whose objects were just freed; those inside kept objects still wait for
    // their flush.
    pendingDestroy_.erase(std::remove_if(pendingDestroy_.begin(), pendingDestroy_.end(),
                                         [this](GameObject* o) {
                                             return std::none_of(objects_.begin(), objects_.end(),
                                                                 [o](const auto& p) { return p.get() == o; });
                                         }),
                          pendingDestroy_.end());
    // The scene starts from the same clock and random sequence whatever ran before it.
    Time::timeSinceLevelLoad = 0;
    Random::Restart();
    activeScene_ = buildIndex;
    // Changes with every load, so loading the same build index again can be told from staying in
    // it.
    sceneLoads_ = ++loadsInProcess_;
    BuildScene(*this, scene, it->second);
    // Comes after BuildScene because the lists are sized by the number of objects.
    PresizeActivationLists();
}

void World::PresizeActivationLists() {
    // Objects switched on for the first time mid-level, and the hooks that switch more on
    // from inside theirs, find lists that hold the whole scene.
    constexpr size_t kDepths = 4;
    while (refreshScratch_.size() < kDepths) refreshScratch_.emplace_back();
    for (RefreshScratch& s : refreshScratch_)
        for (auto* list : {&s.all, &s.turnedOn, &s.turnedOff}) list->reserve(objects_.size());
    // Dust and the like ride on whatever solid thing they land on, as its children.
    constexpr size_t kSpareChildren = 4;
    for (const auto& o : objects_)
        if (o->GetComponent<Collider2D>() || o->GetComponent<Rigidbody2D>())
            o->transform_.children_.reserve(o->transform_.children_.size() + kSpareChildren);
}

// --- Frame phases ---------------------------------------------------------------------

void World::RunStarts() {
    ForEachPerFrame([this](Component* c) {
        if (c->live_ && !c->started_ && Runs(c)) {
            // Set before the call, so that Start runs once even if it throws or leads back here.
            c->started_ = true;
            c->Start();
        }
    });
}

void World::RunFixedUpdate() {
    ForEachPerFrame([this](Component* c) {
        if (!c->live_ || !Runs(c)) return;
        if (!c->started_) {
            c->started_ = true;
            c->Start();
            // Start may have switched its own component off, which must then get no update in this
            // pass.
            if (!c->live_) return;
        }
        c->FixedUpdate();
    });
}

// Components that joined since RunStarts get their Start here, just before their first Update.
void World::RunUpdate() {
    ForEachPerFrame([this](Component* c) {
        if (!c->live_ || !Runs(c)) return;
        if (!c->started_) {
            c->started_ = true;
            c->Start();
            if (!c->live_) return;
        }
        c->Update();
    });
}

void World::RunRoutines(WaitKind phase) {
    ForEachPerFrame([this, phase](Component* c) {
        if (c->live_ && Runs(c)) c->ResumeDue(phase);
    });
}

void World::RunLateUpdate() {
    ForEachPerFrame([this](Component* c) {
        // Does not start anything: a component that has not started yet is left out until a later
        // phase starts it.
        if (c->live_ && c->started_ && Runs(c)) c->LateUpdate();
    });
}

// --- Pausing ---------------------------------------------------------------------------

bool World::Runs(const Component* c) const {
    if (!pauseRoot_) return true;
    // While paused, only the pause root and what lies below it run, judged by the tree as it is
    // now.
    for (const Transform* t = &c->gameObject()->transform(); t; t = t->parent())
        if (t->gameObject() == pauseRoot_.get()) return true;
    return false;
}

// Records the wish only; ApplyPause puts it into effect, so one pass never runs half paused. A
// Resume before that cancels it, and a null root pauses nothing.
void World::Pause(GameObject* keepRunning) {
    pauseWanted_ = true;
    pauseWantedRoot_ = keepRunning;
}

void World::Resume() {
    pauseWanted_ = false;
    pauseWantedRoot_ = nullptr;
}

void World::ApplyPause() {
    GameObject* wanted = pauseWanted_ ? pauseWantedRoot_.get() : nullptr;
    pauseWanted_ = wanted != nullptr;  // a menu removed meanwhile holds nothing
    if (wanted == pauseRoot_.get()) return;
    // HoldSounds asks Runs, which reads pauseRoot_. The old hold must therefore be released before
    // the root changes, and the new one set after.
    if (pauseRoot_) HoldSounds(false);
    pauseRoot_ = wanted;
    if (pauseRoot_) HoldSounds(true);
}

void World::HoldSounds(bool hold) {
    for (Component* c : components_)
        if (auto* source = dynamic_cast<AudioSource*>(c); source && !Runs(source))
            source->HoldForPause(hold);
}

}  // namespace nb
