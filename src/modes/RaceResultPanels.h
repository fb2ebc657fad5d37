#pragma once

#include "engine/scene/Component.h"
#include "wire/ItemRecords.h"

class RawImage;
class Text;
class TextFit;
class UIBarEffector;
class UITalkMini;

/// The money that a race paid.
struct RaceGains {
    /// Of several items of one type, the last counts.
    static RaceGains Of(const Tolvenmark::RecordList<Tolvenmark::VItemInfo>& items);
    bool HasPresent() const { return present > 0 && !presentIcon.empty(); }

    int gold = 0, blue = 0, fuel = 0, present = 0;
    std::string presentIcon;
};

/// What the bars of the result page share.
namespace ResultBar {

constexpr float HalfShown = 0.5f;
constexpr float CountSeconds = 0.5f;
constexpr float RecordCountSeconds = 0.7f;

/// The part of a bar that fades in. It holds the texts and values; the plate and the flash lie outside it.
Ref<SceneObject> Face(Ref<UIBarEffector> bar);
/// Waits until the face has faded in that far.
Wait Shown(Ref<UIBarEffector> bar, float alpha = HalfShown);
void ShowTime(Ref<Text> text, float seconds);

}  // namespace ResultBar

/// The amounts that stand side by side on one bar, each behind its icon. A bar may lack fuel and blue.
struct GainValues {
    void Bind(Ref<UIBarEffector> bar);
    /// Writes all amounts but the gold, and hides those that were not gained.
    void SetExtras(const RaceGains& gains) const;
    void SetPresent(const RaceGains& gains) const;
    /// Those that are not hidden, in the order of their appearance.
    std::vector<Ref<SceneObject>> Extras() const;
    void ClearExtras() const;
    Routine FadeInExtras() const;

    Ref<TextFit> goldVal, fuelVal, blueVal, presentVal;
    Ref<RawImage> iconPresent;
};

/// The column headers above the result lines. It must not be created before the result type is set.
class UIRaceResultTitle : public Component {
public:
    static void Describe(Type<UIRaceResultTitle>& type);
    Ref<UIBarEffector> Effector() const;

private:
    void OnCreate() override;

    Ref<Text> rank, car, nick, record, recordPVP, recordBest, score, reward, escapeCar, distEscapeCar, getStar;
};

/// The rewards below the result lines. Each setter returns the bars that the page is to reveal.
class UIRaceResultReward : public Component {
public:
    static void Describe(Type<UIRaceResultReward>& type);

    std::vector<Ref<UIBarEffector>> SetGold(const RaceGains& gains, int nRankGold, int nMissionGold);
    /// Shows only the present.
    Ref<UIBarEffector> SetAffinity(const RaceGains& gains);

private:
    enum Bar { Gained, RankGold, MissionGold, Total };

    void OnCreate() override;
    Routine ShowGold(int nGetGold, int nRankGold, int nMissionGold);
    Routine ShowAffinity();
    void TellGoalVerdict();

    std::vector<Ref<UIBarEffector>> Effectors;
    Ref<UITalkMini> missionTalk;
    GainValues gained, total;
    Ref<TextFit> rankGoldVal, missionGoldVal;
};

/// How a police chase went: its three goals, one for each star, and its rewards.
class UIRaceResultPolice : public Component {
public:
    struct Outcome {
        bool success = false;
        uint8_t abaloneCnt = 0;
        float record = 0;  ///< Seconds.
        float dist = 0;    ///< The furthest that the criminal got ahead, in metres.
        int affinityGold = 0;
        RaceGains gains;
    };

    static void Describe(Type<UIRaceResultPolice>& type);
    /// Returns the bars that the page is to reveal.
    std::vector<Ref<UIBarEffector>> SetResultTarget(const Outcome& outcome);

private:
    enum Bar { RollOvers, Record, Distance, Gained, Total };

    void OnCreate() override;
    void ShadeGoal(Bar bar, bool success, float alpha) const;
    Routine ShowResultTarget(Outcome outcome);
    Routine ShowExtraGoals(Outcome outcome);
    Routine ShowAffinity(Outcome outcome);

    std::vector<Ref<UIBarEffector>> Effectors;
    Ref<Text> txtAbaloneCntVal, txtRecord, txtDistance;
    GainValues gained, total;
};
