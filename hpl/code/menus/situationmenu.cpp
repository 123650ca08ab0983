/*
 * Lets the user set up a game situation (scores, possession, timeouts, period, clocks) in a
 * twelve-row options list and starts or restarts play from it. The choices live in the team select
 * options block, not here, so the menu rows, the defaults and the record builder all read and
 * write the same stored words and floats. Entering the menu resets them to defaults, and
 * confirming pushes the team select menu. Situation_Apply later turns them into a record for the
 * game state. The pause entry reloads the game and applies the same stored choices again, so they
 * must stay in the block while the game runs.
 */
#include "hpl/code/menus/situationmenu.h"
#include "common/code/overlay2/overlayscene.h"
#include "common/code/content/fade.h"

#include "basketball/code/ai/ballevents.h"
#include "basketball/code/director/gametimers.h"
#include "basketball/code/presence.h"
#include "hpl/code/menus/pauseservices.h"

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/menus/quicknav.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/txt/texthandle.h"
#include "hpl/code/game/game.h"
#include "hpl/code/menus/teamselect.h"
#include "hpl/code/menus/teamselectoptions.h"
#include "core/maths.h"

namespace {

constexpr float kClockDefault = 300.0f;
// Seconds, and the floor of the game clock only; the shot clock goes down to 1.
constexpr float kClockLeast = 5.0f;
constexpr float kShotClockMost = 24.0f;
constexpr int32_t kPresenceSituation = 10, kPresenceMenus = 13;

TEXT_HANDLE g_labels[SITUATION_ROWS] = {
    TEXT_HANDLE(SITUATION_TEXT_LABELS[0]), TEXT_HANDLE(SITUATION_TEXT_LABELS[1]),  TEXT_HANDLE(SITUATION_TEXT_LABELS[2]),
    TEXT_HANDLE(SITUATION_TEXT_LABELS[3]), TEXT_HANDLE(SITUATION_TEXT_LABELS[4]),  TEXT_HANDLE(SITUATION_TEXT_LABELS[5]),
    TEXT_HANDLE(SITUATION_TEXT_LABELS[6]), TEXT_HANDLE(SITUATION_TEXT_LABELS[7]),  TEXT_HANDLE(SITUATION_TEXT_LABELS[8]),
    TEXT_HANDLE(SITUATION_TEXT_LABELS[9]), TEXT_HANDLE(SITUATION_TEXT_LABELS[10]), TEXT_HANDLE(SITUATION_TEXT_LABELS[11]),
};

// One list row of the options block: its offset, range and whether it wraps.
struct ROW {
    uint32_t offset;
    int32_t lo, hi;
    int32_t wraps;
};
// Position is the contract here: the index is also the label's index and the entry's
// valueWords[0], and Situation_Build picks its fields by it. Reordering rows means changing all of
// these together. Only the two scores wrap.
const ROW kRows[10] = {
    {SituationHomeScore, 0, 120, 1},     {SituationAwayScore, 0, 120, 1},     {SituationPossession, 0, 2, 0},
    {SituationHomeTimeoutsA, 0, 6, 0},  {SituationAwayTimeoutsA, 0, 6, 0},  {SituationHomeTimeoutsB, 0, 1, 0},
    {SituationAwayTimeoutsB, 0, 1, 0},  {SituationHomeCount3, 0, 9, 0},      {SituationAwayCount3, 0, 9, 0},
    {SituationPeriod, 1, 4, 0},
};


// The length of one period, from 60 to 720 seconds, because the stored minutes are held to 1..12.
// It is read afresh on each call, so a changed quarter length moves the game clock's upper limit
// at once.
int32_t PeriodSeconds()
{
    int32_t minutes = TeamSelectOptions_Word(TEAMSELECT_OPTION_QUARTER_LENGTH);
    minutes = Math_ClampInt(minutes, 1, 12);
    return minutes * 60;
}

// A NaN fails both comparisons and so comes out as lo.
float ClampClock(float v, float lo, float hi) { return v >= lo && v <= hi ? v : (v > hi ? hi : lo); }

// Clamps on reading and leaves the stored word alone: a stored home score of 200 reads as 120
// until a step writes a new value.
int32_t RowValue(const ROW& r) { return Math_ClampInt(TeamSelectOptions_Word(r.offset), r.lo, r.hi); }

// A step reports a change only when the value moved.
int32_t StepRow(const ROW& r, int32_t by)
{
    const int32_t before = RowValue(r);
    int32_t v = before + by;
    // At 120 a home score steps up to 0, while period 4 stays at 4 and the step returns 0.
    if (v > r.hi) v = r.wraps ? r.lo : r.hi;
    if (v < r.lo) v = r.wraps ? r.hi : r.lo;
    TeamSelectOptions_SetWord(r.offset, v);
    return v != before ? 1 : 0;
}

// An index outside the table falls back to row 0, so the callbacks have a valid row to work on.
const ROW& RowOf(MENU_ENTRY_STATE* s)
{
    const int32_t i = static_cast<int32_t>(s->entry->valueWords[0]);
    return kRows[i >= 0 && i < 10 ? i : 0];
}

float Max(MENU_ENTRY_STATE* s) { return static_cast<float>(RowOf(s).hi); }
float Min(MENU_ENTRY_STATE* s) { return static_cast<float>(RowOf(s).lo); }
float Current(MENU_ENTRY_STATE* s) { return static_cast<float>(RowValue(RowOf(s))); }
int32_t Up(MENU_ENTRY_STATE* s) { return StepRow(RowOf(s), 1); }
int32_t Down(MENU_ENTRY_STATE* s) { return StepRow(RowOf(s), -1); }

TEXT_HANDLE ValueText(MENU_ENTRY_STATE* s)
{
    const ROW& r = RowOf(s);
    const int32_t v = RowValue(r);
    // Both text tables are indexed without a further check and rely on RowValue's clamp:
    // possession gives 0..2, and period gives 1..4, hence the minus one.
    if (r.offset == SituationPossession) return TEXT_HANDLE(SITUATION_TEXT_POSSESSION[v]);
    if (r.offset == SituationPeriod) return TEXT_HANDLE(SITUATION_TEXT_PERIODS[v - 1]);
    return TeamSelectOptions_NumberText(v);
}

float Zero(MENU_ENTRY_STATE*) { return 0.0f; }

// The upper limit is the current period length, so a stored 300 reads as 180 once the quarter is
// three minutes long.
float GameClock() { return ClampClock(TeamSelectOptions_Float(SituationGameClock), kClockLeast, static_cast<float>(PeriodSeconds())); }
float ShotClock() { return ClampClock(TeamSelectOptions_Float(SituationShotClock), 1.0f, kShotClockMost); }

float GameClockValue(MENU_ENTRY_STATE*) { return static_cast<float>(static_cast<int32_t>(GameClock())); }
float ShotClockValue(MENU_ENTRY_STATE*) { return static_cast<float>(static_cast<int32_t>(ShotClock())); }
int32_t GameClockUp(MENU_ENTRY_STATE*)
{
    TeamSelectOptions_SetFloat(SituationGameClock, Situation_StepGameClock(GameClock(), 1));
    // A clock step reports a change without comparing, since it wraps at either end and therefore
    // moves the value every time.
    return 1;
}
int32_t GameClockDown(MENU_ENTRY_STATE*)
{
    TeamSelectOptions_SetFloat(SituationGameClock, Situation_StepGameClock(GameClock(), 0));
    return 1;
}
int32_t ShotClockUp(MENU_ENTRY_STATE*)
{
    TeamSelectOptions_SetFloat(SituationShotClock, Situation_StepShotClock(ShotClock(), 1));
    return 1;
}
int32_t ShotClockDown(MENU_ENTRY_STATE*)
{
    TeamSelectOptions_SetFloat(SituationShotClock, Situation_StepShotClock(ShotClock(), 0));
    return 1;
}

TEXT_HANDLE ClockText(float seconds)
{
    // Fractions of a second are dropped, not rounded: 125.7 gives 2 minutes and 5 seconds.
    const int32_t whole = static_cast<int32_t>(seconds);
    int32_t minutes = whole / 60, rest = whole % 60;
    const TEXT_HANDLE format(SITUATION_TEXT_CLOCK);
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&minutes), TextArg(&rest)}};
    TEXT_HANDLE out;
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}
TEXT_HANDLE GameClockText(MENU_ENTRY_STATE*) { return ClockText(GameClock()); }
TEXT_HANDLE ShotClockText(MENU_ENTRY_STATE*) { return TeamSelectOptions_NumberText(static_cast<int32_t>(ShotClock())); }

