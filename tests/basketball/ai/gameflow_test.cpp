#include "common/code/overlay2/overlayscene.h"
#include "basketball/code/sideline.h"
#include "basketball/code/freethrowtally.h"
#include "basketball/code/cameralayer.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/gameflow.h"

#include <gtest/gtest.h>

#include "tests/support/team_notices.h"

#include "common/code/gamemodes/gamesettings.h"

#include <functional>

#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/shotevents.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/whistles.h"
#include "basketball/code/ai/actorgeom.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/arena/courtfloor.h"
#include "common/code/animation/control.h"
#include "basketball/code/fouls.h"
#include "common/code/animation/move.h"
#include "common/code/standins/standin.h"
#include "basketball/code/referees.h"
#include "basketball/code/statcredit.h"
#include "common/code/audio/gamesound.h"
#include "hpl/code/game/game.h"
#include "tests/basketball/ai/event_fixture.h"
#include "tests/support/court_cues.h"
#include "tests/support/cue_probe.h"
#include "tests/support/macro_bank.h"
#include "common/code/audio/audioevent.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/ai/playnames.h"

namespace {

class GameFlow : public EventGame {
protected:
    void SetUp() override
    {
        EventGame::SetUp();
        if (HasFatalFailure()) return;
        endRequest = Game_GetEndRequest();
        Whistle_Clear();
        EVT_Init();
    }
    void TearDown() override
    {
        Whistle_Clear();
        Game_GetState()->whistle = PENDING_WHISTLE{};
        Game_GetState()->call = GAME_CALL{};
        Game_GetState()->queuedCall = GAME_CALL{};
        Game_SetTechnicalPlayer(nullptr);
        CoachSettings_SetOption7(0, 0);
        CoachSettings_SetOption7(1, 0);
        Game_SetEndRequest(endRequest);
        EventGame::TearDown();
    }
    static TEAM_PLAY_STATE* Block(int32_t s) { return TeamPlay_GetBlock(Side(s)); }
    // Both sides' team-play words that the flow entries clear, set to something.
    static void Dirty()
    {
        static const int32_t row = 3;
        for (int32_t s = 0; s < 2; ++s) {
            TEAM_PLAY_STATE* b = Block(s);
            b->periodScratch[1] = 7;
            b->offenceRow = &row;
            b->timeoutAfterHalf = 1;
        }
    }
    // A head coach of the side, on its bench.
    COURT_ACTOR* Coach(int32_t s)
    {
        coach = COURT_ACTOR{};
        coach.kind = ACTOR_KIND_HEAD_COACH;
        coach.team = Side(s);
        return &coach;
    }
    // The position of the newest record of a type among the newest count (0 the newest), or -1.
    static int32_t Age(int32_t type, int32_t count)
    {
        const std::vector<int32_t> types = NewestTypes(count);
        for (size_t i = 0; i < types.size(); ++i)
            if (types[i] == type) return static_cast<int32_t>(i);
        return -1;
    }
    COURT_ACTOR coach{};
    int32_t endRequest = 0;
};

// Each flow entry that ends a stretch of play hands team play its reset: the possession change
// and the time-out clear the period's scratch words, the period start the strategy rows as well,
// and the possession change and the period start the after-half time-out flag.
TEST_F(GameFlow, TheFlowEntriesResetTeamPlaysWordsThroughItsHooks)
{
    const struct {
        const char* what;
        std::function<void()> entry;
        int32_t rows;  // 1 cleared, 0 kept, -1 chosen again by the new possession's strategy
        bool timeoutFlag;
    } cases[] = {
        {"a change of possession", [] { EVT_PossessionChanged(Side(1), Side(0)); }, -1, true},
        {"a time-out", [] { EVT_Timeout(Side(0), 0, 3); }, 0, false},
        {"a period start", [] { EVT_PeriodStart(2); }, 1, true},
    };
    for (const auto& c : cases) {
        Prepare();
        Dirty();
        c.entry();
        for (int32_t s = 0; s < 2; ++s) {
            EXPECT_EQ(Block(s)->periodScratch[1], 0) << c.what << ", side " << s;
            if (c.rows >= 0) {
                EXPECT_EQ(Block(s)->offenceRow == nullptr, c.rows == 1) << c.what << ", side " << s;
            }
            EXPECT_EQ(Block(s)->timeoutAfterHalf == 0, c.timeoutFlag) << c.what << ", side " << s;
        }
    }
}

// The end of a period and the half tell team play: both defences drop their sets. A shot still in
// the air is no longer the statistics' possession's.
TEST_F(GameFlow, PeriodEndsTellTeamPlayToDropBothDefenceSets)
{
    const struct {
        const char* what;
        std::function<void()> entry;
    } cases[] = {
        {"the end of the first period", [] { EVT_EndOfPeriod(1); }},
        {"half-time", [] { EVT_Halftime(); }},
    };
    for (const auto& c : cases) {
        BALL_RECORD* ball = Ball_GetGameBall();
        Ball_AttachToPlayer(ball, Player(0, 0));
        Ball_Release(ball, BALL_STATE_SHOT);
        ball->flags |= BALL_FLAG_SCORING;
        Stats_OnShotReleased(Player(0, 0), ball);
        ASSERT_NE(Stats_GetPlay()->currentShooter, nullptr) << c.what;
        Defense_SetSet(Side(0), DEFSET_MAN, 0, 1);
        Defense_SetSet(Side(1), DEFSET_MAN, 0, 1);
        StandIn_ClearLog();
        Sideline_ClearReactions();
        c.entry();
        EXPECT_EQ(Stats_GetPlay()->currentShooter, nullptr) << c.what;
        EXPECT_EQ(Stats_GetPlay()->shotsInPossession, 0) << c.what;
        EXPECT_EQ(Defense_GetSet(Side(0)), DEFSET_NONE) << c.what << ": both defences";
        EXPECT_EQ(Defense_GetSet(Side(1)), DEFSET_NONE) << c.what << ": both defences";
    }
}

// A pause stores whether the defence left the fouling to the user; a user who takes it over while
// paused stops the computer's fouling when play resumes, unless the game is ending.
TEST_F(GameFlow, AResumeStopsTheFoulingTheUserTookOverUnlessTheGameEnds)
{
    const struct {
        int32_t end;
        uint32_t stops;
    } cases[] = {{GAME_END_RUNNING, 1}, {GAME_END_FINISHED, 0}, {GAME_END_QUIT, 0}};
    for (const auto& c : cases) {
        Game_SetEndRequest(c.end);
        CoachSettings_SetOption7(1, 0);
        const int32_t sound = Audio_PauseDepth();
        EVT_SystemPause();
        EXPECT_EQ(Audio_PauseDepth(), sound + 1) << "the system pause holds the sound";
        CoachSettings_SetOption7(1, 1);
        Defense_StartFouling(Side(1), nullptr);
        ASSERT_EQ(Defense_IsFouling(Side(1)), 1);
        StandIn_ClearLog();
        Sideline_ClearReactions();
        EVT_SystemResume();
        EXPECT_EQ(Audio_PauseDepth(), sound);
        EXPECT_EQ(Defense_IsFouling(Side(1)), c.stops ? 0 : 1) << "end request " << c.end;
        Defense_StopFouling(Side(1));
    }
}

// The free-throw line-up of team play's line-up phase is told to the events: the set-up record,
// the side-line reaction and the resumed team play.
TEST_F(GameFlow, TheLineUpPhaseTellsTheFreeThrowSetUp)
{
    Game_GetState()->phase = PHASE_TIMEOUT;
    Game_SetEndTimeout();
    StandIn_ClearLog();
    Sideline_ClearReactions();
    TeamPlay_PhaseLineUp();
    EXPECT_EQ(Age(EVENT_FREE_THROW_SET_UP, 3), 0) << "the set-up is posted";
    EXPECT_EQ(Sideline_GetReactionCount(26), 1u);
    EXPECT_EQ(Game_GetPhase(), PHASE_DEAD_BALL);
}

// At a game's free-throw set-up the broadcast shows the shooter's card for a while; a practice game
// keeps its own panel, and nobody at the line shows nothing.
TEST_F(GameFlow, AFreeThrowSetUpShowsTheShootersCardOutsidePractice)
{
    OverlayScene_InitAll();
    GAME_SETTINGS* settings = GameSettings_GetRecord();
    const int32_t type = settings->gameType;
    const struct {
        int32_t gameType;
        bool shooter, shown;
    } cases[] = {{0, true, true}, {4, true, false}, {0, false, false}};
    for (const auto& c : cases) {
        OverlayScene_HideAllNow();
        settings->gameType = c.gameType;
        Game_GetState()->call.player = c.shooter ? Player(0, 2) : nullptr;
        EVT_FreeThrowSetUp();
        const OVERLAY_SCENE* card = OverlayScene_GetSlot(FREE_THROW_PANEL_SLOT);
        EXPECT_EQ(card != nullptr, c.shown) << "game type " << c.gameType << ", shooter " << c.shooter;
        if (card == nullptr) continue;
        EXPECT_EQ(card->descriptor, FREE_THROW_PANEL_DESCRIPTOR);
        EXPECT_FLOAT_EQ(card->lifetime, 8.0f);
        ASSERT_EQ(card->subjectCount, 1);
        EXPECT_EQ(card->subjects[0].value, static_cast<void*>(Actor_GetRosterPlayer(Player(0, 2)))) << "the man at the line";
    }
    OverlayScene_HideAllNow();
    settings->gameType = type;
    Game_GetState()->call.player = nullptr;
}

// A made basket sets up the other side's restart, and the restart is posted after the basket
// with nobody responsible (the shooter was named long enough ago for the naming to pass).
TEST_F(GameFlow, ABasketsRestartIsPostedAfterTheBasketWithNobodyResponsible)
{
    COURT_ACTOR* shooter = Player(0, 0);
    BALL_RECORD* ball = Ball_GetGameBall();
    Ball_AttachToPlayer(ball, shooter);
    Ball_Release(ball, BALL_STATE_SHOT);
    ball->shooter = shooter;
    ball->flags |= BALL_FLAG_SCORING;
    EVT_SetResponsible(shooter);
    TimerRoot_Get()->time += 1.0f;
    EVT_ShotMade(ball, 2);
    const int32_t restart = Age(EVENT_RESTART, 12);
    const int32_t basket = Age(EVENT_BASKET, 12);
    ASSERT_GE(restart, 0) << "the restart is posted";
    ASSERT_GE(basket, 0);
    EXPECT_LT(restart, basket) << "after the basket";
    EXPECT_EQ(EVT_GetHubState()->responsible, nullptr);
    EXPECT_EQ(Game_GetPhase(), PHASE_DEAD_BALL);
    EXPECT_EQ(Game_GetState()->restartSide, Side(1));
}

// A restart set-up points the broadcast cameras along the restarting side's attack.
TEST_F(GameFlow, ARestartSetUpFramesTheCourtTowardTheBasketTheOffenceAttacks)
{
    for (TEAM_AI_RECORD* offence : {Side(0), Side(1)}) {
        Game_GetState()->offence = offence;
        Game_GetState()->defence = offence->opponent;
        Camera_SetPlayDirection(-Game_GetOffenseDirection());
        EVT_RestartSetUp();
        EXPECT_EQ(Camera_GetPlayDirection(), Game_GetOffenseDirection()) << "offence side " << (offence == Side(1));
    }
}

// A technical on a coach: one free throw for the other side's best shooter after the whistle,
// free throws under way kept for after it; nothing for an actor who is not a coach.
TEST_F(GameFlow, ABenchTechnicalGivesTheOtherSideAShotAndKeepsTheRunningFreeThrows)
{
    const struct {
        const char* what;
        int32_t kind;
        int32_t phase;
        int32_t runningShots;  // the call under way: free throws left (0 none)
        bool whistled;
        bool kept;
    } cases[] = {
        {"a coach in live play", ACTOR_KIND_HEAD_COACH, PHASE_LIVE, 0, true, false},
        {"a coach during free throws", ACTOR_KIND_HEAD_COACH, PHASE_FREE_THROWS, 1, true, true},
        {"a coach after the last free throw", ACTOR_KIND_HEAD_COACH, PHASE_FREE_THROWS, 0, true, false},
        {"a player", ACTOR_KIND_PLAYER, PHASE_LIVE, 0, false, false},
    };
    for (const auto& c : cases) {
        Whistle_Clear();
        GAME_STATE* g = Game_GetState();
        g->queuedCall = GAME_CALL{};
        g->call = GAME_CALL{Player(0, 1), c.runningShots > 0 ? CALL_PENALTY : CALL_NONE, {2, c.runningShots}};
        const GAME_CALL running = g->call;
        Game_SetPhase(c.phase);
        COURT_ACTOR* actor = Coach(0);
        actor->kind = c.kind;
        TEAM_GAME_STATE* s = Side(0)->gameState;
        const int32_t before[2] = {s->counters[0], s->counters[1]};
        EVT_BenchTechnical(actor);
        EXPECT_EQ(s->counters[0] - before[0], c.whistled ? 1 : 0) << c.what;
        EXPECT_EQ(s->counters[1] - before[1], c.whistled ? 1 : 0) << c.what;
        EXPECT_EQ(Whistle_IsPending() != 0, c.whistled) << c.what;
        if (c.whistled) {
            EXPECT_EQ(Game_GetPhase(), PHASE_WHISTLE) << c.what;
            EXPECT_EQ(g->whistle.action, Whistle_ActionFreeThrowsForCaller) << c.what;
            EXPECT_EQ(g->call.kind, CALL_BEST_SHOOTER) << c.what;
            ASSERT_NE(g->call.player, nullptr) << c.what;
            EXPECT_EQ(g->call.player->team, Side(1)) << c.what << ": the other side shoots";
            EXPECT_EQ(Game_GetFreeThrowsLeft(), 1) << c.what;
        }
        EXPECT_EQ(g->queuedCall.kind == running.kind && g->queuedCall.player == running.player && c.kept, c.kept) << c.what;
    }
}

// A fall sounds both the fall and the collision; entries handed nobody do nothing.
TEST_F(GameFlow, AFallSoundsAndNullActorsOrSidesAreIgnored)
{
    COURT_CUES cues;
    ASSERT_TRUE(cues.Loaded());
    StandIn_ClearLog();
    Sideline_ClearReactions();
    EVT_FallCue(Player(0, 1));
    // Each cue follows the fallen player.
    auto on = [](const char16_t* name, const COURT_ACTOR* who) {
        const AUDIO_MACRO* macro = AudioMacro_Find(Hash_WideNoCase(name));
        int32_t n = 0;
        for (uint32_t i = 0; macro != nullptr && i < CUE_SLOT_COUNT; ++i) {
            const CUE_SLOT* slot = Cue_GetSlot(i);
            if (slot->handle != nullptr && slot->handle->macro == macro && slot->callbackData == who) ++n;
        }
        return n;
    };
    EXPECT_EQ(on(u"Player:Fall-Hard", Player(0, 1)), 1);
    EXPECT_EQ(on(u"Player:Collision-Hard", Player(0, 1)), 1);
    const uint32_t calls = StandIn_CallsMade();
    EVT_FallCue(nullptr);
    EVT_BenchTechnical(nullptr);
    EVT_ShowCallBanner(nullptr, 0x1234u, 0);
    EXPECT_EQ(StandIn_CallsMade(), calls);
    EXPECT_FALSE(Whistle_IsPending());
}

// The inbound set-up ends the stoppage: its stop code replaces the whistle's.
TEST_F(GameFlow, TheInboundSetUpRecordsItsStop)
{
    EVT_RecordStop(STOP_SHOOTING_FOUL);
    EVT_InboundSetUp();
    EXPECT_EQ(EVT_GetLastStopCode(), STOP_INBOUND_SETUP);
}

// Through the game's frame: the referees call the technical a coach drew, once.
TEST(GameFlowGame, TheRefereesCallTheCoachsTechnicalOnTheGamesFrame)
{
    HEADLESS_GAME game;
    ASSERT_TRUE(game.StartLive());
    game.Run(2);
    COURT_ACTOR coach{};
    coach.kind = ACTOR_KIND_HEAD_COACH;
    coach.team = TeamAI_GetHomeRecord();
    TEAM_GAME_STATE* s = coach.team->gameState;
    s->counters[0] = 0;
    Game_CallTechnicalOnCoach(&coach);
    ASSERT_EQ(Game_GetTechnicalPlayer(), &coach);
    for (int32_t f = 0; f < 5 && !Whistle_IsPending(); ++f) game.Step();
    EXPECT_TRUE(Whistle_IsPending());
    EXPECT_EQ(Game_GetPhase(), PHASE_WHISTLE);
    EXPECT_EQ(Game_GetState()->call.kind, CALL_BEST_SHOOTER);
    ASSERT_NE(Game_GetState()->call.player, nullptr);
    EXPECT_EQ(Game_GetState()->call.player->team, TeamAI_GetAwayRecord());
    EXPECT_EQ(s->counters[0], 1);
    EXPECT_EQ(Game_GetTechnicalPlayer(), nullptr);
    Game_CallTechnicalOnCoach(&coach);
    EXPECT_EQ(Game_GetTechnicalPlayer(), nullptr) << "one technical a coach";
    Whistle_Clear();
    Game_GetState()->whistle = PENDING_WHISTLE{};
    Game_GetState()->call = GAME_CALL{};
    game.Stop();
    StandIn_Reset();
    Sideline_ClearReactions();
}

// Through the game module: its pause levels pause the system once; a user who takes the fouling
// over while the game is paused stops the computer's fouling at the last resume.
TEST(GameFlowGame, TheGameModulesPauseReachesTeamPlay)
{
    HEADLESS_GAME game;
    ASSERT_TRUE(game.StartLive());
    const int32_t endRequest = Game_GetEndRequest();
    Game_SetEndRequest(GAME_END_RUNNING);
    game.Run(2);
    TEAM_AI_RECORD* defence = Game_GetState()->defence;
    ASSERT_NE(defence, nullptr);
    const int32_t side = defence == TeamAI_GetAwayRecord() ? 1 : 0;
    CoachSettings_SetOption7(side, 0);
    Game_PauseOnce();
    Game_PauseOnce();
    CoachSettings_SetOption7(side, 1);
    Defense_StartFouling(defence, nullptr);
    ASSERT_EQ(Defense_IsFouling(defence), 1);
    StandIn_ClearLog();
    Sideline_ClearReactions();
    Game_UnpauseOnce();
    EXPECT_EQ(Defense_IsFouling(defence), 1) << "still paused";
    Game_UnpauseOnce();
    EXPECT_EQ(Defense_IsFouling(defence), 0);
    EXPECT_EQ(Game_IsPaused(), 0);
    CoachSettings_SetOption7(side, 0);
    Game_SetEndRequest(endRequest);
    game.Stop();
    StandIn_Reset();
    Sideline_ClearReactions();
}

}  // namespace

