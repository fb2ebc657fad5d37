#pragma once

#include "lists/UIElt.h"

namespace Tolvenmark {
struct VDictCarInfo;
}

/// A car of the catalogue: its small picture in its own paint, or in colour 23 when it has none, and its grade. Its
/// item is a pointer to the car's row.
class UIEltDictCar : public UIElt {
public:
    static constexpr int16_t DEFAULT_COLOR = 23;

    int64_t GetID() const override;
    void SetObj(const ListItem& obj) override;
    void Set() override;

private:
    void OnCreate() override;

    const Tolvenmark::VDictCarInfo* info = nullptr;
    Ref<RawImage> grade;
};
