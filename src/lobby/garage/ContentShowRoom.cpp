/*
 * Drives a chain of three lists and a model viewer: a grade fills the car list, a car sets the
 * model, name, grade mark and stat bars, and a colour repaints the model. The colour list's
 * selection is shared state: a car without a default colour is shown in the selected one, while a
 * car with a default moves the selection to it. The viewer and the back key handler are switched
 * on and off together with the screen.
 */
#include "lobby/garage/ContentShowRoom.h"

#include "data/Data.h"
#include "data/DictCar.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lobby/PageMain.h"
#include "lobby/garage/CarAbilitySet.h"
#include "lobby/garage/CarModelViewer.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(ContentShowRoom, ContentBase);

namespace {

/// Every colour of the table, in its order.
std::vector<const VDictCarColor*> AllColors() {
    // Holds pointers to the table's own rows, not copies, so they are good only as long as the
    // table keeps those rows.
    std::vector<const VDictCarColor*> colors;
    for (const auto& [id, color] : Data::Car().m_dicCarColor) colors.push_back(&color);
    return colors;
}

}  // namespace

void ContentShowRoom::Describe(Type<ContentShowRoom>& type) {
    type.Field("viewer", &ContentShowRoom::viewer).Field("gradeList", &ContentShowRoom::gradeList);
    type.Field("carList", &ContentShowRoom::carList).Field("colorList", &ContentShowRoom::colorList);
    type.Field("carName", &ContentShowRoom::carName).Field("carGrade", &ContentShowRoom::carGrade);
    type.Field("carAbilitySet", &ContentShowRoom::carAbilitySet);
    type.Operation("GoShop", &ContentShowRoom::GoShop);
}

void ContentShowRoom::OnBegin() {
    ContentBase::OnBegin();
    gradeList->SetBuiltIn([this](int64_t id) { SelectGrade(id); }, FIRST_GRADE_ROW);
    colorList->Set(AllColors(), [this](int64_t id) { SelectColor(id); }, FIRST_COLOR);
}

void ContentShowRoom::OnActivate() {
    if (viewer) viewer->Owner()->SetActive(true);
    // Paired with RemoveEscape in OnDeactivate, so the back key leads to the shop only while this
    // screen is active.
    Page::AddEscape<PageMain>(this, [this] { return EscapeEvent(); });
}

void ContentShowRoom::OnDeactivate() {
    if (viewer) viewer->Owner()->SetActive(false);
    Page::RemoveEscape<PageMain>(this);
}

void ContentShowRoom::SelectGrade(int64_t gradeID) {
    // Row ids count from 0 and grades from 1, so row 7 asks for grade 8. A grade without a row or
    // cars leaves the present car list as it is.
    const VDictCarGradeInfo* grade = Data::Car().GetCarGradeInfo(static_cast<ECarGrade>(gradeID + 1));
    const RowList<VDictCarInfo>* cars = grade ? Data::Car().GetCarList(grade->m_eGrade()) : nullptr;
    if (!cars) return;
    carList->RemoveAllElt(/*immediately*/ false);
    carList->Set(*cars, [this](int64_t id) { SelectCar(id); });
}

void ContentShowRoom::SelectCar(int64_t id) {
    const VDictCarInfo* row = Data::Car().GetCarInfo(static_cast<int16_t>(id));
    if (!row) return;
    carName->SetText(row->m_strName.Text());
    if (row->m_sDefaultColorID < 1) {
        viewer->SelectCar(row->m_strIcon, static_cast<int16_t>(colorList->GetSelectedID()));
    } else {
        viewer->SelectCar(row->m_strIcon, row->m_sDefaultColorID);
        // Keeps the colour list in step with the model; the next car without a default colour then
        // takes this one.
        colorList->SelectElt(row->m_sDefaultColorID);
    }
    UIEltBase::SetCarGrade(carGrade, row->m_eGrade(), /*white*/ true);
    carAbilitySet->Set(row->m_sID, GAUGE_WIDTH);
}

void ContentShowRoom::SelectCarForMultiSelect(const UIList::IDList& selectedList, bool) {
    if (!selectedList.empty()) SelectCar(selectedList.front());
}

void ContentShowRoom::SelectColor(int64_t id) { viewer->SetCarColor(static_cast<int16_t>(id), /*painting*/ true); }

bool ContentShowRoom::EscapeEvent() {
    GoShop();
    return true;
}

void ContentShowRoom::GoShop() { MainMenu::Select(MainMenu::Type::Shop); }
