/*
 * Ranks the league's players by their award scores and lets the user page through the winners.
 * Entering the screen clears the shared table; the ready event gathers the players, computes the
 * awards and selects the first row. From then on the input handlers only move the category and
 * row, and the selected player and team are looked up again on each move. An award without a
 * winner, or a selection team with a gap, has no rows to show. The table keeps pointers to players
 * and teams and owns none of them.
 */
#include "hpl/code/menus/leagueawards.h"

#include <algorithm>
#include <vector>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/standardpage.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/menus/seasonawards.h"
#include "hpl/code/menus/statsframe.h"

const uint32_t SEASON_AWARD_CATEGORY_TEXTS[SEASON_AWARD_CATEGORIES] = {
    0xC4AF569Du, 0xC6E12BE7u, 0x04172B63u, 0x5783E84Fu, 0x17AA2A91u, 0x56C2E0F9u,
    0x1FFCD4E9u, 0x9094364Du, 0xAE27708Du, 0x0C6CAA75u, 0x86B9308Fu,
};

namespace {

// Room for a full roster on each league team, which is the most
// SeasonAwardTable_GatherLeaguePlayers can collect, so SetUp's list is never cut short.
constexpr int32_t kPlayerCapacity = static_cast<int32_t>(LEAGUE_TEAM_SLOTS) * static_cast<int32_t>(TEAM_PLAYER_SLOTS);
// Categories below this are individual awards with one row; from here on, category - 4 is the
// index into rowShown.
constexpr int32_t kFirstTeamCategory = 4;

SEASON_AWARD_TABLE g_table{};

// The years are a five-bit field starting at bit 10, so the result is 0..31: a word of 0x0C00
// gives 3.
int32_t YearsInLeague(const PLAYER_RECORD* p) { return static_cast<int32_t>((p->word336 >> 10) & 31u); }

struct SCORED {
    PLAYER_RECORD* player;
    int32_t key;
};

// Descending by key; players of equal keys keep the list's order.
std::vector<SCORED> Ranked(const std::vector<SEASON_AWARD_INPUT>& players, int32_t (*key)(const SEASON_AWARD_INPUT&),
                           bool (*keep)(const SEASON_AWARD_INPUT&))
{
    std::vector<SCORED> out;
    for (const SEASON_AWARD_INPUT& p : players)
        if (keep == nullptr || keep(p)) out.push_back({p.player, key(p)});
    // The sort has to be stable: with equal keys the player gathered first wins the award, and an
    // unstable sort could change the winner.
    std::stable_sort(out.begin(), out.end(), [](const SCORED& a, const SCORED& b) { return a.key > b.key; });
    return out;
}

int32_t Season(const SEASON_AWARD_INPUT& p) { return p.season; }
int32_t Defence(const SEASON_AWARD_INPUT& p) { return p.defence; }
// May be negative; if every veteran declined, the one who declined least still comes first.
int32_t Improvement(const SEASON_AWARD_INPUT& p) { return p.season - p.lastSeason; }
bool Rookie(const SEASON_AWARD_INPUT& p) { return p.years == 1; }
// A player with 0 years is neither rookie nor veteran, so he can win by season or defence score
// but not as rookie or most improved.
bool Veteran(const SEASON_AWARD_INPUT& p) { return p.years > 1; }

PLAYER_RECORD* First(const std::vector<SCORED>& ranked) { return ranked.empty() ? nullptr : ranked.front().player; }

// The first `rows` players of each position fill the rows of a selection team.
template <int32_t Rows>
void FillTeams(const std::vector<SCORED>& ranked, PLAYER_RECORD* (&teams)[Rows][SEASON_AWARD_POSITIONS])
{
    // Counts the players placed so far at each position, which is also the next free row for that
    // position. With two rows, the third-ranked player of a position is passed over while other
    // positions go on filling.
    int32_t filled[SEASON_AWARD_POSITIONS] = {};
    for (const SCORED& s : ranked) {
        const int32_t position = s.player->position;
        // The position is used as an array index below, so a value outside 0..4 has to be dropped
        // here.
        if (position < 0 || position >= SEASON_AWARD_POSITIONS || filled[position] >= Rows) continue;
        teams[filled[position]++][position] = s.player;
    }
}

// A row is shown only when all its positions are filled; four players out of five hide the whole
// team.
template <int32_t Rows>
void MarkRows(PLAYER_RECORD* const (&teams)[Rows][SEASON_AWARD_POSITIONS], int32_t* shown)
{
    for (int32_t r = 0; r < Rows; ++r) {
        shown[r] = 1;
        for (int32_t p = 0; p < SEASON_AWARD_POSITIONS; ++p)
            if (teams[r][p] == nullptr) shown[r] = 0;
    }
}

// Searches the league mode's rosters rather than following a pointer in the player record, and
// gives null for a player on none of them.
TEAM_RECORD* TeamOf(const PLAYER_RECORD* player)
{
    if (player == nullptr) return nullptr;
    for (int32_t t = 0; t < GameMode_GetTeamCount() && t < LEAGUE_TEAM_SLOTS; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr) continue;
        const int32_t n = team->playerCount < TEAM_PLAYER_SLOTS ? team->playerCount : static_cast<int32_t>(TEAM_PLAYER_SLOTS);
        for (int32_t k = 0; k < n; ++k)
            if (team->players[k] == player) return team;
    }
    return nullptr;
}

