/*
 * Runs the race clock and draws it. Go starts the clock, and from then on each late tick hands the
 * elapsed or remaining time to SetTime, which splits it into digits. The inherited `last` fields
 * hold the digits on show, so they must change together with the texts.
 */
#include "race/RecordTime.h"

#include "data/Parse.h"
#include "data/STR.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "ui/widgets/TextFit.h"

REGISTER_COMPONENT(RecordTime, UIRaceEffector);

namespace {

constexpr float NoLimitSeconds = 9999;

// Stores the new digit and tells whether it differs from the old one, so each test in SetTime is
// also the update.
bool Change(uint8_t& shown, int digit) { return std::exchange(shown, static_cast<uint8_t>(digit)) != digit; }

}  // namespace

void RecordTime::Describe(Type<RecordTime>& type) {
    type.Field("title", &RecordTime::title).Field("textMinute", &RecordTime::textMinute);
    type.Field("textSec10", &RecordTime::textSec10).Field("textSec01", &RecordTime::textSec01);
    type.Field("textMili10", &RecordTime::textMili10).Field("textMili01", &RecordTime::textMili01);
}

void RecordTime::OnCreate() {
    // SetTime skips a digit that has not changed, so the ten texts of each fast cell must be
    // culled down to the stored digit first.
    ShowDigit(textMili10, lastMil10);
    ShowDigit(textMili01, lastMil01);
}

void RecordTime::OnBegin() {
    if (Race::single->isPoliceSupport) title->SetText(STR::Get("HUD_LIMIT"));
}

void RecordTime::Go(float limit) {
    limitTime = limit;
    // Nothing that slows this device may slow the clock that the players of a live race compare.
    timeGo.emplace(/*isGameTime*/ Race::single->curRaceInfo->type != Tolvenmark::ERaceType::PvP);
    // Room for every lap, so that the end of a lap makes nothing.
    listLapTime.reserve(std::max(0, Race::single->curRaceInfo->maxLaps));
}

float RecordTime::GetRemainTime() const {
    return timeGo && limitTime > 0 ? std::max(0.f, limitTime - timeGo->Elapsed()) : NoLimitSeconds;
}

void RecordTime::AddLapTime(int laps) {
    // Lap 1 ends as lap 2 begins, with the list still empty: 2 == 0 + 2. A second call for lap 2
    // finds one entry and is dropped. The times count from the start of the race, not of the lap.
    if (timeGo && laps == std::ssize(listLapTime) + 2) listLapTime.push_back(timeGo->Elapsed());
}

void RecordTime::LateTick() {
    if (timeGo && !flash->Owner()->ActiveSelf()) SetTime(limitTime > 0 ? GetRemainTime() : GetElapsed());
}

void RecordTime::SetTime(float elapsed) {
    // Truncated once, so that all digits come from the same number: 83.456 seconds give 8345
    // hundredths and show as 1:23.45.
    const int hundredths = Math::TruncateToInt(std::max(0.f, elapsed) * 100);
    const int seconds = hundredths / 100;
    // There is one digit for minutes, so 605 seconds show as 9:05.
    if (Change(lastMin, std::min(9, seconds / 60))) textMinute->SetText(Parse::Digit(lastMin) + ":");
    if (Change(lastSec10, seconds % 60 / 10)) textSec10->SetText(Parse::Digit(lastSec10));
    if (Change(lastSec01, seconds % 10)) textSec01->SetText(Parse::Digit(lastSec01));
    if (Change(lastMil10, hundredths % 100 / 10)) ShowDigit(textMili10, lastMil10);
    if (Change(lastMil01, hundredths % 10)) ShowDigit(textMili01, lastMil01);
}

void RecordTime::ShowDigit(const Digits& cell, int digit) {
    for (int i = 0; const Ref<Text> text : cell) text->SetCulled(i++ != digit);
}
