#pragma once

#include "engine/scene/Component.h"
#include "wire/Forward.h"

class Text;
class UIBarEffector;
class UIEltBase;
struct RaceResultCarInfo;

/// One racer's line on the result page. Whatever fills or clears it returns its bar, for the page to reveal.
/// Its count-ups run on the page, since the line is inactive until then.
class UIEltRaceResult : public Component {
public:
    static void Describe(Type<UIEltRaceResult>& type);

    Ref<UIBarEffector> Set(const RaceResultCarInfo& info, bool isScore);
    Ref<UIBarEffector> Set(int rank, const Tolvenmark::VNPVPClientResult& pvpResult);
    Ref<UIBarEffector> Set(uint8_t star, const Tolvenmark::VCarInfo& infoCar, const Tolvenmark::VCarInfo& escapeCar,
                           float record, float dist);
    Ref<UIBarEffector> Off();

private:
    void OnCreate() override { UIActivate(true); }
    void UIActivate(bool activ);
    void SetDefault(int rank, const Tolvenmark::VCarInfo& infoCar);
    void Highlight();
    Ref<UIBarEffector> Bar() const;
    Ref<UIBarEffector> RunOnPage(Routine countUp);

    Routine SetRecord(float record, float best);
    Routine ShowNewRecord();
    Routine SetPVPReward(float record, int points);
    Routine SetScore(int score);
    Routine SetPoliceResult(uint8_t star, float record, float dist);

    Ref<Text> txtRank, txtName, txtRecord, txtRecordPVP, txtRecordBest, txtScore, txtRewardPVP, txtDistEscapeCar;
    Ref<UIEltBase> eltCar, eltEscapeCar;
    Ref<SceneObject> recordColumn;  ///< Holds the record and its mark, which move within it.
    Ref<SceneObject> objNewRecord;
    Ref<SceneObject> gridGetStar;
};
