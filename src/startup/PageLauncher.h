#pragma once

#include "ui/Page.h"

/// The first page: patching, login and the start button.
class PageLauncher : public Page {
public:
    void RecvAccountLogin();
    static void CheckTutoAndGoMain();
    static void ExternLogOut();
};
