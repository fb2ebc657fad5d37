#pragma once

#include <array>
#include <optional>

#include "fx/UIRaceEffector.h"
#include "track/RaceContext.h"
#include "wire/TimeStamp.h"

class Text;
class TextFit;

/// The race clock, and its panel. Only digits that changed are rewritten, and the two fast ones are ten ready texts
/// each, of which all but one are culled.
class RecordTime : public UIRaceEffector, public ClockDigits {
public:
    static void Describe(Type<RecordTime>& type);

    /// With a limit above 0 the panel counts down.
    void Go(float limit);
    /// 0 before the start.
    float GetElapsed() const { return timeGo ? timeGo->Elapsed() + offset : 0; }
    /// 9999 before the start, and without a limit.
    float GetRemainTime() const;
    /// Called as lap `laps` begins; a lap is counted once.
    void AddLapTime(int laps);
    const std::vector<float>& GetLapTimes() const { return listLapTime; }
    void SetTime(float elapsed);

    std::optional<TimeStamp> timeGo;
    float offset = 0;  ///< A live race's correction towards the admin's clock.
    /// The digits that are showing.

private:
    using Digits = std::array<Ref<Text>, 10>;

    void OnCreate() override;
    void OnBegin() override;
    void LateTick() override;
    static void ShowDigit(const Digits& cell, int digit);

    Ref<TextFit> textMinute, textSec10, textSec01;
    Digits textMili10, textMili01;
    Ref<Text> title;

    std::vector<float> listLapTime;
    float limitTime = 0;
};
