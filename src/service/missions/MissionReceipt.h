#pragma once

#include <variant>

#include "lists/PopupWindow.h"
#include "lists/UIElt.h"
#include "wire/MissionRecords.h"

class Image;
class TextFit;
class UIEltItemSlot;
class UIEltTalkBalloon;
class UIList;
namespace Tolvenmark {
struct VDictAchieveLvInfo;
struct VDictMissionCountReward;
}  // namespace Tolvenmark

/// The rewards for a number of weekly missions, or for the achievement levels, in a pop-up: those still to take are
/// bright, and its back is red while one can be taken.
class MissionReceiptInfo : public PopupWindow {
public:
    static void Describe(Type<MissionReceiptInfo>& type);

    void Set(Tolvenmark::EMission kind, const std::vector<const Tolvenmark::VDictMissionCountReward*>& rewards);
    void Set(Tolvenmark::EMission kind, const std::vector<const Tolvenmark::VDictAchieveLvInfo*>& rewards);
    void refreshReceiptCnt();
    bool isEnableReceiveReward() const;
    void setBackColor(bool canReceive);
    int RowCount() const { return static_cast<int>(listElt.size()); }
    void OnClickClose() { Close(); }

private:
    void OnActivate() override;
    void OnDeactivate() override;

    Ref<Image> imgBack, imgTitle;
    Ref<UIList> listMissionReceipt;
    Ref<TextFit> textTitle;
    Ref<UIEltTalkBalloon> balloon;
    Tolvenmark::EMission activeMissionType = Tolvenmark::EMission::None;
    std::vector<ListItem> listElt;
    bool levelRows = false;
};

/// One row of that pop-up: a count reward, or the rewards of one achievement level.
class UIEltMissionReceipt : public UIElt {
public:
    NESTED_ENUM(EType, uint8_t, None, CountReward, AchieveLevelUp);

    static void Describe(Type<UIEltMissionReceipt>& type);

    /// The row's count or level, which a list rebinding finds it by: its place would name whatever row was built first.
    int64_t GetID() const override;
    void SetObj(const ListItem& obj) override;
    void Set() override;
    void OnClickReceipt();

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnDispose() override;
    void setCountReward();
    void setAchieveLevelUp();
    void SetReward(size_t at);
    void ShowState(bool isTaken, bool isReached);
    void ShowItem(size_t at, const Tolvenmark::VItemInfo& item);

    EType type = EType::None;
    std::variant<std::monostate, const Tolvenmark::VDictMissionCountReward*, const Tolvenmark::VDictAchieveLvInfo*>
        infoDict;
    int64_t rowId = -1;  ///< Kept when bound: a list asks for it while it empties, when the row may be gone.
    Ref<Text> textCount, textAchieveLv;
    Ref<RawImage> iconAchieveLv;
    Ref<SceneObject> btnTake;  ///< Shown only while this row's reward is due.
    Ref<Text> textState;       ///< In its place otherwise: taken, or not reached yet.
    std::vector<Ref<UIEltItemSlot>> listRewardsItem;
    std::vector<Ref<Text>> listRewardsName;
    std::vector<float> listRewardsNameX;  ///< Where the template put each name.
    Vector2 firstNameSize;                ///< The template's, before a lone first name widens.
    Color stateColor = Color::White;
};

/// How many weekly missions are complete, against the marks of the count rewards, and the button that takes the next.
class MissionGauge : public Component {
public:
    static void Describe(Type<MissionGauge>& type);

    void updateMissionCount();
    void OnClickOpenPageMissionReceipt();
    void OnClickReceiveReward();
    bool CanReceive() const { return isEnableReceiveReward; }

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDispose() override;
    Routine updateData();

    Ref<RectTransform> rtGauge;
    Ref<Image> imgBtnReceive;
    Ref<SceneObject> listLabels;
    Ref<MissionReceiptInfo> missionReceiptInfo;
    Ref<SceneObject> objBtnReceiveAlarm;
    Ref<Text> textProgress;
    bool isEnableReceiveReward = false;
    std::vector<const Tolvenmark::VDictMissionCountReward*> listCountReward;
};
