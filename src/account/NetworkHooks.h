#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "wire/Forward.h"

namespace Tolvenmark {

enum class EMarketType : std::uint8_t;
struct VClanBattleGhostPlayReadTargetInfo;

/// What the account asks of the network clients from within its own calls: the requests that a change of the account
/// sends at once, and the PvP server's name for this player. The clients lie above the account, so `net/` fills these
/// in at file scope under the names of its request builders; a program without the clients sends nothing.
struct NetworkHooks {
    using Text = const std::string&;

    void (*AlarmInfoUpdate_REQ)() = nullptr;
    void (*Tutorial_REQ)(uint64_t unTuto0, uint64_t unTuto64, int16_t sGroupID) = nullptr;

    void (*AffinityStroy_REQ)(int16_t sGroupID, int16_t sNpcID, int16_t sAffinityStep, int16_t sAffinityStoryGroupID,
                              uint8_t byAffinityStoryGroupIDStep) = nullptr;
    void (*AffinityStroyComplete_REQ)(int16_t sNpcID, int16_t sAffinityStep) = nullptr;

    void (*CGPPlayCntBuy_REQ)() = nullptr;
    void (*OnClanBattleList_REQ)() = nullptr;
    void (*OnClanBattleGhostPlayRead_REQ)(const RecordList<VClanBattleGhostPlayReadTargetInfo>& listTarget) = nullptr;

    void (*FuelCharge_REQ)(int16_t sFuel) = nullptr;
    void (*GPFuelCharge_REQ)(int16_t sFuel) = nullptr;
    void (*NPVPFuelCharge_REQ)(int16_t sFuel) = nullptr;
    void (*TPVPFuelCharge_REQ)(int16_t sFuel) = nullptr;
    void (*OnClanBattleFuelCharge_REQ)() = nullptr;

    void (*FacebookFriendList_REQ)(const std::vector<std::string>& listFriendFacebookUID) = nullptr;

    /// The store's receipt of a purchase, handed over to finish it.
    void (*ChargeBlueFinish_REQ)(Text strProductID, Text strAuthNum, Text strBillingToken, Text strBillingID,
                                 uint8_t byMarketType, Text strTranID) = nullptr;
    void (*OnChargePackFinish_REQ)(Text strProductID, Text strAuthNum, Text strToken, Text strID,
                                   EMarketType eMarketType, Text strTranID, int32_t nPackUID,
                                   uint8_t byChargePackType) = nullptr;
    void (*ChargeGrowthPackFinish_REQ)(Text strProductID, Text strAuthNum, Text strToken, Text strID,
                                       EMarketType eMarketType, Text strTranID) = nullptr;
    void (*OnChargeFixPackFinish_REQ)(Text strProductID, Text strAuthNum, Text strToken, Text strID,
                                      EMarketType eMarketType, Text strTranID, int16_t sProductGroupID,
                                      int16_t sProductNum) = nullptr;

    /// The PvP server's id for this player while connected to it, else -1.
    int32_t (*pvpHostID)() = nullptr;
};

inline NetworkHooks networkHooks;

/// Sends the request that `net/` filled in, at once, and nothing where it filled in none.
template <class... Params, class... Args>
void SendRequest(void (*request)(Params...), Args&&... args) {
    if (request) request(std::forward<Args>(args)...);
}

}  // namespace Tolvenmark
