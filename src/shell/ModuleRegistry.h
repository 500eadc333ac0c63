#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

#include "shell/GameModuleBase.h"

namespace Tandu::Game {

/// The game's modules, one instance per type, walked in the order they were added.
class ModuleRegistry {
public:
    template <class T>
    T& Add(std::shared_ptr<T> module);
    /// Adds a module under a type it was made for; used by the module table, which knows both.
    void Add(std::type_index type, std::shared_ptr<GameModuleBase> module);

    /// The module registered under T; null when none is, or when the registered one is no T.
    template <class T>
    T* Get() const;

    /// Calls the hook on every module in order. A hook that throws ends the walk; later modules miss the call.
    void ForEach(const std::function<void(GameModuleBase&)>& hook) const;

    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<GameModuleBase> module;
    };
    GameModuleBase* Find(std::type_index type) const;

    std::vector<Entry> entries_;
};

/// One row of the module table: the module's name, and how to make it.
struct ModuleSlot {
    std::string_view name;
    /// Makes the module and adds it under its own type.
    std::function<void(ModuleRegistry&)> make;
};

inline constexpr std::size_t kModuleCount = 24;

/// The 24 modules in the fixed order of registration, `Init` and `Inited`.
const std::array<ModuleSlot, kModuleCount>& ModuleTable();
/// Adds every module of the table, in table order.
void RegisterModuleTable(ModuleRegistry& registry);

template <class T>
T& ModuleRegistry::Add(std::shared_ptr<T> module) {
    T& added = *module;
    Add(std::type_index(typeid(T)), std::move(module));
    return added;
}

template <class T>
T* ModuleRegistry::Get() const {
    return dynamic_cast<T*>(Find(std::type_index(typeid(T))));
}

}  // namespace Tandu::Game
