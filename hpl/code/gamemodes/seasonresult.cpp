/*
 * Settles a finished game into the league's lasting records. Season_CommitPlayedGame takes the
 * current schedule entry, moves the players' and teams' statistics from the game's copies onto the
 * league records, writes the points by period into the entry and hands the final score to
 * Season_RecordResult. That step marks the entry final and raises wins, streaks, lead counters,
 * news and series. The final flag keeps a game from being settled twice. All-star teams take a
 * side path: AllStar_SetupTeam keeps the players' rotation minutes in a shared table before the
 * line-up is rebuilt, and the result step puts them back after the game.
 */
#include "hpl/code/gamemodes/seasonresult.h"
#include "common/code/gamemodes/gamesettings.h"

#include <cstring>

#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/injury.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/lineup.h"
#include "hpl/code/gamemodes/simseason.h"
#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/recordsbook.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/playerhighs.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/schedule.h"
#include "common/code/roster/seasonstats.h"
#include "common/code/roster/standings.h"
#include "common/code/roster/rosterlist.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/ratings/teamlineup.h"
#include "hpl/code/gamemodes/seasonevents.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/gamemodes/injuries.h"

namespace {

enum : int32_t {
    // Player statistics settled in this phase go to the playoff split, like those of the playoffs
    // themselves.
    PHASE_SEASON_END = 11,
    // The rotation minutes are the low seven bits of a player's word48. The other bits hold
    // something else, so writes have to mask them in or out.
    ROTATION_MINUTES_MASK = 0x7F,
    TEAM_KIND_ALL_STAR_A = 5,
    // Words of a game statistics block the settlement copies.
    WORD_FAST_BREAK_POINTS = 11,
    WORD_OFFENSIVE_REBOUNDS = 96,
    WORD_DEFENSIVE_REBOUNDS = 97,
    WORD_STEALS = 108,
    WORD_BLOCKS = 109,
    WORD_FOULS = 110,
    WORD_ASSISTS = 111,
    WORD_TURNOVERS = 112,
    WORD_PLUS_MINUS = 116,
    // Words of a team's game record past the players' sums.
    WORD_TEAM_FOULS = 193,
    // The two team words count from the start of the whole team record, while the words above
    // count from the start of a statistics block.
    WORD_TEAM_TURNOVERS = 199,
};

// The kept rotation minutes and ids of the two all-star teams, per conference in slot order.
struct ALL_STAR_TABLE {
    // Seven bits of minutes fit in a byte, so nothing is lost on the way in or back.
    uint8_t minutes[2][ALL_STAR_PLAYERS];
    uint16_t ids[2][ALL_STAR_PLAYERS];
};
ALL_STAR_TABLE g_allStars;

// Works in 32 bits and stops at the ends of the 16-bit counter instead of wrapping: 65500 plus 100
// stays at 65535, and a negative sum becomes 0.
void AddCounter(TEAM_RECORD* team, int32_t k, int32_t delta)
{
    const int32_t v = team->seasonCounters[k] + delta;
    team->seasonCounters[k] = static_cast<uint16_t>(v < 0 ? 0 : v > 0xFFFF ? 0xFFFF : v);
}

// Stops at 255, since one more would wrap the byte to 0.
void RaiseByte(TEAM_RECORD* team, int32_t k)
{
    if (team->seasonBytes[k] < 0xFF) team->seasonBytes[k] += 1;
}

// Each side's own counter by who led; a level score counts for neither.
void RaiseLead(TEAM_RECORD* home, TEAM_RECORD* away, int32_t homePoints, int32_t awayPoints, int32_t led, int32_t trailed)
{
    if (homePoints == awayPoints) return;
    RaiseByte(homePoints > awayPoints ? home : away, led);
    RaiseByte(homePoints > awayPoints ? away : home, trailed);
}

// Looks at the home side only, which is enough to tell an all-star entry in the schedule.
// IsAllStarTeam answers the same for a team record by its division.
bool IsAllStarGame(const SCHEDULE_GAME* g) { return g->home == SEASON_ALL_STAR_FIRST || g->home == SEASON_ALL_STAR_FIRST + 1; }
bool IsAllStarTeam(const TEAM_RECORD* team) { return team->byte168 == TEAM_DIVISION_ALL_STARS; }

// Type 0 is no injury. A type without a table row counts as keeping the player out; only a row
// that says he continues lets him play on.
bool InjuryKeepsOut(int32_t type)
{
    if (type == 0) return false;
    const INJURY_TYPE_ROW* row = Injury_GetTypeRow(type);
    return row == nullptr || row->continues == 0;
}

// Views a statistics record as a row of 32-bit words, which the WORD_ and STAT_LINE_ indices
// address. A change to the record's layout moves those indices.
const int32_t* Words(const GAME_STAT_RECORD* r) { return reinterpret_cast<const int32_t*>(r); }

// The result points into the copy's own game record, so it lasts only as long as that does. It is
// null when the player has no game record.
GAME_STAT_RECORD* StatsOf(const PLAYER_RECORD* copy)
{
    PLAYER_GAME_RECORD* r = copy != nullptr ? static_cast<PLAYER_GAME_RECORD*>(copy->gameRecord) : nullptr;
    return r != nullptr ? &r->stats : nullptr;
}

// Regulation length only: quarters of 12 minutes give 48, with or without overtime.
int32_t GameMinutes() { return 4 * GameSettings_GetQuarterLength(); }

// No attempts or no games give 0, so an empty record never divides by zero.
float Ratio(int32_t a, int32_t b) { return b > 0 ? static_cast<float>(a) / static_cast<float>(b) : 0.0f; }

// The 21 season-record categories of a player's season (slot 0) or career (every slot).
void RecordValues(const PLAYER_RECORD* p, bool career, float* v)
{
    int32_t f[SEASON_FIELD_STATS] = {};
    const int32_t last = career ? SEASON_SLOT_OLDEST : SEASON_SLOT_CURRENT;
    // A career is summed from the current slot through the oldest, so it includes the running
    // season.
    for (int32_t slot = SEASON_SLOT_CURRENT; slot <= last; ++slot)
        for (int32_t k = 0; k < SEASON_FIELD_STATS; ++k) f[k] += SeasonStats_GetField(slot, p, k);
    // Ratios come from the summed totals, not from an average of the seasons. With 1000 points in
    // 50 games and 300 in 10, the career gives 1300 / 60 = 21.7, not the 25 that averaging 20 and
    // 30 would give. Field 0 is games, and 9 and 10 are the rebounds, as Season_CommitPlayerGame
    // writes them.
    const int32_t games = f[0], rebounds = f[9] + f[10];
    const float values[RECORDS_SEASON_CATEGORIES] = {
        float(f[16]), Ratio(f[16], games), float(f[3]),  Ratio(f[3], f[4]),    float(f[5]),  Ratio(f[5], f[6]),
        float(f[7]),  Ratio(f[7], f[8]),   float(rebounds), Ratio(rebounds, games), float(f[14]), Ratio(f[14], games),
        float(f[12]), Ratio(f[12], games), float(f[11]), Ratio(f[11], games), float(f[15]), float(f[2]),
        Ratio(f[2], games), float(games), float(f[13])};
    // The caller's array must hold RECORDS_SEASON_CATEGORIES floats.
    std::memcpy(v, values, sizeof values);
}

// Turns one game's words into the record book's categories. The position in the array is the
// category, so the order must not change by itself.
void CheckRecords(const PLAYER_RECORD* player, const TEAM_RECORD* team, const int32_t* w, int32_t minutes, int32_t playoffs)
{
    const int32_t made = w[STAT_LINE_TWOS_MADE] + w[STAT_LINE_THREES_MADE];
    // Minutes go to the minutes category, turnovers to their own.
    const float game[RECORDS_GAME_CATEGORIES] = {float(w[STAT_LINE_POINTS]), float(made), float(w[STAT_LINE_THREES_MADE]),
                                                 float(w[STAT_LINE_FREE_THROWS_MADE]),
                                                 float(w[WORD_OFFENSIVE_REBOUNDS] + w[WORD_DEFENSIVE_REBOUNDS]),
                                                 float(w[WORD_ASSISTS]), float(w[WORD_BLOCKS]), float(w[WORD_STEALS]),
                                                 float(minutes), float(w[WORD_TURNOVERS])};
    Season_CheckRecords(player, team, game, playoffs);
}

}  // namespace

