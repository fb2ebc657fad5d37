#include "ui/PageWaiting.h"

Routine PageWaiting::WaitForRecv(Tolvenmark::EEventID, bool) {
    Unbuilt("PageWaiting::WaitForRecv");
    co_return;
}
