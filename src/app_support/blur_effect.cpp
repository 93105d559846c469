#include "app_support/blur_effect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/render/image.h"

namespace KIVO::App {
namespace {

/// A picture in floats, so that the passes do not lose precision between them.
struct Plane {
    int width = 0, height = 0;
    std::vector<Vec4> pixels;  // bottom row first

    Vec4& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    /// Bilinear, clamped at the edges; (x, y) in pixels, pixel centres at .5.
    Vec4 Sample(float x, float y) const {
        const float fx = std::clamp(x - 0.5f, 0.0f, float(width - 1));
        const float fy = std::clamp(y - 0.5f, 0.0f, float(height - 1));
        const int x0 = int(fx), y0 = int(fy);
        const int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
        const float tx = fx - x0, ty = fy - y0;
        const auto at = [&](int px, int py) { return pixels[static_cast<size_t>(py) * width + px]; };
        return glm::mix(glm::mix(at(x0, y0), at(x1, y0), tx), glm::mix(at(x0, y1), at(x1, y1), tx), ty);
    }
};

/// Seven taps, one spread apart.
constexpr std::array<float, 7> WEIGHTS{0.0205f, 0.0855f, 0.232f, 0.324f, 0.232f, 0.0855f, 0.0205f};

Plane Blank(int width, int height) {
    return {width, height, std::vector<Vec4>(static_cast<size_t>(width) * height)};
}

/// Each reduced pixel averages four bilinear taps of the source, `spread` source pixels off its centre diagonally.
Plane DownsamplePass(const Plane& source, int width, int height, float spread) {
    Plane out = Blank(width, height);
    const float sx = float(source.width) / width, sy = float(source.height) / height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float cx = (x + 0.5f) * sx, cy = (y + 0.5f) * sy;
            out.At(x, y) = (source.Sample(cx + spread, cy + spread) + source.Sample(cx - spread, cy + spread) +
                            source.Sample(cx + spread, cy - spread) + source.Sample(cx - spread, cy - spread)) *
                           0.25f;
        }
    return out;
}

/// One direction of the Gaussian, taps `spread` pixels apart along `step`.
Plane GaussianPass(const Plane& source, Vec2 step, float spread) {
    Plane out = Blank(source.width, source.height);
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) {
            Vec4 sum{0};
            for (int k = 0; k < 7; ++k) {
                const Vec2 at = Vec2(x + 0.5f, y + 0.5f) + step * (spread * float(k - 3));
                sum += source.Sample(at.x, at.y) * WEIGHTS[k];
            }
            out.At(x, y) = sum;
        }
    return out;
}

}  // namespace

Image RenderBlur(const Image& source, const Blur& settings) {
    if (source.IsEmpty()) return source;
    Plane full = Blank(source.Width(), source.Height());
    for (int y = 0; y < source.Height(); ++y)
        for (int x = 0; x < source.Width(); ++x) {
            const Color32 c = source.At(x, y);
            full.At(x, y) = Vec4(c.r, c.g, c.b, c.a);
        }

    const int downsample = std::clamp(settings.Downsample, 0, 16);
    const float w = 1.0f / float(1 << downsample);
    const int width = std::max(1, source.Width() >> downsample), height = std::max(1, source.Height() >> downsample);
    Plane reduced = DownsamplePass(full, width, height, settings.BlurSize * w);
    for (int i = 0; i < settings.BlurIterations; ++i) {
        const float spread = settings.BlurSize * w + float(i);
        reduced = GaussianPass(reduced, {0, 1}, spread);
        reduced = GaussianPass(reduced, {1, 0}, spread);
    }

    // Back to the source's size, bilinearly, as the copy to the destination draws it.
    Image out(source.Width(), source.Height());
    const float sx = float(width) / source.Width(), sy = float(height) / source.Height();
    for (int y = 0; y < source.Height(); ++y)
        for (int x = 0; x < source.Width(); ++x) {
            const Vec4 c = glm::clamp(reduced.Sample((x + 0.5f) * sx, (y + 0.5f) * sy), Vec4(0), Vec4(255));
            out.At(x, y) = {uint8_t(std::lround(c.r)), uint8_t(std::lround(c.g)), uint8_t(std::lround(c.b)),
                            uint8_t(std::lround(c.a))};
        }
    return out;
}

}  // namespace KIVO::App
