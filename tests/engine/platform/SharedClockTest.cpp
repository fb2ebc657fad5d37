/*
 * Sets a clock kept in a file through one object and reads it through others, one of them opened
 * before the time was set, and from a separate process.
 */
#include "engine/platform/SharedClock.h"

#include <gtest/gtest.h>

#include "engine/platform/ChildProcess.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono;

TEST(SharedClock, HoldsNoTimeUntilSetAndThenShowsItToOtherMappingsAndProcesses) {
    const TempFolder folder;
    const auto file = folder.Path() / "clock";
    SharedClock keeper(file);
    const SharedClock reader(file);
    EXPECT_FALSE(reader.Get());

    const auto time = sys_days(2030y / May / 1) + 10h + 1234ms;
    keeper.Set(time + 999us);  // kept to the millisecond
    EXPECT_EQ(reader.Get(), time);
    EXPECT_EQ(SharedClock(file).Get(), time);
    const auto milliseconds = duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    // The shell gets the file as $0. Reading it with od pins the format for other programs:
    // milliseconds since the epoch, as one signed 8-byte number. The 999 microseconds were cut
    // off, not rounded up.
    ChildProcess od("/bin/sh", {"-c", "od -An -td8 -w8 \"$0\" | tr -d ' '", file});
    EXPECT_TRUE(od.WaitForLine(std::to_string(milliseconds), 60s));

    keeper.Set(time + 1s);
    EXPECT_EQ(reader.Get(), time + 1s);
}

TEST(SharedClock, RefusesAFileThatCannotBeMade) {
    const TempFolder folder;
    EXPECT_THROW(SharedClock(folder.Path() / "no-such-folder" / "clock"), std::system_error);
}

}  // namespace
