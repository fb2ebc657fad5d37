#pragma once

#include "ui/PageMgr.h"

/// The lobby's page manager.
class PageMain : public PageMgr {
public:
    TexturePtr fuelIcon;

    /// Opens the page the next time the lobby is idle.
    static void ReservePage(const std::string& pageName);
};
