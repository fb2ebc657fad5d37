#pragma once

#include "wire/RankRecords.h"

namespace Tolvenmark {

/// A cached window of one ranking, as the ranking screens see it.
class IRankData {
public:
    virtual ~IRankData() = default;

    virtual void Init() = 0;
    /// In ascending rank.
    virtual const RecordList<VRankBase>& GetRankList() const = 0;
    virtual std::shared_ptr<VRankBase> GetMyRank() const = 0;
    /// By how many ranks the last insert moved the first entry up; negative when the front was trimmed.
    virtual int GetAppendTopCount() const = 0;
    /// Where the player's entry lies in the window, from 0 to 1.
    virtual float GetMyRankPos() const = 0;
    /// The first rank of the page before the window (under) or after it; -1 when there is none.
    virtual int GetStartRank(bool under) const = 0;
    virtual int GetMaxCount() const = 0;
};

/// Merges the pages that the server sends into one sliding window, whatever the kind of entry.
class RankWindow : public IRankData {
public:
    static constexpr int ONCE_RANK_LIST_SIZE = 20;

    void Init() override;
    const RecordList<VRankBase>& GetRankList() const override { return rankList; }
    std::shared_ptr<VRankBase> GetMyRank() const override { return myRank; }
    int GetAppendTopCount() const override { return appendTopCount; }
    float GetMyRankPos() const override;
    int GetStartRank(bool under) const override;
    int GetMaxCount() const override { return maxCount; }
    void ClearList() { rankList.clear(); }

protected:
    void InsertPage(RecordList<VRankBase> page, std::shared_ptr<VRankBase> own, int total);
    std::shared_ptr<VRankBase> Find(int rank) const;

    std::shared_ptr<VRankBase> myRank;

private:
    bool Touches(const RecordList<VRankBase>& page) const;
    void Merge(const RecordList<VRankBase>& page);
    void Trim();

    int maxRank = 0;
    int minRank = 0;
    int maxCount = 0;
    int appendTopCount = 0;
    RecordList<VRankBase> rankList;
};

/// The window of a ranking whose entries are all T.
template <class T>
class RankData : public RankWindow {
public:
    void Insert(const RecordList<T>& list, std::shared_ptr<T> own, int total, int /*startIdx*/) {
        InsertPage({list.begin(), list.end()}, std::move(own), total);
    }
    void SetMyRank(std::shared_ptr<T> own) { myRank = std::move(own); }
    /// GetMyRank, with the entry's own type.
    std::shared_ptr<T> MyRank() const { return std::static_pointer_cast<T>(myRank); }
    std::shared_ptr<T> GetRankInfo(int rank) const { return std::static_pointer_cast<T>(Find(rank)); }
};

/// The world grand prix: the current season's ranking or the previous one's.
class WGPRankManager : public RankData<VWGPRank> {
public:
    void Insert(bool current, const RecordList<VWGPRank>& list, std::shared_ptr<VWGPRank> my, int total, int startIdx);

    bool isCurRank = false;
};

}  // namespace Tolvenmark
