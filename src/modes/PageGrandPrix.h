#pragma once

#include "lists/UIListSlideManager.h"
#include "ui/Page.h"
#include "wire/ModeRecords.h"

class Text;
class TextFit;
class UIButton;
class UIEltDictTrack;
class UIEltMoneyInfo;
class UIEltTrackMap;
class UIGauge;
class UIList;

/// The running and the finished grand prix: joining one, its detail under a row, and collecting the rewards.
class PageGrandPrix : public Page {
public:
    static void Describe(::Type<PageGrandPrix>& type);

    void SetGrandPrixList();
    void SetGrandPrixRewardList();
    void OnSelectTab(int64_t id);
    void OnGrandPrixJoin();
    void OnSelectCar();
    void SelectGrandPrix(int64_t uid);
    void OnRecieveAllReward();

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnDispose() override;

    void BindList(bool finished);
    void SetGPFuel();
    void SetJoinButton();
    void RefreshByRewardCount();
    void GrandPrixJoin();
    void OnTapGrandPrix(int64_t uid);
    /// Selects that grand prix once its row is in the list.
    Routine SelectOnceIn(int64_t uid);
    float ShowPanelFucn(int64_t uid);
    void HidePanelFucn(int64_t uid);
    Routine DetailTimer(int64_t uid);
    void ShowEnded(const Tolvenmark::VGPInfo& info);
    Routine CollectAll();

    Ref<UIListSlideManager> slideMgr;
    Ref<UIEltMoneyInfo> playCount;
    Ref<UIList> listGrandPrix, listTab;
    Ref<UIButton> btnJoin;
    Ref<Text> empty;
    Ref<SceneObject> joinPart, rewardPart, rewardAlarmIcon;
    Ref<UIButton> btnRecieveAll;
    Ref<RectTransform> rtDetail;
    Ref<UIEltTrackMap> trackMap;
    Ref<UIList> userList;
    Ref<UIButton> btnSelectCar;
    Ref<SceneObject> remainPart;
    Ref<TextFit> remainTime;
    Ref<Text> pastTime;
    bool prevFinished = false;
    /// The grand prix whose ranking was asked for by the last tap, so that a ranking that still does not add up opens
    /// the panel on what is held rather than asking again.
    int64_t askedRanking = -1;
    RoutineHandle ownSelection, detailTimer;
};

/// One grand prix: its track, level, owner and points, and its reward by state.
class UIEltGrandPrix : public UIEltSlide {
public:
    static void Describe(Type<UIEltGrandPrix>& type);
    /// The points against the goal, and in a running grand prix the player's own share first.
    static void SetProgress(const Tolvenmark::VGPInfo& info, Ref<UIGauge> gauge, Ref<Text> text);
    static int32_t Goal(const Tolvenmark::VGPInfo& info);

    int64_t GetID() const override { return info ? info->m_nGPUID : -1; }
    void SetObj(const ListItem& obj) override;
    void Set() override;
    void SetTransparent(bool transparent) override;
    void RefreshReward(int64_t uid);
    void OnRecieveReward(bool calculate);

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnDispose() override;

    std::shared_ptr<Tolvenmark::VGPInfo> info;
    Ref<UIEltDictTrack> trackInfo;
    Ref<TextFit> level;
    Ref<Text> nick, progress, rewardText;
    Ref<Text> finalPoints;  ///< In place of the gauge, which a finished grand prix's button takes.
    Vector2 nickPosition;   ///< The template's, from which the name rises over the final points.
    Ref<UIGauge> gauge;
    Ref<SceneObject> premium;
    Ref<UIButton> btnReward, btnCalculate;
};

/// One player's standing in a grand prix.
class UIEltGrandPrixUser : public UIElt {
public:
    int64_t GetID() const override { return info ? int64_t{info->m_nAccountUID} : -1; }
    void SetObj(const ListItem& obj) override;
    void Set() override;

private:
    void OnCreate() override;

    std::shared_ptr<Tolvenmark::VGPRank> info;
    Ref<Graphic> back;
    Ref<Text> rank, nick, point;
};
