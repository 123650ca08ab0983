/*
 * Keeps which defensive set each team plays and who guards whom, and runs the set's behaviour
 * through a table of callbacks. Defense_SetSet is the way from one set to the next: it runs the
 * old set's exit, clears the shared state, settles which set the game mode allows and runs the new
 * set's enter. After that Defense_UpdateTeam drives the set's update each frame, and
 * Defense_ComputeSpot asks it where a defender should stand. Matchups have two layers: position
 * matchups come from the coach's order or the default, and live matchups are copied from them and
 * may then change during play. Team records are kept per side, but the defender and attacker
 * states and the current set's flags exist once and are shared by both teams.
 */
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/gametimer.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

#include "basketball/code/ai/pressdefence.h"
#include "basketball/code/gamedata.h"
#include "common/code/shell/gamequeries.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/defencehelp.h"
#include "basketball/code/ai/defencespot.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/lockon.h"
#include "basketball/code/ai/mandefence.h"
#include "basketball/code/ai/stealattempt.h"
#include "basketball/code/ai/teamplay_local.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/transitiondefence.h"
#include "basketball/code/ai/trapdefence.h"
#include "basketball/code/ai/zonedefence.h"
#include "common/code/helpers/helpers.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/doubleteam.h"
#include "basketball/code/ai/gameplayer.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/drill.h"

using namespace teamplay;

