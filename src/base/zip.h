#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"

namespace KIVO {

class ZipException : public FormatException {
public:
    using FormatException::FormatException;
};

struct ZipEntry {
    std::string name;  ///< as the archive has it: check it with `IsSafeRelativePath` before it becomes a path
    std::string bytes;

    bool IsFolder() const { return name.ends_with('/'); }
    bool operator==(const ZipEntry&) const = default;
};

struct ZipLimits {
    size_t maxEntries = 20'000;
    size_t maxBytes = 256 << 20;  ///< of all entries together, unpacked
};

/// Every entry, in the archive's order and with its checksum verified. Throws `ZipException`.
std::vector<ZipEntry> ReadZip(std::string_view archive, const ZipLimits& limits = {});

/// The same entries always give the same bytes. Throws `ZipException`, for instance when a name occurs twice.
std::string WriteZip(const std::vector<ZipEntry>& entries);

}  // namespace KIVO
