#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace KIVO::Catalog::RDS {

/// A POST that blocks the calling thread until it has finished or `timeoutSeconds` passed, for the tools' queries
/// that want an answer at once. It waits by handing over finished transfers itself, so it is called between the
/// engine's frames (a tool's own loop), never from a routine, a component's update or a request's completion.
/// An answer with an error status counts as a failure; the error text goes to `errorText`.
std::optional<std::string> BlockingPost(const std::string& url, const std::string& body,
                                        const std::vector<std::pair<std::string, std::string>>& headers,
                                        float timeoutSeconds, std::string& errorText);

}  // namespace KIVO::Catalog::RDS
