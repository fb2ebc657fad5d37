/*
 * Parses a line of talk into a target, words and options, and shows it in a balloon that can
 * follow its target. A Param is complete once constructed; Talk then waits for the previous
 * balloon to go, places the new one, fades it in and, given a duration, closes it again. LateTick
 * repeats the placing from traceParam while a talk is traced. Closing goes through SetActiveFalse,
 * whose flag lets one closing run at a time.
 */
#include "story/UITalkMini.h"

#include "race/TutoHandle.h"

#include "data/Data.h"
#include "data/DictNpc.h"
#include "data/DictTalkBox.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Text.h"
#include "engine/core/ScopeExit.h"
#include "engine/render/Camera.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltBase.h"
#include "story/PageTalkPlayer.h"
#include "story/TalkParser.h"
#include "track/CarDriving.h"
#include "ui/Any.h"

REGISTER_COMPONENT(UITalkMini, Component);

namespace {

constexpr float LiveRaceSeconds = 2;
/// How long the last balloon may still be read when the next is due; longer while the talk is being hurried.
constexpr float HandOverSeconds = 0.5f, FastHandOverSeconds = 1.5f;
constexpr float EdgeShare = 0.075f;
constexpr float OffsetBelow = 180, OffsetAbove = 170;

// Takes a copy because it lowers the letters in place, so "LeftHandle" matches too. The lambda
// takes unsigned char because std::tolower is undefined for negative values.
bool NamesAHandle(std::string name) {
    std::ranges::transform(name, name.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return name.find("handle") != name.npos;
}

/// Rounded, so that the balloon does not shake with the car.
Vector2 AboveCar(const CarDriving& car) {
    // With the car at (0.537, 0.33) this gives (0.54, 0.4): steps of 0.01 across, and coarser ones
    // of 0.1 upwards before the lift of 0.1.
    const Vector3 point = car.CarToViewportPoint();
    return {Math::Round(point.x * 100) / 100, Math::Round(point.y * 10) / 10 + 0.1f};
}

}  // namespace

// The tag is cut out whether or not it was found, so that it does not show among the words.
void UITalkMini::Param::Option::Parse(std::string& text, std::string_view tag, int bit) {
    if (text.find(tag) != text.npos) Set(bit);
    TalkParser::TagReplace(text, tag, "");
}

UITalkMini::Param::Param(const Tolvenmark::VDictTalkInfo& line) {
    Init(line.m_eAction(), static_cast<int16_t>(line.WholeParam()), line.m_strParam);
}

UITalkMini::Param::Param(std::string text) {
    const auto speaker = static_cast<int16_t>(Math::TruncateToInt(TalkParser::GetFloat(text, "[npc]")));
    Init(ETalkAction::MiniTalk, speaker, text);
}

void UITalkMini::Param::Init(ETalkAction eAction, int16_t sNpcID, const std::string& strParam) {
    const size_t comma = strParam.find(',');
    // Returning here leaves the words empty, and Talk ends at once on such a Param.
    if (comma == 0 || comma == strParam.npos) return Log::Error("Invalid parameter! {}", strParam);
    // Only the first comma divides: "Box,Wait, now" gives the tag "Box" and the words "Wait, now".
    // The target has to be known before SetTalk, which derives options from it.
    m_target = GetTarget(eAction, strParam.substr(0, comma));
    SetTalk(sNpcID, strParam.substr(comma + 1));
    m_bLiveRace = eAction == ETalkAction::MiniTalkLiveRace;
    // Has to follow SetTalk, which writes the duration: "[Dur:3]" stays 3, while 0 or less becomes
    // 2. Talk relies on a live balloon having a duration.
    if (m_bLiveRace && m_fDurTime <= 0) m_fDurTime = LiveRaceSeconds;
}

void UITalkMini::Param::SetTalk(int16_t sNpcID, std::string_view talk) {
    m_infoNpc = Data::Npcs().GetNpc(sNpcID);
    m_strTalk = TalkParser::TalkParse(talk);
    m_option.Parse(m_strTalk, "[Trace]", Option::Trace);
    m_option.Parse(m_strTalk, "[DelGuide]", Option::DelGuide);
    if (m_target && m_target->GetComponent<CarDriving>()) m_option.Set(Option::CarObj);
    if (m_target && NamesAHandle(m_target->Name())) m_option.Set(Option::Trace);
    m_fDurTime = TalkParser::GetFloat(m_strTalk, "[Dur]");
    m_dy = TalkParser::GetFloat(m_strTalk, "[dy]");
}

int UITalkMini::Param::npcID() const { return m_infoNpc ? m_infoNpc->m_sID : -1; }
std::string UITalkMini::Param::npcIcon() const { return m_infoNpc ? m_infoNpc->m_strIcon : ""; }

void UITalkMini::Describe(Type<UITalkMini>& type) {
    type.Field("miniBox", &UITalkMini::miniBox)
        .Field("miniPortrait", &UITalkMini::miniPortrait)
        .Field("desc", &UITalkMini::desc)
        .Field("arrow", &UITalkMini::arrow);
}

void UITalkMini::OnCreate() {
    cg = GetComponent<CanvasGroup>();
    cg->SetAlpha(0);
    // Kept from the layout because Place overwrites the arrow's position and flips its sign;
    // working from the current value would drift.
    oriArrowPosY = arrow->AnchoredPosition().y;
}

void UITalkMini::LateTick() {
    if (traceParam && traceParam->target()) Place(*traceParam);
}

Routine UITalkMini::Talk(Param param) {
    if ((param.target() && !param.target()->ActiveInHierarchy()) || param.talk().empty()) co_return;
    if (Owner()->ActiveInHierarchy()) co_await CloseTheLastOne();

    Owner()->SetActive(true);
    if (param.target()) {
        Place(param);
        traceParam = param.isTrace() ? std::optional(param) : std::nullopt;
    }
    UIEltBase::SetIcon(miniPortrait, param.npcIcon());
    desc->SetText(param.talk());
    if (param.isLive()) SetRaycaster(false);

    co_await AnyStatic::FadeIn(Owner(), TIME_FADE, 1);
    if (param.isDelGuide()) SaftRoutine(TutoHandle::Guide::DestoryGuideHandle(param.durTime()));
    if (param.durTime() > 0) co_await SetActiveFalse(param.durTime());
    // Reached after the balloon has closed, since a live one has a duration above 0 and the line
    // above waits it out.
    if (param.isLive()) SetRaycaster(true);
}

Routine UITalkMini::CloseTheLastOne() {
    // Not awaited, because it returns at once when a timed closing is already running. Waiting for
    // the object to go inactive covers both cases.
    SaftRoutine(SetActiveFalse(PageTalkPlayer::OnFastPlay() ? FastHandOverSeconds : HandOverSeconds));
    co_await Until([this] { return !Owner()->ActiveInHierarchy(); });
}

Routine UITalkMini::SetActiveFalse(float delay) {
    if (onActiveFalse || !Owner()->ActiveSelf()) co_return;
    onActiveFalse = true;
    // Clears the flag however the routine ends, even if it is dropped halfway; otherwise no later
    // closing could start. The Ref covers a component that is gone by then.
    const ScopeExit done([self = Ref<UITalkMini>(this)] {
        if (self) self->onActiveFalse = false;
    });
    if (delay > 0) co_await RealSeconds(delay);
    co_await AnyStatic::FadeOut(Owner(), TIME_FADE);
    Owner()->SetActive(false);
}

void UITalkMini::Place(const Param& param) {
    const Ref<SceneObject> target = param.target();
    Vector2 point = param.isCar() ? AboveCar(*target->GetComponent<CarDriving>())
                    : target->GetComponentInParent<Canvas>()
                        ? ScreenShareOf(target)
                        : Camera::Main()->WorldToViewport(target->LocalPosition()).XY();
    point.x = Math::Clamp(point.x, EdgeShare, 1 - EdgeShare);
    // Equal anchors pin the balloon to a share of the screen, here between 0.075 and 0.925 across,
    // whatever the resolution.
    GetRect()->SetAnchors(point, point);

    const bool targetIsHigh = point.y > 0.5f;
    const float sign = targetIsHigh ? -1 : 1;
    // The box shifts left by the same share of its width as the point has of the screen: at 0.25,
    // a box 400 wide moves 100. With a dy of 20 it sits 200 below a target in the upper half, or
    // 190 above one in the lower.
    miniBox->SetAnchoredPosition(
        {-point.x * miniBox->Width(), sign * ((targetIsHigh ? OffsetBelow : OffsetAbove) + param.dy())});
    arrow->SetAnchoredPosition({0, sign * oriArrowPosY + param.dy()});
    arrow->Owner()->SetLocalEulerAngles({0, 0, targetIsHigh ? -180.f : 0.f});
}
