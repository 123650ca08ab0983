/*
 * Reads any numbered statistic of a player or team over a chosen span and answers it as a float,
 * with 0 where there is no source. StatStore_GetPlayerStat and StatStore_GetTeamStat first split
 * base from derived ids, then pick a source by the split: the running game's blocks, recent box
 * scores or season records. A base id is a row of STAT_TABLE, whose getters return a STAT_VALUE
 * that must be read by the row's kind. A derived id is a small formula over other ids and goes
 * back through the same reads for its operands. The ranking functions compare these results one by
 * one.
 */
#include "basketball/code/statstore.h"

#include <bit>
#include <cmath>

#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "common/code/gamemodes/boxscorehistory.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/seasonstats.h"
#include "common/code/roster/standings.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/gamedata.h"

namespace {

// ---- Blocks ----

int32_t Period(int32_t period) { return period < 0 ? 0 : period > 5 ? 5 : period; }

// Null when the player has no block in the running game; the getters below turn that into 0.
const GAME_STAT_RECORD* PlayerBlock(const PLAYER_RECORD* player) { return Stats_GetPlayerRecord(player); }

// Any non-zero flag means the away side. The team getters work from this flag and not from a team
// record, so callers holding a record convert it with AwayFlag first.
const GAME_TEAM_STAT_RECORD* TeamBlock(int32_t away)
{
    return GameStats_GetTeamRecord(away != 0 ? TeamAI_GetAwayRecord() : TeamAI_GetHomeRecord());
}

STAT_VALUE Int(int32_t v)
{
    STAT_VALUE r;
    r.i = v;
    return r;
}

STAT_VALUE Frac(float v)
{
    STAT_VALUE r;
    r.f = v;
    return r;
}

// Answers 0 when nothing was attempted, so a player with 0 of 0 shots shows 0 and not a division
// by zero. 3 of 8 gives 0.375.
float Ratio(int32_t num, int32_t den) { return den > 0 ? static_cast<float>(num) / static_cast<float>(den) : 0.0f; }


// The common part of a player's block and a side's block read alike.
template <int32_t Column>
int32_t Line(const GAME_STAT_RECORD* r, int32_t p)
{
    // The clamp keeps the index within the six slots: 0 for the game, 1 to 4 for the quarters and
    // 5 for overtime. A period of 7 reads slot 5, and -1 reads slot 0.
    return r->rows[Period(p)][Column];
}
template <int32_t Column>
int32_t Defence(const GAME_STAT_RECORD* r, int32_t p)
{
    return r->defence[Period(p)][Column];
}
int32_t Oreb(const GAME_STAT_RECORD* r, int32_t p) { return r->rebounds[Period(p)].offensive; }
int32_t Dreb(const GAME_STAT_RECORD* r, int32_t p) { return r->rebounds[Period(p)].defensive; }
// The game blocks keep twos and threes apart, so the field goals are their sum. The season
// counters do the opposite: they hold all field goals, and S2pm subtracts the threes.
int32_t Fgm(const GAME_STAT_RECORD* r, int32_t p) { return Line<STAT_LINE_TWOS_MADE>(r, p) + Line<STAT_LINE_THREES_MADE>(r, p); }
int32_t Fga(const GAME_STAT_RECORD* r, int32_t p) { return Line<STAT_LINE_TWOS_ATTEMPTED>(r, p) + Line<STAT_LINE_THREES_ATTEMPTED>(r, p); }
int32_t Reb(const GAME_STAT_RECORD* r, int32_t p) { return Oreb(r, p) + Dreb(r, p); }

// Double-figure categories of one period line: points, rebounds, assists, blocks, steals.
int32_t DoubleFigures(const GAME_STAT_RECORD* r, int32_t p)
{
    // The order has no effect here, since only the number of values of 10 or more counts. Rebounds
    // enter as one category, so 6 offensive and 5 defensive make 11 and count once.
    const int32_t values[5] = {Line<STAT_LINE_POINTS>(r, p), Reb(r, p), Defence<STAT_DEFENCE_ASSISTS>(r, p),
                               Defence<STAT_DEFENCE_BLOCKS>(r, p), Defence<STAT_DEFENCE_STEALS>(r, p)};
    int32_t n = 0;
    for (int32_t v : values) n += v >= 10 ? 1 : 0;
    return n;
}

// A player's played seconds, less one, in whole minutes rounded up; a side's without the second.
int32_t PlayerMinutes(float seconds)
{
    // 61 seconds become 60 and give (60 + 59) / 60 = 1 minute, while 62 become 61 and give 2. The
    // clamp below keeps 0 seconds at 0 minutes.
    int32_t m = static_cast<int32_t>(seconds) - 1;
    if (m < 0) m = 0;
    return (m + 59) / 60;
}
int32_t TeamMinutes(float seconds)
{
    // No second is taken off here, so 61 seconds already give (61 + 59) / 60 = 2 minutes.
    int32_t s = static_cast<int32_t>(seconds);
    if (s < 0) s = 0;
    return (s + 59) / 60;
}

// ---- Player period getters ----

template <int32_t (*F)(const GAME_STAT_RECORD*, int32_t)>
STAT_VALUE P(const PLAYER_RECORD* player, int32_t period)
{
    // P turns a reader of a block into a player getter, and T does the same for a side, which lets
    // one reader such as Fgm serve both columns of a row.
    const GAME_STAT_RECORD* r = PlayerBlock(player);
    return Int(r != nullptr ? F(r, period) : 0);
}

// Numerator and denominator are read from the same slot, so the fraction is that of one period or
// of the whole game. A half cannot be made by adding two such results; see HalfComponents.
template <int32_t (*N)(const GAME_STAT_RECORD*, int32_t), int32_t (*D)(const GAME_STAT_RECORD*, int32_t)>
STAT_VALUE PFrac(const PLAYER_RECORD* player, int32_t period)
{
    const GAME_STAT_RECORD* r = PlayerBlock(player);
    return Frac(r != nullptr ? Ratio(N(r, period), D(r, period)) : 0.0f);
}

// The period is unnamed because a streak is one running value without slots; the parameter is
// there only to fit the table's getter signature.
template <int32_t Streak>
STAT_VALUE PStreak(const PLAYER_RECORD* player, int32_t)
{
    const GAME_STAT_RECORD* r = PlayerBlock(player);
    return Int(r != nullptr ? r->streaks[Streak] : 0);
}

float PlayerSeconds(const GAME_STAT_RECORD* r) { return r->playingTime.time; }

STAT_VALUE PSeconds(const PLAYER_RECORD* player, int32_t)
{
    const GAME_STAT_RECORD* r = PlayerBlock(player);
    // The fraction of a second is cut off, not rounded.
    return Int(r != nullptr ? static_cast<int32_t>(PlayerSeconds(r)) : 0);
}

STAT_VALUE PMinutes(const PLAYER_RECORD* player, int32_t)
{
    const GAME_STAT_RECORD* r = PlayerBlock(player);
    return Int(r != nullptr ? PlayerMinutes(PlayerSeconds(r)) : 0);
}

// Without turnovers the assists themselves are the answer, so 7 assists and 0 turnovers give 7.0,
// where Ratio would give 0. With 2 turnovers the result is 3.5.
float AssistsPerTurnover(int32_t assists, int32_t turnovers)
{
    return turnovers < 1 ? static_cast<float>(assists) : static_cast<float>(assists) / static_cast<float>(turnovers);
}

STAT_VALUE PAstTo(const PLAYER_RECORD* player, int32_t p)
{
    const GAME_STAT_RECORD* r = PlayerBlock(player);
    return Frac(r != nullptr ? AssistsPerTurnover(Defence<STAT_DEFENCE_ASSISTS>(r, p), Defence<STAT_DEFENCE_TURNOVERS>(r, p)) : 0.0f);
}

// Steals and blocks weigh 3 each and defensive rebounds 1.5: 2 steals, 1 block and 4 defensive
// rebounds give 9 + 6 = 15.
float DefScore(const GAME_STAT_RECORD* r, int32_t p)
{
    return 3.0f * static_cast<float>(Defence<STAT_DEFENCE_STEALS>(r, p) + Defence<STAT_DEFENCE_BLOCKS>(r, p)) +
           1.5f * static_cast<float>(Dreb(r, p));
}
// Points count once, assists and offensive rebounds 1.5 each: 20 points, 5 assists and 2 offensive
// rebounds give 20 + 10.5 = 30.5. PTotalScore adds both scores.
float OffScore(const GAME_STAT_RECORD* r, int32_t p)
{
    return static_cast<float>(Line<STAT_LINE_POINTS>(r, p)) + 1.5f * static_cast<float>(Defence<STAT_DEFENCE_ASSISTS>(r, p) + Oreb(r, p));
}
STAT_VALUE PDefScore(const PLAYER_RECORD* player, int32_t p)
{
    const GAME_STAT_RECORD* r = PlayerBlock(player);
    return Frac(r != nullptr ? DefScore(r, p) : 0.0f);
}
STAT_VALUE POffScore(const PLAYER_RECORD* player, int32_t p)
{
    const GAME_STAT_RECORD* r = PlayerBlock(player);
    return Frac(r != nullptr ? OffScore(r, p) : 0.0f);
}
STAT_VALUE PTotalScore(const PLAYER_RECORD* player, int32_t p)
{
    const GAME_STAT_RECORD* r = PlayerBlock(player);
    return Frac(r != nullptr ? DefScore(r, p) + OffScore(r, p) : 0.0f);
}

// The writers set the starter mark in the game slot only; it answers for every period.
STAT_VALUE PStarter(const PLAYER_RECORD* player, int32_t)
{
    const GAME_STAT_RECORD* r = PlayerBlock(player);
    return Int(r != nullptr ? GameStats_GetStarted(r) : 0);
}

// Least is a lower bound, so a player with three double-figure categories also answers 1 in the
// row for two.
template <int32_t Least>
STAT_VALUE PMultiDouble(const PLAYER_RECORD* player, int32_t p)
{
    const GAME_STAT_RECORD* r = PlayerBlock(player);
    return Int(r != nullptr && DoubleFigures(r, p) >= Least ? 1 : 0);
}

// ---- Team period getters ----

template <int32_t (*F)(const GAME_STAT_RECORD*, int32_t)>
STAT_VALUE T(int32_t away, int32_t period)
{
    // The team block embeds a block of the player's type as common, which is why the same readers
    // work on it. What only a side has, such as team fouls, lies outside common and needs a getter
    // of its own.
    const GAME_TEAM_STAT_RECORD* t = TeamBlock(away);
    return Int(t != nullptr ? F(&t->common, period) : 0);
}

template <int32_t (*N)(const GAME_STAT_RECORD*, int32_t), int32_t (*D)(const GAME_STAT_RECORD*, int32_t)>
STAT_VALUE TFrac(int32_t away, int32_t period)
{
    const GAME_TEAM_STAT_RECORD* t = TeamBlock(away);
    return Frac(t != nullptr ? Ratio(N(&t->common, period), D(&t->common, period)) : 0.0f);
}

template <int32_t Streak>
STAT_VALUE TStreak(int32_t away, int32_t)
{
    const GAME_TEAM_STAT_RECORD* t = TeamBlock(away);
    return Int(t != nullptr ? t->streaks[Streak] : 0);
}

// Reads the side's own foul counter and not the foul column of common, so this row cannot use the
// shared PT pair.
STAT_VALUE TFouls(int32_t away, int32_t p)
{
    const GAME_TEAM_STAT_RECORD* t = TeamBlock(away);
    return Int(t != nullptr ? t->teamFouls[Period(p)] : 0);
}
// Adds the turnovers charged to the team itself: 11 in common and 2 of the team give 13.
STAT_VALUE TTurnovers(int32_t away, int32_t p)
{
    const GAME_TEAM_STAT_RECORD* t = TeamBlock(away);
    return Int(t != nullptr ? Defence<STAT_DEFENCE_TURNOVERS>(&t->common, p) + t->teamTurnovers[Period(p)] : 0);
}
// Answers the bench points, slot by slot, for row 45.
STAT_VALUE TCounterA(int32_t away, int32_t p)
{
    const GAME_TEAM_STAT_RECORD* t = TeamBlock(away);
    return Int(t != nullptr ? t->benchPoints[Period(p)] : 0);
}
// Answers the timeouts taken, for row 62; there is one count for the game, so the period is not
// used.
STAT_VALUE TCounterB(int32_t away, int32_t)
{
    const GAME_TEAM_STAT_RECORD* t = TeamBlock(away);
    return Int(t != nullptr ? t->timeoutsTaken : 0);
}
// Answers the possessions, slot by slot, for row 63.
STAT_VALUE TCounterC(int32_t away, int32_t p)
{
    const GAME_TEAM_STAT_RECORD* t = TeamBlock(away);
    return Int(t != nullptr ? t->possessions[Period(p)] : 0);
}
STAT_VALUE TSeconds(int32_t away, int32_t)
{
    const GAME_TEAM_STAT_RECORD* t = TeamBlock(away);
    return Int(t != nullptr ? static_cast<int32_t>(t->common.playingTime.time) : 0);
}
STAT_VALUE TMinutes(int32_t away, int32_t)
{
    const GAME_TEAM_STAT_RECORD* t = TeamBlock(away);
    return Int(t != nullptr ? TeamMinutes(t->common.playingTime.time) : 0);
}
STAT_VALUE TAstTo(int32_t away, int32_t p)
{
    const GAME_TEAM_STAT_RECORD* t = TeamBlock(away);
    if (t == nullptr) return Frac(0.0f);
    // Goes through TTurnovers so that the ratio divides by the same total that row 17 shows, team
    // turnovers included. Reading the member i is right because TTurnovers returns through Int.
    return Frac(AssistsPerTurnover(Defence<STAT_DEFENCE_ASSISTS>(&t->common, p), TTurnovers(away, p).i));
}
// The remaining timeouts come from the side's AI data and not from the statistics block, so this
// getter works without a block.
STAT_VALUE TTimeoutsLeft(int32_t away, int32_t) { return Int(TeamAI_GetTimeoutsLeft(away != 0 ? 1 : 0)); }

// Where the player getter answers yes or no, this one counts the side's players that reach the
// mark, so two players with double-doubles give 2.
template <int32_t Least>
STAT_VALUE TMultiDouble(int32_t away, int32_t p)
{
    const TEAM_AI_RECORD* side = away != 0 ? TeamAI_GetAwayRecord() : TeamAI_GetHomeRecord();
    int32_t n = 0;
    // The walk needs both iterator functions of the side; if one is missing the answer is 0.
    if (side != nullptr && side->firstPlayer != nullptr && side->nextPlayer != nullptr) {
        int32_t guard = 0;
        // The guard ends the walk after GAME_PLAYER_SIDE_RECORDS players even if nextPlayer never
        // returns null.
        for (PLAYER_RECORD* q = side->firstPlayer(); q != nullptr && guard < GAME_PLAYER_SIDE_RECORDS; q = side->nextPlayer(q), ++guard) {
            const GAME_STAT_RECORD* r = PlayerBlock(q);
            if (r != nullptr && DoubleFigures(r, p) >= Least) ++n;
        }
    }
    return Int(n);
}

// ---- Box-score line getters ----

int32_t BoxGames(const BOX_SCORE_LINE* line) { return BoxScoreLine_GetMinutes(line) != 0 ? 1 : 0; }

// ---- Team season getters (the current block at 452, the previous one at 506) ----

struct SEASON_BLOCK {
    // Season fills this by position in both branches, so the order of the fields is part of the
    // code: moving one silently mixes up the counters. fgm and fga include the threes.
    int32_t wins, losses, points, allowed, fgm, fga, tpm, tpa, ftm, fta, oreb, dreb, stl, to, blk, ast, pf, min;
};

SEASON_BLOCK Season(const TEAM_RECORD* t, bool previous)
{
    SEASON_BLOCK b;
    if (!previous) {
        const uint16_t* c = t->seasonCounters;
        // Wins and losses come first, and index 4 is skipped, so fgm starts at 5 and min ends at
        // 18.
        b = {c[0], c[1], c[2], c[3], c[5], c[6], c[7], c[8], c[9], c[10], c[11], c[12], c[13], c[14], c[15], c[16], c[17], c[18]};
    } else {
        const uint16_t* c = t->lastSeasonCounters;  // from byte 508: points first
        // Wins and losses are single bytes stored apart here, so each later counter sits two
        // places lower than in the current block: points at 0 and not 2, fgm at 3 and not 5. Index
        // 2 is the skipped one.
        b = {t->seasonBytes[16], t->seasonBytes[17], c[0], c[1], c[3], c[4], c[5], c[6], c[7],
             c[8], c[9], c[10], c[11], c[12], c[13], c[14], c[15], c[16]};
    }
    return b;
}

// Games are wins plus losses: 8200 points with 41 wins and 41 losses give 100.0. Before the first
// game Ratio answers 0.
float PerGame(int32_t v, const SEASON_BLOCK& b) { return Ratio(v, b.wins + b.losses); }

// R serves the integer readers and RF the float ones. Previous selects the block at compile time,
// so one reader fills both season columns of a row.
template <bool Previous, int32_t (*F)(const SEASON_BLOCK&)>
STAT_VALUE R(const TEAM_RECORD* t)
{
    return Int(t != nullptr ? F(Season(t, Previous)) : 0);
}
template <bool Previous, float (*F)(const SEASON_BLOCK&)>
STAT_VALUE RF(const TEAM_RECORD* t)
{
    return Frac(t != nullptr ? F(Season(t, Previous)) : 0.0f);
}

int32_t SZero(const SEASON_BLOCK&) { return 0; }
int32_t SFtm(const SEASON_BLOCK& b) { return b.ftm; }
int32_t SFta(const SEASON_BLOCK& b) { return b.fta; }
int32_t SFgm(const SEASON_BLOCK& b) { return b.fgm; }
int32_t SFga(const SEASON_BLOCK& b) { return b.fga; }
// fgm counts threes too: 3000 field goals with 800 threes leave 2200 twos.
int32_t S2pm(const SEASON_BLOCK& b) { return b.fgm - b.tpm; }
int32_t S2pa(const SEASON_BLOCK& b) { return b.fga - b.tpa; }
int32_t S3pm(const SEASON_BLOCK& b) { return b.tpm; }
int32_t S3pa(const SEASON_BLOCK& b) { return b.tpa; }
int32_t SOreb(const SEASON_BLOCK& b) { return b.oreb; }
int32_t SDreb(const SEASON_BLOCK& b) { return b.dreb; }
int32_t SStl(const SEASON_BLOCK& b) { return b.stl; }
int32_t SBlk(const SEASON_BLOCK& b) { return b.blk; }
int32_t SPf(const SEASON_BLOCK& b) { return b.pf; }
int32_t SAst(const SEASON_BLOCK& b) { return b.ast; }
int32_t STo(const SEASON_BLOCK& b) { return b.to; }
int32_t SPts(const SEASON_BLOCK& b) { return b.points; }
int32_t SReb(const SEASON_BLOCK& b) { return b.oreb + b.dreb; }
int32_t SGames(const SEASON_BLOCK& b) { return b.wins + b.losses; }
int32_t SMin(const SEASON_BLOCK& b) { return b.min; }
int32_t SWins(const SEASON_BLOCK& b) { return b.wins; }
int32_t SLosses(const SEASON_BLOCK& b) { return b.losses; }
int32_t SAllowed(const SEASON_BLOCK& b) { return b.allowed; }
float SFtPct(const SEASON_BLOCK& b) { return Ratio(b.ftm, b.fta); }
float SFgPct(const SEASON_BLOCK& b) { return Ratio(b.fgm, b.fga); }
// The threes have to come off both the made and the attempted shots, or the fraction would mix two
// kinds of shot.
float S2pPct(const SEASON_BLOCK& b) { return Ratio(b.fgm - b.tpm, b.fga - b.tpa); }
float S3pPct(const SEASON_BLOCK& b) { return Ratio(b.tpm, b.tpa); }
float SWinPct(const SEASON_BLOCK& b) { return Ratio(b.wins, b.wins + b.losses); }
float SRebPg(const SEASON_BLOCK& b) { return PerGame(b.oreb + b.dreb, b); }
float SToPg(const SEASON_BLOCK& b) { return PerGame(b.to, b); }
float SPtsPg(const SEASON_BLOCK& b) { return PerGame(b.points, b); }
float SAllowedPg(const SEASON_BLOCK& b) { return PerGame(b.allowed, b); }

// ---- Rows ----

int32_t Zero(const GAME_STAT_RECORD*, int32_t) { return 0; }

// The kind tells StatStore_CallGetter which member to read, so it must match all the getters of
// its row.
constexpr int32_t I = STAT_KIND_INT;
constexpr int32_t F = STAT_KIND_FRAC;

// Expands to the player and the team column, in that order. The argument must hold no comma
// outside parentheses, since the preprocessor would split it there; the two-reader PFrac and TFrac
// entries are therefore written out.
#define PT(f) P<f>, T<f>
#define RR(f) R<false, f>, R<true, f>
#define RRF(f) RF<false, f>, RF<true, f>

}  // namespace

