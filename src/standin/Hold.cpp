#include "standin/Hold.h"

#include <fmt/format.h>
#include <csignal>

#include "standin/WebOrders.h"

namespace StandIn {

void HoldIfOrdered(const WebOrders& orders, std::string_view request) {
    if (!orders.Spend("hold", [&](std::string_view end) { return !end.empty() && request.ends_with(end); })) return;
    fmt::print("held {}\n", request);
    std::fflush(stdout);
    std::raise(SIGSTOP);
}

}  // namespace StandIn
