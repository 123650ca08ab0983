/*
 * Turns the live statistics into one record, g_analysis, that director scripts and overlay texts
 * read. A run clears the story and the player lines, offers each team's rows as story candidates,
 * seeds the standouts from ratings and then lets every player's own line compete for those places.
 * The top-five ranking and the comparison panel are filled by separate calls and survive a run.
 * The value kinds and getters at the end only read the record, so a caller that needs current
 * figures has to run the analysis first.
 */
#include "basketball/code/director/gameanalysis.h"

#include <array>
#include <cmath>
#include <cstring>

#include "basketball/code/ai/topperformer.h"
#include "basketball/code/director/kindcolumns.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/statstore.h"
#include "basketball/code/violations.h"
#include "common/code/overlay2/overlaytext.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/txt/texthandle.h"
#include "core/numfmt.h"
#include "core/random.h"
#include "basketball/code/gamedata.h"
#include "common/code/roster/ratingslots.h"

using namespace dirkinds;

namespace {

constexpr int32_t kPoints = 29;

struct ROW {
    int32_t stat;
    float high;  // times b
    float low;
};
// Rows 1, 3 and 5 are ratios with fixed thresholds; the rest scale with the elapsed time.
constexpr ROW kRows[GAME_ANALYSIS_ROWS] = {
    {29, 100, 50}, {26, 0.5f, 0.3f}, {7, 16, 4},  {28, 0.45f, 0.2f}, {1, 10, 1},  {25, 0.65f, 0.35f},
    {16, 30, 10},  {30, 45, 25},     {11, 45, 25}, {12, 45, 25},      {13, 15, 5}, {14, 12, 5},
    {17, 17, 5},   {43, 50, 10},     {23, 50, 5},  {45, 50, 5},       {21, 50, 5}, {15, 15, 5},
};
constexpr bool IsRatioRow(int32_t r) { return r == 1 || r == 3 || r == 5; }
// The visiting order, with each row once. It matters because stories of nearly equal score are
// drawn at random as they arrive, and the bar they are measured against moves with them.
constexpr int32_t kOrder[GAME_ANALYSIS_ROWS] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 6, 10, 11, 13, 14, 15, 16, 12, 17};

// These are statistic ids, not row numbers. Any id added here also needs an entry in kLabels, or
// its name is formatted with label 0.
constexpr int32_t kSets[GAME_ANALYSIS_NO_SET][GAME_ANALYSIS_TOP] = {
    {26, 28, 25, 30, 17}, {26, 28, 25, 21, 23}, {26, 28, 25, 30, 21}, {26, 28, 25, 30, 21}, {26, 28, 25, 30, 21},
    {26, 28, 25, 30, 21}, {26, 28, 25, 16, 17}, {26, 28, 30, 12, 11}, {26, 28, 30, 11, 43}, {26, 28, 30, 12, 14},
    {26, 28, 30, 13, 17}, {26, 28, 25, 14, 30}, {26, 28, 13, 17, 16}, {26, 28, 43, 11, 21}, {26, 28, 25, 17, 23},
    {26, 28, 30, 45, 16}, {26, 28, 21, 11, 1},  {26, 14, 1, 13, 15},
};

constexpr uint32_t kNameText = 0xE987E439u;
constexpr uint32_t kIntText = 0xAD6D6493u;
constexpr uint32_t kPairText = 0x6BF9D66Cu;
constexpr uint32_t kPercentText = 0xAC69D97Du;

struct LABEL {
    int32_t stat;
    uint32_t text;
};
constexpr LABEL kLabels[] = {
    {1, 0xC79C38FCu},  {7, 0x2571FECFu},  {11, 0x5BE18DC4u}, {12, 0x8A7D2B7Eu}, {13, 0x533E0568u}, {14, 0xC62ECDABu},
    {15, 0x402381F2u}, {16, 0x405CBD27u}, {17, 0xC6E5579Du}, {21, 0xCBBEECDDu}, {23, 0x65420D0Cu}, {25, 0x27F5F7E3u},
    {26, 0xEA091D28u}, {28, 0x2571FECFu}, {30, 0x1EB32F22u}, {43, 0x68038177u}, {45, 0xCAE15CC3u},
};

