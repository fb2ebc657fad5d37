#pragma once

#include "data/STR.h"
#include "engine/scene/Component.h"

/// Toasts: short messages that pop up near the last touch and fade by themselves.
class SystemMsg : public Component {
public:
    static constexpr float SHOW_HEIGHT = 0.13f;

    static void Describe(Type<SystemMsg>& type);

    template <class... Params>
    static void Add(std::string_view strID, const Params&... params) {
        AddText(STR::Get(strID, params...));
    }
    /// On the control that the toast is about, where the last touch would put it over something else.
    template <class... Params>
    static void AddOver(Ref<SceneObject> about, std::string_view strID, const Params&... params) {
        AddText(STR::Get(strID, params...), std::move(about));
    }

    /// How long a toast with that text stays before it fades.
    static float SecondsToRead(std::string_view text);

private:
    static constexpr std::string_view SEPARATOR = "<color=#";

    static void AddText(std::string text, Ref<SceneObject> about = {});
    void OnCreate() override;
    Routine Toast(std::string text, Ref<SceneObject> about);

    static inline Ref<SystemMsg> obj;

    Ref<SceneObject> toast;
    int msgCount = 0;
};
