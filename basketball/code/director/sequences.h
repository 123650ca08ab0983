// The three timed presentation sequences that frame a game: the opening intro, the halftime
// sequence and the end-of-game sequence. Each state change goes to the director as an event
// (220, 221, 222) whose rules choose what the broadcast shows; scripts read the states through
// the director variables and force them through three director functions.
#pragma once

#include <cstdint>

struct DIRVALUE_KIND_ENTRY;

enum : int32_t {
    SEQUENCE_EVENT_INTRO = 220,
    SEQUENCE_EVENT_HALFTIME = 221,
    SEQUENCE_EVENT_GAME_END = 222,
    SEQUENCE_EVENT_HALFTIME_OVER = 168,
};

struct INTRO_SEQUENCE {
    int32_t enabled;
    int32_t state;  // 0 idle, 1 to 4
    float time;     // seconds in the state
    int32_t spare;
};

struct HALFTIME_SEQUENCE {
    int32_t state;  // 0 idle, 1 to 5
    float time;
    int32_t skipped;
};

struct GAME_END_SEQUENCE {
    int32_t enabled;
    int32_t state;  // 0 idle, 1 to 8
    float time;
    float sinceStart;
    int32_t spare;
    int32_t finals;  // a finals game in which a team clinches
};

void PresentationSequences_Init();
void PresentationSequences_Shutdown();
void PresentationSequences_Update(float dt);

// Director functions 320 to 322 (one byte: the state).
void Intro_SetState(uint32_t state);
void Halftime_SetState(uint32_t state);
void GameEnd_SetState(uint32_t state);

void Intro_Start();
int32_t Intro_IsRunning();
void Intro_Stop();
// Whether the intro has shown its opening look (reached state 3) or ended since it started: the
// referees then start play within a few seconds. 0 while no intro has run.
int32_t Presentation_IntroFinished();
// The presentation's skip test the opening whistle waits on: 1 while the intro runs and has not
// yet shown its opening look (a press or its long wait moves it on), so the tip-off is not
// whistled over the broadcast's opening.
int32_t Overlay_IntroSkipTest();
// While the halftime or the end-of-game sequence runs the broadcast holds the game: no whistle
// after a deadline and no timeout.
int32_t Presentation_Blocker();
// The game's presentation state word: 1 while the intro or a sequence that holds the game has the
// screen, else 0.
int32_t Game_GetPresentationState();

void Halftime_Start();
int32_t Halftime_IsRunning();
int32_t Halftime_IsFinished();
void Halftime_End();
// A player's request to cut the sequence short; 1 when it did something.
int32_t Halftime_Skip();
float Halftime_GetTime();

void GameEnd_Start();
int32_t GameEnd_IsRunning();
// 1 when it changed the state.
int32_t GameEnd_Hurry();

const INTRO_SEQUENCE* Intro_Get();
const HALFTIME_SEQUENCE* Halftime_Get();
const GAME_END_SEQUENCE* GameEnd_Get();

// Kinds 181 to 184.
const DIRVALUE_KIND_ENTRY* Sequences_GetKindTables(uint32_t* count);
