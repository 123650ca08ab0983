/*
 * Director calls write subjects and statistic lines into one static table of slots, and the
 * formatting half turns a stored line into overlay text. A line's kind selects a text id, and the
 * slot's team, player and two values travel as one argument whose formatter picks the part each
 * key asks for. The setters and the formatter accept a null slot and do nothing, so slot lookups
 * can be passed on unchecked. The same code opens the player creation menu, after setting its
 * target, and hands out three constant value lists.
 */
#include "hpl/code/overlay/scriptedstat.h"

#include <cstdio>

#include "common/code/menus/menucontroller.h"
#include "common/code/overlay2/overlaytext.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/menus/playercreatemenu.h"
#include "core/format.h"
#include "basketball/code/director/subjects.h"
#include "basketball/code/gamedata.h"
#include "common/code/menus/recordfields.h"

namespace {

SCRIPTED_STAT_TABLE g_table;
// PlayerCreate_ResetSettings writes the same initialiser again, so a changed default has to be
// changed in both places for a reset to bring back the starting state.
PLAYER_CREATE_SETTINGS g_createSettings = {0, nullptr, 1, 1, {}};

// Looked up by kind - 1, since these six ids follow no regular step.
constexpr uint32_t kFirstKindTexts[6] = {0x64E2190Cu, 0x56020888u, 0x4F06724Eu, 0xD8752441u, 0x938A0E04u, 0x4B8BAE27u};
// Kinds 7 to 49: the text data's own ids, one odd id each from this base.
constexpr uint32_t kLaterKindTexts = 0x5C5A7001u;

// The lengths of these lists are repeated as plain numbers in the RandomLists count functions, so
// adding or removing a value means changing the matching count too.
constexpr int32_t kShortList[2] = {21, 18};
constexpr int32_t kFullList[11] = {21, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr int32_t kStyleList[5] = {21, 6, 7, 8, 9};

// A subject of a director id: a player first, else a team.
SCRIPTED_STAT_SLOT SubjectOf(uint32_t id)
{
    // Value initialisation leaves both pointers null, so an id that names neither a player nor a
    // team gives a slot that HasSubject rejects.
    SCRIPTED_STAT_SLOT s{};
    if (GAME_PLAYER* p = Director_GetPlayerById(static_cast<int32_t>(id))) {
        ScriptedStat_SetPlayer(&s, &p->copy);
    } else if (TEAM_RECORD* t = Director_GetTeamById(static_cast<int32_t>(id))) {
        ScriptedStat_SetTeam(&s, t);
    }
    return s;
}

bool HasSubject(const SCRIPTED_STAT_SLOT& s) { return s.team != nullptr || s.player != nullptr; }

}  // namespace

SCRIPTED_STAT_TABLE* ScriptedStat_GetTable() { return &g_table; }

SCRIPTED_STAT_SLOT* ScriptedStat_GetSlot(SCRIPTED_STAT_TABLE* table, int32_t n)
{
    return table != nullptr && n >= 0 && n < SCRIPTED_STAT_SLOTS ? &table->slots[n] : nullptr;
}

TEAM_RECORD* ScriptedStat_GetTeam(const SCRIPTED_STAT_SLOT* slot) { return slot != nullptr ? slot->team : nullptr; }
PLAYER_RECORD* ScriptedStat_GetPlayer(const SCRIPTED_STAT_SLOT* slot) { return slot != nullptr ? slot->player : nullptr; }

void ScriptedStat_SetPlayer(SCRIPTED_STAT_SLOT* slot, PLAYER_RECORD* player)
{
    if (slot == nullptr) return;
    slot->player = player;
    // The null test comes first because the side is read from the player himself. The mask covers
    // bits 3 and 4: a word32 of 0x10 selects the away team, one of 0x07 the home team.
    slot->team = player == nullptr ? nullptr : (player->word32 & 0x18u) != 0 ? Game_GetAwayTeam() : Game_GetHomeTeam();
}

void ScriptedStat_SetTeam(SCRIPTED_STAT_SLOT* slot, TEAM_RECORD* team)
{
    if (slot == nullptr) return;
    slot->team = team;
    slot->player = nullptr;
}

void ScriptedStat_CopySubject(SCRIPTED_STAT_SLOT* destination, const SCRIPTED_STAT_SLOT* source)
{
    if (destination == nullptr || source == nullptr) return;
    // A player goes through the setter, so the destination's team is worked out again from his
    // side bits instead of being copied from the source. The destination's lines are left alone in
    // both branches.
    if (source->player != nullptr) {
        ScriptedStat_SetPlayer(destination, source->player);
    } else {
        destination->team = source->team;
        // The source's player is null here, so this clears a player the destination held before.
        // An empty source empties the destination's subject.
        destination->player = source->player;
    }
}

void ScriptedStat_SetLine(SCRIPTED_STAT_SLOT* slot, int32_t line, int32_t kind, int32_t a, int32_t b)
{
    if (slot == nullptr || line < 0 || line >= SCRIPTED_STAT_LINES) return;
    slot->lines[line] = {kind, a, b};
}

uint32_t ScriptedStat_KindText(int32_t kind)
{
    if (kind < 1 || kind > SCRIPTED_STAT_KINDS) return 0;
    // Later ids step by two to stay odd: kind 7 gives 0x5C5A7001, kind 8 gives 0x5C5A7003 and kind
    // 49 gives 0x5C5A7055.
    return kind <= 6 ? kFirstKindTexts[kind - 1] : kLaterKindTexts + 2u * static_cast<uint32_t>(kind - 7);
}

void ScriptedStat_FormatLine(const SCRIPTED_STAT_SLOT* slot, ZQTEXT2* text, int32_t line)
{
    if (slot == nullptr || line < 0 || line >= SCRIPTED_STAT_LINES) return;
    const SCRIPTED_STAT_LINE& l = slot->lines[line];
    const uint32_t id = ScriptedStat_KindText(l.kind);
    if (id == 0) return;
    // The argument list holds only the address of this local, so it is valid no longer than this
    // call.
    const SCRIPTED_STAT_ARGUMENT argument = {slot->team, slot->player, l.a, l.b};
    FORMAT_ARGLIST<1> args = {{0, 1}, {{&argument, TextFmt_ScriptedStat}}};
    OverlayText_Format(text, args, id);
}

// Every subject becomes null and every line gets kind 0, which has no text id, so nothing is
// formatted until lines are set again.
void ScriptedStat_Reset() { g_table = SCRIPTED_STAT_TABLE{}; }

void ScriptedStat_SetUpVenueSlots(SCRIPTED_STAT_TABLE* table, int32_t kindA, int32_t kindB, const SCRIPTED_STAT_SLOT* subject,
                                  int32_t a, int32_t b)
{
    SCRIPTED_STAT_SLOT* first = ScriptedStat_GetSlot(table, SCRIPTED_STAT_VENUE_SLOT_A);
    SCRIPTED_STAT_SLOT* second = ScriptedStat_GetSlot(table, SCRIPTED_STAT_VENUE_SLOT_B);
    ScriptedStat_SetLine(first, 0, kindA, a, b);
    ScriptedStat_SetLine(second, 0, kindB, a, b);
    // Without a subject both slots keep the one they already have, so a script may name the
    // subject first and change the statistics later.
    if (subject != nullptr && HasSubject(*subject)) {
        ScriptedStat_CopySubject(first, subject);
        ScriptedStat_CopySubject(second, subject);
    }
}

void ScriptedStat_DirSetPlayer(uint32_t slot, uint32_t playerId)
{
    if (slot >= SCRIPTED_STAT_SLOTS) return;
    // An id that resolves to no player leaves the slot's earlier subject in place.
    if (GAME_PLAYER* p = Director_GetPlayerById(static_cast<int32_t>(playerId)))
        ScriptedStat_SetPlayer(&g_table.slots[slot], &p->copy);
}

// The team id comes before the slot here, the reverse of the player version.
void ScriptedStat_DirSetTeam(uint32_t teamId, uint32_t slot)
{
    if (slot >= SCRIPTED_STAT_SLOTS) return;
    if (TEAM_RECORD* t = Director_GetTeamById(static_cast<int32_t>(teamId))) ScriptedStat_SetTeam(&g_table.slots[slot], t);
}

void ScriptedStat_DirSetLine(uint32_t slot, uint32_t line, uint32_t kind, uint32_t a, uint32_t b)
{
    // Both indexes are compared as unsigned values, so a negative number from a script is rejected
    // as too large. The kind is stored unchecked; an unknown one yields no text when the line is
    // formatted.
    if (slot >= SCRIPTED_STAT_SLOTS || line >= SCRIPTED_STAT_LINES) return;
    ScriptedStat_SetLine(&g_table.slots[slot], static_cast<int32_t>(line), static_cast<int32_t>(kind),
                         static_cast<int32_t>(a), static_cast<int32_t>(b));
}

void ScriptedStat_DirVenuePair(uint32_t kindA, uint32_t kindB, uint32_t subject, uint32_t a, uint32_t b)
{
    const SCRIPTED_STAT_SLOT s = SubjectOf(subject);
    ScriptedStat_SetUpVenueSlots(&g_table, static_cast<int32_t>(kindA), static_cast<int32_t>(kindB), HasSubject(s) ? &s : nullptr,
                                 static_cast<int32_t>(a), static_cast<int32_t>(b));
}

void ScriptedStat_DirVenueSingle(uint32_t kind, uint32_t subject, uint32_t a, uint32_t b)
{
    const SCRIPTED_STAT_SLOT s = SubjectOf(subject);
    // A single statistic fills both arena lines with the one kind.
    ScriptedStat_SetUpVenueSlots(&g_table, static_cast<int32_t>(kind), static_cast<int32_t>(kind), HasSubject(s) ? &s : nullptr,
                                 static_cast<int32_t>(a), static_cast<int32_t>(b));
}

void TextFmt_ScriptedStat(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec)
{
    const SCRIPTED_STAT_ARGUMENT* arg = static_cast<const SCRIPTED_STAT_ARGUMENT*>(value);
    if (arg == nullptr) return;
    const char16_t* rest = spec;
    // Reading the key moves rest past it, and what remains goes to the team or player formatter,
    // so a spec names the record first and then that record's own key. An unknown key appends
    // nothing.
    const NAME_HASH key = RecordFields_NextKey(&rest);
    if (key == Hash_NarrowConst("TEAM")) {
        TextFmt_TeamRecord(out, &arg->team, rest);
    } else if (key == Hash_NarrowConst("PLAYER")) {
        TextFmt_PlayerRecord(out, &arg->player, rest);
    } else if (key == Hash_NarrowConst("A") || key == Hash_NarrowConst("B")) {
        // The longest 32-bit value, -2147483648, takes 11 characters and the terminator, so 16 is
        // enough.
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", static_cast<int>(key == Hash_NarrowConst("A") ? arg->a : arg->b));
        out->AppendNarrowString(digits);
    }
}

PLAYER_CREATE_SETTINGS* PlayerCreate_GetSettings() { return &g_createSettings; }
void PlayerCreate_ResetSettings() { g_createSettings = {0, nullptr, 1, 1, {}}; }

void PlayerCreate_Open(MENU_CONTROLLER* controller)
{
    // The bar stays on the column the entry was chosen from, so back from the screen brings that
    // column again (a step back first made it bring the column before it).
    PlayerCreate_SetTarget(nullptr, nullptr);
    if (Menu_IsNestedFlow(controller)) {
        Menu_Push(controller, &PlayerCreateMenu);
    } else {
        Menu_PopToBaseAndReplace(controller, &PlayerCreateMenu);
    }
}

void PlayerCreate_OpenFor(MENU_CONTROLLER* controller, TEAM_RECORD* team, PLAYER_RECORD* player)
{
    // The target is set before the push, so it is already in place when the menu opens.
    // PlayerCreate_Open clears it at the same point, which keeps an earlier player from carrying
    // over.
    PlayerCreate_SetTarget(player, team);
    Menu_Push(controller, &PlayerCreateMenu);
}

const int32_t* RandomLists_GetShort() { return kShortList; }
const int32_t* RandomLists_GetFull() { return kFullList; }
const int32_t* RandomLists_GetStyle() { return kStyleList; }
int32_t RandomLists_ShortCount() { return 2; }
int32_t RandomLists_FullCount() { return 11; }
int32_t RandomLists_StyleCount() { return 5; }
