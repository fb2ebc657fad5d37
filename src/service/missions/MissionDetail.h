#pragma once

#include <memory>

#include "data/DictMission.h"
#include "lists/TableRows.h"
#include "lists/UIElt.h"
#include "wire/ItemRecords.h"
#include "wire/MissionRecords.h"

class Image;
class UIButton;
class UIList;
namespace Tolvenmark {
struct VDictMissionInfo;
}

NAMED_ENUM(EMissionState, uint8_t, NotProgress, WaitingForAccept, ProgressWithMove, ProgressWithoutMove,
           ProgressAchieve, Complete, CompleteReceiptReward, CompleteDaily);

/// What a mission's detail shows, for one kind of mission: its state, the caption and icon of its button, its progress.
class BaseMissionDetail {
public:
    virtual ~BaseMissionDetail() = default;

    virtual void SetState() = 0;
    virtual int GetCurrentValue() const = 0;
    virtual std::string GetMissionTitle() const;
    virtual std::string GetMissionDetail() const;
    virtual int16_t GetMissionID() const { return infoDict ? infoDict->m_sMissionID : -1; }

    int GetTargetValue() const;
    const std::string& GetIconNameByState() const { return strIconName; }
    const std::string& GetStateNameByState() const { return strState; }
    std::string GetProgressByState() const;
    std::vector<Tolvenmark::VItemInfo> GetRewardItems() const;
    Tolvenmark::EMission GetMissionType() const { return type; }
    EMissionState GetMissionState() const { return state; }

protected:
    const Tolvenmark::VDictMissionInfo* infoDict = nullptr;
    std::string strIconName;  ///< Also the key of the place where the mission is played.
    std::string strState;
    Tolvenmark::EMission type = Tolvenmark::EMission::None;
    EMissionState state = EMissionState::NotProgress;
};

class WeeklyMissionDetail : public BaseMissionDetail {
public:
    explicit WeeklyMissionDetail(const Tolvenmark::VDictMissionInfo* row);
    void SetState() override;
    int GetCurrentValue() const override { return info ? info->m_nCurValue : 0; }

private:
    std::shared_ptr<Tolvenmark::VMissionInfo> info;
};

class AchieveDetail : public BaseMissionDetail {
public:
    explicit AchieveDetail(const Tolvenmark::VDictMissionInfo* row);
    void SetState() override;
    int GetCurrentValue() const override { return info ? info->m_nCurValue : 0; }

private:
    std::shared_ptr<Tolvenmark::VAchieveInfo> info;
};

/// The panel that opens under a mission's row: its description, progress and rewards, and a button that takes the
/// reward or leads to where the mission is played.
class UIEltMissionDetail : public UIElt {
public:
    static void Describe(Type<UIEltMissionDetail>& type);

    void Set(const ListItem& obj, Tolvenmark::EMission kind);
    int64_t GetID() const override { return detailMission ? detailMission->GetMissionID() : -1; }
    void SetObj(const ListItem& obj) override;
    void Set() override;

    void OnClickState();
    void OnClickReceiveReward();
    void OnClickMoveToMission();
    void updateDailyMission(int64_t id) { Refill(id, Tolvenmark::EMission::DailyMission); }
    void updateWeeklyMission(int64_t id) { Refill(id, Tolvenmark::EMission::WeeklyMission); }
    void updateAchieve(int64_t id) { Refill(id, Tolvenmark::EMission::Achieve); }
    void RemoveAllItemsRewardList();

    const BaseMissionDetail* Model() const { return detailMission.get(); }

private:
    void OnCreate() override;
    void Refill(int64_t id, Tolvenmark::EMission kind);
    void setColor();
    void LayOutStateButton();
    void ShowRewards();

    std::unique_ptr<BaseMissionDetail> detailMission;
    Ref<Text> textProgress, textProgressComplete, textTitle, textDetail;
    Ref<RectTransform> rtProgressFront;
    Ref<UIButton> btnRefresh;
    Ref<Image> imgBtnState;
    Ref<Text> textState;
    Ref<UIList> listRewardItems;
    Tolvenmark::EMission missionType = Tolvenmark::EMission::None;
    std::vector<Tolvenmark::VItemInfo> listReward;
};

/// An achievement of the achievement board: its icon, step and progress. A tap takes a reward that is due.
class UIEltAchievement : public UIEltBaseAchievement {
public:
    static void Describe(Type<UIEltAchievement>& type);
    /// The icon of a mission type: "iconmission" and two digits, and a grade for the cars of a grade.
    static std::string IconName(const Tolvenmark::VDictMissionInfo& row);

    void Set() override;
    std::vector<const Tolvenmark::VDictAchieveInfo*> getDict() const override;
    void OnClickState() override;

private:
    void OnCreate() override;
    void setDictInfo() override;

    Ref<Text> textStateProgress, headStep;
};
