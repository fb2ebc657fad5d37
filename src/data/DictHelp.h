/*
 * Describes the help index and its pages, and the packed keys that tie them together. A type,
 * category and section are one byte each, so a place fits in 24 bits and can key a plain map. The
 * loader rows carry captions for all three levels and are split into separate maps after loading,
 * while the pages stay whole and are reached through their ID.
 */
#pragma once

#include "data/Dict.h"
#include "engine/core/Enum.h"

namespace Tolvenmark {

// The numbers follow the order here from None at 0, so Car is 2. HelpKey puts them in its top
// byte.
NAMED_ENUM(EHelpType, uint8_t, None, Common, Car, Equip, RacerChip, Multiplay, Parttime, Grandprix, Police, Clan,
           Mission, Affinity);

// Counting starts at 1, so a value-initialised field holds 0, which is none of these.
NAMED_ENUM(EHelpContentType, uint8_t, Title = 1, Sub, Text, Text_AccountLink, TutorialRace);

/// Packs a place in the help index into one number.
struct HelpKey {
    // The type fills the high byte and the category the low one: Car (2) with category 3 gives 2 *
    // 256 + 3 = 515.
    static uint16_t Category(EHelpType ty, uint8_t cat) {
        return static_cast<uint16_t>(static_cast<uint8_t>(ty) << 8 | cat);
    }
    // Adds the section as a third byte below the category key, so section 4 of 515 becomes 515 *
    // 256 + 4 = 131844.
    static int32_t Section(EHelpType ty, uint8_t cat, uint8_t sec) { return Category(ty, cat) << 8 | sec; }
};

/// A section's place in the index, with the captions of all three levels.
struct VLoaderHelpCategory : VDict {
    // Not unique, since all rows of a type share it; the rows are therefore kept in a vector.
    int32_t GetKey() const override { return static_cast<int32_t>(m_eType); }
    void GetData(const TableRow& row) override;

    EHelpType m_eType{};
    uint8_t m_byCategory = 0;
    uint8_t m_bySection = 0;
    std::string m_strIcon;
    stringLoc m_strType;
    stringLoc m_strCategory;
    stringLoc m_strSection;
};

struct VDictHelpInfo : VDict {
    int32_t GetKey() const override { return -1; }
    void GetData(const TableRow& row) override;

    EHelpContentType m_eContentType{};
    stringLoc m_strParam;
};

/// A help page.
struct VDictHelpGroup : VDictGroup<VDictHelpInfo> {
    int32_t GetKey() const override { return m_sID; }
    void GetData(const TableRow& row) override;
    std::vector<VDictHelpInfo>& GetGroup() override { return m_listContents; }

    int16_t m_sID = 0;
    EHelpType m_eType{};
    uint8_t m_byCategory = 0;
    uint8_t m_bySection = 0;
    std::vector<VDictHelpInfo> m_listContents;
};

/// The help pages and their index of types, categories and sections. Captions keep the language they loaded in.
class DictHelp : public Dict {
public:
    DictHelp();
    void AfterLoadData() override;

    std::vector<EHelpType> GetAllTypes() const;
    const std::vector<uint8_t>* GetCategorys(EHelpType type) const;
    const std::vector<uint8_t>* GetSections(EHelpType type, uint8_t category) const;
    std::string GetTypeStr(EHelpType type) const;
    std::string GetTypeIcon(EHelpType type) const;
    std::string GetCategoryStr(EHelpType type, uint8_t category) const;
    std::string GetSectionStr(EHelpType type, uint8_t category, uint8_t section) const;
    const VDictHelpGroup* GetHelpGroup(EHelpType type, uint8_t category, uint8_t section) const;

private:
    std::vector<VLoaderHelpCategory> m_listCategory;
    KeyedRows<int16_t, VDictHelpGroup> m_dicHelp;

    // From HelpKey::Section to the ID of the page shown there.
    tsl::ordered_map<int32_t, int16_t> m_dicKeyMap;
    tsl::ordered_map<EHelpType, std::string> m_dicTypeStr;
    tsl::ordered_map<EHelpType, std::string> m_dicTypeIcon;
    tsl::ordered_map<int32_t, std::string> m_dicCategoryStr;
    tsl::ordered_map<int32_t, std::string> m_dicSectionStr;
    tsl::ordered_map<EHelpType, std::vector<uint8_t>> m_dicCategoryByType;
    // Keyed by HelpKey::Category, not by the bare category, whose numbers may repeat under another
    // type.
    tsl::ordered_map<int32_t, std::vector<uint8_t>> m_dicSectionByCatID;
};

}  // namespace Tolvenmark
