// The team introduction on the headless game.
#include <gtest/gtest.h>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/intro.h"
#include "basketball/code/ai/introanim.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/sideactor.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/motion.h"
#include "tests/support/headless_game.h"
#include "tests/support/moves_package.h"

namespace {

// With five players a side everybody is on court, so the bench slots have nobody to return while
// the court slots are all filled. An index just past the last slot, or -1, gives null as well, so
// callers can test the result instead of the range.
TEST(Intro, ATeamWithoutBenchPlayersLeavesTheBenchSlotsEmpty)
{
    HEADLESS_GAME game;
    HEADLESS_GAME_OPTIONS o;
    o.teamSize = 5;
    ASSERT_TRUE(game.Start(o));
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    for (int32_t slot = INTRO_FIRST_BENCH_SLOT; slot < INTRO_SLOTS; ++slot) EXPECT_EQ(Intro_GetSlotActor(slot, home), nullptr) << slot;
    for (int32_t slot = INTRO_FIRST_COURT_SLOT; slot < INTRO_FIRST_BENCH_SLOT; ++slot) EXPECT_NE(Intro_GetSlotActor(slot, home), nullptr) << slot;
    EXPECT_EQ(Intro_GetSlotActor(INTRO_SLOTS, home), nullptr);
    EXPECT_EQ(Intro_GetSlotActor(-1, home), nullptr);
}

TEST(Intro, AfterTwentySecondsTheIntroductionIsFinishedWithItsStatesStillOnTheStacks)
{
    HEADLESS_GAME game;
    ASSERT_TRUE(game.Start());
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    Intro_Start(home);
    // Each side has its own word. The side not being introduced keeps INTRO_NOT_INTRODUCED for
    // now, and both words must read 0 once the introduction is finished.
    EXPECT_EQ(Intro_GetAwayWord(), INTRO_NOT_INTRODUCED) << "the other team waits";
    COURT_ACTOR* starter = Intro_GetSlotActor(5, home);
    ASSERT_NE(starter, nullptr);
    const INTRO_SLOT* spot = Intro_GetSlot(5);
    // The starter is put near his slot's spot, not exactly on it: each axis may differ by up to
    // 15.25.
    EXPECT_NEAR(starter->motion->current.position.x, spot->x, 15.25f);
    EXPECT_NEAR(starter->motion->current.position.z, spot->z, 15.25f);
    EXPECT_EQ(Intro_HasState(starter), 1);
    EXPECT_NE(home->opponent->onCourt->flags & 1u, 0u) << "the other side takes no part";
    // The end is bracketed: 60 * 19 steps of 1/60 s give 19 s, when it must still be running, and
    // two more seconds give 21 s, when it must be over. The clock moves before the behaviour runs,
    // so the state sees the new time in each step.
    for (int32_t f = 0; f < 60 * 19; ++f) {
        TimerRoot_Advance(1.0f / 60.0f);
        Bhv_RunTop(starter, starter->behaviours);
    }
    EXPECT_EQ(Intro_IsFinished(), 0);
    for (int32_t f = 0; f < 60 * 2; ++f) {
        TimerRoot_Advance(1.0f / 60.0f);
        Bhv_RunTop(starter, starter->behaviours);
    }
    EXPECT_EQ(Intro_IsFinished(), 1);
    EXPECT_EQ(Intro_GetHomeWord(), 0);
    EXPECT_EQ(Intro_GetAwayWord(), 0);
    EXPECT_EQ(Intro_HasState(starter), 1) << "the states stay until cleared from outside";
    // The speed limit set for the introduction also outlasts its end, like the states.
    EXPECT_EQ(starter->motion->rootMotion.upperLimit, INTRO_SPEED_CAP);
    // Finishing does not take the states away, and the test does not count on it to clear bit 0x1
    // either: it clears the bit on every actor itself.
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) a->flags &= ~1u;
}