// Expects the game to be in the player's season statistics already, since the season and career
// values are read back from there and would otherwise lag one game behind.
void Season_CheckRecords(const PLAYER_RECORD* player, const TEAM_RECORD* team, const float* game, int32_t playoffs)
{
    const PACKED_DATE date = Season_GetCurrentDate();
    RecordsBook_CheckGame(player, playoffs, game, date);
    // A playoff game is checked for single-game records only; season and career marks are left to
    // regular play.
    if (playoffs != 0) return;
    const int32_t over = RecordsBook_IsSeasonOver(team, date);
    float season[RECORDS_SEASON_CATEGORIES];
    RecordValues(player, false, season);
    RecordsBook_CheckSeason(player, over, Date_GetYear(date), season);
    // The same buffer is filled again with career sums, so the season check has to be finished
    // first.
    RecordValues(player, true, season);
    RecordsBook_CheckCareer(player, over, Date_GetYear(date), season);
}

// Zeroes the kept minutes as well, so a restore without a new setup would give the players 0
// minutes.
void AllStar_Reset() { std::memset(&g_allStars, 0, sizeof g_allStars); }

// Raises a counter for each of shooting, rebounds and turnovers in which the team was better, with
// separate counters for games won and lost. An equal value raises nothing.
void Season_RaiseStatCounters(TEAM_RECORD* team, int32_t won, int32_t made, int32_t attempted, int32_t opponentMade,
                              int32_t opponentAttempted, int32_t rebounds, int32_t opponentRebounds, int32_t turnovers,
                              int32_t opponentTurnovers)
{
    if (team == nullptr) return;
    // Percentages compared as cross products: no division, and a side without attempts shoots 0.
    const int64_t own = attempted > 0 ? int64_t(made) * (opponentAttempted > 0 ? opponentAttempted : 1) : 0;
    // Making 40 of 80 against 45 of 100 compares 40 x 100 = 4000 with 45 x 80 = 3600, so the first
    // side shot better. A side without attempts lends a factor of 1, which keeps the other side's
    // made shots from being multiplied away.
    const int64_t other = opponentAttempted > 0 ? int64_t(opponentMade) * (attempted > 0 ? attempted : 1) : 0;
    if (own > other) RaiseByte(team, won ? TEAM_BYTE_SHOOTING_WON : TEAM_BYTE_SHOOTING_LOST);
    if (rebounds > opponentRebounds) RaiseByte(team, won ? TEAM_BYTE_REBOUNDS_WON : TEAM_BYTE_REBOUNDS_LOST);
    // Here the smaller number wins, unlike in the two tests above.
    if (turnovers < opponentTurnovers) RaiseByte(team, won ? TEAM_BYTE_TURNOVERS_WON : TEAM_BYTE_TURNOVERS_LOST);
}

