/*
 * Plays a simulated game forward on screen and turns the simulation's event log into a list of
 * play-by-play lines. Each frame counts down to the next simulation step, and a step that moves
 * the game rebuilds the lines and the portrait. Button handlers mostly set request flags in the
 * shared g_track, and the frame handler serves them when play may stop. Popups can instead run the
 * simulation to the end of the period or game in one go. A second screen swaps players by marking
 * two rows, and shares the same state.
 */
#include "hpl/code/menus/gametrackmenu.h"
#include "common/code/shell/gamequeries.h"

#include "hpl/code/gamemodes/sim.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/messagebar.h"
#include "common/code/roster/rostertext.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/standardpage.h"
#include "common/code/roster/rosterrecords.h"

namespace {

// Three separate sets of numbers: EVENT values are compared with a log entry's outcome, LINE
// values become a line's type, and ANSWER values come back from the popups. Line type 0 is the
// break between periods.
enum : int32_t {
    EVENT_SHOT = 1,
    EVENT_TURNOVER = 2,
    EVENT_FOUL = 3,
    EVENT_INJURY = 4,
    EVENT_TIMEOUT = 5,
    EVENT_SUBSTITUTION = 6,
    EVENT_PERIOD_END = 7,
    // Shot kinds run 0 to 3, so made shots take types 1 to 4 and missed ones 5 to 8; kind 2 gives
    // 3 when made and 7 when missed.
    LINE_MADE = 1,       // + shot kind
    LINE_MISSED = 5,     // + shot kind
    LINE_REBOUND = 9,
    LINE_ASSIST = 10,
    LINE_BLOCK = 11,
    LINE_STEAL = 12,
    LINE_FOUL = 13,
    LINE_TURNOVER = 14,  // + 0, 1, 2 by the turnover kind less one
    LINE_LOST_BALL = 15,
    LINE_INJURY = 17,
    LINE_TIMEOUT = 18,
    LINE_SUBSTITUTION = 19,
    ANSWER_FINISH_GAME = 100,
    ANSWER_FINISH_PERIOD = 101,
    ANSWER_LEAVE = 103,
    ANSWER_CANCEL = 1,
};
enum : uint32_t {
    TEXT_FINISH_GAME = 0x2C6B19F5u,
    TEXT_FINISH_PERIOD = 0x91D3A4E7u,
    TEXT_CANCEL = 0xE42AAEEDu,
    TEXT_LEAVE = 0x5BE7C213u,
    TEXT_MENU_TITLE = 0x3A1E8D55u,
};

GAME_TRACK_STATE g_track;

// Counts from the oldest event kept: in a full log with logIndex 5, event 0 is slot 5, event 1 is
// slot 6 and the newest is slot 4. The caller keeps n below EventCount().
const SIM_LOG_ENTRY* Event(int32_t n)
{
    // The log wraps: once full, its oldest event is the one about to be written.
    const SIM_CONTEXT* c = Sim_GetContext();
    const int32_t first = c->logFull ? c->logIndex : 0;
    return &c->log[(first + n) % SIM_LOG_ENTRIES];
}

int32_t EventCount()
{
    const SIM_CONTEXT* c = Sim_GetContext();
    // The index is held within 0 and the log's size, so a loop over the count stays inside the
    // log.
    return c->logFull ? int32_t(SIM_LOG_ENTRIES) : (c->logIndex < 0 ? 0 : (c->logIndex > SIM_LOG_ENTRIES ? int32_t(SIM_LOG_ENTRIES) : c->logIndex));
}

// A line is appended while the buffer has room; an event whose lines do not all fit is counted
// as cut, so a log longer than the buffer never writes past it.
struct LINE_BUILDER {
    // Stamped on every line added; it rises by one after each period end, which groups the lines
    // by period.
    int32_t segment = 0;
    bool Add(int32_t type, PLAYER_RECORD* first, PLAYER_RECORD* second, TEAM_RECORD* team, float time)
    {
        if (g_track.lineCount >= GAME_TRACK_LINES) return false;
        g_track.lines[g_track.lineCount++] = GAME_TRACK_LINE{type, first, second, team, time, segment};
        return true;
    }
};

bool AddEvent(LINE_BUILDER& b, const SIM_LOG_ENTRY& e)
{
    const float t = e.clock;
    bool ok = true;
    auto add = [&](int32_t type, PLAYER_RECORD* first, PLAYER_RECORD* second, TEAM_RECORD* team) {
        // Add comes before "&& ok" so that it runs for each line, while one failure keeps the
        // result false for the whole event.
        ok = b.Add(type, first, second, team, t) && ok;
    };
    // An unknown kind falls back to 0. Left alone, a kind of 4 would turn a made shot into 1 + 4 =
    // 5, the first missed type.
    const int32_t kind = e.shotKind < 0 || e.shotKind > 3 ? 0 : e.shotKind;
    switch (e.outcome) {
    case EVENT_SHOT:
        switch (e.shotResult) {
        case SIM_RESULT_MADE:
        case SIM_RESULT_MADE_FOULED:
            add(LINE_MADE + kind, e.first, nullptr, e.offence);
            if (e.shotResult == SIM_RESULT_MADE_FOULED) add(LINE_FOUL, e.second, nullptr, e.defence);
            if (e.assist != nullptr) add(LINE_ASSIST, e.assist, nullptr, e.offence);
            break;
        case SIM_RESULT_MISSED:
            add(LINE_MISSED + kind, e.first, nullptr, e.offence);
            // A rebound with a team but no player still gets its line, with a null player; with
            // neither, no line is added.
            if (e.rebounder != nullptr || e.reboundTeam != nullptr) add(LINE_REBOUND, e.rebounder, nullptr, e.reboundTeam);
            break;
        case SIM_RESULT_FOULED_MISSED:
            add(LINE_MISSED + kind, e.first, nullptr, e.offence);
            add(LINE_FOUL, e.second, nullptr, e.defence);
            break;
        case SIM_RESULT_BLOCKED:
            add(LINE_MISSED + kind, e.first, nullptr, e.offence);
            add(LINE_BLOCK, e.second, nullptr, e.defence);
            add(LINE_REBOUND, e.rebounder, nullptr, e.reboundTeam);
            break;
        default: break;
        }
        break;
    case EVENT_TURNOVER:
        // A steal is tested before the range of kinds because it gives two lines, one for each
        // team. Kinds 1 to 3 otherwise map to types 14 to 16, and other kinds add nothing without
        // counting as cut.
        if (e.turnoverKind == SIM_TURNOVER_STEAL) {
            add(LINE_LOST_BALL, e.first, nullptr, e.offence);
            add(LINE_STEAL, e.second, nullptr, e.defence);
        } else if (e.turnoverKind >= 1 && e.turnoverKind <= 3) {
            add(LINE_TURNOVER + e.turnoverKind - 1, e.first, nullptr, e.offence);
        }
        break;
    case EVENT_FOUL: add(LINE_FOUL, e.second, nullptr, e.defence); break;
    case EVENT_INJURY: add(LINE_INJURY, e.first, nullptr, e.offence); break;
    case EVENT_TIMEOUT: add(LINE_TIMEOUT, nullptr, nullptr, e.offence); break;
    case EVENT_SUBSTITUTION: add(LINE_SUBSTITUTION, e.first, e.second, e.offence); break;
    case EVENT_PERIOD_END:
        // The break line still carries the number of the period it closes; the lines after it get
        // the next one.
        add(0, nullptr, nullptr, nullptr);
        ++b.segment;
        break;
    default: break;
    }
    return ok;
}

// Zero or less starts the list again; a positive value keeps the existing lines and adds events
// from that position, counted from the oldest one in the log.
int32_t Build(int32_t fromEvent)
{
    LINE_BUILDER b;
    if (fromEvent <= 0) {
        g_track.lineCount = 0;
        g_track.linesCut = 0;
        fromEvent = 0;
    } else {
        b.segment = g_track.lineCount > 0 ? g_track.lines[g_track.lineCount - 1].segment : 0;
        // Appending picks up the last line's segment. If that line is a period break of segment 1,
        // the new lines must start at 2, just as they would in a full build.
        if (g_track.lineCount > 0 && g_track.lines[g_track.lineCount - 1].type == 0) ++b.segment;
    }
    const int32_t n = EventCount();
    for (int32_t i = fromEvent; i < n; ++i)
        if (!AddEvent(b, *Event(i))) ++g_track.linesCut;
    return g_track.lineCount;
}

// Gives 1 when team 1 alone is the user's; both, neither or a missing team give 0.
int32_t UserSide()
{
    const TEAM_RECORD* t0 = Sim_GetTeam(0);
    const TEAM_RECORD* t1 = Sim_GetTeam(1);
    return t0 != nullptr && !GameMode_IsUserTeam(t0) && t1 != nullptr && GameMode_IsUserTeam(t1) ? 1 : 0;
}

bool AtStopPoint() { return Sim_IsReadyAndNewPeriod() != 0 || Sim_IsDoneAndReady() != 0; }

void Refresh()
{
    GameTrack_BuildPlayByPlay();
    // The portrait follows the newest line, so it becomes null after a timeout or a period break,
    // which carry no player. An empty list leaves it as it was.
    if (g_track.lineCount > 0) g_track.portraitPlayer = g_track.lines[g_track.lineCount - 1].first;
}

}  // namespace

