/*
 * Picks the league's award winners from season lines, stored box scores and team records. For
 * player awards each candidate gets an integer score, Awards_Rank keeps the best few, and
 * Awards_FillSelection builds the all-league, all-defensive and all-rookie teams from such
 * rankings, one position at a time. Staff awards score whole teams instead and then look up the
 * staff member. Weekly and monthly winners come from box scores and stay in a file-level table
 * until Awards_ResetWeeklyMonthly. Awards_GiveSeasonAwards writes the season's results into the
 * players' stats, and the order in which teams and players are visited settles ties.
 */
#include "hpl/code/menus/seasonawards.h"

#include <cmath>
#include <cstring>

#include "common/code/gamemodes/boxscorehistory.h"
#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/seasonstats.h"
#include "common/code/roster/standings.h"
#include "common/code/roster/teamrec.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/maths.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/playoffs.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/ratings/leaguetables.h"
#include "hpl/code/ratings/playerratings.h"

namespace {

struct AWARDS_STATE {
    // Working space of Awards_FillSelection: it holds the latest selection only, and
    // Awards_GetResult hands out a pointer to it.
    AWARD_RESULT result;
    AWARD_PERIOD_ENTRY weeks[2][AWARD_WEEKS];   // all players, then first- and second-year players
    AWARD_PERIOD_ENTRY months[2][AWARD_MONTHS];
};

AWARDS_STATE g_awards;

constexpr int32_t kFranchiseTeams = 30;
constexpr int32_t kStaffCoach = 0;
constexpr int32_t kStaffExecutive = 5;
// Season-line columns.
constexpr int32_t kGames = 0, kStarted = 1, kOffReb = 9, kDefReb = 10, kSteals = 11, kBlocks = 12, kAssists = 14, kPoints = 16;

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int32_t Round(float v) { return static_cast<int32_t>(std::lround(v)); }

// A five-bit field of word336, so the result is 0 to 31.
int32_t YearsPro(const PLAYER_RECORD* p) { return static_cast<int32_t>((p->word336 >> 10) & 31u); }

// Outside franchise mode the league's own count is used, capped at 30.
int32_t TeamCount()
{
    const int32_t n = GameMode_GetType() == LEAGUE_MODE_FRANCHISE ? kFranchiseTeams : GameMode_GetLeagueTeamCount();
    return n < kFranchiseTeams ? n : kFranchiseTeams;
}

// Calls f(player, team) team by team and in roster order within a team. This order decides ties in
// the rankings, so changing it can change winners. Missing teams and empty slots are skipped, and
// playerCount is capped so that the array is not overrun.
template <typename F>
void ForEachLeaguePlayer(F f)
{
    for (int32_t t = 0; t < TeamCount(); ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr) continue;
        const int32_t slots = TEAM_PLAYER_SLOTS;
        const int32_t n = team->playerCount < slots ? team->playerCount : slots;
        for (int32_t i = 0; i < n; ++i)
            if (team->players[i] != nullptr) f(team->players[i], team);
    }
}

// The winner of the finals: the team with more wins in the last round's series; none on a tie.
TEAM_RECORD* FinalsWinner()
{
    // Round 3, series 0 is the finals. Only wins are compared, so in a series still being played
    // this is the team in front.
    const int32_t first = Series_GetFirstTeamWins(3, 0), second = Series_GetSecondTeamWins(3, 0);
    if (first == second) return nullptr;
    return GameMode_GetTeam(first > second ? Series_GetFirstTeam(3, 0) : Series_GetSecondTeam(3, 0));
}

