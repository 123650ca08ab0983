/*
 * Keeps two global states: the flags and ready time of the online game, and the player select,
 * where each console of the current session can hold one player entry. PlayerSelect_ApplyChoice is
 * the point where local and received choices both change the select, so the team limit and the
 * one-entry rule hold for either source. The choices table is indexed by console position in the
 * session, and a monitor attached by PlayerSelect_Begin keeps it in step when a console is
 * removed. PlayerSelect_WriteChoices and PlayerSelect_ReadChoices carry the table between
 * consoles.
 */
#include "common/code/online/onlinegame.h"

#include <cstring>

#include "common/code/online/onlinesession.h"
#include "common/code/txt/texthandle.h"

namespace {

ONLINE_GAME_STATE g_state = {};
PLAYERSELECT_STATE g_select = {};
PLAYERSELECT_PLAYER_SOURCE g_playerSource = nullptr;

constexpr uint32_t kNobodyText = 0x22B1155Du;

bool InRange(int32_t team, int32_t slot) { return team >= 0 && team < PLAYERSELECT_TEAMS && slot >= 0 && slot < PLAYERSELECT_SLOTS; }

PLAYERSELECT_ENTRY* Entry(int32_t team, int32_t slot, int32_t alternate)
{
    if (!InRange(team, slot)) return nullptr;
    const int32_t i = team * PLAYERSELECT_SLOTS + slot;
    return alternate != 0 ? &g_select.alternates[i] : &g_select.slots[i];
}

// The player-select monitor: a console that leaves frees the players it took, and the choices
// behind its index close up as the session's console list does.
class PLAYERSELECT_SESSIONMONITOR : public OBSERVER {
public:
    void OnNotify(uint32_t event, uintptr_t argument) override
    {
        if (event != CONSOLE_REMOVED) return;
        const ONLINECONSOLE* console = reinterpret_cast<const ONLINECONSOLE*>(argument);
        if (console == nullptr) return;
        // The event arrives while the console is still in its place, so its address and, further
        // down, its index can be read. Takers are matched by identity alone, without IPv4 address
        // or port.
        const uint32_t key = console->GetAddress()->identity;
        for (PLAYERSELECT_ENTRY& e : g_select.slots)
            if (e.taken != 0 && e.taker.identity == key) e.taken = 0;
        ONLINESESSION* session = OnlineSession_GetCurrentGame();
        const int32_t index = session != nullptr ? session->GetConsoleIndex(console) : -1;
        if (index < 0 || index > 8) return;
        // If console 6 leaves, choices 7, 8 and 9 move to 6, 7 and 8, matching the indexes the
        // session will report after the removal.
        for (int32_t i = index; i < 9; ++i) g_select.choices[i] = g_select.choices[i + 1];
    }
};
PLAYERSELECT_SESSIONMONITOR g_monitor;

}  // namespace

// ---- The online-game state ----

const ONLINE_GAME_STATE* OnlineGame_GetState() { return &g_state; }
int32_t OnlineGame_GetSide() { return g_state.side; }
void OnlineGame_SetSide(int32_t value) { g_state.side = value; }
int32_t OnlineGame_GetMode() { return g_state.mode; }
void OnlineGame_SetMode(int32_t value) { g_state.mode = value; }
int32_t OnlineGame_GetStarIndex() { return g_state.starIndex; }
void OnlineGame_SetStarIndex(int32_t value) { g_state.starIndex = value; }
int32_t OnlineGame_IsActive() { return g_state.active; }
int32_t OnlineGame_IsFinished() { return g_state.finished; }
int32_t OnlineGame_GetPending() { return g_state.pending; }
void OnlineGame_SetPending(int32_t value) { g_state.pending = value; }
int32_t OnlineGame_GetHold() { return g_state.hold; }
void OnlineGame_SetHold(int32_t value) { g_state.hold = value; }
// Outside an active game the stored value is hidden behind the default, though
// OnlineMatch_SetReadyTime has kept it.
float OnlineMatch_GetReadyTime() { return g_state.active != 0 ? g_state.readyTime : static_cast<float>(ONLINE_GAME_READY_SECONDS); }
void OnlineMatch_SetReadyTime(float seconds) { g_state.readyTime = seconds; }

void OnlineGame_Begin()
{
    // The ready time may be set before the game begins, so it outlives the reset;
    // OnlineGame_Clear, in contrast, drops it.
    const float ready = g_state.readyTime;
    g_state = ONLINE_GAME_STATE{};
    g_state.readyTime = ready;
    g_state.active = 1;
}

// Leaves the other fields readable after the game; the ready time reads as the default again
// because active is 0.
void OnlineGame_MarkFinished()
{
    g_state.active = 0;
    g_state.finished = 1;
}

void OnlineGame_Clear() { g_state = ONLINE_GAME_STATE{}; }

// ---- The player select ----

void PlayerSelect_SetPlayerSource(PLAYERSELECT_PLAYER_SOURCE source) { g_playerSource = source; }

