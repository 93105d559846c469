#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/gltf_model.h"
#include "engine/render/image.h"

namespace KIVO::Content {

/// Takes pictures of models with the engine's own renderer, on a context without a window, as the app would show
/// them: lit plastic from the front, a little from the left and above.
class ModelPhotographer {
public:
    /// Null, with the reason in `why`, where there is no OpenGL ES 3.0 to be had.
    static std::unique_ptr<ModelPhotographer> TryCreate(std::string& why);
    ~ModelPhotographer();

    /// A square picture of `size` pixels.
    Image Photograph(const GltfModel& model, int size, Color background);

private:
    struct Studio;
    explicit ModelPhotographer(std::unique_ptr<Studio> studio);
    std::unique_ptr<Studio> _studio;
};

}  // namespace KIVO::Content