// ---- Screen ----
void Enter(MENU_CONTROLLER*) { SeasonAwardTable_Clear(); }
void SetUp(MENU_CONTROLLER* c)
{
    PLAYER_RECORD* players[kPlayerCapacity];
    const int32_t n = SeasonAwardTable_GatherLeaguePlayers(players, nullptr, kPlayerCapacity);
    std::vector<SEASON_AWARD_INPUT> inputs;
    for (int32_t i = 0; i < n; ++i) inputs.push_back(SeasonAwardTable_Input(players[i]));
    SeasonAwardTable_Compute(inputs.data(), static_cast<int32_t>(inputs.size()));
    // Has to follow the computation, which wipes the selected player and team along with the old
    // awards.
    SeasonAwardTable_SelectRow(0);
    StatsFrame_ShowBackgroundForMode(c);
}
void Frame(MENU_CONTROLLER*) { Portrait_SetTeam(0, g_table.selectedTeam); }
void Up(MENU_CONTROLLER*)
{
    if (g_table.selectedRow > 0) SeasonAwardTable_SelectRow(g_table.selectedRow - 1);
}
// Stops at the last row. In a category without rows the test is 1 < 0, so the selection stays
// where it is.
void Down(MENU_CONTROLLER*)
{
    if (g_table.selectedRow + 1 < SeasonAwardTable_RowCount(g_table.category)) SeasonAwardTable_SelectRow(g_table.selectedRow + 1);
}
void Previous(MENU_CONTROLLER*) { SeasonAwardTable_StepCategory(-1); }
void Next(MENU_CONTROLLER*) { SeasonAwardTable_StepCategory(1); }

const MENU_ACTION kEnter[] = {MenuAction_Call(Enter), MenuAction_End()};
const MENU_ACTION kSetUp[] = {MenuAction_Call(SetUp), MenuAction_End()};
const MENU_ACTION kFrame[] = {MenuAction_Call(Frame), MenuAction_End()};
const MENU_ACTION kUp[] = {MenuAction_Call(Up), MenuAction_End()};
const MENU_ACTION kDown[] = {MenuAction_Call(Down), MenuAction_End()};
const MENU_ACTION kPrevious[] = {MenuAction_Call(Previous), MenuAction_End()};
const MENU_ACTION kNext[] = {MenuAction_Call(Next), MenuAction_End()};
// Decrease and increase share the handlers of previous and next, so both pairs change the
// category. The zero entry ends the list.
const MENU_EVENT_PAIR kEvents[] = {
    {MENU_EVENT_ENTER, kEnter}, {MENU_EVENT_READY, kSetUp},        {MENU_EVENT_FRAME, kFrame},
    {MENU_EVENT_UP, kUp},       {MENU_EVENT_DOWN, kDown},          {MENU_EVENT_PREVIOUS, kPrevious},
    {MENU_EVENT_NEXT, kNext},   {MENU_EVENT_DECREASE, kPrevious}, {MENU_EVENT_INCREASE, kNext},
    {0, nullptr},
};

}  // namespace

SEASON_AWARD_TABLE* SeasonAwardTable_Get() { return &g_table; }

// Also returns the category to 0, unlike SeasonAwardTable_Compute, which keeps it.
void SeasonAwardTable_Clear() { g_table = SEASON_AWARD_TABLE{}; }

// A null player gives an empty input, which SeasonAwardTable_Compute then skips.
SEASON_AWARD_INPUT SeasonAwardTable_Input(PLAYER_RECORD* player)
{
    if (player == nullptr) return SEASON_AWARD_INPUT{};
    return SEASON_AWARD_INPUT{player, Awards_SeasonScore(player, 0), Awards_SeasonScore(player, 1),
                              Awards_DefensiveScore(player), YearsInLeague(player)};
}

