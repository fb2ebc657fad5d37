/*
 * Plays the opening movie and times the logo, the progress box and the background by its position,
 * or by plain delays when there is no movie. StartLogo waits for one position after another and
 * finally releases the movie, while CheckSkip runs beside it and may move the position forward.
 * Because waits ask IsVideoBefore, a movie that stops or fails lets them all pass instead of
 * holding up the start-up.
 */
#include "account/AccountOption.h"
#include "data/LocalSetting.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/effects/MoviePlayer.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RectTransform.h"
#include "startup/AppSetting.h"
#include "startup/Audio.h"
#include "startup/PageLauncher.h"
#include "startup/VersionUpdater.h"
#include "ui/tween/Tweens.h"

namespace {

constexpr const char* videoFile = "CinderVault.Opening.NoLogo.mp4";
constexpr float videoHeightPerWidth = 1.7777778f;

// Positions in the movie, in milliseconds.
constexpr int progressBoxAt = 8000;
// A skip begun at the last moment, 12699, reaches the flash's peak half a second later at about
// 13199, which is skipTo, so the cut does not throw the movie noticeably back.
constexpr int lastSkipBefore = 12700;
constexpr int skipTo = 13199;
constexpr int logoAt = 14000;
constexpr int backgroundAt = 59000;

// The background's shader doubles its tint.
constexpr float fullTint = 0.5f;
// From 0 to the full tint of 0.5 the fade takes 2.5 seconds.
constexpr float tintPerSecond = 0.2f;

constexpr float versionDelaySeconds = 4;

}  // namespace

void PageLauncher::LoadVideo() {
    scrMedia->Load(videoFile);
    Start(_MediaVolumeSetting());
    // On a screen of 1080 by 1920 the width is 1.125 and the height 2. With longHeight set, the
    // scale already on the object is kept.
    const float width = 2 * Screen::Size().x / Screen::Size().y;
    if (!AppSetting::longHeight) scrMedia->Owner()->SetLocalScale({width, width * videoHeightPerWidth, 1});
}

/// The movie's sound is music, and plays at the music's volume once the player has made its source.
Routine PageLauncher::_MediaVolumeSetting() {
    // Looks again each frame until the source exists, and gives up when ReleaseVideo clears
    // scrMedia.
    for (; scrMedia; co_await NextFrame()) {
        if (const Ref<AudioSource> sound = scrMedia->GetComponent<AudioSource>()) {
            const float volume = LocalSetting::GetFloat(LSType::AccountOpt_Music, AccountOption::DEFAULT_MUSIC);
            sound->volume = volume;
            scrMedia->SetVolume(volume);
            co_return;
        }
    }
}

// False for a missing, stopped or failed movie as well as for one past the position. With the
// movie halted at 5000, a wait for 14000 therefore ends at once.
bool PageLauncher::IsVideoBefore(int milliseconds) const {
    return scrMedia && scrMedia->State() == MovieState::Playing && scrMedia->PositionMilliseconds() < milliseconds;
}

// May be called twice: StartLogo and OnDispose both do. Clearing the reference also ends the
// volume routine and makes IsVideoBefore false.
void PageLauncher::ReleaseVideo() {
    if (!scrMedia) return;
    scrMedia->Stop();
    scrMedia->Unload();
    scrMedia->DeleteTexture();
    scrMedia = nullptr;
}

Routine PageLauncher::StartLogo() {
    const auto until = [this](int milliseconds) { return Until([=, this] { return !IsVideoBefore(milliseconds); }); };
    Log::Info("StartLogo : {}", EnumName(scrMedia->State()));
    // Before Play the movie is not playing, so without this wait every position below would count
    // as passed.
    co_await Until([this] { return videoStarted; });
    co_await until(progressBoxAt);
    progressBox.tweenGroup->StartTween(TWTag::TagA);
    co_await until(logoAt);
    logo->SetEnabled(true);
    co_await until(backgroundAt);
    co_await FadeInBackground();
    // Only after the background has faded in fully, so that no gap shows where the movie was.
    ReleaseVideo();
    videoRenderer->SetEnabled(false);
    VersionUpdater::wwwPriority = WebRequest::Priority::High;
}

