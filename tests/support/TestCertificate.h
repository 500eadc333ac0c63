#pragma once

#include <string>

namespace engine::testing {

/// A self-signed certificate and its private key, made at run time; by default valid for 127.0.0.1 and localhost.
struct TestCertificate {
    std::string certificatePem;
    std::string privateKeyPem;

    static constexpr const char* kLoopbackNames = "DNS:localhost,IP:127.0.0.1";

    /// `names` as in a subject alternative name extension.
    static TestCertificate Make(const char* names = kLoopbackNames);
};

}  // namespace engine::testing
