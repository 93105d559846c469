#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KIVO::Services {

/// Names and values, in the order in which they travel.
using Fields = std::vector<std::pair<std::string, std::string>>;

/// One part of a multipart/form-data body.
struct FormPart {
    std::string name;
    std::string fileName;
    std::string contentType;
    std::string content;
};

struct Request {
    std::string method;
    /// Path and query exactly as they were sent.
    std::string target;
    /// The decoded path, without the query.
    std::string path;
    Fields headers;
    std::string body;
    /// The decoded query parameters, and the fields of a URL-encoded form.
    std::multimap<std::string, std::string> parameters;
    std::vector<FormPart> parts;
    /// What the placeholders of the route stood for: "id" for "/users/{id}", "*" for the rest after "/files/".
    std::map<std::string, std::string> captures;

    /// The first header of this name, whatever its case.
    std::optional<std::string> Header(std::string_view name) const;
    std::optional<std::string> Parameter(const std::string& name) const;
    std::vector<std::string> HeaderNames() const;
};

struct Response {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    Fields headers;

    static Response Status(int status, std::string text = "") { return {status, std::move(text)}; }
    static Response Json(std::string text, int status = 200) { return {status, std::move(text), "application/json"}; }
    static Response Html(std::string text) { return {200, std::move(text), "text/html; charset=utf-8"}; }
    static Response Redirect(std::string location) { return Status(302).With("Location", std::move(location)); }

    /// This response with one more header.
    Response With(std::string name, std::string value) const;
};

}  // namespace KIVO::Services
