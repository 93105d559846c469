#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"

namespace KIVO::UI {
class Label;
}

namespace KIVO::App {

/// Helpers that several screens and the animations share.
struct Extensions {
    /// The names of the rich-text style sheet's styles; the name is what goes into a style tag.
    enum class TextStyle { H1, H2, H3, H4, H5, H6, Body, H1_White, H3_White, H5_AutoSize, BubbleProdName };

    static std::string_view StyleName(TextStyle style);

    /// The object's component of type T, added when it has none.
    template <class T>
    static T& GetOrAddComponent(SceneObject& sceneObject) {
        return sceneObject.GetOrAddComponent<T>();
    }
    /// The text inside a style tag: <style="H6">text</style>.
    static void SetTextWithStyle(UI::Label& label, const std::string& text, TextStyle style);

    /// "++" then each item and "; ", then "--"; for diagnostics.
    template <class Sequence>
    static std::string ToStringContents(const Sequence& sequence) {
        return Contents("++", sequence);
    }
    /// The same for a list: "++ " then each item and "; ", then "--".
    template <class T>
    static std::string ToStringContents(const std::vector<T>& list) {
        return Contents("++ ", list);
    }

private:
    template <class Sequence>
    static std::string Contents(const char* start, const Sequence& items) {
        std::ostringstream text;
        text << start;
        for (const auto& item : items) text << item << "; ";
        text << "--";
        return text.str();
    }
};

/// Diagnostic texts.
struct Helpers {
    /// The items joined with ","; "null" without a list.
    template <class T>
    static std::string ListToString(const std::vector<T>* list) {
        if (!list) return "null";
        std::ostringstream text;
        for (size_t i = 0; i < list->size(); ++i) text << (i ? "," : "") << (*list)[i];
        return text.str();
    }
};

}  // namespace KIVO::App
