// The special modes' people: the pools the gameplay init builds by game type, held to their
// storage; the lip-sync tables bound to each announcer; hiding and showing the announcers; the
// spectators' spots from the arena's two lists of standing spots, their walk back and turn to the
// spot, which of them react to a dunk, and the excitement column of a dunk's score.
#include "hpl/code/gamemodes/specialactors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/stations.h"
#include "basketball/code/ai/steering.h"
#include "common/code/animation/control.h"
#include "common/code/animation/anmactor.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "tests/support/game_settings.h"
#include "tests/support/headless_game.h"
#include "tests/support/stadium_scenes.h"
#include "tools/game/stadiumwriter.h"
#include "basketball/code/director/dircommands.h"
#include "hpl/code/director/gamelightactions.h"

namespace {

// Two ANGLE16 facings name the same direction.
bool SameFacing(int32_t a, int32_t b) { return static_cast<int16_t>(static_cast<uint16_t>((a - b) & 0xFFFF)) == 0; }

// Returns the position by value, so that an assertion can read one coordinate straight off the
// call.
VECTOR4 Where(const COURT_ACTOR* a)
{
    VECTOR4 p{};
    Actor_GetPosition(a, &p);
    return p;
}

class SpecialActors : public ::testing::Test {
protected:
    HEADLESS_GAME game;

