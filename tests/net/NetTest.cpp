/*
 * Gives each network test the test keys, the shipped tables and a freshly initialised account.
 */
#include "net/NetTest.h"

#include "account/AccountData.h"

NetTest::NetTest() {
    Tolvenmark::UseTestKeys();
    LoadShippedData();
    AccountData::Init();
}
