/*
 * Carries data between the roster, the running game, the simulation context and the season's
 * books. Before a simulation, Sim_LoadTeam fills a side from its roster, and Sim_LoadLiveGame can
 * then lay a running game's counters over those entries. Afterwards Sim_StoreLiveGame writes the
 * totals back to that game, while Sim_PostTeamResults and Sim_WriteBoxScore pass a finished one to
 * the season totals and the box score history. Season_FillBoxScore makes the same kind of history
 * record straight from a played game's stat records. Side 0 is the home team throughout.
 */
#include "hpl/code/gamemodes/simseason.h"
#include "common/code/gamemodes/gamesettings.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/injury.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "hpl/code/gamemodes/sim.h"
#include "common/code/gamemodes/boxscorehistory.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/recordsbook.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/playerhighs.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/schedule.h"
#include "common/code/roster/seasonstats.h"
#include "common/code/roster/standings.h"
#include "core/random.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/gamemodes/seasonresult.h"
#include "hpl/code/gamemodes/injuries.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/gamemodes/seasonevents.h"
#include "core/maths.h"

namespace {

constexpr int32_t kRatingBlock = 50;

int32_t Round(float x) { return static_cast<int32_t>(x < 0.0f ? x - 0.5f : x + 0.5f); }

// Rating block byte k of a player: the low 7 bits, or the whole byte for the tendency bytes.
int32_t Block(const PLAYER_RECORD* p, int32_t k, bool whole = false)
{
    if (k < 0 || k >= kRatingBlock) return 0;
    return whole ? p->ratings[k] : (p->ratings[k] & 0x7F);
}

// The simulation's rating bytes and the rating block bytes they are filled from.
struct SIM_RATING_SOURCE {
    int8_t rating, block;
};
// Ratings 77 and 91 to 95 are in neither table, as Sim_LoadPlayer fills them by hand, and 78 to 80
// get no value and stay 0. The first pair reads: block byte 10 goes to rating 64.
constexpr SIM_RATING_SOURCE kFrom[] = {{64, 10}, {65, 11}, {66, 30}, {67, 16}, {68, 18}, {69, 23}, {70, 24}, {71, 20},
                                       {72, 25}, {73, 26}, {74, 27}, {75, 14}, {76, 15}, {81, 31}, {82, 6}};
// The shooting bytes, which lean toward the home side.
constexpr SIM_RATING_SOURCE kShooting[] = {{83, 0}, {84, 1}, {85, 2}, {86, 3}, {87, 5}, {88, 4}, {89, 7}, {90, 8}};

uint8_t& R(SIM_PLAYER* e, int32_t n) { return e->ratings[n - SIM_FIRST_RATING]; }
uint8_t Rv(const SIM_PLAYER* e, int32_t n) { return e->ratings[n - SIM_FIRST_RATING]; }

// An injury with no days left counts as healed, even while its type is still in the record.
bool IsHealthy(const PLAYER_RECORD* p) { return p->injuryType == 0 || p->injuryDays == 0; }

// Whether an injury lets its player play on (an unknown type does not).
bool InjuryAllowsPlay(int32_t type)
{
    if (type == 0) return true;
    const INJURY_TYPE_ROW* row = Injury_GetTypeRow(type);
    return row != nullptr && row->continues != 0;
}

void AddSeason(uint16_t* counter, int32_t delta)
{
    // The sum is made in int32_t and limited before the cut to 16 bits: 65530 + 10 stays at 65535,
    // where a plain uint16_t would wrap to 4, and a total cannot fall below 0.
    const int32_t v = *counter + delta;
    *counter = static_cast<uint16_t>(Math_ClampInt(v, 0, 0xFFFF));
}

// Searches by pointer, because entry numbers need not match roster places: Sim_LoadTeam leaves out
// empty places and players too hurt to play.
SIM_PLAYER* EntryOf(SIM_TEAM* t, const PLAYER_RECORD* p)
{
    for (int32_t i = 0; p != nullptr && i < t->entry_count; ++i)
        if (t->entries[i].player == p) return &t->entries[i];
    return nullptr;
}

GAME_STAT_RECORD* GameBlockOf(const PLAYER_RECORD* p)
{
    PLAYER_GAME_RECORD* r = p != nullptr ? static_cast<PLAYER_GAME_RECORD*>(p->gameRecord) : nullptr;
    return r != nullptr ? &r->stats : nullptr;
}

}  // namespace


