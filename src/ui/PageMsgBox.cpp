#include "ui/PageMsgBox.h"

void PageMsgBox::SetConfirm(const std::string&, const std::string&, std::function<void()>, bool) {
    Unbuilt("PageMsgBox::SetConfirm");
}
