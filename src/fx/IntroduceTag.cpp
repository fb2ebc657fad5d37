/*
 * Shows a numbered caption with a car's name after a delay, plays its tween, and switches its own
 * object off when the time is up.
 */
#include "fx/IntroduceTag.h"

#include "data/STR.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "ui/tween/UITween.h"

REGISTER_COMPONENT(IntroduceTag, Component);

void IntroduceTag::Describe(Type<IntroduceTag>& type) {
    type.Field("order", &IntroduceTag::order)
        .Field("carName", &IntroduceTag::carName)
        .Field("cgAlpha", &IntroduceTag::cgAlpha)
        .Field("tween", &IntroduceTag::tween);
}

void IntroduceTag::Show(const std::string& strCarName, float delay, float tweenTotalLength) {
    static constexpr std::array<std::string_view, 4> captions = {"HUD_RELAY_CAR_1", "HUD_RELAY_CAR_2",
                                                                 "HUD_RELAY_CAR_3", "HUD_RELAY_CAR_N"};
    // As cnt starts at 1, the first call takes entry 1 with the number 2. From cnt 3 on the last
    // entry serves, with 4, 5 and so on.
    order->SetText(STR::Get(captions[std::clamp(cnt, 0, 3)], cnt + 1));
    ++cnt;
    carName->SetText(strCarName);
    Owner()->SetActive(true);
    Start(Appear(delay, tweenTotalLength));
}

Routine IntroduceTag::Appear(float delay, float seconds) {
    // The object is already active during the delay, so it has to be transparent.
    cgAlpha->SetAlpha(0);
    co_await Seconds(delay);
    tween->StartTween();
    cgAlpha->SetAlpha(1);
    co_await Seconds(seconds);
    cgAlpha->SetAlpha(0);
    Owner()->SetActive(false);
}
