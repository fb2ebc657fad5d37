#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "lists/UIEltBase.h"
#include "race/RaceInfo.h"

class CarSelector;
class Graphic;
class UIEltCarInfo;
class UIEltCarEntry;

/// The line of five cars that a player enters for a race. It restores the cars last chosen for the race type, opens the
/// selector for a slot, and stores every change.
class CarEntry : public Component {
public:
    /// Every race type has as many slots as a grand prix lets the player bring.
    static int SlotCount();

    void SetRaceType(Tolvenmark::ERaceType type);
    Tolvenmark::ERaceType GetRaceType() const { return raceType; }
    int GetSelectedCount() const;
    int GetMaxCount() const { return static_cast<int>(carEntry.size()); }
    bool IsCarSlotFill(int index) const;
    int64_t GetUID(int index) const { return uids.at(index); }

    /// On the first empty slot; nothing when every slot holds a car.
    void OpenCarSelector();
    void OpenCarSelector(int index, int64_t uid);
    /// Moves the car out of any other slot.
    void AddToEntry(int index, int64_t uid);
    void SetCar(int index, int64_t uid);
    /// Tints the slots that the chosen driving control applies to: all of a tag entry, else only the main one.
    void SetSlotCoverColor(Color col);
    /// Each car races a part of the world grand prix, so none is the main one.
    bool IsTagType() const;

private:
    void OnCreate() override;

    std::vector<Ref<UIEltCarEntry>> carEntry;
    Tolvenmark::ERaceType raceType = Tolvenmark::ERaceType::Normal;
    std::vector<int64_t> uids;
    Ref<CarSelector> carSelector;
};

/// One slot of a car entry: its head ("Main" or an ordinal), the car's cell, and a plus mark while it is empty.
class UIEltCarEntry : public UIEltBase {
public:
    static void Describe(Type<UIEltCarEntry>& type);

    static std::string MainHead();
    /// The slot's place in the line, such as "2nd", around `number`, which may carry size tags.
    static std::string Ordinal(int index, std::string_view number);

    void Set(int index, Ref<CarEntry> entry);
    void SetMainCar(bool isMainCar);
    bool IsMainCar() const { return isMain; }
    void SetCar(int64_t carUID);
    std::string GetHeadText() const;
    Color GetColor() const;
    void SetColor(Color col);
    void OpenCarSelector();

private:
    void OnCreate() override;

    Ref<CarEntry> owner;
    Ref<UIEltCarInfo> slot;
    std::vector<Ref<Graphic>> listColor;
    Ref<SceneObject> plus;
    /// The head's plate, which reaches this much further left and right while it reads "Main", to the line's end.
    Ref<SceneObject> head;
    Vector2 mainHeadReach;
    Vector2 headOffsetMin, headOffsetMax;
    int64_t uid = -1;
    int idx = 0;
    bool isMain = false;
};
