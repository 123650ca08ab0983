/*
 * Lists a paused game's scoring plays from the highlight store and draws its shot chart, both
 * filtered by one shared player selection. The selection and the cursor state are file-wide, and
 * rows are never stored: a row number is turned into a highlight entry by walking the store under
 * the current filter. So each change of side or index must be followed by a refresh of the
 * selected player and a recount of the rows. Confirming a row swaps the entry's clip in for the
 * current replay and pushes a replay menu; going back rebuilds the selection and cursor, and the
 * exit handler puts the replay recorder in order again. The tables at the end bind menu events to
 * these handlers.
 */
#include "hpl/code/menus/scoringsummary.h"
#include "common/code/menus/memorycardscreens.h"

#include <cmath>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/statstore.h"
#include "common/code/content/contentutil.h"
#include "common/code/content/highlight.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/eventstore.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/menus/textbox.h"
#include "common/code/replay/clipstore.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "core/hash.h"
#include "common/code/shell/gamequeries.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/menus/instantreplay.h"
#include "hpl/code/menus/pauseservices.h"
#include "hpl/code/menus/slideonnav.h"

namespace {

SCORING_SELECTION g_selection = {0, 0, 1, {}, nullptr, nullptr, -1};
SCORING_SCREEN_STATE g_screen;

// Indexed by entry kind. A zero (kinds 12 to 14) keeps that kind out of the rows altogether, since
// Listed() tests for a nonzero label.
constexpr uint32_t kLabels[SCORING_LABELS] = {
    0x8E5E18E3u, 0xB0A2985Bu, 0xB0A2985Bu, 0xB0A2985Bu, 0x71439AB5u, 0x71439AB5u, 0x71439AB5u, 0x61D48E61u,
    0xF01F4DFFu, 0xBE1EF89Fu, 0x01FD667Du, 0x2525CBC7u, 0u,          0u,          0u,          0x0FF10FBBu,
};
constexpr uint32_t kOnePointBasket = 0xC34DAE9Bu;
constexpr uint32_t kTwoPointLongRange = 0x2613A353u;
// Game type whose period and time cells show one fixed text instead of the entry's own values.
constexpr int32_t kStreetGame = 7;

// Statistic numbers handed to StatStore_GetPlayerStat for the chart panel's cells.
constexpr int32_t kStatPoints = 29;
constexpr int32_t kStatMade = 3, kStatAttempted = 4, kStatLongMade = 7, kStatLongAttempted = 8;

// Builds a handle straight from a text id with bit 0 set. An id of 0 would turn into 1 and no
// longer look empty, so a label that may be 0 has to be tested before it comes here.
TEXT_HANDLE Static(uint32_t id) { return TEXT_HANDLE(id | 1u); }

TEXT_HANDLE WithInt(uint32_t id, int32_t value) { return TextId_FormatInt(id, value); }
TEXT_HANDLE WithInts(uint32_t id, int32_t a, int32_t b) { return TextId_FormatInts(id, a, b); }
TEXT_HANDLE WithText(uint32_t id, TEXT_HANDLE text) { return TextId_FormatText(id, text); }

// A null player or a player without a display name gives an empty handle, so callers may pass the
// selected player without a check.
TEXT_HANDLE Name(const PLAYER_RECORD* p)
{
    TEXT_HANDLE out{};
    const char16_t* name = p != nullptr ? RosterPlayer_GetDisplayNameString(p) : nullptr;
    if (name != nullptr) TextHandle_MakeFromString(&out, name, -1);
    return out;
}

// Decides whether an entry can be a row at all; the cells use it too, so an entry of an unlisted
// kind shows the not-listed text in all of them.
bool Listed(int32_t entry) { return ScoringSummary_GetLabel(ReelEntry_GetValue(entry)) != 0; }

PLAYER_RECORD* EntryPlayer(int32_t entry) { return reinterpret_cast<PLAYER_RECORD*>(ReelEntry_GetPlayer(entry)); }

const REEL_ENTRY* Entry(int32_t entry) { return ReelEntry_GetRecord(entry); }

bool StreetGame() { return GameSettings_GetRecord()->gameType == kStreetGame; }

// Starts at 1 because entry 0 is the null placeholder for the whole side.
bool InSelection(const PLAYER_RECORD* p)
{
    for (int32_t i = 1; i < g_selection.count; ++i) {
        if (g_selection.entries[i] == p) return true;
    }
    return false;
}

// Skips players already present, so one who is met both in the line-up and in the team's player
// list is entered once. SelectionStat relies on this, or his numbers would be summed twice.
void Append(PLAYER_RECORD* p)
{
    // Entry 0 and 17 players: a roster of more players than that lists the first ones only.
    if (p == nullptr || InSelection(p) || g_selection.count >= SCORING_SELECTION_ENTRIES) return;
    g_selection.entries[g_selection.count++] = p;
}

// Controller side 2 opens the away side (1); any other value opens the home side (0).
int32_t PausingSide() { return GameSettings_GetControllerSide(Pause_GetPad()) == 2 ? 1 : 0; }

// Has to run after the filter changes, as rowCount and the cursor are only valid for the selection
// they were counted under. The cursor is pulled back to the last row: at 7 with 5 rows left it
// becomes 4, and with no rows it becomes 0.
void RefreshLists(MENU_CONTROLLER* c)
{
    g_screen.rowCount = ScoringSummary_CountRows();
    if (g_screen.cursor >= g_screen.rowCount) g_screen.cursor = g_screen.rowCount > 0 ? g_screen.rowCount - 1 : 0;
    (void)c;
}

// Common tail of the four step handlers, called once the selection has already moved. The banners
// can be set first because SetIndex and BuildSelection have refreshed the selected player by then.
void AfterStep(MENU_CONTROLLER* c, const char16_t* cue)
{
    ScoringSummary_SetBanners(c);
    Cue_PlayByName(cue);
    ScoringSummary_RefreshSelected();
    RefreshLists(c);
}

}  // namespace

