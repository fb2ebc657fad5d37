#include "standin/game/GameService.h"

#include "engine/core/Log.h"
#include "standin/ClanStores.h"
#include "standin/game/Seeds.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

std::map<EEventID, Routes::Handler>& AllRoutes() {
    static std::map<EEventID, Routes::Handler> routes;
    return routes;
}

/// The reply also tells of every goal that the request moved, which is what the client's banners show.
void Serve(Realm& realm, GameRequest& request, GameReply& reply) {
    const EEventID id = request.event.m_eEventID;
    Call call{realm, {}, request.event.Read(), reply.event.Write(), request.accountUID, request.authCode};
    if (id != EEventID::eAccountLogin_REQ) call.player = realm.Authenticate(request.accountUID, request.authCode);
    const auto route = AllRoutes().find(id);
    Require(route != AllRoutes().end() && !call.request.IsCompress());
    const Dictionary<uint8_t, int32_t> deedsBefore = call.player.deeds;
    route->second(call);
    // The login brings the deeds in; only what a request did counts for the clan.
    if (id != EEventID::eAccountLogin_REQ)
        CountClanDeeds(realm.database, call.player.UID(), ClanWeekOf(realm.now()), deedsBefore, call.player.deeds);
    reply.progress = call.player.missions.TakeProgress();
    realm.Save(call.player);
}

}  // namespace

Routes::Routes(std::initializer_list<std::pair<const EEventID, Handler>> routes) { AllRoutes().insert(routes); }

GameReply AnswerGameRequest(Realm& realm, GameRequest request) {
    TendSeeds(realm);  // an order given before a request is carried out before it
    GameReply reply{VEvent(ReplyTo(request.event.m_eEventID))};
    reply.event.m_eRetValue = ResultOf(request.event.m_eEventID,
                                       [&] { realm.database.InTransaction([&] { Serve(realm, request, reply); }); });
    if (!reply.event.IsOK()) {
        reply.event.Write().Clear();
        reply.progress.clear();
    }
    return reply;
}

void TendSeeds(Realm& realm) {
    try {
        TakeSeedOrders(realm);
    } catch (const std::exception& error) {
        Log::Error("Stand-in: the seed orders cannot be read: {}", error.what());
    }
}

}  // namespace StandIn