namespace {

struct DEFENCE_BLOCK {
    // Indexed by SideOf: 0 home, 1 away. These records survive a change of set, while the single
    // state below is wiped by each one.
    TEAM_DEFENSE teams[2];
    DEFENSE_STATE state;
    float pressEnd[2];  // each team's press-end time: the largest float while it presses
};

DEFENCE_BLOCK g_def;

// Text ids of the sets' names and menu names, one of each a row; static text ids are odd, so the
// rows step by two (ids one apart would fold pairs of rows onto one text).
constexpr int32_t SetNameText(int32_t set) { return 0x0D01 + 2 * set; }
// Set 12, for example, has name id 0x0D01 + 24 = 0x0D19 and menu id 0x0D81 + 24 = 0x0D99.
constexpr int32_t SetMenuText(int32_t set) { return 0x0D81 + 2 * set; }

// The traps play man to man, their defenders kept in the press lanes.
void TrapSpot(GUARD_TARGET* out, COURT_ACTOR* defender, COURT_ACTOR* attacker)
{
    // The man-to-man spot has to be computed first, since the lane step below adjusts the position
    // it leaves in out.
    ManDefense_Spot(out, defender, attacker);
    if (out == nullptr || attacker == nullptr) return;
    VECTOR4 target{};
    Actor_GetFloorPosition(attacker, &target);
    Press_KeepInLane(&out->position, &target, defender);
}

// Adapters to the table's callback signatures: the zone start takes no extent and the zone clear
// takes no team, so both are dropped here.
void ZoneEnter(TEAM_AI_RECORD* team, int32_t) { Zone_Start(team); }
void ZoneExit(TEAM_AI_RECORD*) { Zone_Clear(); }

// Filler for set numbers with no behaviour. Its null callbacks are skipped by SetEnter, SetExit
// and the frame update, and Defense_ComputeSpot falls back to the standard spot.
#define SET_NONE(i) {u"None", SetNameText(i), 0, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0}
#define SET_ZONE(i, name, flags) \
    {name, SetNameText(i), SetMenuText(i), ZoneEnter, Zone_Update, ZoneExit, Zone_ComputeSpot, nullptr, 0, flags}

// name, text id, menu text id, enter, update, exit, spot, query, extent, flags
const DEFENSE_SET kSets[DEFENSE_SET_COUNT] = {
    SET_NONE(0),
    {u"Man to Man", SetNameText(1), SetMenuText(1), ManDefense_Enter, ManDefense_Update, nullptr, ManDefense_Spot, nullptr, 0, 0x02},
    SET_ZONE(2, u"2-3 Zone", 0x07),
    SET_NONE(3),
    SET_ZONE(4, u"3-2 Zone", 0x07),
    SET_NONE(5),
    SET_ZONE(6, u"1-3-1 Zone", 0x07),
    SET_NONE(7),
    SET_ZONE(8, u"Box and 1 Zone", 0x87),
    SET_NONE(9),
    SET_NONE(10),
    SET_NONE(11),
    {u"Halfcourt Press", SetNameText(12), SetMenuText(12), Press_Setup, ManDefense_Update, nullptr, ManDefense_Spot, nullptr, 1, 0x02},
    {u"3/4 Court Press", SetNameText(13), SetMenuText(13), Press_Setup, Press_Update, nullptr, Press_Assign, nullptr, 2, 0x12},
    {u"Fullcourt Press", SetNameText(14), SetMenuText(14), Press_Setup, Press_Update, nullptr, Press_Assign, nullptr, 3, 0x12},
    {u"Halfcourt Trap", SetNameText(15), SetMenuText(15), TrapDefense_Enter, TrapDefense_UpdateHalfCourt, TrapDefense_Exit, TrapSpot, nullptr, 1, 0x0B},
    {u"3/4 Court Trap", SetNameText(16), SetMenuText(16), TrapDefense_Enter, TrapDefense_UpdateThreeQuarter, TrapDefense_Exit, TrapSpot, nullptr, 2, 0x1B},
    {u"Fullcourt Trap", SetNameText(17), SetMenuText(17), TrapDefense_Enter, TrapDefense_UpdateFullCourt, TrapDefense_Exit, TrapSpot, nullptr, 3, 0x1B},
    SET_NONE(18),
    SET_NONE(19),
    SET_NONE(20),
    {u"Transition", SetNameText(21), 0, TransitionDefense_Enter, TransitionDefense_Update, nullptr, TransitionDefense_Spot, nullptr, 0, 0x40},
    {u"Practice", SetNameText(22), 0, nullptr, nullptr, nullptr, Defense_StandardSpot, nullptr, 0, 0},
    {u"21", SetNameText(23), 0, StreetDefense_Enter, StreetDefense_Update, nullptr, StreetDefense_Spot, nullptr, 0, 0},
};
static_assert(sizeof(kSets) / sizeof(kSets[0]) == DEFENSE_SET_COUNT);

#undef SET_NONE
#undef SET_ZONE

// Two-way test: whatever is not the away record counts as side 0. Use SideOfTeam where an unknown
// team has to be told apart.
int32_t SideOf(const TEAM_AI_RECORD* team) { return team == TeamAI_GetAwayRecord() ? 1 : 0; }

// Null comes back only for a null team, so callers check the result once instead of checking the
// team as well.
TEAM_DEFENSE* Rec(const TEAM_AI_RECORD* team) { return team != nullptr ? &g_def.teams[SideOf(team)] : nullptr; }

// The slot of a position id, or -1.
int32_t Slot(const COURT_ACTOR* player)
{
    // Position ids count from 1 and arrays from 0: id 3 gives slot 2, and an id outside 1 to
    // DEFENSE_POSITIONS gives -1, which callers must test before indexing.
    const int32_t id = Id(player);
    return id >= 1 && id <= DEFENSE_POSITIONS ? id - 1 : -1;
}

// Copies the set's flags and extent into the shared state before the enter callback runs, so the
// callback already sees them. A press also marks its side's end time as FLT_MAX, meaning still
// pressing, until SetExit writes the real time.
void SetEnter(int32_t set, TEAM_AI_RECORD* team)
{
    const DEFENSE_SET* s = DefenseSet_Get(set);
    g_def.state.setFlags = s->flags;
    g_def.state.setExtent = s->extent;
    if (s->enter != nullptr) s->enter(team, s->extent);
    if ((s->flags & DEFSET_FLAG_PRESS) != 0 && team != nullptr) g_def.pressEnd[SideOf(team)] = FLT_MAX;
}

void SetExit(int32_t set, TEAM_AI_RECORD* team)
{
    const DEFENSE_SET* s = DefenseSet_Get(set);
    if (s->exit != nullptr) s->exit(team);
    if ((s->flags & DEFSET_FLAG_PRESS) != 0 && team != nullptr) g_def.pressEnd[SideOf(team)] = Gameplay_GetTime();
}

// Counts how often the opponents bring the ball out of their backcourt against this team, and how
// many of those trips had the holder's state bit 0x4 set while still in the back half. Needs to
// run each frame, because it works by remembering the half seen last.
void UpdateBackcourtCrossings(TEAM_AI_RECORD* team)
{
    COURT_ACTOR* holder = Holder();
    TEAM_DEFENSE* r = Rec(team);
    if (holder == nullptr || r == nullptr || holder->team != team->opponent) return;
    const int32_t dir = Direction(holder->team);
    const float z = Pos(holder).z;
    // The sign of z is read against the holder's attacking direction. With direction 1, z = -10 is
    // backcourt and z = 0 already front; with direction -1, z = 0 is still backcourt.
    const bool front = dir > 0 ? z >= 0.0f : z < 0.0f;
    if (front) {
        // Clearing the mark makes one trip count once: later frames in the front half find it at
        // 0, and only a return to the backcourt arms it again.
        if (r->inBackcourt) {
            ++r->backcourtCrossings;
            r->inBackcourt = 0;
        }
        if (r->sprintSeen) {
            ++r->sprintCrossings;
            r->sprintSeen = 0;
        }
    } else {
        r->inBackcourt = 1;
        if (holder->control != nullptr && (holder->control->stateBits & 0x4u) != 0) r->sprintSeen = 1;
    }
}

}  // namespace

// ---- The set table ----

