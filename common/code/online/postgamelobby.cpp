/*
 * Keeps the one post-game lobby in g_lobby and carries its ready marks, votes and the new
 * session's data between the consoles. Opening binds a peer and attaches the monitor to the
 * current game; received bytes pass through Handler to PostGameLobby_OnMessage, which writes them
 * into g_lobby, where the wait tests find them. A rematch runs in step on the consoles: the
 * unready are removed, a first vote lines up the rest, the host makes and sends a session for the
 * others to join, and a second vote keeps the old session up meanwhile. Opening must come first,
 * since it sets the session and the peer.
 */
#include "common/code/online/postgamelobby.h"

#include <cstring>

#include "common/code/online/observer.h"
#include "common/code/online/onlinesession.h"
#include "common/code/online/sessiontransport.h"
#include "common/code/onlineclient/onlineclient.h"
#include "common/code/onlineclient/onlineservices.h"
#include "common/code/onlineclient/onlinehost.h"
#include "common/code/onlineclient/peerchannel.h"
#include "core/lib.h"

namespace {

POSTGAME_LOBBY_STATE g_lobby = {};

// The lobby monitor: the ready values behind a leaving console move down with the session's
// console list; the ready count stays as it is.
class POSTGAMELOBBY_SESSIONMONITOR : public OBSERVER {
public:
    void OnNotify(uint32_t event, uintptr_t argument) override
    {
        ONLINESESSION* session = OnlineSession_GetCurrentGame();
        if (event != CONSOLE_REMOVED || session == nullptr) return;
        // The argument is the leaving console's pointer. With index 3, ready[4] to ready[9] move
        // down to 3 to 8 and slot 9 is cleared; with index 9 only the clearing is done; a console
        // not in the session gives a negative index and moves nothing.
        const int32_t index = session->GetConsoleIndex(reinterpret_cast<const ONLINECONSOLE*>(argument));
        if (index >= 0 && index <= 8)
            for (int32_t i = index; i < 9; ++i) g_lobby.ready[i] = g_lobby.ready[i + 1];
        if (index >= 0 && index <= 9) g_lobby.ready[9] = 0;
    }
};
POSTGAMELOBBY_SESSIONMONITOR g_monitor;

// Applied to the own port when opening and to the receiver's port when sending, so both ends
// arrive at the same number: a base of 1000 gives 950.
uint16_t LobbyPort(uint16_t base) { return static_cast<uint16_t>(base - POSTGAME_PORT_BELOW_BASE); }

// Carries over the IPv4 address only; the port is handed to the peer channel separately.
ONLINE_PEER_ADDRESS PeerOf(const ONLINE_NET_ADDRESS* a)
{
    ONLINE_PEER_ADDRESS p = {};
    p.console = a->ipv4;
    return p;
}

int32_t LocalIndex() { return g_lobby.session != nullptr ? g_lobby.session->localIndex : -1; }

// The channel's details of the sender are dropped, because ready and vote messages name their
// console by an address in the payload.
void Handler(const uint8_t* payload, uint32_t length, uint32_t, uint16_t, uint32_t) { PostGameLobby_OnMessage(payload, length); }

// The console a message names, by the address it carries.
int32_t ConsoleOf(ONLINE_MSG_READER* r)
{
    ONLINE_NET_ADDRESS a = {};
    if (OnlineLink_ReadAddress(r, &a) == 0) return -1;
    return OnlineSession_GetConsoleIndex(g_lobby.session, &a);
}

// Writes type, address, value, the order in which PostGameLobby_OnMessage reads them. Without a
// local console in the session the link's own local address stands in.
void SendWithAddress(uint8_t type, uint8_t value)
{
    uint8_t bytes[16];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(bytes, sizeof bytes);
    OnlineMsg_WriteU8(&w, type);
    const ONLINECONSOLE* local = OnlineSession_GetLocalConsole(g_lobby.session);
    OnlineLink_WriteAddress(&w, local != nullptr ? local->GetAddress() : OnlineLink_GetLocalAddress());
    OnlineMsg_WriteU8(&w, value);
    PostGameLobby_SendToOthers(bytes, static_cast<uint32_t>(w.at - bytes));
}

// This test and the next return 1 to keep OnlineMatch_Wait waiting and 0 to end it.
int32_t VotesPendingTest(void*) { return PostGameLobby_VotesPending(); }
int32_t NoSessionYet(void*) { return g_lobby.received ? 0 : 1; }

// Ends a rematch that did not come about: the old session is left.
int32_t Abandon(ONLINESESSION* old)
{
    OnlineSession_SetCurrentGame(nullptr);
    if (old != nullptr) {
        old->Disconnect(1);
        OnlineSession_Release(old);
    }
    // Cleared because the lobby has given up its session here; later calls must not reach it
    // through this pointer.
    g_lobby.session = nullptr;
    return 0;
}

}  // namespace

