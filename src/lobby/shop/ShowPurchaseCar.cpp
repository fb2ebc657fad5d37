#include "lobby/shop/ShowPurchaseCar.h"

#include "engine/scene/Reflection.h"
#include "wire/CarRecords.h"

REGISTER_COMPONENT(ShowPurchaseCar, Component);

void ShowPurchaseCar::OnPullComplete(const Tolvenmark::VItemList& itemList) {
    if (!single) return Log::Error("The reveal of new cars did not load");
    single->itemList = itemList;
    single->carInfoes = itemList.m_listCarInfo;
    single->Show();
}

void ShowPurchaseCar::OnCreate() { single = this; }

void ShowPurchaseCar::Show() { Unbuilt("ShowPurchaseCar::Show"); }
