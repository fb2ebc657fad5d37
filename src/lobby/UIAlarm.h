#pragma once

#include <map>
#include <optional>

#include "engine/scene/Component.h"
#include "wire/TimeStamp.h"

enum class EAlarmType : int32_t;
struct UIAlarmString;

/// Marks a button that the alarm balloon may point at when something new waits behind it.
class UIAlarm : public Component {
public:
    static constexpr float INTERVAL_SEC = 300;
    static constexpr float INTERVAL_PVP_SEC = 120;

    static void Describe(Type<UIAlarm>& type);
    static std::string GetDesc(EAlarmType type);
    static void _ShowTypeStr(EAlarmType type, const UIAlarmString& desc);
    static void ShopNewPackage();
    /// Tells the lobby how many players wait for each kind of PvP match.
    static void ShowPVPMatchingInfo(int16_t waitNormal, int16_t waitTag);

    /// Makes this the marker that speaks for the alarm.
    void SetType(EAlarmType type);
    void ShowChangeAlarm(int64_t lType);

private:
    void OnBegin() override;
    void OnActivate() override;
    void OnDispose() override;
    void _Show(const UIAlarmString& hint);
    Routine _WaitShow(UIAlarmString hint);
    Routine HideUnderChatBoard();

    static inline std::map<EAlarmType, Ref<UIAlarm>> dicUIAlarms;
    static inline std::optional<TimeStamp> intervalPVPInfo;

    std::string desc;  ///< Shown whenever the object becomes active.
    float dur = 1;
    std::optional<TimeStamp> interval;
    RoutineHandle routineWait;
};

/// Gives its object a marker of one type.
class UIAlarmCreator : public Component {
public:
    static void Describe(Type<UIAlarmCreator>& type);
    UIAlarmCreator();

private:
    void OnCreate() override;

    EAlarmType type;
};
