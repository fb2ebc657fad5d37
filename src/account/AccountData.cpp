/*
 * Builds and drops the single instance of the account, hands its state to the topics, and lets the
 * data tables and the local settings ask the account through hooks. Init must run before the state
 * is reached, since TheAccount throws while `single` is null. The hooks are set during static
 * initialization, but look at the account only when they are called.
 */
#include "account/AccountData.h"

#include "account/AccountDataCar.h"
#include "account/AccountDataChat.h"
#include "account/AccountDataIdentity.h"
#include "account/AccountDataLogin.h"
#include "account/AccountDataMissions.h"
#include "account/AccountOption.h"
#include "account/AccountState.h"
#include "account/ClanRankings.h"
#include "account/EventManager.h"
#include "account/PVPUserManager.h"
#include "account/PostManager.h"
#include "account/RaceRankManager.h"
#include "data/Data.h"
#include "data/DictMission.h"
#include "data/LocalSetting.h"

using namespace Tolvenmark;

AccountData::State::State()
    : eventMgr(std::make_unique<EventManager>()),
      accountOption(std::make_unique<AccountOption>()),
      postMgr(std::make_unique<PostManager>()),
      pvpUsers(std::make_unique<PVPUserManager>()),
      raceRank(std::make_unique<RaceRankManager>()),
      wgpRank(std::make_unique<WGPRankManager>()),
      cgpRank(std::make_unique<CGPRankManager>()),
      cbRank(std::make_unique<CBRankManager>()) {}

// Defined here, where the managers' headers are included, because a unique_ptr can only delete a
// complete type.
AccountData::State::~State() = default;

AccountData::State& AccountData::State::Of(Instance& instance) { return *instance.state; }

AccountData::State& TheAccount() {
    if (!AccountData::single) throw std::logic_error("The account is used before the game's data has been loaded");
    return AccountData::State::Of(*AccountData::single);
}

AccountData::Instance::Instance() : state(std::make_unique<State>()) {}
AccountData::Instance::~Instance() = default;

void AccountData::Init() {
    single = std::make_shared<Instance>();
    // The instance comes first: both calls reach the state through TheAccount and would throw
    // without it.
    InitAlarm();
    MakeDefaultChatRoom();
}

// An owner that still shares the instance keeps it alive, but TheAccount throws until the next
// Init.
void AccountData::Destroy() { single.reset(); }

void AccountData::RobotInit(int32_t /*id*/) {}

namespace {

// What the tables and the local settings read of the account.
const bool hooked = (Data::ownedCar = [](int64_t uid) { return AccountData::GetCar(uid); },
                     VDictAchieveInfo::isEnded = [](const VDictAchieveInfo& row) { return AccountData::isEndAchieve(row); },
                     LocalSetting::loggedInAccount =
                         []() -> std::optional<int32_t> {
                             // Without a login there is no id to give, so the settings get
                             // nullopt.
                             if (!AccountData::LoggedIn()) return std::nullopt;
                             return AccountData::AccountUID();
                         },
                     true);

}  // namespace
