// The status line ("-status FILE") and the command-line switches with values it and the script
// switch read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "common/code/shell/commandswitch.h"
#include "common/code/shell/inputscript.h"
#include "common/code/shell/statusline.h"
#include "common/code/menus/messagebar.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// Pairs a command line with what the lookup of "-status" must give. A null value stands for two
// results at once: a return of 0 and an output buffer holding the empty string.
struct SWITCH_CASE {
    const char* line;
    const char* value;  // null: not found
};

TEST(CommandSwitch, TheValueIsTheNextArgumentOfItsOwn) {
    const SWITCH_CASE cases[] = {
        {"/game/hoopgame -status /tmp/s.txt", "/tmp/s.txt"},
        {"/game/hoopgame -frametiming -status /tmp/s.txt -script w.txt", "/tmp/s.txt"},
        {"/game/hoopgame -status \"/tmp/a folder/s.txt\" -quitframe 9", "/tmp/a folder/s.txt"},
        {"/game/hoopgame\t-status\t/tmp/s.txt", "/tmp/s.txt"},
        {"/game/hoopgame -status", nullptr},            // no value
        {"/game/hoopgame -statusfile x", nullptr},      // another switch
        {"/game/hoopgame x-status y", nullptr},
        {"-status /game/hoopgame", nullptr},            // the program path is no switch
        {"/game/hoopgame -status \"\"", nullptr},       // an empty value
        {"", nullptr},
    };
    for (const SWITCH_CASE& c : cases) {
        // The buffer starts with text in it, so the comparison with "" in the not-found cases
        // proves that a failed lookup empties the caller's buffer and does not merely leave it
        // alone.
        char out[64] = "junk";
        const int32_t found = CommandSwitch_GetValue(c.line, "-status", out, sizeof out);
        EXPECT_EQ(found, c.value != nullptr ? 1 : 0) << c.line;
        EXPECT_STREQ(out, c.value != nullptr ? c.value : "") << c.line;
    }
    // Four bytes hold three characters and the terminator, while "/tmp/s.txt" needs eleven bytes.
    // The lookup must then fail with 0 and an empty string; a shortened "/tm" would name some
    // other file.
    char small[4];
    EXPECT_EQ(CommandSwitch_GetValue("/g -status /tmp/s.txt", "-status", small, sizeof small), 0)
        << "a value that does not fit is not cut short";
    EXPECT_STREQ(small, "");
}

// Zero is the answer for a missing switch, a malformed number and one above the limit alike, so a
// caller cannot tell these apart.
TEST(CommandSwitch, ACountIsADecimalNumberUpToItsLimit) {
    EXPECT_EQ(CommandSwitch_GetCount("/g -quitframe 300", "-quitframe", 1000), 300u);
    // The limit itself still counts. One more gives 0 and is not clamped back to 1000.
    EXPECT_EQ(CommandSwitch_GetCount("/g -quitframe 1000", "-quitframe", 1000), 1000u);
    EXPECT_EQ(CommandSwitch_GetCount("/g -quitframe 1001", "-quitframe", 1000), 0u);
    // Twenty nines are more than 64 bits can hold. A sum that wrapped round could come out as some
    // unrelated number, so the overflow has to end as 0 like any value over the limit.
    EXPECT_EQ(CommandSwitch_GetCount("/g -quitframe 99999999999999999999", "-quitframe", 1000), 0u);
    // One trailing letter spoils the whole argument: it does not read as 3, as a plain strtoul
    // call would have it.
    EXPECT_EQ(CommandSwitch_GetCount("/g -quitframe 3x", "-quitframe", 1000), 0u);
    EXPECT_EQ(CommandSwitch_GetCount("/g -quitframe -5", "-quitframe", 1000), 0u);
    EXPECT_EQ(CommandSwitch_GetCount("/g", "-quitframe", 1000), 0u);
}

TEST(CommandSwitch, AFlagStandsAsAnArgumentOfItsOwn) {
    EXPECT_EQ(CommandSwitch_IsPresent("/g -pictures", "-pictures"), 1);
    EXPECT_EQ(CommandSwitch_IsPresent("/g -status s.txt -pictures -script w.txt", "-pictures"), 1);
    // Quotes are taken off before the comparison, so a quoted switch is the same argument as a
    // bare one.
    EXPECT_EQ(CommandSwitch_IsPresent("/g \"-pictures\"", "-pictures"), 1);
    EXPECT_EQ(CommandSwitch_IsPresent("/g -picturesx", "-pictures"), 0);
    EXPECT_EQ(CommandSwitch_IsPresent("/g x-pictures", "-pictures"), 0);
    EXPECT_EQ(CommandSwitch_IsPresent("-pictures /g", "-pictures"), 0) << "the program path is no switch";
    EXPECT_EQ(CommandSwitch_IsPresent("", "-pictures"), 0);
}