    void TearDown() override
    {
        game.Stop();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    // Returns void because ASSERT_TRUE needs that. The seed is the same for every start, so a test
    // that counts random outcomes sees the same draws on each run.
    void Start(int32_t type, int32_t sub)
    {
        HEADLESS_GAME_OPTIONS o;
        o.gameType = type;
        o.subType = sub;
        o.seed = 3;
        ASSERT_TRUE(game.Start(o));
    }
    // An arena whose first list has `first` standing spots and whose second has `second`.
    static std::vector<STADIUM_LOCATOR_DESC> StandSpots(int32_t first, int32_t second)
    {
        // Each list varies one coordinate only, which is enough to tell its spots apart: the first
        // runs along x at z 1700, the second runs down z at x 1000. Spot 4 of the first list is
        // (400, 1700) and spot 3 of the second is (1000, 1000). The vector holds the whole first
        // list before the second, an order the spot test indexes by.
        std::vector<STADIUM_LOCATOR_DESC> spots;
        for (int32_t i = 0; i < first; ++i) spots.push_back({STADIUM_STAND_LIST_1 + i, 100.0f * i, 0.0f, 1700.0f, 32768});
        for (int32_t i = 0; i < second; ++i) spots.push_back({STADIUM_STAND_LIST_2 + i, 1000.0f, 0.0f, 1300.0f - 100.0f * i, -16384});
        return spots;
    }
};

TEST_F(SpecialActors, TheGameTypeGivesTheAnnouncersAndSpectatorsAndTheirFigures)
{
    // The last two rows share game type 7 with the second but expect empty pools, so the sub-type
    // has to be looked at as well as the type.
    const struct {
        int32_t type, sub;
        std::vector<int32_t> announcerIds;  // by slot
        int32_t spectators;
    } cases[] = {
        {0, 0, {2, 1}, 0},
        {7, 4, {0}, 24},
        {7, 5, {}, 0},
        {7, 3, {}, 0},
    };
    for (const auto& c : cases) {
        Start(c.type, c.sub);
        SCOPED_TRACE(testing::Message() << "type " << c.type << " sub-type " << c.sub);
        // These are assertions that stop the test, because the pool counts bound the loops below
        // and one of them indexes announcerIds by slot.
        ASSERT_EQ(Announcers_GetPoolCount(), static_cast<int32_t>(c.announcerIds.size()));
        ASSERT_EQ(Spectators_GetPoolCount(), c.spectators);
        // Tallies the linked actors by kind, so a kind must stay below 12 to fall inside the
        // array. Comparing the tally with the pool counts catches an actor that was built but
        // never linked, or linked twice.
        int32_t inList[12] = {};
        for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) ++inList[a->kind];
        EXPECT_EQ(inList[ACTOR_KIND_ANNOUNCER], Announcers_GetPoolCount()) << "linked into the actor list";
        EXPECT_EQ(inList[ACTOR_KIND_SPECTATOR], Spectators_GetPoolCount());
        for (int32_t slot = 0; slot < Spectators_GetPoolCount(); ++slot) {
            const COURT_ACTOR* s = &Spectators_GetActor(slot)->actor;
            EXPECT_EQ(s->kind, ACTOR_KIND_SPECTATOR);
            EXPECT_EQ(s->index, slot);
            EXPECT_EQ(s->id, Spectators_GetActor(0)->actor.id + slot) << "ids run on";
            EXPECT_FLOAT_EQ(s->scale, 1.0f);
        }
        for (int32_t slot = 0; slot < Announcers_GetPoolCount(); ++slot) {
            const ANNOUNCER_ACTOR* r = Announcers_GetActor(slot);
            EXPECT_EQ(r->actor.kind, ACTOR_KIND_ANNOUNCER);
            EXPECT_EQ(r->announcerId, c.announcerIds[slot]) << "slot " << slot;
            if (c.spectators > 0) {
                // Announcer ids carry on where the spectators' end: with 24 spectators, announcer
                // slot 0 has the first spectator's id plus 24.
                EXPECT_EQ(r->actor.id, Spectators_GetActor(c.spectators - 1)->actor.id + 1 + slot);
            }
            EXPECT_EQ(Actor_IsHidden(&r->actor), 1) << "hidden until shown";
            // The street-court announcer takes his figure's scale at once, the broadcasters when
            // their figures are built.
            EXPECT_EQ(r->actor.scale > 0.0f, r->announcerId == 0);
            ASSERT_NE(r->lipSync, nullptr);
            EXPECT_EQ(r->lipSync->validity, LIPSYNC_IN_USE);
            EXPECT_EQ(r->lipSync->phonemeCount, LIPSYNC_PHONEMES);
            EXPECT_EQ(r->lipSync->poseCount, LIPSYNC_MOUTH_POSES);
            EXPECT_FLOAT_EQ(r->lipSync->pairs[4][1], LIPSYNC_START_WEIGHT) << "pair 6's second word";
            // Pose 8 tells the two tables apart by its first weight, 0.28 for announcer 0 and 0
            // for the others, while its second weight is 0.42 in both.
            EXPECT_FLOAT_EQ(r->lipSync->poses[8].weights[0], r->announcerId == 0 ? 0.28f : 0.0f) << "the two pose tables";
            EXPECT_FLOAT_EQ(r->lipSync->poses[8].weights[1], 0.42f);
        }
        // The pointer is taken before the stop and read after it. The shutdown therefore has to
        // mark the record as released and leave its storage readable.
        LIPSYNC_RECORD* first = Announcers_GetPoolCount() > 0 ? Announcers_GetActor(0)->lipSync : nullptr;
        game.Stop();
        if (first != nullptr) {
            EXPECT_EQ(first->validity, LIPSYNC_RELEASED) << "the shutdown releases the lip-sync records";
        }
        if (c.spectators > 0) {
            // The pool's storage also outlives the game. The scale, 1.0 while the game ran, must
            // be back to zero so that nothing of this case carries into the next.
            EXPECT_EQ(Spectators_GetActor(0)->actor.scale, 0.0f);
        }
    }
}

TEST_F(SpecialActors, CountsBeyondThePoolsAreHeldToThem)
{
    // Both pools are built through the same signature, a count and a first id, so one loop can
    // check them. A count below zero builds nothing and one above the storage is cut to it.
    const struct {
        int32_t (*create)(int32_t, int32_t);
        int32_t (*count)();
        int32_t asked, built;
    } cases[] = {
        {Spectators_CreatePool, Spectators_GetPoolCount, 30, 24},
        {Spectators_CreatePool, Spectators_GetPoolCount, -2, 0},
        {Spectators_CreatePool, Spectators_GetPoolCount, 7, 7},
        {Announcers_CreatePool, Announcers_GetPoolCount, 5, 2},
        {Announcers_CreatePool, Announcers_GetPoolCount, -1, 0},
    };
    for (const auto& c : cases) {
        // The actor list is emptied first, so that the count of linked actors below covers only
        // the pool this case builds.
        Actor_ClearAllActors();
        // The result is the next free id, counted from what was built and not from what was asked:
        // 30 spectators from id 40 give 64, and -2 gives 40 again.
        EXPECT_EQ(c.create(c.asked, 40), 40 + c.built) << "asked " << c.asked;
        EXPECT_EQ(c.count(), c.built);
        int32_t linked = 0;
        for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) ++linked;
        EXPECT_EQ(linked, c.built);
    }
    // The spectator cases end with seven built. Releasing both pools, emptying the list and
    // building pools of zero leaves no actor behind for the next test.
    Spectators_Release();
    Announcers_Release();
    Actor_ClearAllActors();
    Spectators_CreatePool(0, 0);
    Announcers_CreatePool(0, 0);
}

