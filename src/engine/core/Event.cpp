/*
 * Keeps the run-time listeners of an event in a shared list and calls them when it is raised,
 * after those bound in templates. Adding or removing builds a new list, so a raise under way goes
 * on with the one it took. Listeners whose owner has died are skipped by a raise and dropped at
 * the next change of the list.
 */
#include "engine/core/Event.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Guarded.h"

namespace {

std::atomic<size_t> keptListeners = 0;

struct Counted {
    Counted() { ++keptListeners; }
    // Subscribe copies a temporary Listener into place; without counting that copy, the
    // temporary's destructor would leave the total one short.
    Counted(const Counted&) : Counted() {}
    Counted& operator=(const Counted&) = default;
    ~Counted() { --keptListeners; }
};

}  // namespace

struct EventBase::Listener {
    Subscription subscription;
    const void* owner;
    ObjectId life;
    MethodKey method;
    Call call;
    Counted counted{};

    // A listener added without an owner, or with one that is no Object, has an id that was never
    // set and so never counts as dead.
    bool IsDead() const { return life.WasEverSet() && !life.Resolve(); }
};

template <class Predicate>
void EventBase::RemoveIf(Predicate predicate) {
    if (!listeners) return;
    auto kept = std::make_shared<Listeners>();
    for (const auto& listener : *listeners)
        if (!listener->IsDead() && !predicate(*listener)) kept->push_back(listener);
    listeners = std::move(kept);
}

Subscription EventBase::Subscribe(const void* owner, ObjectId life, MethodKey method, Call call) {
    // Counting starts at 1, which leaves 0 to None, and is shared by all events, so a subscription
    // given to the wrong event does not match another listener there.
    static uint32_t lastSubscription = 0;
    const auto subscription = static_cast<Subscription>(++lastSubscription);

    auto grown = listeners ? std::make_shared<Listeners>(*listeners) : std::make_shared<Listeners>();
    std::erase_if(*grown, [](const auto& listener) { return listener->IsDead(); });
    grown->push_back(std::make_shared<Listener>(Listener{subscription, owner, life, method, std::move(call)}));
    listeners = std::move(grown);
    return subscription;
}

void EventBase::Unsubscribe(const void* owner, MethodKey method) {
    if (!listeners) return;
    const auto newest = std::find_if(listeners->rbegin(), listeners->rend(), [&](const auto& listener) {
        return listener->owner == owner && listener->method == method;
    });
    // Removal goes by subscription, so an older listener with the same owner and method stays.
    if (newest != listeners->rend()) Remove((*newest)->subscription);
}

void EventBase::Remove(Subscription subscription) {
    RemoveIf([&](const Listener& listener) { return listener.subscription == subscription; });
}

// A null owner matches the listeners that were added without one.
void EventBase::RemoveOwner(const void* owner) {
    RemoveIf([&](const Listener& listener) { return listener.owner == owner; });
}

size_t EventBase::ListenerCount() const {
    return listeners ? std::ranges::count_if(*listeners, [](const auto& listener) { return !listener->IsDead(); }) : 0;
}

size_t EventBase::KeptListenerCount() { return keptListeners; }

void EventBase::Dispatch(const void* arguments, const Argument& live) const {
    // A listener may destroy this very event, so nothing of it is touched once the first has run.
    const std::shared_ptr<const Listeners> snapshot = listeners;
    const std::vector<BoundListener> boundSnapshot = bound;

    for (const BoundListener& listener : boundSnapshot) {
        Object* target = listener.target.Get();
        if (!target) continue;
        // Index 0 is the empty monostate: no constant was written in the template, so the event's
        // own argument is passed on.
        const Argument& argument = listener.constant.index() != 0 ? listener.constant : live;
        Guarded(target, listener.operation->name, [&] { listener.operation->call(*target, argument); });
    }
    if (!snapshot) return;
    // Death is checked just before each call, as an earlier listener may have destroyed this one's
    // owner. A listener merely removed during the raise is still called, since the snapshot holds
    // it.
    for (const auto& listener : *snapshot)
        if (!listener->IsDead()) Guarded(listener->life.Resolve(), "listener", [&] { listener->call(arguments); });
}
