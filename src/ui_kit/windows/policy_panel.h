#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/localization/language_item.h"
#include "core/localization/locale.h"
#include "core/utilities/object_pool.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "ui_kit/windows/settings_window.h"

namespace KIVO::UI {
class Image;
class Label;
class RectTransform;
class ScrollRect;
}  // namespace KIVO::UI

namespace KIVO::Core {

class DetailedPolicyPanel;
class LanguageSelectionPanel;
class PolicyPanel;

/// One row of the policy list: a legal text's title; a tap opens the text.
class PolicyElement final : public Component, public UI::SelectHandler {
public:
    void Init(PolicyPanel& policyPanel, PolicyType policyType);
    void UpdateLanguage();
    void OpenDetailedPolicy();
    void OnSelect() override;
    PolicyType Type() const { return _policyType; }

    /// Set by the template.
    Ref<UI::Label> _title;

protected:
    void Awake() override;

private:
    Ref<UI::Button> _button;
    Ref<PolicyPanel> _policyPanel;
    PolicyType _policyType = PolicyType::TermsOfUse;
    Ref<UI::RectTransform> _rectTransform;
};

/// The last row of the policy list: the current language with its flag; a tap opens the language list.
class LanguageElement final : public Component, public UI::SelectHandler {
public:
    void Init(PolicyPanel& policyPanel, const Locale& locale);
    void OpenLanguageMenu();
    void OnSelect() override;
    UI::Button& Button() const { return Object().RequireComponent<UI::Button>(); }

    /// Set by the template.
    Ref<UI::Image> _flagImage;
    Ref<UI::Label> _text;

protected:
    void Awake() override;

private:
    Ref<UI::Button> _button;
    Ref<PolicyPanel> _policyPanel;
    Ref<UI::RectTransform> _rectTransform;
};

/// The list of the app's legal and licence texts in the current language, and a last row for the language.
class PolicyPanel final : public SettingsPanelBase {
public:
    static constexpr int POOL_SIZE = 6;

    void SetContext(UIManager& uiManager) override;
    /// Rebuilds the rows from the pool.
    void Open() override;
    void Refocus() override;

    void OpenDetailedPolicy(PolicyType policyType, bool splitIntoMultipleTexts);
    void OpenLanguageMenu();
    /// On the TV platform: scrolls so that the row is centred.
    void OnItemSelected(UI::RectTransform& rectTransform);
    void UpdateLanguageOnElements();
    void OnLanguagePanelClosed();

    const std::vector<Ref<PolicyElement>>& Elements() const { return _elements; }
    LanguageElement& GetLanguageElement() const { return *_languageElement; }

    /// Set by the template: the row templates' resource paths and the parts.
    std::string _policyElementPrefab, _languageElementPrefab;
    Ref<UI::Button> _backButton;
    Ref<UI::RectTransform> _content;
    Ref<UI::ScrollRect> _scrollRect;
    Ref<UI::RectTransform> _viewport;
    Ref<DetailedPolicyPanel> _detailedPolicyPanel;
    Ref<LanguageSelectionPanel> _languageSelectionPanel;

protected:
    void Awake() override;

private:
    void SetUiNavigation();

    std::unique_ptr<Utilities::ObjectPool<PolicyElement>> _policyElementPool;
    std::vector<Ref<PolicyElement>> _elements;
    Ref<LanguageElement> _languageElement;
    Color _highlightColorTransparent{1, 1, 1, 0};
};

/// Centres a row in a list: the content's y that brings the row's middle to the viewport's.
float CentredContentY(const UI::RectTransform& row, const UI::RectTransform& content,
                      const UI::RectTransform& viewport);

/// A template at a resource path; throws `PrefabNotFoundException` naming the path when it does not load.
std::shared_ptr<const Template> RequireTemplate(const std::string& path);

}  // namespace KIVO::Core
