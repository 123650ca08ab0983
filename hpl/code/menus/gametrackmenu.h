// The game track: the screen around a league game the statistical simulation plays instead of the
// 3D engine. It paces the simulation's steps by the chosen speed, holds at stop points on request
// (to call a timeout or substitute), turns the simulation's event log into play-by-play lines,
// swaps players on the substitution screen and finishes the period or the game at once.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    GAME_TRACK_LINES = 1500,
    GAME_TRACK_LINE_TYPES = 20,
    GAME_TRACK_LINEUP_ROWS = 12,
};

// One play-by-play line.
struct GAME_TRACK_LINE {
    int32_t type;  // 0 a period end, 1-19 the play
    PLAYER_RECORD* first;
    PLAYER_RECORD* second;
    TEAM_RECORD* team;
    float time;       // minutes left on the period clock
    int32_t segment;  // the period ends before the line
};
static_assert(sizeof(GAME_TRACK_LINE) == 24);

struct GAME_TRACK_STATE {
    int32_t active;
    float countdown;
    int32_t running;  // 0 while the simulation runs, 1 while it is held
    int32_t holdRequest;
    int32_t timeoutRequest;
    int32_t substitutionRequest;
    int32_t viewMode;
    int32_t userSide;
    TEAM_RECORD* teams[2];
    PLAYER_RECORD* portraitPlayer;
    float speed;
    int32_t coachingA, coachingB;
    int32_t substitutionFocus;  // 0 the line-up list, 1 the on-court list
    int32_t marked[GAME_TRACK_LINEUP_ROWS];
    int32_t lineCount;
    int32_t linesCut;  // events whose lines the buffer had no room for
    GAME_TRACK_LINE lines[GAME_TRACK_LINES];
};

// The notices the screen shows for a team's timeout call: called, or refused with none left.
enum : uint32_t {
    GAME_TRACK_TEXT_TIMEOUT = 0x5454DCADu,
    GAME_TRACK_TEXT_NO_TIMEOUTS = 0xAFF3B0BDu,
};
// A short notice of the text with the team's name as its argument (the menu controller is the
// simulation's caller data, unused).
void GameTrack_PostMessage(void* data, uint32_t textId, const TEAM_RECORD* team);

GAME_TRACK_STATE* GameTrack_GetState();
// 1 from the screen's enter to its exit.
int32_t GameTrack_IsActive();
// Fills the kit's game track question.
void GameTrack_InstallQueries();

// The wait before the next step at a speed of 0..1, longer while play is stopped.
float GameTrack_StepDelay(float speed, int32_t playStopped);
// The enter step: the state, the teams and sides, the play-by-play.
void GameTrack_Enter(MENU_CONTROLLER* controller);
// The per-frame step over the frame time: stop requests, the countdown and the simulation step.
void GameTrack_Frame(MENU_CONTROLLER* controller, float frameTime);
// Steps the simulation once; 1 when it advanced (lines rebuilt, portrait player set).
int32_t GameTrack_Step();
// Runs the simulation to the end of the game, or to its next stop point.
void GameTrack_FinishGame();
void GameTrack_FinishPeriod();
// Rebuilds the lines from the simulation's log, oldest first; the count.
int32_t GameTrack_BuildPlayByPlay();
// Appends only the log's events after the first `fromEvent` already turned into lines.
int32_t GameTrack_AppendPlayByPlay(int32_t fromEvent);

// The substitution lists' select step: list 0 the line-up (roster order), 1 the on-court five.
void GameTrack_SelectRow(int32_t list, int32_t row);
PLAYER_RECORD* GameTrack_LineupRow(int32_t row);

extern const MENU_DEFINITION GameTrackMenu;
extern const MENU_DEFINITION GameTrackMenu_Substitutions;
extern const MENU_DEFINITION GameTrackMenu_CoachOptions;
