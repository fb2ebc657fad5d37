#pragma once

#include "standin/Realm.h"
#include "wire/Packets.h"

namespace StandIn {

/// One request to the game stand-in, while it is served. The player is saved afterwards, unless it is refused.
struct Call {
    template <class T>
    T Take() {
        return request.Take<T>();
    }

    template <class... Field>
    void Reply(const Field&... fields) {
        (reply.Put(fields), ...);
    }

    Realm& realm;
    Player player;  ///< Authenticated; blank for the login itself.
    Tolvenmark::VEventBuff& request;
    Tolvenmark::VEventBuff& reply;
    /// Whom the client said it was, and with which code: a login names the account it was already in, if any.
    int32_t askerUID = 0;
    int16_t askerCode = 0;
};

/// Adds requests to those that are served: `const Routes routes = {{eRaceStart_REQ, StartRace}};` at file scope.
struct Routes {
    using Handler = void (*)(Call&);
    Routes(std::initializer_list<std::pair<const Tolvenmark::EEventID, Handler>> routes);
};

/// Serves one request in one transaction. One without a route gets `eFRET_FAILED`.
Tolvenmark::GameReply AnswerGameRequest(Realm& realm, Tolvenmark::GameRequest request);

/// Answers and carries out the seed orders that have come; called between requests.
void TendSeeds(Realm& realm);

/// Always the first one, by day, which every player can enter.
int16_t RankingEventTrack();
Tolvenmark::VDailyInitInfo DailyInfo(Realm& realm, const Player& player, Seconds now);
bool HasEventRewardWaiting(const Player& player, Seconds now);
/// Meets the characters whose first step a tutorial or a story that the player has played unlocks.
void UnlockCharacters(Player& player);

/// Puts the packages that the shop offers into the account, and the free pull's time left, as a login shows them.
void OfferPackages(Player& player, Seconds now);
int32_t FreePullSeconds(const Player& player, Seconds now);
/// The account's time-limited package, offered again if need be, ends that many seconds from now.
void EndWeekendPackageIn(Player& player, Seconds now, Seconds seconds);

/// For the lobby's red dots: a request to the player or a friend's gift waits; an unread post.
bool HasFriendNews(Realm& realm, const Player& player);
bool AreFriends(Realm& realm, int32_t account, int32_t other);
bool HasUnreadPost(Realm& realm, const Player& player);
/// The clan's grand prix is open and running.
bool ClanGrandPrixOpen(Call& call, int32_t clan);

/// Puts a post into the account's mailbox for that many minutes.
void SendPost(Realm& realm, int32_t account, const Tolvenmark::VPostInfo& post, int32_t minutes);

}  // namespace StandIn
