#pragma once

#include <functional>

#include "ui/Page.h"

/// The standard dialog box.
class PageMsgBox : public Page {
public:
    /// Without an action the button only closes the box.
    void SetConfirm(const std::string& title, const std::string& content, std::function<void()> yesFunc,
                    bool important);
};
