// The playoffs mode through the program booted on the sample folder, over a roster of a full
// league of thirty teams: the seeding screen seeds the sixteen default teams with one user team,
// a fantasy draft fills them anew (the user picks once, the computer the rest), the tree shows
// them on the sample's "playoff_tree" layout, the day list plays the first day through the season engine, and the
// tree's advance runs the rounds to a champion and the finals card. And a received challenge's
// settings screen over the title, in the sample's words.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/code/gamemodes/bracket.h"
#include "common/code/menus/memorycardscreens.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menurequirement.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/titlepage.h"
#include "common/code/menus/online/onlineadinsert.h"
#include "common/code/onlineclient/onlinenotices.h"
#include "common/code/online/onlinechallenges.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/teamrec.h"
#include "hpl/code/menus/exitscreens.h"
#include "common/code/txt/texthandle.h"
#include "core/random.h"
#include "core/strbuf.h"
#include "hpl/code/gamemodes/dailyview.h"
#include "hpl/code/gamemodes/fantasydraft.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/menus/awardscreens.h"
#include "hpl/code/menus/bracketview.h"
#include "hpl/code/menus/challengesettings.h"
#include "hpl/code/menus/modesetup.h"
#include "hpl/code/menus/playoffmode.h"
#include "tests/support/franchise_program.h"
#include "tools/roster/rosterwriter.h"

