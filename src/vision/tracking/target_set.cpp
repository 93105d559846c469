/*
 * Saves a TargetSet as an XML list with a binary .dat beside it, and loads the pair again with
 * checks. Writer packs the fields without tags or padding, and Reader takes them back in the same
 * order, so a change in WriteTargetSet needs the same change in DecodeTargetData and a new
 * VERSION. A fixed header with length and checksum precedes the payload. ReadTargetSet decodes the
 * .dat first and then compares its page names with the XML. The page of each feature is not stored
 * but rebuilt by LinkFeatures.
 */
#include "vision/tracking/target_set.h"

#include <cmath>
#include <cstring>
#include <span>
#include <stdexcept>

#include <fmt/format.h>
#include <pugixml.hpp>
#include <zlib.h>

#include "base/crypto.h"
#include "base/files.h"
#include "vision/tracking/large_pages.h"

namespace KIVO::Vision {
namespace {

constexpr char MAGIC[8] = {'K', 'I', 'V', 'O', 'P', 'A', 'G', 'E'};
constexpr uint32_t VERSION = 1;
// Magic, version, payload length and checksum, 24 bytes in all. It must match what WriteTargetSet
// puts before the payload.
constexpr size_t HEADER_SIZE = 8 + 4 + 8 + 4;
constexpr uint32_t MAX_PAGES = 10000;
constexpr uint32_t MAX_FEATURES = 4'000'000;

// The text completes a sentence that begins with "the page data set", so callers pass a predicate
// such as "is cut short".
[[noreturn]] void Fail(std::string_view why) {
    throw std::runtime_error(fmt::format("the page data set {}", why));
}

// Copies values as they lie in memory, so only trivially copyable types may be put, and the file
// has the byte order of the machine. Sizes are cast to fixed-width types by the callers because
// sizeof decides the format.
class Writer {
public:
    template <class T>
    void Put(const T& value) {
        _bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void PutBytes(const void* data, size_t size) { _bytes.append(static_cast<const char*>(data), size); }
    // A 32-bit count goes before the elements, which is what GetVector expects.
    template <class T>
    void PutVector(std::span<const T> values) {
        Put(static_cast<uint32_t>(values.size()));
        PutBytes(values.data(), values.size_bytes());
    }
    // Template deduction does not turn a vector into a span, so this overload does it for the
    // callers.
    template <class T>
    void PutVector(const std::vector<T>& values) {
        PutVector(std::span<const T>(values));
    }
    std::string& Bytes() { return _bytes; }

private:
    std::string _bytes;
};

/// Reads what `Writer` wrote, and fails rather than reading past the end.
class Reader {
public:
    // Keeps only a view, so the bytes must outlive the reader and any pointer that Take returns.
    explicit Reader(std::string_view bytes) : _bytes(bytes) {}
    template <class T>
    T Get() {
        T value;
        // The value may lie at any offset, so it is copied out rather than read through a cast
        // pointer, which could be misaligned.
        std::memcpy(&value, Take(sizeof value), sizeof value);
        return value;
    }
    const char* Take(size_t size) {
        // Compares with what is left instead of adding to _at, since a huge size could make the
        // sum wrap around. _at never passes the end, so the subtraction cannot wrap either.
        if (size > _bytes.size() - _at) Fail("is cut short");
        const char* data = _bytes.data() + _at;
        _at += size;
        return data;
    }
    template <class T>
    std::vector<T> GetVector(uint32_t limit) {
        const auto count = Get<uint32_t>();
        // Checked before the vector is allocated, so a damaged count cannot ask for gigabytes.
        if (count > limit) Fail("is damaged");
        std::vector<T> values(count);
        const char* data = Take(size_t{count} * sizeof(T));
        // An empty vector may have a null data pointer, which memcpy must not be given.
        if (count) std::memcpy(values.data(), data, size_t{count} * sizeof(T));
        return values;
    }
    bool AtEnd() const { return _at == _bytes.size(); }

private:
    std::string_view _bytes;
    size_t _at = 0;
};

// Takes the pixel count as the byte count, so the picture must be 8-bit, single-channel and stored
// without gaps between rows.
std::string Compress(const cv::Mat& picture) {
    const uLong size = picture.total();
    // Goes in as the room available and comes back as the bytes used, to which the string is then
    // cut.
    uLongf packedSize = compressBound(size);
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, picture.data, size, 9) != Z_OK) {
        throw std::runtime_error("could not compress a page picture");
    }
    packed.resize(packedSize);
    return packed;
}

cv::Mat Decompress(std::string_view packed, int width, int height) {
    cv::Mat picture(height, width, CV_8U);
    uLongf size = picture.total();
    // Data that unpacks to more than the picture holds makes uncompress fail; data that unpacks to
    // less is caught by the size comparison.
    if (uncompress(picture.data, &size, reinterpret_cast<const Bytef*>(packed.data()), packed.size()) != Z_OK ||
        size != picture.total()) {
        Fail("has a damaged page picture");
    }
    return picture;
}

std::filesystem::path DataPath(const std::filesystem::path& xmlPath) {
    auto path = xmlPath;
    return path.replace_extension(".dat");
}

}  // namespace

