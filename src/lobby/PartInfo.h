#pragma once

#include "engine/scene/Component.h"

/// The garage's card of the selected part or racer chip, with its actions, on the part pages.
class PartInfo : public Component {
public:
    void Set(int64_t uid, bool isPart);
    /// Follows the account's changes while a part page is shown.
    void RegistDelegate();
    void UnregistDelegate();
};
