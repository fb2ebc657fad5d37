/*
 * Carries the player's settings between the controls and the account: a slider's volume is stored,
 * shown and handed to the running audio, and an option element writes the id of the chosen row
 * back to the stored options. OnBegin fills the controls from the stored values, and the handlers
 * bound in Describe take over from there. Two things outlast a single call: the routine that plays
 * a sample of the effects' volume, steered by a shared countdown, and the track download, whose
 * callback refreshes the download button.
 */
#include "service/PageOption.h"

#include <fmt/format.h>

#include <cmath>

#include "account/AccountDataProfile.h"
#include "account/AccountDataServices.h"
#include "data/STR.h"
#include "engine/audio/AudioSource.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Time.h"
#include "engine/scene/Reflection.h"
#include "lists/InfoRows.h"
#include "lists/UIEltTalkBalloon.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "service/PageLanguageList.h"
#include "startup/AppSetting.h"
#include "startup/Audio.h"
#include "startup/TKPlugin.h"
#include "startup/TrackDownloader.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"
#include "ui/PageMgr.h"
#include "ui/widgets/UIButton.h"

REGISTER_COMPONENT(PageOption, Page);
REGISTER_COMPONENT(OptionElt, Component);

namespace {

using EType = AccountOption::EType;

constexpr float LowestAudibleVolume = 0.1f;
constexpr float SampleSeconds = 2;
constexpr float WholeMegabytesFrom = 10;

/// Stores and shows the slider's volume.
float TakeVolume(EType kind, Slider& slider, Text& readout, Graphic& icon) {
    // Anything under 0.1 snaps to silence: 0.07 becomes 0 and reads "0%", while 0.1 stays and
    // reads "10%". The slider is moved without notice because the change handlers call this
    // function, and a notice could enter them again.
    if (slider.Value() < LowestAudibleVolume) slider.SetValueWithoutNotice(0);
    const float volume = slider.Value();
    AccountData::Option()->SetVolume(kind, volume);
    const Color color = Color::Rgb(volume > 0 ? 0x75dd00 : 0xffa400);
    readout.SetText(fmt::format("{}%", std::lround(volume * 100)));
    readout.SetColor(color);
    icon.SetColor(color);
    return volume;
}

}  // namespace

void PageOption::Describe(::Type<PageOption>& type) {
    type.Field("profileImg", &PageOption::profileImg)
        .Field("profileListBalloon", &PageOption::profileListBalloon)
        .Field("asSoundVolumeListener", &PageOption::asSoundVolumeListener)
        .Field("txtMusicVolume", &PageOption::txtMusicVolume)
        .Field("txtSoundVolume", &PageOption::txtSoundVolume)
        .Field("imgMusicVolume", &PageOption::imgMusicVolume)
        .Field("imgSoundVolume", &PageOption::imgSoundVolume)
        .Field("sldMusicVolume", &PageOption::sldMusicVolume)
        .Field("sldSoundVolume", &PageOption::sldSoundVolume)
        .Field("txtTrackDownload", &PageOption::txtTrackDownload)
        .Field("imgTrkDownload", &PageOption::imgTrkDownload)
        .Field("btnTrkDownload", &PageOption::btnTrkDownload)
        .Field("uibtnTrkDownload", &PageOption::uibtnTrkDownload)
        .Operation("OnMusicVolumeChanged", &PageOption::OnMusicVolumeChanged)
        .Operation("OnSoundVolumeChanged", &PageOption::OnSoundVolumeChanged)
        .Operation("ShowProfileList", &PageOption::ShowProfileList)
        .Operation("ShowLanguageList", &PageOption::ShowLanguageList)
        .Operation("OnReqTrkDownload", &PageOption::OnReqTrkDownload);
}

void PageOption::OnBegin() {
    Page::OnBegin();
    // The event covers later changes, so the current picture needs the direct call that follows.
    BroadCaster::OnChangeProfileImg.Add(this, &PageOption::_change_profile);
    _change_profile();
    sldMusicVolume->SetValue(AccountData::Option()->getMusicVolume());
    sldSoundVolume->SetValue(AccountData::Option()->getSoundVolume());
    CheckTrackDownload();
}

void PageOption::OnMusicVolumeChanged() {
    const float volume = TakeVolume(EType::Music, *sldMusicVolume, *txtMusicVolume, *imgMusicVolume);
    // The volume is stored and shown by now, so the setting is kept even when there is no audio
    // object to apply it to.
    if (!Audio::single) return;
    Audio::single->musicVolume = volume;
    if (volume == 0) {
        Audio::StopMusic();
    } else if (!Audio::IsMusicPlaying()) {
        // At volume 0 the music was stopped, so coming up from there starts it anew; while it
        // plays, adjusting the source is enough.
        Audio::PlayMusic("sunnyday", /*loop*/ true);
    } else {
        Audio::single->asMusic->volume = volume;
    }
}