void SeasonAwardTable_Compute(const SEASON_AWARD_INPUT* list, int32_t count)
{
    // Saved across the reset so that computing again leaves the user on the category he was
    // viewing.
    const int32_t category = g_table.category;
    g_table = SEASON_AWARD_TABLE{};
    g_table.category = category;
    std::vector<SEASON_AWARD_INPUT> players;
    // A null list counts as an empty one, whatever the count says.
    for (int32_t i = 0; list != nullptr && i < count; ++i)
        if (list[i].player != nullptr) players.push_back(list[i]);
    const std::vector<SCORED> bySeason = Ranked(players, Season, nullptr);
    const std::vector<SCORED> byDefence = Ranked(players, Defence, nullptr);
    const std::vector<SCORED> rookies = Ranked(players, Season, Rookie);
    g_table.individual[SEASON_AWARD_MVP] = First(bySeason);
    g_table.individual[SEASON_AWARD_DEFENSIVE] = First(byDefence);
    g_table.individual[SEASON_AWARD_IMPROVED] = First(Ranked(players, Improvement, Veteran));
    g_table.individual[SEASON_AWARD_ROOKIE] = First(rookies);
    FillTeams(bySeason, g_table.allLeague);
    FillTeams(rookies, g_table.allRookie);
    FillTeams(byDefence, g_table.allDefensive);
    for (int32_t a = 0; a < SEASON_AWARD_INDIVIDUAL; ++a) g_table.individualShown[a] = g_table.individual[a] != nullptr;
    // The offsets 0, 3 and 5 put the league, defensive and rookie teams in category order 4..6,
    // 7..8 and 9..10. SeasonAwardTable_GetRow splits the categories the same way, so the two must
    // change together.
    MarkRows(g_table.allLeague, &g_table.rowShown[0]);
    MarkRows(g_table.allDefensive, &g_table.rowShown[3]);
    MarkRows(g_table.allRookie, &g_table.rowShown[5]);
}

int32_t SeasonAwardTable_RowCount(int32_t category)
{
    if (category < 0 || category >= SEASON_AWARD_CATEGORIES) return 0;
    if (category < kFirstTeamCategory) return g_table.individualShown[category] ? 1 : 0;
    return g_table.rowShown[category - kFirstTeamCategory] ? SEASON_AWARD_POSITIONS : 0;
}

PLAYER_RECORD* SeasonAwardTable_GetRow(int32_t category, int32_t row)
{
    // The row count is 0 for a category out of range, so this one test also guards the array
    // indexes below.
    if (row < 0 || row >= SeasonAwardTable_RowCount(category)) return nullptr;
    if (category < kFirstTeamCategory) return g_table.individual[category];
    // Category 8, for example, gives team 4, which is past the three league rows and becomes
    // allDefensive[1]; category 10 gives team 6 and becomes allRookie[1].
    const int32_t team = category - kFirstTeamCategory;
    if (team < SEASON_AWARD_LEAGUE_ROWS) return g_table.allLeague[team][row];
    if (team < SEASON_AWARD_LEAGUE_ROWS + SEASON_AWARD_SELECTION_ROWS) return g_table.allDefensive[team - SEASON_AWARD_LEAGUE_ROWS][row];
    return g_table.allRookie[team - SEASON_AWARD_LEAGUE_ROWS - SEASON_AWARD_SELECTION_ROWS][row];
}

void SeasonAwardTable_StepCategory(int32_t step)
{
    // Adding the category count before the second remainder keeps the result positive: from 0 a
    // step back gives (-1 + 11) % 11 = 10. A step of 0 counts as forward.
    g_table.category = ((g_table.category + (step < 0 ? -1 : 1)) % SEASON_AWARD_CATEGORIES + SEASON_AWARD_CATEGORIES) %
                       SEASON_AWARD_CATEGORIES;
    SeasonAwardTable_SelectRow(0);
}

// A row the category does not have is still stored, but leaves the selected player and team null.
void SeasonAwardTable_SelectRow(int32_t row)
{
    g_table.selectedRow = row;
    g_table.selectedPlayer = SeasonAwardTable_GetRow(g_table.category, row);
    g_table.selectedTeam = TeamOf(g_table.selectedPlayer);
}

// The optional teams array runs parallel to out, so teams[i] is the team of out[i]. Empty roster
// slots are skipped without leaving gaps, and collecting stops at capacity.
int32_t SeasonAwardTable_GatherLeaguePlayers(PLAYER_RECORD** out, TEAM_RECORD** teams, int32_t capacity)
{
    int32_t n = 0;
    for (int32_t t = 0; t < GameMode_GetTeamCount() && t < LEAGUE_TEAM_SLOTS; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr) continue;
        const int32_t players = team->playerCount < TEAM_PLAYER_SLOTS ? team->playerCount : static_cast<int32_t>(TEAM_PLAYER_SLOTS);
        for (int32_t k = 0; k < players && n < capacity; ++k) {
            if (team->players[k] == nullptr) continue;
            if (teams != nullptr) teams[n] = team;
            out[n++] = team->players[k];
        }
    }
    return n;
}

const MENU_DEFINITION League_SeasonAwardMenu =
    Menu_StandardPage(u"League_SeasonAwardMenu", kEvents, u"teamroster", MENU_DEF_BACK);
