// How items, grades, stats and tracks are named on screen.

#include <fmt/format.h>

#include <cmath>

#include "data/Data.h"
#include "data/DictAffinity.h"
#include "data/DictCar.h"
#include "data/DictNpc.h"
#include "data/DictPart.h"
#include "data/DictTrack.h"
#include "data/Languages.h"
#include "data/STR.h"

using namespace Tolvenmark;

namespace {

struct Currency {
    EItemType type;
    std::string_view nameKey;  // empty: shown by the name of the type
    uint32_t rgb;
};

constexpr uint32_t white = 0xffffff;
// Types missing here still work: CurrencyOf gives them white and an empty key, which makes
// GetItemTypeName fall back to the name of the enum value.
constexpr Currency currencies[] = {
    {EItemType::Gold, "GOLD", 0xffdd11},
    {EItemType::Blue, "BLUE", 0x00ccff},
    {EItemType::Exp, "EXP", 0xdddddd},
    {EItemType::Fuel, "FUEL", 0xdd2200},
    {EItemType::CarUpgPoint, "UPG_COIN", 0xcc44ff},
    {EItemType::FuelGP, "FUEL_GP", 0x5fb200},
    {EItemType::ClanCoin, "CLAN_COIN", white},
    {EItemType::ClanGold, "CLAN_GOLD", white},
    {EItemType::ClanExp, "CLAN_EXP", white},
    {EItemType::ClanContribute, "CLAN_CONTRIBUTE", white},
    {EItemType::FuelNPVP, "FUEL_PVP", 0xbc00ff},
    {EItemType::FuelWGP, "", 0xff9600},
    {EItemType::FuelCGP, "FUEL_CGP", 0x00d0a0},
    {EItemType::AchieveExp, "ACHIEVE_EXP", white},
    {EItemType::NPVPPoint, "PVP_COIN", white},
    {EItemType::CarCoupon, "CAR_COUPON", white},
    {EItemType::PartCoupon, "PART_COUPON", white},
    {EItemType::RacerChipCoupon, "RACERCHIP_COUPON", white},
    {EItemType::ClanBattleFuel, "FUEL_CB", 0xbc00ff},
    {EItemType::FuelTPVP, "FUEL_TPVP", 0xff6600},
};

// Indexed by the stat's number minus 1, so the order must follow ECarBaseStatType, and a new stat
// before Max needs a key here as well.
constexpr std::string_view baseStatKeys[] = {"UI_0482", "UI_0483", "UI_0484", "UI_0485", "UI_0486",
                                             "UI_0487", "UI_0488", "UI_0489", "UI_0490", "UI_0491"};

// Returns a copy, since the fallback for an unlisted type exists only within this call.
Currency CurrencyOf(EItemType type) {
    const auto* found = std::ranges::find(currencies, type, &Currency::type);
    return found == std::end(currencies) ? Currency{type, "", white} : *found;
}

// Level 0 and below add no suffix, so callers can pass 0 for an item that has no level.
std::string PlusLevel(int level) { return level > 0 ? fmt::format(" +{}", level) : ""; }

/// A server may know items that these tables do not; they are shown by number.
std::string NameOf(const VDictSlot* row, const VItemInfo& item) {
    return row ? row->m_strName.Text() : fmt::format("{} {}", EnumName(item.m_eType()), item.m_sID);
}

// The grade needs a table row and the level suffix needs an owned car. An item that carries only a
// type and an ID fails the cast and is named without a level.
std::string CarName(const VItemInfo& item, bool withGrade) {
    const VDictCarInfo* row = Data::Car().GetCarInfo(item.m_sID);
    const auto* owned = dynamic_cast<const VCarInfo*>(&item);
    const std::string grade = row && withGrade ? fmt::format("[{}] ", Data::GetCarGradeName(row->m_eGrade())) : "";
    return grade + NameOf(row, item) + PlusLevel(owned ? owned->m_byOverLimitCnt : 0);
}

std::string PartName(const VItemInfo& item) {
    const auto* owned = dynamic_cast<const VPartBaseInfo*>(&item);
    // The flag selects between parts and racer chips, so the item's type decides how its ID is
    // looked up.
    const VDictPartInfo* row = Data::Part().GetPartInfo(item.m_sID, item.m_eType() == EItemType::Part);
    return NameOf(row, item) + PlusLevel(owned ? owned->m_sUpgLv : 0);
}

std::string StatBonus(ECarBaseStatType stat, float value) {
    return fmt::format("{} +{}", Data::GetBaseStatName(stat), value);
}

/// The name of a thing, which needs no "x 1"; nothing for an amount.
std::optional<std::string> ThingName(const VItemInfo& item, bool withGrade) {
    switch (item.m_eType()) {
        case EItemType::Car: return CarName(item, withGrade);
        case EItemType::Part:
        case EItemType::RacerChip: return PartName(item);
        case EItemType::AffinityPresent:
            return NameOf(Data::Affinity().GetPresentInfo(static_cast<uint8_t>(item.m_sID)), item);
        case EItemType::Affinity: return NameOf(Data::Npcs().GetNpc(item.m_sID), item) + " " + STR::Get("UI_0040");
        case EItemType::AffinityStat:
            // Only a VItemStat carries the stat and its value. Any other object of this type
            // yields nothing here and gets the type's name from AmountName.
            if (const auto* stat = dynamic_cast<const VItemStat*>(&item))
                return StatBonus(ECarBaseStatType{stat->m_byStatType}, stat->m_fStatVal);
            return std::nullopt;
        default: return std::nullopt;
    }
}

std::string AmountName(const VItemInfo& item) {
    switch (item.m_eType()) {
        // For the group types m_sID is no row ID: it holds a car grade here and an upgrade level
        // in the two cases below.
        case EItemType::CarGroupByGrade:
            return STR::Get("UI_0179", Data::GetCarGradeName(static_cast<ECarGrade>(item.m_sID)));
        case EItemType::PartGroupByLevel:
            return fmt::format("+{} {}", item.m_sID, Data::GetInvenTypeName(EInvenType::Part));
        case EItemType::RacerChipGroupByLevel:
            return fmt::format("+{} {}", item.m_sID, Data::GetInvenTypeName(EInvenType::RacerChip));
        default: return Data::GetItemTypeName(item.m_eType());
    }
}

}  // namespace

