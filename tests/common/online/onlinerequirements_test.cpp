// The online menu requirements on the real menu engine: the pass-through of the online reset and
// of the player-card bars, the service layer that cannot be met and takes the menus' input away,
// the service requirement's insert screen, giving up the league and its lobby, and the two
// downloads (the league statistics and the user's record) run behind their wait popups against
// the loopback service.
#include "common/code/online/onlinerequirements.h"

#include <chrono>
#include <thread>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/leaguedata/leaguerecord.h"
#include "common/code/menus/online/onlineadinsert.h"
#include "common/code/menus/online/onlinemenu.h"
#include "common/code/menus/online/onlinenav.h"
#include "common/code/menus/quicknav.h"
#include "common/code/onlineclient/leagueservice.h"
#include "common/code/onlineclient/onlineboards.h"
#include "common/code/onlineclient/onlineleague.h"
#include "common/code/onlineclient/onlinenotices.h"
#include "common/code/overlay2/waititems.h"
#include "tests/common/onlineclient/loopback_service.h"
#include "tests/support/wait_popup.h"

namespace {

// The service tests look this id up with OnlineLeague_Find, so it has to be the id of the league
// the loopback service sends. The tests without the service only need it to differ from 0, which
// is what OnlineLeague_GetCurrent gives when no league is open.
constexpr uint32_t kSampleLeague = 0x4C000001u;

// The popups' frame with the client stepped beside it, as the game's frames step it.
bool FrameWithClient(MENU_CONTROLLER* menu)
{
    // A download popup can only end once the reply has come in, so the client is polled before the
    // popup's own frame runs. The sleep gives the reply real time to arrive: a frame limit of 2000
    // then allows at least 2000 * 2 ms, four seconds, before the script gives up on a popup.
    OnlineClient_PollConnected();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return PopupScript_Frame(menu);
}

class OnlineRequirementTest : public WaitPopupTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first and the frame function is set last, so the popups of these
        // tests run on FrameWithClient, which itself ends in the script's frame. The handlers are
        // reset before they are registered, so no test starts from a loaded or met requirement.
        WaitPopupTest::SetUp();
        OnlineRequirement_ResetAll();
        OnlineMenu_ResetState();
        OnlineRequirement_RegisterAll();
        Popup_SetFrameFunction(FrameWithClient);
    }
    void TearDown() override
    {
        // The handlers were registered with the menu engine, so they are taken out by id and
        // pointer before their state is reset. The loop relies on the ids from the service layer
        // to the record being consecutive. The base tear-down comes last because it unwinds the
        // opened screens.
        for (int32_t id = ONLINE_REQUIREMENT_SERVICE_LAYER; id <= ONLINE_REQUIREMENT_RECORD; ++id)
            MenuRequirement_Unregister(id, OnlineRequirement_Get(id));
        OnlineRequirement_ResetAll();
        OnlineMenu_ResetState();
        OnlineLeague_ClearRecord();
        WaitPopupTest::TearDown();
    }
    // Enters a screen that lists the ids (zero-terminated).
    int32_t Enter(const int32_t* ids)
    {
        // Each call fills the same definition again. The screen keeps the pointer to the list and
        // not a copy of the ids, and it is unwound only after the test body has ended, which is
        // why the tests pass static arrays. The result is 1 when the whole list passes and 0 when
        // one requirement fails.
        screen = Definition(u"Online");
        screen.requirements = ids;
        return MenuRequirement_Apply(Controller(), &screen);
    }
    // The script notes a message for each popup it runs, so a count that does not grow shows that
    // an entry was met without a download.
    size_t PopupsSeen() const { return PopupScript().messages.size(); }

    // The screens a test opens outlive it: the fixture's tear-down unwinds them.
    MENU_DEFINITION screen{};
    MENU_DEFINITION other = Definition(u"OtherBar");
};

struct ANSWERS {
    int32_t id;
    int32_t acquire, release, satisfied;
};

