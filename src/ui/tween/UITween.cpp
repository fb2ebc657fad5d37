/*
 * Runs one tween from start to finish and chains it to others. Run cancels a run in progress,
 * prepares the start value and calls Tween, which hands duration, ease and callbacks to Tweens;
 * OnTweenFinish then starts the next tween, raises the listeners and carries out the finish flags.
 * SetTime and SetTimeRatio show a point in time without any run. UITweenGroup uses its own run
 * only as a delay before it starts its members.
 */
#include "ui/tween/UITween.h"

#include "data/Parse.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(UITween, Component);
REGISTER_COMPONENT(UITweenGroup, UITween);

namespace {

std::string FamilyName(TWCurve curve) {
    switch (curve) {
        case TWCurve::CurveLevel1: return "Sine";
        case TWCurve::CurveLevel2: return "Quad";
        case TWCurve::CurveLevel3: return "Cubic";
        case TWCurve::CurveLevel4: return "Quart";
        case TWCurve::CurveLevel5: return "Quint";
        case TWCurve::CurveLevel6: return "Expo";
        default: return EnumName(curve);
    }
}

// Ease names are put together from speed and family: Slower with CurveLevel2 gives easeOutQuad,
// Faster with Back gives easeInBack. The array follows the order of TWSpeed.
Ease EaseOf(const TWParam& param) {
    switch (param.curveType) {
        case TWCurve::UseAnimationCurve:
        case TWCurve::Linear: return Ease::linear;
        case TWCurve::Punch: return Ease::punch;
        case TWCurve::Shake: return Ease::shake;
        case TWCurve::Spring: return Ease::spring;
        default: break;
    }
    constexpr std::array PrefixBySpeed{"easeOut", "easeIn", "easeInOut"};
    return Parse::ToEnum<Ease>(PrefixBySpeed.at(ToInt(param.curveSpeed)) + FamilyName(param.curveType));
}

TweenLoop LoopOf(TWLoop loop) {
    return loop == TWLoop::Loop ? TweenLoop::Repeat : loop == TWLoop::PingPong ? TweenLoop::PingPong : TweenLoop::Once;
}

bool UsesOwnCurve(const TWParam& param) {
    return param.curveType == TWCurve::UseAnimationCurve && !param.animationCurve.keys.empty();
}

}  // namespace

void TWParam::Describe(Type<TWParam>& type) {
    type.Field("duration", &TWParam::duration)
        .Field("delay", &TWParam::delay)
        .Field("loopType", &TWParam::loopType)
        .Field("animationCurve", &TWParam::animationCurve)
        .Field("curveType", &TWParam::curveType)
        .Field("curveSpeed", &TWParam::curveSpeed)
        .Field("initStartVal", &TWParam::initStartVal)
        .Field("destroyOnFinish", &TWParam::destroyOnFinish)
        .Field("disableOnFinish", &TWParam::disableOnFinish);
}

TWParamPtr TWParam::New(float duration, float delay) {
    const auto param = std::make_shared<TWParam>();
    param->duration = duration;
    return param->Delay(delay);
}

void UITween::Describe(Type<UITween>& type) {
    type.Field("startTag", &UITween::startTag)
        .Field("autoStart", &UITween::autoStart)
        .Field("param", &UITween::param)
        .Field("next", &UITween::next)
        .Field("onCompleteFunc", &UITween::onCompleteFunc)
        .Field("reverse", &UITween::reverse)
        .Operation("StartTween", &UITween::StartFirstTag)
        .Operation("StartTween", &UITween::StartByTagNumber);
}

void UITween::Init() {
    if (std::exchange(alreadyInit, true)) return;
    isTweenGroup = typeid(*this) == typeid(UITweenGroup);
    rectTrans = GetRect();
    canvasGroup = GetComponent<CanvasGroup>();
    text = GetComponent<Text>();
    graphic = GetComponent<Graphic>();
    if (next) next->prev = this;
}

// Only the head of a chain starts by itself; a tween with a predecessor waits for that one's
// finish.
void UITween::OnActivate() {
    if (!autoStart) return;
    // The head of this tween's chain may not have been created yet.
    for (const Ref<UITween> other : Owner()->Root()->GetComponentsInChildren<UITween>(/*includeInactive*/ true))
        if (other->next.Get() == this) prev = other;
    if (!prev) StartTween();
}

