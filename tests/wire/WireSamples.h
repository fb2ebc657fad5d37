#pragma once

#include <fmt/core.h>
#include <random>
#include <span>
#include <string>

#include "wire/AccountRecords.h"
#include "wire/VEvent.h"
#include "wire/VUtil.h"

namespace Tolvenmark {

constexpr std::string_view testPayloadKey = "ABCDEFGHIJKLMNOPQRST";

inline void UseTestKeys() { VUtil::SetKeys(testPayloadKey, "8bytesky"); }

/// "2C 01" or "2C01"; spaces and commas only group the digits.
inline ByteList Hex(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](char c) { return c == ' ' || c == ','; });
    ByteList bytes;
    for (size_t i = 0; i < digits.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

inline ByteList BytesOf(const VEventBuff& buffer) { return {buffer.Bytes().begin(), buffer.Bytes().end()}; }

template <class... Value>
ByteList Encoded(const Value&... values) {
    return BytesOf(VEvent::Of(EEventID::eDefault, values...).m_vBuff);
}

/// Bytes that no compressor shortens.
inline ByteList Noise(size_t count, unsigned seed = 1) {
    std::mt19937 random(seed);
    ByteList bytes(count);
    for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
    return bytes;
}

/// A veteran's account: 200 cars and 500 parts.
inline VAccountInfo FullGarage() {
    std::mt19937 random(7);
    const auto below = [&random](int top) { return static_cast<int16_t>(random() % top); };
    VAccountInfo account;
    account.m_nAccountUID = 4711;
    account.m_strNick = "불꽃";
    int64_t uid = 900'000;
    const auto own = [&](VItemUIDInfo& item) {
        item.m_sID = below(120);
        item.m_nAccountUID = account.m_nAccountUID;
        item.m_nUID = uid += 1 + below(900);
    };
    for (int i = 0; i < 200; ++i) {
        VCarInfo& car = *account.m_listCarInfo.emplace_back(std::make_shared<VCarInfo>());
        own(car);
        car.m_vUpgCarAbility.m_sSpeed = below(12);
        car.m_vUpgCarAbility.m_sHandle = below(12);
        car.m_byNextIdx1 = below(4);
        car.m_sCarColorID = below(20);
    }
    for (int i = 0; i < 500; ++i) {
        VPartInfo& part = *account.m_listPartInfo.emplace_back(std::make_shared<VPartInfo>());
        own(part);
        part.m_byPartType = below(6);
        part.m_sUpgLv = below(10);
    }
    return account;
}

}  // namespace Tolvenmark
