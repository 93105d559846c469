#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/files.h"
#include "base/json_record.h"
#include "core/configuration/configuration_manager.h"
#include "core/io/application_paths.h"

namespace KIVO::Testing {

/// Gives the configuration manager the test provider's three account documents, and keeps them where the manager
/// keeps its downloads, so that a restart starts from them. The packaged copies carry the demo's fixed port.
/// `fetch` returns the body at a path of the provider's server.
inline void AdoptProviderDocuments(Core::Configuration::ConfigurationManager& manager,
                                   const std::function<std::string(const char* path)>& fetch) {
    const auto document = [&](const char* path, const Core::ConfigurationSettings& settings) {
        const std::string text = fetch(path);
        WriteFileAtomically(Core::Utilities::ApplicationPaths::GetCachedConfigsPaths() / settings.configurationName,
                            text);
        return text;
    };
    using namespace Core::Configuration;
    manager.openIDConfiguration = std::make_shared<OpenIDConfiguration>(FromJsonText<OpenIDConfiguration>(
        document("/kivoid/.well-known/openid-configuration", manager.openidConfigSettings), JsonMatch::IgnoreCase));
    manager.jWKSConfiguration = std::make_shared<JWKSConfiguration>(
        FromJsonText<JWKSConfiguration>(document("/kivoid/jwks", manager.jwksConfigSettings)));
    manager.urlConfiguration = std::make_shared<UrlConfiguration>(
        FromJsonText<UrlConfiguration>(document("/kivoid/url-configuration", manager.urlConfigSettings)));
}

}  // namespace KIVO::Testing
