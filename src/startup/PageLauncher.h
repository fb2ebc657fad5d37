#pragma once

#include "ui/Page.h"

/// The first page: patching, login and the start button.
class PageLauncher : public Page {
public:
    static inline bool stopLauncher = false;
    void RecvAccountLogin();
    static void CheckTutoAndGoMain();
    static void ExternLogOut();
};
