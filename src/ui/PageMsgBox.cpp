#include "ui/PageMsgBox.h"

void PageMsgBox::SetConfirm(const std::string&, const std::string&, std::function<void()>, bool) {
    Unbuilt("PageMsgBox::SetConfirm");
}

void PageMsgBox::SetYesNo(const std::string&, const std::string&, std::function<void()>, std::function<void()>, bool) {
    Unbuilt("PageMsgBox::SetYesNo");
}

void PageMsgBox::SetYesNo(const std::string&, const std::string&, const Tolvenmark::VItemInfo*, bool,
                          std::function<void()>, std::function<void()>, bool) {
    Unbuilt("PageMsgBox::SetYesNo");
}
