/*
 * Turns roster values, player and staff records and injury lengths into text handles or plain
 * strings, and looks names up in the two name tables. Enumerated values become a base id plus
 * twice the index, with a fallback id when out of range; numbers and composed names go through the
 * formatting helpers, and free strings become literal handles. Position names and short staff
 * names are built in static buffers, so a later call can overwrite an earlier result. The table
 * lookups by halving depend on the ordering that Name_CollateLess defines.
 */
#include "common/code/roster/rostertext.h"

#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/standins/online.h"
#include "common/code/menus/menupage.h"
#include "core/strbuf.h"
#include "core/wstr.h"
#include "common/code/roster/seasonqueries.h"

namespace {

// Each position has its own row, so names of different positions can be held at the same time.
// Asking for the same position again rewrites its row.
struct ROSTERTEXT_STATE {
    char16_t positionNames[ROSTER_POSITION_TEXTS][ROSTER_POSITION_NAME_CHARS];
};
ROSTERTEXT_STATE g_text;

}  // namespace

// Consecutive entries lie two ids apart, so position 3 maps to the base plus 6. Positions from
// ROSTER_POSITION_TEXTS upward get the separate no-position text.
TEXT_HANDLE Position_GetText(uint32_t position)
{
    return position < ROSTER_POSITION_TEXTS ? ROSTERTEXT_POSITION + 2u * position : uint32_t{ROSTERTEXT_NO_POSITION};
}

TEXT_HANDLE Position_GetText2(uint32_t position)
{
    return position < ROSTER_POSITION_TEXTS ? ROSTERTEXT_POSITION2 + 2u * position : uint32_t{ROSTERTEXT_NO_POSITION2};
}

// A null player is passed on as ROSTER_POSITION_TEXTS, the first value out of range, so it ends in
// the same fallback as a bad position.
TEXT_HANDLE RosterPlayer_GetPositionText(const PLAYER_RECORD* player)
{
    return Position_GetText(player != nullptr ? uint32_t{player->position} : uint32_t{ROSTER_POSITION_TEXTS});
}

const char16_t* Position_GetNameString(uint32_t position)
{
    // This test must come before the row is picked, because the position indexes the buffer array
    // directly.
    if (position >= ROSTER_POSITION_TEXTS) return u"bad position";
    char16_t* area = g_text.positionNames[position];
    ZQSTRINGBUFFER sb(area, ROSTER_POSITION_NAME_CHARS);
    TEXT_HANDLE h = Position_GetText(position);
    TextHandle_Resolve(&h, &sb);
    // Ends the string in the last cell whatever the resolver wrote, so a text that fills the row
    // still has a terminator.
    area[ROSTER_POSITION_NAME_CHARS - 1] = 0;
    return area;
}

const char16_t* RosterPlayer_GetPositionNameString(const PLAYER_RECORD* player)
{
    return Position_GetNameString(player != nullptr ? uint32_t{player->position} : uint32_t{ROSTER_POSITION_TEXTS});
}

namespace {

// A null string becomes the empty string, so callers can pass optional name fields without a
// check.
TEXT_HANDLE Literal(const char16_t* s)
{
    TEXT_HANDLE h = 0;
    TextHandle_InitFromString(&h, s != nullptr ? s : u"", -1);
    return h;
}

// The index is unsigned, so a negative number cast by a caller becomes very large and yields the
// unknown text. For example, -1 turns into 4294967295, which fails the comparison.
uint32_t Entry(uint32_t base, uint32_t index, uint32_t count)
{
    return index < count ? base + 2u * index : uint32_t{ROSTERTEXT_UNKNOWN};
}

// The argument list holds the addresses of the parameters a and b, so formatting has to finish
// before this function returns. Callers with one number pass 0 for b and a count of 1.
TEXT_HANDLE WithInts(uint32_t format, int32_t a, int32_t b, int32_t count)
{
    TEXT_HANDLE source = format | 1u, out = 0;
    TEXT_ARGLIST<2> args = {{0, count}, {TextArg(&a), TextArg(&b)}};
    TextHandle_MakeFormatted(&out, &source, args);
    return out;
}

// Takes over both handles and releases them, whatever the count, so a caller must not use or
// release them afterwards. The release comes after formatting because the argument list points at
// them.
TEXT_HANDLE WithTexts(uint32_t format, TEXT_HANDLE a, TEXT_HANDLE b, int32_t count)
{
    TEXT_HANDLE source = format | 1u, out = 0;
    TEXT_ARGLIST<2> args = {{0, count}, {TextArg(&a), TextArg(&b)}};
    TextHandle_MakeFormatted(&out, &source, args);
    TextHandle_Release(&a);
    TextHandle_Release(&b);
    return out;
}

// Leading role-variant entries in use per role class.
constexpr uint8_t kVariantsInUse[ROSTER_ROLE_CLASSES] = {3, 3, 4, 2, 3};
static_assert(sizeof(kVariantsInUse) == ROSTER_ROLE_CLASSES);

// One buffer serves all staff, so a short name lasts only until the next one is built.
struct ROSTERTEXT_SHARED {
    char16_t staffShort[ROSTER_STAFF_SHORT_CHARS];
};
ROSTERTEXT_SHARED g_shared;

// Only a to z are folded; 97 becomes 65, for instance. Accented letters pass unchanged and are
// ordered by their code unit.
char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }
bool Skippable(char16_t c) { return c == u'\'' || c == u'-'; }

