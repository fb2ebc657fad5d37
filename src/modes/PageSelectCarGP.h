#pragma once

#include "ui/Page.h"

class CarEntry;
class RaceControlType;
class Text;
class TextFit;
class UIEltDictTrack;
class UIEltMoneyInfo;
class UIEltTrackMap;
class UIGauge;
class UIList;

/// The choice of the cars that race in a grand prix, with the grand prix's standing and time.
class PageSelectCarGP : public Page {
public:
    static void Describe(::Type<PageSelectCarGP>& type);

    void Set(int64_t gpUID);
    void OnStartRace();
    void StartRace();
    void SetFuel();

private:
    void OnBegin() override;
    void OnDispose() override;
    Routine RemainTime();

    Ref<UIEltDictTrack> track;
    Ref<CarEntry> carEntry;
    Ref<RaceControlType> controlType;
    Ref<UIEltMoneyInfo> moneyInfo;
    Ref<UIEltTrackMap> trackMap;
    Ref<Text> nick;
    Ref<UIGauge> gauge;
    Ref<Text> progress;
    Ref<TextFit> remainTime;
    Ref<UIList> userList;
    Ref<SceneObject> premium;
    int64_t gpUID = -1;
};