ONLINECONSOLE* PlayerSelect_Begin()
{
    g_select = PLAYERSELECT_STATE{};
    PlayerSelect_InitSlots();
    g_select.started = 1;
    ONLINESESSION* session = OnlineSession_GetCurrentGame();
    if (session == nullptr) return nullptr;
    if (!session->IsAttached(&g_monitor)) session->Attach(&g_monitor);
    return OnlineSession_GetHostConsole(session);
}

void PlayerSelect_End()
{
    // Detaches from whichever session is current now, so this has to run before the session that
    // PlayerSelect_Begin attached to is replaced.
    if (ONLINESESSION* session = OnlineSession_GetCurrentGame()) session->Detach(&g_monitor);
    g_select.started = 0;
}

int32_t PlayerSelect_IsRunning() { return g_select.started; }

void PlayerSelect_InitSlots()
{
    for (int32_t t = 0; t < PLAYERSELECT_TEAMS; ++t)
        for (int32_t s = 0; s < PLAYERSELECT_SLOTS; ++s) {
            PLAYERSELECT_ENTRY& e = g_select.slots[t * PLAYERSELECT_SLOTS + s];
            e = PLAYERSELECT_ENTRY{};
            e.team = t;
            e.slot = s;
            // The source is asked once here, so it has to be set before PlayerSelect_Begin;
            // without one each slot's player is null. Alternates are not given a player.
            e.player = g_playerSource != nullptr ? g_playerSource(t, s) : nullptr;
            PLAYERSELECT_ENTRY& a = g_select.alternates[t * PLAYERSELECT_SLOTS + s];
            a = PLAYERSELECT_ENTRY{};
            a.team = t;
            a.alternate = 1;
            a.slot = s;
        }
}

int32_t PlayerSelect_CountTaken(int32_t team)
{
    int32_t n = 0;
    for (const PLAYERSELECT_ENTRY* e : g_select.choices)
        if (e != nullptr && e->team == team && e->taken != 0) ++n;
    return n;
}

void PlayerSelect_ApplyChoice(const PLAYERSELECT_CHOICE* choice)
{
    if (choice == nullptr) return;
    ONLINESESSION* session = OnlineSession_GetCurrentGame();
    ONLINECONSOLE* console = OnlineSession_FindConsole(session, &choice->console);
    if (console == nullptr) return;
    const int32_t index = session->GetConsoleIndex(console);
    PLAYERSELECT_ENTRY* entry = Entry(choice->team, choice->slot, choice->alternate);
    if (entry == nullptr || index < 0 || index >= 10) return;
    const int32_t selected = choice->selected != 0 ? 1 : 0;
    // A repeated message changes nothing, and an entry already taken cannot be taken over by
    // another console.
    if (entry->taken == selected) return;
    if (selected != 0 && PlayerSelect_CountTaken(choice->team) > PLAYERSELECT_MAX_TAKEN - 1) return;
    // Choosing slot 3 while holding slot 1 frees slot 1 first, so a console never holds two.
    if (PLAYERSELECT_ENTRY* held = g_select.choices[index]) held->taken = 0;
    entry->taker = choice->console;
    entry->taken = selected;
    g_select.choices[index] = selected != 0 ? entry : nullptr;
}

// Applies the choice to this console's own state, in the same form a received one has; the writing
// of messages is left to PlayerSelect_WriteChoices.
void PlayerSelect_SendChoice(int32_t team, int32_t slot, int32_t alternate, int32_t selected)
{
    if (!InRange(team, slot)) return;
    PLAYERSELECT_CHOICE choice = {};
    choice.team = static_cast<uint8_t>(team);
    choice.slot = static_cast<uint8_t>(slot);
    choice.alternate = static_cast<uint8_t>(alternate != 0 ? 1 : 0);
    choice.selected = static_cast<uint8_t>(selected != 0 ? 1 : 0);
    if (ONLINECONSOLE* local = OnlineSession_GetLocalConsole(OnlineSession_GetCurrentGame())) choice.console = *local->GetAddress();
    else choice.console = *OnlineLink_GetLocalAddress();
    PlayerSelect_ApplyChoice(&choice);
}

int32_t PlayerSelect_IsTaken(int32_t team, int32_t slot, int32_t alternate)
{
    const PLAYERSELECT_ENTRY* e = Entry(team, slot, alternate);
    return e != nullptr ? e->taken : 0;
}

void* PlayerSelect_GetPlayer(int32_t team, int32_t slot)
{
    const PLAYERSELECT_ENTRY* e = Entry(team, slot, 0);
    return e != nullptr ? e->player : nullptr;
}