cv::Size PageTarget::CellGrid() const {
    // A cell covers 16 reference pixels a side, and strips too small for a whole cell are left
    // out: 256 by 362 pixels give 16 by 22 cells.
    const int cell = APPEARANCE_SHRINK * APPEARANCE_CELL;
    return {reference.cols / cell, reference.rows / cell};
}

// Each page's range must lie within `points`, as the flags are written by index without a check.
// Call it again whenever points or ranges change.
void TargetSet::LinkFeatures() {
    pageOf.assign(points.size(), 0);
    for (size_t page = 0; page < pages.size(); ++page) {
        for (uint32_t i = 0; i < pages[page].featureCount; ++i) {
            pageOf[pages[page].firstFeature + i] = static_cast<uint16_t>(page);
        }
    }
}

void WriteTargetSet(const TargetSet& set, const std::filesystem::path& xmlPath) {
    // The payload is built first because the header in front of it holds its length and checksum.
    Writer payload;
    payload.Put(static_cast<uint32_t>(set.pages.size()));
    for (const PageTarget& page : set.pages) {
        payload.Put(static_cast<uint32_t>(page.name.size()));
        payload.PutBytes(page.name.data(), page.name.size());
        payload.Put(page.width);
        payload.Put(page.height);
        payload.Put(static_cast<uint32_t>(page.reference.cols));
        payload.Put(static_cast<uint32_t>(page.reference.rows));
        const std::string packed = Compress(page.reference);
        payload.Put(static_cast<uint32_t>(packed.size()));
        payload.PutBytes(packed.data(), packed.size());
        payload.PutVector(page.corners);
        payload.PutVector(page.distinctiveCells);
        payload.Put(page.firstFeature);
        payload.Put(page.featureCount);
    }
    payload.PutVector(set.points);
    // No count is written here: the reader derives the size from the number of points, at 32 bytes
    // each.
    payload.PutBytes(set.descriptors.data, set.descriptors.total());
    payload.PutVector(set.index.Bits());
    payload.PutVector(set.index.Starts());
    payload.PutVector(set.index.Entries());

    Writer file;
    file.PutBytes(MAGIC, sizeof MAGIC);
    file.Put(VERSION);
    file.Put(static_cast<uint64_t>(payload.Bytes().size()));
    file.Put(Crc32(payload.Bytes()));
    file.Bytes() += payload.Bytes();
    WriteFileAtomically(DataPath(xmlPath), file.Bytes());

    pugi::xml_document xml;
    auto root = xml.append_child("TargetSet");
    root.append_attribute("version") = VERSION;
    for (const PageTarget& page : set.pages) {
        auto node = root.append_child("ImageTarget");
        node.append_attribute("name") = page.name.c_str();
        // For people and other readers of the list; ReadTargetSet takes the sizes from the .dat.
        // The format keeps six significant digits, so a height of 29.6953125 is written as
        // 29.6953.
        node.append_attribute("size") = fmt::format("{:g} {:g}", page.width, page.height).c_str();
    }
    std::ostringstream text;
    xml.save(text, "  ");
    WriteFileAtomically(xmlPath, text.str());
}

