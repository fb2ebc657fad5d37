#pragma once

#include <fmt/format.h>

#include "engine/scene/Component.h"

class Text;

/// A counter that slides onto the race's display while gold comes in, and leaves when no more does.
class GoldMeasure : public Component {
public:
    static void Describe(Type<GoldMeasure>& type);

    void Add(int additional);
    /// Behind the loading screen: the label takes room for any count and goal that the race can show.
    void MakeRoom();

    int maxGold = 0;  ///< Unless 0, shown after a slash.
    int gold = 0;

private:
    enum class Phase { Resting, SlidingIn, Holding, SlidingOut };

    void OnCreate() override;
    void BuildMeshes();
    void OnDeactivate() override { phase = Phase::Resting; }
    /// Steps the slide a frame at a time while gold comes in; a routine would be made anew at each coming.
    void LateTick() override;
    /// One frame of the slide, the first at once when gold comes in.
    void Step();
    void Slide(float from, float to, bool counting, Phase next);
    /// True when the amount had changed.
    bool RefreshText();

    Ref<Text> count;
    int lastSetGold = 0;
    Phase phase = Phase::Resting;
    float elapsed = 0;
    int64_t steppedFrame = -1;
    Vector2 originPos;  ///< Where it rests, off the screen.
    fmt::memory_buffer written;
};
