/*
 * Wraps OpenSSL and zlib for digests, checksums, random bytes, signature checks and Base64, with
 * std::string as the container for raw bytes. The URL variants of Base64 translate the alphabet
 * and go through the standard ones. Failure takes two forms: a signature check answers false,
 * while bad text or a lack of random numbers throws.
 */
#include "base/crypto.h"

#include <algorithm>
#include <memory>

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <zlib.h>

#include "base/strings.h"

namespace KIVO {

namespace {

const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}
unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

// Pairs an OpenSSL object with its own free function, so that it is released on every way out of a
// function.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// Gives null when the numbers make no key, which VerifyRs256 tests for.
Owned<EVP_PKEY> RsaPublicKey(std::string_view modulus, std::string_view exponent) {
    const Owned<BIGNUM> n(BN_bin2bn(In(modulus), static_cast<int>(modulus.size()), nullptr), BN_free);
    const Owned<BIGNUM> e(BN_bin2bn(In(exponent), static_cast<int>(exponent.size()), nullptr), BN_free);
    const Owned<OSSL_PARAM_BLD> builder(OSSL_PARAM_BLD_new(), OSSL_PARAM_BLD_free);
    OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, n.get());
    OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, e.get());
    // The builder refers to n and e until this call copies them, so both must still be alive.
    const Owned<OSSL_PARAM> parameters(OSSL_PARAM_BLD_to_param(builder.get()), OSSL_PARAM_free);
    const Owned<EVP_PKEY_CTX> context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), EVP_PKEY_CTX_free);
    EVP_PKEY* key = nullptr;
    if (EVP_PKEY_fromdata_init(context.get()) == 1) {
        EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, parameters.get());
    }
    return {key, EVP_PKEY_free};
}

}  // namespace

std::string Sha256(std::string_view bytes) {
    std::string digest(SHA256_DIGEST_LENGTH, '\0');
    SHA256(In(bytes), bytes.size(), Out(digest));
    return digest;
}

uint32_t Crc32(std::string_view bytes) {
    return crc32_z(0, In(bytes), bytes.size());
}

std::string SecureRandomBytes(size_t count) {
    std::string bytes(count, '\0');
    if (RAND_bytes_ex(nullptr, Out(bytes), count, 0) != 1) throw std::runtime_error("No secure random numbers");
    return bytes;
}

bool VerifyRs256(std::string_view message, std::string_view signature, std::string_view modulus,
                 std::string_view exponent) {
    const auto key = RsaPublicKey(modulus, exponent);
    const Owned<EVP_MD_CTX> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Each call is compared with 1 because OpenSSL reports failure as zero or as a negative
    // number; a null key stops the chain first.
    const bool verified =
        key && EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) == 1 &&
        EVP_DigestVerify(context.get(), In(signature), signature.size(), In(message), message.size()) == 1;
    ERR_clear_error();  // what is left in the thread's queue would be blamed on its next TLS call
    return verified;
}

std::string ToBase64(std::string_view bytes) {
    // Four bytes need 8 characters, and one more for the NUL that EVP_EncodeBlock writes; the
    // resize drops it again.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Out(text), In(bytes), static_cast<int>(bytes.size())));
    return text;
}

std::string FromBase64(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    // Everything from the first character outside the alphabet counts as padding: "TQ==" leaves
    // "==", while "TQ=A" leaves "=A" and is refused.
    const size_t end = std::min(
        digits.size(), digits.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"));
    const std::string padding = digits.substr(end);
    if (digits.size() % 4 != 0 || (!padding.empty() && padding != "=" && padding != "==")) {
        throw FormatException("The text is not Base64");
    }
    std::string bytes(digits.size() / 4 * 3, '\0');
    EVP_DecodeBlock(Out(bytes), In(digits), static_cast<int>(digits.size()));
    // The decoder writes three bytes for every four characters and turns padding into zero bytes:
    // "TQ==" gives three, of which one is kept.
    bytes.resize(bytes.size() - padding.size());
    return bytes;
}

std::string ToBase64Url(std::string_view bytes) {
    return ReplaceAll(ReplaceAll(ReplaceAll(ToBase64(bytes), "+", "-"), "/", "_"), "=", "");
}

std::string FromBase64Url(std::string_view text) {
    std::string standard = ReplaceAll(ReplaceAll(text, "-", "+"), "_", "/");
    // Six characters get two "=", eight get none; five would get three, which FromBase64 refuses.
    standard.append((4 - standard.size() % 4) % 4, '=');
    return FromBase64(standard);
}

}  // namespace KIVO
