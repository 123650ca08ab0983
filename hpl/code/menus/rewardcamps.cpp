/*
 * Spends a franchise team's goal points on reward camps that raise player ratings, and words the
 * progress and state of the season goals. The camp list copies its cursor into the selection at
 * each frame event; RewardCamp_Choose then leads to the roster for a player camp or asks at once
 * about the team camp, and a yes ends in one of the two Apply methods. Those spend the points,
 * change the ratings and refill the result rows. The screens share g_camps, so a new camp
 * overwrites the last one's results. RewardCamp_RunForComputer uses the same Apply methods without
 * a menu.
 */
#include "hpl/code/menus/rewardcamps.h"

#include <algorithm>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/standardpage.h"
#include "common/code/roster/playername.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/goals.h"
#include "hpl/code/menus/draftscreentexts.h"
#include "hpl/code/menus/franchisepictures.h"
#include "hpl/code/menus/franchisescreens_local.h"
#include "hpl/code/ratings/playerratings.h"
#include "core/maths.h"

namespace {

enum : int32_t {
    NO_RATING = -1,
    VALUE_CAP = 400,
    VALUE_PERCENT = 105,
    // The span has to stay 14 years while RewardCamp_ComputerPriority divides by a literal 14; a
    // wider one would let the age term fall below zero.
    PRIORITY_AGE_LOW = 18,
    PRIORITY_AGE_HIGH = 32,
    COMPUTER_TEAM_CAMP_AVERAGE = 75,
    PAGE_TEXT_HINT = 13,
};

// Text ids lie two apart, so camp n has its texts 2n past the first: camp 5 takes the first id
// plus 10. They are stored without bit 0, which the code that makes a handle of nameText sets.
#define CAMP(n, count, cost, r0, r1, r2, b0, b1, b2) \
    {count, cost, {r0, r1, r2}, {b0, b1, b2}, CAMP_TEXT_TITLE_FIRST + 2u * (n), CAMP_TEXT_NAME_FIRST + 2u * (n)}
// ratings, cost, rating ids, boosts (camp 12's second row is the player's value, in per cent)
constexpr REWARD_CAMP kCamps[REWARD_CAMPS] = {
    CAMP(0, 3, 30, 14, 0, 6, 4, 4, 4),    CAMP(1, 3, 30, 1, 2, 8, 4, 4, 4),
    CAMP(2, 2, 25, 4, 5, -1, 5, 5, 0),    CAMP(3, 2, 30, 24, 23, -1, 5, 5, 0),
    CAMP(4, 3, 30, 20, 25, 9, 5, 5, 5),   CAMP(5, 2, 25, 22, 19, -1, 5, 5, 0),
    CAMP(6, 3, 30, 26, 16, 15, 4, 4, 4),  CAMP(7, 2, 30, 30, 18, -1, 6, 6, 0),
    CAMP(8, 3, 30, 11, 10, 7, 4, 4, 4),   CAMP(9, 3, 40, 27, 26, 17, 4, 4, 4),
    CAMP(10, 1, 75, 32, -1, -1, 10, 0, 0), CAMP(11, 1, 25, 3, -1, -1, 1, 0, 0),
    CAMP(12, 2, 45, 33, -1, -1, 7, VALUE_PERCENT, 0),
};
#undef CAMP
static_assert(sizeof(kCamps) / sizeof(kCamps[0]) == REWARD_CAMPS);

// The computer's camp by the rating it wants to raise, and the position groups (bit 0: positions
// 0 and 1, bit 1: 2 and 3, bit 2: 4 and above) that may take it; ratings not listed never choose.
struct COMPUTER_CAMP {
    // Matched by value, not by index: the list has gaps, such as rating 8.
    int32_t rating;
    int32_t camp;
    // Tested against 1 shifted by PositionGroup: 6 admits positions 2 and above, 3 admits
    // positions 0 to 3, and 7 admits everyone.
    uint32_t groups;
};
// Each row's camp raises that row's rating in kCamps; rating 9, for instance, is the third rating
// of camp 4. Camp 11 must stay out of this table, since RewardCamp_ApplyToPlayer returns at once
// for the team camp and would neither spend points nor mark the player.
constexpr COMPUTER_CAMP kComputerCamps[] = {
    {0, 0, 6},  {1, 1, 3},  {2, 1, 3},  {4, 2, 7},  {5, 2, 7},  {6, 0, 6},  {7, 8, 1},  {9, 4, 7},  {10, 8, 1},
    {11, 8, 3}, {14, 0, 6}, {15, 6, 6}, {16, 6, 6}, {17, 9, 7}, {18, 7, 1}, {19, 5, 6}, {20, 4, 7}, {22, 5, 3},
    {23, 3, 6}, {24, 3, 6}, {25, 4, 7}, {26, 9, 7}, {27, 9, 7}, {30, 7, 3}, {32, 10, 7}, {33, 12, 6},
};

struct REWARD_CAMP_STATE {
    // The camp that RewardCamp_Choose and RewardCamp_PickPlayer act on. On the camp list it
    // follows campCursor, so a value set from elsewhere lasts there until the next frame event.
    int32_t selected;
    int32_t resultCount;
    REWARD_CAMP_RESULT results[REWARD_CAMP_RESULT_ROWS];
    int32_t overallBefore;
    int32_t overallAfter;
    PLAYER_RECORD* player;
    int32_t lastCamp;
    int32_t playerCursor;
    int32_t campCursor;
};
REWARD_CAMP_STATE g_camps;

int32_t SlotOf(const TEAM_RECORD* team) { return Franchise_GetUserSlotOfTeam(team); }

void ClearResults() { g_camps.resultCount = 0; }

// Rows past REWARD_CAMP_RESULT_ROWS are dropped: a team camp for 18 players raises all 18 but
// lists the first 16.
void AddResult(int32_t rating, PLAYER_RECORD* player, int32_t before, int32_t after)
{
    if (g_camps.resultCount < REWARD_CAMP_RESULT_ROWS) g_camps.results[g_camps.resultCount++] = {rating, player, before, after};
}

int32_t ValidCamp(int32_t camp) { return camp >= 0 && camp < REWARD_CAMPS ? 1 : 0; }

// Formats a text that takes two texts. The caller releases the result, and may release the
// arguments as soon as this returns, as RewardCamp_PickPlayer does with the player's name.
TEXT_HANDLE TwoTexts(uint32_t id, TEXT_HANDLE* a, TEXT_HANDLE* b)
{
    TEXT_HANDLE format = id | 1u, out{};
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(a), TextArg(b)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

// A null player counts as position 0. Position 3 gives group 1, which the camp table tests as mask
// 2.
int32_t PositionGroup(const PLAYER_RECORD* p)
{
    const int32_t position = p != nullptr ? p->position : 0;
    return position <= 1 ? 0 : position <= 3 ? 1 : 2;
}

}  // namespace

const REWARD_CAMP* RewardCamp_Get(int32_t camp) { return ValidCamp(camp) ? &kCamps[camp] : nullptr; }
int32_t RewardCamp_CountResults() { return g_camps.resultCount; }
// The pointer leads into g_camps, so the next camp applied rewrites the row behind it.
const REWARD_CAMP_RESULT* RewardCamp_GetResult(int32_t row)
{
    return row >= 0 && row < g_camps.resultCount ? &g_camps.results[row] : nullptr;
}
// Tells three kinds of row apart: a rating of 0 or more is that rating, -1 without a player is
// camp 12's value row, and -1 with a player is a row of the team camp.
TEXT_HANDLE RewardCamp_ResultLabel(int32_t row)
{
    const REWARD_CAMP_RESULT* r = RewardCamp_GetResult(row);
    if (r == nullptr) return TEXT_HANDLE();
    if (r->rating >= 0) return Rating_GetLabelTextA(static_cast<uint32_t>(r->rating));
    if (r->player == nullptr) return TEXT_HANDLE(CAMP_TEXT_VALUE_LABEL | 1u);
    TEXT_HANDLE name{};
    PlayerName_FormatShort(&name, r->player);
    return name;
}

int32_t RewardCamp_GetOverallBefore() { return g_camps.overallBefore; }
int32_t RewardCamp_GetOverallAfter() { return g_camps.overallAfter; }
int32_t RewardCamp_GetPoints(const TEAM_RECORD* team) { return Goals_GetSlotPoints(SlotOf(team)); }
int32_t RewardCamp_HasAttended(const PLAYER_RECORD* player)
{
    return player != nullptr && (player->flags & REWARD_CAMP_ATTENDED) != 0 ? 1 : 0;
}

// Walks every player of the roster data, not just the user teams, and clears the one bit, so the
// other flags survive.
void RewardCamp_ClearAttendance()
{
    for (int32_t i = 0; i < Roster_GetPlayerCount(); ++i)
        if (PLAYER_RECORD* p = Roster_GetPlayer(i)) p->flags = static_cast<uint16_t>(p->flags & ~REWARD_CAMP_ATTENDED);
}

int32_t RewardCamp_GetSelected() { return g_camps.selected; }
void RewardCamp_SetSelected(int32_t camp) { g_camps.selected = ValidCamp(camp) ? camp : 0; }

// Rounds down: 50 gives 52, and 390 gives 409, which is cut to 400. A value already above the cap
// comes back as 400 too. The product is taken in 64 bits so that a large value cannot overflow.
int32_t RewardCamp_ScaledValue(int32_t value)
{
    const int64_t scaled = static_cast<int64_t>(value) * VALUE_PERCENT / 100;
    return scaled > VALUE_CAP ? static_cast<int32_t>(VALUE_CAP) : static_cast<int32_t>(scaled);
}

// Neither the points nor the attended flag is checked here, so callers must check both first. A
// bad camp number, a null player or the team camp returns before anything has changed.
void RewardCamp_ApplyToPlayer(int32_t camp, MENU_CONTROLLER* menu, PLAYER_RECORD* player)
{
    const REWARD_CAMP* c = RewardCamp_Get(camp);
    if (c == nullptr || player == nullptr || camp == REWARD_CAMP_TEAM) return;
    ClearResults();
    g_camps.player = player;
    g_camps.lastCamp = camp;
    // Has to be read before the loop raises a rating, or it would match overallAfter.
    g_camps.overallBefore = RosterPlayer_GetOverallRating(player);
    Goals_SpendPoints(SlotOf(RosterPlayer_FindTeam(player)), c->cost);
    player->flags = static_cast<uint16_t>(player->flags | REWARD_CAMP_ATTENDED);
    int32_t ratings = c->ratingCount;
    if (camp == REWARD_CAMP_VALUE) {
        // The player's value is the figure the prospect lists show; it grows by five per cent, never
        // past 400.
        const int32_t before = static_cast<int32_t>(Franchise_PlayerValue(player) * 100.0f);
        AddResult(-1, nullptr, before, RewardCamp_ScaledValue(before));
        // Camp 12's second row in the table holds -1 and a percentage, not a rating id and a
        // boost, so the loop must stop after the first.
        ratings = 1;
    }
    for (int32_t k = 0; k < ratings && k < REWARD_CAMP_RATINGS; ++k) {
        const int32_t id = c->ratings[k];
        const int32_t before = RosterPlayer_GetRatingById(player, id);
        // The boost goes on the raw rating, while the results show what RosterPlayer_GetRatingById
        // returns before and after. The gain shown can therefore be less than the boost, as when a
        // raw rating 2 below the maximum gets a boost of 5.
        const int32_t raised = RosterPlayer_GetRawRating(player, id) + c->boosts[k];
        RosterPlayer_SetRatingById(player, id, raised > RATING_MAX ? int32_t(RATING_MAX) : raised);
        AddResult(id, nullptr, before, RosterPlayer_GetRatingById(player, id));
    }
    g_camps.overallAfter = RosterPlayer_GetOverallRating(player);
    if (menu != nullptr) Menu_Push(menu, &FranchiseMenu_RewardCamp_Results);
}

// Raises one rating of every player on the team by 1, using its own constants and not the ratings
// and boosts of camp 11's row; only the cost comes from the table. As with the player camp, the
// caller checks the points.
void RewardCamp_ApplyToTeam(TEAM_RECORD* team, int32_t camp, MENU_CONTROLLER* menu)
{
    if (team == nullptr) return;
    ClearResults();
    g_camps.player = nullptr;
    g_camps.lastCamp = REWARD_CAMP_TEAM;
    Goals_SpendPoints(SlotOf(team), kCamps[REWARD_CAMP_TEAM].cost);
    (void)camp;
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p)) {
        const int32_t before = RosterPlayer_GetRatingById(p, REWARD_CAMP_TEAM_RATING);
        // The raw rating is brought into range before the 1 is added, so a figure below the
        // minimum ends at the minimum plus 1.
        const int32_t base = Math_ClampInt(RosterPlayer_GetRawRating(p, REWARD_CAMP_TEAM_RATING), RATING_MIN, RATING_MAX);
        RosterPlayer_SetRatingById(p, REWARD_CAMP_TEAM_RATING, base + 1 > RATING_MAX ? int32_t(RATING_MAX) : base + 1);
        AddResult(-1, p, before, RosterPlayer_GetRatingById(p, REWARD_CAMP_TEAM_RATING));
    }
    if (menu != nullptr) Menu_Push(menu, &FranchiseMenu_RewardCamp_Results);
}

