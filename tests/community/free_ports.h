#pragma once

#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace KIVO::Testing {

/// Loopback ports that were free a moment ago, so that tests running side by side do not meet on one.
inline std::vector<int> FreePorts(int count) {
    std::vector<int> ports, sockets;
    for (int i = 0; i < count; ++i) {
        const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        ports.push_back(ntohs(address.sin_port));
        sockets.push_back(probe);  // held until all are chosen, so that none is chosen twice
    }
    for (const int probe : sockets) ::close(probe);
    return ports;
}

}  // namespace KIVO::Testing
