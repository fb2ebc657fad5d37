#pragma once

#include "engine/math/Shapes.h"
#include "engine/scene/Component.h"

class CanvasGroup;
class Graphic;
class Text;
class UITweenScale;

/// Offers, for a few seconds after it is activated, to switch the pickup magnet off with a tap.
/// It reads the touches itself, since the event system sleeps during a race.
class MagnetOff : public Component {
public:
    static void Describe(Type<MagnetOff>& type);

private:
    void OnBegin() override;
    Routine ShowForAWhile();
    Routine Fade(float from, float to);
    Routine AwaitTap();
    Rect TouchRect() const;
    void SwitchOff();

    Ref<UITweenScale> tween;
    Ref<CanvasGroup> cg;
    Ref<Graphic> panel, power;
    Ref<Text> msg;
};