// Spends nothing itself: the points go when an Apply method runs. A team with exactly the cost may
// go on, and outside the camp phase the call does nothing.
void RewardCamp_Choose(MENU_CONTROLLER* menu)
{
    if (GameMode_GetPhase() != REWARD_CAMP_PHASE) return;
    const REWARD_CAMP* c = RewardCamp_Get(g_camps.selected);
    TEAM_RECORD* team = Franchise_GetActiveTeam();
    if (c == nullptr || team == nullptr) return;
    if (RewardCamp_GetPoints(team) < c->cost) {
        Franchise_ShowInfo(CAMP_TEXT_NOT_ENOUGH_POINTS | 1u, menu);
        return;
    }
    if (g_camps.selected != REWARD_CAMP_TEAM) {
        // The roster takes the place of the camp list and does not lie on top of it, which is why
        // PlayerBack has to put the list back.
        if (menu != nullptr) Menu_Replace(menu, &FranchiseMenu_RewardCamp_Player);
        return;
    }
    TEXT_HANDLE name = TEXT_HANDLE(c->nameText | 1u);
    TEXT_HANDLE question = FranchiseScreen_TextWithText(CAMP_TEXT_ASK_TEAM, &name);
    const int32_t yes = Franchise_AskConfirm(question, menu);
    TextHandle_Release(&question);
    if (yes) RewardCamp_ApplyToTeam(team, REWARD_CAMP_TEAM, menu);
}

