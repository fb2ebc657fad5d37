#pragma once

// The player's country and social-network profile.

#include <string>

namespace AccountData {

const std::string& CountryCode();
void SetCountryCode(std::string code);
const std::string& FacebookUID();
void SetFacebookUID(std::string uid);
const std::string& ProfileURL();
void SetProfileURL(std::string url);

}  // namespace AccountData
