#pragma once

#include "data/DictSupportPolice.h"
#include "ui/Page.h"

class CarInfo;
class Graphic;
class RawImage;
class UIEltDictCar;
class UIEltDictTrack;
class UIList;

namespace Tolvenmark {
struct VDictAffinityMissionInfo;
}

/// The choice of the police car for a chase, of a stage or of a story's mission, with the car that flees.
class PageSelectCarPolice : public Page {
public:
    static void Describe(::Type<PageSelectCarPolice>& type);

    void Set(int16_t policeID);
    void SetStoryRace(const Tolvenmark::VDictAffinityMissionInfo& mission);
    void SelectCar(int64_t uid);
    void StartRace();

private:
    void OnCreate() override;
    void OnBegin() override;
    void Fill(const Tolvenmark::VDictSupportPoliceInfo& stage);

    Ref<CarInfo> selCarInfo;
    Ref<UIEltDictTrack> track;
    Ref<UIList> carList;
    Ref<UIEltDictCar> escapeCar;
    Ref<RawImage> escapeNpc;
    std::vector<Ref<Graphic>> starList;
    Ref<SceneObject> objStar;
    int16_t policeID = -1;
    int16_t storyMissionID = -1;
    Tolvenmark::VDictSupportPoliceInfo dictPoliceMissionStory;
};
