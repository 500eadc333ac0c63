#pragma once

#include "storage/NrbfGraph.h"
#include "storage/StoredClasses.h"
#include "storage/VltTypeHelpers.h"

namespace Kvt::VltHelpers {

/// The codec of stored objects: records of registered classes, lists of them, and boxed numbers, as a stream of
/// the binary remoting format.
class VltObjectHelper : public VltAbstractBaseTypeHelper<Nrbf::Value> {
public:
    using VltAbstractBaseTypeHelper::VltAbstractBaseTypeHelper;

    bool Set(std::string_view key, const Nrbf::Value& value, bool isNeedCrypto) override;
    Nrbf::Value Get(std::string_view key, Nrbf::Value defaultValue) override;
    /// The graph of a stream; only registered classes are built.
    Nrbf::Value Value(ByteSpan bytes) override;

    /// Stores `value`; false with a warning when its class, or a class inside it, is not registered.
    template <class T>
    bool SetObject(std::string_view key, const T& value, bool isNeedCrypto) {
        T copy = value;
        Nrbf::Value graph;
        try {
            graph = StoredClasses::ToGraph(engine::RefTo(copy));
        } catch (const std::invalid_argument& error) {
            return NotSerializable(key, error.what());
        }
        return Set(key, graph, isNeedCrypto);
    }

    /// The stored value, or `defaultValue` when it is missing, of another kind or another class, or damaged.
    template <class T>
    T GetObject(std::string_view key, T defaultValue) {
        return ReadEntry<VltObjectType>(_helper, key, std::move(defaultValue), [this](ByteSpan bytes) {
            T value{};
            StoredClasses::FromGraph(Value(bytes), engine::RefTo(value));
            return value;
        });
    }

private:
    static bool NotSerializable(std::string_view key, std::string_view why);
};

}  // namespace Kvt::VltHelpers
