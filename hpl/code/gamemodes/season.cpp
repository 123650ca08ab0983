/*
 * Walks the league date forward in steps to a target, settling scheduled games and calendar events
 * in time order. Season_SimulateLoop picks the earliest of the next midnight, game and event, and
 * hands a game to Season_PlayOrSimGame, which simulates it or asks the user through
 * Season_AskPlayOrSim. A game the user plays or watches is only set up here and its screen pushed;
 * 0 then travels back up and ends the loop with the game still open. The playoff screens enter
 * through Schedule_AdvanceFromMenu, which runs the same loop without questions once a choice is
 * made. The loop state, the schedule's cursor and its sim-all and menu-advance flags are shared by
 * these paths.
 */
#include "common/code/menus/messagebar.h"
#include "hpl/code/gamemodes/season.h"
#include "common/code/roster/seasonqueries.h"

#include <cstring>

#include "hpl/code/gamemodes/sim.h"
#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/popup.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "common/code/gamemodes/gamesettings.h"
#include "hpl/code/game/game.h"
#include "hpl/code/gamemodes/seasonresult.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/seasontexts.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/menus/gametrackmenu.h"
#include "hpl/code/menus/hpldotcom.h"
#include "hpl/code/menus/teamselect.h"
#include "basketball/code/ai/drillchal.h"

