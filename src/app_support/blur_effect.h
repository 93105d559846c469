#pragma once

#include "engine/scene/component.h"

namespace KIVO {
class Image;
}

namespace KIVO::App {

/// The separable Gaussian blur of a picture: a downsample pass, then rounds of a vertical and a horizontal pass.
struct BlurEffect {
    enum class Mode { StandardGaussian = 0, SgxGaussian = 1 };
    /// The two variants' passes follow each other: the SGX ones are 3 and 4.
    enum class Pass { Downsample = 0, BlurVertical = 1, BlurHorizontal = 2 };
};

/// Blur settings that go with a post-processing volume, on the volume's object; `BlurEffect::Render` applies them.
class Blur final : public Component {
public:
    BlurEffect::Mode Mode = BlurEffect::Mode::StandardGaussian;
    int Downsample = 1;      ///< the picture is reduced by 2 to this power before blurring
    int BlurIterations = 1;  ///< vertical-and-horizontal rounds
    float BlurSize = 3.0f;   ///< spread in source pixels
    bool active = false;     ///< the effect's own switch, beside the component's enabled value

    /// Both the component and its switch are on.
    bool IsOn() const { return Enabled() && active; }

private:
    std::unique_ptr<Component> Copy() const override { return std::make_unique<Blur>(*this); }
};

/// `source` blurred by `settings`, at the source's size. On the CPU the SGX passes are the standard ones: that
/// variant only exists for a GPU family's shader precision.
Image RenderBlur(const Image& source, const Blur& settings);

}  // namespace KIVO::App
