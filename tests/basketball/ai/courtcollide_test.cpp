/*
 * Checks how a player near or beyond the court's lines meets courtside people and obstacles, and
 * how he saves a ball at a line. A shared fixture links one user-controlled player and one
 * courtside person to the global actor lists; a test places them, sets stick and heading, then
 * calls a finder or a function that starts a move. Collision table rows need clips or two-person
 * sets before they can be picked, so tests fill them first. Distances are centimetres, with the
 * side line at x 775.4 and the end line at z 1432.56. In 16-bit headings 0 is +z and 0x4000 is +x.
 */
#include "basketball/code/ai/courtcollide.h"

#include "basketball/code/gamemodehooks.h"
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/basketball/ai/face_fixture.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/groupscene.h"
#include "basketball/code/ai/emotionpick.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/intensity.h"
#include "common/code/animation/anmactor.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/mvs.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "core/random.h"
#include "tests/support/stadium_up.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/basketball/ai/volume_fixture.h"
#include "tests/common/animation/clip_fixture.h"

namespace {

// Memory image of a two-person set: the count comes first and the entries follow directly. Set()
// reinterprets this struct, so the member order and sizes have to keep matching what readers of
// SYNC_ANIM_SET expect.
struct TEST_SET {
    uint32_t count;
    ANM_CLIP_SET_ENTRY entries[2];
    const SYNC_ANIM_SET* Set() const { return reinterpret_cast<const SYNC_ANIM_SET*>(this); }
};

// Holds everything the actors point at, so records, clips and sets live as long as the test body.
// The player is handed to most functions directly, while the person is found through the global
// list of all actors.
class CourtsideCollisions : public ::testing::Test {
public:
    // Global state is reset before the two actors are wired up. The defaults describe a case in
    // which a collision is possible: live play, a controller on the player, both actors standing
    // and unlocked, and a person who is not a cameraman.
    void SetUp() override
    {
        StandIn_Reset();
        GameSettingsTest_BlankGame();  // a street game type left by an earlier case meets no obstacle
        Anm_InitChannels();
        SetFrameTime(0.1f);
        Rand_GlobalSeed(8);
        Collision_ResetTables();
        Mvs_SetMoveTable(Mvs_GetModeTable());
        Game_GetState()->phase = PHASE_LIVE;
        Actor_ClearAllActors();
        player.actor.contact = &contacts[0];
        person.actor.contact = &contacts[1];
        player.control.controllerIndex = 0;
        player.moveState.current = &MoveDesc_Stand;
        person.moveState.current = &MoveDesc_Stand;
        person.actor.kind = ACTOR_KIND_HEAD_COACH;
        Actor_SetAllActors(&person.actor);
        roster.gameRecord = &game;
        game.rosterPlayer = &roster;
        // Entry 6 is the rating that line saves look at. With 70 the low-rating row is out of
        // reach; tests that want that row lower it to 59.
        game.ratingCache[6] = 70;
        // The rating is reached from the actor through this field: owner leads to the roster
        // record, and that leads to the game record. The field is an integer, hence the cast.
        player.actor.owner = reinterpret_cast<intptr_t>(&roster);
    }
    // The actor lists and tables would otherwise keep pointers into this fixture after it is
    // destroyed, and the next case would start from them.
    void TearDown() override
    {
        Actor_CreatePlayers(0, 0);
        Actor_ClearAllActors();
        Collision_ResetTables();
        Game_GetState()->phase = 0;
        TimerRoot_Clear();
        StandIn_Reset();
    }
    const ANM_CLIP* NewClip()
    {
        // Each clip image sits behind its own unique_ptr, so pointers handed out earlier stay
        // valid when the vector grows.
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(ClipFixture_OneSecond())));
        return clips.back()->Loaded();
    }
    static void At(TEST_ACTOR& a, float x, float z) { a.motion.current.position = VECTOR4{x, 0.0f, z, 1.0f}; }
    // Sets the wish to run, not a motion. Tests that depend on actual movement fill in
    // motion.current.velocity themselves.
    void Run(float stick, ANGLE16 heading)
    {
        player.control.desiredSpeed = stick;
        player.control.desiredHeading = heading;
    }

    // The player as the one on-court pool player (the user-player list), with the test records.
    COURT_ACTOR* PoolPlayer()
    {
        // The pool's actor is a different object from player.actor, but it is pointed at the same
        // control, move state, motion, instance and contact record. A test can therefore change
        // player.moveState and see the effect through p->moveState, and the other way round.
        Actor_CreatePlayers(1, 0);
        COURT_ACTOR* p = Actor_GetOnCourtPlayers();
        p->control = &player.control;
        p->moveState = &player.moveState;
        p->motion = &player.motion;
        p->instance = &player.instance;
        p->jointMatrices = player.joints;
        p->contact = &contacts[0];
        p->scale = 1.0f;
        Actor_SetAllActors(&person.actor);
        return p;
    }
    // A two-person set: participant 1 stands `ahead` cm in front of participant 0, facing him.
    const SYNC_ANIM_SET* PairSet(float ahead)
    {
        sets.push_back(std::make_unique<TEST_SET>());
        TEST_SET& t = *sets.back();
        t.count = 2;
        t.entries[0] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(NewClip())), 0.0f, 0.0f, 0};
        // Participant 1 is offset along the third field, the forward axis of participant 0, and
        // 0x8000 turns him by half a circle so that the two face each other.
        t.entries[1] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(NewClip())), 0.0f, ahead, 0x8000};
        return t.Set();
    }

    TEST_ACTOR player, person;
    // Index 0 belongs to the player and index 1 to the person; the tests read the link flags here
    // after a collision starts or ends.
    CONTACT_RECORD contacts[2] = {};
    PLAYER_RECORD roster{};
    PLAYER_GAME_RECORD game{};
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
    // The entries refer to clips by address. Members are destroyed in reverse order of
    // declaration, so the sets go before the clips they refer to.
    std::vector<std::unique_ptr<TEST_SET>> sets;
};