// A player line's five categories: code, statistic, weight.
struct CATEGORY {
    int32_t code;
    int32_t stat;
    float weight;
};
// The weights bring rare and common statistics onto one scale: one unit of statistic 14 counts 14,
// one point 3.2. On equal values the earlier entry ranks first.
constexpr CATEGORY kCategories[5] = {{0, 29, 3.2f}, {7, 30, 7.8f}, {6, 16, 8.6f}, {10, 13, 12.0f}, {11, 14, 14.0f}};

// The set has to start at the no-set value, because 0 is a valid panel.
GAME_ANALYSIS g_analysis = {{}, {}, {}, GAME_ANALYSIS_NO_SET, 0, 0.0f};

float TeamStat(const TEAM_RECORD* t, int32_t s) { return StatStore_GetTeamStat(t, s, 0); }
float PlayerStat(const PLAYER_RECORD* p, int32_t s) { return StatStore_GetPlayerStat(p, s, 0); }

// A share of the team's points, 0 for a team without points.
float ShareOfPoints(float part, float points) { return points > 0.0f ? part / points : 0.0f; }

// Keeps one story out of many. A score more than 5% above the kept one replaces it outright, one
// within 5% is a tie, and a lower one is dropped. Against a kept 100, 106 replaces, 102 ties and
// 90 is ignored. An empty story has score 0, so the first positive score always enters.
void Offer(TEAM_RECORD* team, int32_t row, int32_t kind, int32_t s)
{
    GAME_ANALYSIS_STORY& story = g_analysis.story;
    const float kept = static_cast<float>(story.score);
    if (static_cast<float>(s) > 1.05f * kept) {
        story = GAME_ANALYSIS_STORY{team, row, kind, s, 1};
    } else if (static_cast<float>(s) > 0.95f * kept) {
        ++story.ties;
        // The n-th tied story takes the place with chance 1 in n, which gives each story of an
        // unbroken run of ties the same chance without storing them.
        if (static_cast<uint32_t>(Rand_GlobalNext64()) % static_cast<uint32_t>(story.ties) == 0) {
            story.team = team;
            story.row = row;
            story.kind = kind;
        }
        // The bar rises to the best tied score even when the draw kept the older story, so score
        // may belong to a story other than the one named.
        if (s > story.score) story.score = s;
    }
}

void TeamStories(TEAM_RECORD* t, TEAM_RECORD* o, float b)
{
    const float tPoints = TeamStat(t, kPoints), oPoints = TeamStat(o, kPoints);
    // Bad stories are told only of a team with less than three quarters of the opponent's points:
    // against 80, a team on 59 is trailing and one on 60 is not.
    const bool trailing = oPoints * 0.75f > tPoints;
    for (int32_t r : kOrder) {
        const ROW& row = kRows[r];
        const float high = IsRatioRow(r) ? row.high : row.high * b;
        const float low = IsRatioRow(r) ? row.low : row.low * b;
        float v = TeamStat(t, row.stat), c = TeamStat(o, row.stat);
        switch (r) {
            case 1:
                if (TeamStat(t, 4) <= 10.0f) break;
                // A good story that just meets both limits scores about 100, the fixed score of a
                // bad one, so a bad story ties with a marginal good one and loses to a clear one.
                if (v >= high && c < low) Offer(t, r, GAME_ANALYSIS_STORY_GOOD, GameAnalysis_StoryScore(v, 1.5f * c, high));
                else if (v <= low && c > high && trailing) Offer(t, r, GAME_ANALYSIS_STORY_BAD, 100);
                break;
            case 3:
            case 5: {
                const int32_t attempts = r == 3 ? 8 : 2, made = r == 3 ? 7 : 1;
                const float share = r == 3 ? 0.3f : 0.25f, worth = r == 3 ? 3.0f : 2.0f;
                if (TeamStat(t, attempts) < 10.0f) break;
                // The ratio alone is not enough: the made shots must also carry the team's
                // scoring. In row 3, 12 made at 3 points each out of 100 give a share of 0.36,
                // above the 0.3 needed.
                if (ShareOfPoints(worth * TeamStat(t, made), tPoints) > share && v >= high && v >= 1.5f * c)
                    Offer(t, r, GAME_ANALYSIS_STORY_GOOD, GameAnalysis_StoryScore(v, 1.5f * c, high));
                else if (v < low && v <= 0.5f * c && c > low && trailing)
                    Offer(t, r, GAME_ANALYSIS_STORY_BAD, 100);
                break;
            }
            case 12:
                // Turnovers forced: the opponent's count is the team's merit.
                v = TeamStat(o, row.stat);
                // With both readings swapped, the tests below can be written like those of the
                // other rows while the story still goes to t.
                c = TeamStat(t, row.stat);
                if (v >= high && v >= 1.5f * c) Offer(t, r, GAME_ANALYSIS_STORY_GOOD, GameAnalysis_StoryScore(v, 1.5f * c, high));
                else if (v < low && v <= 0.5f * c && c > low && trailing) Offer(t, r, GAME_ANALYSIS_STORY_BAD, 100);
                break;
            case 17:
                // A high count is bad here, so the row has no good story and uses the low
                // threshold as the one to reach.
                if (trailing && v >= low && v >= 1.5f * c)
                    Offer(t, r, GAME_ANALYSIS_STORY_BAD, GameAnalysis_StoryScore(v, 1.5f * c, low));
                break;
            default:
                // The strict comparison with the opponent matters at the start of a game: with b
                // at 0 the threshold is 0 too, and two zero counts must not make a story.
                if (v >= high && v > 1.5f * c) Offer(t, r, GAME_ANALYSIS_STORY_GOOD, GameAnalysis_StoryScore(v, 1.5f * c, high));
                else if (v < low && v < 0.5f * c && c > low && trailing) Offer(t, r, GAME_ANALYSIS_STORY_BAD, 100);
                break;
        }
    }
}

