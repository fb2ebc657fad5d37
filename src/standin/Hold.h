#pragma once

#include <string_view>

class WebOrders;

namespace StandIn {

/// At a request that a `hold` order names, by the whole name or by how its path ends, says "held REQUEST" on the
/// output and stops this whole process there, for whoever started it to let it go on or to kill it. The order is
/// spent.
void HoldIfOrdered(const WebOrders& orders, std::string_view request);

/// Whether a `drop` order names that game request, which has been carried out, so that its answer is lost. The order
/// holds until a `reset`.
bool DropsAnswer(const WebOrders& orders, std::string_view request);

}  // namespace StandIn