// The gap is 80 cm in both of the first two placements; what changes is the side line at 775.4,
// with the player at 700 inside it and at 800 outside.
TEST_F(CourtsideCollisions, APersonAheadCollidesOnlyOffTheCourt)
{
    int32_t paired = -1;
    Run(0.9f, 0x4000);  // toward +x
    At(player, 700.0f, 0.0f);
    At(person, 780.0f, 0.0f);
    EXPECT_EQ(Mvs_FindCourtsidePersonAhead(&player.actor, &paired), nullptr) << "on the court";
    At(player, 800.0f, 0.0f);
    At(person, 880.0f, 0.0f);
    EXPECT_EQ(Mvs_FindCourtsidePersonAhead(&player.actor, &paired), &person.actor);
    // A value of 1 means the person can take part in a two-person collision. The cameraman test
    // shows the 0 case.
    EXPECT_EQ(paired, 1);
    // Not beside him, not behind him.
    At(person, 800.0f, 200.0f);
    EXPECT_EQ(Mvs_FindCourtsidePersonAhead(&player.actor, &paired), nullptr);
    // The person is now 100 cm behind a player who is heading toward +x.
    At(person, 700.0f, 0.0f);
    EXPECT_EQ(Mvs_FindCourtsidePersonAhead(&player.actor, &paired), nullptr);
}

// The stick limit is exclusive: 0.625 exactly is refused and 0.6251 is accepted. 0.625 has an
// exact float representation, so the boundary row does not depend on rounding.
TEST_F(CourtsideCollisions, TheStickMustPassFiveEighthsAndTheRecordMustBeClear)
{
    At(player, 800.0f, 0.0f);
    At(person, 880.0f, 0.0f);
    struct ROW {
        float stick;
        int32_t controller;
        uint32_t flags;
        int32_t phase;
        bool found;
    };
    // The second row is the passing case. The others change one condition at a time: no
    // controller, state bit 0x40 set, or a phase in which nobody collides. The time-out row shows
    // that play need not be live.
    const ROW rows[] = {{0.625f, 0, 0, PHASE_LIVE, false},     {0.6251f, 0, 0, PHASE_LIVE, true},
                        {0.9f, -1, 0, PHASE_LIVE, false},      {0.9f, 0, 0x40, PHASE_LIVE, false},
                        {0.9f, 0, 0, PHASE_DEAD_BALL, false},  {0.9f, 0, 0, PHASE_TIPOFF, false},
                        {0.9f, 0, 0, PHASE_WARMUP, false},     {0.9f, 0, 0, PHASE_TIMEOUT, true}};
    for (const ROW& r : rows) {
        Run(r.stick, 0x4000);
        player.control.controllerIndex = r.controller;
        player.control.stateBits = r.flags;
        Game_GetState()->phase = r.phase;
        // The second argument is optional, and null is passed when the pairing does not matter.
        EXPECT_EQ(Mvs_FindCourtsidePersonAhead(&player.actor, nullptr) != nullptr, r.found) << r.stick << " " << r.phase;
    }
}

TEST_F(CourtsideCollisions, ACameramanStandingOrRisingIsPassedBy)
{
    person.actor.kind = ACTOR_KIND_CAMERAMAN;
    Run(0.9f, 0);  // toward +z, beyond the end line
    At(player, 0.0f, 1500.0f);
    At(person, 0.0f, 1580.0f);
    struct ROW {
        int32_t role;
        bool found;
    };
    // The same position gives different answers by idlePhase: 0 and 6 let the player pass, while 1
    // and 2 count as an obstacle. The actor keeps its kind throughout, so the phase alone decides.
    for (const ROW& r : {ROW{0, false}, ROW{6, false}, ROW{2, true}, ROW{1, true}}) {
        person.moveState.idlePhase = r.role;
        int32_t paired = -1;
        EXPECT_EQ(Mvs_FindCourtsidePersonAhead(&player.actor, &paired) != nullptr, r.found) << r.role;
        if (r.found) {
            EXPECT_EQ(paired, 0) << "a seated cameraman is bumped, not partnered";
        }
    }
    // Running back toward the court he is not met.
    person.moveState.idlePhase = 2;
    // Still 80 cm ahead of the player, but now on the court side of him, at 1420 against an end
    // line at 1432.56.
    At(person, 0.0f, 1420.0f);
    Run(0.9f, static_cast<ANGLE16>(0x8000));
    EXPECT_EQ(Mvs_FindCourtsidePersonAhead(&player.actor, nullptr), nullptr);
}