ONLINEUSER* PlayerSelect_GetTakerUser(int32_t team, int32_t slot, int32_t alternate)
{
    PLAYERSELECT_ENTRY* e = Entry(team, slot, alternate);
    if (e == nullptr || e->taken == 0) return nullptr;
    ONLINECONSOLE* console = OnlineSession_FindConsole(OnlineSession_GetActive(), &e->taker);
    // Asking has a side effect: a taker no longer in the active session loses the entry here.
    // PlayerSelect_GetTakerName makes the same search but changes nothing.
    if (console == nullptr) {
        e->taken = 0;
        e->taker = ONLINE_NET_ADDRESS{};
        return nullptr;
    }
    return ONLINECONSOLE_GetPrimaryUser(console);
}

void PlayerSelect_GetTakerName(TEXT_HANDLE* out, int32_t team, int32_t slot, int32_t alternate)
{
    if (out == nullptr) return;
    const PLAYERSELECT_ENTRY* e = Entry(team, slot, alternate);
    // A free entry, a taker that has left and a console without a user all end in the same text.
    ONLINECONSOLE* console = e != nullptr && e->taken != 0 ? OnlineSession_FindConsole(OnlineSession_GetActive(), &e->taker) : nullptr;
    const ONLINEUSER* user = console != nullptr ? ONLINECONSOLE_GetPrimaryUser(console) : nullptr;
    if (user == nullptr) {
        TextHandle_SetStaticId(out, kNobodyText);
        return;
    }
    TextHandle_MakeFromString(out, user->GetName(), -1);
}

int32_t PlayerSelect_IsLocalCursorOn(int32_t team, int32_t slot, int32_t alternate)
{
    ONLINESESSION* session = OnlineSession_GetCurrentGame();
    const ONLINECONSOLE* local = OnlineSession_GetLocalConsole(session);
    const int32_t index = local != nullptr ? session->GetConsoleIndex(local) : -1;
    if (index < 0 || index >= 10) return 0;
    const PLAYERSELECT_ENTRY* e = Entry(team, slot, alternate);
    // Compares entries by address, so a slot and the alternate with the same numbers are told
    // apart.
    return e != nullptr && g_select.choices[index] == e ? 1 : 0;
}

uint32_t PlayerSelect_WriteChoices(ONLINE_MSG_WRITER* writer)
{
    if (writer == nullptr) return 0;
    uint8_t* start = writer->at;
    uint8_t* countAt = writer->at;
    // Holds the place of the count, which is known only after the loop has skipped consoles
    // without a choice: 3 consoles with one undecided give 2.
    uint32_t written = OnlineMsg_WriteU32(writer, 0);
    ONLINESESSION* session = OnlineSession_GetCurrentGame();
    const int32_t consoles = OnlineSession_GetConsoleCount(session);
    uint32_t count = 0;
    for (int32_t i = 0; i < consoles && i < 10; ++i) {
        const PLAYERSELECT_ENTRY* e = g_select.choices[i];
        if (e == nullptr) continue;
        written += OnlineMsg_WriteU8(writer, e->taken);
        written += OnlineMsg_WriteU8(writer, e->team);
        written += OnlineMsg_WriteU8(writer, e->alternate);
        written += OnlineMsg_WriteU8(writer, e->slot);
        // The console travels as its link address: the key every console compares by.
        written += OnlineLink_WriteAddress(writer, &e->taker);
        ++count;
    }
    if (!writer->broken && writer->at - start >= 4) {
        // A second writer confined to those four bytes fills in the count, leaving the main
        // writer's position at the end; a broken message keeps its 0.
        ONLINE_MSG_WRITER head = {countAt, countAt + 4, 0};
        OnlineMsg_WriteU32(&head, count);
    }
    return written;
}

void PlayerSelect_ReadChoices(ONLINE_MSG_READER* reader)
{
    if (reader == nullptr) return;
    for (PLAYERSELECT_ENTRY*& c : g_select.choices) c = nullptr;
    // A leftover mark would make PlayerSelect_ApplyChoice return at its equality test, and the
    // console's choice would stay null.
    for (PLAYERSELECT_ENTRY& e : g_select.slots) e.taken = 0;
    for (PLAYERSELECT_ENTRY& e : g_select.alternates) e.taken = 0;
    uint32_t count = 0;
    OnlineMsg_ReadU32(reader, &count);
    // A hostile count ends with the bytes: each entry is read whole before it is applied.
    for (uint32_t i = 0; i < count && i < 10 && !reader->broken; ++i) {
        PLAYERSELECT_CHOICE c = {};
        OnlineMsg_ReadU8(reader, &c.selected);
        OnlineMsg_ReadU8(reader, &c.team);
        OnlineMsg_ReadU8(reader, &c.alternate);
        OnlineMsg_ReadU8(reader, &c.slot);
        OnlineLink_ReadAddress(reader, &c.console);
        // Entries applied before the break stay.
        if (reader->broken) break;
        // Goes through the usual checks, so an unknown console, an out-of-range slot or one too
        // many for the team is skipped.
        PlayerSelect_ApplyChoice(&c);
    }
}

const PLAYERSELECT_STATE* PlayerSelect_GetState() { return &g_select; }

OBSERVER* PlayerSelect_GetMonitor() { return &g_monitor; }
