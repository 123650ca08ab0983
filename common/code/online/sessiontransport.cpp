/*
 * Carries the messages of game, lobby and party sessions over stream channels and datagram peers,
 * and ties a game session to the lock-step input exchange. Both transports hand back a slot number
 * with each message; the handlers turn it into a session, look up the sending console and pass the
 * message to SessionTransport_Deliver, which notes the arrival channel for the join code. On the
 * way out, each kind's SendTo picks channel or datagram and reports a failed send. A client's
 * Update connects to the host; the host's Update accepts connections and holds them as pending
 * until a console record arrives on them, which gives the channel its console index. Arrival
 * channel, record buffer, pending party connections and lock-step session are shared by the whole
 * file.
 */
#include "common/code/online/sessiontransport.h"

#include <cstring>

#include "common/code/online/sessionmsg.h"
#include "common/code/onlineclient/onlineaccount.h"
#include "common/code/onlineclient/onlineboards.h"
#include "common/code/onlineclient/onlineranked.h"
#include "common/code/onlineclient/onlinehost.h"
#include "common/code/onlineclient/peerchannel.h"
#include "common/code/onlineclient/probe.h"
#include "common/code/onlineclient/streamchannel.h"
#include "gfx/frametiming.h"

namespace {

constexpr uint32_t kLoopback = 0x7F000001u;
// Seconds, half of kRegistrationSeconds, so a renewal is sent well before the registered time is
// over.
constexpr float kRenewal = 1800.0f;
// Session records travel over the channels, whose receive buffer bounds them.
constexpr uint32_t kRecordMax = STREAM_RECEIVE_SIZE - 4;
// Slots number the sessions for the transports' callbacks: 0 to ONLINE_GAME_SESSIONS - 1 are the
// games, and the lobby and the party take the two numbers after them.
constexpr uint32_t kLobbySlot = ONLINE_GAME_SESSIONS;
constexpr uint32_t kPartySlot = ONLINE_GAME_SESSIONS + 1;
// Start and end of lock-step must pass the same requester, so that the end takes back the interval
// the start asked for.
constexpr int32_t kLockstepRequester = 2;
constexpr uint16_t kRegistrationSeconds = 3600;
constexpr float kUnmeasuredLatency = 250.0f;  // milliseconds
constexpr uint8_t kReportService = 9;
constexpr uint8_t kReportRequest = 23;

SESSION_TRANSPORT_DROPS g_drops = {};
// Takes lock-step frames together with the sender's console index. While it is null, frames go to
// InputSync_Receive, which gets no index.
SESSION_FRAME_RECEIVER g_frameReceiver = nullptr;
// The session whose frames SendFrame and PollFrames serve, null outside lock-step. Both check it
// first, because InputSync holds them as plain function pointers without a session.
ONLINEGAMESESSION* g_lockstep = nullptr;
// The channel the message being handled came in on (-1: a datagram).
int32_t g_arrivedOn = -1;
// The party host's accepted connections whose console record has not come yet.
int32_t g_partyPending[ONLINESESSION_CONSOLES_MAX];
// Entries 0 to count - 1 are in use. Their order means nothing: a removal moves the last entry
// into the gap.
int32_t g_partyPendingCount = 0;

// The inverse of SessionOfSlot. A session that is neither a game nor the lobby is taken for the
// party, so it must be called with one of the sessions OnlineSession hands out.
uint32_t SlotOf(const ONLINESESSION* session)
{
    for (int32_t i = 0; i < ONLINE_GAME_SESSIONS; ++i)
        if (OnlineSession_GetGame(i) == session) return static_cast<uint32_t>(i);
    return session == OnlineSession_GetLobby() ? kLobbySlot : kPartySlot;
}

// The transports keep this number instead of a pointer, so each message looks its session up anew.
// The handlers still have to check inUse, since a slot outlives the session that was using it.
ONLINESESSION* SessionOfSlot(uint32_t slot)
{
    if (slot < static_cast<uint32_t>(ONLINE_GAME_SESSIONS)) return OnlineSession_GetGame(static_cast<int32_t>(slot));
    if (slot == kLobbySlot) return OnlineSession_GetLobby();
    if (slot == kPartySlot) return OnlineSession_GetParty();
    return nullptr;
}

// Takes over the IPv4 address alone. The port is passed separately at each call, because one
// console uses different ports for each session and for streams.
ONLINE_PEER_ADDRESS PeerAddress(const ONLINE_NET_ADDRESS* address)
{
    ONLINE_PEER_ADDRESS p = {};
    p.console = address->ipv4;
    return p;
}

uint16_t LocalBase() { return OnlineSession_GetPorts()->base; }

// The party's stream port lies below its peer port, where the other kinds go above it.
uint16_t PartyStreamPort(uint16_t peerPort) { return static_cast<uint16_t>(peerPort - SESSION_PARTY_STREAM_SHIFT); }

// Leaves -1 behind, so closing the same variable twice does nothing the second time.
void Close(int32_t* channel)
{
    if (*channel >= 0) StreamChannel_Close(*channel);
    *channel = -1;
}

// Lost: neither connected nor still connecting (a channel the client freed counts too).
bool Lost(int32_t channel) { return channel >= 0 && !StreamChannel_IsConnected(channel) && !StreamChannel_IsConnecting(channel); }

// The lobby has no channels and gives null, which ChannelOf, ConsoleOfChannel and FindChannel take
// as no channel.
int32_t* ChannelsOf(ONLINESESSION* session)
{
    if (session->kind == ONLINESESSION_GAME) return static_cast<ONLINEGAMESESSION*>(session)->channels;
    if (session->kind == ONLINESESSION_PARTY) return static_cast<ONLINEPARTY*>(session)->channels;
    return nullptr;
}

// A host keeps one channel per console index; a client only the one to the host, at index 0.
int32_t ChannelOf(ONLINESESSION* session, const ONLINECONSOLE* console)
{
    const int32_t* channels = ChannelsOf(session);
    // On a client with the host at index 2, console 2 gives channels[0] and the others give -1,
    // which makes SendTo fall back to datagrams for them.
    const int32_t i = session->GetConsoleIndex(console);
    if (channels == nullptr || i < 0) return -1;
    if (session->IsHost()) return channels[i];
    return i == session->hostIndex ? channels[0] : -1;
}

// The inverse of ChannelOf. An accepted connection whose console record has not come belongs to
// nobody yet and gives null, so its first message is handled without a sender.
ONLINECONSOLE* ConsoleOfChannel(ONLINESESSION* session, int32_t channel)
{
    const int32_t* channels = ChannelsOf(session);
    if (channels == nullptr || channel < 0) return nullptr;
    if (!session->IsHost()) return channel == channels[0] ? OnlineSession_GetHostConsole(session) : nullptr;
    for (int32_t i = 0; i < session->consoleCount; ++i)
        if (channels[i] == channel && i != session->localIndex) return &session->consoles[i];
    return nullptr;
}

// The channel a stream message came from: the one whose far end is its source.
int32_t FindChannel(ONLINESESSION* session, uint32_t address, uint16_t port)
{
    // Address and port must both match, since two consoles can share one IPv4 address.
    auto same = [&](int32_t c) { return c >= 0 && StreamChannel_GetAddress(c) == address && StreamChannel_GetPort(c) == port; };
    if (const int32_t* channels = ChannelsOf(session))
        for (int32_t i = 0; i < ONLINESESSION_CONSOLES_MAX; ++i)
            if (same(channels[i])) return channels[i];
    // Pending connections are searched too: the console record that ends the pending state arrives
    // on one of them and would otherwise be dropped as unknown.
    if (session->kind == ONLINESESSION_GAME) {
        const ONLINEGAMESESSION* game = static_cast<ONLINEGAMESESSION*>(session);
        for (int32_t i = 0; i < game->pendingCount; ++i)
            if (same(game->pending[i].channel)) return game->pending[i].channel;
    } else if (session->kind == ONLINESESSION_PARTY) {
        for (int32_t i = 0; i < g_partyPendingCount; ++i)
            if (same(g_partyPending[i])) return g_partyPending[i];
    }
    return -1;
}

void StreamHandler(const uint8_t* message, uint32_t length, uint32_t fromAddress, uint16_t fromPort, uint32_t value)
{
    ONLINESESSION* session = SessionOfSlot(value);
    if (session == nullptr || !session->inUse) return;
    const int32_t channel = FindChannel(session, fromAddress, fromPort);
    if (channel < 0) {
        ++g_drops.unknownSource;
        return;
    }
    SessionTransport_Deliver(session, ConsoleOfChannel(session, channel), channel, message, length);
}

// A datagram whose source matches no console is still delivered, with a null sender; the message
// handlers decide which types they take from an unknown source. A console matches only when its
// IPv4 address and its port for this session are both the source's.
void PeerHandler(const uint8_t* payload, uint32_t length, uint32_t fromAddress, uint16_t fromPort, uint32_t value)
{
    ONLINESESSION* session = SessionOfSlot(value);
    if (session == nullptr || !session->inUse) return;
    ONLINECONSOLE* from = nullptr;
    for (int32_t i = 0; i < session->consoleCount && from == nullptr; ++i) {
        ONLINECONSOLE* c = &session->consoles[i];
        if (i != session->localIndex && c->link.hasAddress && c->link.address.ipv4 == fromAddress &&
            SessionTransport_PeerPort(session, c) == fromPort)
            from = c;
    }
    SessionTransport_Deliver(session, from, -1, payload, length);
}

// Registers the session's slot as the callback value and StreamHandler as the receiver. Returns 1,
// or 0 with the channel left at -1.
int32_t OpenChannel(ONLINESESSION* session, int32_t* channel)
{
    *channel = -1;
    return StreamChannel_Open(channel, SlotOf(session), StreamHandler) ? 1 : (*channel = -1, 0);
}

// A message of a type byte and a record (a console's or the session's) in `buffer`.
template <typename RECORD> uint32_t BuildRecord(uint8_t type, const RECORD& record, uint8_t* buffer)
{
    // The 1 is the type byte. A result of 0 means there is nothing to send, and callers must check
    // for it; the message has been counted as too long by then.
    if (record.GetPackedSize() + 1 > kRecordMax) {
        ++g_drops.tooLong;
        return 0;
    }
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(buffer, kRecordMax);
    OnlineMsg_WriteU8(&w, type);
    record.Pack(&w);
    // The second check catches a record that wrote more than GetPackedSize promised.
    if (w.broken) {
        ++g_drops.tooLong;
        return 0;
    }
    return static_cast<uint32_t>(w.at - buffer);
}

// One buffer for all record messages. Each build overwrites the one before, so a message has to be
// sent before the next is built.
uint8_t g_record[kRecordMax];

void SendRecord(ONLINESESSION* session, ONLINECONSOLE* to, uint8_t type, const SERIALIZABLE& record)
{
    const uint32_t n = BuildRecord(type, record, g_record);
    if (n != 0) session->SendTo(to, g_record, n, 0);
}

// The host's welcome of a console whose record arrived: the session to it, the console to the
// others.
void Welcome(ONLINESESSION* session, ONLINECONSOLE* joined)
{
    // The joined console gets the session first. The buffer is then built again with its record,
    // once for all the others; when that record does not fit, n is 0 and the loop sends nothing.
    SendRecord(session, joined, SESSION_MSG_SESSION, *session);
    const uint32_t n = BuildRecord(SESSION_MSG_CONSOLE_JOINED, *joined, g_record);
    for (int32_t i = 0; n != 0 && i < session->consoleCount; ++i)
        if (i != session->localIndex && &session->consoles[i] != joined) session->SendTo(&session->consoles[i], g_record, n, 0);
}

void SendOwnRecord(ONLINESESSION* session)
{
    // Nothing is sent on the host itself or while either console is missing.
    ONLINECONSOLE* local = OnlineSession_GetLocalConsole(session);
    ONLINECONSOLE* host = OnlineSession_GetHostConsole(session);
    if (local != nullptr && host != nullptr && host != local) SendRecord(session, host, SESSION_MSG_CONSOLE, *local);
}

// The host's side of an accepted connection adopted by the console whose record came on it.
void Adopt(int32_t* channels, int32_t index, int32_t channel)
{
    // A console that connects again brings a new channel; the one it had before is closed here so
    // that it does not leak. The same channel coming again is kept.
    if (channels[index] != channel && channels[index] >= 0) StreamChannel_Close(channels[index]);
    channels[index] = channel;
}

void AdoptPartyChannel(ONLINESESSION* session, ONLINECONSOLE* joined)
{
    for (int32_t i = 0; i < g_partyPendingCount; ++i) {
        if (g_partyPending[i] != g_arrivedOn) continue;
        Adopt(static_cast<ONLINEPARTY*>(session)->channels, session->GetConsoleIndex(joined), g_arrivedOn);
        // The last pending entry fills the gap. The channel now belongs to the party's array and
        // must not stay in the pending list, where Update would close it once lost.
        g_partyPending[i] = g_partyPending[--g_partyPendingCount];
        return;
    }
}

// The kinds' own messages: the join exchange (both kinds), the party's others, lock-step frames.
void KindHandler(ONLINESESSION* session, ONLINECONSOLE* from, const uint8_t* bytes, uint32_t length)
{
    const uint8_t type = bytes[0];
    // The reader starts behind the type byte, so each record is read from its own first byte.
    ONLINE_MSG_READER reader = OnlineMsg_Reader(bytes + 1, length - 1);
    // False on the host in every case, so a host never takes a session or a joined console from
    // someone else.
    const bool fromHost = from != nullptr && from == OnlineSession_GetHostConsole(session) && !session->IsHost();
    switch (type) {
        case SESSION_MSG_CONSOLE: {
            // Only a host takes joiners, and only over a stream channel: the channel the record
            // came in on becomes the console's own, and a datagram has none to adopt.
            if (!session->IsHost() || g_arrivedOn < 0) {
                ++g_drops.unknownSource;
                return;
            }
            // A record that names this console, or names nobody, takes no place in the session.
            ONLINE_MSG_READER peek = reader;
            // Unpacked through a copy of the reader into a scratch console. The reader itself
            // stays at the start of the record for the ReceiveConsole call below, and the session
            // is not touched until the identity has been checked.
            ONLINECONSOLE named;
            const bool taken = named.Unpack(&peek) && named.GetAddress()->identity != 0 && !OnlineLink_IsLocal(named.GetAddress());
            ONLINECONSOLE_Release(&named);
            if (!taken) {
                ++g_drops.badRecord;
                return;
            }
            ONLINECONSOLE* joined = session->ReceiveConsole(&reader, 1);
            if (joined == nullptr) {
                ++g_drops.badRecord;
                return;
            }
            // A game session adopts the channel in its own ReceiveConsole, so only the party needs
            // this step. It must come before Welcome, whose messages to the joined console go out
            // over the adopted channel.
            if (session->kind == ONLINESESSION_PARTY) AdoptPartyChannel(session, joined);
            Welcome(session, joined);
            return;
        }
        case SESSION_MSG_SESSION:
            if (!fromHost) {
                ++g_drops.unknownSource;
                return;
            }
            if (!session->Unpack(&reader)) ++g_drops.badRecord;
            return;
        case SESSION_MSG_CONSOLE_JOINED:
            if (!fromHost) {
                ++g_drops.unknownSource;
                return;
            }
            if (session->ReceiveConsole(&reader, 1) == nullptr) ++g_drops.badRecord;
            return;
        default: break;
    }
    // Frames are taken in game sessions only, and only from a known console, because the receiver
    // is given the sender's index. The type byte SendFrame put in front is stripped here.
    if (type >= SESSION_MSG_FRAME_FIRST && type <= SESSION_MSG_FRAME_LAST && session->kind == ONLINESESSION_GAME) {
        if (from == nullptr) {
            ++g_drops.unknownSource;
            return;
        }
        if (g_frameReceiver != nullptr)
            g_frameReceiver(session->GetConsoleIndex(from), bytes + 1, length - 1);
        else
            InputSync_Receive(bytes + 1, static_cast<int32_t>(length - 1));
        return;
    }
    // What follows are messages of the party; in a game session any type that got this far is
    // dropped and counted.
    if (session->kind != ONLINESESSION_PARTY) {
        ++g_drops.unknownSource;
        return;
    }
    switch (type) {
        case SESSION_MSG_PARTY_LEFT: {
            if (!fromHost) {
                ++g_drops.unknownSource;
                return;
            }
            ONLINECONSOLE record;
            if (!record.Unpack(&reader)) {
                ++g_drops.badRecord;
                return;
            }
            // The record serves only to find the console by its address. A console that has
            // already gone is no error.
            if (ONLINECONSOLE* gone = OnlineSession_FindConsole(session, record.GetAddress())) session->RemoveConsole(gone);
            return;
        }
        case SESSION_MSG_PARTY_CLOSED: {
            if (!fromHost) {
                ++g_drops.unknownSource;
                return;
            }
            // The old party's channels and consoles go first, because Host opens a listener and an
            // accept channel anew. The member then hosts a party of its own.
            session->Disconnect(0);
            session->RemoveAllConsoles();
            const HOST_RECORD record = {nullptr, nullptr, ONLINESESSION_CONSOLES_MAX, 0, {0, 0}};
            session->Host(&record);
            return;
        }
        case SESSION_MSG_VOICE:
            if (from != nullptr) VoiceChat_OnMessage(bytes + 1, length - 1);
            return;
        default: ++g_drops.unknownSource; return;
    }
}

// The channels of a host behind a removed console move down one place.
void CloseGap(int32_t* channels, int32_t index)
{
    // With channels -1, 5, 7, 9 in the first four places and the rest at -1, removing index 1
    // closes 5 and leaves -1, 7, 9, -1. This keeps channels[i] with consoles[i], so it needs the
    // index the console had before its removal.
    if (index < 0) return;
    Close(&channels[index]);
    for (int32_t i = index; i + 1 < ONLINESESSION_CONSOLES_MAX; ++i) channels[i] = channels[i + 1];
    channels[ONLINESESSION_CONSOLES_MAX - 1] = -1;
}

// A client's channel to the host: connected once, lost when it closes.
void ConnectToHost(ONLINESESSION* session, int32_t* channel, uint16_t port)
{
    ONLINECONSOLE* host = OnlineSession_GetHostConsole(session);
    // Without a host the channel variable is left as it was. After a failed connect it is back at
    // -1, which makes the next Update try again.
    if (host == nullptr || !OpenChannel(session, channel)) return;
    const ONLINE_PEER_ADDRESS to = PeerAddress(host->GetAddress());
    if (!StreamChannel_Connect(*channel, &to, port)) Close(channel);
}

// Joiners reach the host at the address and session port its game announces.
void AnnounceHost(const ONLINESESSION* session)
{
    const ONLINE_NET_ADDRESS* local = SessionTransport_EnsureLocalAddress();
    const uint64_t console = static_cast<uint64_t>(local->identity) << 32 | local->ipv4;
    // Base port in the lower 16 bits, session port in the upper: base 1000 and session port 1002
    // give 0x03EA03E8.
    const uint32_t ports = local->port | static_cast<uint32_t>(session->port) << 16;
    OnlineHost_SetAttribute(SESSION_ATTRIBUTE_HOST_CONSOLE, 2, &console);
    OnlineHost_SetAttribute(SESSION_ATTRIBUTE_HOST_PORT, 1, &ports);
}

// A join record whose session port is this console's: every console of a session uses the same
// offset from its own base.
JOIN_RECORD LocalJoin(const JOIN_RECORD* record)
{
    SessionTransport_EnsureLocalAddress();
    JOIN_RECORD local = *record;
    // With a host base of 1000, a session port of 1002 and a local base of 3000, the offset is 2
    // and the local session port becomes 3002. A host address without a port gives no offset, and
    // the port of the record is used as it is.
    if (record->hostAddress.port != 0) local.port = static_cast<uint16_t>(LocalBase() + static_cast<uint16_t>(record->port - record->hostAddress.port));
    return local;
}

// A pending registration is read from the client; a registered host renews it every half hour.
void RenewRegistration(ONLINEGAMESESSION* session, float seconds)
{
    ONLINECONSOLE* local = OnlineSession_GetLocalConsole(session);
    // A result of 1 is pending, 0 is registered and 2 is refused. Once the request no longer runs,
    // an idle client means success and any other status a refusal.
    if (session->registrationResult == 1 && OnlineStats_GetStatus() != ONLINE_STATS_RUNNING) {
        session->registrationResult = OnlineStats_GetStatus() == ONLINE_STATS_IDLE ? 0 : 2;
        if (session->registrationResult == 0 && local != nullptr) local->registered = 1;
    }
    if (!session->IsHost() || local == nullptr || !local->registered) return;
    // The timer starts at kRenewal in Host and Join, so the first renewal comes half an hour after
    // hosting, not at once.
    session->renewalTimer -= seconds;
    if (session->renewalTimer < 0.0f) {
        OnlineStats_Mark(session->sessionKey, kRegistrationSeconds);
        session->renewalTimer = kRenewal;
    }
}

}  // namespace

