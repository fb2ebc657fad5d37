/*
 * Draws one catalogue car: SetObj keeps a pointer to a row it does not own, and Set draws from it,
 * doing nothing while it is null.
 */
#include "lists/UIEltDictCar.h"

#include "data/DictCar.h"
#include "engine/canvas/Image.h"
#include "engine/scene/Reflection.h"
#include "ui/Any.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(UIEltDictCar, UIElt);

void UIEltDictCar::OnCreate() {
    UIElt::OnCreate();
    grade = Any::Child<RawImage>(eltRoot, "GradeIcon", /*showErrorLog*/ false);
}

int64_t UIEltDictCar::GetID() const { return info ? info->m_sID : -1; }

void UIEltDictCar::SetObj(const ListItem& obj) { info = obj.As<const VDictCarInfo*>(); }

void UIEltDictCar::Set() {
    if (!info) return;
    // A default colour of 0 counts as none, so 0 draws in 23 and 5 in 5.
    SetCarIcon(info, info->m_sDefaultColorID > 0 ? info->m_sDefaultColorID : DEFAULT_COLOR);
    SetCarGrade(grade, info->m_eGrade());
}
