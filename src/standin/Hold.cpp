#include "standin/Hold.h"

#include <fmt/format.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/core/Log.h"
#include "standin/WebOrders.h"

namespace StandIn {
namespace {

/// An output that cannot take the line, as on a full disk, costs the line alone: whoever waits on it sees the process
/// stop all the same, rather than the request failing here.
void SayHeld(std::string_view request) {
    const std::string line = fmt::format("held {}\n", request);
    const bool written = std::fwrite(line.data(), 1, line.size(), stdout) == line.size();
    if (!written || std::fflush(stdout) != 0) {
        std::clearerr(stdout);
        Log::Warning("Stand-in: held {} without saying so on the output: {}", request, std::strerror(errno));
    }
}

}  // namespace

void HoldIfOrdered(const WebOrders& orders, std::string_view request) {
    // Requests come on several threads, and each order holds just one of them.
    static std::mutex spending;
    {
        const std::scoped_lock lock(spending);
        if (!orders.Spend("hold", [&](std::string_view end) { return !end.empty() && request.ends_with(end); })) return;
        SayHeld(request);
    }
    std::raise(SIGSTOP);
}

bool DropsAnswer(const WebOrders& orders, std::string_view request) {
    const std::vector<std::string> dropped = orders.All("drop");
    return std::ranges::find(dropped, request) != dropped.end();
}

}  // namespace StandIn
