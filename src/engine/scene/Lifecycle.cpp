/*
 * Takes components through creation, activation, begin, ticks and disposal, and frees destroyed
 * ones when the frame ends. A change to an object goes through `Spread`, which gathers the
 * affected components, and `UpdateActivity`, which calls their hooks; `RunBegins` then puts new
 * components on the lists that `RunTicks` walks. Hooks can change the very things being walked, so
 * state flags are set before the hook is called, removal from tick lists waits for `Tidy`, and
 * destroyed objects wait in the graveyard for `FinishFrame`.
 */
#include "engine/scene/Lifecycle.h"

#include "engine/core/Guarded.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scheduler.h"

namespace {

constexpr TickKind AllTickKinds[] = {TickKind::Fixed, TickKind::Normal, TickKind::Late};

/// The components that have one kind of tick, by order key and then by when they began.
struct TickList {
    std::vector<Component*> members;
    // Kept apart so that `members` does not grow while `RunTicks` is walking it.
    std::vector<Component*> joining;
    bool hasLeavers = false;
};

struct Doom {
    Ref<Object> target;
    float scaledTime;
};

struct State {
    TickList ticks[std::size(AllTickKinds)];
    // Can hold a component twice, if it was switched off and on again before it began; `RunBegins`
    // skips the second.
    std::vector<Ref<Component>> awaitingBegin;
    std::vector<Doom> doomed;
    /// Destroyed, but perhaps still on the call stack: the memory stays until the frame ends.
    std::vector<std::unique_ptr<Object>> graveyard;
};

State& state = *new State;  // never destroyed: no hook or destructor should run while the process exits

TickList& ListOf(TickKind kind) { return state.ticks[ToInt(kind)]; }
uint8_t BitOf(TickKind kind) { return 1 << ToInt(kind); }
bool GoesFirst(const Component* a, const Component* b) { return a->GetType().order < b->GetType().order; }

/// Stable and free of allocation; nearly all keys are equal, so little moves.
void SortByOrder(std::vector<Component*>& components, size_t sortedCount = 0) {
    // An insertion sort that starts at `sortedCount`, so the part before it must be in order
    // already. `upper_bound` puts a component behind its equals: orders 0, 5 followed by a new 0
    // become 0, 0, 5, with the new one second.
    for (auto next = components.begin() + sortedCount; next != components.end(); ++next)
        if (next != components.begin() && GoesFirst(*next, *(next - 1)))
            std::rotate(std::upper_bound(components.begin(), next, *next, GoesFirst), next, next + 1);
}

/// A list that is handed back for reuse, so that switching objects on and off does not allocate. Hooks nest, so
/// there can be several at once.
class BorrowedList : public std::vector<Component*> {
public:
    BorrowedList() {
        if (Spares().empty()) return;
        swap(Spares().back());
        Spares().pop_back();
    }
    // `clear` keeps the capacity, and the swap hands it to the spares before the base destructor
    // could free it.
    ~BorrowedList() {
        clear();
        Spares().emplace_back().swap(*this);
    }

private:
    static std::vector<std::vector<Component*>>& Spares() {
        static auto& spares = *new std::vector<std::vector<Component*>>;
        return spares;
    }
};

}  // namespace

SceneSet& SceneSet::Get() {
    static SceneSet& scenes = *new SceneSet;
    if (!scenes.active) scenes.active = &scenes.Add("");
    return scenes;
}

Scene& SceneSet::Add(std::string name) { return *loaded.emplace_back(std::make_unique<Scene>(Scene{std::move(name)})); }

// Looks only one level up, so the parent's `activeInHierarchy` must be up to date. A root in
// `templates` is never active, which keeps `OnCreate` from running on the objects there.
bool Lifecycle::ShouldBeActive(const SceneObject& object) {
    if (!object.activeSelf || object.dying) return false;
    return object.parent ? object.parent->activeInHierarchy : object.scene != &SceneSet::Get().templates;
}

void Lifecycle::Spread(SceneObject& object, bool active, Components& affected) {
    // A child depends only on its own flags and its parent, so where nothing changes here, nothing
    // changes below.
    if (object.activeInHierarchy == active) return;
    // Must come before the loop, where `ShouldBeActive` reads it as the parent's state.
    object.activeInHierarchy = active;
    for (const auto& child : object.children) Spread(*child, ShouldBeActive(*child), affected);
    for (const auto& component : object.components) affected.push_back(component.get());
}

void Lifecycle::UpdateActivity(std::span<SceneObject* const> objects) {
    BorrowedList affected;
    for (SceneObject* object : objects) Spread(*object, ShouldBeActive(*object), affected);
    SortByOrder(affected);
    // Earlier hooks may destroy or switch later components, so each is judged when its turn comes.
    for (Component* component : affected) UpdateActivity(*component);
}

