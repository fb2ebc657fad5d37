/*
 * Cuts one keyword block at a time out of a text, so repeated calls walk through the blocks in
 * order.
 */
#include "data/StrReader.h"

namespace {

// Without a ">" `limit` is npos and nothing is refused. `Port<80>` read up to ">" passes, as
// `limit` and `end` are both 7.
bool CrossesLimit(std::string_view text, size_t start, size_t end, std::string_view endMarker) {
    const size_t limit = text.find('>');
    return limit < start ? endMarker != ">" : start < limit && limit < end;
}

}  // namespace

bool StrReader::Load_Keyword(std::string& strAll, std::string& str, std::string_view keyS, std::string_view keyE,
                             bool checklimit) {
    str.clear();
    const size_t marker = strAll.find(keyS);
    if (marker == std::string::npos) return false;

    const size_t start = marker + keyS.size();
    if (start >= strAll.size()) return false;

    const size_t end = strAll.find(keyE, start);
    if (end == std::string::npos || (checklimit && CrossesLimit(strAll, start, end, keyE))) return false;

    str = strAll.substr(start, end - start);
    strAll.erase(0, end + keyE.size());
    return true;
}