const POSTGAME_LOBBY_STATE* PostGameLobby_GetState() { return &g_lobby; }
OBSERVER* PostGameLobby_GetMonitor() { return &g_monitor; }

void PostGameLobby_Open()
{
    // Has to run before the reset below, which wipes the peer and the session that closing needs.
    PostGameLobby_Close();
    g_lobby = POSTGAME_LOBBY_STATE{};
    g_lobby.peer = -1;
    g_lobby.session = OnlineSession_GetCurrentGame();
    if (g_lobby.session != nullptr) {
        g_lobby.session->identifier = ONLINE_MATCH_ID_POSTGAME;
        if (!g_lobby.session->IsAttached(&g_monitor)) g_lobby.session->Attach(&g_monitor);
    }
    const ONLINE_PEER_ADDRESS here = PeerOf(SessionTransport_EnsureLocalAddress());
    // A failed open leaves peer at -1 and the lobby still counts as open;
    // PostGameLobby_SendToOthers then skips its sending loop.
    if (!PeerChannel_Open(&g_lobby.peer, &here, LobbyPort(OnlineSession_GetPorts()->base), 0, Handler)) g_lobby.peer = -1;
    g_lobby.open = 1;
}

void PostGameLobby_Close()
{
    if (g_lobby.peer >= 0) PeerChannel_Close(g_lobby.peer);
    g_lobby.peer = -1;
    if (g_lobby.session != nullptr && g_lobby.session->IsAttached(&g_monitor)) g_lobby.session->Detach(&g_monitor);
    g_lobby.open = 0;
}

void PostGameLobby_OnMessage(const uint8_t* bytes, uint32_t length)
{
    if (bytes == nullptr || length == 0 || g_lobby.session == nullptr) return;
    ONLINE_MSG_READER r = OnlineMsg_Reader(bytes, length);
    // A start value that is none of the message types, so a type that could not be read falls
    // through every branch.
    uint8_t type = 0xFF;
    OnlineMsg_ReadU8(&r, &type);
    if (type == POSTGAME_MSG_READY || type == POSTGAME_MSG_VOTE) {
        const int32_t index = ConsoleOf(&r);
        uint8_t value = 0;
        OnlineMsg_ReadU8(&r, &value);
        // One check after both reads is enough: a message cut short in either the address or the
        // value is caught before any state changes.
        if (r.broken || index < 0 || index >= POSTGAME_CONSOLES) return;
        if (type == POSTGAME_MSG_READY) {
            const int32_t now = value != 0 ? 1 : 0;
            // The count moves only when the mark changes, so a repeated message does not count a
            // console twice.
            if (g_lobby.ready[index] != now) g_lobby.readyCount += now ? 1 : -1;
            g_lobby.ready[index] = now;
        } else if (value < POSTGAME_ROUNDS) {
            // The value is the round, not a yes or no. A vote for round 1 is kept even while this
            // console is still in round 0, so a faster console's vote is not lost.
            g_lobby.votes[value][index] = 1;
        }
    } else if (type == POSTGAME_MSG_SESSION) {
        uint8_t data[64];
        uint32_t port = 0;
        // Read into a local buffer first, so a short message cannot leave half a record in
        // g_lobby. The first whole one wins until a rematch clears the received flag.
        OnlineMsg_ReadBytes(&r, data, sizeof data);
        OnlineMsg_ReadU32(&r, &port);
        if (r.broken || g_lobby.received) return;
        std::memcpy(g_lobby.sessionData, data, sizeof data);
        g_lobby.sessionPort = port;
        g_lobby.received = 1;
    }
}

