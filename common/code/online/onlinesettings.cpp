/*
 * Keeps the one live set of online match rules and converts rules between three forms: the record
 * of 37 words, the 26-byte block, and the rows of an options screen. A single row table gives each
 * row its kind, field and range, and stepping, reading and clamping all work from it. A block is
 * unpacked without range checks and becomes the live set through the copy-in, which clamps it.
 * Packing narrows each value to its byte on its own. The save request and the pause rule are
 * separate small state shared with other code.
 */
#include "common/code/online/onlinesettings.h"

#include <cmath>
#include <cstring>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/teamrec.h"

namespace {

int32_t Bit(uint32_t flags, uint32_t bit) { return (flags & bit) != 0 ? 1 : 0; }

int32_t g_saveRequested = 0;
// Null until a rule is set; OnlineSettings_MayPause then allows every press.
int32_t (*g_mayPause)(int32_t slot) = nullptr;
float Hundredths(uint8_t value) { return static_cast<float>(value) * 0.01f; }

// Saturates instead of wrapping: 300 becomes 255, where a bare cast would give 44, and -1 becomes
// 0.
uint8_t Byte(int32_t value) { return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value); }
uint8_t ToHundredths(float value)
{
    if (!(value > 0.0f)) return 0;  // also not a number
    // Values from 1 up, infinity included, leave here as 100, so lround only sees products between
    // 0 and 100 and the cast fits a byte; 0.5 gives 50.
    return value >= 1.0f ? 100 : static_cast<uint8_t>(std::lround(value * 100.0f));
}
uint32_t Flag(int32_t value, uint32_t bit) { return value != 0 ? bit : 0u; }

constexpr int32_t kOn = 1;  // the switches reported with bounds 1 and 0
constexpr float kSliderStep = 0.01f;
constexpr float kFoulStep = 0.025f;

constexpr ONLINE_SETTINGS_ROW List(int32_t field, const char* key, int32_t lower, int32_t upper)
{
    return ONLINE_SETTINGS_ROW{key, ONLINE_ROW_LIST, field, upper, lower, 0.0f};
}
constexpr ONLINE_SETTINGS_ROW Switch(int32_t field, const char* key, int32_t startsOn = 0)
{
    // For a switch that starts on, upper is 0 and lower is 1. These bounds are only reported, so
    // do not pass them to ClampInt: with lower 1 and upper 0 it would turn 0 into 1 and 1 into 0.
    return ONLINE_SETTINGS_ROW{key, ONLINE_ROW_SWITCH, field, startsOn ? 0 : 1, startsOn ? 1 : 0, 0.0f};
}
constexpr ONLINE_SETTINGS_ROW Slider(int32_t field, const char* key, float step)
{
    return ONLINE_SETTINGS_ROW{key, ONLINE_ROW_SLIDER, field, 1, 0, step};
}
constexpr ONLINE_SETTINGS_ROW Team(const char* key) { return ONLINE_SETTINGS_ROW{key, ONLINE_ROW_TEAM, 8, 0, 0, 0.0f}; }

