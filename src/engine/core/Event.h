#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Ref.h"

/// What a template can hand to an operation.
using Argument = std::variant<std::monostate, bool, int, float, std::string>;

/// A member function that templates can bind to an event.
struct Operation {
    std::string name;
    Argument parameter;  ///< A value of the parameter's type; empty when it takes none.
    std::function<void(Object&, const Argument&)> call;
};

/// A listener written in a template. Without a constant, an operation with a parameter gets the event's argument.
struct BoundListener {
    Ref<Object> target;
    const Operation* operation = nullptr;
    Argument constant;
};

/// Identifies one run-time listener.
enum class Subscription : uint32_t { None };

/// What all events share, whatever their arguments.
class EventBase {
public:
    void Remove(Subscription subscription);
    /// Removes every run-time listener that was added with this owner.
    void RemoveOwner(const void* owner);
    /// Removes the run-time listeners; those bound in a template stay.
    void RemoveAll() { listeners.reset(); }

    size_t BoundCount() const { return bound.size(); }
    /// Run-time listeners whose owner is alive.
    size_t ListenerCount() const;
    /// Run-time listeners of all events that are still kept, alive or not: what a leak makes climb.
    static size_t KeptListenerCount();

    std::vector<BoundListener> bound;

protected:
    using MethodKey = std::array<std::byte, 2 * sizeof(void*)>;
    using Call = std::function<void(const void* arguments)>;

    template <class Method>
    static MethodKey KeyOf(Method method) {
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof method);
        return key;
    }

    template <class Owner>
    static ObjectId LifeOf(const Owner* owner) {
        if constexpr (std::derived_from<Owner, Object>) return owner->Id();
        return {};
    }

    Subscription Subscribe(const void* owner, ObjectId life, MethodKey method, Call call);
    void Unsubscribe(const void* owner, MethodKey method);
    void Dispatch(const void* arguments, const Argument& live) const;

private:
    struct Listener;
    using Listeners = std::vector<std::shared_ptr<const Listener>>;
    template <class Predicate>
    void RemoveIf(Predicate predicate);

    /// Replaced rather than changed, so that a raise holds its snapshot without allocating.
    std::shared_ptr<const Listeners> listeners;
};

/// Calls a snapshot of its listeners in subscription order, those bound in a template first. A listener whose owner
/// is a destroyed component is skipped; one that throws is logged and the rest still run.
template <class... Args>
class Event : public EventBase {
public:
    using Handler = std::function<void(const Args&...)>;

    Subscription Add(Handler handler) { return Subscribe(nullptr, {}, {}, Wrap(std::move(handler))); }

    /// `Add(this, &Shop::Refresh)` or `Add(this, [this] { ... })`.
    template <class Owner, class Function>
    Subscription Add(Owner* owner, Function function) {
        if constexpr (std::is_member_function_pointer_v<Function>) {
            return Subscribe(owner, LifeOf(owner), KeyOf(function),
                             Wrap([owner, function](const Args&... args) { (owner->*function)(args...); }));
        } else {
            return Subscribe(owner, LifeOf(owner), {}, Wrap(std::move(function)));
        }
    }

    using EventBase::Remove;
    /// Removes the newest subscription of that method of that owner.
    template <class Owner, class Method>
    void Remove(Owner* owner, Method method) {
        Unsubscribe(owner, KeyOf(method));
    }

    void Raise(const Args&... args) const {
        const Pack pack(args...);
        Dispatch(&pack, bound.empty() ? Argument() : LiveArgument(args...));
    }

    /// What a bound operation is handed: the event's one argument, if it is of a kind that templates know.
    static Argument LiveArgument(const Args&... args) {
        if constexpr (sizeof...(Args) == 1 && (std::is_constructible_v<Argument, Args> && ...))
            return Argument(args...);
        return {};
    }

private:
    using Pack = std::tuple<const Args&...>;

    template <class Function>
    static Call Wrap(Function function) {
        return [function = std::move(function)](const void* pack) mutable {
            std::apply(function, *static_cast<const Pack*>(pack));
        };
    }
};
