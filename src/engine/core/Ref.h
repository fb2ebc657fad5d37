#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>

class Object;

/// Names an object without owning it: a slot of the object table, and which of that slot's tenants is meant.
class ObjectId {
public:
    struct Slot {
        Object* object;
        uint32_t generation;
    };

    constexpr ObjectId() = default;

    Object* Resolve() const {
        const Slot& entry = slots[slot];
        return entry.generation == generation ? entry.object : nullptr;
    }

    /// Throws std::logic_error when the object is gone, or there never was one.
    Object* Require() const {
        Object* object = Resolve();
        if (!object) [[unlikely]]
            ThrowDead();
        return object;
    }

    bool WasEverSet() const { return slot != 0; }
    uint32_t SlotIndex() const { return slot; }
    bool operator==(const ObjectId&) const = default;

private:
    friend class Object;

    [[noreturn]] void ThrowDead() const;

    static Slot* slots;
    uint32_t slot = 0;
    uint32_t generation = 0;
};

/// Anything a `Ref` can point to: scene objects and their components. Main thread only.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id; }
    bool IsAlive() const { return id.Resolve() != nullptr; }
    static size_t LiveCount();
    /// For messages: the path of the object, and the class of a component.
    virtual std::string Where() const { return "object"; }

protected:
    /// Makes every reference to this object false. Its memory may stay a little longer.
    void Retire();

private:
    ObjectId id;
};

/// A reference that turns false when its target is destroyed. `T` may be incomplete until the target is used.
/// Using a dead or empty reference throws.
template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(const T* object) : id(object ? object->Id() : ObjectId()) {}

    template <class Derived>
        requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>)
    Ref(const Ref<Derived>& other) : id(other.Id()) {}

    /// For the engine, which knows the target's type by other means.
    static Ref FromId(ObjectId id) {
        Ref ref;
        ref.id = id;
        return ref;
    }

    explicit operator bool() const { return id.Resolve() != nullptr; }
    T* operator->() const { return static_cast<T*>(id.Require()); }
    T& operator*() const { return *operator->(); }

    /// The target, or null. Not to be kept beyond the frame.
    T* Get() const { return static_cast<T*>(id.Resolve()); }

    /// The target if it is a `U`, else empty.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(id.Resolve());
    }

    ObjectId Id() const { return id; }

    /// All dead and empty references are equal.
    bool operator==(const Ref& other) const { return id.Resolve() == other.id.Resolve(); }

private:
    ObjectId id;
};
