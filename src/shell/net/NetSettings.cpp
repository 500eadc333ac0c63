/*
 * Holds one shared settings object, fills its secrets from the process environment, and checks
 * them before use. The checks return a message for the caller to reject with instead of throwing.
 */
#include "shell/net/NetSettings.h"

#include <algorithm>
#include <cstdlib>

namespace {

void ReadSetting(const char* name, std::string& target) {
    // An empty variable counts as unset, so a value already in place survives it.
    if (const char* value = std::getenv(name); value != nullptr && *value != '\0') target = value;
}

}  // namespace

NetSettings& NetSettings::Current() {
    static NetSettings settings;
    return settings;
}

void NetSettings::ReadSecretsFromEnvironment() {
    ReadSetting("TANDU_SIGN_KEY", signKey);
    ReadSetting("TANDU_PASSWORD_PREFIX", passwordPrefix);
    ReadSetting("TANDU_PASSWORD_SUFFIX", passwordSuffix);
}

std::optional<std::string> NetSettings::SignKeyProblem() const {
    if (signKey.empty()) return "the signing key TANDU_SIGN_KEY is not set";
    // The range '!' to '~' leaves out the space, control characters and every non-ASCII byte.
    const bool printable = std::all_of(signKey.begin(), signKey.end(), [](char c) { return c >= '!' && c <= '~'; });
    if (signKey.size() != kSignKeyLength || !printable)
        return "the signing key TANDU_SIGN_KEY must be 17 printable ASCII characters";
    return std::nullopt;
}

std::optional<std::string> NetSettings::PasswordAffixProblem() const {
    // One missing affix is enough to refuse.
    if (passwordPrefix.empty() || passwordSuffix.empty())
        return "the password affixes TANDU_PASSWORD_PREFIX and TANDU_PASSWORD_SUFFIX are not set";
    return std::nullopt;
}