const DEFENSE_SET* DefenseSet_Get(int32_t set) { return set >= 0 && set < DEFENSE_SET_COUNT ? &kSets[set] : &kSets[0]; }
// DefenseSet_Get answers an out-of-range set with row 0, so these getters can follow its result
// without a null check.
const char16_t* DefenseSet_GetName(int32_t set) { return DefenseSet_Get(set)->name; }
TEXT_HANDLE* DefenseSet_GetNameText(TEXT_HANDLE* out, int32_t set)
{
    return TextHandle_FromId(out, static_cast<uint32_t>(DefenseSet_Get(set)->nameTextId));
}
int32_t DefenseSet_GetMenuTextId(int32_t set) { return DefenseSet_Get(set)->menuTextId; }
int32_t DefenseSet_IsAnnounced(int32_t set) { return (DefenseSet_Get(set)->flags & DEFSET_FLAG_ANNOUNCED) != 0; }
int32_t DefenseSet_NeedsFive(int32_t set) { return (DefenseSet_Get(set)->flags & DEFSET_FLAG_NEEDS_FIVE) != 0; }
int32_t DefenseSet_IsZone(int32_t set) { return (DefenseSet_Get(set)->flags & DEFSET_FLAG_ZONE) != 0; }
int32_t DefenseSet_IsPress(int32_t set) { return (DefenseSet_Get(set)->flags & DEFSET_FLAG_PRESS) != 0; }
int32_t DefenseSet_GetExtent(int32_t set) { return DefenseSet_Get(set)->extent; }
// Unlike DefenseSet_Get, which turns a bad number into the empty set, this turns it into man to
// man, so a team is never sent out with no defence by a bad value. Set 0 is in range and passes
// unchanged.
int32_t DefenseSet_Sanitize(int32_t set) { return set >= 0 && set < DEFENSE_SET_COUNT ? set : DEFSET_MAN; }

// ---- Records ----

TEAM_DEFENSE* Defense_GetRecord(const TEAM_AI_RECORD* team) { return Rec(team); }
DEFENSE_STATE* Defense_GetState() { return &g_def.state; }

// Looked up by position id alone, with no check of side: a player of the attacking team would get
// the record of the defender with the same id. Callers have to know which team is defending, as
// Defense_GetSideChoice checks first.
DEFENDER_STATE* Defense_GetDefenderState(const COURT_ACTOR* player)
{
    const int32_t s = Slot(player);
    return s >= 0 ? &g_def.state.defenders[s] : nullptr;
}

ATTACKER_STATE* Defense_GetAttackerState(const COURT_ACTOR* player)
{
    const int32_t s = Slot(player);
    return s >= 0 ? &g_def.state.attackers[s] : nullptr;
}

// Gives 0 for a player without a valid slot (-1 + 1), otherwise his id from 1 up.
int32_t Defense_GetPositionId(const COURT_ACTOR* player) { return Slot(player) + 1; }

COURT_ACTOR* Defense_FirstOpponent(const COURT_ACTOR* player)
{
    if (player == nullptr || player->team == nullptr || player->team->opponent == nullptr) return nullptr;
    return player->team->opponent->onCourt;
}

// ---- Matchups ----

COURT_ACTOR* Defense_GetMatchup(COURT_ACTOR* player)
{
    if (player == nullptr) return nullptr;
    // In this mode everyone except the ball holder is matched to the holder, whatever the table
    // says, and to nobody while there is no holder. The holder himself still gets his table entry.
    if (GameSettings_AllowsOtherSidePlayers()) {
        COURT_ACTOR* holder = Holder();
        if (player != holder) return holder;
    }
    const TEAM_DEFENSE* r = Rec(player->team);
    const int32_t s = Slot(player);
    return r != nullptr && s >= 0 ? r->matchup[s] : nullptr;
}

float Defense_GetMatchupWeight(COURT_ACTOR* defender) { return Defense_GetMatchup(defender) != nullptr ? 1.0f : 0.0f; }

// The returned pointer is to static storage. It stays valid, but the next call for the same side
// and position overwrites its contents, so copy what must be kept.
DEFENCE_PLAYER_RECORD* Defense_GetPlayerRecord(COURT_ACTOR* player)
{
    // One record per side and position id, written afresh at each read.
    static DEFENCE_PLAYER_RECORD records[2][DEFENSE_POSITIONS];
    const int32_t s = Slot(player);
    if (s < 0 || player->team == nullptr) return nullptr;
    DEFENCE_PLAYER_RECORD& r = records[SideOf(player->team)][s];
    const HELP_PAIRING help = Defense_GetHelpPairing(player);
    r.assigned = Defense_GetMatchup(player);
    r.helpMode = help.target != nullptr ? help.kind : 0;
    r.lock = Actor_HasControlFlag20(player) != 0 ? 1 : 0;
    return &r;
}

int32_t Defense_IsHelpSuspended(TEAM_AI_RECORD* side)
{
    if (side == nullptr) return 0;
    return Defense_IsFouling(side) != 0 || Game_GetPlayersPerSide() <= 1 ? 1 : 0;
}

float Defense_GetMatchupAge(COURT_ACTOR* player)
{
    if (player == nullptr) return 0.0f;
    // Here the matchup is the holder and not a table entry, so the stored age would belong to a
    // different pairing.
    if (GameSettings_AllowsOtherSidePlayers() && player != Holder()) return 0.0f;
    const TEAM_DEFENSE* r = Rec(player->team);
    const int32_t s = Slot(player);
    return r != nullptr && s >= 0 ? r->matchupAge[s] : 0.0f;
}

// Sets one defender's man without touching his teammates, so two defenders can hold the same
// opponent; a swap needs a call for each of them.
void Defense_SetMatchup(COURT_ACTOR* player, COURT_ACTOR* opponent)
{
    TEAM_DEFENSE* r = player != nullptr ? Rec(player->team) : nullptr;
    const int32_t s = Slot(player);
    if (r == nullptr || s < 0) return;
    // The age restarts only when the man really changes, so setting the same opponent again keeps
    // the time already counted.
    if (r->matchup[s] != opponent) r->matchupAge[s] = 0.0f;
    r->matchup[s] = opponent;
}

