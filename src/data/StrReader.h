#pragma once

#include <string>
#include <string_view>

#include "data/Table.h"

/// Reads design tables, and keyword blocks such as `Title{...}` or `Port<...>` out of notices, adverts and settings
/// files.
class StrReader {
public:
    static Tolvenmark::Table ReadTabTxt(const Tolvenmark::TableSource& source, const std::string& fileName) {
        return {fileName, source(fileName)};
    }

    /// Moves the first value between `keyS` and `keyE` to `str` and drops everything up to the end marker from
    /// `strAll`. On failure `str` is empty and `strAll` is untouched. `checklimit` refuses a block that has a ">"
    /// inside it or, unless ">" is the end marker, in front of it.
    static bool Load_Keyword(std::string& strAll, std::string& str, std::string_view keyS, std::string_view keyE,
                             bool checklimit = true);
};