const SCORING_SELECTION* ScoringSummary_GetSelection() { return &g_selection; }
const SCORING_SCREEN_STATE* ScoringSummary_GetScreen() { return &g_screen; }

// Kinds outside 0 to 15 give 0, which callers read as not listed.
uint32_t ScoringSummary_GetLabel(int32_t kind)
{
    if (kind < 0 || kind >= SCORING_LABELS) return 0;
    const GAME_STATE* s = Game_GetState();
    // Kinds 9 and 10 are named by what the basket is worth under the current rules: with
    // twoPointValue 1, kind 9 gets the one-point label, and with threePointValue 2, kind 10 gets
    // the long-range two-point one. Without a game state the table's labels stand.
    if (kind == 9 && s != nullptr && s->twoPointValue == 1) return kOnePointBasket;
    if (kind == 10 && s != nullptr && s->threePointValue == 2) return kTwoPointLongRange;
    return kLabels[kind];
}

// ---- The selection ----

void ScoringSummary_BuildSelection(int32_t side)
{
    g_selection.side = side != 0 ? 1 : 0;
    // Old pointers are cleared and the count is reset before the first Append, which both searches
    // the entries in use and writes at the count.
    for (PLAYER_RECORD*& e : g_selection.entries) e = nullptr;
    g_selection.index = 0;
    g_selection.count = 1;
    TEAM_AI_RECORD* team = TeamAI_GetRecord(g_selection.side);
    if (team != nullptr) {
        // Line-up places are numbered from 1. They go in before the list below, so the players on
        // court keep the first entries when the 18 slots run out.
        for (int32_t place = 1; place <= Game_GetPlayersPerSide(); ++place)
            Append(Actor_GetRosterPlayer(TeamAI_FindPlayerById(team, place)));
        // Both callbacks are needed for the walk; if either is missing, the selection holds the
        // line-up places alone.
        if (team->firstPlayer != nullptr && team->nextPlayer != nullptr) {
            for (PLAYER_RECORD* p = team->firstPlayer(); p != nullptr; p = team->nextPlayer(p)) Append(p);
        }
    }
    ScoringSummary_RefreshSelected();
}

void ScoringSummary_SetIndex(int32_t index)
{
    // An index outside the entries in use falls back to 0, all players, so the entries array is
    // never read past the count.
    g_selection.index = index >= 0 && index < g_selection.count ? index : 0;
    ScoringSummary_RefreshSelected();
}

// Wraps past the last entry to all players: with a count of 6, index 5 goes to 0. With a count of
// 1 it stays at 0.
void ScoringSummary_NextPlayer() { ScoringSummary_SetIndex(g_selection.index + 1 >= g_selection.count ? 0 : g_selection.index + 1); }

void ScoringSummary_PreviousPlayer()
{
    ScoringSummary_SetIndex(g_selection.index == 0 ? g_selection.count - 1 : g_selection.index - 1);
}

