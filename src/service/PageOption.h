#pragma once

#include "account/AccountOption.h"
#include "ui/Page.h"

class AudioSource;
class Button;
class Graphic;
class RawImage;
class Slider;
class Text;
class UIButton;
class UIEltTalkBalloon;
class UIList;

/// The volumes, the profile picture and the download of the remaining tracks. Each other option is an `OptionElt`.
class PageOption : public Page {
public:
    static void Describe(::Type<PageOption>& type);

    void OnMusicVolumeChanged();
    void OnSoundVolumeChanged();
    void ShowProfileList();
    void ShowLanguageList();
    void OnReqTrkDownload();

protected:
    void OnBegin() override;

private:
    void _change_profile();
    void CheckTrackDownload();
    Routine PlaySample();

    Ref<RawImage> profileImg;
    Ref<UIEltTalkBalloon> profileListBalloon;
    Ref<AudioSource> asSoundVolumeListener;
    Ref<Text> txtMusicVolume, txtSoundVolume;
    Ref<Graphic> imgMusicVolume, imgSoundVolume;
    Ref<Slider> sldMusicVolume, sldSoundVolume;
    Ref<Text> txtTrackDownload;
    Ref<Graphic> imgTrkDownload;
    Ref<Button> btnTrkDownload;
    Ref<UIButton> uibtnTrkDownload;
    float timeToListener = 0;  ///< Seconds that the sample of the effects' volume still plays.
};

/// One option. Its choices are the rows of the child "Options", whose ids are the option's values.
class OptionElt : public Component {
public:
    static void Describe(Type<OptionElt>& type);

    void OnChangeOption(int64_t val);
    /// Keeps the quality within what the device can carry.
    void CheckGraphicQuaily();

private:
    void OnCreate() override;
    void OnBegin() override;

    AccountOption::EType eType = AccountOption::EType::Graphic;
    Ref<Text> textSelected;
    Ref<UIList> optionList;
};
