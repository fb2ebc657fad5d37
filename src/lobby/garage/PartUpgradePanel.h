#pragma once

#include "lobby/garage/InvenSlidePanel.h"

class Text;
class UIButton;
class UIEltMoneyInfo;
class UIEltPartInfo;
class UIEltTalkBalloon;

/// The slide-in panel in which a part or a racer chip is upgraded by feeding it up to ten others of its type: it shows
/// the gold the upgrade costs, the levels it is expected to bring and, once the reply is in, how it went.
class PartUpgradePanel : public InvenSlidePanel {
public:
    static constexpr int MAX_MATERIALS = 10;
    static constexpr int COUNT_SIZE = 40;
    static constexpr float RESULT_VOLUME = 1.4f;

    static void Describe(::Type<PartUpgradePanel>& type);
    /// 40 while the percentage has at most three digits, then 5 less for each digit more.
    static int ChanceTextSize(float prob);

    /// The reply handlers reach the live panel here.
    static inline Ref<PartUpgradePanel> single;

    void Show() override;
    void RefreshMultiSelect(const UIList::IDList& selectedList, bool callForInit) override;
    void UpgradeEffect(bool success);

private:
    void OnCreate() override;
    void OnDispose() override;

    bool isPart = true;
    Ref<SceneObject> templateSuccess, templateFail;
    Ref<Text> count;
    Ref<UIEltMoneyInfo> price;
    Ref<Text> successProb;
    Ref<SceneObject> btnUpgrade;
    Ref<UIEltTalkBalloon> talkBalloon;
    Ref<UIButton> btnAutoUpgrade;
    Ref<UIEltPartInfo> partSlot;
};