// Mvs_ChooseLineSave picks among the fitting rows at random, so the test describes which rows may
// come up for a position, heading and rating, and not one fixed result.
TEST_F(CourtsideCollisions, LineSavesByLineRatingAndHeading)
{
    // All five rows get clips for both sides, so a row that is not chosen was turned down by its
    // conditions and not for lack of animation.
    for (int32_t i = 0; i < 5; ++i) Collision_SetRowRefs(COLLISION_TABLE_LINE_SAVE, i, NewClip(), NewClip());
    player.moveState.moveFlags = MOVE_FLAG_DRIBBLE_USED | 0x3u;  // both hands: every side may be used
    // What the seeds may turn up: no row at all, the low-rating row alone, or a choice that must
    // not include the low-rating row.
    enum ROWS { NONE, LOW_ONLY, NEVER_LOW };
    struct ROW {
        float x, z;
        int32_t heading;
        int32_t rating;
        uint32_t line;  // 0: none
        ROWS rows;
    };
    // Side line toward +x, 90 cm and 60 cm from it (3.2 ft = 97.54 cm, 2.2 ft = 67.06 cm, 2 ft =
    // 60.96 cm; a row fits within 30.48 cm).
    const float far = 775.4f - 90.0f, near = 775.4f - 60.0f;
    // Headings are 16-bit angles, 65536 to the circle: 6371 is 35 degrees, 7282 is 40, and -13653
    // is -75. The sine of 75 degrees is 0.966, past the 0.95 limit, whereas 70 degrees gives 0.94
    // and still passes.
    const ROW rows[] = {
        {far, 0.0f, 6371, 59, COLLISION_ROW_SIDE_LINE, LOW_ONLY},  // 35 degrees: the low-rating row only
        {far, 0.0f, 6371, 70, COLLISION_ROW_SIDE_LINE, NEVER_LOW},
        {near, 0.0f, 7282, 70, COLLISION_ROW_SIDE_LINE, NEVER_LOW},
        {near, 0.0f, 7282, 59, 0, NONE},  // the low-rating row is 3.2 ft
        {far, 0.0f, 0, 70, 0, NONE},      // straight along the line: outside the band
        // End line toward +z from x in (139, 318.2) running toward -x, 2 ft from it.
        {200.0f, 1432.56f - 60.96f, -10923, 70, COLLISION_ROW_END_LINE, NEVER_LOW},  // -60 degrees
        {200.0f, 1432.56f - 60.96f, -12743, 70, COLLISION_ROW_END_LINE, NEVER_LOW},  // -70: |sin| 0.94
        {200.0f, 1432.56f - 60.96f, -10923, 59, 0, NONE},
        {-200.0f, 1432.56f - 60.96f, -10923, 70, 0, NONE},  // on the side the stick points to
        // 0.95 or more of pure end-line direction: no end-line save.
        {200.0f, 1432.56f - 60.96f, -13653, 70, 0, NONE},
        {200.0f, 1432.56f - 200.0f, -10923, 70, 0, NONE},  // farther than 152.4 cm
    };
    for (const ROW& r : rows) {
        At(player, r.x, r.z);
        Run(1.0f, static_cast<ANGLE16>(r.heading));
        game.ratingCache[6] = r.rating;
        bool any = false, low = false, other = false;
        // Thirty-nine seeds per row give a forbidden choice many chances to appear. The result is
        // gathered over all of them and judged after the loop.
        for (uint32_t seed = 1; seed < 40; ++seed) {
            Rand_GlobalSeed(seed);
            const LINE_SAVE_CHOICE c = Mvs_ChooseLineSave(&player.actor);
            // A negative row means that no save fits; lineFlag and the table lookup make sense
            // only for a real row index.
            if (c.row < 0) continue;
            any = true;
            EXPECT_EQ(c.lineFlag, r.line) << r.x << " " << r.heading << " " << r.rating;
            // The conditional selects one of the two variables, and the assignment then sets it.
            const uint32_t flags = Collision_GetTable(COLLISION_TABLE_LINE_SAVE, nullptr)[c.row].flags;
            ((flags & COLLISION_ROW_LOW_RATING) != 0 ? low : other) = true;
        }
        // One seed with a save is enough for a row that expects one, while a row marked NONE must
        // come up empty for every seed.
        EXPECT_EQ(any, r.rows != NONE) << r.x << " " << r.heading << " " << r.rating;
        if (r.rows == LOW_ONLY) {
            EXPECT_FALSE(other) << "only the low-rating side-line row";
        }
        if (r.rows == NEVER_LOW) {
            EXPECT_FALSE(low) << r.x << " " << r.heading;
        }
    }
}