TEST_F(SpecialActors, ThePhonemeMapGivesEachSoundItsMouthShape)
{
    Start(0, 0);
    const LIPSYNC_RECORD* r = Announcers_GetActor(0)->lipSync;
    // Several sounds may share a shape, as a and æ do with 1, or the two characters of shape 5.
    // The map is exact about case: a has a shape, A has none and gives -1.
    const struct {
        char16_t phoneme;
        int32_t shape;
    } cases[] = {{u'_', 0}, {u'a', 1}, {u'b', 10}, {u'l', 17}, {u'\u00E6', 1}, {u'\u0283', 5},
                 {u'\u02A7', 5}, {u'\u03B8', 4}, {u'x', -1}, {u'A', -1}};
    for (const auto& c : cases) EXPECT_EQ(LipSync_FindShape(r, c.phoneme), c.shape) << static_cast<int32_t>(c.phoneme);
    // A copy is marked as released, so the live record stays in use until the game's own shutdown
    // releases it.
    LIPSYNC_RECORD released = *r;
    released.validity = LIPSYNC_RELEASED;
    EXPECT_EQ(LipSync_FindShape(&released, u'a'), -1) << "a released record maps nothing";
}

TEST_F(SpecialActors, AnAnnouncerShowsAtHisStationAndHidesFarOffTheCourt)
{
    Start(0, 0);
    Announcers_RunOperation(ANNOUNCER_OPERATION_SHOW);
    for (ANNOUNCER_ACTOR* r = Announcers_GetList(); r != nullptr; r = r->next) {
        COURT_ACTOR* a = &r->actor;
        EXPECT_EQ(Actor_IsHidden(a), 0);
        VECTOR4 spot;
        ANGLE16 facing;
        // The expected place comes from the same station query the game uses, so the test holds
        // for whatever stations the arena gives.
        Actor_GetStationSpot(a, &spot, &facing, 0);
        EXPECT_NEAR(Where(a).x, spot.x, 0.01f) << "slot " << a->index;
        EXPECT_NEAR(Where(a).z, spot.z, 0.01f);
        EXPECT_TRUE(SameFacing(Anm_GetActorFacing(a), facing));
        EXPECT_EQ(a->behaviours->depth, 1) << "idle, the stack cleared";
    }
    game.Run(5);
    Announcers_RunOperation(7);  // no such operation
    Announcers_RunOperation(ANNOUNCER_OPERATION_HIDE);
    // The place is checked only after twenty more steps, since an update that still sent a hidden
    // announcer to his station would move him back.
    game.Run(20);
    for (ANNOUNCER_ACTOR* r = Announcers_GetList(); r != nullptr; r = r->next) {
        EXPECT_EQ(Actor_IsHidden(&r->actor), 1);
        EXPECT_FLOAT_EQ(Where(&r->actor).x, ANNOUNCER_OFF_COURT) << "he keeps his place off the court";
        EXPECT_FLOAT_EQ(Where(&r->actor).z, ANNOUNCER_OFF_COURT);
    }
}

