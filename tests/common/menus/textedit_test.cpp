/*
 * Runs the text edits with scripted pad input and checks the result, the text, the cursor and the
 * name list. An open call does not return until the edit has ended, so a test sets up its script
 * first and frame callbacks press the keys meanwhile. The result is 1 for a confirmed text and 2
 * for a cancelled one. Other tests begin an edit without running it and call the list or key
 * functions by hand. The keyboard, the scripts and the quit flag are global, so what a test
 * changes in them has to be put back.
 */
#include "common/code/menus/textedit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "zqresource/asyncthread.h"
#include "common/code/menus/messagebar.h"
#include "common/code/shell/keyboard.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "core/strbuf.h"
#include "core/wstr.h"
#include "tests/support/menu_cues.h"
#include "tests/support/game_settings.h"
#include "tests/support/menu_fixture.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/teamrec.h"
#include "tests/support/popup_script.h"
#include "tests/support/textedit_script.h"
#include "tools/roster/rosterwriter.h"

namespace {

// A main controller on a plain root, the text pool, the popups' and the keyboard's scripts on
// input slot 13, and a 16-character buffer.
class TextEditTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Roster_Init();
        TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
        Start(&root);
        Main_SetMenuSystem(Id());
        PopupScript_Start({});
        TextEditScript_Start({});
        // Cleared after the controller has started, so that a test counts just the sounds of its
        // own edits.
        MENU_CUE_BANK::Clear();
        Set(u"");
    }
    void TearDown() override {
        TextEditScript_Stop();
        PopupScript_Stop();
        Roster_Shutdown();
        GameSettingsTest_BlankGame();  // the roster load pointed the default teams at its image
        // A test may have asked the engine to quit. The flag is cleared before the thread is
        // started again, as the thread would otherwise see the quit and end at once.
        Lib_GetBootData()->quitFlag.store(0);
        AsyncThread_Start(AsyncThread_Get(), 1, 256 * 1024);  // its thread ends when it sees the quit
        MenuPopups_Init();
        TextPool_Shutdown();
        MenuFixture::TearDown();
    }
    void Set(const char16_t* text) {
        buffer.Clear();
        area[0] = 0;
        buffer.AppendWideString(text);
    }
    // Reads by the buffer's length, not up to a terminator, so a wrong count shows up as a wrong
    // text.
    std::u16string Text() const { return std::u16string(area, static_cast<size_t>(buffer.length)); }
    int32_t Open(int32_t emptyCancels, int32_t clear = 0, TEXTEDIT_EXIT_CHECK exit = nullptr) {
        return TextEdit_Open(nullptr, exit, &buffer, 0.0f, clear, 0, nullptr, 0, emptyCancels);
    }

    MENU_CUE_BANK cues;
    MENU_DEFINITION root = Definition(u"Root", 0, true);
    char16_t area[16] = {};
    ZQSTRINGBUFFER buffer{area, 16, 0};
};

TEST_F(TextEditTest, TheResultByTextEmptyRuleAndRoom) {
    struct CASE {
        const char* what;
        const char16_t* before;
        // The answer's text is what the buffer should read at the end, not what is added to it:
        // Zed replaces xy, and an empty string removes abc.
        TEXTEDIT_SCRIPT_ANSWER answer;
        int32_t emptyCancels;
        int32_t result;
        const char16_t* after;
    } cases[] = {
        {"typed and Done", u"", {1, u"Ann Lee"}, 0, 1, u"Ann Lee"},
        {"capitals through shift", u"xy", {1, u"Zed"}, 1, 1, u"Zed"},
        {"Done on an empty text", u"", {1, nullptr}, 0, 1, u""},
        {"Done on an empty text, the empty rule", u"", {1, nullptr}, 1, 2, u""},
        {"cleared and Done, the empty rule", u"abc", {1, u""}, 1, 2, u""},
        {"cancel keeps what was typed", u"", {2, u"Bo"}, 0, 2, u"Bo"},
    };
    for (const CASE& c : cases) {
        Set(c.before);
        TextEditScript_Start({c.answer});
        EXPECT_EQ(Open(c.emptyCancels), c.result) << c.what;
        EXPECT_EQ(Text(), c.after) << c.what;
        // The getter is back at 0 once the call has returned; CursorScriptFrame depends on that to
        // stay idle between edits.
        EXPECT_EQ(TextEdit_GetResult(), 0) << c.what;
    }
}