// Answers with the simulation's own byte, found by searching the tables backward from block to
// rating. Block 0 thus gives rating 83 with the home or away lean in it, not the roster's value.
// playerSlot counts loaded entries, and a side, slot or rating out of range gives 0.
int32_t SimPlayer_GetRatingInput(int32_t rating, int32_t playerSlot, int32_t side, int32_t)
{
    if (side < 0 || side > 1 || rating < 0 || rating >= kRatingBlock) return 0;
    const SIM_TEAM& t = Sim_GetContext()->team[side];
    if (playerSlot < 0 || playerSlot >= t.entry_count || t.entries[playerSlot].player == nullptr) return 0;
    const SIM_PLAYER* e = &t.entries[playerSlot];
    for (const SIM_RATING_SOURCE& f : kFrom)
        if (f.block == rating) return Rv(e, f.rating);
    for (const SIM_RATING_SOURCE& f : kShooting)
        if (f.block == rating) return Rv(e, f.rating);
    return Block(e->player, rating);  // a rating the simulation keeps no byte of
}

TEAM_RECORD* SimSeason_GetScheduleTeam(const SCHEDULE_GAME* game, int32_t side)
{
    if (game == nullptr) return nullptr;
    const int32_t index = side == 0 ? game->home : game->away;
    return index >= 0 && index < 0x7FFF ? GameMode_GetTeam(index) : nullptr;
}

// Fills the next free entry and raises the count last; a full list or a null pointer leaves the
// team unchanged. c->periodLength must be set before, as the target minutes are scaled by it.
void Sim_LoadPlayer(PLAYER_RECORD* p, SIM_TEAM* t, SIM_CONTEXT* c, int32_t home)
{
    if (p == nullptr || t == nullptr || t->entry_count >= SIM_ENTRIES) return;
    SIM_PLAYER* e = &t->entries[t->entry_count];
    std::memset(e, 0, sizeof(*e));
    e->player = p;
    for (const auto& f : kFrom) R(e, f.rating) = static_cast<uint8_t>(Block(p, f.block));
    R(e, 77) = static_cast<uint8_t>(p->ratings[46] & 0x7F);  // record byte 482
    // The shooting bytes favour the home side by 3 either way.
    const int32_t lean = home ? 3 : -3;
    // A roster 70 becomes 73 at home and 67 away, and the clamp keeps 126 + 3 at 127. The skills
    // below, free throws included, are built from these bytes and so already hold the lean.
    for (const auto& f : kShooting) R(e, f.rating) = static_cast<uint8_t>(Math_ClampInt(Block(p, f.block) + lean, 0, 127));
    // Read as whole bytes: the 7-bit mask would turn a value of 128 or more into a small one.
    for (int32_t k = 0; k < 4; ++k) R(e, 91 + k) = static_cast<uint8_t>(Block(p, 35 + k, true));
    R(e, 95) = static_cast<uint8_t>(Block(p, 34, true));

    const float r75 = Rv(e, 75), r82 = Rv(e, 82), r83 = Rv(e, 83), r84 = Rv(e, 84), r85 = Rv(e, 85);
    const float r87 = Rv(e, 87), r88 = Rv(e, 88), r90 = Rv(e, 90), r94 = Rv(e, 94);
    float best = r87 > r88 ? r87 : r88;
    if (r75 > best) best = r75;
    // With r83 at 80, best at 90, r82 at 60 and r87 at 70 this is 44 + 45 + 0.9, so 89.9. The last
    // term shrinks as r87 nears 100.
    e->skill_inside = 0.55f * r83 + 0.5f * best + r82 * (100.0f - r87) * 0.01f * 0.05f;
    // The lift fades as r94 nears 100: r90 at 80 with r94 at 50 adds 4 points to both outside
    // skills.
    const float lift = r90 * (100.0f - r94) * 0.01f * 0.1f;
    e->skill_mid = r84 + lift;
    e->skill_three = r85 + lift;
    e->ft_skill = Rv(e, 86);
    e->energy = 1.0f;
    // The low 7 bits hold minutes for 12-minute periods: 24 becomes 12 when a period lasts 6
    // minutes.
    e->targetMinutes = static_cast<float>(p->word48 & 0x7Fu) * c->periodLength / 12.0f;
    e->injuryType = IsHealthy(p) ? 0 : p->injuryType;
    e->injuryDays = IsHealthy(p) ? 0 : p->injuryDays;
    // The first five loaded start on court, each set against the same slot on the other side.
    // These pointers lead into this team's own entries, so copying a SIM_TEAM would leave the copy
    // pointing at the original's players.
    if (t->entry_count < SIM_ON_COURT) t->onCourt[t->entry_count] = t->matchup[t->entry_count] = e;
    t->entry_count += 1;
}