// The director's actor command runs the announcer operation of its number on every announcer of
// the game; a number past the operations does nothing, and the game light's first target is the
// list's first announcer.
TEST_F(SpecialActors, TheDirectorsActorCommandShowsAndHidesTheAnnouncers)
{
    Start(0, 0);
    ASSERT_EQ(Announcers_GetPoolCount(), 2);
    // Adding up the results counts the hidden announcers, because Actor_IsHidden gives 1 or 0.
    auto hidden = [] {
        int32_t n = 0;
        for (ANNOUNCER_ACTOR* r = Announcers_GetList(); r != nullptr; r = r->next) n += Actor_IsHidden(&r->actor);
        return n;
    };
    ASSERT_EQ(hidden(), 2) << "a game starts with its announcers hidden";
    EXPECT_EQ(GameLight_TargetActor(0), &Announcers_GetList()->actor);
    // Numbers without an operation are tried in both states: 2 and 0xFFFF come after a show and
    // must leave nobody hidden, 7 comes after a hide and must leave both hidden. A stray number
    // that ran either operation would change one of these counts.
    const struct {
        uint32_t handler;
        int32_t hiddenAfter;
    } cases[] = {{1, 0}, {2, 0}, {0xFFFF, 0}, {0, 2}, {7, 2}, {1, 0}, {0, 2}};
    for (const auto& c : cases) {
        DirCmd_RunActorHandler(c.handler);
        EXPECT_EQ(hidden(), c.hiddenAfter) << "handler " << c.handler;
    }
    game.Run(5);
    EXPECT_EQ(hidden(), 2);
    DirCmd_RunActorHandler(ANNOUNCER_OPERATION_SHOW);
    for (ANNOUNCER_ACTOR* r = Announcers_GetList(); r != nullptr; r = r->next) {
        VECTOR4 spot;
        ANGLE16 facing;
        Actor_GetStationSpot(&r->actor, &spot, &facing, 0);
        EXPECT_NEAR(Where(&r->actor).x, spot.x, 0.01f) << "at his station, slot " << r->actor.index;
    }
    // A zeroed actor on the stack belongs to no pool. The announcers have just been shown, so if
    // the hide handler acted on them instead of ignoring the outsider, the count would leave 0.
    COURT_ACTOR outsider{};
    SpecialMode_GetActorHandler(ANNOUNCER_OPERATION_HIDE)(&outsider);
    EXPECT_EQ(hidden(), 0) << "an actor off the list takes no operation";
    EXPECT_EQ(SpecialMode_GetNextActor(&outsider), nullptr);
}

