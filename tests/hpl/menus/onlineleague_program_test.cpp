// The online league on the program booted headless on the sample folder, signed in to the
// loopback service: the user's leagues are requested through the client's league service, the
// sample league the service sends becomes current, and its standings, schedule week and the
// user's next game are read through the league data cache over the roster the program loaded;
// the online requirements the program registered download the league's statistics and the
// user's record behind wait popups the program's frames run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "common/code/leaguedata/leaguequeries.h"
#include "common/code/leaguedata/leaguerecord.h"
#include "common/code/leaguedata/season.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menurequirement.h"
#include "common/code/menus/popup.h"
#include "common/code/online/onlinerequirements.h"
#include "common/code/onlineclient/onlineboards.h"
#include "common/code/onlineclient/onlineaccount.h"
#include "common/code/onlineclient/onlineclient.h"
#include "common/code/onlineclient/onlineleague.h"
#include "common/code/onlineclient/onlineservices.h"
#include "common/code/onlineclient/streamtransport.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "host/net/sockets.h"
#include "tests/common/onlineclient/loopback_service.h"
#include "tests/support/sample_boot.h"
#include "tools/league/leaguewriter.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x4C47504Du;

class OnlineLeagueProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uint16_t version = 0;
        Os_NetStartup(OS_NET_VERSION_2_2, &version);
        ASSERT_TRUE(service.Start({"--league", HOOP_SAMPLE_LEAGUE})) << "the loopback service serves the sample folder's league";
    }
    void TearDown() override
    {
        OnlineLeague_GetSetupMatchup()->Reset();
        OnlineLeague_ClearRecord();
        LeagueCache_Reset();
        OnlineClient_Shutdown();
        OnlineClient_ResetSession();
        OnlineAccount_Clear();
        OnlineLeague_FreeStore();
        OnlineClient_SetTransport(nullptr);
        program.Stop();
        service.Stop();
        Os_NetCleanup();
    }
    // Game frames with the client stepped beside them, until `done` or `seconds` of real time.
    template <typename DONE> bool Run(MENU_CONTROLLER* menu, float seconds, DONE done)
    {
        for (int32_t i = 0; i < static_cast<int32_t>(seconds * 100); ++i) {
            if (!GameFrame(menu)) return false;
            OnlineClient_PollConnected();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // Signs the program in and makes the service's league current.
    void OpenLeague(MENU_CONTROLLER* menu)
    {
        OnlineClient_Init();
        loopback::UseService(service);
        ASSERT_EQ(OnlineService_Connect(nullptr), 1);
        ASSERT_TRUE(Run(menu, 10, [] { return OnlineClient_GetSessionState() == ONLINE_SESSION_SIGNED_IN; }));
        ASSERT_EQ(OnlineLeague_Refresh(), 1);
        ASSERT_TRUE(Run(menu, 10, [] { return OnlineLeague_GetListStatus() == ONLINE_LEAGUE_LIST_DONE; }));
        uint32_t leagues[ONLINE_LEAGUE_LISTED] = {};
        ASSERT_EQ(OnlineLeague_ListHandles(3, 0, leagues), 1);
        OnlineLeague_SetCurrent(leagues[0]);
    }
    SAMPLE_PROGRAM program;
    loopback::SERVICE service;
};

// The program's frame, with the client stepped beside it as online play steps it.
bool FrameWithClient(MENU_CONTROLLER* menu)
{
    const bool running = GameFrame(menu);
    OnlineClient_PollConnected();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return running;
}

TEST_F(OnlineLeagueProgramTest, TheServedSampleLeagueIsReadThroughTheCache)
{
    MENU_CONTROLLER* menu = program.Start(kFolderDevice);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(GameFrame(menu));

    // Offline the request is refused at once and the list stays empty.
    OnlineClient_Init();
    EXPECT_EQ(OnlineLeague_Refresh(), 0);
    EXPECT_EQ(OnlineLeague_ListHandles(3, 0, nullptr), 0);

    loopback::UseService(service);
    ASSERT_EQ(OnlineService_Connect(nullptr), 1);
    ASSERT_TRUE(Run(menu, 10, [] { return OnlineClient_GetSessionState() == ONLINE_SESSION_SIGNED_IN; }))
        << "the program signs in";

    ASSERT_EQ(OnlineLeague_Refresh(), 1);
    EXPECT_EQ(OnlineLeague_GetListStatus(), ONLINE_LEAGUE_LIST_REFRESHING);
    ASSERT_TRUE(Run(menu, 10, [] { return OnlineLeague_GetListStatus() == ONLINE_LEAGUE_LIST_DONE; }))
        << "the service's answer closes the request";
    uint32_t leagues[ONLINE_LEAGUE_LISTED] = {};
    ASSERT_EQ(OnlineLeague_ListHandles(3, 0, leagues), 1) << "the service answered with the sample league";
    EXPECT_EQ(OnlineLeague_GetKind4Count(leagues[0]), LEAGUEWRITER_SAMPLE_ROUNDS * LEAGUEWRITER_SAMPLE_TEAMS / 2);
    EXPECT_NE(OnlineLeague_TestFlag(leagues[0], 31), 0) << "the full description arrived";
    OnlineLeague_SetCurrent(leagues[0]);
    ASSERT_TRUE(OnlineLeague_IsCurrentRegularSeason());
    ASSERT_TRUE(GameFrame(menu));

    const LEAGUEDATA_TEAMLIST* standings = OnlineLeague_GetTeams();
    ASSERT_NE(standings, nullptr);
    ASSERT_EQ(standings->GetCount(), LEAGUEWRITER_SAMPLE_TEAMS);
    EXPECT_EQ(OnlineLeague_GetTeams(), standings) << "asked again, the cache answers the same list";
    for (int32_t i = 0; i < standings->GetCount(); ++i) {
        EXPECT_EQ(standings->GetAt(i).record, Roster_GetTeam(standings->GetAt(i).index)) << "the program's roster";
    }
    const LEAGUEDATA_SEASON_SCHEDULE* schedule = OnlineLeague_GetSchedule();
    ASSERT_NE(schedule, nullptr);
    EXPECT_EQ(schedule->currentWeek, LEAGUEWRITER_SAMPLE_WEEK);

    const LEAGUEDATA_MATCHUP* next = OnlineLeague_GetMyMatchup();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->HasTeam(OnlineLeague_GetUserTeamIndex()));
    EXPECT_FALSE(next->IsPlayed());

    // The user's game set up: the member of its home team is its home user.
    *OnlineLeague_GetSetupMatchup() = *next;
    const uint64_t homeMember = OnlineLeague_GetTeamUserId(next->home);
    const uint64_t awayMember = OnlineLeague_GetTeamUserId(next->away);
    ASSERT_NE(homeMember, awayMember);
    EXPECT_TRUE(OnlineLeague_IsHomeUser(homeMember));
    EXPECT_FALSE(OnlineLeague_IsHomeUser(awayMember));

    // The league's roster teams start a clean season block.
    TEAM_RECORD* first = Roster_GetTeam(0);
    ASSERT_NE(first, nullptr);
    first->seasonCounters[0] = 7;
    EXPECT_EQ(OnlineLeague_RefreshTeams(), 1);
    EXPECT_EQ(first->seasonCounters[0], 0);
    ASSERT_TRUE(GameFrame(menu));

    const std::string log = service.Log();
    EXPECT_NE(log.find("recv 9/5 0"), std::string::npos) << "the request went to the service";
    EXPECT_NE(log.find("send 9/9"), std::string::npos) << log;
    EXPECT_NE(log.find("send 9/6"), std::string::npos);
}

