/*
 * Runs each table row through four scripted answers and once signed out, comparing the outcome in
 * words and the request that the server recorded. The account and the server are shared by all
 * runs, so sign-in state, recorded requests and scripts are reset between them.
 */
#include "community_test.h"

#include <gtest/gtest.h>

#include "base/strings.h"
#include "base/uri.h"

namespace KIVO::Testing {

void CommunityTest::RunTable(const std::vector<ClientCase>& cases) {
    for (const ClientCase& row : cases) {
        SCOPED_TRACE(row.name);
        const std::string path = row.target.substr(0, row.target.find('?'));
        // Targets are written as sent, while the server is asked by unescaped path: "srv%209" is
        // looked up as "srv 9".
        const std::string pattern = Uri::UnescapeDataString(path);
        struct Variant {
            const char* name;
            Services::Response response;
            const std::string& expected;
        };
        const Variant variants[] = {
            {"success", Services::Response::Json(row.reply), row.onSuccess},
            {"404", Services::Response::Json(R"({"error":{"message":"nope"}})", 404), row.on404},
            {"500", Services::Response::Status(500, "down"), row.on500},
            {"unreadable", Services::Response::Json("<html>not json"), row.onUnreadable},
        };
        for (const Variant& variant : variants) {
            SCOPED_TRACE(variant.name);
            account.signedIn = true;
            server.ClearRequests();
            server.Answer(pattern, variant.response, 1);
            EXPECT_EQ(Settle(row.call()), variant.expected);
            const auto requests = server.Requests(pattern);
            // Comes before the assertion, which leaves the function on failure and would otherwise
            // leave the script in place.
            server.ClearScripts();
            ASSERT_EQ(requests.size(), 1u);
            const Services::Request& request = requests.front();
            EXPECT_EQ(request.method, row.method);
            EXPECT_EQ(request.target, row.target);
            EXPECT_EQ(request.body, row.body);
            // The client's headers, in its order, among those that the transfer adds.
            std::vector<std::pair<std::string, std::string>> seen;
            for (const auto& [name, value] : request.headers) {
                for (const auto& [wanted, unused] : row.headers) {
                    // Names match without regard to case and are stored in the row's spelling, so
                    // the comparison below judges order, values and repeats only.
                    if (ToLowerAscii(name) == ToLowerAscii(wanted)) seen.emplace_back(wanted, value);
                }
            }
            EXPECT_EQ(seen, row.headers);
        }
        account.signedIn = false;
        server.ClearRequests();
        // No answer is scripted here, since a call is normally stopped before it is sent.
        EXPECT_EQ(Settle(row.call()), row.signedOut) << "signed out";
        EXPECT_EQ(server.Count(pattern), row.sentSignedOut ? 1 : 0);
        account.signedIn = true;
    }
}

}  // namespace KIVO::Testing
