#pragma once

#include "wire/VEventBuff.h"

namespace Tolvenmark {

/// What a record hands its fields to, in wire order: `wire(m_sTrackID, m_fTime, m_listLaps);`
class WireFields {
public:
    enum class Direction { Write, Read };

    WireFields(VEventBuff& buffer, Direction direction) : buffer(buffer), direction(direction) {}

    template <class... Field>
    void operator()(Field&... fields) {
        if (direction == Direction::Read)
            (buffer.Get(fields), ...);
        else
            (buffer.Put(fields), ...);
    }

    /// Fields that a kept record gained after it was first stored. A record stored before them ends early, and they
    /// keep their defaults, so an older profile still loads. Only a record's last fields can be such.
    template <class... Field>
    void Later(Field&... fields) {
        if (direction == Direction::Read)
            ((buffer.Remaining() > 0 ? void(buffer.Get(fields)) : void()), ...);
        else
            (buffer.Put(fields), ...);
    }

private:
    VEventBuff& buffer;
    Direction direction;
};

}  // namespace Tolvenmark
