#pragma once

#include "data/TableEnums.h"
#include "lists/UIEltRank.h"
#include "ui/BaseClanBoard.h"
#include "wire/ClanRecords.h"

class ClanMark;
class Image;
class RawImage;
class Text;
class TextFit;
class UIEltDictTrack;
class UIEltItemSlot;
class UIEltMoneyInfo;
class UIList;
class UITweenGroup;
namespace Tolvenmark {
class IRankData;
}

/// The clan battle on the clan screen: its state and count-down, the officers' application, both clans' standing,
/// and while it runs the track, the rewards, the fuel and the start, over the ranking of its two leagues.
class ClanMatchBoard : public BaseClanBoard {
public:
    static void Describe(::Type<ClanMatchBoard>& type);

    struct ClanBattleInfo {
        Ref<Text> nick, level, joinUser, totalScore;
        Ref<ClanMark> mark;
    };
    struct ClanBattleReward {
        Ref<Text> name;
        Ref<UIEltItemSlot> slot;
    };

    void Set() override;

    void OnMatchApply();
    void OnMatchCancle();
    void OnSelectCar();
    void _ChangeLeague(int64_t idx);

    /// What the state after a count-down's end is, and the timer it starts, in seconds (-1: the timer stays).
    struct NextState {
        Tolvenmark::EClanBattleState state;
        int32_t timerSeconds;
    };
    static NextState AfterCountDown(Tolvenmark::EClanBattleState shown);

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnActivate() override;
    void OnDeactivate() override;

    void _RefreshList();
    void _RefreshState();
    void _SetMapInfo();
    void _SetRewardInfo();
    void _RefreshFuelCnt();
    Routine _RefreshRemainTime(Ref<TextFit> text, bool showAllTime);
    void _FinishMatchCancle();
    void _ShowPageSelectCar(int16_t trackID, Tolvenmark::ETrackDifficulty trackDiff);
    void _OnSelectCarComplete(int16_t trackID, Tolvenmark::ETrackDifficulty trackDiff);
    void ShowPanels();

    Ref<SceneObject> btnMatch, btnCancle, btnStart;
    Ref<Text> txtDescMatch, txtEmptyList;
    Ref<TextFit> txtRemainMatch, txtRemainState;
    Ref<SceneObject> objTxtFinish, objTxtNone, objInfo, objNone;
    Ref<UIEltMoneyInfo> playCount;
    ClanBattleInfo myClan, otherClan;
    Ref<UITweenGroup> uiTweenGrp;
    Ref<UIEltDictTrack> track;
    Ref<RawImage> miniMap;
    Ref<Text> lap, distance;
    Ref<UIList> leagueTap, leagueList;
    std::vector<ClanBattleReward> winRewards;
    ClanBattleReward loseReward;
    bool authority = false;
    bool isMajor = false;
    int32_t eState = 0;
    Tolvenmark::IRankData* rankData = nullptr;
    RoutineHandle countDown;
};

/// An entry of the clan battle's ranking, tinted for the player's clan, with the points its rank earns.
class UIEltClanBattleRank : public UIEltRank {
public:
    static void Describe(::Type<UIEltClanBattleRank>& type);

    void SetObj(const ListItem& obj) override;
    void Set() override;

private:
    void OnCreate() override;

    Ref<Text> score;
    Ref<Image> panel;
    std::shared_ptr<Tolvenmark::VClanBattleHistory> info;
};