template <typename F> void ForEachPlayer(bool home, F f)
{
    PLAYER_RECORD* p = home ? Game_GetHomeFirstPlayer() : Game_GetAwayFirstPlayer();
    while (p != nullptr) {
        f(p);
        p = home ? Game_GetHomeNextPlayer(p) : Game_GetAwayNextPlayer(p);
    }
}

// Fills both standout places with the two highest rated players of both sides, so there is someone
// to show before anyone has produced a line. Their score stays 0 and their categories empty, so
// the first positive line displaces them.
void DefaultStandouts()
{
    GAME_ANALYSIS_PLAYER* s = g_analysis.players;
    float best[2] = {0.0f, 0.0f};
    auto keep = [&](PLAYER_RECORD* p) {
        const float rating = RosterRating_GetOverallRaw(p);
        if (s[0].player == nullptr || rating > best[0]) {
            // The former best moves down to second place; without this step he would be lost when
            // a better player comes later.
            s[1].player = s[0].player;
            best[1] = best[0];
            s[0].player = p;
            best[0] = rating;
        } else if (s[1].player == nullptr || rating > best[1]) {
            s[1].player = p;
            best[1] = rating;
        }
    };
    ForEachPlayer(true, keep);
    ForEachPlayer(false, keep);
    s[0].score = s[1].score = 0;
}

// Enters a player's line into the two standout places. Both comparisons are strict, so on equal
// scores the player visited earlier keeps his place.
void Standout(PLAYER_RECORD* p)
{
    GAME_ANALYSIS_PLAYER* s = g_analysis.players;
    const GAME_ANALYSIS_PLAYER line = GameAnalysis_PlayerLine(p);
    if (line.score > s[0].score) {
        // A default standout beaten by his own line is not kept twice.
        if (s[0].player != p) s[1] = s[0];
        // With defaults A and B at score 0, a line of 200 for B moves A to second and puts B
        // first; A's own line of 150 then replaces his empty entry.
        s[0] = line;
    } else if (line.score > s[1].score && s[0].player != p) {
        s[1] = line;
    }
}

// Ranking sum of the top five.
float RankingSum(const PLAYER_RECORD* p)
{
    // Points count double. Statistic 48 enters at a hundredth, so 30 of it add only 0.3, less than
    // a single unit of any other term.
    return 2.0f * PlayerStat(p, kPoints) + PlayerStat(p, 30) + PlayerStat(p, 14) + PlayerStat(p, 16) + PlayerStat(p, 13) +
           0.01f * PlayerStat(p, 48);
}

