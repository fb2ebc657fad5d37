#pragma once

#include "lists/UIElt.h"
#include "wire/RankRecords.h"

/// A line of a ranking, in gold for the player's own. A subclass writes the record.
class UIEltRank : public UIElt {
public:
    static void Describe(Type<UIEltRank>& type);

    int64_t GetID() const override { return baseInfo ? baseInfo->m_nRank : -1; }
    void SetObj(const ListItem& obj) override { baseInfo = obj.Record<Tolvenmark::VRankBase>(); }
    void Set() override;
    void SetRecordTime(float val, bool isPoint = false);

protected:
    static constexpr Color OwnColor{0.95f, 0.74f, 0.13f, 1};

    void OnCreate() override;
    bool IsOwn() const;

    std::shared_ptr<Tolvenmark::VRankBase> baseInfo;
    Ref<TextFit> recordTime;
    Ref<Text> pointType, level, nickname;
    Ref<RawImage> levelIcon, imageProfile, imageNation;

private:
    float recordTimeOriPosX = 0;
};

/// A member's points and races in the clan grand prix.
class UIEltCGPRank : public UIEltRank {
public:
    void Set() override;
};