// A game's fields; the user's place and shots left at none.
STATUS_GAME GameOf(int32_t loaded, int32_t live, int32_t period, float clock, int32_t home, int32_t away, const char* user) {
    // Zeroing the record first matters: the flags for places, body, basket and ball stay off,
    // which prints dashes, and the counts stay 0. A test then sets just the fields it is about.
    STATUS_GAME g{};
    g.loaded = loaded;
    g.live = live;
    g.period = period;
    g.clock = clock;
    g.home = home;
    g.away = away;
    // Cuts a name too long for the field and still terminates it.
    std::snprintf(g.user, sizeof g.user, "%s", user);
    return g;
}

// The line with the message bar down (its state is read live, and a test before may have left it
// open).
std::string Format(const STATUS_FIELDS& fields) {
    MessageBar_Shutdown();
    char line[STATUS_LINE_LENGTH];
    const uint32_t n = StatusLine_Format(&fields, line, sizeof line);
    // The returned count leaves out the terminator but includes the line's newline. Checked here,
    // it holds for each line the formatting tests below build.
    EXPECT_EQ(n, std::strlen(line));
    return line;
}

TEST(StatusLine, FieldsThatDoNotApplyAreDashes) {
    // A zeroed record has a null screen name and no loaded game. Everything that belongs to a game
    // turns into a dash, while frame, game, bar and fps keep their numbers, so the line has the
    // same fields in the same order in either state.
    STATUS_FIELDS f{};
    EXPECT_EQ(Format(f), "frame=0 screen=- game=0 live=- period=- clock=- score=- user=- userpos=- userscreen=- userbody=- shots=- ball=- basket=- basketscreen=- ballpos=- ballscreen=- replay=- replays=- bar=0 fps=0\n");
    f.frame = 1234;
    f.screen = u"TitlePage_Menu";
    f.fps = 60;
    EXPECT_EQ(Format(f), "frame=1234 screen=TitlePage_Menu game=0 live=- period=- clock=- score=- user=- userpos=- userscreen=- userbody=- shots=- ball=- basket=- basketscreen=- ballpos=- ballscreen=- replay=- replays=- bar=0 fps=60\n");
}

TEST(StatusLine, AGameGivesItsClockScoreAndUser) {
    struct CLOCK_CASE {
        float seconds;
        const char* text;
    };
    // Tenths are cut as the game clock shows them; what is no time shows as none left.
    const CLOCK_CASE clocks[] = {
        {720.0f, "12:00.0"}, {65.35f, "1:05.3"}, {59.99f, "0:59.9"}, {0.04f, "0:00.0"},
        {0.1f, "0:00.1"},    {-3.0f, "0:00.0"},  {NAN, "0:00.0"},    {INFINITY, "0:00.0"},
    };
    // The cut is by whole tenths: 65.35 s is 653 tenths, one minute and 53 tenths, so 1:05.3.
    // Rounding would turn 59.99 s into 1:00.0 instead of 0:59.9. Negative, NaN and infinite clocks
    // must be caught before any conversion to an integer, where they would have no defined result.
    for (const CLOCK_CASE& c : clocks) {
        STATUS_FIELDS f{};
        f.frame = 9000;
        f.screen = u"InGame_Menu";
        // The blank in the name comes out as an underscore, "J._Doe", because blanks separate the
        // fields and a reader splits the line on them.
        f.game = GameOf(1, 1, 2, c.seconds, 51, 48, "J. Doe");
        f.fps = 58;
        EXPECT_EQ(Format(f), std::string("frame=9000 screen=InGame_Menu game=1 live=1 period=2 clock=") + c.text +
                                 " score=51-48 user=J._Doe userpos=- userscreen=- userbody=- shots=0 ball=loose basket=- basketscreen=- ballpos=- ballscreen=- replay=0 replays=0 bar=0 fps=58\n")
            << c.seconds;
    }
    // Loaded but not live is a state of its own: period, clock and score are still given, and an
    // empty user name prints as "none" rather than as a dash.
    STATUS_FIELDS f{};
    f.game = GameOf(1, 0, 5, 300.0f, 0, 0, "");
    EXPECT_EQ(Format(f), "frame=0 screen=- game=1 live=0 period=5 clock=5:00.0 score=0-0 user=none userpos=- userscreen=- userbody=- shots=0 ball=loose basket=- basketscreen=- ballpos=- ballscreen=- replay=0 replays=0 bar=0 fps=0\n")
        << "a game with no user-controlled player names none";
    f.game.user[0] = '\xC3';  // no field breaks into two words or carries non-ASCII text
    f.game.user[1] = '\xA9';
    f.game.user[2] = 0;
    f.screen = u"Two words";
    EXPECT_EQ(Format(f), "frame=0 screen=Two_words game=1 live=0 period=5 clock=5:00.0 score=0-0 user=?? userpos=- userscreen=- userbody=- shots=0 ball=loose basket=- basketscreen=- ballpos=- ballscreen=- replay=0 replays=0 bar=0 fps=0\n");
}

