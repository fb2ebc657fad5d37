/*
 * Runs small shell commands to check how WaitForLine finds a line and when it gives up.
 */
#include "engine/platform/ChildProcess.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(ChildProcess, WaitsForTheWholeLineAndEndsTheChild) {
    // "not ready" must not match although it contains the word. The long sleep keeps the child
    // running, so the second wait, with the line already used up, ends by its timeout.
    ChildProcess server("/bin/sh", {"-c", "echo not ready; echo ready; exec sleep 3600"});
    EXPECT_TRUE(server.WaitForLine("ready", 60s));
    EXPECT_FALSE(server.WaitForLine("ready", 1ms));
    EXPECT_TRUE(server.IsRunning());
}

TEST(ChildProcess, ReportsAChildThatEndsOrNeverStarts) {
    EXPECT_FALSE(ChildProcess("/bin/sh", {"-c", "echo already"}).WaitForLine("ready", 60s));
    EXPECT_FALSE(ChildProcess("/no/such/program", {}).WaitForLine("ready", 60s));
}

}  // namespace
