/*
 * Supplies the director's columns about a team, and in kind 164 the teams of a game event. A
 * getter takes a DIRECTOR_VALUE, finds the team or event in it, reads live game state, the
 * statistics store or a possession-start snapshot, and writes a number, flag, player, team or
 * further view to the output. Returning 0 means the column has no value, which is different from
 * storing the number 0. The tables near the end set each getter's column by its position, and
 * kKinds ties the tables to their kind numbers. The TeamVar functions hold calculations that the
 * getters share and that callers can use with a plain team pointer.
 */
#include "basketball/code/director/teamkinds.h"
#include "basketball/code/gameroles.h"

#include <array>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/topperformer.h"
#include "basketball/code/commentary/commentary.h"
#include "basketball/code/director/gametimers.h"
#include "basketball/code/director/kindcolumns.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/referees.h"
#include "basketball/code/statstore.h"
#include "basketball/code/teamgame.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/teamrec.h"
#include "common/code/roster/seasonqueries.h"
#include "core/maths.h"
#include "basketball/code/gamedata.h"
#include "common/code/roster/ratingslots.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/mascot.h"

using namespace dirkinds;

namespace {

// Ids in the statistics store; the comparison table of kind 102 uses numbers of the same set
// directly, such as 16 and 30.
enum : int32_t {
    kStatSteals = 13, kStatBlocks = 14, kStatFouls = 15, kStatAssists = 16, kStatPoints = 29, kStatRebounds = 30,
    kStatStarted = 53,
};
constexpr int32_t kTimeoutEvent = 44;
// Ends a walk after 64 steps even if a linked list loops back on itself; a longer list would be
// cut off there.
constexpr int32_t kMostPlayers = 64;  // a guard on the lists walked
constexpr int32_t kCoachLine = 19990;

const TEAM_RECORD* TeamOf(const DIRECTOR_VALUE* o) { return Ref<TEAM_RECORD>(o); }
// Null is not home, so the helpers built on this treat an empty team as the away side and the home
// team as its opponent. A getter that must not answer for an empty team has to test for it first.
bool IsHome(const TEAM_RECORD* t) { return t != nullptr && t == Game_GetHomeTeam(); }
TEAM_AI_RECORD* SideOf(const TEAM_RECORD* t) { return IsHome(t) ? TeamAI_GetHomeRecord() : TeamAI_GetAwayRecord(); }
const TEAM_RECORD* OpponentOf(const TEAM_RECORD* t) { return IsHome(t) ? Game_GetAwayTeam() : Game_GetHomeTeam(); }
PLAYER_RECORD* FirstPlayer(const TEAM_RECORD* t) { return IsHome(t) ? Game_GetHomeFirstPlayer() : Game_GetAwayFirstPlayer(); }
PLAYER_RECORD* NextPlayer(const TEAM_RECORD* t, PLAYER_RECORD* p) { return IsHome(t) ? Game_GetHomeNextPlayer(p) : Game_GetAwayNextPlayer(p); }
// The callback runs at most 64 times, in list order. This is the list of players in the game;
// AverageAge, the starters and the id checks walk the roster team's list instead.
template <typename FN> void ForEachPlayer(const TEAM_RECORD* t, FN fn)
{
    int32_t guard = kMostPlayers;
    for (PLAYER_RECORD* p = FirstPlayer(t); p != nullptr && guard-- > 0; p = NextPlayer(t, p)) fn(p);
}
template <typename FN> void ForEachOnCourt(const TEAM_RECORD* t, FN fn)
{
    int32_t guard = kMostPlayers;
    // The next actor is read after the callback returns, so the callback must not unlink the actor
    // it is given.
    for (COURT_ACTOR* a = SideOf(t)->onCourt; a != nullptr && guard-- > 0; a = Actor_NextSameSide(a)) fn(a);
}

// The split of an argument byte for the team score and the leaders; -1 reads every value as 0.
int32_t ScoreSplit(uint32_t argument)
{
    switch (argument) {
        case 0: return SPLIT_GAME;
        case 3: return SPLIT_CURRENT_PERIOD;
        // Arguments 4 to 7 become splits 1 to 4.
        case 4: case 5: case 6: case 7: return static_cast<int32_t>(argument) - 3;
        case 9: return SPLIT_FIRST_HALF;
        case 10: return SPLIT_SECOND_HALF;
        // Arguments 1, 2, 8 and those above 10 have no split. -1 marks them, and callers must test
        // for it before they ask the store.
        default: return -1;
    }
}

int32_t SetTeam(DIRECTOR_VALUE* out, const TEAM_RECORD* t) { return DirValue_SetTeam(out, t); }

// ---- Kind 164: the teams of a game event ----

GAME_EVENT* EventOrLatest(const DIRECTOR_VALUE* o)
{
    GAME_EVENT* e = EventOf(o);
    return e != nullptr ? e : EventLog_FindLatest();
}
const TEAM_SITUATION* SnapshotOf(const GAME_EVENT* e)
{
    const int32_t p = PossessionOf(e);
    // -1 means no possession, for which there is no snapshot to ask for.
    return p != -1 ? EventLog_GetPossessionStart(p) : nullptr;
}
// The snapshot of the possession that holds the latest ordinary event.
const TEAM_SITUATION* CurrentSnapshot() { return SnapshotOf(EventLog_FindLatest()); }

int32_t Away(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return SetTeam(out, Game_GetAwayTeam()); }
int32_t Home(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return SetTeam(out, Game_GetHomeTeam()); }

template <bool Offence> int32_t AtPossessionStart(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const TEAM_SITUATION* s = SnapshotOf(EventOrLatest(o));
    if (s == nullptr) return 0;
    // An offence that is not the home record counts as away, so the two instantiations always name
    // opposite teams.
    const bool homeOffence = s->offence == TeamAI_GetHomeRecord();
    return SetTeam(out, homeOffence == Offence ? Game_GetHomeTeam() : Game_GetAwayTeam());
}

// The leader on a tie is the home team and the trailer the away team: never the same team.
template <bool Leader> int32_t Leading(const DIRECTOR_VALUE*, uint32_t argument, DIRECTOR_VALUE* out)
{
    // The argument selects the part of the game compared. An unsupported one reads both scores as
    // 0, which is a tie and makes the home team the leader.
    const int32_t home = TeamVar_GetScore(Game_GetHomeTeam(), argument), away = TeamVar_GetScore(Game_GetAwayTeam(), argument);
    if (Leader) return SetTeam(out, home < away ? Game_GetAwayTeam() : Game_GetHomeTeam());
    return SetTeam(out, home < away ? Game_GetHomeTeam() : Game_GetAwayTeam());
}

const TEAM_RECORD* TimeoutTeam(const GAME_EVENT* timeout) { return (timeout->value & 1) != 0 ? Game_GetAwayTeam() : Game_GetHomeTeam(); }

int32_t TimeoutCaller(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* t = LatestInPossession(EventOf(o), kTimeoutEvent);
    if (t != nullptr) return SetTeam(out, TimeoutTeam(t));
    const int32_t side = Game_GetTimeoutSide();
    // A negative side means nobody is calling a timeout; the column then passes on a null team
    // instead of returning 0.
    if (side < 0) return SetTeam(out, nullptr);
    return SetTeam(out, side == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam());
}

int32_t TimeoutBeforeLatest(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* latest = EventLog_FindLatest();
    // This column ignores the value it is asked on and starts from the newest event in the log. If
    // there is no event or no earlier timeout, a null team is passed on.
    const GAME_EVENT* t = latest != nullptr ? EventLog_FindPreviousOfType(kTimeoutEvent, latest) : nullptr;
    return SetTeam(out, t != nullptr ? TimeoutTeam(t) : nullptr);
}

int32_t CallTeam(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    // The low five bits of the value must be 5, and bit 13 then names the team: 8197 (8192 + 5)
    // gives home and plain 5 gives away. A set bit means home here, the reverse of the timeout
    // bit. There is no fallback to the latest event.
    if (e == nullptr || (e->value & 31) != 5) return 0;
    return SetTeam(out, (e->value & (1 << 13)) != 0 ? Game_GetHomeTeam() : Game_GetAwayTeam());
}

// ---- Kind 134: a team ----

// A view of the same team: the copy form hands an empty team on, the reference form does not.
template <uint32_t Kind> int32_t Copy(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out) { return DirValue_CopyAs(out, o, Kind); }
template <uint32_t Kind> int32_t Refer(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    return TeamOf(o) != nullptr ? DirValue_SetKindRef(out, Kind, TeamOf(o)) : 0;
}
// Both shorthands use one number for the declared column kind and for the getter that writes it,
// so the two cannot drift apart in a table.
template <uint32_t Kind> DIRECTOR_COLUMN C() { return Object(Kind, &Copy<Kind>); }
template <uint32_t Kind> DIRECTOR_COLUMN R() { return Object(Kind, &Refer<Kind>); }

int32_t Opponent(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    return TeamOf(o) != nullptr ? SetTeam(out, OpponentOf(TeamOf(o))) : 0;
}

// The answer does not depend on the team, so it is the same for both sides and for an empty value.
int32_t Mascot(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return DirValue_SetInt(out, Mascot_IsPresent() ? 1 : 0);
}

// The energy thresholds of the effective ratings' energy terms.
constexpr float kTired = 0.59f, kFresh = 0.69f;
int32_t Fatigue(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const TEAM_RECORD* t = TeamOf(o);
    if (t == nullptr) return 0;
    float sum = 0.0f;
    int32_t n = 0;
    ForEachOnCourt(t, [&](COURT_ACTOR* a) {
        const PLAYER_RECORD* p = Actor_GetRosterPlayer(a);
        const PLAYER_GAME_RECORD* r = p != nullptr ? static_cast<const PLAYER_GAME_RECORD*>(p->gameRecord) : nullptr;
        // Players without a game record are left out of both the sum and the count, so they do not
        // pull the average down.
        if (r == nullptr) return;
        sum += r->energy;
        ++n;
    });
    if (n == 0) return DirValue_SetInt(out, 0);  // nobody on the court is not tired
    const float average = sum / static_cast<float>(n);
    // The middle step lies at 0.64, halfway between the two thresholds. Energies of 0.5, 0.6, 0.6,
    // 0.7 and 0.7 average 0.62, which is level 2; below 0.59 is level 3, and from 0.69 up is level
    // 0.
    const int32_t level = average < kTired ? 3 : average < (kTired + kFresh) / 2.0f ? 2 : average < kFresh ? 1 : 0;
    return DirValue_SetInt(out, level);
}

int32_t Controlled(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const TEAM_RECORD* t = TeamOf(o);
    if (t == nullptr) return 0;
    // The settings number the sides 1 for home and 2 for away. One controller slot on the wanted
    // side is enough to answer 1.
    const int32_t wanted = IsHome(t) ? 1 : 2;
    for (int32_t slot = 0; slot < 14; ++slot) {
        if (GameSettings_GetControllerSide(slot) == wanted) return DirValue_SetInt(out, 1);
    }
    return DirValue_SetInt(out, 0);
}

int32_t TeamTimer(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out)
{
    const TEAM_RECORD* t = TeamOf(o);
    // Answers only while the value is still viewed as kind 134. A team that is on neither side of
    // the game has no timer and gets no value.
    if (o->kind != 134 || t == nullptr) return 0;
    if (t == Game_GetHomeTeam()) return DirValue_SetInt(out, Math_FloatToInt(GameTimer_Get(80)));
    if (t == Game_GetAwayTeam()) return DirValue_SetInt(out, Math_FloatToInt(GameTimer_Get(81)));
    return 0;
}

// ---- Kinds 128 to 133 and 135 ----

template <int32_t Type> int32_t InPossession(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    // The team only has to exist: the count covers every event of the type in the current
    // possession, without a filter for the side. Without a possession the column stores 0.
    if (TeamOf(o) == nullptr) return 0;
    const int32_t p = EventLog_GetPossession();
    return DirValue_SetInt(out, p != -1 ? EventLog_CountInPossession(p, Type, nullptr, nullptr) : 0);
}

int32_t TimeoutKind(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out)
{
    const int32_t kind = Game_GetState()->timeoutKind;
    // Values other than 0 and 1 in the game state mean there is no timeout kind to report.
    if (TeamOf(o) == nullptr || (kind != 0 && kind != 1)) return 0;
    return DirValue_SetInt(out, kind);
}

// The result can be null, so each user decides what missing counters mean: no timeouts left, but a
// full five fouls to give.
const TEAM_GAME_STATE* CountersOf(const TEAM_RECORD* t) { return SideOf(t)->gameState; }

// The callback runs only with a team that is not null, so the small lambdas below need no test of
// their own. An empty team gives no value.
template <typename FN> int32_t OfTeam(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out, FN fn)
{
    const TEAM_RECORD* t = TeamOf(o);
    return t != nullptr ? DirValue_SetInt(out, fn(t)) : 0;
}

int32_t TeamId(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out) { return OfTeam(o, out, [](const TEAM_RECORD* t) { return static_cast<int32_t>(t->teamId); }); }
int32_t StaffId(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const TEAM_RECORD* t = TeamOf(o);
    if (t == nullptr || t->staff[0] == nullptr) return 0;
    return DirValue_SetInt(out, t->staff[0]->word8);
}
template <int32_t Which> int32_t Timeouts(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    return OfTeam(o, out, [](const TEAM_RECORD* t) {
        const TEAM_GAME_STATE* c = CountersOf(t);
        if (c == nullptr) return 0;
        // Column 0 adds both sorts, so 3 full and 1 twenty give 4, and columns 1 and 2 report them
        // apart.
        return Which == 0 ? c->fullTimeouts + c->twentyTimeouts : Which == 1 ? c->fullTimeouts : c->twentyTimeouts;
    });
}
int32_t StartersOnCourt(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    return OfTeam(o, out, [](const TEAM_RECORD* t) {
        int32_t n = 0;
        ForEachOnCourt(t, [&](COURT_ACTOR* a) {
            const PLAYER_RECORD* p = Actor_GetRosterPlayer(a);
            // Whether a player started is itself a game statistic, and any value other than 0
            // counts as started.
            if (p != nullptr && StatStore_GetPlayerStat(p, kStatStarted, SPLIT_GAME) != 0.0f) ++n;
        });
        return n;
    });
}
int32_t Division(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    // Only states 1 to 5 are divisions; any other state is stored as 0 instead of leaving the
    // column empty.
    return OfTeam(o, out, [](const TEAM_RECORD* t) { return t->state >= 1 && t->state <= 5 ? static_cast<int32_t>(t->state) : 0; });
}
// Every team that is not the home team reads as 1, not just the away team of this game.
int32_t IsAway(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out) { return OfTeam(o, out, [](const TEAM_RECORD* t) { return IsHome(t) ? 0 : 1; }); }
int32_t One(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out) { return OfTeam(o, out, [](const TEAM_RECORD*) { return 1; }); }
int32_t AverageAge(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const TEAM_RECORD* t = TeamOf(o);
    if (t == nullptr) return 0;
    int32_t sum = 0, n = 0, guard = kMostPlayers;
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(t); p != nullptr && guard-- > 0; p = RosterTeam_GetNextPlayer(t, p)) {
        sum += RosterRating_GetAge(p);
        ++n;
    }
    // The division is done in floats, so ages 24 and 27 give 25.5. An empty roster gives no value,
    // which also avoids dividing by zero.
    return n > 0 ? DirValue_SetFloat(out, static_cast<float>(sum) / static_cast<float>(n)) : 0;
}

