// The defence sets and matchups on the headless game: which set a request enters by the players
// a side and the street modes, the announcement, the exit and enter of a set chosen again, bad
// set indexes, matchups with their ages, the holder matchup of the street games and the per-frame
// update that drives the team defence.
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/zonedefence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <string>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/fouls.h"
#include "basketball/code/ai/mandefence.h"
#include "common/code/arena/streetgame.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/overlay2/overlayscene.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "common/code/txt/texthandle.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/overlay/leagueoverlay.h"
#include "tests/support/headless_game.h"
#include "tests/support/drill_probe.h"

namespace {

std::u16string Resolve(TEXT_HANDLE h)
{
    char16_t area[256];
    ZQSTRINGBUFFER sb(area, 256);
    TextHandle_Resolve(&h, &sb);
    return std::u16string(area, static_cast<size_t>(sb.length));
}

class DefenceSets : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.StartLive());
        home = TeamAI_GetHomeRecord();
        away = TeamAI_GetAwayRecord();
    }
    void TearDown() override
    {
        game.Stop();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    HEADLESS_GAME game;
    TEAM_AI_RECORD* home = nullptr;
    TEAM_AI_RECORD* away = nullptr;
};

namespace {
// The away coach's order from the defenders of each opposing position id.
void SetCoachOrder(COURT_ACTOR* const* slots)
{
    PLAYER_RECORD* order[5] = {};
    for (int32_t i = 0; i < 5; ++i) {
        const PLAYER_GAME_RECORD* r = slots[i] != nullptr ? Actor_GetGamePlayer(slots[i]) : nullptr;
        order[i] = r != nullptr && r->rosterPlayer != nullptr ? r->rosterPlayer : Actor_GetRosterPlayer(slots[i]);
    }
    Coach_SetMatchupOrder(1, order);
}
}  // namespace

TEST_F(DefenceSets, TheTableHoldsTwentyFourRowsWithTheirNamesAndFlags)
{
    struct ROW {
        int32_t set;
        const char16_t* name;
        int32_t announced, needsFive, zone, press, extent;
    };
    const ROW rows[] = {
        {0, u"None", 0, 0, 0, 0, 0},           {1, u"Man to Man", 1, 0, 0, 0, 0},  {2, u"2-3 Zone", 1, 1, 1, 0, 0},
        {8, u"Box and 1 Zone", 1, 1, 1, 0, 0}, {10, u"None", 0, 0, 0, 0, 0},       {12, u"Halfcourt Press", 1, 0, 0, 0, 1},
        {14, u"Fullcourt Press", 1, 0, 0, 1, 3}, {16, u"3/4 Court Trap", 1, 1, 0, 1, 2}, {21, u"Transition", 0, 0, 0, 0, 0},
        {22, u"Practice", 0, 0, 0, 0, 0},      {23, u"21", 0, 0, 0, 0, 0},
    };
    for (const ROW& r : rows) {
        EXPECT_EQ(std::u16string(DefenseSet_GetName(r.set)), std::u16string(r.name)) << r.set;
        EXPECT_EQ(DefenseSet_IsAnnounced(r.set), r.announced) << r.set;
        EXPECT_EQ(DefenseSet_NeedsFive(r.set), r.needsFive) << r.set;
        EXPECT_EQ(DefenseSet_IsZone(r.set), r.zone) << r.set;
        EXPECT_EQ(DefenseSet_IsPress(r.set), r.press) << r.set;
        EXPECT_EQ(DefenseSet_GetExtent(r.set), r.extent) << r.set;
        TEXT_HANDLE name;
        DefenseSet_GetNameText(&name, r.set);
        EXPECT_EQ(name.word, static_cast<uint32_t>(DefenseSet_Get(r.set)->nameTextId) | 1u) << "a static text: " << r.set;
    }
    for (const int32_t bad : {-1, 24, 1000}) {
        EXPECT_EQ(DefenseSet_Get(bad), DefenseSet_Get(0)) << "no read past the table: " << bad;
        EXPECT_EQ(DefenseSet_Sanitize(bad), DEFSET_MAN) << bad;
    }
}