namespace {

// One instance serves all runs, so a loop must not be started from inside another: the inner one
// would clear the outer one's busy mark and stop request.
struct SEASON_LOOP {
    // 1 from the start of a run until Finish; a run with target 0 returns before setting it.
    int32_t busy;
    // Cleared when a loop starts and read after each step, so a request made before the run is
    // lost and one made during it lets the current step complete.
    int32_t stopRequest;
    // Pause before each game in units of SEASON_FRAMES_PER_DELAY_STEP frames: 3 shows the
    // simulating message for 30 frames.
    int32_t stepDelay;
    int32_t stepFrames;
};

SEASON_LOOP g_loop;

// The option words a mode's rules touch, by their offsets in the options block.
constexpr uint32_t kRuleWords[] = {
    OPTION_DIFFICULTY, OPTION_INJURIES, OPTION_FATIGUE, OPTION_GAME_SPEED, OPTION_TEAM_SELECT_SLIDER,
    380, 384, 388,
    408, 412, 416, 420, 424, 428, 432, 436, 440, 444, 448, 452, 456, 460, 464, 468, 472, 476, 480, 488,
    696, 700, 704, 708, 736,
};
constexpr int32_t kRuleWordCount = int32_t(sizeof(kRuleWords) / sizeof(kRuleWords[0]));
// Adding or dropping a rule word must change this number too; the backup array takes its size from
// the same count.
static_assert(kRuleWordCount == 33);
// Entry i holds the word at kRuleWords[i]. There is one set only: a second backup overwrites the
// first, and a restore needs a backup before it because the array starts out as zeros.
uint32_t g_ruleBackup[kRuleWordCount];

// Two kinds of number share this enum: OPTION_USER_SLOTS is a byte offset for OptionWord, while
// the SETTING values are the setting numbers passed to Franchise_GetSetting.
enum : uint32_t {
    OPTION_USER_SLOTS = 112,
    FRANCHISE_USER_SLOTS = 8,
    SETTING_AUTO_LINEUP = 0,
    SETTING_AUTO_TRADES = 3,
};

// The offset counts bytes, not words. The options block is addressed as bytes, so the word is
// copied out rather than read through a cast pointer, which keeps alignment and aliasing rules out
// of play.
int32_t OptionWord(uint32_t offset)
{
    int32_t v;
    std::memcpy(&v, GameSettings_GetOptions() + offset, 4);
    return v;
}

// Each return after busy is set has to go through here; a plain return would leave
// Season_IsSimulating reporting 1 after the run ended.
int32_t Finish(int32_t result)
{
    g_loop.busy = 0;
    return result;
}

// Tests the home index alone, 30 or 31, and knows nothing of the mode; Season_PlayOrSimGame adds
// the franchise condition itself.
bool IsAllStarGame(const SCHEDULE_GAME* g) { return g->home == SEASON_ALL_STAR_FIRST || g->home == SEASON_ALL_STAR_FIRST + 1; }

bool IsUserGame(const SCHEDULE_GAME* g)
{
    return GameMode_IsUserTeam(ScheduleGame_GetHomeTeam(g)) || GameMode_IsUserTeam(ScheduleGame_GetAwayTeam(g));
}

bool IsMarked(const SCHEDULE_GAME* g) { return (g->flags & SCHEDULE_FLAG_MARKED) != 0; }

// A team index that names no team of the league (a save or an online league may hold any value).
bool NamesNoTeam(int32_t index) { return index >= LEAGUE_TEAM_SLOTS || GameMode_GetTeam(index) == nullptr; }

// Resets the prompt flags from each user's franchise settings, as every new run of days does.
void PreparePrompts()
{
    // Outside franchise mode only slot 0 gets its pre-game prompt; the trade prompts are left as
    // they were.
    if (GameMode_GetType() != LEAGUE_MODE_FRANCHISE) {
        Franchise_SetPreGamePrompt(0, 1);
        return;
    }
    for (int32_t slot = 0; slot < int32_t(FRANCHISE_USER_SLOTS); ++slot) {
        if (Franchise_GetUserSlotTeam(slot) == nullptr) continue;
        // The settings are "automatic" switches and the flags are "ask" switches, so the value is
        // inverted: automatic line-up 0 gives prompt 1, any other value gives 0. A slot without a
        // team was passed over above and keeps its old flags.
        Franchise_SetPreGamePrompt(slot, Franchise_GetSetting(SETTING_AUTO_LINEUP, slot) == 0 ? 1 : 0);
        Franchise_SetTradeOfferPrompt(slot, Franchise_GetSetting(SETTING_AUTO_TRADES, slot) == 0 ? 1 : 0);
    }
}

// A held secondary button on any slot the controller listens to cancels the run; the press is
// consumed so it does not reach the screen below. A press a reader already took (the back that
// closed a popup the run showed, still down) is not a cancel: only a new press is.
bool CancelHeld(MENU_CONTROLLER* menu)
{
    const MENU_INPUT_FILTER filter = Menu_GetInputFilter(menu);
    const uint32_t secondary = Menu_GetSecondaryButtonMask();
    for (int32_t slot = 0; slot < SEASON_INPUT_SLOTS; ++slot) {
        // Without a filter all 14 slots count; with one, a slot for which it returns 0 cannot
        // cancel.
        if (filter != nullptr && filter(menu, 0, slot) == 0) continue;
        // With held bits 110, consumed bits 010 and a secondary mask of 010, the result is 0 and
        // the slot is passed over; the same press not yet consumed leaves 010 and cancels.
        if ((InputSync_GetHeldButtons(slot, 0) & ~InputSync_GetConsumedButtons(slot, 0) & secondary) == 0) continue;
        // Takes all buttons of this slot, not just the secondary one; slots after it are not
        // looked at.
        InputSync_ConsumeButtons(slot, 0, 0xFFFFFFFFu);
        return true;
    }
    return false;
}

// Simulates a game nobody plays. A game the simulation cannot settle (a side that cannot field
// five) is marked skipped: left unplayed, it would be the next game for ever.
int32_t Simulate(SCHEDULE_GAME* entry, MENU_CONTROLLER* menu)
{
    if (entry == nullptr) return 0;
    // The final flag is tested as well as the result, so a game that already has a final score is
    // never marked skipped.
    if (Sim_SimulateScheduledGame(entry, menu) == 0 && (entry->flags & SCHEDULE_FLAG_FINAL) == 0)
        entry->flags |= SCHEDULE_FLAG_SKIPPED;
    // A skipped game also reports 1: the caller may then move the cursor past it and the run goes
    // on. Only a null entry gives 0.
    return 1;
}

// These values index kLists in OptionList, so both must keep the same order; LIST_NONE is the
// number of lists and yields a null list.
enum : int32_t { LIST_A, LIST_B, LIST_C, LIST_D, LIST_E, LIST_F, LIST_NONE };

// The arrays are static because the popup is given a bare pointer to them. No count goes with it;
// each list closes with an entry of value 0, which a new list needs as well.
const POPUP_OPTION* OptionList(int32_t list)
{
    static const POPUP_OPTION kA[] = {{TEXT_HANDLE(SEASON_TEXT_PLAY), SEASON_OPTION_PLAY},
                                      {TEXT_HANDLE(SEASON_TEXT_SIMULATE), SEASON_OPTION_SIMULATE},
                                      {TEXT_HANDLE(SEASON_TEXT_WATCH), SEASON_OPTION_WATCH},
                                      {TEXT_HANDLE(SEASON_TEXT_CANCEL), SEASON_OPTION_CANCEL},
                                      {TEXT_HANDLE(), 0}};
    static const POPUP_OPTION kB[] = {{TEXT_HANDLE(SEASON_TEXT_PLAY), SEASON_OPTION_PLAY},
                                      {TEXT_HANDLE(SEASON_TEXT_SIMULATE), SEASON_OPTION_SIMULATE},
                                      {TEXT_HANDLE(SEASON_TEXT_WATCH), SEASON_OPTION_WATCH},
                                      {TEXT_HANDLE(SEASON_TEXT_SIMULATE_ALL), SEASON_OPTION_SIMULATE_ALL},
                                      {TEXT_HANDLE(SEASON_TEXT_CANCEL), SEASON_OPTION_CANCEL},
                                      {TEXT_HANDLE(), 0}};
    static const POPUP_OPTION kC[] = {{TEXT_HANDLE(SEASON_TEXT_PLAY), SEASON_OPTION_PLAY},
                                      {TEXT_HANDLE(SEASON_TEXT_SIMULATE), SEASON_OPTION_SIMULATE},
                                      {TEXT_HANDLE(SEASON_TEXT_WATCH), SEASON_OPTION_WATCH},
                                      {TEXT_HANDLE(SEASON_TEXT_ADVANCE_TO_ROUND), SEASON_OPTION_TO_ROUND},
                                      {TEXT_HANDLE(SEASON_TEXT_ADVANCE_THROUGH_ROUND), SEASON_OPTION_THROUGH_ROUND},
                                      {TEXT_HANDLE(SEASON_TEXT_CANCEL), SEASON_OPTION_CANCEL},
                                      {TEXT_HANDLE(), 0}};
    static const POPUP_OPTION kD[] = {{TEXT_HANDLE(SEASON_TEXT_PLAY), SEASON_OPTION_PLAY},
                                      {TEXT_HANDLE(SEASON_TEXT_SIMULATE), SEASON_OPTION_SIMULATE},
                                      {TEXT_HANDLE(SEASON_TEXT_WATCH), SEASON_OPTION_WATCH},
                                      {TEXT_HANDLE(SEASON_TEXT_ADVANCE_THROUGH_ROUND), SEASON_OPTION_THROUGH_ROUND},
                                      {TEXT_HANDLE(SEASON_TEXT_CANCEL), SEASON_OPTION_CANCEL},
                                      {TEXT_HANDLE(), 0}};
    static const POPUP_OPTION kE[] = {{TEXT_HANDLE(SEASON_TEXT_ADVANCE_TO_ROUND), SEASON_OPTION_TO_ROUND},
                                      {TEXT_HANDLE(SEASON_TEXT_ADVANCE_THROUGH_ROUND), SEASON_OPTION_THROUGH_ROUND},
                                      {TEXT_HANDLE(SEASON_TEXT_CANCEL), SEASON_OPTION_CANCEL},
                                      {TEXT_HANDLE(), 0}};
    static const POPUP_OPTION kF[] = {{TEXT_HANDLE(SEASON_TEXT_SIMULATE), SEASON_OPTION_SIMULATE},
                                      {TEXT_HANDLE(SEASON_TEXT_CANCEL), SEASON_OPTION_CANCEL},
                                      {TEXT_HANDLE(), 0}};
    static const POPUP_OPTION* const kLists[] = {kA, kB, kC, kD, kE, kF};
    static_assert(sizeof(kLists) / sizeof(kLists[0]) == LIST_NONE);
    return list >= 0 && list < LIST_NONE ? kLists[list] : nullptr;
}

// A side of the title: its format filled with the team's name and number.
TEXT_HANDLE SideText(uint32_t format, const TEAM_RECORD* team)
{
    // A missing team is still shown, as the no-team text with number 0.
    TEXT_HANDLE name = team != nullptr ? RosterTeam_GetNameText1(team) : TEXT_HANDLE(SEASON_TEXT_NO_TEAM);
    const int32_t number = team != nullptr ? team->teamNumber : 0;
    const TEXT_HANDLE source(format);
    // The arguments are built from the addresses of name and number, so name may be released only
    // after the formatting. The returned text belongs to the caller.
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&name), TextArg(&number)}};
    TEXT_HANDLE out;
    TextHandle_MakeFormatted(&out, &source, args);
    TextHandle_Release(&name);
    return out;
}