void PostGameLobby_SendToOthers(const void* bytes, uint32_t length)
{
    ONLINESESSION* s = g_lobby.session;
    const int32_t n = OnlineSession_GetConsoleCount(s);
    for (int32_t i = 0; i < n && g_lobby.peer >= 0; ++i) {
        if (i == LocalIndex()) continue;
        const ONLINECONSOLE* c = OnlineSession_GetConsole(s, i);
        const ONLINE_PEER_ADDRESS to = PeerOf(c->GetAddress());
        PeerChannel_Send(g_lobby.peer, bytes, length, &to, LobbyPort(c->GetAddress()->port), 1);
    }
    OnlineClient_PollConnected();
    Lib_Update();
}

void PostGameLobby_SetReady(int32_t value)
{
    const int32_t i = LocalIndex();
    if (i < 0 || i >= POSTGAME_CONSOLES) return;
    const int32_t now = value != 0 ? 1 : 0;
    if (g_lobby.ready[i] != now) g_lobby.readyCount += now ? 1 : -1;
    g_lobby.ready[i] = now;
    SendWithAddress(POSTGAME_MSG_READY, static_cast<uint8_t>(now));
}

int32_t PostGameLobby_GetLocalReady()
{
    const int32_t i = LocalIndex();
    return i >= 0 && i < POSTGAME_CONSOLES ? g_lobby.ready[i] : 0;
}

int32_t PostGameLobby_GetReadyCount() { return g_lobby.readyCount; }

int32_t PostGameLobby_CountUsers() { return OnlineSession_GetUserCount(g_lobby.session); }

void PostGameLobby_ClearLocalReady()
{
    const int32_t i = LocalIndex();
    if (i >= 0 && i < POSTGAME_CONSOLES) g_lobby.ready[i] = 0;
    g_lobby.timer = 0.0f;
}

void PostGameLobby_SendSession(ONLINESESSION* session)
{
    if (session == nullptr || session->serviceSession == nullptr) return;
    // One type byte, 64 bytes from the start of the service's record and a 32-bit port: 69 bytes,
    // read back in the same order on receipt.
    uint8_t bytes[1 + 64 + 4];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(bytes, sizeof bytes);
    OnlineMsg_WriteU8(&w, POSTGAME_MSG_SESSION);
    OnlineMsg_WriteBytes(&w, session->serviceSession, 64);
    OnlineMsg_WriteU32(&w, session->port);
    PostGameLobby_SendToOthers(bytes, static_cast<uint32_t>(w.at - bytes));
}

int32_t PostGameLobby_VotesPending()
{
    const int32_t n = OnlineSession_GetConsoleCount(g_lobby.session);
    // The round is 2 once both votes are done; it is held at 1 here so that the votes table is not
    // read past its last row.
    const int32_t round = g_lobby.round < POSTGAME_ROUNDS ? g_lobby.round : POSTGAME_ROUNDS - 1;
    for (int32_t i = 0; i < n && i < POSTGAME_CONSOLES; ++i)
        if (!g_lobby.votes[round][i]) return 1;
    return 0;
}

int32_t PostGameLobby_Vote()
{
    const int32_t round = g_lobby.round < POSTGAME_ROUNDS ? g_lobby.round : POSTGAME_ROUNDS - 1;
    const int32_t i = LocalIndex();
    if (i >= 0 && i < POSTGAME_CONSOLES) g_lobby.votes[round][i] = 1;
    SendWithAddress(POSTGAME_MSG_VOTE, static_cast<uint8_t>(round));
    const int32_t normal = OnlineMatch_Wait(nullptr, VotesPendingTest, nullptr);
    // Raised only after the wait, because VotesPendingTest looks up the current round while it
    // runs. The first call thus votes in round 0, the second in round 1.
    ++g_lobby.round;
    return normal;
}

