#pragma once

#include "ui/Page.h"

namespace Tolvenmark {
class IRankData;
struct VDictCGPInfo;
struct VDictCGPRewardInfo;
}  // namespace Tolvenmark
class CarEntry;
class RaceControlType;
class RawImage;
class Text;
class TextFit;
class UIEltDictTrack;
class UIEltMoneyInfo;
class UIList;

/// The clan's grand prix: the levels that an officer may open, or the one open, with its track, points, time, the
/// members' plays and the week's resets, the start, and tabs of the track, the rewards and the ranking.
class PageClanGrandPrix : public Page {
public:
    static void Describe(::Type<PageClanGrandPrix>& type);

    void Set(bool isReqOpen, bool isImmediately);

    void OnStartRace();
    void OnClickInitCGP();
    void OnSelectTab(int64_t idx);

    /// The board's height for the levels' view, which has a row for each level.
    static float RequestBoardHeight(int levels, float cellHeight, float spacing);
    /// The reward rows at the level's ratio, and one more for the ranks below them.
    static std::vector<std::shared_ptr<Tolvenmark::VDictCGPRewardInfo>> RewardRows(float ratio);

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnDispose() override;

    void setOpenCGP();
    void setTextState(bool isOpen);
    void setCGPFuel();
    Routine refreshCGPTime();
    void StartRace();
    void ShowPage(std::string_view name);
    void SetReward();
    void SetRank();

    Ref<RectTransform> rtBoard;
    Ref<SceneObject> rtOpenedCGP;
    Ref<UIEltDictTrack> track;
    Ref<UIList> tapButtons;
    std::vector<Ref<SceneObject>> pages;
    Ref<TextFit> myRank, myRecordTime;
    Ref<SceneObject> pointType;
    Ref<Text> textLevel, textState, textFinish;
    Ref<TextFit> textRemainTime;
    Ref<Text> textPoint;
    Ref<SceneObject> gradient;
    Ref<RawImage> minimap;
    Ref<Text> lap, distance, desc;
    Ref<CarEntry> carEntry;
    Ref<SceneObject> rtObjectsOnOpen;
    Ref<RaceControlType> controlType;
    Ref<UIEltMoneyInfo> playCount;
    Ref<SceneObject> rtObjectsOnFinish;
    Ref<Text> clanGold, textInitCount, textInitPrice;
    Ref<UIList> rewardList, rankList;
    Ref<SceneObject> rtReqOpenCGP;
    Ref<UIList> listCGPLevels;
    Tolvenmark::IRankData* rankData = nullptr;
    const Tolvenmark::VDictCGPInfo* dictInfo = nullptr;
    RoutineHandle countDown;
};