int32_t Score(const DIRECTOR_VALUE* o, uint32_t a, DIRECTOR_VALUE* out) { return OfTeam(o, out, [a](const TEAM_RECORD* t) { return TeamVar_GetScore(t, a); }); }
int32_t Margin(const DIRECTOR_VALUE* o, uint32_t a, DIRECTOR_VALUE* out) { return OfTeam(o, out, [a](const TEAM_RECORD* t) { return TeamVar_GetScoreMargin(t, a); }); }
int32_t NegatedMargin(const DIRECTOR_VALUE* o, uint32_t a, DIRECTOR_VALUE* out)
{
    const TEAM_RECORD* t = TeamOf(o);
    // The same margin with its sign turned: a team ahead by 7 reads -7.
    return t != nullptr ? DirValue_SetInt(out, Math_FloatToInt(static_cast<float>(TeamVar_GetScoreMargin(t, a)) * -1.0f)) : 0;
}

// The reference points into the snapshot, so it must not be kept longer than the snapshot itself.
const TEAM_SITUATION_SIDE& SnapshotSide(const TEAM_SITUATION* s, const TEAM_RECORD* t) { return IsHome(t) ? s->home : s->away; }

template <bool Own> int32_t LargestLead(const DIRECTOR_VALUE* o, uint32_t a, DIRECTOR_VALUE* out)
{
    const TEAM_RECORD* t = TeamOf(o);
    const TEAM_SITUATION* s = CurrentSnapshot();
    if (t == nullptr || s == nullptr) return 0;
    const TEAM_RECORD* whose = Own ? t : OpponentOf(t);
    // The snapshot dates from the start of the possession, so a lead that has grown since is
    // caught by the live margin: 12 stored and 15 now give 15. The argument affects only the live
    // margin, not the stored lead.
    const int32_t lead = SnapshotSide(s, whose).largestLead, now = TeamVar_GetScoreMargin(whose, a);
    return DirValue_SetInt(out, lead > now ? lead : now);
}

