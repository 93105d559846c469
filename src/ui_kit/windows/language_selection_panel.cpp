/*
 * Lists the offered languages as pooled rows and applies the choice when the panel closes. A click
 * marks a row, which reports to the panel; the panel unmarks the former choice and calls Close,
 * which changes the language, raises the event and hides the rows. `_currentSelectedItem` carries
 * the choice between these steps, and Open sets it anew each time. On tvOS the panel also links
 * the rows and the back button for navigation and centres the focused row.
 */
#include "ui_kit/windows/language_selection_panel.h"

#include "core/localization/localization_manager.h"
#include "engine/host/host.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "ui_kit/controller_navigation.h"
#include "ui_kit/windows/policy_panel.h"

namespace KIVO::Core {
namespace {

bool OnTv() {
    return CurrentHost().RunningPlatform() == Platform::TvOS;
}

}  // namespace

void LanguageItemElement::Awake() {
    _button = &Object().RequireComponent<UI::Button>();
    _button->onClick.Subscribe(Owner(this), [this] { SetSelected(true); });
    _rectTransform = &UI::RectOf(Object());
    // On tvOS, SetUiNavigation replaces this with explicit links at each opening.
    _button->navigation.mode = UI::Navigation::Mode::None;
}

void LanguageItemElement::Show(LanguageSelectionPanel& languageSelectionPanel, const Locale& locale) {
    Object().SetActive(true);
    Object().SetName("Language_" + locale.FullLocale());  // also what the scrollbar finds the row by
    _languageSelectionPanel = &languageSelectionPanel;
    _locale = locale;
    if (_flagImage) {
        _flagImage->sprite = locale.Flag;
        // Set both ways, because a reused row may have had its image hidden for a locale without a
        // flag.
        _flagImage->Object().SetActive(locale.Flag != nullptr);
    }
    _text->SetText(locale.DisplayName());
}

void LanguageItemElement::SetSelected(bool selected) {
    _checkMark->Object().SetActive(selected);
    // Unmarking must not reach the panel, since SetSelectedLocale itself unmarks the former row
    // through this method.
    if (selected) _languageSelectionPanel->SetSelectedLocale(*this);
}

bool LanguageItemElement::CheckMarkShown() const {
    return _checkMark->Object().ActiveSelf();
}

void LanguageItemElement::OnSelect() {
    if (_languageSelectionPanel) _languageSelectionPanel->OnItemSelected(*_rectTransform);
}

void LanguageSelectionPanel::Awake() {
    _backButton->onClick.Subscribe(Owner(this), [this] { Close(); });
    const size_t offered = LocalizationManager::Instance()->SupportedLocales().size();
    // Sized so that Open, which takes a row for each supported locale, finds enough of them.
    _languageItemElementPool = std::make_unique<Utilities::ObjectPool<LanguageItemElement>>(
        RequireTemplate(_languageItemElementPrefab), &_content->GetTransform(), int(offered));
    _languageItemElementList.clear();
    if (!OnTv()) _backButton->colors.highlighted = _highlightColorTransparent;
}

void LanguageSelectionPanel::Open() {
    UiStackableElement::Open();
    const LocalizationManager& localization = *LocalizationManager::Instance();
    const std::string current = localization.CurrentLocale().FullLocale();
    // If no locale matches the current one this stays null, and closing without a choice then
    // changes no language.
    _currentSelectedItem = nullptr;
    for (const Locale& locale : localization.SupportedLocales()) {
        LanguageItemElement* row = _languageItemElementPool->GetFirstAvailable();
        row->Show(*this, locale);
        if (locale.FullLocale() == current) {
            // Marked before it is told, so that the panel sees the row as already chosen and stays open.
            _currentSelectedItem = row;
            row->SetSelected(true);
        } else {
            row->SetSelected(false);
        }
        _languageItemElementList.emplace_back(row);
    }
    if (OnTv()) SetUiNavigation();
}

void LanguageSelectionPanel::SetSelectedLocale(LanguageItemElement& selectedElement) {
    // A click on the row already chosen ends here, so the panel stays open.
    if (_currentSelectedItem.Get() == &selectedElement) return;
    if (_currentSelectedItem) _currentSelectedItem->SetSelected(false);
    // Has to precede Close, which reads the new language from it.
    _currentSelectedItem = &selectedElement;
    Close();
}

void LanguageSelectionPanel::Close() {
    UiStackableElement::Close();
    // Runs for the back button too, and then applies the choice as it stood.
    if (_currentSelectedItem) LocalizationManager::Instance()->ChangeLanguage(_currentSelectedItem->GetLocale());
    OnCloseEvent.Raise();
    for (const Ref<LanguageItemElement>& row : _languageItemElementList) {
        // The next Open asks the pool for a full set again, so this set is given up here.
        if (row) row->Object().SetActive(false);
    }
    _languageItemElementList.clear();
}

void LanguageSelectionPanel::OnItemSelected(UI::RectTransform& rectTransform) {
    if (!OnTv()) return;
    _content->SetAnchoredPosition(
        {_content->AnchoredPosition().x, CentredContentY(rectTransform, *_content, *_viewport)});
}

void LanguageSelectionPanel::SetUiNavigation() {
    ControllerNavigation::SetDefault(_backButton.Get());
    if (_languageItemElementList.empty()) return;
    std::vector<UI::Selectable*> rows;
    for (const Ref<LanguageItemElement>& row : _languageItemElementList) rows.push_back(&row->Button());
    _backButton->navigation = {UI::Navigation::Mode::Explicit, nullptr, rows.front()};
    for (size_t i = 0; i < rows.size(); ++i) {
        // With three rows, the first leads up to the back button and down to the second, and the
        // last has nothing below it.
        rows[i]->navigation = {UI::Navigation::Mode::Explicit, i == 0 ? _backButton.Get() : rows[i - 1],
                               i + 1 < rows.size() ? rows[i + 1] : nullptr};
    }
}

}  // namespace KIVO::Core