TEST_F(CourtsideCollisions, ObstaclesAreBoundedAndAreMetAlongTheVelocity)
{
    std::vector<VOLUME_WRITER_ELEMENT> many;
    // Every third box is type 1 and the rest are type 2. Two thirds of twice the maximum is still
    // more than the table can hold, so the count has to stop at the limit.
    for (int32_t i = 0; i < COLLISION_OBSTACLES_MAX * 2; ++i)  // 85 of type 2
        many.push_back(VolumeWriter_Box(i % 3 == 0 ? 1 : 2, VECTOR4{-300.0f + static_cast<float>(i), 0.0f, 1500.0f, 1.0f},
                                        VECTOR4{300.0f, 100.0f, 1600.0f, 1.0f}));
    {
        // The volumes exist only within this block. Building the tables again after it must give
        // an empty list, with no obstacles left from the first arena.
        STATIC_VOLUMES arena(many);
        Mvs_InitCollisionTables();
        EXPECT_EQ(Collision_GetObstacleCount(), COLLISION_OBSTACLES_MAX);
        EXPECT_EQ(Collision_GetObstacle(0)->low.z, 1500.0f) << "the edge toward the court is the nearer z";
    }
    Mvs_InitCollisionTables();
    EXPECT_EQ(Collision_GetObstacleCount(), 0);
    EXPECT_EQ(Mvs_IsObstacleAhead(&player.actor), 0);

    STATIC_VOLUMES one({VolumeWriter_Box(2, VECTOR4{-300, 0, 1500, 1}, VECTOR4{300, 100, 1600, 1})});
    Mvs_InitCollisionTables();
    At(player, 0.0f, 1300.0f);
    struct ROW {
        float vx, vz;
        ANGLE16 facing;
        bool ahead;
    };
    // The edge at 1500 is 200 cm away. At 150 cm/s he covers 240 cm in 1.6 s and reaches it; at
    // 100 he covers 160 and does not. With a sideways speed of 400 he gets there after 1.33 s, but
    // at x 533, past the box's end at 300. The last row moves toward the box while facing away.
    const ROW rows[] = {{0.0f, 150.0f, 0, true},  {0.0f, 100.0f, 0, false},  // 200 cm away: 1.6 s needs 125 cm/s
                        {0.0f, -150.0f, 0, false}, {400.0f, 150.0f, 0, false},
                        {0.0f, 150.0f, static_cast<ANGLE16>(0x8000), false}};
    for (const ROW& r : rows) {
        player.motion.current.velocity = VECTOR4{r.vx, 0.0f, r.vz, 0.0f};
        player.motion.current.facing = r.facing;
        EXPECT_EQ(Mvs_IsObstacleAhead(&player.actor) != 0, r.ahead) << r.vx << " " << r.vz;
    }
}

TEST_F(CourtsideCollisions, MissingNamedSetsLeaveTheirRowsUnusable)
{
    int32_t n = 0;
    // The table is updated in place, so this pointer, taken before the tables are initialised,
    // shows the new values afterwards.
    const COLLISION_ANIM_ROW* rows = Collision_GetTable(COLLISION_TABLE_KIND10, &n);
    ASSERT_EQ(n, 15);
    EXPECT_EQ(rows[0].flags, 0x213u);
    EXPECT_EQ(rows[6].flags, 0x3u) << "then the generic rows from the second";
    Mvs_InitCollisionTables();  // nothing is loaded: no row resolves
    // The lowest finite float marks a row whose animation could not be found.
    EXPECT_EQ(rows[0].time, -3.4028235e38f);
    person.actor.kind = ACTOR_KIND_SPECTATOR;
    At(player, 800.0f, 0.0f);
    At(person, 850.0f, 0.0f);
    // The courtside person comes first and the player second. The same order holds for
    // Mvs_StartCourtsideReaction.
    EXPECT_EQ(Mvs_StartTwoPlayerCollision(&person.actor, &player.actor), 0);
    EXPECT_EQ(player.moveState.current, &MoveDesc_Stand);
    // An index equal to COLLISION_TABLES is out of range: the result is null and the count is
    // written as zero, not left at 15.
    EXPECT_EQ(Collision_GetTable(COLLISION_TABLES, &n), nullptr);
    EXPECT_EQ(n, 0);
}

