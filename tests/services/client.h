#pragma once

#include "services/http/server.h"

namespace KIVO::Testing {

struct Reply {
    /// False when the connection failed or the body ended early.
    bool complete = false;
    int status = 0;
    std::string head;
    std::string body;
};

/// A blocking request that trusts only the server's certificate: a POST when it has a body. The target is sent as it
/// is.
Reply Fetch(const Services::Server& server, const std::string& target, const std::vector<std::string>& headers = {},
            const std::optional<std::string>& body = {});

}  // namespace KIVO::Testing
