/*
 * Fills one line of the result page and counts its values up once the line has faded in. The Set
 * overloads write what is known at once, such as rank, car and name, then pass a coroutine to
 * RunOnPage and return the line's bar. The coroutines put their texts to a starting value, wait in
 * ResultBar::Shown for the bar's face, and only then start the tweens, so a bar that is not
 * revealed keeps its line waiting. UIActivate chooses the columns through the RaceResultActive
 * checks.
 */
#include "modes/UIEltRaceResult.h"

#include "account/AccountDataPvp.h"
#include "account/PVPUserManager.h"
#include "data/Data.h"
#include "data/DictCar.h"
#include "data/STR.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltBase.h"
#include "lists/UIFlashEffector.h"
#include "modes/PageRaceResult.h"
#include "modes/RaceResultPanels.h"
#include "net/VP2PClient.h"
#include "race/HudPanels.h"
#include "race/RaceResult.h"
#include "ui/Any.h"
#include "wire/ModeRecords.h"

using namespace Tolvenmark;
using ResultBar::CountSeconds;
using ResultBar::RecordCountSeconds;

REGISTER_COMPONENT(UIEltRaceResult, Component);

namespace {

// Scores, player matches and police chases wait for this alpha, while SetRecord starts at the
// default of one half.
constexpr float MostlyShown = 0.7f;
constexpr float EmptyLineAlpha = 0.08f;
constexpr Color OwnLine{0.913f, 0.286f, 0.043f, 1};

constexpr float RecordDropY = -10;
constexpr float MarkRiseY = 25;
constexpr float MarkMoveSeconds = 0.2f;
// A little shorter than MarkMoveSeconds, so the mark starts to rise while the record is still on
// its last stretch down.
constexpr float MarkWaitSeconds = 0.17f;
constexpr float BlinkWaitSeconds = 0.15f;
constexpr float BlinkSeconds = 0.1f;
// Slightly longer than BlinkSeconds, so that one colour change ends before the next begins.
constexpr float BlinkStepSeconds = 0.11f;

constexpr int MaxStars = VPoliceInfo::MOST_STARS;
constexpr float FirstStarSeconds = 1;
// Shorter than StarPopSeconds, so the stars overlap: the first pops from 1 s to 1.5 s, and the
// second already starts at 1.3 s.
constexpr float StarGapSeconds = 0.3f;
constexpr float StarPopSeconds = 0.5f;
constexpr float StarStartScale = 3;

void ShowCar(Ref<UIEltBase> icon, const VCarInfo& car) {
    icon->SetCarIcon(car.m_sID, car.m_sCarColorID, /*tiny*/ true);
}

void CountWithUnit(Ref<Text> text, float end, std::string format) {
    UITweenCount::Start(text->Owner(), end, TWParam::New(CountSeconds), UITweenCount::Type::Count, std::move(format));
}

}  // namespace

void UIEltRaceResult::Describe(Type<UIEltRaceResult>& type) {
    type.Field("txtRank", &UIEltRaceResult::txtRank)
        .Field("eltCar", &UIEltRaceResult::eltCar)
        .Field("txtName", &UIEltRaceResult::txtName)
        .Field("recordColumn", &UIEltRaceResult::recordColumn)
        .Field("txtRecord", &UIEltRaceResult::txtRecord)
        .Field("objNewRecord", &UIEltRaceResult::objNewRecord)
        .Field("txtRecordPVP", &UIEltRaceResult::txtRecordPVP)
        .Field("txtRecordBest", &UIEltRaceResult::txtRecordBest)
        .Field("txtScore", &UIEltRaceResult::txtScore)
        .Field("txtRewardPVP", &UIEltRaceResult::txtRewardPVP)
        .Field("eltEscapeCar", &UIEltRaceResult::eltEscapeCar)
        .Field("txtDistEscapeCar", &UIEltRaceResult::txtDistEscapeCar)
        .Field("gridGetStar", &UIEltRaceResult::gridGetStar);
}

// With activ false every column goes. With it true, the car shows in every kind of result and the
// other columns only where their check allows it.
void UIEltRaceResult::UIActivate(bool activ) {
    txtRank->Owner()->SetActive(activ && RaceResultActive::Rank());
    eltCar->Owner()->SetActive(activ);
    txtName->Owner()->SetActive(activ && RaceResultActive::Name());
    recordColumn->SetActive(activ && RaceResultActive::Record());
    txtRecordPVP->Owner()->SetActive(activ && RaceResultActive::RecordPVP());
    txtRecordBest->Owner()->SetActive(activ && RaceResultActive::RecordBest());
    txtScore->Owner()->SetActive(activ && RaceResultActive::Score());
    txtRewardPVP->Owner()->SetActive(activ && RaceResultActive::Reward());
    eltEscapeCar->Owner()->SetActive(activ && RaceResultActive::EscapeCar());
    txtDistEscapeCar->Owner()->SetActive(activ && RaceResultActive::DistEscapeCar());
    gridGetStar->SetActive(activ && RaceResultActive::GetStar());
    // The mark is hidden in either case; ShowNewRecord brings it up later, when the run has earned
    // it.
    objNewRecord->SetActive(false);
}

