/*
 * Keeps the world map's mode buttons up to date and opens the mode behind each. OnCreate builds
 * one ContentButton per mode and OnBegin ties the fuel and reward texts to broadcasts, while a
 * routine polls times, locks and pictures every second for as long as the tab is active.
 * OnActivate also starts the fades and the globe's turn; OnDeactivate stops them all. The _ready
 * flag is set when the buttons have come in, through the fade or through FastShow, and cleared on
 * leaving.
 */
#include "lobby/ContentWorldMap.h"

#include "account/AccountDataAlarms.h"
#include "account/AccountDataDaily.h"
#include "account/AccountDataFuel.h"
#include "account/AccountDataLevel.h"
#include "account/AccountDataModes.h"
#include "account/AccountDataPvp.h"
#include "account/PVPUserManager.h"
#include "data/Data.h"
#include "data/DictTrack.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEnabler.h"
#include "lobby/ModelViewer.h"
#include "net/AccountRequests.h"
#include "net/GrandPrixRequests.h"
#include "startup/AssetMgr.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"
#include "ui/PageMgr.h"
#include "ui/SystemMsg.h"
#include "ui/UIBackdropBlur.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/TextFit.h"
#include "wire/AccountRecords.h"
#include "wire/MathV.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(ContentWorldMap, ContentBase);

namespace {

using enum EWorldMapContent;
using Timer = RemainTime::Type;

constexpr float ButtonDelaySeconds = 0.25f;
constexpr float BlurDelaySeconds = 0.5f;
constexpr float BlurFadeSeconds = 0.7f;
constexpr float FastBlurFadeSeconds = 0.1f;
constexpr float GlobeTurnSeconds = 1.2f;
constexpr float GlobeTurnDegrees = -180;
constexpr float RefreshSeconds = 1;
constexpr float MaximumFontRatio = 0.7f;
constexpr Color BlurHidden{1, 1, 1, 0};
constexpr Color BlurShown{0.5f, 0.5f, 0.5f, 1};

// Values below 1 bypass STR::Grouped, so an empty fuel gauge reads "0".
std::string Grouped(int64_t number) { return number >= 1 ? STR::Grouped(number) : std::to_string(number); }

bool IsPoliceOpen() { return RemainTime::Get(Timer::SupportPoliceCooltime) < 1; }

void OpenAsync(const std::string& pageName) {
    if (ContentBase::CheckScreen(pageName)) PageMgr::AddAsync(pageName, /*itsPage*/ true, {});
}

}  // namespace

// The members are initialised in their declared order, and textFit is taken from text, so text
// must stay declared before it. The alarm icon may be missing, hence no error log; the lock icon
// is expected on every button.
ContentButton::ContentButton(EWorldMapContent type, Ref<SceneObject> root)
    : type(type),
      root(root),
      image(Any::Child<RawImage>(root, "Image")),
      text(Any::Child<Text>(root, "AlphaGroup/Text")),
      textFit(text->GetComponent<TextFit>()),
      alarmIcon(Any::Child(root, "AlphaGroup/AlarmIcon", /*showErrorLog*/ false)),
      lockIcon(Any::Child(root, "AlphaGroup/LockIcon")) {}

void ContentButton::AddListener(std::function<void()> action) const {
    root->GetComponent<Button>()->onClick.Add(std::move(action));
}

// Where the text carries a TextFit, the string goes through it rather than straight to the text.
void ContentButton::SetText(const std::string& str) const { textFit ? textFit->SetText(str) : text->SetText(str); }

void ContentButton::SetImage(const std::string& assetName) const {
    image->SetTexture(AssetMgr::obj->GetTexture(assetName));
}

float ContentButton::GetFontSize() const { return text->FontSize(); }

void ContentButton::ShowText(bool show) const { text->Owner()->SetActive(show); }

// Read from the account at each call, so a new level unlocks the button at the next refresh. A
// level equal to the required one is enough.
bool ContentButton::IsLocked() const { return AccountData::Level() < ContentWorldMap::GetReqLevel(type); }

