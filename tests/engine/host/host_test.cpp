/*
 * Checks `Host::IsOpenableAddress` against a table of addresses and the answers expected for them.
 */
#include "engine/host/host.h"

#include <gtest/gtest.h>

namespace KIVO {
namespace {

TEST(Host, OpensOnlyWebAddressesWithAHostAndMailAddressesWithARecipient) {
    const struct {
        const char* url;
        bool opened;
    } cases[] = {{"https://example.org/terms", true},
                 {"http://127.0.0.1:5001/callback?code=1", true},
                 {"HTTPS://Example.org", true},
                 {"mailto:help@example.org", true},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"kivocatalog://authresponse", false},
                 {"https:///nohost", false},
                 {"https://", false},
                 {"http:example.org", false},
                 {"example.org", false},
                 {"--help", false},
                 {"mailto:", false},
                 {"", false}};
    for (const auto& c : cases) EXPECT_EQ(Host::IsOpenableAddress(c.url), c.opened) << c.url;
}

}  // namespace
}  // namespace KIVO
