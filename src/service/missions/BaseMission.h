#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "lists/UIElt.h"
#include "wire/MissionRecords.h"

class Image;
class MissionReceiptInfo;
class UIEltMissionDetail;
class UIList;
class UIListSlideManager;
namespace Tolvenmark {
struct VDictAchieveLvInfo;
struct VDictMissionInfo;
}  // namespace Tolvenmark

/// A board of the quest page: its goals, sorted so that what wants the player's attention comes first, with a detail
/// panel under the chosen one. The detail of the first goal whose reward waits opens by itself.
class BaseMission : public Component {
public:
    using Rows = std::vector<const Tolvenmark::VDictMissionInfo*>;

    /// Rows that must be built before a detail opens by itself.
    static constexpr int THRESHOLD_SHOW_DETAIL = 5;

    static void Describe(Type<BaseMission>& type);

    virtual void Set() {}
    virtual void End() {}
    virtual void sortMission(Rows& rows) const = 0;
    virtual int64_t getCompleteID(const Rows& sorted) const = 0;
    /// The quest page calls it on each board that it is about to hide.
    void OnBeforeDeactive();

protected:
    void OnCreate() override;
    void OnBegin() override { Set(); }
    void OnActivate() override;
    void OnDispose() override { End(); }

    /// How the list and the detail take a row.
    virtual ListItem ItemOf(const Tolvenmark::VDictMissionInfo* row) const = 0;
    virtual Tolvenmark::EMission Kind() const = 0;

    void selectMission(int64_t uid);
    float showPanelFunc(int64_t uid);
    void RestartBuild();
    Routine _setMission();
    const Tolvenmark::VDictMissionInfo* Find(int64_t uid) const;

    Ref<MissionReceiptInfo> missionReceiptInfo;
    Ref<UIList> listMissions;
    Ref<UIListSlideManager> slideMgr;
    Ref<RectTransform> rtDetailBack;
    Ref<UIEltMissionDetail> detailMission;
    Rows listMissionInfo;
    int64_t prevShowDetailID = -1;
    RoutineHandle building;
};

/// The week's missions.
class WeeklyMission : public BaseMission {
public:
    void Set() override;
    void End() override;
    void sortMission(Rows& rows) const override;
    int64_t getCompleteID(const Rows& sorted) const override;
    void setMission();

private:
    void OnCreate() override;
    void OnActivate() override;
    ListItem ItemOf(const Tolvenmark::VDictMissionInfo* row) const override { return row; }
    Tolvenmark::EMission Kind() const override { return Tolvenmark::EMission::WeeklyMission; }
};

/// The achievements, each at the step whose reward is due, with the achievement level and its reward.
class Achievement : public BaseMission {
public:
    static void Describe(Type<Achievement>& type);

    void Set() override;
    void End() override;
    void sortMission(Rows& rows) const override;
    int64_t getCompleteID(const Rows& sorted) const override;
    void setMission();
    void updateAchieveInfo();
    void updateAchieveExp();
    void OnClickShowRewardByLevelUp();
    void OnClickReceiveAchieveLevelUp();

private:
    void OnCreate() override;
    ListItem ItemOf(const Tolvenmark::VDictMissionInfo* row) const override;
    Tolvenmark::EMission Kind() const override { return Tolvenmark::EMission::Achieve; }
    void setRewardButtonState();

    Ref<Text> textAchieveLevel, textAchieveExp, textBtnRewardLv;
    Ref<RectTransform> rtAchieveExpGauge, rtNotReachMaxLv;
    Ref<Image> imgBtnRewardLv;
    Ref<Text> textMaxLevel;
    Ref<SceneObject> objBtnReceiveAlarm;
    std::vector<const Tolvenmark::VDictAchieveLvInfo*> listAchieveLvInfo;
    uint8_t maxAchieveLv = 0;
    bool isEnableReceiveReward = false;
};

/// Shows an alarm mark and makes it blink, as the rows' marks do.
void BlinkAlarm(Ref<SceneObject> mark, bool show);
