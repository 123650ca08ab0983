/*
 * Runs one training from menu to result around a single record, g_growth. GrowthTrain_Start
 * confirms, charges the cost and calls GrowthTrain_Setup, which clears the record, starts the
 * drill, works out the target and fills the practice slots; Start then sets the game type that
 * Init, CheckSuccess, Shutdown and Finish test before they act. During the game the props are
 * animated, progress is added per trained rating, and CheckSuccess latches a win once the score
 * timer reaches the target. Finish turns that latch and the progress into the ranking that the
 * reads serve.
 */
#include "hpl/code/gamemodes/growthtrain.h"
#include "basketball/code/gamemodehooks.h"
#include "common/code/shell/gamequeries.h"

#include <cstring>

#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/drillchal.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/director/gametimers.h"
#include "basketball/code/gamestate.h"
#include "common/code/camera/cameramen.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/popup.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "core/random.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "hpl/code/menus/growthresult.h"
#include "hpl/code/menus/practiceslots.h"
#include "hpl/code/ratings/playerratings.h"

namespace {

constexpr uint8_t E = GROWTH_TRAINING_EMPTY_ID;
// Text ids step by two and stay even; the handle getters set the low bit. Row 3's name, for
// example, is GROWTH_TEXT_NAME_FIRST + 6.
#define NAME(n) GROWTH_TEXT_NAME_FIRST + 2u * (n)
#define DESCRIPTION(n) GROWTH_TEXT_DESCRIPTION_FIRST + 2u * (n)

// The ids past a row's trained ratings pick the drill's other players: teammates by ids 4-7,
// opponents by ids 7-10; every row picks them by the overall rating.
// drill cost name      base per-level count ratings                                  description
const GROWTH_TRAINING_ROW kRows[GROWTH_TRAINING_ROWS] = {
    {6, 3, NAME(0), 6, 4.0f, 4, {0, 1, 2, 10, E, E, E, E, E, E, E}, DESCRIPTION(0)},
    {2, 4, NAME(1), 27, 6.0f, 3, {0, 1, 2, E, E, E, E, E, E, E, E}, DESCRIPTION(1)},
    {9, 3, NAME(2), 11, 3.0f, 2, {11, 27, E, E, E, E, E, E, E, E, E}, DESCRIPTION(2)},
    {12, 4, NAME(3), 8, 3.0f, 4, {0, 4, 5, 27, E, E, E, E, E, E, E}, DESCRIPTION(3)},
    {11, 2, NAME(4), 3, 3.0f, 2, {18, 26, E, E, E, E, E, E, E, E, E}, DESCRIPTION(4)},
    {18, 2, NAME(5), 4, 2.0f, 3, {14, 0, 27, E, E, E, E, E, E, E, E}, DESCRIPTION(5)},
    {20, 2, NAME(6), 2, 2.0f, 3, {15, 16, 26, E, E, E, E, E, E, E, E}, DESCRIPTION(6)},
    {14, 3, NAME(7), 4, 2.0f, 3, {10, 27, 4, E, E, E, E, E, E, E, E}, DESCRIPTION(7)},
    {15, 2, NAME(8), 2, 2.0f, 3, {16, 18, 26, E, E, E, E, E, E, E, E}, DESCRIPTION(8)},
    {17, 3, NAME(9), 12, 3.0f, 4, {10, 27, 4, 5, E, E, E, E, E, E, E}, DESCRIPTION(9)},
    {22, 2, NAME(10), 4, 2.0f, 1, {23, E, E, E, E, E, E, E, E, E, E}, DESCRIPTION(10)},
    {23, 2, NAME(11), 6, 1.0f, 1, {24, E, E, E, E, E, E, E, E, E, E}, DESCRIPTION(11)},
    {26, 1, NAME(12), 4, 2.0f, 1, {3, E, E, E, E, E, E, E, E, E, E}, DESCRIPTION(12)},
};
#undef NAME
#undef DESCRIPTION
static_assert(sizeof(kRows) / sizeof(kRows[0]) == GROWTH_TRAINING_ROWS);

// These two rating ids add nothing to the sum behind a player's level, yet they still count in its
// divisor. They are trained and ranked like the others.
constexpr int32_t kSkippedLevelIds[2] = {26, 27};
// Indexed by rank after a success, not by the rating's place in its table row.
constexpr int32_t kGains[GROWTH_TRAINING_MAX_RATINGS] = {3, 2, 1, 1};
constexpr int32_t kControllerSlots = GAMESETTINGS_CONTROLLERS;
constexpr int32_t kTraineeSide = 2;  // away
// A teammate is preferred when his picking rating lies in 75 to 115; an opponent when it lies
// within 15 of a centre that rises with the trainee's level.
constexpr int32_t kTeammateWindowCentre = 95, kTeammateWindow = 20, kOpponentWindow = 15;
constexpr int32_t kPlayersPerSide = 5;
constexpr uint32_t kInUseFlag = 0x4u;
constexpr uint32_t kPropRenderState = 3;
constexpr float kPropScale = 0.3f, kPropHeight = 10.0f;
// Counted in bytes from the gameType field, not from the start of the settings record. The 32
// saved words cover bytes 408 to 535 from there.
constexpr uint32_t kOptionCopyOffset = 408;  // the shot clock word: put back first
constexpr uint32_t kPropAlignment = 16;

// The flags carry a training's course between calls: Setup raises setUp, CheckSuccess raises
// ended, and Finish wants both before it reports a success.
struct GROWTH_TRAINING_MODULE {
    GROWTH_TRAINING_STATE state;
    int32_t setUp;   // a training was set up since the last reset
    int32_t ended;   // the success check ended the running game
    int32_t points;
    int32_t options[GROWTH_TRAINING_OPTION_WORDS];
};

GROWTH_TRAINING_MODULE g_growth;

GAME_SETTINGS* Settings() { return GameSettings_GetRecord(); }
int32_t IsTrainingGame() { return Settings()->gameType == GROWTH_TRAINING_GAME_TYPE ? 1 : 0; }
int32_t* OptionWords() { return reinterpret_cast<int32_t*>(reinterpret_cast<uint8_t*>(&Settings()->gameType) + kOptionCopyOffset); }
static_assert(kOptionCopyOffset + 4u * GROWTH_TRAINING_OPTION_WORDS <= 812u, "the copy stays inside the option words");

// The points and the saved options outlast a single training, so they are copied out before the
// record is wiped and put back after it. A new field that must survive a new training needs the
// same treatment.
void ClearState()
{
    const int32_t points = g_growth.points;
    int32_t options[GROWTH_TRAINING_OPTION_WORDS];
    std::memcpy(options, g_growth.options, sizeof options);
    g_growth = GROWTH_TRAINING_MODULE{};
    // Zero is a rating id used in the table, so a zeroed ranking would read as four entries of
    // rating 0; the empty id has to be written out.
    for (uint8_t& id : g_growth.state.ranked) id = GROWTH_TRAINING_EMPTY_ID;
    g_growth.points = points;
    std::memcpy(g_growth.options, options, sizeof options);
}

// Holds a real row's count within 1-4, which keeps loops inside the four-entry progress and ranked
// arrays and keeps the division in GetLevel from meeting zero.
int32_t RatingCount(const GROWTH_TRAINING_ROW* r)
{
    if (r == nullptr) return 0;
    const int32_t n = r->ratingCount;
    return n < 1 ? 1 : (n > GROWTH_TRAINING_MAX_RATINGS ? int32_t(GROWTH_TRAINING_MAX_RATINGS) : n);
}

bool Eligible(const PLAYER_RECORD* p, const PLAYER_RECORD* trainee)
{
    return p != nullptr && p != trainee && (p->flags & kInUseFlag) != 0;
}
// Players out injured are not picked to train with.
bool Excluded(const PLAYER_RECORD* p) { return p->injuryType != 0; }

bool Within(int32_t value, int32_t centre, int32_t window) { return value >= centre - window && value <= centre + window; }

// One side's slot from the trainee's team: a player within the window of the picking rating, by
// an equal chance among them; without one the first eligible player; without that none.
PLAYER_RECORD* PickFromTeam(const TEAM_RECORD* team, const PLAYER_RECORD* trainee, PLAYER_RECORD* const* taken, int32_t takenCount,
                            int32_t ratingId, int32_t centre, int32_t window)
{
    if (team == nullptr) return nullptr;
    // The count is capped at the size of the players array before it bounds the loop.
    const int32_t n = team->playerCount < TEAM_PLAYER_SLOTS ? team->playerCount : int32_t(TEAM_PLAYER_SLOTS);
    PLAYER_RECORD* first = nullptr;
    PLAYER_RECORD* chosen = nullptr;
    uint32_t preferred = 0;
    for (int32_t i = 0; i < n; ++i) {
        PLAYER_RECORD* p = team->players[i];
        if (!Eligible(p, trainee) || Excluded(p)) continue;
        bool used = false;
        // The taken list is shared by both sides, so a player picked as a teammate is not picked
        // again as an opponent.
        for (int32_t t = 0; t < takenCount && !used; ++t) used = taken[t] == p;
        if (used) continue;
        if (first == nullptr) first = p;
        if (!Within(RosterPlayer_GetRatingById(p, ratingId), centre, window)) continue;
        ++preferred;
        // Picks evenly in one pass without knowing the number of candidates: the k-th one replaces
        // the choice with a chance of 1 in k. With three, the first is chosen for certain, then
        // survives with 1/2 and 2/3, which leaves 1/3 for each.
        if (Rand_GlobalNext64() % preferred == 0) chosen = p;
    }
    return chosen != nullptr ? chosen : first;
}

void FillLineups(const GROWTH_TRAINING_ROW* r, PLAYER_RECORD* trainee, int32_t level)
{
    PLAYER_RECORD* mates[kPlayersPerSide] = {};
    PLAYER_RECORD* opponents[kPlayersPerSide] = {};
    // The roster's players in order fill the slots alternately first.
    const int32_t count = Roster_GetPlayerCount();
    int32_t next = 0;
    // Even slots go to the teammates and odd ones to the opponents, so slot 3 is opponents[1]. The
    // roster index runs on from slot to slot, so no roster entry is used twice here; once the
    // roster is exhausted the remaining slots stay null.
    for (int32_t slot = 0; slot < 2 * kPlayersPerSide; ++slot) {
        PLAYER_RECORD* p = nullptr;
        while (next < count && p == nullptr) {
            PLAYER_RECORD* q = Roster_GetPlayer(next++);
            if (Eligible(q, trainee)) p = q;
        }
        (slot % 2 == 0 ? mates : opponents)[slot / 2] = p;
    }
    // Then the trainee's team gives players of the level the training asks for.
    const TEAM_RECORD* team = RosterPlayer_FindTeam(trainee);
    PLAYER_RECORD* taken[2 * kPlayersPerSide] = {};
    int32_t takenCount = 0;
    for (int32_t j = 0; j < kPlayersPerSide; ++j) {
        // The row holds ids for the first four places; the fifth uses the empty id, which picks by
        // the overall rating.
        const int32_t id = j < kPlayersPerSide - 1 ? int32_t(r->ratings[4 + j]) : int32_t(GROWTH_TRAINING_EMPTY_ID);
        // A place is overwritten only when the team yields a player, otherwise the roster player
        // from the first pass stays.
        if (PLAYER_RECORD* p = PickFromTeam(team, trainee, taken, takenCount, id, kTeammateWindowCentre, kTeammateWindow)) {
            mates[j] = p;
            taken[takenCount++] = p;
        }
    }
    for (int32_t j = 0; j < kPlayersPerSide; ++j) {
        const int32_t id = j < kPlayersPerSide - 1 ? int32_t(r->ratings[7 + j]) : int32_t(GROWTH_TRAINING_EMPTY_ID);
        // The centre follows the trainee's level: level 4 gives 70, so opponents rated 55 to 85
        // are preferred, and level 10 gives 100, so 85 to 115.
        if (PLAYER_RECORD* p = PickFromTeam(team, trainee, taken, takenCount, id, level * 5 + 50, kOpponentWindow)) {
            opponents[j] = p;
            taken[takenCount++] = p;
        }
    }
    const DRILL_DESC* drill = Drill_GetDesc(r->drill);
    // A missing drill description or a featured slot outside 0-4 falls back to slot 0, so the
    // index into mates stays valid.
    const int32_t userSlot = drill != nullptr && drill->featuredSlot >= 0 && drill->featuredSlot < kPlayersPerSide ? drill->featuredSlot : 0;
    // The trainee goes in after the picks, because an earlier placement could be overwritten by a
    // teammate. Whoever held the slot drops out.
    mates[userSlot] = trainee;
    for (int32_t j = 0; j < kPlayersPerSide; ++j) {
        PracticeSlots_SetFirst(j, mates[j]);
        PracticeSlots_SetSecond(j, opponents[j]);
    }
}

// The look of a prop: one material pair on, the other two off; a hash the model lacks is skipped.
void SetLook(MODEL_INSTANCE* model, int32_t column)
{
    const int32_t on = column == 0 ? 0 : (column == 1 ? 1 : 2);
    for (int32_t pair = 0; pair < 3; ++pair) {
        for (uint32_t hash : GROWTH_PROP_MATERIALS[pair]) {
            // Both the on and the off state are written on each call, so a prop whose column
            // changes also loses its former look.
            if (MATERIAL* m = Scene_FindEntryById(model, hash)) m->layerMask = pair == on ? 0xFFFFFFFFu : 0u;
        }
    }
}

void PlaceProp(MODEL_INSTANCE* model, int32_t i, float dt)
{
    SetLook(model, Drill_GetMarkerColumn(i));
    float t = model->time + dt;
    // The animation loops by restarting at zero, and the overshoot is dropped: with an end time of
    // 2.0, a time of 1.95 and a dt of 0.1, the next time is 0, not 0.05.
    if (t >= Model_GetEndTime(model)) t = 0.0f;
    Model_ResetNodeMatrices(model);
    Model_SetTime(model, t);
    // The root matrix is written after the reset and the new time, so the placement replaces
    // whatever those left in it, and before the skins are updated and the prop is drawn.
    SCENE_NODE* root = Model_GetNodeAt(model, 0);
    if (root != nullptr) {
        VECTOR4 spot{};
        Drill_GetParticipantSpot(&spot, i);
        MATRIX4& m = root->local;
        // Clearing first leaves a pure scale and translation: 0.3 on the diagonal and the position
        // in the last row. The height is the constant, so the spot's own y is not used.
        std::memset(&m, 0, sizeof m);
        m.m[0][0] = m.m[1][1] = m.m[2][2] = kPropScale;
        m.m[3][0] = spot.x;
        m.m[3][1] = kPropHeight;
        m.m[3][2] = spot.z;
        m.m[3][3] = 1.0f;
    }
    Model_UpdateSkins(model);
    if (root != nullptr) SceneNode_Draw(root);
}

}  // namespace

