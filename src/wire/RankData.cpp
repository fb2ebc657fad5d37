/*
 * Keeps a run of ranking entries in ascending rank and grows or replaces it as pages arrive.
 * InsertPage drives it: Touches decides between merging and replacing, Merge joins the lists, and
 * Trim cuts the result to two pages. The old minRank and maxRank must stay in place until all
 * three are done, because they show which way the window grew.
 */
#include "wire/RankData.h"

#include <algorithm>

namespace Tolvenmark {
namespace {

constexpr std::size_t windowEntries = 2 * RankWindow::ONCE_RANK_LIST_SIZE;

}  // namespace

void RankWindow::Init() {
    rankList.clear();
    myRank = nullptr;
    maxRank = minRank = maxCount = 0;
}

float RankWindow::GetMyRankPos() const {
    // Equal bounds would divide by zero below.
    if (rankList.empty() || !myRank || minRank == maxRank) return 0;
    const std::int64_t rank = myRank->m_nRank;
    if (rank < minRank || rank > maxRank) return 0;
    return static_cast<float>(rank - minRank) / static_cast<float>(std::int64_t{maxRank} - minRank);
}

int RankWindow::GetStartRank(bool under) const {
    // A window that starts at 41 asks for 21, one that starts at 15 asks for 1, and one that
    // starts at 1 has nothing before it.
    if (under) return minRank < 2 ? -1 : std::max(1, minRank - ONCE_RANK_LIST_SIZE);
    return maxRank < maxCount ? maxRank + 1 : -1;
}

std::shared_ptr<VRankBase> RankWindow::Find(int rank) const {
    const auto found = std::ranges::find(rankList, rank, &VRankBase::m_nRank);
    return found == rankList.end() ? nullptr : *found;
}

void RankWindow::InsertPage(RecordList<VRankBase> page, std::shared_ptr<VRankBase> own, int total) {
    appendTopCount = 0;
    if (!page.empty()) {
        // ClearList leaves minRank and maxRank as they were, so they mean nothing while the list
        // is empty.
        if (!rankList.empty() && Touches(page)) {
            Merge(page);
            Trim();
            // Window 21 to 60 plus page 1 to 20 becomes 1 to 40 and gives 20; window 1 to 40 plus
            // page 41 to 60 becomes 21 to 60 and gives -20.
            appendTopCount = static_cast<int>(std::int64_t{minRank} - rankList.front()->m_nRank);
        } else {
            rankList = std::move(page);
        }
    }
    minRank = rankList.empty() ? 0 : rankList.front()->m_nRank;
    maxRank = rankList.empty() ? 0 : rankList.back()->m_nRank;
    myRank = std::move(own);
    maxCount = total;
}

bool RankWindow::Touches(const RecordList<VRankBase>& page) const {
    // Adjacent ranks count as touching, so page 41 to 60 joins a window that ends at 40.
    const auto [lowest, highest] = std::minmax<std::int64_t>({page.front()->m_nRank, page.back()->m_nRank});
    return highest + 1 >= minRank && lowest - 1 <= maxRank;
}

void RankWindow::Merge(const RecordList<VRankBase>& page) {
    RecordList<VRankBase> merged;
    auto cached = rankList.begin();
    for (const auto& entry : page) {
        while (cached != rankList.end() && (*cached)->m_nRank < entry->m_nRank) merged.push_back(*cached++);
        // On equal rank the page's entry replaces the cached one.
        if (cached != rankList.end() && (*cached)->m_nRank == entry->m_nRank) ++cached;
        merged.push_back(entry);
    }
    merged.insert(merged.end(), cached, rankList.end());
    rankList = std::move(merged);
}

/// Drops the end that the player is scrolling away from.
void RankWindow::Trim() {
    if (rankList.size() <= windowEntries) return;
    if (rankList.front()->m_nRank < minRank)
        rankList.resize(windowEntries);
    else if (rankList.back()->m_nRank > maxRank)
        rankList.erase(rankList.begin(), rankList.end() - windowEntries);
}

void WGPRankManager::Insert(bool current, const RecordList<VWGPRank>& list, std::shared_ptr<VWGPRank> my, int total,
                            int startIdx) {
    // Keeps entries of the two seasons from being merged into one list.
    if (current != isCurRank) ClearList();
    isCurRank = current;
    RankData::Insert(list, std::move(my), total, startIdx);
}

}  // namespace Tolvenmark
