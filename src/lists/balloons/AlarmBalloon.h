#pragma once

#include "lists/balloons/MagnetRect.h"

class RawImage;

struct UIAlarmString {
    std::string desc;
    float dur = 0;     ///< Seconds shown.
    std::string icon;  ///< A texture's name, or empty.
};

/// The one speech balloon that shows a hint beside a button for a few seconds.
class AlarmBalloon : public MagnetRect {
public:
    static constexpr float BOARD_MAX_WIDTH = 350;
    static constexpr Vector2 BOX_GAP{60, 30};

    static void Describe(Type<AlarmBalloon>& type);
    static void Show(Ref<SceneObject> target, const UIAlarmString& info);
    /// Whether a new hint may be shown.
    static bool ready();
    static Ref<AlarmBalloon> GetAlaramBalloon() { return single; }

    Ref<SceneObject> GetTarget() const { return objTarget; }
    void AlarmBalloonHide() { MagentHide(); }

private:
    void OnCreate() override;
    void UpdateSizeWithInfo(const std::any& info) override;

    static inline Ref<AlarmBalloon> single;

    Ref<Text> txtDesc;
    Ref<RawImage> imgIcon;
};