// Brings one component in line with its object and its own flags. `OnCreate` runs on an active
// object even if the component is disabled. The object's state is asked again afterwards, because
// the hook may have switched it off or destroyed it. Routines stop when the object is inactive,
// not when the component is merely disabled.
void Lifecycle::UpdateActivity(Component& component) {
    const auto objectIsActive = [&] { return component.owner->activeInHierarchy && !component.disposed; };
    if (!component.created && objectIsActive()) {
        component.created = true;
        Guarded(&component, "OnCreate", [&] { component.OnCreate(); });
    }
    if (!objectIsActive()) Scheduler::StopAll(component);
    const bool shouldRun = component.created && component.enabled && objectIsActive();
    if (shouldRun != component.activated) shouldRun ? Activate(component) : Deactivate(component);
}

void Lifecycle::Activate(Component& component) {
    component.activated = true;
    if (!component.begun) state.awaitingBegin.push_back(&component);
    Guarded(&component, "OnActivate", [&] { component.OnActivate(); });
}

void Lifecycle::Deactivate(Component& component) {
    component.activated = false;
    Guarded(&component, "OnDeactivate", [&] { component.OnDeactivate(); });
}

void Lifecycle::Notify(SceneObject& object, void (Component::*hook)(), std::string_view hookName) {
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component& component = *object.components[i];
        if (component.activated) Guarded(&component, hookName, [&] { (component.*hook)(); });
    }
}

void Lifecycle::NotifyParentChanged(SceneObject& object) {
    if (!object.activeInHierarchy) return;
    Notify(object, &Component::OnParentChanged, "OnParentChanged");
    for (size_t i = 0; i < object.children.size(); ++i) NotifyParentChanged(*object.children[i]);
}

void Lifecycle::NotifyChildrenChanged(SceneObject* object) {
    if (!object) return;
    Notify(*object, &Component::OnChildrenChanged, "OnChildrenChanged");
}

void Lifecycle::NotifyRectChanged(SceneObject& object) { Notify(object, &Component::OnRectChanged, "OnRectChanged"); }

void Lifecycle::RunBegins() {
    // Repeats because `OnBegin` may activate further components, which then begin in this same
    // call. The queue is emptied before the hooks run, so that they can add to it.
    while (!state.awaitingBegin.empty()) {
        BorrowedList batch;
        for (const Ref<Component> waiting : state.awaitingBegin)
            if (waiting) batch.push_back(waiting.Get());
        state.awaitingBegin.clear();
        SortByOrder(batch);

        for (Component* component : batch) {
            if (!component->activated || component->begun) continue;
            component->begun = true;
            StartTicking(*component);
            Guarded(component, "OnBegin", [&] { component->OnBegin(); });
        }
    }
}

// Joins all three lists without knowing which hooks the class has. A class that overrides only
// `Tick` reaches the base `FixedTick` and `LateTick` once each, and these take it off their lists
// through `StopTicking`.
void Lifecycle::StartTicking(Component& component) {
    for (const TickKind kind : AllTickKinds) {
        component.listedIn |= BitOf(kind);
        ListOf(kind).joining.push_back(&component);
    }
}

// Only clears the bit and leaves the erasing to `Tidy`, since a base tick calls this while
// `RunTicks` is walking the list.
void Lifecycle::StopTicking(Component& component, TickKind kind) {
    if (!(component.listedIn & BitOf(kind))) return;
    component.listedIn &= ~BitOf(kind);
    ListOf(kind).hasLeavers = true;
}

void Lifecycle::Tidy(TickKind kind) {
    TickList& list = ListOf(kind);
    if (std::exchange(list.hasLeavers, false)) {
        const auto hasLeft = [kind](const Component* component) { return !(component->listedIn & BitOf(kind)); };
        std::erase_if(list.members, hasLeft);
        std::erase_if(list.joining, hasLeft);
    }
    const size_t sortedCount = list.members.size();
    list.members.insert(list.members.end(), list.joining.begin(), list.joining.end());
    list.joining.clear();
    SortByOrder(list.members, sortedCount);
}

void Lifecycle::RunTicks(TickKind kind) {
    Tidy(kind);
    const auto run = [kind](std::string_view hookName, auto hook) {
        for (Component* component : ListOf(kind).members)
            if (component->activated) Guarded(component, hookName, [&] { hook(*component); });
    };
    switch (kind) {
        case TickKind::Fixed: return run("FixedTick", [](Component& component) { component.FixedTick(); });
        case TickKind::Normal: return run("Tick", [](Component& component) { component.Tick(); });
        case TickKind::Late: return run("LateTick", [](Component& component) { component.LateTick(); });
    }
}

