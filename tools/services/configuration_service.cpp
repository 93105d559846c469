/*
 * Serves a JSON configuration per locale, with Last-Modified dates so that clients can skip an
 * unchanged download. Publish stores a document with a new date; Answer looks for the locale's own
 * document, then for the one under "*", and otherwise builds a default. AddTo connects this to the
 * server and adds small fixed account documents beside it. The stored documents are shared between
 * requests and guarded by a mutex.
 */
#include "services/configuration_service.h"

#include <nlohmann/json.hpp>

namespace KIVO::Services {
namespace {

/// A distinct HTTP date for each revision, one day apart from a fixed start.
std::string HttpDate(int revision) {
    // The table starts with "Thu" because 1 January 2026 is a Thursday. The day runs from 1 to 28
    // and then the hour goes up: revision 30 gives day 30 % 28 + 1 = 3 and hour 30 / 28 = 1, so
    // "Sat, 03 Jan 2026 01:00:00 GMT".
    static const char* const DAYS[] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
    const int day = revision % 28 + 1;
    return std::string(DAYS[(day - 1) % 7]) + ", " + (day < 10 ? "0" : "") + std::to_string(day) + " Jan 2026 " +
           (revision / 28 < 10 ? "0" : "") + std::to_string(revision / 28 % 24) + ":00:00 GMT";
}

}  // namespace

// The service addresses are built from `baseUrl`, so a client that reads this document stays on
// the same server. Any locale that starts with "de" gets the German texts, all others the English
// ones.
std::string ConfigurationService::DefaultDocument(const std::string& baseUrl, const std::string& locale) {
    nlohmann::ordered_json document;
    auto& configuration = document["configuration"];
    configuration["@name"] = "KivoCatalog";
    configuration["@contentlanguage"] = locale;
    configuration["@version"] = "1.0";
    configuration["experience"] = "KivoCatalog";
    configuration["minimumversion"] = "1.0.0";
    configuration["killswitch"] = 0;
    configuration["tracking"] = 1;
    configuration["litetracking"] = "";
    configuration["trackingsampling"] = "";
    configuration["notracking"] = "";
    configuration["gamestatstrackingperlevel"] = 0;
    configuration["customvalues"] = {{"searchkey", "local-search-key"}, {"kivoidclientid", "kivo-catalog"}};
    configuration["endpoints"] = {{"ostrixservice", baseUrl + "/search/"}, {"avatarservice", baseUrl + "/avatar/"}};
    configuration["assets"] = nlohmann::ordered_json::object();
    // Taken only after the last direct member of `configuration` is added: ordered_json keeps its
    // members in a vector, so adding another one could move them and leave this reference
    // dangling.
    auto& common = configuration["commonconfigurations"];
    common["kivoid3"]["endpoints"] = {{"openid-configuration", baseUrl + "/kivoid/openid-configuration"},
                                      {"url-configuration", baseUrl + "/kivoid/url-configuration"}};
    common["leaderboard"]["endpoints"] = {{"friendsservice", baseUrl + "/friends/"},
                                          {"leaderboardservice", baseUrl + "/leaderboard/"}};
    common["appdialogue"]["customvalues"] = {
        {"warning", locale.starts_with("de") ? "Achtung" : "Attention"},
        {"killswitchtext", locale.starts_with("de") ? "Die App ist gerade nicht verfügbar."
                                                    : "The app is not available right now. Please come back later."},
        {"minimumversiontext",
         locale.starts_with("de") ? "Bitte aktualisiere die App." : "Please update the app to go on."}};
    return document.dump();
}

// The handlers share ownership of the service, so it lives on even if the caller drops the result.
// The server is held by a bare pointer and asked for its address on each request.
std::shared_ptr<ConfigurationService> ConfigurationService::AddTo(Server& server) {
    auto service = std::make_shared<ConfigurationService>();
    Server* const host = &server;
    // A path without a locale asks for "*", the same key that serves as the fallback for locales
    // without their own document.
    server.Get("/configuration/*",
               [service, host](const Request& request) { return service->Answer(request, "*", host->Url()); });
    server.Get("/{locale}/configuration/*", [service, host](const Request& request) {
        return service->Answer(request, request.captures.at("locale"), host->Url());
    });
    server.Get("/kivoid/openid-configuration", [host](const Request&) {
        const nlohmann::ordered_json document = {{"issuer", host->Url("/kivoid")},
                                                 {"jwks_uri", host->Url("/kivoid/jwks")},
                                                 {"authorization_endpoint", host->Url("/kivoid/authorize")},
                                                 {"token_endpoint", host->Url("/kivoid/token")},
                                                 {"userinfo_endpoint", host->Url("/kivoid/userinfo")},
                                                 {"code_challenge_methods_supported", {"S256"}}};
        return Response::Json(document.dump());
    });
    server.Get("/kivoid/url-configuration", [host](const Request&) {
        const nlohmann::ordered_json document = {{"RegisterAccountPage", host->Url("/kivoid/register")},
                                                 {"EditAccountPage", host->Url("/kivoid/edit")},
                                                 {"UpgradeAccountPage", host->Url("/kivoid/upgrade")}};
        return Response::Json(document.dump());
    });
    // An empty key set, so a client finds no key here to check a signature with.
    server.Get("/kivoid/jwks", [](const Request&) { return Response::Json(R"({"keys":[]})"); });
    return service;
}

// Replaces the locale's earlier document. The revision is shared by all locales and rises on each
// call, so even an identical text gets a new date and is downloaded again.
void ConfigurationService::Publish(const std::string& locale, std::string document) {
    const std::lock_guard hold(_mutex);
    _documents[locale] = {std::move(document), HttpDate(++_revision)};
}

// Follows the same order as Answer, so it reports the date that a request for this locale would
// get.
std::string ConfigurationService::LastModified(const std::string& locale) const {
    const std::lock_guard hold(_mutex);
    const auto found = _documents.find(locale);
    if (found != _documents.end()) return found->second.lastModified;
    const auto any = _documents.find("*");
    return any != _documents.end() ? any->second.lastModified : HttpDate(0);
}

Response ConfigurationService::Answer(const Request& request, const std::string& locale, const std::string& baseUrl) {
    std::string document, lastModified;
    {
        // The text and its date are copied together under the lock, so they belong to the same
        // revision, and the response is built after it is released.
        const std::lock_guard hold(_mutex);
        auto found = _documents.find(locale);
        if (found == _documents.end()) found = _documents.find("*");
        if (found != _documents.end()) {
            document = found->second.document;
            lastModified = found->second.lastModified;
        }
    }
    // An empty published document also ends up here and is answered with the default.
    if (document.empty()) {
        document = DefaultDocument(baseUrl, locale);
        lastModified = HttpDate(0);
    }
    // Compared as text, not as a point in time: only the exact date sent before yields a 304. A
    // missing header matches nothing and gets the full document.
    if (request.Header("If-Modified-Since") == lastModified) {
        return Response::Status(304).With("Last-Modified", lastModified);
    }
    return Response::Json(document).With("Last-Modified", lastModified);
}

}  // namespace KIVO::Services
