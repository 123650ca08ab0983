/*
 * Plays a text script of key presses, screen waits, status requests and quits into the host input,
 * one input step at a time. InputScript_Start reads the command line and parses the script into
 * events sorted by frame. InputScript_InputStep then offers the next frame number to
 * InputScript_Step, which feeds the events that are due. The clock stands still while a wait is
 * unmet, so later events keep their distance from the screen they depend on. All run state sits in
 * g_script; a due quit reaches the boot data only after InputScript_AllowQuit, through
 * InputScript_Update.
 */
#include "common/code/shell/inputscript.h"

#include <cstdio>
#include <cstring>

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/shell/commandswitch.h"
#include "common/code/shell/gameloop.h"
#include "core/hash.h"
#include "core/lib.h"
#include "core/ticks.h"
#include "host/input/input.h"
#include "host/os/files.h"
#include "host/os/os.h"

namespace {

struct KEY_NAME {
    const char* name;
    uint8_t key;
};

// The X names of the keys a walk through the program uses, beyond letters and digits.
constexpr KEY_NAME kKeyNames[] = {
    {"Return", HOSTKEY_RETURN},       {"Escape", HOSTKEY_ESCAPE},       {"space", HOSTKEY_SPACE},
    {"BackSpace", HOSTKEY_BACK},      {"Tab", HOSTKEY_TAB},             {"Up", HOSTKEY_UP},
    {"Down", HOSTKEY_DOWN},           {"Left", HOSTKEY_LEFT},           {"Right", HOSTKEY_RIGHT},
    {"Home", HOSTKEY_HOME},           {"End", HOSTKEY_END},             {"Prior", HOSTKEY_PRIOR},
    {"Page_Up", HOSTKEY_PRIOR},       {"Next", HOSTKEY_NEXT},           {"Page_Down", HOSTKEY_NEXT},
    {"Insert", HOSTKEY_INSERT},       {"Delete", HOSTKEY_DELETE},       {"Shift_L", HOSTKEY_LSHIFT},
    {"Shift_R", HOSTKEY_RSHIFT},      {"Control_L", HOSTKEY_LCONTROL},  {"Control_R", HOSTKEY_RCONTROL},
    {"Alt_L", HOSTKEY_LMENU},         {"Alt_R", HOSTKEY_RMENU},         {"Caps_Lock", HOSTKEY_CAPITAL},
    {"Pause", HOSTKEY_PAUSE},         {"minus", HOSTKEY_MINUS},         {"equal", HOSTKEY_EQUALS},
    {"bracketleft", HOSTKEY_LBRACKET}, {"bracketright", HOSTKEY_RBRACKET}, {"semicolon", HOSTKEY_SEMICOLON},
    {"apostrophe", HOSTKEY_APOSTROPHE}, {"grave", HOSTKEY_GRAVE},       {"backslash", HOSTKEY_BACKSLASH},
    {"comma", HOSTKEY_COMMA},         {"period", HOSTKEY_PERIOD},       {"slash", HOSTKEY_SLASH},
    {"KP_Enter", HOSTKEY_NUMPADENTER}, {"KP_Add", HOSTKEY_ADD},         {"KP_Subtract", HOSTKEY_SUBTRACT},
    {"KP_Multiply", HOSTKEY_MULTIPLY}, {"KP_Divide", HOSTKEY_DIVIDE},   {"KP_Decimal", HOSTKEY_DECIMAL},
    {"F1", HOSTKEY_F1},   {"F2", HOSTKEY_F2},   {"F3", HOSTKEY_F3},   {"F4", HOSTKEY_F4},
    {"F5", HOSTKEY_F5},   {"F6", HOSTKEY_F6},   {"F7", HOSTKEY_F7},   {"F8", HOSTKEY_F8},
    {"F9", HOSTKEY_F9},   {"F10", HOSTKEY_F10}, {"F11", HOSTKEY_F11}, {"F12", HOSTKEY_F12},
};

// Letters by their place in the alphabet, digits from 1 to 0 as the keyboard row runs.
constexpr uint8_t kLetters[26] = {
    HOSTKEY_A, HOSTKEY_B, HOSTKEY_C, HOSTKEY_D, HOSTKEY_E, HOSTKEY_F, HOSTKEY_G, HOSTKEY_H, HOSTKEY_I,
    HOSTKEY_J, HOSTKEY_K, HOSTKEY_L, HOSTKEY_M, HOSTKEY_N, HOSTKEY_O, HOSTKEY_P, HOSTKEY_Q, HOSTKEY_R,
    HOSTKEY_S, HOSTKEY_T, HOSTKEY_U, HOSTKEY_V, HOSTKEY_W, HOSTKEY_X, HOSTKEY_Y, HOSTKEY_Z,
};
// Indexed by the digit itself, so nothing is assumed about the order of the keypad's key codes.
constexpr uint8_t kKeypad[10] = {
    HOSTKEY_NUMPAD0, HOSTKEY_NUMPAD1, HOSTKEY_NUMPAD2, HOSTKEY_NUMPAD3, HOSTKEY_NUMPAD4,
    HOSTKEY_NUMPAD5, HOSTKEY_NUMPAD6, HOSTKEY_NUMPAD7, HOSTKEY_NUMPAD8, HOSTKEY_NUMPAD9,
};

// The word in a is a slice of the line with no terminator. Comparing lengths first stops a prefix
// such as "do" from matching "down" and keeps memcmp inside both strings.
bool Same(const char* a, uint32_t length, const char* b) {
    return std::strlen(b) == length && std::memcmp(a, b, length) == 0;
}

// The carriage return counts as blank, so lines ending in CR LF parse like those ending in LF
// alone.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The line's next word: *at moves past it; false at the line's end.
bool NextWord(const char* line, uint32_t length, uint32_t* at, const char** word, uint32_t* wordLength) {
    uint32_t i = *at;
    while (i < length && IsBlank(line[i])) ++i;
    if (i >= length) return false;
    const uint32_t start = i;
    while (i < length && !IsBlank(line[i])) ++i;
    *word = line + start;
    *wordLength = i - start;
    *at = i;
    return true;
}

bool ParseFrame(const char* word, uint32_t length, uint32_t* frame) {
    // Nine digits give at most 999999999, which fits in 32 bits, so the sum below cannot wrap
    // before it is compared with the limit.
    if (length == 0 || length > 9) return false;
    uint32_t n = 0;
    for (uint32_t i = 0; i < length; ++i) {
        if (word[i] < '0' || word[i] > '9') return false;
        n = n * 10 + static_cast<uint32_t>(word[i] - '0');
    }
    if (n > INPUT_SCRIPT_MAX_FRAME) return false;
    *frame = n;
    return true;
}

// One line without its end of line: false when it is bad; a blank or comment line adds nothing.
bool ParseLine(INPUT_SCRIPT* script, const char* line, uint32_t length) {
    // Shortening the length cuts the comment off wherever it starts, even inside a word: "10
    // quit#end" reads as "10 quit".
    for (uint32_t i = 0; i < length; ++i) {
        if (line[i] == '#') {
            length = i;
            break;
        }
    }
    uint32_t at = 0;
    const char* word = nullptr;
    uint32_t wordLength = 0;
    if (!NextWord(line, length, &at, &word, &wordLength)) return true;
    INPUT_SCRIPT_EVENT event{};
    if (!ParseFrame(word, wordLength, &event.frame)) return false;
    if (!NextWord(line, length, &at, &word, &wordLength)) return false;
    if (Same(word, wordLength, "quit")) {
        event.action = INPUT_SCRIPT_QUIT;
    } else if (Same(word, wordLength, "status")) {
        event.action = INPUT_SCRIPT_STATUS;
    } else if (Same(word, wordLength, "wait")) {
        if (!NextWord(line, length, &at, &word, &wordLength)) return false;
        event.action = INPUT_SCRIPT_WAIT;
        // Only the hash of the screen's name is kept. A name must be a single word: in "12 wait
        // Main Menu" the second part is left over and makes the line bad.
        event.screen = Hash_Narrow(word, wordLength);
    } else {
        event.key = InputScript_KeyFromName(word, wordLength);
        // Key code 0 stands for an unknown name, so such a line is refused instead of feeding a
        // key that does not exist.
        if (event.key == 0 || !NextWord(line, length, &at, &word, &wordLength)) return false;
        if (Same(word, wordLength, "down")) {
            event.action = INPUT_SCRIPT_DOWN;
        } else if (Same(word, wordLength, "up")) {
            event.action = INPUT_SCRIPT_UP;
        } else {
            return false;
        }
    }
    if (NextWord(line, length, &at, &word, &wordLength)) return false;  // nothing may follow
    if (script->count >= INPUT_SCRIPT_MAX_EVENTS) return false;
    // Kept in frame order; events of one frame keep the order they were written in.
    uint32_t place = script->count;
    // The strict comparison keeps equal frames in written order. With frames 10 and 20 held, a new
    // 10 moves only the 20 and lands after the first 10.
    while (place > 0 && script->events[place - 1].frame > event.frame) {
        script->events[place] = script->events[place - 1];
        --place;
    }
    script->events[place] = event;
    ++script->count;
    return true;
}

// quitDue and quitAllowed are separate so that a quit can fall due before the program is ready for
// it and stay pending. Once set, quitDue is cleared only by InputScript_Start. The path is kept
// because a followed file is opened again for each read.
struct SCRIPT_STATE {
    int32_t active;
    int32_t quitAllowed;
    int32_t quitDue;
    uint32_t quitFrame;  // from "-quitframe"; 0 none
    uint32_t clock;      // input steps, less those a wait held
    uint32_t steps;      // input steps
    uint32_t seed;       // from "-seed"; 1 when not given
    int32_t follow;      // "-scriptfollow": the file is read as it grows
    uint32_t read;       // bytes of the file parsed so far (whole lines)
    char path[1024];
    INPUT_SCRIPT script;
};

SCRIPT_STATE g_script;

// Hash of the top menu's name, to compare with the hash a wait line stored. The two hash functions
// must agree on the same text for a wait to end. 0 means there is no menu or it has no name.
uint32_t OpenScreen() {
    const MENU_CONTROLLER* menu = Main_GetMenuSystem();
    const MENU_DEFINITION* top = menu != nullptr ? Menu_GetTop(menu) : nullptr;
    return top != nullptr && top->name != nullptr ? Hash_Wide(top->name) : 0;
}

// The file's text into `text` (at most INPUT_SCRIPT_MAX_BYTES); false when it cannot be read.
bool ReadScript(const char* path, char* text, uint32_t* size) {
    OS_FILE file = Os_FileOpen(path, OS_FILE_OPEN_READ_SHARED);
    if (file == nullptr) return false;
    uint64_t length = 0;
    // The size is tested before the read because the buffer holds only INPUT_SCRIPT_MAX_BYTES. A
    // short read fails too, so half a script is not taken for a whole one.
    bool ok = Os_FileGetSize(file, &length) && length <= INPUT_SCRIPT_MAX_BYTES;
    uint32_t done = 0;
    ok = ok && Os_FileRead(file, text, static_cast<uint32_t>(length), 0, &done) && done == length;
    Os_FileClose(file);
    *size = done;
    return ok;
}

// Lines added to a followed script since the last read (whole lines only); false when one is bad.
bool ReadMore() {
    OS_FILE file = Os_FileOpen(g_script.path, OS_FILE_OPEN_READ_SHARED);
    // A file that cannot be opened at this moment counts as having no new lines, so the caller
    // simply tries again.
    if (file == nullptr) return true;
    static char text[INPUT_SCRIPT_MAX_BYTES];
    uint64_t length = 0;
    uint32_t done = 0;
    if (Os_FileGetSize(file, &length) && length > g_script.read) {
        const uint64_t more = length - g_script.read;
        // A larger addition is read in pieces; the rest stays past g_script.read for a later call.
        const uint32_t size = more < INPUT_SCRIPT_MAX_BYTES ? static_cast<uint32_t>(more) : INPUT_SCRIPT_MAX_BYTES;
        if (!Os_FileRead(file, text, size, g_script.read, &done)) done = 0;
    }
    Os_FileClose(file);
    // Cuts the text back to its last line feed, since the writer may be in the middle of a line.
    // If 15 new bytes have their last line feed at the tenth, 10 are parsed and the other 5 are
    // read again next time.
    uint32_t whole = done;
    while (whole > 0 && text[whole - 1] != '\n') --whole;
    if (whole == 0) return true;
    if (const uint32_t bad = InputScript_ParseMore(&g_script.script, text, whole)) {
        char message[1200];
        std::snprintf(message, sizeof message, "hoopgame: the followed script \"%s\" has a bad line %u past byte %u\n",
                      g_script.path, static_cast<unsigned>(bad), static_cast<unsigned>(g_script.read));
        // The line number counts from the start of this piece, not of the file, which is why the
        // message gives the byte offset as well.
        Os_DebugOutput(message);
        return false;
    }
    g_script.read += whole;
    return true;
}

// A followed script's next lines: waits while every line so far has been fed. A driver silent for
// two minutes, or a bad line, ends the run as a quit does.
void FollowScript() {
    const int64_t start = Time_ReadTicks();
    // Blocks the calling thread until an event is waiting. Blank and comment lines add no event,
    // so they neither end the loop nor restart the two minutes, which run from the entry to this
    // function.
    while (g_script.script.next >= g_script.script.count) {
        if (!ReadMore()) {
            g_script.quitDue = 1;
            return;
        }
        if (g_script.script.next < g_script.script.count) return;
        if (Time_ReadTicks() - start > 120 * Time_TicksPerSecond()) {
            Os_DebugOutput("hoopgame: the followed script had no new line for two minutes\n");
            g_script.quitDue = 1;
            return;
        }
        Os_SleepMicroseconds(500);
    }
}

}  // namespace

