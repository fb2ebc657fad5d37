#pragma once

#include <string>

#include "engine/core/Enum.h"
#include "wire/Forward.h"

namespace Tolvenmark {

class WireFields;

/// Anything that writes itself into a buffer and reads itself back, in place and with no tag or length.
struct VStructure {
    VStructure() = default;
    VStructure(const VStructure&) = default;
    VStructure& operator=(const VStructure&) = default;
    virtual ~VStructure() = default;

    virtual void Serialize(VEventBuff& jEvt) const = 0;
    /// Appends to list and dictionary fields; fields that are not sent keep their values.
    virtual void Deserialize(VEventBuff& jEvt) = 0;
};

/// A record that lists its fields once, for both directions. A derived record lists its base's first.
struct Record : VStructure {
    void Serialize(VEventBuff& jEvt) const final;
    void Deserialize(VEventBuff& jEvt) final;

protected:
    virtual void Fields(WireFields& wire) = 0;
};

/// A few lists send one flag after their count, from which the reader picks the class of every item.
/// Their element class specialises this.
template <class T>
struct ListKind {
    static constexpr bool flagged = false;
};

/// A flagged list of a class that has no subclasses to choose from.
template <class T>
struct SingleKindList {
    static constexpr bool flagged = true;
    static bool FlagOf(const T&) { return true; }
    static std::shared_ptr<T> Create(bool /*flag*/) { return std::make_shared<T>(); }
};

}  // namespace Tolvenmark