namespace {

// ---- Calls, resets and cues ----

TEST_F(GameFlow, APlayCallBannersItsNameUnlessQuietAndDefenceCallsAreCountedForTheStatistics)
{
    struct CASE {
        int32_t quiet;
        uint32_t banners;
    };
    const TeamNoticeRecorder notices;
    for (const CASE& c : {CASE{0, 1}, CASE{1, 0}}) {
        StandIn_ClearLog();
        Sideline_ClearReactions();
        TeamNoticeRecorder::Clear();
        Game_GetState()->phase = PHASE_DEAD_BALL;
        EVT_PlayCalled(Side(0), 0x10005u, c.quiet);
        ASSERT_EQ(TeamNoticeRecorder::Count(), c.banners) << c.quiet;
        if (c.banners == 1) {
            TEXT_HANDLE name;
            QuickPlay_GetPlayName(&name, 0x10005);
            EXPECT_EQ(TeamNoticeRecorder::Notices()[0].text, name.word) << "the banner names the play";
            EXPECT_EQ(TeamNoticeRecorder::Notices()[0].team, Game_GetHomeTeam()) << "over the calling side";
        }
        for (COURT_ACTOR* a = Side(0)->onCourt; a != nullptr; a = Actor_NextSameSide(a))
            EXPECT_NE(a->control->flags & 0x80u, 0u) << "a call in the dead ball marks every player";
    }
    StandIn_ClearLog();
    Sideline_ClearReactions();
    EVT_PlayCalled(nullptr, 1, 0);
    EVT_DefenceCall(nullptr, 1);
    EXPECT_EQ(StandIn_CallsMade(), 0u) << "nothing for no team";
}

TEST_F(GameFlow, APlayResetPostsItsEventAndRecordsTheInboundStop)
{
    EVT_RecordStop(STOP_GOALTENDING);
    EVT_PlayReset();
    EXPECT_NE(EventLog_FindLatestOfType(EVENT_PLAY_RESET), nullptr);
    EXPECT_EQ(EVT_GetLastStopCode(), STOP_INBOUND_SETUP);
}

TEST_F(GameFlow, ABasketResetClearsThePlayersBasketWordsAndTheResponsiblePlayer)
{
    COURT_ACTOR* p = Player(0, 1);
    p->control->flags |= 0x40u;
    p->moveState->moveFlags |= 0x4u;
    Game_GetRules()->ballDeadOnRim = 0;
    COURT_CUES cues;
    ASSERT_TRUE(cues.Loaded());
    EVT_BasketReset(2);
    EXPECT_EQ(p->control->flags & 0x40u, 0u);
    EXPECT_EQ(p->moveState->moveFlags & 0x4u, 0u);
    EXPECT_EQ(Game_GetRules()->ballDeadOnRim, 1);
    EXPECT_EQ(NetCuesPlaying(), 1) << "the net sounds under the game ball";
}

TEST_F(GameFlow, HighlightsFollowTheActorsKind)
{
    EVT_ClearHighlights();
    Sideline_ClearReactions();
    COURT_ACTOR* p = Player(0, 0);
    const PLAYER_RECORD* roster = Actor_GetRosterPlayer(p);
    ASSERT_NE(roster, nullptr);
    int32_t mode = -1;
    Game_GetState()->phase = PHASE_LIVE;
    EVT_HighlightDefault(p);
    EXPECT_EQ(EVT_GetHighlight(1, roster, &mode), 1) << "a player's highlight, by his roster record";
    EXPECT_EQ(mode, 2) << "the default mode";
    EVT_HighlightActor(p, 4);
    EXPECT_EQ(EVT_GetHighlight(1, roster, &mode), 1);
    EXPECT_EQ(mode, 4) << "the latest mode replaces the earlier";
    EVT_UnhighlightActor(p);
    EXPECT_EQ(EVT_GetHighlight(1, roster, &mode), 0);
    EXPECT_EQ(mode, 0);
    Game_GetState()->phase = PHASE_FREE_THROWS;
    EVT_HighlightActor(p, 1);
    EXPECT_EQ(EVT_GetHighlight(1, roster, nullptr), 0) << "no player highlight in a free throw";
    COURT_ACTOR* coach = Coach(1);
    EVT_HighlightActor(coach, 1);
    EXPECT_EQ(EVT_GetHighlight(2, coach->team, &mode), 1) << "a bench is highlighted by its side";
    EXPECT_EQ(mode, 1);
    EVT_HighlightActor(nullptr, 1);
    EVT_UnhighlightActor(nullptr);
    EVT_UnhighlightActor(coach);
    EXPECT_EQ(EVT_GetHighlight(2, coach->team, nullptr), 0);
    EVT_ClearHighlights();
}

// A long game's highlights never fill the table for good: past its size the oldest goes.
TEST_F(GameFlow, PastTheTablesSizeTheOldestHighlightGoes)
{
    EVT_ClearHighlights();
    Game_GetState()->phase = PHASE_LIVE;
    static PLAYER_RECORD records[EVT_HIGHLIGHTS + 1]{};
    COURT_ACTOR* p = Player(0, 0);
    const intptr_t owner = p->owner;
    for (PLAYER_RECORD& r : records) {
        p->owner = reinterpret_cast<intptr_t>(&r);
        EVT_HighlightActor(p, 2);
    }
    p->owner = owner;
    EXPECT_EQ(EVT_GetHighlight(1, &records[0], nullptr), 0) << "the oldest gave way";
    for (int32_t i = 1; i <= EVT_HIGHLIGHTS; ++i) EXPECT_EQ(EVT_GetHighlight(1, &records[i], nullptr), 1) << i;
    EVT_ClearHighlights();
}

// ---- Collisions ----

TEST_F(GameFlow, ACollisionCallsByItsKindOnlyInLivePlayForTheBallHolder)
{
    COURT_ACTOR* a = Player(0, 0);
    COURT_ACTOR* b = Player(1, 0);
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball->holder != a) Ball_AttachToPlayer(ball, a);
    struct CASE {
        int32_t kind;
        float gap;  // the defender's distance ahead of the holder, toward the basket he attacks
        int32_t expected;
    };
    // A certain call: the options at their middle and the chance scale far above what the ratings
    // could take down.
    GameSettings_GetRecord()->charging = 0.5f;
    GameSettings_GetRecord()->blocking = 0.5f;
    // An undecided collision is the game state's charge test: a defender set in the holder's way
    // while the holder comes on turned away from him draws the charge; one who steps in close
    // gets the block.
    const float dir = static_cast<float>(Game_GetOffenseDirection());
    for (const CASE& c : {CASE{2, 100.0f, COLLISION_CHARGING}, CASE{3, 100.0f, COLLISION_BLOCKING}, CASE{1, 300.0f, COLLISION_CHARGING},
                          CASE{1, 100.0f, COLLISION_BLOCKING}}) {
        Whistle_Clear();
        Game_GetState()->phase = PHASE_LIVE;
        Place(a, 0.0f, 0.0f);
        Place(b, 0.0f, dir * c.gap);
        Anm_SetActorFacing(a, static_cast<ANGLE16>(Actor_GetAngleToActor(a, b) + 0x8000));
        EventLog_StartPossession();
        EXPECT_EQ(EVT_Collision(a, b, c.kind, 1000.0f, 0), c.expected) << c.kind;
        EXPECT_EQ(EventLog_CountInCurrentPossession(EVENT_COLLISION, nullptr, nullptr), 1) << c.kind;
        if (ball->holder != a) Ball_AttachToPlayer(ball, a);
    }
    Whistle_Clear();
    Game_GetState()->phase = PHASE_LIVE;
    EXPECT_EQ(EVT_Collision(a, Player(0, 1), 2, 1000.0f, 0), COLLISION_NONE) << "teammates";
    EXPECT_EQ(EVT_Collision(b, a, 2, 1000.0f, 0), COLLISION_NONE) << "b holds no ball";
    EXPECT_EQ(EVT_Collision(a, b, 2, 0.0f, 0), COLLISION_NONE) << "no chance, no call";
    a->moveState->moveFlags |= 0x4000u;
    EXPECT_EQ(EVT_Collision(a, b, 2, 1000.0f, 0), COLLISION_NONE) << "a pass fake under way";
    a->moveState->moveFlags &= ~static_cast<uint64_t>(0x4000u);
    Game_GetState()->phase = PHASE_DEAD_BALL;
    EXPECT_EQ(EVT_Collision(a, b, 2, 1000.0f, 0), COLLISION_NONE) << "outside live play";
    EXPECT_EQ(EVT_Collision(nullptr, b, 2, 1000.0f, 0), COLLISION_NONE);
}

