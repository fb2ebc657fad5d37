#pragma once

#include "lists/UIListSlideManager.h"
#include "ui/Page.h"

class RawImage;
class Text;
class UIButton;
class UIEltDictCar;
class UIEltDictTrack;
class UIEltTalkBalloon;
class UIEltTrackMap;
class UIList;

namespace Tolvenmark {
struct VDictSupportPoliceInfo;
struct VPoliceInfo;
}  // namespace Tolvenmark

/// The police's chase stages, each opened by a star on the one before, with a detail under the chosen stage from
/// which it is started or swept. A cool-down after each chase holds both.
class PageSupportPolice : public Page {
public:
    static constexpr float BLOCK_TEXT_HEIGHT = 40;

    static void Describe(::Type<PageSupportPolice>& type);

    void OnSelectCar();
    void OnSweepRace();
    void SweepRace();
    /// The car choice is in: it takes the open stage, or the one whose start was tapped once this page has gone.
    static void AddedSelectCar(int16_t tapped);

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnDispose() override;

    float ShowPanelFucn(int64_t id);
    void HidePanelFucn(int64_t id);
    Routine RefreshRemainTime();
    const Tolvenmark::VDictSupportPoliceInfo* OpenStage() const;

    Ref<UIListSlideManager> slideMgr;
    Ref<UIList> levelList;
    Ref<UIEltTalkBalloon> talkBalloon;
    Ref<SceneObject> block;
    Ref<Text> remainTime;
    Ref<RectTransform> rtDetail;
    Ref<UIEltTrackMap> trackMap;
    Ref<UIEltDictCar> escapeCarIcon;
    Ref<Text> escapeCarName;
    Ref<RawImage> escapeCarNpc;
    Ref<UIList> rewardList;
    Ref<UIButton> btnSweep;
    Ref<Text> desc;
};

/// One chase stage: its track, and its stars once it is open.
class UIEltSupportPolice : public UIEltSlide {
public:
    int64_t GetID() const override;
    void SetObj(const ListItem& obj) override;
    void Set() override;
    bool SetSelect(bool isSelected) override;
    void SetTransparent(bool transparent) override;

private:
    void OnCreate() override;
    bool IsOpen() const;

    const Tolvenmark::VDictSupportPoliceInfo* dict = nullptr;
    std::shared_ptr<Tolvenmark::VPoliceInfo> info;
    Ref<UIEltDictTrack> trackInfo;
    Ref<SceneObject> gridStar, lockIcon;
    std::vector<Ref<Graphic>> starList;
};