// Ranks a side's players by ranking sum, highest first, and hands out the first five. Only the
// first twelve of the player list are considered, and places beyond the number found become null.
void RankSide(bool home, PLAYER_RECORD** out)
{
    PLAYER_RECORD* players[GAME_ANALYSIS_RANKED] = {};
    float sums[GAME_ANALYSIS_RANKED] = {};
    int32_t n = 0;
    ForEachPlayer(home, [&](PLAYER_RECORD* p) {
        if (n < GAME_ANALYSIS_RANKED) {
            players[n] = p;
            sums[n] = RankingSum(p);
            ++n;
        }
    });
    // A Shell sort in descending order; twelve players are passed over with gaps 6, 3 and 1.
    // Players and sums move together. Equal sums may end up in another order than the list's.
    for (int32_t gap = n / 2; gap > 0; gap /= 2) {
        for (int32_t i = gap; i < n; ++i) {
            PLAYER_RECORD* p = players[i];
            const float sum = sums[i];
            int32_t j = i;
            for (; j >= gap && sums[j - gap] < sum; j -= gap) {
                players[j] = players[j - gap];
                sums[j] = sums[j - gap];
            }
            players[j] = p;
            sums[j] = sum;
        }
    }
    for (int32_t i = 0; i < GAME_ANALYSIS_TOP; ++i) out[i] = i < n ? players[i] : nullptr;
}

uint32_t LabelOf(int32_t stat)
{
    for (const LABEL& l : kLabels)
        if (l.stat == stat) return l.text;
    return 0;
}

// The set's statistic at the index; -1 with no panel or an index outside it.
int32_t PanelStat(int32_t index)
{
    const int32_t set = g_analysis.comparisonSet;
    if (set < 0 || set >= GAME_ANALYSIS_NO_SET || index < 0 || index >= GAME_ANALYSIS_TOP) return -1;
    return kSets[set][index];
}

// Cuts the fraction off, so 7.8 becomes 7. A ratio that is not a finite number becomes 0, since
// converting it to an integer is undefined.
int32_t Whole(float v) { return std::isfinite(v) ? static_cast<int32_t>(v) : 0; }

// ---- Value kinds ----

const GAME_ANALYSIS_PLAYER* AnalysisPlayerOf(const DIRECTOR_VALUE* o)
{
    if (o == nullptr || o->kind != 8) return nullptr;
    const PLAYER_RECORD* p = Ref<PLAYER_RECORD>(o);
    if (p == nullptr) return nullptr;
    // Players are matched by id, not by address, so another copy of the same player's record finds
    // his line too. The standouts come first, so a standout who is also the top performer is
    // answered from his standout entry.
    for (const GAME_ANALYSIS_PLAYER& a : g_analysis.players)
        if (a.player != nullptr && a.player->playerId == p->playerId) return &a;
    return nullptr;
}

template <int32_t I> int32_t AnalysisPlayer(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    PLAYER_RECORD* p = g_analysis.players[I].player;
    DirValue_SetKindRef(out, 8, p);
    return p != nullptr ? 1 : 0;
}
int32_t StoryTeam(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    DirValue_SetTeam(out, g_analysis.story.team);
    return g_analysis.story.team != nullptr ? 1 : 0;
}
// The point margin seen from the story's team, or from the home side when there is no story. At
// home 90, away 96 it is -6, and 6 for a story about the away team.
int32_t StoryMargin(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    const int32_t home = Game_GetHomePoints() - Game_GetAwayPoints();
    return DirValue_SetInt(out, g_analysis.story.team != nullptr && g_analysis.story.team == Game_GetAwayTeam() ? -home : home);
}
int32_t StoryRow(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, g_analysis.story.row); }
int32_t StoryKind(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, g_analysis.story.kind); }
int32_t LinePlayer(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_ANALYSIS_PLAYER* a = AnalysisPlayerOf(o);
    return a != nullptr ? DirValue_SetPlayer(out, a->player) : 0;
}
template <int32_t I> int32_t LineCode(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_ANALYSIS_PLAYER* a = AnalysisPlayerOf(o);
    return a != nullptr ? DirValue_SetInt(out, a->codes[I]) : 0;
}
template <int32_t I> int32_t LineValue(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_ANALYSIS_PLAYER* a = AnalysisPlayerOf(o);
    return a != nullptr ? DirValue_SetInt(out, a->values[I]) : 0;
}