// Seconds since a lead-time slot of T's (Own) or the opponent's side: 1 fell behind, 2 lost the
// lead, 3 the lead reached ten, 4 the time kept with it (answered only while slot 3 is set).
template <bool Own, int32_t Slot> int32_t LeadTime(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const TEAM_RECORD* t = TeamOf(o);
    const TEAM_SITUATION* s = CurrentSnapshot();
    const GAME_EVENT* latest = EventLog_FindLatest();
    if (t == nullptr || s == nullptr || latest == nullptr) return 0;
    const TEAM_SITUATION_SIDE& side = SnapshotSide(s, Own ? t : OpponentOf(t));
    // The array follows the template's slot numbers, which count from 1.
    const float slots[4] = {side.trailingSince, side.lostLeadAt, side.bigLeadSince, side.lastBigLead};
    // Slot 4 means something only while a big lead has been recorded, so without one it has no
    // value, while an unset slot 1, 2 or 3 stores 0.
    if (Slot == 4 && slots[2] == -1.0f) return 0;
    const float at = slots[Slot - 1];
    if (Slot != 4 && at == -1.0f) return DirValue_SetInt(out, 0);
    // Both times are on the scale of the log's event times: a latest event at 734 and a slot at
    // 700 give 34. The result stands still until another event is logged.
    return DirValue_SetInt(out, Math_FloatToInt(latest->gameTime - at));
}

