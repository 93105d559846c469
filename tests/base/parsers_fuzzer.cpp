// Feeds arbitrary bytes to every parser of outside input. Each may refuse them with its typed exception, and must not
// crash, hang, overflow the stack or throw anything else. The first byte picks the parser.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/crypto.h"
#include "base/dates.h"
#include "base/guid.h"
#include "base/json.h"
#include "base/uri.h"
#include "base/version.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace KIVO;
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        switch (data[0] % 8) {
            case 0: Json::Parse(text).ToString(); break;
            case 1: {
                const Uri uri = Uri::Parse(text);
                // What a URI writes it must read back as itself.
                if (Uri::Parse(uri.AbsoluteUri()) != uri) __builtin_trap();
                uri.Resolve(text);
                break;
            }
            case 2: ParseHttpDate(text); break;
            case 3: FormatIso8601(ParseIso8601(text)); break;
            case 4: FromBase64(text); break;
            case 5: Version::Parse(text); break;
            case 6: Guid::Parse(text); break;
            case 7: Uri::UnescapeDataString(Uri::EscapeDataString(text)) == text ? void() : __builtin_trap(); break;
        }
    } catch (const FormatException&) {
    }
    return 0;
}
