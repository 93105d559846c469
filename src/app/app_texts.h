#pragma once

#include <string>
#include <string_view>

#include "base/json.h"

namespace KIVO::App {

/// The catalogue app's own words in the app language: one packaged table a language (`app/texts/<language>.json`),
/// English where a table lacks a term. The engine's text layout joins and orders right-to-left scripts itself.
class AppTexts {
public:
    /// The app's texts for the engine that runs; made on first use in English.
    static AppTexts& Current();

    /// `language` is the lower-case language of a locale ("de", "ar"); an unknown one speaks English.
    void SetLanguage(std::string_view language);
    const std::string& Language() const { return _language; }
    /// Arabic and Hebrew read from right to left.
    bool IsRightToLeft() const { return _language == "ar" || _language == "he"; }

    /// The term's text; the term itself when no table has it, so that a missing text shows and is noticed.
    std::string Get(std::string_view term) const;

private:
    std::string _language;
    Json _table, _english;
};

}  // namespace KIVO::App
