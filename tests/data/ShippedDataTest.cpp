/*
 * Checks the content that ships with the game rather than the code that reads it, so an edit to a
 * table or text can fail here with no code changed. One test compares the names shown in two
 * languages, the other the balance of a new player's first races and purchases.
 */
#include "data/ShippedData.h"

#include <gtest/gtest.h>

#include "data/DictCar.h"
#include "data/DictRandomBox.h"
#include "data/DictTrack.h"
#include "data/VDictStaticInfo.h"
#include "wire/VError.h"

using namespace Tolvenmark;

TEST(ShippedData, NamesEveryResultCodeCurrencyAndStatInBothLanguages) {
    // Both passes push names in the same order, so one index means the same code, currency or stat
    // in either list.
    std::map<NatCode, std::vector<std::string>> names;
    for (const NatCode language : {NatCode::English, NatCode::Korean}) {
        LoadShippedData(language);
        for (const VError code : EnumValues<VError>()) names[language].push_back(STR::Get(EnumName(code)));
        for (const EItemType type : EnumValues<EItemType>()) {
            const bool hasText = type != EItemType::FuelWGP && type != EItemType::Affinity;
            if (type > EItemType::MoneyMin && type < EItemType::MoneyMax && hasText)
                names[language].push_back(Data::GetItemTypeName(type));
        }
        for (uint8_t stat = 1; stat <= 10; ++stat)
            names[language].push_back(Data::GetBaseStatName(ECarBaseStatType{stat}));
    }
    // A key without a text would read the same in both.
    for (size_t i = 0; i < names[NatCode::English].size(); ++i)
        EXPECT_NE(names[NatCode::English][i], names[NatCode::Korean][i]);
}

TEST(ShippedData, LetsANewPlayerKeepUpAndUpgrade) {
    LoadShippedTables();
    const DictCar& cars = Data::Car();
    const VDictTrackInfo& track = *Data::Track().GetTrackInfoByLevel(1);

    // The weakest starter is measured: no upgrades, and the lowest bonus its car can come with.
    // Its top speed must reach that of a rival on the level 1 track by day.
    VCarInfo starter;
    starter.m_vBonusCarAbility = cars.GetCarInfo(Data::Static().m_sDefaultCarID)->m_vMinBonusCarAbility;
    const float rivalLevel =
        Data::GetAIAbilityRatio(Data::Track().GetTrackRatio(track.m_sID, ETrackDifficulty::Day), 0);
    EXPECT_GE(Data::GetFinalCarStatList(starter, nullptr, nullptr, false, 1).at(ECarFinalStatType::SpeedKM),
              Data::GetFinalCarStatList(rivalLevel).at(ECarFinalStatType::SpeedKM));

    // Two races buy a car whose sale, at the worst, pays for the first upgrade.
    const int32_t firstUpgrade = cars.GetCarUpgradeInfo(1)->m_nPrice;  // a car at step 0 pays the next step's
    EXPECT_GE(Data::Static().m_nDefaultCarUpgPoint, firstUpgrade);
    EXPECT_GE(2 * (track.m_nGoldReward + track.m_nGroundGold),
              Data::RandomBox().GetPullInfo(EPullType::PullCar_Gold)->m_vPriceInfo.m_nValue);
    // An F car is the worst that the pull can bring, so its sale points alone must cover the price
    // of step 1.
    EXPECT_GE(cars.GetCarGradeInfo(ECarGrade::F)->m_nCarUpgPoint, firstUpgrade);
}
