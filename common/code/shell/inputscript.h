// Scripted keyboard input ("-script FILE"): key presses and releases at given frame numbers,
// fed into the host keyboard as a player's keys would reach it, so a walk through the program
// runs the same every time and, without a display, as fast as the frames are drawn. A script
// line is "FRAME KEY down", "FRAME KEY up", "FRAME wait SCREEN" or "FRAME quit"; keys are named as
// the X keyboard names them (Return, Escape, Up, space, a, 1, F5, BackSpace, Tab, ...); '#'
// starts a comment. The script's frames are the program's input steps (the frames that read the
// pads), not the frames drawn while a load is waited for, whose number depends on how fast the
// machine loads. A wait holds the script's clock until the named screen is the open one, so the
// lines after it count from the frame that screen opened. "-quitframe N" ends the run after N
// frames as a quit line would; "-seed N" seeds its random numbers. A quit ends the program as its
// own quit does, with exit code 0.
// With "-scriptfollow" the script is read as it grows: a driver that watches the status log
// appends the lines for the frames to come, and whenever every line so far has been fed the
// program waits for more (the game's time stands still meanwhile), so the driver can answer what
// the game shows and the run still plays the same from the same lines.
#pragma once

#include <cstdint>

enum : uint32_t {
    INPUT_SCRIPT_MAX_EVENTS = 16384,  // a scripted pad plays a whole game
    INPUT_SCRIPT_MAX_BYTES = 1u << 20,
    INPUT_SCRIPT_MAX_FRAME = 100000000,
};

enum : uint8_t {
    INPUT_SCRIPT_UP = 0,
    INPUT_SCRIPT_DOWN = 1,
    INPUT_SCRIPT_QUIT = 2,
    INPUT_SCRIPT_WAIT = 3,
    INPUT_SCRIPT_STATUS = 4,
};

// What a step of the script found.
enum : int32_t {
    INPUT_SCRIPT_RAN = 0,      // every event due was fed
    INPUT_SCRIPT_QUIT_DUE = 1,  // a quit fell due
    INPUT_SCRIPT_WAITING = 2,  // a wait for another screen holds the script
};

struct INPUT_SCRIPT_EVENT {
    uint32_t frame;
    uint8_t key;  // scan code (HOSTKEY_*); 0 for a quit or a wait
    uint8_t action;
    uint32_t screen;  // a wait's screen: the NAME_HASH of its name
};

struct INPUT_SCRIPT {
    INPUT_SCRIPT_EVENT events[INPUT_SCRIPT_MAX_EVENTS];  // in frame order, as written within a frame
    uint32_t count;
    uint32_t next;  // the first event not fed yet
    int32_t statusDue;  // a "status" line was fed
};

// The scan code of a key by its X name (letters in either case); 0 when the name is unknown.
uint8_t InputScript_KeyFromName(const char* name, uint32_t length);
// Reads a script's text into `script` (emptied first). 0 when every line is good; otherwise the
// number of the first bad line (a frame that is no number, an unknown key or action, more than
// INPUT_SCRIPT_MAX_EVENTS events), and the script holds no event.
uint32_t InputScript_Parse(INPUT_SCRIPT* script, const char* text, uint32_t size);
// As InputScript_Parse, but the lines are added to the events the script holds; the events already
// fed go first. On a bad line the script keeps what it held before.
uint32_t InputScript_ParseMore(INPUT_SCRIPT* script, const char* text, uint32_t size);
// Feeds every event due by `frame` into the host keyboard, in order, as far as a wait for a
// screen other than `screen` (the NAME_HASH of the open screen's name; 0 when none is open).
int32_t InputScript_Step(INPUT_SCRIPT* script, uint32_t frame, uint32_t screen);

// The program's script: "-script FILE" and "-quitframe N" from the command line. 1 when the run
// is scripted, 0 when not; -1 when the script cannot be read or has a bad line, which stderr
// then names (the program ends at once with exit code 2).
int32_t InputScript_Start(const char* commandLine);
int32_t InputScript_IsActive();
// Each input step, before the pads are read: the script's clock moves on (unless a wait holds it)
// and what is due is fed.
void InputScript_InputStep();
// The script's clock: input steps so far, less those a wait held.
uint32_t InputScript_GetFrame();
// Input steps so far: a scripted run's time, one fixed frame step each.
uint32_t InputScript_GetSteps();
// The random seed of a scripted run: "-seed N" (1 when not given), so that it plays the same
// game every time.
uint32_t InputScript_GetSeed();
// Each engine update: a due quit raises the program's quit once the program has started
// (InputScript_AllowQuit): the start-up's loads would wait for ever on a loading worker that
// ended on it.
void InputScript_Update();
void InputScript_AllowQuit();
// 1 once a "status" line has been fed since the last call.
int32_t InputScript_TakeStatusDue();
// Tests: no script from here on.
void InputScript_Stop();
