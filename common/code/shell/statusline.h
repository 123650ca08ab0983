// The status file asked for with "-status FILE": one line of space-separated key=value fields
// that says what the program shows, rewritten once a second of wall time, whenever the open
// screen changes, and as the program begins to end and at its end, so a script that drives the
// program can follow it without a debugger:
//   frame=<frames drawn> screen=<top menu of the main menu controller> game=<0|1> live=<0|1>
//   period=<n> clock=<m:ss.t> score=<home>-<away> user=<the first user's player, or none>
//   userpos=<x>,<z> (his place on the court, whole cm) userscreen=<x>,<y> (where the game's
//   last drawn view shows him, whole pixels from the top left) shots=<shots the users' players
//   released> ball=<user|mate|them|loose: who holds the ball, as the user's side sees it>
//   basket=<x>,<z> basketscreen=<x>,<y> (the basket his side attacks, on the floor and on the
//   screen) bar=<the message bar's state: 0 closed, 1 closing, 2 opening, 3 open>
//   fps=<frames drawn in the last second>
// Fields that do not apply (no game loaded, no menu yet) are written as "-". The file is written
// beside itself and then moved over the old one, so a reader never sees half a line.
// "-statuslog FILE" keeps, in a scripted run, a log of such lines, each begun with step=<input
// steps> script=<the script's clock>: one each "-statusevery N" input steps (60, a second of game
// time, when not given), one at each script "status" line and one at exit. A headless run draws
// thousands of frames a second, far more than a line a second of wall time can follow.
#pragma once

#include <cstdint>

enum : uint32_t {
    STATUS_LINE_LENGTH = 512,
    STATUS_USER_LENGTH = 48,
    STATUS_PATH_LENGTH = 1024,
};

// The game's part of the line, filled by the program's game query.
struct STATUS_GAME {
    int32_t loaded;  // 0: the other fields are not used
    int32_t live;    // the game clock runs
    int32_t period;
    float clock;  // seconds left in the period
    int32_t home;
    int32_t away;
    char user[STATUS_USER_LENGTH];  // "" when no user controls a player
    int32_t hasUserPlace;           // the next two pairs are his
    float userX, userZ;             // court cm
    int32_t userOnScreen;           // in front of the game's view
    float userScreenX, userScreenY; // pixels
    int32_t userShots;
    int32_t ball;                       // STATUS_BALL_*
    int32_t hasBasket;                  // the next two pairs are the attacked basket's
    float basketX, basketZ;             // court cm, on the floor
    int32_t basketOnScreen;
    float basketScreenX, basketScreenY; // pixels
    int32_t hasUserBody;                // his posed joints: the next two are theirs
    float userHeadY, userFootY;         // cm above the floor: his head joint, his lower ankle
    int32_t hasBall;                    // the next two pairs are the game ball's
    float ballX, ballZ;                 // court cm, its point on the floor
    int32_t ballOnScreen;
    float ballScreenX, ballScreenY;     // pixels: its centre as drawn
    int32_t replay;                     // a replay shows: 1 the director's, 2 an action replay, 3 the pause menu's viewer
    uint32_t replaysPlayed;             // the director's replays played to their end so far
};
enum : int32_t {
    STATUS_BALL_LOOSE = 0,  // nobody holds it (or no user's side to see it from)
    STATUS_BALL_USER = 1,
    STATUS_BALL_MATE = 2,
    STATUS_BALL_THEM = 3,
};
typedef void (*STATUS_GAME_QUERY)(STATUS_GAME* out);

struct STATUS_FIELDS {
    uint32_t frame;
    const char16_t* screen;  // null: none
    STATUS_GAME game;
    int32_t fps;
};

// One line with its end of line; returns its length (0 when it does not fit).
uint32_t StatusLine_Format(const STATUS_FIELDS* fields, char* out, uint32_t size);
// The game layer's query (null: game=0 always).
void StatusLine_SetGameQuery(STATUS_GAME_QUERY query);
// Reads "-status FILE" from the command line and, when it is there, writes the first line.
// Returns 1 when a status file is kept.
int32_t StatusLine_Start(const char* commandLine);
int32_t StatusLine_IsActive();
// Each engine update: the line is written when a second of wall time has passed since the last,
// whenever the open screen is another than the last line named, and the log's line when one is
// due.
void StatusLine_Update();
// The line now (at exit).
void StatusLine_Write();
// Tests: no status file from here on.
void StatusLine_Stop();