void RewardCamp_PickPlayer(MENU_CONTROLLER* menu, PLAYER_RECORD* player)
{
    const REWARD_CAMP* c = RewardCamp_Get(g_camps.selected);
    if (c == nullptr || player == nullptr || g_camps.selected == REWARD_CAMP_TEAM) return;
    if (RewardCamp_HasAttended(player)) {
        TEXT_HANDLE message = FranchiseScreen_TextWithPlayer(CAMP_TEXT_ALREADY_ATTENDED, player);
        Franchise_ShowInfo(message, menu);
        TextHandle_Release(&message);
        return;
    }
    // The points could have gone on another camp since the camp was chosen.
    if (RewardCamp_GetPoints(RosterPlayer_FindTeam(player)) < c->cost) {
        Franchise_ShowInfo(CAMP_TEXT_NOT_ENOUGH_POINTS | 1u, menu);
        return;
    }
    TEXT_HANDLE name = FranchiseScreen_PlayerName(player), camp = TEXT_HANDLE(c->nameText | 1u);
    TEXT_HANDLE question = TwoTexts(CAMP_TEXT_ASK_PLAYER, &name, &camp);
    TextHandle_Release(&name);
    const int32_t yes = Franchise_AskConfirm(question, menu);
    TextHandle_Release(&question);
    if (yes) RewardCamp_ApplyToPlayer(g_camps.selected, menu, player);
}

