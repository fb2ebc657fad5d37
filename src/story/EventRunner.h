#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/math/Vector.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"

/// What an event of an action sequence does. `Max` counts the real ones.
NAMED_ENUM(EventCategory, int32_t, None = -1, PlayAudio, CreateEffect, MoveRecentEffect, RotateRecentEffect,
           ScalingRecentEffect, EnableAttack, Attack, Dash, Max);

/// One event of a sequence: when it fires, what it does, and its parameters by kind. A list that was never written
/// is absent, and reads as the defaults.
struct OneEvent {
    static void Describe(Type<OneEvent>& type);

    OneEvent() = default;
    explicit OneEvent(EventCategory category) : category(category) {}
    OneEvent(EventCategory category, float time) : time(time), category(category) {}

    int32_t GetInt(int i, int32_t defaultValue) const;
    float GetFloat(int i, float defaultValue) const;
    std::string GetString(int i) const;
    Vector2 GetVector2(int i, float defaultValue) const;
    Vector3 GetVector3(int i, float defaultValue) const;
    std::shared_ptr<Asset> GetRes(int i) const;

    // Each grows its list to reach the entry, keeping what was there.

    void SetInt(int i, int32_t value);
    void SetFloat(int i, float value);
    void SetString(int i, std::string str);
    /// Kept with a third component.
    void SetVector2(int i, Vector3 value);
    void SetVector3(int i, Vector3 value);
    void SetRes(int i, std::shared_ptr<Asset> obj);

    bool foldout = true;  ///< The inspector shows the event open.
    float time = 0;       ///< seconds on the sequence's clock
    EventCategory category = EventCategory::None;
    std::optional<std::vector<int32_t>> ints;
    std::optional<std::vector<float>> floats;
    std::optional<std::vector<bool>> bools;
    std::optional<std::vector<std::string>> strings;
    std::optional<std::vector<Vector3>> vector3s;
    std::optional<std::vector<Vector3>> vector2s;
    /// Assets come from the code that builds a sequence: a scene has no one way to name assets of every kind.
    std::optional<std::vector<std::shared_ptr<Asset>>> resources;
};

/// A time-ordered list of events, which whoever plays the sequence hands one by one to the callback of its category.
/// The player keeps its own place in the list, so several may run it at once.
class EventRunner : public Component {
public:
    using EventCallback = std::function<bool(const OneEvent& evt, const std::shared_ptr<Asset>& extraData)>;

    static void Describe(Type<EventRunner>& type);

    /// The parameters that the inspector offers for a category: "Label/kind/index[/default or names...]", by commas.
    static std::string_view GetBuilder(EventCategory category);

    /// Fires the next event once `elapsed` has reached its time, and answers its callback's answer. `idx` is the last
    /// event fired, -1 before the first. An event whose category has no callback is passed over, answering false.
    bool Run(std::span<const EventCallback> callbacks, float elapsed, int& idx,
             const std::shared_ptr<Asset>& extraData) const;

    std::vector<OneEvent> events;  ///< by rising time
};