// Leads a team selection back to the single award whose scoring it shares: an all-rookie kind is
// scored as AWARD_ROOKIE. Other kinds come back unchanged.
int32_t BaseKind(int32_t kind)
{
    if (kind >= AWARD_ALL_LEAGUE_FIRST && kind <= AWARD_ALL_LEAGUE_THIRD) return AWARD_MVP;
    if (kind == AWARD_ALL_DEFENSIVE_FIRST || kind == AWARD_ALL_DEFENSIVE_SECOND) return AWARD_DEFENSIVE;
    if (kind == AWARD_ALL_ROOKIE_FIRST || kind == AWARD_ALL_ROOKIE_SECOND) return AWARD_ROOKIE;
    return kind;
}

// The player's score for the award, or false when he is not a candidate.
bool Score(const PLAYER_RECORD* p, const TEAM_RECORD* team, int32_t kind, int32_t inSeason, TEAM_RECORD* finalsWinner,
           int32_t* score)
{
    switch (BaseKind(kind)) {
    case AWARD_ROOKIE:
        if (YearsPro(p) != 1) return false;
        *score = Awards_SeasonScore(p, 0);
        return true;
    case AWARD_SIXTH_MAN:
        // Starters are left out: more than a quarter of the games started disqualifies. The
        // division drops the remainder, so at 82 games the limit is 20 starts and the 21st is too
        // many.
        if (Awards_SeasonValue(p, kStarted, 0) > Awards_SeasonValue(p, kGames, 0) / 4) return false;
        *score = Awards_SeasonScore(p, 0);
        return true;
    case AWARD_DEFENSIVE: *score = Awards_DefensiveScore(p); return true;
    case AWARD_IMPROVED: {
        if (YearsPro(p) == 1) return false;
        int32_t eligible = 0;
        *score = Awards_ImprovementScore(p, inSeason, &eligible);
        // Eligibility is reported apart from the score because an improvement of 0, or a negative
        // one, is still a valid score.
        return eligible != 0;
    }
    case AWARD_FINALS_MVP:
        if (finalsWinner == nullptr || team != finalsWinner) return false;
        *score = Awards_SeasonScore(p, 0);
        return true;
    case AWARD_MVP: *score = Awards_SeasonScore(p, 0); return true;
    default: return false;
    }
}

// Feeds the score variation in Awards_Rank, which therefore changes from one month to the next.
int32_t JitterMonth()
{
    return static_cast<int32_t>(Date_GetMonth(Season_GetCurrentDate()));
}

// A player's average game score over his lines of the team's stored games from `from` to `to`.
float AverageGameScore(const PLAYER_RECORD* p, PACKED_DATE from, PACKED_DATE to)
{
    BOX_SCORE_HISTORY* h = GameMode_GetSeasonBlock();
    const int32_t most = static_cast<int32_t>(BOX_SCORE_GAMES);
    // The stored count is held to 0 to BOX_SCORE_GAMES before it bounds the loop over the array.
    const int32_t stored = h->count < 0 ? 0 : h->count > most ? most : h->count;
    float sum = 0.0f;
    int32_t games = 0;
    for (int32_t g = 0; g < stored; ++g) {
        BOX_SCORE_GAME* game = &h->games[g];
        // Both ends of the period count.
        if (game->date < from || game->date > to) continue;
        const BOX_SCORE_LINE* line = BoxScoreGame_FindPlayerLine(game, p);
        // A game without a line for the player is left out of the divisor too, so missed games do
        // not lower his average.
        if (line == nullptr) continue;
        // The weights are those of Awards_SeasonScore. A game of 20 points, 2 offensive and 6
        // defensive rebounds, 5 assists, 1 steal and 1 block gives 20 + 3 + 9 + 10 + 2.5 + 3 =
        // 47.5.
        sum += 1.5f * static_cast<float>(BoxScoreLine_GetOffensiveRebounds(line)) +
               1.5f * static_cast<float>(BoxScoreLine_GetDefensiveRebounds(line)) + static_cast<float>(BoxScoreLine_GetPoints(line)) +
               2.0f * static_cast<float>(BoxScoreLine_GetAssists(line)) + 2.5f * static_cast<float>(BoxScoreLine_GetSteals(line)) +
               3.0f * static_cast<float>(BoxScoreLine_GetBlocks(line));
        ++games;
    }
    return games > 0 ? sum / static_cast<float>(games) : 0.0f;
}

