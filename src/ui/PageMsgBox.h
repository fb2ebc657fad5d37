#pragma once

#include <functional>

#include "ui/Page.h"
#include "wire/Forward.h"

/// The standard dialog box.
class PageMsgBox : public Page {
public:
    /// Without an action the button only closes the box.
    void SetConfirm(const std::string& title, const std::string& content, std::function<void()> yesFunc,
                    bool important);
    void SetYesNo(const std::string& title, const std::string& content, std::function<void()> yesFunc,
                  std::function<void()> noFunc, bool important);
    /// With a row for an item that is received (`gain`) or paid.
    void SetYesNo(const std::string& title, const std::string& content, const Tolvenmark::VItemInfo* itemInfo,
                  bool gain, std::function<void()> yesFunc, std::function<void()> noFunc, bool important);
};