COURT_ACTOR* Defense_GetPositionMatchup(COURT_ACTOR* player)
{
    const TEAM_DEFENSE* r = player != nullptr ? Rec(player->team) : nullptr;
    const int32_t s = Slot(player);
    return r != nullptr && s >= 0 ? r->positionMatchup[s] : nullptr;
}

// The reverse lookup: which opponent has this player as his live matchup. If several do, the one
// with the lowest position id is returned. It reads the table directly, without the holder rule of
// Defense_GetMatchup.
COURT_ACTOR* Defense_FindMatchedPlayer(COURT_ACTOR* player)
{
    if (player == nullptr || player->team == nullptr || player->team->opponent == nullptr) return nullptr;
    TEAM_AI_RECORD* other = player->team->opponent;
    const TEAM_DEFENSE* r = Rec(other);
    for (int32_t s = 0; s < DEFENSE_POSITIONS; ++s)
        if (r->matchup[s] == player) return TeamAI_FindPlayerById(other, s + 1);
    return nullptr;
}

// Rebuilds only the position layer. Live matchups stay as they are until Defense_RestoreMatchups
// copies the new ones over, so this can be called in the middle of play without moving a defender
// to another man.
void Defense_AssignPositionMatchups(TEAM_AI_RECORD* team)
{
    TEAM_DEFENSE* r = Rec(team);
    if (r == nullptr) return;
    TEAM_AI_RECORD* other = team->opponent;
    std::memset(r->positionMatchup, 0, sizeof(r->positionMatchup));
    COURT_ACTOR* slots[DEFENSE_POSITIONS] = {};
    bool valid = !GameSettings_IsKnockout() && Coach_FillMatchupSlots(team, slots) != 0;
    // The coach's order must name each of the team's own players once; any other order is the
    // default, position by position.
    for (int32_t i = 0; valid && i < DEFENSE_POSITIONS; ++i) {
        // Coach_FillMatchupSlots leaves the places past the number of players per side null, so an
        // empty slot does not spoil the order.
        if (slots[i] == nullptr) continue;
        if (slots[i]->team != team || Slot(slots[i]) < 0) valid = false;
        for (int32_t j = 0; j < i && valid; ++j)
            if (slots[j] == slots[i]) valid = false;
    }
    if (!valid) {
        for (int32_t i = 0; i < DEFENSE_POSITIONS; ++i) slots[i] = TeamAI_FindPlayerById(team, i + 1);
    }
    const int32_t perSide = Game_GetPlayersPerSide();
    for (int32_t i = 0; i < perSide && i < DEFENSE_POSITIONS; ++i) {
        // The slots are indexed by opponent and the result by defender. If slots[0] holds the
        // defender with id 3, then positionMatchup[2] becomes the opponent with id 1.
        const int32_t s = Slot(slots[i]);
        if (s >= 0) r->positionMatchup[s] = TeamAI_FindPlayerById(other, i + 1);
    }
}

void Defense_RestoreMatchups(TEAM_AI_RECORD* team)
{
    TEAM_DEFENSE* r = Rec(team);
    if (r == nullptr) return;
    for (int32_t s = 0; s < DEFENSE_POSITIONS; ++s) {
        r->matchup[s] = r->positionMatchup[s];
        // Ages restart for every position here, even where the man stays the same, unlike in
        // Defense_SetMatchup.
        r->matchupAge[s] = 0.0f;
    }
}

// Drops what belongs to the current play. The set, the matchups and the crossing counters are
// kept; only the marks of a crossing in progress are cleared, so a trip cut short is not counted
// later.
void Defense_ClearPlayState(TEAM_AI_RECORD* team)
{
    TEAM_DEFENSE* r = Rec(team);
    if (r == nullptr) return;
    std::memset(r->help, 0, sizeof(r->help));
    r->helpDefender = nullptr;
    r->fouling = 0;
    r->inBackcourt = 0;
    r->sprintSeen = 0;
}

void Defense_SetHelpPairing(int32_t kind, COURT_ACTOR* defender, COURT_ACTOR* target)
{
    const int32_t s = Slot(defender);
    // Pairings are taken only for the team now on defence. Each defender has one, and a new
    // pairing replaces the old whatever its kind.
    if (s < 0 || defender->team != Game_GetState()->defence) return;
    Rec(defender->team)->help[s] = HELP_PAIRING{target, kind};
}

void Defense_ClearHelpPairing(int32_t kind, COURT_ACTOR* defender)
{
    const int32_t s = Slot(defender);
    if (s < 0 || defender->team != Game_GetState()->defence) return;
    HELP_PAIRING& p = Rec(defender->team)->help[s];
    // The kind has to match, so that the end of one sort of help does not wipe a pairing another
    // sort has set since.
    if (p.kind == kind) p = HELP_PAIRING{nullptr, 0};
}

