// Scripted keys ("-script FILE", "-quitframe N"): the script's lines, the X key names, and the
// events reaching the host keyboard at their frames.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/code/shell/inputscript.h"
#include "core/hash.h"
#include "core/lib.h"
#include "gfx/device.h"
#include "host/input/input.h"
#include "host/window/window.h"
#include "tests/support/temp_folder.h"

namespace {

// The length goes along with the name, so the empty name is asked as length 0.
uint8_t Key(const char* name) { return InputScript_KeyFromName(name, static_cast<uint32_t>(std::strlen(name))); }

TEST(InputScript, KeysGoByTheirXNames) {
    struct NAME_CASE {
        const char* name;
        uint8_t key;
    };
    // A key of 0 means that the name is unknown. Letters match in either case, but longer names
    // are exact: "Return" is a key and "return" is not. "Next" and "Page_Down" name the same key.
    // "F13", "ab" and "KP_" come close to valid names and must still give 0.
    const NAME_CASE cases[] = {
        {"Return", HOSTKEY_RETURN}, {"Escape", HOSTKEY_ESCAPE}, {"Up", HOSTKEY_UP},       {"Down", HOSTKEY_DOWN},
        {"Left", HOSTKEY_LEFT},     {"Right", HOSTKEY_RIGHT},   {"space", HOSTKEY_SPACE}, {"BackSpace", HOSTKEY_BACK},
        {"Tab", HOSTKEY_TAB},       {"a", HOSTKEY_A},           {"A", HOSTKEY_A},         {"z", HOSTKEY_Z},
        {"1", HOSTKEY_1},           {"0", HOSTKEY_0},           {"9", HOSTKEY_9},         {"F1", HOSTKEY_F1},
        {"F12", HOSTKEY_F12},       {"KP_5", HOSTKEY_NUMPAD5},  {"Next", HOSTKEY_NEXT},   {"Page_Down", HOSTKEY_NEXT},
        {"return", 0},              {"Enter", 0},               {"F13", 0},               {"ab", 0},
        {"", 0},                    {"KP_", 0},
    };
    for (const NAME_CASE& c : cases) EXPECT_EQ(Key(c.name), c.key) << c.name;
}

// Gives 0 when the whole text is good, otherwise the number of the bad line, counted from 1.
uint32_t Parse(INPUT_SCRIPT* script, const std::string& text) {
    return InputScript_Parse(script, text.data(), static_cast<uint32_t>(text.size()));
}

TEST(InputScript, LinesBecomeEventsInFrameOrder) {
    static INPUT_SCRIPT script;
    // One text holds the forms a line may take: a comment alone, an empty line, a comment after
    // the action, a carriage return before the line end, leading blanks, a tab as separator, and a
    // last line without a line end.
    ASSERT_EQ(Parse(&script,
                    "# a walk\n"
                    "\n"
                    "60 Return down   # skip the legal screens\r\n"
                    "64 Return up\n"
                    "20 Down down\n"
                    "20 Down up\n"
                    "  300\tquit"),
              0u);
    // The loop below runs to script.count, so a wrong count has to stop the test before it indexes
    // past the five expected events.
    ASSERT_EQ(script.count, 5u);
    // The lines for frame 20 stand after those for 60 and 64 and still come first. The two events
    // of frame 20 keep the order they were written in; the other way round, the release would come
    // before the press and leave the key held.
    const INPUT_SCRIPT_EVENT expected[] = {
        {20, HOSTKEY_DOWN, INPUT_SCRIPT_DOWN, 0}, {20, HOSTKEY_DOWN, INPUT_SCRIPT_UP, 0},
        {60, HOSTKEY_RETURN, INPUT_SCRIPT_DOWN, 0}, {64, HOSTKEY_RETURN, INPUT_SCRIPT_UP, 0},
        {300, 0, INPUT_SCRIPT_QUIT, 0},
    };
    for (uint32_t i = 0; i < script.count; ++i) {
        EXPECT_EQ(script.events[i].frame, expected[i].frame) << i;
        EXPECT_EQ(script.events[i].key, expected[i].key) << i;
        EXPECT_EQ(script.events[i].action, expected[i].action) << i;
    }
}

TEST(InputScript, ABadLineIsNamedAndLeavesNoEvent) {
    struct BAD_CASE {
        const char* text;
        uint32_t line;
    };
    const BAD_CASE cases[] = {
        {"1 Return down\nx Return down\n", 2},   // no frame number
        {"1 Return press\n", 1},                 // no such action
        {"1 Enter down\n", 1},                   // no such key
        {"1 Return\n", 1},                       // no action
        {"1 Return down now\n", 1},              // something after the action
        {"1\n", 1},
        {"-1 Return down\n", 1},
        {"100000001 quit\n", 1},                 // past the last frame a script may name
        {"#\n\n1 quit\n2 quit please\n", 4},
        {"1 wait\n", 1},                         // no screen to wait for
        {"1 wait Game_Menu now\n", 1},
    };
    static INPUT_SCRIPT script;
    for (const BAD_CASE& c : cases) {
        EXPECT_EQ(Parse(&script, c.text), c.line) << c.text;
        EXPECT_EQ(script.count, 0u) << c.text;
    }
    std::string many;
    // Writes one line more than the script can hold. Each line is valid by itself, so only the
    // lack of room can make the parse fail, and it does so at line INPUT_SCRIPT_MAX_EVENTS + 1.
    for (uint32_t i = 0; i <= INPUT_SCRIPT_MAX_EVENTS; ++i) many += "5 a down\n";
    EXPECT_EQ(Parse(&script, many), INPUT_SCRIPT_MAX_EVENTS + 1) << "the line past the last event that fits";
}

// Runs window and input on their null backends, with one acquired keyboard. The tests step a
// script and then read that keyboard back, so they see what a reader of the device would see and
// not just the script's own fields.
class ScriptedKeys : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(HostWindow_Init(HOSTWINDOW_BACKEND_NULL), HOSTWINDOW_BACKEND_NULL);
        ASSERT_EQ(HostInput_Init(HOSTINPUT_BACKEND_NULL), HOSTINPUT_BACKEND_NULL);
        HostInputNull_Reset();
        HostWindowDesc desc = {"script", 640, 480, 0, 1, nullptr, nullptr};
        window = HostWindow_Create(&desc);
        ASSERT_EQ(HostInput_CreateDevice(HOSTINPUT_DEVICE_KEYBOARD, nullptr, &keyboard), HOSTINPUT_OK);
        // The cooperative level takes the window, so the window is created before this, and the
        // device is acquired only once its level is set.
        ASSERT_EQ(HostInput_SetCooperativeLevel(keyboard, window, HOSTINPUT_COOP_NONEXCLUSIVE | HOSTINPUT_COOP_FOREGROUND),
                  HOSTINPUT_OK);
        ASSERT_EQ(HostInput_Acquire(keyboard), HOSTINPUT_OK);
    }
    // Undoes SetUp backwards: the device goes before the window it was tied to, and both go before
    // their systems shut down.
    void TearDown() override {
        HostInput_Release(keyboard);
        HostWindow_Destroy(window);
        HostInput_Shutdown();
        HostWindow_Shutdown();
    }
    bool Held(uint8_t key) {
        uint8_t keys[256];
        // An EXPECT, because the ASSERT macros return without a value and cannot stand in a
        // function that returns bool.
        EXPECT_EQ(HostInput_GetKeyboardState(keyboard, keys), HOSTINPUT_OK);
        // The high bit of a key's byte tells that the key is down.
        return (keys[key] & 0x80) != 0;
    }
    HostWindow* window = nullptr;
    HostInputDevice* keyboard = nullptr;
};