// A league team's name entry: the keyboard opens on an empty 8-character name and the confirmed
// text is the team's name (cut to 8) with its user flag; a cancel leaves the team as it was.
TEST_F(TextEditTest, ALeagueTeamsNameEntryStoresTheConfirmedNameAndACancelLeavesIt) {
    struct CASE {
        const char* what;
        TEXTEDIT_SCRIPT_ANSWER answer;
        const char16_t* name;
        // Done on an empty text counts as a cancel here, so the team keeps its empty name and a
        // flag of 0.
        int32_t userTeam;
    } cases[] = {
        {"typed and Done", {1, u"Owls"}, u"Owls", 1},
        {"longer than the name's room", {1, u"Nightowls"}, u"Nightowl", 1},
        {"cancelled", {2, u"Bats"}, u"", 0},
        {"Done on nothing typed", {1, u""}, u"", 0},
    };
    GameMode_Reset();
    GameMode_SetType(LEAGUE_MODE_TOURNAMENT);
    TEAM_RECORD team{};
    GameMode_SetTeam(2, &team);
    for (const CASE& c : cases) {
        TextEditScript_Start({c.answer});
        GameMode_EditTeamName(&team, Controller());
        EXPECT_EQ(TextEditScript().edits, 1) << c.what << ": the keyboard opened once";
        EXPECT_EQ(std::u16string(GameMode_GetTeamNameBuffer(&team)), c.name) << c.what;
        EXPECT_EQ(GameMode_IsUserTeam(&team), c.userTeam) << c.what;
        // On a user team the same call takes the name off. That also hands the next case a team
        // without the flag, which the cancel cases need in order to show that nothing was set.
        if (c.userTeam) GameMode_EditTeamName(&team, Controller());  // the user name off again, without an entry
        EXPECT_EQ(GameMode_IsUserTeam(&team), 0) << c.what;
    }
    GameMode_Reset();
}

TEST_F(TextEditTest, ABufferWithRoomForItsTerminatorOnlyCancelsAtOnce) {
    char16_t one[1] = {0};
    ZQSTRINGBUFFER tiny(one, 1, 0);
    TextEditScript_Start({{1, u"a"}});
    EXPECT_EQ(TextEdit_Open(nullptr, nullptr, &tiny, 0.0f, 0, 0, nullptr, 0, 0), 2);
    EXPECT_EQ(TextEditScript().edits, 0) << "no keyboard opened";
    EXPECT_EQ(MENU_CUE_BANK::Plays(u"Ambient: Menu Appear"), 0u);
}

TEST_F(TextEditTest, ALengthPastTheBufferIsCutToItsRoomBeforeTheEdit) {
    // No terminator is left in the area, so the 0 at index 15 has to come from TextEdit_Begin,
    // which cuts 40 to 16 - 1.
    for (char16_t& c : area) c = u'z';
    buffer.length = 40;  // a caller's stale count past the 16 characters of room
    ASSERT_EQ(TextEdit_Begin(&buffer, 0, 0, nullptr, 0, 0.0f), 1);
    EXPECT_EQ(buffer.length, 15);
    EXPECT_EQ(area[15], 0) << "terminated inside the buffer";
    EXPECT_EQ(TextEdit_GetCursor(), 15);
    // TextEdit_Begin opens the edit without running it, so the test has to finish and close the
    // keyboard itself.
    Keyboard_Finish();
    Keyboard_Close();
}

int32_t g_checks = 0;
// The test sets the counter to 0 beforehand, so the answer is 1 from the first call on.
int32_t QuitAtOnce(MENU_CONTROLLER*, float) { return ++g_checks > 0 ? 1 : 0; }

TEST_F(TextEditTest, AnExitCheckInTheFirstFrameCancelsWithTheTextAsItWas) {
    Set(u"keep");
    // The script presses its first key in the first frame: nothing of it may land.
    TextEditScript_Start({{1, u"x"}});
    g_checks = 0;
    EXPECT_EQ(Open(0, 0, QuitAtOnce), 2);
    EXPECT_EQ(Text(), u"keep");
    EXPECT_EQ(g_checks, 1);
    Set(u"gone");
    // The cancel does not undo the clear: the buffer is emptied before the exit check is asked.
    EXPECT_EQ(Open(0, 1, QuitAtOnce), 2);
    EXPECT_EQ(Text(), u"") << "the clear comes first";
}

