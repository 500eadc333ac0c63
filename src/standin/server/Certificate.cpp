/*
 * Keeps a self-signed P-256 certificate and its private key in the data folder, reusing the stored
 * pair while it still serves and replacing it otherwise. EnsureCertificate names the two files and
 * asks Usable, which answers false for a missing, unreadable, mismatched, expiring or wrongly
 * named pair. That answer sends control to Make, which builds, signs and stores a new pair, and
 * throws through Check when a checked step fails.
 */
#include "standin/server/Certificate.h"

#include <arpa/inet.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "standin/server/Secrets.h"

namespace standin {
namespace {

// Validity starts an hour in the past, so a client whose clock runs a little behind still accepts
// a fresh certificate.
constexpr long kValidBeforeSeconds = 60 * 60;
constexpr long kValidForSeconds = 5L * 365 * 24 * 60 * 60;
// A certificate with less than this left is replaced at start.
constexpr long kRenewBeforeSeconds = 30L * 24 * 60 * 60;
constexpr const char* kCurve = "P-256";

// The free function is part of the deleter's type, so the pointer carries no extra state and frees
// the OpenSSL object on every exit, including a throw from Check.
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, decltype([](T* p) { Free(p); })>;

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("server certificate: cannot ") + what);
}

bool IsIpAddress(const std::string& address) {
    unsigned char buffer[16];
    return inet_pton(AF_INET, address.c_str(), buffer) == 1 || inet_pton(AF_INET6, address.c_str(), buffer) == 1;
}

// Builds OpenSSL's list form: a listen address of myhost adds ",DNS:myhost". The IP or DNS prefix
// matters because clients match addresses and host names against different kinds of entry.
std::string AlternativeNames(const std::string& listenAddress) {
    std::string names = "DNS:localhost,IP:127.0.0.1";
    if (listenAddress.empty() || listenAddress == "localhost" || listenAddress == "127.0.0.1") return names;
    return names + (IsIpAddress(listenAddress) ? ",IP:" : ",DNS:") + listenAddress;
}

// The certificate stands as both issuer and subject in the context, as it signs itself. The "hash"
// key identifier is computed from its public key, so the key must be set before that call.
// X509_add_ext stores a copy, which is why the local extension is still freed here.
void AddExtension(X509* certificate, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    Owned<X509_EXTENSION, X509_EXTENSION_free> extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str()));
    Check(extension && X509_add_ext(certificate, extension.get(), -1) == 1, "add an extension");
}

std::string ToPem(auto write) {
    Owned<BIO, BIO_free_all> bio(BIO_new(BIO_s_mem()));
    Check(bio && write(bio.get()) == 1, "write PEM");
    char* data = nullptr;
    // The data pointer belongs to the BIO, so the bytes are copied into the string before the BIO
    // is freed.
    long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

void Make(const CertificateFiles& files, const std::string& listenAddress) {
    Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen(kCurve));
    Check(key != nullptr, "make a key");
    Owned<X509, X509_free> certificate(X509_new());
    Check(certificate != nullptr, "make a certificate");
    X509_set_version(certificate.get(), X509_VERSION_3);
    // A random serial, so that a remade certificate is never mistaken for the one it replaces.
    Owned<BIGNUM, BN_free> serial(BN_new());
    Check(serial && BN_rand(serial.get(), 63, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1, "draw a serial");
    BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(certificate.get()));
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -kValidBeforeSeconds);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), kValidForSeconds);
    X509_set_pubkey(certificate.get(), key.get());
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Tandu stand-in server"), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    AddExtension(certificate.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
    AddExtension(certificate.get(), NID_subject_alt_name, AlternativeNames(listenAddress));
    AddExtension(certificate.get(), NID_subject_key_identifier, "hash");
    // Signing comes last because the signature covers the fields and extensions set above;
    // X509_sign returns the signature's size, or 0 on failure.
    Check(X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0, "sign");
    // The key first: a certificate without its key would be taken as whole at the next start.
    WritePrivateFile(files.privateKey, ToPem([&](BIO* bio) {
                         return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
                     }));
    const std::string pem = ToPem([&](BIO* bio) { return PEM_write_bio_X509(bio, certificate.get()); });
    // Written beside the real file and renamed over it, so an interrupted write leaves no half
    // certificate under the final name. The inner block closes the stream before the rename.
    const std::filesystem::path partial = files.certificate.string() + ".new";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << pem;
        Check(static_cast<bool>(out.flush()), "write the certificate");
    }
    std::filesystem::rename(partial, files.certificate);
}

// Whether the kept certificate and key belong together, cover the address and have time left.
bool Usable(const CertificateFiles& files, const std::string& listenAddress) {
    if (!std::filesystem::exists(files.certificate) || !std::filesystem::exists(files.privateKey)) return false;
    using File = std::unique_ptr<FILE, int (*)(FILE*)>;
    File certificateFile(std::fopen(files.certificate.c_str(), "r"), &std::fclose);
    File keyFile(std::fopen(files.privateKey.c_str(), "r"), &std::fclose);
    if (!certificateFile || !keyFile) return false;
    Owned<X509, X509_free> certificate(PEM_read_X509(certificateFile.get(), nullptr, nullptr, nullptr));
    Owned<EVP_PKEY, EVP_PKEY_free> key(PEM_read_PrivateKey(keyFile.get(), nullptr, nullptr, nullptr));
    // Also catches a stop between the two writes of Make: the new key then lies beside the old
    // certificate, the pair doesn't match, and both are made again.
    if (!certificate || !key || X509_check_private_key(certificate.get(), key.get()) != 1) return false;
    std::time_t soon = std::time(nullptr) + kRenewBeforeSeconds;
    // X509_cmp_time gives 0 for a time it can't read, so <= 0 rejects that along with an end less
    // than 30 days away.
    if (X509_cmp_time(X509_get0_notAfter(certificate.get()), &soon) <= 0) return false;
    for (const std::string& host : {std::string("localhost"), listenAddress}) {
        if (host.empty()) continue;
        const int covered = IsIpAddress(host) ? X509_check_ip_asc(certificate.get(), host.c_str(), 0)
                                              : X509_check_host(certificate.get(), host.c_str(), 0, 0, nullptr);
        if (covered != 1) return false;
    }
    return X509_check_ip_asc(certificate.get(), "127.0.0.1", 0) == 1;
}

}  // namespace

CertificateFiles EnsureCertificate(const std::filesystem::path& dataFolder, const std::string& listenAddress) {
    CertificateFiles files{dataFolder / "cert.pem", dataFolder / "key.pem"};
    if (!Usable(files, listenAddress)) Make(files, listenAddress);
    return files;
}

}  // namespace standin