// Builds the entry for one row. Rows 0 to 9 share callbacks that find their range through
// valueWords[0]; row 10 is the game clock and row 11 the shot clock, with callbacks of their own.
// The split at 10 must agree with the size of kRows and the bound in RowOf.
MENU_ENTRY Entry(int32_t row)
{
    MENU_ENTRY e{};
    e.kind = OPTIONS_KIND_TEXT;
    e.label = &g_labels[row];
    e.valueWords[0] = static_cast<uint32_t>(row);
    if (row < 10) {
        e.maximum = Max;
        e.minimum = Min;
        e.current = Current;
        e.increase = Up;
        e.decrease = Down;
        e.valueText = ValueText;
    } else {
        // The clocks report no range to the engine.
        e.maximum = Zero;
        e.minimum = Zero;
        e.current = row == 10 ? GameClockValue : ShotClockValue;
        e.increase = row == 10 ? GameClockUp : ShotClockUp;
        e.decrease = row == 10 ? GameClockDown : ShotClockDown;
        e.valueText = row == 10 ? GameClockText : ShotClockText;
    }
    return e;
}

MENU_ENTRY g_entries[SITUATION_ROWS] = {Entry(0), Entry(1), Entry(2),  Entry(3),  Entry(4),  Entry(5),
                                        Entry(6), Entry(7), Entry(8),  Entry(9),  Entry(10), Entry(11)};