TEST_F(OnlineRequirementTest, DuringTheOnlineResetEveryHandlerButTheLobbysPassesWithoutDoingAnything)
{
    OnlineMenu_SetResetting(1);
    OnlineLeague_SetCurrent(kSampleLeague);
    // Two rows stand out: id 7, the lobby, refuses to be acquired even during the reset, and id 11
    // alone reports itself satisfied. The others can be acquired and released but still answer 0
    // to IsSatisfied, so a pass is not the same as being met.
    const ANSWERS table[] = {{2, 1, 1, 0}, {3, 1, 1, 0}, {4, 1, 1, 0}, {5, 1, 1, 0}, {6, 1, 1, 0},
                             {7, 0, 1, 0}, {8, 1, 1, 0}, {9, 1, 1, 0}, {10, 1, 1, 0}, {11, 1, 1, 1}};
    for (const ANSWERS& a : table) {
        ONLINE_MENU_REQUIREMENT_HANDLER* h = OnlineRequirement_Get(a.id);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->Acquire(Controller()), a.acquire) << "acquire of id " << a.id;
        EXPECT_EQ(h->IsSatisfied(Controller()), a.satisfied) << "satisfied of id " << a.id;
        // The lobby's release is not passed by the reset: it leaves the lobby (and so the league).
        if (a.id != ONLINE_REQUIREMENT_LEAGUE_LOBBY) {
            EXPECT_EQ(h->Release(Controller()), a.release) << "release of id " << a.id;
        }
    }
    EXPECT_EQ(OnlineLeague_GetCurrent(), kSampleLeague) << "no handler closed the league";
    EXPECT_EQ(Menu_GetInputFilter(Controller()), nullptr) << "the service layer did not take the input away";
    EXPECT_EQ(PopupsSeen(), 0u) << "no download ran";
    // The lobby is released last on purpose: it clears the current league, which the check above
    // still needs to find open.
    EXPECT_EQ(OnlineRequirement_GetLeagueLobby()->Release(Controller()), 1);
    EXPECT_EQ(OnlineLeague_GetCurrent(), 0u) << "leaving the lobby forgets the league even during the reset";
}

TEST_F(OnlineRequirementTest, OnThePlayerCardBarsTheHandlersPassUnlessTheCardsOwnRequirementIsLookedAt)
{
    for (int32_t section : {QUICKNAV_SECTION_PLAYER_CARD, QUICKNAV_SECTION_MY_PLAYER_CARD}) {
        QuickNav_SetSection(Controller(), section);
        // Looked at by the engine as id 4: every handler passes, the lobby too.
        static const int32_t online[] = {3, 2, 4, 7, 6, 8, 11, 0};
        EXPECT_EQ(Enter(online), 1) << "section " << section;
        EXPECT_EQ(Menu_GetInputFilter(Controller()), nullptr);
        EXPECT_EQ(PopupsSeen(), 0u) << "no download runs on the card bars";
        // Passing on the card bars does not mark a requirement as met: asked directly, these
        // handlers still answer 0 after the entry succeeded, and only the record answers 1.
        for (int32_t id = ONLINE_REQUIREMENT_SERVICE_LAYER; id <= ONLINE_REQUIREMENT_ROSTER; ++id)
            EXPECT_EQ(OnlineRequirement_Get(id)->IsSatisfied(Controller()), 0) << id;
        EXPECT_EQ(OnlineRequirement_GetRecord()->IsSatisfied(Controller()), 1);
    }
    // Looked at as id 9, the card's own handler runs its normal branch: not loaded, so acquired.
    ONLINEPLAYERCARD_MENU_REQUIREMENT_HANDLER* card = OnlineRequirement_GetPlayerCard();
    // Loaded is set by hand to show that the bar decides first: even a loaded card answers 0 while
    // the section is a card bar and no walk is looking at id 9.
    card->loaded = 1;
    EXPECT_EQ(card->IsSatisfied(Controller()), 0) << "outside the engine's walk the bar passes";
    static const int32_t cardOnly[] = {9, 0};
    EXPECT_EQ(Enter(cardOnly), 1);
    // Section 3 is not one of the two card bars, so from here on the handler answers from its own
    // loaded field, and Release clears it.
    QuickNav_SetSection(Controller(), 3);
    EXPECT_EQ(card->IsSatisfied(Controller()), 1);
    EXPECT_EQ(card->Release(Controller()), 1);
    EXPECT_EQ(card->loaded, 0) << "released off the bars, the card is no longer loaded";
}

