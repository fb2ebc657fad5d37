/*
 * Small independent components that drive an image, a text or a material from time, a rate or a
 * position. UISpecular plays once and destroys its own object; UITileAnimation, FPSChecker and
 * BlurBumpLightDir work frame by frame; CalcTextureUV works on activation; UVOffset and FillRound
 * change only when their rate is set. They share no state with each other.
 */
#include "ui/widgets/SmallWidgets.h"

#include "engine/canvas/Image.h"
#include "engine/canvas/Sprite.h"
#include "engine/canvas/Text.h"
#include "engine/platform/Application.h"
#include "engine/render/Material.h"
#include "engine/scene/Reflection.h"
#include "wire/MathV.h"

REGISTER_COMPONENT(UISpecular, Component);
REGISTER_COMPONENT(UITileAnimation, Component);
REGISTER_COMPONENT(UVOffset, Component);
REGISTER_COMPONENT(FillRound, Component);
REGISTER_COMPONENT(CalcTextureUV, Component);
REGISTER_COMPONENT(FPSChecker, Component);
REGISTER_COMPONENT(BlurBumpLightDir, Component);

namespace {

Ref<Image> FindSlotBack(const SceneObject& slot) {
    for (const Ref<Image> image : slot.GetComponentsInChildren<Image>())
        if (image->GetSprite() && image->GetSprite()->name.starts_with("SlotBack")) return image;
    return {};
}

Ref<SceneObject> FindDeep(const SceneObject& object, std::string_view name) {
    if (object.Name() == name) return &object;
    for (const auto& child : object.OwnedChildren())
        if (const auto found = FindDeep(*child, name)) return found;
    return {};
}

}  // namespace

void UISpecular::Describe(Type<UISpecular>& type) {
    type.Field("slot", &UISpecular::slot)
        .Field("edgeAdditional", &UISpecular::edgeAdditional)
        .Field("imgMask", &UISpecular::imgMask);
    type.Field("trSpecular", &UISpecular::trSpecular).Field("specular", &UISpecular::specular);
}

void UISpecular::OnBegin() {
    const Ref<Image> back = FindSlotBack(*slot);
    if (!back) {
        Log::Error("Can not found SlotBack");
        return Destroy(Owner());
    }
    imgMask->SetSprite(back->GetSprite());
    // Comes before the placing below, because anchored position and size delta are relative to the
    // parent.
    EnterSlot();
    GetRect()->SetAnchoredPosition(Vector2::Zero);
    GetRect()->SetSizeDelta(back->GetRect()->Size() + Vector2::One * edgeAdditional);
    if (back->GetSprite()->name.ends_with("Hex")) trSpecular->SetLocalScale(Vector3::One);
    Start(Sweep());
}

void UISpecular::EnterSlot() {
    const Ref<SceneObject> frame = FindDeep(*slot, "Selected");
    Owner()->SetParent(frame ? frame->Parent() : slot);
    // Taking the frame's index pushes the frame one up: with the frame at 2, the shine gets 2 and
    // the frame 3, so the frame is drawn over the shine.
    frame ? Owner()->SetSiblingIndex(frame->SiblingIndex()) : Owner()->SetAsLastSibling();
}

Routine UISpecular::Sweep() {
    for (float seconds = 0; seconds < DURATION;) {
        // Stops exactly at DURATION, so the last step shows rate 1 at any frame rate.
        seconds = std::min(DURATION, seconds + Time::UnscaledDelta());
        const float rate = seconds / DURATION;
        const float shown = Math::LerpUnclamped(1, 0.1f, MathV::RATE_INC(rate));
        trSpecular->SetLocalEulerAngles({0, 0, Math::LerpUnclamped(90, -180, MathV::RATE_DEC(rate))});
        // A window round the middle of the texture: as it shrinks from 1 to 0.1, the picture grows
        // tenfold.
        specular->SetUvRect({0.5f - shown / 2, 0.5f - shown / 2, shown, shown});
        co_await NextFrame();
    }
    Destroy(Owner());
}

void UITileAnimation::Describe(Type<UITileAnimation>& type) {
    type.Field("numWidth", &UITileAnimation::numWidth).Field("numHeight", &UITileAnimation::numHeight);
    type.Field("timeGap", &UITileAnimation::timeGap).Field("image", &UITileAnimation::image);
}

