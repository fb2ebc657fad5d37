#include "net/VNetClient.h"

#include "engine/core/Log.h"

namespace Tolvenmark {

void VNetClient::PostList_REQ(int64_t) { Unbuilt("VNetClient::PostList_REQ"); }

void VNetClient::ClanList_REQ() { Unbuilt("VNetClient::ClanList_REQ"); }

void VNetClient::MissionList_REQ() { Unbuilt("VNetClient::MissionList_REQ"); }

void VNetClient::AchieveList_REQ() { Unbuilt("VNetClient::AchieveList_REQ"); }

void VNetClient::FacebookInvite_REQ(const std::vector<std::string>&) { Unbuilt("VNetClient::FacebookInvite_REQ"); }

void VNetClient::FacebookFriendList_REQ(const std::vector<std::string>&) {
    Unbuilt("VNetClient::FacebookFriendList_REQ");
}

void VNetClient::ChargeBlueFinish_REQ(const std::string&, const std::string&, const std::string&, const std::string&,
                                      uint8_t, const std::string&) {
    Unbuilt("VNetClient::ChargeBlueFinish_REQ");
}

void VNetClient::OnChargePackFinish_REQ(const std::string&, const std::string&, const std::string&, const std::string&,
                                        EMarketType, const std::string&, int32_t, uint8_t) {
    Unbuilt("VNetClient::OnChargePackFinish_REQ");
}

void VNetClient::ChargeGrowthPackFinish_REQ(const std::string&, const std::string&, const std::string&,
                                            const std::string&, EMarketType, const std::string&) {
    Unbuilt("VNetClient::ChargeGrowthPackFinish_REQ");
}

void VNetClient::OnChargeFixPackFinish_REQ(const std::string&, const std::string&, const std::string&,
                                           const std::string&, EMarketType, const std::string&, int16_t, int16_t) {
    Unbuilt("VNetClient::OnChargeFixPackFinish_REQ");
}

}  // namespace Tolvenmark
