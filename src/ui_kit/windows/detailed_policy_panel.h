#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/localization/language_item.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "ui_kit/ui_stackable_element.h"

namespace KIVO {
struct Sprite;
}
namespace KIVO::UI {
class Button;
class Label;
class RectTransform;
class ScrollRect;
class VerticalLayoutGroup;
}  // namespace KIVO::UI

namespace KIVO::Core {

/// One legal text: its title, its icon and its sections as a scrolling column of blocks. Only the blocks on screen
/// hold their text; the column is measured once per opening (and per turn of the device) by a short routine, and its
/// blocks keep their measured heights while they scroll, so that emptying one leaves no gap.
class DetailedPolicyPanel final : public UiStackableElement {
public:
    static constexpr float SCROLL_STEP = 0.025f;  ///< share of the scroll range per frame of controller input
    static constexpr float MEASURE_DELAY = 0.2f;  ///< seconds that the blocks take to size themselves
    static constexpr float VIEW_MARGIN = 10;      ///< canvas units above and below the view that count as seen

    using UiStackableElement::Open;
    void Open(PolicyType policyType, bool splitIntoMultipleTexts);
    void SetAllTexts();
    void OnContentMoved(Vec2 position);
    static bool IsTextVisible(const Rect& viewportRect, const UI::RectTransform& textRect);
    void ScrollDown();
    void ScrollUp();
    void OnOrientationChanged() { SetAllTexts(); }

    const std::vector<std::string>& Texts() const { return _textsList; }
    const std::vector<Ref<UI::Label>>& Blocks() const { return _texts; }
    bool Measuring() const { return _measuring; }

    /// Set by the template.
    Ref<UI::Button> _backButton;
    Ref<UI::Label> _title;
    std::vector<Ref<UI::Label>> _texts;
    Ref<UI::RectTransform> _content;
    Ref<UI::ScrollRect> _scrollRect;
    Ref<UI::Label> _policyIcon;
    /// One icon per policy type, as icon-font text.
    std::array<std::string, size_t(PolicyType::Count)> _policyIcons;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static Routine SetContentSize(Ref<DetailedPolicyPanel> self);
    void SetUiNavigation();

    Ref<UI::VerticalLayoutGroup> _verticalLayoutGroup;
    std::vector<Ref<UI::RectTransform>> _textRectTransforms;
    PolicyType _policyType = PolicyType::TermsOfUse;
    std::vector<std::string> _textsList;
    bool _measuring = false;
    Color _highlightColorTransparent{1, 1, 1, 0};
};

/// The paragraphs of a font's licence, packaged beside the kit's templates, for the font policies; none for others.
std::vector<std::string> LicenceParagraphs(PolicyType policyType);

}  // namespace KIVO::Core