// Ranks the players for the computer, higher first. With potential 80, age 25 and overall 75 the
// sum is 80 + 50 + 37 = 167.
int32_t RewardCamp_ComputerPriority(const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0;
    const int32_t potential = Math_ClampInt(RosterPlayer_GetRawRating(player, 32), RATING_MIN, RATING_MAX);
    // Ages outside the range count as its nearest end, which keeps the age term between 100 at 18
    // and 0 at 32.
    const int32_t age = Math_ClampInt(RosterPlayer_GetAge(player), PRIORITY_AGE_LOW, PRIORITY_AGE_HIGH);
    const int32_t overall = RosterPlayer_GetOverallRating(player);
    // Half the overall rating counts from 60 to 90 and nothing outside that: 90 adds 45, 91 adds
    // 0.
    const int32_t overallTerm = overall >= 60 && overall <= 90 ? overall / 2 : 0;
    return potential + ((PRIORITY_AGE_LOW - age) * 100 / 14 + 100) + overallTerm;
}

// Walks the player's ratings from the lowest up and takes the first table row that fits his
// position and the points. Camp 12 is returned as the fallback whatever it costs, so the caller
// must compare its cost with the points again.
int32_t RewardCamp_ComputerChoice(const PLAYER_RECORD* player, int32_t points)
{
    if (player == nullptr) return REWARD_CAMP_VALUE;
    int32_t order[RATING_ID_COUNT];
    for (int32_t i = 0; i < RATING_ID_COUNT; ++i) order[i] = i;
    // A stable sort leaves equal ratings in id order, so the same player gets the same camp each
    // time.
    std::stable_sort(order, order + RATING_ID_COUNT, [player](int32_t a, int32_t b) {
        return RosterPlayer_GetRatingById(player, a) < RosterPlayer_GetRatingById(player, b);
    });
    const uint32_t group = 1u << PositionGroup(player);
    for (int32_t id : order)
        for (const COMPUTER_CAMP& row : kComputerCamps)
            if (row.rating == id && (row.groups & group) != 0 && kCamps[row.camp].cost <= points) return row.camp;
    return REWARD_CAMP_VALUE;
}

