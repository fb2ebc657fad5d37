#pragma once

#include "lists/UIList.h"

/// One decimal place of a number picker, with the buttons "Up" and "Down".
class UIEltNumber : public UIElt {
public:
    static void Describe(Type<UIEltNumber>& type);

    int64_t GetID() const override { return idx; }
    void SetObj(const ListItem& obj) override { add = obj.As<int>(); }
    void Set() override {}
    void SetNumber(int num, bool enableUp, bool enableDown);
    void Up();
    void Down();

private:
    int add = 1;
};

/// A number picker with a wheel for each digit. Its template builds its rows at once.
class UINumberList : public UIList {
public:
    static int GetDigit(int value) { return value < 1 ? 0 : static_cast<int>(std::to_string(value).size()); }

    /// Once, while the picker is shown.
    void Init(int lowest, int highest, UIElt::Callback onChanged, int minDigit = -1);
    void SetNumber(int64_t num);
    int GetNumber() const { return cur; }
    void Up(int add) { SetNumber(int64_t{cur} + add); }
    void Down(int add) { SetNumber(int64_t{cur} - add); }
    /// Takes effect at the next change.
    void SetMax(int highest) { max = highest; }

private:
    int min = 0, max = 10, cur = 0;
    UIElt::Callback changed;
};

/// A placeholder that turns into a copy of a shared template when it is created.
class SwapElt : public Component {
public:
    NESTED_ENUM(Kind, int32_t, Waiting, CarSlot, PartSlot, PartEquipSlot);

    static void Describe(Type<SwapElt>& type);
    static Ref<UIElt> Swap(Kind kind, Ref<SceneObject> target);

private:
    void OnCreate() override { Swap(kind, Owner()); }

    Kind kind = Kind::Waiting;
};

/// Marks the balloon of a sort button.
class SortBalloon : public Component {};