// Each path returns 0, so the outcome shows in g_lobby.session: the new session, or null if none
// came about.
int32_t PostGameLobby_Rematch()
{
    ONLINESESSION* old = g_lobby.session;
    if (old == nullptr) return 0;
    // The addresses are copied out before any removal, because removing a console shifts both the
    // console list and, through the monitor, the ready marks that this loop reads.
    ONLINE_NET_ADDRESS leaving[POSTGAME_CONSOLES];
    int32_t count = 0;
    for (int32_t i = 0; i < old->consoleCount && i < POSTGAME_CONSOLES; ++i)
        if (!g_lobby.ready[i]) leaving[count++] = *old->consoles[i].GetAddress();
    for (int32_t k = 0; k < count; ++k)
        if (ONLINECONSOLE* c = OnlineSession_FindConsole(old, &leaving[k])) old->RemoveConsole(c);
    if (old->kind == ONLINESESSION_GAME) std::memcpy(g_lobby.criteria.words, static_cast<ONLINEGAMESESSION*>(old)->matchCriteria, sizeof g_lobby.criteria.words);
    // Cleared before the vote on purpose: the host sends its session only after its own vote wait
    // ends, which normally needs this console's vote, so the clearing does not wipe a session
    // already delivered.
    g_lobby.received = 0;
    if (!PostGameLobby_Vote()) return Abandon(old);
    g_lobby.wasHost = OnlineSession_GetHostConsole(old) == OnlineSession_GetLocalConsole(old) ? 1 : 0;
    ONLINESESSION* fresh = nullptr;
    if (g_lobby.wasHost) {
        fresh = OnlineMatch_HostMatch(&g_lobby.criteria);
        // Goes to the consoles of the old session, so it must be sent while g_lobby.session still
        // points there.
        if (fresh != nullptr) PostGameLobby_SendSession(fresh);
    } else {
        // The wait ends once the host's new session is here (or when it is closed from outside).
        const ONLINECONSOLE* host = OnlineSession_GetHostConsole(old);
        if (!OnlineMatch_Wait(nullptr, NoSessionYet, nullptr) || host == nullptr) return Abandon(old);
        static ONLINE_GAME_RECORD game;
        OnlineMatch_MakeGameRecord(&game, g_lobby.sessionData, host->GetAddress(), static_cast<uint16_t>(g_lobby.sessionPort));
        if (!OnlineMatch_JoinGame(&game, static_cast<uint16_t>(g_lobby.sessionPort), &g_lobby.criteria)) return Abandon(old);
        fresh = OnlineSession_GetCurrentGame();
        if (fresh != nullptr && fresh->kind == ONLINESESSION_GAME)
            std::memcpy(static_cast<ONLINEGAMESESSION*>(fresh)->matchCriteria, g_lobby.criteria.words, sizeof g_lobby.criteria.words);
    }
    // The second vote still travels over the old session's consoles, which is why the old session
    // is disconnected only after it.
    PostGameLobby_Vote();
    OnlineSession_SetCurrentGame(nullptr);
    old->Disconnect(1);
    if (fresh != nullptr) {
        OnlineSession_SetCurrentGame(fresh);
        OnlineSession_SetActive(fresh);
    }
    if (old->IsAttached(&g_monitor)) old->Detach(&g_monitor);
    OnlineSession_Release(old);
    g_lobby.session = fresh;
    return 0;
}

const char* PostGameLobby_FaceName(int32_t i)
{
    static const char* const kNames[4] = {"face_sad", "face_neutral", "face_happy", "roster"};
    return i >= 0 && i < 4 ? kNames[i] : nullptr;
}