void ScoringSummary_OtherSide() { ScoringSummary_BuildSelection(g_selection.side == 0 ? 1 : 0); }

// Derives player and team from index and side. The player is null at index 0, so code that reads
// it must check the index or accept null.
void ScoringSummary_RefreshSelected()
{
    g_selection.player = g_selection.index > 0 ? g_selection.entries[g_selection.index] : nullptr;
    g_selection.team = g_selection.side == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam();
}

// At index 0 a player counts only if he is among the entries, which is what limits the shot chart
// to the chosen side.
int32_t ScoringSummary_Selects(const PLAYER_RECORD* p)
{
    if (p == nullptr) return 0;
    return (g_selection.index == 0 ? InSelection(p) : p == g_selection.player) ? 1 : 0;
}

// ---- Rows ----

namespace {

// At index 0 every listed entry passes, whichever side its player is on; membership in the
// selection is not asked for here, unlike in ScoringSummary_Selects. With a player selected, his
// pointer must match.
bool Passes(int32_t entry)
{
    return Listed(entry) && (g_selection.index == 0 || EntryPlayer(entry) == g_selection.player);
}

}  // namespace

int32_t ScoringSummary_CountRows()
{
    int32_t n = 0;
    for (int32_t e = 0; e < ReelEntry_GetCount(); ++e) n += Passes(e) ? 1 : 0;
    return n;
}

// The inverse of the count: finds the entry behind a row under the present filter.
int32_t ScoringSummary_RowEntry(int32_t row)
{
    if (row < 0) return -1;
    for (int32_t e = 0; e < ReelEntry_GetCount(); ++e) {
        // The row is counted down only when an entry passes, since the left operand is tested
        // first. With entries 0, 2 and 5 passing, row 1 becomes 0 at entry 0, entry 1 leaves it
        // alone, and entry 2 is returned.
        if (Passes(e) && row-- == 0) return e;
    }
    return -1;
}

// ---- Cells ----

int32_t ScoringSummary_SplitTime(float t, int32_t* first, int32_t* second)
{
    // From a minute on the fraction is dropped: 75.9 gives 1 and 15.
    if (t >= 60.0f) {
        const int32_t whole = static_cast<int32_t>(t);
        *first = whole / 60;
        *second = whole % 60;
        return 1;
    }
    // Under a minute, tenths are rounded up, so a clock with any time left does not read zero:
    // 9.21 becomes 93 tenths, giving 9 and 3, and 0.01 gives 0 and 1.
    const int32_t tenths = static_cast<int32_t>(std::ceil(t * 10.0f));
    *first = tenths / 10;
    *second = tenths - 10 * (tenths / 10);
    return 0;
}

TEXT_HANDLE ScoringSummary_PeriodCell(int32_t entry)
{
    const REEL_ENTRY* e = Entry(entry);
    if (e == nullptr || !Listed(entry)) return Static(SCORING_TEXT_NOT_LISTED);
    if (StreetGame()) return Static(SCORING_TEXT_FIXED);
    // Periods past the fourth are numbered from 1 again as overtimes: period 5 shows as overtime
    // 1.
    return e->period <= 4 ? WithInt(SCORING_TEXT_PLAIN, e->period) : WithInt(SCORING_TEXT_OVERTIME, e->period - 4);
}

TEXT_HANDLE ScoringSummary_TimeCell(int32_t entry)
{
    const REEL_ENTRY* e = Entry(entry);
    if (e == nullptr || !Listed(entry)) return Static(SCORING_TEXT_NOT_LISTED);
    if (StreetGame()) return Static(SCORING_TEXT_FIXED);
    int32_t a = 0, b = 0;
    const bool minutes = ScoringSummary_SplitTime(e->gameClock, &a, &b) != 0;
    // The return value of the split picks the text, because the same two numbers mean minutes and
    // seconds in one and seconds and tenths in the other.
    return WithInts(minutes ? SCORING_TEXT_MINUTES : SCORING_TEXT_TENTHS, a, b);
}

TEXT_HANDLE ScoringSummary_JerseyCell(int32_t entry)
{
    const PLAYER_RECORD* p = Listed(entry) ? EntryPlayer(entry) : nullptr;
    if (p == nullptr) return Static(SCORING_TEXT_NOT_LISTED);
    // The number is held in bits 7 to 13 of the word, so it ranges from 0 to 127: 0x0B80 shifted
    // right by 7 is 23.
    return WithInt(SCORING_TEXT_PLAIN, (p->word48 >> 7) & 0x7F);
}

