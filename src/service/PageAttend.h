#pragma once

#include "ui/Page.h"

/// The daily attendance calendar.
class PageAttend : public Page {};
