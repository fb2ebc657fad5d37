/*
 * Races against a ghost made from the input, running longer if its position curves were read.
 */
#include "track/FuzzRace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzRace scene;
    const bool wasRead = !scene.AddGhost({data, data + size}).ghost.ccPos.curves.empty();
    scene.Go();
    scene.RunChecked(wasRead ? 4 : 0.1f);
    return 0;
}
