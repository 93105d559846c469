#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KIVO::Core {

struct TextItem {
    std::string key, value;
    void ListMembers(auto& member) {
        member("key", key);
        member("value", value);
    }
};

/// One language's text table, packaged as "Localization_" + full locale.
struct LanguageItem {
    std::vector<TextItem> _itemsList;
    /// Built from the list on loading; of a key listed twice the first wins, and the second is logged.
    std::map<std::string, std::string> texts;

    void ListMembers(auto& member) { member("items", _itemsList); }
    void AfterRead() { BuildDictionary(); }
    void BuildDictionary();

    /// Where the tables lie among the packaged resources.
    static constexpr const char* RESOURCE_FOLDER = "core/localization/";
    /// Reads the table of that full locale; null when it is not packaged.
    static std::shared_ptr<LanguageItem> Load(const std::string& fullLocale);
};

enum class PolicyType { TermsOfUse = 0, Cookie = 1, Privacy = 2, NotoFont = 3, LatoFont = 4, Count = 5 };

/// The terms of one legal text: a title and up to five arrays of paragraphs.
struct LegalSubmenuTerms {
    std::string title;
    std::vector<std::string> submenuTexts, submenuTexts2, submenuTexts3, submenuTexts4, submenuTexts5;
    void ListMembers(auto& member) {
        member("title", title);
        member("submenuTexts", submenuTexts);
        member("submenuTexts2", submenuTexts2);
        member("submenuTexts3", submenuTexts3);
        member("submenuTexts4", submenuTexts4);
        member("submenuTexts5", submenuTexts5);
    }
};

/// Indexed by `PolicyType`.
struct LegalTextsConfiguration {
    std::vector<LegalSubmenuTerms> submeniusTerms;
    void ListMembers(auto& member) { member("submeniusTerms", submeniusTerms); }
};

struct LanguageRegionItem {
    std::vector<std::string> languages, regions;  ///< lower case
    void ListMembers(auto& member) {
        member("languages", languages);
        member("regions", regions);
    }
};

struct ChineseRegionsConfiguration {
    std::string chineseLocale;  ///< the locale chosen for Chinese devices
    LanguageRegionItem languageRegionThatAreChinese, languageRegionThatSetLanguagesToChinese;
    void ListMembers(auto& member) {
        member("chineseLocale", chineseLocale);
        member("languageRegionThatAreChinese", languageRegionThatAreChinese);
        member("languageRegionThatSetLanguagesToChinese", languageRegionThatSetLanguagesToChinese);
    }
};

}  // namespace KIVO::Core
