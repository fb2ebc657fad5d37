#pragma once

#include <map>

#include "lists/UIListSlideManager.h"
#include "ui/Page.h"

class BaseMission;
class UIEltTalkBalloon;
class UIList;
namespace Tolvenmark {
struct VDictMissionInfo;
struct VMissionInfo;
}  // namespace Tolvenmark

/// The weekly missions and the achievements, a board each under two tabs, and a balloon that counts down to the
/// missions' renewal.
class PageQuest : public Page {
public:
    static constexpr int64_t WeeklyTab = 0, AchievementTab = 1;

    static void Describe(::Type<PageQuest>& type);

    void OnSelectTab(int64_t idx);
    /// The achievements have arrived.
    void OnFirstAchieveReq();
    void setAlarmIcon(int64_t type);
    void RefreshMissionRemainTime();

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnDispose() override;
    void ShowOnly(int64_t tab);
    void ShowTabAlarms();
    std::string RemainText() const;
    Routine CountDown();

    Ref<UIList> listTab;
    std::map<int64_t, Ref<BaseMission>> dicBoard;
    bool firstAchieve = true;
    Ref<UIEltTalkBalloon> balloon;
    RoutineHandle countDown;
};

/// A weekly mission on its board.
class UIEltWeeklyMission : public UIEltSlide {
public:
    static void Describe(::Type<UIEltWeeklyMission>& type);

    int64_t GetID() const override;
    void SetObj(const ListItem& obj) override;
    void Set() override;

private:
    void OnCreate() override;

    const Tolvenmark::VDictMissionInfo* infoDict = nullptr;
    std::shared_ptr<Tolvenmark::VMissionInfo> info;
    Ref<Text> textTitle, textState, textStateProgress;
};
