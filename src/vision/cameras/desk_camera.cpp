/*
 * Draws what a hand-held camera would see of an open book on a desk. The constructor collects page
 * numbers from the picture names and starts at the spread that holds the lowest; keys turn the
 * spread or take the book off the desk. Each Read renders one frame: the open pages' pictures,
 * loaded on first use, are warped by a homography made from a slowly swaying pose and laid over a
 * copy of the desk.
 */
#include "vision/cameras/desk_camera.h"

#include <cmath>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include "vision/cameras/folder_camera.h"

namespace KIVO::Vision {
namespace {

constexpr int PAGE_PIXELS = 600;  ///< width at which the pages are drawn
constexpr double PAGE_UNITS = 21;

/// A plain wooden desk: stripes of grain with some noise.
cv::Mat MakeDesk() {
    cv::Mat desk(DeskCamera::HEIGHT, DeskCamera::WIDTH, CV_8UC3);
    cv::RNG random(7);
    for (int y = 0; y < desk.rows; ++y) {
        for (int x = 0; x < desk.cols; ++x) {
            const double grain = 0.5 + 0.5 * std::sin(y * 0.05 + std::sin(x * 0.004) * 6 + std::sin(y * 0.31) * 0.4);
            desk.at<cv::Vec3b>(y, x) =
                cv::Vec3b(static_cast<uint8_t>(120 + 50 * grain), static_cast<uint8_t>(80 + 35 * grain),
                          static_cast<uint8_t>(50 + 20 * grain));
        }
    }
    cv::Mat noise(desk.size(), CV_8UC3);
    random.fill(noise, cv::RNG::UNIFORM, 0, 12);
    desk += noise;
    return desk;
}

}  // namespace

DeskCamera::DeskCamera(const std::filesystem::path& pagesFolder, bool paced)
    : _folder(pagesFolder), _desk(MakeDesk()), _paced(paced) {
    for (const auto& file : PictureFiles(pagesFolder)) {
        const std::string stem = file.stem().string();
        // At most six digits, so stoi cannot overflow.
        if (!stem.empty() && stem.size() < 7 && std::all_of(stem.begin(), stem.end(), ::isdigit)) {
            _numbers.push_back(std::stoi(stem));
        }
    }
    std::sort(_numbers.begin(), _numbers.end());
    if (_numbers.empty()) throw std::runtime_error(fmt::format("no page pictures in {}", pagesFolder.string()));
    // Spread n shows pages 2n and 2n + 1: a lowest page of 5 gives spread 2, with pages 4 and 5.
    _spread = _numbers.front() / 2;
    _start = _nextFrame = std::chrono::steady_clock::now();
}

std::string DeskCamera::Describe() const {
    return fmt::format("the desk camera over the pages of {}", _folder.string());
}

void DeskCamera::NextSpread() {
    // Moves on only while the next left page is not past the last page: with last page 8, spread 3
    // goes to 4, and 4 stays.
    if (2 * (_spread + 1) <= _numbers.back()) ++_spread;
}

void DeskCamera::PreviousSpread() {
    if (2 * (_spread - 1) + 1 >= _numbers.front()) --_spread;
}

void DeskCamera::ToggleCatalogue() {
    _onDesk = !_onDesk;
}

bool DeskCamera::HandleKey(Key key) {
    switch (key) {
        case Key::PageDown:
        case Key::Right: NextSpread(); return true;
        case Key::PageUp:
        case Key::Left: PreviousSpread(); return true;
        case Key::Down: ToggleCatalogue(); return true;
        default: return false;
    }
}

std::pair<int, int> DeskCamera::OpenPages() const {
    const int left = 2 * _spread, right = left + 1;
    // Needs the numbers sorted, as the constructor leaves them. A side without a page becomes -1,
    // which Render skips.
    const auto has = [&](int n) { return std::binary_search(_numbers.begin(), _numbers.end(), n); };
    return {has(left) ? left : -1, has(right) ? right : -1};
}

const cv::Mat& DeskCamera::Page(int number) {
    auto found = _pages.find(number);
    if (found != _pages.end()) return found->second;
    cv::Mat page = ReadColourPicture(_folder / fmt::format("{}.png", number));
    if (!page.empty()) {
        cv::resize(page, page, {PAGE_PIXELS, PAGE_PIXELS * page.rows / page.cols}, 0, 0, cv::INTER_AREA);
    }
    // An unreadable picture is stored too, as an empty one, so it is not tried again in each
    // frame.
    return _pages[number] = page;
}

cv::Mat DeskCamera::Render(double seconds) {
    cv::Mat frame = _desk.clone();
    if (!_onDesk) return frame;
    // A hand-held camera sways by a few slow waves about a view from above and in front.
    const double sway = std::sin(seconds * 0.9) * 0.6 + std::sin(seconds * 2.1 + 1) * 0.4;
    const double drift = std::sin(seconds * 0.7 + 2) * 0.6 + std::sin(seconds * 1.7) * 0.4;
    cv::Matx33d tilt, roll;
    cv::Rodrigues(cv::Vec3d((22 + 2 * sway) * CV_PI / 180, 0, 0), tilt);
    cv::Rodrigues(cv::Vec3d(0, 0, 2 * drift * CV_PI / 180), roll);
    const cv::Matx33d rotation = roll * tilt;
    const cv::Vec3d translation(1.5 * sway, 1.0 * drift, 52 + 1.5 * sway);
    const cv::Matx33d camera(FOCAL, 0, WIDTH / 2.0, 0, FOCAL, HEIGHT / 2.0, 0, 0, 1);
    // The pages lie in the plane z = 0, so the rotation's third column drops out and the
    // translation takes its place.
    const cv::Matx33d plane(rotation(0, 0), rotation(0, 1), translation[0], rotation(1, 0), rotation(1, 1),
                            translation[1], rotation(2, 0), rotation(2, 1), translation[2]);
    const auto [left, right] = OpenPages();
    for (const int number : {left, right}) {
        if (number < 0) continue;
        const cv::Mat& page = Page(number);
        if (page.empty()) continue;
        const double scale = PAGE_UNITS / page.cols;
        const double x0 = number % 2 == 0 ? -PAGE_UNITS : 0;
        // Maps pixel centres to scene units, with the spine at x = 0 and the page centred in y. A
        // page 600 pixels wide has a scale of 0.035, so the first column of an even page lies at
        // -21 + 0.0175.
        const cv::Matx33d toUnits(scale, 0, x0 + 0.5 * scale, 0, scale, -page.rows * scale / 2 + 0.5 * scale, 0, 0, 1);
        const cv::Matx33d homography = camera * plane * toUnits;
        cv::Mat mask;
        // The mask marks the pixels the page covers; without it the copy would blacken the desk
        // around the page.
        cv::warpPerspective(cv::Mat(page.size(), CV_8U, cv::Scalar(255)), mask, homography, frame.size(),
                            cv::INTER_NEAREST);
        cv::Mat warped;
        cv::warpPerspective(page, warped, homography, frame.size(), cv::INTER_LINEAR);
        warped.copyTo(frame, mask);
    }
    return frame;
}

cv::Mat DeskCamera::Read() {
    if (_paced) {
        std::this_thread::sleep_until(_nextFrame);
        // After a slow frame the schedule restarts from now, so late frames are not made up in a
        // burst.
        _nextFrame = std::max(_nextFrame + std::chrono::microseconds(static_cast<int>(FRAME_SECONDS * 1e6)),
                              std::chrono::steady_clock::now());
    }
    ++_frames;
    // Unpaced, time is counted in frames, so the same read gives the same sway however fast the
    // caller is.
    return Render(_paced ? std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count()
                         : _frames * FRAME_SECONDS);
}

}  // namespace KIVO::Vision