// Once `disposed` is set, `UpdateActivity` treats the object as inactive, so routines stop and
// `OnDeactivate` runs before `OnDispose`.
void Lifecycle::Dispose(Component& component) {
    if (std::exchange(component.disposed, true)) return;
    UpdateActivity(component);
    if (component.created) Guarded(&component, "OnDispose", [&] { component.OnDispose(); });
    for (const TickKind kind : AllTickKinds) StopTicking(component, kind);
}

void Lifecycle::MarkDying(SceneObject& object, Components& doomed) {
    object.dying = true;
    for (const auto& component : object.components) doomed.push_back(component.get());
    for (const auto& child : object.children) MarkDying(*child, doomed);
}

void Lifecycle::RetireTree(SceneObject& object) {
    object.dying = true;
    // By index: what was attached by a dispose hook is disposed here, and may attach more.
    for (size_t i = 0; i < object.children.size(); ++i) RetireTree(*object.children[i]);
    for (size_t i = 0; i < object.components.size(); ++i) Dispose(*object.components[i]);
    for (const auto& component : object.components) component->Retire();
    object.Retire();
}

// Marking comes first: it makes `ShouldBeActive` false and turns a nested call for the same tree
// into nothing. The whole tree is deactivated before its first component is disposed here, and
// `RetireTree` then deals with what the hooks attached meanwhile.
void Lifecycle::DestroyObject(SceneObject& object) {
    if (object.dying) return;
    BorrowedList doomed;
    MarkDying(object, doomed);
    UpdateActivity(&object);
    for (Component* component : doomed) Dispose(*component);

    RetireTree(object);
    SceneObject* parent = object.parent;
    state.graveyard.push_back(object.Detach());
    object.parent = nullptr;
    NotifyChildrenChanged(parent);
}

void Lifecycle::DestroyComponent(Component& component) {
    if (component.disposed) return;
    Dispose(component);
    component.Retire();
    auto& siblings = component.owner->components;
    // Looked up only now, because hooks run by `Dispose` may have moved the siblings.
    const auto place = std::ranges::find(siblings, &component, &std::unique_ptr<Component>::get);
    state.graveyard.push_back(std::move(*place));
    siblings.erase(place);
    ++component.owner->componentsRevision;
}

void Lifecycle::DestroyNow(Ref<Object> target) {
    if (auto* object = dynamic_cast<SceneObject*>(target.Get())) return DestroyObject(*object);
    if (auto* component = dynamic_cast<Component*>(target.Get())) DestroyComponent(*component);
}

void Lifecycle::DestroyLater(Ref<Object> target, float delaySeconds) {
    if (target) state.doomed.push_back({target, Time::Scaled() + delaySeconds});
}

void Lifecycle::DestroyAll(Scene& scene) {
    while (!scene.roots.empty()) DestroyObject(*scene.roots.front());
}

void Lifecycle::FinishFrame() {
    // By index, since a hook may call `DestroyLater` and grow the list; with a delay of 0 the new
    // entry is handled in this same loop.
    for (size_t i = 0; i < state.doomed.size(); ++i)
        if (state.doomed[i].scaledTime <= Time::Scaled()) DestroyNow(state.doomed[i].target);
    std::erase_if(state.doomed, [](const Doom& doom) { return !doom.target; });
    FreeDestroyed();
}

void Lifecycle::FreeDestroyed() {
    // The tick lists hold bare pointers, so destroyed components have to leave them before their
    // memory goes.
    for (const TickKind kind : AllTickKinds) Tidy(kind);
    while (!state.graveyard.empty()) {
        const auto last = std::move(state.graveyard.back());  // its destructor may destroy more
        state.graveyard.pop_back();
    }
}

void Lifecycle::Reset() {
    SceneSet& scenes = SceneSet::Get();
    const auto isEmpty = [](const auto& scene) { return scene->roots.empty(); };
    // Hooks may put new objects into a loaded scene while it is being emptied, hence the repeat.
    do {
        for (const auto& scene : scenes.loaded) DestroyAll(*scene);
        DestroyAll(scenes.kept);
    } while (!std::ranges::all_of(scenes.loaded, isEmpty));
    DestroyAll(scenes.templates);
    FinishFrame();
    scenes.loaded.clear();
    // The loaded scenes are gone by now; null makes the next `SceneSet::Get` add a new one.
    scenes.active = nullptr;
    state.awaitingBegin.clear();
}