namespace {

// The text of a handle the caller hands over.
std::u16string ResolveText(TEXT_HANDLE h)
{
    char16_t chars[256];
    ZQSTRINGBUFFER sb(chars, 256);
    TextHandle_Resolve(&h, &sb);
    TextHandle_Release(&h);
    return std::u16string(sb.GetWide(), static_cast<size_t>(sb.length));
}

class PlayoffsProgramTest : public FranchiseProgramTest {
protected:
    void TearDown() override
    {
        PopupScript_Stop();
        Bracket_Release();
        Bracket_Clear();
        Draft_Reset();
        std::memset(GameSettings_GetOptions() + OPTION_FANTASY_DRAFT_SWITCH, 0, 4);
        Calendar_Clear();
        Season_ResetLoop();
        Schedule_ResetModule();
        GameMode_Reset();
        FranchiseProgramTest::TearDown();
    }
    static bool Seen(uint32_t text)
    {
        for (uint32_t m : PopupScript().messages)
            if ((m | 1u) == (text | 1u)) return true;
        return false;
    }
    static void Frames(MENU_CONTROLLER* menu, int32_t n)
    {
        for (int32_t i = 0; i < n; ++i) ASSERT_TRUE(GameFrame(menu));
    }
};

TEST_F(PlayoffsProgramTest, SeedingOneUserTeamPlaysTheDaysAndTheRoundsToAChampion)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    // A full league's roster, as a user's roster file brings it: thirty teams of ids 1 to 29 and 0.
    ROSTER_WRITER writer;
    RosterWriter_BuildLarge(&writer, 420);
    writer.As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, 29)->teamId = 0;
    const std::vector<uint8_t> block = RosterWriter_WriteSnapshot(writer.Write());
    ASSERT_EQ(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1), 1);

    // The game-mode bar's playoffs entry opens the set-up; its start opens the seeding screen,
    // which sets up a playoffs of the default teams.
    Menu_Push(menu, &GameModeMenu_PlayoffsMenu);
    Frames(menu, 2);
    ASSERT_EQ(Menu_GetTop(menu), &GameModeMenu_PlayoffsMenu);
    PopupScript_Start({2});  // yes
    Press(menu, MENU_BUTTON_SELECT);
    PopupScript_Stop();
    Frames(menu, 2);
    ASSERT_EQ(Menu_GetTop(menu), &PlayoffModeMenu_CustomizeLeague);
    ASSERT_EQ(GameMode_GetType(), LEAGUE_MODE_PLAYOFFS);
    for (int32_t h = 0; h < PLAYOFF_HALVES; ++h)
        for (int32_t p = 0; p < PLAYOFF_PLACES; ++p)
            ASSERT_NE(PlayoffSeeding_Get()->places[h][p].team, nullptr) << "the sample roster holds default id " << PLAYOFF_DEFAULT_TEAM_IDS[h][p];

    // Accept without a user team is refused; the confirm button takes the first game's top team.
    PopupScript_Start({});
    Press(menu, MENU_BUTTON_SELECT);
    EXPECT_TRUE(Seen(PLAYOFF_TEXT_NO_USER_TEAM));
    ASSERT_EQ(Menu_GetTop(menu), &PlayoffModeMenu_CustomizeLeague);
    PopupScript_Stop();
    Bracket_SelectSlot(7, 0);
    Press(menu, MENU_BUTTON_PRIMARY);
    TEAM_RECORD* user = PlayoffSeeding_Get()->places[0][0].team;
    ASSERT_EQ(PlayoffSeeding_Get()->places[0][0].user, 1);
    // With the fantasy-draft option on the seeded teams are emptied and drafted anew.
    const int32_t draftOn = 1;
    std::memcpy(GameSettings_GetOptions() + OPTION_FANTASY_DRAFT_SWITCH, &draftOn, 4);
    Rand_GlobalSeed(11);
    PopupScript_Start({2});  // yes
    PopupScript().frameTime = 0.25f;  // the computer's picks are announced for 0.6666 s each
    Press(menu, MENU_BUTTON_SELECT);
    ASSERT_EQ(Menu_GetTop(menu), &FantasyDraft_PlayoffMenu);
    EXPECT_EQ(GameMode_IsUserTeam(user), 1);
    ASSERT_EQ(Draft_IsActive(), 1);
    EXPECT_EQ(user->playerCount, 0) << "every seeded team goes into the pool";
    Frames(menu, 1);  // the computer picks up to the user's turn
    ASSERT_EQ(Draft_IsActive(), 1);
    ASSERT_EQ(Draft_GetPickingTeam(), user);
    // The user picks the focused pool player, then leaves the rest to the computer.
    PLAYER_RECORD* pick = Roster_GetPoolPlayer(Draft_GetFocus());
    ASSERT_NE(pick, nullptr);
    PopupScript_Start({2});
    PopupScript().frameTime = 0.25f;
    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_GE(user->playerCount, 1);
    EXPECT_EQ(user->players[0], pick);
    PopupScript_Start({2});
    PopupScript().frameTime = 0.25f;
    Press(menu, MENU_BUTTON_ALTERNATE);
    EXPECT_EQ(Draft_IsAutoDraft(), 1);
    for (int32_t i = 0; i < 4 && Draft_IsActive(); ++i) Frames(menu, 1);
    PopupScript_Stop();
    ASSERT_EQ(Draft_IsActive(), 0);
    for (int32_t h = 0; h < PLAYOFF_HALVES; ++h)
        for (int32_t p = 0; p < PLAYOFF_PLACES; ++p)
            EXPECT_TRUE(PlayoffSeeding_Get()->places[h][p].team->playerCount == DRAFT_TEAM_PLAYERS || Roster_GetPoolCount() == 0)
                << "half " << h << " place " << p << ": full, or the pool ran dry";

    // The draft's end hands over to the mode's entry screen, which opens the tree.
    Frames(menu, 3);
    if (Menu_GetTop(menu) == &MemoryCardMenu_SaveGameData_PopWhenDone) {
        Menu_Pop(menu);
        Frames(menu, 2);
    }
    ASSERT_EQ(Menu_GetTop(menu), &PlayoffModeMenu_Tree);
    ASSERT_NE(Bracket_GetLayout(), nullptr) << "the sample front end carries the tree's layout";
    int32_t teams = 0;
    for (int32_t slot = 7; slot < 15; ++slot) teams += (Bracket_GetSlot(slot)->topTeam != nullptr) + (Bracket_GetSlot(slot)->bottomTeam != nullptr);
    EXPECT_EQ(teams, 16);

    // The second button opens the day list on the first round's first day; select plays the day.
    std::memset(GameSettings_GetOptions() + OPTION_INJURIES, 0, 4);
    Rand_GlobalSeed(5);
    Press(menu, MENU_BUTTON_ALTERNATE);
    ASSERT_EQ(Menu_GetTop(menu), &PlayoffModeMenu_DailyView);
    const PACKED_DATE first = DailyView_GetDate();
    EXPECT_EQ(first, Date_StripTime(Bracket_GetRoundStartDate(0)));
    EXPECT_EQ(ResolveText(DailyView_GetHeaderText(DailyView_GetDate())), u"First Round: Day 1");
    const int32_t rows = PlayoffDay_CountRows();
    ASSERT_GT(rows, 0);
    PlayoffDay_SetCursor(rows - 1);
    PopupScript_Start(std::vector<int32_t>(16, SEASON_OPTION_SIMULATE));
    Press(menu, MENU_BUTTON_SELECT);
    PopupScript_Stop();
    for (int32_t r = 0; r < rows; ++r) EXPECT_EQ(PlayoffDay_RowStyle(PlayoffDay_GetRow(r)), PLAYOFF_DAY_ROW_PLAYED) << r;
    const std::u16string score = ResolveText(DailyView_GetScoreText(PlayoffDay_GetRow(0)));
    EXPECT_NE(score.find(u" - "), std::u16string::npos) << "the points of both sides";

    // Back on the tree, the final's advance runs the rounds through the season engine.
    Press(menu, MENU_BUTTON_ALTERNATE);
    if (Menu_GetTop(menu) == &MemoryCardMenu_SaveGameData_PopWhenDone) {
        Menu_Pop(menu);
        Frames(menu, 2);
    }
    ASSERT_EQ(Menu_GetTop(menu), &PlayoffModeMenu_Tree);
    Frames(menu, 1);
    EXPECT_EQ(Bracket_GetSlot(7)->topWins, Series_GetFirstTeamWins(0, 0)) << "the tree shows the first day's wins";
    EXPECT_EQ(Bracket_GetSlot(7)->topWins + Bracket_GetSlot(7)->bottomWins, 1);
    PopupScript_Start(std::vector<int32_t>(256, SEASON_OPTION_THROUGH_ROUND));
    for (int32_t guard = 0; guard < 8 && !PlayoffTree_IsChampionAnnounced(); ++guard) {
        Menu_PopTo(menu, &PlayoffModeMenu_Tree);
        Bracket_SelectSlot(0, 0);
        Press(menu, MENU_BUTTON_SELECT);
    }
    EXPECT_EQ(PlayoffTree_IsChampionAnnounced(), 1);
    EXPECT_EQ(Series_IsDecided(3, 0), 1);
    EXPECT_TRUE(Seen(PLAYOFF_TEXT_CHAMPION) || Seen(PLAYOFF_TEXT_USER_CHAMPION) || Seen(PLAYOFF_TEXT_USER_FINAL_LOSS));
    EXPECT_EQ(Menu_GetTop(menu), &PlayerCardMenu_FinalsMVP_Playoffs);
    PopupScript_Stop();
}

}  // namespace

