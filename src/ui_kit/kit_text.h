#pragma once

#include <string>

#include "engine/scene/component.h"

namespace KIVO::Core {

class Locale;

/// The kit's own texts in the current app language, from the packaged table "ui_kit/texts" (by language, English
/// when a language or a term is missing).
std::string KitTextOf(const std::string& term);
/// Whether the current app language is written right to left.
bool CurrentLanguageIsRightToLeft();

/// Shows one kit term on the label of its object, and again at each language change.
class KitText final : public Component {
public:
    explicit KitText(std::string term = {}) : _term(std::move(term)) {}
    const std::string& Term() const { return _term; }

protected:
    void Awake() override;
    void OnDestroy() override;
    std::unique_ptr<Component> Copy() const override { return std::make_unique<KitText>(*this); }

private:
    void Show();
    std::string _term;
};

}  // namespace KIVO::Core
