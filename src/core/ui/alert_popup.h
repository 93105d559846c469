#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace KIVO::UI {
class Label;
}

namespace KIVO::Core {

/// A headline and a message without buttons, shown while a condition lasts and closed by its owner. Its template
/// covers the whole screen above everything else and takes every tap, so nothing under it can be used.
class AlertPopup final : public Component {
public:
    /// Activates the popup, then shows the texts; an absent text shows as empty.
    void Show(const std::optional<std::string>& title, const std::optional<std::string>& message);
    void Close();

    void SetHeadline(const std::optional<std::string>& text);
    void SetMessage(const std::optional<std::string>& text);
    const std::string& Headline() const;
    const std::string& Message() const;

    /// Set by the template.
    Ref<UI::Label> _headline, _message;

protected:
    void Awake() override;
    std::unique_ptr<Component> Copy() const override { return std::make_unique<AlertPopup>(*this); }
    void Relink(const CopyMap& copies) override;
};

}  // namespace KIVO::Core