void ContentButton::ShowAlarmIcon(bool show) const {
    // Callers can pass the bare alarm state, as the lock is taken into account here.
    if (alarmIcon) alarmIcon->SetActive(show && !IsLocked());
}

void ContentButton::SetImageEnable(bool enable) const {
    const bool usable = enable && !IsLocked();
    UIEnabler::Set(image->Owner(), usable, /*exceptButton*/ false);
    // Grey, but not darkened as well.
    if (!usable) image->SetColor(Color::White);
    // The lock follows the level alone: a mode that has merely run out of fuel turns grey without
    // showing a lock.
    lockIcon->SetActive(IsLocked());
}

void ContentWorldMap::Describe(Type<ContentWorldMap>& type) {
    type.Field("earthModelViewer", &ContentWorldMap::earthModelViewer);
}

void ContentWorldMap::OpenPage(EWorldMapContent content) {
    // The level is checked here rather than by the buttons, so the menu and the lobby hooks, which
    // call this directly, obey the same limit.
    if (AccountData::Level() < GetReqLevel(content)) return SystemMsg::Add("UI_0109", GetReqLevel(content));
    switch (content) {
        case PvP: return OpenAsync("PagePVPOffice");
        case PartTime: return OpenAsync("PageCarPartTime");
        case SupportPolice: return OpenAsync("PageSupportPolice");
        case GrandPrix:
            // The two grand prix modes send a request at this point instead of adding their page.
            if (CheckScreen("PageGrandPrix")) GrandPrixRequests::GPLastGPCheck_REQ();
            return;
        case WorldGrandPrix:
            if (CheckScreen("PageWorldGrandPrix")) GrandPrixRequests::OnWGPMyRank_REQ(AccountData::WGPOpen());
            return;
        default: return SystemMsg::Add("UI_0153");
    }
}

void ContentWorldMap::OnCreate() {
    obj = this;
    blur = Any::Child<ImageCaptured>(this, "Blur");
    tweenGroup = Any::Child<UITweenGroup>(this, "Root");
    canvasGroup = Any::Child<CanvasGroup>(this, "Root");
    for (const EWorldMapContent content : {PvP, GrandPrix, WorldGrandPrix, PartTime, SupportPolice}) {
        // The scene object carries the enum value's name, so WorldGrandPrix is looked up at
        // "Root/WorldGrandPrix"; renaming either side breaks the lookup.
        const ContentButton button(content, Any::Child(this, fmt::format("Root/{}", EnumName(content))));
        // Captures the value and not the local button, which is gone after this pass of the loop.
        button.AddListener([content] { OpenPage(content); });
        dicContentBtn.emplace(content, button);
    }
    wgpRemainTime = Any::Child<TextFit>(this, "Root/WorldGrandPrix/AlphaGroup/RemainTime");
    wgpRemainTimeDesc = Any::Child<Text>(wgpRemainTime, "Desc");
    gpReward = Any::Child<Text>(this, "Root/GrandPrix/AlphaGroup/Reward");
    partTimeReward = Any::Child(this, "Root/PartTime/AlphaGroup/Reward");
    blur->Owner()->SetActive(false);
    AccountData::PVPUsers().Init();
}

void ContentWorldMap::OnBegin() {
    Set();
    // Each handler is subscribed and then called once, so the texts are filled before the first
    // broadcast arrives.
    for (const auto& [event, handler] : {std::pair{&BroadCaster::OnChangeGPFuel, &ContentWorldMap::SetGPFuel},
                                         {&BroadCaster::OnChangeNPVPFuel, &ContentWorldMap::SetNPVPFuel},
                                         {&BroadCaster::OnChangeWGPFuel, &ContentWorldMap::SetWGPFuel},
                                         {&BroadCaster::OnChangeGPRewardCount, &ContentWorldMap::SetGPAlarmIcon}}) {
        event->Add(this, handler);
        (this->*handler)();
    }
}