// Turns the popup's option value (100 and up) into a SEASON_CHOICE value; the two number ranges
// differ and must not be mixed. The side texts and the message are kept until the popup has been
// released.
int32_t ShowChoice(int32_t list, const SCHEDULE_GAME* entry, MENU_CONTROLLER* menu)
{
    TEXT_HANDLE home = SideText(SEASON_TEXT_HOME_SIDE, ScheduleGame_GetHomeTeam(entry));
    TEXT_HANDLE away = SideText(SEASON_TEXT_AWAY_SIDE, ScheduleGame_GetAwayTeam(entry));
    const TEXT_HANDLE format(SEASON_TEXT_ASK_FORMAT);
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&home), TextArg(&away)}};
    TEXT_HANDLE message;
    TextHandle_MakeFormatted(&message, &format, args);
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    const int32_t value = Popup_Show(&popup, message, OptionList(list), nullptr, menu, 1, Menu_GetPad(menu), nullptr, 0, 0);
    Popup_Release(&popup);
    TextHandle_Release(&message);
    TextHandle_Release(&home);
    TextHandle_Release(&away);
    switch (value) {
    case SEASON_OPTION_PLAY: return SEASON_CHOICE_PLAY;
    case SEASON_OPTION_SIMULATE: return SEASON_CHOICE_SIMULATE;
    case SEASON_OPTION_PLAY_OTHER: return SEASON_CHOICE_PLAY_OTHER;
    case SEASON_OPTION_SIMULATE_ALL:
        // From here on Season_AskPlayOrSim answers "simulate" without a popup in franchise and
        // playoffs modes, until a prepared run or a menu advance clears the flag.
        Schedule_SetSimAllFlag(1);
        return SEASON_CHOICE_SIMULATE;
    case SEASON_OPTION_WATCH: return SEASON_CHOICE_WATCH;
    case SEASON_OPTION_TO_ROUND: return SEASON_CHOICE_TO_ROUND;
    case SEASON_OPTION_THROUGH_ROUND: return SEASON_CHOICE_THROUGH_ROUND;
    default: return SEASON_CHOICE_CANCEL;  // cancel, and a popup closed without a choice
    }
}