TEST_F(TextEditTest, AQuitRequestEndsTheEditAfterThatFrame) {
    Set(u"abc");
    // Long enough that the edit is still running when the quit comes in the third frame.
    TextEditScript_Start({{1, u"abcdefghij"}});
    TextEditScript().frameLimit = 3;  // the engine asks to quit in the third frame
    EXPECT_EQ(Open(0), 2);
    EXPECT_EQ(TextEdit_GetResult(), 0);
    EXPECT_LT(TextEditScript().frames, 6) << "no frame runs after the quit";
}

TEST_F(TextEditTest, TheEditAppearsWithItsSoundAndTheMessageBarVariantCancelsEmpty) {
    // One answer for each open call below; the second deletes the letter that the first one typed.
    TextEditScript_Start({{1, u"a"}, {1, u""}});
    const int32_t sounds = Menu_GetSoundsEnabled();
    Menu_SetSoundsEnabled(1);
    EXPECT_EQ(TextEdit_OpenWithMessageBar(nullptr, &buffer, 0, 0, nullptr, nullptr, 0), 1);
    EXPECT_EQ(MENU_CUE_BANK::Plays(u"Ambient: Menu Appear"), 1u);
    EXPECT_EQ(TextEdit_OpenWithMessageBar(nullptr, &buffer, 0, 0, nullptr, nullptr, 0), 2)
        << "an empty text always cancels here";
    Menu_SetSoundsEnabled(sounds);
}

TEST_F(TextEditTest, AResetClosesAnEntryLeftOpenAndLeavesAClosedOneAlone) {
    TextEntry_Reset();
    EXPECT_EQ(Keyboard_GetState()->open, 0) << "nothing was open";
    // The open entry is faked by writing the state, with no edit behind it, so the reset alone
    // closes it.
    Keyboard_GetState()->open = 1;
    Keyboard_GetState()->mode = 1;
    TextEntry_Reset();
    EXPECT_EQ(Keyboard_GetState()->open, 0);
    EXPECT_EQ(Keyboard_GetState()->mode, 0) << "its state starts afresh";
    EXPECT_EQ(TextEdit_GetResult(), 0);
}

TEST_F(TextEditTest, CharactersOutsideTheAllowedSetAreNotTyped) {
    TextEditScript_Start({{1, u"a1b2"}});
    EXPECT_EQ(TextEdit_Open(nullptr, nullptr, &buffer, 0.0f, 0, 0, u"ab", 0, 0), 1);
    EXPECT_EQ(Text(), u"ab");
}

struct NAME {
    std::u16string text;
    uint32_t id;
};

// A roster whose first-name table holds the names in order (a free entry's id word is 0xFFFF).
void LoadFirstNames(const std::vector<NAME>& names) {
    ROSTER_WRITER writer;
    writer.SetCount(ROSTER_TABLE_FIRST_NAMES, static_cast<int32_t>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
        const int32_t index = static_cast<int32_t>(i);
        // The name goes into the writer's own strings and the entry refers to it, so this field is
        // linked with RefString and not assigned like word4 below.
        writer.RefString(ROSTER_TABLE_FIRST_NAMES, index, offsetof(NAME_ENTRY, name), writer.AddString(names[i].text));
        writer.As<NAME_ENTRY>(ROSTER_TABLE_FIRST_NAMES, index)->word4 = names[i].id;
    }
    const std::vector<uint8_t> block = RosterWriter_WriteSnapshot(writer.Write());
    ASSERT_EQ(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 0), 1);
}