TEXT_HANDLE ScoringSummary_PositionCell(int32_t entry)
{
    const PLAYER_RECORD* p = Listed(entry) ? EntryPlayer(entry) : nullptr;
    if (p == nullptr) return Static(SCORING_TEXT_NOT_LISTED);
    return Position_GetText(p->position);
}

TEXT_HANDLE ScoringSummary_PlayerCell(int32_t entry)
{
    const PLAYER_RECORD* p = Listed(entry) ? EntryPlayer(entry) : nullptr;
    return p != nullptr ? Name(p) : Static(SCORING_TEXT_NOT_LISTED);
}

TEXT_HANDLE ScoringSummary_TeamCell(int32_t entry)
{
    // The player is tested here because the flags word is read through the same pointer just
    // below.
    if (!Listed(entry) || EntryPlayer(entry) == nullptr) return Static(SCORING_TEXT_NOT_LISTED);
    // The game copy's flags word keeps the side in bits 3 and 4: away when either is set.
    const bool away = ((EntryPlayer(entry)->word32 >> 3) & 0x3u) != 0;
    return RosterTeam_GetNameText2(away ? Game_GetAwayTeam() : Game_GetHomeTeam());
}

// Needs only a record and a label, not a player, so an entry without a player still shows its play
// here while his cells show the not-listed text.
TEXT_HANDLE ScoringSummary_LabelCell(int32_t entry)
{
    const uint32_t label = Entry(entry) != nullptr ? ScoringSummary_GetLabel(ReelEntry_GetValue(entry)) : 0;
    return label != 0 ? WithText(SCORING_TEXT_PLAIN, Static(label)) : Static(SCORING_TEXT_NOT_LISTED);
}

// ---- The shot chart ----

void ScoringSummary_ShotPoint(float x, float y, float* screenX, float* screenY)
{
    *screenX = 316.0f + 128.0f + (x / 2.54f) * 0.248f;
    *screenY = -24.0f + 256.0f - (y / 2.54f) * 0.24f;
}

// Walks the event log from oldest to newest, so a later mark is drawn over an earlier one at the
// same spot.
int32_t ScoringSummary_DrawShots()
{
    const GAME_STATE* state = Game_GetState();
    // The period length is kept in seconds: 1,200 per minute is 20 per second.
    const float latest = state != nullptr ? 20.0f * state->periodLength : 0.0f;
    // Taken off the y position so that the glyph is centred vertically on the shot's point.
    const float half = 0.5f * Text_GetFontHeight(SCORING_GLYPH_FONT);
    int32_t drawn = 0;
    for (EVENT_NODE* r = EventStore_GetOldest(); r != nullptr; r = r->newer) {
        if (r->type != EVENT_SHOT_CHART) continue;
        // A time of exactly 0 is treated as 1. Together with the range test this means that
        // nothing is drawn when there is no game state, as the latest time is then 0.
        const float t = r->cappedTime == 0.0f ? 1.0f : r->cappedTime;
        if (t < 0.0f || t > latest) continue;
        const SHOT_CHART_RECORD* shot = static_cast<const SHOT_CHART_RECORD*>(r->payload[0]);
        if (shot == nullptr || !ScoringSummary_Selects(shot->shooter)) continue;
        // A miss is drawn only when its rimFlag is clear; a made shot is drawn whatever the flag
        // says.
        if (!shot->made && shot->rimFlag) continue;
        // Components 0 and 2 span the floor. The chart shows one half of the court, so shots with
        // a negative component 2 are left out.
        const float courtX = shot->position[0], courtY = shot->position[2];
        if (courtY < 0.0f) continue;
        float x = 0.0f, y = 0.0f;
        // A shot at (254, 254) is 100 by 100 after the division by 2.54, which lands at x 444 +
        // 24.8 = 468.8 and y 232 - 24 = 208. Screen y shrinks as court y grows.
        ScoringSummary_ShotPoint(courtX, courtY, &x, &y);
        TEXT_BOX box;
        TextBox_Init(&box);
        TextBox_SetFont(&box, SCORING_GLYPH_FONT);
        TextBox_SetColour(&box, shot->made ? SCORING_COLOUR_MADE : SCORING_COLOUR_MISSED);
        TextBox_SetAlign(&box, 3);
        TextBox_SetPosition(&box, x, y - half, 4.5f);
        TextBox_DrawTextId(&box, (shot->made ? SCORING_TEXT_MADE : SCORING_TEXT_MISSED) | 1u);
        ++drawn;
    }
    return drawn;
}