SESSION_TRANSPORT_DROPS SessionTransport_GetDrops() { return g_drops; }
void SessionTransport_ClearDrops() { g_drops = SESSION_TRANSPORT_DROPS{}; }

uint16_t SessionTransport_PeerPort(const ONLINESESSION* session, const ONLINECONSOLE* console)
{
    // The console's own base plus the session's offset from the local base: local base 1000,
    // session port 1002 and console base 3000 give 3002. The 16-bit arithmetic wraps, so a session
    // port below the base works as well: 998 gives 2998. A console without a port is taken to use
    // the local base.
    const uint16_t base = console != nullptr && console->link.address.port != 0 ? console->link.address.port : LocalBase();
    return static_cast<uint16_t>(base + static_cast<uint16_t>(session->port - LocalBase()));
}

uint16_t SessionTransport_StreamPort(const ONLINESESSION* session, uint16_t peerPort)
{
    // The host listens on this port derived from its own session port, and a client connects to it
    // derived from the host's peer port. Both must come through here, or they miss each other.
    return session->kind == ONLINESESSION_PARTY ? PartyStreamPort(peerPort) : static_cast<uint16_t>(peerPort + SESSION_STREAM_OFFSET);
}

const ONLINE_NET_ADDRESS* SessionTransport_EnsureLocalAddress()
{
    const ONLINE_NET_ADDRESS* local = OnlineLink_GetLocalAddress();
    // Identity 0 stands for no address yet. Once one is set, later calls return it unchanged.
    if (local->identity != 0) return local;
    const ONLINE_ID id = OnlineAccount_GetUserId();
    ONLINE_NET_ADDRESS made = {};
    // Folds the upper half of the account id into the lower: 0x0000000500000003 gives 5 ^ 3 = 6.
    // Equal halves give 0, which would read as no address, so 1 takes its place.
    made.identity = static_cast<uint32_t>(id ^ (id >> 32));
    if (made.identity == 0) made.identity = 1;
    made.ipv4 = kLoopback;
    made.port = LocalBase();
    OnlineLink_SetLocalAddress(&made);
    // Returns the stored address, since the one made here ends with the call.
    return OnlineLink_GetLocalAddress();
}