int32_t WouldClinch(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    return OfTeam(o, out, [](const TEAM_RECORD* t) {
        // The series query is given the team held in the game settings for this side, not the
        // game's own team record.
        return SeasonQuery_WouldClinchSeries(IsHome(t) ? GameSettings_GetHomeTeam() : GameSettings_GetAwayTeam()) != 0 ? 1 : 0;
    });
}

// Team fouls to give: the foul counters of T's side (an empty team reads as the away side).
int32_t FoulsToGive(const TEAM_RECORD* t) { const TEAM_GAME_STATE* c = CountersOf(t); return c != nullptr ? 5 - c->teamFouls : 5; }
int32_t LateFoulsToGive(const TEAM_RECORD* t)
{
    const TEAM_GAME_STATE* c = CountersOf(t);
    const int32_t give = FoulsToGive(t);
    // The late count applies only below 120 on the game clock, so at exactly 120 the ordinary
    // count still holds.
    if (c == nullptr || !(Game_GetGameClock() < 120.0f)) return give;
    const int32_t late = 2 - c->lateFouls;
    // The tighter limit wins. With 3 team fouls and 1 late foul, 2 and 1 are left and the answer
    // is 1; with 5 team fouls and no late foul, 0 and 2 are left and the answer is 0.
    return late < give ? late : give;
}
int32_t ToGive(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, FoulsToGive(TeamOf(o))); }
int32_t LateToGive(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, LateFoulsToGive(TeamOf(o))); }
int32_t Penalty(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const int32_t late = LateFoulsToGive(TeamOf(o)), give = FoulsToGive(TeamOf(o));
    return DirValue_SetInt(out, late < 0 ? 4 : late == 0 ? 3 : give < 0 ? 2 : give == 0 ? 1 : 0);
}
int32_t InFoulTrouble(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    return OfTeam(o, out, [](const TEAM_RECORD* t) {
        // The threshold depends on the game, not on the player, so it is worked out once before
        // the walk. A player whose fouls equal it is already counted.
        const int32_t threshold = TeamVar_FoulTroubleThreshold(GameSettings_GetFoulOut(), Game_GetPeriod(), Game_GetPeriodLength(), Game_GetGameClock());
        int32_t n = 0;
        ForEachPlayer(t, [&](PLAYER_RECORD* p) {
            if (Math_FloatToInt(StatStore_GetPlayerStat(p, kStatFouls, SPLIT_GAME)) >= threshold) ++n;
        });
        return n;
    });
}
// Fills a column that has no answer for any team, so the table keeps its five positions.
int32_t NoValue(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE*) { return 0; }