void UITween::Run(TWTag tag, bool mayRun) {
    // Activation may itself start this tween through autoStart; the Cancel below ends that run, so
    // that only one goes on.
    Owner()->SetActive(true);
    Init();
    // A tween with another tag is cancelled and disabled rather than run, while a group takes any
    // tag and passes it on to its members.
    SetEnabled(mayRun && (isTweenGroup || tag == startTag));
    if (isTweenGroup) startTag = tag;
    Tweens::Cancel(std::exchange(runningTween, TweenId::None));
    if (!Enabled()) return;

    param->initStartVal ? SetStartVal() : CopyTo(/*toStart*/ true);
    Tween();
}

void UITween::Tween() {
    const auto show = reverse ? &UITween::SetValReverse : &UITween::SetVal;
    const Ref<UITween> self = this;
    runningTween = Tweens::Start({
        .seconds = isTweenGroup ? 0 : param->duration,
        .delaySeconds = std::max(param->delay, 0.f),
        .loop = LoopOf(param->loopType),
        .ease = EaseOf(*param),
        .curve = UsesOwnCurve(*param) ? std::optional(param->animationCurve) : std::nullopt,
        .onUpdate =
            [self, show](float ratio) {
                if (self) (self.Get()->*show)(ratio);
            },
        .onComplete =
            [self] {
                if (self) self->OnTweenFinish();
            },
    });
    // The flag stays set when a run is cut short, so a restart does not add SetEndVal a second
    // time.
    if (!std::exchange(showsEndAtFinish, true)) onCompleteFunc.Add(this, &UITween::SetEndVal);
}

void UITween::OnTweenFinish() {
    const TweenId finished = runningTween;
    // Listeners are good for one run: the list is copied and emptied before it is raised, so one
    // added by a listener belongs to the next run.
    const Event<> completion = onCompleteFunc;
    onCompleteFunc.RemoveAll();
    showsEndAtFinish = false;
    // A follower whose startTag is not TagA does not run here, unless it is a group.
    if (next) next->Run(TWTag::TagA, /*mayRun*/ true);
    completion.Raise();
    // A listener that started this tween again keeps its new run, and that run's own finish actions.
    if (!IsAlive() || runningTween != finished) return;

    runningTween = TweenId::None;
    SetEnabled(false);
    if (param->disableOnFinish) Owner()->SetActive(false);
    if (param->destroyOnFinish) Destroy(Owner());
}

Ref<UITween> UITween::AddCallback(std::function<void()> action) {
    onCompleteFunc.Add(std::move(action));
    return this;
}

// With a delay of 0.1 and a duration of 0.2, a time of 0.2 seconds gives ratio 0.5. Without a
// duration the ratio jumps from 0 to 1 at the delay.
void UITween::SetTime(float seconds) {
    SetTimeRatio(Duration() > 0 ? Math::Clamp01((seconds - Delay()) / Duration()) : seconds >= Delay());
}

// Of the curves only a custom one is applied here; a named ease leaves the ratio linear in time.
void UITween::SetTimeRatio(float timeRatio) {
    const float ratio = UsesOwnCurve(*param) ? param->animationCurve.Evaluate(timeRatio) : timeRatio;
    SetVal(reverse ? 1 - ratio : ratio);
}

void UITweenGroup::Describe(Type<UITweenGroup>& type) { type.Field("tweens", &UITweenGroup::tweens); }

void UITweenGroup::SetAllTime(float seconds) {
    for (const Ref<UITween> tween : tweens) {
        // A member that has never run may not have looked up its components yet.
        tween->Init();
        tween->SetTime(seconds);
    }
}

void UITweenGroup::SetReverse(bool value) {
    for (const Ref<UITween> tween : tweens) tween->SetReverse(value);
}

bool UITweenGroup::IsTweening() const {
    return UITween::IsTweening() ||
           std::ranges::any_of(tweens, [](Ref<UITween> tween) { return tween && tween->IsTweening(); });
}

void UITweenGroup::Tween() {
    UITween::Tween();
    // Removing first keeps a single subscription when the group is restarted before it finishes.
    onCompleteFunc.Remove(this, &UITweenGroup::StartMembers);
    onCompleteFunc.Add(this, &UITweenGroup::StartMembers);
}

void UITweenGroup::StartMembers() {
    // The copy lets a member's start change the list during the loop. Objects that are switched
    // off are skipped, since Run would activate them.
    for (const Ref<UITween> tween : std::vector(tweens))
        if (tween && tween->Owner()->ActiveSelf()) tween->StartTween(startTag);
}
