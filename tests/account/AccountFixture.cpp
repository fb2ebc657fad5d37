/*
 * Prepares the account state that a test shares with the next: tables, then Init, then the login.
 * The destructor drops the subscriptions, whose callbacks point at this fixture.
 */
#include "account/AccountFixture.h"

#include "account/AccountData.h"
#include "account/AccountDataOwned.h"
#include "account/AccountDataRecord.h"

AccountTest::AccountTest() {
    LoadTables();
    AccountData::Init();
    LogIn();
}

AccountTest::~AccountTest() {
    for (const auto& [event, subscription] : listening) event->Remove(subscription);
}

void AccountTest::LogIn() const { AccountData::SetAccountInfo(account); }

// The returned pointer shares the listed car, so a test can change it afterwards.
std::shared_ptr<Tolvenmark::VCarInfo> AccountTest::AddCar(int64_t uid, int id) {
    return AccountData::CarList().emplace_back(
        Make<Tolvenmark::VCarInfo>(&Tolvenmark::VCarInfo::m_nUID, uid, &Tolvenmark::VCarInfo::m_sID, id));
}