// At round 0 the list leaves out "advance to round" and offers only "through"; any other round
// gets both.
int32_t RoundList(int32_t round) { return round != 0 ? LIST_C : LIST_D; }

// Starts the watched simulation of the entry on the game-track screen; whether it started.
bool StartWatched(SCHEDULE_GAME* entry, MENU_CONTROLLER* menu)
{
    // The screen is pushed only after the set-up succeeded, so a failed set-up leaves the menus
    // unchanged.
    if (Sim_SetUpInteractive(entry, menu) == 0) return false;
    Menu_Push(menu, &GameTrackMenu);
    return true;
}

// Simulates up to the entry before `index`; 1 when there is none or the run finished.
int32_t SimulateUpToBefore(int32_t index, MENU_CONTROLLER* menu)
{
    // The target is the previous entry's date and the loop includes its target, so that game is
    // settled too.
    const SCHEDULE_GAME* before = Schedule_GetGameByIndex(index - 1);
    return before != nullptr ? Season_SimulateToDateNoAsk(before->date, menu, 1) : 1;
}

// Settles games until the next one would fall at or after the start of `round`. Rounds above 3
// have no start date: going through round 3 arrives here as 4 and runs until no unplayed game is
// left.
int32_t AdvanceWithRound(int32_t round, SEASON_STEP_CALLBACK step, MENU_CONTROLLER* menu)
{
    const PACKED_DATE roundStart = round <= 3 ? Bracket_GetRoundStartDate(round) : 0;
    int32_t prepare = 1;
    // Each pass settles the next game and the events before it: the callback runs once per game.
    for (;;) {
        const PACKED_DATE next = Schedule_GetNextUnplayedDate();
        if (next == 0) break;
        if (round <= 3 && !(next < roundStart)) break;
        const int32_t cursor = Schedule_GetCursor();
        // Only the first pass prepares. Preparing on each pass would wipe stop requests and reset
        // the prompt flags after every game.
        if (Season_SimulateToDateNoAsk(next, menu, prepare) == 0) return 0;
        prepare = 0;
        if (step != nullptr) step(menu);
        // A game that nothing could settle leaves the walk, not the program, stuck.
        if (Schedule_GetNextUnplayedDate() == next && Schedule_GetCursor() == cursor) return 0;
    }
    return 1;
}

