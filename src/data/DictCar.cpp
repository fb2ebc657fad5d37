/*
 * Fills the car rows from their tables, then derives the lists that the lookups and random picks
 * work from. The GetData methods copy one table row each, and the constructor ties each table to
 * its container. AfterLoadData needs the tables already filled: it groups cars by grade, sorts the
 * race cars, and splits cars and colours between races and traffic. The grade lists hold pointers
 * into m_dicCar, so that container must stay unchanged while they are in use. The over-limit
 * calculation joins three tables: car, grade and over-limit step.
 */
#include "data/DictCar.h"

#include <algorithm>
#include <cmath>

#include "data/DataLoader.h"
#include "engine/core/Enum.h"

namespace Tolvenmark {
namespace {

/// Takes the rate as the designer wrote it, to seven digits: as a float 1.1 is a little more, and 1000 of it 1101.
int32_t DecimalProductRoundedUp(int32_t amount, float rate) {
    // Scaling the rate to seven digits before the point lets nearbyint drop the float's error.
    // Multiplying before dividing then lets a whole result come out whole: 1000 at 1.1 is 1000 *
    // 1100000 / 1000000 = 1100, which ceil leaves alone.
    constexpr double smallestSevenDigitNumber = 1e6;
    // A rate of 0 or less could not be scaled up to seven digits, and a negative one would keep
    // the loop below running.
    if (rate <= 0) return 0;
    double scale = 1;
    while (rate * scale < smallestSevenDigitNumber) scale *= 10;
    return static_cast<int32_t>(std::ceil(amount * std::nearbyint(rate * scale) / scale));
}

}  // namespace

void VDictCarInfo::GetData(const TableRow& row) {
    VDictSlot::GetData(row);
    row.GetData("Grade", m_byGrade);
    row.GetData("Usage_Race", m_bUsage_Race);
    row.GetData("Usage_Traffic", m_bUsage_Traffic);
    row.GetData("DefaultColorID", m_sDefaultColorID);
    row.GetData("MaxUpgrade", m_sMaxUpgrade);
    row.GetData(m_vUpgCarAbility, "");
    row.GetData(m_vMinBonusCarAbility, "MinBonus");
    row.GetData(m_vMaxBonusCarAbility, "MaxBonus");
    row.GetData("CarPartTimeID", m_sCarPartTimeID);
    row.GetData("CarPartTimeRewardRate", m_fCarPartTimeRewardRate);
    row.GetData("CarType", m_strCarType);
}

// The cap on the car's total step: 40 base steps and 3 over-limits of 5 steps each give 55.
int32_t VDictCarInfo::GetMaxUpgrade(uint8_t overlimit, int16_t overlimitStat) const {
    return m_sMaxUpgrade + overlimitStat * overlimit;
}

// Stretches one stat's share in proportion to the longer step range, rounding up. With 40 base
// steps and 15 extra, a stat of 10 becomes 10 * 1.375 = 13.75, so 14. As each stat rounds up by
// itself, four such stats reach 56, one more than the total of 55 from the other overload.
int32_t VDictCarInfo::GetMaxUpgrade(ECarBaseStatType type, uint8_t overlimit, int16_t overlimitStat) const {
    const int16_t stat = m_vUpgCarAbility.Get(type);
    // A car without over-limit keeps the table's value, and the test for 0 steps guards the
    // division below.
    if (overlimit == 0 || m_sMaxUpgrade == 0) return stat;
    const float growth = 1 + static_cast<float>(overlimitStat * overlimit) / static_cast<float>(m_sMaxUpgrade);
    return static_cast<int32_t>(std::ceil(static_cast<float>(stat) * growth));
}

void VDictCarGradeInfo::GetData(const TableRow& row) {
    row.GetData("Grade", m_byGrade);
    row.GetData("CarUpgPoint", m_nCarUpgPoint);
    row.GetData("OverLimitMaxCnt", m_byOverLimitMaxCnt);
    row.GetData("OverLimitPriceRate", m_fOverLimitPriceRate);
    row.GetData("OverLimitStat", m_sOverLimitStat);
    row.GetData("CarProtect", m_bCarProtect);
    row.GetData("CarEvolProb", m_fCarEvolProb);
    row.GetData("CarEvolBonusProb", m_fCarEvolBonusProb);
}

void VDictCarUpgradeInfo::GetData(const TableRow& row) {
    row.GetData("Step", m_sStep);
    row.GetData("Price", m_nPrice);
    row.GetData("TotalPrice", m_nTotalPrice);
}

void VDictCarColor::GetData(const TableRow& row) {
    row.GetData("ID", m_sID);
    row.GetData("R", m_byRed);
    row.GetData("G", m_byGreen);
    row.GetData("B", m_byBlue);
    row.GetData("Traffic", m_bTraffic);
}

void VDictOverLimitInfo::GetData(const TableRow& row) {
    row.GetData("OverLimitCnt", m_byOverLimitCnt);
    row.GetData("Prob", m_fOverLimitProb);
    row.GetData("Price", m_nOverLimitPrice);
    row.GetData("TotalPrice", m_nOverLimitTotalPrice);
    row.GetData("EvolBonusRate", m_fEvolBonusRate);
}

void VDictCarStatInfo::GetData(const TableRow& row) {
    row.GetData("Type", m_byType);
    row.GetData("Min", m_fMin);
    row.GetData("Max", m_fMax);
    row.GetData("Traffic", m_fTraffic);
    // The column names are the enumerator names, so renaming an enumerator changes the column that
    // is read. Counting from 1 leaves out the enumerator with value 0.
    for (int number = 1; number < static_cast<int>(ECarBaseStatType::Max); ++number) {
        const auto stat = static_cast<ECarBaseStatType>(number);
        float coefficient = 0;
        row.GetData(EnumName(stat), coefficient);
        // A base stat absent from the map therefore has no part in this final stat.
        if (coefficient != 0) m_dicVal[stat] = coefficient;
    }
}

DictCar::DictCar() : Dict("DictCar") {
    AddData("xls.Car", m_dicCar);
    AddData("xls.CarGrade", m_dicCarGrade);
    AddData("xls.CarUpgrade", m_dicCarUpgrade);
    AddData("xls.CarColor", m_dicCarColor);
    AddData("xls.OverLimit", m_dicOverLimit);
    AddData("xls.CarStat", m_dicCarStat);
}

// Appends to the derived lists, so it counts on finding them empty.
void DictCar::AfterLoadData() {
    for (const auto& [id, car] : m_dicCar) {
        m_dicCarListByGrade[car.m_byGrade].push_back(&car);
        // Covers every car in the table, including those used by neither races nor traffic.
        MAX_GRADE = std::max(MAX_GRADE, car.m_eGrade());
        if (car.m_bUsage_Race) m_listRaceCar.push_back(id);
        if (car.m_bUsage_Traffic) m_listTrafficCar.push_back(id);
    }
    // GetRandomCarID cuts slices out of this list and relies on neighbours being close in grade.
    // The id settles the order within a grade.
    std::ranges::sort(m_listRaceCar, {}, [this](int16_t id) { return std::pair(GetCarGreadeByCarID(id), id); });
    for (const auto& [id, color] : m_dicCarColor)
        (color.m_bTraffic ? m_listTrafficCarColor : m_listRaceCarColor).push_back(id);
}

const VDictCarInfo* DictCar::GetCarInfo(int16_t id) const { return GetInfo(m_dicCar, id); }

const VDictCarUpgradeInfo* DictCar::GetCarUpgradeInfo(int16_t step) const { return GetInfo(m_dicCarUpgrade, step); }

const RowList<VDictCarInfo>* DictCar::GetCarList(ECarGrade grade) const {
    return GetInfo(m_dicCarListByGrade, static_cast<uint8_t>(grade));
}

const VDictCarGradeInfo* DictCar::GetCarGradeInfo(ECarGrade grade) const {
    return GetInfo(m_dicCarGrade, static_cast<uint8_t>(grade));
}

const VDictCarColor* DictCar::GetCarColor(int16_t id) const { return GetInfo(m_dicCarColor, id); }

const VDictOverLimitInfo* DictCar::GetOverlimitInfo(uint8_t count) const { return GetInfo(m_dicOverLimit, count); }

const VDictCarStatInfo* DictCar::GetCarStatInfo(ECarFinalStatType type) const {
    return GetInfo(m_dicCarStat, static_cast<uint8_t>(type));
}

// A grade without cars gives an empty set, where GetCarList has no list to return.
std::set<int16_t> DictCar::GetCarIDList(ECarGrade grade) const {
    std::set<int16_t> ids;
    if (const auto* cars = GetCarList(grade))
        for (const VDictCarInfo* car : *cars) ids.insert(car->m_sID);
    return ids;
}

uint8_t DictCar::GetCarGreadeByCarID(int16_t sID) const {
    const VDictCarInfo* car = GetCarInfo(sID);
    return car ? car->m_byGrade : 0;
}

RowList<VDictCarInfo> DictCar::GetSpecialCarList(int16_t partTimeID) const {
    return Select(m_dicCar, [&](const VDictCarInfo& car) { return car.m_sCarPartTimeID == partTimeID; });
}

// The fixed colour comes first, even for traffic and even when it equals avoidColorID. An unknown
// car has none and goes on to the random picks.
int16_t DictCar::GetRandomCarColorID(int16_t carID, bool isTraffic, int16_t avoidColorID) const {
    const VDictCarInfo* car = GetCarInfo(carID);
    if (car && car->m_sDefaultColorID > 0) return car->m_sDefaultColorID;
    if (isTraffic) return GetRandomOne(m_listTrafficCarColor);

    // A copy, so that the erase does not take the colour out of the shared list.
    std::vector<int16_t> colors = m_listRaceCarColor;
    if (avoidColorID != -1) std::erase(colors, avoidColorID);
    return GetRandomOne(colors);
}

// The slice is centred on trackRatio. With 16 race cars, 8 tracks and a ratio of 0.5, the width is
// 0.25 and the bounds 0.375 and 0.625, so the pick is among indices 6 to 9.
int16_t DictCar::GetRandomCarID(bool isTraffic, float trackRatio, int32_t trackCount) const {
    if (isTraffic) return GetRandomOne(m_listTrafficCar);
    if (m_listRaceCar.empty()) return 0;

    const auto count = static_cast<float>(m_listRaceCar.size());
    // Without a track count the infinite width makes the bounds 0 and 1, which is the whole list.
    const float width = trackCount > 0 ? 2.f / static_cast<float>(trackCount) : INFINITY;
    const float low = std::max(0.f, trackRatio - width * 0.5f);
    // Measured from the clamped low end, so a ratio of 0 still gets a full width, while a ratio of
    // 1 is cut at the top to half of it.
    const float high = std::min(1.f, low + width);
    // The two limits keep at least one car in the slice, even when the low bound reaches 1 or the
    // width is less than one car.
    const float start = std::min(count - 1, std::floor(low * count));
    const float end = std::max(start + 1, std::ceil(high * count));
    return GetRandomOne(std::span(m_listRaceCar).subspan(static_cast<size_t>(start), static_cast<size_t>(end - start)));
}

// Example: baseLv 1, matLv 2 and a maximum of 5 read rows 2 and 3. If these add 1 and 0.5 and cost
// 100 and 200, prob is 2 + 1.5 - 1 = 2.5, and a price rate of 1.1 makes the price 330.
bool DictCar::GetOverlimitInfo(int16_t carID, uint8_t baseLv, uint8_t matLv, float& prob, VItemInfo& priceInfo) const {
    // Both outputs are set before the lookups, so a false return leaves a chance of 0 and a price
    // of 0.
    prob = 0;
    priceInfo = VItemInfo(EItemType::CarUpgPoint, -1, 0);
    const VDictCarInfo* car = GetCarInfo(carID);
    const VDictCarGradeInfo* grade = car ? GetCarGradeInfo(car->m_eGrade()) : nullptr;
    if (!grade) return false;

    const int maxCount = grade->m_byOverLimitMaxCnt;
    const int high = std::max(baseLv, matLv), low = std::min(baseLv, matLv);
    int32_t price = 0;
    // Reads up to low + 1 rows, starting at the higher count. The cast drops the fraction, so 4.9
    // against a maximum of 5 still takes another row.
    for (int count = high; count <= high + low && static_cast<int>(static_cast<float>(high) + prob) < maxCount;
         ++count) {
        const VDictOverLimitInfo* step = GetOverlimitInfo(static_cast<uint8_t>(count));
        // A missing row ends the sum, and what was gathered up to there still counts.
        if (!step) break;
        prob += step->m_fOverLimitProb;
        price += step->m_nOverLimitPrice;
    }
    // The gain is counted from baseLv, so a material with the higher count also contributes the
    // difference. The cap keeps the result within the grade's maximum.
    prob = std::min(static_cast<float>(high) + prob - baseLv, static_cast<float>(maxCount - baseLv));
    // The rate applies to the summed price, so rounding up happens once and not at each step.
    priceInfo.m_nValue = DecimalProductRoundedUp(price, grade->m_fOverLimitPriceRate);
    return true;
}

}  // namespace Tolvenmark