TEST_F(OnlineLeagueProgramTest, TheRegisteredRequirementsDownloadTheLeaguesStatisticsAndTheUsersRecord)
{
    MENU_CONTROLLER* menu = program.Start(kFolderDevice);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(GameFrame(menu));
    OpenLeague(menu);
    ASSERT_EQ(MenuRequirement_GetTable()->handlers[ONLINE_REQUIREMENT_LEAGUE_STATS], OnlineRequirement_GetLeagueStats());
    Popup_SetFrameFunction(FrameWithClient);
    static const int32_t stats[] = {3, 8, 0};
    MENU_DEFINITION screen{};
    screen.name = u"LeagueStatistics";
    screen.requirements = stats;
    EXPECT_EQ(MenuRequirement_Apply(menu, &screen), 1) << "the statistics arrive behind their popup";
    EXPECT_EQ(LeagueStatsRequirement_IsStale(), 0);
    EXPECT_EQ(GameMode_GetType(), 4);
    // The league's teams the program's roster holds.
    const int32_t held = std::min<int32_t>(LEAGUEWRITER_SAMPLE_TEAMS, Roster_GetTeamCount());
    ASSERT_EQ(GameMode_GetTeamCount(), held) << "the league mode holds the league's teams";
    for (int32_t t = 0; t < held; ++t) EXPECT_EQ(GameMode_GetTeam(t), Roster_GetTeam(t)) << t;

    static const int32_t record[] = {3, 11, 0};
    screen.requirements = record;
    EXPECT_EQ(MenuRequirement_Apply(menu, &screen), 1) << "the user's record arrives behind its popup";
    EXPECT_EQ(OnlineRequirement_GetRecord()->met, 1);
    EXPECT_EQ(OnlineStats_GetStatus(), 0);
    Popup_SetFrameFunction(GameFrame);
    ASSERT_TRUE(GameFrame(menu));

    const std::string log = service.Log();
    EXPECT_NE(log.find("recv 9/28"), std::string::npos) << log;
    EXPECT_NE(log.find("send 9/28"), std::string::npos);
    EXPECT_NE(log.find("recv 17/2"), std::string::npos);
    EXPECT_NE(log.find("send 17/2"), std::string::npos);
    OnlineRequirement_ResetAll();
    GameMode_Reset();
}

}  // namespace