TEST_F(CourtsideCollisions, OffTheCourtTheUserPlaysThePairedCollisionWithThePersonAhead)
{
    const SYNC_ANIM_SET* set = PairSet(60.0f);
    // The set has to be in the row before initialisation, since that step measures distance and
    // angle from the set's second entry.
    Collision_SetRowRefs(COLLISION_TABLE_GENERIC, 0, set, nullptr);
    Mvs_InitCollisionTables();
    const COLLISION_ANIM_ROW* row = Collision_GetTable(COLLISION_TABLE_GENERIC, nullptr);
    EXPECT_NEAR(row[0].distance, 60.0f, 1e-3f) << "measured on the set";
    EXPECT_NEAR(row[0].angle, 0.0f, 0.01f);
    COURT_ACTOR* p = PoolPlayer();
    ACTOR_FACES faces({p, &person.actor});
    Run(0.9f, 0x4000);
    // The spot for the player lies 60 cm in front of the person. Facing -x from 880 it is at 820,
    // just 20 cm from the player at 800, so the pair can start.
    Anm_SetActorFacing(&person.actor, static_cast<ANGLE16>(0xC000));  // facing the court
    struct CASE {
        float x;
        bool collides;
    };
    for (const CASE& k : {CASE{700.0f, false}, CASE{800.0f, true}}) {
        // A started collision leaves its move and lock on both actors, so each case begins again
        // from an unlocked stand.
        player.moveState.current = &MoveDesc_Stand;
        player.moveState.lock = 0;
        person.moveState.current = &MoveDesc_Stand;
        person.moveState.lock = 0;
        At(player, k.x, 0.0f);
        At(person, k.x + 80.0f, 0.0f);
        StandIn_ClearLog();
        // Works on the on-court pool players, which is why this test goes through PoolPlayer() and
        // does not pass player.actor.
        Mvs_UpdateCollisions();
        EXPECT_EQ(p->moveState->current == &MoveDesc_TwoPlayerCollision, k.collides) << k.x;
        EXPECT_EQ(person.moveState.current == &MoveDesc_TwoPlayerCollision, k.collides) << k.x;
        if (!k.collides) continue;
        EXPECT_NE(player.moveState.lock & MOVE_LOCK_LOCKED, 0u);
        EXPECT_NE(person.moveState.lock & MOVE_LOCK_LOCKED, 0u);
        EXPECT_NE(contacts[0].flags & CONTACT_FLAG_ANCHORED, 0u);
        EXPECT_NE(contacts[1].flags & CONTACT_FLAG_ANCHORED, 0u);
        ASSERT_NE(player.instance.slotA, nullptr);
        EXPECT_EQ(player.instance.slotA->clip, Anm_ClipSetClip(set, 0)) << "the player is participant 0";
        // Both faces react: the player to running into someone, the person to being run into.
        EXPECT_EQ(Expr_GetStateNumber(p), EXPR_CONTACT_C);
        EXPECT_EQ(Expr_GetStateNumber(&person.actor), EXPR_CONTACT_B);
        // The end lets go of the pair.
        player.moveState.lock = 0;
        // Starting another move is what ends the collision and clears the anchored flag. The lock
        // is taken off first, as it would be once the move has run its course.
        Mvs_StartMove(p, &MoveDesc_Stand);
        EXPECT_EQ(contacts[0].flags & CONTACT_FLAG_ANCHORED, 0u);
    }
    // A spot 100 cm or more from the player: nothing.
    player.moveState.current = &MoveDesc_Stand;
    person.moveState.current = &MoveDesc_Stand;
    person.moveState.lock = 0;
    At(player, 800.0f, 0.0f);
    At(person, 880.0f, 0.0f);
    // Turned toward +x, the person at 880 has his spot at 940, out of the player's reach at 800.
    // The start is refused and the player's move stays as it was.
    Anm_SetActorFacing(&person.actor, 0x4000);  // the spot 140 cm beyond him
    EXPECT_EQ(Mvs_StartTwoPlayerCollision(&person.actor, p), 0);
    EXPECT_EQ(p->moveState->current, &MoveDesc_Stand);
}

// The first update runs with an empty bump table and the second with a usable row, so both
// outcomes come from the same positions.
TEST_F(CourtsideCollisions, ASeatedCameramanAheadIsBumpedOrTheUserStands)
{
    COURT_ACTOR* p = PoolPlayer();
    person.actor.kind = ACTOR_KIND_CAMERAMAN;
    person.moveState.idlePhase = 2;
    Run(0.9f, 0);
    At(player, 0.0f, 1500.0f);
    At(person, 0.0f, 1580.0f);
    Mvs_UpdateCollisions();
    // No bump row resolves: the stand move, nothing locked or linked.
    EXPECT_NE(p->moveState->current, &MoveDesc_CourtsideBump);
    EXPECT_EQ(player.moveState.lock & MOVE_LOCK_LOCKED, 0u);
    EXPECT_EQ(Contact_IsChained(p, &person.actor), 0);
    const SYNC_ANIM_SET* set = PairSet(60.0f);
    // The row can be used as soon as its references are set; the tables are not initialised again
    // in this test.
    Collision_SetRowRefs(COLLISION_TABLE_BUMP, 0, set, set);
    player.moveState.lock = 0;
    StandIn_ClearLog();
    Mvs_UpdateCollisions();
    EXPECT_EQ(p->moveState->current, &MoveDesc_CourtsideBump);
    EXPECT_NE(player.moveState.lock & MOVE_LOCK_LOCKED, 0u);
    // The two are linked through their contact records although the cameraman himself keeps
    // standing.
    EXPECT_EQ(Contact_IsChained(p, &person.actor), 1);
    EXPECT_EQ(person.moveState.current, &MoveDesc_Stand) << "a cameraman without a roster player plays nothing";
    // The end gives the flag back.
    player.moveState.lock = 0;
    Mvs_StartMove(p, &MoveDesc_Stand);
    // Bit 0x4 of the player's contact flags is set once the bump has ended.
    EXPECT_NE(contacts[0].flags & 0x4u, 0u);
}

