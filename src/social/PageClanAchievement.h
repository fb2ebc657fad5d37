#pragma once

#include <map>

#include "lists/TableRows.h"
#include "ui/Page.h"

namespace Tolvenmark {
struct VDictAchieveClanInfo;
struct VItemInfo;
}  // namespace Tolvenmark
class RawImage;
class Text;
class TextFit;
class UIEltItemSlot;
class UIList;
class UIListSlideManager;

/// What the clan works on together: each achievement at the step whose reward is next, collectable ones first, with
/// a panel of its personal and clan rewards, and the time until they all start again.
class PageClanAchievement : public Page {
public:
    static void Describe(::Type<PageClanAchievement>& type);

    /// Asks for the clan's achievements; the answer opens the page.
    static void Open();

    /// The list's answer, with the seconds until the clan's achievements are reset.
    void Set(int32_t achieveInitTime);

    /// Collectable first, then the most advanced, then the finished; ties by reward step and id.
    static int64_t Weight(const Tolvenmark::VDictAchieveClanInfo& row);
    /// One step row for each of the clan's achievements that the table knows, at its reward step within its steps.
    static std::vector<const Tolvenmark::VDictAchieveClanInfo*> StepRows();

    /// Ascending by `Weight`.
    static std::vector<const Tolvenmark::VDictAchieveClanInfo*> sortAchieve(
        std::vector<const Tolvenmark::VDictAchieveClanInfo*> rows);

private:
    void OnCreate() override;

    void RegistRewardUI(bool isMine, std::string_view addName);
    void refreshAchievements();
    Routine updateAchievement();
    void selectAchieve(int64_t uid);
    float showPanelFunc(int64_t uid);
    void setDetail(const Tolvenmark::VDictAchieveClanInfo& row);
    void SetReward(const std::vector<Tolvenmark::VItemInfo>& rewards, int32_t index, bool isMine);

    Ref<TextFit> textRemainInit;
    Ref<UIList> listAchievement;
    Ref<RectTransform> rtDetailRewardMine, rtDetailRewardClan;
    std::vector<Ref<UIEltItemSlot>> listRewardsSlotMine, listRewardsSlotClan;
    std::vector<Ref<Text>> listRewardsNameMine, listRewardsNameClan;
    /// Where each name stands in the template, and its colour, which a missing reward changes.
    std::map<const Text*, std::pair<Vector2, Color>> nameLooks;
    Ref<UIListSlideManager> slideMgr;
    Ref<Text> textDesc;
    std::vector<const Tolvenmark::VDictAchieveClanInfo*> listAchieveInfo;
    RoutineHandle refreshing;
};

/// A clan achievement at its step: progress, the button to where progress is made or to collect, or its finished mark.
class UIEltClanAchievement : public UIEltBaseAchievement {
public:
    static void Describe(::Type<UIEltClanAchievement>& type);

    void SetObj(const ListItem& obj) override;
    void Set() override;
    std::vector<const Tolvenmark::VDictAchieveInfo*> getDict() const override;
    void OnClickState() override;
    void OnClickReward();
    const Tolvenmark::VDictAchieveClanInfo* StepRow() const { return row; }

protected:
    void setDictInfo() override;

private:
    const Tolvenmark::VDictAchieveClanInfo* row = nullptr;
    Ref<RectTransform> rtProgress, rtProgressFill;
    Ref<Text> textProgress, headStep;
    Ref<SceneObject> objBtnProgress, objBtnCompleted, objFinishAchieve;
};
