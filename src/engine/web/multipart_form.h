#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace KIVO {

/// A multipart/form-data body: fields and files, in the order added. Its encoded bytes may be sent as they are, with
/// `ContentType()`, which names the boundary.
class MultipartForm {
public:
    /// With a random boundary that no part is likely to hold; `Encode` checks that none does.
    MultipartForm();

    /// Throws `ArgumentException` for a name or file name with a line break or a quotation mark.
    void AddField(std::string name, std::string value);
    void AddFile(std::string name, std::string fileName, std::string contentType, std::string bytes);
    bool IsEmpty() const { return _parts.empty(); }

    /// "multipart/form-data; boundary=…"
    std::string ContentType() const;
    /// The body. Throws `ArgumentException` in the unlikely case that a part holds the boundary.
    std::string Encode() const;

private:
    struct Part {
        std::string name;
        std::string fileName;  ///< empty for a plain field
        std::string contentType;
        std::string bytes;
    };

    std::string _boundary;
    std::vector<Part> _parts;
};

}  // namespace KIVO