void UITileAnimation::Tick() {
    elapsed += Time::UnscaledDelta();
    if (elapsed < timeGap || numWidth < 1 || numHeight < 1) return;
    elapsed -= timeGap;
    idx = (idx + 1) % (numWidth * numHeight);
    const float width = 1.f / numWidth, height = 1.f / numHeight;
    // v grows upward, so rows are counted down from 1: on a sheet 4 wide and 2 high, idx 5 is
    // column 1 of row 1 and reads from (0.25, 0).
    image->SetUvRect({width * (idx % numWidth), 1 - height * (idx / numWidth + 1), width, height});
}

void UVOffset::Describe(Type<UVOffset>& type) {
    type.Field("img", &UVOffset::img)
        .Field("start", &UVOffset::start)
        .Field("end", &UVOffset::end)
        .Operation("SetRate", &UVOffset::SetRate);
}

void UVOffset::SetRate(float rate) {
    const Vector2 corner = Vector2::LerpUnclamped(start, end, rate);
    img->SetUvRect({corner.x, corner.y, img->UvRect().width, img->UvRect().height});
}

void FillRound::Describe(Type<FillRound>& type) {
    type.Field("image", &FillRound::image).Field("clockwise", &FillRound::clockwise);
    type.Operation("SetRate", &FillRound::SetRate).Operation("SetRateSimple", &FillRound::SetRateSimple);
}

void FillRound::SetRate(float rate) {
    // Rates 0.25 and 0.75 both fill half. The direction flips at 0.5, when the fill is complete,
    // so its moving edge keeps going the same way while it opens.
    const bool isClosing = rate < 0.5f;
    image->SetFillAmount(2 * (isClosing ? rate : 1 - rate));
    image->SetFillClockwise(isClosing == clockwise);
}

void FillRound::SetRateSimple(float rate) { image->SetFillAmount(rate); }

void CalcTextureUV::Describe(Type<CalcTextureUV>& type) {
    type.Field("target", &CalcTextureUV::target).Field("pos", &CalcTextureUV::pos);
}

void CalcTextureUV::OnActivate() {
    // The pivot goes first, since the position then places it. After this pos covers the same spot
    // as this image, but is measured inside the target.
    pos->SetPivot(GetRect()->Pivot());
    pos->Owner()->SetPosition(Owner()->Position());
    pos->SetWidth(GetRect()->Width());
    pos->SetHeight(GetRect()->Height());

    const Rect whole = target->UvRect();
    const Vector2 uvPerUnit(whole.width / target->GetRect()->Width(), whole.height / target->GetRect()->Height());
    // Counted from the target's lower left corner, where pos needs its anchor. A target 200 wide
    // that shows u 0 to 1 has 0.005 per unit, so a left edge at 50 reads u 0.25.
    const Vector2 corner = whole.Min() + Vector2::Scale(pos->AnchoredPosition() + pos->LocalRect().Min(), uvPerUnit);
    GetComponent<RawImage>()->SetUvRect(Rect::FromCorners(corner, corner + Vector2::Scale(pos->Size(), uvPerUnit)));
}

void FPSChecker::Describe(Type<FPSChecker>& type) { type.Field("ui", &FPSChecker::ui); }

void FPSChecker::Tick() {
    constexpr float Smoothing = 0.01f, CappedRate = 60;
    // Each frame moves the average by a hundredth of the difference: from 1/60, one frame that is
    // 0.1 seconds longer adds 0.001, which shows as 56fps.
    deltaTime += (Time::UnscaledDelta() - deltaTime) * Smoothing;
    if (!ui) return;
    const int rate =
        Math::TruncateToInt(Application::TargetFrameRate() > 0 ? std::min(1 / deltaTime, CappedRate) : 1 / deltaTime);
    if (std::exchange(lastFPS, rate) != rate) ui->SetText(fmt::format("{}fps", rate));
}

void BlurBumpLightDir::Describe(Type<BlurBumpLightDir>& type) {
    type.Field("target", &BlurBumpLightDir::target).Field("ambient", &BlurBumpLightDir::ambient);
}

void BlurBumpLightDir::LateTick() {
    const MaterialPtr& material = target->GetMaterial();
    if (!material) return;
    const Vector3 dir = target->Owner()->InverseTransformDirection(Owner()->Forward());
    material->SetVector("_LightDir", {-dir.x, -dir.y, dir.z, 1});
    // Sent only on a change. Without a material the return above leaves ambientLastSet alone, so
    // the value is still sent once there is one.
    if (std::exchange(ambientLastSet, ambient) != ambient) material->SetFloat("_Ambient", ambient);
}