// Binary search over the half-open range from low to high, which requires the table to be sorted
// as Name_CollateLess orders names. A missing entry or name is treated as an empty string. Null is
// returned for a null name or when nothing matches.
NAME_ENTRY* Halve(NAME_ENTRY* (*get)(int32_t), int32_t count, const char16_t* name)
{
    if (name == nullptr) return nullptr;
    int32_t low = 0, high = count;
    while (low < high) {
        int32_t mid = (low + high) / 2;
        NAME_ENTRY* e = get(mid);
        const char16_t* s = e != nullptr && e->name != nullptr ? e->name : u"";
        // Equality has to be tested first, since Name_CollateLess returns 1 for identical strings
        // and the search would otherwise step past the match.
        if (Str_CompareNatural(s, name) == 0) return e;
        if (Name_CollateLess(s, name)) low = mid + 1;
        else high = mid;
    }
    return nullptr;
}

// Needs no sorted table and ignores case. It returns the table's own string rather than the
// argument, so the caller gets the stored spelling, and the lowest index wins among duplicates.
const char16_t* Linear(NAME_ENTRY* (*get)(int32_t), int32_t count, const char16_t* name)
{
    if (name == nullptr) return nullptr;
    for (int32_t i = 0; i < count; ++i) {
        NAME_ENTRY* e = get(i);
        if (e != nullptr && e->name != nullptr && Str_EqualNoCase(e->name, name)) return e->name;
    }
    return nullptr;
}

}  // namespace

TEXT_HANDLE RosterText_NameField(uint32_t textId, const char16_t* string)
{
    return textId != 0 ? TEXT_HANDLE(textId | 1u) : Literal(string);
}

TEXT_HANDLE RosterTeam_GetNameText1(const TEAM_RECORD* t) { return RosterText_NameField(t->name1Text, t->name1); }
TEXT_HANDLE RosterTeam_GetNameText2(const TEAM_RECORD* t) { return RosterText_NameField(t->name2Text, t->name2); }
TEXT_HANDLE RosterTeam_GetNameText3(const TEAM_RECORD* t) { return RosterText_NameField(t->name3Text, t->name3); }
TEXT_HANDLE NameEntry_GetText(const NAME_ENTRY* e) { return RosterText_NameField(e->word4, e->name); }

// A player with the single-name field set keeps that name in lastName. It is returned here as the
// given name, and the family name function returns an empty string, so joining the two does not
// show it twice.
const char16_t* RosterPlayer_GetGivenNameString(const PLAYER_RECORD* player)
{
    return PlayerRec_GetField(player, PLAYER_FIELD_SINGLE_NAME) ? player->lastName : player->firstName;
}

TEXT_HANDLE RosterPlayer_GetGivenNameText(const PLAYER_RECORD* player)
{
    return Literal(RosterPlayer_GetGivenNameString(player));
}

const char16_t* RosterPlayer_GetFamilyNameString(const PLAYER_RECORD* player)
{
    return PlayerRec_GetField(player, PLAYER_FIELD_SINGLE_NAME) ? u"" : player->lastName;
}

// An alternative name that is null or empty falls back to the last name.
const char16_t* RosterPlayer_GetDisplayNameString(const PLAYER_RECORD* player)
{
    const char16_t* alt = PlayerRec_GetAltName(player);
    return alt != nullptr && alt[0] != 0 ? alt : player->lastName;
}