int32_t ScoringSummary_SelectionStat(int32_t stat)
{
    // A single player's value is read directly. At index 0 the loop sums from entry 1, cutting
    // each value to a whole number before adding it.
    if (g_selection.index > 0) return static_cast<int32_t>(StatStore_GetPlayerStat(g_selection.player, stat, 0));
    int32_t sum = 0;
    for (int32_t i = 1; i < g_selection.count; ++i)
        sum += static_cast<int32_t>(StatStore_GetPlayerStat(g_selection.entries[i], stat, 0));
    return sum;
}

// ---- Replays ----

float ScoringSummary_ReplayStartTime(int32_t entry)
{
    const REEL_ENTRY* e = Entry(entry);
    if (e == nullptr) return 0.0f;
    const int32_t kind = e->type;
    // The lead-in is taken off the entry's gameplay time and the result held at 0: kind 5 at 30.0
    // starts at 29.0, while kind 12 at 2.0 would start at -1.0 and starts at 0 instead.
    float lead = 2.0f;  // a shot: back to the pass or rebound that set it up
    if (kind >= 4 && kind <= 6) lead = 1.0f;
    if (kind == 12 || kind == 13 || (kind >= 16 && kind <= 21)) lead = 3.0f;
    const float start = e->gameplayTime - lead;
    return start > 0.0f ? start : 0.0f;
}

int32_t ScoringSummary_ReplayRow(MENU_CONTROLLER* c, int32_t row)
{
    if (g_screen.rowCount == 0) return 0;
    const int32_t entry = ScoringSummary_RowEntry(row);
    if (entry < 0 || !Listed(entry)) return 0;
    // Set before the save is tried, so the exit handler undoes the replay even if saving failed.
    // clipPrepared then tells it whether there is a saved clip to restore or the recorder must be
    // reset.
    g_screen.replayStarted = 1;
    g_screen.clipPrepared = ClipStore_SaveCurrentNow(0) ? 1 : 0;
    // Entry numbers above 1023 are turned away before the loader is called.
    if (entry > SCORING_MAX_CLIP || !ClipStore_LoadNow(entry, 1, 0)) {
        Popup_ShowMessage(c, Static(SCORING_TEXT_CLIP_FAILED), -1);
    }
    // The load result is read only after the wait, when the load has finished.
    ClipStore_Wait();
    if (!ClipStore_IsLoadOk()) Popup_ShowMessage(c, Static(SCORING_TEXT_CLIP_FAILED), -1);
    // Remembered for ReplayBack, which puts the cursor on this row again.
    g_selection.savedCursor = row;
    InstantReplay_SetOwner(&MemoryCardMenu_SaveReplay);
    InstantReplay_SetRecording(Replay_GetBuffer(0));
    Menu_Push(c, &ScoringSummary_InstantReplayMenu);
    // The start time is set after the replay menu has been pushed, and only if the buffer exists.
    if (REPLAY_BUFFER* buffer = Replay_GetBuffer(0)) ReplayBuffer_SetTime(buffer, ScoringSummary_ReplayStartTime(entry));
    return 1;
}

void ScoringSummary_ReplayBack(MENU_CONTROLLER* c)
{
    const MENU_DEFINITION* base = Menu_GetBaseMenu(c);
    if (base != &ScoringSummaryMenu_ShotChart && base != &ScoringSummaryMenu_Street && base != &ScoringSummaryMenu_DunkContest)
        return;
    // Copied to locals before the menus change, because the screens' enter handlers reset the
    // index, and the chart's also rebuilds the selection for the pausing side.
    const int32_t side = g_selection.side, index = g_selection.index, row = g_selection.savedCursor;
    Menu_PopToBaseAndReplace(c, base);
    g_selection.savedCursor = -1;
    // The order matters: building sets the index to 0, so the index is restored after it, and the
    // rows are counted under the restored filter before the saved row is checked against them.
    ScoringSummary_BuildSelection(side);
    ScoringSummary_SetIndex(index);
    RefreshLists(c);
    g_screen.cursor = row >= 0 && row < g_screen.rowCount ? row : 0;
    ScoringSummary_SetBanners(c);
}

// ---- Handlers ----

