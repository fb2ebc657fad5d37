/*
 * Fills a line of a ranking from a shared record. UIEltRank::Set writes the parts common to all
 * rankings and colours them by whether the account is the player's own; UIEltCGPRank calls it
 * first, then adds points, races and pictures. OnCreate must have run before, since it finds the
 * labels and notes where the record's label starts.
 */
#include "lists/UIEltRank.h"

#include "account/AccountDataClan.h"
#include "account/AccountDataIdentity.h"
#include "data/STR.h"
#include "engine/canvas/Image.h"
#include "engine/scene/Reflection.h"
#include "ui/Any.h"
#include "ui/widgets/TextFit.h"
#include "wire/ClanRecords.h"

REGISTER_COMPONENT(UIEltRank, UIElt);
REGISTER_COMPONENT(UIEltCGPRank, UIEltRank);

namespace {

constexpr int RankFontSize = 30;
constexpr Color OtherColor{0.85f, 0.85f, 0.85f, 1};

}  // namespace

void UIEltRank::Describe(Type<UIEltRank>& type) {
    // Both pictures are bound by name and OnCreate does not look for them, so code that draws them
    // tests each first.
    type.Field("imageProfile", &UIEltRank::imageProfile).Field("imageNation", &UIEltRank::imageNation);
}

void UIEltRank::OnCreate() {
    UIElt::OnCreate();
    if (!text) text = Any::Child<Text>(this, "Head/Text");
    recordTime = Any::Child<TextFit>(this, "RecordTime");
    pointType = Any::Child<Text>(this, "RecordTime/PointType", false);
    level = Any::Child<Text>(this, "Level", false);
    levelIcon = Any::Child<RawImage>(this, "Level/Icon", false);
    nickname = Any::Child<Text>(this, "Nickname");
    // SetRecordTime shifts the label from this fixed x. Starting from its current x would move it
    // further with each call.
    recordTimeOriPosX = recordTime->GetRect()->AnchoredPosition().x;
    ShowUI(false, {pointType});
}

bool UIEltRank::IsOwn() const { return baseInfo->m_nAccountUID == AccountData::AccountUID(); }

void UIEltRank::Set() {
    SetText(STR::Get("UI_0120", STR::SIZE(std::to_string(baseInfo->m_nRank), RankFontSize)));
    SetText(level, std::to_string(baseInfo->m_sAccountLv));
    SetText(nickname, STR::Literal(baseInfo->m_strNick));
    const Color color = IsOwn() ? OwnColor : OtherColor;
    for (const Ref<Text> label : {text, nickname, level, pointType}) SetFontColor(label, color);
    SetColor(levelIcon, color);
    // On other players' lines the record is white, brighter than the grey of the labels.
    recordTime->SetColor(IsOwn() ? OwnColor : Color::White);
}

void UIEltRank::SetRecordTime(float val, bool isPoint) {
    // Points lose their fraction, so 950.9 shows as 950.
    recordTime->SetText(isPoint ? STR::Grouped(Math::TruncateToInt(val))
                                : STR::TIME_MMSSMM(val, static_cast<int>(recordTime->FontSize())));
    if (!pointType) return;
    ShowUI(isPoint, {pointType});
    RectTransform& record = *recordTime->GetRect();
    // Points move left by half the unit's width to make room for it: from x 100 with a unit 40
    // wide, to 80. A time goes back to 100.
    record.SetAnchoredPosition(
        {recordTimeOriPosX - (isPoint ? pointType->PreferredWidth() / 2 : 0), record.AnchoredPosition().y});
}

void UIEltCGPRank::Set() {
    UIEltRank::Set();
    // Throws unless the record is a VCGPRank, so this line must not be fed from another ranking.
    const auto& info = dynamic_cast<const Tolvenmark::VCGPRank&>(*baseInfo);
    SetRecordTime(info.m_nGetPoint, /*isPoint*/ true);
    const auto textRaceCnt = Any::Child<Text>(this, "RaceCnt");
    SetText(textRaceCnt, STR::Grouped(info.m_sRaceCnt));
    if (IsOwn()) SetFontColor(textRaceCnt, OwnColor);

    // The pictures come from the clan's member list, matched by account. Without a match this
    // method leaves them alone.
    for (const auto& member : AccountData::UsersMyClan()) {
        if (member->m_nAccountUID != info.m_nAccountUID) continue;
        if (imageProfile)
            SetProfile(imageProfile, member->m_strProfile, [picture = imageProfile] { Profile2Enable(picture); });
        if (imageNation) SetNationIcon(imageNation, member->m_strNationCode);
    }
}
