/*
 * Runs one training game and then shows how it went, driven by the menu's ready event. The first
 * ready event pushes the game above this screen, and the next one, after the game is gone,
 * restores the controller's base level and pops the screen. While the screen is drawn, the layout
 * calls the three field functions, which use the user word of their table entry to ask
 * GrowthResult_Text, the header list or GrowthResult_Cell for a handle. Those read the growth
 * training's own state at that moment, so no result is stored here. The module record keeps just
 * the start flag, the saved base level and the arena.
 */
#include "hpl/code/menus/growthresult.h"

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/standardpage.h"
#include "hpl/code/game/game.h"
#include "hpl/code/gamemodes/growthtrain.h"
#include "hpl/code/menus/franchisescreens_local.h"
#include "hpl/code/menus/playerezmenu.h"
#include "core/hash.h"
#include "hpl/code/ratings/playerratings.h"

namespace {

constexpr int32_t kFranchiseMode = 2;

// The arena sits beside the screen's state and not in it, because Enter clears the state and must
// leave a previously chosen arena alone.
struct GROWTH_RESULT_MODULE {
    GROWTH_RESULT_STATE screen;
    ARENA_RECORD* arena;
};

GROWTH_RESULT_MODULE g_result;

// The preview camera's presets of the screen: the trainee framed from the front, turning round
// him in steps; preset 11 is the screen's own.
MODELPREVIEW_PRESET g_presets[MODELPREVIEW_PRESETS] = {
    {1.0f, 0.0f, {0.0f, 0.0f}, {0.0f, 100.0f, 350.0f, 0.0f}},   {1.0f, 30.0f, {0.0f, 0.0f}, {0.0f, 100.0f, 350.0f, 0.0f}},
    {1.0f, 60.0f, {0.0f, 0.0f}, {0.0f, 100.0f, 350.0f, 0.0f}},  {1.0f, 90.0f, {0.0f, 0.0f}, {0.0f, 100.0f, 350.0f, 0.0f}},
    {1.0f, 120.0f, {0.0f, 0.0f}, {0.0f, 100.0f, 350.0f, 0.0f}}, {1.0f, 150.0f, {0.0f, 0.0f}, {0.0f, 100.0f, 350.0f, 0.0f}},
    {1.0f, 180.0f, {0.0f, 0.0f}, {0.0f, 100.0f, 350.0f, 0.0f}}, {1.0f, 210.0f, {0.0f, 0.0f}, {0.0f, 100.0f, 350.0f, 0.0f}},
    {1.0f, 240.0f, {0.0f, 0.0f}, {0.0f, 100.0f, 350.0f, 0.0f}}, {1.0f, 270.0f, {0.0f, 0.0f}, {0.0f, 100.0f, 350.0f, 0.0f}},
    {1.0f, 300.0f, {0.0f, 0.0f}, {0.0f, 100.0f, 350.0f, 0.0f}}, {1.2f, 20.0f, {0.0f, 0.0f}, {0.0f, 110.0f, 300.0f, 0.0f}},
    {1.0f, 330.0f, {0.0f, 0.0f}, {0.0f, 100.0f, 350.0f, 0.0f}},
};

TEXT_HANDLE WithInt(uint32_t id, int32_t value) { return FranchiseScreen_TextWithInt(id, value); }

TEXT_HANDLE WithFloat(uint32_t id, float value)
{
    TEXT_HANDLE format = id | 1u, out{};
    // The argument is built from the address of the by-value parameter, so the formatting has to
    // happen before this function returns.
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&value)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

void Enter(MENU_CONTROLLER*)
{
    // With started back at 0, the next ready event launches a game again. Without this, a second
    // visit would pop the screen at once.
    g_result.screen = GROWTH_RESULT_STATE{};
    ModelPreview_Reset(g_presets);
    ModelPreview_SelectPreset(GROWTH_RESULT_PREVIEW_PRESET);
}

// The words the street screens' reset clears too: the court mode, the single-side flag and three
// gameplay words a training game may leave set.
void Exit(MENU_CONTROLLER*)
{
    GAME_SETTINGS* s = GameSettings_GetRecord();
    s->halfCourt = 0;
    s->otherSidePlayers = 0;
    s->knockout = 0;
    s->streetBust = 0;
    s->halfCourtStartingPossession = 0;
    ModelPreview_Reset(nullptr);
}

// Handles both ready events, told apart by started: at 0 it launches the game and sets the flag to
// 1, at 1 it closes the screen.
void SetUp(MENU_CONTROLLER* c)
{
    if (!g_result.screen.started) {
        // Read before the push, while the level is still the one this screen was opened with.
        g_result.screen.baseLevel = Menu_GetBaseLevel(c);
        // Set ahead of the push, so any later ready event takes the closing branch instead of
        // pushing a second game.
        g_result.screen.started = 1;
        Menu_Push(c, &Game_Menu);
        return;
    }
    QuickNav_RefreshEntries();
    // The saved level goes back before the pop, so the menu underneath gets the controller as it
    // was before the game.
    Menu_SetBaseLevel(c, g_result.screen.baseLevel);
    Menu_Pop(c);
}

// The layout's fields: TEXT0-8 by kind, HEADER0-2 and CELL<row><column> of the attribute list.
void Take(LAYOUT_TEXT_CONTEXT* c, TEXT_HANDLE made)
{
    TextHandle_Assign(c->text, &made, 1);
    TextHandle_Release(&made);
}
void TextField(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text != nullptr) Take(c, GrowthResult_Text(static_cast<int32_t>(c->user.word)));
}
void HeaderField(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    // Unsigned, so the single upper check below is enough to keep the header index in range.
    const uint32_t n = c->user.word;
    if (c->text != nullptr && n < GROWTH_RESULT_COLUMNS) Take(c, TEXT_HANDLE(GROWTH_RESULT_HEADERS[n] | 1u));
}
// The user word packs row and column as row * 3 + column: word 7 is row 2, column 1, the gain of
// the third rating.
void CellField(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    const int32_t row = static_cast<int32_t>(c->user.word) / GROWTH_RESULT_COLUMNS;
    // Rows past the training's ratings show nothing.
    if (c->text != nullptr && row < GrowthResult_RowCount())
        Take(c, GrowthResult_Cell(row, static_cast<int32_t>(c->user.word) % GROWTH_RESULT_COLUMNS));
}