HELP_PAIRING Defense_GetHelpPairing(COURT_ACTOR* defender)
{
    const int32_t s = Slot(defender);
    if (s < 0 || defender->team == nullptr) return HELP_PAIRING{nullptr, 0};
    return Rec(defender->team)->help[s];
}

COURT_ACTOR* Defense_GetHelpTarget(COURT_ACTOR* defender) { return Defense_GetHelpPairing(defender).target; }

// ---- Sets ----

void Defense_ResetState()
{
    std::memset(&g_def.state, 0, sizeof(g_def.state));
    const float now = Gameplay_GetTime();
    // The reach times start at the current time, not at the zero left by the clear.
    for (float& t : g_def.state.nextReach) t = now;
}

// Returns the set really entered, which can differ from the one asked for, or 0 for a null team.
// The order matters: exit comes before the reset so the old set can still read its state, and the
// reset comes before SetEnter, which writes flags the reset would erase.
int32_t Defense_SetSet(TEAM_AI_RECORD* team, int32_t set, int32_t argument, int32_t quiet)
{
    TEAM_DEFENSE* r = Rec(team);
    if (r == nullptr) return 0;
    SetExit(r->currentSet, team);
    Defense_ResetState();
    COURT_ACTOR* owner = Ctrl_GetBallOwner();
    if (owner != nullptr && owner->team == team->opponent) Help_FocusOn(owner);
    int32_t s = set;
    // Outside a drill the game mode has the last word. The two special modes force the street set,
    // one a side forces man to man, and with three a side a set that needs five becomes man to man
    // while others stay.
    if (!Drill_IsActiveNoFlag100()) {
        s = DefenseSet_Sanitize(s);
        const int32_t perSide = Game_GetPlayersPerSide();
        if (GameSettings_AllowsOtherSidePlayers() || GameSettings_IsKnockout()) {
            s = DEFSET_STREET;
        } else if (perSide == 1) {
            s = DEFSET_MAN;
        } else if (perSide != 5 && DefenseSet_NeedsFive(s)) {
            s = DEFSET_MAN;
        }
    } else {
        // A drill's set is entered as it stands, but never from past the table.
        s = set >= 0 && set < DEFENSE_SET_COUNT ? set : DEFSET_NONE;
    }
    // Stored before SetEnter so that an enter callback asking for the team's set gets the new one;
    // the callbacks are not passed the set number.
    r->currentSet = s;
    SetEnter(s, team);
    r->setTime = Gameplay_GetTime();
    // Only bit 0 of quiet silences the notice. Defense_StartFouling sets it, so its switch to the
    // press is not shown.
    if (DefenseSet_IsAnnounced(s) && (quiet & 1) == 0) {
        TEXT_HANDLE name, text;
        DefenseSet_GetNameText(&name, s);
        TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&argument)}};
        TextHandle_MakeFormatted(&text, &name, args);
        GameQuery_ShowTeamNotice(SideOf(team) == 1 ? Game_GetAwayTeam() : Game_GetHomeTeam(), text, 0, 0, 0, 0);
        TextHandle_Release(&text);
        TextHandle_Release(&name);
    }
    return s;
}

int32_t Defense_GetSet(TEAM_AI_RECORD* team)
{
    const TEAM_DEFENSE* r = Rec(team);
    return r != nullptr ? r->currentSet : 0;
}

void Defense_ChooseSet(TEAM_AI_RECORD* team, int32_t set)
{
    const int32_t s = Defense_SetSet(team, set, 1, 0);
    // Remembers the set that was entered after the mode rules, not the one asked for. The other
    // callers of Defense_SetSet here leave baseSet alone.
    if (TEAM_DEFENSE* r = Rec(team)) r->baseSet = s;
}

void Defense_SetDefaultSet(TEAM_AI_RECORD* team)
{
    if (team == nullptr) return;
    const int32_t s = Drill_IsActiveNoFlag100() ? DEFSET_MAN : DefenseSet_Sanitize(Defense_ChooseSet(team));
    Defense_SetSet(team, s, 0, 0);
}

void Defense_StartPossession(TEAM_AI_RECORD* team)
{
    if (team == nullptr) return;
    int32_t s = Defense_ChooseLateSet(team);
    // A late set of 0 means none was chosen, and one on one ignores it altogether; both fall back
    // to the normal choice.
    if (GameSettings_GetWords()->oneOnOneWord != 0 || s == 0) {
        s = Drill_IsActiveNoFlag100() ? DEFSET_MAN : DefenseSet_Sanitize(Defense_ChooseSet(team));
    }
    // Live matchups go back to the position matchups, and the switch pair is cleared, before the
    // set is entered, so its enter callback starts from the right men.
    Defense_RestoreMatchups(team);
    Defense_ClearSwitchPair();
    Defense_SetSet(team, DefenseSet_Sanitize(s), 0, 0);
}

void Defense_ClearSet(TEAM_AI_RECORD* team)
{
    TEAM_DEFENSE* r = Rec(team);
    if (r == nullptr) return;
    SetExit(r->currentSet, team);
    r->currentSet = 0;
    r->setTime = Gameplay_GetTime();
}

void Defense_StandardSpot(GUARD_TARGET* out, COURT_ACTOR* defender, COURT_ACTOR* attacker)
{
    (void)attacker;
    *out = GUARD_TARGET{};
    // Answers with the defender's own position, so he is asked to stay where he stands. The
    // attacker plays no part.
    out->position = Pos(defender);
    out->position.w = 1.0f;
}

