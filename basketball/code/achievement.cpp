/*
 * Tests a fixed table of statistic conditions for the controller profiles when an event arrives,
 * and records what was earned in two stages. Achievement_OnEvent runs Achievement_Check per input
 * slot; a row whose conditions hold goes through Achievement_Mark into the shared g_ach.pending,
 * and Achievement_Flush later copies the marks into the profile with Earn. Flushing does not
 * clear, so a caller that is done with the marks must flush first and clear afterwards. The direct
 * unlocks near the end skip the marks and write to the profile at once.
 */
#include "basketball/code/achievement.h"
#include "common/code/shell/gamequeries.h"

#include "basketball/code/statstore.h"
#include "common/code/menus/popup.h"

#include <cmath>
#include <cstring>

#include "common/code/online/inputsync.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/userslot.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/gamedata.h"
#include "common/code/replay/replayrecorder.h"

namespace {

// A game team's roster id; no team has none.
int32_t TeamId(const TEAM_RECORD* team) { return team != nullptr ? team->teamId : -1; }

// CMP_EQUAL is the default branch in Holds, so a new comparator needs a case of its own there or
// it is compared as equal.
enum COMPARATOR : int32_t { CMP_AT_LEAST, CMP_AT_MOST, CMP_EQUAL };
enum GETTER : int32_t { GET_NONE, GET_OWN, GET_OPPONENT, GET_DIFFERENCE, GET_LATE, GET_PLAYER, GET_SETTINGS, GET_TEAM_PLAYS };

struct CONDITION {
    int32_t comparator;
    int32_t getter;
    int32_t argA;  // roster id, settings value or team id
    int32_t argB;  // statistic number
    float threshold;
};

// A row is a candidate when its mask shares a bit with the event, and is earned when its first
// count conditions all hold. A row with mask 0x1C is therefore tested on the events 0x04, 0x08 and
// 0x10 alike.
struct ACHIEVEMENT_RECORD {
    uint32_t mask;
    // With a count of 0 the conditions hold trivially. The last six rows still cannot be earned by
    // an event, because their only mask bit is 0x01 and Achievement_Check rejects events that
    // carry it.
    int32_t count;
    CONDITION conditions[4];
};

constexpr int32_t kInputSlots = 14;

#define OWN(stat, cmp, v) {cmp, GET_OWN, 0, stat, v}
#define OPP(stat, cmp, v) {cmp, GET_OPPONENT, 0, stat, v}
#define DIFF(stat, v) {CMP_AT_LEAST, GET_DIFFERENCE, 0, stat, v}
// Sums periods 1 to 3 as opponent minus own, so a positive value means the profile's team was
// behind. Deficits of 5, 4 and 1 give 10 and meet LATE(29, 10); DIFF(29, 1) in the same row then
// asks that the team leads at the event.
#define LATE(stat, v) {CMP_AT_LEAST, GET_LATE, 0, stat, v}
#define PLAYER(id, stat, v) {CMP_AT_LEAST, GET_PLAYER, id, stat, v}
#define SETTING(a) {CMP_EQUAL, GET_SETTINGS, a, 0, 1.0f}
// Value gives 1 or 0 for this getter and for SETTING, hence the equality with 1.0f. Two PLAYS
// conditions in a row need both teams in the game, whichever is at home and whichever the profile
// plays for.
#define PLAYS(team) {CMP_EQUAL, GET_TEAM_PLAYS, team, 0, 1.0f}

// mask, condition count, conditions; one row an achievement.
constexpr ACHIEVEMENT_RECORD kTable[ACHIEVEMENT_COUNT] = {
    {0x10, 1, {OWN(16, CMP_AT_LEAST, 30)}},
    {0x20, 1, {OWN(14, CMP_AT_LEAST, 10)}},
    {0x40, 1, {OWN(13, CMP_AT_LEAST, 15)}},
    {0x02, 1, {DIFF(30, 7)}},
    {0x04, 1, {OWN(7, CMP_AT_LEAST, 15)}},
    {0x02, 1, {OPP(26, CMP_AT_MOST, 0.4f)}},
    {0x02, 2, {OWN(4, CMP_AT_LEAST, 40), OWN(26, CMP_AT_LEAST, 0.55f)}},
    {0x04, 1, {OWN(23, CMP_AT_LEAST, 15)}},
    {0x04, 1, {OWN(45, CMP_AT_LEAST, 40)}},
    {0x04, 1, {OWN(21, CMP_AT_LEAST, 60)}},
    {0x02, 2, {OWN(16, CMP_AT_LEAST, 20), OWN(17, CMP_AT_MOST, 5)}},
    {0x68, 3, {OWN(11, CMP_AT_LEAST, 10), OWN(13, CMP_AT_LEAST, 5), OWN(14, CMP_AT_LEAST, 5)}},
    {0x02, 2, {DIFF(29, 1), LATE(29, 10)}},
    {0x02, 2, {OWN(7, CMP_AT_LEAST, 10), OWN(28, CMP_AT_LEAST, 0.45f)}},
    {0x02, 2, {OWN(2, CMP_AT_LEAST, 15), OWN(25, CMP_AT_LEAST, 0.85f)}},
    {0x60, 2, {OWN(14, CMP_AT_LEAST, 10), OWN(13, CMP_AT_LEAST, 10)}},
    {0x02, 4, {SETTING(2), PLAYS(5), PLAYS(15), DIFF(29, 1)}},
    {0x02, 4, {SETTING(2), PLAYS(25), PLAYS(26), DIFF(29, 1)}},
    {0x02, 4, {SETTING(2), PLAYS(4), PLAYS(2), DIFF(29, 1)}},
    {0x02, 4, {SETTING(2), PLAYS(26), PLAYS(17), DIFF(29, 1)}},
    {0x02, 4, {SETTING(2), PLAYS(15), PLAYS(6), DIFF(29, 1)}},
    {0x02, 4, {SETTING(2), PLAYS(7), PLAYS(30), DIFF(29, 1)}},
    {0x1C, 3, {PLAYER(1013, 29, 35), PLAYER(1013, 30, 9), PLAYER(1013, 16, 9)}},
    {0x1C, 3, {PLAYER(1017, 29, 26), PLAYER(1017, 30, 5), PLAYER(1017, 16, 7)}},
    {0x1C, 3, {PLAYER(195, 29, 40), PLAYER(195, 30, 5), PLAYER(195, 16, 5)}},
    {0x54, 3, {PLAYER(5, 29, 30), PLAYER(5, 16, 8), PLAYER(5, 13, 3)}},
    {0x14, 2, {PLAYER(358, 29, 20), PLAYER(358, 16, 15)}},
    {0x2C, 3, {PLAYER(1150, 29, 20), PLAYER(1150, 30, 15), PLAYER(1150, 14, 3)}},
    {0x44, 3, {PLAYER(821, 29, 35), PLAYER(821, 13, 3), PLAYER(821, 7, 5)}},
    {0x0C, 2, {PLAYER(1015, 29, 40), PLAYER(1015, 30, 8)}},
    {0x54, 3, {PLAYER(1259, 29, 20), PLAYER(1259, 16, 10), PLAYER(1259, 13, 3)}},
    {0x1C, 3, {PLAYER(365, 29, 20), PLAYER(365, 30, 13), PLAYER(365, 16, 5)}},
    {0x2C, 3, {PLAYER(901, 29, 30), PLAYER(901, 30, 12), PLAYER(901, 14, 4)}},
    {0x2C, 3, {PLAYER(1016, 29, 30), PLAYER(1016, 30, 10), PLAYER(1016, 14, 2)}},
    {0x01, 0, {}}, {0x01, 0, {}}, {0x01, 0, {}}, {0x01, 0, {}}, {0x01, 0, {}}, {0x01, 0, {}},
};
static_assert(sizeof(kTable) / sizeof(kTable[0]) == ACHIEVEMENT_COUNT);

#undef OWN
#undef OPP
#undef DIFF
#undef LATE
#undef PLAYER
#undef SETTING
#undef PLAYS

constexpr uint32_t kTextDisabled = 0x94C72499u;

struct ACHIEVEMENT_STATE {
    // Indexed by pad, not by profile: a mark goes to whichever profile sits in that pad's slot
    // when it is flushed, so marks must be cleared before a pad changes hands.
    int32_t pending[ACHIEVEMENT_PADS][ACHIEVEMENT_COUNT];
    // Consulted at game end and by Achievement_FlushForScreen; marks are collected whether it is
    // set or not.
    int32_t enabled;
};

ACHIEVEMENT_STATE g_ach;

void ClearAll() { std::memset(g_ach.pending, 0, sizeof g_ach.pending); }

// Compares by pointer with the home team, so anything that is not the home team yields the home
// team.
TEAM_RECORD* OtherTeam(const TEAM_RECORD* team)
{
    TEAM_RECORD* home = GameQuery_GetHomeTeam();
    return team == home ? GameQuery_GetAwayTeam() : home;
}

float Value(const CONDITION& c, const PROFILE_SLOT*, TEAM_RECORD* team)
{
    switch (c.getter) {
    case GET_OWN: return StatStore_GetTeamStat(team, c.argB, 0);
    case GET_OPPONENT: return StatStore_GetTeamStat(OtherTeam(team), c.argB, 0);
    // Own minus opponent: 48 against 41 gives 7, which is just enough for DIFF(30, 7).
    case GET_DIFFERENCE: return StatStore_GetTeamStat(team, c.argB, 0) - StatStore_GetTeamStat(OtherTeam(team), c.argB, 0);
    case GET_LATE: {
        float sum = 0.0f;
        for (int32_t period = 1; period <= 3; ++period)
            sum += StatStore_GetTeamStat(OtherTeam(team), c.argB, period) - StatStore_GetTeamStat(team, c.argB, period);
        return sum;
    }
    // Searches only the team the profile plays for, so the named player does not count when he is
    // on the opposing side.
    case GET_PLAYER: {
        bool home = team == GameQuery_GetHomeTeam();
        // Bounded: a game team holds a few dozen players at most.
        PLAYER_RECORD* p = home ? Game_GetHomeFirstPlayer() : Game_GetAwayFirstPlayer();
        for (int32_t n = 0; p != nullptr && n < 64; ++n, p = home ? Game_GetHomeNextPlayer(p) : Game_GetAwayNextPlayer(p))
            if (p->playerId == c.argA) return StatStore_GetPlayerStat(p, c.argB, 0);
        // The lowest float, so the at-least conditions of the table fail when the player is not on
        // the team.
        return -3.4028235e38f;
    }
    case GET_SETTINGS: return GameSettings_GetDifficulty() == c.argA ? 1.0f : 0.0f;
    case GET_TEAM_PLAYS:
        // A missing team has id -1, which matches no team id in the table.
        return TeamId(GameQuery_GetHomeTeam()) == c.argA || TeamId(GameQuery_GetAwayTeam()) == c.argA ? 1.0f : 0.0f;
    default: return 0.0f;
    }
}

bool Holds(const CONDITION& c, float v)
{
    switch (c.comparator) {
    case CMP_AT_LEAST: return v >= c.threshold;
    case CMP_AT_MOST: return v <= c.threshold;
    default: return std::fabs(v - c.threshold) < 0.0001f;
    }
}

// Does nothing while a game is loaded: a flush during a game changes the profile but leaves its
// user slot alone.
void QueueProfileSave(int32_t pad)
{
    if (!GameQuery_IsLoaded()) UserSlot_Activate(UserSlot_FromPort(pad));
}

// Writes an achievement into the profile; a new one raises the profile's notice flag, which the
// trophy room reads and clears.
void Earn(PROFILE_SLOT* p, int32_t i)
{
    // Makes a repeated flush harmless: a mark still pending after its achievement was written
    // raises no second notice.
    if (Profile_GetAchievement(p, i)) return;
    Profile_SetAchievement(p, i, 1);
    // Reads the value back, so the notice goes up only if the profile kept the achievement.
    if (Profile_GetAchievement(p, i)) Profile_SetField(p, PROFILE_FIELD_ACH_NOTICE, 1);
}

// Ids advance by 2 per achievement: index 5 from base 0x5C3A0001 gives 0x5C3A000B. An index
// outside 0 to 39 leaves the handle 0.
TEXT_HANDLE* TextOf(TEXT_HANDLE* out, uint32_t base, int32_t i)
{
    *out = 0;
    if (i >= 0 && i < ACHIEVEMENT_COUNT) TextHandle_SetStaticId(out, base + 2u * static_cast<uint32_t>(i));
    return out;
}

}  // namespace

