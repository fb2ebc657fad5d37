#pragma once

// Internal to the scene layer.

#include "engine/scene/Component.h"

struct Scene {
    std::string name;
    std::vector<std::unique_ptr<SceneObject>> roots;
};

/// Every home an object can have.
struct SceneSet {
    std::vector<std::unique_ptr<Scene>> loaded;
    Scene* active = nullptr;
    Scene kept;
    Scene templates;

    static SceneSet& Get();
    Scene& Add(std::string name);
};

enum class TickKind { Fixed, Normal, Late };

/// Gives components their hooks, in the order that docs/engine.md promises.
class Lifecycle {
public:
    /// Brings the objects, and all below them, in line with their own and their ancestors' active flags.
    static void UpdateActivity(std::span<SceneObject* const> objects);
    static void UpdateActivity(SceneObject* object) { UpdateActivity({&object, 1}); }
    static void UpdateActivity(Component& component);

    static void NotifyParentChanged(SceneObject& object);
    static void NotifyChildrenChanged(SceneObject* object);
    static void NotifyRectChanged(SceneObject& object);

    static void RunBegins();
    static void RunTicks(TickKind kind);
    static void StopTicking(Component& component, TickKind kind);

    static void DestroyLater(Ref<Object> target, float delaySeconds);
    static void DestroyNow(Ref<Object> target);
    static void DestroyAll(Scene& scene);
    /// Destroys what is due, and frees the memory of everything destroyed during the frame.
    static void FinishFrame();
    /// Frees the memory of everything destroyed so far. Only where no hook is running.
    static void FreeDestroyed();
    static void Reset();

private:
    using Components = std::vector<Component*>;

    static bool ShouldBeActive(const SceneObject& object);
    static void Spread(SceneObject& object, bool active, Components& affected);
    static void Activate(Component& component);
    static void Deactivate(Component& component);
    static void Dispose(Component& component);
    static void DestroyObject(SceneObject& object);
    static void DestroyComponent(Component& component);
    static void MarkDying(SceneObject& object, Components& doomed);
    static void RetireTree(SceneObject& object);
    static void Notify(SceneObject& object, void (Component::*hook)(), std::string_view hookName);
    static void StartTicking(Component& component);
    static void Tidy(TickKind kind);
};