// Each entry into the menu discards the previous situation. The arena follows the home team, and
// is set to null when there is no home team.
void Enter(MENU_CONTROLLER*)
{
    Situation_SetDefaults();
    const TEAM_RECORD* home = GameSettings_GetHomeTeam();
    GameSettings_SetArena(home != nullptr ? home->arena : nullptr);
}

void Exit(MENU_CONTROLLER*) { Presence_SetMode(kPresenceMenus); }

void Confirm(MENU_CONTROLLER* controller)
{
    // The top menu is taken before the push, while it is still the one the user confirmed on, so
    // that the game returns there and not to the team select menu.
    Game_SetReturnMenu(Menu_GetTop(controller));
    Menu_Push(controller, &TeamSelectMenu_SituationMenu);
    Presence_SetMode(kPresenceSituation);
}

const MENU_ACTION kEnter[] = {MenuAction_Call(Enter), MenuAction_End()};
const MENU_ACTION kExit[] = {MenuAction_Call(Exit), MenuAction_End()};
const MENU_ACTION kConfirm[] = {MenuAction_Call(Confirm), MenuAction_End()};
const MENU_EVENT_PAIR kEvents[] = {
    {MENU_EVENT_ENTER, kEnter}, {MENU_EVENT_EXIT, kExit}, {MENU_EVENT_SELECT, kConfirm}, {0, nullptr},
};

const MENU_ACTION kRestart[] = {MenuAction_Call(Situation_Restart), MenuAction_End()};
const MENU_EVENT_PAIR kPauseEvents[] = {{MENU_EVENT_SELECT, kRestart}, {0, nullptr}};

}  // namespace

const MENU_DEFINITION GameModeMenu_SituationMenu = {
    nullptr, u"GameModeMenu_SituationMenu", kEvents, Menu_ItemMenuHandler, 0, nullptr, 1, nullptr, g_entries, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, u"options", nullptr, &QUICKNAV_BAR_NAVIGATION, SITUATION_ROWS, 0,
    MENU_DEF_BASE | MENU_DEF_BACK | MENU_DEF_SELECT, 0,
};

const MENU_DEFINITION SituationPauseMenuEntry = {
    nullptr, u"SituationPauseMenuEntry", kPauseEvents, Menu_StandardHandler, 0, nullptr, 1, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, MENU_DEF_SELECT, 0,
};

