// Texts of roster values: name fields, positions, roles, labels, staff, injuries, the name
// tables' searches. Every table indexed by a stored byte is bounded: an out-of-range value
// gives the table's fall-back text.
#pragma once

#include <cstdint>

#include "common/code/roster/rosterrecords.h"
#include "common/code/txt/texthandle.h"

enum : uint32_t {
    ROSTER_POSITION_TEXTS = 6,
    ROSTER_POSITION_NAME_CHARS = 32,
};

// Positions 0-5 (5: any); other values give the no-position text.
TEXT_HANDLE Position_GetText(uint32_t position);
TEXT_HANDLE Position_GetText2(uint32_t position);
TEXT_HANDLE RosterPlayer_GetPositionText(const PLAYER_RECORD* player);
// The position's name resolved into its own buffer at each call; "bad position" for others.
const char16_t* Position_GetNameString(uint32_t position);
const char16_t* RosterPlayer_GetPositionNameString(const PLAYER_RECORD* player);

enum : uint32_t {
    ROSTERTEXT_POSITION = 0x52B30001u,     // + 2 * position, 0..5
    ROSTERTEXT_POSITION2 = 0x52B30101u,    // + 2 * position, 0..5
    ROSTERTEXT_NO_POSITION = 0x52B30021u,
    ROSTERTEXT_NO_POSITION2 = 0x52B30121u,
};

struct MENU_PAGE;

enum : uint32_t {
    ROSTER_ROLE_CLASSES = 5,
    ROSTER_ROLE_VARIANTS = 6,       // entries a row holds; at most 5 are counted
    ROSTER_RATING_LABELS = 52,
    ROSTER_SKILL_CATEGORIES = 8,
    ROSTER_STAFF_ROLES = 7,
    ROSTER_STAFF_LEVELS = 5,
    ROSTER_CARD_ICONS = 4,
    ROSTER_PAIRED_TEXTS = 16,
    ROSTER_INJURY_TYPES = 40,
    ROSTER_STAFF_SHORT_CHARS = 64,
    ROSTER_ONLINE_LEAGUE = 4,       // league mode
    ROSTER_PHASE_REGULAR_SEASON = 12,
};

// ---- Names ----
TEXT_HANDLE RosterText_NameField(uint32_t textId, const char16_t* string);
TEXT_HANDLE RosterTeam_GetNameText1(const TEAM_RECORD* team);
TEXT_HANDLE RosterTeam_GetNameText2(const TEAM_RECORD* team);
TEXT_HANDLE RosterTeam_GetNameText3(const TEAM_RECORD* team);
TEXT_HANDLE NameEntry_GetText(const NAME_ENTRY* entry);
const char16_t* RosterPlayer_GetGivenNameString(const PLAYER_RECORD* player);
TEXT_HANDLE RosterPlayer_GetGivenNameText(const PLAYER_RECORD* player);
const char16_t* RosterPlayer_GetFamilyNameString(const PLAYER_RECORD* player);
const char16_t* RosterPlayer_GetDisplayNameString(const PLAYER_RECORD* player);
TEXT_HANDLE Staff_GetFullNameText(const STAFF_RECORD* staff);
// "{0}. {1}" (initial, last name) in one shared buffer, or the last name alone.
const char16_t* Staff_GetShortNameString(const STAFF_RECORD* staff);
TEXT_HANDLE RosterPlayer_GetNumberText48(const PLAYER_RECORD* player);
TEXT_HANDLE RosterPlayer_GetNumberText184(const PLAYER_RECORD* player);

// ---- Roles, labels, staff, icons ----
uint32_t RoleClass_GetTextId(uint32_t roleClass);
TEXT_HANDLE RoleClass_GetText(uint32_t roleClass);
uint32_t RosterPlayer_GetRoleClassTextId(const PLAYER_RECORD* player);
TEXT_HANDLE RosterPlayer_GetRoleClassText(const PLAYER_RECORD* player);
int32_t RoleVariant_CountEntries(uint32_t roleClass);
uint32_t RoleVariant_GetTextId(uint32_t roleClass, uint32_t variant);
uint32_t RosterPlayer_GetRoleVariantTextId(const PLAYER_RECORD* player);
TEXT_HANDLE Rating_GetLabelTextA(uint32_t ratingId);
TEXT_HANDLE Rating_GetLabelTextB(uint32_t ratingId);
TEXT_HANDLE Rating_GetLabelTextC(uint32_t ratingId);
TEXT_HANDLE SkillCategory_GetLabelTextA(uint32_t category);
TEXT_HANDLE SkillCategory_GetLabelTextB(uint32_t category);
TEXT_HANDLE SkillCategory_GetLabelTextC(uint32_t category);
TEXT_HANDLE Staff_GetRoleText(uint32_t role);
TEXT_HANDLE Staff_GetLevelText(uint32_t level);
TEXT_HANDLE RosterPlayer_GetCardIconText(const PLAYER_RECORD* player);
TEXT_HANDLE Roster_GetPairedText1(uint32_t index);
TEXT_HANDLE Roster_GetPairedText2(uint32_t index);
int32_t OptionClass_Get(int32_t value);
TEXT_HANDLE OptionClass_GetText(int32_t value);

