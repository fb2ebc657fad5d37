#pragma once

#include <string>

/// The lobby's page manager.
class PageMain {
public:
    /// Opens the page the next time the lobby is idle.
    static void ReservePage(const std::string& pageName);
};
