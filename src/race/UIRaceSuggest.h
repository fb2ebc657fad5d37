#pragma once

#include <optional>

#include "data/TableEnums.h"
#include "engine/scene/Component.h"
#include "wire/TimeStamp.h"

class Text;
class UIBarEffector;
class UITween;

namespace Tolvenmark {
struct VDictSuggestInfo;
}

/// Keeps track of the race's side goal, shows it on its panel, and announces it with banners.
/// The static operations do nothing in a race without one.
class UIRaceSuggest : public Component {
public:
    using ESuggestType = Tolvenmark::ESuggestType;

    /// `trRoot` is the panel; the banner is a copy of the template "MissionAlarm".
    void Init(Ref<SceneObject> trRoot);
    void Show(float delay);
    void Hide(float delay);
    /// Goals that are about a place have none.
    bool HasPanel() const;

    static void HitCount(ESuggestType type);
    static void HitGroundGold();
    /// `curLap` laps are complete, and `curRank` counts from 1.
    static void CheckLap(int curLap, int curRank);
    static void UseBoost(int lap);
    static bool CheckSuccess();
    /// The goal's id if it was met, else 0.
    static int16_t reportSuggestID();

    static inline Ref<UIRaceSuggest> single;

    const Tolvenmark::VDictSuggestInfo* info = nullptr;
    Ref<UIBarEffector> uiEffector;

private:
    void _CheckMission(ESuggestType type, int value, bool isOverWrite);
    void RefreshState();
    bool IsMet() const;
    void RefreshText(int value);
    void Notice(ESuggestType lapGoal) const;

    Ref<Text> title, goal;
    Ref<UITween> twCount;
    std::string alarmDesc;
    int goalValue = 0;
    int curValue = 0;
    bool bFailed = false;
    bool bNoticeOnce = false;
    std::optional<TimeStamp> stampCheck;
};
