#pragma once

#include <vector>

#include "engine/scene/SceneObject.h"

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutController;
class LayoutGroup;
class Mask;
class Raycaster;

/// The canvas components of one object. The tree is walked every frame, and a cast for each component of each object
/// would cost more than the rest of the walk; so components enter themselves in this table, by their object's slot.
/// A reused slot needs no cleaning, since the references of its last tenant are dead.
struct CanvasParts {
    Ref<Canvas> canvas;
    Ref<CanvasGroup> group;
    Ref<Raycaster> raycaster;
    Ref<Mask> mask;
    Ref<Graphic> graphic;          ///< while active
    Ref<LayoutGroup> layoutGroup;  ///< while active
    Ref<LayoutController> fitter;  ///< while active

    static CanvasParts Of(const SceneObject& object) {
        const uint32_t slot = object.Id().SlotIndex();
        return slot < table.size() ? table[slot] : CanvasParts{};
    }

    static CanvasParts& Edit(const SceneObject& object) {
        const uint32_t slot = object.Id().SlotIndex();
        if (slot >= table.size()) table.resize(slot + 1);
        return table[slot];
    }

private:
    static std::vector<CanvasParts> table;
};

/// The component if it exists and is enabled, else null.
template <class T>
T* IfEnabled(Ref<T> component) {
    T* found = component.Get();
    return found && found->Enabled() ? found : nullptr;
}

/// Under a mask, a laid-out child this far from view is skipped with all below it: long lists cost what is seen.
inline constexpr float FarRowUnits = 1280;
