// Invitations through the social network. An invited player who has an account linked to that network learns of his
// inviter at his next login, and may name him once, which pays the inviter.

#include "data/Data.h"
#include "data/VDictStaticInfo.h"
#include "standin/game/GameService.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

using enum EEventID;

void Invite(Call& call) {
    const auto invited = call.Take<std::vector<std::string>>();
    for (const std::string& id : invited) {
        const std::optional<int32_t> owner = call.realm.OwnerOf({ELoginType::Facebook, id});
        if (!owner || *owner == call.player.UID()) continue;
        Player friendly = call.realm.Get(*owner);
        friendly.inviters[call.player.UID()] = call.player.info.m_strNick;
        call.realm.Save(friendly);
    }
}

void PayInviter(Call& call) {
    const auto inviterUID = call.Take<int32_t>();
    Require(call.player.inviters.count(inviterUID) > 0, eFRET_FACEBOOK_INVITE_REWARD_CNT_NOT);
    if (std::optional<Player> inviter = call.realm.Find(inviterUID)) {
        VItemList unseen;  // the inviter sees it at his next login
        inviter->Grant(EItemType::Blue, Data::Static().m_nFacebookInstallReward, unseen);
        call.realm.Save(*inviter);
    }
    call.player.inviters.clear();
}

const Routes routes = {{eFacebookInvite_REQ, Invite}, {eFacebookInviteReward_REQ, PayInviter}};

}  // namespace
}  // namespace StandIn