// The copy is the player as he was on the court and the player is his lasting league record.
// Results flow from the first to the second. The injury goes first, because the morale step
// further down reads it from the league record.
void Season_CommitPlayerGame(PLAYER_RECORD* copy, PLAYER_RECORD* player, TEAM_RECORD* team, int32_t* lineupChanged)
{
    if (copy == nullptr || player == nullptr || team == nullptr) return;
    const int32_t type = PlayerInjury_GetType(copy);
    // An injury he already carried into the game has the same type on both records, so it is
    // neither set nor announced again.
    if (type != PlayerInjury_GetType(player)) {
        // Hurt in this game: the injury goes on his record.
        PlayerInjury_Set(player, type, copy->injuryDays, 1);
        PlayerInjury_SetLastInjury(player, copy->lastInjuryType, copy->lastInjuryDays);
        PlayerInjury_PostMessage(player, team);
        if (InjuryKeepsOut(type)) {
            // Takes him out of the rotation but keeps the other bits of the word. The flag lets
            // Season_CommitTeamGame rebuild the line-up once after the last player instead of once
            // per injury.
            player->word48 = static_cast<uint16_t>(player->word48 & ~ROTATION_MINUTES_MASK);
            if (lineupChanged != nullptr) *lineupChanged = 1;
        }
    }
    const GAME_STAT_RECORD* r = StatsOf(copy);
    // Without a game record there is nothing to count, but an injury has been carried over by this
    // point.
    if (r == nullptr) return;
    const int32_t phase = GameMode_GetPhase();
    const int32_t playoffs = phase == LEAGUE_PHASE_PLAYOFFS || phase == PHASE_SEASON_END ? 1 : 0;
    // The split is shared state that decides where the statistics calls below write. It is saved
    // here and put back at the end, so no early return may be added in between.
    const int32_t split = SeasonStats_GetSplit();
    if (playoffs) SeasonStats_SetSplit(SEASON_SPLIT_PLAYOFFS);
    const bool franchise = GameMode_GetType() == LEAGUE_MODE_FRANCHISE;
    const float seconds = r->playingTime.time;
    // Rounds to the nearest minute: 1829 seconds give 30 and 1830 give 31.
    const int32_t minutes = (static_cast<int32_t>(seconds) + 30) / 60;
    // Comes before the all-star test, so an all-star game tires its players although it adds
    // nothing to their season statistics.
    if (franchise && minutes > 0) Fatigue_AddGame(player, static_cast<float>(minutes) / static_cast<float>(GameMinutes()));
    if (!IsAllStarTeam(team)) {
        const int32_t* w = Words(r);
        const int32_t started = GameStats_GetStarted(r) != 0 ? 1 : 0;
        // Any time on the court counts as a game played. Ten seconds make a game with 0 minutes.
        if (seconds > 0.0f) SeasonStats_AddToField(player, team, 0, 1);
        if (started) SeasonStats_AddToField(player, team, 1, 1);
        // Entry k goes to season field k + 2, because fields 0 and 1 are games and starts. Points
        // stand at 14 and so land in field 16, where RecordValues reads them. A new entry has to
        // keep both sides in step.
        const int32_t lines[16] = {minutes,
                                   w[STAT_LINE_TWOS_MADE] + w[STAT_LINE_THREES_MADE],
                                   w[STAT_LINE_TWOS_ATTEMPTED] + w[STAT_LINE_THREES_ATTEMPTED],
                                   w[STAT_LINE_THREES_MADE],
                                   w[STAT_LINE_THREES_ATTEMPTED],
                                   w[STAT_LINE_FREE_THROWS_MADE],
                                   w[STAT_LINE_FREE_THROWS_ATTEMPTED],
                                   w[WORD_OFFENSIVE_REBOUNDS],
                                   w[WORD_DEFENSIVE_REBOUNDS],
                                   w[WORD_STEALS],
                                   w[WORD_BLOCKS],
                                   w[WORD_FOULS],
                                   w[WORD_ASSISTS],
                                   w[WORD_TURNOVERS],
                                   w[STAT_LINE_POINTS],
                                   w[WORD_PLUS_MINUS]};
        // Tests for non-zero and not for positive, since the plus-minus can be below zero and
        // still has to be added.
        for (int32_t k = 0; k < 16; ++k)
            if (lines[k] != 0) SeasonStats_AddToField(player, team, k + 2, lines[k]);
        // Has to follow the loop above, so that the season and career totals include this game.
        if (franchise) CheckRecords(player, team, w, minutes, phase == LEAGUE_PHASE_PLAYOFFS ? 1 : 0);
        if (franchise && phase == LEAGUE_PHASE_REGULAR_SEASON) {
            // Entries 1 and 2 of the lines are field goals made and attempted. The highs use the
            // raw playing time through their own conversion, not the rounded minutes.
            const int32_t game[PLAYER_HIGHS] = {w[STAT_LINE_POINTS], lines[1], lines[2], w[WORD_STEALS], w[WORD_BLOCKS],
                                                w[STAT_LINE_THREES_ATTEMPTED], w[STAT_LINE_THREES_MADE],
                                                w[STAT_LINE_FREE_THROWS_ATTEMPTED], w[STAT_LINE_FREE_THROWS_MADE],
                                                w[WORD_OFFENSIVE_REBOUNDS], w[WORD_DEFENSIVE_REBOUNDS],
                                                w[WORD_OFFENSIVE_REBOUNDS] + w[WORD_DEFENSIVE_REBOUNDS], w[WORD_ASSISTS],
                                                PlayerHighs_MinutesOf(seconds)};
            PlayerHighs_Raise(player, game);
        }
        // Reads the league record after the injury was carried over, so a player hurt in this game
        // with days to sit out gets no morale update. An injury with no days left counts as
        // healthy.
        const bool healthy = PlayerInjury_GetType(player) == 0 || player->injuryDays == 0;
        if (franchise && (phase == LEAGUE_PHASE_REGULAR_SEASON || phase == LEAGUE_PHASE_PLAYOFFS) && healthy)
            Morale_PostGameUpdate(player, static_cast<float>(minutes), static_cast<float>(GameMinutes()), started);
    }
    // Gives back the split that was chosen before the call, whatever the phase was.
    SeasonStats_SetSplit(split);
}

