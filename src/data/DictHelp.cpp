/*
 * Turns two flat tables, one of index entries and one of pages, into lookups by type, category and
 * section. AfterLoadData builds the maps once the rows are in, and the getters read nothing but
 * those maps and the pages. Places are packed into single numbers by HelpKey, so building and
 * searching must go through the same functions. Unknown places give null for lists and pages, and
 * an empty string for captions and icons.
 */
#include "data/DictHelp.h"

#include <algorithm>

#include "data/DataLoader.h"

namespace Tolvenmark {
namespace {

std::string OrEmpty(const std::string* text) { return text ? *text : ""; }

}  // namespace

void VLoaderHelpCategory::GetData(const TableRow& row) {
    row.GetData("Type", m_eType);
    row.GetData("Category", m_byCategory);
    row.GetData("Section", m_bySection);
    row.GetData("Icon", m_strIcon);
    row.GetDataStrID("TypeStr", m_strType);
    row.GetDataStrID("CategoryStr", m_strCategory);
    row.GetDataStrID("SectionStr", m_strSection);
}

void VDictHelpInfo::GetData(const TableRow& row) {
    row.GetData("ConType", m_eContentType);
    row.GetDataStrID("StrParam", m_strParam);
}

void VDictHelpGroup::GetData(const TableRow& row) {
    VDictGroup::GetData(row);
    row.GetData("ID", m_sID);
    row.GetData("Type", m_eType);
    row.GetData("Category", m_byCategory);
    row.GetData("Section", m_bySection);
}

DictHelp::DictHelp() : Dict("DictHelp") {
    AddData("xls.HelpCategory", m_listCategory);
    AddData("xls.Helps", m_dicHelp);
}

// Expects empty maps, since entries are only added. If two pages claim the same place, emplace
// keeps the first.
void DictHelp::AfterLoadData() {
    for (const auto& [id, page] : m_dicHelp)
        m_dicKeyMap.emplace(HelpKey::Section(page.m_eType, page.m_byCategory, page.m_bySection), id);

    for (const VLoaderHelpCategory& entry : m_listCategory) {
        const EHelpType type = entry.m_eType;
        const uint16_t category = HelpKey::Category(type, entry.m_byCategory);
        m_dicTypeStr.emplace(type, entry.m_strType.Text());
        m_dicTypeIcon.emplace(type, "Icon" + entry.m_strIcon);
        // The insertion succeeds only for a category not seen before, so one that spans several
        // sections is listed once, in table order. Its caption is that of its first row.
        if (m_dicCategoryStr.emplace(category, entry.m_strCategory.Text()).second)
            m_dicCategoryByType[type].push_back(entry.m_byCategory);
        if (m_dicSectionStr
                .emplace(HelpKey::Section(type, entry.m_byCategory, entry.m_bySection), entry.m_strSection.Text())
                .second)
            m_dicSectionByCatID[category].push_back(entry.m_bySection);
    }
}

// The map keeps insertion order, so the types come out in the order in which the category table
// first names them.
std::vector<EHelpType> DictHelp::GetAllTypes() const {
    std::vector<EHelpType> types;
    for (const auto& [type, caption] : m_dicTypeStr) types.push_back(type);
    return types;
}

const std::vector<uint8_t>* DictHelp::GetCategorys(EHelpType type) const { return GetInfo(m_dicCategoryByType, type); }

const std::vector<uint8_t>* DictHelp::GetSections(EHelpType type, uint8_t category) const {
    return GetInfo(m_dicSectionByCatID, HelpKey::Category(type, category));
}

std::string DictHelp::GetTypeStr(EHelpType type) const { return OrEmpty(GetInfo(m_dicTypeStr, type)); }

std::string DictHelp::GetTypeIcon(EHelpType type) const { return OrEmpty(GetInfo(m_dicTypeIcon, type)); }

std::string DictHelp::GetCategoryStr(EHelpType type, uint8_t category) const {
    return OrEmpty(GetInfo(m_dicCategoryStr, HelpKey::Category(type, category)));
}

std::string DictHelp::GetSectionStr(EHelpType type, uint8_t category, uint8_t section) const {
    return OrEmpty(GetInfo(m_dicSectionStr, HelpKey::Section(type, category, section)));
}

// Goes from place to page ID and from there to the page; either step may find nothing.
const VDictHelpGroup* DictHelp::GetHelpGroup(EHelpType type, uint8_t category, uint8_t section) const {
    const int16_t* id = GetInfo(m_dicKeyMap, HelpKey::Section(type, category, section));
    return id ? GetInfo(m_dicHelp, *id) : nullptr;
}

}  // namespace Tolvenmark