// The position in this table is the row number, so the order matters. Two team rows share field 8,
// which puts later rows one ahead of their field: GameSpeed is row 15, field 14. A missing entry
// would leave a zeroed row at the end, which OnlineSettings_Clamp would take for a list of range 0
// to 0, forcing field 0 to 0.
const ONLINE_SETTINGS_ROW kRows[ONLINE_SETTINGS_ROWS] = {
    List(0, "NULL", 1, 2),
    List(1, "NULL", 1, 2),
    List(2, "NULL", 0, 2),
    List(3, "NULL", 0, 1),
    List(4, "Difficulty", 0, 4),
    List(5, "QuarterLength", 1, 12),
    Switch(6, "Fatigue", kOn),
    Switch(7, "Injuries", kOn),
    Team("NULL"),
    Team("NULL"),
    Switch(9, "NULLBOOL"),
    Switch(10, "NULLBOOL"),
    Switch(11, "NULLBOOL"),
    Switch(12, "ClutchFactor"),
    Switch(13, "FreeThrowAssist"),
    Slider(14, "GameSpeed", kSliderStep),
    Slider(15, "FreethrowDifficulty", kSliderStep),
    Switch(16, "ShotClock", kOn),
    Switch(17, "OutOfBounds", kOn),
    Switch(18, "BackcourtViolation", kOn),
    Switch(19, "TenSecsHalfCourt", kOn),
    Switch(20, "ThreeSecsInKey", kOn),
    Switch(21, "FiveSecsBackToBasket", kOn),
    Switch(22, "Goaltending", kOn),
    Switch(23, "IntentionalFoul", kOn),
    List(24, "FoulOut", 0, 6),
    Slider(25, "Charging", kFoulStep),
    Slider(26, "Blocking", kFoulStep),
    Slider(27, "ReachingFoul", kFoulStep),
    Slider(28, "ShootingFoul", kFoulStep),
    Slider(29, "LooseBall", kFoulStep),
    List(30, "NULL", 0, 4),
    List(31, "NULL", 0, 1),
    List(32, "StreetPlayerPool", 0, 2),
    List(33, "StreetGamePoint", 7, 41),
    List(34, "StreetWinBy", 1, 2),
    List(35, "HalfCourtStartingPossession", 0, 3),
    Switch(36, "WinnersOut"),
};

ONLINE_GAME_SETTINGS g_current = [] {
    ONLINE_GAME_SETTINGS s{};
    OnlineSettings_SetDefaults(&s);
    return s;
}();

// Built from fresh defaults, not from g_current, so later changes to the current settings do not
// reach this block by themselves.
ONLINE_MATCH_RECORD g_matchRecord = [] {
    ONLINE_MATCH_RECORD r{};
    ONLINE_GAME_SETTINGS s{};
    OnlineSettings_SetDefaults(&s);
    OnlineSettings_Pack(&r.settings, &s);
    return r;
}();

// The field's word in a settings record (every field but the team pair is one 32-bit word).
int32_t* Word(ONLINE_GAME_SETTINGS* s, int32_t field) { return reinterpret_cast<int32_t*>(s) + field; }
// The field number counts 32-bit words, which holds because the record is exactly 37 words long.
// Only slider rows (fields 14, 15 and 25 to 29) may come through here; the other words hold
// integers or team bytes.
float* Float(ONLINE_GAME_SETTINGS* s, int32_t field) { return reinterpret_cast<float*>(s) + field; }

int32_t ClampInt(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// Read from the roster at each call rather than stored in the table; it is -1 when the roster
// reports no teams.
int32_t TeamUpper() { return Roster_GetTeamCountWithExtra() - 1; }

int32_t StepTeam(int32_t row, int32_t up)
{
    // Both team rows carry field 8, so the row number picks the byte: row 8 the home team, row 9
    // the away team. The reference makes the write below change g_current directly.
    uint8_t& byte = g_current.teams[row - ONLINE_ROW_HOME_TEAM];
    TEAM_RECORD* team = Roster_GetTeam(byte);
    // The picks a user may make (a mask of 0 would leave the row on its team for ever).
    const uint32_t mask = GameSettings_GetUnlockedKindMask();
    TEAM_RECORD* next = up ? TeamList_Next(team, mask) : TeamList_Prev(team, mask);
    const int32_t index = next != nullptr ? Roster_GetTeamIndex(next) : -1;
    // With no next team, or an index that does not fit a byte, the row keeps its team. The result
    // is still 1, which means the row exists, not that its value changed.
    if (index >= 0 && index <= 255) byte = static_cast<uint8_t>(index);
    return 1;
}

int32_t Step(int32_t row, int32_t up)
{
    const ONLINE_SETTINGS_ROW* r = OnlineSettings_GetRow(row);
    if (r == nullptr) return 0;
    switch (r->kind) {
    // Kind codes and row numbers overlap in value: 9 is both the team kind and the away team's
    // row. Compare r->kind only with kind codes.
    case ONLINE_ROW_TEAM: return StepTeam(row, up);
    case ONLINE_ROW_SWITCH: {
        // A switch has two states, so next and previous do the same.
        int32_t* w = Word(&g_current, r->field);
        *w = *w == 0 ? 1 : 0;
        return 1;
    }
    case ONLINE_ROW_SLIDER: {
        float* f = Float(&g_current, r->field);
        const float v = *f;
        // The extra 0.005 absorbs the rounding error that repeated steps build up, so the last
        // step lands exactly on the end. From 0.99 with step 0.01 the test sees 1.005 and stores
        // 1; from 0.98 it sees 0.995 and stores 0.99. Stepping down mirrors this at 0.
        if (up) *f = v + r->step + 0.005f > 1.0f ? 1.0f : v + r->step;
        else *f = v - r->step - 0.005f < 0.0f ? 0.0f : v - r->step;
        return 1;
    }
    default: {
        int32_t* w = Word(&g_current, r->field);
        // The word can be out of range, since OnlineSettings_GetCurrent hands out a writable
        // pointer. Clamping first gives the step a valid start: a quarter length of 0 counts as 1,
        // and next makes it 2. From 12, next wraps to 1.
        const int32_t v = ClampInt(*w, r->lower, r->upper);
        if (up) *w = v >= r->upper ? r->lower : v + 1;
        else *w = v <= r->lower ? r->upper : v - 1;
        return 1;
    }
    }
}

}  // namespace

