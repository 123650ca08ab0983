/*
 * Holds the play assigned to each quick-play slot at two levels: a lasting table, with offence
 * slots for each playbook and one defensive set common to them, and a working copy for each side
 * of a game. Setting up a side copies the table and the inbound sets into it; after that, edits at
 * one level don't reach the other until the side is set up again. Both levels sit in one static
 * store built from the defaults. Saving and loading work on the table, and the single-slot calls
 * check their indices, so a bad one reads as 0 and writes nothing.
 */
#include "basketball/code/quickplays.h"
#include "common/code/shell/saveslots.h"

#include <cstring>

#include "common/code/roster/rosterdata.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/online/onlinegame.h"

namespace {

constexpr int32_t kOffenceDefaults[QUICKPLAY_SLOTS] = {11, 60, 67, 78, 0x30000, 0x30001, 0x30002, 0x30003};
constexpr int32_t kDefenceDefaults[QUICKPLAY_SLOTS] = {0x50002, 0x50003, 0x50004, 0x50008,
                                                       0x50000, 0x50001, 0x50007, 0x50006};
constexpr int32_t kEndLineInbounds[QUICKPLAY_SLOTS] = {108, 109, 110, 111, 112, 105, 106, 107};
constexpr int32_t kSideLineInbounds[QUICKPLAY_SLOTS] = {0, 119, 115, 120, 121, 116, 117, 118};
// The inbound sets in store order, by their (end-line, late) flags.
constexpr int32_t kInboundEndLine[QUICKPLAY_INBOUND_SETS] = {1, 0, 1, 0};
constexpr uint32_t kLabelIds[QUICKPLAY_SLOTS] = {0xBD7AA03Au, 0x26E01AD5u, 0x87244645u, 0x1CBEFCAAu,
                                                 0x1BAA8A50u, 0x0D23769Cu, 0xA2D16751u, 0xBAC71F70u};

struct QUICKPLAY_STORE {
    QUICKPLAY_TABLE table;
    int32_t inboundDefaults[QUICKPLAY_INBOUND_SETS][QUICKPLAY_SLOTS];
    QUICKPLAY_SIDE sides[QUICKPLAY_SIDES];
};

// Sets 0 and 2 receive the end-line plays, sets 1 and 3 the side-line plays, so a late set starts
// out equal to its counterpart that isn't late.
void ResetInbounds(QUICKPLAY_STORE* s)
{
    for (int32_t set = 0; set < QUICKPLAY_INBOUND_SETS; ++set)
        std::memcpy(s->inboundDefaults[set], kInboundEndLine[set] ? kEndLineInbounds : kSideLineInbounds,
                    sizeof s->inboundDefaults[set]);
}

QUICKPLAY_STORE MakeStore()
{
    QUICKPLAY_STORE s{};
    for (int32_t p = 0; p < QUICKPLAY_PLAYBOOKS; ++p) std::memcpy(s.table.offence[p], kOffenceDefaults, sizeof kOffenceDefaults);
    std::memcpy(s.table.defence, kDefenceDefaults, sizeof kDefenceDefaults);
    ResetInbounds(&s);
    return s;
}

QUICKPLAY_STORE g_store = MakeStore();

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < QUICKPLAY_SLOTS; }
bool ValidPlaybook(int32_t playbook) { return playbook >= 0 && playbook < QUICKPLAY_PLAYBOOKS; }
bool ValidSide(int32_t side) { return side >= 0 && side < QUICKPLAY_SIDES; }

// The table's eight slots of a kind for a playbook; the defensive set whatever the playbook.
int32_t* TableSlots(int32_t playbook, int32_t kind)
{
    // Defence is tested before the playbook is checked, so a defensive lookup succeeds even with a
    // playbook of -1.
    if (kind == QUICKPLAY_KIND_DEFENCE) return g_store.table.defence;
    if (kind == QUICKPLAY_KIND_OFFENCE && ValidPlaybook(playbook)) return g_store.table.offence[playbook];
    return nullptr;
}

