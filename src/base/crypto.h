#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/errors.h"

namespace KIVO {

/// The 32 bytes of the digest.
std::string Sha256(std::string_view bytes);
/// The checksum of ZIP and PNG.
uint32_t Crc32(std::string_view bytes);
std::string SecureRandomBytes(size_t count);

/// Checks an RSASSA-PKCS1-v1_5 signature over the SHA-256 of `message`. The key's numbers are unsigned big-endian
/// bytes; a key that is none verifies nothing.
bool VerifyRs256(std::string_view message, std::string_view signature, std::string_view modulus,
                 std::string_view exponent);

std::string ToBase64(std::string_view bytes);
/// White space is skipped and the padding is required. Throws `FormatException`.
std::string FromBase64(std::string_view text);
/// With "-" and "_", and without padding.
std::string ToBase64Url(std::string_view bytes);
/// The padding is optional. Throws `FormatException`.
std::string FromBase64Url(std::string_view text);

}  // namespace KIVO