// The name needs no terminator, and 0 means it is unknown. Letters give the same key in either
// case and Shift is not implied: "A" is the plain A key. The longer names must match in case.
uint8_t InputScript_KeyFromName(const char* name, uint32_t length) {
    if (name == nullptr || length == 0) return 0;
    if (length == 1) {
        const char c = name[0];
        if (c >= 'a' && c <= 'z') return kLetters[c - 'a'];
        if (c >= 'A' && c <= 'Z') return kLetters[c - 'A'];
        // Relies on the codes for 1 to 9 being consecutive. 0 gets its own test because it does
        // not come before 1 in that row.
        if (c >= '1' && c <= '9') return static_cast<uint8_t>(HOSTKEY_1 + (c - '1'));
        if (c == '0') return HOSTKEY_0;
    }
    // "KP_7" takes entry 7 of the keypad table. Names such as "KP_Add" are longer than four
    // characters and fall through to the name table.
    if (length == 4 && std::memcmp(name, "KP_", 3) == 0 && name[3] >= '0' && name[3] <= '9') return kKeypad[name[3] - '0'];
    for (const KEY_NAME& k : kKeyNames) {
        if (Same(name, length, k.name)) return k.key;
    }
    return 0;
}

// Count and next must be zeroed first because InputScript_ParseMore works out from them what to
// keep; a new script's fields may hold anything.
uint32_t InputScript_Parse(INPUT_SCRIPT* script, const char* text, uint32_t size) {
    script->count = 0;
    script->next = 0;
    script->statusDue = 0;
    return InputScript_ParseMore(script, text, size);
}