// The question is put about the next marked game, else the game at the round's start date, else
// the next unplayed game; with none of these there is nothing to advance to.
int32_t AdvanceFromMenu(int32_t round, SEASON_STEP_CALLBACK step, MENU_CONTROLLER* menu)
{
    SCHEDULE_GAME* entry = Schedule_FindNextMarkedGame(Schedule_GetNextUnplayedDate(), nullptr);
    if (entry == nullptr) entry = Schedule_FindGame(Bracket_GetRoundStartDate(round));
    if (entry == nullptr) entry = Schedule_FindGame(Schedule_GetNextUnplayedDate());
    if (entry == nullptr) return 0;
    // Must come before the question: a sim-all flag left from an earlier run would answer it
    // without a popup. The menu-advance flag then selects the lists that have the round options.
    Schedule_ClearSimAllFlag();
    Schedule_SetMenuAdvanceFlag(1);
    const int32_t choice = Season_AskPlayOrSim(round, entry, menu);
    const int32_t index = Schedule_FindGameIndex(entry->date);
    switch (choice) {
    case SEASON_CHOICE_PLAY:
        // The days before the chosen game are settled first; if that run is cancelled or stopped,
        // the game is not started.
        if (SimulateUpToBefore(index, menu) == 0) return 0;
        Season_SetCurrentDate(entry->date);
        if (Franchise_GetSimStopRequest() != 0) return 0;
        return Season_StartUserGame(entry, menu);
    // The loop includes its target, so this run settles the entry itself as well.
    case SEASON_CHOICE_SIMULATE: return Season_SimulateToDateNoAsk(entry->date, menu, 1);
    case SEASON_CHOICE_WATCH:
        if (SimulateUpToBefore(index, menu) == 0) return 0;
        Schedule_SetCurrentGame(entry);
        Season_SetCurrentDate(entry->date);
        if (Franchise_GetSimStopRequest() == 0) StartWatched(entry, menu);
        Season_SetCurrentDate(entry->date);
        return 0;
    case SEASON_CHOICE_TO_ROUND: return AdvanceWithRound(round, step, menu);
    // "Through" a round is "up to" the following one: for round 2 the run ends before the first
    // game of round 3.
    case SEASON_CHOICE_THROUGH_ROUND: return AdvanceWithRound(round + 1, step, menu);
    default: return 0;
    }
}

}  // namespace

// ---- The current date ----

PACKED_DATE Season_GetCurrentDate() { return GameMode_GetCurrentDate(); }
void Season_SetCurrentDate(PACKED_DATE date) { GameMode_SetCurrentDate(date); }

PACKED_DATE Season_SetDefaultStartDate()
{
    // Months count from 0 here, so 9 is October.
    const PACKED_DATE start = Date_Make(2008, 9, 27, 0, 0);
    Season_SetCurrentDate(start);
    return start;
}

// ---- The day loop ----

int32_t Season_SimulateLoop(PACKED_DATE target, MENU_CONTROLLER* menu, int32_t ask, int32_t prepare)
{
    // Date 0 means "no date": the run counts as complete, and neither the loop state nor the
    // prompts are touched.
    if (target == 0) return 1;
    g_loop.busy = 1;
    PACKED_DATE nextGame = Schedule_GetNextUnplayedDate();
    PACKED_DATE nextEvent = Calendar_GetNextEventDate();
    PACKED_DATE nextDay = Date_NextDay(Season_GetCurrentDate());
    // A caller that continues a run passes 0 to keep the sim-all flag, the prompts and a pending
    // franchise stop request.
    if (prepare != 0) {
        Franchise_SetSimStopRequest(0);
        Schedule_ClearSimAllFlag();
        PreparePrompts();
    }
    g_loop.stopRequest = 0;
    // The target is inclusive and a date of 0 means there is none. The loop goes on while a game
    // or an event lies at or before the target, so empty days at the end are not walked one by
    // one.
    while ((nextGame != 0 && nextGame <= target) || (nextEvent != 0 && nextEvent <= target)) {
        if (CancelHeld(menu)) return Finish(0);
        // Without a current date there is no next midnight: the loop goes straight to the next step.
        if (nextDay != 0 && (nextGame == 0 || nextDay < nextGame) && (nextEvent == 0 || nextDay < nextEvent)) {
            // Midnight is taken only when strictly earlier than both others. From the 27th with a
            // game on the evening of the 30th, the date passes the 28th, 29th and 30th at midnight
            // and then the game; an event at exactly midnight takes that step's place.
            Season_SetCurrentDate(nextDay);
        } else if (nextGame != 0 && (nextEvent == 0 || nextGame < nextEvent)) {
            // The date is moved before the game is handled, so a game that stops the loop leaves
            // the date standing at it.
            Season_SetCurrentDate(nextGame);
            for (int32_t k = 0; k < g_loop.stepDelay * SEASON_FRAMES_PER_DELAY_STEP; ++k)
                MessageBar_ShowFrame(TEXT_HANDLE(SEASON_TEXT_SIMULATING), menu, 0);
            g_loop.stepFrames = 0;
            if (Season_PlayOrSimGame(menu, nextGame, ask) == 0) return Finish(0);
            MessageBar_ShowFrame(TEXT_HANDLE(SEASON_TEXT_GAME_SETTLED), menu, 0);
        } else {
            // Ties go to the event: it runs before a game at the same date.
            Season_SetCurrentDate(nextEvent);
            if (Calendar_ProcessDay(nextEvent, menu) == 0) return Finish(0);
        }
        // A franchise stop ends the run with 0, as a cancel does, while g_loop.stopRequest ends it
        // with 1. This one is tested first and wins if both are set.
        if (Franchise_GetSimStopRequest() != 0) return Finish(0);
        // All three are read anew, since the step just taken may have changed the schedule, the
        // calendar or the date.
        nextGame = Schedule_GetNextUnplayedDate();
        nextEvent = Calendar_GetNextEventDate();
        nextDay = Date_NextDay(Season_GetCurrentDate());
        if (g_loop.stopRequest != 0) return Finish(1);
    }
    // Reached only when nothing is left up to the target: with the last game on the 3rd and a
    // target of the 5th, the date jumps straight to the 5th. The early exits above leave the date
    // where the last step put it.
    Season_SetCurrentDate(target);
    return Finish(1);
}