// The three player columns follow the order of g_analysis.players: first standout, second
// standout, top performer.
const std::array<DIRECTOR_COLUMN, 5> k9 = {Only(7, &Namespace<7>), Object(8, &AnalysisPlayer<0>), Object(8, &AnalysisPlayer<1>),
                                           Object(8, &AnalysisPlayer<2>), kEnd};
const std::array<DIRECTOR_COLUMN, 5> k7 = {Object(134, &StoryTeam), Object(1, &StoryMargin), Object(1, &StoryRow),
                                           Object(1, &StoryKind), kEnd};
const std::array<DIRECTOR_COLUMN, 8> k8 = {Object(151, &LinePlayer),   Object(1, &LineCode<0>),  Object(1, &LineCode<1>),
                                           Object(1, &LineCode<2>),    Object(1, &LineValue<0>), Object(1, &LineValue<1>),
                                           Object(1, &LineValue<2>),   kEnd};
// The counts leave out the closing kEnd, so adding a column means changing its number here.
static_assert(k9.size() - 1 == 4 && k7.size() - 1 == 4 && k8.size() - 1 == 7);

const DIRVALUE_KIND_ENTRY kKinds[] = {Entry(9, k9), Entry(7, k7), Entry(8, k8)};

}  // namespace

void GameAnalysis_Reset()
{
    g_analysis = GAME_ANALYSIS{};
    // Zeroing alone would select panel 0, so the no-set value is put back afterwards.
    g_analysis.comparisonSet = GAME_ANALYSIS_NO_SET;
}

int32_t GameAnalysis_StoryScore(float v, float c, float t)
{
    // Both ratios are squared, so a clear lead counts far more than a narrow one. With v 30, t 20
    // and c 15 they are 1.5 and 2, which gives 100 * 2.25 * 4 = 900.
    const double e = t > 0.1f ? static_cast<double>(v) / t : 0.5;
    const double f = c > 0.1f ? static_cast<double>(v) / c : 0.5;
    // The negated test that follows is also true for a value that is not a number, which then
    // yields 0, while too large a score is capped before the conversion could overflow.
    const double q = 100.0 * e * e * f * f;
    // A tiny divisor makes a huge score; it stays the largest score there is.
    if (!(q < 2147483647.0)) return q > 0.0 ? 0x7FFFFFFF : 0;
    return static_cast<int32_t>(q);
}

// Weighs the five categories and insertion-sorts them, largest first, as they are read. 20 points
// and 10, 5, 1 and 0 of the other statistics give 64, 78, 43, 12 and 0: the line keeps codes 7, 0
// and 6, with a score of 197.
GAME_ANALYSIS_PLAYER GameAnalysis_PlayerLine(PLAYER_RECORD* player)
{
    GAME_ANALYSIS_PLAYER line{player, {}, {}, 0};
    int32_t codes[5] = {}, values[5] = {}, n = 0;
    for (const CATEGORY& c : kCategories) {
        const int32_t v = Whole(c.weight * PlayerStat(player, c.stat));
        // The score adds up all five categories, not just the three the line keeps.
        line.score += v;
        int32_t at = n;
        for (int32_t i = 0; i < n; ++i)
            if (values[i] < v) {
                at = i;
                break;
            }
        for (int32_t i = n; i > at; --i) {
            codes[i] = codes[i - 1];
            values[i] = values[i - 1];
        }
        codes[at] = c.code;
        values[at] = v;
        ++n;
    }
    for (int32_t i = 0; i < 3; ++i) {
        line.codes[i] = codes[i];
        line.values[i] = values[i];
    }
    return line;
}