// The ball holder and an opponent who run into each other collide: the contact resolution logs
// the collision with the holder first as they first touch, once for as long as they stay in
// touch, and asks for no call (the moves make their own).
TEST_F(GameFlow, TheHolderAndAnOpponentLogTheirCollisionOnceAsTheyFirstTouch)
{
    COURT_ACTOR* h = Player(0, 0);
    COURT_ACTOR* d = Player(1, 0);
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball->holder != h) Ball_AttachToPlayer(ball, h);
    const float dir = static_cast<float>(Actor_GetAttackDirection(h));
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a))
        if (a != h && a != d) Motion_PlaceActor(a, 1, 700.0f, 0.0f);  // everyone else well away
    EventLog_StartPossession();
    const auto collisions = [] { return EventLog_CountInCurrentPossession(EVENT_COLLISION, nullptr, nullptr); };
    for (int32_t frame = 0; frame < 3; ++frame) {
        Motion_PlaceActor(h, 1, 0.0f, dir * 500.0f);
        Motion_PlaceActor(d, 1, 10.0f, dir * 520.0f);
        Contact_UpdateAll(1.0f / 60.0f);
        EXPECT_EQ(collisions(), 1) << "frame " << frame;
    }
    const GAME_EVENT* e = EventLog_FindInPossession(EventLog_GetPossession(), EVENT_COLLISION);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->player1, Actor_GetRosterPlayer(h));
    EXPECT_EQ(e->player2, Actor_GetRosterPlayer(d));
    EXPECT_FALSE(Whistle_IsPending()) << "no call";
}

}  // namespace

