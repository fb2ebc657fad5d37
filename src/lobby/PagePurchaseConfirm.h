#pragma once

#include "ui/Page.h"

/// Asks before something is paid for.
class PagePurchaseConfirm : public Page {};