// ---- The table ----

const GROWTH_TRAINING_ROW* GrowthTrain_GetRow(int32_t row) { return row >= 0 && row < GROWTH_TRAINING_ROWS ? &kRows[row] : nullptr; }
// The row is looked up first, so an index outside the table gives 0 and not the minimum of 1.
int32_t GrowthTrain_GetRatingCount(int32_t row) { return GrowthTrain_GetRow(row) != nullptr ? RatingCount(GrowthTrain_GetRow(row)) : 0; }
int32_t GrowthTrain_GetCost(int32_t row) { return GrowthTrain_GetRow(row) != nullptr ? GrowthTrain_GetRow(row)->cost : 0; }

TEXT_HANDLE GrowthTrain_GetName(int32_t row)
{
    const GROWTH_TRAINING_ROW* r = GrowthTrain_GetRow(row);
    return r != nullptr ? TEXT_HANDLE(r->nameText | 1u) : TEXT_HANDLE();
}

TEXT_HANDLE GrowthTrain_GetDescription(int32_t row)
{
    const GROWTH_TRAINING_ROW* r = GrowthTrain_GetRow(row);
    return r != nullptr ? TEXT_HANDLE(r->descriptionText | 1u) : TEXT_HANDLE();
}

// Averages one step per trained rating, a step being five rating points above 50, held to 0-10.
// For row 2, with ratings 11 and 27, a player with 90 in rating 11 gets step 8; id 27 is skipped
// but still counted, so the level is 8 / 2 = 4.
int32_t GrowthTrain_GetLevel(const PLAYER_RECORD* player, int32_t row)
{
    const GROWTH_TRAINING_ROW* r = GrowthTrain_GetRow(row);
    if (r == nullptr || player == nullptr) return 0;
    const int32_t n = RatingCount(r);
    int32_t sum = 0;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t id = r->ratings[i];
        if (id == kSkippedLevelIds[0] || id == kSkippedLevelIds[1]) continue;
        int32_t step = (RosterPlayer_GetRatingById(player, id) - 50) / 5;
        if (step > 9) step = 10;
        // Ratings below 50 give zero or a negative step, which is raised to 0 so that a weak
        // rating cannot pull the others down.
        if (step < 1) step = 0;
        sum += step;
    }
    return sum / n;
}