// Each set's name and menu name are texts of their own: as static texts (bit 0 set) no two rows
// may fold onto one id, or a table could word only one of them.
TEST_F(DefenceSets, EverySetsNameAndMenuNameAreTextsOfTheirOwn)
{
    std::vector<uint32_t> seen;
    for (int32_t set = 0; set < DEFENSE_SET_COUNT; ++set) {
        TEXT_HANDLE name;
        DefenseSet_GetNameText(&name, set);
        std::vector<uint32_t> ids = {name.word};
        if (DefenseSet_GetMenuTextId(set) != 0) ids.push_back(static_cast<uint32_t>(DefenseSet_GetMenuTextId(set)) | 1u);
        for (uint32_t id : ids) {
            EXPECT_EQ(std::count(seen.begin(), seen.end(), id), 0) << "set " << set << " shares text " << std::hex << id;
            seen.push_back(id);
        }
    }
}

// The set a request enters: the players a side, the street modes and a drill decide.
TEST_F(DefenceSets, ARequestEntersTheSetThePlayersAndTheModeAllow)
{
    struct CASE {
        const char* what;
        int32_t perSide, holderMatchup, drill, request, entered;
    };
    const CASE cases[] = {
        {"five a side: a zone", 5, 0, 0, DEFSET_ZONE_23, DEFSET_ZONE_23},
        {"three a side: a zone is man to man", 3, 0, 0, DEFSET_ZONE_23, DEFSET_MAN},
        {"three a side: a trap is man to man", 3, 0, 0, DEFSET_HALF_TRAP, DEFSET_MAN},
        {"three a side: a press as requested", 3, 0, 0, DEFSET_THREE_QUARTER_PRESS, DEFSET_THREE_QUARTER_PRESS},
        {"one a side: always man to man", 1, 0, 0, DEFSET_FULL_PRESS, DEFSET_MAN},
        {"a street game: always 21", 5, 1, 0, DEFSET_MAN, DEFSET_STREET},
        {"a drill: as requested, even None", 3, 0, 1, DEFSET_NONE, DEFSET_NONE},
        {"a drill: a zone on three a side too", 3, 0, 1, DEFSET_ZONE_23, DEFSET_ZONE_23},
        {"a set index from past the table", 5, 0, 0, 99, DEFSET_MAN},
        {"a negative set index", 5, 0, 0, -3, DEFSET_MAN},
        {"a drill's set from past the table: None", 5, 0, 1, 40, DEFSET_NONE},
    };
    for (const CASE& c : cases) {
        GameSettings_GetRecord()->playersPerSide = c.perSide;
        GameSettings_GetRecord()->otherSidePlayers = c.holderMatchup;
        DrillProbe_SetNoFlag100(c.drill);
        EXPECT_EQ(Defense_SetSet(away, c.request, 0, 0), c.entered) << c.what;
        EXPECT_EQ(Defense_GetSet(away), c.entered) << c.what;
        EXPECT_EQ(Defense_GetState()->setFlags, DefenseSet_Get(c.entered)->flags) << c.what;
    }
}

// The zones carry the announced flag in the table, as man to man, the presses and the traps do:
// an announced set shows the away side's team notice (a pad plays for that side) with the set's
// name and the argument.
TEST_F(DefenceSets, ManZonesPressesAndTrapsAreAnnouncedTransitionAndQuietChoicesAreNot)
{
    struct CASE {
        int32_t set, quiet;
        bool notice;
    };
    const CASE cases[] = {{DEFSET_MAN, 0, true},        {DEFSET_FULL_PRESS, 0, true}, {DEFSET_HALF_TRAP, 0, true},
                          {DEFSET_TRANSITION, 0, false}, {DEFSET_ZONE_32, 0, true},   {DEFSET_FULL_PRESS, 1, false}};
    GameSettings_SetControllerSide(0, 2);
    CoachSettings_SetOption4(1, 0);  // the away side's coach settings show every notice
    for (const CASE& c : cases) {
        OverlayScene_StopAll();
        Defense_SetSet(away, c.set, 7, c.quiet);
        const OVERLAY_SCENE* notice = OverlayScene_GetSlot(2);
        EXPECT_EQ(notice != nullptr, c.notice) << c.set << " quiet " << c.quiet;
        if (notice == nullptr) continue;
        EXPECT_EQ(notice->descriptor, LEAGUE_OVERLAY_NOTICE_AWAY) << "the away side's notice";
        ASSERT_EQ(notice->subjectCount, 1);
        EXPECT_EQ(notice->subjects[0].value, Game_GetAwayTeam());
        TEXT_HANDLE name;
        DefenseSet_GetNameText(&name, c.set);
        int32_t argument = 7;
        TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&argument)}};
        TEXT_HANDLE expected;
        TextHandle_MakeFormatted(&expected, &name, args);
        EXPECT_EQ(Resolve(LeagueOverlay_GetNoticeText(1)), Resolve(expected)) << "the set's name with the argument";
        TextHandle_Release(&expected);
        TextHandle_Release(&name);
    }
    OverlayScene_StopAll();
    LeagueOverlay_EndGame();
}

