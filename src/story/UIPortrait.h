#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

class Page;
class UISkeletonGraphic;

/// One animated portrait: a skeleton that slides in from the right and fades, made from the template "UIPortraitAnim".
/// Its animations move on only while its owner calls `UpdateFocus`, so a page that waits holds them.
class UIPortraitAnim : public Component {
public:
    static constexpr float SILDE_IN = 0.25f, SILDE_OUT = 0.25f;
    static constexpr float FADE_IN = 0.2f, FADE_OUT = 0.2f;
    static constexpr std::string_view SkeletonChild = "Skeleton";

    /// One value on its way, on real time, read once a frame.
    class AniParam {
    public:
        Routine Start(float fr, float to, float duration);
        float Value();
        bool onAnim() const { return onChanging; }

        bool onChanging = false;
        float origin = 0, diff = 0, timer = 0, dur = 0;
    };

    static void Describe(Type<UIPortraitAnim>& type);
    static Ref<UIPortraitAnim> CreatePortraitAnim(Ref<RectTransform> rtParent, std::string objectName, bool isSub);

    float height() const;
    void SetHeight(float value);
    void SetImgColor(Color color);
    void SetAnchor(float value);
    const std::string& iconName() const { return _iconName; }
    Ref<UISkeletonGraphic> graphic() const { return skeletonPortrait; }

    void SetImage(const std::string& icon);
    void SetOwner(Ref<Page> page) { owner = page; }
    void SetEntered(bool entered) { isEntered = entered; }
    void SetAdditivePos(Vector2 pos) { additivePos = pos; }
    void UpdateFocus();

    Routine FadeIn() { return aniAlpha.Start(0, 1, FADE_IN); }
    Routine FadeOut() { return aniAlpha.Start(1, 0, FADE_OUT); }
    Routine SlideIn() { return aniPosX.Start(_rightOut, 0, SILDE_IN); }
    Routine SlideOut();

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnDispose() override;
    void RefreshFreeze();
    void updateHeight(float h);

    Ref<UISkeletonGraphic> skeletonPortrait;
    Ref<Page> owner;
    AniParam aniAlpha, aniPosX;
    std::string _iconName;
    float _rightOut = 0;
    bool isEntered = false;
    Vector2 additivePos;
};

/// The talk box's portraits: the face that speaks, one more for the change of faces, and a shadow.
class UIPortrait : public Component {
public:
    static void Describe(Type<UIPortrait>& type);

    void SetHeight(float h);
    void SetAnchor(float f);
    void SetOwner(Ref<Page> page);
    void UpdateFocus();
    void SetDusk(bool dusk);

    /// The old face leaves to the right while the new one comes in from there.
    Routine SlideIn(std::string imgName, float height);
    Routine SlideOut();
    /// A cross-fade to another face in the same place.
    Routine ChangeLook(std::string iconName);

    Ref<SceneObject> shadow;
    Ref<UIPortraitAnim> main, sub;

private:
    static constexpr float ShadowAlpha = 0.7f;
    static constexpr Color DuskColor{0.5f, 0.5f, 0.5f, 1};

    void OnCreate() override;
};
