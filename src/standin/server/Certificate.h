#pragma once

#include <filesystem>
#include <string>

namespace standin {

/// Where the server's certificate and private key are kept in its data folder.
struct CertificateFiles {
    std::filesystem::path certificate;
    std::filesystem::path privateKey;
};

/// The certificate of the data folder, made at first start, and made again when it no longer covers the listen
/// address or is near its end. It is its own authority, valid for the listen address, localhost and 127.0.0.1, so
/// the game trusts exactly this file. The key is readable only by its owner.
CertificateFiles EnsureCertificate(const std::filesystem::path& dataFolder, const std::string& listenAddress);

}  // namespace standin