// Both literal handles are created for this call and released inside WithTexts, so only the result
// is left to the caller.
TEXT_HANDLE Staff_GetFullNameText(const STAFF_RECORD* staff)
{
    return WithTexts(ROSTERTEXT_STAFF_FULL_NAME, Literal(staff->firstName), Literal(staff->lastName), 2);
}

const char16_t* Staff_GetShortNameString(const STAFF_RECORD* staff)
{
    // Without a first name the result is the record's own pointer, not the shared buffer, and it
    // is null if the last name is null.
    if (staff->firstName == nullptr || staff->firstName[0] == 0) return staff->lastName;
    char16_t* buf = g_shared.staffShort;
    buf[0] = staff->firstName[0];
    // Ends the string after the initial, because the appends need a terminated string to extend.
    // "Anna" and "Berg" thus give "A. Berg".
    buf[1] = 0;
    Str_AppendBounded(buf, u". ", ROSTER_STAFF_SHORT_CHARS);
    if (staff->lastName != nullptr) Str_AppendBounded(buf, staff->lastName, ROSTER_STAFF_SHORT_CHARS);
    return buf;
}

// The number sits in the low seven bits, so the mask limits it to 0 to 127 and drops whatever else
// shares the word.
TEXT_HANDLE RosterPlayer_GetNumberText48(const PLAYER_RECORD* p) { return WithInts(ROSTERTEXT_NUMBER, p->word48 & 0x7F, 0, 1); }
TEXT_HANDLE RosterPlayer_GetNumberText184(const PLAYER_RECORD* p)
{
    return WithInts(ROSTERTEXT_NUMBER, p->word184 & 0x7F, 0, 1);
}

uint32_t RoleClass_GetTextId(uint32_t roleClass) { return Entry(ROSTERTEXT_ROLE_CLASS, roleClass, ROSTER_ROLE_CLASSES); }
TEXT_HANDLE RoleClass_GetText(uint32_t roleClass) { return RoleClass_GetTextId(roleClass); }
uint32_t RosterPlayer_GetRoleClassTextId(const PLAYER_RECORD* p) { return RoleClass_GetTextId(p->word32 & 7u); }
TEXT_HANDLE RosterPlayer_GetRoleClassText(const PLAYER_RECORD* p) { return RosterPlayer_GetRoleClassTextId(p); }

// The variant count is zero for an unknown class, which RoleVariant_GetTextId uses to avoid a
// modulo by zero.
int32_t RoleVariant_CountEntries(uint32_t roleClass)
{
    return roleClass < ROSTER_ROLE_CLASSES ? kVariantsInUse[roleClass] : 0;
}

uint32_t RoleVariant_GetTextId(uint32_t roleClass, uint32_t variant)
{
    int32_t n = RoleVariant_CountEntries(roleClass);
    if (n == 0) return ROSTERTEXT_UNKNOWN;
    // Rows are ROSTER_ROLE_VARIANTS entries wide even where fewer are in use, and a variant beyond
    // those in use wraps round. Class 3 has 2 in use, so variant 5 picks 5 % 2 = 1 in its row.
    return ROSTERTEXT_ROLE_VARIANT + 2u * (roleClass * ROSTER_ROLE_VARIANTS + variant % static_cast<uint32_t>(n));
}

uint32_t RosterPlayer_GetRoleVariantTextId(const PLAYER_RECORD* p)
{
    // The class is in the low three bits of word32 and the variant in bits 5 to 7 of the small156
    // element. A value of 0xA0 there gives variant 5.
    return RoleVariant_GetTextId(p->word32 & 7u, (p->small156[4] >> 5) & 7u);
}