TEST_F(DefenceSets, ChoosingTheCurrentSetAgainRunsItsExitAndEnterAndResetsTheSharedState)
{
    Defense_SetSet(away, DEFSET_ZONE_23, 0, 0);
    Defense_GetState()->doubleRequest = 1;
    DEFENDER_ZONE* zone = Zone_GetRecord(TeamAI_FindPlayerById(away, 1));
    ASSERT_NE(zone, nullptr);
    zone->proposal = 1;
    zone->zone.tracker.current = 4;
    Defense_SetSet(away, DEFSET_ZONE_23, 0, 0);
    // Exit first (the record zeroed), then enter (ranks given, every zone started at spot 2).
    EXPECT_EQ(zone->proposal, 0);
    EXPECT_EQ(zone->zone.tracker.current, 2);
    EXPECT_EQ(zone->zone.kind, ZONE_KIND_NONE);
    EXPECT_GE(zone->rank, 0);
    EXPECT_EQ(Defense_GetState()->doubleRequest, 0) << "the shared state starts afresh";
    // A press entered marks the press as running; leaving it gives the time it ended.
    Defense_SetSet(away, DEFSET_FULL_PRESS, 0, 1);
    EXPECT_EQ(Defense_GetPressEndTime(away), 3.4028235e38f);
    Defense_SetSet(away, DEFSET_MAN, 0, 1);
    EXPECT_LT(Defense_GetPressEndTime(away), 1.0e30f);
    Defense_ChooseSet(away, DEFSET_ZONE_131);
    EXPECT_EQ(Defense_GetRecord(away)->baseSet, DEFSET_ZONE_131) << "the coach's choice is the base set";
}

TEST_F(DefenceSets, MatchupsStartPositionByPositionAndKeepTheirAgeUntilTheyChange)
{
    COURT_ACTOR* d = TeamAI_FindPlayerById(away, 2);
    COURT_ACTOR* a2 = TeamAI_FindPlayerById(home, 2);
    COURT_ACTOR* a3 = TeamAI_FindPlayerById(home, 3);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Defense_GetPositionMatchup(d), a2);
    EXPECT_EQ(Defense_GetMatchup(d), a2) << "the game starts on the position matchups";
    EXPECT_EQ(Defense_FindMatchedPlayer(a2), d);
    Defense_GetRecord(away)->matchupAge[1] = 2.5f;
    Defense_SetMatchup(d, a2);
    EXPECT_EQ(Defense_GetMatchupAge(d), 2.5f) << "the same man keeps the age";
    Defense_SetMatchup(d, a3);
    EXPECT_EQ(Defense_GetMatchupAge(d), 0.0f) << "a new man starts it again";
    EXPECT_EQ(Defense_FindMatchedPlayer(a3), d);
    Defense_RestoreMatchups(away);
    EXPECT_EQ(Defense_GetMatchup(d), a2);
    // The street games: everyone but the holder guards the holder.
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    ASSERT_NE(holder, nullptr);
    GameSettings_GetRecord()->otherSidePlayers = 1;
    EXPECT_EQ(Defense_GetMatchup(d), holder);
    EXPECT_EQ(Defense_GetMatchupAge(d), 0.0f);
    EXPECT_EQ(Defense_GetMatchup(holder), Defense_GetRecord(home)->matchup[Defense_GetPositionId(holder) - 1]) << "the holder keeps his own";
    EXPECT_EQ(Defense_GetMatchup(nullptr), nullptr);
    EXPECT_EQ(Defense_FindMatchedPlayer(nullptr), nullptr);
}

// A half-court possession still to be taken back is not set up yet: the matchups are not weighed
// (their ages stand) until the holder's side has taken it back.
TEST_F(DefenceSets, AHalfCourtPossessionStillToBeTakenBackHoldsTheMatchupReview)
{
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    ASSERT_NE(holder, nullptr);
    TEAM_AI_RECORD* defence = holder->team == home ? away : home;
    float* age = &Defense_GetRecord(defence)->matchupAge[0];
    game.Step();
    GameSettings_GetRecord()->halfCourt = 1;
    Game_SetTakeBackPlayer(defence->onCourt);
    const float held = *age;
    Defense_ReevaluateMatchups(defence);
    EXPECT_FLOAT_EQ(*age, held) << "no review while the ball is still to be taken back";
    Game_SetTakeBackPlayer(holder);
    Defense_ReevaluateMatchups(defence);
    EXPECT_GT(*age, held) << "reviewed once his side has taken it back";
    GameSettings_GetRecord()->halfCourt = 0;
    Game_SetTakeBackPlayer(nullptr);
}