uint32_t InputScript_ParseMore(INPUT_SCRIPT* script, const char* text, uint32_t size) {
    // What was fed is dropped, so a script read as it grows holds only what is still to come.
    const uint32_t kept = script->count - script->next;
    // Source and target can overlap, hence memmove. With count 5 and next 2, the 3 events still to
    // come move down two places.
    std::memmove(script->events, script->events + script->next, kept * sizeof script->events[0]);
    script->count = kept;
    script->next = 0;
    uint32_t lineNumber = 1;
    // Each pass takes one line, and the last one may lack its line feed. Text that ends in a line
    // feed gives no extra empty line, because start then equals size.
    for (uint32_t start = 0; start < size; ++lineNumber) {
        uint32_t end = start;
        while (end < size && text[end] != '\n') ++end;
        if (!ParseLine(script, text + start, end - start)) {
            script->count = kept;
            // Numbers start at 1, which leaves 0 free to mean that the whole text was accepted.
            return lineNumber;
        }
        start = end + 1;
    }
    return 0;
}

int32_t InputScript_Step(INPUT_SCRIPT* script, uint32_t frame, uint32_t screen) {
    // The test is "at or before" the frame, so an event that arrives late in a followed script is
    // fed at once instead of being missed.
    for (; script->next < script->count && script->events[script->next].frame <= frame; ++script->next) {
        const INPUT_SCRIPT_EVENT& event = script->events[script->next];
        // Returns without moving next, so the quit and whatever follows it stay unfed.
        if (event.action == INPUT_SCRIPT_QUIT) return INPUT_SCRIPT_QUIT_DUE;
        if (event.action == INPUT_SCRIPT_WAIT) {
            // The wait stays next in line and is tried again at the following step. Events before
            // it were already passed, so their keys are not sent twice. Once the screen matches,
            // the loop moves on to the same frame's remaining events.
            if (event.screen != screen) return INPUT_SCRIPT_WAITING;
            continue;
        }
        if (event.action == INPUT_SCRIPT_STATUS) {
            script->statusDue = 1;
            continue;
        }
        HostInputNull_Key(event.key, event.action == INPUT_SCRIPT_DOWN);
    }
    return INPUT_SCRIPT_RAN;
}