// Each script entry plays its group's part on the slot's actor: the part's clip from the moves'
// package in the single-clip move. A group or part outside the table plays nothing.
TEST(Intro, TheScriptsPlayTheirGroupsPartsOnTheSlotActors)
{
    // Declared before the game, so it is also destroyed after it: the clips stay loaded for as
    // long as the game's actors may be playing them.
    MOVES_PACKAGE package;
    ASSERT_TRUE(package.Load());
    HEADLESS_GAME game;
    ASSERT_TRUE(game.Start());
    // Group numbers start at INTRO_GROUP_FIRST, parts at 0. Every clip must be present, because
    // the comparison further down would also hold between two null clips.
    for (int32_t g = INTRO_GROUP_FIRST; g < INTRO_GROUP_FIRST + INTRO_GROUPS; ++g)
        for (int32_t p = 0; p < INTRO_GROUP_PARTS; ++p) EXPECT_NE(Intro_GetGroupClip(g, p), nullptr) << g << " " << p << " is in the package";
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    Intro_Start(home);
    int32_t played = 0;
    for (int32_t s = 0; s < 2; ++s) {
        const INTRO_SCRIPT* script = Intro_GetScript(s);
        ASSERT_NE(script, nullptr);
        for (int32_t i = 0; i < script->count; ++i) {
            const INTRO_SCRIPT_ENTRY& e = script->entries[i];
            COURT_ACTOR* a = Intro_GetSlotActor(e.slot, home);
            // A slot without a player is passed over. The count of entries played guards against a
            // loop that skips them all and so passes without checking anything.
            if (a == nullptr) continue;
            ASSERT_EQ(ActorClip_IsRunning(a), 1) << "slot " << e.slot;
            // The entry's first value is the group and the second the part. The running move must
            // hold exactly the clip that the table gives for that pair.
            EXPECT_EQ(reinterpret_cast<const ACTOR_CLIP_PARAMS*>(a->moveState->params)->clip, Intro_GetGroupClip(e.values[0], e.values[1]));
            ++played;
        }
    }
    EXPECT_GE(played, 5) << "the starters at least";
    COURT_ACTOR* starter = Intro_GetSlotActor(INTRO_FIRST_COURT_SLOT, home);
    // Groups 0 and 5 lie on either side of the table; parts -1 and 10 do the same within group 1,
    // which exists. So each index is tried below and above its range.
    for (const auto& bad : {std::pair{0, 0}, std::pair{5, 0}, std::pair{1, -1}, std::pair{1, 10}}) {
        EXPECT_EQ(Intro_GetGroupClip(bad.first, bad.second), nullptr);
        // The starter is still in the clip from his script, which would make the check below see a
        // running clip. Taking off the lock and starting the stand move gives each pair a clean
        // beginning.
        starter->moveState->lock = 0;
        Mvs_StartMove(starter, &MoveDesc_Stand);
        Mvs_PlayIntroGroupAnimation(starter, bad.first, bad.second);
        EXPECT_EQ(ActorClip_IsRunning(starter), 0) << bad.first << " " << bad.second;
    }
    // Group 1, part 0 is a valid pair, so here only the missing actor can stop it; the call just
    // has to return.
    Mvs_PlayIntroGroupAnimation(nullptr, 1, 0);
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) a->flags &= ~1u;
}

