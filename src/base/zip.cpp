/*
 * Reads and writes ZIP archives in memory through libzip. Both directions wrap a byte buffer in a
 * source and open an archive on it. Reading copies the entries out one by one under a shared byte
 * budget; writing adds the entries, closes the archive and then fetches the finished bytes from
 * the same source. Sources are reference-counted, so the explicit keeps have to match the
 * references that the library takes over.
 */
#include "base/zip.h"

#include <ctime>
#include <memory>

#include <zip.h>

namespace KIVO {

namespace {

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

/// The library writes nothing for an archive without entries.
constexpr std::string_view EMPTY_ARCHIVE{"PK\5\6\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22};

[[noreturn]] void Fail(zip_t* archive) {
    throw ZipException(std::string("ZIP archive: ") + zip_strerror(archive));
}

// Borrows the bytes: the 0 tells the library not to free them, so they must outlive the source and
// what is opened on it.
Source SourceOf(std::string_view bytes) {
    return {zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free};
}

// A failed open leaves the source with the caller, so the keep has to come after the check; before
// it, one reference would never be released.
Archive Open(const Source& source, int flags) {
    Archive archive(zip_open_from_source(source.get(), flags, nullptr), zip_discard);
    if (!archive) throw ZipException("The data is not a ZIP archive");
    zip_source_keep(source.get());  // the archive has taken over one reference
    return archive;
}

/// Counts what comes out, since the size that an entry states for itself may be a lie.
std::string Unpack(zip_t* archive, zip_uint64_t index, size_t maxBytes) {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, index, 0), zip_fclose);
    if (!file) Fail(archive);
    std::string bytes;
    char block[1 << 16];
    // A count of 0 ends the entry. A negative one is an error, which includes a checksum that does
    // not match at the end of the data.
    while (const zip_int64_t count = zip_fread(file.get(), block, sizeof block)) {
        if (count < 0) throw ZipException(std::string("ZIP entry: ") + zip_file_strerror(file.get()));
        if (bytes.size() + count > maxBytes) throw ZipException("The ZIP archive is too large when unpacked");
        bytes.append(block, count);
    }
    return bytes;
}

/// Entries are stamped in local time, so this is the same stamp in every time zone.
time_t FixedStamp() {
    // Noon on 1 January 2000: the month is left at 0 for January, and years count from 1900.
    std::tm noon{.tm_hour = 12, .tm_mday = 1, .tm_year = 100, .tm_isdst = -1};
    return std::mktime(&noon);
}

void Add(zip_t* archive, const ZipEntry& entry) {
    zip_int64_t index = -1;
    if (entry.IsFolder()) {
        index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
    } else {
        // The library reads the contents only in `zip_close`, so the entry must stay alive until
        // then.
        Source content = SourceOf(entry.bytes);
        index = zip_file_add(archive, entry.name.c_str(), content.get(), ZIP_FL_ENC_UTF_8);
        // Only a successful add takes over a reference. The keep makes up for it, since `content`
        // gives one back at the end of this block either way.
        if (index >= 0) zip_source_keep(content.get());
    }
    if (index < 0 || zip_file_set_mtime(archive, index, FixedStamp(), 0) != 0) Fail(archive);
}

}  // namespace

std::vector<ZipEntry> ReadZip(std::string_view bytes, const ZipLimits& limits) {
    if (bytes.empty()) throw ZipException("The data is not a ZIP archive");
    const Source source = SourceOf(bytes);
    const Archive archive = Open(source, ZIP_RDONLY);
    const auto count = static_cast<size_t>(zip_get_num_entries(archive.get(), 0));
    if (count > limits.maxEntries) throw ZipException("The ZIP archive has too many entries");

    std::vector<ZipEntry> entries;
    size_t bytesLeft = limits.maxBytes;
    for (size_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(archive.get(), index, 0);
        if (!name) Fail(archive.get());
        entries.push_back({name, Unpack(archive.get(), index, bytesLeft)});
        // Later entries get what is left: with a limit of 100 and entries of 60 and 30 bytes, the
        // third may unpack to 10. `Unpack` never returns more than it was allowed, so this cannot
        // wrap below zero.
        bytesLeft -= entries.back().bytes.size();
    }
    return entries;
}

std::string WriteZip(const std::vector<ZipEntry>& entries) {
    if (entries.empty()) return std::string(EMPTY_ARCHIVE);
    const Source output = SourceOf({});
    Archive archive = Open(output, ZIP_TRUNCATE);
    for (const ZipEntry& entry : entries) Add(archive.get(), entry);
    // A successful close frees the archive, while a failed one leaves it to the caller. So the
    // pointer is let go first and taken back only on failure, where `Fail` still reads the error
    // from it before the archive is discarded.
    zip_t* const closing = archive.release();
    if (zip_close(closing) != 0) {
        archive.reset(closing);
        Fail(closing);
    }

    zip_stat_t written;
    if (zip_source_stat(output.get(), &written) != 0 || zip_source_open(output.get()) != 0) {
        throw ZipException("The ZIP archive could not be written");
    }
    std::string bytes(written.size, '\0');
    zip_source_read(output.get(), bytes.data(), bytes.size());
    zip_source_close(output.get());
    return bytes;
}

}  // namespace KIVO