// Returns 1 when a script or a quit frame is in force, 0 when neither was asked for, and -1 after
// a message when the script is unreadable or bad. The seed is set in all three cases.
int32_t InputScript_Start(const char* commandLine) {
    g_script.active = 0;
    g_script.quitAllowed = 0;
    g_script.quitDue = 0;
    g_script.clock = 0;
    g_script.steps = 0;
    g_script.script.count = 0;
    g_script.script.next = 0;
    g_script.quitFrame = CommandSwitch_GetCount(commandLine, "-quitframe", INPUT_SCRIPT_MAX_FRAME);
    g_script.seed = CommandSwitch_GetCount(commandLine, "-seed", 0xFFFFFFFFu);
    // A zero seed, whether written or missing, becomes 1, so InputScript_GetSeed does not answer 0
    // after a start.
    if (g_script.seed == 0) g_script.seed = 1;
    char* path = g_script.path;
    const bool haveScript = CommandSwitch_GetValue(commandLine, "-script", path, sizeof g_script.path) != 0;
    g_script.follow = haveScript && CommandSwitch_IsPresent(commandLine, "-scriptfollow") ? 1 : 0;
    g_script.read = 0;
    if (!haveScript && g_script.quitFrame == 0) return 0;
    g_script.active = 1;
    if (!haveScript) return 1;
    static char text[INPUT_SCRIPT_MAX_BYTES];
    uint32_t size = 0;
    char message[1200];
    // A followed script passes through this read as well, so its file must exist at the start. The
    // text read here is then dropped, and ReadMore begins again at byte 0.
    if (!ReadScript(path, text, &size)) {
        std::snprintf(message, sizeof message, "hoopgame: the script \"%s\" cannot be read\n", path);
    } else if (g_script.follow) {
        // Read as it grows, from its first whole lines.
        InputScript_Parse(&g_script.script, text, 0);
        if (ReadMore()) return 1;
        // ReadMore has already written its message, so this path returns without going through the
        // output below.
        g_script.active = 0;
        return -1;
    } else if (const uint32_t bad = InputScript_Parse(&g_script.script, text, size)) {
        std::snprintf(message, sizeof message, "hoopgame: the script \"%s\" has a bad line %u\n", path,
                      static_cast<unsigned>(bad));
    } else {
        return 1;
    }
    Os_DebugOutput(message);
    g_script.active = 0;
    return -1;
}