// Side 0 is home and 1 is away. It picks both the game's player slots and the statistics record,
// so it must match the game team passed in.
void Season_CommitTeamGame(TEAM_RECORD* league, TEAM_RECORD* game, int32_t side)
{
    if (league == nullptr || game == nullptr) return;
    int32_t changed = 0;
    // The shared flag collects from the whole roster whether someone dropped out of the rotation.
    for (int32_t i = 0; i < game->playerCount && i < ALL_STAR_PLAYERS; ++i) {
        GAME_PLAYER* g = GameData_GetPlayer(side, i);
        if (g != nullptr) Season_CommitPlayerGame(&g->copy, g->rosterPlayer, league, &changed);
    }
    // All-star players are settled above, but their team keeps no season totals and its line-up is
    // not rebuilt here.
    if (IsAllStarTeam(league)) return;
    const GAME_TEAM_STAT_RECORD* own = GameStats_GetTeamRecord(side == 0 ? TeamAI_GetHomeRecord() : TeamAI_GetAwayRecord());
    const GAME_TEAM_STAT_RECORD* other = GameStats_GetTeamRecord(side == 0 ? TeamAI_GetAwayRecord() : TeamAI_GetHomeRecord());
    if (own != nullptr && other != nullptr) {
        // The first two views start at the common block, the next two at the whole team record.
        // The team fouls and team turnovers can only be read through the latter.
        const int32_t* w = Words(&own->common);
        const int32_t* o = Words(&other->common);
        const int32_t* t = reinterpret_cast<const int32_t*>(own);
        const int32_t* u = reinterpret_cast<const int32_t*>(other);
        // The adjustment belongs to the score, and Season_CommitPlayedGame adds it too, so the
        // season's points and the recorded result agree.
        const int32_t points = w[STAT_LINE_POINTS] + own->pointsAdjustment;
        const int32_t allowed = o[STAT_LINE_POINTS] + other->pointsAdjustment;
        const int32_t made = w[STAT_LINE_TWOS_MADE] + w[STAT_LINE_THREES_MADE];
        const int32_t attempted = w[STAT_LINE_TWOS_ATTEMPTED] + w[STAT_LINE_THREES_ATTEMPTED];
        // The team's own turnovers are added to the players' sum, and the opponent's are built the
        // same way below, so the comparison is like for like.
        const int32_t turnovers = w[WORD_TURNOVERS] + t[WORD_TEAM_TURNOVERS];
        // Pairs each season counter with what this game adds. Wins and losses are not in the table
        // because Season_RecordResult raises them. Minutes are the regulation length of the game,
        // not the sum over the players.
        const struct {
            int32_t counter, value;
        } kTotals[] = {{TEAM_SEASON_POINTS, points},
                       {TEAM_SEASON_ALLOWED, allowed},
                       {TEAM_SEASON_FAST_BREAK_POINTS, w[WORD_FAST_BREAK_POINTS]},
                       {TEAM_SEASON_FIELD_GOALS_MADE, made},
                       {TEAM_SEASON_FIELD_GOALS_ATTEMPTED, attempted},
                       {TEAM_SEASON_THREES_MADE, w[STAT_LINE_THREES_MADE]},
                       {TEAM_SEASON_THREES_ATTEMPTED, w[STAT_LINE_THREES_ATTEMPTED]},
                       {TEAM_SEASON_FREE_THROWS_MADE, w[STAT_LINE_FREE_THROWS_MADE]},
                       {TEAM_SEASON_FREE_THROWS_ATTEMPTED, w[STAT_LINE_FREE_THROWS_ATTEMPTED]},
                       {TEAM_SEASON_OFFENSIVE_REBOUNDS, w[WORD_OFFENSIVE_REBOUNDS]},
                       {TEAM_SEASON_DEFENSIVE_REBOUNDS, w[WORD_DEFENSIVE_REBOUNDS]},
                       {TEAM_SEASON_STEALS, w[WORD_STEALS]},
                       {TEAM_SEASON_TURNOVERS, turnovers},
                       {TEAM_SEASON_BLOCKS, w[WORD_BLOCKS]},
                       {TEAM_SEASON_ASSISTS, w[WORD_ASSISTS]},
                       {TEAM_SEASON_FOULS, t[WORD_TEAM_FOULS]},
                       {TEAM_SEASON_MINUTES, GameMinutes()}};
        for (const auto& k : kTotals) AddCounter(league, k.counter, k.value);
        Season_RaiseStatCounters(league, points > allowed ? 1 : 0, made, attempted, o[STAT_LINE_TWOS_MADE] + o[STAT_LINE_THREES_MADE],
                                 o[STAT_LINE_TWOS_ATTEMPTED] + o[STAT_LINE_THREES_ATTEMPTED],
                                 w[WORD_OFFENSIVE_REBOUNDS] + w[WORD_DEFENSIVE_REBOUNDS],
                                 o[WORD_OFFENSIVE_REBOUNDS] + o[WORD_DEFENSIVE_REBOUNDS], turnovers,
                                 o[WORD_TURNOVERS] + u[WORD_TEAM_TURNOVERS]);
    }
    // Runs after the whole roster is settled, so the minutes of everyone who dropped out are
    // shared out in one pass.
    if (changed != 0) {
        Lineup_Reset(league, 0);
        Lineup_DistributeMinutes(league, 1, 0);
    }
}

