/*
 * Applies tween ratios to objects: SetVal turns a ratio into a value between start and end and
 * writes it to the alpha, color, text, position or size. GetValFromObject reads the property back,
 * for runs that start from the present value. The components used were looked up by UITween::Init,
 * and a missing one is either skipped or replaced by the object's own transform.
 */
#include "ui/tween/Tweens.h"

#include "data/STR.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "ui/widgets/TextFit.h"

REGISTER_COMPONENT(UITweenFloatType, UITween);
REGISTER_COMPONENT(UITweenRatioType, UITweenFloatType);
REGISTER_COMPONENT(UITweenVector3Type, UITween);
REGISTER_COMPONENT(UITweenColorType, UITween);
REGISTER_COMPONENT(UITweenAlpha, UITweenRatioType);
REGISTER_COMPONENT(UITweenColor, UITweenColorType);
REGISTER_COMPONENT(UITweenCount, UITweenFloatType);
REGISTER_COMPONENT(UITweenCustom, UITweenFloatType);
REGISTER_COMPONENT(UITweenPosition, UITweenVector3Type);
// The coordinate and length templates between these classes and UITweenFloatType have no fields of
// their own, so they are not registered.
REGISTER_COMPONENT(UITweenPosX, UITweenFloatType);
REGISTER_COMPONENT(UITweenPosY, UITweenFloatType);
REGISTER_COMPONENT(UITweenPosZ, UITweenFloatType);
REGISTER_COMPONENT(UITweenRotation, UITweenVector3Type);
REGISTER_COMPONENT(UITweenScale, UITweenFloatType);
REGISTER_COMPONENT(UITweenScaleEx, UITweenVector3Type);
REGISTER_COMPONENT(UITweenSizeX, UITweenFloatType);
REGISTER_COMPONENT(UITweenSizeY, UITweenFloatType);

namespace {

template <class T>
void DescribeEnds(Type<T>& type) {
    type.Field("start", &T::start).Field("end", &T::end);
}

}  // namespace

void UITweenFloatType::Describe(Type<UITweenFloatType>& type) { DescribeEnds(type); }
void UITweenVector3Type::Describe(Type<UITweenVector3Type>& type) { DescribeEnds(type); }
void UITweenColorType::Describe(Type<UITweenColorType>& type) { DescribeEnds(type); }
void UITweenCustom::Describe(Type<UITweenCustom>& type) { type.Field("updateFunc", &UITweenCustom::updateFunc); }

void UITweenAlpha::SetVal(float ratio) {
    // The end is exact: a page's shadow takes taps only once it has reached its full alpha.
    const float alpha = ratio == 1 ? end : ValueAt(ratio);
    if (canvasGroup) return canvasGroup->SetAlpha(alpha);
    if (graphic) graphic->SetAlpha(alpha);
}

float UITweenAlpha::GetValFromObject() const {
    return canvasGroup ? canvasGroup->Alpha() : graphic ? graphic->GetColor().a : 0;
}

void UITweenColor::SetVal(float ratio) {
    if (graphic) graphic->SetColor(ValueAt(ratio));
}

Color UITweenColor::GetValFromObject() const { return graphic ? graphic->GetColor() : Color::White; }

void UITweenCount::Describe(::Type<UITweenCount>& type) {
    type.Field("type", &UITweenCount::type).Field("format", &UITweenCount::format);
}

Ref<UITween> UITweenCount::Start(Ref<SceneObject> object, float from, float to, TWParamPtr param, Type type,
                                 std::string format) {
    const auto tween = GetTween<UITweenCount>(object);
    // Set before the start, so that the first text drawn already uses them.
    tween->type = type;
    tween->format = std::move(format);
    return Start(object, from, to, std::move(param));
}

// The text is not read back for a start: GetValFromObject comes from UITweenFloatType and gives 0,
// so the count begins there.
Ref<UITween> UITweenCount::Start(Ref<SceneObject> object, float to, TWParamPtr param, Type type, std::string format) {
    param->initStartVal = false;
    return Start(object, 0, to, std::move(param), type, std::move(format));
}

void UITweenCount::OnCreate() {
    Init();
    textFit = GetComponent<TextFit>();
}

// Fractions are cut off, so 59.9 seconds spell as 59; only MilliSecond passes the full value on.
// The caller must have checked text, whose font size that case reads.
std::string UITweenCount::Spell(float value) const {
    const int whole = Math::TruncateToInt(value);
    switch (type) {
        case Type::Second: return STR::TIME_MMSS(whole);
        case Type::MilliSecond: return STR::TIME_MMSSMM(value, static_cast<int>(text->FontSize()));
        case Type::CountMoney: return whole > 0 ? STR::Grouped(whole) : std::to_string(whole);
        default: return STR::Grouped(whole);
    }
}

// With format "x{0}", start 0, end 1001 and ratio 0.5, the value 500.5 is cut to 500 and replaces
// the placeholder. A format without it is shown as it stands.
void UITweenCount::SetVal(float ratio) {
    constexpr std::string_view Placeholder = "{0}";
    if (!text || !IsNamed(type)) return;
    std::string shown = format.empty() ? std::string(Placeholder) : format;
    // At the end the value is exact: a float's rounding must not show one coin too few.
    if (const size_t place = shown.find(Placeholder); place != shown.npos)
        shown.replace(place, Placeholder.size(), Spell(ratio == 1 ? end : ValueAt(ratio)));
    textFit ? textFit->SetText(shown) : text->SetText(shown);
}

void UITweenPosition::SetVal(float ratio) {
    rectTrans ? rectTrans->SetAnchoredPosition(ValueAt(ratio).XY()) : Owner()->SetLocalPosition(ValueAt(ratio));
}

Vector3 UITweenPosition::GetValFromObject() const {
    return rectTrans ? Vector3(rectTrans->AnchoredPosition()) : Owner()->LocalPosition();
}

template <int Axis>
void UITweenCoordinate<Axis>::SetVal(float ratio) {
    // The whole position is read first, so that tweens on other axes can run on the same object
    // without undoing one another.
    Vector3 position = rectTrans ? rectTrans->AnchoredPosition3D() : Owner()->LocalPosition();
    position[Axis] = ValueAt(ratio);
    rectTrans ? rectTrans->SetAnchoredPosition3D(position) : Owner()->SetLocalPosition(position);
}

template <int Axis>
float UITweenCoordinate<Axis>::GetValFromObject() const {
    return (rectTrans ? rectTrans->AnchoredPosition3D() : Owner()->LocalPosition())[Axis];
}

template <int Axis>
void UITweenLength<Axis>::SetVal(float ratio) {
    if (rectTrans) rectTrans->SetSize(Axis, ValueAt(ratio));
}

template <int Axis>
float UITweenLength<Axis>::GetValFromObject() const {
    return rectTrans ? rectTrans->Size()[Axis] : 0;
}

// The bodies above are visible only here, so an axis needs its instantiation here and its extern
// line in the header; without the first, its users fail to link.
template class UITweenCoordinate<0>;
template class UITweenCoordinate<1>;
template class UITweenCoordinate<2>;
template class UITweenLength<0>;
template class UITweenLength<1>;
