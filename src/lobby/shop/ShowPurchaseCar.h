#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "wire/ItemRecords.h"

/// Reveals the cars of a pull, one after the other, in a scene of its own over the lobby.
class ShowPurchaseCar : public Component {
public:
    /// Hands the pull to the reveal that has just loaded, and starts it.
    static void OnPullComplete(const Tolvenmark::VItemList& itemList);

    void Show();

    static inline Ref<ShowPurchaseCar> single;

    Tolvenmark::RecordList<Tolvenmark::VCarInfo> carInfoes;
    std::optional<Tolvenmark::VItemList> itemList;

private:
    void OnCreate() override;
};