int32_t SessionTransport_GetHostAddress(const ONLINE_GAME_RECORD* game, ONLINE_NET_ADDRESS* address, uint16_t* sessionPort)
{
    uint64_t console = 0;
    uint32_t port = 0;
    // An index at or beyond ONLINE_HOST_ATTRIBUTES_MAX means the attribute was not found. The
    // outputs are written only after all checks, so a result of 0 leaves them untouched.
    if (game == nullptr || OnlineHost_GetAttribute(game, SESSION_ATTRIBUTE_HOST_CONSOLE, 2, &console) >= ONLINE_HOST_ATTRIBUTES_MAX) return 0;
    if (OnlineHost_GetAttribute(game, SESSION_ATTRIBUTE_HOST_PORT, 1, &port) >= ONLINE_HOST_ATTRIBUTES_MAX) return 0;
    // Found by its key, or the scan stopped on one of 0 before it: the value holds only when set.
    if (console == 0) return 0;
    *address = ONLINE_NET_ADDRESS{};
    address->identity = static_cast<uint32_t>(console >> 32);
    address->ipv4 = static_cast<uint32_t>(console);
    // The cast keeps the lower 16 bits, the base port; the session port sits above it. A caller
    // that does not need the session port passes null.
    address->port = static_cast<uint16_t>(port);
    if (sessionPort != nullptr) *sessionPort = static_cast<uint16_t>(port >> 16);
    return 1;
}

