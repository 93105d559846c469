/*
 * Runs the OpenID provider as a Node.js child process and plays the user's browser against it.
 * Start puts the child's standard output on a pipe and waits for the line that names its port;
 * Stop ends the child but keeps the port for the next start. On the browser side, Send carries the
 * cookies from one request to the next, and SignIn picks each next step from the last answer until
 * the app's loopback listener has the result. The provider has to be running before the browser is
 * used.
 */
#include "standard_provider.h"

#include <fstream>
#include <regex>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/json.h"
#include "community/account/conversion.h"

extern char** environ;

namespace KIVO::Testing {

namespace {

/// The entities that the provider's pages write into attribute values.
std::string HtmlUnescape(std::string text) {
    // The ampersand comes last: decoded first, "&amp;lt;" would become "&lt;" and then "<", one
    // level too far.
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities) {
        for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
            text.replace(at, std::strlen(entity), character);
        }
    }
    return text;
}

/// The action and the fields of the page's first form, the fields form-encoded as a browser posts them.
std::pair<std::string, std::string> FormOf(const std::string& page) {
    static const std::regex action(R"re(<form[^>]*action="([^"]*)")re");
    static const std::regex field(R"re(<input type="hidden" name="([^"]+)" value="([^"]*)"/>)re");
    std::smatch target;
    // Without a form both strings are empty, and SignIn then reports the page instead of posting
    // it.
    if (!std::regex_search(page, target, action)) return {};
    std::string form;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), field); it != std::sregex_iterator(); ++it) {
        form += (form.empty() ? "" : "&") + (*it)[1].str() + "=" + KIVOID::FormEscape(HtmlUnescape((*it)[2].str()));
    }
    return {HtmlUnescape(target[1].str()), form};
}

}  // namespace

StandardProvider::StandardProvider(std::filesystem::path certificate, std::filesystem::path key,
                                   std::filesystem::path record)
    : _certificate(std::move(certificate)), _key(std::move(key)), _record(std::move(record)) {}

StandardProvider::~StandardProvider() {
    Stop();
}

bool StandardProvider::Start(const Options& options) {
    // The old process has to be gone first, since the new one is given the same port.
    Stop();
    const std::filesystem::path script = std::filesystem::path(KIVO_PROVIDER_FOLDER) / "provider.mjs";
    if (!std::filesystem::exists(script) || !std::filesystem::exists(script.parent_path() / "node_modules")) {
        return false;
    }
    std::vector<std::string> arguments = {"node",
                                          script.string(),
                                          "--cert=" + _certificate.string(),
                                          "--key=" + _key.string(),
                                          "--keys=" + options.keyFile.string(),
                                          "--kid=" + options.keyId,
                                          "--record=" + _record.string(),
                                          "--pkce=" + options.pkce,
                                          "--access-seconds=" + std::to_string(options.accessSeconds),
                                          "--port=" + std::to_string(_port)};
    if (options.selectAccount) arguments.push_back("--select-account");
    // These pointers lead into the strings of arguments, so that vector must not change from here
    // until the spawn. The null at the end tells posix_spawnp where the list stops.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    int output[2];
    if (::pipe(output) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const int spawned = posix_spawnp(&_child, "node", &actions, nullptr, argv.data(), environ);
    // The parent also gives up its own copy of the write end below. While that stayed open, a
    // child that died early would not show as the end of the output, and the wait would last until
    // the timeout.
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (spawned != 0) {
        ::close(output[0]);
        // After a failed spawn the pid is unspecified, and Stop must not signal it.
        _child = 0;
        return false;
    }
    // "listening PORT", within half a minute: Node.js starts slowly on a busy machine.
    std::string line;
    pollfd wait{output[0], POLLIN, 0};
    // A pipe may hand over the line in pieces, so chunks are joined until the newline. A timeout,
    // an error or the end of the output also leaves the loop, and the prefix check below then
    // decides.
    while (line.find('\n') == std::string::npos && ::poll(&wait, 1, 30000) > 0) {
        char chunk[64];
        const ssize_t got = ::read(output[0], chunk, sizeof chunk);
        if (got <= 0) break;
        line.append(chunk, size_t(got));
    }
    ::close(output[0]);
    if (!line.starts_with("listening ")) {
        Stop();
        return false;
    }
    // The prefix is ten characters long, so "listening 40123" gives 40123, which the next Start
    // passes on as the port.
    _port = std::stoi(line.substr(10));
    return true;
}

// Returns only after the child has been reaped, so a new start does not compete with it for the
// port. The guard matters because kill with pid 0 would signal the test's own process group, and
// clearing the pid makes a second call do nothing.
void StandardProvider::Stop() {
    if (_child <= 0) return;
    ::kill(_child, SIGTERM);
    ::waitpid(_child, nullptr, 0);
    _child = 0;
}

std::vector<std::string> StandardProvider::Secrets() const {
    std::vector<std::string> secrets;
    std::ifstream lines(_record);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) secrets.push_back(Json::Parse(line).AsString());
    }
    return secrets;
}

