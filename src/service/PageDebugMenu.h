#pragma once

#include "ui/Page.h"

/// The developers' hidden page.
class PageDebugMenu : public Page {
public:
    /// Whether races show the frame rate.
    static inline bool showFPS = false;
};