// kind, player period, team period, box-score line, season column, team current, team previous
const STAT_ROW STAT_TABLE[STAT_BASE_ROWS] = {
    {I, PT(Zero), nullptr, 32, RR(SZero)},                                                              // 0
    {I, PT(Line<STAT_LINE_FREE_THROWS_MADE>), BoxScoreLine_GetFreeThrowsMade, 7, RR(SFtm)},                    // 1
    {I, PT(Line<STAT_LINE_FREE_THROWS_ATTEMPTED>), BoxScoreLine_GetFreeThrowsAttempted, 8, RR(SFta)},          // 2
    {I, PT(Fgm), BoxScoreLine_GetFieldGoalsMade, 3, RR(SFgm)},                                            // 3
    {I, PT(Fga), BoxScoreLine_GetFieldGoalsAttempted, 4, RR(SFga)},                                       // 4
    {I, PT(Line<STAT_LINE_TWOS_MADE>), nullptr, -1, RR(S2pm)},                                                 // 5
    {I, PT(Line<STAT_LINE_TWOS_ATTEMPTED>), nullptr, -1, RR(S2pa)},                                            // 6
    {I, PT(Line<STAT_LINE_THREES_MADE>), BoxScoreLine_GetThreesMade, 5, RR(S3pm)},                             // 7
    {I, PT(Line<STAT_LINE_THREES_ATTEMPTED>), BoxScoreLine_GetThreesAttempted, 6, RR(S3pa)},                   // 8
    {I, PT(Line<STAT_LINE_DUNKS>), nullptr, -1, nullptr, nullptr},                                             // 9
    {I, PT(Line<STAT_LINE_LAYUPS>), nullptr, -1, nullptr, nullptr},                                            // 10
    {I, PT(Oreb), BoxScoreLine_GetOffensiveRebounds, 9, RR(SOreb)},                                       // 11
    {I, PT(Dreb), BoxScoreLine_GetDefensiveRebounds, 10, RR(SDreb)},                                      // 12
    {I, PT(Defence<STAT_DEFENCE_STEALS>), BoxScoreLine_GetSteals, 11, RR(SStl)},                          // 13
    {I, PT(Defence<STAT_DEFENCE_BLOCKS>), BoxScoreLine_GetBlocks, 12, RR(SBlk)},                          // 14
    {I, P<Defence<STAT_DEFENCE_FOULS>>, TFouls, BoxScoreLine_GetFouls, 13, RR(SPf)},                      // 15
    {I, PT(Defence<STAT_DEFENCE_ASSISTS>), BoxScoreLine_GetAssists, 14, RR(SAst)},                        // 16
    {I, P<Defence<STAT_DEFENCE_TURNOVERS>>, TTurnovers, BoxScoreLine_GetTurnovers, 15, RR(STo)},          // 17
    {I, PT(Defence<STAT_DEFENCE_SEQUENCE_STEALS>), nullptr, -1, nullptr, nullptr},                        // 18
    {I, PT(Line<STAT_LINE_POINTS_OFF_TURNOVERS>), nullptr, -1, nullptr, nullptr},                              // 19
    {I, PT(Line<STAT_LINE_STARTERS_POINTS>), nullptr, -1, nullptr, nullptr},                                   // 20
    {I, PT(Line<STAT_LINE_PAINT_POINTS>), nullptr, -1, nullptr, nullptr},                                      // 21
    {I, PT(Line<STAT_LINE_MID_RANGE_BASKETS>), nullptr, -1, nullptr, nullptr},                                 // 22
    {I, PT(Line<STAT_LINE_FAST_BREAK_POINTS>), nullptr, -1, nullptr, nullptr},                                 // 23
    {I, PSeconds, TSeconds, nullptr, -1, nullptr, nullptr},                                               // 24
    {F, PFrac<Line<STAT_LINE_FREE_THROWS_MADE>, Line<STAT_LINE_FREE_THROWS_ATTEMPTED>>,
     TFrac<Line<STAT_LINE_FREE_THROWS_MADE>, Line<STAT_LINE_FREE_THROWS_ATTEMPTED>>, nullptr, -1, RRF(SFtPct)},   // 25
    {F, PFrac<Fgm, Fga>, TFrac<Fgm, Fga>, nullptr, -1, RRF(SFgPct)},                                      // 26
    {F, PFrac<Line<STAT_LINE_TWOS_MADE>, Line<STAT_LINE_TWOS_ATTEMPTED>>, TFrac<Line<STAT_LINE_TWOS_MADE>, Line<STAT_LINE_TWOS_ATTEMPTED>>,
     nullptr, -1, RRF(S2pPct)},                                                                           // 27
    {F, PFrac<Line<STAT_LINE_THREES_MADE>, Line<STAT_LINE_THREES_ATTEMPTED>>,
     TFrac<Line<STAT_LINE_THREES_MADE>, Line<STAT_LINE_THREES_ATTEMPTED>>, nullptr, -1, RRF(S3pPct)},             // 28
    {I, PT(Line<STAT_LINE_POINTS>), BoxScoreLine_GetPoints, 16, RR(SPts)},                                     // 29
    {I, PT(Reb), BoxScoreLine_GetRebounds, -1, RR(SReb)},                                                 // 30
    {F, PAstTo, TAstTo, nullptr, -1, nullptr, nullptr},                                                   // 31
    {F, PDefScore, nullptr, nullptr, -1, nullptr, nullptr},                                               // 32
    {F, POffScore, nullptr, nullptr, -1, nullptr, nullptr},                                               // 33
    {F, PTotalScore, nullptr, nullptr, -1, nullptr, nullptr},                                             // 34
    {I, PStreak<STREAK_MADE>, TStreak<TEAM_STREAK_MADE>, nullptr, -1, nullptr, nullptr},                  // 35
    {I, PStreak<STREAK_MISSED>, TStreak<TEAM_STREAK_MISSED>, nullptr, -1, nullptr, nullptr},              // 36
    {I, PStreak<STREAK_TWOS_MADE>, TStreak<TEAM_STREAK_TWOS_MADE>, nullptr, -1, nullptr, nullptr},        // 37
    {I, PStreak<STREAK_TWOS_MISSED>, TStreak<TEAM_STREAK_TWOS_MISSED>, nullptr, -1, nullptr, nullptr},    // 38
    {I, PStreak<STREAK_THREES_MADE>, TStreak<TEAM_STREAK_THREES_MADE>, nullptr, -1, nullptr, nullptr},    // 39
    {I, PStreak<STREAK_THREES_MISSED>, TStreak<TEAM_STREAK_THREES_MISSED>, nullptr, -1, nullptr, nullptr},  // 40
    {I, PStreak<STREAK_FREE_THROWS_MADE>, TStreak<TEAM_STREAK_FREE_THROWS_MADE>, nullptr, -1, nullptr, nullptr},      // 41
    {I, PStreak<STREAK_FREE_THROWS_MISSED>, TStreak<TEAM_STREAK_FREE_THROWS_MISSED>, nullptr, -1, nullptr, nullptr},  // 42
    {I, PT(Line<STAT_LINE_SECOND_CHANCE_POINTS>), nullptr, -1, nullptr, nullptr},                              // 43
    {I, PT(Line<STAT_LINE_AND_ONE_FREE_THROWS>), nullptr, -1, nullptr, nullptr},                               // 44
    {I, nullptr, TCounterA, nullptr, -1, nullptr, nullptr},                                               // 45
    {I, nullptr, nullptr, BoxGames, 0, RR(SGames)},                                                       // 46
    {I, nullptr, nullptr, nullptr, 1, nullptr, nullptr},                                                  // 47
    {I, PMinutes, TMinutes, BoxScoreLine_GetMinutes, 2, RR(SMin)},                                        // 48
    {I, nullptr, nullptr, nullptr, -1, RR(SWins)},                                                        // 49
    {I, nullptr, nullptr, nullptr, -1, RR(SLosses)},                                                      // 50
    {F, nullptr, nullptr, nullptr, -1, RRF(SWinPct)},                                                     // 51
    {I, nullptr, nullptr, nullptr, -1, RR(SAllowed)},                                                     // 52
    {I, PStarter, nullptr, nullptr, -1, nullptr, nullptr},                                                // 53
    {I, PMultiDouble<2>, TMultiDouble<2>, nullptr, -1, nullptr, nullptr},                                 // 54
    {I, PMultiDouble<3>, TMultiDouble<3>, nullptr, -1, nullptr, nullptr},                                 // 55
    {I, PMultiDouble<4>, TMultiDouble<4>, nullptr, -1, nullptr, nullptr},                                 // 56
    {F, nullptr, nullptr, nullptr, -1, RRF(SRebPg)},                                                      // 57
    {F, nullptr, nullptr, nullptr, -1, RRF(SToPg)},                                                       // 58
    {F, nullptr, nullptr, nullptr, -1, RRF(SPtsPg)},                                                      // 59
    {F, nullptr, nullptr, nullptr, -1, RRF(SAllowedPg)},                                                  // 60
    {I, nullptr, TTimeoutsLeft, nullptr, -1, nullptr, nullptr},                                           // 61
    {I, nullptr, TCounterB, nullptr, -1, nullptr, nullptr},                                               // 62
    {I, nullptr, TCounterC, nullptr, -1, nullptr, nullptr},                                               // 63
    {I, P<Defence<STAT_DEFENCE_PLUS_MINUS>>, nullptr, BoxScoreLine_GetPlusMinus, 17, nullptr, nullptr},   // 64
};

