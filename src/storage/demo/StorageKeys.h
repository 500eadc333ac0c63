#pragma once

/// Keys of the typed store written by more than one part of the game.
struct StorageKeys {
    static constexpr const char* SAVEKEY_RANK = "SAVEKEY_RANK";
    static constexpr const char* SAVEKEY_1 = "SAVEKEY_1";
    static constexpr const char* SAVEKEY_SdkAdultInfo = "SdkAdultInfo";
    static constexpr const char* SAVEKEY_realAuthStatus = "realAuthStatus";
    static constexpr const char* SAVEKEY_GUID = "GUID";
};

/// Nothing uses it; it stands beside the demos.
class SampleStorage {
public:
    SampleStorage() = default;
};
