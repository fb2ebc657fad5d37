#pragma once

// Who the player is: the account's id and the nickname.

#include <cstdint>
#include <string>

namespace AccountData {

int32_t AccountUID();
const std::string& Nick();
void SetNick(std::string nick);

}  // namespace AccountData
