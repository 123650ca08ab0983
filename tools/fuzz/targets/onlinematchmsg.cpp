// What other consoles send around an online game: the post-game lobby's messages and the player
// select's choice snapshot, to a game session of three consoles. The input is a run of pieces (a
// 16-bit length, a kind byte, the bytes): lobby messages while the lobby is open, snapshots for
// the player select. Ready values stay 0 or 1, the vote marks and choices within their tables.
#include "common/code/online/onlinegame.h"
#include "common/code/online/onlinesession.h"
#include "common/code/online/postgamelobby.h"
#include "tools/fuzz/fuzz.h"

namespace {

// Feeds the post-game lobby and the player select with messages as if they came from the other
// consoles. Run builds a game session of three consoles, opens both screens, then splits the input
// into pieces and passes each to one of them, checking the lobby state and the choice tables after
// every piece. Session, lobby and player select are global state, so Run resets them at both ends.
// These identities tell the consoles apart, and the first is the local one.
constexpr uint32_t kIdentities[] = {0x11, 0x22, 0x33};

// Only the low length byte is written, so a piece must stay under 256 bytes; the longest seed has
// 69.
FUZZ_INPUT Piece(uint8_t kind, std::vector<uint8_t> bytes)
{
    FUZZ_INPUT m = {static_cast<uint8_t>(bytes.size()), 0, kind};
    m.insert(m.end(), bytes.begin(), bytes.end());
    return m;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    FUZZ_INPUT run;
    // The second console as it appears in a message: identity 0x22, address 0x7F000001 and port
    // 1100 (4C 04), each low byte first. It matches a console that Run adds.
    const std::vector<uint8_t> address = {0x22, 0, 0, 0, 1, 0, 0, 0x7F, 0x4C, 0x04};
    std::vector<uint8_t> ready = {POSTGAME_MSG_READY};
    ready.insert(ready.end(), address.begin(), address.end());
    ready.push_back(1);
    std::vector<uint8_t> vote = {POSTGAME_MSG_VOTE};
    vote.insert(vote.end(), address.begin(), address.end());
    vote.push_back(0);
    std::vector<uint8_t> session(1 + 64 + 4, 0);
    session[0] = POSTGAME_MSG_SESSION;
    std::vector<uint8_t> choices = {1, 0, 0, 0, 1, 1, 0, 2};
    choices.insert(choices.end(), address.begin(), address.end());
    for (const FUZZ_INPUT& p : {Piece(0, ready), Piece(0, vote), Piece(0, session), Piece(1, choices)}) run.insert(run.end(), p.begin(), p.end());
    out->push_back(run);
}

void Run(const uint8_t* data, uint32_t size)
{
    OnlineSession_ResetAll();
    const ONLINE_NET_ADDRESS local = {kIdentities[0], 0x7F000001u, 1100, 0, {}};
    OnlineLink_SetLocalAddress(&local);
    ONLINESESSION* session = OnlineSession_Create(ONLINESESSION_GAME, 1);
    OnlineSession_SetCurrentGame(session);
    OnlineSession_SetActive(session);
    for (uint32_t i = 0; i < 3; ++i) {
        // All three share one address and port and differ only in identity.
        const CONSOLE_DESCRIPTOR_REF ref = {{kIdentities[i], 0x7F000001u, 1100, 0, {}}, nullptr};
        session->AddConsole(&ref, i == 0 ? 1 : 0);
    }
    PlayerSelect_Begin();
    PostGameLobby_Open();
    uint32_t at = 0;
    // A piece needs its three header bytes; one or two left over at the end are ignored.
    while (at + 3 <= size) {
        const uint32_t length = data[at] | static_cast<uint32_t>(data[at + 1]) << 8;
        const uint8_t kind = data[at + 2];
        at += 3;
        // Cuts a claimed length to what remains: 500 with 10 bytes left gives 10. Since at never
        // passes size, the subtraction cannot wrap. A length of 0 still delivers an empty message,
        // and the header keeps the loop moving.
        const uint32_t n = length < size - at ? length : size - at;
        // Only the low bit of the kind counts: odd goes to the player select, even to the lobby.
        if (kind & 1u) {
            ONLINE_MSG_READER r = OnlineMsg_Reader(data + at, n);
            PlayerSelect_ReadChoices(&r);
        } else {
            PostGameLobby_OnMessage(data + at, n);
        }
        at += n;
        const POSTGAME_LOBBY_STATE* s = PostGameLobby_GetState();
        for (int32_t i = 0; i < POSTGAME_CONSOLES; ++i) {
            FUZZ_CHECK(s->ready[i] == 0 || s->ready[i] == 1, "ready value %d is %d", i, s->ready[i]);
            for (int32_t round = 0; round < POSTGAME_ROUNDS; ++round)
                FUZZ_CHECK(s->votes[round][i] <= 1, "vote mark %d,%d", round, i);
        }
        // The lower limit is negative, so a count below 0 is accepted down to minus the number of
        // consoles.
        FUZZ_CHECK(s->readyCount >= -POSTGAME_CONSOLES && s->readyCount <= POSTGAME_CONSOLES, "ready count %d", s->readyCount);
        for (int32_t t = 0; t < PLAYERSELECT_TEAMS; ++t)
            FUZZ_CHECK(PlayerSelect_CountTaken(t) <= PLAYERSELECT_MAX_TAKEN, "team %d has %d taken", t, PlayerSelect_CountTaken(t));
        const PLAYERSELECT_STATE* p = PlayerSelect_GetState();
        // A choice is either null or points into one of the two entry tables, whichever holds it.
        for (const PLAYERSELECT_ENTRY* e : p->choices)
            FUZZ_CHECK(e == nullptr || (e >= p->slots && e < p->slots + PLAYERSELECT_ENTRIES) ||
                           (e >= p->alternates && e < p->alternates + PLAYERSELECT_ENTRIES),
                       "a choice points outside the tables");
    }
    PostGameLobby_Close();
    PlayerSelect_End();
    OnlineSession_ResetAll();
    // Begins and ends the player select again now that the sessions have been reset, so it also
    // runs without the session built above.
    PlayerSelect_Begin();
    PlayerSelect_End();
    OnlineLink_SetLocalAddress(nullptr);
}

const FUZZ_TARGET kTarget = {"onlinematchmsg", Seeds, Run, 1u << 12};

}  // namespace

FUZZ_REGISTER(kTarget)