ProviderBrowser::ProviderBrowser(const StandardProvider& provider, const std::filesystem::path& certificate)
    : _provider(provider), _certificate(certificate) {}

// Cuts the issuer off the provider's absolute addresses, leaving for example "/auth?a=1"; a
// relative address passes unchanged.
std::string ProviderBrowser::PathOf(const std::string& url) const {
    const std::string origin = _provider.Issuer();
    return url.starts_with(origin) ? url.substr(origin.size()) : url;
}

// The client does not follow redirects by default, so they come back to SignIn, which walks them
// one by one and thereby keeps the cookies of each answer.
httplib::Result ProviderBrowser::Send(const std::string& method, const std::string& path, const std::string& form) {
    httplib::SSLClient client("127.0.0.1", _provider.Port());
    client.set_ca_cert_path(_certificate.string());
    client.set_url_encode(false);  // the app's addresses are encoded already, with "+" for a space
    std::string cookies;
    for (const auto& [name, value] : _cookies) cookies += (cookies.empty() ? "" : "; ") + name + "=" + value;
    const httplib::Headers headers = {{"Cookie", cookies}};
    httplib::Result result = method == "GET" ? client.Get(path, headers)
                                             : client.Post(path, headers, form, "application/x-www-form-urlencoded");
    if (result) {
        for (size_t i = 0; i < result->get_header_value_count("Set-Cookie"); ++i) {
            const std::string cookie = result->get_header_value("Set-Cookie", i);
            // "sid=abc; Path=/" has its equals sign at 3 and its semicolon at 7, so the three
            // characters "abc" are kept under "sid" and the attributes are dropped. Without a
            // semicolon the computed length is huge, and substr stops at the end of the text.
            const size_t equals = cookie.find('='), end = cookie.find(';');
            if (equals != std::string::npos)
                _cookies[cookie.substr(0, equals)] = cookie.substr(equals + 1, end - equals - 1);
        }
    }
    return result;
}

std::string ProviderBrowser::Get(const std::string& path) {
    const httplib::Result result = Send("GET", path);
    return result ? result->body : "";
}

std::string ProviderBrowser::SignIn(const std::string& url, const std::string& user) {
    httplib::Result page = Send("GET", PathOf(url));
    // The limit of twelve steps keeps pages that lead back to each other from looping forever.
    for (int steps = 0; page && steps < 12; ++steps) {
        if (page->status / 100 == 3) {
            page = Send("GET", PathOf(page->get_header_value("Location")));
        } else if (page->body.find(R"(name="prompt" value="login")") != std::string::npos) {
            const auto [action, form] = FormOf(page->body);
            page = Send("POST", PathOf(action), "prompt=login&login=" + user + "&password=any");
        } else if (page->body.find(R"(name="prompt" value="consent")") != std::string::npos) {
            page = Send("POST", PathOf(FormOf(page->body).first), "prompt=consent");
        } else if (const auto [action, form] = FormOf(page->body); action.starts_with("http://127.0.0.1:")) {
            // The provider's answer, which the browser posts on its own.
            httplib::Client loopback(action);
            const httplib::Result answered = loopback.Post("/", form, "application/x-www-form-urlencoded");
            return answered ? answered->body : "the app's listener did not answer";
        } else {
            return "the provider answered " + std::to_string(page->status) + ": " + page->body;
        }
    }
    // Reached when a request to the provider failed or the twelve steps ran out.
    return "the provider's pages led nowhere";
}

}  // namespace KIVO::Testing