TEST_F(TextEditTest, TheNameListSkipsFreeAndLongNamesAndFollowsTheTypedText) {
    // In roster order, one of them free and one too long for the buffer.
    LoadFirstNames({{u"Aaron", 1}, {u"Lamar", 2}, {u"Freed", 0xFFFF}, {u"mabel", 3}, {u"Marcus", 4}, {u"Mason", 5},
                    {u"Maximilianus Longname", 6}, {u"Nate", 7}});
    KEYBOARD* k = Keyboard_GetState();
    k->mode = 1;
    ASSERT_EQ(TextEdit_Begin(&buffer, 0, 1, nullptr, 0, 0.0f), 1);
    ASSERT_EQ(k->suggestionCount, 6) << "the free entry and the one that does not fit are left out";
    struct CASE {
        const char16_t* typed;
        // An index into the list of six, not into the roster: Aaron 0, Lamar 1, mabel 2, Marcus 3,
        // Mason 4, Nate 5. The match is the first entry whose opening letters, case folded, equal
        // the typed ones or come after them.
        int32_t selected;
    } cases[] = {
        {u"MA", 2},   // "mabel": the first two letters, case folded, equal
        {u"mar", 3},  // "Marcus"
        {u"Mb", 5},   // after every "Ma": "Nate"
        {u"", 0},
        {u"Zz", 0},   // none qualifies: the selection stays (reset by the empty text above)
    };
    for (const CASE& c : cases) {
        Set(c.typed);
        TextEdit_UpdateListPosition();
        EXPECT_EQ(k->suggestionSelected, c.selected) << std::string(c.typed, c.typed + Str_Length(c.typed));
    }
    Keyboard_Finish();
    Keyboard_Close();
    k->mode = 0;
}

TEST_F(TextEditTest, AFocusedListKeepsItsSelectionAmongTheEightRows) {
    std::vector<NAME> names;
    for (int32_t i = 0; i < 20; ++i) names.push_back({std::u16string(1, static_cast<char16_t>(u'A' + i)), static_cast<uint32_t>(i)});
    LoadFirstNames(names);
    KEYBOARD* k = Keyboard_GetState();
    k->mode = 1;
    ASSERT_EQ(TextEdit_Begin(&buffer, 0, 1, nullptr, 0, 0.0f), 1);
    ASSERT_EQ(k->suggestionCount, 20);
    // With the list focused the typed text does not pick the entry: the empty text would put the
    // selection at 0, yet the window follows 12.
    k->listActive = 1;
    k->suggestionSelected = 12;
    TextEdit_UpdateListPosition();
    // Eight rows from 5 end at 12, so the window moves just far enough to show it. The 3 chosen
    // next lies above row 5 and becomes the first row itself.
    EXPECT_EQ(k->suggestionFirst, 5);
    k->suggestionSelected = 3;
    TextEdit_UpdateListPosition();
    EXPECT_EQ(k->suggestionFirst, 3);
    Keyboard_Finish();
    Keyboard_Close();
    k->mode = 0;
}

TEST_F(TextEditTest, KeyTimesOfTogglesAndThePressFlash) {
    KEYBOARD* k = Keyboard_GetState();
    // One frame moves a pressed key's time by 0.2, twice dt, so 0.4 climbs to 0.6. The flash runs
    // between one third and two thirds. For a focused key 0.5 + 0.2 = 0.7 is past 0.66667, so the
    // time jumps to 1.0 and the press is spent; for another key 0.5 - 0.2 = 0.3 is below 0.33333
    // and the time drops to 0.
    k->dt = 0.1f;
    struct CASE {
        const char* what;
        int32_t focus;
        int32_t key;
        float time;
        int32_t pressed;
        float expected;
        // The press is passed in and out. A pressed toggle ignores the time, stands at 0.75 or 0.5
        // by its focus and keeps its press set.
        int32_t pressedAfter;
    } cases[] = {
        {"a focused toggle", KEYBOARD_KEY_CAPS, KEYBOARD_KEY_CAPS, 0.2f, 1, 0.75f, 1},
        {"a toggle without the focus", 30, KEYBOARD_KEY_SHIFT, 0.2f, 1, 0.5f, 1},
        {"a focused key at rest flashes low", 30, 30, 1.0f, 1, 0.33333f, 1},
        {"an idle key flashes high", 30, 31, 0.0f, 1, 0.66667f, 1},
        {"a focused key climbs", 30, 30, 0.4f, 1, 0.6f, 1},
        {"and ends focused", 30, 30, 0.5f, 1, 1.0f, 0},
        {"an unfocused key falls", 30, 31, 0.6f, 1, 0.4f, 1},
        {"and ends idle", 30, 31, 0.5f, 1, 0.0f, 0},
        {"no press: focused", 30, 30, 0.2f, 0, 1.0f, 0},
        {"no press: the others", 30, 31, 0.2f, 0, 0.0f, 0},
    };
    for (const CASE& c : cases) {
        int32_t pressed = c.pressed;
        k->selected = c.focus;
        EXPECT_NEAR(TextEdit_KeyTime(c.key, c.time, &pressed), c.expected, 1e-5f) << c.what;
        EXPECT_EQ(pressed, c.pressedAfter) << c.what;
    }
}