void Season_CommitPlayedGame()
{
    // Set before the checks below, so the flag is raised even when there is no entry or the entry
    // is already final.
    if (GameMode_GetType() == LEAGUE_MODE_FRANCHISE) Franchise_SetGameResultFlag(1);
    SCHEDULE_GAME* entry = Schedule_GetCurrentGame();
    // A final entry has been counted already; going on would add its statistics and its win a
    // second time.
    if (entry == nullptr || (entry->flags & SCHEDULE_FLAG_FINAL) != 0) return;
    Season_FillBoxScore(entry);
    // Both teams are settled before the result, while the game's player copies and statistics are
    // still at hand.
    Season_CommitTeamGame(ScheduleGame_GetHomeTeam(entry), Game_GetHomeTeam(), 0);
    Season_CommitTeamGame(ScheduleGame_GetAwayTeam(entry), Game_GetAwayTeam(), 1);
    const GAME_TEAM_STAT_RECORD* home = GameStats_GetTeamRecord(TeamAI_GetHomeRecord());
    const GAME_TEAM_STAT_RECORD* away = GameStats_GetTeamRecord(TeamAI_GetAwayRecord());
    // Row 0 of the statistics holds the whole game, so period k is in row k + 1. Each value is
    // stored as one byte, and a missing team record stores 0.
    for (uint32_t k = 0; k < SCHEDULE_PERIODS; ++k) {
        Roster_SetByteA(entry, k, static_cast<uint8_t>(home != nullptr ? home->common.rows[k + 1][STAT_LINE_POINTS] : 0));
        Roster_SetByteB(entry, k, static_cast<uint8_t>(away != nullptr ? away->common.rows[k + 1][STAT_LINE_POINTS] : 0));
    }
    // The final score comes from the whole-game row plus the adjustment, so the stored periods
    // need not add up to it.
    const int32_t homePoints = home != nullptr ? home->common.rows[0][STAT_LINE_POINTS] + home->pointsAdjustment : 0;
    const int32_t awayPoints = away != nullptr ? away->common.rows[0][STAT_LINE_POINTS] + away->pointsAdjustment : 0;
    // The last period slot is overtime. Points by either side there mark the game as an overtime
    // game.
    const int32_t overtime = entry->homePoints[SCHEDULE_PERIODS - 1] + entry->awayPoints[SCHEDULE_PERIODS - 1];
    Season_RecordResult(entry, homePoints, awayPoints, overtime > 0 ? 1 : 0);
}