// Clears out before anything else, so a null defender yields an empty target and not stale values.
void Defense_ComputeSpot(GUARD_TARGET* out, COURT_ACTOR* defender, COURT_ACTOR* attacker)
{
    if (out == nullptr) return;
    const DEFENSE_SET* s = DefenseSet_Get(defender != nullptr ? Defense_GetSet(defender->team) : 0);
    *out = GUARD_TARGET{};
    if (defender == nullptr) return;
    if (s->spot != nullptr) {
        s->spot(out, defender, attacker);
    } else {
        Defense_StandardSpot(out, defender, attacker);
    }
    // Keeps a copy of the result in the defender's shared record, where other code can read his
    // last spot without computing it again.
    if (DEFENDER_STATE* d = Defense_GetDefenderState(defender)) d->spot = out->position;
}

void* Defense_QueryOpponentSet(COURT_ACTOR* defender, COURT_ACTOR* attacker, void* out)
{
    if (defender == nullptr || defender->team == nullptr) return nullptr;
    const DEFENSE_SET* s = DefenseSet_Get(Defense_GetSet(defender->team->opponent));
    return s->query != nullptr ? s->query(defender, attacker, out) : nullptr;
}

// These tests read the flags of the set entered last by either team. To ask about one team's set,
// pass Defense_GetSet to the DefenseSet_ tests instead.
int32_t Defense_IsTrapSet() { return (g_def.state.setFlags & DEFSET_FLAG_TRAP) != 0; }
int32_t Defense_IsBoxAndOne() { return (g_def.state.setFlags & DEFSET_FLAG_BOX_AND_ONE) != 0; }
int32_t Defense_IsMatchupSet() { return (g_def.state.setFlags & (DEFSET_FLAG_ZONE | DEFSET_FLAG_TRANSITION)) == 0; }
int32_t Defense_IsNotTransition() { return (g_def.state.setFlags & DEFSET_FLAG_TRANSITION) == 0; }
int32_t Defense_GetExtent() { return g_def.state.setExtent; }

int32_t Defense_GetSideChoice(const COURT_ACTOR* player)
{
    if (player == nullptr || player->team == nullptr || player->team != Game_GetState()->defence) return 0;
    const DEFENDER_STATE* s = Defense_GetDefenderState(player);
    return s != nullptr ? s->sideChoice : 0;
}

int32_t TeamAI_IsDefending(const TEAM_AI_RECORD* side) { return side != nullptr && side == Game_GetState()->defence ? 1 : 0; }

// ---- Per frame ----

void Defense_Init()
{
    std::memset(&g_def, 0, sizeof(g_def));
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    // The team records point straight into g_def, so Defense_Shutdown has to null the pointers
    // when it clears the block. Both records must exist before this runs, as they are used
    // unchecked.
    home->defenceSet = &g_def.teams[0];
    away->defenceSet = &g_def.teams[1];
    g_def.teams[0].baseSet = DEFSET_MAN;
    g_def.teams[1].baseSet = DEFSET_MAN;
    Defense_ClearSwitchPair();
    // The orders go first, so that the assignments just below start from position on position.
    Coach_ClearMatchupOrders();
    Defense_AssignPositionMatchups(home);
    Defense_AssignPositionMatchups(away);
    Defense_ResetState();
    // Each set's enter and exit once, so every set starts its own state from a known point.
    for (int32_t s = 0; s < DEFENSE_SET_COUNT; ++s) {
        // Calls the table directly and not through SetEnter, so the current set, the flags and the
        // press end times do not change. The reset after the loop removes whatever the callbacks
        // left in the shared state.
        if (kSets[s].enter != nullptr) kSets[s].enter(home, kSets[s].extent);
        if (kSets[s].exit != nullptr) kSets[s].exit(home);
    }
    Defense_ResetState();
    Defense_RestoreMatchups(home);
    Defense_RestoreMatchups(away);
}

void Defense_Shutdown()
{
    std::memset(&g_def, 0, sizeof(g_def));
    TeamAI_GetHomeRecord()->defenceSet = nullptr;
    TeamAI_GetAwayRecord()->defenceSet = nullptr;
}

void Defense_UpdateTeam(TEAM_AI_RECORD* team)
{
    TEAM_DEFENSE* r = Rec(team);
    if (r == nullptr || team->opponent == nullptr) return;
    // Once the rule no longer calls for intentional fouls, the order to foul is withdrawn before
    // the steps below can act on it.
    if (!Rules_IsIntentionalFoulOn() && r->fouling) {
        r->fouling = 0;
        r->fouler = nullptr;
    }
    // Read before the steps below: if one of them changes the set, this frame still runs the
    // update of the set that was current at the start.
    const int32_t set = r->currentSet;
    Defense_UpdateAttackerFlags(team);
    Help_UpdateRotation(team);
    DoubleTeam_Update(team);
    Defense_ReevaluateMatchups(team);
    Foul_Update(team);
    Steal_Update(team);
    Help_UpdateGuardTimes(team);
    if (const DEFSET_TEAM_FN update = DefenseSet_Get(set)->update) update(team);
    UpdateBackcourtCrossings(team);
}

