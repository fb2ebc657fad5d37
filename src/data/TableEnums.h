/*
 * Names the numbers that stand for grades, tracks, pulls, products and races. Members count up by
 * their place in the list, and TableRow reads an enum cell as such a number, so a member added in
 * the middle changes what existing numbers mean.
 */
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace Tolvenmark {

// Starts at 1, so SSS is 8 and 0 is no grade.
NAMED_ENUM(ECarGrade, uint8_t, F = 1, B, B_Plus, A, A_Plus, S, SS, SSS);

/// What the physics reads; "xls.CarStat" derives each from the base stats.
NAMED_ENUM(ECarFinalStatType, uint8_t, None, SpeedKM, Accel, Handling, Power, SideFriction, MaxScalarForSteering,
           BoosterTime, BoosterExtraTime, BoosterSpeed, BoosterAccel, StartBoosterTime, PullItem, Max);

NAMED_ENUM(ETrackType, uint8_t, Random, NormalRace, Tutorial, WorldGrandPrix);

NAMED_ENUM(ETrackDifficulty, uint8_t, None, Day, Night, Rain, NightRain, Max);

NAMED_ENUM(EPullType, uint8_t, None, PullCar_Gold, PullCar_GoldTen, PullCar_Blue, PullCar_BlueTen, PullPart_Blue,
           PullPart_BlueTen, PullRacerChip_Blue, PullRacerChip_BlueTen, PullRacerChip_PvPPoint, PullCar_PvPPoint);

NAMED_ENUM(EProductType, uint8_t, ChargeBlue, ChargePackage, GrowthPackage, LimitPackage, DailyBlue);

NAMED_ENUM(ESuggestType, uint8_t, None, FenceCrashCntLess, DropGoldGetLess, DropGoldGetMore, RacerCarCrashCntLess,
           AllCarCrashCntLess, OneLapRank, TwoLapRank, LastLapRankWithoutBoost, Max);

// WorldGrandPrix is 4 here but 3 in ETrackType, so the two do not convert by number.
NAMED_ENUM(ERaceType, int32_t, None, Tutorial, Normal, GrandPrix, WorldGrandPrix, PvP, ClanGrandPrix, SupportPolice,
           ClanBattle, PvPTag);

}  // namespace Tolvenmark

/// The three inventories of the garage.
NAMED_ENUM(EInvenType, int32_t, Car, Part, RacerChip);