void* Menu_GetFocusedRecord(MENU_PAGE* page);

// ---- Injuries ----
TEXT_HANDLE Injury_GetNameText(uint32_t type);
TEXT_HANDLE RosterPlayer_GetInjuryNameText(const PLAYER_RECORD* player);
TEXT_HANDLE RosterPlayer_GetInjuryNameTextFormatted(const PLAYER_RECORD* player);
TEXT_HANDLE InjuryType_GetMenuText(uint32_t type);
TEXT_HANDLE RosterPlayer_GetInjuryMenuText(const PLAYER_RECORD* player);
TEXT_HANDLE Injury_FormatDuration(int32_t days);
TEXT_HANDLE RosterPlayer_FormatInjuryDuration(const PLAYER_RECORD* player);

// ---- Name tables (15 first names, 16 last names, sorted by Name_CollateLess) ----
// 1 when a sorts before b or equal to it; one apostrophe or hyphen a name is skipped, case ignored.
int32_t Name_CollateLess(const char16_t* a, const char16_t* b);
NAME_ENTRY* NameTable_FindFirstName(const char16_t* name);
NAME_ENTRY* NameTable_FindLastName(const char16_t* name);
int32_t NameTable_GetFirstNameId(const char16_t* name);
int32_t NameTable_GetLastNameId(const char16_t* name);
const char16_t* NameTable_FindString(const char16_t* name);
const char16_t* NameTable_FindFirstNameString(const char16_t* name);
const char16_t* NameTable_FindLastNameString(const char16_t* name);
// The announcer speech id the name tables record for the player's first or last name: -1 when the
// tables lack the name, or the player (or his name) is missing.
int32_t Roster_FirstNameSpeechId(const PLAYER_RECORD* player);
int32_t Roster_LastNameSpeechId(const PLAYER_RECORD* player);

// Text ids (bases step by 2 per entry).
enum : uint32_t {
    ROSTERTEXT_ROLE_CLASS = 0x52B30201u,
    ROSTERTEXT_ROLE_VARIANT = 0x52B30301u,   // + 2 * (class * 6 + entry)
    ROSTERTEXT_RATING_A = 0x52B30401u,
    ROSTERTEXT_RATING_B = 0x52B30501u,
    ROSTERTEXT_RATING_C = 0x52B30601u,
    ROSTERTEXT_SKILL_A = 0x52B30701u,
    ROSTERTEXT_SKILL_B = 0x52B30721u,
    ROSTERTEXT_SKILL_C = 0x52B30741u,
    ROSTERTEXT_STAFF_ROLE = 0x52B30801u,
    ROSTERTEXT_STAFF_LEVEL = 0x52B30821u,
    ROSTERTEXT_CARD_ICON = 0x52B30841u,
    ROSTERTEXT_PAIRED_1 = 0x52B30901u,
    ROSTERTEXT_PAIRED_2 = 0x52B30981u,
    ROSTERTEXT_INJURY = 0x52B30A01u,
    ROSTERTEXT_INJURY_MENU_1 = 0x52B30B01u,
    ROSTERTEXT_INJURY_MENU_2 = 0x52B30C01u,
    ROSTERTEXT_UNKNOWN = 0x52B30D01u,        // any value outside a table
    ROSTERTEXT_STAFF_FULL_NAME = 0x52B30D03u,
    ROSTERTEXT_NUMBER = 0x52B30D05u,
    ROSTERTEXT_INJURY_NAMED = 0x52B30D07u,
    ROSTERTEXT_OPTION_FIXED = 0x52B30D09u,
    ROSTERTEXT_SHORT_ABSENCE = 0x52B30D0Bu,
    ROSTERTEXT_GAMES = 0x52B30D0Du,
    ROSTERTEXT_OUT_FOR_SEASON = 0x52B30D0Fu,
    ROSTERTEXT_DAY_TO_DAY = 0x52B30D11u,
    ROSTERTEXT_WEEKS = 0x52B30D13u,
    ROSTERTEXT_MONTHS = 0x52B30D15u,
};