int32_t InputScript_IsActive() { return g_script.active; }

void InputScript_InputStep() {
    if (!g_script.active) return;
    // Counted before any early return, so steps runs on while a wait or a due quit holds the
    // clock.
    ++g_script.steps;
    if (g_script.quitDue) return;
    const uint32_t frame = g_script.clock + 1;
    if (g_script.follow) {
        FollowScript();
        if (g_script.quitDue) {
            // The feed is skipped on this path, so the quit has to be handed on here.
            InputScript_Update();
            return;
        }
    }
    const int32_t step = InputScript_Step(&g_script.script, frame, OpenScreen());
    // The clock is left alone, so the next step offers the same frame again. The quit frame counts
    // on this clock too and does not come closer during a wait.
    if (step == INPUT_SCRIPT_WAITING) return;
    g_script.clock = frame;
    if (step == INPUT_SCRIPT_QUIT_DUE || (g_script.quitFrame != 0 && frame >= g_script.quitFrame)) g_script.quitDue = 1;
    InputScript_Update();
}

uint32_t InputScript_GetFrame() { return g_script.clock; }

uint32_t InputScript_GetSteps() { return g_script.steps; }

uint32_t InputScript_GetSeed() { return g_script.seed; }

void InputScript_Update() {
    // All three conditions must hold. Once a quit is due, InputScript_InputStep returns before it
    // gets here, so a quit permitted later needs a direct call to this function.
    if (g_script.active && g_script.quitDue && g_script.quitAllowed) Lib_GetBootData()->quitFlag.store(1);
}

// Reading clears the request, so each is reported once; several status lines fed before the next
// call merge into one.
int32_t InputScript_TakeStatusDue() {
    const int32_t due = g_script.script.statusDue;
    g_script.script.statusDue = 0;
    return due;
}

// Only gives permission; a quit already pending is raised by the next InputScript_Update.
void InputScript_AllowQuit() { g_script.quitAllowed = 1; }

// Clears only the active flag. Clock, steps and seed can still be read, while a pending quit is no
// longer raised.
void InputScript_Stop() { g_script.active = 0; }
