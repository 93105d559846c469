/*
 * Turns UTF-8 text with tags into decoded characters, each with its byte offset in the source and
 * the index of its style. The parser goes through the text once: a tag it can read changes the
 * current style, and anything else is added as plain characters. Opening a tag stacks the style it
 * replaces, and closing one goes back to it. The UTF-8 functions and the escaping stand apart from
 * the parser, which uses only the decoder.
 */
#include "engine/text/rich_text.h"

#include <charconv>
#include <optional>

namespace KIVO {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Takes six hex digits, or eight with the alpha last: #FF000080 gives the colour FF0000 and an
// alpha of 128 / 255, about 0.5.
std::optional<Color> ParseColor(std::string_view value) {
    if (value.empty() || value[0] != '#' || (value.size() != 7 && value.size() != 9)) return std::nullopt;
    uint32_t bits = 0;
    const auto [end, error] = std::from_chars(value.data() + 1, value.data() + value.size(), bits, 16);
    // The parse stops at the first character that is no digit, so the end must be checked too;
    // otherwise #12G456 would pass as 12.
    if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
    if (value.size() == 7) return Color::Hex(bits);
    return Color::Hex(bits >> 8, float(bits & 255) / 255);
}

std::optional<float> ParseNumber(std::string_view value) {
    float number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // Written as a negation so that NaN is refused as well; `number <= 0` would let it through.
    // Trailing text, as in 12px, is also refused.
    if (error != std::errc() || end != value.data() + value.size() || !(number > 0)) return std::nullopt;
    return number;
}

// Strips one pair of equal quotes; a single or unequal quote stays part of the value.
std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

/// Reads tags and keeps, for each kind, the styles that its open tags replaced.
class Parser {
public:
    Parser(std::string_view text, const TextOptions& options) : _text(text), _options(options) {
        _current.fontSize = options.fontSize;
        _current.face = options.face;
        _current.color = options.color;
        // `Add` compares with the last style, so the list must never be empty.
        _result.styles.push_back(_current);
    }

    RichText Run() {
        size_t offset = 0;
        while (offset < _text.size()) {
            if (_options.richText && _text[offset] == '<') {
                const size_t close = _text.find('>', offset);
                // When the tag is not read, only its opening bracket becomes text and reading goes
                // on right after it, so a real tag further on is still found.
                if (close != std::string_view::npos && Tag(_text.substr(offset + 1, close - offset - 1), offset)) {
                    offset = close + 1;
                    continue;
                }
            }
            const size_t start = offset;
            Add(DecodeUtf8(_text, offset), start);
        }
        // Moves the result out, so a parser can run only once.
        return std::move(_result);
    }

private:
    struct Opened {
        std::string kind;
        TextSpanStyle before;
    };

    void Add(char32_t code, size_t offset) {
        // A style is stored only once a character uses it, so an empty pair of tags adds none.
        // Only the last one is compared: plain, bold, plain gives three styles, with the third
        // equal to the first.
        if (!(_result.styles.back() == _current)) _result.styles.push_back(_current);
        _result.characters.push_back({code, offset, int(_result.styles.size()) - 1});
    }

    /// Whether `body`, the inside of a tag, is one that is read.
    bool Tag(std::string_view body, size_t offset) {
        // Inside noparse all but the exact closing tag is text. This mode is a flag and not on the
        // stack, so it leaves the open tags as they were.
        if (_noparse) {
            if (body != "/noparse") return false;
            _noparse = false;
            return true;
        }
        if (!body.empty() && body[0] == '/') return Close(body.substr(1));
        const size_t equals = body.find('=');
        const std::string_view name = body.substr(0, equals);
        const std::string_view value = equals == std::string_view::npos ? "" : Unquoted(body.substr(equals + 1));
        const bool hasValue = equals != std::string_view::npos;
        TextSpanStyle next = _current;
        if (name == "noparse" && !hasValue) {
            _noparse = true;
            return true;
        } else if (name == "br" && !hasValue) {
            // The line break gets the offset of the tag's opening bracket, as it has no character
            // of its own in the source.
            Add(U'\n', offset);
            return true;
        } else if (name == "b" && !hasValue) {
            // On another face the tag changes nothing but is still stacked, so its closing tag
            // finds its partner.
            if (next.face == FontFace::Regular) next.face = FontFace::Bold;
        } else if (name == "i" && !hasValue) {
            next.italic = true;
        } else if (name == "u" && !hasValue) {
            next.underlined = true;
        } else if (name == "size" && hasValue) {
            const bool percent = value.ends_with('%');
            const auto number = ParseNumber(percent ? value.substr(0, value.size() - 1) : value);
            if (!number) return false;
            // A percentage is of the base size and not of the current one: at 20, a 50% tag inside
            // another 50% tag still gives 10.
            next.fontSize = percent ? _options.fontSize * *number / 100 : *number;
        } else if (name == "color" && hasValue) {
            const auto color = ParseColor(value);
            if (!color) return false;
            next.color = *color;
        } else if (name == "style" && hasValue) {
            if (!_options.styleSheet) return false;
            const auto found = _options.styleSheet->find(value);
            if (found == _options.styleSheet->end()) return false;
            if (found->second.fontSize) next.fontSize = *found->second.fontSize;
            if (found->second.face) next.face = *found->second.face;
            if (found->second.color) next.color = *found->second.color;
            // Holds for the whole text and is not undone when the tag closes; the smallest of the
            // styles used wins.
            if (found->second.shrinkTo) _result.shrinkTo = std::min(_result.shrinkTo, *found->second.shrinkTo);
        } else if (name == "link" && hasValue) {
            // The index at which the next line adds the link's value. Two tags with the same value
            // get two indices.
            next.link = int(_result.links.size());
            _result.links.emplace_back(value);
        } else {
            return false;
        }
        // Reached only by tags that were accepted; a refused one returned earlier, with `next`
        // dropped and the style unchanged.
        _opened.push_back({std::string(name), _current});
        _current = next;
        return true;
    }

