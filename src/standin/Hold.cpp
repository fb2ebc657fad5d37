#include "standin/Hold.h"

#include <fmt/format.h>
#include <csignal>
#include <mutex>

#include "standin/WebOrders.h"

namespace StandIn {

void HoldIfOrdered(const WebOrders& orders, std::string_view request) {
    // Requests come on several threads, and each order holds just one of them.
    static std::mutex spending;
    {
        const std::scoped_lock lock(spending);
        if (!orders.Spend("hold", [&](std::string_view end) { return !end.empty() && request.ends_with(end); })) return;
        fmt::print("held {}\n", request);
        std::fflush(stdout);
    }
    std::raise(SIGSTOP);
}

}  // namespace StandIn