#undef PT
#undef RR
#undef RRF

// op, operands, factor
const STAT_DERIVED_ROW STAT_DERIVED_TABLE[STAT_DERIVED_ROWS] = {
    {2, {64, 46, 0, 0, 0}, 0.0f},     {2, {29, 4, 0, 0, 0}, 0.0f},      {2, {16, 17, 0, 0, 0}, 0.0f},     // 66-68
    {2, {13, 17, 0, 0, 0}, 0.0f},     {2, {13, 15, 0, 0, 0}, 0.0f},     {2, {14, 15, 0, 0, 0}, 0.0f},     // 69-71
    {4, {29, 90, 16, 13, 0}, 0.0f},   {4, {72, 14, 3, 1, 0}, 0.0f},     {4, {4, 2, 17, 0, 0}, 0.0f},      // 72-74
    {1, {73, 74, 0, 0, 0}, 0.0f},     {2, {75, 46, 0, 0, 0}, 0.0f},     {1, {29, 1, 0, 0, 0}, 0.0f},      // 75-77
    {0, {4, 4, 0, 0, 0}, 0.0f},       {2, {77, 78, 0, 0, 0}, 0.0f},     {1, {59, 60, 0, 0, 0}, 0.0f},     // 78-80
    {2, {29, 46, 0, 0, 0}, 0.0f},     {2, {16, 46, 0, 0, 0}, 0.0f},     {2, {11, 46, 0, 0, 0}, 0.0f},     // 81-83
    {2, {12, 46, 0, 0, 0}, 0.0f},     {0, {83, 84, 0, 0, 0}, 0.0f},     {2, {13, 46, 0, 0, 0}, 0.0f},     // 84-86
    {2, {14, 46, 0, 0, 0}, 0.0f},     {2, {15, 46, 0, 0, 0}, 0.0f},     {2, {48, 46, 0, 0, 0}, 0.0f},     // 87-89
    {0, {11, 12, 0, 0, 0}, 0.0f},     {2, {90, 46, 0, 0, 0}, 0.0f},     {2, {17, 46, 0, 0, 0}, 0.0f},     // 90-92
    {1, {3, 7, 0, 0, 0}, 0.0f},       {1, {4, 8, 0, 0, 0}, 0.0f},       {2, {49, 46, 0, 0, 0}, 0.0f},     // 93-95
    {2, {3, 4, 0, 0, 0}, 0.0f},       {2, {7, 8, 0, 0, 0}, 0.0f},       {2, {93, 94, 0, 0, 0}, 0.0f},     // 96-98
    {2, {1, 2, 0, 0, 0}, 0.0f},       {6, {2, 0, 0, 0, 0}, 0.44f},      {6, {16, 0, 0, 0, 0}, 0.666f},    // 99-101
    {1, {101, 17, 0, 0, 0}, 0.0f},    {3, {102, 48, 0, 0, 0}, 0.0f},    {0, {4, 100, 0, 0, 0}, 0.0f},     // 102-104
    {0, {104, 104, 0, 0, 0}, 0.0f},   {2, {29, 105, 0, 0, 0}, 0.0f},    {6, {7, 0, 0, 0, 0}, 0.5f},       // 105-107
    {0, {107, 3, 0, 0, 0}, 0.0f},     {2, {108, 4, 0, 0, 0}, 0.0f},     {4, {100, 4, 16, 17, 0}, 0.0f},   // 108-110
    {3, {16, 110, 0, 0, 0}, 0.0f},    {3, {17, 110, 0, 0, 0}, 0.0f},    {4, {4, 100, 11, 17, 0}, 0.0f},   // 111-113
    {6, {113, 0, 0, 0, 0}, 0.96f},    {2, {114, 46, 0, 0, 0}, 0.0f},                                      // 114-115
};