Ref<UIBarEffector> UIEltRaceResult::Bar() const { return GetComponent<UIBarEffector>(); }

// The routine is started on the enclosing page and not on this line, so the line must already
// stand under a Page when a Set is called.
Ref<UIBarEffector> UIEltRaceResult::RunOnPage(Routine countUp) {
    Owner()->GetComponentInParent<Page>()->Start(std::move(countUp));
    return Bar();
}

// For a line without a racer: its columns are hidden and the bar's target is made faint. No
// routine is started, and the bar is returned as from the Set overloads.
Ref<UIBarEffector> UIEltRaceResult::Off() {
    UIActivate(false);
    Bar()->target->SetAlpha(EmptyLineAlpha);
    return Bar();
}

void UIEltRaceResult::SetDefault(int rank, const VCarInfo& infoCar) {
    const int tailSize = static_cast<int>(txtRank->FontSize() * STR::MS_FONT_SIZE_RATIO);
    // Ranks count from 1 but PlaceText counts from 0, so rank 3 is passed as 2. A rank of 0 or
    // less is treated as first place. The tail gets a smaller font size derived from that of the
    // text.
    txtRank->SetText(PlaceText(std::max(rank, 1) - 1, tailSize));
    ShowCar(eltCar, infoCar);
}

// The meaning of point depends on isScore: a time in seconds to be compared with pointBest, or a
// score that loses its fraction, so that 1234.9 becomes 1234. The car's name is written only for a
// score, and only if the dictionary has the car.
Ref<UIBarEffector> UIEltRaceResult::Set(const RaceResultCarInfo& info, bool isScore) {
    SetDefault(info.rank, *info.carInfo);
    if (!isScore) return RunOnPage(SetRecord(info.point, info.pointBest));
    if (const VDictCarInfo* car = Data::Car().GetCarInfo(info.carInfo->m_sID)) txtName->SetText(car->m_strName.Text());
    return RunOnPage(SetScore(Math::TruncateToInt(info.point)));
}

Ref<UIBarEffector> UIEltRaceResult::Set(int rank, const VNPVPClientResult& pvpResult) {
    const auto member = AccountData::PVPUsers().GetUser(pvpResult.m_nHostID);
    // A racer no longer among the match's users has neither car nor nick to read. Returning here
    // also keeps SetPVPReward from starting, whose count would show the hidden reward again.
    if (!member) {
        txtName->SetText(STR::Get("UI_RESULT_DISCONNECTED"));
        txtRecord->Owner()->SetActive(false);
        txtRewardPVP->Owner()->SetActive(false);
        return Bar();
    }
    // The host ID tells the player's own line from those of the others.
    if (member->m_nHostID == VP2PClient::hostID()) Highlight();
    SetDefault(rank, *member->GetCar(0));
    txtName->SetText(STR::Literal(member->m_strNick));
    return RunOnPage(SetPVPReward(pvpResult.m_fRecord, pvpResult.m_nGetNPVPPoint));
}

Ref<UIBarEffector> UIEltRaceResult::Set(uint8_t star, const VCarInfo& infoCar, const VCarInfo& escapeCar, float record,
                                        float dist) {
    ShowCar(eltCar, infoCar);
    ShowCar(eltEscapeCar, escapeCar);
    return RunOnPage(SetPoliceResult(star, record, dist));
}

void UIEltRaceResult::Highlight() {
    ResultBar::Face(Bar())->GetComponent<Image>()->SetColor(OwnLine);
    for (const Ref<Text> text : {txtRank, txtName, txtRecordPVP, txtRewardPVP}) text->SetColor(Color::White);
}