void Defense_SetHoldPositions(int32_t flag) { g_def.state.hold = flag; }

int32_t Defense_IsFouling(TEAM_AI_RECORD* team)
{
    const TEAM_DEFENSE* r = Rec(team);
    return r != nullptr ? r->fouling : 0;
}

COURT_ACTOR* Defense_GetFouler(TEAM_AI_RECORD* team)
{
    const TEAM_DEFENSE* r = Rec(team);
    return r != nullptr ? r->fouler : nullptr;
}

void Defense_StopFouling(TEAM_AI_RECORD* team)
{
    TEAM_DEFENSE* r = Rec(team);
    if (r == nullptr) return;
    r->fouler = nullptr;
    r->fouling = 0;
}

// Does nothing unless intentional fouls are on. The fouler is recorded in any case; the change to
// the full press depends on the phase and on where the ball is.
void Defense_StartFouling(TEAM_AI_RECORD* team, COURT_ACTOR* fouler)
{
    TEAM_DEFENSE* r = Rec(team);
    if (r == nullptr || !Rules_IsIntentionalFoulOn()) return;
    r->fouling = 1;
    r->fouler = fouler;
    const bool press = DefenseSet_IsPress(r->currentSet) != 0;
    if (Game_GetPhase() == PHASE_DEAD_BALL) {
        if (!press) Defense_SetSet(team, DEFSET_FULL_PRESS, 0, 1);
        return;
    }
    BALL_RECORD* ball = GameBall();
    VECTOR4 at{};
    if (ball != nullptr) Ball_GetPosition(ball, &at);
    const float z = at.z;
    // The product is negative while the ball is in the opponents' backcourt: direction 1 with z =
    // -20 gives -20 and starts the press, z = 5 does not. With no ball z stays 0 and the set is
    // kept. A team in transition is not interrupted.
    if (!press && r->currentSet != DEFSET_TRANSITION && z * static_cast<float>(Direction(team->opponent)) < 0.0f)
        Defense_SetSet(team, DEFSET_FULL_PRESS, 0, 1);
}

float Defense_GetSprintCrossingRatio(TEAM_AI_RECORD* team)
{
    const TEAM_DEFENSE* r = Rec(team);
    // No crossings yet gives 0 and avoids dividing by zero. Three marked crossings out of four
    // give 0.75.
    if (r == nullptr || r->backcourtCrossings == 0) return 0.0f;
    return static_cast<float>(r->sprintCrossings) / static_cast<float>(r->backcourtCrossings);
}

// FLT_MAX while the side presses, the time its last press was left after that, and 0 if it has not
// pressed since the block was cleared.
float Defense_GetPressEndTime(TEAM_AI_RECORD* team) { return team != nullptr ? g_def.pressEnd[SideOf(team)] : 0.0f; }

// ---- The coach's matchups ----

namespace {

// Per side the roster player the coach sets on each opposing position id 1-5 (null: the default,
// position on position). Roster players, so the order outlives the actors of one game.
PLAYER_RECORD* g_coachOrder[2][DEFENSE_POSITIONS];

// The roster player the coaching screens name a court actor by: his game record's.
PLAYER_RECORD* RosterOf(const COURT_ACTOR* a)
{
    const PLAYER_GAME_RECORD* r = a != nullptr ? Actor_GetGamePlayer(a) : nullptr;
    return r != nullptr && r->rosterPlayer != nullptr ? r->rosterPlayer : Actor_GetRosterPlayer(a);
}

// The strict form of SideOf: a null or unknown team gives -1, which keeps a wrong record from
// reaching the home side's order.
int32_t SideOfTeam(const TEAM_AI_RECORD* team)
{
    if (team == nullptr) return -1;
    if (team == TeamAI_GetHomeRecord()) return 0;
    return team == TeamAI_GetAwayRecord() ? 1 : -1;
}

TEAM_AI_RECORD* AiTeamOf(const TEAM_RECORD* team)
{
    if (team == nullptr) return nullptr;
    if (team == Game_GetHomeTeam()) return TeamAI_GetHomeRecord();
    return team == Game_GetAwayTeam() ? TeamAI_GetAwayRecord() : nullptr;
}

COURT_ACTOR* OnCourtActorOf(const TEAM_AI_RECORD* team, const PLAYER_RECORD* player)
{
    if (team == nullptr || player == nullptr) return nullptr;
    // Compares roster players through RosterOf, the same function that fills the coach's orders in
    // TeamDefense_SwapMatchups, so both sides of the comparison name a player the same way.
    for (COURT_ACTOR* a = team->onCourt; a != nullptr; a = Actor_NextSameSide(a))
        if (RosterOf(a) == player) return a;
    return nullptr;
}

COURT_ACTOR* OnCourtActorOf(const PLAYER_RECORD* player)
{
    for (int32_t side = 0; side < 2; ++side)
        if (COURT_ACTOR* a = OnCourtActorOf(TeamAI_GetRecord(side), player)) return a;
    return nullptr;
}

}  // namespace

