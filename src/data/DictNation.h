#pragma once

#include "data/Dict.h"
#include "engine/math/Shapes.h"

namespace Tolvenmark {

struct VDictNationInfo : VDict {
    int32_t GetKey() const override { return m_sID; }
    void GetData(const TableRow& row) override;

    int16_t m_sID = 0;  // also the flag's cell in the flag picture, from 1
    std::string m_strName;
    std::string m_strCode;
};

/// The nations that a player can race for, and where their flags lie in the flag picture.
class DictNation : public Dict {
public:
    static constexpr int NATION_FLAG_WIDTH = 40;
    static constexpr int NATION_FLAG_HEIGHT = 24;
    static constexpr int TEXTURE_SIZE = 512;
    static constexpr int NATION_FLAG_COUNT_X = 12;

    DictNation();
    void AfterLoadData() override;

    const VDictNationInfo* GetNationInfo(const std::string& code) const;
    const VDictNationInfo* GetNationInfo(int16_t id) const;
    /// In texture coordinates; an unknown code gets the neutral flag.
    Rect GetUVRect(const std::string& code) const;

    KeyedRows<int16_t, VDictNationInfo> m_dicNation;
    tsl::ordered_map<std::string, const VDictNationInfo*> m_dicNationByCode;
};

}  // namespace Tolvenmark