// Wipes the whole block first, so anything else the caller wants in it has to be set afterwards. t
// must be one of the context's two teams, because its address decides who gets the home lean.
void Sim_LoadTeam(TEAM_RECORD* team, SIM_TEAM* t, SIM_CONTEXT* c)
{
    std::memset(t, 0, sizeof(*t));
    t->team = team;
    t->autoSubstitutions = 1;
    t->autoTimeouts = 1;
    const int32_t home = t == &c->team[0] ? 1 : 0;
    const int32_t count = team->playerCount < int32_t(SIM_ENTRIES) ? team->playerCount : int32_t(SIM_ENTRIES);
    for (int32_t i = 0; i < count; ++i) {
        PLAYER_RECORD* p = team->players[i];
        if (p == nullptr) continue;
        // healthy_count counts the fit, while eligible_count also takes those who play hurt. Ten
        // fit, one playing hurt and one out give 10 and 11.
        if (IsHealthy(p)) t->healthy_count += 1;
        if (!IsHealthy(p) && !InjuryAllowsPlay(p->injuryType)) continue;
        Sim_LoadPlayer(p, t, c, home);
        t->eligible_count += 1;
    }
    t->tempo = RosterTeam_GetCoachFactor36(team);
    t->strategyB = RosterTeam_GetCoachFactor40(team);
    t->transition_rating = RosterTeam_GetCoachFactor44(team);
    t->defence_rating = RosterTeam_GetCoachFactor48(team);
    t->marking_weight = 0.5f;
}

// Works in whole seconds and returns minutes. A shot with transition 0.5 is expected at 19.2 *
// 0.845, about 16.2, and is drawn from 10 to 22 seconds; hurried, it is expected at 7.7 and drawn
// from 5 to 11.
float Sim_GetPossessionMinutes(int32_t outcome, int32_t hurry, float tempo, float transition)
{
    static const float kBase[SIM_OUTCOMES] = {0.0f, 19.2f, 14.4f, 12.0f, 12.0f, 0.0f, 0.0f, 0.0f};
    const float base = outcome >= 0 && outcome < SIM_OUTCOMES ? kBase[outcome] : 0.0f;
    const float t = tempo < 0.0f ? 0.0f : tempo > 1.0f ? 1.0f : tempo;
    const float x = transition < 0.0f ? 0.0f : transition > 1.0f ? 1.0f : transition;
    float expected;
    int32_t spread;
    // The draw comes first in the test, so it is used up even when hurry is set. Tempo 0 hurries 5
    // per cent of possessions and tempo 1 hurries 20 per cent.
    if (Rand_GlobalNextFloat() < 0.05f + 0.15f * t || hurry) {
        expected = 0.4f * base;
        spread = 3;
    } else {
        expected = base * (0.97f - 0.25f * x);
        spread = 6;
    }
    int32_t lo = Round(expected - static_cast<float>(spread));
    int32_t hi = Round(expected + static_cast<float>(spread));
    // The floor of 1 means that even an outcome with base 0 takes time, 1 to 6 seconds when not
    // hurried. With transition 0 a shot could reach 25 seconds, and the cap makes it 24.
    if (lo < 1) lo = 1;
    if (hi > 24) hi = 24;
    if (hi < lo) hi = lo;
    const int32_t seconds = lo + static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint64_t>(hi - lo + 1));
    return static_cast<float>(seconds) / 60.0f;
}