namespace {

// A slide in the street games leaves a mark on the floor where it happens, a skid unless the
// slide comes in an airborne or contact clip; a slow one, or one in another game type, none.
TEST_F(GameFlow, AStreetSlideMarksTheFloorUnderTheSlider)
{
    COURT_ACTOR* a = Player(0, 0);
    ASSERT_NE(a->instance, nullptr);
    ASSERT_NE(a->moveState, nullptr);
    const int32_t type = GameSettings_GetRecord()->gameType;
    ANM_CLIP_SLOT* slot = a->instance->slotA;
    const ANM_CLIP_SLOT saved = *slot;
    ANM_CLIP clip{};
    struct CASE {
        int32_t gameType;
        float speed;
        uint32_t moveFlags;
        int32_t kind;  // -1: no mark
    };
    const CASE kCases[] = {
        {7, 300.0f, 0u, FLOOR_MARK_SKID}, {8, 300.0f, 0x100u, FLOOR_MARK_SHOE}, {7, 5.0f, 0u, -1}, {1, 300.0f, 0u, -1},
    };
    for (const CASE& k : kCases) {
        GameSettings_GetRecord()->gameType = k.gameType;
        clip.velocityZ = k.speed;
        slot->clip = &clip;
        slot->rate = 1.0f;
        a->moveState->moveFlags = k.moveFlags;
        const COURT_FLOOR_STATE* f = Floor_GetState();
        const uint32_t before = f->ringCount > 0 ? f->marks[(f->ringStart + f->ringCount - 1) % FLOOR_MARK_RING] : 0u;
        const int32_t count = f->ringCount;
        const VECTOR4 at{152.4f, 90.0f, -304.8f, 1.0f};
        EVT_PlayerSlide(a, &at);
        const uint32_t newest = f->ringCount > 0 ? f->marks[(f->ringStart + f->ringCount - 1) % FLOOR_MARK_RING] : 0u;
        if (k.kind < 0) {
            EXPECT_EQ(f->ringCount, count) << k.gameType << " " << k.speed;
            EXPECT_EQ(newest, before);
            continue;
        }
        ASSERT_TRUE(f->ringCount > count || newest != before) << k.gameType << ": a mark is stored";
        float x = 0.0f, z = 0.0f;
        int32_t kind = -1;
        uint16_t direction = 0;
        Floor_UnpackMark(newest, &x, &z, &kind, &direction);
        EXPECT_EQ(kind, k.kind) << k.moveFlags;
        EXPECT_NEAR(x, at.x, 1.0f) << "on the floor at the slide";
        EXPECT_NEAR(z, at.z, 1.0f);
    }
    *slot = saved;
    a->moveState->moveFlags = 0;
    GameSettings_GetRecord()->gameType = type;
}

}  // namespace

