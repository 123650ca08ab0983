// A received challenge's settings screen on the menu engine: the rows each kind lists, the values
// it decodes from the challenge's block, and the accept and decline buttons.
#include "hpl/code/menus/challengesettings.h"

#include <gtest/gtest.h>

#include "common/code/menus/menurequirement.h"

#include <cstring>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/online/onlinechallenges.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "hpl/code/menus/optiontexts.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/popup_script.h"

namespace {

class ChallengeSettingsScreen : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
        ASSERT_GE(Start(&root), 0);
        challenge = ONLINE_CHALLENGE{};
    }
    void TearDown() override
    {
        OnlineChallenges_Reset(0);
        Menu_PopTo(Controller(), &root);
        TextPool_Shutdown();
        MenuFixture::TearDown();
    }
    // The challenge as a sender's record carries it, taken up from the store.
    void Offer(uint8_t kind, uint32_t flags = 0)
    {
        challenge.kind = kind;
        for (int32_t k = 0; k < 4; ++k) challenge.settings.flags[k] = static_cast<uint8_t>(flags >> (8 * k));
        Store();
    }
    // The fixture's challenge, as it stands, in the record taken up.
    void Store()
    {
        ONLINE_CHALLENGE_RECORD record = {};
        std::memcpy(record.bytes + ONLINE_CHALLENGE_OFFER, &challenge, sizeof challenge);
        OnlineChallenge_Store(&record, 77);
    }
    // A challenge arrives over a signed-in session, which holds the screen's online requirements:
    // a program check run before in the binary leaves the real requirement handlers registered,
    // and without the session they would send the screen away at once.
    void Open()
    {
        MenuRequirement_Lock();
        Menu_Push(Controller(), &OnlineChallengeSettings_Menu);
        Frame();
        MenuRequirement_Unlock();
        ASSERT_EQ(Menu_GetTop(Controller()), &OnlineChallengeSettings_Menu);
    }
    static uint32_t Value(int32_t row)
    {
        TEXT_HANDLE h = ChallengeSettings_RowValue(row);
        const uint32_t word = h.word;
        TextHandle_Release(&h);
        return word;
    }
    static uint32_t Static(uint32_t id) { return id | 1u; }

    MENU_DEFINITION root = Definition(u"Root", MENU_DEF_BASE, true);
    ONLINE_CHALLENGE challenge{};
};

TEST_F(ChallengeSettingsScreen, EachKindListsItsRows)
{
    const struct {
        int32_t kind;
        int32_t rows;
    } cases[] = {{1, 8}, {2, 2}, {0, 4}, {3, 4}, {255, 4}};
    for (const auto& c : cases) {
        Offer(static_cast<uint8_t>(c.kind));
        ChallengeSettings_Decode();
        EXPECT_EQ(ChallengeSettings_RowCount(), c.rows) << "kind " << c.kind;
        EXPECT_EQ(ChallengeSettings_RowLabel(c.rows).word, c.kind == 2 ? Static(CHALLENGE_TEXT_STREET_LABELS[2]) : 0u)
            << "a short street challenge keeps the street labels";
        EXPECT_EQ(ChallengeSettings_RowLabel(-1).word, 0u);
    }
    OnlineChallenges_Reset(0);
    ChallengeSettings_Decode();
    EXPECT_EQ(ChallengeSettings_RowCount(), 4) << "no challenge: the league rows over the defaults";
    EXPECT_EQ(ChallengeSettings_Get()->quarterLength, 5);
}

TEST_F(ChallengeSettingsScreen, ALeagueChallengeShowsDifficultyPeriodFatigueAndInjuries)
{
    Offer(0, ONLINE_FLAG_INJURIES);
    challenge.settings.lists[4] = 3;
    challenge.settings.lists[5] = 7;
    Store();
    Open();
    EXPECT_EQ(ChallengeSettings_RowLabel(1).word, Static(CHALLENGE_TEXT_LEAGUE_LABELS[1]));
    EXPECT_EQ(Value(0), Static(GAMESETTINGS_TEXT_DIFFICULTY0 + 6u));
    EXPECT_EQ(Value(1), Static(OPTION_TEXT_QUARTER_LENGTH[6])) << "seven minutes";
    EXPECT_EQ(Value(2), Static(OPTIONS_ON_OFF_LABELS[0])) << "fatigue off";
    EXPECT_EQ(Value(3), Static(OPTIONS_ON_OFF_LABELS[1])) << "injuries on";
    EXPECT_EQ(Value(4), 0u);
    // Values another console sent past their tables show nothing.
    challenge.settings.lists[4] = 9;
    challenge.settings.lists[5] = 0;
    Store();
    ChallengeSettings_Decode();
    EXPECT_EQ(Value(0), 0u);
    EXPECT_EQ(Value(1), 0u);
}

