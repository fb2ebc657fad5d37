#pragma once

#include "data/DictReward.h"
#include "lists/UIElt.h"
#include "ui/Page.h"

class TextFit;
class UIEltDictTrack;
class UIEltItemSlot;
class UIList;

/// What today's rank event pays in each league, and where the player stands.
class PageRankReward : public Page {
public:
    void Set(bool isMajor);

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnChangeLeague(int64_t idx);
    Routine RefreshRemain();

    Ref<UIEltDictTrack> track;
    Ref<Text> desc;
    Ref<TextFit> remain;
    Ref<UIList> leagueList, rewardList;
    bool isMajor = false;
};

/// One tier of a ranking's rewards. The kind of tier decides which ranking the player's own rank is taken from.
class UIEltRankReward : public UIElt {
public:
    /// What its list must hold.
    using Tier = std::shared_ptr<const Tolvenmark::VDictRaceRankRewardBase>;

    int64_t GetID() const override { return GetIdx(); }
    void SetObj(const ListItem& obj) override;
    void Set() override;

private:
    struct RewardUI {
        Ref<UIEltItemSlot> slot;
        Ref<Text> name;
        Vector2 namePlace;  ///< where the template puts the name, since a row is bound again as the list moves
    };

    void OnCreate() override;
    void RegistRewardUI(const std::string& addName);
    void SetReward(size_t idx);
    void SetRank(int minRank, int maxRank, int myRank, bool isPercent, int percentRank);
    void ShowMyRank(int myRank, std::string_view strID);

    /// The list that is being built has no row with the player's mark yet.
    static inline bool checkShowMyRank = false;

    Tier info;
    Ref<Text> textRank, textMyRank;
    Ref<SceneObject> objMyRank;
    std::vector<RewardUI> rewards;
};