int32_t GamePoint(const DIRECTOR_VALUE* o, uint32_t a, DIRECTOR_VALUE* out)
{
    const TEAM_RECORD* t = TeamOf(o);
    const int32_t type = Game_GetGameType();
    // Only game types 7 and 8 are played to a target score; in the others the column has no value.
    if (t == nullptr || (type != 7 && type != 8)) return 0;
    const int32_t two = Game_GetTwoPointValue();
    // Asks whether one more two-point basket would end the game, so both conditions must hold.
    // With a target of 21, win by 2 and a basket worth 2, leading 19 to 18 gives 21 and a margin
    // of 3, so 1; trailing 19 to 20 gives a margin of only 1, so 0.
    const bool point = TeamVar_GetScore(t, a) + two >= GameSettings_GetStreetGamePoint() &&
                       TeamVar_GetScoreMargin(t, a) + two >= GameSettings_GetStreetWinBy();
    return DirValue_SetInt(out, point ? 1 : 0);
}
// While a drill runs there is no marked player to speak of: no value.
int32_t HasMarkedPlayer(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const TEAM_RECORD* t = TeamOf(o);
    if (t == nullptr || Drill_IsActiveNoFlag100()) return 0;
    const COURT_ACTOR* marked = Game_GetMarkedPlayer();
    if (marked == nullptr) return DirValue_SetInt(out, 0);
    // The marked actor belongs to a side record, which has to be turned into its game team before
    // it can be compared with the team asked about.
    return DirValue_SetInt(out, marked->team != nullptr && TeamAI_GetGameTeam(marked->team) == t ? 1 : 0);
}

template <int32_t Column> int32_t Runs(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const TEAM_RECORD* t = TeamOf(o);
    if (t == nullptr) return 0;
    int32_t best = 0, against = 0, current = 0;
    float bestSeconds = 0.0f, currentSeconds = 0.0f;
    GameStats_GetBestRun(t, &best, &against, &bestSeconds);
    GameStats_GetCurrentRun(t, &current, &currentSeconds);
    if (best == 0) bestSeconds = currentSeconds;  // no notable run: the current one's time
    // The template's column number indexes this array, so its order must match Runs<0> to Runs<4>
    // in the table of kind 135. All five are gathered on each call and one is returned.
    const int32_t values[5] = {best, against, current, Math_FloatToInt(bestSeconds), Math_FloatToInt(currentSeconds)};
    return DirValue_SetInt(out, values[Column]);
}

// ---- Kind 136: players by role ----

template <int32_t Stat> int32_t Leader(const DIRECTOR_VALUE* o, uint32_t a, DIRECTOR_VALUE* out)
{
    const TEAM_RECORD* t = TeamOf(o);
    return t != nullptr ? DirValue_SetPlayer(out, TeamVar_GetStatLeader(t, Stat, a)) : 0;
}
int32_t TopPerformer(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    // There is no test for an empty team here: it reads as not home and gives the away side's top
    // performer.
    return DirValue_SetPlayer(out, IsHome(TeamOf(o)) ? Stats_GetHomeTopPerformer() : Stats_GetAwayTopPerformer());
}
int32_t Featured(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const TEAM_SITUATION* s = CurrentSnapshot();
    if (TeamOf(o) == nullptr || s == nullptr) return 0;
    // The player is the one featured for the side on offence when the possession began; the team
    // asked about only has to exist.
    return DirValue_SetPlayer(out, s->offence == TeamAI_GetHomeRecord() ? s->home.featured : s->away.featured);
}
// An empty slot (fewer players a side) has no value.
template <int32_t Slot> int32_t InSlot(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const TEAM_RECORD* t = TeamOf(o);
    if (t == nullptr) return 0;
    const COURT_ACTOR* a = TeamAI_FindPlayerById(SideOf(t), Slot);
    const PLAYER_RECORD* p = a != nullptr ? Actor_GetRosterPlayer(a) : nullptr;
    return p != nullptr ? DirValue_SetPlayer(out, p) : 0;
}
template <int32_t Position> int32_t Starter(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const TEAM_RECORD* t = TeamOf(o);
    const PLAYER_RECORD* p = t != nullptr ? TeamVar_GetStarterAtPosition(t, Position) : nullptr;
    // A team that nobody started for at this position has no value, rather than a null player.
    return p != nullptr ? DirValue_SetPlayer(out, p) : 0;
}