GAME_TRACK_STATE* GameTrack_GetState() { return &g_track; }
int32_t GameTrack_IsActive() { return g_track.active; }

float GameTrack_StepDelay(float speed, int32_t playStopped)
{
    const float s = speed < 0.0f ? 0.0f : (speed > 1.0f ? 1.0f : speed);
    // At speed 0.5 a step takes 0.5 * 0.8 + 0.2 = 0.6, and a dead ball adds 0.5 * 0.2 + 0.6 = 0.7
    // for 1.3 in all. Even at full speed the delay is 0.2, or 0.8 with play stopped.
    float delay = (1.0f - s) * 0.8f + 0.2f;
    if (playStopped) delay += (1.0f - s) * 0.2f + 0.6f;
    return delay;
}

int32_t GameTrack_BuildPlayByPlay() { return Build(0); }
int32_t GameTrack_AppendPlayByPlay(int32_t fromEvent) { return Build(fromEvent < 0 ? 0 : fromEvent); }

void GameTrack_Enter(MENU_CONTROLLER*)
{
    g_track.active = 1;
    g_track.countdown = 1.0f;
    // The flag reads the other way round from its name: GameTrack_Frame steps the game while it is
    // 0 and waits while it is 1. The screen therefore opens waiting.
    g_track.running = 1;
    g_track.holdRequest = g_track.timeoutRequest = g_track.substitutionRequest = 0;
    g_track.viewMode = 1;
    g_track.teams[0] = Sim_GetTeam(0);
    g_track.teams[1] = Sim_GetTeam(1);
    g_track.userSide = UserSide();
    g_track.portraitPlayer = nullptr;
    GameTrack_BuildPlayByPlay();
    // GameTrack_FinishPeriod puts these two back as the automatic substitution and timeout
    // settings after its run.
    g_track.coachingA = g_track.coachingB = 1;
    g_track.speed = 0.5f;
    g_track.substitutionFocus = 0;
    for (int32_t& m : g_track.marked) m = 0;
}

