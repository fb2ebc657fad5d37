#pragma once

#include <cstdint>

#include "wire/TimeStamp.h"

/// The game's named count-downs, on real time: they run on through pauses and scene changes.
/// A timer exists from its first `Set` or `SetLoop`.
class RemainTime : public TimeStamp {
public:
    enum class Type : int32_t {
        RepeatType = 0,  ///< Polled with `Check`.
        Repeat_CheckNewVersion,
        Repeat_DynamicDataUpdate,
        Repeat_CheckChatConnect,
        Repeat_AlarmInfoUpdate,

        LoopType = 1000,  ///< Polled with `GetLoop`.
        Loop_RecFuel,
        Loop_RecNPVPFuel,
        Loop_RecGPFuel,
        Loop_RecTPVPFuel,

        NormalType = 2000,  ///< Read with `Get`.
        DailyInit,
        GrandPrixListReq,
        GrandPrixRewardReq,
        WorldMapAlarmReq,
        WorldGrandPrix,
        PVPMatching,
        PartTimeRemain,
        SupportPoliceCooltime,
        EscapeCarRacePlaySound,
        ClanGrandPrixOpenTime,
        FreePullBlueCar,
        DailyMissionRemainTime,
        WeeklyMissionRemainTime,
        ClanBattleRemainTime,
    };

    static void InitRepeatTpye();
    /// Restarts the timer. With 0 seconds or less it keeps the length it had.
    static void Set(Type type, int seconds);
    /// For a time that a server reports, where 0 seconds means that it is over.
    static void SetOrExpire(Type type, int seconds);
    /// The first period ends after `remainSec`, and every later one takes `loopSec`.
    static void SetLoop(Type type, int remainSec, int loopSec);

    /// Seconds left, never negative.
    static float GetF(Type type);
    /// Seconds left, rounded up.
    static int Get(Type type);
    /// True once the time has run out, which also starts it again.
    static bool Check(Type type);
    /// Takes the whole periods that have passed. Only a positive answer means anything.
    static int GetLoop(Type type);
    /// A time left as a count-down shows it: rounded up, and never negative.
    static int WholeSeconds(double seconds);

    RemainTime(int remain, int addStart);
    /// Restarts the count `addStart` seconds from now; `remain` becomes the length when it is positive.
    void Reset(int remain, int addStart);
    float GetRemain() const { return static_cast<float>(remainSec) - Elapsed(); }

private:
    int32_t remainSec = 0;
};
