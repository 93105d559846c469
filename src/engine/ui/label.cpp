#include "engine/ui/label.h"

namespace KIVO::UI {

const TextLayout& Label::Layout() const {
    TextOptions wanted = options;
    wanted.boxSize = Box().Size();
    if (!_laid || wanted != _laidOptions || _text != _laidText) {
        _layout = TextLayout(_text, wanted);
        _laidText = _text;
        _laidOptions = wanted;
        _laid = true;
    }
    return _layout;
}

std::optional<std::string> Label::LinkAt(Vec2 screenPoint) const {
    const auto local = Box().ScreenToLocal(screenPoint);
    if (!local) return std::nullopt;
    const int link = Layout().LinkAt(*local - Box().LocalRect().Min());
    if (link < 0) return std::nullopt;
    return Layout().Links()[link];
}

std::optional<Vec2> Label::PreferredSize(float width) const {
    if (_measured && width == _measuredWidth && _text == _measuredText && options == _measuredOptions) return _measured;
    _measuredWidth = width, _measuredText = _text, _measuredOptions = options;
    TextOptions measured = options;
    measured.boxSize = {width, 0};
    measured.minFontSize = 0;
    measured.ellipsis = false;
    _measured = TextLayout(_text, measured).PreferredSize();
    return _measured;
}

void Label::Fill(DrawList& list, const Mat4& toScreen, const KIVO::Rect& rect, Color drawn) {
    Layout().Draw(list, glm::translate(toScreen, Vec3(rect.Min(), 0)), drawn);
}

}  // namespace KIVO::UI