int32_t GameTrack_Step()
{
    const int32_t before = Sim_GetLogIndex();
    const int32_t wasDone = Sim_IsDoneAndReady();
    Sim_Step(nullptr);
    // Progress is judged by comparing the log index and the finished state before and after, so a
    // step that logs nothing skips the rebuild.
    const bool advanced = Sim_GetLogIndex() != before || Sim_IsDoneAndReady() != wasDone;
    if (advanced) Refresh();
    return advanced ? 1 : 0;
}

void GameTrack_Frame(MENU_CONTROLLER* c, float dt)
{
    if (Sim_IsDoneAndReady()) return;
    const bool stopped = Sim_IsDeadBall() != 0;
    // A timeout can be granted on a dead ball or while the user's side has the ball; substitutions
    // and holds wait for a dead ball.
    const bool stop = (g_track.timeoutRequest && (stopped || Sim_GetOffence() == g_track.userSide)) ||
                      (g_track.substitutionRequest && stopped) || (g_track.holdRequest && stopped);
    if (stop) {
        // A granted stop uses up the hold and falls through to the requests below in the same
        // frame.
        g_track.holdRequest = 0;
        g_track.running = 1;
    } else if (g_track.running == 0) {
        g_track.countdown -= dt;
        if (g_track.countdown < 0.0f) {
            GameTrack_Step();
            // The delay starts afresh instead of carrying over the overshoot, so a long frame
            // still takes one step.
            g_track.countdown = GameTrack_StepDelay(g_track.speed, Sim_IsDeadBall());
            if (AtStopPoint()) g_track.running = 1;
        }
        // While play goes on, requests stay set for a later frame. The code below is reached on a
        // granted stop or when the game was already waiting.
        return;
    }
    if (g_track.timeoutRequest) {
        // Cleared before the call so that one press asks for one timeout.
        g_track.timeoutRequest = 0;
        Sim_CallTimeout(c, g_track.userSide, 1);
    }
    if (g_track.substitutionRequest) {
        g_track.substitutionRequest = 0;
        if (c != nullptr) Menu_Push(c, &GameTrackMenu_Substitutions);
    }
}

