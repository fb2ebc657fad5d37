#include "startup/AccountConnect.h"

void AccountConnect::receivePacket(Tolvenmark::VError) { Unbuilt("AccountConnect::receivePacket"); }

void AccountConnect::receivePacketAndAccountExist(Tolvenmark::VError, const std::string&) {
    Unbuilt("AccountConnect::receivePacketAndAccountExist");
}
