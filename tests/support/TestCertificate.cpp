/*
 * Builds a short-lived, self-signed certificate with OpenSSL and returns it and its key as PEM
 * text. Make fills in the fields, adds the extensions, signs last and then serialises both
 * objects; a failed check throws, and the owning pointers release what was made so far.
 */
#include "support/TestCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace engine::testing {
namespace {

// The start lies an hour in the past, so a clock that runs slightly behind still accepts the
// certificate.
constexpr long kValidBeforeSeconds = 60 * 60;
constexpr long kValidForSeconds = 24 * 60 * 60;
constexpr const char* kCurve = "P-256";

// Turns an OpenSSL free function into a stateless deleter, so the pointer is released on every way
// out, exceptions included.
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, decltype([](T* p) { Free(p); })>;

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: cannot ") + what);
}

void AddExtension(X509* certificate, int nid, const char* value) {
    // The certificate is passed as both issuer and subject because it signs itself. The "hash"
    // value is computed from its public key, so the key must be set before that extension is
    // added.
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    Owned<X509_EXTENSION, X509_EXTENSION_free> extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
    Check(extension && X509_add_ext(certificate, extension.get(), -1) == 1, "add an extension");
}

std::string ToPem(auto write) {
    Owned<BIO, BIO_free_all> bio(BIO_new(BIO_s_mem()));
    Check(bio && write(bio.get()) == 1, "write PEM");
    char* data = nullptr;
    long size = BIO_get_mem_data(bio.get(), &data);
    // The bytes belong to the BIO and go away with it, so they are copied out here.
    return std::string(data, static_cast<std::size_t>(size));
}

}  // namespace

TestCertificate TestCertificate::Make(const char* names) {
    Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen(kCurve));
    Check(key != nullptr, "make a key");
    Owned<X509, X509_free> certificate(X509_new());
    Check(certificate != nullptr, "make a certificate");
    X509_set_version(certificate.get(), X509_VERSION_3);
    static long serial = 1;
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), serial++);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -kValidBeforeSeconds);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), kValidForSeconds);
    X509_set_pubkey(certificate.get(), key.get());
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1,
                               0);
    X509_set_issuer_name(certificate.get(), name);
    AddExtension(certificate.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
    AddExtension(certificate.get(), NID_subject_alt_name, names);
    AddExtension(certificate.get(), NID_subject_key_identifier, "hash");
    // The signature covers all fields and extensions, so nothing may change after it. X509_sign
    // answers the signature's length, hence the test for more than zero.
    Check(X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0, "sign");
    return {
        .certificatePem = ToPem([&](BIO* bio) { return PEM_write_bio_X509(bio, certificate.get()); }),
        .privateKeyPem = ToPem(
            [&](BIO* bio) { return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr); }),
    };
}

}  // namespace engine::testing
