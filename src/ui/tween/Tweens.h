/*
 * Defines the typed tweens that move one property from a start value to an end value. UITweenValue
 * holds the two ends and the interpolation, and the classes below it supply SetVal and
 * GetValFromObject for a property. Startable adds the static Start calls, which fill in the ends
 * and the record and then start the run, so Self must be the class that derives from it.
 */
#pragma once

#include "ui/tween/UITween.h"

class TextFit;

/// A tween between two values of one type. Eases that overshoot carry the value past its ends.
template <class V>
class UITweenValue : public UITween {
public:
    using Value = V;

    V start, end;

protected:
    UITweenValue(V start, V end) : start(start), end(end) {}

    // Not clamped: from 0.5 to 1, a ratio of 1.1 gives 1.05.
    V ValueAt(float ratio) const { return start + (end - start) * ratio; }
    // Run calls this with true when initStartVal is off, so start is overwritten at each such run.
    void CopyTo(bool toStart) override { (toStart ? start : end) = GetValFromObject(); }
    virtual V GetValFromObject() const = 0;
};

class UITweenFloatType : public UITweenValue<float> {
public:
    static void Describe(Type<UITweenFloatType>& type);

protected:
    UITweenFloatType() : UITweenValue(0, 1) {}
    // The fallback for types that have nothing to read back, such as UITweenCustom; a run from the
    // present value then starts at 0.
    float GetValFromObject() const override { return 0; }
};

/// A float that is meant to lie between 0 and 1.
class UITweenRatioType : public UITweenFloatType {};

class UITweenVector3Type : public UITweenValue<Vector3> {
public:
    static void Describe(Type<UITweenVector3Type>& type);

protected:
    UITweenVector3Type() : UITweenValue({}, {}) {}
};

class UITweenColorType : public UITweenValue<Color> {
public:
    static void Describe(Type<UITweenColorType>& type);

protected:
    UITweenColorType() : UITweenValue(Color::White, Color::White) {}
};

/// Gives a tween class its `Start` operations, which reuse the object's tween of that class or add one.
template <class Self, class Base>
class Startable : public Base {
public:
    // Ends and record are stored before StartTween, because the run reads them straight away.
    // Calling it on a busy object redirects the tween already there.
    static Ref<UITween> Start(Ref<SceneObject> object, Base::Value from, Base::Value to, TWParamPtr param) {
        const Ref<Self> tween = UITween::GetTween<Self>(object);
        tween->start = from;
        tween->end = to;
        tween->param = std::move(param);
        tween->StartTween();
        return tween;
    }

    /// From the object's present value.
    static Ref<UITween> Start(Ref<SceneObject> object, Base::Value to, TWParamPtr param) {
        // The flag goes into the caller's record, so other tweens that share it will also read
        // their start from the object on their next run. The empty start passed below is only a
        // filler.
        param->initStartVal = false;
        return Start(object, {}, to, std::move(param));
    }
};

/// The alpha of the canvas group, or else of the graphic.
class UITweenAlpha : public Startable<UITweenAlpha, UITweenRatioType> {
    void SetVal(float ratio) override;
    float GetValFromObject() const override;
};

class UITweenColor : public Startable<UITweenColor, UITweenColorType> {
    void SetVal(float ratio) override;
    Color GetValFromObject() const override;
};

/// A number that counts up or down in the object's text.
class UITweenCount : public Startable<UITweenCount, UITweenFloatType> {
public:
    NESTED_ENUM(Type, int32_t, Count, Second, MilliSecond, CountMoney);

    // The leading colons are needed because the nested enum hides the global Type template.
    static void Describe(::Type<UITweenCount>& type);
    using Startable::Start;
    // Declaring Start here hides the inherited overloads, which the using line brings back.
    static Ref<UITween> Start(Ref<SceneObject> object, float from, float to, TWParamPtr param, Type type,
                              std::string format);
    static Ref<UITween> Start(Ref<SceneObject> object, float to, TWParamPtr param, Type type, std::string format);

    Type type = Type::Count;
    std::string format;  ///< "{0}" stands for the number.

private:
    void OnCreate() override;
    void SetVal(float ratio) override;
    std::string Spell(float value) const;

    Ref<TextFit> textFit;
};

/// Hands the value to listeners.
class UITweenCustom : public UITweenFloatType {
public:
    using TweenableEvent = Event<float>;
    static void Describe(Type<UITweenCustom>& type);

    TweenableEvent updateFunc;

private:
    void SetVal(float ratio) override { updateFunc.Raise(ValueAt(ratio)); }
};

/// The anchored position of a rectangle, or else the local position.
class UITweenPosition : public Startable<UITweenPosition, UITweenVector3Type> {
    void SetVal(float ratio) override;
    Vector3 GetValFromObject() const override;
};

template <int Axis>
class UITweenCoordinate : public UITweenFloatType {
    void SetVal(float ratio) override;
    float GetValFromObject() const override;
};

class UITweenPosX : public Startable<UITweenPosX, UITweenCoordinate<0>> {};
class UITweenPosY : public Startable<UITweenPosY, UITweenCoordinate<1>> {};
class UITweenPosZ : public Startable<UITweenPosZ, UITweenCoordinate<2>> {};

// Angles are blended axis by axis as plain numbers: from 350 to 10 the halfway value is 180, so
// the turn does not take the short way across 0.
class UITweenRotation : public Startable<UITweenRotation, UITweenVector3Type> {
    void SetVal(float ratio) override { Owner()->SetLocalEulerAngles(ValueAt(ratio)); }
    Vector3 GetValFromObject() const override { return Owner()->LocalEulerAngles(); }
};

// Reads back only x, so a run from the present value makes an uneven scale uniform.
class UITweenScale : public Startable<UITweenScale, UITweenFloatType> {
    void SetVal(float ratio) override { Owner()->SetLocalScale(Vector3::One * ValueAt(ratio)); }
    float GetValFromObject() const override { return Owner()->LocalScale().x; }
};

class UITweenScaleEx : public Startable<UITweenScaleEx, UITweenVector3Type> {
    void SetVal(float ratio) override { Owner()->SetLocalScale(ValueAt(ratio)); }
    Vector3 GetValFromObject() const override { return Owner()->LocalScale(); }
};

template <int Axis>
class UITweenLength : public UITweenFloatType {
    void SetVal(float ratio) override;
    float GetValFromObject() const override;
};

class UITweenSizeX : public Startable<UITweenSizeX, UITweenLength<0>> {};
class UITweenSizeY : public Startable<UITweenSizeY, UITweenLength<1>> {};

extern template class UITweenCoordinate<0>;
extern template class UITweenCoordinate<1>;
extern template class UITweenCoordinate<2>;
extern template class UITweenLength<0>;
extern template class UITweenLength<1>;