void Achievement_Init()
{
    ClearAll();
    g_ach.enabled = 1;
}

void Achievement_Enable()
{
    g_ach.enabled = 1;
    ClearAll();
}

// Drops the marks gathered so far, so they cannot be written later if achievements are enabled
// again.
void Achievement_Disable()
{
    g_ach.enabled = 0;
    ClearAll();
}

int32_t Achievement_IsEnabled() { return g_ach.enabled; }

void Achievement_ClearPad(int32_t pad)
{
    if (pad >= 0 && pad < ACHIEVEMENT_PADS) std::memset(g_ach.pending[pad], 0, sizeof g_ach.pending[pad]);
}

void ControllerFlags_Reset()
{
    for (int32_t pad = 0; pad < ACHIEVEMENT_PADS; ++pad) Achievement_ClearPad(pad);
}

int32_t Achievement_IsPending(int32_t pad, int32_t i)
{
    return pad >= 0 && pad < ACHIEVEMENT_PADS && i >= 0 && i < ACHIEVEMENT_COUNT ? g_ach.pending[pad][i] : 0;
}

void Achievement_OnEvent(uint32_t mask)
{
    for (int32_t slot = 0; slot < kInputSlots; ++slot) {
        PROFILE_SLOT* p = GameSettings_GetControllerProfile(slot);
        if (p != nullptr) Achievement_Check(p, mask);
    }
    if (mask >= 0x04 && mask <= 0x40) {
        Achievement_FlushAndSave();
    } else if ((mask == ACHIEVEMENT_EVENT_GAME_END || mask == ACHIEVEMENT_EVENT_GAME_END2) && GameQuery_IsLoaded() && g_ach.enabled) {
        // The marks stay set here, so Achievement_IsPending still reports them until they are
        // cleared. No table row carries 0x100, so that event adds no marks and only writes those
        // already waiting.
        for (int32_t pad = 0; pad < ACHIEVEMENT_PADS; ++pad) Achievement_Flush(pad);
    }
}

