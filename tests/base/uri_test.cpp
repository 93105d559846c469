/*
 * Checks that absolute URIs are split, normalized and resolved, and that data survives escaping.
 * Malformed text must give a typed exception from Parse and an empty result from TryParse.
 */
#include "base/uri.h"

#include <gmock/gmock.h>

namespace KIVO {
namespace {

TEST(Uri, ReadsThePartsOfAnAbsoluteUri) {
    const Uri uri = Uri::Parse("HTTPS://Example.org:8443/a/b%20c?q=1&r=2#top");
    EXPECT_EQ(uri.Scheme(), "https");
    EXPECT_EQ(uri.Port(), 8443);
    EXPECT_EQ(uri.Path(), "/a/b%20c");
    // The query keeps its question mark and the fragment its hash, so the parts join up again
    // without separators.
    EXPECT_EQ(uri.Query(), "?q=1&r=2");
    EXPECT_EQ(uri.Fragment(), "#top");
    EXPECT_EQ(uri.PathAndQuery(), "/a/b%20c?q=1&r=2");

    const Uri plain = Uri::Parse("http://host");
    EXPECT_EQ(plain.AbsoluteUri(), "http://host/");
    // Without a port in the text, the scheme's default is reported.
    EXPECT_EQ(plain.Port(), 80);
    EXPECT_EQ(plain.Query(), "");
    EXPECT_EQ(Uri::Parse("http://host/a b/é").Path(), "/a%20b/%C3%A9");
    // Normalizing lowers the host, drops the port that is https's default, and folds "/a/./b/../c"
    // into "/a/c".
    EXPECT_EQ(Uri::Parse("https://HOST:443/a/./b/../c").AbsoluteUri(), "https://host/a/c");
    EXPECT_EQ(Uri::Parse("http://user:pw@[::1]:8080/").Host(), "[::1]");
    EXPECT_EQ(Uri::Parse("file:///tmp/page.txt").Host(), "");
    EXPECT_EQ(Uri::Parse("kivo://login?code=1").Query(), "?code=1");
}

TEST(Uri, RefusesWhatIsNoAbsoluteUriWithATypedError) {
    for (const char* text : {"", "no uri", "/relative/path", "http://", "http://host:99999/", "http://[::1/",
                             "http://a b/", "1http://host/"}) {
        EXPECT_THROW(Uri::Parse(text), UriFormatException) << text;
        EXPECT_FALSE(Uri::TryParse(text)) << text;
    }
    // The explicit length of 15 keeps the zero byte and the b after it; a plain literal would end
    // at "a".
    EXPECT_THROW(Uri::Parse(std::string("http://host/a\0b", 15)), UriFormatException);
}

TEST(Uri, ResolvesReferencesAsALinkIsRead) {
    const Uri base = Uri::Parse("https://host/a/b/c?x=1");
    // A relative reference replaces the base's last segment, c, and the base's query is dropped.
    const struct {
        const char *reference, *resolved;
    } cases[] = {
        {"d", "https://host/a/b/d"},      {"../d", "https://host/a/d"},       {"/d?y=2", "https://host/d?y=2"},
        {"//other/e", "https://other/e"}, {"http://else/f", "http://else/f"},
    };
    for (const auto& c : cases) EXPECT_EQ(base.Resolve(c.reference).AbsoluteUri(), c.resolved) << c.reference;
}

TEST(Uri, EscapesDataAndUnescapesItBack) {
    const std::string text = "a b&c=d/é~_.-";
    EXPECT_EQ(Uri::EscapeDataString(text), "a%20b%26c%3Dd%2F%C3%A9~_.-");
    EXPECT_EQ(Uri::UnescapeDataString(Uri::EscapeDataString(text)), text);
    // Only "%25" is a valid escape; "%zz" and the cut-off "%4" stay as they are.
    EXPECT_EQ(Uri::UnescapeDataString("100%25 %zz %4"), "100% %zz %4");
}

}  // namespace
}  // namespace KIVO
