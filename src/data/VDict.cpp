/*
 * Reads the columns that all slot rows share, and resolves text keys through STR at each call.
 */
#include "data/VDict.h"

#include "data/STR.h"
#include "data/TableRow.h"

namespace Tolvenmark {

std::string stringLoc::Text() const { return STR::Get(m_strID); }

void VDictSlot::GetData(const TableRow& row) {
    row.GetData("ID", m_sID);
    row.GetDataStrID("Name", m_strName);
    row.GetData("Icon", m_strIcon);
}

}  // namespace Tolvenmark
