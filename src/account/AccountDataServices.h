#pragma once

// The in-game events, the mailbox and the player's options, which the account holds for the screens.

class AccountOption;
class EventManager;
class PostManager;

namespace AccountData {

EventManager& EventMgr();
PostManager& PostMgr();
/// Null until there is an instance.
AccountOption* Option();

}  // namespace AccountData