// The best player of each conference, and the best first- or second-year one, from `from` on.
void BestOfPeriod(PACKED_DATE from, PACKED_DATE to, AWARD_PERIOD_ENTRY* all, AWARD_PERIOD_ENTRY* rookies)
{
    // First index: 0 for all players, 1 for the young ones; second index: conference. Starting at
    // -1 lets an average of 0 qualify.
    float best[2][2] = {{-1.0f, -1.0f}, {-1.0f, -1.0f}};
    *all = AWARD_PERIOD_ENTRY{};
    *rookies = AWARD_PERIOD_ENTRY{};
    ForEachLeaguePlayer([&](PLAYER_RECORD* p, TEAM_RECORD* team) {
        const int32_t group = GameMode_GetTeamGroup(team);
        // Groups 0 to 2 fill place 1 and groups 3 to 5 fill place 0; a team in no such group is
        // passed over.
        const int32_t conference = group >= 0 && group <= 2 ? 1 : group >= 3 && group <= 5 ? 0 : -1;
        if (conference < 0) return;
        const float score = AverageGameScore(p, from, to);
        // A later player with an equal score takes the place.
        if (score >= best[0][conference]) {
            best[0][conference] = score;
            all->players[conference] = p;
            all->teams[conference] = team;
        }
        // Tested independently of the first comparison, so one player can take both places.
        if (YearsPro(p) < 2 && score >= best[1][conference]) {
            best[1][conference] = score;
            rookies->players[conference] = p;
            rookies->teams[conference] = team;
        }
    });
}

// One more in a counter field of the player record, kept inside its bits.
template <typename WORD>
void Count(WORD* word, int32_t shift, uint32_t bits)
{
    // Covers just this field, so neighbouring counters in the same word survive. With shift 9 and
    // 5 bits the mask is 0x3E00; a counter at 31 goes back to 0 instead of spilling into bit 14.
    const uint32_t mask = ((1u << bits) - 1u) << shift;
    const uint32_t v = ((static_cast<uint32_t>(*word) & mask) >> shift) + 1u;
    *word = static_cast<WORD>((static_cast<uint32_t>(*word) & ~mask) | ((v << shift) & mask));
}

}  // namespace

// Season 0 reads the current line, or the playoff line while the playoff split is chosen. Any
// other season reads slot 1, which has no playoff counterpart here and so gives 0 under that
// split.
int32_t Awards_SeasonValue(const PLAYER_RECORD* player, int32_t field, int32_t season)
{
    if (player == nullptr) return 0;
    const bool playoffs = SeasonStats_GetSplit() == SEASON_SPLIT_PLAYOFFS;
    if (season == 0) return SeasonStats_GetField(playoffs ? SEASON_SLOT_PLAYOFFS : SEASON_SLOT_CURRENT, player, field);
    return playoffs ? 0 : SeasonStats_GetField(1, player, field);
}

// Works on season totals, not averages, so games played count. 1000 points, 100 offensive and 300
// defensive rebounds, 200 assists, 50 steals and 40 blocks make 1000 + 150 + 450 + 400 + 125 + 120
// = 2245.
int32_t Awards_SeasonScore(const PLAYER_RECORD* p, int32_t season)
{
    auto f = [&](int32_t field) { return static_cast<float>(Awards_SeasonValue(p, field, season)); };
    return Math_FloatToInt(f(kPoints) + 1.5f * f(kOffReb) + 1.5f * f(kDefReb) + 2.0f * f(kAssists) + 2.5f * f(kSteals) +
                           3.0f * f(kBlocks));
}