int32_t SessionTransport_OpenPeer(ONLINESESSION* session)
{
    // Calling it again with an open peer is a success and opens nothing.
    if (session->peer >= 0) return 1;
    const ONLINE_PEER_ADDRESS here = PeerAddress(SessionTransport_EnsureLocalAddress());
    // Opened through a local variable, so a failed open leaves session->peer at -1.
    int32_t peer = -1;
    if (!PeerChannel_Open(&peer, &here, session->port, SlotOf(session), PeerHandler)) return 0;
    session->peer = peer;
    return 1;
}

void SessionTransport_ClosePeer(ONLINESESSION* session)
{
    if (session->peer >= 0) PeerChannel_Close(session->peer);
    session->peer = -1;
}

int32_t SessionTransport_SendDatagram(ONLINESESSION* session, ONLINECONSOLE* console, const void* bytes, uint32_t length, uint32_t flags)
{
    // Returns 0 without a peer, a console or an address. The SendTo methods treat that as a failed
    // send and report the console to the keep-alive step.
    if (session->peer < 0 || console == nullptr || !console->link.hasAddress) return 0;
    const ONLINE_PEER_ADDRESS to = PeerAddress(console->GetAddress());
    const uint32_t options = (flags & SESSION_SEND_RELIABLE) != 0 ? static_cast<uint32_t>(PEER_OPTION_ACKNOWLEDGED) : 0u;
    return PeerChannel_Send(session->peer, bytes, length, &to, SessionTransport_PeerPort(session, console), options);
}

void SessionTransport_Deliver(ONLINESESSION* session, ONLINECONSOLE* from, int32_t channel, const uint8_t* bytes, uint32_t length)
{
    // Handling a message can lead to another delivery before it returns. The outer channel is put
    // back afterwards, so the join code still adopts the channel its own record came on.
    const int32_t outer = g_arrivedOn;
    g_arrivedOn = channel;
    SessionMsg_Receive(session, from, bytes, length);
    g_arrivedOn = outer;
}

float SessionTransport_Budget(int32_t consoles)
{
    if (consoles < 2) return 0.0f;
    // Each further console lowers the share per link by 293, down to 1750. Two consoles get 1 *
    // 4096 = 4096, four get 3 * 3510 = 10530; from eleven on the floor applies, as 4096 - 9 * 293
    // = 1459.
    const int32_t each = 4096 - (consoles - 2) * 293;
    return static_cast<float>((consoles - 1) * (each > 1750 ? each : 1750));
}