int32_t Season_SimulateToDate(PACKED_DATE target, MENU_CONTROLLER* menu, int32_t prepare)
{
    return Season_SimulateLoop(target, menu, 1, prepare);
}

int32_t Season_SimulateToDateNoAsk(PACKED_DATE target, MENU_CONTROLLER* menu, int32_t prepare)
{
    return Season_SimulateLoop(target, menu, 0, prepare);
}

int32_t Season_PlayOrSimGame(MENU_CONTROLLER* menu, PACKED_DATE date, int32_t ask)
{
    const int32_t index = Schedule_FindGameIndex(date);
    SCHEDULE_GAME* entry = Schedule_GetGameByIndex(index);
    if (entry == nullptr) return 0;
    if ((entry->flags & SCHEDULE_FLAG_FINAL) != 0) return 1;
    // Must precede NamesNoTeam, which does not test for negative indices. Such an entry stops the
    // loop and is not marked skipped, so it can still be played once both sides are filled in.
    if (entry->home < 0 || entry->away < 0) return 0;
    if (NamesNoTeam(entry->home) || NamesNoTeam(entry->away)) {
        // No team to load: the entry cannot be played or simulated, and is passed over.
        entry->flags |= SCHEDULE_FLAG_SKIPPED;
    } else {
        const bool allStar = GameMode_GetType() == LEAGUE_MODE_FRANCHISE && IsAllStarGame(entry);
        TEAM_RECORD* stars[2] = {GameMode_GetTeam(SEASON_ALL_STAR_FIRST), GameMode_GetTeam(SEASON_ALL_STAR_FIRST + 1)};
        if (allStar) {
            AllStar_SetupTeam(stars[0], 1, 1);
            AllStar_SetupTeam(stars[1], 0, 1);
            // The franchise's all-star break is on from here, also for a game that comes without
            // the calendar's naming step before it (a franchise saved before that step ran).
            Franchise_GetState()->allStar |= 1;
        }
        if (ask != 0) {
            if (Season_SettleWithChoice(entry, menu) == 0) {
                // Not settled now: the all-star players go back to their own minutes meanwhile.
                if (allStar) AllStar_RestoreMinutes(stars[0], stars[1]);
                // Leaves before the cursor moves, so the same game comes up again on the next run.
                return 0;
            }
        } else {
            Simulate(entry, menu);
        }
    }
    Season_SetCurrentDate(entry->date);
    // The cursor moves only if it stood on this entry: 41 becomes 42. A game settled further along
    // leaves it alone, so the entries in between are not passed over.
    if (index == Schedule_GetCursor()) Schedule_SetCursor(index + 1);
    return 1;
}

