// Scripted statistics: ten subjects (a player or a team) that the director's scripts name, each
// with up to eight statistic lines the overlays show; slots 8 and 9 are also the arena display's.
// Beside them the player creation's settings and hooks, and the value lists the random player
// generation draws from.
#pragma once

#include <cstdint>

class ZQTEXT2;
struct MENU_CONTROLLER;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    SCRIPTED_STAT_SLOTS = 10,
    SCRIPTED_STAT_LINES = 8,
    SCRIPTED_STAT_KINDS = 49,  // line kinds 1 to 49
    SCRIPTED_STAT_VENUE_SLOT_A = 8,
    SCRIPTED_STAT_VENUE_SLOT_B = 9,
};

struct SCRIPTED_STAT_LINE {
    int32_t kind;  // 0: empty
    int32_t a, b;
};

struct SCRIPTED_STAT_SLOT {
    TEAM_RECORD* team;
    PLAYER_RECORD* player;
    SCRIPTED_STAT_LINE lines[SCRIPTED_STAT_LINES];
};

struct SCRIPTED_STAT_TABLE {
    SCRIPTED_STAT_SLOT slots[SCRIPTED_STAT_SLOTS];
};

// What a line's text receives: {team, player, value a, value b} through one argument.
struct SCRIPTED_STAT_ARGUMENT {
    TEAM_RECORD* team;
    PLAYER_RECORD* player;
    int32_t a, b;
};

SCRIPTED_STAT_TABLE* ScriptedStat_GetTable();
// Slot n of the table, null past the ten.
SCRIPTED_STAT_SLOT* ScriptedStat_GetSlot(SCRIPTED_STAT_TABLE* table, int32_t n);
TEAM_RECORD* ScriptedStat_GetTeam(const SCRIPTED_STAT_SLOT* slot);
PLAYER_RECORD* ScriptedStat_GetPlayer(const SCRIPTED_STAT_SLOT* slot);
// The player and, as team, the game's away team when bit 3 or 4 of his side byte is set, else the
// home team; a null player clears both.
void ScriptedStat_SetPlayer(SCRIPTED_STAT_SLOT* slot, PLAYER_RECORD* player);
void ScriptedStat_SetTeam(SCRIPTED_STAT_SLOT* slot, TEAM_RECORD* team);
void ScriptedStat_CopySubject(SCRIPTED_STAT_SLOT* destination, const SCRIPTED_STAT_SLOT* source);
// Lines above 7 are ignored.
void ScriptedStat_SetLine(SCRIPTED_STAT_SLOT* slot, int32_t line, int32_t kind, int32_t a, int32_t b);
// The line's text with the slot's subject and values; nothing for lines above 7, kind 0 or a kind
// past the 49.
void ScriptedStat_FormatLine(const SCRIPTED_STAT_SLOT* slot, ZQTEXT2* text, int32_t line);
// The text id of a line kind 1..49, 0 otherwise.
uint32_t ScriptedStat_KindText(int32_t kind);
void ScriptedStat_Reset();
void ScriptedStat_SetUpVenueSlots(SCRIPTED_STAT_TABLE* table, int32_t kindA, int32_t kindB, const SCRIPTED_STAT_SLOT* subject,
                                  int32_t a, int32_t b);

// The director's functions (subject ids as the director resolves them).
void ScriptedStat_DirSetPlayer(uint32_t slot, uint32_t playerId);
void ScriptedStat_DirSetTeam(uint32_t teamId, uint32_t slot);
void ScriptedStat_DirSetLine(uint32_t slot, uint32_t line, uint32_t kind, uint32_t a, uint32_t b);
void ScriptedStat_DirVenuePair(uint32_t kindA, uint32_t kindB, uint32_t subject, uint32_t a, uint32_t b);
void ScriptedStat_DirVenueSingle(uint32_t kind, uint32_t subject, uint32_t a, uint32_t b);

// The line argument's formatter: keys TEAM and PLAYER (with their records' keys), A and B.
struct ZQSTRINGBUFFER;
void TextFmt_ScriptedStat(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);

// ---- Player creation ----
enum : int32_t { PLAYER_CREATE_SETTINGS_WORDS = 25 };
struct PLAYER_CREATE_SETTINGS {
    int32_t word0;
    TEAM_RECORD* team;  // whose roster the creation screen checks for numbers in use
    int32_t word2;
    int32_t yearsFlag;
    int32_t words[21];
};
PLAYER_CREATE_SETTINGS* PlayerCreate_GetSettings();
void PlayerCreate_ResetSettings();
void PlayerCreate_Open(MENU_CONTROLLER* controller);
void PlayerCreate_OpenFor(MENU_CONTROLLER* controller, TEAM_RECORD* team, PLAYER_RECORD* player);

// ---- The random player generation's value lists ----
const int32_t* RandomLists_GetShort();
const int32_t* RandomLists_GetFull();
const int32_t* RandomLists_GetStyle();
int32_t RandomLists_ShortCount();
int32_t RandomLists_FullCount();
int32_t RandomLists_StyleCount();
