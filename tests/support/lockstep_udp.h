// Lock-step between two test processes over a loopback datagram socket each: the session's send
// goes to the other process (a chosen datagram is lost on the wire), and its poll hands every
// waiting datagram to the input sync; each process writes what it applied to a file of lines.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/code/online/inputsync.h"

namespace lockstep_udp {

struct PEER {
    int socket = -1;
    sockaddr_in other{};
    int32_t sent = 0;
    int32_t dropAt = -1;  // the datagram the wire loses (-1 none)
};
inline PEER g_peer;

inline void Send(int32_t, const void* bytes, int32_t length)
{
    if (g_peer.sent++ == g_peer.dropAt) return;
    sendto(g_peer.socket, bytes, static_cast<size_t>(length), 0, reinterpret_cast<const sockaddr*>(&g_peer.other),
           sizeof g_peer.other);
}

inline void Poll()
{
    uint8_t buffer[INPUT_LOCKSTEP_MESSAGE_MAX + 16];
    for (;;) {
        const ssize_t n = recv(g_peer.socket, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n <= 0) return;
        InputSync_Receive(buffer, static_cast<int32_t>(n));
    }
}

// A datagram socket on 127.0.0.1 at a port of the system's choosing; -1 when none could be made.
inline int Bound(uint16_t* port)
{
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return -1;
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    *port = ntohs(a.sin_port);
    return s;
}

// The lines a console's process wrote to its file (none when it wrote no file).
inline std::vector<std::string> Lines(const std::string& path)
{
    std::vector<std::string> lines;
    FILE* f = std::fopen(path.c_str(), "r");
    if (f == nullptr) return lines;
    char line[256];
    while (std::fgets(line, sizeof line, f) != nullptr) lines.emplace_back(line);
    std::fclose(f);
    return lines;
}

}  // namespace lockstep_udp