// The entry's points by period must be filled in before the call, because the leads at half time
// and after three quarters are worked out from them. The final score is passed separately.
int32_t Season_RecordResult(SCHEDULE_GAME* entry, int32_t homePoints, int32_t awayPoints, int32_t overtime)
{
    if (entry == nullptr) return 0;
    TEAM_RECORD* home = ScheduleGame_GetHomeTeam(entry);
    TEAM_RECORD* away = ScheduleGame_GetAwayTeam(entry);
    // Only a lower home score gives the game to the away team.
    const bool awayWins = homePoints < awayPoints;
    TEAM_RECORD* winner = awayWins ? away : home;
    TEAM_RECORD* loser = awayWins ? home : away;
    // Quarters of 28, 25 and 20 give 53 at the half and 73 after three.
    const int32_t homeHalf = entry->homePoints[0] + entry->homePoints[1];
    const int32_t awayHalf = entry->awayPoints[0] + entry->awayPoints[1];
    const int32_t homeThree = homeHalf + entry->homePoints[2];
    const int32_t awayThree = awayHalf + entry->awayPoints[2];
    // This flag stops Season_CommitPlayedGame from settling the entry again, and the daily
    // chemistry update counts only games that carry it.
    entry->flags |= SCHEDULE_FLAG_FINAL;
    // The overtime flag is cleared as well as set, so it follows the argument whatever the entry
    // held before.
    if (overtime != 0)
        entry->flags |= SCHEDULE_FLAG_OVERTIME;
    else
        entry->flags &= ~SCHEDULE_FLAG_OVERTIME;
    const bool allStar = IsAllStarGame(entry);
    const bool franchise = GameMode_GetType() == LEAGUE_MODE_FRANCHISE;
    if (winner != nullptr) AddCounter(winner, TEAM_SEASON_WINS, 1);
    if (loser != nullptr) AddCounter(loser, TEAM_SEASON_LOSSES, 1);
    // An all-star win raises the team's win counter but never enters the streak records.
    if (winner != nullptr && !allStar)
        RecordsBook_CheckWinStreak(GameMode_GetWinStreak(winner, Schedule_GetNextUnplayedDate()), GameMode_GetTeamIndex(winner));
    if (franchise) News_PostGameResult(entry);
    if (winner != nullptr && loser != nullptr) {
        // As many wins as losses is enough here, so a 20-20 opponent counts as a winning team.
        if (Team_GetWins(loser) >= Team_GetLosses(loser)) RaiseByte(winner, TEAM_BYTE_WINS_VS_WINNING);
        if (Team_GetWins(winner) >= Team_GetLosses(winner)) RaiseByte(loser, TEAM_BYTE_LOSSES_VS_WINNING);
        // Leads go by home and away, not by winner and loser: a team that led at the half and lost
        // still gets its lead counted.
        RaiseLead(home, away, homeHalf, awayHalf, TEAM_BYTE_LED_AT_HALF, TEAM_BYTE_TRAILED_AT_HALF);
        RaiseLead(home, away, homeThree, awayThree, TEAM_BYTE_LED_AFTER_THREE, TEAM_BYTE_TRAILED_AFTER_THREE);
    }
    // The two sides are tested apart, so a game between two user teams gives one a win and the
    // other a loss.
    if (franchise && GameMode_GetPhase() != PHASE_SEASON_END) {
        if (GameMode_IsUserTeam(winner)) Franchise_AddSlotWin(winner);
        if (GameMode_IsUserTeam(loser)) Franchise_AddSlotLoss(loser);
    }
    // The bracket is told last, when the entry is final and the win has been counted.
    if ((entry->flags & SCHEDULE_FLAG_SERIES) != 0) Bracket_OnGameResult(entry->date);
    if (allStar) AllStar_RestoreMinutes(winner, loser);
    return 0;
}