// Leaves points and assists out: 100 offensive and 300 defensive rebounds, 50 steals and 40 blocks
// give 80 + 240 + 150 + 120 = 590.
int32_t Awards_DefensiveScore(const PLAYER_RECORD* p)
{
    auto f = [&](int32_t field) { return static_cast<float>(Awards_SeasonValue(p, field, 0)); };
    return Math_FloatToInt(0.8f * f(kOffReb) + 0.8f * f(kDefReb) + 3.0f * f(kSteals) + 3.0f * f(kBlocks));
}

// Reads the current season slot directly, so unlike Awards_SeasonValue it does not follow the
// playoff split.
int32_t RosterPlayer_GetBallotValue(const PLAYER_RECORD* p)
{
    const int32_t games = Season_GetGameCount();
    if (p == nullptr || games <= 0) return 0;
    auto f = [&](int32_t field) { return static_cast<float>(SeasonStats_GetField(SEASON_SLOT_CURRENT, p, field)); };
    const float rating = static_cast<float>(RosterPlayer_GetOverallRating(p)) * 0.01f;
    const float yearsPro = static_cast<float>((p->word336 >> 10) & 31u);
    const float line = f(kPoints) + 2.5f * f(kAssists) + 1.1f * f(kOffReb) + 1.1f * f(kDefReb) + 1.5f * f(kBlocks) + 3.0f * f(kSteals);
    // The cube makes the overall rating weigh heavily: 80 gives 0.512 and 90 gives 0.729. Season
    // totals are brought to 82 games, so a 41-game season doubles them. Rating 80, 5 years, 82
    // games and a line of 100 give 0.512 * 3.25 * 100 * 300 = 49920.
    return Math_FloatToInt(rating * rating * rating * (3.0f + 0.05f * yearsPro) * (82.0f / static_cast<float>(games)) * line * 300.0f);
}

// Keeps a sorted list by insertion, best first. The caller's array must hold AWARD_BALLOT_PLAYERS
// entries; those beyond the returned count are not written.
int32_t Awards_BuildBallot(int32_t position, int32_t conference, PLAYER_RECORD** out)
{
    if (out == nullptr) return 0;
    int32_t values[AWARD_BALLOT_PLAYERS] = {};
    int32_t count = 0;
    ForEachLeaguePlayer([&](PLAYER_RECORD* p, TEAM_RECORD* team) {
        if (p->position != position || GameMode_GetTeamGroupClass(team) != conference) return;
        const int32_t value = RosterPlayer_GetBallotValue(p);
        // Players without a positive value never reach the ballot, so it may come back short.
        if (value <= 0) return;
        int32_t k = 0;
        while (k < count && values[k] >= value) ++k;
        if (k >= AWARD_BALLOT_PLAYERS) return;
        // In a full list the last entry is overwritten by the shift and drops out; otherwise the
        // list grows by one.
        const int32_t last = count < AWARD_BALLOT_PLAYERS ? count : AWARD_BALLOT_PLAYERS - 1;
        for (int32_t m = last; m > k; --m) {
            out[m] = out[m - 1];
            values[m] = values[m - 1];
        }
        out[k] = p;
        values[k] = value;
        if (count < AWARD_BALLOT_PLAYERS) ++count;
    });
    return count;
}

// Compares season 0 with season 1. A result of 0 is ambiguous on its own, so the caller has to
// look at eligible.
int32_t Awards_ImprovementScore(const PLAYER_RECORD* p, int32_t inSeason, int32_t* eligible)
{
    if (eligible != nullptr) *eligible = 0;
    if (p == nullptr) return 0;
    // Online leagues compare season totals and ask for no minimum of games.
    if (GameMode_GetType() == LEAGUE_MODE_ONLINE) {
        if (eligible != nullptr) *eligible = 1;
        return Awards_SeasonScore(p, 0) - Awards_SeasonScore(p, 1);
    }
    const int32_t games0 = Awards_SeasonValue(p, kGames, 0), games1 = Awards_SeasonValue(p, kGames, 1);
    // Needs 12 games now (6 while the season runs) and 8 in the season compared with. Under the
    // playoff split the second count is 0, so nobody qualifies outside online leagues.
    if (games0 < (inSeason != 0 ? 6 : 12) || games1 <= 7) return 0;
    if (eligible != nullptr) *eligible = 1;
    // Each average is rounded before the subtraction: 2400 in 80 games against 1600 in 64 gives 30
    // - 25 = 5.
    return Round(static_cast<float>(Awards_SeasonScore(p, 0)) / static_cast<float>(games0)) -
           Round(static_cast<float>(Awards_SeasonScore(p, 1)) / static_cast<float>(games1));
}