void ScoringSummary_Enter(MENU_CONTROLLER* c)
{
    // Returns to all players but keeps the side and entries as they are; only the chart's enter
    // handler builds the selection anew.
    g_selection.index = 0;
    ScoringSummary_RefreshSelected();
    g_screen.cursor = 0;
    RefreshLists(c);
    // Paired with the enable call in ScoringSummary_Exit. A new way out of these screens has to
    // reach that handler, or recording stays off.
    Replay_DisableRecording();
}

void ScoringSummary_ChartEnter(MENU_CONTROLLER* c)
{
    ScoringSummary_Enter(c);
    // Opens the chart on the side of the pad that paused the game, with all its players selected,
    // since building leaves the index at 0.
    ScoringSummary_BuildSelection(PausingSide());
    RefreshLists(c);
}

void ScoringSummary_Entered(MENU_CONTROLLER*)
{
    // Clears the replay flags once per visit. A further activation before the exit leaves them
    // alone, so a replay started in between is still undone on the way out.
    if (g_screen.entered) return;
    g_screen.entered = 1;
    g_screen.replayStarted = 0;
    g_screen.clipPrepared = 0;
}

void ScoringSummary_Exit(MENU_CONTROLLER*)
{
    // With a saved clip the earlier replay is restored; without one the recorder is reset.
    // Recording is switched on only after that.
    if (g_screen.replayStarted) {
        if (g_screen.clipPrepared) {
            ClipStore_RestoreCurrentNow(0);
        } else {
            Replay_ResetRecorder();
        }
    }
    Replay_EnableRecording();
    g_screen.entered = 0;
    g_screen.rowCount = 0;
}

// Reads the selected player as it stands, so ScoringSummary_RefreshSelected must have run since
// the last change of index.
void ScoringSummary_SetBanners(MENU_CONTROLLER* c)
{
    Menu_SetBannerMode(c, 2);
    Menu_SetBannerText(c, g_selection.index == 0 ? Static(SCORING_TEXT_ALL_PLAYERS) : Name(g_selection.player));
    Menu_SetBanner2Mode(c, 2);
    Menu_SetBanner2Text(c, RosterTeam_GetNameText1(g_selection.side == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam()));
}

void ScoringSummary_ChartSetup(MENU_CONTROLLER* c)
{
    ScoringSummary_SetBanners(c);
    // ChartPointer recognises clicks by some of these same name hashes, so a renamed arrow must be
    // changed in both places. The 6 passed below is this table's length.
    static const LAYOUT_NODE_REF kArrows[] = {
        {SCORING_PAGE_ELEMENT, 0x53736052u},  {SCORING_PAGE_ELEMENT, 0x87325F8Du},  {SCORING_PAGE_ELEMENT, 0xA7A7D503u},
        {SCORING_PAGE_ELEMENT, 0x73E6EADCu},  {SCORING_CHART_ELEMENT, 0xA7A7D503u}, {SCORING_CHART_ELEMENT, 0x73E6EADCu},
    };
    Layout_MarkNodes(Menu_GetLayout(c), kArrows, 6);
}

// Run on the frame event, so the selected player and team pointers are read afresh while the chart
// is up.
void ScoringSummary_ChartFrame(MENU_CONTROLLER*) { ScoringSummary_RefreshSelected(); }

void ScoringSummary_ChartDraw(MENU_CONTROLLER*) { g_screen.shotsDrawn = ScoringSummary_DrawShots(); }

// Turns a click on an arrow into event 14 to 17, which kChartEvents binds to the step handlers, so
// that clicks and those events share one path.
void ScoringSummary_ChartPointer(MENU_CONTROLLER* c)
{
    if (Menu_IsUnderOverlay(c) || Menu_HasPopup(c) || c->hovered.object == nullptr || c->hovered.element == nullptr) return;
    const char16_t* name = Node_GetText(c->hovered.object, SCENE_PROP_TEXT_NAME);
    // A node without a name hashes to 0 here, which matches none of the arrows.
    const NAME_HASH kind = name != nullptr ? Hash_Wide(name) : 0;
    const NAME_HASH element = static_cast<const LAYOUT_ELEMENT*>(c->hovered.element)->name;
    if (element == SCORING_CHART_ELEMENT) {
        if (kind == 0x73E6EADCu) Menu_SendEvent(c, 0, 14);
        if (kind == 0xA7A7D503u) Menu_SendEvent(c, 0, 15);
        return;
    }
    if (kind == 0x53736052u) Menu_SendEvent(c, 0, 17);
    if (kind == 0x87325F8Du) Menu_SendEvent(c, 0, 16);
}

