#pragma once

#include <array>
#include <optional>

#include "fx/UIRaceEffector.h"

class CarDriving;
class Position;
class Race;
class Text;

/// A place from 0 as the display writes it: "2ND", with the ending in that font size. Written into one kept buffer,
/// so that an overtaking makes no string: good until the next call.
std::string_view PlaceText(int place, int suffixSize);
/// The unit after a distance in metres, in the small size that the display and the results give it.
std::string MetreTail();

/// Keeps the race's display between the notch and the gesture bar of a tall screen.
class UIRaceIPhoneFit : public Component {
    void OnBegin() override;
};

/// The gap to the escape car of a police chase.
class Distance : public UIRaceEffector {
public:
    static void Describe(Type<Distance>& type);

    void Set(Ref<CarDriving> target, Ref<CarDriving> mine);
    void SetDist(int dist);
    /// Metres.
    float DistValue() const { return std::abs(distValue); }

private:
    void LateTick() override;

    Ref<Text> textDist;
    Ref<CarDriving> targetCar, myCar;
    float distValue = 0;
    std::optional<int> shownDist;
};

/// The places of the player's other cars, in a race that several of them run at once.
class GrandprixPos : public Component {
public:
    static void Describe(Type<GrandprixPos>& type);

    void Show(float delay);
    void UpdateRank();
    void Hide(float delay);

private:
    Ref<Position> pos12, pos34;
    std::array<Ref<Text>, 4> orders;
    Ref<Race> race;  ///< Set while the panel is in use.
    std::vector<int> temp;
};