TEST_F(ChallengeSettingsScreen, AStreetChallengeShowsItsRulesAndAShortOneOnlyTwoRows)
{
    Offer(1, ONLINE_FLAG_BIT0);
    challenge.settings.street[2] = 2;  // player pool
    challenge.settings.street[3] = 31;
    challenge.settings.street[4] = 1;
    challenge.settings.street[5] = 3;  // starting possession
    Store();
    Open();
    EXPECT_EQ(ChallengeSettings_Get()->streetGamePoint, 31);
    EXPECT_EQ(Value(0), 0u) << "an empty row";
    EXPECT_EQ(Value(1), Static(OPTIONS_ON_OFF_LABELS[1]));
    EXPECT_NE(Value(2), 0u) << "the game point as a number";
    EXPECT_EQ(Value(4), 0u);
    EXPECT_EQ(Value(5), Static(CHALLENGE_TEXT_POSSESSION[3]));
    EXPECT_EQ(Value(6), Static(CHALLENGE_TEXT_PLAYER_POOL[1]));
    EXPECT_EQ(Value(7), Static(OPTIONS_ON_OFF_LABELS[0]));
    EXPECT_EQ(Value(8), 0u);
    // A pool of 0 and a possession past the table name no entry.
    challenge.settings.street[2] = 0;
    challenge.settings.street[5] = 9;
    Store();
    ChallengeSettings_Decode();
    EXPECT_EQ(Value(6), 0u);
    EXPECT_EQ(Value(5), 0u);

    Offer(2, ONLINE_FLAG_WINNERS_OUT);
    Store();
    ChallengeSettings_Decode();
    EXPECT_EQ(Value(1), Static(OPTIONS_ON_OFF_LABELS[0]));
    for (int32_t row = 2; row < 8; ++row) EXPECT_EQ(Value(row), Static(CHALLENGE_TEXT_UNAVAILABLE)) << row;
}

TEST_F(ChallengeSettingsScreen, TheButtonsAnswerTheChallengeAndTheScreenStaysWhileItIsKept)
{
    Offer(0);
    // Decline asks first: kept (13) the screen stays, declined (10) it goes. Back leaves it.
    const struct {
        uint32_t button;
        int32_t answer;
        bool pops;
    } cases[] = {
        {CHALLENGE_BUTTON_DECLINE, 13, false},
        {CHALLENGE_BUTTON_DECLINE, 10, true},
        {MENU_BUTTON_SECONDARY, 0, true},
    };
    for (const auto& c : cases) {
        Open();
        PopupScript_Start({c.answer});
        Tap(0, c.button);
        Frame();
        EXPECT_EQ(Menu_GetTop(Controller()) == &OnlineChallengeSettings_Menu, !c.pops) << "answered " << c.answer;
        PopupScript_Stop();
        Menu_PopTo(Controller(), &root);
        Frame();
    }
    // Accept answers it; with no challenger's game to join the screen stays.
    Open();
    OnlineChallenge_Store(nullptr, 0);
    Tap(0, CHALLENGE_BUTTON_ACCEPT);
    Frame();
    EXPECT_EQ(OnlineChallenge_GetAnswerWord(), 0);
    EXPECT_EQ(Menu_GetTop(Controller()), &OnlineChallengeSettings_Menu);
    Menu_PopTo(Controller(), &root);
    Frame();

    // The challenger withdrawing closes the screen at once, even while its input is locked.
    OnlineChallenges_Reset(1);
    OnlineChallenges_SetEnabled(1);
    ONLINE_CHALLENGE_RECORD record = {};
    const ONLINE_ID sender = 0x1234;
    std::memcpy(record.bytes + ONLINE_CHALLENGE_SENDER, &sender, sizeof sender);
    ASSERT_EQ(OnlineChallenges_Add(&record), 1);
    ASSERT_EQ(OnlineChallenges_Take(0), 1);
    Open();
    Menu_LockPageInput(Controller(), 1);
    Tap(0, CHALLENGE_BUTTON_ACCEPT);
    Frame();
    EXPECT_EQ(OnlineChallenges_Contains(sender), 1) << "a locked page takes no answer";
    EXPECT_EQ(Menu_GetTop(Controller()), &OnlineChallengeSettings_Menu);
    OnlineChallenges_RemoveSender(sender);
    Frame();
    EXPECT_NE(Menu_GetTop(Controller()), &OnlineChallengeSettings_Menu);
    OnlineChallenges_Reset(0);
}

TEST_F(ChallengeSettingsScreen, TheDrillGameSetUpSetsGameTypeSevenAndTheDrillsStreetValues)
{
    GameSettings_GetRecord()->gameType = 0;
    GameSettings_SetupDrillGame(36);
    EXPECT_EQ(GameSettings_GetRecord()->gameType, CHALLENGE_DRILL_GAME_TYPE);
    EXPECT_EQ(GameSettings_GetRecord()->streetWinBy, 2);
    EXPECT_EQ(GameSettings_GetRecord()->rules, 0) << "with the street rules of its sub-type";
}

}  // namespace
