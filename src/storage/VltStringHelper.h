/*
 * Declares the codec through which single texts, arrays and lists of texts reach the typed store.
 * Value and Values decode bytes already fetched, while the Get methods take a key and fetch the
 * entry first.
 */
#pragma once

#include <string>

#include "storage/VltTypeHelpers.h"

namespace Kvt::VltHelpers {

/// The codec of texts: UTF-8 bytes; an array is its elements' Base64 forms joined by "|".
class VltStringHelper : public VltAbstractTypeHelper<std::string> {
public:
    using VltAbstractTypeHelper::VltAbstractTypeHelper;

    bool Set(std::string_view key, const std::string& value, bool isNeedCrypto) override;
    std::string Get(std::string_view key, std::string defaultValue) override;
    // Takes the bytes as they are, embedded zeros included.
    std::string Value(ByteSpan bytes) override;

    bool SetArray(std::string_view key, const std::vector<std::string>& array, bool isNeedCrypto) override;
    bool SetList(std::string_view key, const std::vector<std::string>& list, bool isNeedCrypto) override;
    std::vector<std::string> GetArray(std::string_view key) override;
    std::vector<std::string> GetList(std::string_view key) override;
    std::vector<std::string> GetArray(std::string_view key, std::string defaultValue, int defaultSize) override;
    std::vector<std::string> GetList(std::string_view key, std::string defaultValue, int defaultSize) override;
    // Throws std::runtime_error with the element's index when a part is not Base64.
    std::vector<std::string> Values(ByteSpan bytes) override;
};

}  // namespace Kvt::VltHelpers
