#include "story/EventRunner.h"

#include "engine/scene/Reflection.h"

namespace {

template <class V>
const V* Entry(const std::optional<std::vector<V>>& list, int i) {
    return list && i >= 0 && i < static_cast<int>(list->size()) ? &(*list)[i] : nullptr;
}

/// The list, grown to hold entry i, with new entries zero or empty.
template <class V>
typename std::vector<V>::reference Reach(std::optional<std::vector<V>>& list, int i) {
    if (i < 0) throw std::out_of_range("an event's parameter index is 0 or more");
    if (!list) list.emplace();
    if (static_cast<int>(list->size()) < i + 1) list->resize(i + 1);
    return (*list)[i];
}

}  // namespace

REGISTER_COMPONENT(EventRunner, Component);

void OneEvent::Describe(Type<OneEvent>& type) {
    type.Field("foldout", &OneEvent::foldout).Field("time", &OneEvent::time).Field("category", &OneEvent::category);
    type.Field("ints", &OneEvent::ints).Field("floats", &OneEvent::floats).Field("bools", &OneEvent::bools);
    type.Field("strings", &OneEvent::strings).Field("vector3s", &OneEvent::vector3s);
    type.Field("vector2s", &OneEvent::vector2s);
}

int32_t OneEvent::GetInt(int i, int32_t defaultValue) const {
    const int32_t* entry = Entry(ints, i);
    return entry ? *entry : defaultValue;
}

float OneEvent::GetFloat(int i, float defaultValue) const {
    const float* entry = Entry(floats, i);
    return entry ? *entry : defaultValue;
}

std::string OneEvent::GetString(int i) const {
    const std::string* entry = Entry(strings, i);
    return entry ? *entry : std::string();
}

Vector2 OneEvent::GetVector2(int i, float defaultValue) const {
    const Vector3* entry = Entry(vector2s, i);
    return entry ? Vector2(entry->x, entry->y) : Vector2(defaultValue, defaultValue);
}

Vector3 OneEvent::GetVector3(int i, float defaultValue) const {
    const Vector3* entry = Entry(vector3s, i);
    return entry ? *entry : Vector3(defaultValue, defaultValue, defaultValue);
}

std::shared_ptr<Asset> OneEvent::GetRes(int i) const {
    const std::shared_ptr<Asset>* entry = Entry(resources, i);
    return entry ? *entry : nullptr;
}

void OneEvent::SetInt(int i, int32_t value) { Reach(ints, i) = value; }
void OneEvent::SetFloat(int i, float value) { Reach(floats, i) = value; }
void OneEvent::SetString(int i, std::string str) { Reach(strings, i) = std::move(str); }
void OneEvent::SetVector2(int i, Vector3 value) { Reach(vector2s, i) = value; }
void OneEvent::SetVector3(int i, Vector3 value) { Reach(vector3s, i) = value; }
void OneEvent::SetRes(int i, std::shared_ptr<Asset> obj) { Reach(resources, i) = std::move(obj); }

void EventRunner::Describe(Type<EventRunner>& type) { type.Field("events", &EventRunner::events); }

std::string_view EventRunner::GetBuilder(EventCategory category) {
    switch (category) {
        case EventCategory::PlayAudio: return "Audio Clip/resource/0,Volume/float/0/1";
        case EventCategory::CreateEffect: return "Effect/resource/0";
        case EventCategory::MoveRecentEffect: return "Node Name/string/0,Position/vector3/0";
        case EventCategory::RotateRecentEffect: return "Node Name/string/0,Euler/vector3/0";
        case EventCategory::ScalingRecentEffect: return "Node Name/string/0,Euler/vector3/0/1";
        case EventCategory::Attack: return "Power/float/0/1,Direction/enum/0/Center/Left/Right/Range";
        case EventCategory::Dash: return "Time Length/float/0/.1,Prefer Distance/float/1/.5";
        default: return "";
    }
}

bool EventRunner::Run(std::span<const EventCallback> callbacks, float elapsed, int& idx,
                      const std::shared_ptr<Asset>& extraData) const {
    const int64_t next = static_cast<int64_t>(idx) + 1;
    if (next < 0 || next >= static_cast<int64_t>(events.size())) return false;
    const OneEvent& event = events[next];
    if (elapsed < event.time) return false;
    idx = static_cast<int>(next);
    // An event of no category, or of one that this player does not handle, is used up without effect.
    const int32_t category = ToInt(event.category);
    if (category < 0 || category >= static_cast<int32_t>(callbacks.size()) || !callbacks[category]) return false;
    return callbacks[category](event, extraData);
}