namespace {

// The shot clock's last four seconds tick when the game state reports the clock, outside the
// practice games; a longer clock reports itself to the director only.
TEST_F(GameFlow, TheShotClocksLastSecondsTickWhenTheClockIsReported)
{
    AudioEvent_Init();
    LOADED_MACRO_BANK bank({SilentMacro(u"Ambient:Shot-Clock", 2, 5.0f)});
    ASSERT_TRUE(bank.ok);
    const int32_t type = GameSettings_GetRecord()->gameType;
    struct CASE {
        int32_t gameType;
        float clock;
        int32_t ticks;
    };
    for (const CASE& k : {CASE{1, 3.5f, 1}, CASE{1, 10.5f, 0}, CASE{1, 0.5f, 0}, CASE{4, 3.5f, 0}}) {
        AudioEvent_StopAll();
        Cue_Init();
        GameSettings_GetRecord()->gameType = k.gameType;
        GAME_TIMER* shotClock = &Game_GetState()->shotClock;
        Timer_Pause(shotClock);
        shotClock->time = k.clock;
        Game_ResumeShotClock();
        EXPECT_EQ(CuesPlaying(u"Ambient:Shot-Clock"), k.ticks) << k.gameType << " " << k.clock;
    }
    AudioEvent_StopAll();
    Cue_Init();
    GameSettings_GetRecord()->gameType = type;
}

}  // namespace