int32_t GrowthTrain_GetTargetFor(const PLAYER_RECORD* player, int32_t row)
{
    const GROWTH_TRAINING_ROW* r = GrowthTrain_GetRow(row);
    if (r == nullptr) return 0;
    return static_cast<int32_t>(r->perLevel * static_cast<float>(GrowthTrain_GetLevel(player, row)) + static_cast<float>(r->baseTarget));
}

// ---- Starting ----

int32_t GrowthTrain_Setup(int32_t row, PLAYER_RECORD* player, int32_t value)
{
    const GROWTH_TRAINING_ROW* r = GrowthTrain_GetRow(row);
    if (r == nullptr || player == nullptr) return 0;
    // Runs after the argument checks, so a refused call leaves the earlier training untouched, and
    // before the new values are stored, since it would wipe them.
    ClearState();
    g_growth.state.row = row;
    g_growth.state.trainee = player;
    g_growth.setUp = 1;
    Settings()->playersPerSide = kPlayersPerSide;
    Drill_Start(r->drill, 1);
    const int32_t level = GrowthTrain_GetLevel(player, row);
    g_growth.state.target = GrowthTrain_GetTargetFor(player, row);
    Settings()->growthTraining = value;
    PracticeSlots_SetMode(1);
    FillLineups(r, player, level);
    return 1;
}