TEXT_HANDLE Rating_GetLabelTextA(uint32_t id) { return Entry(ROSTERTEXT_RATING_A, id, ROSTER_RATING_LABELS); }
TEXT_HANDLE Rating_GetLabelTextB(uint32_t id) { return Entry(ROSTERTEXT_RATING_B, id, ROSTER_RATING_LABELS); }
TEXT_HANDLE Rating_GetLabelTextC(uint32_t id) { return Entry(ROSTERTEXT_RATING_C, id, ROSTER_RATING_LABELS); }
TEXT_HANDLE SkillCategory_GetLabelTextA(uint32_t c) { return Entry(ROSTERTEXT_SKILL_A, c, ROSTER_SKILL_CATEGORIES); }
TEXT_HANDLE SkillCategory_GetLabelTextB(uint32_t c) { return Entry(ROSTERTEXT_SKILL_B, c, ROSTER_SKILL_CATEGORIES); }
TEXT_HANDLE SkillCategory_GetLabelTextC(uint32_t c) { return Entry(ROSTERTEXT_SKILL_C, c, ROSTER_SKILL_CATEGORIES); }
TEXT_HANDLE Staff_GetRoleText(uint32_t role) { return Entry(ROSTERTEXT_STAFF_ROLE, role, ROSTER_STAFF_ROLES); }
TEXT_HANDLE Staff_GetLevelText(uint32_t level) { return Entry(ROSTERTEXT_STAFF_LEVEL, level, ROSTER_STAFF_LEVELS); }
TEXT_HANDLE RosterPlayer_GetCardIconText(const PLAYER_RECORD* p) { return Entry(ROSTERTEXT_CARD_ICON, p->word44 & 3u, ROSTER_CARD_ICONS); }
TEXT_HANDLE Roster_GetPairedText1(uint32_t i) { return Entry(ROSTERTEXT_PAIRED_1, i, ROSTER_PAIRED_TEXTS); }
TEXT_HANDLE Roster_GetPairedText2(uint32_t i) { return Entry(ROSTERTEXT_PAIRED_2, i, ROSTER_PAIRED_TEXTS); }

// Zero and below give 0, the values 1 and 2 give 1, and 3 or more gives 2.
int32_t OptionClass_Get(int32_t value) { return value <= 0 ? 0 : (value <= 2 ? 1 : 2); }

TEXT_HANDLE OptionClass_GetText(int32_t value)
{
    int32_t c = OptionClass_Get(value);
    return c == 0 ? TEXT_HANDLE(ROSTERTEXT_OPTION_FIXED) : WithInts(ROSTERTEXT_NUMBER, c, 0, 1);
}

void* Menu_GetFocusedRecord(MENU_PAGE* page)
{
    if (page == nullptr) return nullptr;
    MENU_LIST* list = MenuPage_GetFocusedList(page);
    if (list == nullptr || list->rows <= 0) return nullptr;
    // The row id is taken to be the record's address, so this works only for lists filled that
    // way. The caller has to know which record type the list holds.
    return reinterpret_cast<void*>(static_cast<uintptr_t>(MenuList_GetRowId(list, MenuList_GetCursor(list))));
}

TEXT_HANDLE Injury_GetNameText(uint32_t type) { return Entry(ROSTERTEXT_INJURY, type, ROSTER_INJURY_TYPES); }
TEXT_HANDLE RosterPlayer_GetInjuryNameText(const PLAYER_RECORD* p)
{
    return Injury_GetNameText(static_cast<uint32_t>(SeasonQuery_InjuryType(p)));
}
TEXT_HANDLE RosterPlayer_GetInjuryNameTextFormatted(const PLAYER_RECORD* p)
{
    // Only the first argument counts here; the second is a zero handle that fills the fixed
    // two-argument list.
    return WithTexts(ROSTERTEXT_INJURY_NAMED, RosterPlayer_GetInjuryNameText(p), 0, 1);
}
TEXT_HANDLE InjuryType_GetMenuText(uint32_t type) { return Entry(ROSTERTEXT_INJURY_MENU_1, type, ROSTER_INJURY_TYPES); }
TEXT_HANDLE RosterPlayer_GetInjuryMenuText(const PLAYER_RECORD* p)
{
    return Entry(ROSTERTEXT_INJURY_MENU_2, static_cast<uint32_t>(SeasonQuery_InjuryType(p)), ROSTER_INJURY_TYPES);
}

