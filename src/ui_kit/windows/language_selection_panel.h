#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "core/localization/locale.h"
#include "core/utilities/object_pool.h"
#include "engine/math.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "ui_kit/ui_stackable_element.h"

namespace KIVO::UI {
class Button;
class Graphic;
class Image;
class Label;
class RectTransform;
class ScrollRect;
}  // namespace KIVO::UI

namespace KIVO::Core {

class LanguageSelectionPanel;

/// One offered language: flag, name, and a check mark on the chosen one.
class LanguageItemElement final : public Component, public UI::SelectHandler {
public:
    void Show(LanguageSelectionPanel& languageSelectionPanel, const Locale& locale);
    /// True also tells the panel, which closes when the row is a new choice.
    void SetSelected(bool selected);
    const Locale& GetLocale() const { return _locale; }
    bool CheckMarkShown() const;
    void OnSelect() override;
    UI::Button& Button() const { return Object().RequireComponent<UI::Button>(); }

    /// Set by the template.
    Ref<UI::Image> _flagImage;
    Ref<UI::Label> _text;
    Ref<UI::Graphic> _checkMark;

protected:
    void Awake() override;

private:
    Ref<UI::Button> _button;
    Locale _locale;
    Ref<LanguageSelectionPanel> _languageSelectionPanel;
    Ref<UI::RectTransform> _rectTransform;
};

/// The languages that the app offers. Closing it, however that happens, applies the chosen row's language and
/// raises `OnCloseEvent`.
class LanguageSelectionPanel final : public UiStackableElement {
public:
    void Open() override;
    void Close() override;
    void SetSelectedLocale(LanguageItemElement& selectedElement);
    /// On the TV platform: scrolls so that the row is centred.
    void OnItemSelected(UI::RectTransform& rectTransform);

    const std::vector<Ref<LanguageItemElement>>& Rows() const { return _languageItemElementList; }
    Event<> OnCloseEvent;

    /// Set by the template: the row template's resource path and the parts.
    std::string _languageItemElementPrefab;
    Ref<UI::Button> _backButton;
    Ref<UI::RectTransform> _content;
    Ref<UI::RectTransform> _viewport;
    Ref<UI::ScrollRect> _scrollRect;

protected:
    void Awake() override;

private:
    void SetUiNavigation();

    std::unique_ptr<Utilities::ObjectPool<LanguageItemElement>> _languageItemElementPool;
    std::vector<Ref<LanguageItemElement>> _languageItemElementList;
    Ref<LanguageItemElement> _currentSelectedItem;
    Color _highlightColorTransparent{1, 1, 1, 0};
};

}  // namespace KIVO::Core