int32_t GrowthTrain_Start(MENU_CONTROLLER* menu, PLAYER_RECORD* player, int32_t row, int32_t value)
{
    const GROWTH_TRAINING_ROW* r = GrowthTrain_GetRow(row);
    if (r == nullptr || player == nullptr) return 0;
    // The answer is the number beside the chosen option: 0 goes ahead, anything else cancels.
    // Cancelling costs no points and leaves g_growth as it was, but it does end the drill and
    // switch off an active drill challenge.
    if (value != 0 && value != 1) {
        POPUP_DIALOG popup;
        Popup_Init(&popup);
        // The second option goes ahead.
        const POPUP_OPTION options[] = {{TEXT_HANDLE(GROWTH_TEXT_CANCEL), 1}, {TEXT_HANDLE(GROWTH_TEXT_GO), 0}, {TEXT_HANDLE(), 0}};
        const int32_t answer = Popup_Show(&popup, GrowthTrain_GetDescription(row), options, nullptr, menu, 1,
                                          menu != nullptr ? Menu_GetPad(menu) : -1, nullptr, 0, 0);
        Popup_Release(&popup);
        if (answer != 0) {
            Drill_End();
            if (DrillChal_IsActive()) DrillChal_SetActive(0);
            return 0;
        }
    }
    // Charged only once the confirmation is past. Setup clears the record next, but ClearState
    // carries the reduced balance over.
    g_growth.points -= r->cost;
    GrowthTrain_Setup(row, player, value);
    // Every pad is first taken off its side, then the one that drives the menu joins the trainee's
    // side, so a single pad controls the training. Without a menu no pad is assigned.
    for (int32_t slot = 0; slot < kControllerSlots; ++slot) GameSettings_SetControllerSide(slot, 0);
    if (menu != nullptr) GameSettings_SetControllerSide(Menu_GetPad(menu), kTraineeSide);
    // A screen that found no arena of its id keeps the game's arena: a game needs one.
    if (ARENA_RECORD* arena = GrowthTraining_GetArena()) GameSettings_SetArena(arena);
    Settings()->gameType = GROWTH_TRAINING_GAME_TYPE;
    GameSettings_ApplyRulePreset();
    if (menu != nullptr) Menu_Push(menu, &Growth_TrainingResultMenu);
    return 1;
}

