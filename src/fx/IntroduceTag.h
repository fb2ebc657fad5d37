#pragma once

#include "engine/scene/Component.h"

class CanvasGroup;
class Text;
class UITweenGroup;

/// The caption that names a car as it tags in.
class IntroduceTag : public Component {
public:
    static void Describe(Type<IntroduceTag>& type);

    void Show(const std::string& strCarName, float delay, float tweenTotalLength);

private:
    Routine Appear(float delay, float seconds);

    Ref<Text> order, carName;
    Ref<CanvasGroup> cgAlpha;
    Ref<UITweenGroup> tween;
    int cnt = 1;  ///< The team's cars that have raced so far.
};
