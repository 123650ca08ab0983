/*
 * Exchanges datagrams with the online service over one non-blocking UDP socket held in g_side.
 * SideChannel_Open binds the socket and stores the handler, SideChannel_Receive must be called
 * regularly to drain what has arrived into that handler, and SideChannel_Send builds a framed
 * datagram for the service. Sending and receiving do nothing until an open has succeeded.
 */
#include "common/code/onlineclient/sidechannel.h"

#include <cstring>

#include "common/code/onlineclient/onlineaccount.h"
#include "common/code/onlineclient/onlinemsg.h"
#include "host/net/sockets.h"

namespace {

struct SIDE {
    int32_t open;
    ONLINE_CALLBACK handler;
    OS_SOCKET socket;
};

SIDE g_side = {0, nullptr, OS_INVALID_SOCKET};

}  // namespace

int32_t SideChannel_Open(ONLINE_CALLBACK handler)
{
    // Drops any earlier socket, which the next assignment would otherwise leak.
    SideChannel_Close();
    g_side.socket = Os_NetSocket(OS_AF_INET, OS_SOCK_DGRAM, OS_IPPROTO_UDP);
    uint32_t on = 1;
    // Address 0 and port 0 bind to any local interface and a port the system picks.
    const OS_NET_ENDPOINT any = {0, 0, 0};
    if (g_side.socket == OS_INVALID_SOCKET || Os_NetBind(g_side.socket, &any) != 0 || Os_NetIoctl(g_side.socket, OS_FIONBIO, &on) != 0) {
        SideChannel_Close();
        return 0;
    }
    g_side.handler = handler;
    g_side.open = 1;
    return 1;
}

void SideChannel_Close()
{
    if (g_side.socket != OS_INVALID_SOCKET) Os_NetCloseSocket(g_side.socket);
    g_side = {0, nullptr, OS_INVALID_SOCKET};
}

int32_t SideChannel_IsOpen() { return g_side.open; }

void SideChannel_Receive()
{
    if (!g_side.open) return;
    uint8_t datagram[SIDE_CHANNEL_RECEIVE_MAX];
    // open is tested again each time round because the handler may have closed the channel.
    while (g_side.open && Os_NetWaitReadable(g_side.socket, 0) == 1) {
        const int32_t got = Os_NetRecvFrom(g_side.socket, datagram, sizeof datagram, nullptr);
        if (got < 0) return;
        // One static message is reused for every datagram, so a handler must copy whatever it
        // wants to keep after it returns.
        static SIDE_CHANNEL_MESSAGE message;
        std::memset(&message, 0, sizeof message);
        ONLINE_MSG_READER r = OnlineMsg_Reader(datagram, static_cast<uint32_t>(got));
        OnlineMsg_ReadU32(&r, &message.value);
        OnlineMsg_ReadId(&r, &message.id);
        OnlineMsg_ReadWideString(&r, message.text, SIDE_CHANNEL_TEXT_UNITS);
        // Three bytes follow the fields; what comes after them is the payload.
        if (r.broken || r.end - r.at < 3) continue;
        r.at += 3;
        const uint32_t length = static_cast<uint32_t>(r.end - r.at);
        // With no payload the message is still delivered, its length left at 0 by the memset.
        if (length >= 1 && length <= sizeof message.payload) {
            std::memcpy(message.payload, r.at, length);
            message.length = length;
        }
        if (g_side.handler != nullptr) g_side.handler(0, &message);
    }
}

int32_t SideChannel_Send(uint32_t kindValue, uint8_t kind, uint32_t count, const ONLINE_ID* ids, uint32_t length,
                         const void* bytes)
{
    // The count travels in a single byte, hence 255; in practice the datagram size stops it
    // sooner, as 255 ids alone take 2,040 bytes.
    if (!g_side.open || count > 255 || (count > 0 && ids == nullptr) || (length > 0 && bytes == nullptr)) return 0;
    // Header, user id, kind, kind value, count and ids. Two ids and 20 bytes give fields = header
    // + 30 and total = header + 52, the extra 2 being the leading u16.
    const uint32_t fields = ONLINE_HEADER_SIZE + 8 + 1 + 4 + 1 + 8 * count;
    const uint32_t total = 2 + fields + length;
    uint8_t datagram[SIDE_CHANNEL_RECEIVE_MAX];
    if (total > sizeof datagram) return 0;
    ONLINE_MSG_WRITER body = OnlineMsg_Writer(datagram + 2 + ONLINE_HEADER_SIZE, total - 2 - ONLINE_HEADER_SIZE);
    const ONLINE_ID user = OnlineAccount_GetUserId();
    OnlineMsg_WriteId(&body, &user);
    OnlineMsg_WriteU8(&body, kind);
    OnlineMsg_WriteU32(&body, kindValue);
    OnlineMsg_WriteU8(&body, static_cast<int32_t>(count));
    for (uint32_t i = 0; i < count; ++i) OnlineMsg_WriteId(&body, &ids[i]);
    OnlineMsg_WriteBytes(&body, bytes, static_cast<int32_t>(length));
    // The head is written last because its checksum covers the finished body.
    ONLINE_MSG_WRITER head = OnlineMsg_Writer(datagram, 2 + ONLINE_HEADER_SIZE);
    OnlineMsg_WriteU16(&head, static_cast<int32_t>(fields));
    OnlineMsg_WriteU32(&head, total - 2);
    OnlineMsg_WriteU16(&head, OnlineClient_GetClientId());
    OnlineMsg_WriteU8(&head, 0);
    OnlineMsg_WriteU8(&head, 0);
    OnlineMsg_WriteU8(&head, OnlineClient_Checksum(nullptr, datagram + 2 + ONLINE_HEADER_SIZE, total - 2 - ONLINE_HEADER_SIZE));
    OnlineMsg_WriteU8(&head, SIDE_CHANNEL_SERVICE);
    OnlineMsg_WriteU8(&head, 1);
    OnlineMsg_WriteU8(&head, 0);
    const OS_NET_ENDPOINT to = {OnlineClient_GetServerAddress(), static_cast<uint16_t>(OnlineClient_GetServerPort() + 1), 0};
    // 1 means the socket took the whole datagram, not that the service received it.
    return Os_NetSendTo(g_side.socket, datagram, static_cast<int32_t>(total), &to) == static_cast<int32_t>(total) ? 1 : 0;
}