// Ranks the whole league and copies places start to start + count - 1 into the output arrays,
// either of which may be null. A position outside 0 to AWARD_ANY_POSITION - 1 means all positions.
// Returns how many places were filled, at most AWARD_RESULT_SLOTS, whatever part was asked for.
int32_t Awards_Rank(int32_t kind, int32_t position, int32_t start, int32_t count, int32_t inSeason, int32_t teamWeighting,
                    PLAYER_RECORD** players, TEAM_RECORD** teams)
{
    PLAYER_RECORD* top[AWARD_RESULT_SLOTS] = {};
    TEAM_RECORD* topTeams[AWARD_RESULT_SLOTS] = {};
    int32_t scores[AWARD_RESULT_SLOTS];
    for (int32_t& s : scores) s = INT32_MIN;
    int32_t ranked = 0;
    TEAM_RECORD* finals = BaseKind(kind) == AWARD_FINALS_MVP ? FinalsWinner() : nullptr;
    static constexpr float kJitter[5] = {1.04f, 1.02f, 1.0f, 0.98f, 0.96f};
    const int32_t month = inSeason != 0 ? JitterMonth() : 0;
    ForEachLeaguePlayer([&](PLAYER_RECORD* p, TEAM_RECORD* team) {
        if (position >= 0 && position < AWARD_ANY_POSITION && p->position != position) return;
        int32_t score = 0;
        if (!Score(p, team, kind, inSeason, finals, &score)) return;
        // Tests the kind as passed, not its base kind, so the bonus is for AWARD_MVP alone. 50
        // wins add 5000 points.
        if (teamWeighting != 0 && kind == AWARD_MVP) score += Team_GetWins(team) * 100;
        if (inSeason != 0) {
            // Fixed by the player's data and the month, so repeated rankings within a month agree.
            // Weight 210, a field value of 7 and month 3 give 231 % 5 = 1, factor 1.02: a score of
            // 2000 becomes 2040. Adding 5 before the second remainder keeps the index from being
            // negative.
            const int32_t index = ((static_cast<int32_t>(p->weight) + static_cast<int32_t>(p->word56 & 31u) * month) % 5 + 5) % 5;
            score = Round(static_cast<float>(score) * kJitter[index]);
        }
        // Before the first entry with a smaller score: equal scores keep the earlier player ahead.
        for (int32_t k = 0; k < AWARD_RESULT_SLOTS; ++k) {
            if (top[k] != nullptr && scores[k] >= score) continue;
            for (int32_t m = AWARD_RESULT_SLOTS - 1; m > k; --m) {
                top[m] = top[m - 1];
                topTeams[m] = topTeams[m - 1];
                scores[m] = scores[m - 1];
            }
            top[k] = p;
            topTeams[k] = team;
            scores[k] = score;
            // Without this the player would be put into every place below as well.
            break;
        }
    });
    for (PLAYER_RECORD* p : top) ranked += p != nullptr ? 1 : 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t k = start + i;
        const bool in = k >= 0 && k < AWARD_RESULT_SLOTS;
        // Places outside the ranking are written as null, so the caller's arrays are always set in
        // full.
        if (players != nullptr) players[i] = in ? top[k] : nullptr;
        if (teams != nullptr) teams[i] = in ? topTeams[k] : nullptr;
    }
    return ranked;
}

