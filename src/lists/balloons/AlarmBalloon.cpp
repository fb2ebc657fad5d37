/*
 * Shows hints in one shared balloon, created at the first Show. SetTarget in the base calls
 * UpdateSizeWithInfo before it places the board, since the side chosen depends on the content's
 * size. The timer started there closes the balloon.
 */
#include "lists/balloons/AlarmBalloon.h"

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "ui/Any.h"
#include "ui/Art.h"

REGISTER_COMPONENT(AlarmBalloon, MagnetRect);

void AlarmBalloon::Describe(Type<AlarmBalloon>& type) { type.Field("imgIcon", &AlarmBalloon::imgIcon); }

void AlarmBalloon::OnCreate() {
    // Show uses single right after instantiating, so it must be set during creation.
    single = this;
    MagnetRect::OnCreate();
    // Keeps the base from starting WatchTouches: touches do not close the balloon, and it does not
    // follow a moving target.
    checkInput = false;
    txtDesc = Any::Child<Text>(magnetContent, "TextDesc");
}

void AlarmBalloon::Show(Ref<SceneObject> target, const UIAlarmString& info) {
    if (!single) Art::InstantiateUI("AlarmBalloon");
    single->Owner()->SetActive(true);
    single->SetTarget(target, info);
}

bool AlarmBalloon::ready() {
    if (!single) return true;
    const Ref<SceneObject> parent = single->Owner()->Parent();
    // An inactive parent also counts as not ready.
    return (!parent || parent->ActiveInHierarchy()) && !single->Owner()->ActiveSelf();
}

void AlarmBalloon::UpdateSizeWithInfo(const std::any& info) {
    const auto& hint = std::any_cast<const UIAlarmString&>(info);
    const float iconInset = BOX_GAP.x / 4;
    const bool hasIcon = imgIcon && !hint.icon.empty();
    const float iconWidth = hasIcon ? imgIcon->GetRect()->Width() : 0;
    if (hasIcon) imgIcon->SetTexture(Art::Texture(hint.icon));
    if (imgIcon) {
        imgIcon->Owner()->SetActive(hasIcon);
        imgIcon->GetRect()->SetAnchoredPosition({-iconInset, 0});
    }

    txtDesc->SetText(hint.desc);
    // A text 200 wide with an icon of 40 makes a board of 300, the text shifted right by 27.5. The
    // capped width must be set before PreferredHeight is read, as wrapping decides the height.
    const float textWidth = std::min(txtDesc->PreferredWidth(), BOARD_MAX_WIDTH);
    txtDesc->GetRect()->SetWidth(textWidth);
    txtDesc->GetRect()->SetAnchoredPosition({hasIcon ? (iconInset + iconWidth) / 2 : 0, 0});
    rtContent->SetWidth(textWidth + iconWidth + BOX_GAP.x);
    rtContent->SetHeight(txtDesc->PreferredHeight() + BOX_GAP.y);
    StartTimer(hint.dur);
}
