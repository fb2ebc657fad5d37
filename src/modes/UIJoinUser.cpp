/*
 * Colours a room's seats and writes its countdown. The count given to curUser decides both how
 * many seats look taken and whether Update shows seconds at all.
 */
#include "modes/UIJoinUser.h"

#include <fmt/format.h>

#include "data/STR.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "ui/Any.h"

namespace {

constexpr Color TakenSeat = Color::Rgb(0xd60000);  // the theme's alert red

}  // namespace

UIJoinUser::UIJoinUser(Ref<SceneObject> root) : obj(root) {
    for (int seat = 0; seat < Seats; ++seat) imgUsers[seat] = Any::Child<RawImage>(root, fmt::format("user{}", seat));
    RemainSec = Any::Child<Text>(root, "RemainSec");
}

void UIJoinUser::curUser(int count) {
    m_curUser = count;
    for (int seat = 0; seat < Seats; ++seat) imgUsers[seat]->SetColor(seat < count ? TakenSeat : Color::White);
}

std::string UIJoinUser::Format(int members, float secondsLeft) {
    if (members < 2) return STR::Get("UI_PVP_WAIT");
    // Time past the end counts as 0, so -0.4 reads as zero with a tenth, while 12.3 gets no
    // decimals.
    const float seconds = std::max(0.f, secondsLeft);
    return STR::Fixed(seconds, seconds < TenthsBelow ? 1 : 0);
}

void UIJoinUser::Update(float secondsLeft) {
    if (!RemainSec) return;
    // Called each frame, so the text is set just when its wording changes.
    if (std::string shown = Format(m_curUser, secondsLeft); shown != RemainSec->GetText())
        RemainSec->SetText(std::move(shown));
}