TEST_F(SpecialActors, SpectatorsTakeTheSpotsAfterTheContestantsAndTheRestStayHidden)
{
    // A run is a stretch of spectators who take consecutive spots of one list. Spot numbers count
    // from 0 within that list.
    struct RUN {
        int32_t firstSpectator, lastSpectator, list, firstSpot;  // list -1: no spot
    };
    // The first four spots, counted through both lists, are not given to spectators. With 10 + 14
    // spots that leaves six of the first list for spectators 0 to 5, fourteen of the second for 6
    // to 19, and none for the last four. With 3 + 5 the skip uses up the first list and one spot
    // of the second, so spectator 0 stands at spot 1 there. With 14 + 14 exactly 24 remain.
    const struct {
        int32_t first, second;
        std::vector<RUN> runs;
    } cases[] = {
        {10, 14, {{0, 5, 0, 4}, {6, 19, 1, 0}, {20, 23, -1, 0}}},
        {14, 14, {{0, 9, 0, 4}, {10, 23, 1, 0}}},
        {3, 5, {{0, 3, 1, 1}, {4, 23, -1, 0}}},
        {0, 0, {{0, 23, -1, 0}}},
    };
    // One game serves all the cases, so each setup also has to undo the last one: the second case
    // shows all 24 spectators, and the third must hide twenty of them again.
    Start(7, 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " + " << c.second << " spots");
        const std::vector<STADIUM_LOCATOR_DESC> spots = StandSpots(c.first, c.second);
        // Declared inside the loop, so each case's arena is destroyed before the next is made. The
        // locators must be loaded before the setup, which places the spectators from them.
        TEST_STADIUM stadium;
        stadium.LoadLocators(spots);
        Spectators_Setup();
        for (const RUN& run : c.runs) {
            for (int32_t k = run.firstSpectator; k <= run.lastSpectator; ++k) {
                COURT_ACTOR* s = &Spectators_GetActor(k)->actor;
                VECTOR4 p;
                ANGLE16 f;
                if (run.list < 0) {
                    EXPECT_EQ(Spectator_GetSpot(s, &p, &f), 0) << "spectator " << k;
                    EXPECT_EQ(Actor_IsHidden(s), 1) << "spectator " << k;
                    continue;
                }
                // The second list starts at index c.first of the vector. In the first case
                // spectator 8 gives 10 + 0 + 8 - 6 = 12, the second list's spot 2, at z 1100.
                const STADIUM_LOCATOR_DESC& want = spots[(run.list == 0 ? 0 : c.first) + run.firstSpot + k - run.firstSpectator];
                ASSERT_EQ(Spectator_GetSpot(s, &p, &f), 1) << "spectator " << k;
                EXPECT_FLOAT_EQ(p.x, want.x) << "spectator " << k;
                EXPECT_FLOAT_EQ(p.z, want.z) << "spectator " << k;
                EXPECT_EQ(f, want.facing);
                EXPECT_EQ(Actor_IsHidden(s), 0);
                EXPECT_NEAR(Where(s).x, want.x, 0.01f) << "placed at the spot";
                EXPECT_NEAR(Where(s).z, want.z, 0.01f);
                // Facings are compared modulo a full turn, because 32768 and -32768 are the same
                // direction and the actor may hold either.
                EXPECT_TRUE(SameFacing(Anm_GetActorFacing(s), want.facing));
                VECTOR4 station;
                EXPECT_EQ(Actor_GetStationSpot(s, &station, nullptr, 0), 1) << "the station-spot query asks the spectators";
                EXPECT_FLOAT_EQ(station.z, want.z);
                EXPECT_EQ(s->behaviours->depth, 1) << "idle at the spot";
            }
        }
    }
}

TEST_F(SpecialActors, AnIdleSpectatorWalksBackTurnsToHisFacingOrStands)
{
    Start(7, 4);
    TEST_STADIUM stadium;
    stadium.LoadLocators(StandSpots(14, 14));
    Spectators_Setup();
    COURT_ACTOR* s = &Spectators_GetActor(0)->actor;  // spot 4 of the first list: beyond the baseline
    VECTOR4 spot;
    ANGLE16 facing;
    ASSERT_EQ(Spectator_GetSpot(s, &spot, &facing), 1);
    // The rows below rest on this: from z 1700, 60 units toward the court gives 1640, inside the
    // baseline at 1676.4, and 50 units outward gives 1750, further beyond it.
    ASSERT_GT(spot.z, 1676.4f);
    // How far he is off matters less than where: 60 units toward the court is tolerated, while 50
    // units further out sends him walking. In facing, 16384 is a quarter turn and makes him turn,
    // whereas 5000, about 27 degrees, is let pass.
    const struct {
        const char* what;
        float dx, dz;
        int32_t turn;
        bool walks, turns;
    } cases[] = {
        {"on the spot", 0.0f, 0.0f, 0, false, false},
        {"a step toward the court", 0.0f, -60.0f, 0, false, false},
        {"a step further out past the baseline", 0.0f, 50.0f, 0, true, false},
        {"off to the side", 160.0f, 0.0f, 0, true, false},
        {"turned away", 0.0f, 0.0f, 16384, false, true},
        {"a little turned", 0.0f, 0.0f, 5000, false, false},
    };
    for (const auto& c : cases) {
        // A case that walks is followed by one that must not, so each begins from action 1 rather
        // than from the behaviour the last one left.
        Spectators_RunAction(1);
        Motion_PlaceActor(s, 1, spot.x + c.dx, spot.z + c.dz);
        Anm_SetActorFacing(s, facing + c.turn);
        // A single update is enough for the decision, and the checks read what it left on the
        // behaviour stack and in the control block.
        Bhv_UpdateActor(s);
        EXPECT_EQ(Bhv_IsCurrent(s->behaviours, &Bhv_WalkAndStep), c.walks ? 1 : 0) << c.what;
        // Bit 0x40 of the state bits goes with turning on the spot, together with a desired speed
        // of 1.0 and the spot's facing as the heading. The walking cases still show speed 0 here,
        // after their first update.
        EXPECT_EQ((s->control->stateBits & 0x40u) != 0, c.turns) << c.what;
        EXPECT_FLOAT_EQ(s->control->desiredSpeed, c.turns ? 1.0f : 0.0f) << c.what;
        if (c.turns) {
            EXPECT_TRUE(SameFacing(s->control->desiredHeading, facing)) << c.what;
        }
    }
}

