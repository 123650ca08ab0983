// Cheat-code entry: the rows of unlocked cheats, a typed code unlocking once, the messages, removing
// and switching the alternative ball, the remembered settings word and the keyboard's characters.
#include "hpl/code/menus/cheatcode.h"

#include <gtest/gtest.h>

#include <string>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/shell/userslot.h"
#include "tests/support/game_settings.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/popup_script.h"

namespace {

// The index beside each code is its place in the cheat table. It decides the order of the rows, so
// cheat 4 is listed above cheat 10 whichever is unlocked first.
constexpr const char16_t* kAltBallCode = u"RedWhiteBlue";  // cheat 10
constexpr const char16_t* kUniformCode = u"Throwback5";    // cheat 4

// Runs the cheat-code functions on a started menu controller, with scripted answers for the popups
// they open. Cheats, settings and user slot 0 are global, so they are reset both before and after
// each test.
class CheatCodeTest : public MenuFixture {
protected:
    void SetUp() override
    {
        // Comes first because the controller that Start and Menu_SetPad use belongs to the base
        // fixture; for the same reason the base is torn down last.
        MenuFixture::SetUp();
        GameSettingsTest_Reset();
        GameMode_SetType(LEAGUE_MODE_NONE);
        CheatCode_Reset();
        GameSettings_GetRecord()->userSlotSwitch = 1;
        UserSlot_SetState(0, 0);
        root_.name = u"CheatTestRoot";
        root_.movieSet = 1;
        ASSERT_GE(Start(&root_), 0);
        Menu_SetPad(Controller(), POPUP_SCRIPT_SLOT);  // the popups listen to the menu's pad
    }
    void TearDown() override
    {
        // Stops the script here for all tests, as they start one and leave it running.
        PopupScript_Stop();
        CheatCode_Reset();
        UserSlot_SetState(0, 0);
        GameSettingsTest_Reset();
        MenuFixture::TearDown();
    }
    MENU_DEFINITION root_{};
};

TEST_F(CheatCodeTest, AKnownCodeUnlocksOnceAndASecondTimeSaysSo)
{
    // Row 0 is the enter-code row, so the count is the unlocked cheats plus one. NthUnlocked
    // counts from 1 and returns -1 past the last.
    EXPECT_EQ(CheatCode_RowCount(), 1) << "no unlocked cheat: the enter-code row alone";
    EXPECT_EQ(CheatCode_NthUnlocked(1), -1);
    struct CASE {
        const char* what;
        const char16_t* typed;
        int32_t result;
        uint32_t message;  // 0: none; 1: a message with the cheat's name
        int32_t rows;
    };
    // The cases build on one another and must keep their order: the fourth is a repeat only
    // because the third unlocked the code, and the row count grows 1, 1, 2, 2, 3.
    const CASE cases[] = {
        {"an empty text shows nothing", u"", CHEAT_ENTER_NOTHING, 0, 1},
        {"a wrong code", u"NotACode", CHEAT_ENTER_INVALID, CHEATTEXT_MESSAGE_INVALID, 1},
        {"the uniforms' code", kUniformCode, CHEAT_ENTER_UNLOCKED, 1, 2},
        {"the same code again", kUniformCode, CHEAT_ENTER_ALREADY, 1, 2},
        {"the alternative ball", kAltBallCode, CHEAT_ENTER_UNLOCKED, 1, 3},
    };
    for (const CASE& c : cases) {
        // Started anew for each case, so the message count below belongs to that case alone.
        PopupScript_Start({0});
        EXPECT_EQ(CheatCode_Submit(Controller(), c.typed), c.result) << c.what;
        if (c.message == 0) {
            EXPECT_TRUE(PopupScript().messages.empty()) << c.what;
        } else {
            ASSERT_EQ(PopupScript().messages.size(), 1u) << c.what;
            // A message that carries the cheat's name is put together at run time and has no fixed
            // id to compare, so only its presence is checked.
            if (c.message != 1) {
                EXPECT_EQ(PopupScript().messages[0] | 1u, c.message) << c.what;
            }
        }
        EXPECT_EQ(CheatCode_RowCount(), c.rows) << c.what;
    }
    // Rows list the unlocked cheats in table order.
    EXPECT_EQ(CheatCode_NthUnlocked(1), 4);
    EXPECT_EQ(CheatCode_NthUnlocked(2), CHEAT_ALT_BALL);
    EXPECT_EQ(CheatCode_NthUnlocked(3), -1);
    EXPECT_EQ(CheatCode_GetState()->remembered, 1) << "the settings changed";
}

TEST_F(CheatCodeTest, ATypedTextLongerThanACodeIsCutAtThirtyTwoCharacters)
{
    PopupScript_Start({0});
    // The code followed by more characters than a code holds: cut, it no longer matches.
    std::u16string longText = std::u16string(kUniformCode) + std::u16string(200, u'x');
    // The ten characters of the code are followed by 200 more. Cut to 32, the text is still the
    // code plus 22 x's, so the cut must not turn it into a match.
    EXPECT_EQ(CheatCode_Submit(Controller(), longText.c_str()), CHEAT_ENTER_INVALID);
    // Padded to exactly the longest code, it is the code's text that is tested.
    const std::u16string exact(CHEATCODE_MAX_CHARS, u'y');
    EXPECT_EQ(CheatCode_Submit(Controller(), (exact + u"zzz").c_str()), CHEAT_ENTER_INVALID);
    EXPECT_EQ(CheatCode_RowCount(), 1);
    EXPECT_EQ(CheatCode_Submit(Controller(), nullptr), CHEAT_ENTER_NOTHING);
}

TEST_F(CheatCodeTest, RemovingTheAlternativeBallTurnsItsSwitchOffAndTheSwitchFlipsOnlyOnItsRow)
{
    // One answer for each of the two unlock messages that follow.
    PopupScript_Start({0, 0});
    ASSERT_EQ(CheatCode_Submit(Controller(), kUniformCode), CHEAT_ENTER_UNLOCKED);
    ASSERT_EQ(CheatCode_Submit(Controller(), kAltBallCode), CHEAT_ENTER_UNLOCKED);
    // The cursor starts on the enter row: one step reaches the uniforms on row 1, the next the
    // ball on row 2.
    CheatCode_MoveRow(1);  // the uniforms
    CheatCode_Toggle(Controller());
    EXPECT_EQ(Cheats_GetToggle(), 0) << "another row switches nothing";
    CheatCode_MoveRow(1);  // the ball
    TEXT_HANDLE text;
    CheatCode_Toggle(Controller());
    EXPECT_EQ(Cheats_GetToggle(), 1);
    EXPECT_EQ(CheatCode_StateText(&text, 2)->word | 1u, CHEATTEXT_ON);
    EXPECT_EQ(CheatCode_StateText(&text, 1)->word | 1u, CHEATTEXT_UNLOCKED);
    EXPECT_EQ(CheatCode_StateText(&text, 0)->word, 0u) << "the enter row has no state";
    // Asked first: no keeps it.
    PopupScript_Start({1});
    // The cursor still stands on the ball's row, and Remove acts on that row. Answer 1 refuses,
    // answer 2 agrees.
    CheatCode_Remove(Controller());
    EXPECT_EQ(Cheats_IsUnlocked(CHEAT_ALT_BALL), 1);
    PopupScript_Start({2});  // yes
    CheatCode_Remove(Controller());
    EXPECT_EQ(Cheats_IsUnlocked(CHEAT_ALT_BALL), 0);
    EXPECT_EQ(Cheats_GetToggle(), 0) << "removed, the ball is off too";
    EXPECT_EQ(CheatCode_RowCount(), 2);
    // Rows 0 and 1 are left, so a cursor still on 2 would point past the end.
    EXPECT_EQ(CheatCode_GetState()->row, 1) << "the cursor stays on the list";
    TextHandle_Release(&text);
}

TEST_F(CheatCodeTest, TheSettingsWordIsTakenOverWhileOpenAndSetAgainOnClose)
{
    // Opening moves the 1 from the slot into the remembered word and leaves 0 behind; closing
    // writes it back. The second round starts from 0 to show that closing does not set the word by
    // itself.
    UserSlot_SetState(0, 1);
    CheatCode_Open(Controller());
    EXPECT_EQ(UserSlot_GetState(0), 0);
    EXPECT_EQ(CheatCode_GetState()->remembered, 1);
    CheatCode_Close(Controller());
    EXPECT_EQ(UserSlot_GetState(0), 1);
    UserSlot_SetState(0, 0);
    CheatCode_Open(Controller());
    CheatCode_Close(Controller());
    EXPECT_EQ(UserSlot_GetState(0), 0) << "nothing changed, nothing set";
}

TEST_F(CheatCodeTest, TheKeyboardOffersNinetyOneCharacters)
{
    // Ten digits, 26 capitals and 26 small letters fill 0 to 61, the signs take 62 to 89, and the
    // space is last at 90. Checking where each run begins catches a lost or moved character.
    EXPECT_EQ(std::u16string(CHEATCODE_CHARSET).size(), 91u);
    EXPECT_EQ(CHEATCODE_CHARSET[0], u'0');
    EXPECT_EQ(CHEATCODE_CHARSET[10], u'A');
    EXPECT_EQ(CHEATCODE_CHARSET[36], u'a');
    EXPECT_EQ(CHEATCODE_CHARSET[62], u'<');
    EXPECT_EQ(CHEATCODE_CHARSET[89], u')');
    EXPECT_EQ(CHEATCODE_CHARSET[90], u' ');
}

}  // namespace
