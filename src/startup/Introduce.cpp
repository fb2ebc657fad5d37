/*
 * Runs the opening of the game as one routine: the agreement page if it has not been accepted,
 * then the logo, then the next scenes. Run waits on the page by watching whether it is active, and
 * the On... handlers change that state, so closing the page is what lets the logo begin. The
 * agreement's texts are loaded in OnCreate, ahead of the routine.
 */
#include "startup/Introduce.h"

#include "data/LocalSetting.h"
#include "data/STR.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Sprite.h"
#include "engine/core/Device.h"
#include "engine/core/Preferences.h"
#include "engine/core/Settings.h"
#include "engine/render/Camera.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scenes.h"
#include "lists/UIEnabler.h"
#include "startup/TKPlugin.h"
#include "ui/Page.h"
#include "ui/SceneOrder.h"

REGISTER_COMPONENT(Introduce, Component);

namespace {

// The first two are also positions in `objAgreeSelects`; the third is only an argument that stands
// for all marks.
constexpr int termsMark = 0, privacyMark = 1, allMark = 2;
constexpr Color agreementBackground{0, 32 / 255.f, 48 / 255.f, 0};
constexpr Color logoBackground{252 / 255.f, 252 / 255.f, 252 / 255.f, 0};
constexpr float logoHoldSeconds = 1;
constexpr float logoFadePerSecond = 2;

}  // namespace

void Introduce::Describe(Type<Introduce>& type) {
    type.Order(sceneSingletonOrder)  // ahead of the labels, which look their texts up when they are created
        .Field("objAgreement", &Introduce::objAgreement)
        .Field("btnAgree", &Introduce::btnAgree)
        .Field("objAgreeSelects", &Introduce::objAgreeSelects)
        .Field("objConfirmMsgBox", &Introduce::objConfirmMsgBox)
        .Field("listLangPermission", &Introduce::listLangPermission)
        .Field("imgGoogle", &Introduce::imgGoogle)
        .Field("spGoogle", &Introduce::spGoogle)
        .Field("objCanvas", &Introduce::objCanvas);
    type.Operation("OnSelectAgree", &Introduce::OnSelectAgree)
        .Operation("OnAllowAgree", &Introduce::OnAllowAgree)
        .Operation("OnCloseAgree", &Introduce::OnCloseAgree)
        .Operation("OnOpenURL", &Introduce::OnOpenURL);
}

// The marks are cleared here to match the agree button, which AskForAgreement shows disabled.
void Introduce::OnCreate() {
    if (const auto texts = AgreementTexts())
        Start(STR::Init(/*asyncLoad*/ false, {texts}, nullptr, nullptr, /*fillColorMapper*/ false));
    for (const Ref<SceneObject> mark : objAgreeSelects) mark->SetActive(false);
    Page::InitCanvasScaler(objCanvas);
}

// The system's language wins as soon as it is found, with English as the fallback. An entry
// without texts is skipped, so a wanted language with an empty entry also falls back. With
// neither, the answer is null and OnCreate loads nothing.
std::shared_ptr<TextAsset> Introduce::AgreementTexts() const {
    const NatCode wanted = Languages::GetBestNatCodeBySystemLanguage();
    std::shared_ptr<TextAsset> english;
    for (const LanguageLoc& language : listLangPermission) {
        if (language.textAssets.empty()) continue;
        if (language.natCode == wanted) return language.textAssets.front();
        if (language.natCode == NatCode::English) english = language.textAssets.front();
    }
    return english;
}

void Introduce::OnBegin() {
    Languages::InitNatCode();
    Start(Run());
}

Routine Introduce::Run() {
    co_await NextFrame();
    co_await AskForAgreement();
    Camera::Main()->background = logoBackground;
    co_await PlayLogo();

    // Additive, so that this scene stays and the logo can still be held and faded.
    Scenes::Load("VersionUpdater", SceneMode::Additive);
    TKPlugin::Create();
    co_await RealSeconds(logoHoldSeconds);

    co_await FadeLogoOut();
    Scenes::Load("Launcher");
}

Routine Introduce::AskForAgreement() {
    if (LocalSetting::GetInt(LSType::AllCheckAgreement, 0) == 1) co_return;
    Camera::Main()->background = agreementBackground;
    objAgreement->SetActive(true);
    UIEnabler::Set(btnAgree, false);
    // OnCloseAgree ends this wait, not OnAllowAgree, which leaves the page up under the
    // confirmation.
    co_await Until([this] { return !objAgreement->ActiveSelf(); });
}

Routine Introduce::PlayLogo() {
    // Starts full, so the first picture shows without delay.
    float timer = TIME_GAP;
    for (size_t shown = 0; shown < spGoogle.size();) {
        if (timer >= TIME_GAP) {
            imgGoogle->SetSprite(spGoogle[shown++]);
            imgGoogle->SetEnabled(true);
            // Subtracted rather than set to zero, to carry the excess over. With a gap of 0.1 and
            // frames of 0.04, the next picture comes at 0.12 and 0.02 is kept. A slow frame still
            // shows just one picture, so none is skipped.
            timer -= TIME_GAP;
        }
        timer += Time::UnscaledDelta();
        co_await NextFrame();
    }
}

Routine Introduce::FadeLogoOut() {
    for (float alpha = 1; alpha > 0;) {
        // The lower bound makes the last step land on exactly 0, which is still drawn. At 2 per
        // second the fade takes half a second.
        alpha = std::max(0.f, alpha - logoFadePerSecond * Time::Delta());
        imgGoogle->SetColor(Color::White.WithAlpha(alpha));
        co_await NextFrame();
    }
}

// Single marks toggle, while the mark for all only switches on. Agreeing needs both marks: 0 alone
// leaves the button off, 1 then enables it, and 0 again disables it. An index beyond the list
// throws.
void Introduce::OnSelectAgree(int index) {
    if (index == allMark) {
        for (const Ref<SceneObject> mark : objAgreeSelects) mark->SetActive(true);
    } else {
        const Ref<SceneObject> mark = objAgreeSelects.at(index);
        mark->SetActive(!mark->ActiveSelf());
    }
    UIEnabler::Set(btnAgree, objAgreeSelects[termsMark]->ActiveSelf() && objAgreeSelects[privacyMark]->ActiveSelf());
}

void Introduce::OnAllowAgree() {
    LocalSetting::SetInt(LSType::AllCheckAgreement, 1);
    // Written out at once, so a player who quits before closing the confirmation is not asked
    // again.
    Preferences::Save();
    objConfirmMsgBox->SetActive(true);
}

void Introduce::OnCloseAgree() {
    objConfirmMsgBox->SetActive(false);
    objAgreement->SetActive(false);
}

// Any index other than that of the terms opens the privacy page.
void Introduce::OnOpenURL(int index) {
    const Settings& settings = Settings::Current();
    Device::OpenAddress(index == termsMark ? settings.termsUrl : settings.privacyUrl);
}