constexpr NAME_HASH kPanel = Hash_NarrowConst("training_texts");
// The cell names in MakeTexts are written out for four rows of three. If the maximum number of
// ratings grows, names must be added there, since missing initialisers become zero hashes without
// a compile error.
constexpr int32_t kCells = int32_t(GROWTH_TRAINING_MAX_RATINGS) * int32_t(GROWTH_RESULT_COLUMNS);
// Sized for the texts, the headers and the cells, plus one closing entry.
struct TEXT_TABLE {
    LAYOUT_TEXT_ENTRY entries[GROWTH_RESULT_TEXTS + GROWTH_RESULT_COLUMNS + kCells + 1];
};
// Fills the table group by group with a running index. The user word restarts at 0 in each group,
// so word 2 means TEXT2, HEADER2 or CELL02 depending on the function stored beside it.
constexpr TEXT_TABLE MakeTexts()
{
    constexpr NAME_HASH kTexts[GROWTH_RESULT_TEXTS] = {
        Hash_NarrowConst("TEXT0"), Hash_NarrowConst("TEXT1"), Hash_NarrowConst("TEXT2"), Hash_NarrowConst("TEXT3"), Hash_NarrowConst("TEXT4"),
        Hash_NarrowConst("TEXT5"), Hash_NarrowConst("TEXT6"), Hash_NarrowConst("TEXT7"), Hash_NarrowConst("TEXT8")};
    constexpr NAME_HASH kHeaders[GROWTH_RESULT_COLUMNS] = {Hash_NarrowConst("HEADER0"), Hash_NarrowConst("HEADER1"),
                                                           Hash_NarrowConst("HEADER2")};
    constexpr NAME_HASH kCellNames[kCells] = {
        Hash_NarrowConst("CELL00"), Hash_NarrowConst("CELL01"), Hash_NarrowConst("CELL02"), Hash_NarrowConst("CELL10"),
        Hash_NarrowConst("CELL11"), Hash_NarrowConst("CELL12"), Hash_NarrowConst("CELL20"), Hash_NarrowConst("CELL21"),
        Hash_NarrowConst("CELL22"), Hash_NarrowConst("CELL30"), Hash_NarrowConst("CELL31"), Hash_NarrowConst("CELL32")};
    TEXT_TABLE t{};
    int32_t k = 0;
    for (int32_t i = 0; i < GROWTH_RESULT_TEXTS; ++i) t.entries[k++] = {kPanel, kTexts[i], TextField, static_cast<uint32_t>(i)};
    for (int32_t i = 0; i < GROWTH_RESULT_COLUMNS; ++i) t.entries[k++] = {kPanel, kHeaders[i], HeaderField, static_cast<uint32_t>(i)};
    for (int32_t i = 0; i < kCells; ++i) t.entries[k++] = {kPanel, kCellNames[i], CellField, static_cast<uint32_t>(i)};
    // The zeroed entry closes the list, which is passed on as a bare pointer without a length.
    t.entries[k] = {0, 0, nullptr, 0};
    return t;
}
// Built at compile time, so an index running past the entries would stop the build. It has static
// storage, which the pointer in kCallbacks relies on.
constexpr TEXT_TABLE kTexts = MakeTexts();
const LAYOUT_CALLBACK_TABLE kCallbacks = {kTexts.entries, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

const MENU_ACTION kEnter[] = {MenuAction_Call(Enter), MenuAction_End()};
const MENU_ACTION kExit[] = {MenuAction_Call(Exit), MenuAction_End()};
const MENU_ACTION kSetUp[] = {MenuAction_Call(SetUp), MenuAction_End()};
const MENU_EVENT_PAIR kEvents[] = {
    {MENU_EVENT_ENTER, kEnter}, {MENU_EVENT_EXIT, kExit}, {MENU_EVENT_READY, kSetUp}, {0, nullptr}};

}  // namespace

