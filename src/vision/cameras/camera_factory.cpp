/*
 * Builds a camera from a text of the form kind:argument. Desk and folder cameras are constructed
 * directly, while webcams and video files come from a shared library that is loaded on demand and
 * entered through one function pointer. Standard exceptions thrown on the way are caught in
 * OpenCamera and become the error text beside a null result.
 */
#include "vision/cameras/camera_factory.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include "vision/cameras/desk_camera.h"
#include "vision/cameras/folder_camera.h"
#include "vision/cameras/video/video_module.h"

namespace KIVO::Vision {
namespace {

using OpenVideo = CameraSource* (*)(const char*, int, double, std::string*);

/// The video module beside the program, else wherever the loader looks.
OpenVideo LoadVideoModule(std::string& error) {
    std::error_code failure;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", failure);
    void* module = nullptr;
    // RTLD_NOW resolves the module's functions here, so a missing one shows as a load error and
    // not in a later call. The module is not closed again, because the camera's code lives in it.
    if (!failure) module = dlopen((self.parent_path() / VIDEO_MODULE).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) module = dlopen(VIDEO_MODULE, RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        error = fmt::format("the video module cannot be loaded: {}", dlerror());
        return nullptr;
    }
    auto* open = reinterpret_cast<OpenVideo>(dlsym(module, VIDEO_MODULE_ENTRY));
    if (!open) error = "the video module is damaged";
    return open;
}

std::unique_ptr<CameraSource> OpenVideoCamera(const std::string& file, int device, double focal, std::string& error) {
    const OpenVideo open = LoadVideoModule(error);
    if (!open) return nullptr;
    return std::unique_ptr<CameraSource>(open(file.c_str(), device, focal, &error));
}

}  // namespace

std::unique_ptr<CameraSource> OpenCamera(std::string_view choice, const CameraOptions& options, std::string& error) {
    // Split at the first colon only: video:a:b.mp4 gives the kind video and the argument a:b.mp4.
    // Without a colon the whole text is the kind.
    const auto colon = choice.find(':');
    const std::string kind(choice.substr(0, colon));
    const std::string argument(colon == std::string_view::npos ? "" : choice.substr(colon + 1));
    try {
        if (kind.empty() || kind == "desk") {
            return std::make_unique<DeskCamera>(argument.empty() ? options.pagesFolder
                                                                 : std::filesystem::path(argument));
        }
        if (kind == "folder") return std::make_unique<FolderCamera>(argument, options.focal > 0 ? options.focal : 1000);
        if (kind == "video") {
            if (argument.empty()) throw std::runtime_error("--camera video: needs a file, as video:FILE");
            return OpenVideoCamera(argument, -1, options.focal, error);
        }
        if (kind == "webcam") {
            int device = 0;
            // Text that does not start with a number makes stoi throw, and the catch below reports
            // it.
            if (!argument.empty()) device = std::stoi(argument);
            return OpenVideoCamera("", device, options.focal, error);
        }
        error = fmt::format("no camera is called \"{}\": choose desk, webcam, video:FILE or folder:FOLDER", kind);
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    return nullptr;
}

}  // namespace KIVO::Vision