// ---- Kind 102: against the opponent ----

template <int32_t Stat, int32_t Gate, int32_t Threshold, bool Both, int32_t MarginHundredths>
int32_t Compare(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const TEAM_RECORD* t = TeamOf(o);
    if (t == nullptr) return 0;
    const TEAM_RECORD* other = OpponentOf(t);
    const float k = static_cast<float>(Threshold);
    // The gate keeps small samples from being compared. In Compare<26, 4, 4, true, 10> statistic
    // 26 is compared once either team has at least 4 of statistic 4; with Both false, the team
    // itself must reach the threshold.
    const bool own = StatStore_GetTeamStat(t, Gate, SPLIT_GAME) >= k;
    const bool theirs = Both && StatStore_GetTeamStat(other, Gate, SPLIT_GAME) >= k;
    if (!own && !theirs) return 0;
    // The margin is a whole number of hundredths so that it can be a template argument: 10 means
    // 0.1 and 1000 means 10.
    const float margin = static_cast<float>(MarginHundredths) / 100.0f;
    return DirValue_SetInt(out, TeamVar_CompareStatPair(StatStore_GetTeamStat(t, Stat, SPLIT_GAME), StatStore_GetTeamStat(other, Stat, SPLIT_GAME), margin));
}

// ---- Kinds 229 and 230 ----

int32_t CoachLine(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const TEAM_RECORD* t = TeamOf(o);
    if (t == nullptr) return 0;
    // Teams of a kind other than 0 get the flag 0 before any coach is looked for.
    if (t->kind != 0) return DirValue_SetFlag(out, 0);
    const STAFF_RECORD* coach = RosterTeam_FindStaff(t, 0, 0);
    // The line is looked up by team id, so a coach whose own record names another team must not be
    // announced with it.
    if (coach == nullptr || coach->teamId != t->teamId) return DirValue_SetFlag(out, 0);
    SPEECH_LOOKUP* lookup = Commentary_GetAggregate();
    const int32_t has = lookup != nullptr ? Commentary_LineExists(lookup, kCoachLine, t->teamId) : 0;
    return DirValue_SetFlag(out, has != 0 ? 1 : 0);
}
int32_t FeaturedFlags(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, TeamVar_FeaturedPlayers(TeamOf(o))); }

// ---- Tables ----

const std::array<DIRECTOR_COLUMN, 10> k164 = {
    Object(134, &Away),          Object(134, &AtPossessionStart<false>), Object(134, &Home),
    Object(134, &Leading<false>), Object(134, &AtPossessionStart<true>), Object(134, &TimeoutCaller),
    Object(134, &TimeoutBeforeLatest), Object(134, &Leading<true>),     Object(134, &CallTeam),
    kEnd,
};
// A getter's place in the array is its column number, so inserting or moving one shifts the
// meaning of those after it. C entries pass an empty team on and R entries do not, so swapping the
// two forms changes what an empty team gives.
const std::array<DIRECTOR_COLUMN, 21> k134 = {
    C<127>(), R<136>(), C<133>(), C<132>(), C<128>(), C<130>(), C<131>(), Object(134, &Opponent), R<104>(), R<146>(),
    R<135>(), R<145>(), C<230>(), Object(1, &Mascot), C<240>(), C<239>(), C<241>(), Object(1, &Fatigue),
    Object(1, &Controlled), Only(1, &TeamTimer), kEnd,
};
const std::array<DIRECTOR_COLUMN, 4> k128 = {Object(1, &InPossession<1>), Object(1, &InPossession<6>), Object(1, &InPossession<7>), kEnd};
const std::array<DIRECTOR_COLUMN, 2> k129 = {Only(1, &TimeoutKind), kEnd};
const std::array<DIRECTOR_COLUMN, 12> k130 = {
    Object(1, &TeamId), Object(1, &StaffId), Object(1, &Timeouts<0>), Object(1, &Timeouts<1>), Object(1, &Timeouts<2>),
    Only(129, &SameOnly<129>), Object(1, &StartersOnCourt), Object(1, &Division), Object(1, &IsAway), Object(1, &One),
    Object(0, &AverageAge), kEnd,
};
// The own and opponent forms do not alternate regularly: slot 1 of the opponent stands before slot
// 2 of the team itself. Keep the order as listed.
const std::array<DIRECTOR_COLUMN, 15> k131 = {
    Object(1, &Score),                 Object(1, &Margin),                Object(1, &NegatedMargin),
    Object(1, &LargestLead<true>),     Object(1, &LargestLead<false>),    Object(1, &LeadTime<false, 1>),
    Object(1, &LeadTime<true, 2>),     Object(1, &LeadTime<true, 1>),     Object(1, &LeadTime<false, 2>),
    Object(1, &LeadTime<true, 3>),     Object(1, &LeadTime<false, 3>),    Object(1, &LeadTime<true, 4>),
    Object(1, &LeadTime<false, 4>),    Object(1, &WouldClinch),           kEnd,
};
const std::array<DIRECTOR_COLUMN, 6> k132 = {Object(1, &ToGive), Object(1, &LateToGive), Object(1, &Penalty),
                                             Object(1, &InFoulTrouble), Object(1, &NoValue), kEnd};