// Adds one side's finished game to the season: team counters first, then the entries one by one.
// It adds and does not replace, so running it twice for a side would count the game twice. Both
// teams must still be loaded, since the points allowed come from the other side's entries.
void Sim_PostTeamResults(SIM_CONTEXT* c, int32_t side, void*)
{
    SIM_TEAM* t = &c->team[side];
    const SIM_TEAM* o = &c->team[1 - side];
    TEAM_RECORD* team = t->team;
    if (team == nullptr) return;
    const int32_t points = Sim_SumEntries(t, SIM_SUM_POINTS);
    const int32_t allowed = Sim_SumEntries(o, SIM_SUM_POINTS);
    uint16_t* s = team->seasonCounters;
    // The win or loss itself is the result step's.
    AddSeason(&s[2], points);
    AddSeason(&s[3], allowed);
    // Pairs a season counter with the sum that feeds it; counters 2, 3 and 18 are filled apart
    // from this table.
    static const int32_t kCounters[][2] = {{5, SIM_SUM_FIELD_GOALS_MADE},      {6, SIM_SUM_FIELD_GOALS_ATTEMPTED},
                                           {7, SIM_SUM_THREES_MADE},           {8, SIM_SUM_THREES_ATTEMPTED},
                                           {9, SIM_SUM_FREE_THROWS_MADE},      {10, SIM_SUM_FREE_THROWS_ATTEMPTED},
                                           {11, SIM_SUM_OFFENSIVE_REBOUNDS},   {12, SIM_SUM_DEFENSIVE_REBOUNDS},
                                           {13, SIM_SUM_STEALS},               {14, SIM_SUM_TURNOVERS},
                                           {15, SIM_SUM_BLOCKS},               {16, SIM_SUM_ASSISTS},
                                           {17, SIM_SUM_FOULS}};
    for (const auto& k : kCounters) AddSeason(&s[k[0]], Sim_SumEntries(t, k[1]));
    float minutes = static_cast<float>(c->periods) * c->periodLength;
    // An overtime lasts 5 minutes, or a period if that is shorter: four periods of 12 with one
    // overtime give 53, four of 3 give 15.
    minutes += static_cast<float>(c->overtimes) * (c->periodLength < 5.0f ? c->periodLength : 5.0f);
    AddSeason(&s[18], static_cast<int32_t>(minutes));
    Season_RaiseStatCounters(team, points > allowed ? 1 : 0, Sim_SumEntries(t, SIM_SUM_FIELD_GOALS_MADE),
                             Sim_SumEntries(t, SIM_SUM_FIELD_GOALS_ATTEMPTED), Sim_SumEntries(o, SIM_SUM_FIELD_GOALS_MADE),
                             Sim_SumEntries(o, SIM_SUM_FIELD_GOALS_ATTEMPTED),
                             Sim_SumEntries(t, SIM_SUM_OFFENSIVE_REBOUNDS) + Sim_SumEntries(t, SIM_SUM_DEFENSIVE_REBOUNDS),
                             Sim_SumEntries(o, SIM_SUM_OFFENSIVE_REBOUNDS) + Sim_SumEntries(o, SIM_SUM_DEFENSIVE_REBOUNDS),
                             Sim_SumEntries(t, SIM_SUM_TURNOVERS), Sim_SumEntries(o, SIM_SUM_TURNOVERS));

    const bool franchise = GameMode_GetType() == LEAGUE_MODE_FRANCHISE;
    for (int32_t i = 0; i < t->entry_count; ++i) {
        SIM_PLAYER& e = t->entries[i];
        PLAYER_RECORD* p = e.player;
        if (p == nullptr) continue;
        const int32_t played = e.minutes > 0.0f ? 1 : 0;
        // The position in this array is the field number SeasonStats_AddToField gets, so the order
        // must not change. Minutes are cut, not rounded: 31.8 counts as 31 here, while the box
        // score shows 32.
        const int32_t fields[18] = {played,
                                    e.starter,
                                    static_cast<int32_t>(e.minutes),
                                    e.insideMade + e.midMade + e.threeMade,
                                    e.insideAttempted + e.midAttempted + e.threeAttempted,
                                    e.threeMade,
                                    e.threeAttempted,
                                    e.freeThrowsMade,
                                    e.freeThrowsAttempted,
                                    e.offensiveRebounds,
                                    e.defensiveRebounds,
                                    e.steals,
                                    e.blocks,
                                    e.fouls,
                                    e.assists,
                                    e.turnovers,
                                    e.points,
                                    e.plusMinus};
        for (int32_t f = 0; f < 18; ++f)
            if (fields[f] != 0) SeasonStats_AddToField(p, team, f, fields[f]);
        if (franchise) {
            const float game[RECORDS_GAME_CATEGORIES] = {
                float(e.points),  float(fields[3]), float(e.threeMade), float(e.freeThrowsMade),
                float(e.offensiveRebounds + e.defensiveRebounds), float(e.assists), float(e.blocks),
                float(e.steals),  float(fields[2]), float(e.turnovers)};
            Season_CheckRecords(p, team, game, GameMode_GetPhase() == LEAGUE_PHASE_PLAYOFFS ? 1 : 0);
            // Records are checked in any franchise phase, with a flag for the playoffs, but
            // personal highs are raised in the regular season alone.
            if (GameMode_GetPhase() == LEAGUE_PHASE_REGULAR_SEASON) {
                const int32_t highs[PLAYER_HIGHS] = {e.points, fields[3], fields[4], e.steals, e.blocks, e.threeAttempted,
                                                     e.threeMade, e.freeThrowsAttempted, e.freeThrowsMade, e.offensiveRebounds,
                                                     e.defensiveRebounds, e.offensiveRebounds + e.defensiveRebounds, e.assists,
                                                     fields[2]};
                PlayerHighs_Raise(p, highs);
            }
        }
        // Read before the injury is posted. An injury he brought into the game and kept unchanged
        // is not posted again.
        const bool wasHealthy = IsHealthy(p);
        if (e.injuryType != 0 && (wasHealthy || e.injuryType != p->injuryType)) PlayerInjury_Set(p, e.injuryType, e.injuryDays, 1);
        if (franchise) {
            // Simulated games run four periods of the setting's length.
            const float gameMinutes = 4.0f * static_cast<float>(GameSettings_GetPeriodLength());
            if (PlayerInjury_GetType(p) == 0)
                Morale_PostGameUpdate(p, static_cast<float>(static_cast<int32_t>(e.minutes)), gameMinutes, e.starter);
            // The load is his share of a game without overtime: 24 of 48 minutes is 0.5, and
            // overtime can take it past 1.
            if (e.minutes > 0.0f && gameMinutes > 0.0f) Fatigue_AddGame(p, e.minutes / gameMinutes);
        }
    }
}

