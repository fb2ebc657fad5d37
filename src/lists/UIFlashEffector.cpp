/*
 * Plays an opening in which a tall, thin flash collapses to a square, a target widens and the
 * contents fade in. Show starts Play, which hands the elapsed time to SetPreview on each frame.
 * SetPreview works out the whole picture from that time alone and passes width and glow on through
 * SetTargetSize and SetGlow, which UIBarEffector applies to its target.
 */
#include "lists/UIFlashEffector.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/scene/Reflection.h"
#include "wire/MathV.h"

namespace {

constexpr float FLASH_S_WIDTH = 8, FLASH_S_HEIGHT = 2000, FLASH_E_SIZE = 120;

// The timeline, in seconds.
constexpr float FLASH_SMALLER_TIME = 0.3f;
// The glow and the widening start at 0.25, shortly before the flash has finished collapsing at
// 0.3.
constexpr float GLOW_START = 0.25f, GLOW_ALPHA_FADE_IN = 0.15f, GLOW_WIDTH_TIME = 0.3f;
constexpr float GlowFullFrom = 0.37f;
constexpr float CANVAS_START = 0.47f, CANVAS_TIME = 0.3f;

}  // namespace

REGISTER_COMPONENT(UIFlashEffector, Component);
REGISTER_COMPONENT(UIBarEffector, UIFlashEffector);

void UIFlashEffector::Describe(Type<UIFlashEffector>& type) {
    type.Field("canvasGroup", &UIFlashEffector::canvasGroup)
        .Field("flash", &UIFlashEffector::flash)
        .Field("minWidth", &UIFlashEffector::minWidth);
}

void UIFlashEffector::Show(float delay) {
    Owner()->SetActive(true);
    flash->Owner()->SetActive(true);
    // Keeps the flash invisible during the delay, until the first SetPreview.
    flash->SetColor(Color::White.WithAlpha(0));
    Start(Play(delay));
}

Routine UIFlashEffector::Play(float delay) {
    if (delay > 0) co_await RealSeconds(delay);
    // Unscaled time keeps the show running at its own pace when game time is slowed or paused.
    for (float elapsed = 0; elapsed < MAX_TIME; elapsed += Time::UnscaledDelta()) {
        SetPreview(elapsed);
        co_await NextFrame();
    }
    // The last frame in the loop falls short of MAX_TIME, so the end state is set explicitly.
    SetPreview(MAX_TIME);
    flash->Owner()->SetActive(false);
    AfterShowOff();
}

void UIFlashEffector::Hide(float delay) { Start(HideAfter(delay)); }

Routine UIFlashEffector::HideAfter(float delay) {
    if (delay > 0) co_await RealSeconds(delay);
    Owner()->SetActive(false);
}

void UIFlashEffector::SetPreview(float elapsed) {
    // Gives 0 before a phase starts and 1 after it ends; for a start of 0.25 and a length of 0.15,
    // 0.325 gives 0.5.
    const auto progress = [elapsed](float start, float length) { return Math::Clamp01((elapsed - start) / length); };
    const float collapsed = progress(0, FLASH_SMALLER_TIME);
    const float glow = progress(GLOW_START, GLOW_ALPHA_FADE_IN);
    const float contents = progress(CANVAS_START, CANVAS_TIME);

    flash->GetRect()->SetSizeDelta({Math::Lerp(FLASH_S_WIDTH, FLASH_E_SIZE, MathV::RATE_INC(collapsed)),
                                    Math::Lerp(FLASH_S_HEIGHT, FLASH_E_SIZE, MathV::RATE_DEC(collapsed))});
    // The flash fades out exactly as the glow's fade-in advances.
    flash->SetColor(Color::White.WithAlpha(1 - glow));
    SetTargetSize(MathV::RATE_INC(progress(GLOW_START, GLOW_WIDTH_TIME)));
    canvasGroup->SetAlpha(contents);
    // Past 0.37 the glow is full until the contents start at 0.47, then fades as they appear: at
    // 0.62 both stand at 0.5.
    SetGlow(elapsed > GlowFullFrom ? 1 - contents : glow);
}

void UIBarEffector::Describe(Type<UIBarEffector>& type) {
    type.Field("target", &UIBarEffector::target)
        .Field("tarGlow", &UIBarEffector::tarGlow)
        .Field("tarWidth", &UIBarEffector::tarWidth);
}

void UIBarEffector::AfterShowOff() { tarGlow->Owner()->SetActive(false); }

void UIBarEffector::SetTargetSize(float rateInc) {
    // From 20 to 220, a rate of 0.5 gives 120; a rate above 1 would go past tarWidth.
    target->GetRect()->SetWidth(Math::LerpUnclamped(minWidth, tarWidth, rateInc));
}

void UIBarEffector::SetGlow(float glowAlpha) {
    tarGlow->Owner()->SetActive(true);  // the end of the last show hid it
    tarGlow->SetColor(Color::White.WithAlpha(glowAlpha));
}
