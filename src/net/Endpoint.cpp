/*
 * Turns a host text and a port into a numeric endpoint: digits are parsed directly, names go
 * through a blocking lookup, and IPv6 loopback stands in when the lookup gives no answer.
 */
#include "net/Endpoint.h"

#include <algorithm>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include "engine/core/Log.h"

namespace Tolvenmark {
namespace {

bool IsHostName(std::string_view host) {
    return std::ranges::any_of(host, [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

}  // namespace

Endpoint Endpoint::Resolve(const std::string& host, std::uint16_t port, Prefer prefer, std::string_view logPrefix) {
    if (!IsHostName(host)) return {asio::ip::make_address(host).to_string(), port};

    asio::io_context io;
    Endpoint chosen;
    // No flags: the default would hide the loopback addresses of a machine that is offline.
    for (const auto& answer : asio::ip::tcp::resolver(io).resolve(host, "", asio::ip::resolver_base::flags())) {
        // Each answer overwrites the one before. With Prefer::IPv4, a host that has only IPv6
        // answers therefore ends with the last of them, while FirstAnswer stops at the first.
        chosen = {answer.endpoint().address().to_string(), port};
        const bool taken = prefer == Prefer::FirstAnswer || !chosen.IsIPv6();
        Log::Info("{}{} {} | {} | {}", logPrefix, taken ? "IPv" : "IPv6", chosen.address, chosen.Family(), host);
        if (taken) break;
    }
    if (!chosen.address.empty()) return chosen;
    Log::Error("Can not convert domain 2 ip");
    return {asio::ip::address_v6::loopback().to_string(), port};
}

}  // namespace Tolvenmark