namespace {

bool IsBase(int32_t stat) { return stat >= 0 && stat < STAT_BASE_ROWS; }
// Base ids run from 0 to 64 and derived ones from 66 to 115. The id between them belongs to
// neither table, so both tests reject it.
bool IsDerived(int32_t stat) { return stat >= STAT_FIRST_DERIVED && stat <= STAT_LAST; }
bool IsHalf(int32_t split) { return split == SPLIT_FIRST_HALF || split == SPLIT_SECOND_HALF; }
// The game-long counts: a half would add the game's value twice.
bool IgnoresPeriod(int32_t stat) { return stat == STAT_SECONDS || stat == STAT_MINUTES; }

// The components a fraction is recomputed from over a half.
bool HalfComponents(int32_t stat, int32_t* num, int32_t* den)
{
    // Fractions of two quarters cannot be added: 1 of 2 and 3 of 8 would give 0.5 + 0.375 = 0.875,
    // while the half is 4 of 10, or 0.4. Each component is a plain count whose quarters can be
    // added. A new period fraction in the table needs a case here too.
    switch (stat) {
    case STAT_FT_PCT: *num = STAT_FTM, *den = STAT_FTA; return true;
    case STAT_FG_PCT: *num = STAT_FGM, *den = STAT_FGA; return true;
    case STAT_2P_PCT: *num = STAT_2PM, *den = STAT_2PA; return true;
    case STAT_3P_PCT: *num = STAT_3PM, *den = STAT_3PA; return true;
    case STAT_AST_TO: *num = STAT_AST, *den = STAT_TO; return true;
    default: return false;
    }
}

float Combine(const STAT_DERIVED_ROW& row, const float* v)
{
    switch (row.op) {
    case STAT_OP_SUM: return v[0] + v[1];
    case STAT_OP_DIFFERENCE: return v[0] - v[1];
    // The zero test also serves the per-game rows: games, row 46, have no getter for the running
    // game and read as 0 there, so such a row answers 0 for a game split.
    case STAT_OP_RATIO: return v[1] != 0.0f ? v[0] / v[1] : 0.0f;
    case STAT_OP_PERCENT: return v[1] != 0.0f ? 100.0f * v[0] / v[1] : 0.0f;
    // All five operands are added, so shorter sums are padded with id 0, whose getters for the
    // running game and the team seasons answer 0.
    case STAT_OP_SUM5: return v[0] + v[1] + v[2] + v[3] + v[4];
    case STAT_OP_SCALE: return v[0] * row.factor;
    default: return 0.0f;
    }
}

// Limits how many operands are read. Sums, differences, ratios and percentages use two, and the
// padding after them is never looked up.
int32_t OperandCount(int32_t op) { return op == STAT_OP_SUM5 ? 5 : op == STAT_OP_SCALE ? 1 : 2; }

// Only the running game's away team gives 1; null and every other record give 0, the flag of the
// home side.
int32_t AwayFlag(const TEAM_RECORD* team) { return team != nullptr && team == Game_GetAwayTeam() ? 1 : 0; }

// A period split's read through one getter; halves add the two quarters.
template <typename G>
float ReadSplit(int32_t kind, int32_t stat, int32_t split, G get)
{
    switch (split) {
    case 0: case 1: case 2: case 3: case 4: return StatStore_CallGetter(kind, get(split));
    // A period number above 5 ends in slot 5 where the getter clamps it.
    case SPLIT_CURRENT_PERIOD: return StatStore_CallGetter(kind, get(Game_GetPeriod()));
    case SPLIT_FIRST_HALF:
    case SPLIT_SECOND_HALF: {
        // The first half is slots 1 and 2, the second half slots 3 and 4. With 12 points in the
        // first quarter and 9 in the second, the first half gives 21.
        const int32_t first = split == SPLIT_FIRST_HALF ? 1 : 3;
        const double a = StatStore_CallGetter(kind, get(first + 1));
        // This has to leave before the other quarter is read, since each read of these two rows
        // already gives the whole game's time.
        if (IgnoresPeriod(stat)) return static_cast<float>(a);
        return static_cast<float>(a + static_cast<double>(StatStore_CallGetter(kind, get(first))));
    }
    case SPLIT_OVERTIME: return StatStore_CallGetter(kind, get(5));
    default: return 0.0f;
    }
}

TEAM_RECORD* PlayerSideTeam(const PLAYER_RECORD* player)
{
    // Bits 3 and 4 of the word hold the side: 0 is home and any other value away. A word of 8
    // gives 1 and so the away team.
    return ((player->word32 >> 3) & 3u) != 0 ? Game_GetAwayTeam() : Game_GetHomeTeam();
}

enum RANK_SCOPE { RANK_LEAGUE, RANK_CONFERENCE, RANK_DIVISION };

int32_t RankTeam(const TEAM_RECORD* team, int32_t stat, int32_t split, RANK_SCOPE scope)
{
    if (team == nullptr) return 1;
    const uint32_t mask = GameSettings_GetUnlockedKindMask();
    const int32_t count = TeamList_Count(mask);
    // The rank is one plus the number of teams with a strictly larger value, so ties share a rank:
    // 110, 105, 105 and 100 rank 1, 2, 2 and 4. The largest value is first whatever the statistic
    // means.
    int32_t rank = 1;
    for (int32_t i = 0; i < count; ++i) {
        const TEAM_RECORD* other = TeamList_GetNth(mask, i);
        // The team itself is recognised by its id and not by its address, so another record with
        // the same id is left out as well. Teams whose state is above 5 do not compete in any
        // scope.
        if (other == nullptr || other->teamId == team->teamId || other->state > 5) continue;
        // The state is the division, and Position_GetGroup maps it to the wider group, so the
        // conference test compares groups and the division test the states themselves.
        if (scope == RANK_CONFERENCE && Position_GetGroup(other->state) != Position_GetGroup(team->state)) continue;
        if (scope == RANK_DIVISION && other->state != team->state) continue;
        if (StatStore_GetTeamStat(other, stat, split) > StatStore_GetTeamStat(team, stat, split)) ++rank;
    }
    return rank;
}

}  // namespace

