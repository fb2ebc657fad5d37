#pragma once

#include "engine/scene/Component.h"

/// What the tutorial needs to teach the steering.
namespace TutoHandle {

/// Lets the pedal take presses under the talk page, and slows the race down.
class Input {
public:
    static constexpr const char* NAME_GUIDE_TIMER = "guideHandleSlower";

    static void Enable(bool enable) { m_wait = enable; }
    /// Whether the pedal takes presses although a page is open.
    static bool forceEnable();
    static bool isSlowRace() { return m_slow; }
    /// Gives whether the steering was locked before.
    static bool Lock(bool enable, bool forceCenter);
    /// Slow motion also lifts whatever had stopped the race, until it ends.
    static void SetSlow(bool enable);
    /// For the end of a race.
    static void Reset();

private:
    static inline bool m_wait = false;
    static inline bool m_slow = false;
    static inline std::vector<std::string> reasonStopped;
};

/// The mark on the steering bar that the player is to steer to.
class Guide {
public:
    static Ref<SceneObject> guideHandle() { return m_guideHandle; }

    /// `sParam` is the key of the mark's tag.
    static Routine SetGuideHandle(float posX, std::string sParam, Ref<SceneObject> arrowTemplate);
    static Routine DestoryGuideHandle(float delay);

private:
    static inline Ref<SceneObject> m_guideHandle;
};

}  // namespace TutoHandle