TEST_F(SpecialActors, OnlySpectatorsOffTheCourtReactToADunk)
{
    Start(7, 4);
    TEST_STADIUM stadium;
    stadium.LoadLocators(StandSpots(14, 14));
    Spectators_Setup();
    SPECTATOR_ACTOR* outside = Spectators_GetActor(0);
    SPECTATOR_ACTOR* inside = Spectators_GetActor(1);
    // Spectator 1 is moved from his spot to a place well inside the lines, so that the two differ
    // in the one thing the reaction depends on.
    Motion_PlaceActor(&inside->actor, 1, 0.0f, 200.0f);
    ASSERT_EQ(Actor_IsInBounds(&inside->actor), 1);
    ASSERT_EQ(Actor_IsInBounds(&outside->actor), 0);
    for (int32_t action = 2; action <= 4; ++action) {
        int32_t reacted = 0;
        for (int32_t i = 0; i < 20; ++i) {
            // A reaction is recognised by both words being set to 0. The mark 7 is written before
            // every try, or an earlier reaction would be counted again.
            outside->modelWords[0] = outside->modelWords[1] = 7;
            inside->modelWords[0] = inside->modelWords[1] = 7;
            Spectators_RunAction(action);
            EXPECT_EQ(inside->modelWords[0], 7) << "action " << action << ": inside the court nobody reacts";
            reacted += outside->modelWords[0] == 0 && outside->modelWords[1] == 0;
        }
        // Whether he reacts is drawn at random, so the twenty tries are bounded from both sides
        // and no exact count is expected.
        EXPECT_GT(reacted, 0) << "action " << action;
        EXPECT_LT(reacted, 20) << "action " << action << ": not every time";
    }
}

TEST_F(SpecialActors, TheExcitementColumnRisesWithTheScoreTheRoundAndTheDunk)
{
    Rand_GlobalSeed(11);
    // At round 0 and dunk 1, c grows by 0.06 for each point of score: 50 gives 3 and 125 gives
    // 7.5. A score of 100 would give 6 at that rate, but round 2 and dunk 2 lift it to 27. Between
    // the extremes the column is drawn from two neighbours.
    const struct {
        int32_t score, round, dunk;
        std::set<int32_t> columns;
    } cases[] = {
        {0, 0, 0, {0}},        // c = 0: always the calm column
        {50, 0, 1, {0, 1}},    // c = 3
        {125, 0, 1, {1, 2}},   // c = 7.5
        {100, 2, 2, {2}},      // c = 27: always the wildest
    };
    for (const auto& c : cases) {
        std::set<int32_t> seen;
        // The set must match exactly, so 200 draws have to turn up every allowed column at least
        // once and never another. The fixed seed keeps that outcome the same on each run.
        for (int32_t i = 0; i < 200; ++i) seen.insert(Spectators_GetExcitementColumn(c.score, c.round, c.dunk));
        EXPECT_EQ(seen, c.columns) << "score " << c.score << ", round " << c.round << ", dunk " << c.dunk;
    }
}

}  // namespace
