/*
 * Supplies the small steps from which service clients build requests: escaped address parts,
 * header maps, the bearer token, the experience name and dates as text. Nothing is cached here;
 * token and configuration are read from the objects passed in at each call.
 */
#include "community/common/community_client.h"

#include <ctime>

#include <fmt/format.h>

#include "base/errors.h"
#include "base/strings.h"
#include "base/uri.h"
#include "core/authentication/authentication_provider.h"
#include "core/configuration/application_configuration.h"
#include "core/configuration/configuration_manager.h"

namespace KIVO::Community {

std::string PathSegment(std::string_view value) {
    // Dots are unreserved, so escaping would leave "." and ".." unchanged; they must be refused by
    // hand. Other values are escaped, "a/b" to "a%2Fb".
    if (value.empty() || value == "." || value == "..") {
        throw ArgumentException("\"" + std::string(value) + "\" cannot stand as a segment of an address");
    }
    return Uri::EscapeDataString(value);
}

std::string QueryValue(std::string_view value) {
    return Uri::EscapeDataString(value);
}

Core::Network::Headers MakeHeaders(std::initializer_list<std::pair<const char*, std::string>> fields) {
    auto headers = std::make_shared<HeaderMap>();
    for (const auto& [name, value] : fields) headers->Set(name, value);
    return headers;
}

Core::Network::Headers JsonHeaders() {
    return MakeHeaders({{"Content-Type", "application/json"}, {"Accept", "application/json"}});
}

std::string AccessTokenOf(const Core::Authentication::ISession& session) {
    return session.AccessToken().value_or("");
}

std::string BearerOf(const Core::Authentication::ISession& session) {
    return "Bearer " + AccessTokenOf(session);
}

std::string Experience(const Core::Configuration::ConfigurationManager& configurationManager) {
    // Held in a local, so the null test and the read concern the same configuration.
    const auto configuration = configurationManager.applicationConfiguration;
    return configuration ? configuration->Experience() : "";
}

std::string LowerExperience(const Core::Configuration::ConfigurationManager& configurationManager) {
    return ToLowerAscii(Experience(configurationManager));
}

std::string GeneralDateTime(int64_t unixSeconds) {
    const auto time = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    // Fills the local struct instead of the static one that gmtime shares between threads.
    gmtime_r(&time, &parts);
    // tm counts months from 0 and years from 1900, so 0 seconds gives "01/01/1970 00:00:00".
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", parts.tm_mon + 1, parts.tm_mday, parts.tm_year + 1900,
                       parts.tm_hour, parts.tm_min, parts.tm_sec);
}

Promise<> Done(const Promise<Core::Network::HTTPResponse>& promise) {
    return promise.Then(Owner::Forever(), [](const Core::Network::HTTPResponse&) {});
}

}  // namespace KIVO::Community
