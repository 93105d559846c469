#include "services/http/certificate.h"

#include <fcntl.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace KIVO::Services {
namespace {

constexpr long SECONDS_PER_DAY = 24 * 60 * 60;
constexpr long VALID_DAYS = 365;

using X509Handle = std::unique_ptr<X509, decltype(&X509_free)>;
using KeyHandle = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using BioHandle = std::unique_ptr<BIO, decltype(&BIO_free)>;

void Require(bool succeeded, std::string_view step) {
    if (!succeeded) throw std::runtime_error(fmt::format("The certificate could not be made: {} failed", step));
}

bool IsUsable(const Certificate& certificate) {
    const BioHandle file(BIO_new_file(certificate.file.c_str(), "r"), BIO_free);
    if (!file || !std::filesystem::exists(certificate.keyFile)) return false;
    const X509Handle x509(PEM_read_bio_X509(file.get(), nullptr, nullptr, nullptr), X509_free);
    return x509 && X509_cmp_current_time(X509_get0_notAfter(x509.get())) > 0;
}

void AddExtension(X509* x509, int id, const char* value) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, nullptr, id, value);
    const bool added = extension && X509_add_ext(x509, extension, -1);
    X509_EXTENSION_free(extension);
    Require(added, value);
}

X509Handle SelfSigned(EVP_PKEY* key) {
    X509Handle x509(X509_new(), X509_free);
    Require(x509 != nullptr, "allocation");
    X509_set_version(x509.get(), X509_VERSION_3);
    ASN1_INTEGER_set(X509_get_serialNumber(x509.get()), std::time(nullptr));
    X509_gmtime_adj(X509_getm_notBefore(x509.get()), -SECONDS_PER_DAY);
    X509_gmtime_adj(X509_getm_notAfter(x509.get()), VALID_DAYS * SECONDS_PER_DAY);
    X509_set_pubkey(x509.get(), key);

    X509_NAME* name = X509_get_subject_name(x509.get());
    const auto* commonName = reinterpret_cast<const unsigned char*>("Kivo Catalog local services");
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, commonName, -1, -1, 0);
    X509_set_issuer_name(x509.get(), name);

    // Not an authority: whoever trusts this file trusts the two loopback names and nothing else.
    AddExtension(x509.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(x509.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
    Require(X509_sign(x509.get(), key, EVP_sha256()) > 0, "signing");
    return x509;
}

BioHandle Create(const std::filesystem::path& path, mode_t permissions) {
    std::filesystem::remove(path);
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
    Require(descriptor >= 0, "creating " + path.string());
    return {BIO_new_fd(descriptor, BIO_CLOSE), BIO_free};
}

}  // namespace

Certificate Certificate::In(const std::filesystem::path& folder) {
    const Certificate certificate{folder / "certificate.pem", folder / "key.pem"};
    if (IsUsable(certificate)) return certificate;

    std::filesystem::create_directories(folder);
    const KeyHandle key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    Require(key != nullptr, "key generation");
    const X509Handle x509 = SelfSigned(key.get());
    Require(PEM_write_bio_PrivateKey(Create(certificate.keyFile, 0600).get(), key.get(), nullptr, nullptr, 0, nullptr,
                                     nullptr),
            "writing the key");
    Require(PEM_write_bio_X509(Create(certificate.file, 0644).get(), x509.get()), "writing the certificate");
    return certificate;
}

}  // namespace KIVO::Services
