#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <httplib.h>

namespace KIVO::Testing {

/// The standard OpenID provider of the login tests, run by Node.js on 127.0.0.1 with the test server's certificate.
/// Each start keeps the port of the first one, so that the addresses that the app holds stay good across a restart;
/// a restart loses the provider's grants and tokens, as a real provider's restart with memory storage does.
class StandardProvider {
public:
    struct Options {
        std::filesystem::path keyFile;  ///< the signing key; made under `keyId` when it does not exist
        std::string keyId = "first";
        bool selectAccount = true;  ///< whether the app's account choice is allowed
        std::string pkce = "S256";
        int accessSeconds = 3600;
    };

    /// `certificate` and `key` are the PEM files that the app trusts; `record` collects every secret that passes.
    StandardProvider(std::filesystem::path certificate, std::filesystem::path key, std::filesystem::path record);
    ~StandardProvider();
    StandardProvider(const StandardProvider&) = delete;
    StandardProvider& operator=(const StandardProvider&) = delete;

    /// Stops a running provider first. Returns false when Node.js or the installed provider is missing.
    bool Start(const Options& options);
    void Stop();

    int Port() const { return _port; }
    /// "https://127.0.0.1:port".
    std::string Issuer() const { return "https://127.0.0.1:" + std::to_string(_port); }
    /// Every code, verifier and token that the provider took or handed out so far.
    std::vector<std::string> Secrets() const;

private:
    std::filesystem::path _certificate, _key, _record;
    int _port = 0;
    pid_t _child = 0;
};

/// The user's browser on the provider's own pages: it keeps their cookies, follows their redirects, fills in the
/// sign-in and consent forms, and posts the provider's answer to the app's loopback listener.
class ProviderBrowser {
public:
    ProviderBrowser(const StandardProvider& provider, const std::filesystem::path& certificate);

    /// Opens `url` (an address that the app opened) and signs in as `user`. Returns the page that the app's listener
    /// answered, or what went wrong.
    std::string SignIn(const std::string& url, const std::string& user);

    /// The body at a path of the provider.
    std::string Get(const std::string& path);

private:
    httplib::Result Send(const std::string& method, const std::string& path, const std::string& form = {});
    std::string PathOf(const std::string& url) const;

    const StandardProvider& _provider;
    std::filesystem::path _certificate;
    std::map<std::string, std::string> _cookies;
};

}  // namespace KIVO::Testing