void GameTrack_FinishGame()
{
    // Stops early if a step returns 0 with the game unfinished; the guard bounds the loop in case
    // the end is never reached.
    for (int32_t guard = 0; guard < 100000 && !Sim_IsDoneAndReady(); ++guard)
        if (Sim_Step(nullptr) == 0 && !Sim_IsDoneAndReady()) break;
    Refresh();
}

void GameTrack_FinishPeriod()
{
    const int32_t side = g_track.userSide;
    // The user's side is handed to the simulation for the run, so that substitutions and timeouts
    // happen without the player. The coaching settings are put back afterwards.
    Sim_SetAutoSubstitutions(side, 1);
    Sim_SetAutoTimeouts(side, 1);
    const int32_t period = Sim_GetPeriod();
    for (int32_t guard = 0; guard < 100000 && !Sim_IsDoneAndReady(); ++guard) {
        // The step comes before the stop test; otherwise a call made at a stop point would end
        // without playing anything.
        Sim_Step(nullptr);
        if (Sim_GetPeriod() != period || AtStopPoint()) break;
    }
    Sim_SetAutoSubstitutions(side, g_track.coachingA);
    Sim_SetAutoTimeouts(side, g_track.coachingB);
    Refresh();
}

// ---- Substitutions ----

PLAYER_RECORD* GameTrack_LineupRow(int32_t row) { return Sim_GetPlayerByRank(g_track.userSide, row); }

void GameTrack_SelectRow(int32_t list, int32_t row)
{
    // List 0 covers the whole line-up by rank while list 1 holds just the players on court, so its
    // valid rows end sooner. Other rows are ignored.
    if (row < 0 || row >= GAME_TRACK_LINEUP_ROWS || (list == 1 && row >= SIM_ON_COURT)) return;
    // Choosing a marked row again takes the mark off, so a player is never paired with himself.
    if (g_track.marked[row]) {
        g_track.marked[row] = 0;
        return;
    }
    g_track.marked[row] = 1;
    int32_t marked[2], n = 0;
    // Scanning upwards puts the lower row in marked[0]. If just one of the two is a court place,
    // it is therefore that one.
    for (int32_t r = 0; r < GAME_TRACK_LINEUP_ROWS; ++r)
        if (g_track.marked[r] && n < 2) marked[n++] = r;
    if (n < 2) return;
    const int32_t side = g_track.userSide;
    auto player = [&](int32_t r) { return list == 0 ? Sim_GetPlayerByRank(side, r) : Sim_GetOnCourtPlayer(side, r); };
    PLAYER_RECORD* five[SIM_ON_COURT];
    bool empty[SIM_ON_COURT];
    for (int32_t k = 0; k < SIM_ON_COURT; ++k) {
        five[k] = player(k);
        empty[k] = k == marked[0] || k == marked[1];
    }
    // The first empty place takes the second marked player, the next the first.
    PLAYER_RECORD* takers[2] = {player(marked[1]), player(marked[0])};
    int32_t t = 0;
    for (int32_t k = 0; k < SIM_ON_COURT && t < 2; ++k)
        if (empty[k]) five[k] = takers[t++];
    Sim_SetLineup(side, five);
    for (int32_t& m : g_track.marked) m = 0;
}