namespace {

class ChallengeProgramTest : public FranchiseProgramTest {
protected:
    void TearDown() override
    {
        OnlineChallenges_Reset(0);
        FranchiseProgramTest::TearDown();
    }
    // The challenge a sender's record carries, taken up as the one on offer.
    static void Offer(const ONLINE_CHALLENGE& challenge)
    {
        ONLINE_CHALLENGE_RECORD record = {};
        std::memcpy(record.bytes + ONLINE_CHALLENGE_OFFER, &challenge, sizeof challenge);
        OnlineChallenge_Store(&record, 77);
    }
};

TEST_F(ChallengeProgramTest, AReceivedChallengeListsItsSettingsInTheSampleWordsAndTheAcceptButtonAnswersIt)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ONLINE_CHALLENGE challenge{};
    challenge.settings.flags[0] = static_cast<uint8_t>(ONLINE_FLAG_INJURIES);
    challenge.settings.lists[4] = 2;
    challenge.settings.lists[5] = 12;
    Offer(challenge);
    // A challenge arrives over a signed-in session: its requirements are held.
    MenuRequirement_Lock();
    Menu_PushOverlay(menu, &OnlineChallengeSettings_Menu);
    const bool framed = GameFrame(menu);
    MenuRequirement_Unlock();
    ASSERT_TRUE(framed);
    ASSERT_EQ(Menu_GetTop(menu), &OnlineChallengeSettings_Menu);
    ASSERT_EQ(ChallengeSettings_RowCount(), 4);
    const std::u16string rows[4][2] = {
        {u"Difficulty", u"Veteran"}, {u"Quarter Length", u"12 min"}, {u"Fatigue", u"Off"}, {u"Injuries", u"On"}};
    for (int32_t r = 0; r < 4; ++r) {
        EXPECT_EQ(ResolveText(ChallengeSettings_RowLabel(r)), rows[r][0]) << r;
        EXPECT_EQ(ResolveText(ChallengeSettings_RowValue(r)), rows[r][1]) << r;
    }

