/*
 * Initialises the account data, then hands it the fixture's account to log in.
 */
#include "ui/AccountPageTest.h"

#include "account/AccountData.h"
#include "account/AccountDataRecord.h"

AccountPageTest::AccountPageTest() {
    AccountData::Init();
    LogIn();
}

void AccountPageTest::LogIn() const { AccountData::SetAccountInfo(account); }