TEST_F(CourtsideCollisions, AnEndLineObstacleAheadStartsTheBraceShortOfItsEdge)
{
    // The clip's forward travel matters here: the brace is fitted so that the end of this 100 cm
    // run comes to rest at the right distance from the obstacle.
    CLIP_MEMORY clip(ClipWriter_Write(ClipFixture_OneSecond(0.0f, 0.0f, 100.0f)));
    Collision_SetRowRefs(COLLISION_TABLE_BRACE, 0, clip.Loaded(), nullptr);
    STATIC_VOLUMES box({VolumeWriter_Box(2, VECTOR4{-300, 0, 1500, 1}, VECTOR4{300, 100, 1600, 1})});
    Mvs_InitCollisionTables();
    At(player, 0.0f, 1300.0f);
    player.motion.current.velocity = VECTOR4{0.0f, 0.0f, 150.0f, 0.0f};
    // Set beforehand so the test can see the brace clear the bit at its start and set it again at
    // its end.
    contacts[0].words[1] = 0x2;
    EXPECT_EQ(Mvs_CheckCourtsideCollision(&player.actor), 1);
    EXPECT_EQ(player.moveState.current, &MoveDesc_ObstacleBrace);
    EXPECT_NE(player.moveState.lock & MOVE_LOCK_LOCKED, 0u);
    EXPECT_EQ(contacts[0].words[1] & 0x2, 0);
    // The clip runs 100 cm: its end stops 60.96 cm short of the edge at 1500.
    const MOVE_ROOT_WINDOW* w = Collision_GetRootWindow(&player.actor);
    // Unadjusted, the run would end at 1300 + 100 = 1400. The wanted end is 1439.04, so the root
    // window adds 39.04 cm along z and nothing along x.
    EXPECT_NEAR(w->dz, 1500.0f - 60.96f - 1400.0f, 0.5f);
    EXPECT_NEAR(w->dx, 0.0f, 1e-3f);
    player.moveState.lock = 0;
    Mvs_StartMove(&player.actor, &MoveDesc_Stand);
    EXPECT_EQ(contacts[0].words[1] & 0x2, 0x2) << "the end sets the bit again";
    // A player with the ball is not checked.
    player.moveState.lock = 0;
    BALL_RECORD ball{};
    player.actor.heldProps = &ball;
    EXPECT_EQ(Mvs_CheckCourtsideCollision(&player.actor), 0);
    // The ball is a local variable, so the pointer is cleared before it goes out of scope;
    // tear-down runs later.
    player.actor.heldProps = nullptr;
}

TEST_F(CourtsideCollisions, AFlyingBallHolderOutOfBoundsSavesAtTheLine)
{
    const ANM_CLIP* clip = NewClip();
    Collision_SetRowRefs(COLLISION_TABLE_LINE_SAVE, 0, clip, clip);
    // The fifth switch is the one that allows these saves; the spoiling case below turns off just
    // that one.
    GameSettings_SetPlaySwitches(1, 1, 1, 1, 1);
    TestStadium_SetLoaded(1);
    // Only row 0 has clips, and it is the low-rating 3.2 ft row, so a rating of 59 is needed for
    // it to fit.
    game.ratingCache[6] = 59;
    player.moveState.moveFlags = MOVE_FLAG_DRIBBLE_USED | 0x3u;
    // Puts the player in the air. The case named "on the ground" clears the whole mask 0x380,
    // which includes this bit.
    player.instance.flags |= 0x100u;
    At(player, 775.4f - 90.0f, 0.0f);
    Run(1.0f, 6371);
    EXPECT_EQ(Mvs_IsFlyingOutOfBounds(&player.actor), 1);
    // The lambdas capture nothing, so they convert to plain function pointers and receive the
    // fixture as an argument.
    struct CASE {
        const char* what;
        void (*spoil)(CourtsideCollisions*);
    };
    const CASE spoils[] = {
        {"a weaker stick", [](CourtsideCollisions* t) { t->player.control.desiredSpeed = 0.99f; }},
        {"the dribble not ended", [](CourtsideCollisions* t) { t->player.moveState.moveFlags = 0x3u; }},
        {"on the ground", [](CourtsideCollisions* t) { t->player.instance.flags &= ~0x380u; }},
        {"a dead ball", [](CourtsideCollisions*) { Game_GetState()->phase = PHASE_DEAD_BALL; }},
        {"saves switched off", [](CourtsideCollisions*) { GameSettings_SetPlaySwitches(1, 1, 1, 1, 0); }},
        {"no arena", [](CourtsideCollisions*) { TestStadium_SetLoaded(0); }},
        {"well inside", [](CourtsideCollisions* t) { At(t->player, 600.0f, 0.0f); }},
    };
    // Each case breaks one condition, expects a refusal and then has everything restored. A
    // refusal can thus be traced to its own condition, and the save after the loop starts from a
    // complete state.
    for (const CASE& k : spoils) {
        k.spoil(this);
        EXPECT_EQ(Mvs_IsFlyingOutOfBounds(&player.actor), 0) << k.what;
        Game_GetState()->phase = PHASE_LIVE;
        GameSettings_SetPlaySwitches(1, 1, 1, 1, 1);
        TestStadium_SetLoaded(1);
        player.moveState.moveFlags = MOVE_FLAG_DRIBBLE_USED | 0x3u;
        player.instance.flags |= 0x100u;
        player.control.desiredSpeed = 1.0f;
        At(player, 775.4f - 90.0f, 0.0f);
    }
    ASSERT_EQ(Mvs_StartLineSave(&player.actor), 1);
    EXPECT_EQ(player.moveState.current, &MoveDesc_LineSave);
    EXPECT_NE(player.moveState.lock & MOVE_LOCK_LOCKED, 0u);
    // 90 cm from the line, the row's 3.2 ft: 7.5 cm back toward the court, along x only.
    const MOVE_ROOT_WINDOW* w = Collision_GetRootWindow(&player.actor);
    // He stands 90 cm from the line and the row wants 97.536, so the window moves him by -7.536 cm
    // in x, away from the line.
    EXPECT_NEAR(w->dx, 90.0f - 97.536f, 0.01f);
    EXPECT_EQ(w->dz, 0.0f);
    // The row's side B, -80 degrees from the line's outward normal (+x, 90 degrees): the clip
    // starts facing 10 degrees from +z.
    EXPECT_NEAR(static_cast<float>(static_cast<int16_t>(Anm_GetActorFacing(&player.actor) - 1820)), 0.0f, 20.0f);
}