void GameAnalysis_Run()
{
    g_analysis.lastRunTime = Gameplay_GetTime();
    g_analysis.hasRun = 1;
    g_analysis.story = GAME_ANALYSIS_STORY{};
    for (GAME_ANALYSIS_PLAYER& p : g_analysis.players) p = GAME_ANALYSIS_PLAYER{};

    // Scales the count thresholds to the time played: 0.5 after 2880 seconds, 0.25 after 1440. At
    // 1440 seconds row 0 therefore needs 25 points for a good story.
    const float b = Game_GetElapsedTime() / 2880.0f * 0.5f;
    TEAM_RECORD* home = Game_GetHomeTeam();
    TEAM_RECORD* away = Game_GetAwayTeam();
    if (home != nullptr && away != nullptr) {
        TeamStories(home, away, b);
        TeamStories(away, home, b);
    }

    // The defaults must be in place before the players are visited, as Standout compares against
    // them. The top performer has the third place, which Standout never touches.
    DefaultStandouts();
    if (PLAYER_RECORD* top = Stats_GetTopPerformer()) g_analysis.players[2] = GameAnalysis_PlayerLine(top);
    // The leading side goes first, home when level, and so keeps its place when two lines score
    // the same.
    const bool homeLeads = Game_GetHomePoints() - Game_GetAwayPoints() >= 0;
    ForEachPlayer(homeLeads, Standout);
    ForEachPlayer(!homeLeads, Standout);
}

void GameAnalysis_RunIfStale()
{
    // Reset leaves the last run time at 0, which could equal the current time, so hasRun is needed
    // as well. Statistics that change while the time stands still do not cause a new run.
    if (!g_analysis.hasRun || g_analysis.lastRunTime != Gameplay_GetTime()) GameAnalysis_Run();
}

void GameAnalysis_RankTeams()
{
    RankSide(true, g_analysis.topFive[0]);
    RankSide(false, g_analysis.topFive[1]);
}

void GameAnalysis_SetComparisonSet(uint32_t set)
{
    // A negative number passed in arrives as a very large unsigned one and is refused like any
    // other set above 18; the current set then stays.
    if (set <= static_cast<uint32_t>(GAME_ANALYSIS_NO_SET)) g_analysis.comparisonSet = static_cast<int32_t>(set);
}

PLAYER_RECORD* GameAnalysis_GetTopFive(int32_t side, int32_t index)
{
    if (side < 0 || side > 1 || index < 0 || index >= GAME_ANALYSIS_TOP) return nullptr;
    return g_analysis.topFive[side][index];
}

void GameAnalysis_FormatStatName(ZQTEXT2* text, int32_t index)
{
    const int32_t stat = PanelStat(index);
    if (text == nullptr || stat < 0) return;
    // The argument list holds the label's address, so the label has to stay alive until the
    // formatting call returns.
    uint32_t label = LabelOf(stat);
    FORMAT_ARGLIST<1> args = {{0, 1}, {FORMAT_ARG{&label, TextFmt_Id}}};
    OverlayText_Format(text, args, kNameText);
}

void GameAnalysis_FormatStatValue(ZQTEXT2* text, const TEAM_RECORD* team, int32_t index)
{
    const int32_t stat = PanelStat(index);
    if (text == nullptr || team == nullptr || stat < 0) return;
    // Statistics 25 and 28 are ratios, but the panel shows the two counts behind them: 1 and 2 for
    // 25, 7 and 8 for 28.
    if (stat == 25 || stat == 28) {
        int32_t made = Whole(TeamStat(team, stat == 25 ? 1 : 7)), tried = Whole(TeamStat(team, stat == 25 ? 2 : 8));
        FORMAT_ARGLIST<2> args = Fmt_Args(&made, &tried);
        OverlayText_Format(text, args, kPairText);
        return;
    }
    // Statistic 26 is stored as a fraction and shown as a whole percentage, cut and not rounded:
    // 0.456 shows 45.
    int32_t v = stat == 26 ? Whole(100.0f * TeamStat(team, stat)) : Whole(TeamStat(team, stat));
    FORMAT_ARGLIST<1> args = Fmt_Args(&v);
    OverlayText_Format(text, args, stat == 26 ? kPercentText : kIntText);
}

PLAYER_RECORD* GameAnalysis_GetPlayer1() { return g_analysis.players[0].player; }
PLAYER_RECORD* GameAnalysis_GetPlayer2() { return g_analysis.players[1].player; }
const GAME_ANALYSIS* GameAnalysis_Get() { return &g_analysis; }

const DIRVALUE_KIND_ENTRY* GameAnalysis_GetKindTables(uint32_t* count)
{
    *count = static_cast<uint32_t>(sizeof kKinds / sizeof kKinds[0]);
    return kKinds;
}
