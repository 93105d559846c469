#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include "engine/host/host_event.h"
#include "vision/cameras/camera_source.h"

namespace KIVO::Vision {

/// A camera held gently over a desk on which a printed catalogue lies open, made from a folder of page pictures
/// named `<page number>.png`. Keys turn its pages and take it off the desk; those calls may come from any thread.
class DeskCamera final : public CameraSource {
public:
    static constexpr int WIDTH = 1280, HEIGHT = 720;
    static constexpr double FOCAL = 1000;  ///< pixels
    static constexpr double FRAME_SECONDS = 1.0 / 30;

    /// Throws `std::runtime_error` for a folder without pages. `paced` makes `Read` wait for the frame's time.
    explicit DeskCamera(const std::filesystem::path& pagesFolder, bool paced = true);

    cv::Mat Read() override;
    double Focal() const override { return FOCAL; }
    bool Supports(FocusMode) const override { return true; }
    std::string Describe() const override;

    void NextSpread();
    void PreviousSpread();
    /// Takes the catalogue off the desk, or puts it back.
    void ToggleCatalogue();
    bool CatalogueOnDesk() const { return _onDesk; }
    /// The page numbers of the open spread; -1 for a side without a page.
    std::pair<int, int> OpenPages() const;

    /// The desk's keys: Page Down and Right turn a page forward, Page Up and Left back, Down takes the catalogue away
    /// or puts it back. Whether the key was one of these.
    bool HandleKey(Key key);

private:
    const cv::Mat& Page(int number);
    cv::Mat Render(double seconds);

    std::vector<int> _numbers;  ///< in page order
    std::filesystem::path _folder;
    std::map<int, cv::Mat> _pages;
    cv::Mat _desk;
    std::atomic<int> _spread{0};  ///< index of the left page's place: spread n shows pages 2n and 2n + 1
    std::atomic<bool> _onDesk{true};
    bool _paced;
    std::chrono::steady_clock::time_point _start, _nextFrame;
    int _frames = 0;
};

}  // namespace KIVO::Vision
