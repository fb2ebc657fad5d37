#include "wire/VStructure.h"

#include "wire/WireFields.h"

namespace Tolvenmark {

void Record::Serialize(VEventBuff& jEvt) const {
    WireFields writer(jEvt, WireFields::Direction::Write);
    const_cast<Record*>(this)->Fields(writer);  // a writer only looks at the fields
}

void Record::Deserialize(VEventBuff& jEvt) {
    WireFields reader(jEvt, WireFields::Direction::Read);
    Fields(reader);
}

}  // namespace Tolvenmark
