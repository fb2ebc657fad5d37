#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Tween.h"
#include "ui/tween/TWParam.h"

class CanvasGroup;
class Graphic;
class Text;

/// Animates one property of its object, in real time. It is enabled exactly while it runs.
class UITween : public Component {
public:
    static void Describe(Type<UITween>& type);

    template <class T>
    static Ref<T> GetTween(Ref<SceneObject> object, bool addComponent = true) {
        const Ref<T> tween = addComponent ? object->GetOrAddComponent<T>() : object->GetComponent<T>();
        if (tween) tween->Init();
        return tween;
    }

    void Init();

    /// Activates the object and starts anew. A tween with another tag, or inside a chain, stops instead.
    void StartTween(TWTag tag = TWTag::TagA) { Run(tag, !prev); }
    /// Runs once, at the next finish.
    Ref<UITween> AddCallback(std::function<void()> action);
    virtual void SetReverse(bool value) { reverse = value; }
    virtual bool IsTweening() const { return Enabled() && runningTween != TweenId::None; }

    /// These show a moment of the tween without starting or stopping it.
    void SetTime(float seconds);
    void SetTimeRatio(float timeRatio);
    void SetStartVal() { SetTimeRatio(0); }
    void SetEndVal() { SetTimeRatio(1); }
    void SetValReverse(float ratio) { SetVal(1 - ratio); }

    float Duration() const { return param->duration; }
    float Delay() const { return param->delay; }
    float TotalLength() const { return Delay() + Duration(); }

    TWTag startTag = TWTag::TagA;
    bool autoStart = false;
    TWParamPtr param = TWParam::New(1);
    Ref<UITween> next;
    Event<> onCompleteFunc;
    bool reverse = false;

protected:
    void OnCreate() override { Init(); }
    void OnActivate() override;
    void OnDispose() override { Tweens::Cancel(runningTween); }

    /// Reads the object's present value into the start value, or the end value.
    virtual void CopyTo(bool /*toStart*/) {}
    virtual void SetVal(float ratio) = 0;
    virtual void Tween();

    Ref<RectTransform> rectTrans;
    Ref<CanvasGroup> canvasGroup;
    Ref<Text> text;
    Ref<Graphic> graphic;

private:
    void Run(TWTag tag, bool mayRun);
    void StartByTagNumber(int tag) { StartTween(static_cast<TWTag>(tag)); }
    void StartFirstTag() { StartTween(); }
    void OnTweenFinish();

    Ref<UITween> prev;
    TweenId runningTween = TweenId::None;
    bool isTweenGroup = false;
    bool alreadyInit = false;
    bool showsEndAtFinish = false;
};

/// Starts its active members with its own tag, after its delay.
class UITweenGroup : public UITween {
public:
    static void Describe(Type<UITweenGroup>& type);

    void SetAllTime(float seconds);
    void SetReverse(bool value) override;
    bool IsTweening() const override;

    std::vector<Ref<UITween>> tweens;

private:
    void SetVal(float) override {}
    void Tween() override;
    void StartMembers();
};