// Call it for side 0 and then side 1 of the same game. The record pointer lives between the two
// calls and is cleared by the second, so writing another game's home side in between would send
// this away side to the wrong record.
void Sim_WriteBoxScore(SIM_CONTEXT* c, SIM_TEAM* t, int32_t side)
{
    // The home side opens the game's record; the away side fills its half of the same one.
    static BOX_SCORE_GAME* recording = nullptr;
    if (side == 0 || recording == nullptr) {
        recording = BoxScoreHistory_AddGame(c->game != nullptr ? c->game->date : 0);
        recording->overtime = c->overtimes > 0 ? 1 : 0;
    }
    BOX_SCORE_LINE* lines = side == 0 ? recording->home : recording->away;
    for (int32_t j = 0; j < t->entry_count && j < int32_t(BOX_SCORE_LINES_PER_SIDE); ++j) {
        const SIM_PLAYER& e = t->entries[j];
        BOX_SCORE_LINE* line = &lines[j];
        BoxScoreLine_SetPlayer(line, e.player);
        BoxScoreLine_SetFieldGoalsAttempted(line, e.insideAttempted + e.midAttempted + e.threeAttempted);
        BoxScoreLine_SetFieldGoalsMade(line, e.insideMade + e.midMade + e.threeMade);
        BoxScoreLine_SetThreesAttempted(line, e.threeAttempted);
        BoxScoreLine_SetThreesMade(line, e.threeMade);
        BoxScoreLine_SetFreeThrowsAttempted(line, e.freeThrowsAttempted);
        BoxScoreLine_SetFreeThrowsMade(line, e.freeThrowsMade);
        BoxScoreLine_SetOffensiveRebounds(line, e.offensiveRebounds);
        BoxScoreLine_SetDefensiveRebounds(line, e.defensiveRebounds);
        BoxScoreLine_SetSteals(line, e.steals);
        BoxScoreLine_SetBlocks(line, e.blocks);
        BoxScoreLine_SetAssists(line, e.assists);
        BoxScoreLine_SetTurnovers(line, e.turnovers);
        BoxScoreLine_SetFouls(line, e.fouls);
        const int32_t minutes = static_cast<int32_t>(std::lround(e.minutes));
        BoxScoreLine_SetMinutes(line, minutes);
        BoxScoreLine_SetPlusMinus(line, e.plusMinus);
        // Marks a player who sat out hurt. One who was injured after real playing time has minutes
        // and is not marked.
        BoxScoreLine_SetInjured(line, minutes == 0 && e.injuryType != 0 ? 1 : 0);
    }
    if (side == 1) recording = nullptr;
}

// The away block comes back just when the home team is not the user's and the away team is; two
// user teams or none give the home block.
SIM_TEAM* Sim_GetUserTeamBlock(SIM_CONTEXT* c)
{
    if (c->team[0].team != nullptr && !GameMode_IsUserTeam(c->team[0].team) && c->team[1].team != nullptr &&
        GameMode_IsUserTeam(c->team[1].team))
        return &c->team[1];
    return &c->team[0];
}