TEST_F(ScriptedKeys, EachEventReachesTheKeyboardAtItsFrame) {
    static INPUT_SCRIPT script;
    ASSERT_EQ(Parse(&script, "10 Return down\n14 Return up\n14 Up down\n30 quit\n40 Up up\n"), 0u);
    EXPECT_EQ(InputScript_Step(&script, 9, 0), INPUT_SCRIPT_RAN);
    EXPECT_FALSE(Held(HOSTKEY_RETURN)) << "not before its frame";
    EXPECT_EQ(InputScript_Step(&script, 10, 0), INPUT_SCRIPT_RAN);
    EXPECT_TRUE(Held(HOSTKEY_RETURN));
    // The step jumps from frame 10 to 20, over frame 14. Both events of frame 14 are fed in this
    // one call, so Return is released and Up is pressed.
    EXPECT_EQ(InputScript_Step(&script, 20, 0), INPUT_SCRIPT_RAN) << "a late step feeds all that fell due meanwhile";
    EXPECT_FALSE(Held(HOSTKEY_RETURN));
    EXPECT_TRUE(Held(HOSTKEY_UP));
    EXPECT_EQ(InputScript_Step(&script, 30, 0), INPUT_SCRIPT_QUIT_DUE) << "the quit falls due";
    EXPECT_TRUE(Held(HOSTKEY_UP)) << "nothing after the quit is fed";
}

