#pragma once

#include "ui/Page.h"
#include "wire/Forward.h"

/// Blocks input while the game waits for a server.
class PageWaiting : public Page {
public:
    Routine WaitForRecv(Tolvenmark::EEventID id, bool close);
};