// ---- Steps ----

float StatStore_CallGetter(int32_t kind, STAT_VALUE value)
{
    // The getter has already run when this is called; here its raw value is only turned into a
    // float by the row's kind. An unknown kind gives 0.
    if (kind == STAT_KIND_INT) return static_cast<float>(value.i);
    if (kind == STAT_KIND_FRAC) return value.f;
    return 0.0f;
}

float StatStore_GetPlayerHalfRatio(const PLAYER_RECORD* player, int32_t stat, int32_t split)
{
    int32_t num = 0, den = 0;
    // The function answers only for the five fractions and only over halves; any other request
    // gives 0.
    if (!HalfComponents(stat, &num, &den) || !IsHalf(split)) return 0.0f;
    // These calls come back to StatStore_GetPlayerPeriodStat, but no component is itself a
    // fraction in HalfComponents, so they go on to ReadSplit and the recursion ends.
    const float n = StatStore_GetPlayerPeriodStat(player, num, split);
    const float d = StatStore_GetPlayerPeriodStat(player, den, split);
    return d != 0.0f ? n / d : 0.0f;
}

float StatStore_GetTeamHalfRatio(int32_t away, int32_t stat, int32_t split)
{
    int32_t num = 0, den = 0;
    if (!HalfComponents(stat, &num, &den) || !IsHalf(split)) return 0.0f;
    const STAT_ROW& a = STAT_TABLE[num];
    const STAT_ROW& b = STAT_TABLE[den];
    if (a.team == nullptr || b.team == nullptr) return 0.0f;
    // The side is known only by its flag, so the rows' getters are read directly and not through
    // StatStore_GetTeamPeriodStat, which wants a team record. Each component is read with its own
    // row's kind.
    const float n = ReadSplit(a.kind, num, split, [&](int32_t p) { return a.team(away, p); });
    const float d = ReadSplit(b.kind, den, split, [&](int32_t p) { return b.team(away, p); });
    return d != 0.0f ? n / d : 0.0f;
}

