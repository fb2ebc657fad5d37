#pragma once

#include <vector>

#include "lists/UIElt.h"
#include "ui/Page.h"

namespace Tolvenmark {
struct VDictClanAttendInfo;
}
class Image;
class RawImage;
class Text;
class TextFit;
class UIButton;
class UIEltItemSlot;
class UIList;

/// The clan's day: the player checks in, and takes the reward that yesterday's count of check-ins earned.
class PageClanAttend : public Page {
public:
    static void Describe(::Type<PageClanAttend>& type);

    void setAttendInfo();
    void setRewardInfo();
    void OnClickAttend();
    void OnClickReceiveReward();

    /// The first step above today's count, and how many check-ins it still wants; nothing above it gives 0.
    static int NextRewardGap(uint8_t todayCount);

private:
    void OnBegin() override;
    void OnDispose() override;
    static void ShowStep(Ref<Image> button, Ref<Text> caption, Ref<RawImage> icon, Ref<SceneObject> check, bool done);

    Ref<TextFit> textAttendToday, textAttendYesterday;
    Ref<Text> textNextReward;
    Ref<Image> btnAttend, btnReward;
    Ref<UIButton> uibtnAttend, uibtnReward;
    Ref<Text> textBtnAttend, textBtnReward;
    Ref<RawImage> imgIconAttend, imgIconReward;
    Ref<SceneObject> objCheckAttend, objCheckReward;
    Ref<UIList> listRewards;
};

/// One step of the clan's check-in rewards: how many must check in, what each member gets, and whether yesterday's
/// count earned it.
class UIEltClanAttendReward : public UIElt {
public:
    using Step = std::pair<uint8_t, const Tolvenmark::VDictClanAttendInfo*>;

    static void Describe(::Type<UIEltClanAttendReward>& type);

    int64_t GetID() const override { return idx; }
    void SetObj(const ListItem& obj) override;
    void Set() override;
    /// The step that yesterday's count earned, or none when it reached no step.
    static const Tolvenmark::VDictClanAttendInfo* getInfoByYesterdayAttend();

private:
    void OnCreate() override;
    void RegistRewardUI(const std::string& suffix);
    void SetReward(size_t slot);

    const Tolvenmark::VDictClanAttendInfo* info = nullptr;
    Ref<SceneObject> valide;
    Ref<Text> textAttend;
    std::vector<Ref<UIEltItemSlot>> rewardItem;
    std::vector<Ref<Text>> rewardItemName;
    std::vector<float> nameLeft;
    std::vector<Color> nameColor;
};