// Handles each slot that has a team: first the team camp if the roster is weak in its rating, then
// player camps, best priority first, until the points or the players run out. The active team is
// left at the last slot handled.
void RewardCamp_RunForComputer(MENU_CONTROLLER* menu)
{
    int32_t cheapest = kCamps[0].cost;
    // Comes to 25 with the present table; below that no camp can be paid for and the player loop
    // ends.
    for (const REWARD_CAMP& c : kCamps) cheapest = c.cost < cheapest ? c.cost : cheapest;
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
        TEAM_RECORD* team = Franchise_GetUserSlotTeam(slot);
        if (team == nullptr) continue;
        Franchise_SetActiveTeam(team);
        Logo_SetSlot(32, team);
        int32_t players = 0, sum = 0;
        for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p)) {
            sum += Math_ClampInt(RosterPlayer_GetRawRating(p, REWARD_CAMP_TEAM_RATING), RATING_MIN, RATING_MAX);
            ++players;
        }
        if (players == 0) continue;
        TEXT_HANDLE teamName = RosterTeam_GetNameText1(team);
        // The average is a whole number, so 74.9 counts as 74 and qualifies. The slot must hold
        // more than the cost here, 26 points for a camp of 25, whereas a player camp may use up
        // the last point.
        if (sum / players < COMPUTER_TEAM_CAMP_AVERAGE && Goals_GetSlotPoints(slot) > kCamps[REWARD_CAMP_TEAM].cost) {
            TEXT_HANDLE camp = TEXT_HANDLE(kCamps[REWARD_CAMP_TEAM].nameText | 1u);
            TEXT_HANDLE message = TwoTexts(CAMP_TEXT_COMPUTER_TEAM, &camp, &teamName);
            if (menu != nullptr) Popup_ShowTimed(menu, message, 3.0f);
            TextHandle_Release(&message);
            RewardCamp_ApplyToTeam(team, REWARD_CAMP_TEAM, nullptr);
        }
        // Each pass marks a player attended or spends points, so the roster bounds the loop.
        for (int32_t guard = 0; guard <= players && Goals_GetSlotPoints(slot) >= cheapest; ++guard) {
            PLAYER_RECORD* best = nullptr;
            int32_t bestPriority = 0;
            for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p)) {
                if (RewardCamp_HasAttended(p)) continue;
                const int32_t priority = RewardCamp_ComputerPriority(p);
                // On a tie the player earlier in the roster stays ahead.
                if (best == nullptr || priority > bestPriority) best = p, bestPriority = priority;
            }
            if (best == nullptr) break;
            const int32_t camp = RewardCamp_ComputerChoice(best, Goals_GetSlotPoints(slot));
            // This happens with the fallback, for instance 30 points against camp 12's 45. The
            // player is marked as attended without a camp so that the next pass turns to someone
            // else.
            if (Goals_GetSlotPoints(slot) < kCamps[camp].cost) {
                best->flags = static_cast<uint16_t>(best->flags | REWARD_CAMP_ATTENDED);
                continue;
            }
            TEXT_HANDLE campName = TEXT_HANDLE(kCamps[camp].nameText | 1u), player = FranchiseScreen_PlayerName(best);
            TEXT_HANDLE format = CAMP_TEXT_COMPUTER_PLAYER | 1u, message{};
            TEXT_ARGLIST<3> args = {{0, 3}, {TextArg(&campName), TextArg(&player), TextArg(&teamName)}};
            TextHandle_MakeFormatted(&message, &format, args);
            if (menu != nullptr) Popup_ShowTimed(menu, message, 3.0f);
            TextHandle_Release(&message);
            TextHandle_Release(&player);
            // The null menu keeps the results screen from being pushed in the middle of the run.
            RewardCamp_ApplyToPlayer(camp, nullptr, best);
        }
        TextHandle_Release(&teamName);
    }
    Franchise_ShowInfo(CAMP_TEXT_COMPUTER_DONE | 1u, menu);
}