uint32_t OnlineSettings_PackedFlags(const ONLINE_SETTINGS_PACKED* block)
{
    const uint8_t* f = block->flags;
    // Built byte by byte, so the result does not depend on the machine's byte order. Each byte is
    // widened to unsigned before its shift, which keeps the top byte out of a signed int's sign
    // bit.
    return static_cast<uint32_t>(f[0]) | static_cast<uint32_t>(f[1]) << 8 | static_cast<uint32_t>(f[2]) << 16 |
           static_cast<uint32_t>(f[3]) << 24;
}

void OnlineSettings_RequestSave() { g_saveRequested = 1; }

int32_t OnlineSettings_MayPause(int32_t slot)
{
    // The rule is asked only in an online game; offline, or with no rule set, the press is
    // allowed.
    if (!InputSync_IsOnline() || g_mayPause == nullptr) return 1;
    return g_mayPause(slot) != 0 ? 1 : 0;
}

void OnlineSettings_SetPauseRule(int32_t (*mayPause)(int32_t slot)) { g_mayPause = mayPause; }

int32_t OnlineSettings_TakeSaveRequest()
{
    // Reading also clears, so several requests made before one take count as a single save.
    const int32_t requested = g_saveRequested;
    g_saveRequested = 0;
    return requested;
}

void OnlineSettings_SetDefaults(ONLINE_GAME_SETTINGS* s)
{
    // Fields not named below stay 0: both team bytes, fields 2 and 3, the switches of fields 9 to
    // 11, clutch factor, free throw assist, starting possession and winners out.
    std::memset(s, 0, sizeof(*s));
    s->lists[0] = 1;
    s->lists[1] = 1;
    s->difficulty = 1;
    s->quarterLength = 5;
    s->fatigue = 1;
    s->injuries = 1;
    s->gameSpeed = 0.5f;
    s->freethrowDifficulty = 0.5f;
    for (int32_t& v : s->violations) v = 1;
    s->foulOut = 6;
    for (float& f : s->fouls) f = 0.5f;
    s->lists30[0] = 1;
    s->lists30[1] = 1;
    s->streetPlayerPool = 2;
    s->streetGamePoint = 21;
    s->streetWinBy = 2;
}

