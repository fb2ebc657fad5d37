/*
 * Checks that log lines reach a tap whole, that a short one allocates nothing, and that lines
 * which cannot be written are counted and reported later. The second test points standard error at
 * other files, so it must put the real one back before it ends.
 */
#include "engine/core/Log.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <string>

#include "engine/core/Files.h"
#include "support/Allocations.h"
#include "support/TempFolder.h"

namespace {

TEST(Log, AShortLineMakesNothingAndALongOneArrivesWhole) {
    size_t heardSize = 0;
    bool heardSection = false;
    const Log::Tap tap([&](LogLevel, std::string_view line) {
        // Just a size and a flag are kept, as a copy of the line could allocate and spoil the
        // count.
        heardSize = line.size();
        heardSection = line == "Create Gold Section 7";
    });

    const int64_t before = AllocationCount();
    Log::Info("Create Gold Section {}", 7);
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_TRUE(heardSection);

    const std::string longWord(2000, 'x');
    Log::Info("[{}] {}", longWord, 12345);
    // The brackets and the blank make 3, the digits 5.
    EXPECT_EQ(heardSize, longWord.size() + 8);
}

// As when the disk that holds the log is full: the program goes on, and the log says what it lost once it can.
TEST(Log, ALineThatCannotBeWrittenIsCountedAndTheNextThatCanSaysSo) {
    const int full = open("/dev/full", O_WRONLY);
    if (full < 0) GTEST_SKIP() << "no /dev/full";
    const TempFolder folder;
    const auto kept = folder.Path() / "log";
    const int file = open(kept.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int standardError = dup(STDERR_FILENO);

    // Each write to /dev/full fails with "No space left on device".
    dup2(full, STDERR_FILENO);
    EXPECT_NO_THROW(Log::Warning("one"));
    EXPECT_NO_THROW(Log::Error("two"));
    dup2(file, STDERR_FILENO);
    Log::Info("three");
    Log::Info("four");
    dup2(standardError, STDERR_FILENO);
    for (const int descriptor : {full, file, standardError}) close(descriptor);

    EXPECT_EQ(Files::Read(kept), "warning: the log lost 2 lines here: No space left on device\nthree\nfour\n");
}

}  // namespace
