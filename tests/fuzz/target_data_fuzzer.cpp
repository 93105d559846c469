// Feeds arbitrary bytes to the page data set's reader, which must refuse what it cannot read without a crash. When the
// first byte is odd, the rest is given a true header and checksum, so that the reader behind the checksum is reached.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "base/crypto.h"
#include "vision/tracking/target_set.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (size > 0 && (data[0] & 1)) {
        const std::string payload = bytes.substr(1);
        const uint32_t version = 1, checksum = KIVO::Crc32(payload);
        const uint64_t length = payload.size();
        bytes = "KIVOPAGE";
        bytes.append(reinterpret_cast<const char*>(&version), 4);
        bytes.append(reinterpret_cast<const char*>(&length), 8);
        bytes.append(reinterpret_cast<const char*>(&checksum), 4);
        bytes += payload;
    }
    try {
        KIVO::Vision::DecodeTargetData(bytes);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