void SessionTransport_BuildLockstep(ONLINEGAMESESSION* session, INPUT_SESSION_DESC* setup)
{
    *setup = INPUT_SESSION_DESC{};
    // The exchange takes at most INPUT_CONSOLE_COUNT consoles; those beyond it get no entry in the
    // setup.
    const int32_t n = session->consoleCount < INPUT_CONSOLE_COUNT ? session->consoleCount : INPUT_CONSOLE_COUNT;
    setup->mode = 0;
    setup->packetOverhead = 39;
    setup->bandwidth = static_cast<int32_t>(SessionTransport_Budget(n));
    const float period = FramePacing_Get()->framePeriod > 0.0f ? FramePacing_Get()->framePeriod : 1.0f / 60.0f;
    // One exchange for every two frames, matching the interval of 2 that StartLockstep requests: a
    // period of 1/60 s gives 30 per second. A period not known yet counts as 1/60 s.
    setup->framesPerSecond = 1.0f / (2.0f * period);
    // Nothing measures the session's own estimate: until something does, the worst measured
    // round trip of its links (a link whose probe got no answer holds 65535: not a measure), or
    // 250 ms.
    float latency = session->latency;
    // A negative value means no estimate. With finished probes of 40, 90 and 65535 ms the result
    // is 90 ms; with none usable it is 250 ms.
    if (latency < 0.0f) {
        latency = 0.0f;
        for (int32_t i = 0; i < session->consoleCount; ++i) {
            const ONLINELINK& link = session->consoles[i].link;
            if (i != session->localIndex && link.state == ONLINELINK_DONE && link.results[0] < static_cast<float>(PROBE_NO_AVERAGE) &&
                link.results[0] > latency)
                latency = link.results[0];
        }
        if (latency <= 0.0f) latency = kUnmeasuredLatency;
    }
    // Milliseconds to seconds: 250 becomes 0.25.
    setup->latency = latency * 0.001f;
    setup->send = SessionTransport_SendFrame;
    setup->poll = SessionTransport_PollFrames;
    setup->consoleCount = n;
    for (int32_t i = 0; i < n; ++i) {
        const ONLINECONSOLE& c = session->consoles[i];
        // Bit 0 marks the local console, bit 1 a first user of kind 1, and the user mask starts at
        // bit 2. The local console with such a user and mask 3 gives 1 + 2 + 12 = 15.
        uint32_t word = i == session->localIndex ? 1u : 0u;
        if (c.userCount > 0 && c.users[0].kind == 1) word |= 2u;
        word |= static_cast<uint32_t>(c.descriptor.userMask) << 2;
        setup->consoles[i] = word;
        // RemoveConsole later hands this number to InputSync to take the console out of the
        // exchange.
        session->consoles[i].inputNumber = i;
    }
}

void SessionTransport_SetFrameReceiver(SESSION_FRAME_RECEIVER receiver) { g_frameReceiver = receiver; }

void SessionTransport_SendFrame(int32_t console, const void* bytes, int32_t length)
{
    ONLINECONSOLE* to = g_lockstep != nullptr ? OnlineSession_GetConsole(g_lockstep, console) : nullptr;
    // Frames for the local console, for an index without a console or outside lock-step are
    // silently ignored.
    if (to == nullptr || length <= 0 || to == OnlineSession_GetLocalConsole(g_lockstep)) return;
    if (static_cast<uint32_t>(length) + 1 > kRecordMax) {
        ++g_drops.tooLong;
        return;
    }
    // Behind the type byte that sends it to the frame receiver at the far end.
    static uint8_t message[kRecordMax];
    message[0] = SESSION_MSG_FRAME_FIRST;
    std::memcpy(message + 1, bytes, static_cast<size_t>(length));
    // Without flags the frame takes the console's channel where there is one and goes as a plain
    // datagram otherwise.
    g_lockstep->SendTo(to, message, static_cast<uint32_t>(length) + 1, 0);
}

void SessionTransport_PollFrames()
{
    // The exchange calls this while it waits for frames. Without these updates nothing would
    // arrive during the wait.
    PeerChannel_UpdateAll();
    StreamChannel_UpdateAll();
    // A console whose channel closed while the exchange waits for it leaves the session, so the
    // exchange no longer waits.
    ONLINEGAMESESSION* s = g_lockstep;
    if (s == nullptr || !s->inUse) return;
    // Runs from the end, because a removal moves the consoles behind it down one place.
    for (int32_t i = s->consoleCount - 1; i >= 0; --i) {
        ONLINECONSOLE* c = &s->consoles[i];
        const int32_t channel = ChannelOf(s, c);
        if (i != s->localIndex && channel >= 0 && Lost(channel)) s->RemoveConsole(c);
        // Removing a console can end the lock-step and the session with it, after which the loop
        // must not go on using it.
        if (g_lockstep == nullptr) return;
    }
}

ONLINEGAMESESSION* OnlineGameSession_GetLockstep() { return g_lockstep; }

int32_t ONLINEGAMESESSION_StartLockstep(ONLINEGAMESESSION* session)
{
    if (session == nullptr || !session->inUse) return 0;
    // A 50 Hz console plays at the fixed 60 Hz step with the others.
    bool fiftyHz = false;
    for (int32_t i = 0; i < session->consoleCount; ++i) fiftyHz = fiftyHz || session->consoles[i].descriptor.is50Hz != 0;
    const float period = FramePacing_Get()->framePeriod;
    // The bounds enclose the 0.02 s period of 50 Hz; a console running at 1/60 s, about 0.0167, is
    // left alone. The pacing field records that the fixed rate was switched on here, so that only
    // then is it switched off again.
    if (fiftyHz && period > 0.019f && period < 0.021f) {
        session->pacing = 1;
        FramePacing_EnableFixedRate();
    }
    FramePacing_RequestInterval(kLockstepRequester, 2, 1);
    INPUT_SESSION_DESC setup;
    SessionTransport_BuildLockstep(session, &setup);
    // Set before InputSync_StartSession, because SendFrame and PollFrames do nothing without it
    // and the start may already call them.
    g_lockstep = session;
    SessionTransport_SetFrameReceiver(InputSync_ReceiveFrom);
    if (!InputSync_StartSession(&setup)) {
        // A refused start gives back the fixed rate and the frame interval, so the game goes on at
        // its former pace. Nobody is notified in this case.
        g_lockstep = nullptr;
        if (session->pacing) FramePacing_DisableFixedRate();
        session->pacing = 0;
        FramePacing_RequestInterval(kLockstepRequester, 1, 0);
        return 0;
    }
    session->Notify(LOCKSTEP_STARTED, reinterpret_cast<uintptr_t>(session));
    return 1;
}

