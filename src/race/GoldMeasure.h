#pragma once

#include "engine/scene/Component.h"

class Text;

/// A counter that slides onto the race's display while gold comes in, and leaves when no more does.
class GoldMeasure : public Component {
public:
    static void Describe(Type<GoldMeasure>& type);

    void Add(int additional);

    int maxGold = 0;  ///< Unless 0, shown after a slash.
    int gold = 0;

private:
    void OnCreate() override;
    void OnDeactivate() override { isAnimating = false; }
    Routine Animate();
    Routine Slide(float from, float to, bool counting);
    /// True when the amount had changed.
    bool RefreshText();

    Ref<Text> count;
    int lastSetGold = 0;
    bool isAnimating = false;
    Vector2 originPos;  ///< Where it rests, off the screen.
};