// Picks the option list from the mode, the sim-all and menu-advance flags and whose game it is, or
// answers at once where no question is due. Tournament mode looks at neither flag and always asks;
// a game without a user team offers only simulate and cancel there.
int32_t Season_AskPlayOrSim(int32_t round, SCHEDULE_GAME* entry, MENU_CONTROLLER* menu)
{
    if (entry == nullptr) return SEASON_CHOICE_CANCEL;
    const bool simAll = Schedule_GetSimAllFlag() != 0;
    const bool advancing = Schedule_GetMenuAdvanceFlag() != 0;
    const bool user = IsUserGame(entry);
    const bool marked = IsMarked(entry);
    int32_t list = LIST_NONE;
    switch (GameMode_GetType()) {
    case LEAGUE_MODE_TOURNAMENT: list = user ? LIST_A : LIST_F; break;
    case LEAGUE_MODE_FRANCHISE:
        if (simAll) return SEASON_CHOICE_SIMULATE;
        if (advancing) {
            // Franchise mode offers play, simulate and watch for a marked game or a user's game,
            // whereas playoffs mode below goes by the mark alone. Other games get just the round
            // options.
            list = marked || user ? RoundList(round) : LIST_E;
        } else if (user || marked || IsAllStarGame(entry)) {
            TEAM_RECORD* home = ScheduleGame_GetHomeTeam(entry);
            // The away team becomes active whenever the home side is not a user's, also in an
            // all-star or marked game where neither side is.
            Franchise_SetActiveTeam(GameMode_IsUserTeam(home) ? home : ScheduleGame_GetAwayTeam(entry));
            list = LIST_B;
        } else {
            return SEASON_CHOICE_SIMULATE;
        }
        break;
    case LEAGUE_MODE_PLAYOFFS:
        if (simAll) return SEASON_CHOICE_SIMULATE;
        if (advancing)
            list = marked ? RoundList(round) : LIST_E;
        else if (marked)
            list = LIST_A;
        else
            return SEASON_CHOICE_SIMULATE;
        break;
    default: return SEASON_CHOICE_CANCEL;  // no popup: modes 0, 3 and the online league
    }
    return ShowChoice(list, entry, menu);
}

int32_t Season_SettleWithChoice(SCHEDULE_GAME* entry, MENU_CONTROLLER* menu)
{
    // No round applies in the day loop, hence -1; the round matters only while the menu-advance
    // flag is set.
    switch (Season_AskPlayOrSim(-1, entry, menu)) {
    case SEASON_CHOICE_PLAY:
    case SEASON_CHOICE_PLAY_OTHER: return Season_StartUserGame(entry, menu);
    case SEASON_CHOICE_SIMULATE: return Simulate(entry, menu);
    case SEASON_CHOICE_WATCH:
        Schedule_SetCurrentGame(entry);
        // A watched game runs on the pushed screen, not here, so the result is 0 and the loop ends
        // with the game still open.
        if (StartWatched(entry, menu)) Season_RequestStop();
        return 0;
    default: return 0;
    }
}

// Always returns 0, also on success: the game has yet to be played, and 0 makes a calling day loop
// stop at its date.
int32_t Season_StartUserGame(SCHEDULE_GAME* entry, MENU_CONTROLLER* menu)
{
    if (entry == nullptr) return 0;
    TEAM_RECORD* home = ScheduleGame_GetHomeTeam(entry);
    TEAM_RECORD* away = ScheduleGame_GetAwayTeam(entry);
    GameSettings_SetDefaultHomeTeam(home);
    GameSettings_SetDefaultAwayTeam(away);
    GameSettings_SetHomeTeam(home);
    GameSettings_SetAwayTeam(away);
    if (home != nullptr) GameSettings_SetArena(home->arena);
    Schedule_SetCurrentGame(entry);
    if (GameMode_GetType() == LEAGUE_MODE_FRANCHISE) {
        Game_SetReturnMenu(&FranchiseMenu_HPLdotcom);
        Menu_Push(menu, &TeamSelectMenu_FranchiseMenu);
    } else {
        // The top menu has to be read before the push; afterwards it would be the team select
        // itself.
        Game_SetReturnMenu(Menu_GetTop(menu));
        Menu_Push(menu, &TeamSelectMenu_TournamentMenu);
    }
    return 0;
}

// Wraps AdvanceFromMenu so that the flag is cleared on each of its many return paths. Left set, it
// would make the day loop's next question offer the round options.
int32_t Schedule_AdvanceFromMenu(int32_t round, SEASON_STEP_CALLBACK step, MENU_CONTROLLER* menu)
{
    const int32_t result = AdvanceFromMenu(round, step, menu);
    Schedule_SetMenuAdvanceFlag(0);
    return result;
}

// ---- Loop state and season-wide values ----

int32_t Season_RequestStop()
{
    g_loop.stopRequest = 1;
    return 1;
}