namespace {

void Next(MENU_CONTROLLER* c)
{
    ScoringSummary_NextPlayer();
    AfterStep(c, u"Ambient: Menu Inc Item");
}
void Previous(MENU_CONTROLLER* c)
{
    ScoringSummary_PreviousPlayer();
    AfterStep(c, u"Ambient: Menu Dec Item");
}
// With two sides, up and down both switch to the other one; they differ only in the sound cue.
void SideUp(MENU_CONTROLLER* c)
{
    ScoringSummary_OtherSide();
    AfterStep(c, u"Ambient: Menu Inc Item");
}
void SideDown(MENU_CONTROLLER* c)
{
    ScoringSummary_OtherSide();
    AfterStep(c, u"Ambient: Menu Dec Item");
}
// The row cursor stops at either end, whereas the player step wraps round.
void CursorUp(MENU_CONTROLLER*)
{
    if (g_screen.cursor > 0) --g_screen.cursor;
}
void CursorDown(MENU_CONTROLLER*)
{
    // With no rows the test 0 + 1 < 0 fails and the cursor stays at 0.
    if (g_screen.cursor + 1 < g_screen.rowCount) ++g_screen.cursor;
}
void Confirm(MENU_CONTROLLER* c) { ScoringSummary_ReplayRow(c, g_screen.cursor); }

// Cells of the chart's panel, numbered by the user word.
void ChartText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text == nullptr) return;
    // The word is the last field of the matching kChartTexts row; 6 has no case of its own and
    // takes the default text.
    switch (c->user.word) {
    case 0:
        *c->text = g_selection.index == 0 ? Static(0x2D9A3351u) : WithText(0x34ABC1C5u, Name(g_selection.player));
        break;
    case 1: *c->text = WithInt(0x18CB4971u, ScoringSummary_SelectionStat(kStatPoints)); break;
    case 2:
        *c->text = WithInts(0x08B2F10Cu, ScoringSummary_SelectionStat(kStatMade), ScoringSummary_SelectionStat(kStatAttempted));
        break;
    case 3:
        *c->text = WithInts(0x065910EDu, ScoringSummary_SelectionStat(kStatLongMade),
                            ScoringSummary_SelectionStat(kStatLongAttempted));
        break;
    case 4: *c->text = Static(0xDA5DC687u); break;
    case 5: *c->text = Static(0x1F8DCD99u); break;
    default: *c->text = Static(0x23765ABFu); break;
    }
}

