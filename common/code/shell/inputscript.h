// Scripted keyboard input ("-script FILE"): key presses and releases at given frame numbers,
// fed into the host keyboard as a player's keys would reach it, so a walk through the program
// runs the same every time and, without a display, as fast as the frames are drawn. A script
// line is "FRAME KEY down", "FRAME KEY up" or "FRAME quit"; keys are named as the X keyboard
// names them (Return, Escape, Up, space, a, 1, F5, BackSpace, Tab, ...); '#' starts a comment.
// "-quitframe N" ends the run after N frames as a quit line would. A quit ends the program as
// its own quit does, with exit code 0.
#pragma once

#include <cstdint>

enum : uint32_t {
    INPUT_SCRIPT_MAX_EVENTS = 4096,
    INPUT_SCRIPT_MAX_BYTES = 1u << 20,
    INPUT_SCRIPT_MAX_FRAME = 100000000,
};

enum : uint8_t {
    INPUT_SCRIPT_UP = 0,
    INPUT_SCRIPT_DOWN = 1,
    INPUT_SCRIPT_QUIT = 2,
};

struct INPUT_SCRIPT_EVENT {
    uint32_t frame;
    uint8_t key;  // scan code (HOSTKEY_*); 0 for a quit
    uint8_t action;
};

struct INPUT_SCRIPT {
    INPUT_SCRIPT_EVENT events[INPUT_SCRIPT_MAX_EVENTS];  // in frame order, as written within a frame
    uint32_t count;
    uint32_t next;  // the first event not fed yet
};

// The scan code of a key by its X name (letters in either case); 0 when the name is unknown.
uint8_t InputScript_KeyFromName(const char* name, uint32_t length);
// Reads a script's text into `script` (emptied first). 0 when every line is good; otherwise the
// number of the first bad line (a frame that is no number, an unknown key or action, more than
// INPUT_SCRIPT_MAX_EVENTS events), and the script holds no event.
uint32_t InputScript_Parse(INPUT_SCRIPT* script, const char* text, uint32_t size);
// Feeds every event due by `frame` (frames drawn so far) into the host keyboard. 1 once a quit is
// due.
int32_t InputScript_Step(INPUT_SCRIPT* script, uint32_t frame);

// The program's script: "-script FILE" and "-quitframe N" from the command line. 1 when the run
// is scripted, 0 when not; -1 when the script cannot be read or has a bad line, which stderr
// then names (the program ends at once with exit code 2).
int32_t InputScript_Start(const char* commandLine);
int32_t InputScript_IsActive();
// Each engine update: feeds what is due. A due quit raises the program's quit once the program
// has started (InputScript_AllowQuit): the start-up's loads would wait for ever on a loading
// worker that ended on it.
void InputScript_Update();
void InputScript_AllowQuit();
// Tests: no script from here on.
void InputScript_Stop();