// The street set-ups' own flags: "21" and one-on-one put every defender but the holder on the
// holder and always play the "21" set; a street team game plays the set it asks for.
TEST_F(DefenceSets, TheStreetSetUpsOfTwentyOneAndOneOnOnePutTheDefenceOnTheHolder)
{
    struct CASE {
        const char* what;
        int32_t subType, entered;
        bool onHolder, samePosition;
    };
    const CASE cases[] = {
        {"a street team game", 0, DEFSET_MAN, false, false},
        {"21", 1, DEFSET_STREET, true, true},
        {"one on one", 2, DEFSET_STREET, true, false},
    };
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    ASSERT_NE(holder, nullptr);
    COURT_ACTOR* d = TeamAI_FindPlayerById(away, 2);
    for (const CASE& c : cases) {
        GameSettingsTest_BlankGame();
        GameSettings_GetRecord()->subType = c.subType;
        StreetGame_ApplySubType();
        EXPECT_EQ(Defense_SetSet(away, DEFSET_MAN, 0, 0), c.entered) << c.what;
        EXPECT_EQ(Defense_GetMatchup(d) == holder, c.onHolder) << c.what;
        // "21" matches by position id whatever the coach's order says.
        COURT_ACTOR* slots[5] = {};
        for (int32_t i = 0; i < 5; ++i) slots[i] = TeamAI_FindPlayerById(away, 5 - i);
        SetCoachOrder(slots);
        Defense_AssignPositionMatchups(away);
        COURT_ACTOR* guard = TeamAI_FindPlayerById(away, 1);
        EXPECT_EQ(Defense_GetPositionMatchup(guard) == TeamAI_FindPlayerById(home, 1), c.samePosition) << c.what;
        Coach_ClearMatchupOrders();
    }
}

// A coach's matchup order that names a player twice or one of the other side is not used.
TEST_F(DefenceSets, ABadCoachMatchupOrderFallsBackToPositions)
{
    COURT_ACTOR* slots[5] = {};
    for (int32_t i = 0; i < 5; ++i) slots[i] = TeamAI_FindPlayerById(away, 5 - i);
    SetCoachOrder(slots);
    Defense_AssignPositionMatchups(away);
    EXPECT_EQ(Defense_GetPositionMatchup(TeamAI_FindPlayerById(away, 5)), TeamAI_FindPlayerById(home, 1)) << "the coach's order";
    slots[1] = slots[0];
    SetCoachOrder(slots);
    Defense_AssignPositionMatchups(away);
    EXPECT_EQ(Defense_GetPositionMatchup(TeamAI_FindPlayerById(away, 5)), TeamAI_FindPlayerById(home, 5)) << "a player twice";
    slots[1] = TeamAI_FindPlayerById(home, 2);
    SetCoachOrder(slots);
    Defense_AssignPositionMatchups(away);
    EXPECT_EQ(Defense_GetPositionMatchup(TeamAI_FindPlayerById(away, 4)), TeamAI_FindPlayerById(home, 4)) << "a player of the other side";
    Coach_ClearMatchupOrders();
}

TEST_F(DefenceSets, TheSprintCrossingRatioCountsBackcourtCrossings)
{
    EXPECT_EQ(Defense_GetSprintCrossingRatio(away), 0.0f) << "no crossing yet";
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    const float dir = static_cast<float>(home->gameState->attackDirection);
    Game_GetState()->defence = away;
    for (const bool sprint : {true, false}) {
        holder->motion->current.position.z = -300.0f * dir;
        holder->control->stateBits = sprint ? 0x4u : 0u;
        Defense_UpdateTeam(away);
        holder->motion->current.position.z = 300.0f * dir;
        Defense_UpdateTeam(away);
    }
    holder->control->stateBits = 0;
    EXPECT_EQ(Defense_GetRecord(away)->backcourtCrossings, 2);
    EXPECT_FLOAT_EQ(Defense_GetSprintCrossingRatio(away), 0.5f);
}

}  // namespace
