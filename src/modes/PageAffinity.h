#pragma once

#include "ui/Page.h"

class AffinityRewardInfo;
class Text;
class NpcPresent;
class NpcProfileInfo;
class TextFit;
class UIPortraitAnim;
class UIPortraitSkeletonCreator;
class UISkeletonGraphic;
class UIEltTalkBalloon;
class UIGauge;
class UIList;
namespace Tolvenmark {
struct VDictAffinityRewardEltInfo;
}

/// The crew: each character's affinity with the player, what raises it, and the step-up that tells the next part of
/// the character's story. It also tells, one after the other, the first story of each character just met.
class PageAffinity : public Page {
public:
    /// Pixels kept free above the talk balloon.
    static constexpr float ABSOLUTE_POS_TOP_SKELETON = 140;

    static void Describe(::Type<PageAffinity>& type);
    /// "MAX" for the last step, which repeats; otherwise the number, inside the step's unit if asked.
    static std::string GetStepString(int16_t affinityStep, bool includeUnit);
    /// With the messages shown when asked: the presents held and the other characters' steps that a step needs.
    static bool CheckPrerequisites(const Tolvenmark::VDictAffinityRewardEltInfo& step, bool isShowMsg);
    /// What the player still lacks for a step, one line each, in the step's order.
    static std::vector<std::string> UnmetPrerequisites(const Tolvenmark::VDictAffinityRewardEltInfo& step);

    void Set();
    void SelectCharacter(int64_t uid);
    void autoStartUnlockCharacters(int64_t tutoGroupID);

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnDispose() override;

    void OnClickPresent();
    void OnClickShowReward();
    void OnClickReceiveReward();

    void ShowInner();
    void SetEnableNpcButtons(bool enable);
    void FillUnlockCharacters();
    void refreshPrerequisite(const Tolvenmark::VDictAffinityRewardEltInfo& step);
    void removeAutoStartUnlockCharacters(int16_t npcID);
    void updateHeight(float height);
    Routine PlacePortrait(float height);
    Routine UnlockStory(int16_t groupID);
    Routine AutoStart();
    bool IsPending() const { return !listUnlockCharacters.empty(); }

    Ref<UIEltTalkBalloon> talkBalloon;
    Ref<UIPortraitSkeletonCreator> skeletonCreator;
    Ref<UIPortraitAnim> npc;
    Ref<UISkeletonGraphic> skeleton;
    Ref<RectTransform> rtSkeletonCreatorPos;
    Vector2 oriSkeletonCreatorPos;
    Ref<UIList> npcList;
    Ref<NpcProfileInfo> profileInfo;
    Ref<TextFit> action;
    Ref<Text> levelText, progressText;
    Ref<UIGauge> progress;
    Ref<SceneObject> rewardButton;
    Ref<NpcPresent> presentPopup;
    Ref<AffinityRewardInfo> rewardPopup;
    Ref<SceneObject> rtPrerequisite;
    Ref<UIList> listPrerequisiteItems;
    Ref<RectTransform> rtPrerequisiteDesc;
    Ref<SceneObject> objInner, objNotSelected;

    int64_t prevSelected = -1;
    std::vector<int16_t> listUnlockCharacters;
    RoutineHandle autoStarting, unlocking;
};