int32_t* SideSlots(int32_t side, int32_t kind)
{
    if (!ValidSide(side)) return nullptr;
    if (kind == QUICKPLAY_KIND_OFFENCE) return g_store.sides[side].offence;
    if (kind == QUICKPLAY_KIND_DEFENCE) return g_store.sides[side].defence;
    return nullptr;
}

// Must agree with the order of kInboundEndLine: the end line gives an even index, the side line an
// odd one, and late adds 2. A late side-line inbound is 1 + 2 = set 3.
int32_t InboundSet(int32_t endLine, int32_t late)
{
    return (endLine ? 0 : 1) + (late ? 2 : 0);
}

}  // namespace

int32_t QuickPlaySlots_Get(int32_t playbook, int32_t kind, int32_t slot)
{
    const int32_t* slots = TableSlots(playbook, kind);
    return slots != nullptr && ValidSlot(slot) ? slots[slot] : 0;
}

void QuickPlaySlots_Set(int32_t playbook, int32_t kind, int32_t slot, int32_t play)
{
    int32_t* slots = TableSlots(playbook, kind);
    if (slots != nullptr && ValidSlot(slot)) slots[slot] = play;
}

void QuickPlaySlots_ResetAll()
{
    // MakeStore returns a whole store with fresh sides, so the current sides are copied out before
    // the assignment and put back after it.
    const QUICKPLAY_SIDE sides[QUICKPLAY_SIDES] = {g_store.sides[0], g_store.sides[1], g_store.sides[2]};
    g_store = MakeStore();
    std::memcpy(g_store.sides, sides, sizeof sides);  // a game's working copy is its own
}

void QuickPlaySlots_Init() {}

// With the defence flag set, the playbook is ignored and the defensive set changes for all
// playbooks. Otherwise one playbook's offence is reset, and with it the inbound defaults, which
// are held once for all playbooks.
void QuickPlaySlots_ResetPlaybook(int32_t playbook, int32_t defence)
{
    if (defence) {
        std::memcpy(g_store.table.defence, kDefenceDefaults, sizeof kDefenceDefaults);
        return;
    }
    if (!ValidPlaybook(playbook)) return;
    std::memcpy(g_store.table.offence[playbook], kOffenceDefaults, sizeof kOffenceDefaults);
    ResetInbounds(&g_store);
}

// The source must hold a full QUICKPLAY_SLOTS entries, as the whole set is copied at once. A null
// source or an invalid offence playbook leaves the table as it was.
void QuickPlaySlots_StorePlaybook(int32_t playbook, int32_t defence, const int32_t* source)
{
    int32_t* slots = TableSlots(playbook, defence ? QUICKPLAY_KIND_DEFENCE : QUICKPLAY_KIND_OFFENCE);
    if (slots != nullptr && source != nullptr) std::memcpy(slots, source, QUICKPLAY_SLOTS * sizeof(int32_t));
}

void QuickPlaySlots_LoadPlaybook(int32_t playbook, int32_t defence, int32_t* destination)
{
    const int32_t* slots = TableSlots(playbook, defence ? QUICKPLAY_KIND_DEFENCE : QUICKPLAY_KIND_OFFENCE);
    if (slots != nullptr && destination != nullptr) std::memcpy(destination, slots, QUICKPLAY_SLOTS * sizeof(int32_t));
}

int32_t QuickPlaySlots_GetSaveSize() { return QUICKPLAY_SAVE_SIZE; }

void QuickPlaySlots_Save(void* buffer)
{
    if (buffer != nullptr) std::memcpy(buffer, &g_store.table, QUICKPLAY_SAVE_SIZE);
}

void QuickPlaySlots_Load(const void* buffer)
{
    if (buffer != nullptr) std::memcpy(&g_store.table, buffer, QUICKPLAY_SAVE_SIZE);
}

const QUICKPLAY_TABLE* QuickPlaySlots_GetTable() { return &g_store.table; }