TEST(StatusLine, TheUsersPlayerGivesHisPlacesHisBodyAndTheShotsCount) {
    // The three flags are independent inputs, and the numbers are filled in even where a flag is
    // off, so a dash in the text can come from the flag alone and not from a zero.
    struct PLACE_CASE {
        const char* what;
        int32_t hasPlace, onScreen, hasBody;
        float x, z, sx, sy, head, foot;
        const char* text;
    };
    // Whole units, rounded; no place at all, none on the screen behind the view, or no posed body
    // are dashes. The body is his head joint's and his lower foot's height.
    const PLACE_CASE cases[] = {
        {"on the court and the screen", 1, 1, 1, -120.6f, 1272.4f, 640.5f, 359.4f, 178.4f, 7.6f,
         "userpos=-121,1272 userscreen=641,359 userbody=178,8"},
        {"behind the view", 1, 0, 1, 10.0f, -20.0f, 5.0f, 5.0f, 60.0f, -40.0f, "userpos=10,-20 userscreen=- userbody=60,-40"},
        {"no place", 0, 1, 0, 10.0f, -20.0f, 5.0f, 5.0f, 178.0f, 8.0f, "userpos=- userscreen=- userbody=-"},
        {"no posed body", 1, 1, 0, 10.0f, -20.0f, 5.0f, 5.0f, 178.0f, 8.0f, "userpos=10,-20 userscreen=5,5 userbody=-"},
        {"no number", 1, 1, 1, NAN, INFINITY, -1e30f, 3.0f, NAN, 1e9f, "userpos=0,0 userscreen=-10000000,3 userbody=0,10000000"},
    };
    // In the first case -120.6 gives -121, 640.5 goes up to 641 and 7.6 gives 8. In the last, NaN
    // and infinity become 0, while finite numbers too large for the field stop at ten million
    // either way: -1e30 gives -10000000 and 1e9 gives 10000000.
    for (const PLACE_CASE& c : cases) {
        STATUS_FIELDS f{};
        f.game = GameOf(1, 1, 1, 60.0f, 2, 0, "Shooter");
        f.game.hasUserPlace = c.hasPlace;
        // The screen place needs both flags. The "no place" case has this one set and still
        // expects userscreen=-.
        f.game.userOnScreen = c.onScreen;
        f.game.userX = c.x;
        f.game.userZ = c.z;
        f.game.userScreenX = c.sx;
        f.game.userScreenY = c.sy;
        // The body does not depend on the view: a player behind it has no screen place but still
        // gives userbody=60,-40.
        f.game.hasUserBody = c.hasBody;
        f.game.userHeadY = c.head;
        f.game.userFootY = c.foot;
        f.game.userShots = 3;
        EXPECT_EQ(Format(f), std::string("frame=0 screen=- game=1 live=1 period=1 clock=1:00.0 score=2-0 user=Shooter ") +
                                 c.text + " shots=3 ball=loose basket=- basketscreen=- ballpos=- ballscreen=- replay=0 replays=0 bar=0 fps=0\n")
            << c.what;
    }
}