TEST_F(ScriptedKeys, AWaitHoldsTheScriptUntilItsScreenIsOpen) {
    static INPUT_SCRIPT script;
    // The wait and the press share frame 5, so only the order of the lines puts the wait first.
    ASSERT_EQ(Parse(&script, "5 wait Game_Menu\n5 space down\n8 space up\n"), 0u);
    // The last argument of InputScript_Step is the hash of the open screen's name, with 0 for no
    // screen. The wait line is matched by the same hash.
    const uint32_t title = Hash_Wide(u"TitlePage_Menu");
    const uint32_t game = Hash_Wide(u"Game_Menu");
    EXPECT_EQ(InputScript_Step(&script, 5, title), INPUT_SCRIPT_WAITING);
    EXPECT_FALSE(Held(HOSTKEY_SPACE)) << "nothing after the wait while another screen is open";
    EXPECT_EQ(InputScript_Step(&script, 5, 0), INPUT_SCRIPT_WAITING) << "nor while no screen is open";
    EXPECT_EQ(InputScript_Step(&script, 5, game), INPUT_SCRIPT_RAN) << "the screen's own name, as the menus hold it";
    EXPECT_TRUE(Held(HOSTKEY_SPACE));
    // The title screen is open again here. The script has already moved beyond its wait, so the
    // release at frame 8 goes through.
    EXPECT_EQ(InputScript_Step(&script, 8, title), INPUT_SCRIPT_RAN) << "a wait passed is not asked again";
    EXPECT_FALSE(Held(HOSTKEY_SPACE));
}

TEST_F(ScriptedKeys, AStatusLineAsksForALogLineOnceAndMoreLinesFollowWhatWasFed) {
    static INPUT_SCRIPT script;
    ASSERT_EQ(Parse(&script, "3 d down\n5 status\n"), 0u);
    EXPECT_EQ(InputScript_Step(&script, 4, 0), INPUT_SCRIPT_RAN);
    EXPECT_EQ(script.statusDue, 0) << "not before its frame";
    EXPECT_EQ(InputScript_Step(&script, 5, 0), INPUT_SCRIPT_RAN);
    EXPECT_EQ(script.statusDue, 1);
    const std::string more = "9 d up\n7 status\n";
    // Both earlier events have been fed by now and make room. The new lines come in as 9 then 7
    // and are sorted to 7 then 9, with next back at the first of them.
    ASSERT_EQ(InputScript_ParseMore(&script, more.data(), static_cast<uint32_t>(more.size())), 0u);
    ASSERT_EQ(script.count, 2u) << "what was fed is dropped, what is to come is kept in frame order";
    EXPECT_EQ(script.next, 0u);
    EXPECT_EQ(script.events[0].frame, 7u);
    EXPECT_EQ(script.events[0].action, INPUT_SCRIPT_STATUS);
    EXPECT_EQ(script.events[1].frame, 9u);
    const std::string bad = "10 d sideways\n";
    // The line number counts within the added text, not from the start of the script.
    EXPECT_EQ(InputScript_ParseMore(&script, bad.data(), static_cast<uint32_t>(bad.size())), 1u);
    EXPECT_EQ(script.count, 2u) << "a bad line leaves what the script held";
    EXPECT_TRUE(Held(HOSTKEY_D));
    EXPECT_EQ(InputScript_Step(&script, 9, 0), INPUT_SCRIPT_RAN);
    EXPECT_FALSE(Held(HOSTKEY_D));
    // The status lines of frames 5 and 7 have both been fed by now without anyone taking the
    // first. statusDue is a flag and not a count, so it still reads 1.
    EXPECT_EQ(script.statusDue, 1) << "kept until the log takes it";
}