// Without a special event team the start returns 0 and changes nothing: no state on the starter,
// and the home word still 0. With one set, that team is introduced even when it is the away side,
// and the home side is the one that waits.
TEST(Intro, OnlyAGameWithASpecialEventTeamIntroducesIt)
{
    HEADLESS_GAME game;
    ASSERT_TRUE(game.Start());
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    COURT_ACTOR* starter = Intro_GetSlotActor(INTRO_FIRST_COURT_SLOT, away);
    ASSERT_NE(starter, nullptr);
    EXPECT_EQ(Intro_StartForSpecialTeam(), 0) << "an ordinary game has none";
    EXPECT_EQ(Intro_HasState(starter), 0);
    EXPECT_EQ(Intro_GetHomeWord(), 0);
    Game_SetSpecialEventTeam(away);
    EXPECT_EQ(Intro_StartForSpecialTeam(), 1);
    EXPECT_EQ(Intro_HasState(starter), 1);
    EXPECT_EQ(Intro_GetHomeWord(), INTRO_NOT_INTRODUCED) << "the home side waits";
    EXPECT_EQ(Intro_IsFinished(), 0);
    // This test stops in the middle of the introduction, so it takes back the special team and
    // shuts the introduction down instead of letting it run out.
    Game_SetSpecialEventTeam(nullptr);
    Intro_Shutdown();
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) a->flags &= ~1u;
}

}  // namespace

#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/defencespot.h"
#include "basketball/code/ai/guardspot.h"
#include "basketball/code/ai/helpspot.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/gamestate.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/standins/standin.h"

namespace {

TEST(HelpSpot, WeightsAtOrBelowTheMinimumGiveTheBasePointAndHeavierOnesPullTowardTheMan)
{
    HEADLESS_GAME game;
    ASSERT_TRUE(game.Start());
    COURT_ACTOR* defender = TeamAI_GetAwayRecord()->onCourt;
    DEFENSE_HELP_RECORD* record = Defense_GetHelpRecord(defender);
    ASSERT_NE(record, nullptr);
    *record = DEFENSE_HELP_RECORD{};
    record->base = VECTOR4{0.0f, 0.0f, 1200.0f, 1.0f};
    // Every weight is set low enough to be ignored, so no opponent pulls on the point and the base
    // comes back exactly.
    for (float& w : record->weight) w = 0.01f;
    VECTOR4 p{};
    Defense_HelpPoint(&p, defender, record);
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.z, 1200.0f) << "the base point";
    // This is a reference into the game settings, so the assignment below changes them for the
    // whole game; the old value is written back at the end.
    float& help = GameSettings_GetWords()->tendencyBases[1][4];  // the away side's help tendency
    const float savedHelp = help;
    help = 1.0f;
    // Confirms that the word just changed is the one the defender's team reads. Otherwise a wrong
    // index would show up only as a wrong help point.
    ASSERT_EQ(Team_GetHelpValue(defender->team), 1.0f);
    record->weight[0] = 1.0f;
    VECTOR4 man;
    // The pull is toward where the man will be after HELP_LOOK_AHEAD, not where he stands, so the
    // expected point is predicted the same way. With help 1 and weight 1 it goes all the way from
    // (0, 1200) to him.
    Motion_PredictPosition(&man, TeamAI_GetHomeRecord()->onCourt, HELP_LOOK_AHEAD);
    Defense_HelpPoint(&p, defender, record);
    EXPECT_NEAR(p.x, man.x, 1e-2f) << "full help at full weight: the man's predicted spot";
    EXPECT_NEAR(p.z, man.z, 1e-2f);
    help = savedHelp;
}

