#include "standin/Hold.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "standin/WebOrders.h"
#include "support/TempFolder.h"

namespace {

// Whoever ordered the hold waits for the process to stop; an output that cannot take the "held" line, as on a full
// disk, costs the line and never the stop. A request longer than the output's buffer is written at once.
TEST(StandInHold, StopsAtTheOrderedRequestThoughItsOutputCannotTakeTheLine) {
    const int full = open("/dev/full", O_WRONLY);
    if (full < 0) GTEST_SKIP() << "no /dev/full";
    const TempFolder profile;
    const WebOrders orders(profile.Path());
    const std::string request = "/packs/" + std::string(3 * BUFSIZ, 'a') + ".pack";
    orders.Give("hold", request);
    std::fflush(stdout);

    const pid_t child = fork();
    if (child == 0) {
        dup2(full, STDOUT_FILENO);
        try {
            StandIn::HoldIfOrdered(orders, request);
        } catch (...) {
            _exit(2);
        }
        _exit(1);
    }
    close(full);
    int status = 0;
    waitpid(child, &status, WUNTRACED);
    const bool stopped = WIFSTOPPED(status);
    kill(child, SIGKILL);
    if (stopped) waitpid(child, nullptr, 0);
    EXPECT_TRUE(stopped) << "ended with " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    EXPECT_TRUE(orders.All("hold").empty()) << "the order is spent";
}

}  // namespace
