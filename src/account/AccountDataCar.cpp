/*
 * Finds a car by its id, trying the borrowed car first and then the list of owned cars.
 */
#include "account/AccountDataCar.h"

#include "account/AccountDataOwned.h"
#include "account/AccountState.h"
#include "account/RecordLists.h"

using namespace Tolvenmark;

std::shared_ptr<VCarInfo> AccountData::GetCar(int64_t uid) {
    const auto& borrowed = TheAccount().virtualCarInfo;
    return borrowed && borrowed->m_nUID == uid ? borrowed : FindBy(CarList(), &VCarInfo::m_nUID, uid);
}