// The first controller slot holding the profile decides. Side 0 means no team, 1 the home team,
// and other values the away team.
TEAM_RECORD* Achievement_TeamOfProfile(const PROFILE_SLOT* profile)
{
    if (profile == nullptr || !GameQuery_IsLoaded()) return nullptr;
    for (int32_t slot = 0; slot < kInputSlots; ++slot) {
        if (GameSettings_GetControllerProfile(slot) != profile) continue;
        int32_t side = GameSettings_GetControllerSide(slot);
        if (side == 0) return nullptr;
        return side == 1 ? GameQuery_GetHomeTeam() : GameQuery_GetAwayTeam();
    }
    return nullptr;
}

void Achievement_Check(PROFILE_SLOT* profile, uint32_t mask)
{
    if (profile == nullptr || (mask & (ACHIEVEMENT_EVENT_IGNORED | ACHIEVEMENT_EVENT_IGNORED2)) != 0) return;
    int32_t type = GameSettings_GetGameType();
    bool recorded = type == 0 || type == 1 || type == 2 || type == 3 || type == 5 || type == 6;
    if (!Replay_IsSavedReplayPlaying() && !recorded) return;
    for (int32_t i = 0; i < ACHIEVEMENT_COUNT; ++i) {
        const ACHIEVEMENT_RECORD& r = kTable[i];
        if (Profile_GetAchievement(profile, i) || (r.mask & mask) == 0) continue;
        bool all = true;
        for (int32_t k = 0; k < r.count && all; ++k) {
            TEAM_RECORD* team = Achievement_TeamOfProfile(profile);
            // A profile without a team fails here, so a row with conditions can be earned only in
            // a loaded game.
            if (team == nullptr) {
                all = false;
                break;
            }
            all = Holds(r.conditions[k], Value(r.conditions[k], profile, team));
        }
        if (all) Achievement_Mark(profile, i);
    }
}