const std::array<DIRECTOR_COLUMN, 3> k133 = {Object(1, &GamePoint), Object(1, &HasMarkedPlayer), kEnd};
const std::array<DIRECTOR_COLUMN, 6> k135 = {Object(1, &Runs<0>), Object(1, &Runs<1>), Object(1, &Runs<2>), Object(1, &Runs<3>),
                                             Object(1, &Runs<4>), kEnd};
// InSlot counts court slots from 1 to 5, while Starter counts positions from 0 to 4.
const std::array<DIRECTOR_COLUMN, 18> k136 = {
    Object(151, &Leader<kStatPoints>), Object(151, &Leader<kStatAssists>), Object(151, &Leader<kStatRebounds>),
    Object(151, &Leader<kStatSteals>), Object(151, &Leader<kStatBlocks>),  Object(151, &TopPerformer),
    Object(151, &Featured),            Object(151, &InSlot<1>),            Object(151, &InSlot<2>),
    Object(151, &InSlot<3>),           Object(151, &InSlot<4>),            Object(151, &InSlot<5>),
    Object(151, &Starter<0>),          Object(151, &Starter<1>),           Object(151, &Starter<2>),
    Object(151, &Starter<3>),          Object(151, &Starter<4>),           kEnd,
};
// Statistic, gate statistic, gate threshold, whether either team's gate opens it, margin in hundredths.
const std::array<DIRECTOR_COLUMN, 15> k102 = {
    Object(1, &Compare<17, 17, 3, false, 1000>), Object(1, &Compare<11, 11, 3, false, 1000>),
    Object(1, &Compare<12, 12, 3, false, 1000>), Object(1, &Compare<26, 4, 4, true, 10>),
    Object(1, &Compare<28, 8, 4, true, 10>),     Object(1, &Compare<25, 2, 4, true, 25>),
    Object(1, &Compare<43, 43, 4, true, 1000>),  Object(1, &Compare<21, 21, 8, true, 1000>),
    Object(1, &Compare<19, 19, 8, true, 1000>),  Object(1, &Compare<20, 20, 30, true, 2000>),
    Object(1, &Compare<45, 45, 8, true, 1000>),  Object(1, &Compare<16, 16, 3, true, 1000>),
    Object(1, &Compare<23, 23, 3, true, 1000>),  Object(1, &Compare<30, 30, 3, true, 1000>),
    kEnd,
};
// Kind 134 leads here and this table leads on to kind 229, so the coach line is reached from a
// team through two views.
const std::array<DIRECTOR_COLUMN, 3> k230 = {C<229>(), Only(1, &FeaturedFlags), kEnd};
const std::array<DIRECTOR_COLUMN, 2> k229 = {Object(1, &CoachLine), kEnd};

// The sizes less the end marker are the column counts. These checks catch a lost or extra column,
// but not two that changed places.
static_assert(k164.size() - 1 == 9 && k134.size() - 1 == 20 && k128.size() - 1 == 3 && k129.size() - 1 == 1);
static_assert(k130.size() - 1 == 11 && k131.size() - 1 == 14 && k132.size() - 1 == 5 && k133.size() - 1 == 2);
static_assert(k135.size() - 1 == 5 && k136.size() - 1 == 17 && k102.size() - 1 == 14);
static_assert(k230.size() - 1 == 2 && k229.size() - 1 == 1);

const DIRVALUE_KIND_ENTRY kKinds[] = {
    Entry(164, k164), Entry(134, k134), Entry(128, k128), Entry(129, k129), Entry(130, k130), Entry(131, k131),
    Entry(132, k132), Entry(133, k133), Entry(135, k135), Entry(136, k136), Entry(102, k102), Entry(230, k230),
    Entry(229, k229),
};

// The player combinations by team id: bit 0's players, then bit 1's (none: never set).
struct FEATURED_ROW {
    // Both id lists end at the first 0, which the initialiser supplies for entries left out. A
    // list that fills its array has no 0 and ends at the array's length.
    int32_t team;
    int16_t first[6];
    int16_t second[4];
};
// At most one row per team: the lookup stops at the first row with the team's id, so a second row
// for the same team would not be read.
const FEATURED_ROW kFeatured[] = {
    {1, {837, 1256}, {}},          {3, {1507, 1418, 1156, 1019, 1337}, {}}, {4, {1013}, {}},
    {5, {392, 365, 13}, {}},       {8, {1532, 1509}, {}},                   {10, {1508, 1526, 1017}, {}},
    {11, {1259}, {1259, 1030}},    {12, {1258}, {1258, 934}},               {13, {1175, 1518}, {}},
    {14, {1512}, {}},              {15, {1265}, {}},                        {16, {1528, 1150, 275, 640}, {}},
    {17, {226, 349, 1041, 600}, {}}, {18, {1154, 1516, 1527, 1541}, {}},    {20, {1020, 1519, 1523}, {}},
    {22, {1016, 393, 1334}, {}},   {23, {901}, {901, 419}},                 {26, {358}, {1521, 201}},
    {27, {1164}, {}},              {28, {1517, 1410, 1335, 1339}, {}},      {29, {1292}, {1292, 1417, 1160}},
};