// The three inventory extensions are built from a shared text with the inventory's name put in.
// Other types use their currency key, or the enum value's name if they have none.
std::string Data::GetItemTypeName(EItemType type) {
    switch (type) {
        case EItemType::CarInvenExtend: return STR::Get("UI_0807", STR::Get("UI_0028"));
        case EItemType::PartInvenExtend: return STR::Get("UI_0807", STR::Get("UI_0029"));
        case EItemType::RacerChipInvenExtend: return STR::Get("UI_0807", STR::Get("UI_0030"));
        default: break;
    }
    const std::string_view key = CurrencyOf(type).nameKey;
    return key.empty() ? EnumName(type) : STR::Get(key);
}

// Padding to six digits keeps leading zeros: 0x00ccff must give 00ccff, not ccff, to be a valid
// colour in the tag that GetItemName writes.
std::string Data::GetItemTypeColorStr(EItemType type) { return fmt::format("{:06x}", CurrencyOf(type).rgb); }

Color Data::GetItemTypeColor(EItemType type, bool black) {
    return black ? Color::Black : Color::Rgb(CurrencyOf(type).rgb);
}

// Builds the name first and the amount after it. showDeltaVal also puts the grade in front of a
// car's name. With addColor the whole text, amount included, is wrapped in the colour of the
// item's type.
std::string Data::GetItemName(const VItemInfo& info, bool addColor, bool showDeltaVal) {
    const auto thing = ThingName(info, /*withGrade*/ showDeltaVal);
    std::string text = thing ? *thing : AmountName(info);

    const int32_t amount = info.DeltaValue();
    // A change of 5 appends " +5" and one of -5 appends " -5", where the minus comes from the
    // number itself. A change of 0 falls through to the plain form below.
    if (showDeltaVal && amount != 0)
        text += (amount > 0 ? " +" : " ") + GetValueMoney(info.m_eType(), amount);
    else if (!thing || amount > 1)
        text += " x " + GetValueMoney(info.m_eType(), amount);

    return addColor ? fmt::format("<color='#{}'>{}</color>", GetItemTypeColorStr(info.m_eType()), text) : text;
}

std::string Data::GetCarGradeName(ECarGrade grade) {
    const std::string name = EnumName(grade);
    // A name such as "A_Plus" becomes "A+"; one without the suffix is returned unchanged.
    const size_t plus = name.find("_Plus");
    return plus == name.npos ? name : name.substr(0, plus) + "+";
}

std::string Data::GetBaseStatName(ECarBaseStatType type) {
    // Keeps the index below within baseStatKeys, as None and values from Max upwards have no key.
    if (type == ECarBaseStatType::None || type >= ECarBaseStatType::Max) return "";
    return STR::Get(baseStatKeys[ToInt(type) - 1]);
}

std::string Data::GetValueMoney(EItemType type, int64_t value) {
    // Both bounds are exclusive markers. Digits are grouped only for positive amounts of the types
    // between them; zero, negative values and other types are printed plainly.
    const bool isMoney = type > EItemType::MoneyMin && type < EItemType::MoneyMax;
    return isMoney && value > 0 ? STR::Grouped(value) : std::to_string(value);
}

// Lists what the item adds at its current level, separated by commas. An unknown ID gives an empty
// text.
std::string Data::GetPartEffStr(const VPartBaseInfo& info) {
    std::vector<std::string> effects;
    if (const VDictPartInfo* row = Part().GetPartInfo(info.m_sID, info.IsPart()))
        for (const auto& [stat, perLevel] : row->m_dicBaseStat)
            effects.push_back(StatBonus(stat, std::floor(perLevel * info.m_sUpgLv * 100) / 100));
    return fmt::format("{}", fmt::join(effects, ", "));
}

std::string Data::GetTrackName(const VDictTrackInfo* trackInfo, ETrackDifficulty diff) {
    if (!trackInfo) return "";
    // A reversed track reads like "[R] Name - Night/Rain". That one difficulty is spelled out by
    // hand because a slash cannot be part of an enum name.
    return fmt::format("{}{} - {}", trackInfo->m_bReverse ? "[R] " : "", trackInfo->m_strName.Text(),
                       diff == ETrackDifficulty::NightRain ? "Night/Rain" : EnumName(diff));
}

std::string Data::GetInvenTypeName(EInvenType type) {
    // English and German call the chips by one short name, whatever their tables say.
    const bool abbreviate = Languages::curNatCode == NatCode::English || Languages::curNatCode == NatCode::Germany;
    switch (type) {
        case EInvenType::Car: return STR::Get("UI_0028");
        case EInvenType::Part: return STR::Get("UI_0029");
        case EInvenType::RacerChip: return abbreviate ? "R.Chips" : STR::Get("UI_0030");
        default: return "";
    }
}