TEST_F(OnlineRequirementTest, TheServiceLayerFailsTheEntryTakesPadZeroBlocksInputAndReopensTheBarOnTheOnlineBar)
{
    // Pad, section and bar all start on values the handler has to change: pad 3 must become 0, and
    // the bar opened on another menu must end up showing the online menu in column 0.
    Menu_SetPad(Controller(), 3);
    QuickNav_SetSection(Controller(), 2);
    QuickNav_Open(Controller(), &other);
    ASSERT_EQ(QuickNav_IsOpen(Controller()), 1);
    // The order matters: id 3 passes, id 2 fails and ends the walk, and id 4 is not reached. The
    // current id is therefore left at 2, which the check below reads.
    static const int32_t ids[] = {3, 2, 4, 0};
    EXPECT_EQ(Enter(ids), 0) << "the service layer is never met outside the pass-through";
    EXPECT_EQ(MenuRequirement_GetCurrentId(), ONLINE_REQUIREMENT_SERVICE_LAYER) << "the walk stopped at id 2";
    EXPECT_EQ(Menu_GetPad(Controller()), 0);
    const MENU_INPUT_FILTER filter = Menu_GetInputFilter(Controller());
    ASSERT_EQ(filter, OnlineRequirement_BlockInput);
    EXPECT_EQ(filter(Controller(), 0, 0), 0) << "the filter blocks every menu input";
    EXPECT_EQ(QuickNav_IsOpen(Controller()), 1);
    EXPECT_EQ(QuickNav_GetColumnMenu(Controller(), 0), &SlideOnNav_OnlineMenu) << "the bar was reopened on the online bar";
}

TEST_F(OnlineRequirementTest, TheServiceRequirementPushesTheInsertScreenForAPendingInsert)
{
    Notices_Reset();
    ONLINEHUBCOMMON_MENU_REQUIREMENT_HANDLER* h = OnlineRequirement_GetServiceCommon();
    // Acquire returns 1 with and without a pending insert, so its result cannot tell the two cases
    // apart. The test looks at the top menu instead, and this first call is the case without a
    // notice.
    EXPECT_EQ(h->Acquire(Controller()), 1);
    EXPECT_NE(Menu_GetTop(Controller()), &OnlineAdInsert_Menu_Skinnable) << "no pending insert, no screen";
    SERVICE_NOTICE notice = {};
    notice.id = 3;
    notice.pending = 7;
    notice.insertFlag = 1;
    // The notice goes in through the reply receiver, as an answer from the service would, so the
    // handler finds the pending insert in the notices' own state.
    Notices_OnReply(0, &notice);
    Menu_SetPad(Controller(), 2);
    // The insert screen lists the service layer too: held, as a signed-in session holds them.
    MenuRequirement_Lock();
    EXPECT_EQ(h->Acquire(Controller()), 1);
    MenuRequirement_Unlock();
    EXPECT_EQ(Menu_GetPad(Controller()), 0);
    EXPECT_EQ(Menu_GetTop(Controller()), &OnlineAdInsert_Menu_Skinnable);
    EXPECT_EQ(h->IsSatisfied(Controller()), 0) << "the online-main flag is never set";
    // The notices are shared state outside the fixture, so the pending insert is cleared here or a
    // later test could find the screen pushed again.
    Notices_Reset();
}

TEST_F(OnlineRequirementTest, GivingUpTheLeagueClosesItUnlessTheLeaguesOwnScreensRun)
{
    GAME_SETTINGS* s = GameSettings_GetRecord();
    ONLINELEAGUE_MENU_REQUIREMENT_HANDLER* league = OnlineRequirement_GetLeague();
    EXPECT_EQ(league->Acquire(Controller()), 0) << "nothing meets the league requirement";
    // The first pass sets only the mode flag and the second only the league view flag, so each
    // flag is shown to keep the league open by itself.
    for (int32_t flag = 0; flag < 2; ++flag) {
        OnlineLeague_SetCurrent(kSampleLeague);
        OnlineMenu_SetModeFlag(flag == 0);
        OnlineMenu_SetLeagueViewFlag(flag == 1);
        EXPECT_EQ(league->Release(Controller()), 1);
        EXPECT_EQ(OnlineLeague_GetCurrent(), kSampleLeague) << "a league screen flag keeps the league open";
    }
    // Both flags have to be down, or Release would again leave the league alone. Mode, league
    // settings and the met field are then given values other than 0, so that the zeros checked
    // afterwards can only come from Release.
    OnlineMenu_SetModeFlag(0);
    OnlineMenu_SetLeagueViewFlag(0);
    GameMode_SetType(4);
    s->onlineLeague[0] = 5;
    s->onlineLeague[1] = 6;
    league->met = 1;
    EXPECT_EQ(league->Release(Controller()), 1);
    EXPECT_EQ(OnlineLeague_GetCurrent(), 0u);
    EXPECT_EQ(GameMode_GetType(), 0);
    EXPECT_EQ(s->onlineLeague[0], 0);
    EXPECT_EQ(s->onlineLeague[1], 0);
    EXPECT_EQ(league->met, 0);
}