TEST(StatusLine, TheBallIsSeenFromTheUsersSideAndHisBasketAndTheBallArePlaced) {
    struct BALL_CASE {
        int32_t ball, hasBasket, onScreen, hasBall, ballOnScreen;
        const char* text;
    };
    // The basket and the ball each have a place flag and a screen flag, and the screen flag counts
    // for nothing without the other. The "them" case sets both screen flags with no places and
    // expects four dashes.
    const BALL_CASE cases[] = {
        {STATUS_BALL_USER, 1, 1, 1, 1, "ball=user basket=0,1273 basketscreen=1335,-20 ballpos=-300,640 ballscreen=512,400"},
        {STATUS_BALL_MATE, 1, 0, 1, 0, "ball=mate basket=0,1273 basketscreen=- ballpos=-300,640 ballscreen=-"},
        {STATUS_BALL_THEM, 0, 1, 0, 1, "ball=them basket=- basketscreen=- ballpos=- ballscreen=-"},
        {STATUS_BALL_LOOSE, 0, 0, 1, 1, "ball=loose basket=- basketscreen=- ballpos=-300,640 ballscreen=512,400"},
        {99, 0, 0, 0, 0, "ball=loose basket=- basketscreen=- ballpos=- ballscreen=-"},  // no such holder reads as none
    };
    for (const BALL_CASE& c : cases) {
        STATUS_FIELDS f{};
        f.game = GameOf(1, 1, 1, 60.0f, 2, 0, "Shooter");
        f.game.ball = c.ball;
        f.game.hasBasket = c.hasBasket;
        // The positions are the same in all cases, so the flags alone decide the text. They round
        // to the nearest unit: 1272.6 gives 1273 and -19.6 gives -20. A negative screen coordinate
        // is printed as it is while the on-screen flag is set.
        f.game.basketX = 0.2f;
        f.game.basketZ = 1272.6f;
        f.game.basketOnScreen = c.onScreen;
        f.game.basketScreenX = 1334.8f;
        f.game.basketScreenY = -19.6f;
        f.game.hasBall = c.hasBall;
        f.game.ballX = -300.4f;
        f.game.ballZ = 640.2f;
        f.game.ballOnScreen = c.ballOnScreen;
        f.game.ballScreenX = 512.3f;
        f.game.ballScreenY = 399.7f;
        EXPECT_EQ(Format(f), std::string("frame=0 screen=- game=1 live=1 period=1 clock=1:00.0 score=2-0 user=Shooter "
                                         "userpos=- userscreen=- userbody=- shots=0 ") +
                                 c.text + " replay=0 replays=0 bar=0 fps=0\n")
            << c.ball;
    }
}

TEST(StatusLine, AReplayShowingIsNamedByItsKindAndThePlayedReplaysAreCounted) {
    // Kinds 1 and 3 are passed through, while 7 and -1 are outside the known kinds and read as no
    // replay.
    for (const auto& [kind, text] : {std::pair{0, "replay=0"}, std::pair{1, "replay=1"}, std::pair{3, "replay=3"},
                                     std::pair{7, "replay=0"}, std::pair{-1, "replay=0"}}) {
        STATUS_FIELDS f{};
        f.game = GameOf(1, 1, 1, 60.0f, 2, 0, "Shooter");
        f.game.replay = kind;
        // The count stands apart from the kind: it must show 12 even where no replay is on.
        f.game.replaysPlayed = 12;
        const std::string line = Format(f);
        // The blanks at both ends make the match cover whole fields, so that replays=120 could not
        // pass for replays=12.
        EXPECT_NE(line.find(std::string(" ") + text + " replays=12 "), std::string::npos) << kind << ": " << line;
    }
}

// Stands in for the program's game query with fixed values, so the file tests can predict the text
// without a loaded game; 42.5 s prints as 0:42.5.
void TestGame(STATUS_GAME* out) { *out = GameOf(1, 1, 3, 42.5f, 70, 66, "Shooter"); }

TEST(StatusLine, TheFileHoldsOneWholeLineAndNothingBeside) {
    TEMP_FOLDER tmp;
    const std::string path = tmp / "status.txt";
    const std::string line = "/game/hoopgame -status \"" + path + "\"";
    // Set before the start, because StatusLine_Start writes the first line itself and that line
    // must already show the game.
    StatusLine_SetGameQuery(TestGame);
    ASSERT_EQ(StatusLine_Start(line.c_str()), 1);
    EXPECT_EQ(StatusLine_IsActive(), 1);
    std::string text = tmp.ReadFile("status.txt");
    EXPECT_NE(text.find(" game=1 live=1 period=3 clock=0:42.5 score=70-66 user=Shooter "), std::string::npos) << text;
    StatusLine_Write();
    text = tmp.ReadFile("status.txt");
    EXPECT_EQ(text.rfind("frame=", 0), 0u) << "a rewrite replaces the line: " << text;
    // The first newline being the last character rules out both a second line and leftovers of a
    // longer one.
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line: " << text;
    EXPECT_FALSE(tmp.Exists("status.txt.new")) << "the line written beside was moved over the file";
    StatusLine_Stop();
    // The query outlives the start and stop, so it is taken away here; otherwise later tests would
    // report this game.
    StatusLine_SetGameQuery(nullptr);
    EXPECT_EQ(StatusLine_Start("/game/hoopgame -frametiming"), 0) << "no switch, no file";
    EXPECT_EQ(StatusLine_IsActive(), 0);
}