// Takes the player for a line from the league team and his numbers from the game's team at the
// same index, so the two rosters must be in the same order.
void Season_FillBoxScore(const SCHEDULE_GAME* entry)
{
    if (entry == nullptr) return;
    BOX_SCORE_GAME* record = BoxScoreHistory_AddGame(entry->date);
    int32_t overtime = 0;
    // Overtime is told from points in row 5 on either side, row 0 being the whole game.
    for (TEAM_AI_RECORD* side : {TeamAI_GetHomeRecord(), TeamAI_GetAwayRecord()})
        if (const GAME_TEAM_STAT_RECORD* t = GameStats_GetTeamRecord(side)) overtime += t->common.rows[5][STAT_LINE_POINTS];
    record->overtime = overtime > 0 ? 1 : 0;
    for (int32_t s = 0; s < 2; ++s) {
        const TEAM_RECORD* league = SimSeason_GetScheduleTeam(entry, s);
        const TEAM_RECORD* game = s == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam();
        BOX_SCORE_LINE* lines = s == 0 ? record->home : record->away;
        for (int32_t j = 0; j < int32_t(BOX_SCORE_LINES_PER_SIDE); ++j) {
            PLAYER_RECORD* played = game != nullptr && j < game->playerCount ? (s == 0 ? Game_GetHomePlayerAt(j) : Game_GetAwayPlayerAt(j)) : nullptr;
            if (played == nullptr || league == nullptr || j >= league->playerCount) continue;
            BOX_SCORE_LINE* line = &lines[j];
            BoxScoreLine_SetPlayer(line, league->players[j]);
            const GAME_STAT_RECORD* r = GameBlockOf(played);
            if (r == nullptr) continue;
            const int32_t* row = r->rows[0];
            BoxScoreLine_SetFieldGoalsAttempted(line, row[STAT_LINE_TWOS_ATTEMPTED] + row[STAT_LINE_THREES_ATTEMPTED]);
            BoxScoreLine_SetFieldGoalsMade(line, row[STAT_LINE_TWOS_MADE] + row[STAT_LINE_THREES_MADE]);
            BoxScoreLine_SetThreesAttempted(line, row[STAT_LINE_THREES_ATTEMPTED]);
            BoxScoreLine_SetThreesMade(line, row[STAT_LINE_THREES_MADE]);
            BoxScoreLine_SetFreeThrowsAttempted(line, row[STAT_LINE_FREE_THROWS_ATTEMPTED]);
            BoxScoreLine_SetFreeThrowsMade(line, row[STAT_LINE_FREE_THROWS_MADE]);
            BoxScoreLine_SetOffensiveRebounds(line, r->rebounds[0].offensive);
            BoxScoreLine_SetDefensiveRebounds(line, r->rebounds[0].defensive);
            const int32_t* d = r->defence[0];
            BoxScoreLine_SetSteals(line, d[STAT_DEFENCE_STEALS]);
            BoxScoreLine_SetBlocks(line, d[STAT_DEFENCE_BLOCKS]);
            BoxScoreLine_SetAssists(line, d[STAT_DEFENCE_ASSISTS]);
            BoxScoreLine_SetTurnovers(line, d[STAT_DEFENCE_TURNOVERS]);
            BoxScoreLine_SetFouls(line, d[STAT_DEFENCE_FOULS]);
            BoxScoreLine_SetPlusMinus(line, d[STAT_DEFENCE_PLUS_MINUS]);
            // Cut to whole seconds, then rounded to minutes: 1890 seconds are 31.5 and show as 32.
            const int32_t minutes = static_cast<int32_t>(std::lround(std::trunc(r->playingTime.time) / 60.0f));
            BoxScoreLine_SetMinutes(line, minutes);
            const PLAYER_GAME_RECORD* g = static_cast<const PLAYER_GAME_RECORD*>(played->gameRecord);
            BoxScoreLine_SetInjured(line, minutes == 0 && g->injuryType != 0 ? 1 : 0);
        }
    }
}

// ---- The game being played ----

TEAM_RECORD* SimSeason_GetLiveTeam(int32_t side) { return side == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam(); }

void SimSeason_GetLivePeriodAndClock(int32_t* period, float* secondsLeft, float* periodMinutes)
{
    Game_GetPeriodAndClock(period, secondsLeft);
    if (periodMinutes != nullptr) *periodMinutes = Game_GetPeriodLength() / 60.0f;
}

int32_t SimSeason_GetLiveTimeoutsLeft(int32_t side) { return TeamAI_GetTimeoutsLeft(side); }

