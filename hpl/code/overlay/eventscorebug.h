// The special events' score bug: a small scene drawn in an orthographic view of its own over the
// street, all-star and growth-training games. Its text nodes are filled each frame with the
// teams, the period, the clocks, the scores, up to four players, a prompt and the statistic
// line; it slides in, holds, grows for a statistic and slides out along its own timeline.
#pragma once

#include <cstdint>

#include "common/code/menus/scenelookup.h"
#include "common/code/txt/texthandle.h"
#include "gfx/view.h"

struct MODEL_INSTANCE;

enum : int32_t {
    SCOREBUG_ROWS = 32,
    SCOREBUG_FIRST_SCENE_ROW = 5,  // rows 0-4 belong to the training scenes
    SCOREBUG_ROW_QUARTER = 7,
    SCOREBUG_ROW_GAMECLOCK = 8,
    SCOREBUG_ROW_SHOTCLOCK = 12,
    SCOREBUG_ROW_HOME_SCORE = 13,
    SCOREBUG_ROW_AWAY_SCORE = 14,
    SCOREBUG_ROW_BOTTOM_1 = 30,
    SCOREBUG_ROW_BOTTOM_2 = 31,
};

// Slide states on the scene's timeline.
enum : int32_t {
    SCOREBUG_HIDDEN = 0,
    SCOREBUG_SLIDING_IN = 1,
    SCOREBUG_SHOWN = 2,
    SCOREBUG_SLIDING_IN_AGAIN = 3,
    SCOREBUG_EXPANDED = 4,
    SCOREBUG_SLIDING_OUT = 5,
};

enum : int32_t {
    SCOREBUG_DRAW_PLAIN = 0,
    SCOREBUG_DRAW_FIT_HOME,
    SCOREBUG_DRAW_FIT_AWAY,
    SCOREBUG_DRAW_SHOT_CLOCK,
    SCOREBUG_DRAW_PROMPT,
    SCOREBUG_DRAW_BOTTOM_BAR,
};

constexpr uint32_t SCOREBUG_SCENE = 0x88406FB9u;
constexpr uint32_t SCOREBUG_SHOOTOUT_SCENE = 0x49B845E2u;
constexpr uint32_t SCOREBUG_DUNK_SCENE = 0x7119B1A4u;
constexpr uint32_t SCOREBUG_BACKGROUND_SCENE = 0xC1980B97u;
constexpr uint32_t SCOREBUG_TRAINING_SCENES[2] = {0xAC5FBEBDu, 0xCD88D742u};
constexpr uint32_t SCOREBUG_SCENE_TYPE = 0xE26C9B5Du;
// The clock's three bones that shift with the width of the clock's digits.
constexpr uint32_t SCOREBUG_CLOCK_BONES[3] = {0xCCF1BE32u, 0xCC63F0D7u, 0x3FC25BA7u};
inline constexpr const char16_t* SCOREBUG_TEXT_OBJECT = u"Score_bug";
inline constexpr const char16_t* SCOREBUG_MASK_NODE = u"text_nodeMask";
inline constexpr const char16_t* SCOREBUG_BLACK_NODE = u"black_mat";

// One text row: the scene node that places it, how it is filled and drawn, and its run-time text
// and attributes.
struct SCOREBUG_TEXT_NODE {
    const char16_t* nodeName;
    void (*fill)(SCOREBUG_TEXT_NODE* row);
    int32_t draw;
    TEXT_HANDLE text;
    SCENE_TEXT_FIELD field;
};

struct EVENT_SCOREBUG_STATE {
    int32_t active;
    int32_t shown;
    int32_t suppress;
    MODEL_INSTANCE* scene;
    MODEL_INSTANCE* background;
    int32_t slide;
    float slideTime;
    float backgroundTime;
    CAMERA_VIEW view;
    int32_t promptMode;
    float promptTime;
    float scrollPosition;  // the bottom bar's, set by the draw
    float pointsTimer;
    int32_t lastSeconds;
    float lastSecondsTimer;
    int32_t lastPoints;
    MODEL_INSTANCE* training[2];
};

// Init, shutdown, update, draw and the show operations are reached through the score-bug switch
// (scorebug.h), whose ScoreBug_ operations route here or to the league's banner.
int32_t EventScoreBug_Init();
void EventScoreBug_Shutdown();
void EventScoreBug_Update(float dt);
void EventScoreBug_Draw();
void EventScoreBug_Show();
void EventScoreBug_Hide();
int32_t EventScoreBug_IsShown();
// Held back while the count is above 0 (a raise closes the coach clipboards); the slide steps.
void ScoreBug_Suppress();
void ScoreBug_Unsuppress();
void ScoreBug_Expand();
void ScoreBug_Collapse();
const EVENT_SCOREBUG_STATE* EventScoreBug_Get();
const SCOREBUG_TEXT_NODE* EventScoreBug_GetRow(int32_t row);  // null outside 0..31

// ---- The rules the rows show ----
enum : int32_t {
    SCOREBUG_LINE_CHARS = 256,
    SCOREBUG_LINE_RUNS = 16,
};
// A stretch of a bottom-bar line in one colour (0: the item's own).
struct SCOREBUG_RUN {
    int32_t start, length;
    uint32_t colour;
};
// Splits a bottom-bar line at its colour tags ("<Y>", "<R>" and "<G>" open yellow, red or green,
// "</Y>" and the like close the colour): the text without its tags goes to `plain` (cut to fit)
// and the result is the number of runs of one colour written (the last run takes what is past
// the last free one).
int32_t EventScoreBug_SplitRichText(const char16_t* text, char16_t* plain, int32_t capacity, SCOREBUG_RUN* runs,
                                    int32_t maxRuns);
// The period's text and, for the later overtimes, its number.
uint32_t EventScoreBug_PeriodText(int32_t period, int32_t gameEnded, int32_t gameOver, float clock, int32_t* number);
// The game clock: minutes and seconds from 60 s on, else whole seconds and tenths (rounded up).
uint32_t EventScoreBug_GameClockText(float clock, int32_t* first, int32_t* second);
// The shot clock's colour: full white above 5 s with the authored alpha, else the authored colour.
uint32_t EventScoreBug_ShotClockColour(float shotClock, uint32_t authored);
// How far the clock's bones move along x for the clock's digits.
float EventScoreBug_ClockShift(float clock);
// The prompt's flip angle in degrees at a prompt time.
float EventScoreBug_PromptAngle(float promptTime);
// The bottom bar's scroll offset for a line of that width.
float EventScoreBug_ScrollOffset(float width, float duration, float position);
