#include <charconv>

#include <stb/stb_image.h>
#include <stb/stb_image_resize.h>
#include <stb/stb_image_write.h>

#include "base/files.h"
#include "services/local_services.h"

namespace KIVO::Services {
namespace {

constexpr int MAX_WIDTH = 2048;

void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

/// The picture scaled to `width`, keeping its proportions, as a PNG; nothing when it cannot be read.
std::optional<std::string> Resize(const std::string& png, int width) {
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), int(png.size()), &w, &h, &channels, 4),
        stbi_image_free);
    if (!pixels) return std::nullopt;
    const int height = std::max(1, int(std::lround(double(h) * width / w)));
    std::vector<unsigned char> scaled(size_t(width) * size_t(height) * 4);
    if (!stbir_resize_uint8(pixels.get(), w, h, 0, scaled.data(), width, height, 0, 4)) return std::nullopt;
    std::string out;
    if (!stbi_write_png_to_func(Append, &out, width, height, 4, scaled.data(), width * 4)) return std::nullopt;
    return out;
}

}  // namespace

void AddImageResizerService(Server& server, const ServicesOptions& options) {
    server.Get("/resize", [&server, folder = options.contentFolder](const Request& request) {
        const auto widthText = request.Parameter("width");
        const auto url = request.Parameter("imageUrl");
        int width = 0;
        if (widthText) std::from_chars(widthText->data(), widthText->data() + widthText->size(), width);
        if (!url || width <= 0 || width > MAX_WIDTH) return Response::Status(400, "Bad width or image URL");
        // It scales only the pictures of this server's own tree, so that it cannot be made to fetch from elsewhere.
        const std::string own = server.Url("/assets/pictures/");
        if (!url->starts_with(own)) return Response::Status(403, "Only this server's pictures are resized");
        const std::string path = url->substr(own.size());
        if (!IsSafeRelativePath(path) || !path.ends_with(".png"))
            return Response::Status(403, "Not one of this server's pictures");
        const auto png = TryReadFile(folder / "pictures" / path);
        if (!png) return Response::Status(404, "Not found");
        const auto resized = Resize(*png, width);
        if (!resized) return Response::Status(500, "The picture cannot be read");
        return Response{.body = *resized, .contentType = "image/png"};
    });
}

}  // namespace KIVO::Services