// ---- The game's hooks ----

void GrowthTrain_Init()
{
    // The game type has to be set before this hook runs, otherwise no props are created.
    if (!IsTrainingGame()) return;
    const MODEL_SET_DESC d{GROWTH_TRAINING_PROPS, GROWTH_PROP_TYPE, kPropAlignment, 0, INSTANCE_MATERIALS | INSTANCE_BONE_MATRICES};
    if (!ModelSet_CreateInPackage(GROWTH_PROP_PACKAGE, GROWTH_PROP_NAME, g_growth.state.props, &d)) return;
    for (MODEL_INSTANCE* model : g_growth.state.props) {
        // A set may hold empty entries; here and in UpdateProps they are passed over.
        if (model == nullptr) continue;
        for (uint32_t m = 0; m < model->materialCount; ++m) {
            if (MATERIAL* material = static_cast<MATERIAL*>(Model_GetMaterialAt(model, m))) Material_SetState(material, kPropRenderState, 0);
        }
    }
}

void GrowthTrain_UpdateProps(float dt)
{
    if (!Drill_IsActive()) return;
    for (int32_t i = 0; i < GROWTH_TRAINING_PROPS; ++i) {
        MODEL_INSTANCE* model = g_growth.state.props[i];
        // Bit i of the drill's flags decides whether prop i is placed and drawn this frame; a prop
        // whose bit is clear keeps its animation time.
        if (model != nullptr && Drill_HasFlags(1u << i)) PlaceProp(model, i, dt);
    }
}