TEXT_HANDLE Injury_FormatDuration(int32_t days)
{
    if (GameMode_GetType() == ROSTER_ONLINE_LEAGUE) {
        int32_t unit = League_GetDaysPerGameUnit();
        if (unit < 1) unit = 1;  // a league without a unit counts days as games
        // An absence of up to one unit counts as short. Beyond that the result is a number of
        // games: 7 days with a unit of 3 gives 7 / 3 + 1 = 3.
        if (days <= unit) return ROSTERTEXT_SHORT_ABSENCE;
        return WithInts(ROSTERTEXT_GAMES, days / unit + 1, 0, 1);
    }
    // Outside the regular season such a long injury falls through and is given in months, so 251
    // days becomes 8 to 10 months.
    if (days > 250 && GameMode_GetPhase() == ROSTER_PHASE_REGULAR_SEASON) return ROSTERTEXT_OUT_FOR_SEASON;
    if (days < 7) return ROSTERTEXT_DAY_TO_DAY;
    uint32_t format = ROSTERTEXT_WEEKS;
    int32_t w = days / 7, r = days % 7, threshold = 4;
    // From 63 days on, the count switches to 30-day months. The comma chain keeps all four
    // assignments under this one condition.
    if (w >= 9) format = ROSTERTEXT_MONTHS, w = days / 30, r = days % 30, threshold = 15;
    // Results are ranges with even lower ends, apart from this shortest one. In weeks, 17 days is
    // 2 weeks and 3 days, below the threshold of 4, and gives 1 to 2. With 18 days the test fails
    // and the last line gives 2 to 4.
    if (w < 2 || (w == 2 && r < threshold)) return WithInts(format, 1, format == ROSTERTEXT_WEEKS ? 2 : 1, 2);
    // An odd count is placed in the middle of its range, so 23 days, or 3 weeks, gives 2 to 4.
    if (w % 2 != 0) return WithInts(format, w - 1, w + 1, 2);
    return WithInts(format, w, w + 2, 2);
}

TEXT_HANDLE RosterPlayer_FormatInjuryDuration(const PLAYER_RECORD* p) { return Injury_FormatDuration(p->injuryDays); }

// Compares without regard to ASCII case and lets each name skip its first apostrophe or hyphen,
// remembering the step at which that happened. "O'Neal" therefore lines up with "ONeal" letter by
// letter. A second mark in the same name is compared like any other character.
int32_t Name_CollateLess(const char16_t* a, const char16_t* b)
{
    if (a == nullptr) a = u"";
    if (b == nullptr) b = u"";
    int32_t skipA = -1, skipB = -1;
    for (int32_t i = 0;; ++i, ++a, ++b) {
        // Nothing is skipped once the other name has ended, so "O'" still compares as longer than
        // "O".
        if (Skippable(*a) && *b != 0 && skipA < 0) ++a, skipA = i;
        if (Skippable(*b) && *a != 0 && skipB < 0) ++b, skipB = i;
        char16_t ca = Upper(*a), cb = Upper(*b);
        if (ca != cb) return ca < cb ? 1 : 0;
        // When all letters agree, the result is 1 unless both names skipped a mark and the first
        // name did so later. "An-na" against "A-nna" gives 0 and the reverse gives 1.
        if (ca == 0) return skipA < 0 || skipB < 0 || skipA <= skipB ? 1 : 0;
    }
}

NAME_ENTRY* NameTable_FindFirstName(const char16_t* n) { return Halve(Roster_GetFirstName, Roster_GetFirstNameCount(), n); }
NAME_ENTRY* NameTable_FindLastName(const char16_t* n) { return Halve(Roster_GetLastName, Roster_GetLastNameCount(), n); }

// Returns word4 of the matching entry, the word that NameEntry_GetText uses as its text id, or -1
// for a null or unknown name.
int32_t NameTable_GetFirstNameId(const char16_t* name)
{
    NAME_ENTRY* e = NameTable_FindFirstName(name);
    return e != nullptr ? static_cast<int32_t>(e->word4) : -1;
}

int32_t NameTable_GetLastNameId(const char16_t* name)
{
    NAME_ENTRY* e = NameTable_FindLastName(name);
    return e != nullptr ? static_cast<int32_t>(e->word4) : -1;
}

// A null player or name gives -1, the same result as a name that is not in the table.
int32_t Roster_FirstNameSpeechId(const PLAYER_RECORD* player)
{
    return player != nullptr && player->firstName != nullptr ? NameTable_GetFirstNameId(player->firstName) : -1;
}

int32_t Roster_LastNameSpeechId(const PLAYER_RECORD* player)
{
    return player != nullptr && player->lastName != nullptr ? NameTable_GetLastNameId(player->lastName) : -1;
}

const char16_t* NameTable_FindFirstNameString(const char16_t* n)
{
    return Linear(Roster_GetFirstName, Roster_GetFirstNameCount(), n);
}
const char16_t* NameTable_FindLastNameString(const char16_t* n)
{
    return Linear(Roster_GetLastName, Roster_GetLastNameCount(), n);
}

// First names are searched before last names, so a name found in both tables returns the
// first-name spelling.
const char16_t* NameTable_FindString(const char16_t* name)
{
    const char16_t* s = NameTable_FindFirstNameString(name);
    return s != nullptr ? s : NameTable_FindLastNameString(name);
}