void PageOption::OnSoundVolumeChanged() {
    const float volume = TakeVolume(EType::Sound, *sldSoundVolume, *txtSoundVolume, *imgSoundVolume);
    if (!Audio::single) return;
    Audio::single->soundVolume = volume;
    // Each change sets the countdown back to 2 seconds, but a routine starts only if the old
    // countdown had run out. Dragging the slider thus prolongs one sample instead of starting
    // several.
    if (std::exchange(timeToListener, SampleSeconds) <= 0) Start(PlaySample());
}

Routine PageOption::PlaySample() {
    asSoundVolumeListener->SetEnabled(true);
    while (timeToListener > 0) {
        asSoundVolumeListener->volume = AccountData::Option()->getSoundVolume() * std::min(1.0f, timeToListener);
        co_await NextFrame();
        timeToListener = std::max(0.0f, timeToListener - Time::UnscaledDelta());
    }
    asSoundVolumeListener->SetEnabled(false);
}

void PageOption::ShowProfileList() { profileListBalloon->Show(); }

void PageOption::ShowLanguageList() { PageMgr::Add<PageLanguageList>(); }

void PageOption::_change_profile() {
    UIEltBase::SetProfile(profileImg, AccountData::ProfileURL());
    profileListBalloon->Hide(/*immediately*/ false);
}

void PageOption::OnReqTrkDownload() {
    int count = 0;
    float megabytes = 0;
    // The call demands a count and a size, which are not used here. The callback looks the page up
    // afresh instead of capturing it, as the page may be gone by then.
    TrackDownloader::ContinueOrDownloadAll(/*downloadTrk*/ true, count, megabytes, [] {
        if (const auto page = Obj<PageOption>()) page->CheckTrackDownload();
    });
}

void PageOption::CheckTrackDownload() {
    int count = 0;
    float megabytes = 0;
    // With downloadTrk false the call serves as a query: the result decides between the two looks
    // of the button, and the count and size go into the text.
    const bool remains = TrackDownloader::ContinueOrDownloadAll(/*downloadTrk*/ false, count, megabytes, {});
    // Below 10 megabytes one decimal is kept, so 3.4 stays 3.4, while 25.3 is shown as 25.
    const std::string size = STR::Fixed(megabytes, megabytes < WholeMegabytesFrom ? 1 : 0);
    txtTrackDownload->SetText(remains ? STR::Get("UI_0521", STR::Grouped(count), size) : STR::Get("UI_0540"));
    txtTrackDownload->SetColor(remains ? Color::White : Color::Rgb(0x606060));
    imgTrkDownload->SetColor(Color::Rgb(remains ? 0xe9490b : 0xd2d2d2));
    btnTrkDownload->SetEnabled(remains);
    if (!remains) uibtnTrkDownload->SetEnabled(false);
}

void OptionElt::Describe(Type<OptionElt>& type) {
    type.Field("eType", &OptionElt::eType).Field("textSelected", &OptionElt::textSelected);
}

void OptionElt::OnCreate() {
    // The child is optional. Without it optionList stays empty, and OnBegin leaves the element
    // alone.
    if (const auto options = Any::Child(Owner(), "Options", false)) optionList = options->GetComponent<UIList>();
    if (eType == EType::Language) textSelected->SetText(UIEltLanguageInfo::NameOf(Languages::curNatCode));
}

void OptionElt::OnBegin() {
    if (!optionList) return;
    // The stored value doubles as the id of the selected row. This has to come before the quality
    // check, which reads the selection and the rows.
    optionList->SetBuiltIn([this](int64_t val) { OnChangeOption(val); }, AccountData::Option()->GetValue(eType));
    CheckGraphicQuaily();
}

void OptionElt::CheckGraphicQuaily() {
    // For the other options a row's id has nothing to do with the device's tier, so they must not
    // be clamped by it.
    if (eType != EType::Graphic) return;
    const int tier = ToInt(AppSetting::resolutionLevel);
    if (optionList->GetSelectedID() > tier) optionList->SelectElt(tier);
    for (const int quality : {AccountOption::MID, AccountOption::HIGH})
        UIEnabler::Set(optionList->GetElt(quality), quality <= tier && !AppSetting::lowMemory);
}

void OptionElt::OnChangeOption(int64_t val) {
    // Choosing the current value again neither writes it nor calls the plugin.
    if (val == AccountData::Option()->GetValue(eType)) return;
    AccountData::Option()->SetValue(eType, static_cast<uint8_t>(val));
    if (eType == EType::Push) TKPlugin::OnAdSdkPushService(val == AccountOption::ON);
}
