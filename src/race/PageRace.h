#pragma once

#include "ui/PageMgr.h"

/// The race scene's page manager.
class PageRace : public PageMgr {
public:
    /// Leaves for the lobby.
    static void ExitRace();
};