template <size_t N> bool HoldsAll(const TEAM_RECORD* t, const int16_t (&ids)[N])
{
    // An empty list must answer false here, because the loop below would find nothing missing and
    // report the combination as complete.
    if (ids[0] == 0) return false;
    for (size_t i = 0; i < N && ids[i] != 0; ++i) {
        if (!TeamVar_HasPlayerId(t, ids[i])) return false;
    }
    return true;
}

}  // namespace

int32_t TeamVar_GetScore(const TEAM_RECORD* team, uint32_t argument)
{
    const int32_t split = ScoreSplit(argument);
    // An empty team and an unsupported argument both read as 0 points, so the caller cannot tell
    // them from a team that has not scored.
    if (team == nullptr || split < 0) return 0;
    return Math_FloatToInt(StatStore_GetTeamStat(team, kStatPoints, split));
}

int32_t TeamVar_GetScoreMargin(const TEAM_RECORD* team, uint32_t argument)
{
    // Positive when the team is ahead: 88 against 93 gives -5. An unsupported argument makes both
    // scores 0 and so the margin 0.
    return TeamVar_GetScore(team, argument) - TeamVar_GetScore(OpponentOf(team), argument);
}

PLAYER_RECORD* TeamVar_GetStatLeader(const TEAM_RECORD* team, int32_t stat, uint32_t argument)
{
    const int32_t split = ScoreSplit(argument);
    PLAYER_RECORD* best = nullptr;
    int32_t top = 0;
    ForEachPlayer(team, [&](PLAYER_RECORD* p) {
        const int32_t v = split >= 0 ? Math_FloatToInt(StatStore_GetPlayerStat(p, stat, split)) : 0;
        // On equal values the later player in the list wins: with 12, 18 and 18 the third player
        // leads. When nobody has any yet, or the argument has no split, all values are 0 and the
        // last player walked is returned, so null means an empty list or only negative values.
        if (v >= top) best = p, top = v;
    });
    return best;
}

PLAYER_RECORD* TeamVar_GetStarterAtPosition(const TEAM_RECORD* team, int32_t position)
{
    int32_t guard = kMostPlayers;
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr && guard-- > 0; p = RosterTeam_GetNextPlayer(team, p)) {
        // Both conditions are needed, since several players of a roster can share a position and
        // only a starter counts. The first match in roster order is returned.
        if (p->position == position && StatStore_GetPlayerStat(p, kStatStarted, SPLIT_GAME) != 0.0f) return p;
    }
    return nullptr;
}

int32_t TeamVar_FoulTroubleThreshold(int32_t limit, int32_t period, float periodLength, float clock)
{
    float f = periodLength > 0.0f ? (static_cast<float>(period - 1) * periodLength + clock) / (4.0f * periodLength) : 0.5f;
    // The factor is at least one half, the same value a period length of 0 gives, for which the
    // division above is skipped.
    if (f < 0.5f) f = 0.5f;
    const int32_t scaled = Math_FloatToInt(static_cast<float>(limit) * f);
    // The result stays at least one foul under the limit. With a limit of 6, a factor of 0.5 gives
    // 3, and a factor of 1 gives 6, which is lowered to 5.
    return scaled < limit - 1 ? scaled : limit - 1;
}

int32_t TeamVar_CompareStatPair(float own, float other, float margin)
{
    // Grades the pair from 4 (well ahead) down to 0 (well behind). With a margin of 10, 25 against
    // 12 gives 4, 15 against 12 gives 3, equal values give 2, 12 against 15 gives 1 and 12 against
    // 25 gives 0. A gap of exactly the margin counts as well ahead for the leader (22 against 12
    // is 4) but only as behind for the other (12 against 22 is 1). The margin must be above 0, or
    // equal values would already pass the first test.
    if (own >= other + margin) return 4;
    if (other < own && own < other + margin) return 3;
    if (own == other) return 2;
    if (own < other && other <= own + margin) return 1;
    return 0;
}

// Searches the roster team's list, so a player counts whether or not he is on the court.
int32_t TeamVar_HasPlayerId(const TEAM_RECORD* team, int32_t id)
{
    if (team == nullptr) return 0;
    int32_t guard = kMostPlayers;
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr && guard-- > 0; p = RosterTeam_GetNextPlayer(team, p)) {
        if (p->playerId == id) return 1;
    }
    return 0;
}

int32_t TeamVar_FeaturedPlayers(const TEAM_RECORD* team)
{
    if (team == nullptr) return 0;
    for (const FEATURED_ROW& row : kFeatured) {
        if (row.team != team->teamId) continue;
        // The two combinations are separate bits: for team 11, a roster with player 1259 alone
        // gives 1, and one that also has 1030 gives 3. A team without a row gives 0.
        return (HoldsAll(team, row.first) ? 1 : 0) | (HoldsAll(team, row.second) ? 2 : 0);
    }
    return 0;
}

const DIRVALUE_KIND_ENTRY* TeamKinds_GetKindTables(uint32_t* count)
{
    *count = static_cast<uint32_t>(sizeof kKinds / sizeof kKinds[0]);
    // The table is static and stays owned by this module. Its count is taken from the array's
    // size, so a new kind needs only another entry in kKinds.
    return kKinds;
}
