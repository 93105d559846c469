#include "trackbench/catalogue_pages.h"

#include <algorithm>

#include <fmt/format.h>
#include <opencv2/imgproc.hpp>

#include "base/files.h"
#include "engine/render/image.h"

namespace KIVO::TrackBench {
namespace {

const char* const WORDS[] = {"brick", "castle", "rocket", "garden", "racer", "dragon", "harbour", "station",
                             "tower", "jungle", "police", "pirate", "farm",  "space",  "friends", "city",
                             "train", "bridge", "robot",  "safari", "plane", "truck",  "house",   "ocean"};

std::string RandomWords(cv::RNG& random, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i) text += ' ';
        text += WORDS[random.uniform(0, static_cast<int>(std::size(WORDS)))];
    }
    return text;
}

/// A random part of a photograph, scaled to fill `box`.
void PastePhoto(cv::Mat& page, cv::Rect box, const cv::Mat& photo, cv::RNG& random) {
    const double zoom = random.uniform(0.35, 0.9);
    const int width = std::max(16, static_cast<int>(photo.cols * zoom));
    const int height = std::min(photo.rows, std::max(16, width * box.height / box.width));
    const int fitWidth = std::min(width, height * box.width / box.height);
    const cv::Rect crop(random.uniform(0, photo.cols - fitWidth + 1), random.uniform(0, photo.rows - height + 1),
                        fitWidth, height);
    cv::resize(photo(crop), page(box), box.size(), 0, 0, cv::INTER_AREA);
}

void Text(cv::Mat& page, const std::string& text, cv::Point at, double size, cv::Scalar colour, int weight = 2) {
    cv::putText(page, text, at, cv::FONT_HERSHEY_DUPLEX, size, colour, weight, cv::LINE_AA);
}

/// The parts every page of every edition has in the same place.
void DrawFurniture(cv::Mat& page, int number) {
    cv::rectangle(page, {0, 0, PAGE_WIDTH, 110}, {215, 35, 40}, cv::FILLED);
    Text(page, "KIVO CATALOGUE", {40, 75}, 1.7, {255, 255, 255}, 3);
    cv::circle(page, {PAGE_WIDTH - 80, 55}, 38, {255, 220, 0}, cv::FILLED);
    Text(page, "K", {PAGE_WIDTH - 98, 75}, 1.6, {215, 35, 40}, 3);
    cv::rectangle(page, {0, PAGE_HEIGHT - 60, PAGE_WIDTH, 60}, {50, 55, 70}, cv::FILLED);
    Text(page, "kivo catalogue  -  build your world", {40, PAGE_HEIGHT - 22}, 0.8, {230, 230, 230}, 1);
    Text(page, fmt::format("{}", number), {PAGE_WIDTH - 90, PAGE_HEIGHT - 20}, 1.0, {255, 255, 255}, 2);
}

/// The shared price-box slots, each with its own price.
void DrawPriceBoxes(cv::Mat& page, cv::RNG& random) {
    const cv::Point slots[] = {{560, 520}, {60, 1000}, {560, 1000}};
    for (const cv::Point& slot : slots) {
        cv::rectangle(page, {slot.x, slot.y, 220, 80}, {255, 214, 0}, cv::FILLED);
        cv::rectangle(page, {slot.x, slot.y, 220, 80}, {20, 20, 20}, 3);
        Text(page, fmt::format("{},99", random.uniform(5, 150)), {slot.x + 30, slot.y + 55}, 1.4, {20, 20, 20}, 3);
    }
}

}  // namespace

std::vector<cv::Mat> LoadPhotos(const std::vector<std::filesystem::path>& folders) {
    // One picture a folder of pictures: wallpaper packages ship one photograph in many sizes side by side.
    std::map<std::filesystem::path, std::filesystem::path> largest;
    for (const auto& folder : folders) {
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            const auto extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".jpg" && extension != ".png")) continue;
            const bool shared = entry.path().parent_path().filename() == "images";
            const auto key = shared ? entry.path().parent_path() : entry.path();
            auto& best = largest[key];
            if (best.empty() || std::filesystem::file_size(entry.path()) > std::filesystem::file_size(best)) {
                best = entry.path();
            }
        }
    }
    std::vector<cv::Mat> photos;
    for (const auto& [key, file] : largest) {
        const auto picture = Image::Decode(ReadFile(file));
        if (!picture || picture->Width() < 400 || picture->Height() < 300) continue;
        cv::Mat rgba(picture->Height(), picture->Width(), CV_8UC4, const_cast<Color32*>(picture->Data())), rgb;
        cv::cvtColor(rgba, rgb, cv::COLOR_RGBA2RGB);
        const double shrink = std::min(1.0, 1600.0 / std::max(rgb.cols, rgb.rows));
        cv::resize(rgb, rgb, {}, shrink, shrink, cv::INTER_AREA);
        photos.push_back(rgb);
    }
    if (photos.size() < 10)
        throw std::runtime_error("fewer than ten photographs found: install the wallpaper packages");
    return photos;
}

cv::Mat MakePage(int number, int edition, bool plain, const std::vector<cv::Mat>& photos) {
    cv::RNG random(static_cast<uint64_t>(number) * 7919 + static_cast<uint64_t>(edition) * 104729 + 1);
    cv::Mat page(PAGE_HEIGHT, PAGE_WIDTH, CV_8UC3, cv::Scalar(246, 243, 236));
    const auto photo = [&] { return photos[random.uniform(0, static_cast<int>(photos.size()))]; };
    if (plain) {
        cv::rectangle(page, {40, 150, 760, 600}, cv::Scalar(random.uniform(150, 250), random.uniform(150, 250), 230),
                      cv::FILLED);
        PastePhoto(page, {random.uniform(60, 500), random.uniform(180, 500), 260, 200}, photo(), random);
        Text(page, RandomWords(random, 2), {60, 830}, 1.3, {40, 40, 40});
    } else {
        const int layout = random.uniform(0, 3);
        if (layout == 0) {
            PastePhoto(page, {40, 140, 760, 360}, photo(), random);
            PastePhoto(page, {40, 620, 360, 300}, photo(), random);
            PastePhoto(page, {440, 620, 360, 300}, photo(), random);
        } else if (layout == 1) {
            PastePhoto(page, {40, 140, 480, 480}, photo(), random);
            PastePhoto(page, {540, 140, 260, 340}, photo(), random);
            PastePhoto(page, {40, 660, 760, 300}, photo(), random);
        } else {
            PastePhoto(page, {40, 140, 370, 800}, photo(), random);
            PastePhoto(page, {430, 140, 370, 360}, photo(), random);
            PastePhoto(page, {430, 640, 370, 320}, photo(), random);
        }
        for (int line = 0; line < 4; ++line) {
            Text(page, RandomWords(random, 3), {60 + random.uniform(0, 200), 540 + line * 26 + random.uniform(0, 8)},
                 0.6, {30, 30, 30}, 1);
        }
        Text(page, RandomWords(random, 2), {60, 1080 + random.uniform(0, 20)}, 1.0, {30, 30, 30});
    }
    DrawPriceBoxes(page, random);
    DrawFurniture(page, number);
    return page;
}

}  // namespace KIVO::TrackBench
