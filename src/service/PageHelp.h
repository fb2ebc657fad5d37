#pragma once

#include "data/DictHelp.h"
#include "ui/Page.h"

/// The game's help, by type, category and section.
class PageHelp : public Page {
public:
    static inline Tolvenmark::EHelpType curType{};
    static inline uint8_t curCategory = 0, curSection = 0;
};