// Works on teams that are already loaded and adds no entries itself. c->period and c->game must be
// set too, for the period points at the end. Players without a game record keep what the loader
// gave them.
void Sim_LoadLiveGame(SIM_CONTEXT* c)
{
    for (int32_t s = 0; s < 2; ++s) {
        SIM_TEAM* t = &c->team[s];
        for (int32_t i = 0; i < t->entry_count; ++i) {
            SIM_PLAYER& e = t->entries[i];
            const GAME_STAT_RECORD* r = GameBlockOf(e.player);
            if (r == nullptr) continue;
            auto byte = [](int32_t v) { return static_cast<uint8_t>(Math_ClampInt(v, 0, 255)); };
            // The row read here gives twos as one number, so they go under inside and mid stays as
            // loaded, at 0. Sim_StoreLiveGame adds the two again, and the total survives the round
            // trip.
            e.insideMade = byte(r->rows[0][STAT_LINE_TWOS_MADE]);
            e.insideAttempted = byte(r->rows[0][STAT_LINE_TWOS_ATTEMPTED]);
            e.threeMade = byte(r->rows[0][STAT_LINE_THREES_MADE]);
            e.threeAttempted = byte(r->rows[0][STAT_LINE_THREES_ATTEMPTED]);
            e.freeThrowsMade = byte(r->rows[0][STAT_LINE_FREE_THROWS_MADE]);
            e.freeThrowsAttempted = byte(r->rows[0][STAT_LINE_FREE_THROWS_ATTEMPTED]);
            e.points = byte(r->rows[0][STAT_LINE_POINTS]);
            e.paintPoints = byte(r->rows[0][STAT_LINE_PAINT_POINTS]);
            e.classBPoints = byte(r->rows[0][STAT_LINE_FAST_BREAK_POINTS]);
            e.secondChancePoints = byte(r->rows[0][STAT_LINE_SECOND_CHANCE_POINTS]);
            e.offensiveRebounds = byte(r->rebounds[0].offensive);
            e.defensiveRebounds = byte(r->rebounds[0].defensive);
            e.steals = byte(r->defence[0][STAT_DEFENCE_STEALS]);
            e.blocks = byte(r->defence[0][STAT_DEFENCE_BLOCKS]);
            e.fouls = byte(r->defence[0][STAT_DEFENCE_FOULS]);
            e.assists = byte(r->defence[0][STAT_DEFENCE_ASSISTS]);
            e.turnovers = byte(r->defence[0][STAT_DEFENCE_TURNOVERS]);
            e.plusMinus = static_cast<int8_t>(Math_ClampInt(r->defence[0][STAT_DEFENCE_PLUS_MINUS], -128, 127));
            e.minutes = std::round(r->playingTime.time / 60.0f);
            // Taken from the seconds, because 20 of them round to 0 minutes though he has played.
            e.hasPlayed = r->playingTime.time > 0.0f ? 1 : 0;
            e.starter = static_cast<uint8_t>(GameStats_GetStarted(r) != 0 ? 1 : 0);
            const PLAYER_GAME_RECORD* g = static_cast<const PLAYER_GAME_RECORD*>(e.player->gameRecord);
            if (g->injuryType != 0) e.injuryType = g->injuryType;
            // Loaded targets start at 0, so -1 sets a fouled-out player apart from one who is just
            // not meant to play.
            if (e.fouls >= SIM_FOUL_OUT) e.targetMinutes = -1.0f;
        }
        // The played game's five on the court.
        TEAM_AI_RECORD* side = s == 0 ? TeamAI_GetHomeRecord() : TeamAI_GetAwayRecord();
        int32_t k = 0;
        SIM_PLAYER* five[SIM_ON_COURT] = {};
        for (COURT_ACTOR* a = side != nullptr ? side->onCourt : nullptr; a != nullptr && k < SIM_ON_COURT; a = Actor_NextSameSide(a)) {
            SIM_PLAYER* e = EntryOf(t, Actor_GetRosterPlayer(a));
            bool dup = false;
            for (int32_t j = 0; j < k; ++j) dup = dup || five[j] == e;
            if (e != nullptr && !dup) five[k++] = e;
        }
        // All five or none: replacing part of the loader's five could put one player in two slots.
        // With fewer than five found, the loader's lineup stays.
        if (k == SIM_ON_COURT)
            for (int32_t j = 0; j < SIM_ON_COURT; ++j) t->onCourt[j] = t->matchup[j] = five[j];
        // The periods already played go into the entry: each simulated period's points are the
        // total less those before it, and the overtime slot takes what is left.
        const GAME_TEAM_STAT_RECORD* team = GameStats_GetTeamRecord(side);
        for (uint32_t p = 0; p < SCHEDULE_PERIODS; ++p) {
            // With c->period at 2, slots 0 and 1 get their points and the rest get 0. The period
            // in progress is among those, so its earlier points are still to be counted when it
            // ends.
            const bool played = team != nullptr && p + 1 < SCHEDULE_PERIODS && static_cast<int32_t>(p) < c->period;
            const uint8_t points = static_cast<uint8_t>(played ? Math_ClampInt(team->common.rows[p + 1][STAT_LINE_POINTS], 0, 255) : 0);
            if (s == 0)
                Roster_SetByteA(c->game, p, points);
            else
                Roster_SetByteB(c->game, p, points);
        }
    }
}

