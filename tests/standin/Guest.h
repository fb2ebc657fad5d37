/*
 * Speaks the game's protocol through an interchangeable exchange function, so the same player can
 * reach a realm in process or a server over TCP. Building a guest logs him in, and the uid and
 * code from that login accompany his later requests. `info` is a snapshot: other requests leave it
 * as it was, and a new LogIn brings it up to date.
 */
#pragma once

#include "net/GameTransport.h"
#include "standin/Loopback.h"
#include "wire/AccountRecords.h"
#include "wire/CarRecords.h"
#include "wire/ItemRecords.h"
#include "wire/NetEnums.h"

using namespace Tolvenmark;
using enum EEventID;
using enum VError;

/// A player who speaks the game server's protocol himself, so that a test can have many.
class Guest {
public:
    using Exchange = std::function<GameReply(GameRequest)>;

    static constexpr int16_t firstTrack = 2;
    static constexpr uint8_t byDay = 1;

    // Makes a new transport for each request, so guests share no connection. A missing reply ends
    // in an exception from `value`.
    static Exchange OverTcp(uint16_t port) {
        return [port](GameRequest request) {
            return GameTransport().Exchange({StandIn::loopback, port}, std::move(request)).value();
        };
    }

    Guest(Exchange exchange, std::string id) : exchange(std::move(exchange)), id(std::move(id)) { LogIn(); }

    // The C++ type of an argument decides how it is written to the wire, so callers spell out
    // types such as uint8_t{1} where a plain literal would be an int.
    template <class... Field>
    VEvent Ask(EEventID request, const Field&... fields) {
        return exchange({VEvent::Of(request, fields...), info.m_nAccountUID, info.m_sAuthCode}).event;
    }

    template <class... Field>
    VError Try(EEventID request, const Field&... fields) {
        return Ask(request, fields...).m_eRetValue;
    }

    // Replaces `info` as a whole; pointers and references into the old one must not be used
    // afterwards.
    const VAccountInfo& LogIn() {
        return info = Ask(eAccountLogin_REQ, id, ELoginType::Guest).Read().Take<VAccountInfo>();
    }

    int64_t CarUID() const { return info.m_listCarInfo.at(0)->m_nUID; }

    VEvent StartRace(int16_t track = firstTrack, uint8_t difficulty = byDay, int32_t rival = -1) {
        return Ask(eRaceStart_REQ, track, difficulty, CarUID(), EGhostType::On, int64_t{-1}, rival, false);
    }

    // Reports the default track and difficulty whatever StartRace was given, and two equal section
    // times: 60 seconds become 30 and 30.
    VEvent FinishRace(float seconds, uint8_t rank = 1, int32_t gold = 0) {
        return Ask(eRaceFinish_REQ, CarUID(), firstTrack, byDay, seconds, gold, int32_t{0}, ERaceBonusType::None,
                   int16_t{0}, rank, std::vector{seconds / 2, seconds / 2}, int32_t{0}, int16_t{0});
    }

    VEvent Race(float seconds, uint8_t rank = 1, int32_t gold = 0) {
        StartRace();
        return FinishRace(seconds, rank, gold);
    }

    Exchange exchange;
    std::string id;
    VAccountInfo info;
};