// A followed script is read as it grows: a line written after the start is fed at its frame, and
// a half-written last line waits for its end of line.
TEST_F(ScriptedKeys, AFollowedScriptTakesTheLinesAddedToItsFile) {
    TEMP_FOLDER tmp;
    // The second line breaks off inside its action and has no line end. In a followed script it is
    // held back, where a finished line "3 a do" would be a bad one.
    tmp.WriteFile("drive.txt", "2 status\n3 a do");
    ASSERT_EQ(InputScript_Start(("/game/hoopgame -scriptfollow -script " + (tmp / "drive.txt")).c_str()), 1);
    // Each input step moves the script on by one frame, so two steps reach the status line at
    // frame 2.
    InputScript_InputStep();
    InputScript_InputStep();
    EXPECT_EQ(InputScript_TakeStatusDue(), 1);
    EXPECT_EQ(InputScript_TakeStatusDue(), 0) << "taken once";
    // The new text begins with the same characters as the old and goes on from there, just as if a
    // writer had appended to the file.
    tmp.WriteFile("drive.txt", "2 status\n3 a down\n4 quit\n");
    InputScript_InputStep();
    EXPECT_TRUE(Held(HOSTKEY_A)) << "the line finished after the start is fed";
    EXPECT_EQ(InputScript_GetFrame(), 3u);
    // These calls work on one script kept by the module, so it has to be stopped or it would run
    // on into the next test.
    InputScript_Stop();
}

TEST(InputScriptProgram, ABadOrMissingScriptIsNamedAndNothingRuns) {
    TEMP_FOLDER tmp;
    tmp.WriteFile("walk.txt", "10 Return down\n11 Retrun up\n");
    testing::internal::CaptureStderr();
    // InputScript_Start gives -1 for a script it cannot use, 0 when the command line asks for
    // none, and 1 when a script runs. The error text goes to stderr, which is captured around both
    // calls.
    EXPECT_EQ(InputScript_Start(("/game/hoopgame -script " + (tmp / "walk.txt")).c_str()), -1);
    EXPECT_EQ(InputScript_Start(("/game/hoopgame -script " + (tmp / "gone.txt")).c_str()), -1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("walk.txt\" has a bad line 2"), std::string::npos) << said;
    EXPECT_NE(said.find("gone.txt\" cannot be read"), std::string::npos) << said;
    EXPECT_EQ(InputScript_IsActive(), 0);
    EXPECT_EQ(InputScript_Start("/game/hoopgame"), 0);
    EXPECT_EQ(InputScript_IsActive(), 0);
}

// A quit that falls due while the program starts waits until it has started: the start-up's
// loads would wait for ever on a loading worker that ended on the quit. The script's frames are
// input steps: frames drawn while a load is waited for do not count.
TEST(InputScriptProgram, AQuitWaitsUntilTheProgramHasStarted) {
    // The boot data belongs to the whole process, so the test first makes sure that no quit is
    // pending, and clears the flag again at its end.
    BOOT_MODULE_DATA* boot = Lib_GetBootData();
    ASSERT_EQ(boot->quitFlag.load(), 0);
    EXPECT_EQ(InputScript_Start("/game/hoopgame -quitframe 2"), 1) << "a quit frame alone scripts the run";
    EXPECT_EQ(InputScript_IsActive(), 1);
    Gfx_GetDevice()->frameNumber += 50;  // loading frames
    InputScript_Update();
    InputScript_InputStep();
    EXPECT_EQ(InputScript_GetFrame(), 1u) << "one input step, however many frames were drawn";
    EXPECT_EQ(boot->quitFlag.load(), 0) << "frame 1 of 2";
    // This is frame 2, where the quit falls due, but it is held back until InputScript_AllowQuit.
    InputScript_InputStep();
    EXPECT_EQ(boot->quitFlag.load(), 0) << "not while the program starts";
    InputScript_AllowQuit();
    // The quit held back is delivered by an update alone; no further input step is needed.
    InputScript_Update();
    EXPECT_EQ(boot->quitFlag.load(), 1);
    InputScript_Stop();
    boot->quitFlag.store(0);
}

}  // namespace