// Replaces the game's totals and does not add to them, because the entries already hold what
// Sim_LoadLiveGame read. Row 0 of a player's stats is rewritten; his period rows are left as they
// were.
void Sim_StoreLiveGame(SIM_CONTEXT* c)
{
    for (int32_t s = 0; s < 2; ++s) {
        SIM_TEAM* t = &c->team[s];
        for (int32_t i = 0; i < t->entry_count; ++i) {
            SIM_PLAYER& e = t->entries[i];
            GAME_STAT_RECORD* r = GameBlockOf(e.player);
            if (r == nullptr) continue;
            int32_t* line = r->rows[0];
            std::memset(line, 0, sizeof(r->rows[0]));
            line[STAT_LINE_POINTS] = e.points;
            line[STAT_LINE_FREE_THROWS_MADE] = e.freeThrowsMade;
            line[STAT_LINE_FREE_THROWS_ATTEMPTED] = e.freeThrowsAttempted;
            line[STAT_LINE_TWOS_MADE] = e.insideMade + e.midMade;
            line[STAT_LINE_TWOS_ATTEMPTED] = e.insideAttempted + e.midAttempted;
            line[STAT_LINE_THREES_MADE] = e.threeMade;
            line[STAT_LINE_THREES_ATTEMPTED] = e.threeAttempted;
            line[STAT_LINE_PAINT_POINTS] = e.paintPoints;
            line[STAT_LINE_FAST_BREAK_POINTS] = e.classBPoints;
            line[STAT_LINE_SECOND_CHANCE_POINTS] = e.secondChancePoints;
            r->rebounds[0].offensive = e.offensiveRebounds;
            r->rebounds[0].defensive = e.defensiveRebounds;
            int32_t* d = r->defence[0];
            d[STAT_DEFENCE_STEALS] = e.steals;
            d[STAT_DEFENCE_BLOCKS] = e.blocks;
            d[STAT_DEFENCE_FOULS] = e.fouls;
            d[STAT_DEFENCE_ASSISTS] = e.assists;
            d[STAT_DEFENCE_TURNOVERS] = e.turnovers;
            d[STAT_DEFENCE_PLUS_MINUS] = e.plusMinus;
            GameStats_SetStarted(r, e.starter);
            GameStats_SetSecondsPlayed(r, 0, e.minutes * 60.0f);
            r->playingTime.time = e.minutes * 60.0f;
            if (e.injuryType != 0) PlayerInjury_Set(e.player, e.injuryType, e.injuryDays, 0);
        }
        // The team is recomputed once its players' lines are in place, and before the period
        // points, fouls and timeouts below are set directly.
        GameStats_RecomputeTeam(s == 0 ? 1 : 0);
        TEAM_AI_RECORD* side = s == 0 ? TeamAI_GetHomeRecord() : TeamAI_GetAwayRecord();
        if (GAME_TEAM_STAT_RECORD* team = GameStats_GetTeamRecord(side)) {
            // The scoreboard's periods are the entry's, played and simulated alike.
            for (uint32_t p = 0; p < SCHEDULE_PERIODS; ++p)
                team->common.rows[p + 1][STAT_LINE_POINTS] = s == 0 ? Schedule_GetHomePeriodPoints(c->game, p) : Schedule_GetAwayPeriodPoints(c->game, p);
            team->teamFouls[0] = Sim_SumEntries(t, SIM_SUM_FOULS);
            team->teamTurnovers[0] = 0;
            // Timeouts are drawn, not counted: 3 taken gives 3 to 6, none gives 1 to 6, and 6 or
            // more gives 6.
            const int32_t least = team->timeoutsTaken > 1 ? team->timeoutsTaken : 1;
            team->timeoutsTaken = least >= SIM_TIMEOUTS_PER_GAME
                                      ? SIM_TIMEOUTS_PER_GAME
                                      : least + static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint64_t>(SIM_TIMEOUTS_PER_GAME - least + 1));
        }
    }
    // The periods played: after the end the index is past the last; after one period the next has begun.
    Game_GetState()->period = c->done ? c->period : c->period + 1;
}
