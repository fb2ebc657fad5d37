#pragma once

#include "ui/Page.h"

/// The operators' notices.
class PageNotice : public Page {
public:
    static void Set(const std::string& strNotice);
};