void ContentWorldMap::OnActivate() {
    if (earthModelViewer) earthModelViewer->Owner()->SetActive(true);
    // Clears what an earlier activation may have left, so that no second refresh loop runs beside
    // the new one. Handles are kept for just the two fades that must be stopped singly.
    StopAllRoutines();
    buttonFade = Start(FadeInButtons());
    blurFade = Start(FadeInBlur());
    if (earthModelViewer) Start(TurnGlobe());
    Start(RefreshContentInfo());
}

void ContentWorldMap::OnDeactivate() {
    if (earthModelViewer) earthModelViewer->Owner()->SetActive(false);
    StopAllRoutines();
    if (blur) blur->SetContinuous(false);
    if (Page::Mgr()) Page::Mgr()->RemoveTexture();
    // The next visit has to wait for its buttons again; the lobby's worldMapReady hook reads this.
    _ready = false;
}

void ContentWorldMap::StartPage() { AccountRequests::WorldMapAlarmInfo_REQ(); }

void ContentWorldMap::EndPage() {
    // Must come before the capture is made continuous, because a pending FadeInBlur would switch
    // that off again after its delay.
    blurFade.Stop();
    blur->Owner()->SetActive(true);
    blur->SetContinuous(true);
}

// Used when the lobby reopens the last mode. The fades are stopped first, since FadeInButtons
// would otherwise still start its tween from the beginning after the buttons had been shown.
void ContentWorldMap::FastShow() {
    buttonFade.Stop();
    blurFade.Stop();
    UITweenColor::Start(blur->Owner(), BlurShown, TWParam::New(FastBlurFadeSeconds));
    tweenGroup->SetAllTime(1);
    canvasGroup->SetAlpha(1);
    _ready = true;
}

Routine ContentWorldMap::FadeInButtons() {
    canvasGroup->SetAlpha(0);
    co_await Seconds(ButtonDelaySeconds);
    tweenGroup->StartTween(TWTag::TagA);
    // The buttons stay transparent for one more frame, so that the tween can put them in their
    // starting places before they are seen.
    co_await NextFrame();
    canvasGroup->SetAlpha(1);
    _ready = true;
}

Routine ContentWorldMap::FadeInBlur() {
    blur->Owner()->SetActive(false);
    co_await Seconds(BlurDelaySeconds);
    blur->Owner()->SetActive(true);
    blur->SetContinuous(false);
    UITweenColor::Start(blur->Owner(), BlurHidden, BlurShown,
                        TWParam::New(BlurFadeSeconds)->Curve(TWCurve::CurveLevel1));
}

Routine ContentWorldMap::TurnGlobe() {
    for (float elapsed = 0; elapsed < GlobeTurnSeconds;) {
        elapsed += Time::UnscaledDelta();
        const float rate = MathV::RATE_DEC(elapsed / GlobeTurnSeconds);
        // The angle shrinks to zero as the rate grows: a rate of 0 gives -180 degrees, 0.5 gives
        // -90 and 1 gives 0. Unscaled time keeps the turn independent of the game's time scale.
        earthModelViewer->rotateRoot->SetLocalEulerAngles({0, (1 - rate) * GlobeTurnDegrees, 0});
        co_await NextFrame();
    }
}

Routine ContentWorldMap::RefreshContentInfo() {
    // Has no end of its own; StopAllRoutines ends it when the tab is left.
    for (;;) {
        RefreshTimes();
        RefreshButtons();
        RefreshWGPPicture();
        co_await RealSeconds(RefreshSeconds);
    }
}

void ContentWorldMap::RefreshTimes() {
    const ECarPartTimeState job = AccountData::PartTimeState();
    // The countdown shows while the job runs; once it is complete, the reward mark below takes its
    // place.
    SetRemainTime(dicContentBtn.at(PartTime), Timer::PartTimeRemain, job == ECarPartTimeState::ePartTime);
    SetRemainTime(dicContentBtn.at(SupportPolice), Timer::SupportPoliceCooltime, !IsPoliceOpen());
    SetRemainTime(wgpRemainTime, Timer::WorldGrandPrix, true);
    wgpRemainTimeDesc->SetText(STR::Get(AccountData::WGPOpen() ? "UI_0410" : "UI_0809"));
    partTimeReward->SetActive(job == ECarPartTimeState::eComplete);
}

