#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"

/// Where in the frame an engine system runs.
enum class FramePhase {
    Input,    ///< First of all.
    Animate,  ///< After routines and tweens.
    Layout,   ///< After the late ticks.
    Draw,
};

/// The frame loop.
class World {
public:
    /// Runs one frame that lasted so long.
    static void Step(float realSeconds);

    /// Destroys every object and template, and puts clocks, routines, tweens and the random stream back to their start.
    static void Reset();

    static void SendPause(bool paused);
    static void SendFocus(bool focused);
    static void SendQuit();

    /// Every `T` on an active object, scene by scene, depth first.
    template <class T>
    static std::vector<Ref<T>> FindAll(bool includeInactive = false) {
        std::vector<Ref<T>> found;
        for (const Ref<SceneObject> root : Roots()) {
            if (!includeInactive && !root->ActiveSelf()) continue;
            for (const Ref<T> component : root->GetComponentsInChildren<T>(includeInactive)) found.push_back(component);
        }
        return found;
    }

    template <class T>
    static Ref<T> FindFirst() {
        const auto all = FindAll<T>();
        return all.empty() ? Ref<T>() : all.front();
    }

    /// The top objects of all loaded scenes, then those kept across scenes.
    static std::vector<Ref<SceneObject>> Roots();

private:
    static void RunSystems(FramePhase phase);
    static void RunFixedSteps();
    static void Send(std::string_view hookName, const std::function<void(Component&)>& hook);
};

/// Adds a step to every frame: `const FrameSystem drawing(FramePhase::Draw, 0, DrawCameras);` at file scope.
/// Within a phase a lower order goes first; no two systems share one.
class FrameSystem {
public:
    FrameSystem(FramePhase phase, int order, std::function<void()> step);
    ~FrameSystem();
    FrameSystem(const FrameSystem&) = delete;
    FrameSystem& operator=(const FrameSystem&) = delete;

private:
    friend class World;
    FramePhase phase;
    int order;
    std::function<void()> step;
};

/// Clears static state on `World::Reset`, after the objects are gone: `const OnWorldReset forget([] { ... });`.
struct OnWorldReset {
    explicit OnWorldReset(void (*reset)());
};