// ---- Goals ----

TEXT_HANDLE Goal_ProgressText(int32_t goal, const TEAM_RECORD* team)
{
    if (goal < 0 || goal >= GOAL_COUNT) return TEXT_HANDLE();
    int32_t earned = Goals_GetState(goal, team) == GOAL_ACHIEVED ? Goals_GetPoints(goal) : 0;
    int32_t worth = Goals_GetPoints(goal);
    TEXT_HANDLE format = GOAL_TEXT_PROGRESS | 1u, out{};
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&earned), TextArg(&worth)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

// Returns an id with bit 0 already set. State texts lie two apart, so state 3 is the first id plus
// 6.
uint32_t Goal_StateText(int32_t goal, const TEAM_RECORD* team)
{
    if (goal < 0 || goal >= GOAL_COUNT) return GOAL_TEXT_STATE_UNKNOWN | 1u;
    const int32_t state = Goals_GetState(goal, team);
    // The state word comes from save data: one outside 0..4 has the fallback text.
    if (state < GOAL_ACHIEVED || state > GOAL_OUT_OF_REACH) return GOAL_TEXT_STATE_UNKNOWN | 1u;
    return (GOAL_TEXT_STATE_FIRST + 2u * static_cast<uint32_t>(state)) | 1u;
}

void RewardCamp_OnClick(MENU_CONTROLLER* menu)
{
    if (menu == nullptr || Menu_IsUnderOverlay(menu) || Popup_IsShowing(menu)) return;
    // Off every zone the click chooses the camp; on one only the arrows act.
    if (menu->hovered.object == nullptr && menu->hovered.element == nullptr) {
        Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
        return;
    }
    const int32_t arrow = Menu_GetClickedArrowEvent(menu);
    if (arrow != 0) Menu_SendEvent(menu, 0, arrow);
}