float GrowthTrain_GetScore() { return GameTimer_Get(GROWTH_TRAINING_SCORE_TIMER); }

int32_t GrowthTrain_CheckSuccess()
{
    // A training game started without a training set up has no target to reach: nothing ends it
    // as a success.
    if (!IsTrainingGame() || !g_growth.setUp) return 0;
    if (GrowthTrain_GetScore() < static_cast<float>(g_growth.state.target)) return 0;
    Game_SetWinner(TeamAI_GetAwayRecord());
    // Remembered for Finish, which does not take a high score alone as a success: the game must
    // have been ended here.
    g_growth.ended = 1;
    return 1;
}

void GrowthTrain_AddProgress(int32_t ratingPosition, int32_t points)
{
    // The position is the rating's place in the table row, not its id. A training with one rating
    // accepts only position 0; other positions are ignored, so the progress array is not overrun.
    if (ratingPosition < 0 || ratingPosition >= GrowthTrain_GetRatingCount(g_growth.state.row)) return;
    g_growth.state.progress[ratingPosition] += points;
}

void GrowthTrain_Shutdown()
{
    if (!IsTrainingGame()) return;
    ModelSet_Release(g_growth.state.props, GROWTH_TRAINING_PROPS, 1);
}

void GrowthTrain_Finish()
{
    // Only a training game's end hands the pads back and ranks the training.
    if (!IsTrainingGame()) return;
    for (int32_t slot = 0; slot < kControllerSlots; ++slot) GameSettings_SetControllerSide(slot, 0);
    const GROWTH_TRAINING_ROW* r = GrowthTrain_GetRow(g_growth.state.row);
    const int32_t n = RatingCount(r);
    GROWTH_TRAINING_STATE& s = g_growth.state;
    // The ranking is emptied before the early return below, so entries from an earlier training do
    // not remain when there is nothing to rank.
    for (uint8_t& id : s.ranked) id = GROWTH_TRAINING_EMPTY_ID;
    const bool success = g_growth.setUp && g_growth.ended && GrowthTrain_GetScore() >= static_cast<float>(s.target);
    s.success = success ? 1 : 0;
    if (r == nullptr || !g_growth.setUp) return;
    // Holds positions in the table row, not rating ids. Without a success it is left unsorted, so
    // the ranking then follows table order.
    int32_t order[GROWTH_TRAINING_MAX_RATINGS] = {0, 1, 2, 3};
    if (success) {
        // Largest progress first; of two equal ones the later rating goes first.
        for (int32_t i = 1; i < n; ++i) {
            const int32_t k = order[i];
            int32_t j = i;
            // An insertion sort whose <= moves a later equal rating ahead. In row 0, progress {5,
            // 9, 5, 2} gives the order {1, 2, 0, 3} and so the ranked ids 1, 2, 0, 10.
            while (j > 0 && s.progress[order[j - 1]] <= s.progress[k]) {
                order[j] = order[j - 1];
                --j;
            }
            order[j] = k;
        }
    }
    for (int32_t i = 0; i < n; ++i) s.ranked[i] = r->ratings[order[i]];
    // Clears the latch for the next game, so a second call without a new win would record no
    // success. The screens have to read the result after a single Finish.
    g_growth.ended = 0;
}

