// The replies a robot applies to the shared account copy: the game client's own handlers, run with the screens off,
// since no page manager runs among the robots. Items come in without the gain pop-up, whose list nothing would empty.

#include "account/AccountDataRecord.h"
#include "loadtest/VNetRobot.h"
#include "net/GameReplies.h"
#include "wire/AccountRecords.h"

namespace Tolvenmark {
namespace {

using enum EEventID;

/// The clan battles' and the tag races' replies, which only the game's own races can follow: a robot logs them as
/// replies it has no handler for.
bool OfClanBattlesOrTagRaces(EEventID id) { return id >= eClanBattleRaceStart_ACK && id <= eClanBattleList_ACK; }

}  // namespace

void VNetRobot::InitializeJEvtMapper() {
    for (const auto& [id, handler] : GameReplies::All()) {
        if (OfClanBattlesOrTagRaces(id)) continue;
        if (id == eAccountLogin_ACK)
            Register(id, [this, handler](VEvent& reply) {
                handler(reply);
                OnLoggedIn();
            });
        else
            Register(id, handler);
    }
}

void VNetRobot::OnLoggedIn() {
    const VAccountInfo& account = AccountData::AccountInfo();
    ++numLogined;
    completeInjection = true;
    m_nAccountUID = account.m_nAccountUID;
    m_sAuthCode = account.m_sAuthCode;
    if (account.m_strNick.empty()) NickCreate_REQ();
    AlarmInfoUpdate_REQ();
}

}  // namespace Tolvenmark
