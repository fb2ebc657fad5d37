/*
 * Ties one car to its row on the rank board. SetRacer stores the car and fills in the member's
 * name, flag and picture; UpdateRank writes the place and starts a vertical move, which Update
 * then applies to the row call by call. Sleep and WakeUp swap the picture for a mark with a
 * countdown and back. Disconnected sets a flag that nothing here clears, so both do nothing after
 * it.
 */
#include "race/UIRacerRank.h"

#include "account/AccountDataPvp.h"
#include "account/PVPUserManager.h"
#include "data/STR.h"
#include "engine/canvas/Image.h"
#include "fx/NameTapes.h"
#include "lists/UIEltBase.h"
#include "race/HudPanels.h"
#include "race/RaceGauges.h"
#include "race/Racer.h"
#include "race/RacerList.h"
#include "track/CarDriving.h"
#include "ui/Any.h"
#include "ui/Sounds.h"
#include "ui/widgets/TextFit.h"

namespace {

constexpr float MOVE_DURATION = 0.2f;
constexpr int SuffixSize = 19;
constexpr float MinNameBarWidth = 140, NameBarPadding = 58;
constexpr int AwaySeconds = 8;
constexpr float RowAlpha = 210 / 255.f;
constexpr Color OwnRow = Color::Rgb(0x009200, RowAlpha), GoneRow = Color::Red.WithAlpha(RowAlpha);

// Shows 8 down to 0, one number per real second. Hiding the mark ends it at its next step, which
// is how WakeUp and Disconnected stop it without touching the handle.
Routine CountDown(Ref<SceneObject> mark, Ref<Text> count) {
    for (int left = AwaySeconds; left >= 0 && mark->ActiveSelf(); --left) {
        count->SetText(std::to_string(left));
        co_await RealSeconds(1);
    }
}

}  // namespace

void FromToRate::Set(float from, float target, float seconds, bool validOnRace) {
    fr = from;
    to = target;
    dur = seconds;
    timer = TimeStamp(validOnRace);
}

// Half way through a 0.2 s move from 100 to 60 this gives 80. A duration of 0 yields the target at
// once and avoids the division.
float FromToRate::GetVal() const { return dur > 0 ? Math::Lerp(fr, to, timer.Elapsed() / dur) : to; }

UIRacerRank::UIRacerRank(Ref<RacerList> racerList, Ref<SceneObject> row)
    : _racerList(racerList),
      tr(row),
      position(row->GetComponent<Position>()),
      txtRank(Any::Child<Text>(row, "Content/Rank")),
      txtName(Any::Child<TextFit>(row, "Content/Nick")),
      nation(Any::Child<RawImage>(row, "Content/Nation")) {
    profile = Any::Child<RawImage>(position->right, "Profile");
    sleep = Any::Child(position->right, "Sleep");
    disconnect = Any::Child(position->right, "Disconnect");
    sleepCount = Any::Child<Text>(sleep, "Count");
}

int UIRacerRank::hostID() const { return car ? car->hostID : -1; }

void UIRacerRank::SetRacer(const Racer& racer) {
    // Stored first because hostID() reads it for the lookup below. If no member is found, the row
    // keeps the car and its earlier texts.
    car = racer.car;
    const PVPUserManager::Member member = AccountData::PVPUsers().GetUserForUI(hostID());
    if (!member) return;

    txtName->SetText(STR::Literal(member->m_strNick));
    // Measured after the text is set. A name 60 wide comes to 118 and gets the minimum of 140; one
    // 100 wide gets 158.
    position->rightWidth = std::max(MinNameBarWidth, txtName->preferedWidth() + NameBarPadding);
    UIEltBase::SetNationIcon(nation, member->m_strNationCode);
    CarLabel::LoadPicture(profile, member->m_strProfile);
    if (member->m_nHostID == AccountData::NetHostID()) Paint(OwnRow, Color::Green);
}

void UIRacerRank::UpdateRank() {
    if (!car) return;
    txtRank->SetText(PlaceText(car->posRacer, SuffixSize));
    // Starts from where the row is now, so a new place in the middle of a move causes no jump.
    tweenY.Set(tr->GetRect()->AnchoredPosition().y, _racerList->GetRankPos(car->posRacer), MOVE_DURATION, true);
}

void UIRacerRank::Update() {
    if (!car || tweenY.isDone()) return;
    const Ref<RectTransform> rect = tr->GetRect();
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, tweenY.GetVal()});
}

void UIRacerRank::Show(float delay) {
    if (car) position->Show(delay);
}

void UIRacerRank::Hide(float delay) {
    if (car) position->Hide(delay);
}

void UIRacerRank::Sleep() {
    if (disconnected || !car) return;
    Log::Info("Sleep {}", car->Name());
    car->Sleep();
    profile->Owner()->SetActive(false);
    sleep->SetActive(true);
    // An older countdown may still be waiting out its second and would find the mark active again;
    // two would then write to the same text.
    countDown.Stop();
    countDown = _racerList->Start(CountDown(sleep, sleepCount));
    Sounds::Play("sleep", 1);
}

void UIRacerRank::WakeUp() {
    if (disconnected || !car) return;
    Log::Info("WakeUp {}", car->Name());
    car->WakeUp();
    sleep->SetActive(false);
    profile->Owner()->SetActive(true);
}

void UIRacerRank::Disconnected() {
    disconnected = true;
    if (car) {
        Log::Info("Disconnect {}", car->Name());
        car->netDisconnected = true;
        car->Owner()->SetActive(false);
    }
    profile->Owner()->SetActive(false);
    sleep->SetActive(false);
    disconnect->SetActive(true);
    Paint(GoneRow, Color::Red);
    Sounds::Play("disconnect", 1);
}

void UIRacerRank::Paint(Color row, Color name) {
    position->left->SetColor(row);
    txtName->SetColor(name);
}