// ---- Options ----

void GrowthTrain_SaveOptions() { std::memcpy(g_growth.options, OptionWords(), sizeof g_growth.options); }

// Needs an earlier GrowthTrain_SaveOptions, since the words come from its copy. The shot clock is
// refreshed with word 0 already back, and the other 31 words follow, so whatever the refresh may
// change among them is overwritten by the saved values.
void GrowthTrain_RestoreOptions()
{
    int32_t* words = OptionWords();
    words[0] = g_growth.options[0];
    GameSettings_RefreshShotClock();
    std::memcpy(words + 1, g_growth.options + 1, sizeof g_growth.options - sizeof g_growth.options[0]);
}

// ---- Reads ----

const GROWTH_TRAINING_STATE* GrowthTrain_GetState() { return &g_growth.state; }
int32_t GrowthTrain_GetTrainingRow() { return g_growth.state.row; }
int32_t GrowthTrain_GetTarget() { return g_growth.state.target; }

int32_t GrowthTrain_GetRankedRating(int32_t rank)
{
    return rank >= 0 && rank < GROWTH_TRAINING_MAX_RATINGS ? g_growth.state.ranked[rank] : int32_t(GROWTH_TRAINING_EMPTY_ID);
}

int32_t GrowthTrain_GetGain(int32_t rank)
{
    // The gain depends on the rank alone, not on how many ratings the row trains: after a success
    // rank 1 gives 2 even for a training with one rating. The empty id from
    // GrowthTrain_GetRankedRating tells that such a rank has no rating.
    return g_growth.state.success && rank >= 0 && rank < GROWTH_TRAINING_MAX_RATINGS ? kGains[rank] : 0;
}

TEXT_HANDLE GrowthTrain_GetCurrentName() { return GrowthTrain_GetName(g_growth.state.row); }
int32_t GrowthTrain_GetPoints() { return g_growth.points; }
void GrowthTrain_AddPoints(int32_t amount) { g_growth.points += amount; }

void GrowthTrain_Reset()
{
    ClearState();
}

// Only stores function pointers, so running it again gives the same result. The initialiser below
// calls it before main, so both query getters must already work during static initialisation.
void GrowthTrain_InstallQueries()
{
    GameQuery_Get()->growthTrainingRow = GrowthTrain_GetTrainingRow;
    GAME_MODE_QUERIES* q = GameMode_GetQueries();
    q->growthTrainUpdateProps = GrowthTrain_UpdateProps;
    q->growthTrainCheckSuccess = GrowthTrain_CheckSuccess;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kKitQueries = (GrowthTrain_InstallQueries(), true);

}  // namespace
