#pragma once

#include <map>
#include <string>

#include "data/Data.h"
#include "data/Languages.h"
#include "data/STR.h"
#include "data/Strings.h"
#include "engine/assets/Content.h"
#include "engine/assets/Pack.h"

inline Tolvenmark::TableSource ShippedTables() { return Tolvenmark::TableFolder("content/tables"); }

/// A baked text asset, read without mounting its pack.
inline std::string ShippedText(const std::string& name) {
    const auto pack = Pack::Open(Content::Folder() / Content::builtInPack);
    return pack->Read(Pack::EntryName("text", name));
}

/// Publishes the game's texts and ban lists, in English or Korean.
inline void LoadShippedTexts(NatCode language = NatCode::English) {
    Languages::curNatCode = language;
    const std::string name = "text." + EnumName(language);
    auto store = std::make_unique<Strings>();
    store->AddString(name, ShippedText(name));
    store->AddBanString(ShippedText("BanNick"), /*forNick*/ true);
    store->AddBanString(ShippedText("BanChat"), /*forNick*/ false);
    STR::Publish(std::move(store));
    STR::FillColorMapper();
}

/// The text of tables by asset name, such as {"xls.Car", "ID\tGrade\n1\t2\n"}.
using TableTexts = std::map<std::string, std::string>;

/// The shipped tables, but for those that a test brings itself.
inline Tolvenmark::TableSource ShippedTablesWith(TableTexts replaced) {
    return [replaced = std::move(replaced), shipped = ShippedTables()](const std::string& name) {
        const auto found = replaced.find(name);
        return found == replaced.end() ? shipped(name) : found->second;
    };
}

inline void LoadShippedTables(TableTexts replaced = {}) { Data::LoadNow(ShippedTablesWith(std::move(replaced))); }

/// Makes `Data` and `STR` answer as they do in the game.
inline void LoadShippedData(NatCode language = NatCode::English) {
    LoadShippedTexts(language);
    LoadShippedTables();
}
