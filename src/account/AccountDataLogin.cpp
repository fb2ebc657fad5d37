/*
 * Keeps the chosen login type and tells whether an account is present.
 */
#include "account/AccountDataLogin.h"

#include "account/AccountData.h"
#include "account/AccountDataIdentity.h"
#include "engine/core/Log.h"
#include "wire/AccountRecords.h"

using namespace Tolvenmark;

namespace {

ELoginType loginType = ELoginType::AutoSelect;

}  // namespace

ELoginType AccountData::LoginType() { return loginType; }

void AccountData::SetLoginType(ELoginType type) {
    loginType = type;
    if (type != ELoginType::None) Log::Info("Start extern login (Type: {})", EnumName(type));
}

// An account UID of -1 counts as logged out; single is tested first, so AccountUID() isn't called
// without it.
bool AccountData::LoggedIn() { return single && AccountUID() != -1; }