// ---- Menu records ----

namespace {

// Outside the camp phase the hint is set to an empty text, as GoalToCamp does nothing then.
void GoalReady(MENU_CONTROLLER* menu)
{
    Menu_SetPageText(menu, PAGE_TEXT_HINT,
                     GameMode_GetPhase() == REWARD_CAMP_PHASE ? TEXT_HANDLE(GOAL_TEXT_CAMP_HINT | 1u) : TEXT_HANDLE());
    Menu_MarkStandardNodes(menu);
}
void GoalInfo(MENU_CONTROLLER* menu) { Franchise_ShowInfo(GOAL_TEXT_INFO | 1u, menu); }
void GoalToCamp(MENU_CONTROLLER* menu)
{
    if (GameMode_GetPhase() == REWARD_CAMP_PHASE) Menu_Replace(menu, &FranchiseMenu_RewardCamp);
}
// The list starts again at camp 0 whenever the screen becomes ready, also after a return from the
// roster or the results.
void CampReady(MENU_CONTROLLER* menu)
{
    g_camps.campCursor = 0;
    g_camps.selected = 0;
    Logo_SetSlot(0, Franchise_GetActiveTeam());
    Menu_MarkStandardNodes(menu);
}
void CampFrame(MENU_CONTROLLER*) { g_camps.selected = Math_ClampInt(g_camps.campCursor, 0, REWARD_CAMPS - 1); }
void CampUp(MENU_CONTROLLER*)
{
    if (g_camps.campCursor > 0) --g_camps.campCursor;
}
void CampDown(MENU_CONTROLLER*)
{
    if (g_camps.campCursor + 1 < REWARD_CAMPS) ++g_camps.campCursor;
}
void CampToGoals(MENU_CONTROLLER* menu) { Menu_Replace(menu, &FranchiseMenu_Goal); }
void PlayerOpen(MENU_CONTROLLER*) { g_camps.playerCursor = 0; }
// Follows the roster list from its first player, so a row past the end gives null. A negative row
// would skip the loop and yield the first player, hence the test at the end.
PLAYER_RECORD* PlayerRow(int32_t row)
{
    const TEAM_RECORD* team = Franchise_GetActiveTeam();
    PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team);
    for (int32_t i = 0; p != nullptr && i < row; ++i) p = RosterTeam_GetNextPlayer(team, p);
    return row >= 0 ? p : nullptr;
}
void PlayerUp(MENU_CONTROLLER*)
{
    if (g_camps.playerCursor > 0) --g_camps.playerCursor;
}
void PlayerDown(MENU_CONTROLLER*)
{
    // Looks for a player one row further before moving, which keeps the cursor on the roster
    // whatever its size.
    if (PlayerRow(g_camps.playerCursor + 1) != nullptr) ++g_camps.playerCursor;
}
void PlayerConfirm(MENU_CONTROLLER* menu) { RewardCamp_PickPlayer(menu, PlayerRow(g_camps.playerCursor)); }
void PlayerBack(MENU_CONTROLLER* menu)
{
    Menu_MarkBackHandled(menu);
    Menu_Replace(menu, &FranchiseMenu_RewardCamp);
}
// The results lie on top of the roster or the camp list. Popping them uncovers that screen, which
// is then replaced, so both ways end at a fresh camp list.
void ResultsDone(MENU_CONTROLLER* menu)
{
    Menu_Pop(menu);
    Menu_Replace(menu, &FranchiseMenu_RewardCamp);
}

