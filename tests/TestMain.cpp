#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // The sound library picks its driver once a process, at its first call, whichever test makes it: none of them
    // plays through a sound card, so each finds the silent device that keeps the card's time.
    setenv("ALSOFT_DRIVERS", "null", /*overwrite*/ 1);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