// Bytes are taken as they come, without a range check: a slider byte of 255 gives 2.55.
// OnlineSettings_CopyIn brings such values into range.
void OnlineSettings_Unpack(ONLINE_GAME_SETTINGS* s, const ONLINE_SETTINGS_PACKED* b)
{
    const uint32_t flags = OnlineSettings_PackedFlags(b);
    for (int32_t k = 0; k < 4; ++k) s->lists[k] = b->lists[k];
    s->difficulty = b->lists[4];
    s->quarterLength = b->lists[5];
    s->injuries = Bit(flags, ONLINE_FLAG_INJURIES);
    s->fatigue = Bit(flags, ONLINE_FLAG_FATIGUE);
    s->teams[0] = b->teams[0];
    s->teams[1] = b->teams[1];
    // Bits 7 and 8 are crossed against the field order: field 9 is bit 8 and field 10 is bit 7.
    // The three are therefore named one by one, here and in the pack, not looped.
    s->switches[0] = Bit(flags, ONLINE_FLAG_SWITCH9);
    s->switches[1] = Bit(flags, ONLINE_FLAG_SWITCH10);
    s->switches[2] = Bit(flags, ONLINE_FLAG_SWITCH11);
    s->clutchFactor = Bit(flags, ONLINE_FLAG_CLUTCH);
    s->freeThrowAssist = Bit(flags, ONLINE_FLAG_FREE_THROW_ASSIST);
    s->gameSpeed = Hundredths(b->gameSpeed);
    s->freethrowDifficulty = Hundredths(b->freethrowDifficulty);
    // Shifting the first bit by k walks bits 12 to 19 in field order; bit 20 already belongs to
    // winners out.
    for (int32_t k = 0; k < 8; ++k) s->violations[k] = Bit(flags, ONLINE_FLAG_SHOT_CLOCK << k);
    s->foulOut = b->foulOut;
    for (int32_t k = 0; k < 5; ++k) s->fouls[k] = Hundredths(b->fouls[k]);
    s->lists30[0] = b->street[0];
    s->lists30[1] = b->street[1];
    s->streetPlayerPool = b->street[2];
    s->streetGamePoint = b->street[3];
    s->streetWinBy = b->street[4];
    s->halfCourtStartingPossession = b->street[5];
    s->winnersOut = Bit(flags, ONLINE_FLAG_WINNERS_OUT);
}

void OnlineSettings_Pack(ONLINE_SETTINGS_PACKED* b, const ONLINE_GAME_SETTINGS* s)
{
    uint32_t flags = Flag(s->injuries, ONLINE_FLAG_INJURIES) | Flag(s->fatigue, ONLINE_FLAG_FATIGUE) |
                     Flag(s->switches[0], ONLINE_FLAG_SWITCH9) | Flag(s->switches[1], ONLINE_FLAG_SWITCH10) |
                     Flag(s->switches[2], ONLINE_FLAG_SWITCH11) | Flag(s->clutchFactor, ONLINE_FLAG_CLUTCH) |
                     Flag(s->freeThrowAssist, ONLINE_FLAG_FREE_THROW_ASSIST) | Flag(s->winnersOut, ONLINE_FLAG_WINNERS_OUT);
    for (int32_t k = 0; k < 8; ++k) flags |= Flag(s->violations[k], ONLINE_FLAG_SHOT_CLOCK << k);
    std::memset(b, 0, sizeof(*b));
    // Lowest byte first, matching OnlineSettings_PackedFlags. The defaults give 0x000FF006
    // (injuries, fatigue and eight violations), stored as 06 F0 0F 00.
    for (int32_t k = 0; k < 4; ++k) b->flags[k] = static_cast<uint8_t>(flags >> (8 * k));
    for (int32_t k = 0; k < 4; ++k) b->lists[k] = Byte(s->lists[k]);
    b->lists[4] = Byte(s->difficulty);
    b->lists[5] = Byte(s->quarterLength);
    b->teams[0] = s->teams[0];
    b->teams[1] = s->teams[1];
    b->gameSpeed = ToHundredths(s->gameSpeed);
    b->freethrowDifficulty = ToHundredths(s->freethrowDifficulty);
    b->foulOut = Byte(s->foulOut);
    for (int32_t k = 0; k < 5; ++k) b->fouls[k] = ToHundredths(s->fouls[k]);
    b->street[0] = Byte(s->lists30[0]);
    b->street[1] = Byte(s->lists30[1]);
    b->street[2] = Byte(s->streetPlayerPool);
    b->street[3] = Byte(s->streetGamePoint);
    b->street[4] = Byte(s->streetWinBy);
    b->street[5] = Byte(s->halfCourtStartingPossession);
}