// Fills the shared result with the player at a zero-based rank for each position. Other kinds
// return early and leave the result as it was.
void Awards_FillSelection(int32_t rank, int32_t kind)
{
    if (kind < AWARD_ALL_LEAGUE_FIRST || kind > AWARD_ALL_ROOKIE_SECOND) return;
    AWARD_RESULT& r = g_awards.result;
    const int32_t base = BaseKind(kind);
    PLAYER_RECORD* mvp = nullptr;
    TEAM_RECORD* mvpTeam = nullptr;
    // For selections other than all-league the position stays -1, which matches no position in the
    // loop below.
    int32_t mvpPosition = -1, mvpRank = 3;
    if (base == AWARD_MVP) {
        // The award itself counts team wins, but the places by position do not. The winner
        // therefore need not be first at his own position.
        Awards_Rank(AWARD_MVP, AWARD_ANY_POSITION, 0, 1, 0, 1, &mvp, &mvpTeam);
        if (mvp != nullptr) {
            mvpPosition = mvp->position;
            PLAYER_RECORD* two[2] = {};
            Awards_Rank(AWARD_MVP, mvpPosition, 0, 2, 0, 0, two, nullptr);
            // His rank at his position without team wins; 3 stands for anything below second.
            mvpRank = two[0] == mvp ? 0 : two[1] == mvp ? 1 : 3;
        }
    }
    for (int32_t pos = 0; pos < AWARD_RESULT_SLOTS; ++pos) {
        int32_t at = rank;
        if (pos == mvpPosition) {
            if (kind == AWARD_ALL_LEAGUE_FIRST) {
                // He gets the first-team place whatever his unweighted rank.
                r.players[pos] = mvp;
                r.teams[pos] = mvpTeam;
                continue;
            }
            // The most valuable player left his place on the first team: the others move up one.
            if (mvpRank >= rank) at = rank - 1;
        }
        Awards_Rank(base, pos, at, 1, 0, 0, &r.players[pos], &r.teams[pos]);
    }
}

const AWARD_RESULT* Awards_GetResult() { return &g_awards.result; }

namespace {

// The season's length against 82 games; none for a season of no games.
float SeasonScale() { return static_cast<float>(Season_GetGameCount()) * 0.0121951215f; }

// Maps 25 to 65 wins of a full season onto 0 to 100: 45 wins give 50. The bounds shrink with g,
// which must be above 0 because it is also in the divisor; both callers check this.
int32_t ScaledWins(const TEAM_RECORD* t, float g)
{
    const float wins = static_cast<float>(Team_GetWins(t));
    return Round(100.0f * (Math_ClampFloat(wins, 25.0f * g, 65.0f * g) - 25.0f * g) / (40.0f * g));
}

// Maps the change in wins against seasonBytes[16] onto 0 to 100, from 15 fewer to 20 more in a
// full season. Six more wins give 21 / 35, or 60; no change gives 43.
int32_t Improvement(const TEAM_RECORD* t, float g)
{
    const float d = static_cast<float>(Team_GetWins(t) - static_cast<int32_t>(t->seasonBytes[16]));
    return Round(100.0f * (Math_ClampFloat(d, -15.0f * g, 20.0f * g) + 15.0f * g) / (35.0f * g));
}

}  // namespace

int32_t Awards_CoachScore(const TEAM_RECORD* team)
{
    const float g = SeasonScale();
    if (team == nullptr || g <= 0.0f) return 0;
    const int32_t w = ScaledWins(team, g), i = Improvement(team, g);
    const int32_t r0 = Math_ClampInt(Round(RosterTeam_GetBlendedRating0(team) * 100.0f), 50, 100);
    // Measures wins against what the rating leads one to expect, 10 plus 1.2 for each point above
    // 50. A rating of 75 expects 40, so 45 wins leave 5, which the next step turns into 67 in a
    // full season.
    const int32_t e = (50 - r0) * 60 / 50 + Team_GetWins(team) - 10;
    const int32_t c = Round(100.0f * (Math_ClampFloat(static_cast<float>(e), -15.0f * g, 15.0f * g) + 15.0f * g) / (30.0f * g));
    // Weights add up to 10, so the range is 0 to 1000. Executive scores use another scale, and the
    // two are never compared.
    return 5 * w + 3 * i + 2 * c;
}

