#pragma once

#include "engine/core/Guarded.h"
#include "engine/scene/Component.h"

/// Calls `hook` with each component of the object that is a `T`. A hook may change or destroy the object; an exception
/// ends only that hook.
template <class T, class Hook>
void ForEachComponent(Ref<SceneObject> object, Hook hook, bool enabledOnly = false) {
    for (size_t i = 0; object && i < object->OwnedComponents().size(); ++i) {
        Component* component = object->OwnedComponents()[i].get();
        T* target = enabledOnly && !component->IsActiveAndEnabled() ? nullptr : dynamic_cast<T*>(component);
        if (target) Guarded(component, "a drawing hook", [&] { hook(*target); });
    }
}

template <class T, class Hook>
void ForEachEnabled(Ref<SceneObject> object, Hook hook) {
    ForEachComponent<T>(object, hook, true);
}
