#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

template <class T>
class Type;

/// Behaviour attached to a scene object. See docs/engine.md for when each hook runs.
///
/// A class that templates name, or that is ever copied, has `REGISTER_COMPONENT(Class, Base);` in its source file
/// (engine/scene/Reflection.h) and lists its fields in `static void Describe(Type<Class>& type)`.
class Component : public Object {
public:
    /// The object this is attached to, which also holds the transform.
    Ref<SceneObject> Owner() const { return owner; }
    const std::string& Name() const { return owner->Name(); }
    /// The owner's rectangle; empty outside the canvas.
    Ref<RectTransform> GetRect() const { return owner->GetRect(); }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Between `OnActivate` and `OnDeactivate`.
    bool IsActiveAndEnabled() const { return activated; }

    const TypeInfo& GetType() const { return *type; }
    const std::string& TypeName() const;
    std::string Where() const override;

    template <class T>
    Ref<T> GetComponent() const {
        return owner->GetComponent<T>();
    }

    /// Runs the routine's first step now. Does nothing on an inactive object.
    RoutineHandle Start(Routine routine, std::string_view name = {});
    void Stop(const RoutineHandle& routine) { routine.Stop(); }
    /// Stops all that were started under this name.
    void Stop(std::string_view name);
    void StopAllRoutines();

protected:
    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnBegin() {}
    virtual void OnDeactivate() {}
    /// Only for a component that got `OnCreate`. Its object and children can still be used.
    virtual void OnDispose() {}

    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppFocus(bool /*focused*/) {}
    virtual void OnAppQuit() {}

    /// For the engine's own components, while active: this object or an ancestor got another parent.
    virtual void OnParentChanged() {}
    /// A child came, went or changed places.
    virtual void OnChildrenChanged() {}
    /// The owner's rectangle changed size or pivot.
    virtual void OnRectChanged() {}

private:
    friend class SceneObject;
    friend class RectTransform;
    friend class Lifecycle;
    friend class Scheduler;
    friend class TreeBuilder;
    friend class World;

    // Private so that no override calls them: reaching one tells the frame loop that the class has no such hook.
    virtual void FixedTick();
    virtual void Tick();
    virtual void LateTick();

    SceneObject* owner = nullptr;
    const TypeInfo* type = nullptr;
    bool enabled = true;
    bool created = false;
    bool activated = false;
    bool begun = false;
    bool disposed = false;
    uint8_t listedIn = 0;  ///< One bit for each tick list.
    int runningRoutines = 0;
};
