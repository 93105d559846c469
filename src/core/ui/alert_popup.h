#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace KIVO::Core {

/// A headline and a message without buttons, shown while a condition lasts and closed by its owner. Its template
/// carries the labels; the popup keeps the texts that they show.
class AlertPopup final : public Component {
public:
    /// Activates the popup, then shows the texts; an absent text shows as empty.
    void Show(const std::optional<std::string>& title, const std::optional<std::string>& message);
    void Close();

    void SetHeadline(const std::optional<std::string>& text) { _headline = text.value_or(""); }
    void SetMessage(const std::optional<std::string>& text) { _message = text.value_or(""); }
    const std::string& Headline() const { return _headline; }
    const std::string& Message() const { return _message; }

protected:
    void Awake() override;
    std::unique_ptr<Component> Copy() const override { return std::make_unique<AlertPopup>(*this); }

private:
    std::string _headline, _message;
};

}  // namespace KIVO::Core