float StatStore_GetPlayerPeriodStat(const PLAYER_RECORD* player, int32_t stat, int32_t split)
{
    if (player == nullptr || !IsBase(stat)) return 0.0f;
    const STAT_ROW& row = STAT_TABLE[stat];
    if (row.player == nullptr) return 0.0f;
    int32_t num = 0, den = 0;
    // Must come before ReadSplit, which would add the fractions of the two quarters.
    if (IsHalf(split) && HalfComponents(stat, &num, &den)) return StatStore_GetPlayerHalfRatio(player, stat, split);
    return ReadSplit(row.kind, stat, split, [&](int32_t p) { return row.player(player, p); });
}

float StatStore_GetTeamPeriodStat(const TEAM_RECORD* team, int32_t stat, int32_t split)
{
    if (!IsBase(stat)) return 0.0f;
    const STAT_ROW& row = STAT_TABLE[stat];
    if (row.team == nullptr) return 0.0f;
    // The getters know only home and away, so the record is reduced to a flag and the values come
    // from the running game's blocks.
    const int32_t away = AwayFlag(team);
    int32_t num = 0, den = 0;
    if (IsHalf(split) && HalfComponents(stat, &num, &den)) return StatStore_GetTeamHalfRatio(away, stat, split);
    return ReadSplit(row.kind, stat, split, [&](int32_t p) { return row.team(away, p); });
}