// Ends with an all-zero row. The fourth field is the number ChartText switches on, so the two must
// be kept in step.
const LAYOUT_TEXT_ENTRY kChartTexts[] = {
    {SCORING_CHART_ELEMENT, 0x267F5B83u, ChartText, 0}, {SCORING_CHART_ELEMENT, 0x945EDC25u, ChartText, 1},
    {SCORING_CHART_ELEMENT, 0x0D578D9Fu, ChartText, 2}, {SCORING_CHART_ELEMENT, 0x7A50BD09u, ChartText, 3},
    {SCORING_CHART_ELEMENT, 0xBBE3CE37u, ChartText, 4}, {SCORING_CHART_ELEMENT, 0x22EA9F8Du, ChartText, 5},
    {SCORING_CHART_ELEMENT, 0x55EDAF1Bu, ChartText, 6}, {0, 0, nullptr, 0},
};
const LAYOUT_CALLBACK_TABLE kChartCallbacks = {kChartTexts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

const MENU_ACTION kEnter[] = {MenuAction_Call(ScoringSummary_Enter), MenuAction_End()};
const MENU_ACTION kChartEnter[] = {MenuAction_Call(ScoringSummary_ChartEnter), MenuAction_End()};
const MENU_ACTION kEntered[] = {MenuAction_Call(ScoringSummary_Entered), MenuAction_End()};
const MENU_ACTION kExit[] = {MenuAction_Call(ScoringSummary_Exit), MenuAction_End()};
const MENU_ACTION kSetup[] = {MenuAction_Call(ScoringSummary_ChartSetup), MenuAction_End()};
const MENU_ACTION kFrame[] = {MenuAction_Call(ScoringSummary_ChartFrame), MenuAction_End()};
const MENU_ACTION kDraw[] = {MenuAction_Call(ScoringSummary_ChartDraw), MenuAction_End()};
const MENU_ACTION kNext[] = {MenuAction_Call(Next), MenuAction_End()};
const MENU_ACTION kPrevious[] = {MenuAction_Call(Previous), MenuAction_End()};
const MENU_ACTION kSideUp[] = {MenuAction_Call(SideUp), MenuAction_End()};
const MENU_ACTION kSideDown[] = {MenuAction_Call(SideDown), MenuAction_End()};
const MENU_ACTION kPointer[] = {MenuAction_Call(ScoringSummary_ChartPointer), MenuAction_End()};
const MENU_ACTION kUp[] = {MenuAction_Call(CursorUp), MenuAction_End()};
const MENU_ACTION kDown[] = {MenuAction_Call(CursorDown), MenuAction_End()};
const MENU_ACTION kConfirm[] = {MenuAction_Call(Confirm), MenuAction_End()};
const MENU_ACTION kBack[] = {MenuAction_Call(ScoringSummary_ReplayBack), MenuAction_End()};

// Binds none of the events 14 to 17, so unlike the chart these screens do not step through players
// or sides.
const MENU_EVENT_PAIR kSummaryEvents[] = {
    {MENU_EVENT_ENTER, kEnter}, {MENU_EVENT_EXIT, kExit},     {MENU_EVENT_ACTIVATE, kEntered},
    {MENU_EVENT_UP, kUp},       {MENU_EVENT_DOWN, kDown},     {MENU_EVENT_CONFIRM, kConfirm},
    {0, nullptr},
};
const MENU_EVENT_PAIR kChartEvents[] = {
    {MENU_EVENT_ENTER, kChartEnter}, {MENU_EVENT_EXIT, kExit},         {MENU_EVENT_ACTIVATE, kEntered},
    {MENU_EVENT_READY, kSetup},      {MENU_EVENT_FRAME, kFrame},       {MENU_EVENT_AFTER_DRAW, kDraw},
    {14, kNext},                     {15, kPrevious},                  {16, kSideUp},
    {17, kSideDown},                 {MENU_EVENT_POINTER_CLICK, kPointer}, {MENU_EVENT_UP, kUp},
    {MENU_EVENT_DOWN, kDown},        {MENU_EVENT_CONFIRM, kConfirm},   {0, nullptr},
};
// Select in the replay menu leads back to the list through ScoringSummary_ReplayBack.
const MENU_EVENT_PAIR kReplayEvents[] = {{MENU_EVENT_SELECT, kBack}, {0, nullptr}};

const MENU_NAVIGATION kNavigation = {SlideOnNav_NavButton_InGame, nullptr};

// Shared by the four list screens. They carry MENU_DEF_BASE, which the replay menu lacks, and
// ReplayBack compares the base menu with the addresses of these definitions.
constexpr MENU_DEFINITION Screen(const char16_t* name, const MENU_EVENT_PAIR* events, const char16_t* scene,
                                 const void* callbacks)
{
    return MENU_DEFINITION{nullptr, name,    events,  Menu_StandardHandler, 0,       nullptr,  1,        nullptr,
                           nullptr, nullptr, nullptr, nullptr,              nullptr, nullptr,  nullptr,  scene,
                           callbacks, &kNavigation, 0, 0, MENU_DEF_BASE | MENU_DEF_BACK, 0};
}

}  // namespace

const MENU_DEFINITION ScoringSummaryMenu = Screen(u"ScoringSummaryMenu", kSummaryEvents, u"spreadsheet", nullptr);
const MENU_DEFINITION ScoringSummaryMenu_Street =
    Screen(u"ScoringSummaryMenu_Street", kSummaryEvents, u"spreadsheet", nullptr);
const MENU_DEFINITION ScoringSummaryMenu_DunkContest =
    Screen(u"ScoringSummaryMenu_DunkContest", kSummaryEvents, u"spreadsheet_panel", nullptr);
// The only screen here with layout callbacks, as ChartText fills its panel.
const MENU_DEFINITION ScoringSummaryMenu_ShotChart =
    Screen(u"ScoringSummaryMenu_ShotChart", kChartEvents, u"scoringsummary_shotchart", &kChartCallbacks);
// Written out in full because it takes the instant replay handler and scene instead of the
// standard ones, with only the back step supplied from this code.
const MENU_DEFINITION ScoringSummary_InstantReplayMenu = {
    nullptr, u"ScoringSummary_InstantReplayMenu", kReplayEvents, InstantReplay_Handler, 0, nullptr, 1, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, u"instantreplay", nullptr, &kNavigation, 0, 0,
    MENU_DEF_SELECT, 0};
