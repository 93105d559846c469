#include "base/files.h"
#include "services/local_services.h"

namespace KIVO::Services {
namespace {

std::string ContentType(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    if (extension == ".json") return "application/json";
    if (extension == ".png") return "image/png";
    if (extension == ".xml") return "application/xml";
    return "application/octet-stream";
}

}  // namespace

void AddContentService(Server& server, const ServicesOptions& options) {
    server.Get("/assets/*", [folder = options.contentFolder](const Request& request) {
        const std::string& path = request.captures.at("*");
        // Only a plain path below the tree is served, never one that climbs out of it or names a folder.
        if (folder.empty() || !IsSafeRelativePath(path)) return Response::Status(404, "Not found");
        const std::filesystem::path file = folder / path;
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) return Response::Status(404, "Not found");
        const auto bytes = TryReadFile(file);
        if (!bytes) return Response::Status(404, "Not found");
        return Response{.body = *bytes, .contentType = ContentType(file)};
    });
}

}  // namespace KIVO::Services
