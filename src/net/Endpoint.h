#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Tolvenmark {

/// A server's numeric address and port.
struct Endpoint {
    enum class Prefer { IPv4, FirstAnswer };

    /// A text with a letter in it is a host name, and the call blocks while it is looked up.
    /// Throws when the text is neither a known name nor a numeric address.
    static Endpoint Resolve(const std::string& host, std::uint16_t port, Prefer prefer,
                            std::string_view logPrefix = {});

    bool IsIPv6() const { return address.find(':') != std::string::npos; }
    std::string_view Family() const { return IsIPv6() ? "IPv6" : "IPv4"; }

    std::string address;  // empty until a server is chosen
    std::uint16_t port = 0;
};

}  // namespace Tolvenmark