// A scripted run's log: a line each N input steps, however many frames are drawn between, one
// at a script's "status" line, and one at exit, each named by its step and the script's clock.
TEST(StatusLine, AScriptedRunLogsALineEachNStepsAndWhenTheScriptAsks) {
    TEMP_FOLDER tmp;
    // Both entries are keyed by the script's clock. The loop below makes seven steps, so "status"
    // at 5 is reached and "quit" at 100 is not.
    tmp.WriteFile("walk.txt", "5 status\n100 quit\n");
    const std::string log = tmp / "log.txt";
    StatusLine_SetGameQuery(TestGame);
    EXPECT_EQ(StatusLine_Start(("/game/hoopgame -statuslog \"" + log + "\"").c_str()), 0);
    EXPECT_FALSE(tmp.Exists("log.txt")) << "an unscripted run keeps no log";
    // The script has to run before the second StatusLine_Start, since the first one, with the same
    // log switch but no script, made no log.
    ASSERT_EQ(InputScript_Start(("/game/hoopgame -script \"" + (tmp / "walk.txt") + "\"").c_str()), 1);
    EXPECT_EQ(StatusLine_Start(("/game/hoopgame -statuslog \"" + log + "\" -statusevery 3").c_str()), 0)
        << "the log alone keeps no status file";
    // With a line every 3 steps, the seven steps give 0, 3 and 6. The script's own request adds 5.
    for (int32_t step = 0; step < 7; ++step) {
        InputScript_InputStep();
        StatusLine_Update();
        StatusLine_Update();  // an update with no input step between (a loading frame) adds nothing
    }
    // Takes the part of the line at exit. Step 7 is no multiple of 3, so its entry can come from
    // this call alone.
    StatusLine_Write();
    const std::string text = tmp.ReadFile("log.txt");
    std::string steps;
    // Cuts each entry from "step=" up to its second blank, which keeps the step and the script
    // clock, as in "step=5 script=5". The inner find gives the first blank and the outer one the
    // next; searching on from at + 1 avoids finding the same entry again.
    for (size_t at = text.find("step="); at != std::string::npos; at = text.find("step=", at + 1)) {
        steps += text.substr(at, text.find(' ', text.find(' ', at) + 1) - at) + ";";
    }
    EXPECT_EQ(steps, "step=0 script=0;step=3 script=3;step=5 script=5;step=6 script=6;step=7 script=7;") << text;
    EXPECT_NE(text.find(" game=1 live=1 period=3 clock=0:42.5 score=70-66 user=Shooter "), std::string::npos) << text;
    StatusLine_Stop();
    InputScript_Stop();
    StatusLine_SetGameQuery(nullptr);
}

// Adds two screens with different names to the menu fixture, so that the screen field tells which
// of them is on top.
class StatusLineScreens : public MenuFixture {
protected:
    MENU_DEFINITION title = Definition(u"Title");
    MENU_DEFINITION game = Definition(u"Game");
};

// A screen opened and left within the second still shows in the line: a script that follows it
// sees the title page come back after a game, even when the program ends at once.
TEST_F(StatusLineScreens, ANewScreenIsWrittenAtOnceAndTheSameScreenWaitsForTheSecond) {
    TEMP_FOLDER tmp;
    ASSERT_GT(Start(&title), 0);
    const std::string line = "/game/hoopgame -status \"" + (tmp / "status.txt") + "\"";
    ASSERT_EQ(StatusLine_Start(line.c_str()), 1);
    EXPECT_NE(tmp.ReadFile("status.txt").find(" screen=Title "), std::string::npos);
    // With the file deleted, its mere presence shows whether an update wrote, and no timestamps or
    // contents need comparing.
    std::remove((tmp / "status.txt").c_str());
    StatusLine_Update();
    EXPECT_FALSE(tmp.Exists("status.txt")) << "the same screen within the second: no rewrite";
    Menu_Push(Controller(), &game);
    StatusLine_Update();
    EXPECT_NE(tmp.ReadFile("status.txt").find(" screen=Game "), std::string::npos) << "the new screen at once";
    // Going back counts as a change too: the last line written named Game, so Title is due at once
    // although it was written before.
    Menu_Pop(Controller());
    StatusLine_Update();
    EXPECT_NE(tmp.ReadFile("status.txt").find(" screen=Title "), std::string::npos) << "and the screen it went back to";
    // Stopped while the temporary folder still exists; the folder goes at the end of this scope.
    StatusLine_Stop();
}

}  // namespace
