#pragma once

#include <algorithm>

#include "data/ShippedData.h"

/// A source that holds only these tables, written with '|' between cells and ';' between lines.
inline Tolvenmark::TableSource SmallTables(TableTexts texts) {
    for (auto& [name, text] : texts) {
        std::ranges::replace(text, '|', '\t');
        std::ranges::replace(text, ';', '\n');
    }
    return [texts = std::move(texts)](const std::string& name) {
        const auto found = texts.find(name);
        return found == texts.end() ? "" : found->second;
    };
}

/// Loads them, with `texts` as the whole language: any other key stands for itself.
inline void LoadSmallTables(TableTexts tables, std::string_view texts = "") {
    auto store = std::make_unique<Strings>();
    store->AddString("", texts);
    STR::Publish(std::move(store));
    Data::LoadNow(SmallTables(std::move(tables)));
}