// Which spot team play gets for an off-ball defender, by his help record.
TEST(HelpSpot, TheRecordChoosesTheManTheStandingSpotOrTheHelpPoint)
{
    HEADLESS_GAME game;
    ASSERT_TRUE(game.Start());
    COURT_ACTOR* defender = TeamAI_GetAwayRecord()->onCourt;
    COURT_ACTOR* man = Actor_NextSameSide(TeamAI_GetHomeRecord()->onCourt);
    ASSERT_NE(man, nullptr);
    // Defender, man and the base point at (0, 1200) are kept well apart, so a spot taken from the
    // wrong source cannot pass within the tolerance.
    Motion_PlaceActor(defender, 0, 120.0f, 300.0f);
    Motion_PlaceActor(man, 0, -250.0f, 600.0f);
    DEFENSE_HELP_RECORD* record = Defense_GetHelpRecord(defender);
    ASSERT_NE(record, nullptr);
    GUARD_TARGET against{};
    // Worked out once before the loop, as the cases change only the help record and neither player
    // moves.
    ManDefense_Spot(&against, defender, man);
    VECTOR4 help{};
    struct CASE {
        const char* what;
        COURT_ACTOR* man;
        uint32_t flags;
        int32_t mode;
        int32_t expect;  // 0 against the man, 1 own floor position, 2 help point
    } const cases[] = {
        {"flag 0x1 guards the man", man, 0x1u, 0, 0},
        {"flag 0x20 guards the man", man, 0x20u, 0, 0},
        {"mode 68 guards the man", man, 0u, HELP_MODE_GUARD_MAN, 0},
        {"mode 68 without a man helps", nullptr, 0u, HELP_MODE_GUARD_MAN, 2},
        {"mode 69 holds his spot", nullptr, 0u, HELP_MODE_STAY, 1},
        {"other flags help", man, 0x2u, 0, 2},
    };
    // The record is reset for each case so that no flag or mode carries over. Two cases mark the
    // limits: mode 68 needs a man and falls back to helping without one, and having a man is not
    // enough by itself, since flag 0x2 still helps.
    for (const CASE& c : cases) {
        *record = DEFENSE_HELP_RECORD{};
        record->base = VECTOR4{0.0f, 0.0f, 1200.0f, 1.0f};
        record->man = c.man;
        record->flags = c.flags;
        record->mode = c.mode;
        // The help point depends on the record, so it is computed again after the record has been
        // filled in for this case.
        Defense_HelpPoint(&help, defender, record);
        GUARD_TARGET spot{};
        Defense_ComputeHelpSpot(&spot, defender);
        const VECTOR4 want = c.expect == 0 ? against.position : (c.expect == 1 ? defender->motion->current.position : help);
        EXPECT_NEAR(spot.position.x, want.x, 1e-3f) << c.what;
        EXPECT_NEAR(spot.position.z, want.z, 1e-3f) << c.what;
        // The flags tell the caller which choice was made: the helping flag for the help point,
        // the man-to-man result's own flags when guarding, and none when the defender holds his
        // spot.
        EXPECT_EQ(spot.flags, c.expect == 2 ? HELP_SPOT_HELPING : (c.expect == 0 ? against.flags : 0u)) << c.what;
    }
    *record = DEFENSE_HELP_RECORD{};
}

TEST(HelpSpot, UnderTheHolderMatchupEveryDefenderGuardsTheHolder)
{
    HEADLESS_GAME game;
    ASSERT_TRUE(game.Start());
    COURT_ACTOR* defender = TeamAI_GetAwayRecord()->onCourt;
    DEFENSE_HELP_RECORD* record = Defense_GetHelpRecord(defender);
    ASSERT_NE(record, nullptr);
    *record = DEFENSE_HELP_RECORD{};
    // Left to itself this mode would keep the defender where he stands, so a spot that follows the
    // matchup shows that the setting below outranks the help record.
    record->mode = HELP_MODE_STAY;
    Motion_PlaceActor(defender, 0, 120.0f, 300.0f);
    GameSettings_GetRecord()->otherSidePlayers = 1;  // the street games' holder matchup
    GUARD_TARGET want{}, spot{};
    ManDefense_Spot(&want, defender, Defense_GetMatchup(defender));
    Defense_ComputeHelpSpot(&spot, defender);
    EXPECT_EQ(spot.position.x, want.position.x);
    EXPECT_EQ(spot.position.z, want.position.z);
    EXPECT_EQ(spot.flags, want.flags);
    // A null output leaves nothing to write and the call simply returns. A null defender still has
    // its output filled in, so the spot from the earlier call does not linger.
    Defense_ComputeHelpSpot(nullptr, defender);
    Defense_ComputeHelpSpot(&spot, nullptr);
    EXPECT_EQ(spot.position.x, 0.0f) << "no defender: the court's centre";
    GameSettings_GetRecord()->otherSidePlayers = 0;
}

}  // namespace