void OnlineSettings_Clamp(ONLINE_GAME_SETTINGS* s)
{
    const int32_t teamUpper = TeamUpper();
    for (const ONLINE_SETTINGS_ROW& r : kRows) {
        switch (r.kind) {
        case ONLINE_ROW_TEAM:
            // Each of the two team rows checks both bytes; the second pass changes nothing. An
            // empty roster sends both to 0.
            for (uint8_t& t : s->teams) {
                if (teamUpper < 0 || t > teamUpper) t = 0;
            }
            break;
        case ONLINE_ROW_SWITCH: *Word(s, r.field) = *Word(s, r.field) != 0 ? 1 : 0; break;
        case ONLINE_ROW_SLIDER: {
            float* f = Float(s, r.field);
            *f = !(*f > 0.0f) ? 0.0f : *f > 1.0f ? 1.0f : *f;
            break;
        }
        default: *Word(s, r.field) = ClampInt(*Word(s, r.field), r.lower, r.upper); break;
        }
    }
}

ONLINE_GAME_SETTINGS* OnlineSettings_GetCurrent() { return &g_current; }

void OnlineSettings_CopyOut(ONLINE_GAME_SETTINGS* destination)
{
    if (destination != nullptr) *destination = g_current;
}

void OnlineSettings_CopyIn(const ONLINE_GAME_SETTINGS* source)
{
    if (source == nullptr) return;
    g_current = *source;
    // Clamps the copy, so the caller's record stays as it was.
    OnlineSettings_Clamp(&g_current);
}

void OnlineSettings_SetHomeTeam(int32_t team) { g_current.teams[0] = static_cast<uint8_t>(team & 0xFF); }

int32_t OnlineGameSettings_ClearFlags(MENU_CONTROLLER*, MENU_ENTRY_STATE*)
{
    if (g_current.lists[2] != 0) {
        for (int32_t& v : g_current.switches) v = 0;
    }
    return 1;
}

ONLINE_MATCH_RECORD* OnlineSettings_GetMatchRecord() { return &g_matchRecord; }

const ONLINE_SETTINGS_ROW* OnlineSettings_GetRow(int32_t row)
{
    return row >= 0 && row < ONLINE_SETTINGS_ROWS ? &kRows[row] : nullptr;
}

float OnlineSettings_RowUpper(int32_t row)
{
    const ONLINE_SETTINGS_ROW* r = OnlineSettings_GetRow(row);
    if (r == nullptr) return 0.0f;
    // Team rows hold 0 as upper in the table, so their bound comes from the roster at the time of
    // the call.
    return static_cast<float>(r->kind == ONLINE_ROW_TEAM ? TeamUpper() : r->upper);
}

float OnlineSettings_RowLower(int32_t row)
{
    const ONLINE_SETTINGS_ROW* r = OnlineSettings_GetRow(row);
    return r != nullptr ? static_cast<float>(r->lower) : 0.0f;
}

float OnlineSettings_RowGet(int32_t row)
{
    const ONLINE_SETTINGS_ROW* r = OnlineSettings_GetRow(row);
    if (r == nullptr) return 0.0f;
    switch (r->kind) {
    case ONLINE_ROW_TEAM: return static_cast<float>(g_current.teams[row - ONLINE_ROW_HOME_TEAM]);
    case ONLINE_ROW_SLIDER: return *Float(&g_current, r->field);
    default: return static_cast<float>(*Word(&g_current, r->field));
    }
}

int32_t OnlineSettings_RowNext(int32_t row) { return Step(row, 1); }
int32_t OnlineSettings_RowPrevious(int32_t row) { return Step(row, 0); }