// ---- All-star rosters ----

void AllStar_SetupTeam(TEAM_RECORD* team, int32_t conference, int32_t stored)
{
    // The conference is an index into two groups, so anything but 0 and 1 is turned away.
    if (team == nullptr || conference < 0 || conference > 1) return;
    // With stored at 0 the team is filled from the selection and nothing else happens. Otherwise
    // the roster it already has is made ready for the game: injured players are replaced, the
    // minutes are kept and the line-up is rebuilt.
    if (stored == 0) {
        // A conference is its teams' group class.
        PLAYER_RECORD* selection[ALLSTAR_TEAM_SIZE] = {};
        League_SelectAllStarTeam(conference, selection);
        int32_t n = 0;
        // Empty places in the selection are closed up, so the roster has no gaps.
        for (PLAYER_RECORD* p : selection)
            if (p != nullptr && n < int32_t(TEAM_PLAYER_SLOTS)) team->players[n++] = p;
        // An empty selection leaves the team with the players and the count it had.
        if (n > 0) team->playerCount = static_cast<uint8_t>(n);
        return;
    }
    for (int32_t i = 0; i < team->playerCount && i < ALL_STAR_PLAYERS; ++i) {
        PLAYER_RECORD* p = team->players[i];
        // Only an injury with days left calls for a replacement. If none is found the injured
        // player keeps his place.
        if (p != nullptr && PlayerInjury_GetType(p) != 0 && p->injuryDays != 0) {
            if (PLAYER_RECORD* replacement = RosterTeam_ReplaceWithBestAvailable(team, p, conference)) team->players[i] = p = replacement;
        }
        // Marks the player who ends up in the slot, so a replacement gets the mark and the man he
        // replaced does not. The field is set and not added to, so a second setup changes nothing.
        if (p != nullptr) SeasonStats_SetField(p, team, 30, 1);
    }
    // The table of kept minutes has room for this many players, so the roster is cut to fit it.
    if (team->playerCount > ALL_STAR_PLAYERS) team->playerCount = ALL_STAR_PLAYERS;
    // Kept by the team's kind, the half its restore reads: the conference alone would cross the
    // two teams over when the first all-star team plays for the second conference. Kept before
    // the line-up work, which may change them.
    const int32_t half = team->kind == TEAM_KIND_ALL_STAR_A ? 0 : 1;
    // Writes all slots, empty ones as 0, so nothing remains from an earlier all-star team.
    for (int32_t i = 0; i < ALL_STAR_PLAYERS; ++i) {
        const PLAYER_RECORD* p = i < team->playerCount ? team->players[i] : nullptr;
        g_allStars.minutes[half][i] = static_cast<uint8_t>(p != nullptr ? p->word48 & ROTATION_MINUTES_MASK : 0);
        g_allStars.ids[half][i] = p != nullptr ? p->playerId : 0;
    }
    Lineup_Reset(team, 1);
    Lineup_DistributeMinutes(team, 1, 1);
}

// Undoes what the all-star line-up did to the players' rotation minutes, which they share with
// their own teams. Season_RecordResult passes winner and loser, and the order does not matter
// because the half comes from the team's kind.
void AllStar_RestoreMinutes(TEAM_RECORD* a, TEAM_RECORD* b)
{
    for (TEAM_RECORD* team : {a, b}) {
        if (team == nullptr) continue;
        // Must stay the same test as in AllStar_SetupTeam, or the two teams would get each other's
        // minutes.
        const int32_t half = team->kind == TEAM_KIND_ALL_STAR_A ? 0 : 1;
        for (int32_t i = 0; i < team->playerCount && i < ALL_STAR_PLAYERS; ++i) {
            PLAYER_RECORD* p = team->players[i];
            if (p == nullptr) continue;
            // Replaces only the seven minute bits, so changes made to the rest of the word since
            // the setup survive.
            p->word48 = static_cast<uint16_t>((p->word48 & ~ROTATION_MINUTES_MASK) | g_allStars.minutes[half][i]);
        }
    }
}