int32_t Season_IsSimulating() { return g_loop.busy; }
// Negative counts become 0, which means no pause.
void Season_SetStepDelay(int32_t count) { g_loop.stepDelay = count > 0 ? count : 0; }
int32_t Season_GetStepDelay() { return g_loop.stepDelay; }
void Season_ResetLoop() { std::memset(&g_loop, 0, sizeof g_loop); }

int32_t Season_IsGameType8() { return OptionWord(OPTION_GAME_TYPE) == 8 ? 1 : 0; }

int32_t Season_IsNonSeasonGame()
{
    if (GameMode_GetType() != LEAGUE_MODE_FRANCHISE) return 0;
    // The conditional applies to the whole chain of ORs, so any one of the three conditions gives
    // 1.
    return GameSettings_GetRecord()->nonSeasonGame != 0 || Season_IsGameType8() != 0 || DrillChal_IsActive() != 0 ? 1 : 0;
}

void Season_BackupGameRules()
{
    const uint8_t* options = GameSettings_GetOptions();
    for (int32_t i = 0; i < kRuleWordCount; ++i) std::memcpy(&g_ruleBackup[i], options + kRuleWords[i], 4);
}

void Season_RestoreGameRules()
{
    uint8_t* options = GameSettings_GetOptions();
    for (int32_t i = 0; i < kRuleWordCount; ++i) std::memcpy(options + kRuleWords[i], &g_ruleBackup[i], 4);
    // Comes after the copy because the refresh has to work from the restored words.
    GameSettings_RefreshShotClock();
}

int32_t Season_GetGameCount()
{
    // A length outside the three presets (a damaged save) plays the full season rather than none.
    switch (GameSettings_GetRecord()->seasonLength) {
    case 0: return 29;
    case 1: return 58;
    default: return 82;
    }
}

int32_t Season_GetTeamCountWithoutAllStars()
{
    const int32_t count = GameMode_GetTeamCount();
    // A full league includes the two all-star teams at indices 30 and 31, so 30 is returned for
    // it; a smaller league has its count returned unchanged.
    return count == LEAGUE_TEAM_SLOTS ? SEASON_ALL_STAR_FIRST : count;
}

int32_t Season_LoadModeResources()
{
    const int32_t mode = GameMode_GetType();
    if (mode == LEAGUE_MODE_FRANCHISE) Franchise_LoadDeskResources(0);
    return mode;
}

// Called without a mode test, unlike the loading, so it also runs when nothing was loaded by
// Season_LoadModeResources.
void Season_UnloadModeResources() { Franchise_UnloadDeskResources(); }

int32_t Season_IsOffseason()
{
    const int32_t phase = GameMode_GetPhase();
    return phase >= 1 && phase <= 10 ? 1 : 0;
}

void Season_MarkDirtyAfterGame()
{
    // With a user-slots word of 0 the game leaves the progress unmarked in every mode.
    if (OptionWord(OPTION_USER_SLOTS) == 0) return;
    switch (GameMode_GetType()) {
    case LEAGUE_MODE_TOURNAMENT:
    case LEAGUE_MODE_PLAYOFFS: GameMode_SetDirty(1); break;
    case LEAGUE_MODE_FRANCHISE:
        // Franchise games count in these two phases only; a game in any other phase does not mark
        // the franchise as changed.
        if (GameMode_GetPhase() == LEAGUE_PHASE_REGULAR_SEASON || GameMode_GetPhase() == LEAGUE_PHASE_PLAYOFFS) GameMode_SetDirty(1);
        break;
    default: break;
    }
}

TEXT_HANDLE GameMode_GetFocusTeamNameText()
{
    const TEAM_RECORD* focus = GameMode_GetState()->focusTeam;
    return focus != nullptr ? RosterTeam_GetNameText1(focus) : TEXT_HANDLE(SEASON_TEXT_NO_TEAM);
}

// Also runs during static initialisation, before main, so it should do no more than store function
// pointers and must not depend on globals of other modules being set up.
void Season_InstallSeasonQueries()
{
    SEASON_QUERIES* s = SeasonQuery_Get();
    s->currentDate = Season_GetCurrentDate;
    s->gameCount = Season_GetGameCount;
    s->loadModeResources = Season_LoadModeResources;
    s->markDirtyAfterGame = Season_MarkDirtyAfterGame;
    s->commitPlayedGame = Season_CommitPlayedGame;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kSeasonQueries = (Season_InstallSeasonQueries(), true);

}  // namespace
