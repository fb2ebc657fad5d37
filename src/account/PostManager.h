#pragma once

#include <map>

#include "data/SimpleLog.h"
#include "wire/ShopRecords.h"
#include "wire/TimeStamp.h"

namespace Tolvenmark {
struct VDictPostInfo;
}

/// The player's mailbox: the summaries that the server has sent, newest batch first, and the posts opened so far.
/// The mailbox rows hold these very summaries, and mark them read.
class PostManager : public SimpleLog {
public:
    using Summaries = Tolvenmark::RecordList<Tolvenmark::VPostMainInfo>;

    /// A summary replaces one of the same uid that is already held.
    void Insert(const Summaries& listInfo);
    void Insert(const Tolvenmark::VPostInfo& info);
    void RemovePost(int64_t uid);
    void RemovePostAt(int32_t index);
    void RefreshPostAlarm() const;
    /// The account has been read again, and the server may have paid out and deleted posts that are still held: the
    /// next list is asked for whole, and takes the place of what is held.
    void AskWholeListNext();

    /// Drops the expired summaries first.
    Summaries& GetList();
    std::vector<int64_t> GetUIDList();
    /// Null until the post has been fetched.
    std::shared_ptr<Tolvenmark::VPostInfo> GetPost(int64_t uid) const;
    /// -1 for an empty mailbox, and while the whole list is to be asked for.
    int64_t GetMaxPostUID() const;
    int32_t GetRemainSec(const Tolvenmark::VPostMainInfo& info) const;
    static std::string GetPostContent(const Tolvenmark::VPostInfo& info, const Tolvenmark::VDictPostInfo& dicInfo);

private:
    std::map<int64_t, TimeStamp> receiveTime;
    Summaries listPostMainInfo;
    std::map<int64_t, std::shared_ptr<Tolvenmark::VPostInfo>> dicPostDetail;
    bool wholeListNext = false;
};
