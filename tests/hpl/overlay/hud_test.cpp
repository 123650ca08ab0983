// The HUD modules' choice, the free-throw practice tally and the special events' game notices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/overlay2/overlayscene.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/menus/coachclipboard.h"
#include "hpl/code/overlay/courtradar.h"
#include "basketball/code/freethrowtally.h"
#include "basketball/code/gamenotice.h"
#include "basketball/code/statmsg.h"
#include "hpl/code/overlay/leagueoverlay.h"
#include "hpl/code/overlay/tutorialoverlay.h"
#include "tests/support/headless_game.h"
#include "tests/support/stat_blocks.h"
#include "tests/support/drill_probe.h"
#include "basketball/code/ai/drillchal.h"

namespace {

// The game messages waiting in the store's notice column, all of them or of one notice.
uint32_t Notices(int32_t type = -1)
{
    // Free slots and head entries are skipped, so just the waiting messages count. A negative
    // type, the default, accepts every notice. Column 0 is the one column read here.
    uint32_t n = 0;
    const STAT_MESSAGE_COLUMN* column = StatMsg_GetColumn(0);
    for (const STAT_MESSAGE& m : column->slots)
        if (!m.free && !m.head && (type < 0 || m.type == type)) ++n;
    return n;
}

// The tally, the settings, the message store and the notice switch are global and outlive a test.
// The fixture therefore brings them to a known state before a test and again after it, so that
// neither the order of the tests nor a failed one matters.
class HudTest : public ::testing::Test {
protected:
    STAT_BLOCKS statBlocks;
    void SetUp() override
    {
        StandIn_Reset();
        GameSettingsTest_BlankGame();
        StatMsg_Init();
        // A class that was set waits until a release or a make takes it, and resetting the counts
        // is not enough to drop it. Setting class 1 and counting a make spends whatever was
        // waiting, and the reset afterwards removes the make this added.
        FreeThrowTally_SetClass(1);
        FreeThrowTally_CountMake();  // no class left over from another test
        FreeThrowTally_Reset();
    }
    void TearDown() override
    {
        FreeThrowTally_SetClass(1);
        FreeThrowTally_CountMake();
        FreeThrowTally_Reset();
        // The game point test ends some of its cases with the switch off, and an assertion could
        // leave it there, so it is turned on again here.
        GameNotice_SetGamePointEnabled(1);
        StatMsg_Clear();
        GameSettingsTest_BlankGame();
        StandIn_Reset();
    }
};

TEST_F(HudTest, TheGameChoosesTheDrillChallengeTheTutorialOrTheCourtRadar)
{
    // A module is recognised by its load function. The null entry stands for the drill challenge,
    // whose module is checked just for being neither of the other two. For type 4 the practice
    // kind decides: 0 and 2 give the tutorial, 3 gives the radar.
    const struct {
        int32_t type, practiceKind, drillChallenge;
        void (*load)();
    } cases[] = {{0, 0, 0, CourtRadar_Load},      {4, 0, 0, TutorialHud_Load}, {4, 2, 0, TutorialHud_Load},
                 {4, 3, 0, CourtRadar_Load},      {4, 1, 1, nullptr},          {7, 0, 0, CourtRadar_Load}};
    for (const auto& c : cases) {
        GameSettings_GetRecord()->gameType = c.type;
        GameSettings_GetRecord()->practiceKind = c.practiceKind;
        // Written for each case, also when it is 0, so the challenge of the row before cannot
        // decide the next choice.
        DrillChal_SetActive(c.drillChallenge);
        const HUD_MODULE* m = GameHud_SelectModule();
        ASSERT_NE(m, nullptr);
        if (c.load != nullptr) {
            EXPECT_EQ(m->load, c.load) << "type " << c.type << " kind " << c.practiceKind;
        } else {
            EXPECT_NE(m->load, CourtRadar_Load) << "the drill challenge's own module";
            EXPECT_NE(m->load, TutorialHud_Load);
        }
    }
    GameSettings_GetRecord()->gameType = 4;
    GameSettings_GetRecord()->practiceKind = 0;
    DrillChal_SetActive(0);
    EXPECT_EQ(GameHud_SelectModule()->draw, nullptr) << "the tutorial module has no draw";
    EXPECT_EQ(PlayerIntro_IsRunning(), 0);
    DrillChal_Reset();  // the session outlives the check
}

TEST_F(HudTest, TheTallyCountsOneAttemptPerReleaseOfAnArmedShotWithAClass)
{
    // Steps: c<n> set class n, a arm, r release, m make.
    const struct {
        // Traced for "c5 a r c1 a r": the first release takes class 5 and makes one attempt, the
        // second takes class 1 and makes two. No make is counted, and class 1 ends with a count of
        // 1.
        const char* steps;
        int32_t makes, attempts, timingClass, classCount;
    } cases[] = {
        {"c3 a r", 0, 1, 3, 1},       {"c3 a r m", 0, 1, 3, 1},  // the release took the class
        {"c2 m", 1, 1, 2, 1},         {"c4 r", 0, 0, 4, 0},      // a release needs the arm
        {"a r", 0, 0, 1, 0},          {"c6 a r", 0, 0, 5, 0},    // no class, none out of range
        {"c0 a r m", 0, 0, 1, 0},     {"c5 a r c1 a r", 0, 2, 1, 1},
    };
    for (const auto& c : cases) {
        FreeThrowTally_Reset();
        const std::string steps = c.steps;
        for (size_t i = 0; i < steps.size(); ++i) {
            // 'c' also consumes the digit after it by advancing the index, and the blanks between
            // steps fall to the default. In "c6 a r" the digit gives 6, which is out of range and
            // leaves no class, so the release counts nothing and class 5 stays at 0.
            switch (steps[i]) {
            case 'c': FreeThrowTally_SetClass(steps[++i] - '0'); break;
            case 'a': FreeThrowTally_Arm(); break;
            case 'r': FreeThrowTally_CountRelease(); break;
            case 'm': FreeThrowTally_CountMake(); break;
            default: break;
            }
        }
        EXPECT_EQ(FreeThrowTally_GetMakes(), c.makes) << c.steps;
        EXPECT_EQ(FreeThrowTally_GetAttempts(), c.attempts) << c.steps;
        EXPECT_EQ(FreeThrowTally_GetClassCount(c.timingClass), c.classCount) << c.steps;
        // A row can end with its class still waiting: "c4 r" has no arm, so the release does not
        // take class 4. Without this the next row, "a r", would count it and no longer show that a
        // release without a class does nothing.
        FreeThrowTally_SetClass(1);
        FreeThrowTally_CountMake();
    }
    // The classes run from 1 to 5, and a question just outside either end is answered with 0.
    EXPECT_EQ(FreeThrowTally_GetClassCount(0), 0);
    EXPECT_EQ(FreeThrowTally_GetClassCount(6), 0);
}

TEST_F(HudTest, ThePanelStartResetsTheTallyAndShowsTheShooterInSlotTwo)
{
    // The hooks go in before the scenes are initialised and are taken out after all scenes are
    // stopped, so they are in place for as long as a scene exists.
    OverlayScene_SetHooks(LeagueOverlay_GetHooks());
    OverlayScene_InitAll();
    // One make is counted first, so the zeros after the start show a real reset and not a tally
    // that was empty anyway.
    FreeThrowTally_SetClass(2);
    FreeThrowTally_CountMake();
    ASSERT_EQ(FreeThrowTally_GetAttempts(), 1);
    FreeThrowPanel_Start();
    EXPECT_EQ(FreeThrowTally_GetAttempts(), 0);
    EXPECT_EQ(FreeThrowTally_GetMakes(), 0);
    const OVERLAY_SCENE* panel = OverlayScene_GetSlot(FREE_THROW_PANEL_SLOT);
    ASSERT_NE(panel, nullptr) << "the shooter panel is shown in its slot";
    EXPECT_EQ(panel->descriptor, FREE_THROW_PANEL_DESCRIPTOR);
    EXPECT_EQ(panel->lifetime, OVERLAY_SCENE_UNLIMITED);
    // Shown again, the slot is hidden first: the panel's descriptor has a fade-out, but a panel
    // that never started is freed at once and replaced.
    FreeThrowPanel_Start();
    // The second start replaces the first panel, so one scene is active and not two.
    EXPECT_EQ(OverlayScene_CountActive(), 1);
    FreeThrowPanel_Hide();
    EXPECT_EQ(OverlayScene_GetSlot(FREE_THROW_PANEL_SLOT), nullptr);
    OverlayScene_StopAll();
    OverlayScene_SetHooks(nullptr);
}

TEST_F(HudTest, TheNextBasketWinsWhenItReachesTheTargetByTheMargin)
{
    const struct {
        // The basket wins when the new total reaches the target and leads by the margin, unless
        // the side is already past the target and that far ahead. For 24 + 2 against 23 the new
        // lead is 3 while the present one is 1, so it wins. For 25 + 2 against 20 the present lead
        // of 5 is already enough, so it does not.
        int32_t points, value, opponent, target, margin, wins;
    } cases[] = {
        {19, 2, 18, 21, 2, 1},  // 21 >= 21 and 21 - 18 = 3 >= 2
        {20, 1, 19, 21, 2, 1},  // 21 >= 21, 2 >= 2, 21 >= 20
        {20, 1, 20, 21, 2, 0},  // 1 < 2
        {18, 2, 10, 21, 2, 0},  // short of the target
        {24, 2, 23, 21, 2, 1},  // past the target but not yet ahead by the margin
        {25, 2, 20, 21, 2, 0},  // past the target and ahead: nothing left to win
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameNotice_WinsWithNextBasket(c.points, c.value, c.opponent, c.target, c.margin), c.wins)
            << c.points << "+" << c.value << " against " << c.opponent;
}

TEST_F(HudTest, ABasketInAStreetGamePostsTheGamePointNoticeOnlyWhereItCounts)
{
    // The scores are chosen so that the next basket decides: 19 + 2 = 21 reaches the target, and
    // 21 - 18 = 3 is at least the 2 to win by. Whether a notice appears then depends on the
    // settings of the row alone.
    Game_SetTwoPointValue(2);
    GameSettings_GetRecord()->streetGamePoint = 21;
    GameSettings_GetRecord()->streetWinBy = 2;
    Game_GetState()->offence = TeamAI_GetHomeRecord();
    Game_GetState()->defence = TeamAI_GetAwayRecord();
    statBlocks.SetTeam(Game_GetHomeTeam(), 29, 19.0f);
    statBlocks.SetTeam(Game_GetAwayTeam(), 29, 18.0f);
    const struct {
        // The first two rows post. Each later row changes one thing against the first: the sub
        // type, the game type, a running drill or the switch, and that one change is enough to
        // keep the notice away.
        int32_t type, sub, drill, enabled, posts;
    } cases[] = {{7, 0, 0, 1, 1}, {8, 0, 0, 1, 1}, {7, 3, 0, 1, 0}, {7, 4, 0, 1, 0},
                 {0, 0, 0, 1, 0}, {7, 0, 1, 1, 0}, {7, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        GameSettings_GetRecord()->gameType = c.type;
        GameSettings_GetRecord()->subType = c.sub;
        DrillProbe_Set(c.drill);
        GameNotice_SetGamePointEnabled(c.enabled);
        // The message store starts empty for each row, so a notice counted below was posted by
        // this row.
        StatMsg_Init();
        GameNotice_AfterBasket();
        EXPECT_EQ(Notices(GAME_NOTICE_GAME_POINT), static_cast<uint32_t>(c.posts))
            << "type " << c.type << " sub " << c.sub << " drill " << c.drill << " switch " << c.enabled;
        GameNotice_AfterPossession();
        EXPECT_EQ(Notices(GAME_NOTICE_GAME_POINT), static_cast<uint32_t>(c.posts)) << "cleared first: one notice, not two";
    }
    // The last row turned the notice off. Everything is set back to the posting case, so the score
    // alone decides in the next check: 20 + 1 = 21 reaches the target, but the lead of 1 is short
    // of 2.
    GameSettings_GetRecord()->gameType = 7;
    GameSettings_GetRecord()->subType = 0;
    DrillProbe_Set(0);
    GameNotice_SetGamePointEnabled(1);
    statBlocks.SetTeam(Game_GetAwayTeam(), 29, 20.0f);
    statBlocks.SetTeam(Game_GetHomeTeam(), 29, 20.0f);
    Game_SetTwoPointValue(1);
    StatMsg_Init();
    // A message of another kind is put in first. Without it a count of 0 would not show that the
    // call clears the store even when it posts nothing.
    const STAT_MESSAGE_PACKED earlier = {GAME_NOTICE_EVENT, 0, 0, 1, 0, 255, 0, 0};
    StatMsg_AddPacked(&earlier);
    GameNotice_AfterBasket();
    EXPECT_EQ(Notices(), 0u) << "the messages are cleared all the same, and 20-20 with a one-point basket is no game point";
    // Put back by hand, since the value is changed in this test and is not part of the fixture's
    // own list of resets.
    Game_SetTwoPointValue(2);
}

TEST_F(HudTest, AFreeForAllShooterThatIsNoPlayerPostsNothing)
{
    GameSettings_GetRecord()->gameType = 7;
    GameSettings_GetRecord()->knockout = 1;
    // A target of 1 is reached by a single point, so a notice would be close at hand and the
    // missing shooter is what the test turns on.
    GameSettings_GetRecord()->streetGamePoint = 1;
    BALL_RECORD* ball = Ball_GetGameBall();
    // No game is started here, so there may be no ball at all. The shooter is cleared and later
    // put back just when there is one.
    COURT_ACTOR* kept = ball != nullptr ? ball->shooter : nullptr;
    if (ball != nullptr) ball->shooter = nullptr;
    GameNotice_AfterBasket();
    EXPECT_EQ(Notices(), 0u);
    EXPECT_EQ(GameNotice_IsGamePoint(), 0);
    if (ball != nullptr) ball->shooter = kept;
}

TEST_F(HudTest, TheEventNoticeAndTheLowLevelClearFollowTheGameTypes)
{
    GameSettings_GetRecord()->gameType = 8;
    GameNotice_AtEvent();
    EXPECT_EQ(Notices(GAME_NOTICE_EVENT), 1u);
    // The low clear takes the level-1 messages and leaves the event notice (level 2).
    const STAT_MESSAGE_PACKED low = {GAME_NOTICE_GAME_POINT, 0, 0, 1, 0, 255, 0, 0};
    StatMsg_AddPacked(&low);
    GameNotice_ClearLow();
    EXPECT_EQ(Notices(GAME_NOTICE_GAME_POINT), 0u);
    EXPECT_EQ(Notices(GAME_NOTICE_EVENT), 1u);
    // The store now holds the event notice from before. The low message makes two, a further event
    // notice would make three and a working clear would leave one, so a count of 2 rules out both
    // calls at once.
    GameSettings_GetRecord()->gameType = 7;
    GameSettings_GetRecord()->subType = 5;
    StatMsg_AddPacked(&low);
    GameNotice_AtEvent();
    GameNotice_ClearLow();
    EXPECT_EQ(Notices(), 2u) << "the dunk contest posts and clears nothing";
}

// The coaching prompt goes to a side a person controls, for the first of its on-court players a
// pad controls; a side of computer players, or one no person controls, gets nothing.
TEST(CoachPromptTest, TheCoachingPanelOpensForTheFirstPadControlledPlayerOfAUserSide)
{
    HEADLESS_GAME game;
    ASSERT_TRUE(game.StartLive());
    TEAM_AI_RECORD* home = TeamAI_GetRecord(0);
    TEAM_AI_RECORD* away = TeamAI_GetRecord(1);
    ASSERT_NE(home, nullptr);
    ASSERT_NE(away, nullptr);
    // The order of this list is the order of the side's on-court chain, and the rows below index
    // into it. Index 2 is the third player, which is why at least three are required.
    std::vector<COURT_ACTOR*> homePlayers;
    for (COURT_ACTOR* a = home->onCourt; a != nullptr; a = Actor_NextSameSide(a)) homePlayers.push_back(a);
    ASSERT_GE(homePlayers.size(), 3u);
    CoachClipboard_InitGame();
    const struct {
        // Bit 0 says that a person controls the side. The rows take away one condition at a time:
        // first the player with a pad, then the flag.
        uint32_t homeFlags;
        int32_t controlled;  // the on-court player a pad controls, -1 none
        int32_t opens;
    } cases[] = {
        {1u, 2, 1},
        {1u, -1, 0},
        {0u, 2, 0},
    };
    for (const auto& c : cases) {
        StandIn_ClearLog();
        // The flags and controller indices belong to the running game and are overwritten for each
        // row, so they are kept here and restored at the end of the pass.
        const uint32_t homeFlags = home->control->flags, awayFlags = away->control->flags;
        std::vector<int32_t> saved;
        // The comma joins two steps for each player: keep his index, then take his pad away. After
        // this the player named by the row is the one home player with a pad.
        for (COURT_ACTOR* a : homePlayers) saved.push_back(a->control->controllerIndex), a->control->controllerIndex = -1;
        home->control->flags = c.homeFlags;
        away->control->flags = 0;
        // Pad 3 differs from the side's number 0 and from the list index 2, so the slot check
        // below cannot pass by mixing them up.
        if (c.controlled >= 0) homePlayers[c.controlled]->control->controllerIndex = 3;
        CoachPrompt_OpenForUsers();
        EXPECT_EQ(CoachClipboard_GetTeamState(0), c.opens) << "the home side's panel";
        EXPECT_EQ(CoachClipboard_GetTeamState(1), 0);
        if (c.opens) {
            EXPECT_EQ(CoachClipboard_GetSlot(0), 3) << "for the pad of its controlled player";
        }
        // Closed after each row, opened or not, so the panel state of one row does not answer for
        // the next.
        CoachClipboard_ClosePanel(0);
        for (size_t i = 0; i < homePlayers.size(); ++i) homePlayers[i]->control->controllerIndex = saved[i];
        home->control->flags = homeFlags;
        away->control->flags = awayFlags;
    }
    CoachClipboard_Reset();
    game.Stop();
}

}  // namespace
