#pragma once

#include <memory>
#include <string>

#include "base/event.h"
#include "engine/scene/component.h"
#include "engine/ui/event_system.h"

namespace KIVO {
struct Sprite;
}
namespace KIVO::UI {
class Image;
class Label;
}  // namespace KIVO::UI

namespace KIVO::App {

/// One country row of the catalogue country screen: its flag, its name and a check mark on the chosen one. The header
/// row that repeats the choice is one too, not clickable.
class CatalogLanguageOption final : public Component, public UI::PointerClickHandler {
public:
    bool clickable = true;
    Ref<SceneObject> checkmark;
    Ref<UI::Image> flag;
    Ref<UI::Label> name;

    /// Raised by a tap on a clickable row, with the row.
    Event<CatalogLanguageOption&> optionClickedEvent;

    /// The row shows `label` for the locale `lang`; a null flag leaves the flag's picture as it is.
    void SetData(const std::string& lang, const std::string& label, std::shared_ptr<Sprite> spr);
    /// The check mark shows exactly on the row of that locale.
    void LanguageChanged(const std::string& lang);
    /// The row's locale, empty until `SetData`.
    const std::string& Language() const { return _language; }

    void OnPointerClick(UI::PointerEventData& data) override;

private:
    std::string _language;
};

}  // namespace KIVO::App
