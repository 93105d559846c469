/*
 * Lists the policy texts as rows, followed by a row for the current language, and opens the
 * matching panel when a row is tapped. Awake creates the row pool and the single language row;
 * Open refills the list from the pool. When the language panel closes, the language row and the
 * titles are redrawn in place. On the TV platform the panel also links the rows for the remote and
 * scrolls the list to follow the selection.
 */
#include "ui_kit/windows/policy_panel.h"

#include <algorithm>

#include "core/localization/localization_manager.h"
#include "core/utilities/component_exceptions.h"
#include "engine/host/host.h"
#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "ui_kit/controller_navigation.h"
#include "ui_kit/windows/detailed_policy_panel.h"
#include "ui_kit/windows/language_selection_panel.h"

namespace KIVO::Core {
namespace {

bool OnTv() {
    return CurrentHost().RunningPlatform() == Platform::TvOS;
}

}  // namespace

std::shared_ptr<const Template> RequireTemplate(const std::string& path) {
    auto made = Resources().Load<Template>(path);
    if (!made) throw PrefabNotFoundException("There is no template at \"" + path + "\"");
    return made;
}

// With content 1000 high and a viewport of 400, a row at y -500 gives 500 - 200 = 300. A row at
// -100 would give -100 and is held at 0; one at -950 would give 750 and is held at 600, the end of
// the list.
float CentredContentY(const UI::RectTransform& row, const UI::RectTransform& content,
                      const UI::RectTransform& viewport) {
    const float rowY = std::abs(row.GetTransform().LocalPosition().y);
    // Content shorter than the viewport gives a range of 0, so the list stays at the top. Without
    // the max, the upper bound could fall below the lower one, which std::clamp does not allow.
    const float range = std::max(0.0f, content.Size().y - viewport.Size().y);
    return std::clamp(rowY - viewport.Size().y * 0.5f, 0.0f, range);
}

void PolicyElement::Awake() {
    _button = &Object().RequireComponent<UI::Button>();
    _button->onClick.Subscribe(this, &PolicyElement::OpenDetailedPolicy);
    _rectTransform = &UI::RectOf(Object());
    // Automatic navigation is off; the links between rows are set by the panel's SetUiNavigation,
    // and only on the TV platform.
    _button->navigation.mode = UI::Navigation::Mode::None;
}

// A pooled row may have shown another policy before, so the name, type and title are all set anew.
void PolicyElement::Init(PolicyPanel& policyPanel, PolicyType policyType) {
    Object().SetActive(true);
    Object().SetName("PolicyRow" + std::to_string(int(policyType)));  // a name to find each by
    _policyPanel = &policyPanel;
    _policyType = policyType;
    UpdateLanguage();
}

void PolicyElement::UpdateLanguage() {
    _title->SetText(LocalizationManager::Instance()->GetPolicyTitle(_policyType));
}

void PolicyElement::OpenDetailedPolicy() {
    _policyPanel->OpenDetailedPolicy(_policyType, true);
}

void PolicyElement::OnSelect() {
    // The panel is null until Init, so a selection that arrives earlier is ignored.
    if (_policyPanel) _policyPanel->OnItemSelected(*_rectTransform);
}

void LanguageElement::Awake() {
    _button = &Object().RequireComponent<UI::Button>();
    _button->onClick.Subscribe(this, &LanguageElement::OpenLanguageMenu);
    _rectTransform = &UI::RectOf(Object());
}

// Runs on each opening and again after the language panel closes, so it must leave nothing of the
// previous locale: one without a flag also hides the image.
void LanguageElement::Init(PolicyPanel& policyPanel, const Locale& locale) {
    Object().SetName("LanguageRow");
    _policyPanel = &policyPanel;
    if (_flagImage) {
        _flagImage->sprite = locale.Flag;
        _flagImage->Object().SetActive(locale.Flag != nullptr);
    }
    _text->SetText(locale.DisplayName());
}

void LanguageElement::OpenLanguageMenu() {
    _policyPanel->OpenLanguageMenu();
}

void LanguageElement::OnSelect() {
    if (_policyPanel) _policyPanel->OnItemSelected(*_rectTransform);
}

void PolicyPanel::Awake() {
    _policyElementPool = std::make_unique<Utilities::ObjectPool<PolicyElement>>(RequireTemplate(_policyElementPrefab),
                                                                                &_content->GetTransform(), POOL_SIZE);
    // The language row is not pooled: it is made once under the same parent as the policy rows,
    // and later calls only refresh it.
    SceneObject& language = RequireTemplate(_languageElementPrefab)->Instantiate(&_content->GetTransform());
    _languageElement = &language.RequireComponent<LanguageElement>();
    _elements.clear();
    _languageSelectionPanel->OnCloseEvent.Subscribe(this, &PolicyPanel::OnLanguagePanelClosed);
    _backButton->onClick.Subscribe(Owner(this), [this] { Close(); });
    if (!OnTv()) _backButton->colors.highlighted = _highlightColorTransparent;
}

// The two panels opened from here get the same context, since they are opened later without one.
void PolicyPanel::SetContext(UIManager& uiManager) {
    SettingsPanelBase::SetContext(uiManager);
    _detailedPolicyPanel->SetContext(uiManager);
    _languageSelectionPanel->SetContext(uiManager);
}

void PolicyPanel::Open() {
    SettingsPanelBase::Open();
    // The rows of the last opening are deactivated before new ones are taken, so the pool can hand
    // them out again instead of the list growing with each opening.
    for (const Ref<PolicyElement>& row : _elements) {
        if (row) row->Object().SetActive(false);
    }
    _elements.clear();
    // Makes one row for each value below Count, in enum order, so a type added before Count gets
    // its row without a change here.
    for (int type = 0; type < int(PolicyType::Count); ++type) {
        PolicyElement* row = _policyElementPool->GetFirstAvailable();
        row->Init(*this, PolicyType(type));
        _elements.emplace_back(row);
    }
    _languageElement->Init(*this, LocalizationManager::Instance()->CurrentLocale());
    // Must come after the rows are filled, because the links are built from the current elements.
    if (OnTv()) SetUiNavigation();
}

void PolicyPanel::Refocus() {
    if (OnTv()) SetUiNavigation();
}

void PolicyPanel::OpenDetailedPolicy(PolicyType policyType, bool splitIntoMultipleTexts) {
    _detailedPolicyPanel->Open(policyType, splitIntoMultipleTexts);
}

void PolicyPanel::OpenLanguageMenu() {
    _languageSelectionPanel->Open();
}

// Redraws without comparing locales; the rows stay the same objects, so their order and navigation
// links are kept.
void PolicyPanel::OnLanguagePanelClosed() {
    _languageElement->Init(*this, LocalizationManager::Instance()->CurrentLocale());
    UpdateLanguageOnElements();
}

void PolicyPanel::UpdateLanguageOnElements() {
    for (const Ref<PolicyElement>& row : _elements) {
        if (row) row->UpdateLanguage();
    }
}

void PolicyPanel::OnItemSelected(UI::RectTransform& rectTransform) {
    if (!OnTv()) return;
    // Only y moves; the x position is passed back unchanged.
    _content->SetAnchoredPosition(
        {_content->AnchoredPosition().x, CentredContentY(rectTransform, *_content, *_viewport)});
}

// Links one vertical chain: back button, policy rows, language row. With three rows, row 1 goes up
// to row 0 and down to row 2, and row 2 goes down to the language row. With no rows, the back
// button and the language row link directly to each other.
void PolicyPanel::SetUiNavigation() {
    ControllerNavigation::SetDefault(_backButton.Get());
    std::vector<UI::Selectable*> rows;
    for (const Ref<PolicyElement>& row : _elements) rows.push_back(row->Object().GetComponent<UI::Button>());
    UI::Selectable* language = &_languageElement->Button();
    _backButton->navigation = {UI::Navigation::Mode::Explicit, nullptr, rows.empty() ? language : rows[0]};
    for (size_t i = 0; i < rows.size(); ++i) {
        UI::Selectable* up = i == 0 ? _backButton.Get() : rows[i - 1];
        UI::Selectable* down = i + 1 < rows.size() ? rows[i + 1] : language;
        rows[i]->navigation = {UI::Navigation::Mode::Explicit, up, down};
    }
    language->navigation = {UI::Navigation::Mode::Explicit, rows.empty() ? _backButton.Get() : rows.back()};
}

}  // namespace KIVO::Core