TEST_F(CourtsideCollisions, ALineSaveBecomesAShotOrPassAndLaterTurnsOnlyTowardTheCourt)
{
    const ANM_CLIP* clip = NewClip();
    Collision_SetRowRefs(COLLISION_TABLE_LINE_SAVE, 0, clip, clip);
    static const MOVE_DESCRIPTOR kShot = {0x22u << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr};
    static const MOVE_DESCRIPTOR kPass = {0x23u << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr};
    // Indexed by the requested move number: 1 gives the pass and 22 the shot. The remaining
    // entries are null.
    const MOVE_DESCRIPTOR* moves[30] = {};
    moves[1] = &kPass;
    moves[22] = &kShot;
    const MODE_MOVE_TABLE table = {moves, 30};
    Mvs_SetMoveTable(&table);
    game.ratingCache[6] = 59;
    player.moveState.moveFlags = MOVE_FLAG_DRIBBLE_USED | 0x3u;
    struct CASE {
        int32_t request;
        const MOVE_DESCRIPTOR* next;
    };
    for (const CASE& k : {CASE{22, &kShot}, CASE{1, &kPass}}) {
        player.moveState.lock = 0;
        player.moveState.current = &MoveDesc_Stand;
        // Cleared before the save starts, because the request left by the previous case would
        // still be pending. The new one is set only once the save is running.
        player.control.requestedMove = 0;
        At(player, 775.4f - 90.0f, 0.0f);
        Run(1.0f, 6371);
        ASSERT_EQ(Mvs_StartLineSave(&player.actor), 1);
        player.control.requestedMove = k.request;
        Mvs_LineSaveUpdate(&player.actor);
        EXPECT_EQ(player.moveState.current, k.next) << k.request;
    }
    // Past the root window's end the stick turns him, but only toward a point on the court.
    struct TURN {
        ANGLE16 stick;
        bool turns;
    };
    // From x 685.4, 0xC000 points toward -x and onto the court, while 0x4000 points over the side
    // line.
    for (const TURN& k : {TURN{static_cast<ANGLE16>(0xC000), true}, TURN{0x4000, false}}) {
        player.moveState.lock = 0;
        player.moveState.current = &MoveDesc_Stand;
        player.control.requestedMove = 0;
        At(player, 775.4f - 90.0f, 0.0f);
        Run(1.0f, 6371);
        ASSERT_EQ(Mvs_StartLineSave(&player.actor), 1);
        ASSERT_NE(player.instance.slotA, nullptr);
        Run(0.9f, k.stick);
        // One reference value serves both checks: the first update must leave the facing
        // untouched, so the second can still be compared with it.
        const ANGLE16 before = Anm_GetActorFacing(&player.actor);
        player.instance.slotA->time = 0.5f;
        Mvs_LineSaveUpdate(&player.actor);
        EXPECT_EQ(Anm_GetActorFacing(&player.actor), before) << "inside the window";
        // The time is set exactly to the window's end, which already counts as past it.
        player.instance.slotA->time = Collision_GetRootWindow(&player.actor)->to;
        Mvs_LineSaveUpdate(&player.actor);
        EXPECT_EQ(Anm_GetActorFacing(&player.actor) != before, k.turns) << k.stick;
    }
    // The table set above refers to the local moves array, so the mode's own table is put back
    // before that array goes away.
    Mvs_SetMoveTable(Mvs_GetModeTable());
}

TEST_F(CourtsideCollisions, ThePersonHitAfterALandingByKindAndRadius)
{
    At(player, 0.0f, 1300.0f);
    player.motion.current.velocity = VECTOR4{0.0f, 0.0f, 400.0f, 0.0f};  // held to 152.4 cm/s: 243.8 cm ahead
    struct CASE {
        int32_t kind;
        float x, z;
        bool hit;
    };
    // The path runs from z 1300 to 1543.8. A cameraman 80 cm to the side is still hit; an
    // announcer at 80 is missed but at 50 is hit. The spectator stands beyond the path's end, and
    // the head coach is ignored although he is right on it.
    const CASE cases[] = {
        {ACTOR_KIND_CAMERAMAN, 80.0f, 1500.0f, true},   {ACTOR_KIND_ANNOUNCER, 80.0f, 1500.0f, false},
        {ACTOR_KIND_ANNOUNCER, 50.0f, 1500.0f, true},   {ACTOR_KIND_SPECTATOR, 0.0f, 1700.0f, false},
        {ACTOR_KIND_HEAD_COACH, 0.0f, 1500.0f, false},  {ACTOR_KIND_MOP_BOY, 0.0f, 1400.0f, true},
    };
    for (const CASE& k : cases) {
        person.actor.kind = k.kind;
        At(person, k.x, k.z);
        EXPECT_EQ(Mvs_FindCourtsidePersonHit(&player.actor) == &person.actor, k.hit) << k.kind << " " << k.x << " " << k.z;
    }
    // Without authored scenes nobody reacts.
    person.actor.kind = ACTOR_KIND_MOP_BOY;
    At(person, 0.0f, 1400.0f);
    // The mop boy is found by the search, yet the check returns 0 because no reaction scene is
    // registered for him.
    EXPECT_EQ(Mvs_CheckCourtsideCollision(&player.actor), 0);
    // In the dunk contest its people stand court-side by design: nobody runs into them.
    EXPECT_EQ(Mvs_FindCourtsidePersonHit(&player.actor), &person.actor);
    GameSettings_GetRecord()->gameType = 7;
    GameSettings_GetRecord()->subType = 4;
    EXPECT_EQ(Mvs_FindCourtsidePersonHit(&player.actor), nullptr);
    GameSettingsTest_BlankGame();
}

