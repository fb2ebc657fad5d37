#pragma once

#include "ui/Page.h"

/// Asks a new player for a nickname.
class PageCreateNick : public Page {};
