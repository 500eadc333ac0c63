#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Broadcast.h"

namespace Tandu::Game {

/// A module's broadcast listeners, removed when the module goes, so that no listener outlives what it captured.
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { Clear(); }

    template <class... Args>
    void Listen(const std::string& name, std::type_identity_t<std::function<void(Args...)>> listener) {
        ids_.emplace_back(name, engine::Broadcast::Listen<Args...>(name, std::move(listener)));
    }
    void Clear() {
        for (const auto& [name, id] : ids_) engine::Broadcast::Remove(name, id);
        ids_.clear();
    }

private:
    std::vector<std::pair<std::string, engine::ListenerId>> ids_;
};

}  // namespace Tandu::Game
