/*
 * Carries object graphs between callers and the record layer by writing them as a byte stream and
 * rebuilding them through the filter of registered classes.
 */
#include "storage/VltObjectHelper.h"

#include "storage/NrbfReader.h"
#include "storage/NrbfWriter.h"

namespace Kvt::VltHelpers {

bool VltObjectHelper::Set(std::string_view key, const Nrbf::Value& value, bool isNeedCrypto) {
    Bytes bytes;
    // Conversion finishes before anything is stored, so a graph that cannot be written leaves the
    // entry untouched. Only std::invalid_argument becomes a warning and false; other exceptions
    // reach the caller.
    try {
        bytes = Nrbf::WriteStream(value);
    } catch (const std::invalid_argument& error) {
        return NotSerializable(key, error.what());
    }
    return _helper.Set(key, bytes, VltObjectType(), isNeedCrypto);
}

Nrbf::Value VltObjectHelper::Get(std::string_view key, Nrbf::Value defaultValue) {
    return ReadEntry<VltObjectType>(_helper, key, std::move(defaultValue),
                                    [this](ByteSpan bytes) { return Value(bytes); });
}

Nrbf::Value VltObjectHelper::Value(ByteSpan bytes) {
    return Nrbf::ReadStream(bytes, &StoredClasses::Accepts);
}

bool VltObjectHelper::NotSerializable(std::string_view key, std::string_view why) {
    engine::LogWarning("Value is not serializable for key: {} ({})", key, why);
    return false;
}

}  // namespace Kvt::VltHelpers