// Finds the pad the mark belongs to. Outside a game that is the profile's own slot index; in a
// game the profile is traced through its controller slot to a pad, and if that slot is inactive
// nothing is marked.
void Achievement_Mark(PROFILE_SLOT* profile, int32_t i)
{
    if (profile == nullptr || i < 0 || i >= ACHIEVEMENT_COUNT) return;
    int32_t pad = -1;
    if (!GameQuery_IsLoaded()) {
        pad = Profile_GetSlotIndex(profile);
    } else {
        for (int32_t slot = 0; slot < kInputSlots && pad < 0; ++slot) {
            if (GameSettings_GetControllerProfile(slot) != profile) continue;
            if (!InputSync_IsSlotActive(slot)) break;
            pad = InputSync_GetSlotPad(slot);
        }
    }
    if (pad < 0 || pad >= ACHIEVEMENT_PADS) return;
    g_ach.pending[pad][i] = 1;
}

void Achievement_Flush(int32_t pad)
{
    if (pad < 0 || pad >= ACHIEVEMENT_PADS) return;
    // The pad number doubles as the profile slot number, which matches the index Achievement_Mark
    // uses outside a game.
    PROFILE_SLOT* p = Profile_GetSlot(pad);
    if (p == nullptr) return;
    for (int32_t i = 0; i < ACHIEVEMENT_COUNT; ++i)
        if (g_ach.pending[pad][i]) Earn(p, i);
}