// ---- Screens ----

namespace {

void Enter(MENU_CONTROLLER* c) { GameTrack_Enter(c); }
void Exit(MENU_CONTROLLER*) { g_track.active = 0; }
void Frame(MENU_CONTROLLER* c)
{
    // The portrait is set before the frame's step, so a player brought up by that step appears on
    // the next frame.
    Portrait_SetPlayer(0, g_track.portraitPlayer);
    GameTrack_Frame(c, Menu_GetFrameTime(c));
}
// Starting takes effect at once and drops an old hold; stopping only leaves a request, which
// GameTrack_Frame grants at the next dead ball.
void RunOrHold(MENU_CONTROLLER*)
{
    if (g_track.running) {
        g_track.running = 0;
        g_track.holdRequest = 0;
    } else {
        g_track.holdRequest = 1;
    }
}
void StepOnce(MENU_CONTROLLER*)
{
    // Play is released with a hold already asked for, so the game goes on to the next dead ball
    // and stops there. The zero countdown lets the following frame step again without a delay.
    g_track.running = 0;
    g_track.holdRequest = 1;
    GameTrack_Step();
    g_track.countdown = 0.0f;
}
void ViewUp(MENU_CONTROLLER*) { g_track.viewMode = (g_track.viewMode + 1) % 2; }
void SubstitutionRequest(MENU_CONTROLLER*) { g_track.substitutionRequest = 1; }
void TimeoutRequest(MENU_CONTROLLER*)
{
    // Between periods or after the game the press is ignored, so no request is left over for later
    // play.
    if (!AtStopPoint()) g_track.timeoutRequest = 1;
}

// The popup lives just for this call and is released before the caller acts on the answer. The
// option list must end with an empty entry.
int32_t Ask(MENU_CONTROLLER* c, const POPUP_OPTION* options)
{
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    const int32_t choice = Popup_Show(&popup, TEXT_HANDLE(TEXT_MENU_TITLE | 1u), options, nullptr, c, 1, Menu_GetPad(c), nullptr, 0, 0);
    Popup_Release(&popup);
    return choice;
}

void Activate(MENU_CONTROLLER* c)
{
    static const POPUP_OPTION kPlaying[] = {{TEXT_HANDLE(TEXT_FINISH_GAME | 1u), ANSWER_FINISH_GAME},
                                            {TEXT_HANDLE(TEXT_FINISH_PERIOD | 1u), ANSWER_FINISH_PERIOD},
                                            {TEXT_HANDLE(TEXT_CANCEL | 1u), ANSWER_CANCEL},
                                            {}};
    static const POPUP_OPTION kOver[] = {{TEXT_HANDLE(TEXT_LEAVE | 1u), ANSWER_LEAVE}, {}};
    // A finished game offers just leaving, and an unfinished one does not offer it. Cancel falls
    // to the default and changes nothing.
    switch (Ask(c, Sim_IsDoneAndReady() ? kOver : kPlaying)) {
    case ANSWER_FINISH_GAME: GameTrack_FinishGame(); break;
    case ANSWER_FINISH_PERIOD: GameTrack_FinishPeriod(); break;
    case ANSWER_LEAVE: Menu_Pop(c); break;
    default: break;
    }
}

void Back(MENU_CONTROLLER* c)
{
    if (Sim_IsDoneAndReady()) {
        g_track.running = 1;
        return;
    }
    static const POPUP_OPTION kAsk[] = {{TEXT_HANDLE(TEXT_FINISH_GAME | 1u), ANSWER_FINISH_GAME},
                                        {TEXT_HANDLE(TEXT_CANCEL | 1u), ANSWER_CANCEL},
                                        {}};
    if (Ask(c, kAsk) == ANSWER_FINISH_GAME) {
        GameTrack_FinishGame();
        return;
    }
    // The press is marked as handled just when the question is turned down; the two returns above
    // leave it unmarked.
    Menu_MarkBackHandled(c);
}

void SubsSetUp(MENU_CONTROLLER*)
{
    g_track.substitutionFocus = 0;
    for (int32_t& m : g_track.marked) m = 0;
}
void SubsSwitch(MENU_CONTROLLER*)
{
    g_track.substitutionFocus ^= 1;
    // Marks are plain row numbers shared by both lists, so one kept across the switch would point
    // at a different player.
    for (int32_t& m : g_track.marked) m = 0;
}

#define A(name, fn) const MENU_ACTION name[] = {MenuAction_Call(fn), MenuAction_End()}
A(kEnter, Enter);
A(kExit, Exit);
A(kFrame, Frame);
A(kRun, RunOrHold);
A(kStep, StepOnce);
A(kView, ViewUp);
A(kSubstitution, SubstitutionRequest);
A(kTimeout, TimeoutRequest);
A(kActivate, Activate);
A(kBack, Back);
A(kSubsSetUp, SubsSetUp);
A(kSubsSwitch, SubsSwitch);
#undef A

// Increase and decrease share one handler because there are two view modes, and stepping either
// way gives the other. Four buttons likewise raise the same substitution request.
const MENU_EVENT_PAIR kEvents[] = {
    {MENU_EVENT_ENTER, kEnter},         {MENU_EVENT_EXIT, kExit},           {MENU_EVENT_FRAME, kFrame},
    {MENU_EVENT_BACK, kBack},           {MENU_EVENT_SELECT, kActivate},     {MENU_EVENT_CONFIRM, kRun},
    {MENU_EVENT_ALTERNATE, kStep},      {MENU_EVENT_INCREASE, kView},       {MENU_EVENT_DECREASE, kView},
    {MENU_EVENT_BUTTON_23, kSubstitution}, {MENU_EVENT_BUTTON_24, kSubstitution}, {MENU_EVENT_BUTTON_25, kSubstitution},
    {MENU_EVENT_BUTTON_26, kSubstitution}, {MENU_EVENT_ACTION3, kTimeout},  {0, nullptr},
};
const MENU_EVENT_PAIR kSubsEvents[] = {{MENU_EVENT_READY, kSubsSetUp}, {MENU_EVENT_ALTERNATE, kSubsSwitch}, {0, nullptr}};
const MENU_EVENT_PAIR kCoachEvents[] = {{0, nullptr}};

}  // namespace

