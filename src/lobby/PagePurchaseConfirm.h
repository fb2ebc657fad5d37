#pragma once

#include "ui/PageMsgBox.h"

/// Asks before something is paid for.
class PagePurchaseConfirm : public PageMsgBox {};