void Achievement_FlushAndSave()
{
    for (int32_t pad = 0; pad < ACHIEVEMENT_PADS; ++pad) {
        // Must come before the clear, or the marks would be lost unwritten.
        Achievement_Flush(pad);
        QueueProfileSave(pad);
        Achievement_ClearPad(pad);
    }
}

// Writes the marks of the active input slots, or shows a message instead when a game is loaded and
// achievements are disabled. Both ways end by dropping the marks of all pads, so in the disabled
// case they are lost, not postponed.
void Achievement_FlushForScreen(MENU_CONTROLLER* menu)
{
    if (g_ach.enabled || !GameQuery_IsLoaded()) {
        for (int32_t slot = 0; slot < kInputSlots; ++slot) {
            if (!InputSync_IsSlotActive(slot)) continue;
            int32_t pad = InputSync_GetSlotPad(slot);
            if (pad < 0 || pad >= ACHIEVEMENT_PADS) continue;
            Achievement_Flush(pad);
            QueueProfileSave(pad);
        }
    } else {
        TEXT_HANDLE text = 0;
        TextHandle_SetStaticId(&text, kTextDisabled);
        Popup_ShowMessage(menu, text, -1);
    }
    ClearAll();
}

// Writes without a pending mark, so no pad or later flush is involved. The result is 1 even if the
// achievement was already held.
int32_t Achievement_UnlockDirect(PROFILE_SLOT* profile, int32_t i, int32_t save)
{
    if (profile != nullptr) Earn(profile, i);
    if (!GameQuery_IsLoaded() && save) {
        int32_t slot = Profile_GetSlotIndex(profile);
        UserSlot_Activate(UserSlot_FromPort(slot));
    }
    return 1;
}

// Levels 0 to 5 map to the directly awarded indices 34 to 39, so level 3 unlocks 37. One already
// held is skipped, which also avoids activating the user slot again.
void Achievement_UnlockLevel(PROFILE_SLOT* profile, int32_t level, int32_t save)
{
    if (level < 0 || level > 5) return;
    int32_t i = ACHIEVEMENT_DIRECT_FIRST + level;
    if (!Profile_GetAchievement(profile, i)) Achievement_UnlockDirect(profile, i, save);
}

int32_t Achievement_HasAll(const PROFILE_SLOT* profile) { return Profile_CountAchievements(profile) == ACHIEVEMENT_COUNT; }
int32_t Achievement_GetCount() { return ACHIEVEMENT_COUNT; }
int32_t Achievement_GetLevel2Count() { return ACHIEVEMENT_LEVEL2_COUNT; }
TEXT_HANDLE* Achievement_GetName(TEXT_HANDLE* out, int32_t i) { return TextOf(out, ACHIEVEMENT_TEXT_NAME_FIRST, i); }
TEXT_HANDLE* Achievement_GetTitle(TEXT_HANDLE* out, int32_t i) { return TextOf(out, ACHIEVEMENT_TEXT_TITLE_FIRST, i); }
TEXT_HANDLE* Achievement_GetDescription(TEXT_HANDLE* out, int32_t i) { return TextOf(out, ACHIEVEMENT_TEXT_DESCRIPTION_FIRST, i); }
