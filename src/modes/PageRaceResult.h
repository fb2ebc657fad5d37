#pragma once

#include "ui/Page.h"
#include "wire/PvpRecords.h"

struct RaceResultInfo;

/// The result of a race, in one form for each mode. An item list may be null, and is only lent for the call.
class PageRaceResult : public Page {
public:
    void SetNormal(int rank, std::shared_ptr<Tolvenmark::VCarInfo> car, float record, float recordBest,
                   const Tolvenmark::VItemList* items, int getGold, int rankGold);
    void SetGrandPrix(const RaceResultInfo& result, int totalScore, const Tolvenmark::VItemList* items);
    void SetWorldGPTag(const RaceResultInfo& result, float totalRecord, float totalRecordBest,
                       const Tolvenmark::VItemList* items);
    void SetPolice(uint8_t star, std::shared_ptr<Tolvenmark::VCarInfo> car, float record,
                   const Tolvenmark::RecordList<Tolvenmark::VItemInfo>& items);
    void SetClanBattle(const RaceResultInfo& result, float recordBest);
    void SetPVP(const Tolvenmark::PvpResultMap& dicResult, const Tolvenmark::VItemList* items);
};
