/*
 * Fills in a racer's car, paint and driver. A car from the account or from a network member is
 * resolved to its model and colour IDs, then to a colour, and ends in the SetCarID that takes a
 * Color. SetP2PHostID also decides who drives.
 */
#include "race/Racer.h"

#include "account/AccountDataCar.h"
#include "account/AccountDataPvp.h"
#include "account/PVPUserManager.h"
#include "data/Data.h"
#include "data/DictCar.h"
#include "wire/CarRecords.h"

void Racer::SetCarUID(int64_t uid) {
    carUID = uid;
    const auto owned = AccountData::GetCar(uid);
    if (!owned) throw std::invalid_argument(fmt::format("Invalid CarUID : {}", uid));
    SetCarID(owned->m_sID, owned->m_sCarColorID, /*myTeam*/ true);
}

void Racer::SetCarID(int16_t id, int16_t colorID, bool myTeam) {
    carColorID = colorID;
    // A colour ID without a row paints the car black, but `carColorID` still keeps the ID.
    const Tolvenmark::VDictCarColor* paint = Data::Car().GetCarColor(colorID);
    SetCarID(id, paint ? paint->GetColor() : Color::Black, myTeam);
}

void Racer::SetCarID(int16_t id, Color color, bool myTeam) {
    carID = id;
    carColor = color;
    isMyTeam = myTeam;
    // An unknown model leaves `carName` as it was.
    if (const Tolvenmark::VDictCarInfo* row = Data::Car().GetCarInfo(id)) carName = row->m_strIcon;
}

void Racer::SetP2PHostID(const Tolvenmark::VPVPUserInfo& netInfo, int tag, bool skipNetInfo) {
    hostID = netInfo.m_nHostID;
    isMyTeam = hostID == AccountData::NetHostID();
    identity = isMyTeam ? CarDriving::Identity::Control : CarDriving::Identity::FromNet;
    // Host, team and identity are set by now; tag and car stay as they were.
    if (skipNetInfo) return;

    tagNumber = tag;
    if (const auto entered = netInfo.GetCar(tag)) SetCarID(entered->m_sID, entered->m_sCarColorID, isMyTeam);
}

std::string Racer::GetNetName() const {
    const auto member = AccountData::PVPUsers().GetUserForUI(hostID);
    return member ? member->m_strNick : "NULL";
}