#define ACTION(name, function) const MENU_ACTION name[] = {MenuAction_Call(function), MenuAction_End()}
ACTION(kGoalReady, GoalReady);
ACTION(kGoalInfo, GoalInfo);
ACTION(kGoalToCamp, GoalToCamp);
ACTION(kCampReady, CampReady);
ACTION(kCampFrame, CampFrame);
ACTION(kCampUp, CampUp);
ACTION(kCampDown, CampDown);
ACTION(kCampChoose, RewardCamp_Choose);
ACTION(kCampToGoals, CampToGoals);
ACTION(kCampClick, RewardCamp_OnClick);
ACTION(kPlayerOpen, PlayerOpen);
ACTION(kPlayerUp, PlayerUp);
ACTION(kPlayerDown, PlayerDown);
ACTION(kPlayerConfirm, PlayerConfirm);
ACTION(kPlayerBack, PlayerBack);
ACTION(kResultsDone, ResultsDone);
#undef ACTION

// Goals and camps are two pages side by side, so previous and next lead to the same place.
const MENU_EVENT_PAIR kGoalEvents[] = {
    {MENU_EVENT_READY, kGoalReady}, {MENU_EVENT_ALTERNATE, kGoalInfo}, {MENU_EVENT_PREVIOUS, kGoalToCamp},
    {MENU_EVENT_NEXT, kGoalToCamp}, {0, nullptr},
};
const MENU_EVENT_PAIR kCampEvents[] = {
    {MENU_EVENT_READY, kCampReady},      {MENU_EVENT_FRAME, kCampFrame},      {MENU_EVENT_CONFIRM, kCampChoose},
    {MENU_EVENT_PREVIOUS, kCampToGoals}, {MENU_EVENT_NEXT, kCampToGoals},     {MENU_EVENT_UP, kCampUp},
    {MENU_EVENT_DOWN, kCampDown},        {MENU_EVENT_POINTER_CLICK, kCampClick}, {0, nullptr},
};
const MENU_EVENT_PAIR kPlayerEvents[] = {
    {MENU_EVENT_ENTER, kPlayerOpen}, {MENU_EVENT_BACK, kPlayerBack}, {MENU_EVENT_CONFIRM, kPlayerConfirm},
    {MENU_EVENT_UP, kPlayerUp},      {MENU_EVENT_DOWN, kPlayerDown}, {0, nullptr},
};
const MENU_EVENT_PAIR kResultsEvents[] = {
    {MENU_EVENT_SELECT, kResultsDone}, {MENU_EVENT_CONFIRM, kResultsDone}, {0, nullptr},
};

// The selected camp's picture.
void CampPicture(void* arguments) { FranchisePicture_BindNode(arguments, FranchisePicture_Numbered(u"camppic", RewardCamp_GetSelected())); }
const LAYOUT_OBJECT_ENTRY kCampObjects[] = {{0, u"development_mat", CampPicture, 0}, {0, nullptr, nullptr, 0}};

}  // namespace

const LAYOUT_CALLBACK_TABLE RewardCamp_LayoutCallbacks = {nullptr, nullptr, kCampObjects, nullptr, nullptr, nullptr, nullptr, nullptr};

const MENU_DEFINITION FranchiseMenu_Goal = Menu_StandardPage(u"FranchiseMenu_Goal", kGoalEvents, u"team_goals", MENU_DEF_BACK);
const MENU_DEFINITION FranchiseMenu_RewardCamp =
    Menu_StandardPage(u"FranchiseMenu_RewardCamp", kCampEvents, u"player_development", MENU_DEF_BACK | MENU_DEF_SELECT_SOUND,
                      &RewardCamp_LayoutCallbacks);
const MENU_DEFINITION FranchiseMenu_RewardCamp_Player =
    Menu_StandardPage(u"FranchiseMenu_RewardCamp_Player", kPlayerEvents, u"player_development", MENU_DEF_BACK, &RewardCamp_LayoutCallbacks);
// Has no back flag; select and confirm both leave through ResultsDone.
const MENU_DEFINITION FranchiseMenu_RewardCamp_Results = Menu_StandardPage(
    u"FranchiseMenu_RewardCamp_Results", kResultsEvents, u"franchise_drillresults", MENU_DEF_SELECT);
