/*
 * Gives rows and small widgets their shared parts: references to the widgets under a root,
 * operations on them, hooks for subclasses and static fillers. The short member forms pass the
 * row's own widget to the static form of the same name, so a change to a filler affects both. The
 * references are empty until OnCreate has run, and an operation called earlier finds nothing to
 * fill. A tap arrives at OnSelect, and GetTooltipInfo decides whether a hold shows anything.
 */
#pragma once

#include <optional>

#include "engine/core/Enum.h"
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "lists/balloons/Tooltip.h"

class Graphic;
class UIButton;
namespace Tolvenmark {
struct VDictCarInfo;
struct VDictSlot;
}  // namespace Tolvenmark

/// The base of every row and of many small widgets. It finds the children "Text", "Icon", "Icon/IconColor" and
/// "AlarmIcon", and each operation does nothing where its widget is absent. An override of a hook calls this class's.
class UIEltBase : public Component {
public:
    // SetLastConnect shows a fixed green text below this value, so for 299 but not for 300, which
    // already shows the time.
    static constexpr int THRESHOLD_LAST_CONNECTED_TIME = 300;

    static void Describe(Type<UIEltBase>& type);

    // The object whose children are searched, which need not be the component's own.
    Ref<SceneObject> GetEltRoot() const { return eltRoot; }
    void SetText(std::string_view str);
    void SetFontColor(Color col) { SetFontColor(text, col); }
    void SetIcon(const std::string& iconName, const std::string& shaderName = {}, Color col = Color::Clear) {
        SetIcon(icon, iconName, shaderName, col);
    }
    void SetIcon(const Tolvenmark::VDictSlot* info, const std::string& addName = {}, const std::string& shaderName = {},
                 Color col = Color::Clear) {
        SetIcon(icon, info, addName, shaderName, col);
    }
    // By default the "Tiny" textures are used; pass false for the full ones.
    void SetCarIcon(int16_t id, int16_t colorID, bool tiny = true) { SetCarIcon(icon, iconColor, id, colorID, tiny); }
    void SetCarIcon(const Tolvenmark::VDictCarInfo* info, int16_t colorID, bool tiny = true) {
        SetCarIcon(icon, iconColor, info, colorID, tiny);
    }
    // Called without an id, it shows the empty portrait.
    void SetProfile(int16_t npcID = -1) { SetProfile(icon, npcID); }
    // Reaches only the graphic on the root itself, not the text or the icon.
    void SetAlpha(float alpha) { SetAlpha(selfGraphic, alpha); }
    void SetIconPos(Vector2 pos);
    // Overrides a pop-in that still holds the buttons off, since it acts at once.
    void SetButtonEnable(bool enable);
    bool GetButtonEnable() const { return buttonEnable; }
    // True attaches nothing when GetTooltipInfo is empty at that moment, so call it again once the
    // item has changed.
    void SetTooltip(bool showTooltip);
    void ShowTooltip();

    virtual void OnSelect() {}
    // Showing again restores the alpha found at creation: a background designed at 0.5 returns to
    // 0.5, not to 1.
    virtual void SetTransparent(bool transparent) { SetAlpha(transparent ? 0 : oriSelfGraphicAlpha); }
    virtual void SetIconColor(Color col);
    virtual void ShowAlarmIcon(bool show);
    // Asked once when the tooltip is attached and again when it opens, so an override should
    // answer from the current item and have no side effects.
    virtual std::optional<TooltipInfo> GetTooltipInfo() { return std::nullopt; }

    // Fillers for any widget. An icon's texture is named "Icon" and then the icon's name.

    static void SetText(Ref<Text> target, std::string_view str);
    static void SetText(Ref<TextFit> target, std::string_view str);
    static void SetFontColor(Ref<Text> target, Color col);
    static void SetAlpha(Ref<Graphic> target, float alpha);
    // With maintainAlpha the alpha of col is ignored and the target keeps its own.
    static void SetColor(Ref<Graphic> target, Color col, bool maintainAlpha = false);
    // Switches the whole object of each widget, and so its children too; null entries are skipped.
    static void ShowUI(bool show, std::initializer_list<Ref<Component>> ui);

