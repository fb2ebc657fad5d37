#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Tolvenmark {

class Dict;
class TableRow;

/// A text key that is looked up, in the current language, each time it is used as a text.
class stringLoc {
public:
    void Set(std::string id) { m_strID = std::move(id); }
    std::string Text() const;
    operator std::string() const { return Text(); }

    std::string m_strID;
};

/// Base of every row of a design table.
struct VDict {
    VDict() = default;
    VDict(const VDict&) = default;
    VDict(VDict&&) = default;
    VDict& operator=(const VDict&) = default;
    VDict& operator=(VDict&&) = default;
    virtual ~VDict() = default;

    static constexpr bool IsGroupType() { return false; }
    virtual int32_t GetKey() const = 0;
    /// Reads the row's columns; a field whose cell is missing or empty keeps its default.
    virtual void GetData(const TableRow& row) = 0;

    const Dict* owner = nullptr;
    int line = 0;  // in the table's file, for error messages
};

/// A row made of all the lines that share its key. The first gives its own columns, and each gives one element.
template <class Element>
struct VDictGroup : VDict {
    static constexpr bool IsGroupType() { return true; }
    void GetData(const TableRow& row) override {
        tempForGroup.owner = owner;
        tempForGroup.line = line;
        tempForGroup.GetData(row);
    }
    void AddToGroup(const VDictGroup& other) { GetGroup().push_back(other.GetGroupElt()); }
    const Element& GetGroupElt() const { return tempForGroup; }
    virtual std::vector<Element>& GetGroup() = 0;

private:
    Element tempForGroup;
};

/// A row for something with an id, a name and a picture: a car, part, racer chip, track, character or present.
struct VDictSlot : VDict {
    int32_t GetKey() const override { return m_sID; }
    void GetData(const TableRow& row) override;

    int16_t m_sID = 0;
    stringLoc m_strName;
    std::string m_strIcon;
};

}  // namespace Tolvenmark
