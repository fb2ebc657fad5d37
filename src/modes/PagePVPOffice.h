#pragma once

#include "ui/Page.h"

/// The PvP lobby.
class PagePVPOffice : public Page {
public:
    void OnStartMatchingACK();

    bool P2PLoggedIn = false;
};
