#include "engine/core/Object.h"

#include <typeinfo>
#include <vector>

namespace engine {
namespace detail {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a zero handle is always empty
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
};

Table& TheTable() {
    // Never destroyed: objects that other statics still hold at exit (posted work that carries a tree of nodes, say)
    // release their slots after every static of this file would have gone.
    static Table* const table = new Table;
    return *table;
}

}  // namespace

std::uint32_t ObjectTable::Register(Object* object) {
    Table& table = TheTable();
    ++table.live;
    if (!table.free.empty()) {
        const std::uint32_t index = table.free.back();
        table.free.pop_back();
        table.slots[index].object = object;
        return index;
    }
    table.slots.push_back({object, 1});
    return static_cast<std::uint32_t>(table.slots.size() - 1);
}

void ObjectTable::Release(std::uint32_t index) {
    Table& table = TheTable();
    Slot& slot = table.slots[index];
    if (!slot.object) return;
    slot.object = nullptr;
    // Generation 0 marks an empty handle, so it is skipped when the counter wraps.
    if (++slot.generation == 0) slot.generation = 1;
    table.free.push_back(index);
    --table.live;
}

Object* ObjectTable::Resolve(std::uint32_t index, std::uint32_t generation) {
    const Table& table = TheTable();
    if (index >= table.slots.size()) return nullptr;
    const Slot& slot = table.slots[index];
    return slot.generation == generation ? slot.object : nullptr;
}

std::uint32_t ObjectTable::GenerationOf(std::uint32_t index) {
    return TheTable().slots[index].generation;
}

std::size_t ObjectTable::LiveCount() {
    return TheTable().live;
}

void ThrowDeadHandle(const char* typeName) {
    throw DeadHandleError(std::string("a handle to a destroyed object was used (") + typeName + ")");
}

}  // namespace detail

Object::Object() : slot_(detail::ObjectTable::Register(this)), generation_(detail::ObjectTable::GenerationOf(slot_)) {}

Object::~Object() {
    MarkDestroyed();
}

void Object::MarkDestroyed() {
    if (!alive_) return;
    alive_ = false;
    detail::ObjectTable::Release(slot_);
}

}  // namespace engine
