#pragma once

#include <optional>

#include "data/Dict.h"

namespace Tolvenmark {

struct VDictLoadingToolTip : VDict {
    int32_t GetKey() const override { return m_sID; }
    void GetData(const TableRow& row) override;

    int16_t m_sID = 0;
    int16_t m_sReqLevel = 0;
    stringLoc m_strTooltip;
};

/// The tips of the loading screen, each shown from a player level on.
class DictLoadingToolTip : public Dict {
public:
    DictLoadingToolTip();

    /// The list is good until another level is asked for.
    const RowList<VDictLoadingToolTip>& GetLoadingTooltipsAcceptLevel(int16_t level) const;
    std::string GetRandomLoadingTooltip(int16_t level) const;

private:
    KeyedRows<int16_t, VDictLoadingToolTip> m_dicLoadingTooltip;
    mutable std::optional<std::pair<int16_t, RowList<VDictLoadingToolTip>>> pairSavedLoadingTooltip;
};

}  // namespace Tolvenmark