void ONLINEGAMESESSION_EndLockstep(ONLINEGAMESESSION* session)
{
    if (session == nullptr) return;
    // The fixed rate is switched off only when this session switched it on.
    if (session->pacing) {
        session->pacing = 0;
        FramePacing_DisableFixedRate();
    }
    FramePacing_RequestInterval(kLockstepRequester, 1, 0);
    InputSync_EndSession();
    if (g_lockstep == session) g_lockstep = nullptr;
    for (int32_t i = 0; i < session->consoleCount; ++i) session->consoles[i].inputNumber = 0;
    session->Notify(LOCKSTEP_ENDED, reinterpret_cast<uintptr_t>(session));
    const uint32_t ended = 2;
    OnlineHost_SetAttribute(SESSION_ATTRIBUTE_LOCKSTEP, 0, &ended);
}

int32_t ONLINEGAMESESSION_RegisterWithService(ONLINEGAMESESSION* session)
{
    if (session == nullptr || session->serviceSession == nullptr || !session->registration) return 0;
    // The client sends the mark at once: sent is taken as registered, unsent as refused.
    session->registrationResult = OnlineStats_Mark(session->sessionKey, kRegistrationSeconds) ? 0 : 2;
    if (session->registrationResult == 2) return 0;
    OnlineRanked_Register(kRegistrationSeconds, &session->sessionKey);
    // This flag is what RenewRegistration looks at: without it a host's registration is not
    // renewed.
    if (ONLINECONSOLE* local = OnlineSession_GetLocalConsole(session)) local->registered = 1;
    return 1;
}

int32_t ONLINEGAMESESSION_ReportToService(ONLINEGAMESESSION* session, uint32_t first, uint32_t second)
{
    if (session == nullptr || session->serviceSession == nullptr || !session->registration) return 0;
    // Two 32-bit values and one 16-bit value: 4 + 4 + 2 = 10 bytes, so the payload is filled
    // exactly.
    uint8_t payload[10];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, first);
    OnlineMsg_WriteU32(&w, second);
    OnlineMsg_WriteU16(&w, kRegistrationSeconds);
    const int32_t sent = OnlineClient_Send(kReportService, kReportRequest, 0, 0, payload, sizeof payload) > 0 ? 1 : 0;
    session->registrationResult = 0;
    if (ONLINECONSOLE* local = OnlineSession_GetLocalConsole(session)) local->registered = 1;
    return sent;
}

// ---- The game session ----

int32_t ONLINEGAMESESSION::Host(const HOST_RECORD* record)
{
    AnnounceHost(this);
    // A step that fails returns 0 without undoing those before it; Disconnect closes whatever was
    // opened.
    if (!ONLINESESSION::Host(record)) return 0;
    renewalTimer = kRenewal;
    connected = 1;
    if (!StreamListener_Open(&listener, SessionTransport_StreamPort(this, port))) {
        listener = -1;
        return 0;
    }
    // The accept channel is opened ahead of time, since StreamListener_Accept needs one to put the
    // next connection on.
    return OpenChannel(this, &acceptChannel);
}

int32_t ONLINEGAMESESSION::Join(const JOIN_RECORD* record)
{
    const JOIN_RECORD local = LocalJoin(record);
    // No connection is opened here. Update does it once a host is known, and clearing recordSent
    // makes it send this console's record on the new channel.
    if (!ONLINESESSION::Join(&local)) return 0;
    renewalTimer = kRenewal;
    recordSent = 0;
    return 1;
}

void ONLINEGAMESESSION::Update(float seconds)
{
    if (serviceSession == nullptr || !inUse) return;
    ONLINESESSION::Update(seconds);
    // The base update can remove consoles and end the session, so inUse is checked a second time.
    if (!inUse) return;
    RenewRegistration(this, seconds);
    // No connection is accepted, opened or given up here during lock-step; PollFrames watches the
    // channels then.
    if (hostIndex < 0 || InputSync_IsOnline()) return;
    if (listener >= 0 && IsHost()) {
        for (int32_t i = 0; i < pendingCount; ++i) {
            PENDING_CONNECTION& p = pending[i];
            if (StreamChannel_IsConnected(p.channel) && !p.readySent) {
                const uint8_t ready = SESSION_MSG_READY;
                // Marked only when the send succeeded, so a failed one is tried again at the next
                // update.
                if (StreamChannel_Send(p.channel, &ready, 1)) p.readySent = 1;
            }
        }
        // A connection that closed before its console's record came is forgotten.
        for (int32_t i = 0; i < pendingCount;) {
            // The index stays where it is after a removal, because the next entry has moved into
            // its place.
            if (!Lost(pending[i].channel)) {
                ++i;
                continue;
            }
            Close(&pending[i].channel);
            OnlineLink_Stop(&pending[i].link);
            for (int32_t k = i; k + 1 < pendingCount; ++k) pending[k] = pending[k + 1];
            --pendingCount;
            pending[pendingCount] = PENDING_CONNECTION{};
            pending[pendingCount].channel = -1;
        }
        ONLINE_PEER_ADDRESS remote = {};
        if (acceptChannel >= 0 && StreamListener_Accept(listener, acceptChannel, &remote)) {
            const int32_t channel = acceptChannel;
            // The pending entry owns the channel from here on. Clearing the variable first keeps
            // Disconnect from closing one channel through two owners.
            acceptChannel = -1;
            if (consoleCount >= ONLINESESSION_CONSOLES_MAX || pendingCount >= ONLINESESSION_CONSOLES_MAX) {
                // A full session still accepts the connection and closes it at once, so the far
                // end is turned away instead of left waiting.
                StreamChannel_Close(channel);
            } else {
                // The far end is known by its IPv4 alone until its console record names it.
                PENDING_CONNECTION& p = pending[pendingCount++];
                OnlineLink_Init(&p.link);
                ONLINE_NET_ADDRESS address = {};
                address.ipv4 = remote.console;
                OnlineLink_SetAddress(&p.link, &address, 1);
                p.channel = channel;
                p.readySent = 0;
            }
            OpenChannel(this, &acceptChannel);
        }
    } else if (!IsHost() && !hostLost) {
        // Once the host's channel has closed, the keep-alive step decides about the host: the
        // client no longer tries to reach it.
        if (!connected && channels[0] < 0) {
            ONLINECONSOLE* host = OnlineSession_GetHostConsole(this);
            ConnectToHost(this, &channels[0], SessionTransport_StreamPort(this, SessionTransport_PeerPort(this, host)));
            // In a session for two the host is the only other console, so a connection that cannot
            // even be started removes it; larger sessions try again at the next update.
            if (channels[0] < 0 && capacity == 2 && host != nullptr) RemoveConsole(host);
        } else if (Lost(channels[0])) {
            // A connection that never came up is tried again; one that closed has lost the host.
            Close(&channels[0]);
            recordSent = 0;
            // In a larger session an attempt that never came up leaves hostLost at 0 and the
            // channel at -1, which leads back to the connect step above. With a capacity of 2 it
            // counts as losing the host straight away.
            if (connected || capacity == 2) {
                connected = 0;
                hostLost = 1;
                ONLINECONSOLE* host = OnlineSession_GetHostConsole(this);
                if (capacity == 2 && host != nullptr && !IsHost()) RemoveConsole(host);
            }
        } else if (connected && !recordSent) {
            // Sent once for each connection. The host knows this end only by its IPv4 address and
            // gives it a place when the record arrives.
            SendOwnRecord(this);
            recordSent = 1;
        }
    }
}