    OnlineChallenge_Store(nullptr, 0);
    ASSERT_EQ(OnlineChallenge_GetAnswerWord(), -1) << "a stored challenge waits for its answer";
    Press(menu, MENU_BUTTON_SELECT);
    EXPECT_EQ(OnlineChallenge_GetAnswerWord(), 0) << "the accept button answered it";
    EXPECT_EQ(Menu_GetTop(menu), &OnlineChallengeSettings_Menu) << "no challenger's game to join: the screen stays";
    OnlineChallenges_Reset(0);
}

TEST_F(ChallengeProgramTest, WithoutTheOnlineServiceTheChallengeScreenEndsOnTheTitlePage)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ONLINE_CHALLENGE challenge{};
    Offer(challenge);
    QuickNav_SetSection(menu, 8);
    Menu_PushOverlay(menu, &OnlineChallengeSettings_Menu);
    for (int32_t i = 0; i < 4; ++i) GameFrame(menu);
    EXPECT_EQ(Menu_GetTop(menu), &TitlePage_Menu) << "a lost online requirement leaves the online screens";
    EXPECT_EQ(QuickNav_GetSection(menu), 2);
}

// Off line the service layer stops the entry and takes pad 0; a pending notice's insert is shown by
// the service requirement as the program's own insert screen, which goes again on its next frame.
TEST_F(ChallengeProgramTest, OffLineTheServiceLayerStopsTheEntryAndThePendingInsertIsTheProgramsInsertScreen)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ONLINE_CHALLENGE challenge{};
    Offer(challenge);
    QuickNav_SetSection(menu, 2);
    Menu_SetPad(menu, 3);
    Menu_PushOverlay(menu, &OnlineChallengeSettings_Menu);
    EXPECT_EQ(MenuRequirement_GetCurrentId(), 2) << "the entry stopped at the service layer";
    EXPECT_EQ(Menu_GetPad(menu), 0);
    for (int32_t i = 0; i < 4; ++i) GameFrame(menu);
    EXPECT_EQ(Menu_GetTop(menu), &TitlePage_Menu) << "the failed entry leaves the online screens";

    // The service's notice 3 waits with its insert: the service requirement pushes the insert screen.
    Notices_Reset();
    SERVICE_NOTICE notice = {};
    notice.id = 3;
    notice.pending = 7;
    notice.insertFlag = 1;
    Notices_OnReply(0, &notice);
    // Held as a signed-in session holds them, the insert's own requirements let it in.
    MenuRequirement_Lock();
    const int32_t acquired = MenuRequirement_GetTable()->handlers[4]->Acquire(menu);
    MenuRequirement_Unlock();
    ASSERT_EQ(acquired, 1);
    EXPECT_EQ(Menu_GetTop(menu), &OnlineAdInsert_Menu_Skinnable);
    EXPECT_EQ(Notices_GetSelectedKey(), 3u);
    for (int32_t i = 0; i < 4; ++i) GameFrame(menu);
    EXPECT_NE(Menu_GetTop(menu), &OnlineAdInsert_Menu_Skinnable) << "the insert screen is not a dead end";
    Notices_Reset();
}

}  // namespace
