#pragma once

#include <gmock/gmock.h>

#include <numeric>

#include "lists/UIList.h"
#include "lists/UIListSlideManager.h"
#include "ui/AccountPageTest.h"

/// A row whose item is its id. It refuses to be selected while that is 13.
class NumberRow : public UIEltSlide {
public:
    int64_t GetID() const override { return number; }
    void SetObj(const ListItem& obj) override { number = obj.As<int>(); }
    void Set() override { ++timesFilled; }
    bool SetSelect(bool isSelected) override { return !(isSelected && number == 13) && UIElt::SetSelect(isSelected); }
    void CustomCulling(bool show) override { inView = show; }
    bool IsMarked() const { return selected->ActiveSelf(); }

    int64_t number = -1;
    int timesFilled = 0;
    bool inView = false;
};

/// Lists of cells 100 square, in a view 400 square in the middle of the screen.
class ListTest : public AccountPageTest {
protected:
    using IDs = UIList::IDList;

    /// Makes `list`. The arguments are YAML entries for its component, its frame and its own object.
    void MakeList(const std::string& fields, const std::string& frame = "use: kit/ScrollView",
                  const std::string& content = "width: 100") {
        list = Spawn("Frame: {width: 400, height: 400, " + frame + ", Empty: {}, Content: {" + content +
                         ", +UIList: {eltTemplate: Row, empty: ../Empty, cellSize: 100, " + fields +
                         "}, Row: {+NumberRow: {}, Slide: {use: kit/Pressable, color: $white, Selected: {use: "
                         "kit/Card}}}}}",
                     manager->Owner())
                   ->GetComponentInChildren<UIList>();
        Step();
    }

    /// Binds the items, and waits until the rows have come to rest.
    void Fill(std::vector<int> items, int64_t selectID = -1) {
        list->Set(std::move(items), [this](int64_t id) { reported.push_back(id); }, selectID);
        StepUntil([this] { return list->GetBuildIndex() == list->GetDataCount(); });
        StepSeconds(0.5f);
    }

    static std::vector<int> Numbers(int count) {
        std::vector<int> numbers(count);
        std::iota(numbers.begin(), numbers.end(), 0);
        return numbers;
    }

    Ref<NumberRow> Row(int64_t id) const { return list->GetElt(id).As<NumberRow>(); }
    float Scrolled() const { return list->GetRect()->AnchoredPosition().y; }

    /// In the order in which they stand on the screen.
    IDs RowsWhere(const std::function<bool(NumberRow&)>& holds) const {
        IDs ids;
        for (const Ref<NumberRow> row : list->Owner()->GetComponentsInChildren<NumberRow>())
            if (holds(*row)) ids.push_back(row->GetID());
        return ids;
    }
    IDs Shown() const {
        return RowsWhere([](NumberRow&) { return true; });
    }
    IDs Marked() const { return RowsWhere(&NumberRow::IsMarked); }

    Ref<UIList> list;
    IDs reported;
};