const GROWTH_RESULT_STATE* GrowthResult_GetState() { return &g_result.screen; }
// The value lasts across visits to the screen until the next call here or GrowthResult_Reset
// replaces it.
void GrowthTraining_SetArena(ARENA_RECORD* arena) { g_result.arena = arena; }
ARENA_RECORD* GrowthTraining_GetArena() { return g_result.arena; }

TEXT_HANDLE GrowthResult_Text(int32_t kind)
{
    const GROWTH_TRAINING_STATE* s = GrowthTrain_GetState();
    switch (kind) {
    case 0: return FranchiseScreen_TextWithPlayer(GROWTH_RESULT_TEXT_PLAYER, s->trainee);
    case 1: return GrowthTrain_GetCurrentName();
    case 2:
        // The result has three states: 0 gives the failed text, 1 the passed text, and anything
        // else the empty handle, so nothing is claimed before there is a result.
        if (s->success == 0) return TEXT_HANDLE(GROWTH_RESULT_TEXT_FAILED | 1u);
        return s->success == 1 ? TEXT_HANDLE(GROWTH_RESULT_TEXT_PASSED | 1u) : TEXT_HANDLE();
    case 3: return WithFloat(GROWTH_RESULT_TEXT_SCORE, GrowthTrain_GetScore());
    case 4: return WithInt(GROWTH_RESULT_TEXT_NUMBER, s->target);
    // Kinds 5 to 8 map to label indices 0 to 3.
    case 5: case 6: case 7: case 8: return TEXT_HANDLE(GROWTH_RESULT_LABELS[kind - 5] | 1u);
    default: return TEXT_HANDLE();
    }
}

int32_t GrowthResult_RowCount() { return GrowthTrain_GetRatingCount(GrowthTrain_GetTrainingRow()); }

TEXT_HANDLE GrowthResult_Cell(int32_t row, int32_t column)
{
    const int32_t id = GrowthTrain_GetRankedRating(row);
    // Until the game has been started the cells show the empty text, as they do for an unused
    // rating slot or a row outside the list.
    if (!g_result.screen.started || id == GROWTH_TRAINING_EMPTY_ID || row < 0 || row >= GrowthResult_RowCount())
        return TEXT_HANDLE(GROWTH_RESULT_TEXT_EMPTY | 1u);
    switch (column) {
    case 0: return Rating_GetNameText(id);
    case 1: return WithInt(GROWTH_RESULT_TEXT_GAIN, GrowthTrain_GetGain(row));
    case 2: {
        const PLAYER_RECORD* p = GrowthTrain_GetState()->trainee;
        // The rating is read from the trainee's record at draw time, so it shows what the record
        // holds now. Franchise mode uses a different reader from the other modes, and both get the
        // same rating id.
        const int32_t value = GameMode_GetType() == kFranchiseMode ? RosterPlayer_GetRating(p, id) : RosterPlayer_GetRatingById(p, id);
        return WithInt(GROWTH_RESULT_TEXT_NUMBER, value);
    }
    default: return TEXT_HANDLE(GROWTH_RESULT_TEXT_EMPTY | 1u);
    }
}

// Clears the arena as well, which Enter does not.
void GrowthResult_Reset() { g_result = GROWTH_RESULT_MODULE{}; }

const MENU_DEFINITION Growth_TrainingResultMenu =
    Menu_StandardPage(u"Growth_TrainingResultMenu", kEvents, u"results_training", 0, &kCallbacks);
