#pragma once

#include "lists/UIElt.h"

enum class EAlarmType : int32_t;

/// A tab of the garage's inventory. Its item is an `EInvenType`.
class UIEltTabButton : public UIElt, public IEltDynamicSize {
public:
    static void Describe(Type<UIEltTabButton>& type);
    static std::string GetButtonName(const ListItem& obj);

    /// Its name at its size, with the tab's margins beside it: the list shares the rest of its width among its tabs.
    float GetEltWidth() const override;
    float GetEltHeight() const override;

    int64_t GetID() const override { return enumIdx; }
    void SetObj(const ListItem& obj) override;
    void Set() override;
    bool SetSelect(bool isSelected) override;
    void ChangeSortType();

private:
    int enumIdx = 0;
    std::string buttonName;
};

/// A button with an icon and a caption, white while it is selected. Its id is its place.
class UIEltIconButton : public UIElt {
public:
    int64_t GetID() const override { return idx; }
    void SetObj(const ListItem&) override {}
    void Set() override {}
    bool SetSelect(bool isSelected) override;
    void ShowAlarmIcon(bool show) override;
    void SetIconTextActiveColor(Color colorActive) { iconTextColor = colorActive; }

protected:
    void OnCreate() override;

    Color iconTextColor = Color::Black, alarmIconColor = Color::Black;
};

/// One choice of an option, placed in the template with its value.
class UIEltOptionButton : public UIElt {
public:
    static void Describe(Type<UIEltOptionButton>& type);

    int64_t GetID() const override { return Value; }
    void SetObj(const ListItem&) override {}
    void Set() override {}
    bool SetSelect(bool isSelected) override;

private:
    int Value = 0;
    bool multipleSelect = false;
};

/// Shows its red dot while one of the account's alarms is on.
class UIEltAlarm : public UIEltBase {
public:
    static void Describe(Type<UIEltAlarm>& type);
    void SetAlarmIcon(int64_t alarmType);

    EAlarmType type{};

protected:
    void OnBegin() override;
};
