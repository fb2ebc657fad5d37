#pragma once

#include <map>

#include "account/WorldMapContents.h"
#include "data/RemainTime.h"
#include "lobby/ContentBase.h"

class CanvasGroup;
class EarthModelViewer;
class ImageCaptured;
class RawImage;
class Text;
class TextFit;
class UITweenGroup;

/// The button of one mode on the world map: its picture, a line of fuel or time, a red dot and a lock.
class ContentButton {
public:
    ContentButton(EWorldMapContent type, Ref<SceneObject> root);

    void AddListener(std::function<void()> action) const;
    void SetText(const std::string& str) const;
    void SetImage(const std::string& assetName) const;
    float GetFontSize() const;
    void ShowText(bool show) const;
    /// A locked mode shows no dot, and is never enabled.
    void ShowAlarmIcon(bool show) const;
    void SetImageEnable(bool enable) const;

private:
    bool IsLocked() const;

    EWorldMapContent type;
    Ref<SceneObject> root;
    Ref<RawImage> image;
    Ref<Text> text;
    Ref<TextFit> textFit;
    Ref<SceneObject> alarmIcon, lockIcon;
};

/// The lobby's world-map tab, a hub with a button for each mode beyond the plain race. Its static operations are the
/// one place that knows how a mode opens; its level and name it shares with the account.
class ContentWorldMap : public ContentBase, public WorldMapContents {
public:
    using EWorldMapContent = ::EWorldMapContent;

    static void Describe(Type<ContentWorldMap>& type);
    static void OpenPage(EWorldMapContent content);

    void StartPage() override;
    void EndPage() override;
    /// Ends the opening animation at once.
    void FastShow();
    /// The buttons have come in.
    bool ready() const { return _ready; }

    static inline Ref<ContentWorldMap> obj;

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnActivate() override;
    void OnDeactivate() override;

    Routine FadeInButtons();
    Routine FadeInBlur();
    Routine TurnGlobe();
    Routine RefreshContentInfo();
    void RefreshTimes();
    void RefreshButtons();
    void RefreshWGPPicture();

    static void SetFuel(const ContentButton& btn, int16_t val, int16_t max);
    static void SetRemainTime(const ContentButton& btn, RemainTime::Type rtType, bool show);
    static void SetRemainTime(Ref<TextFit> text, RemainTime::Type rtType, bool show);
    void SetGPFuel();
    void SetNPVPFuel();
    void SetWGPFuel();
    void SetGPAlarmIcon();

    Ref<EarthModelViewer> earthModelViewer;  ///< Optional.
    Ref<ImageCaptured> blur;
    Ref<UITweenGroup> tweenGroup;
    Ref<CanvasGroup> canvasGroup;
    std::map<EWorldMapContent, ContentButton> dicContentBtn;
    Ref<TextFit> wgpRemainTime;
    Ref<Text> wgpRemainTimeDesc, gpReward;
    Ref<SceneObject> partTimeReward;
    int16_t prevWGPID = -1;
    bool _ready = false;
    RoutineHandle buttonFade, blurFade;
};
