#include "engine/core/Ref.h"

#include <stdexcept>
#include <vector>

namespace {

/// Slot 0 stays empty for ever: it is what an empty reference resolves to.
constinit ObjectId::Slot emptySlot{};

struct Table {
    std::vector<ObjectId::Slot> slots{emptySlot};
    std::vector<uint32_t> vacant;
};

Table& TheTable() {
    static Table& table = *new Table;  // never destroyed: references in statics are tested until the very end
    return table;
}

}  // namespace

constinit ObjectId::Slot* ObjectId::slots = &emptySlot;

void ObjectId::ThrowDead() const {
    throw std::logic_error(WasEverSet() ? "use of a destroyed object" : "use of an empty reference");
}

Object::Object() {
    Table& table = TheTable();
    if (table.vacant.empty()) {
        table.vacant.push_back(static_cast<uint32_t>(table.slots.size()));
        table.slots.emplace_back();
        ObjectId::slots = table.slots.data();
    }
    id.slot = table.vacant.back();
    table.vacant.pop_back();
    id.generation = table.slots[id.slot].generation;
    table.slots[id.slot].object = this;
}

Object::~Object() { Retire(); }

void Object::Retire() {
    if (!IsAlive()) return;
    TheTable().slots[id.slot] = {nullptr, id.generation + 1};
    TheTable().vacant.push_back(id.slot);
}

size_t Object::LiveCount() { return TheTable().slots.size() - 1 - TheTable().vacant.size(); }
