#pragma once

#include <any>

#include "lists/UIEltBase.h"
#include "wire/VStructure.h"

class UIList;

/// One item of a list, of any type. A shared network record can also be had as any of its base classes.
class ListItem {
public:
    ListItem() = default;
    template <class T>
        requires(!std::same_as<T, ListItem>)
    ListItem(T item) : value(item) {
        // A record only forward-declared here would not be seen as one, and every list that the linker gave this
        // copy of the constructor would lose its rows' records: refuse to compile it instead.
        if constexpr (IsSharedPointer<T>::value)
            static_assert(
                requires { sizeof(typename T::element_type); }, "include the record's header before listing it");
        if constexpr (std::convertible_to<T, std::shared_ptr<Tolvenmark::VStructure>>) record = item;
    }

    /// Throws unless the item is exactly a `T`.
    template <class T>
    const T& As() const {
        return std::any_cast<const T&>(value);
    }
    template <class T>
    const T* TryAs() const {
        return std::any_cast<T>(&value);
    }
    /// Null when the item is no such record.
    template <class T>
    std::shared_ptr<T> Record() const {
        return std::dynamic_pointer_cast<T>(record);
    }

private:
    template <class T>
    struct IsSharedPointer : std::false_type {};
    template <class T>
    struct IsSharedPointer<std::shared_ptr<T>> : std::true_type {};

    std::any value;
    std::shared_ptr<Tolvenmark::VStructure> record;
};

/// A row that shows one item and knows it by an id. It can also stand alone, outside any list.
class UIElt : public UIEltBase {
public:
    using Callback = std::function<void(int64_t id)>;

    static void Describe(Type<UIElt>& type);

    /// -1 while it has no item.
    virtual int64_t GetID() const = 0;
    virtual void SetObj(const ListItem& obj) = 0;
    /// Fills the widgets from the item.
    virtual void Set() = 0;

    /// Takes the item and shows it. The first form is the list's.
    void Bind(Ref<UIList> list, int position, const ListItem& obj, Callback onSelected);
    void Bind(const ListItem& obj);

    void SetIdx(int position) { idx = position; }
    int GetIdx() const { return idx; }
    bool IsListElt() const { return static_cast<bool>(ownerList); }

    void OnSelect() override;
    /// Tells a selection callback whether a tap caused it.
    bool CheckSelectFromUser() const { return onSelectFromUser; }
    /// False refuses the selection.
    virtual bool SetSelect(bool isSelected);
    bool SetSelectMultiSelect(bool isSelected);
    virtual bool GetMultiSelectModeEnable(bool /*showMsg*/) { return true; }
    Color GetSelectedColor() const;
    void SetSelectedAlpha(float alpha) { SetAlpha(selectedImage, alpha); }

    /// Both do nothing unless the id is this row's.
    void RemoveElt(int64_t id);
    void RemoveEltImmediately(int64_t id);

    /// The row has come into view, or left it.
    virtual void CustomCulling(bool /*show*/) {}
    /// Asks the list which of the two holds now.
    void CustomCulling();

protected:
    void OnCreate() override;
    void OnBegin() override;

    Callback callback;
    bool change_multi_col = true;
    Ref<SceneObject> selected;
    Ref<Graphic> selectedImage;
    Color oriSelectCol;
    Color multiSelectCol = Color::Red;
    Ref<UIList> ownerList;
    int idx = 0;

private:
    bool LeaveList(int64_t id);

    bool onSelectFromUser = false;
    bool isLeaving = false;
};

/// A row whose size depends on its item.
class IEltDynamicSize {
public:
    virtual float GetEltWidth() const = 0;
    virtual float GetEltHeight() const = 0;

protected:
    ~IEltDynamicSize() = default;
};

/// A row whose items may share an id, such as chat lines. The list gives it a spare one then.
class IEltSpareID {
public:
    virtual void SetID(int64_t id) = 0;

protected:
    ~IEltSpareID() = default;
};