// Fills every option that Situation_Build reads, including the one without a row. The quarter
// length must be settled first, as it caps the default game clock: a three-minute quarter gives
// 180 seconds, a twelve-minute one 300.
void Situation_SetDefaults()
{
    struct DEFAULT {
        uint32_t offset;
        int32_t value;
    } const words[] = {
        {SituationPossession, 2},      {SituationValue12C, 2},       {SituationHomeScore, 0},
        {SituationAwayScore, 0},      {SituationHomeTimeoutsA, 6}, {SituationAwayTimeoutsA, 6},
        {SituationHomeTimeoutsB, 1}, {SituationAwayTimeoutsB, 1}, {SituationHomeCount3, 0},
        {SituationAwayCount3, 0},     {SituationPeriod, 1},
    };
    for (const DEFAULT& d : words) TeamSelectOptions_SetWord(d.offset, d.value);
    // Five minutes, or the whole of a shorter period.
    const float period = static_cast<float>(PeriodSeconds());
    TeamSelectOptions_SetFloat(SituationGameClock, kClockDefault < period ? kClockDefault : period);
    TeamSelectOptions_SetFloat(SituationShotClock, kShotClockMost);
}

// Steps by one second at 24 or below and by five above, judged on the value before the step. So 24
// goes up to 25 and then 30, but 25 goes down to 20. Passing an end wraps: with a five-minute
// period, 300 up gives 5 and 5 down gives 300.
float Situation_StepGameClock(float seconds, int32_t up)
{
    const float step = seconds <= 24.0f ? 1.0f : 5.0f;
    const float most = static_cast<float>(PeriodSeconds());
    if (up) {
        const float v = seconds + step;
        return v > most ? kClockLeast : v;
    }
    const float v = seconds - step;
    return v < kClockLeast ? most : v;
}

// Runs 1 to 24 in single seconds and wraps: 24 up gives 1, and 1 down gives 24.
float Situation_StepShotClock(float seconds, int32_t up)
{
    if (up) return seconds + 1.0f > kShotClockMost ? 1.0f : seconds + 1.0f;
    return seconds - 1.0f < 1.0f ? kShotClockMost : seconds - 1.0f;
}

// Takes a snapshot of the options through the same clamped readers the menu shows, so the record
// agrees with what the rows display.
SITUATION_RECORD Situation_Build()
{
    SITUATION_RECORD r{};
    r.homeScore = RowValue(kRows[0]);
    r.awayScore = RowValue(kRows[1]);
    r.possession = RowValue(kRows[2]);
    // This word has no row and no clamp; it is passed on as stored, and Situation_SetDefaults puts
    // 2 there.
    r.restartSpot = TeamSelectOptions_Word(SituationValue12C);
    // The table alternates home and away, so the home pair is rows 3 and 5 and the away pair rows
    // 4 and 6.
    r.homeTimeoutsA = RowValue(kRows[3]);
    r.homeTimeoutsB = RowValue(kRows[5]);
    r.awayTimeoutsA = RowValue(kRows[4]);
    r.awayTimeoutsB = RowValue(kRows[6]);
    r.homeCount3 = RowValue(kRows[7]);
    r.awayCount3 = RowValue(kRows[8]);
    r.period = RowValue(kRows[9]);
    r.gameClock = GameClock();
    r.shotClock = ShotClock();
    return r;
}

// Needs a started game, since it overwrites the state of the running one. The options are only
// read, so it can be repeated with the same result.
void Situation_Apply()
{
    const SITUATION_RECORD r = Situation_Build();
    GameState_ApplySituation(&r);
    // The director's timers count from the chosen moment, not from the tip-off they were set for,
    // and the ball events' marks (last stop, steal, inbound, air touch) are of no earlier play.
    GameTimers_Reset(GAME_TIMER_RESET_FULL);
    EVT_Init();
}

// Replays the chosen situation from the pause menu. The order matters: the old game is unloaded
// and a new one started before the situation is applied, as a fresh start would otherwise replace
// the applied scores and clocks.
void Situation_Restart(MENU_CONTROLLER* controller)
{
    Game_Unload();
    Game_Start(0, nullptr);
    ScreenFade_FromBlack(1.0f);
    // Held as a pause holds them, and let go by the pause's end: the game runs on after the pop.
    OverlayScene_PushHold();
    Game_PauseOnce();
    Situation_Apply();
    Pause_End(controller);
    Menu_PopTo(controller, &Game_Menu);
}