// A scripted user of the cursor-key edits on input slot 13: one step a frame, a release between
// presses; the Done key ends the edit.
struct CURSOR_SCRIPT {
    std::vector<uint32_t> presses;  // pad buttons, one press each
    size_t next = 0;
    int32_t frames = 0;
    // True after a frame with nothing held. Two presses of the same button need that gap to count
    // as two.
    bool released = false;
    int32_t shownField = -1;
    int32_t phraseKey = -1;  // focused with the shortcut panel up in the first frame
};
CURSOR_SCRIPT g_cursor;
std::vector<std::pair<int32_t, int32_t>> g_moves;  // {direction, cursor when asked}
std::vector<ZQSTRINGBUFFER*> g_previews;

void CursorScriptFrame() {
    CURSOR_SCRIPT& s = g_cursor;
    // Without an edit running there is nothing to press, and the frame must not be counted.
    if (!TextEdit_GetResult()) return;
    KEYBOARD* k = Keyboard_GetState();
    k->controller = POPUP_SCRIPT_SLOT;
    if (++s.frames == 1) {
        s.shownField = k->textFieldVisible;
        if (s.phraseKey >= 0) {
            k->phraseShown = 1;
            k->selected = s.phraseKey;
        }
    }
    // A stop for an edit that does not end: after 60 frames the quit makes the open call return,
    // so the test fails instead of hanging.
    if (s.frames > 60) Lib_GetBootData()->quitFlag.store(1);
    if (!s.released) {
        s.released = true;
        PopupScript_Hold(0);
        return;
    }
    s.released = false;
    if (s.next < s.presses.size()) {
        PopupScript_Hold(s.presses[s.next++]);
        return;
    }
    // With the presses used up, the panel goes down and the focus moves to the Done key before the
    // button is held. Two presses thus take six frames: release, press, release, press, release,
    // Done.
    k->phraseShown = 0;
    k->selected = KEYBOARD_KEY_ENTER;
    PopupScript_Hold(MENU_BUTTON_PRIMARY);
}

// Notes the cursor it was asked with and answers far outside the text on either side: -5 for left,
// 99 for right.
int32_t FarMove(int32_t direction) {
    g_moves.push_back({direction, TextEdit_GetCursor()});
    return direction == 0 ? -5 : 99;  // held to the text
}

char16_t g_phraseText[8] = u"hello";
ZQSTRINGBUFFER g_phrase{g_phraseText, 8, 5};
ZQSTRINGBUFFER* Phrase(int32_t index) { return index == 2 ? &g_phrase : nullptr; }
void Previewed(ZQSTRINGBUFFER* text) { g_previews.push_back(text); }

class TextEditCursorTest : public TextEditTest {
protected:
    void SetUp() override {
        TextEditTest::SetUp();
        // The keyboard's buttons stay those of the script; its frames are this test's own.
        Lib_RemoveFrameCallback(TextEditScript_Frame);
        g_cursor = CURSOR_SCRIPT{};
        g_moves.clear();
        g_previews.clear();
        Lib_AddFrameCallback(CursorScriptFrame, LIB_PLACE_END);
    }
    void TearDown() override {
        // The callback goes before the base fixture takes down what it uses, and the held button
        // is let go so that none stays down afterwards.
        Lib_RemoveFrameCallback(CursorScriptFrame);
        PopupScript_Hold(0);
        TextEditTest::TearDown();
    }
};

TEST_F(TextEditCursorTest, TheCursorButtonsAskTheMoveFunctionAndTheAnswerIsHeldToTheText) {
    Set(u"abc");
    g_cursor.presses = {TEXTEDIT_BUTTON_CURSOR_LEFT, TEXTEDIT_BUTTON_CURSOR_RIGHT};
    EXPECT_EQ(TextEdit_OpenCursorKeys(nullptr, nullptr, &buffer, FarMove, 0.0f, 0, nullptr), 1);
    ASSERT_EQ(g_moves.size(), 2u);
    EXPECT_EQ(g_moves[0], std::make_pair(0, 3)) << "left asked with the cursor at the end";
    EXPECT_EQ(g_moves[1], std::make_pair(1, 0)) << "-5 became 0";
    EXPECT_EQ(TextEdit_GetCursor(), 3) << "99 became the text's length";
    EXPECT_EQ(Text(), u"abc");
    EXPECT_EQ(g_cursor.shownField, 0) << "the text window is hidden while editing";
    EXPECT_EQ(Keyboard_GetState()->textFieldVisible, 1) << "and shown again after";
}

