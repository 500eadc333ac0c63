/*
 * Keeps one process-wide table from names to listener entries, each list in the order of adding.
 * Send in the header walks a Snapshot and asks StillListening before each call, so listeners may
 * add or remove entries while a round runs. The table has no lock, so calls from different threads
 * must not overlap.
 */
#include "engine/core/Broadcast.h"

namespace engine {
struct BroadcastTable {
    static auto& Get() {
        // The transparent comparator lets find take a string_view without building a string first.
        static std::map<std::string, std::vector<Broadcast::Entry>, std::less<>> table;
        return table;
    }
};

ListenerId Broadcast::AddEntry(std::string_view name, std::type_index signature, std::any listener,
                               Handle<Object> owner, bool bound) {
    const ListenerId id = detail::NextListenerId();
    std::vector<Entry>& entries = BroadcastTable::Get()[std::string(name)];
    // Listeners of gone owners are dropped here too, not only when the name is sent: a name that levels listen to
    // and that is seldom sent would otherwise keep every level's.
    std::erase_if(entries, [](const Entry& entry) { return entry.bound && !entry.owner; });
    entries.push_back({id, signature, std::move(listener), owner, bound});
    return id;
}

std::size_t Broadcast::ListenerCount() {
    std::size_t count = 0;
    for (auto& [name, entries] : BroadcastTable::Get()) {
        std::erase_if(entries, [](const Entry& entry) { return entry.bound && !entry.owner; });
        count += entries.size();
    }
    return count;
}

void Broadcast::Remove(std::string_view name, ListenerId id) {
    auto& table = BroadcastTable::Get();
    const auto it = table.find(name);
    if (it == table.end()) return;
    // An emptied list keeps its name in the table; only RemoveAll and Clear erase names.
    std::erase_if(it->second, [id](const Entry& entry) { return entry.id == id; });
}

void Broadcast::RemoveAll(std::string_view name) {
    auto& table = BroadcastTable::Get();
    if (const auto it = table.find(name); it != table.end()) table.erase(it);
}

void Broadcast::Clear() {
    BroadcastTable::Get().clear();
}

std::size_t Broadcast::Count(std::string_view name) {
    auto& table = BroadcastTable::Get();
    const auto it = table.find(name);
    // Nothing is dropped here, so unlike ListenerCount this still includes bound entries whose
    // owner has gone.
    return it == table.end() ? 0 : it->second.size();
}

std::vector<Broadcast::Entry> Broadcast::Snapshot(std::string_view name) {
    auto& table = BroadcastTable::Get();
    const auto it = table.find(name);
    if (it == table.end()) return {};
    std::erase_if(it->second, [](const Entry& entry) { return entry.bound && !entry.owner; });
    // Returned as a copy, because a listener that changes the list would invalidate iterators into
    // it.
    return it->second;
}

bool Broadcast::StillListening(std::string_view name, ListenerId id) {
    auto& table = BroadcastTable::Get();
    const auto it = table.find(name);
    if (it == table.end()) return false;
    for (const Entry& entry : it->second) {
        if (entry.id == id) return true;
    }
    return false;
}

}  // namespace engine