class OnlineRequirementServiceTest : public loopback::ServiceTest<OnlineRequirementTest> {
protected:
    void TearDown() override
    {
        // The league store was filled from the service's list, so it is freed here, before the
        // base classes take down the rest of the set-up.
        OnlineLeague_FreeStore();
        loopback::ServiceTest<OnlineRequirementTest>::TearDown();
    }
    // Signs in and takes the service's league as the current one.
    void OpenSampleLeague()
    {
        // The ASSERT macros return from the function they stand in, so this helper has to be void.
        // The order is fixed too: the list can be asked for only after signing in, and the league
        // can be found only when the list is done.
        ASSERT_TRUE(loopback::SignIn());
        ASSERT_EQ(OnlineLeague_Refresh(), 1);
        ASSERT_TRUE(loopback::RunFor(10.0f, [] { return OnlineLeague_GetListStatus() == ONLINE_LEAGUE_LIST_DONE; }));
        ASSERT_NE(OnlineLeague_Find(kSampleLeague), nullptr) << "the service sent its league";
        OnlineLeague_SetCurrent(kSampleLeague);
    }
    // The service's log runs on over the suite's tests: the requests are counted from this test's
    // first count on.
    size_t StatisticsRequests()
    {
        const std::string log = service.Log();
        size_t n = 0;
        // Each search starts one character after the last match, so every logged request of this
        // kind is counted once.
        for (size_t at = log.find("recv 9/28"); at != std::string::npos; at = log.find("recv 9/28", at + 1)) ++n;
        // The first call only sets the baseline and returns 0. If the log already holds three
        // requests, before becomes 3, and a fourth request makes the next call return 4 - 3 = 1. A
        // separate flag is needed because 0 is a valid baseline.
        if (!counted) {
            counted = true;
            before = n;
        }
        return n - before;
    }
    bool counted = false;
    size_t before = 0;
};

TEST_F(OnlineRequirementServiceTest, TheLeagueStatisticsDownloadOnceUntilTheyGoStale)
{
    // Called for its side effect: the baseline must be taken before the test can cause a request
    // of its own.
    StatisticsRequests();
    OpenSampleLeague();
    static const int32_t stats[] = {8, 0};
    ASSERT_EQ(Enter(stats), 1) << "the first entry downloads the statistics";
    EXPECT_EQ(PopupsSeen(), 1u);
    EXPECT_EQ(PopupScript().messages[0], ONLINEREQ_TEXT_LEAGUE_STATS);
    EXPECT_EQ(LeagueStatsRequirement_IsStale(), 0);
    EXPECT_EQ(GameMode_GetType(), 4) << "the league mode is set up on every entry";
    EXPECT_EQ(GameMode_GetPhase(), 12);
    EXPECT_EQ(StatisticsRequests(), 1u);

    // The mode is put back to 0 so that the 4 read after the second entry proves the mode is set
    // up even when nothing is downloaded.
    GameMode_SetType(0);
    ASSERT_EQ(Enter(stats), 1);
    EXPECT_EQ(PopupsSeen(), 1u) << "fresh statistics are not asked for again";
    EXPECT_EQ(GameMode_GetType(), 4);

    // Leaving the lobby makes them stale: the next entry downloads them again.
    EXPECT_EQ(OnlineRequirement_GetLeagueLobby()->Release(Controller()), 1);
    EXPECT_EQ(LeagueStatsRequirement_IsStale(), 1);
    // Releasing the lobby also forgot the current league, and without one the entry would fail
    // before any download.
    OnlineLeague_SetCurrent(kSampleLeague);
    ASSERT_EQ(Enter(stats), 1);
    EXPECT_EQ(PopupsSeen(), 2u) << "stale statistics are downloaded again";
    EXPECT_TRUE(loopback::RunFor(2.0f, [this] { return StatisticsRequests() == 2u; }));

    // The statistics are fresh at this point, so the failure comes from the missing league alone.
    OnlineLeague_SetCurrent(0);
    EXPECT_EQ(Enter(stats), 0) << "without a current league the entry fails";
}