// Here the background comes first: 2.5 seconds of fade, the logo 1.5 seconds later, and the
// progress box half a second after that.
Routine PageLauncher::StartLogoNoVideo() {
    co_await FadeInBackground();
    co_await RealSeconds(1.5f);
    logo->SetEnabled(true);
    co_await RealSeconds(0.5f);
    progressBox.tweenGroup->StartTween(TWTag::TagA);
    VersionUpdater::wwwPriority = WebRequest::Priority::High;
}

Routine PageLauncher::FadeInBackground() {
    background->SetActive(true);
    const MaterialPtr material = background->GetComponent<Renderer>()->OwnMaterial();
    for (float alpha = 0; alpha < fullTint;) {
        // The clamp makes the last step land exactly on the full tint, which ends the loop.
        alpha = std::min(fullTint, alpha + tintPerSecond * Time::Delta());
        material->SetColor("_TintColor", {fullTint, fullTint, fullTint, alpha});
        co_await NextFrame();
    }
}

Routine PageLauncher::CheckSkip() {
    co_await Until([this] { return videoStarted; });
    // A press counts only while no page is open, so a tap on a message box does not skip the
    // movie.
    co_await Until(
        [this] { return !IsVideoBefore(lastSkipBefore) || (Input::PointerPressed() && GetPageCount() == 0); });
    // Asked again because the wait ends for a press and for a passed position alike.
    if (IsVideoBefore(lastSkipBefore)) co_await Skip();
}

/// The cut hides at the peak of a white flash.
Routine PageLauncher::Skip() {
    constexpr float peakSeconds = 0.5f;
    // Done before the object is activated, so a player who has turned sound off does not hear the
    // flash.
    if (LocalSetting::GetFloat(LSType::AccountOpt_Sound, AccountOption::DEFAULT_SOUND) <= 0)
        pauseImage->GetComponent<AudioSource>()->SetEnabled(false);
    pauseImage->Owner()->SetActive(true);
    for (float seconds = 0; seconds < 2 * peakSeconds;) {
        const bool beforePeak = seconds < peakSeconds;
        seconds += Time::UnscaledDelta();
        // Rises and falls in a straight line: 0.5 at 0.25 seconds, 1 at 0.5 and 0 at 1. The max
        // catches a last frame that overshoots the end.
        pauseImage->SetColor(Color::White.WithAlpha(std::max(0.f, 1 - std::abs(seconds / peakSeconds - 1))));
        // True in just one frame, the one that crosses the peak, even if a long frame goes from
        // 0.4 to 1.1 seconds. Movie and music are moved together, to 13199 milliseconds and 13.2
        // seconds.
        if (beforePeak && seconds >= peakSeconds) {
            scrMedia->Seek(skipTo);
            Audio::SetMusicTime(SKIP_TIME);
        }
        co_await NextFrame();
    }
    pauseImage->Owner()->SetActive(false);
}

Routine PageLauncher::SetVersion() {
    co_await Until(VersionUpdater::ready);
    version->SetText("CINDER VAULT  v" + VersionUpdater::curApkVerStr());
    co_await Seconds(versionDelaySeconds);
    UITweenAlpha::Start(version->Owner(), 0, 1, TWParam::New(1)->Curve(TWCurve::CurveLevel2));
}

Routine PageLauncher::_SafeAreaFit(float safeBottomRate) {
    co_await NextFrame();
    // Both corners of the anchor are the same point, so the elements keep their size and only move
    // up with the inset.
    const Vector2 anchor{0.5f, safeBottomRate};
    for (const Ref<RectTransform> rect : {version->GetRect(), progressBox.root->GetRect()})
        rect->SetAnchors(anchor, anchor);
}