TEST_F(TextEditCursorTest, TheDefaultMoveKeepsTheCursorAndAnEmptyTextIsConfirmed) {
    g_cursor.presses = {TEXTEDIT_BUTTON_CURSOR_LEFT};
    EXPECT_EQ(TextEdit_OpenCursorKeysDefault(nullptr, nullptr, &buffer, 0.0f, 0, nullptr), 1)
        << "the cursor-key edits have no empty rule";
    Set(u"xy");
    // The first edit left next at 1, so without a fresh script the new presses would begin at the
    // second one.
    g_cursor = CURSOR_SCRIPT{};
    g_cursor.presses = {TEXTEDIT_BUTTON_CURSOR_LEFT, TEXTEDIT_BUTTON_CURSOR_LEFT};
    EXPECT_EQ(TextEdit_OpenCursorKeysShortcutsDefault(nullptr, nullptr, &buffer, 0.0f, 0, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(TextEdit_GetCursor(), 2);
}

TEST_F(TextEditCursorTest, ThePreviewShowsTheFocusedShortcutWhileThePanelIsUp) {
    g_cursor.phraseKey = KEYBOARD_KEY_PHRASE_FIRST + 2;
    EXPECT_EQ(TextEdit_OpenCursorKeysShortcuts(nullptr, nullptr, &buffer, FarMove, 0.0f, 0, nullptr, Phrase,
                                               Previewed),
              1);
    // The first frame has the panel up and holds nothing; the second lowers it and presses Done.
    // That gives at least two previews.
    ASSERT_GE(g_previews.size(), 2u);
    EXPECT_EQ(g_previews.front(), &g_phrase) << "shortcut key 2 focused with the panel up";
    EXPECT_EQ(g_previews.back(), nullptr) << "the panel down";
}

// The caller's screen: what it was sent while the keyboard ran over it.
std::vector<int32_t> g_callerEvents;
// Notes the event before passing it on, so the screen still behaves like a plain menu.
void RecordingHandler(MENU_CONTROLLER* c, int32_t event) {
    g_callerEvents.push_back(event);
    Menu_StandardHandler(c, event);
}

TEST_F(TextEditTest, OverAMenuTheCallerIsLeftAndReactivatedAndNotRunMeanwhile) {
    static MENU_DEFINITION screen;  // outlives the test: the fixture's controller unwinds it
    screen = Definition(u"Screen", 0, true);
    screen.handler = RecordingHandler;
    Menu_Push(Controller(), &screen);
    const int32_t depth = Controller()->depth;
    // Drops the events of the push itself, so that the first one recorded comes from the edit.
    g_callerEvents.clear();
    TextEditScript_Start({{1, u"hi"}});
    EXPECT_EQ(TextEdit_OpenOverMenu(nullptr, &buffer, 0, 0, nullptr, 0, 1), 1);
    EXPECT_EQ(Text(), u"hi");
    ASSERT_FALSE(g_callerEvents.empty());
    EXPECT_EQ(g_callerEvents.front(), MENU_EVENT_LEAVE);
    const auto activated = std::find(g_callerEvents.begin(), g_callerEvents.end(), MENU_EVENT_ACTIVATE);
    ASSERT_NE(activated, g_callerEvents.end()) << "activated again after the edit";
    // Counts up to the first activation and no further: frames after it belong to the caller
    // again.
    EXPECT_EQ(std::count(g_callerEvents.begin(), activated, MENU_EVENT_FRAME), 0)
        << "the caller's menu is not updated while the keyboard runs";
    EXPECT_EQ(Menu_GetTop(Controller()), &screen);
    EXPECT_EQ(Controller()->depth, depth);
    TextEditScript_Start({{1, u""}});
    EXPECT_EQ(TextEdit_OpenOverMenu(nullptr, &buffer, 1, 0, nullptr, 0, 1), 2) << "the empty rule";
}

}  // namespace