void ContentWorldMap::RefreshButtons() {
    dicContentBtn.at(PvP).SetImageEnable(AccountData::NPVPFuelInfo().m_sFuel > 0);
    dicContentBtn.at(GrandPrix).SetImageEnable(AccountData::GPFuelInfo().m_sFuel > 0);
    // The play count is hidden while the event is closed, when the separate remaining time is
    // described by another text.
    dicContentBtn.at(WorldGrandPrix).ShowText(AccountData::WGPOpen());
    dicContentBtn.at(WorldGrandPrix).SetImageEnable(AccountData::WGPOpen() && AccountData::WGPPlayCnt() != 0);
    dicContentBtn.at(PartTime).SetImageEnable(AccountData::PartTimeState() != ECarPartTimeState::ePartTime);
    dicContentBtn.at(PartTime).ShowAlarmIcon(AccountData::GetAlarm(EAlarmType::PartTime));
    dicContentBtn.at(SupportPolice).SetImageEnable(IsPoliceOpen());
    dicContentBtn.at(SupportPolice).ShowAlarmIcon(IsPoliceOpen());
}

void ContentWorldMap::RefreshWGPPicture() {
    // The exchange stores the new id while comparing the old one, so the picture is loaded when
    // the id changes and not at each refresh.
    if (std::exchange(prevWGPID, AccountData::WGPID()) == AccountData::WGPID()) return;
    // Before the first season there is no track.
    if (const VDictTrackInfo* track = Data::Track().GetTrackInfo(AccountData::WGPTrackID()))
        dicContentBtn.at(WorldGrandPrix).SetImage("RaceBack" + track->m_strIcon);
}

// Writes the maximum smaller than the value. At a font size of 25, 25 * 0.7 is 17.5, rounded up to
// 18, so 3 of 5 reads "3" in full size followed by "/5" in size 18.
void ContentWorldMap::SetFuel(const ContentButton& btn, int16_t val, int16_t max) {
    const auto smallSize = static_cast<int>(std::ceil(btn.GetFontSize() * MaximumFontRatio));
    btn.SetText(Grouped(val) + STR::SIZE("/" + Grouped(max), smallSize));
}

void ContentWorldMap::SetRemainTime(const ContentButton& btn, RemainTime::Type rtType, bool show) {
    // Not showing is treated as zero seconds, so one test hides the text both when it is unwanted
    // and when the time is up, and no zero time is ever written.
    const int seconds = show ? RemainTime::Get(rtType) : 0;
    btn.ShowText(seconds > 0);
    if (seconds > 0) btn.SetText(STR::TIME_HHMMSS(seconds));
}

void ContentWorldMap::SetRemainTime(Ref<TextFit> text, RemainTime::Type rtType, bool show) {
    const int seconds = show ? RemainTime::Get(rtType) : 0;
    text->Owner()->SetActive(seconds > 0);
    if (seconds > 0) text->SetText(STR::TIME_HHMMSS(seconds));
}

void ContentWorldMap::SetGPFuel() {
    SetFuel(dicContentBtn.at(GrandPrix), AccountData::GPFuelInfo().m_sFuel, Data::Static().m_vGPFuel.m_sMaxFuel);
}

void ContentWorldMap::SetNPVPFuel() {
    SetFuel(dicContentBtn.at(PvP), AccountData::NPVPFuelInfo().m_sFuel, Data::Static().m_vNPvPFuel.m_sMaxFuel);
}

void ContentWorldMap::SetWGPFuel() {
    // This mode has no fuel record here; the plays left and their maximum fill the same text.
    SetFuel(dicContentBtn.at(WorldGrandPrix), AccountData::WGPPlayCnt(), Data::Static().m_byWGPPlayCnt);
}

void ContentWorldMap::SetGPAlarmIcon() {
    const int count = AccountData::GPRewardCount();
    gpReward->Owner()->SetActive(count > 0);
    gpReward->SetText("<size=20>X</size>" + STR::Grouped(count));
    dicContentBtn.at(GrandPrix).ShowAlarmIcon(count > 0);
}
