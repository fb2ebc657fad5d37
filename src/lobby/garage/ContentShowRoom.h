#pragma once

#include "lists/UIList.h"
#include "lobby/ContentBase.h"

class CarAbilitySet;
class CarShowRoomViewer;
class RawImage;
class Text;

/// The show room: every car of the catalogue by grade, in any paint, with its name, grade and base stats. The back key
/// leads to the shop, from which the room is reached.
class ContentShowRoom : public ContentBase {
public:
    /// Paint for a car that has no colour of its own.
    static constexpr int16_t FIRST_COLOR = 23;
    /// The top grade, SSS: a grade row's id is one less than its grade.
    static constexpr int64_t FIRST_GRADE_ROW = 7;
    static constexpr float GAUGE_WIDTH = 5;

    static void Describe(Type<ContentShowRoom>& type);

    void SelectGrade(int64_t gradeID);
    void SelectCar(int64_t id);
    void SelectColor(int64_t id);
    void SelectCarForMultiSelect(const UIList::IDList& selectedList, bool callForInit);
    bool EscapeEvent();
    void GoShop();

private:
    void OnBegin() override;
    void OnActivate() override;
    void OnDeactivate() override;

    Ref<CarShowRoomViewer> viewer;
    Ref<UIList> gradeList, carList, colorList;
    Ref<Text> carName;
    Ref<RawImage> carGrade;
    Ref<CarAbilitySet> carAbilitySet;
};