const MENU_DEFINITION GameTrackMenu =
    Menu_StandardPage(u"GameTrackMenu", kEvents, u"gametrack_sim", MENU_DEF_BACK | MENU_DEF_SELECT);
const MENU_DEFINITION GameTrackMenu_Substitutions =
    Menu_StandardPage(u"GameTrackMenu_Substitutions", kSubsEvents, u"gametrack_substitution", MENU_DEF_BACK);
const MENU_DEFINITION GameTrackMenu_CoachOptions =
    Menu_StandardPage(u"GameTrackMenu_CoachOptions", kCoachEvents, u"options", MENU_DEF_BACK);

// Lets other code ask through the shared query table whether this screen is active, without
// calling this module directly.
void GameTrack_InstallQueries() { GameQuery_Get()->isGameTrackActive = GameTrack_IsActive; }

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kKitQueries = (GameTrack_InstallQueries(), true);

}  // namespace

void GameTrack_PostMessage(void*, uint32_t textId, const TEAM_RECORD* team)
{
    TEXT_HANDLE name = RosterTeam_GetNameText1(team);
    const TEXT_HANDLE format(textId | 1u);
    // The arguments hold the address of name, so it is released after the message has been
    // formatted and posted.
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&name)}};
    TEXT_HANDLE message;
    TextHandle_MakeFormatted(&message, &format, args);
    NOTICE(message);
    TextHandle_Release(&message);
    TextHandle_Release(&name);
}