// A run is a new record when there is no earlier best or when it is strictly faster: against a
// best of 62 s, 61.9 s gets the mark and an equal 62 s does not. The caller must pass the best
// from before this run, or the run would be compared with itself.
Routine UIEltRaceResult::SetRecord(float record, float best) {
    ResultBar::ShowTime(txtRecord, 0);
    // A first run has no best to show: a zero time beside its new-record mark would read as a record of nothing.
    if (best > 0) {
        ResultBar::ShowTime(txtRecordBest, best);
    } else {
        txtRecordBest->SetText("");
    }
    co_await ResultBar::Shown(Bar());
    AnyStatic::TweenSecond(txtRecord, record, RecordCountSeconds, 0);
    if (best > 0 && record >= best) co_return;
    // The page announces the record halfway through the count, at 0.35 s, and the mark follows at
    // 0.7 s, when the time has stopped. The page is looked up after the wait, as it may have been
    // closed meanwhile.
    co_await Seconds(RecordCountSeconds / 2);
    if (const auto page = Page::Obj<PageRaceResult>()) page->AnnounceNewRecord();
    co_await Seconds(RecordCountSeconds / 2);
    co_await ShowNewRecord();
}

// The record moves down and the mark rises above it, so the two do not cover each other. The waits
// are shorter than the moves, which makes the steps run into one another.
Routine UIEltRaceResult::ShowNewRecord() {
    UITweenPosY::Start(txtRecord->Owner(), 0, RecordDropY, TWParam::New(MarkMoveSeconds));
    co_await Seconds(MarkWaitSeconds);
    UITweenPosY::Start(objNewRecord, 0, MarkRiseY, TWParam::New(MarkMoveSeconds));
    UITweenAlpha::Start(objNewRecord, 0, 1, TWParam::New(MarkMoveSeconds));
    co_await Seconds(BlinkWaitSeconds);
    const Color own = objNewRecord->GetComponent<Text>()->GetColor();
    // The list ends with the colour read above, so the mark keeps it after two flashes of white.
    // The four steps take 0.44 s.
    for (const Color color : {Color::White, own, Color::White, own}) {
        UITweenColor::Start(objNewRecord, color, TWParam::New(BlinkSeconds));
        co_await Seconds(BlinkStepSeconds);
    }
}

// A record of zero or less stands for a racer who did not finish: a text takes the place of the
// time, and the points are counted up all the same.
Routine UIEltRaceResult::SetPVPReward(float record, int points) {
    if (record > 0) {
        ResultBar::ShowTime(txtRecordPVP, 0);
        co_await ResultBar::Shown(Bar(), MostlyShown);
        AnyStatic::TweenSecond(txtRecordPVP, record, CountSeconds, 0);
    } else {
        txtRecordPVP->SetText(STR::Get("UI_RESULT_RETIRE"));
    }
    CountWithUnit(txtRewardPVP, static_cast<float>(points), "{0}<size=20>pt</size>");
}

Routine UIEltRaceResult::SetScore(int score) {
    // Written before the wait, so that the line fades in with a zero and not with the text of an
    // earlier use.
    txtScore->SetText("0");
    co_await ResultBar::Shown(Bar(), MostlyShown);
    // Starting a tween shows its object, and the clan grand prix has no such column.
    if (txtScore->Owner()->ActiveSelf())
        AnyStatic::TweenCount(txtScore, static_cast<float>(score), CountSeconds, "{0}");
}

Routine UIEltRaceResult::SetPoliceResult(uint8_t star, float record, float dist) {
    // The stars are named from 1, so index 0 finds Star1/Fill.
    const auto fillOf = [this](int i) { return Any::Child(gridGetStar, fmt::format("Star{0}/Fill", i + 1)); };
    ResultBar::ShowTime(txtRecord, 0);
    // All fills are made transparent first. Stars not earned stay empty, and those earned remain
    // unseen until their delay has passed.
    for (int i = 0; i < MaxStars; ++i) fillOf(i)->GetComponent<Graphic>()->SetColor(Color::White.WithAlpha(0));
    co_await ResultBar::Shown(Bar(), MostlyShown);
    AnyStatic::TweenSecond(txtRecord, record, CountSeconds, 0);
    CountWithUnit(txtDistEscapeCar, dist, "{0}" + MetreTail());
    // The count is capped at MaxStars, because a higher one would ask for a star that the loop
    // above does not know.
    for (int i = 0; i < std::min<int>(star, MaxStars); ++i) {
        // The delays grow with the index: 1 s, 1.3 s, 1.6 s. Both tweens of a star share its
        // delay, so it shrinks from three times its size while it fades in.
        const float delay = FirstStarSeconds + StarGapSeconds * static_cast<float>(i);
        UITweenScale::Start(fillOf(i), StarStartScale, 1,
                            TWParam::New(StarPopSeconds, delay)->Curve(TWCurve::CurveLevel6));
        UITweenAlpha::Start(fillOf(i), 0, 1, TWParam::New(StarPopSeconds, delay)->Curve(TWCurve::CurveLevel2));
    }
}