TEST_F(CourtsideCollisions, AMopBoyHitAfterALandingReactsThroughHisSceneWithinTheCostLimit)
{
    // The player and the person as the set has them: the person 100 cm ahead, facing back.
    TEST_SET set{};
    // Built by hand instead of through PairSet because the scene row below refers to it directly;
    // the layout is the same.
    set.count = 2;
    set.entries[0] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(NewClip())), 0.0f, 0.0f, 0};
    set.entries[1] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(NewClip())), 0.0f, 100.0f, 0x8000};
    SCENE_ROW row{};
    row.normal = set.Set();
    // Role 0 is the player and role 1 the person, in the same order as the set's entries.
    for (int32_t i = 0; i < 2; ++i) {
        row.roles[i].relation = i == 0 ? 8 : SCENE_PARTNER_1;  // the player leads, the person is his partner
        row.roles[i].placementWeight = 1.0f;
        row.roles[i].headingWeight = 1.0f;
        row.roles[i].playerHash = EMOTION_ANY_PLAYER;
    }
    row.tagsLow = SCENE_ROW_NO_CLEARANCE;
    row.weight = 1.0f;
    row.costA = 1.0f;
    row.costB = 1.0f;
    person.actor.kind = ACTOR_KIND_MOP_BOY;
    At(player, 0.0f, 0.0f);
    At(person, 0.0f, 100.0f);
    // The facing is kept in three places, and all three are turned toward the player so that
    // heading adds nothing to the scene's cost.
    person.motion.current.facing = 0x8000;
    person.instance.heading = 0x8000;
    person.moveState.desiredFacing = 0x8000;
    GameFlow_GetState()->intensity = 1.0f;
    EXPECT_EQ(Mvs_StartCourtsideReaction(&person.actor, &player.actor), 0) << "no scenes for his kind";
    Collision_SetReactionScenes(COLLISION_REACTION_KIND9, &row, 1);
    ASSERT_EQ(Mvs_StartCourtsideReaction(&person.actor, &player.actor), 1);
    EXPECT_EQ(player.moveState.current, &MoveDesc_CourtsideReaction);
    EXPECT_EQ(person.moveState.current, &MoveDesc_CourtsideReaction);
    // Twice as far as the set has him (a cost of about 50): within a mop boy's limit of 100, not
    // a spectator's 30.
    Collision_SetReactionScenes(COLLISION_REACTION_KIND10, &row, 1);
    struct CASE {
        int32_t kind;
        int32_t started;
    };
    // The distance is now 200 cm where the set has 100. The same row is registered for both
    // reaction kinds, so the spectator is refused for its cost and not for want of a scene.
    for (const CASE& k : {CASE{ACTOR_KIND_MOP_BOY, 1}, CASE{ACTOR_KIND_SPECTATOR, 0}, CASE{ACTOR_KIND_REFEREE, 0}}) {
        player.moveState.lock = person.moveState.lock = 0;
        Mvs_StartMove(&player.actor, &MoveDesc_Stand);
        Mvs_StartMove(&person.actor, &MoveDesc_Stand);
        At(player, 0.0f, 0.0f);
        At(person, 0.0f, 200.0f);
        person.actor.kind = k.kind;
        EXPECT_EQ(Mvs_StartCourtsideReaction(&person.actor, &player.actor), k.started) << k.kind;
    }
    player.moveState.lock = person.moveState.lock = 0;
    // The row and its set are local to this test, so both registrations are withdrawn before it
    // returns.
    Collision_SetReactionScenes(COLLISION_REACTION_KIND9, nullptr, 0);
    Collision_SetReactionScenes(COLLISION_REACTION_KIND10, nullptr, 0);
}

TEST_F(CourtsideCollisions, CollisionPhases)
{
    for (int32_t p = 0; p < GAME_PHASE_COUNT; ++p) {
        Game_GetState()->phase = p;
        // The conditional applies to the whole condition: phases 1 to 6 and phase 16 give 0, and
        // the others give 1. Phase 0 and phase 7 therefore allow collisions.
        EXPECT_EQ(Mvs_IsCollisionPhase(), (p >= 1 && p <= 6) || p == 16 ? 0 : 1) << p;
    }
}

}  // namespace
