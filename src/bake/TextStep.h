#pragma once

#include <map>
#include <string>

#include "engine/core/Node.h"

/// Joins the files of content/text, where each entry holds all its languages, into one table a language.
class TextTables {
public:
    TextTables();

    /// Throws a SourceError for an entry that is incomplete, inconsistent or already known.
    void Add(const std::string& key, const Node& entry);

    /// The text of each table, by asset name: "text.English", "launcher.Korean" and so on.
    const std::map<std::string, std::string>& Assets() const { return assets; }

private:
    std::map<std::string, std::string> assets;
    std::map<std::string, std::string> placeOfKey;
};