int32_t Awards_ExecutiveScore(const TEAM_RECORD* team)
{
    const float g = SeasonScale();
    if (team == nullptr || g <= 0.0f) return 0;
    const int32_t w = ScaledWins(team, g), i = Improvement(team, g);
    const int32_t r = Round(RosterTeam_GetBlendedRating1(team) * 100.0f);
    const int32_t r1 = Math_ClampInt(r, 50, 100);
    // Three parts of 0 to 100 with weights 4, 2 and 6. With w = 50, i = 43 and a rating of 80 this
    // is 200 + 86 + 360 = 646.
    const int32_t s = 4 * w + 2 * i + ((r1 - 50) * 100 / 50) * 6;
    const int32_t previous = team->bytes542[0];
    // With a stored value of 0 there is no change to measure, so the average is taken over the 12
    // weights so far: 646 / 12 = 53.
    if (previous == 0) return s / 12;
    // Uses the unclamped rating. From 74 to 80 is 6, worth 21 * 100 / 30 = 70 at weight 7: (646 +
    // 490) / 19 = 59.
    const int32_t d = Math_ClampInt(r - previous, -15, 15);
    return (s + ((d + 15) * 100 / 30) * 7) / 19;
}

// Either output may be null; both are cleared first, so a failure leaves null behind. Any kind but
// AWARD_EXECUTIVE is judged as the coach award.
int32_t Awards_PickStaffWinner(STAFF_RECORD** staff, TEAM_RECORD** team, int32_t kind)
{
    if (staff != nullptr) *staff = nullptr;
    if (team != nullptr) *team = nullptr;
    TEAM_RECORD* best = nullptr;
    int32_t top = INT32_MIN;
    for (int32_t t = 0; t < TeamCount(); ++t) {
        TEAM_RECORD* candidate = GameMode_GetTeam(t);
        if (candidate == nullptr) continue;
        const int32_t score = kind == AWARD_EXECUTIVE ? Awards_ExecutiveScore(candidate) : Awards_CoachScore(candidate);
        // Only a higher score replaces the leader, so the earlier team wins a tie.
        if (best == nullptr || score > top) {
            best = candidate;
            top = score;
        }
    }
    STAFF_RECORD* member = best != nullptr ? RosterTeam_FindStaff(best, kind == AWARD_EXECUTIVE ? kStaffExecutive : kStaffCoach, 0) : nullptr;
    // If the best team has nobody in the post, there is no winner; the next team is not tried.
    if (member == nullptr) return 0;
    if (staff != nullptr) *staff = member;
    if (team != nullptr) *team = best;
    return 1;
}

void Awards_PickStaffWinners(STAFF_RECORD** coach, STAFF_RECORD** executive)
{
    Awards_PickStaffWinner(coach, nullptr, AWARD_COACH);
    Awards_PickStaffWinner(executive, nullptr, AWARD_EXECUTIVE);
}

