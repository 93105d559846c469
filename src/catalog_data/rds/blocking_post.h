#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace KIVO::Catalog::RDS {

/// A POST that blocks the calling thread until it has finished or `timeoutSeconds` passed, for the tools' queries
/// that want an answer at once. The running engine's extra trusted certificate, when it names one, is the one trusted;
/// an answer with an error status counts as a failure. The error text goes to `errorText`.
std::optional<std::string> BlockingPost(const std::string& url, const std::string& body,
                                        const std::vector<std::pair<std::string, std::string>>& headers,
                                        long timeoutSeconds, std::string& errorText);

}  // namespace KIVO::Catalog::RDS
