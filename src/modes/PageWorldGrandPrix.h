/*
 * Declares the grand prix page and the row its ranking list is made of. The page's widgets are
 * found once on creation and shared by its methods, while the ranking itself is kept outside the
 * page.
 */
#pragma once

#include "lists/UIEltRank.h"
#include "ui/Page.h"

class CarEntry;
class RaceControlType;
class ScrollRectEx;
class TextFit;
class UIEltDictTrack;
class UIEltMoneyInfo;
class UIEltTrackMap;
class UIList;

namespace Tolvenmark {
class IRankData;
}

/// The world grand prix: its race, the rewards of its ranking, and the ranking itself.
class PageWorldGrandPrix : public Page {
public:
    static void Describe(::Type<PageWorldGrandPrix>& type);
    // The place a new ranking request starts from: 1 for the top view, -1 for the player's own.
    // Being static, it needs no open page.
    static int32_t GetStartRank() { return showTopRank ? 1 : -1; }

    void Set();
    void OnSelectTab(int64_t id);
    void ShowPage(const std::string& name);
    void SetRank(bool isCur, bool scrollToMe);
    void SetReward();
    void OnChangeShowPos();
    void OnUnderScroll();
    void OnOverScroll();
    void OnStartRace();
    // Doesn't check the number of chosen cars. OnStartRace does that before calling it.
    void StartRace();

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnDispose() override;

    Routine ShowState();
    Routine LoadPage(bool top);
    void SetPlayCount();

    Ref<UIEltDictTrack> track;
    Ref<UIList> tapButtons;
    std::vector<Ref<SceneObject>> pages;
    Ref<TextFit> myRank, myRecordTime;
    Ref<SceneObject> pointType;
    Ref<Text> state;
    Ref<TextFit> remainTime;
    Ref<UIEltTrackMap> trackMap;
    Ref<Text> desc;
    Ref<CarEntry> carEntry;
    Ref<RaceControlType> controlType;
    Ref<UIEltMoneyInfo> playCount;
    Ref<Text> textRaceType, textRaceTypeDesc;
    Ref<UIList> rewardList;
    Ref<ScrollRectEx> rankScrollRect;
    Ref<UIList> rankList;
    std::array<Ref<SceneObject>, 2> showPos;
    // Null until OnCreate has run.
    Tolvenmark::IRankData* rankData = nullptr;
    // Shared by all instances, so the chosen view outlasts the page and holds for its next
    // opening.
    static inline bool showTopRank = false;
};

/// One place of the world grand prix's ranking, with the cars that set it.
class UIEltWGPRank : public UIEltRank {
public:
    void SetObj(const ListItem& obj) override;
    void Set() override;

private:
    void OnCreate() override;

    // Filled by SetObj and read by Set.
    std::shared_ptr<Tolvenmark::VWGPRank> info;
    Ref<UIList> carList;
};