float StatStore_SumRecentGames(const PLAYER_RECORD* player, int32_t stat, int32_t split)
{
    if (player == nullptr || !IsBase(stat) || split < SPLIT_LAST_1 || split > SPLIT_LAST_5) return 0.0f;
    const STAT_ROW& row = STAT_TABLE[stat];
    if (row.boxLine == nullptr) return 0.0f;
    float sum = 0.0f;
    // The distance from SPLIT_LAST_1 is the last index: that split reads index 0 only, and the
    // split two above it reads 0, 1 and 2.
    for (int32_t i = 0; i <= split - SPLIT_LAST_1; ++i) {
        const BOX_SCORE_LINE* line = BoxScoreHistory_GetPlayerGameLine(player, i);
        // The result is a sum and not an average, and a missing line adds nothing. Row 46 adds 1
        // for each line with minutes, so three games of 20, 0 and 25 points, the second without
        // minutes, give a per-game value of 45 / 2 = 22.5 in row 81.
        if (line != nullptr) sum += static_cast<float>(row.boxLine(line));
    }
    return sum;
}

float StatStore_GetPlayerHistoryStat(const PLAYER_RECORD* player, int32_t stat, int32_t split)
{
    if (player == nullptr || !IsBase(stat) || split < SPLIT_CAREER || split > SPLIT_LAST_SEASON_SLOT) return 0.0f;
    const int32_t column = STAT_TABLE[stat].seasonColumn;
    // A negative column marks a statistic that the season records of players do not hold.
    if (column < 0) return 0.0f;
    if (split == SPLIT_CAREER) return RosterPlayer_GetCareerStat(player, column);
    // The season index counts from SPLIT_SEASON, which is index 0.
    return RosterPlayer_GetSeasonStat(player, column, split - SPLIT_SEASON);
}

