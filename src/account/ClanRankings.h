#pragma once

#include "wire/RankData.h"

namespace Tolvenmark {

/// The clan grand prix, which arrives whole.
class CGPRankManager : public RankData<VCGPRank> {
public:
    void Insert(const RecordList<VCGPRank>& list);
};

/// One league of one clan's battle, which arrives whole.
class CBRankManager : public RankData<VClanBattleHistory> {
public:
    void Insert(bool major, std::int32_t clan, const RecordList<VClanBattleHistory>& list);

    bool isMajor = false;
    std::int32_t clanUID = -1;
};

}  // namespace Tolvenmark
