#include "engine/core/Log.h"

#include <gmock/gmock.h>

#include <string>

#include "support/Allocations.h"

namespace {

TEST(Log, AShortLineMakesNothingAndALongOneArrivesWhole) {
    size_t heardSize = 0;
    bool heardSection = false;
    const Log::Tap tap([&](LogLevel, std::string_view line) {
        heardSize = line.size();
        heardSection = line == "Create Gold Section 7";
    });

    const int64_t before = AllocationCount();
    Log::Info("Create Gold Section {}", 7);
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_TRUE(heardSection);

    const std::string longWord(2000, 'x');
    Log::Info("[{}] {}", longWord, 12345);
    EXPECT_EQ(heardSize, longWord.size() + 8);
}

}  // namespace
