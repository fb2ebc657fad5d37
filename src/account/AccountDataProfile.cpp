/*
 * Reads and writes the country code, the social-network UID and the profile address in the account
 * record. Setting the address also raises a broadcast, after the new value is stored, so that
 * listeners read the new one.
 */
#include "account/AccountDataProfile.h"

#include "account/AccountState.h"
#include "ui/BroadCaster.h"

const std::string& AccountData::CountryCode() { return Account().m_strCountryCode; }
void AccountData::SetCountryCode(std::string code) { Account().m_strCountryCode = std::move(code); }
const std::string& AccountData::FacebookUID() { return Account().m_strFacebookUID; }
void AccountData::SetFacebookUID(std::string uid) { Account().m_strFacebookUID = std::move(uid); }
const std::string& AccountData::ProfileURL() { return Account().m_strFacebookProfileURL; }

void AccountData::SetProfileURL(std::string url) {
    Account().m_strFacebookProfileURL = std::move(url);
    BroadCaster::OnChangeProfileImg.Raise();
}