    /// Ends the innermost open tag of that kind, and with it those opened inside it.
    bool Close(std::string_view kind) {
        // Searches from the innermost tag outwards. With b opened and then i, closing b goes back
        // to the style before b and drops i too; a later closing i finds no partner and is shown
        // as text.
        for (size_t i = _opened.size(); i-- > 0;) {
            if (_opened[i].kind != kind) continue;
            _current = _opened[i].before;
            _opened.resize(i);
            return true;
        }
        return false;
    }

    std::string_view _text;
    const TextOptions& _options;
    TextSpanStyle _current;
    std::vector<Opened> _opened;
    bool _noparse = false;
    RichText _result;
};

}  // namespace

// Needs `offset` to be inside the text, and moves it on by at least one byte, so a loop over it
// always ends. After a bad sequence it skips a single byte, so the next valid character is not
// swallowed: E2 82 at the end of the text gives two replacement characters.
char32_t DecodeUtf8(std::string_view text, size_t& offset) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(offset);
    int length = 0;
    char32_t code = 0, minimum = 0;
    if (lead < 0x80) {
        ++offset;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        // `minimum` is the lowest code that needs this length. C0 80 would decode to 0, which fits
        // in one byte, and is refused below.
        length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
        ++offset;
        return REPLACEMENT;
    }
    if (offset + length > text.size()) {
        ++offset;
        return REPLACEMENT;
    }
    for (int i = 1; i < length; ++i) {
        if ((byte(offset + i) & 0xC0) != 0x80) {
            ++offset;
            return REPLACEMENT;
        }
        // Each further byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = code << 6 | (byte(offset + i) & 0x3F);
    }
    // Refuses forms longer than needed, codes past the end of Unicode, and surrogates, which are
    // not characters in UTF-8.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++offset;
        return REPLACEMENT;
    }
    offset += length;
    return code;
}

// Does not check the code, so callers must keep it within Unicode. The shifts bind tighter than
// the `|`: 0xE9 becomes C3 A9.
void AppendUtf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text += char(c);
    } else if (c < 0x800) {
        text += char(0xC0 | c >> 6), text += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += char(0xE0 | c >> 12), text += char(0x80 | (c >> 6 & 0x3F)), text += char(0x80 | (c & 0x3F));
    } else {
        text += char(0xF0 | c >> 18), text += char(0x80 | (c >> 12 & 0x3F)), text += char(0x80 | (c >> 6 & 0x3F));
        text += char(0x80 | (c & 0x3F));
    }
}

RichText RichText::Parse(std::string_view text, const TextOptions& options) {
    return Parser(text, options).Run();
}

// Makes text show as it is when parsed with `richText` on; with it off, the added tags would show
// too.
std::string EscapeRichText(std::string_view text) {
    std::string escaped = "<noparse>";
    // A closing noparse inside would end it early: split it so that it is no tag.
    size_t from = 0;
    for (size_t at; (at = text.find("</noparse>", from)) != std::string_view::npos; from = at + 1) {
        // Copies up to and including the opening bracket, then closes and reopens noparse. The
        // rest of the found tag follows without its bracket and is plain text, so the search can
        // go on one character later.
        escaped.append(text.substr(from, at + 1 - from));
        escaped += "</noparse><noparse>";
    }
    escaped.append(text.substr(from));
    escaped += "</noparse>";
    return escaped;
}

}  // namespace KIVO
