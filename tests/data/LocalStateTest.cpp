/*
 * Covers state kept on the device: timers for daily and repeating events, settings stored by
 * account or by device, and the choice of language. The timers are moved on with World::Step
 * instead of waiting. The settings and the language are read again after a new login or a
 * simulated start, which shows what survives one.
 */
#include "account/AccountDataServices.h"
#include "account/AccountFixture.h"
#include "account/AccountOption.h"
#include "data/Languages.h"
#include "data/LocalSetting.h"
#include "data/RemainTime.h"
#include "engine/core/Device.h"
#include "engine/core/Preferences.h"
#include "support/Kept.h"

namespace {

using Timer = RemainTime::Type;
using Timers = WorldTest;
using LocalSettings = AccountTest;

TEST_F(Timers, RunOnRealTimeAndKeepTheirLengthWhenSetToZero) {
    EXPECT_FALSE(RemainTime::Check(Timer::DailyInit));
    // With the scale at 0 game time stands still, so any progress below comes from real time.
    Time::SetScale(0);
    RemainTime::Set(Timer::DailyInit, 10);
    World::Step(9.8f);
    // The 0.2 seconds left are rounded up to 1.
    EXPECT_EQ(RemainTime::Get(Timer::DailyInit), 1);

    // Zero means start again with the last length, here 10, not expire at once.
    RemainTime::Set(Timer::DailyInit, 0);
    EXPECT_EQ(RemainTime::Get(Timer::DailyInit), 10);
    World::Step(25);
    // A check that finds the timer expired also restarts it, so the next one is false. The new 10
    // seconds count from the check; the 15 that were overrun are dropped.
    EXPECT_TRUE(RemainTime::Check(Timer::DailyInit));
    EXPECT_FALSE(RemainTime::Check(Timer::DailyInit));
    EXPECT_EQ(RemainTime::Get(Timer::DailyInit), 10);
}

TEST_F(Timers, ALoopCountsWholePeriodsAndCarriesTheRestOver) {
    // The first period ends at 700 and the later ones follow every 600. The read at 2800 has
    // passed 1300, 1900 and 2500 and gives 3; its 300 left over count on, so the next period is
    // complete at 3100. The first read, with no time passed, gives -1.
    RemainTime::SetLoop(Timer::Loop_RecFuel, 700, 600);
    for (auto [wait, periods] : {std::pair{0.f, -1}, {699.f, 0}, {2.f, 1}, {2099.f, 3}, {299.f, 0}, {2.f, 1}}) {
        World::Step(wait);
        EXPECT_EQ(RemainTime::GetLoop(Timer::Loop_RecFuel), periods) << "at " << Time::Real();
    }
    // A length of zero yields no periods rather than a division by zero.
    RemainTime::SetLoop(Timer::Loop_RecGPFuel, 0, 0);
    EXPECT_EQ(RemainTime::GetLoop(Timer::Loop_RecGPFuel), 0);
}

TEST_F(LocalSettings, AreKeptByAccountUnlessTheyBelongToTheDevice) {
    // 2^53 + 1 is the first whole number a double cannot hold; going through one would return an
    // id lower by 1.
    constexpr int64_t carUID = (int64_t{1} << 53) + 1;
    LocalSetting::SetLong(LSType::SelectedCar, carUID, 5, 0);
    EXPECT_EQ(Preferences::GetString("77_LS_SelectedCar_5_0"), "9007199254740993");
    EXPECT_EQ(LocalSetting::GetLong(LSType::SelectedCar, -1, 5, 0), carUID);
    // A setting of the device has -1 in its key in place of the account's number.
    EXPECT_EQ(LocalSetting::GetKey(LSType::LogInType, -1, 3), "-1_LS_LogInType_3");

    AccountData::Option()->SetValue(AccountOption::EType::Push, AccountOption::OFF);
    AccountData::Option()->SetValue(AccountOption::EType::Graphic, AccountOption::LOW);
    EXPECT_TRUE(AccountData::Option()->isPushOff());
    // For a second account the selected car and the push option are back at their defaults, while
    // the graphics level, which belongs to the device, stays.
    account.m_nAccountUID = 78;
    LogIn();
    EXPECT_EQ(LocalSetting::GetLong(LSType::SelectedCar, -1, 5, 0), -1);
    EXPECT_FALSE(AccountData::Option()->isPushOff());
    EXPECT_EQ(AccountData::Option()->getGraphic(), AccountOption::LOW);
}

TEST(Languages, FollowTheDeviceUntilThePlayerChooses) {
    const Kept<std::string> deviceLanguage{Device::Current().language};
    const Kept<NatCode> natCode{Languages::curNatCode};
    const Kept<bool> initComplete{Languages::initComplete};
    // Clearing initComplete stands for a fresh start of the program; while it is set, InitNatCode
    // leaves the language as it is.
    const auto startWith = [](const char* deviceLanguage) {
        Device::Current().language = deviceLanguage;
        Languages::initComplete = false;
        Languages::InitNatCode();
        return Languages::curNatCode;
    };
    EXPECT_EQ(startWith("ko"), NatCode::Korean);
    EXPECT_EQ(startWith("fr"), NatCode::English);

    Preferences::SetInt("CV_NAT_CODE", 2);
    // The saved choice has no effect yet, as the language is already initialised; the next start
    // takes it over the device's Korean.
    Languages::InitNatCode();
    EXPECT_EQ(Languages::curNatCode, NatCode::English);
    EXPECT_EQ(startWith("ko"), NatCode::Japanese);
}

}  // namespace
