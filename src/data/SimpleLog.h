#pragma once

#include <string_view>

#include "data/FieldList.h"

/// A debug log of what the server's answers change, off unless a developer turns it on.
class SimpleLog {
public:
    static inline bool enableLog = false;

    template <class T>
    static void Log(std::string_view prefix, const T& object) {
        if (enableLog) Write(prefix, FieldList::Of(object));
    }

    /// For a list of pointers to records.
    template <class List>
    static void LogList(std::string_view prefix, const List& list) {
        for (const auto& record : list) Log(prefix, *record);
    }

private:
    static void Write(std::string_view prefix, std::string_view text);
};
