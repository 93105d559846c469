/*
 * Serves an avatar PNG computed afresh from the user id, so nothing is stored and the same id
 * gives the same picture. The path is split into id and kind, the kind sets the size, and the id's
 * digest sets the colour.
 */
#include <stb/stb_image_write.h>

#include "base/crypto.h"
#include "services/account_provider.h"

namespace KIVO::Services {

namespace {

// Turns "a%2Fb" into "a/b". A "%" without two hex digits after it is copied as it stands, so stoi
// never sees text that it can't read.
std::string PercentDecoded(const std::string& text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            decoded += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

}  // namespace

void AddAvatarPictures(Server& server) {
    server.Get("/avatar/api/v3/avatar/*", [](const Request& request) {
        // Read from the target as sent, so that an escaped "/" stays inside the id that it belongs to.
        const std::string path = request.target.substr(0, request.target.find('?'));
        const std::string rest = path.substr(std::string_view("/avatar/api/v3/avatar/").size());
        const size_t slash = rest.find('/');
        if (slash == std::string::npos || rest.find('/', slash + 1) != std::string::npos) return Response::Status(404);
        const std::string id = PercentDecoded(rest.substr(0, slash)), kind = rest.substr(slash + 1);
        // Zero marks an unknown kind and becomes a 404 below.
        const int size = kind == "Head" ? 64 : kind == "BigHead" ? 128 : kind == "Large" ? 256 : 0;
        if (size == 0 || id.empty()) return Response::Status(404);
        // Each user's own colour, from the digest of the id, on a round head.
        const std::string digest = Sha256(id);
        std::vector<unsigned char> pixels(static_cast<size_t>(size * size * 4));
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const float dx = x - size / 2.0f, dy = y - size / 2.0f;
                // For size 64 the limit is 64 * 64 / 4 = 1024, a radius of 32. The corner pixel
                // gives 32² + 32² = 2048 and stays transparent.
                const bool inside = dx * dx + dy * dy < size * size / 4.0f;
                unsigned char* pixel = &pixels[static_cast<size_t>((y * size + x) * 4)];
                for (int c = 0; c < 3; ++c) pixel[c] = static_cast<unsigned char>(digest[c]);
                pixel[3] = inside ? 255 : 0;
            }
        }
        std::string png;
        // The writer passes encoded bytes to the callback, which appends them to `png` through the
        // context pointer.
        stbi_write_png_to_func(
            [](void* context, void* data, int length) {
                static_cast<std::string*>(context)->append(static_cast<const char*>(data), length);
            },
            &png, size, size, 4, pixels.data(), size * 4);
        return Response{200, png, "image/png", {{"Cache-Control", "max-age=3600"}}};
    });
}

}  // namespace KIVO::Services
