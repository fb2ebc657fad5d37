#include "race/Race.h"

#include "account/AccountData.h"
#include "account/PVPUserManager.h"
#include "track/CarDriving.h"
#include "wire/VEventBuff.h"

void Race::ReceiveAction(int32_t sender, const Tolvenmark::ByteList& bytes) {
    if (bytes.empty()) return Log::Warning("Dropped an empty race action");
    Tolvenmark::VEventBuff buff(bytes, /*fromPool*/ true);
    const auto actionId = buff.Take<uint8_t>();

    if (actionId == ACTION_ID_DRIVING || actionId == ACTION_ID_ABALONE) {
        const auto racer = racerByID.find(sender);
        if (racer == racerByID.end() || !racer->second) return Log::Info("Invalide sender id from p2p net");
        racer->second->InterpretFromNet(buff, actionId);
    } else if (actionId == ACTION_ID_SYNC_TIME) {
        if (sender != AccountData::PVPUsers().roomAdminID() || buff.Remaining() < sizeof serverGoTime)
            return Log::Warning("Dropped a start time from host {}", sender);
        Log::Info("Start Sync admin's server go time");
        buff.Get(serverGoTime);
        syncServerTime = true;
    } else {
        Log::Error("Invalide action id from p2p net");
    }
}

void Race::NetReplaceCarDriving(int32_t hostId, Ref<CarDriving> car) { racerByID[hostId] = car; }