// Fills slots[i] with the defender who takes opposing position id i + 1. On a return of 0 some
// slots may already be filled, so the caller must go by the result and not by the contents.
int32_t Coach_FillMatchupSlots(TEAM_AI_RECORD* team, COURT_ACTOR** slots)
{
    const int32_t side = SideOfTeam(team);
    if (side < 0 || slots == nullptr) return 0;
    const int32_t perSide = std::min<int32_t>(Game_GetPlayersPerSide(), DEFENSE_POSITIONS);
    for (int32_t i = 0; i < DEFENSE_POSITIONS; ++i) slots[i] = nullptr;
    // The first entry stands for the whole order: null there means the coach has set none.
    if (g_coachOrder[side][0] == nullptr) return 0;
    // All or nothing: an order naming a player who is not on the court (he was substituted, or he
    // plays for the other side) leaves the positions' default.
    for (int32_t i = 0; i < perSide; ++i) {
        slots[i] = OnCourtActorOf(team, g_coachOrder[side][i]);
        if (slots[i] == nullptr) return 0;
    }
    return 1;
}

// Only stores the order, and a null order removes it. Nothing changes on court until
// Defense_AssignPositionMatchups and then Defense_RestoreMatchups have run.
void Coach_SetMatchupOrder(int32_t side, PLAYER_RECORD* const* order)
{
    if (side < 0 || side > 1) return;
    for (int32_t i = 0; i < DEFENSE_POSITIONS; ++i) g_coachOrder[side][i] = order != nullptr ? order[i] : nullptr;
}

void Coach_ClearMatchupOrders() { std::memset(g_coachOrder, 0, sizeof(g_coachOrder)); }

// Returns how many entries were written, at most DEFENSE_POSITIONS, and out must have room for
// that many. Missing players are skipped, so entries close up and the slot stored in each one, not
// its index, gives the position.
int32_t TeamDefense_GetMatchups(TEAM_MATCHUP* out, TEAM_RECORD* team, TEAM_RECORD* other)
{
    TEAM_AI_RECORD* ai = AiTeamOf(team);
    // When another team is given it has to be the real opponent of the first, otherwise nothing is
    // written.
    if (out == nullptr || ai == nullptr || (other != nullptr && AiTeamOf(other) != ai->opponent)) return 0;
    const int32_t perSide = Game_GetPlayersPerSide();
    int32_t n = 0;
    for (int32_t slot = 1; slot <= perSide && slot <= DEFENSE_POSITIONS; ++slot) {
        COURT_ACTOR* d = TeamAI_FindPlayerById(ai, slot);
        if (d == nullptr) continue;
        // The coach's assignment; without one, the man he guards now.
        COURT_ACTOR* man = Defense_GetPositionMatchup(d);
        if (man == nullptr) man = Defense_GetMatchup(d);
        out[n++] = TEAM_MATCHUP{RosterOf(d), RosterOf(man), slot};
    }
    return n;
}

void TeamDefense_SwapMatchups(PLAYER_RECORD** courtPlayers, int32_t side, PLAYER_RECORD* a, PLAYER_RECORD* b)
{
    (void)courtPlayers;
    if (side < 0 || side > 1 || a == nullptr || b == nullptr || a == b) return;
    TEAM_AI_RECORD* team = TeamAI_GetRecord(side);
    COURT_ACTOR* da = OnCourtActorOf(team, a);
    COURT_ACTOR* db = OnCourtActorOf(team, b);
    if (da == nullptr || db == nullptr) return;
    // The order as it stands, each opposing position id's defender, with the two exchanged.
    PLAYER_RECORD* order[DEFENSE_POSITIONS] = {};
    // Starts from the position matchups in force and not from the stored order, so a swap also
    // works while the default applies and turns it into an explicit order.
    for (COURT_ACTOR* d = team->onCourt; d != nullptr; d = Actor_NextSameSide(d)) {
        const COURT_ACTOR* man = Defense_GetPositionMatchup(d);
        const int32_t id = man != nullptr ? Id(man) : 0;
        if (id >= 1 && id <= DEFENSE_POSITIONS) order[id - 1] = RosterOf(d);
    }
    // If a has opposing id 1 and b has id 3, then order[0] becomes b and order[2] becomes a, and
    // the other entries keep their defenders.
    for (PLAYER_RECORD*& p : order) {
        if (p == a) p = b;
        else if (p == b) p = a;
    }
    // The order has to be stored before the assignment below, which reads it back through
    // Coach_FillMatchupSlots.
    Coach_SetMatchupOrder(side, order);
    // The assignment changes now; the defenders take their new men at the next dead ball.
    Defense_AssignPositionMatchups(team);
}

int32_t TeamDefense_IsInDoubleTeam(PLAYER_RECORD* defender)
{
    COURT_ACTOR* d = OnCourtActorOf(defender);
    if (d == nullptr) return 0;
    // A double team can show in three places: the player's own move state, an active trap naming
    // him as one of its two men, or the shared state naming him as the doubler. Any one of them is
    // enough.
    if (Mvs_IsInDoubleTeam(d->moveState)) return 1;
    const TRAP_STATE* t = Trap_GetState();
    if (Trap_IsActive() && t != nullptr && (t->first == d || t->second == d)) return 1;
    return Defense_GetState()->doubler == d ? 1 : 0;
}
