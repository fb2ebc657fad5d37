#pragma once

#include "lists/UIElt.h"

NAMED_ENUM(EOpenContentAlarmType, int32_t, eWGP, eCGP, eClanBattle);

/// Shows in the office while a timed competition is open, announces it in a balloon, and leads to it.
class UIEltOpenContentAlarm : public UIElt {
public:
    static void Describe(Type<UIEltOpenContentAlarm>& type);
    /// Whether any announcement is waiting or showing. Other balloons hold back meanwhile.
    static bool isBusy();

    int64_t GetID() const override { return ToInt(type); }
    void SetObj(const ListItem&) override {}
    void Set() override;
    void OnSelect() override;

private:
    void OnCreate() override;
    void OnDispose() override { std::erase(contentAlarms, this); }
    void RefreshOpenContentAlarm();
    /// Empty while the competition is closed.
    std::string GetDesc() const;
    Routine _OnShowing(std::string desc);

    static inline std::vector<Ref<UIEltOpenContentAlarm>> contentAlarms;

    EOpenContentAlarmType type = EOpenContentAlarmType::eWGP;
    bool isSet = false;
    RoutineHandle routineShow;
};