void ONLINEGAMESESSION::Disconnect(int32_t keep)
{
    connected = 0;
    // Whatever was opened goes, with consoles or without (a refused hosting still listened).
    if (listener >= 0) StreamListener_Close(listener);
    listener = -1;
    for (int32_t i = 0; i < pendingCount; ++i) {
        Close(&pending[i].channel);
        OnlineLink_Stop(&pending[i].link);
    }
    pendingCount = 0;
    // Client and host use the same array, so this closes the one channel to the host as well as a
    // host's channels to its clients.
    for (int32_t& c : channels) Close(&c);
    Close(&acceptChannel);
    ONLINESESSION::Disconnect(keep);
}

ONLINECONSOLE* ONLINEGAMESESSION::ReceiveConsole(ONLINE_MSG_READER* reader, int32_t replace)
{
    ONLINECONSOLE* console = ONLINESESSION::ReceiveConsole(reader, replace);
    // Only a host has pending connections to match; a client just stores the console.
    if (console == nullptr || !IsHost()) return console;
    const int32_t index = GetConsoleIndex(console);
    for (int32_t k = 0; k < pendingCount; ++k) {
        // The pending connection is found by the channel of the message being handled, so this
        // works only inside SessionTransport_Deliver. A datagram has -1 and adopts nothing.
        if (pending[k].channel != g_arrivedOn || g_arrivedOn < 0) continue;
        Adopt(channels, index, pending[k].channel);
        // The console has a link of its own now, so the temporary one made at accept is stopped
        // before its entry is dropped.
        OnlineLink_Stop(&pending[k].link);
        for (int32_t m = k; m + 1 < pendingCount; ++m) pending[m] = pending[m + 1];
        --pendingCount;
        pending[pendingCount] = PENDING_CONNECTION{};
        pending[pendingCount].channel = -1;
        break;
    }
    return console;
}

ONLINECONSOLE* ONLINEGAMESESSION::PlaceConsole(const ONLINECONSOLE* console, int32_t host)
{
    ONLINECONSOLE* placed = ONLINESESSION::PlaceConsole(console, host);
    // Starts measuring the link to a remote console once its descriptor is known. A probe already
    // under way is not started again. BuildLockstep takes its latency from the finished results.
    if (placed != nullptr && !OnlineLink_IsLocal(placed->GetAddress()) && placed->HasDescriptor() && placed->link.state != ONLINELINK_PROBING)
        OnlineLink_Start(&placed->link, serviceSession, nullptr, nullptr, 0);
    return placed;
}

void ONLINEGAMESESSION::RemoveConsole(ONLINECONSOLE* console)
{
    const int32_t index = GetConsoleIndex(console);
    if (index < 0) return;
    const int32_t lockstep = InputSync_IsOnline();
    const int32_t isLocal = index == localIndex ? 1 : 0;
    // Losing the local console ends the session for this console. So does losing the only other
    // one, if lock-step runs, the session is made for two or there is no connection to keep. The
    // loss is then reported first, and a nonzero answer keeps the console.
    if (isLocal || (consoleCount == 2 && (lockstep || capacity == 2 || !connected))) {
        // ReportLost can come back into this method. The guard makes that inner call skip the
        // report and carry out the removal, which ends the recursion.
        if (!lostReportGuard) {
            lostReportGuard = 1;
            const int32_t kept = ReportLost(isLocal || console->dropState == ONLINECONSOLE_TO_DROP ? 1 : 0);
            lostReportGuard = 0;
            if (kept) return;
        }
    }
    if (!lockstep && IsHost()) {
        // Uses the index from before the removal, so it has to run ahead of the base class.
        CloseGap(channels, index);
    } else if (!lockstep && index == hostIndex) {
        // A client has a channel to the host alone, so losing any other console closes nothing.
        Close(&channels[0]);
        connected = 0;
    }
    // The exchange is told while the console still exists; after the base removal the pointer no
    // longer stands for it. Setting the number to -1 keeps it from being reported twice.
    if (lockstep && console->userCount > 0 && console->users[0].kind == 0 && console->inputNumber >= 0) {
        InputSync_RemoveConsole(console->inputNumber);
        console->inputNumber = -1;
    }
    ONLINESESSION::RemoveConsole(console);
}

int32_t ONLINEGAMESESSION::SendTo(ONLINECONSOLE* console, const void* bytes, uint32_t length, uint32_t flags)
{
    const int32_t channel = ChannelOf(this, console);
    int32_t sent = 0;
    // Datagrams serve where there is no channel or the caller asks for them. A channel that exists
    // but is not connected does not fall back to them: the send fails.
    if (channel < 0 || (flags & SESSION_SEND_DATAGRAM) != 0) {
        sent = SessionTransport_SendDatagram(this, console, bytes, length, flags);
    } else if (StreamChannel_IsConnected(channel)) {
        sent = StreamChannel_Send(channel, bytes, length) ? static_cast<int32_t>(length) : 0;
    }
    // An empty message returns 0 too but is not a failure, so the console is not put under query
    // for it.
    if (sent <= 0 && length != 0) SessionMsg_OnSendFailed(this, console);
    return sent;
}

ONLINESESSION_HANDLER ONLINEGAMESESSION::GetMessageHandler() { return KindHandler; }

void ONLINEGAMESESSION::OnHostChanged()
{
    // During lock-step the channels stay as they are and only the base class hears of the change.
    if (!InputSync_IsOnline()) {
        // On a client this is the channel to the old host. Clearing hostLost lets Update connect
        // again.
        Close(&channels[0]);
        recordSent = 0;
        hostLost = 0;
        if (IsHost()) {
            connected = 1;
            // A listener that is already open is kept, so a console that was hosting before does
            // not open its port twice.
            if (listener < 0 && !StreamListener_Open(&listener, SessionTransport_StreamPort(this, port))) listener = -1;
            if (acceptChannel < 0) OpenChannel(this, &acceptChannel);
        } else {
            // The others connect to the new host as they did to the old.
            connected = 0;
        }
    }
    ONLINESESSION::OnHostChanged();
}