TEST_F(OnlineRequirementServiceTest, AStatisticsDownloadCancelledOrRefusedFailsAndIsTriedAgain)
{
    OpenSampleLeague();
    static const int32_t stats[] = {8, 0};
    // The engine asks to quit on the popup's first frame: it closes as cancelled.
    PopupScript().frameLimit = 1;
    // One frame is too short for the reply, so the popup closes as cancelled. The statistics must
    // stay stale, or the next entry would pass without having any.
    EXPECT_EQ(Enter(stats), 0);
    EXPECT_EQ(LeagueStatsRequirement_IsStale(), 1);
    // The frame limit is raised again before the refused request is tried, so that the failure
    // below cannot be put down to a popup cut short.
    PopupScript().frameLimit = 2000;
    loopback::SignOff();
    const size_t popups = PopupsSeen();
    EXPECT_EQ(Enter(stats), 0) << "a request that cannot go out fails at once";
    EXPECT_EQ(PopupsSeen(), popups) << "and shows no popup that would wait for ever";
    EXPECT_EQ(LeagueStatsRequirement_IsStale(), 1);

    // The two receivers of that request: an item leaves its list pending, its end clears it, and
    // the popup stays open until both lists have ended.
    const uint8_t item[2] = {1, 2};
    EXPECT_EQ(LeagueStatsRequirement_PopupTick(nullptr, 0.0f), 1);
    // A code of 0 or more with data is an item and -1 with null is the end of a list. The tick
    // answers 1 to keep the popup open and 0 to close it, so after A has ended it must still
    // answer 1 because of B.
    LeagueStatsRequirement_OnReplyA(7, item);
    LeagueStatsRequirement_OnReplyB(7, item);
    EXPECT_EQ(LeagueStatsRequirement_PopupTick(nullptr, 0.0f), 1);
    LeagueStatsRequirement_OnReplyA(-1, nullptr);
    EXPECT_EQ(LeagueStatsRequirement_PopupTick(nullptr, 0.0f), 1) << "the second list has not ended";
    LeagueStatsRequirement_OnReplyB(-1, nullptr);
    EXPECT_EQ(LeagueStatsRequirement_PopupTick(nullptr, 0.0f), 0);
}

TEST_F(OnlineRequirementServiceTest, TheRecordDownloadsOncePerRunAndFailsOnlyWhenItsPopupIsCancelled)
{
    ASSERT_TRUE(loopback::SignIn());
    static const int32_t record[] = {11, 0};
    PopupScript().frameLimit = 1;
    EXPECT_EQ(Enter(record), 0) << "a cancelled popup fails the entry";
    EXPECT_EQ(OnlineRequirement_GetRecord()->met, 0);
    PopupScript().frameLimit = 2000;
    // This local hides the fixture's member of the same name, which belongs to the statistics
    // count. It is taken after the cancelled entry, whose popup was counted as well.
    const size_t before = PopupsSeen();
    ASSERT_EQ(Enter(record), 1);
    EXPECT_EQ(PopupsSeen(), before + 1);
    EXPECT_EQ(PopupScript().messages.back(), ONLINEREQ_TEXT_RECORD);
    EXPECT_EQ(OnlineStats_IsRequestPending(), 0) << "the read ended";
    EXPECT_EQ(OnlineStats_GetStatus(), 0) << "and the service answered it";
    EXPECT_EQ(OnlineRequirement_GetRecord()->IsSatisfied(Controller()), 1);
    ASSERT_EQ(Enter(record), 1);
    EXPECT_EQ(PopupsSeen(), before + 1) << "the record is downloaded once a run";
    EXPECT_NE(service.Log().find("recv 17/2"), std::string::npos) << "the read went to the service";
}

TEST_F(OnlineRequirementTest, ARecordPopupThatCannotRunFailsTheEntry)
{
    // This has to come after the set-up, which installs a frame function. With none, the popup
    // cannot run, and the entry must fail with the record still not met.
    Popup_SetFrameFunction(nullptr);
    static const int32_t record[] = {11, 0};
    EXPECT_EQ(Enter(record), 0);
    EXPECT_EQ(OnlineRequirement_GetRecord()->met, 0);
}

TEST_F(OnlineRequirementTest, SettingThePlayerCardsSubjectCopiesTheNameAndValueAndUnloadsIt)
{
    ONLINEPLAYERCARD_MENU_REQUIREMENT_HANDLER* card = OnlineRequirement_GetPlayerCard();
    char16_t units[32] = {};
    ZQSTRINGBUFFER name(units, 32);
    name.AppendWideString(u"A very long player name");
    card->loaded = 1;
    PlayerCardRequirement_SetSubject(card, &name, 42);
    // The 23 characters of the name are cut to 16, since the seventeenth unit holds the
    // terminator. Loaded was set to 1 beforehand so that the reset to 0 can be seen.
    EXPECT_EQ(std::u16string(card->subjectName.GetWide()), u"A very long play") << "cut to the subject's 17 units";
    EXPECT_EQ(card->subjectValue, 42);
    EXPECT_EQ(card->loaded, 0);
    // A null name is allowed and means that only the value changes, here from 42 to 7.
    PlayerCardRequirement_SetSubject(card, nullptr, 7);
    EXPECT_EQ(std::u16string(card->subjectName.GetWide()), u"A very long play") << "no name keeps the name";
    EXPECT_EQ(card->subjectValue, 7);
}

}  // namespace
