/*
 * Shows one policy text as a column of label blocks and keeps text only in the blocks near the
 * view. Open collects the paragraphs, makes enough blocks and calls SetAllTexts, which fills them
 * invisibly and starts SetContentSize. That routine waits for the blocks to size themselves, fixes
 * the column's height and then lets OnContentMoved fill and empty blocks as the column scrolls.
 * `_texts`, `_textRectTransforms` and `_textsList` are matched by index, so they have to stay in
 * the same order.
 */
#include "ui_kit/windows/detailed_policy_panel.h"

#include <algorithm>
#include <cctype>

#include "base/files.h"
#include "core/localization/localization_manager.h"
#include "core/root/kivo_root.h"
#include "core/utilities/screen_service.h"
#include "engine/host/host.h"
#include "engine/input/input.h"
#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "ui_kit/controller_navigation.h"

namespace KIVO::Core {
namespace {

bool OnTv() {
    return CurrentHost().RunningPlatform() == Platform::TvOS;
}

void SetAlpha(UI::Label& label, float alpha) {
    label.color.a = alpha;
}

}  // namespace

// Returns an empty list for a policy without a licence file and also when the file cannot be found
// or read, so callers can append the result without a check.
std::vector<std::string> LicenceParagraphs(PolicyType policyType) {
    const char* name = policyType == PolicyType::NotoFont   ? "ui_kit/licences/noto"
                       : policyType == PolicyType::LatoFont ? "ui_kit/licences/lato"
                                                            : nullptr;
    if (!name) return {};
    const std::filesystem::path file = Resources().FindFile(name, ".txt");
    const std::optional<std::string> text = file.empty() ? std::nullopt : TryReadFile(file);
    if (!text) return {};
    // Paragraphs are separated by empty lines; the lines of one are joined so that the label wraps them itself.
    std::vector<std::string> paragraphs;
    std::string paragraph;
    size_t at = 0;
    // The `<=` is harmless at the end of the text: after a final newline it yields one more empty
    // line, which just closes the last paragraph. Text without a final newline leaves its last
    // paragraph for the push after the loop.
    while (at <= text->size()) {
        size_t end = text->find('\n', at);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(at, end - at);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        // A heading, one word in capitals, stands alone.
        const bool heading = !line.empty() && line.find(' ') == std::string::npos &&
                             std::ranges::none_of(line, [](unsigned char c) { return std::islower(c); });
        // A heading first closes the paragraph before it. The lines "LICENCE", "a", "b", an empty
        // line and "c" give "LICENCE", "a b" and "c". Since only lowercase letters are ruled out,
        // a line of dashes or a bare number without spaces counts as a heading too.
        if (line.empty() || heading) {
            if (!paragraph.empty()) paragraphs.push_back(std::exchange(paragraph, {}));
            if (heading) paragraphs.push_back(line);
        } else {
            paragraph += (paragraph.empty() ? "" : " ") + line;
        }
        at = end + 1;
    }
    if (!paragraph.empty()) paragraphs.push_back(paragraph);
    return paragraphs;
}

void DetailedPolicyPanel::Awake() {
    _verticalLayoutGroup = _content->Object().GetComponent<UI::VerticalLayoutGroup>();
    _backButton->onClick.Subscribe(Owner(this), [this] { Close(); });
    _textRectTransforms.clear();
    for (const Ref<UI::Label>& block : _texts) _textRectTransforms.emplace_back(&UI::RectOf(block->Object()));
    if (!OnTv()) _backButton->colors.highlighted = _highlightColorTransparent;
}

void DetailedPolicyPanel::OnEnable() {
    if (KivoRoot::Instance() && KivoRoot::Instance()->screenService) {
        KivoRoot::Instance()->screenService->OnOrientationChangedEvent.Subscribe(
            this, &DetailedPolicyPanel::OnOrientationChanged);
    }
    if (OnTv()) SetUiNavigation();
}

void DetailedPolicyPanel::OnDisable() {
    if (KivoRoot::Instance() && KivoRoot::Instance()->screenService) {
        KivoRoot::Instance()->screenService->OnOrientationChangedEvent.Unsubscribe(this);
    }
}

void DetailedPolicyPanel::Update() {
    const float vertical = Input().Axis("Vertical");
    if (vertical < 0) ScrollDown();
    if (vertical > 0) ScrollUp();
}

void DetailedPolicyPanel::ScrollDown() {
    const Vec2 position = _scrollRect->NormalizedPosition();
    // Normalized position 1 is the top of the text and 0 its end. The clamp catches the last,
    // shorter step: from 0.01 a step of 0.025 stops at 0.
    if (position.y > 0) _scrollRect->SetNormalizedPosition({position.x, std::max(0.0f, position.y - SCROLL_STEP)});
}

void DetailedPolicyPanel::ScrollUp() {
    const Vec2 position = _scrollRect->NormalizedPosition();
    if (position.y < 1) _scrollRect->SetNormalizedPosition({position.x, std::min(1.0f, position.y + SCROLL_STEP)});
}

void DetailedPolicyPanel::Open(PolicyType policyType, bool splitIntoMultipleTexts) {
    UiStackableElement::Open();
    // Go to the top before SetAllTexts, because the measuring routine reads the position and
    // restores it at the end; a column left scrolled down would open the next policy there.
    _scrollRect->SetNormalizedPosition({0, 1});
    _policyType = policyType;
    const LocalizationManager& localization = *LocalizationManager::Instance();
    _title->SetText(localization.GetPolicyTitle(policyType));
    _textsList =
        splitIntoMultipleTexts ? localization.GetPolicySections(policyType) : localization.GetPolicyBody(policyType);
    for (std::string& paragraph : LicenceParagraphs(policyType)) _textsList.push_back(std::move(paragraph));
    // Blocks are added but not removed, so a long policy leaves spare ones that SetAllTexts
    // switches off for a shorter policy. The template has to supply at least one block, since the
    // first is the one copied.
    while (_textRectTransforms.size() < _textsList.size()) {
        const UI::Label& first = *_texts.front();
        SceneObject& copy = Instantiate(first.Object(), first.GetTransform().Parent());
        _texts.emplace_back(&copy.RequireComponent<UI::Label>());
        _textRectTransforms.emplace_back(&UI::RectOf(copy));
    }
    SetAllTexts();
}

void DetailedPolicyPanel::SetAllTexts() {
    // Every block in use gets its full text again, even on a mere turn of the device: scrolling
    // may have emptied it, and an empty block would be measured too low.
    for (size_t i = 0; i < _texts.size(); ++i) {
        UI::Label& block = *_texts[i];
        if (i < _textsList.size()) {
            block.SetText(_textsList[i]);
            SetAlpha(block, 0);  // invisible while it is measured
            block.Object().SetActive(true);
        } else {
            block.SetText("");
            block.Object().SetActive(false);
        }
    }
    if (_policyIcon) _policyIcon->SetText(_policyIcons[size_t(_policyType)]);
    StartRoutine(SetContentSize(this));
}

Routine DetailedPolicyPanel::SetContentSize(Ref<DetailedPolicyPanel> self) {
    self->_measuring = true;
    // A column that did not scroll yet (shorter than the view, as before the first measuring) reads as scrolled to
    // its end; what the reader had then is the top.
    const UI::RectTransform& view =
        self->_scrollRect->viewport ? *self->_scrollRect->viewport : UI::RectOf(self->_scrollRect->Object());
    const bool scrolls = self->_content->Size().y > view.Size().y;
    const float position = scrolls ? self->_scrollRect->NormalizedPosition().y : 1;
    // OnContentMoved must not run during the measuring, as it would empty blocks outside the view
    // before their heights are taken.
    self->_scrollRect->onValueChanged.Unsubscribe(self.Get());
    for (const Ref<UI::Label>& block : self->_texts) {
        block->Object().GetOrAddComponent<UI::ContentSizeFitter>().verticalFit =
            UI::ContentSizeFitter::Fit::PreferredSize;
        block->Object().GetComponent<UI::ContentSizeFitter>()->SetEnabled(true);
    }
    co_await Seconds(MEASURE_DELAY);

    // The layout group places the blocks but leaves their heights alone: a block keeps the height it was measured
    // at when its text is taken away off screen.
    self->_verticalLayoutGroup->SetEnabled(true);
    // Padding, block heights and gaps add up to the column's height. With padding 10 and 10,
    // blocks of 100, 50 and 30 and a spacing of 5, that is 20 + 180 + 10 = 210.
    float height = self->_verticalLayoutGroup->padding.top + self->_verticalLayoutGroup->padding.bottom;
    int shown = 0;
    for (const Ref<UI::Label>& block : self->_texts) {
        if (!block->Object().ActiveInHierarchy()) continue;
        height += UI::RectOf(block->Object()).Size().y;
        ++shown;
    }
    // The gaps between blocks count too, or the end of the text would lie below the end of the column.
    if (shown > 1) height += self->_verticalLayoutGroup->spacing * float(shown - 1);
    // The fitters have to be off before OnContentMoved runs below, or each block it empties would
    // shrink and pull the following ones up.
    for (const Ref<UI::Label>& block : self->_texts) {
        block->Object().GetComponent<UI::ContentSizeFitter>()->SetEnabled(false);
        SetAlpha(*block, 1);
    }
    self->_content->SetSize(UI::Axis::Vertical, height);
    self->_scrollRect->SetNormalizedPosition({0, position});
    co_await EndOfFrame();

    // Called by hand because every block still holds its text here, and the subscription alone
    // would leave it so until the reader scrolls. The argument is not used.
    self->OnContentMoved({0, 0});
    self->_scrollRect->onValueChanged.Subscribe(self.Get(), &DetailedPolicyPanel::OnContentMoved);
    self->_measuring = false;
}

void DetailedPolicyPanel::OnContentMoved(Vec2 /*position*/) {
    const UI::RectTransform& viewport =
        _scrollRect->viewport ? *_scrollRect->viewport : UI::RectOf(_scrollRect->Object());
    Rect view = viewport.LocalRect();
    // The view in the content's frame: its top at minus the content's y, with a margin above and below.
    view.y = -_content->AnchoredPosition().y + VIEW_MARGIN;
    view.height += 2 * VIEW_MARGIN;
    for (size_t i = 0; i < _texts.size(); ++i) {
        const bool shown = i < _textsList.size() && IsTextVisible(view, *_textRectTransforms[i]);
        _texts[i]->SetText(shown ? _textsList[i] : "");
    }
}

// Both rectangles are measured downwards from `y`. A block counts when it crosses the view's top,
// crosses its bottom or lies strictly between them; one taller than the view is caught by the
// first two tests. For a view from -190 to -810, a block from -100 to -250 counts and one from
// -900 to -950 does not.
bool DetailedPolicyPanel::IsTextVisible(const Rect& viewportRect, const UI::RectTransform& textRect) {
    const float top = textRect.GetTransform().LocalPosition().y;
    const float bottom = top - textRect.Size().y;
    const float viewTop = viewportRect.y, viewBottom = viewportRect.y - viewportRect.height;
    return (top > viewTop && bottom < viewTop) || (top > viewBottom && bottom < viewBottom) ||
           (top < viewTop && bottom > viewBottom);
}

void DetailedPolicyPanel::SetUiNavigation() {
    ControllerNavigation::SetDefault(_backButton.Get());
    _backButton->navigation = {UI::Navigation::Mode::Explicit};
}

}  // namespace KIVO::Core
