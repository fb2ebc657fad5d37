#pragma once

// The one instance of the account, and its start and end.

#include <cstdint>
#include <memory>

#include "wire/Forward.h"

namespace AccountData {
/// Known only to the account's own source files.
struct State;
}  // namespace AccountData

/// The client's copy of the player's account. The server owns every value: reply handlers store what it sends, each
/// change is announced through BroadCaster after it is stored, and screens only read.
///
/// A lookup answers null for "none". A list returned by reference keeps its address as long as `single` lives, so a
/// widget can follow it through a pointer that shares ownership with `single`. Main thread only.
///
/// This header holds the life cycle. Each topic reopens the namespace in a header of its own, named after the source
/// file that defines it: the login in AccountDataLogin.h, the player's id and name in AccountDataIdentity.h, the
/// currencies in AccountDataCurrencies.h, the clan in AccountDataClan.h, and so on.
namespace AccountData {

using Tolvenmark::Ptr;

/// What `single` points at: the one instance, which holds the state that every topic reads and changes.
class Instance {
public:
    Instance();
    ~Instance();

private:
    friend struct State;

    std::unique_ptr<State> state;
};

inline Ptr<Instance> single;
/// Starts afresh: nothing of an earlier account survives.
void Init();
void Destroy();
void RobotInit(int32_t id);

}  // namespace AccountData
