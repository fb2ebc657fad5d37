/*
 * Each method here calls Unbuilt with its own name; the two getters then return Car and -1.
 */
#include "lobby/Inventory.h"

Inventory::EType Inventory::GetCurType() const {
    Unbuilt("Inventory::GetCurType");
    return EType::Car;
}

int64_t Inventory::GetSelectedID() const {
    Unbuilt("Inventory::GetSelectedID");
    return -1;
}

void Inventory::Select(EType) { Unbuilt("Inventory::Select"); }

void Inventory::SelectID(int64_t) { Unbuilt("Inventory::SelectID"); }