TargetSet DecodeTargetData(std::string_view bytes) {
    // The length is tested first, so that neither the comparison nor the header reads go past the
    // end of a short input.
    if (bytes.size() < HEADER_SIZE || std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0) Fail("is not one");
    Reader header(bytes.substr(0, HEADER_SIZE));
    header.Take(sizeof MAGIC);
    if (header.Get<uint32_t>() != VERSION) Fail("has a version this program does not read");
    const auto length = header.Get<uint64_t>();
    const auto checksum = header.Get<uint32_t>();
    const std::string_view payload = bytes.substr(HEADER_SIZE);
    if (payload.size() != length) Fail("is cut short");
    // A matching checksum only shows that the bytes are as written, so the fields are still
    // checked one by one below.
    if (Crc32(payload) != checksum) Fail("is corrupt");

    Reader in(payload);
    TargetSet set;
    const auto pageCount = in.Get<uint32_t>();
    if (pageCount > MAX_PAGES) Fail("is damaged");
    uint32_t nextFeature = 0;
    for (uint32_t i = 0; i < pageCount; ++i) {
        PageTarget page;
        const auto nameSize = in.Get<uint32_t>();
        if (nameSize > 64) Fail("is damaged");
        page.name.assign(in.Take(nameSize), nameSize);
        page.width = in.Get<float>();
        page.height = in.Get<float>();
        const auto width = in.Get<uint32_t>();
        const auto height = in.Get<uint32_t>();
        // Written as !(x > 0) so that NaN, for which every comparison is false, is refused as
        // well.
        if (width != REFERENCE_WIDTH || height < 32 || height > 4 * REFERENCE_WIDTH || !(page.width > 0) ||
            !(page.height > 0) || !std::isfinite(page.width) || !std::isfinite(page.height)) {
            Fail("is damaged");
        }
        const auto packedSize = in.Get<uint32_t>();
        page.reference =
            Decompress({in.Take(packedSize), packedSize}, static_cast<int>(width), static_cast<int>(height));
        page.corners = in.GetVector<cv::Point2f>(100000);
        page.distinctiveCells = in.GetVector<uint8_t>(100000);
        const cv::Size grid = page.CellGrid();
        // The flags are addressed by row and column of the grid, so there must be exactly one for
        // each cell.
        if (page.distinctiveCells.size() != static_cast<size_t>(grid.area())) Fail("is damaged");
        page.firstFeature = in.Get<uint32_t>();
        page.featureCount = in.Get<uint32_t>();
        // Ranges must follow one another from 0 without gaps: if the first page has 1200 features,
        // the second has to start at 1200.
        if (page.firstFeature != nextFeature || page.featureCount > MAX_FEATURES) Fail("is damaged");
        nextFeature += page.featureCount;
        for (const cv::Point2f& point : page.corners) {
            if (!(point.x >= 0 && point.y >= 0 && point.x < width && point.y < height)) Fail("is damaged");
        }
        set.pages.push_back(std::move(page));
    }
    set.points = in.GetVector<cv::Point2f>(MAX_FEATURES);
    if (set.points.size() != nextFeature) Fail("is damaged");
    for (uint32_t i = 0; i < pageCount; ++i) {
        const PageTarget& page = set.pages[i];
        for (uint32_t f = page.firstFeature; f < page.firstFeature + page.featureCount; ++f) {
            const cv::Point2f p = set.points[f];
            if (!(p.x >= 0 && p.y >= 0 && p.x < page.reference.cols && p.y < page.reference.rows)) Fail("is damaged");
        }
    }
    // Look-ups read the descriptors at random places.
    set.descriptors = LargePageMat(static_cast<int>(nextFeature), 32, CV_8U);
    const char* descriptors = in.Take(set.descriptors.total());
    if (nextFeature) std::memcpy(set.descriptors.data, descriptors, set.descriptors.total());
    auto bits = in.GetVector<uint16_t>(1000);
    auto starts = in.GetVector<uint32_t>(FeatureIndex::TABLES * ((1u << FeatureIndex::KEY_BITS) + 1));
    auto entries = in.GetVector<uint32_t>(FeatureIndex::TABLES * MAX_FEATURES);
    // Bytes left over mean that the fields were not laid out as they were read.
    if (!in.AtEnd()) Fail("is damaged");
    set.index.Assign(std::move(bits), std::move(starts), std::move(entries), nextFeature);
    set.LinkFeatures();
    return set;
}

TargetSet ReadTargetSet(const std::filesystem::path& xmlPath) {
    const auto text = TryReadFile(xmlPath);
    if (!text) Fail(fmt::format("{} cannot be read", xmlPath.filename().string()));
    const auto bytes = TryReadFile(DataPath(xmlPath));
    if (!bytes) Fail(fmt::format("{} cannot be read", DataPath(xmlPath).filename().string()));
    TargetSet set = DecodeTargetData(*bytes);

    pugi::xml_document xml;
    if (!xml.load_buffer(text->data(), text->size())) Fail("list is not XML");
    size_t i = 0;
    for (auto node : xml.child("TargetSet").children("ImageTarget")) {
        // Names must agree in order as well as in content. The index is tested first, so a list
        // longer than the data fails here without reading past the pages.
        if (i >= set.pages.size() || set.pages[i].name != node.attribute("name").as_string()) {
            Fail("list does not match its data");
        }
        ++i;
    }
    // Catches a list shorter than the data, including XML without a TargetSet element, for which
    // the loop runs zero times.
    if (i != set.pages.size()) Fail("list does not match its data");
    return set;
}

}  // namespace KIVO::Vision