int32_t ONLINEGAMESESSION::IsLive()
{
    if (!active) return 0;
    if (IsHost()) return 1;
    // A client that lost its host still counts as live, so the session goes on while the
    // keep-alive step settles whether the host is gone.
    if (hostLost) return 1;
    return connected;
}

// ---- The lobby ----

int32_t ONLINELOBBYSESSION::SendTo(ONLINECONSOLE* console, const void* bytes, uint32_t length, uint32_t flags)
{
    // The lobby opens no stream channels, so each message goes as a datagram whatever the flags
    // say.
    const int32_t sent = SessionTransport_SendDatagram(this, console, bytes, length, flags);
    if (sent <= 0 && length != 0) SessionMsg_OnSendFailed(this, console);
    return sent;
}

// ---- The party ----

int32_t ONLINEPARTY::Host(const HOST_RECORD* record)
{
    AnnounceHost(this);
    if (!ONLINESESSION::Host(record)) return 0;
    // The host counts as connected from the start, as it has nobody to connect to.
    connected = 1;
    g_partyPendingCount = 0;
    if (!StreamListener_Open(&listener, SessionTransport_StreamPort(this, port))) {
        listener = -1;
        return 0;
    }
    return OpenChannel(this, &acceptChannel);
}

int32_t ONLINEPARTY::Join(const JOIN_RECORD* record)
{
    const JOIN_RECORD local = LocalJoin(record);
    recordSent = 0;
    return ONLINESESSION::Join(&local);
}

void ONLINEPARTY::Update(float seconds)
{
    ONLINESESSION::Update(seconds);
    // As in the game session, connections are left alone during lock-step, and the base update may
    // have ended the session.
    if (!inUse || hostIndex < 0 || InputSync_IsOnline()) return;
    if (IsHost() && listener >= 0) {
        for (int32_t i = 0; i < g_partyPendingCount;) {
            if (!Lost(g_partyPending[i])) {
                ++i;
                continue;
            }
            Close(&g_partyPending[i]);
            // The last entry moves into the gap, so the index stays and that entry is checked
            // next.
            g_partyPending[i] = g_partyPending[--g_partyPendingCount];
        }
        ONLINE_PEER_ADDRESS remote = {};
        // Unlike the game session, a full party does not accept at all. The connection goes to the
        // pending list, and a new accept channel is opened for the next one.
        if (consoleCount < ONLINESESSION_CONSOLES_MAX && acceptChannel >= 0 && StreamListener_Accept(listener, acceptChannel, &remote)) {
            // Its console comes with its record (message 0), which names it.
            if (g_partyPendingCount < ONLINESESSION_CONSOLES_MAX)
                g_partyPending[g_partyPendingCount++] = acceptChannel;
            else
                StreamChannel_Close(acceptChannel);
            acceptChannel = -1;
            OpenChannel(this, &acceptChannel);
        }
    } else if (!IsHost() && !hostLost) {
        if (!connected && channels[0] < 0) {
            ONLINECONSOLE* host = OnlineSession_GetHostConsole(this);
            ConnectToHost(this, &channels[0], SessionTransport_StreamPort(this, SessionTransport_PeerPort(this, host)));
        } else if (!connected && StreamChannel_IsConnected(channels[0])) {
            // A member counts as connected as soon as its channel is up, without waiting for a
            // ready message, and names itself to the host at once.
            connected = 1;
            SendOwnRecord(this);
        } else if (Lost(channels[0])) {
            Close(&channels[0]);
            // Only a connection that had come up marks the host as lost. A failed attempt leaves
            // the channel at -1 and is repeated at the next update.
            if (connected) hostLost = 1;
            connected = 0;
        }
    }
}

void ONLINEPARTY::Disconnect(int32_t keep)
{
    connected = 0;
    if (listener >= 0) StreamListener_Close(listener);
    listener = -1;
    // The pending connections lie outside the party object, so they are closed separately from its
    // channels.
    for (int32_t i = 0; i < g_partyPendingCount; ++i) Close(&g_partyPending[i]);
    g_partyPendingCount = 0;
    for (int32_t& c : channels) Close(&c);
    Close(&acceptChannel);
    ONLINESESSION::Disconnect(keep);
}

void ONLINEPARTY::RemoveConsole(ONLINECONSOLE* console)
{
    const int32_t index = GetConsoleIndex(console);
    if (index < 0) return;
    // Packed before the removal, while the console still holds its record. It is sent afterwards,
    // so the removed console is no longer among those it goes to.
    const uint32_t n = BuildRecord(SESSION_MSG_PARTY_LEFT, *console, g_record);
    if (IsHost()) CloseGap(channels, index);
    ONLINESESSION::RemoveConsole(console);
    // The members hear of it over their channels from the host.
    if (consoleCount > 1 && IsHost() && n != 0)
        for (int32_t i = 0; i < consoleCount; ++i)
            if (i != localIndex) SendTo(&consoles[i], g_record, n, 0);
}

int32_t ONLINEPARTY::SendTo(ONLINECONSOLE* console, const void* bytes, uint32_t length, uint32_t flags)
{
    // A member has a channel to the host alone: the other members get datagrams.
    const int32_t channel = ChannelOf(this, console);
    int32_t sent = 0;
    // Only the host and the links to it have channels, so messages between two members go as
    // datagrams.
    if (channel >= 0 && (flags & SESSION_SEND_DATAGRAM) == 0)
        sent = StreamChannel_Send(channel, bytes, length) ? static_cast<int32_t>(length) : 0;
    else
        sent = SessionTransport_SendDatagram(this, console, bytes, length, flags);
    if (sent <= 0 && length != 0) SessionMsg_OnSendFailed(this, console);
    return sent;
}

ONLINESESSION_HANDLER ONLINEPARTY::GetMessageHandler() { return KindHandler; }

void ONLINEPARTY::OnHostChanged()
{
    Close(&channels[0]);
    hostLost = 0;
    if (IsHost()) {
        connected = 1;
        // A member that becomes host starts listening here, and the other members connect to it
        // from their own updates.
        if (listener < 0 && !StreamListener_Open(&listener, SessionTransport_StreamPort(this, port))) listener = -1;
        if (acceptChannel < 0) OpenChannel(this, &acceptChannel);
    } else {
        connected = 0;
    }
    ONLINESESSION::OnHostChanged();
}

int32_t ONLINEPARTY::OnHostData()
{
    // The member connects again, to the host the new session data names.
    connected = 0;
    // With connected and hostLost at 0 and the channel closed, the next Update opens a new
    // connection and sends this console's record again.
    hostLost = 0;
    Close(&channels[0]);
    return 0;
}

int32_t ONLINEPARTY::IsLive()
{
    if (!active) return 0;
    if (IsHost()) return 1;
    // As in the game session, a lost host does not end the party by itself; the keep-alive step
    // decides.
    if (hostLost) return 1;
    return connected;
}
