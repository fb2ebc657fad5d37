#pragma once

#include "ui/Page.h"
#include "wire/ItemRecords.h"

class CarSelector;
class Text;
class TextFit;
class UIButton;
class UIEltCarInfo;
class UIEltMoneyInfo;
class UIEltTalkBalloon;
class UIGauge;
class UIList;
class UIPortraitAnim;
class UIPortraitSkeletonCreator;

namespace Tolvenmark {
struct VDictCarPartTimeInfo;
}  // namespace Tolvenmark

/// The part-time job: a car sent away for some hours, and the gold it brings back by its stats.
class PageCarPartTime : public Page {
public:
    static void Describe(::Type<PageCarPartTime>& type);

    void Set();
    void SetCar(int64_t uid);
    Tolvenmark::VItemInfo SetReward(Ref<UIEltMoneyInfo> moneyInfo, int64_t uid, bool refreshUI);
    void OnStartPartTime();
    void OnComplete();
    void OnCancel();
    void OpenCarSelector();
    void ChangeCar(int64_t uid);
    void SelectCar(int64_t uid);

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnDispose() override;

    void RefreshState_();
    Routine ShowState();
    /// Needs nothing of the page, which may have slid away under the question that asks for it.
    static void StartPartTime(int64_t carUID);

    Ref<UIEltTalkBalloon> talkBalloon;
    Ref<UIPortraitSkeletonCreator> spineCreator;
    Ref<Text> time, bonusStat;
    Ref<UIList> bonusCarList;
    Ref<Text> rewardBase, rewardSum, statBonusType, rewardStatBonus, rewardCarBonus;
    Ref<UIEltMoneyInfo> totalReward;
    Ref<UIEltCarInfo> carSlot;
    Ref<CarSelector> carSelector;
    Ref<UIEltMoneyInfo> carSelectorReward;
    Ref<UIButton> btnStart, btnReward, btnCancel;
    Ref<SceneObject> objProgress;
    Ref<TextFit> progressText;
    Ref<UIGauge> progressGauge;
    Ref<SceneObject> infoPart, carPart;
    Ref<UIPortraitAnim> npc;
    const Tolvenmark::VDictCarPartTimeInfo* info = nullptr;
    int64_t slotCarUID = -1;
};