    /// An empty shader name keeps the material, and the zero colour the colour.
    static void SetIcon(Ref<RawImage> target, const std::string& iconName, const std::string& shaderName = {},
                        Color col = Color::Clear);
    // addName is joined to the end of the line's icon name, and a null line clears the icon.
    static void SetIcon(Ref<RawImage> target, const Tolvenmark::VDictSlot* info, const std::string& addName = {},
                        const std::string& shaderName = {}, Color col = Color::Clear);
    static void SetCarIcon(Ref<RawImage> image, Ref<RawImage> imageColor, int16_t id, int16_t colorID,
                           bool tiny = true);
    // A null car clears both layers.
    static void SetCarIcon(Ref<RawImage> image, Ref<RawImage> imageColor, const Tolvenmark::VDictCarInfo* info,
                           int16_t colorID, bool tiny = true);
    static void SetCarIcon(Ref<RawImage> carBase, Ref<RawImage> carColoring, const std::string& carResName,
                           int16_t colorID, bool tiny = true);

    static void SetProfile(Ref<RawImage> target, int16_t npcID = -1);
    /// A profile is ">>" and the number of a built-in portrait, or the address of a picture.
    static void SetProfile(Ref<RawImage> target, const std::string& url_or_Id, std::function<void()> callback = {});
    // Looks only for the mark, so any other text counts. SetProfile makes its own test for a web
    // address.
    static bool IsUrl(std::string_view url_or_Id) { return !url_or_Id.empty() && !url_or_Id.starts_with(">>"); }
    static void Profile2Enable(Ref<RawImage> target);

    static void SetNationIcon(Ref<RawImage> target, const std::string& nationCode);
    static void SetCarGrade(Ref<RawImage> target, int grade, bool white = false);
    static void SetCarGradeColor(Ref<RawImage> target, int grade);
    // Lets a named grade use the integer version; its numeric value decides both the texture and
    // the place on the colour scale.
    template <NamedEnum Grade>
    static void SetCarGrade(Ref<RawImage> target, Grade grade, bool white = false) {
        SetCarGrade(target, ToInt(grade), white);
    }
    template <NamedEnum Grade>
    static void SetCarGradeColor(Ref<RawImage> target, Grade grade) {
        SetCarGradeColor(target, ToInt(grade));
    }
    static void SetLastConnect(Ref<Text> target, int32_t nTime, bool show_sec = true);
    static void SlotSpecluar(Ref<SceneObject> slot, float edgeAdditional = 0);

    /// The launcher sets both from its template.
    static inline Curve alarmTwinkle = Curve::Linear(0, 0.35f, 1, 1);
    // Seconds for one pass of the curve; the loop then runs back the same way.
    static inline float alarmTwinkleTime = 0.6f;

protected:
    // An override must call this first, because it fills the references below.
    void OnCreate() override;
    void OnBegin() override;
    void EnableButtons(bool enable);

    // Set it before OnCreate to search another object; left empty, it becomes the owner.
    Ref<SceneObject> eltRoot;
    Ref<Button> button;
    Ref<UIButton> uiButton;
    Ref<Text> text;
    // Sits on the same object as text and, when present, receives the strings in its place.
    Ref<TextFit> textFit;
    // For a car, icon is the base picture and iconColor the layer that takes the paint.
    Ref<RawImage> icon, iconColor;
    Ref<Graphic> selfGraphic;
    Ref<SceneObject> alarmIcon;
    // The state that is wanted, which may differ from the button's own while UIElt holds it off
    // during a pop-in.
    bool buttonEnable = true;

private:
    void StartTwinkle();

    float oriSelfGraphicAlpha = 0;
};