void Awards_GiveSeasonAwards()
{
    for (int32_t kind = AWARD_MVP; kind <= AWARD_IMPROVED; ++kind) {
        PLAYER_RECORD* p = nullptr;
        TEAM_RECORD* t = nullptr;
        // Ranked without the in-season variation and with team wins counted.
        Awards_Rank(kind, AWARD_ANY_POSITION, 0, 1, 0, 1, &p, &t);
        if (p == nullptr) continue;
        SeasonStats_SetField(p, t, AWARD_FIRST_FIELD + kind, 1);
        if (kind <= AWARD_SIXTH_MAN) News_PostAward(p, t, AWARD_FIRST_FIELD + kind);
    }
    // Pairs of zero-based rank and award kind. The kind also chooses the stats field that is set
    // below.
    static constexpr int32_t kSelections[][2] = {{0, 5}, {1, 6}, {2, 7}, {0, 8}, {1, 9}, {0, 10}, {1, 11}};
    for (const auto& s : kSelections) {
        // Cleared for each selection so that no name from the one before can be given this award.
        g_awards.result = AWARD_RESULT{};
        Awards_FillSelection(s[0], s[1]);
        for (int32_t pos = 0; pos < AWARD_RESULT_SLOTS; ++pos)
            if (PLAYER_RECORD* p = g_awards.result.players[pos]) SeasonStats_SetField(p, g_awards.result.teams[pos], AWARD_FIRST_FIELD + s[1], 1);
    }
}

void Awards_PlayerOfTheWeek(PACKED_DATE date, int32_t week)
{
    if (week < 0) {
        // A negative week asks for the first one still open, meaning that neither conference has a
        // player in it.
        week = 0;
        while (week < AWARD_WEEKS && (g_awards.weeks[0][week].players[0] != nullptr || g_awards.weeks[0][week].players[1] != nullptr))
            ++week;
    }
    if (week < 0 || week >= AWARD_WEEKS) return;  // every week of the table is given
    AWARD_PERIOD_ENTRY* all = &g_awards.weeks[0][week];
    AWARD_PERIOD_ENTRY* rookies = &g_awards.weeks[1][week];
    BestOfPeriod(Date_AddDays(date, -7), date, all, rookies);
    for (int32_t c = 0; c < 2; ++c) {
        // Running the same week again replaces the table entry but adds to these counters once
        // more, so each week should be given once.
        if (all->players[c] != nullptr) Count(&all->players[c]->word424, 0, 9);
        if (rookies->players[c] != nullptr) Count(&rookies->players[c]->word428, 0, 5);
    }
}

void Awards_PlayerOfTheMonth(PACKED_DATE date, int32_t month)
{
    if (month < 0 || month >= AWARD_MONTHS) return;
    AWARD_PERIOD_ENTRY* all = &g_awards.months[0][month];
    AWARD_PERIOD_ENTRY* rookies = &g_awards.months[1][month];
    // The period starts on the first of the date's own month; the month argument only chooses the
    // table row.
    const PACKED_DATE first = Date_Make(Date_GetYear(date), Date_GetMonth(date), 1, 0, 0);
    BestOfPeriod(first, date, all, rookies);
    for (int32_t c = 0; c < 2; ++c) {
        // Both monthly counters share word426: bits 0 to 8 for all players, bits 9 to 13 for the
        // young ones.
        if (all->players[c] != nullptr) Count(&all->players[c]->word426, 0, 9);
        if (rookies->players[c] != nullptr) Count(&rookies->players[c]->word426, 9, 5);
    }
}

// Empties the tables only, not the counters in the player records. After this a negative week in
// Awards_PlayerOfTheWeek starts again at 0.
void Awards_ResetWeeklyMonthly()
{
    std::memset(g_awards.weeks, 0, sizeof g_awards.weeks);
    std::memset(g_awards.months, 0, sizeof g_awards.months);
}

// Points into the live table, so a later award or reset changes what the caller sees. Null is for
// a week out of range; a week not yet given is an entry with null players.
const AWARD_PERIOD_ENTRY* Awards_GetWeek(int32_t week, int32_t rookies)
{
    return week >= 0 && week < AWARD_WEEKS ? &g_awards.weeks[rookies != 0 ? 1 : 0][week] : nullptr;
}

const AWARD_PERIOD_ENTRY* Awards_GetMonth(int32_t month, int32_t rookies)
{
    return month >= 0 && month < AWARD_MONTHS ? &g_awards.months[rookies != 0 ? 1 : 0][month] : nullptr;
}