float StatStore_GetTeamSeasonStat(const TEAM_RECORD* team, int32_t stat, int32_t split)
{
    if (team == nullptr || !IsBase(stat)) return 0.0f;
    const STAT_ROW& row = STAT_TABLE[stat];
    // Teams have just two season blocks; any other split leaves the pointer null and answers 0.
    const STAT_TEAM_SEASON_FN get = split == SPLIT_SEASON ? row.current : split == SPLIT_PREVIOUS_SEASON ? row.previous : nullptr;
    return get != nullptr ? StatStore_CallGetter(row.kind, get(team)) : 0.0f;
}

float StatStore_GetPlayerDerivedStat(const PLAYER_RECORD* player, int32_t stat, int32_t split)
{
    if (!IsDerived(stat)) return 0.0f;
    const STAT_DERIVED_ROW& row = STAT_DERIVED_TABLE[stat - STAT_FIRST_DERIVED];
    float v[5] = {};
    // Operands may be derived as well, so the call recurses, and no row may lead back to itself.
    // Row 106 with 24 points, 15 field goal attempts and 10 free throw attempts: row 100 gives
    // 4.4, row 104 gives 19.4, row 105 gives 38.8, and 24 / 38.8 is about 0.62.
    for (int32_t k = 0; k < OperandCount(row.op); ++k) v[k] = StatStore_GetPlayerStat(player, row.operands[k], split);
    return Combine(row, v);
}

float StatStore_GetTeamDerivedStat(const TEAM_RECORD* team, int32_t stat, int32_t split)
{
    if (!IsDerived(stat)) return 0.0f;
    const STAT_DERIVED_ROW& row = STAT_DERIVED_TABLE[stat - STAT_FIRST_DERIVED];
    float v[5] = {};
    // Without a team no operand is read and the formula runs on zeros.
    for (int32_t k = 0; team != nullptr && k < OperandCount(row.op); ++k) {
        const int32_t id = row.operands[k];
        // Derived operands recurse. Base ones choose their source here by the split, because this
        // path does not pass through StatStore_GetTeamStat again. A split below SPLIT_SEASON that
        // is no game split ends in the default case of ReadSplit and gives 0.
        if (id >= STAT_UNUSED)
            v[k] = StatStore_GetTeamDerivedStat(team, id, split);
        else
            v[k] = split < SPLIT_SEASON ? StatStore_GetTeamPeriodStat(team, id, split) : StatStore_GetTeamSeasonStat(team, id, split);
    }
    return Combine(row, v);
}

// ---- Queries ----

float StatStore_GetPlayerStat(const PLAYER_RECORD* player, int32_t stat, int32_t split)
{
    if (player == nullptr || stat < 0 || stat == STAT_UNUSED || stat > STAT_LAST) return 0.0f;
    // Derived ids leave before the split is looked at; each of their operands comes back here and
    // picks its own source with the same split.
    if (stat > STAT_UNUSED) return StatStore_GetPlayerDerivedStat(player, stat, split);
    // The split numbers rise from the game through the recent games to the career and seasons, so
    // these tests must stay in falling order. With the last one first, every split would be read
    // from the running game.
    if (split >= SPLIT_CAREER) return StatStore_GetPlayerHistoryStat(player, stat, split);
    if (split >= SPLIT_LAST_1) return StatStore_SumRecentGames(player, stat, split);
    if (split >= 0) return StatStore_GetPlayerPeriodStat(player, stat, split);
    return 0.0f;
}

float StatStore_GetTeamStat(const TEAM_RECORD* team, int32_t stat, int32_t split)
{
    if (team == nullptr || stat < 0 || stat == STAT_UNUSED || stat > STAT_LAST) return 0.0f;
    if (stat > STAT_UNUSED) return StatStore_GetTeamDerivedStat(team, stat, split);
    // Teams have no recent-game or career source, so a base statistic over those splits falls
    // through to 0.
    if (split == SPLIT_SEASON || split == SPLIT_PREVIOUS_SEASON) return StatStore_GetTeamSeasonStat(team, stat, split);
    if (split >= 0 && split <= SPLIT_OVERTIME) return StatStore_GetTeamPeriodStat(team, stat, split);
    return 0.0f;
}

int32_t StatStore_GetStatKind(int32_t stat) { return IsBase(stat) ? STAT_TABLE[stat].kind : 0; }

// Only the shares of 0 to 1 among the float rows: the ratios, scores and per-game values are no
// per cent.
int32_t StatStore_IsPercentage(int32_t stat) { return (stat >= 25 && stat <= 28) || stat == 51 ? 1 : 0; }

int32_t StatStore_RankAmongTeammates(const PLAYER_RECORD* player, int32_t stat, int32_t split)
{
    if (player == nullptr) return 1;
    // The side comes from the player's own bits, so the comparison covers the roster of the home
    // or away team of the running game.
    const TEAM_RECORD* team = PlayerSideTeam(player);
    if (team == nullptr) return 1;
    int32_t rank = 1;
    // The stored count is capped at the size of the players array, so the loop stays inside it.
    const int32_t count = team->playerCount < int32_t(TEAM_PLAYER_SLOTS) ? team->playerCount : int32_t(TEAM_PLAYER_SLOTS);
    for (int32_t i = 0; i < count; ++i) {
        const PLAYER_RECORD* other = team->players[i];
        if (other == nullptr || other == player) continue;
        // Ties share a rank, as among teams. A teammate without data reads as 0 and so still
        // passes a player whose value is negative, which plus-minus can be.
        if (StatStore_GetPlayerStat(other, stat, split) > StatStore_GetPlayerStat(player, stat, split)) ++rank;
    }
    return rank;
}

int32_t StatStore_RankTeamInLeague(const TEAM_RECORD* team, int32_t stat, int32_t split)
{
    // The league scope meets neither filter in RankTeam, so each team with a state of 0 to 5 is
    // compared.
    return RankTeam(team, stat, split, RANK_LEAGUE);
}

int32_t StatStore_RankTeamInConference(const TEAM_RECORD* team, int32_t stat, int32_t split)
{
    return RankTeam(team, stat, split, RANK_CONFERENCE);
}

int32_t StatStore_RankTeamInDivision(const TEAM_RECORD* team, int32_t stat, int32_t split)
{
    return RankTeam(team, stat, split, RANK_DIVISION);
}