// Both indices are checked before anything is written, so a refusal answers 0 and leaves the
// side's earlier copy in place.
int32_t GameQuickPlays_SetUpSide(int32_t side, int32_t playbook)
{
    // The caller passes a team index as the playbook: a league larger than the table is refused
    // rather than read past it.
    if (!ValidSide(side) || !ValidPlaybook(playbook)) return 0;
    QUICKPLAY_SIDE* s = &g_store.sides[side];
    s->playbook = playbook;
    std::memcpy(s->offence, g_store.table.offence[playbook], sizeof s->offence);
    std::memcpy(s->defence, g_store.table.defence, sizeof s->defence);
    std::memcpy(s->inbound, g_store.inboundDefaults, sizeof s->inbound);
    return 1;
}

// Answers -1 for an invalid side, because 0 is a valid playbook.
int32_t GameQuickPlays_GetPlaybook(int32_t side) { return ValidSide(side) ? g_store.sides[side].playbook : -1; }

int32_t GameQuickPlays_Get(int32_t side, int32_t kind, int32_t slot)
{
    const int32_t* slots = SideSlots(side, kind);
    return slots != nullptr && ValidSlot(slot) ? slots[slot] : 0;
}

void GameQuickPlays_Set(int32_t side, int32_t kind, int32_t slot, int32_t play)
{
    int32_t* slots = SideSlots(side, kind);
    if (slots != nullptr && ValidSlot(slot)) slots[slot] = play;
}

void GameQuickPlays_SetSlots(int32_t side, int32_t kind, const int32_t* source)
{
    int32_t* slots = SideSlots(side, kind);
    if (slots != nullptr && source != nullptr) std::memcpy(slots, source, QUICKPLAY_SLOTS * sizeof(int32_t));
}

// A result of 0 isn't proof of a bad index: slot 0 of the side-line defaults holds 0 itself.
int32_t GameQuickPlays_GetInbound(int32_t side, int32_t slot, int32_t endLine, int32_t late)
{
    if (!ValidSide(side) || !ValidSlot(slot)) return 0;
    return g_store.sides[side].inbound[InboundSet(endLine, late)][slot];
}

// Points into the live store, so the contents change with later edits or set-ups of that side.
const QUICKPLAY_SIDE* GameQuickPlays_GetSide(int32_t side) { return ValidSide(side) ? &g_store.sides[side] : nullptr; }

void GameQuickPlays_SetUpGame()
{
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    // Game types 7 and 8 give both sides the special playbook only while no online game is active;
    // online, they take the teams' own playbooks like the other types.
    if ((s->gameType == 7 || s->gameType == 8) && !OnlineGame_IsActive()) {
        GameQuickPlays_SetUpSide(0, QUICKPLAY_SPECIAL_PLAYBOOK);
        GameQuickPlays_SetUpSide(1, QUICKPLAY_SPECIAL_PLAYBOOK);
        return;
    }
    GameQuickPlays_SetUpSide(0, Roster_GetTeamIndex(GameSettings_GetHomeTeam()));
    GameQuickPlays_SetUpSide(1, Roster_GetTeamIndex(GameSettings_GetAwayTeam()));
}

TEXT_HANDLE QuickPlaySlot_GetLabel(int32_t slot)
{
    TEXT_HANDLE h;
    // The handle carries the id with its lowest bit set, while QuickPlaySlot_GetLabelId answers
    // the plain id. For slot 0, 0xBD7AA03A becomes 0xBD7AA03B; slot 1's id is already odd and
    // stays the same. An invalid slot leaves the handle default-constructed.
    if (ValidSlot(slot)) h = TEXT_HANDLE{kLabelIds[slot] | 1u};
    return h;
}

uint32_t QuickPlaySlot_GetLabelId(int32_t slot) { return ValidSlot(slot) ? kLabelIds[slot] : 0u; }

// Stores the same two function pointers on each call, so running it again changes nothing.
void QuickPlaySlots_InstallSaveSlots()
{
    SAVE_DATA_SLOTS* s = SaveData_GetSlots();
    s->quickPlaysSave = QuickPlaySlots_Save;
    s->quickPlaysLoad = QuickPlaySlots_Load;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills them again in its order.
const bool kSaveSlots = (QuickPlaySlots_InstallSaveSlots(), true);

}  // namespace
