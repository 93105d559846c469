/*
 * Turns a folder of numbered page pictures into a tracking data set. The sub-command stores its
 * two arguments and hands them to `BuildTargets`, which picks the page files, sorts them by
 * number, loads them in grey and passes them to the vision library. A folder that is missing or
 * has no pages ends the run with an exception, while pages too plain to track only bring a
 * warning.
 */
#include <algorithm>
#include <filesystem>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "content/commands/commands.h"
#include "content/progress.h"
#include "vision/picture.h"
#include "vision/tracking/target_builder.h"

namespace KIVO::Content {
namespace {

/// Whether the file is named `<page number>.png`.
bool IsPageFile(const std::filesystem::path& file) {
    const std::string stem = file.stem().string();
    // At most six digits keep the later `std::stoi` within an int; `12.png` passes, `cover.png`
    // and `12a.png` do not.
    return file.extension() == ".png" && !stem.empty() && stem.size() <= 6 &&
           std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void BuildTargets(const std::filesystem::path& pagesDir, const std::filesystem::path& outBase) {
    if (!std::filesystem::is_directory(pagesDir))
        throw std::runtime_error(fmt::format("{} is no folder", pagesDir.string()));
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(pagesDir)) {
        if (entry.is_regular_file() && IsPageFile(entry.path())) files.push_back(entry.path());
    }
    // In page order, not name order: 9.png before 10.png.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return std::stoi(a.stem().string()) < std::stoi(b.stem().string()); });
    if (files.empty())
        throw std::runtime_error(fmt::format("{} holds no page named <page number>.png", pagesDir.string()));

    std::vector<Vision::PageSource> pages;
    for (const auto& file : files) {
        // Going through the number drops leading zeros: `007.png` becomes page "7".
        pages.push_back({std::to_string(std::stoi(file.stem().string())), Vision::ReadGreyPicture(file)});
    }
    Vision::BuildReport report;
    const Vision::TargetSet set = Vision::BuildTargetSet(pages, report, PrintProgress);
    for (const std::string& name : report.plainPages) {
        fmt::print(stderr, "warning: page {} is too plain to be tracked well\n", name);
    }
    auto xml = outBase;
    // Appended rather than set as the extension, so that a base such as `a.b` gives `a.b.xml`.
    xml += ".xml";
    Vision::WriteTargetSet(set, xml);
    PrintProgress(fmt::format("wrote {} pages to {} and its .dat", set.pages.size(), xml.string()));
}

}  // namespace

void AddTargetsCommand(CLI::App& app) {
    auto* command = app.add_subcommand("targets", "Builds the page data set of a catalogue from its page pictures.");
    // Static, so they still exist when the callback, which captures nothing, runs during parsing.
    static std::string pagesDir, outBase;
    command->add_option("PAGES_DIR", pagesDir, "folder of pages named <page number>.png, each 21 units wide")
        ->required();
    command->add_option("OUT_BASE", outBase, "writes OUT_BASE.xml and OUT_BASE.dat")->required();
    command->callback([] { BuildTargets(pagesDir, outBase); });
}

}  // namespace KIVO::Content
