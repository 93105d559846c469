/*
 * Builds the body of a multipart/form-data request. Parts are checked as they are added, then
 * encoded in order between delimiter lines made from one random boundary. The content type names
 * the same boundary, so both must come from the same form.
 */
#include "engine/web/multipart_form.h"

#include <fmt/format.h>

#include "base/crypto.h"
#include "base/errors.h"
#include "base/strings.h"

namespace KIVO {

namespace {

void CheckName(std::string_view name) {
    // These characters could end the quoted name or its header line early. The length 4 is given
    // because a plain literal would stop at the NUL.
    if (name.find_first_of(std::string_view("\r\n\"\0", 4)) != std::string_view::npos) {
        throw ArgumentException(fmt::format("'{}' cannot name a part of a form", name));
    }
}

}  // namespace

MultipartForm::MultipartForm() : _boundary("----KivoFormBoundary" + ToHex(SecureRandomBytes(12))) {}

void MultipartForm::AddField(std::string name, std::string value) {
    CheckName(name);
    _parts.push_back({std::move(name), "", "", std::move(value)});
}

void MultipartForm::AddFile(std::string name, std::string fileName, std::string contentType, std::string bytes) {
    CheckName(name);
    CheckName(fileName);
    CheckName(contentType);
    if (contentType.empty()) contentType = "application/octet-stream";
    _parts.push_back({std::move(name), std::move(fileName), std::move(contentType), std::move(bytes)});
}

std::string MultipartForm::ContentType() const {
    return "multipart/form-data; boundary=" + _boundary;
}

std::string MultipartForm::Encode() const {
    std::string body;
    for (const Part& part : _parts) {
        if (Contains(part.bytes, _boundary)) throw ArgumentException("A part of the form holds its boundary");
        body += fmt::format("--{}\r\nContent-Disposition: form-data; name=\"{}\"", _boundary, part.name);
        // A file with an empty name still has a content type, so it is written as a file.
        if (!part.fileName.empty() || !part.contentType.empty()) {
            body += fmt::format("; filename=\"{}\"\r\nContent-Type: {}", part.fileName, part.contentType);
        }
        body += "\r\n\r\n" + part.bytes + "\r\n";
    }
    // The trailing dashes close the form; without parts this line is the whole body.
    body += fmt::format("--{}--\r\n", _boundary);
    return body;
}

}  // namespace KIVO
