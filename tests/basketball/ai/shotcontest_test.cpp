// The contest, make chance and shot value on a court the tests stage: plain player actors with
// cached effective ratings, two sides, the offence attacking +z.
#include <gtest/gtest.h>

#include <cstring>

#include "common/code/animation/actor.h"
#include "common/code/animation/anminstance.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/passreceiver.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/offdecide.h"
#include "basketball/code/ai/shotchance.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "basketball/code/sliders.h"
#include "basketball/code/teamgame.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/standins/standin.h"
#include "basketball/code/ai/teamboost.h"

namespace {

// One complete player whose records point at each other inside the same object. A copy would still
// point into the source, so these are built in place and never copied or moved.
struct STAGED_PLAYER {
    PLAYER_ACTOR pa{};
    MOTION_RECORD motion{};
    PLAYER_RECORD roster{};
    PLAYER_GAME_RECORD record{};

    STAGED_PLAYER()
    {
        // The links let a lookup start at the actor and reach the ratings: owner holds the address
        // of the roster record as an integer, the roster record points at the game record, and the
        // game record points back.
        COURT_ACTOR& a = pa.actor;
        a.kind = ACTOR_KIND_PLAYER;
        a.motion = &motion;
        a.owner = reinterpret_cast<intptr_t>(&roster);
        roster.gameRecord = &record;
        // All staged players share one height, so a contest carries no height difference unless a
        // test passes its own points.
        roster.height = 200.0f;
        record.rosterPlayer = &roster;
        pa.player.teamNumber = 2;
        Ratings(75);
        Place(0.0f, 0.0f);
    }
    COURT_ACTOR* Actor() { return &pa.actor; }
    // Fills the whole cache with one value, so a test need not know which rating a formula reads.
    void Ratings(int32_t r)
    {
        for (int32_t& v : record.ratingCache) v = r;
    }
    // Moves only the position; facing keeps its last value. y is an offset that is added to the
    // standing root height, not the root's height over the floor.
    void Place(float x, float z, float y = 100.0f) { motion.current.position = VECTOR4{x, y, z, 1.0f}; }
};

// Two sides that name each other as opponent, with the shooter alone on the offence's list. The
// attacked basket lies at z = 1272.54, so a player at x = 0 is 1272.54 - z from it: z = 600 means
// 672.54 cm out.
class StagedCourt : public ::testing::Test {
protected:
    TEAM_AI_RECORD offence{};
    TEAM_AI_RECORD defence{};
    TEAM_GAME_STATE offenceState{};
    TEAM_GAME_STATE defenceState{};
    STAGED_PLAYER shooter;
    STAGED_PLAYER defenders[5];

    void SetUp() override
    {
        StandIn_Reset();
        Sliders_Reset();
        // The two directions must be opposite. With the offence on +1 every shot goes towards +z,
        // which the distances in the tests rely on.
        offenceState.attackDirection = 1;
        defenceState.attackDirection = -1;
        offence.gameState = &offenceState;
        defence.gameState = &defenceState;
        offence.opponent = &defence;
        defence.opponent = &offence;
        offence.onCourt = shooter.Actor();
        shooter.Actor()->team = &offence;
        // If the offence did not attack +z, each distance would be measured to the wrong basket,
        // so the test stops here rather than failing later with confusing numbers.
        ASSERT_EQ(Game_GetOffenseDirection(), 1);
    }
    void TearDown() override { StandIn_Reset(); }
    // The first n defenders on the court, in order.
    void Defend(int32_t n)
    {
        // The list is a chain: onCourt holds the first defender and listLinkB the address of the
        // next as an integer, 0 at the end. Defend(2) gives 0, then 1, then the end.
        defence.onCourt = n > 0 ? defenders[0].Actor() : nullptr;
        // All five links are rewritten on each call, so a later call with a smaller n shortens the
        // chain. Defenders left off the list still get their team.
        for (int32_t i = 0; i < 5; ++i) {
            defenders[i].Actor()->team = &defence;
            defenders[i].Actor()->listLinkB =
                i + 1 < n ? reinterpret_cast<intptr_t>(defenders[i + 1].Actor()) : 0;
        }
    }
};

// Fifty centimetres nearer the basket than the shooter, on his line, of his height, facing him:
// a class-1 contest of exactly 1.
TEST_F(StagedCourt, FiveFullContestsSumToTwoPointTwo)
{
    shooter.Place(0.0f, 600.0f);
    for (STAGED_PLAYER& d : defenders) d.Place(0.0f, 650.0f);
    for (STAGED_PLAYER& p : defenders) p.motion.current.facing = 32768;  // facing the shooter
    Defend(1);
    SHOT_CONTEST_SUMMARY summary;
    EXPECT_NEAR(Shot_ContestOfDefenders(&summary, shooter.Actor(), 0.0f, 1), 1.0f, 1e-4f);
    Defend(5);
    // Each defender alone would give 1, yet five give 2.2 and not 5: the four behind the strongest
    // add only 1.2 between them.
    EXPECT_NEAR(Shot_ContestOfDefenders(&summary, shooter.Actor(), 0.0f, 1), 2.2f, 1e-4f);
    EXPECT_EQ(summary.topDefender, defenders[0].Actor()) << "ties keep the list order";
    EXPECT_NEAR(summary.topContest, 1.0f, 1e-4f);
    // The summary's sum stays at 1 while the returned total is 2.2, so the two must not be used in
    // place of each other.
    EXPECT_FLOAT_EQ(summary.sum, 1.0f);
}

TEST_F(StagedCourt, ADefenderOnTheFloorNeverContests)
{
    shooter.Place(0.0f, 600.0f);
    for (STAGED_PLAYER& p : defenders) p.motion.current.facing = 32768;  // facing the shooter
    Defend(1);
    // The defender's root height over the floor: lying below 60.96, standing from there up.
    struct CASE {
        // 60 and 61 bracket the limit of 60.96, so a small shift of it in either direction beyond
        // them makes a case fail.
        float root;
        bool contests;
        const char* what;
    } cases[] = {
        {60.0f, false, "lying on the floor"},
        {30.0f, false, "flat on the floor"},
        {61.0f, true, "up from the floor again"},
        {ACTOR_STANDING_ROOT_HEIGHT, true, "standing"},
        {ACTOR_STANDING_ROOT_HEIGHT + 60.0f, true, "up in a jump"},
    };
    for (const CASE& c : cases) {
        // Place takes an offset from the standing root height, so that height is subtracted to put
        // the root exactly at c.root.
        defenders[0].Place(0.0f, 650.0f, c.root - ACTOR_STANDING_ROOT_HEIGHT);
        for (int32_t k = 0; k < SHOT_CONTEST_CLASSES; ++k) {
            const float contest = Shot_ContestOfDefenders(nullptr, shooter.Actor(), 0.0f, k);
            if (c.contests) {
                // Class 1 has to stay close to its full value of 1, since distance, line and
                // facing are ideal. For the other classes any contest above 0 will do.
                EXPECT_GT(contest, k == 1 ? 0.9f : 0.0f) << c.what << ", class " << k;
            } else {
                EXPECT_EQ(contest, 0.0f) << c.what << ", class " << k;
            }
        }
    }
}

// Players in play stand with their positions on the floor (the clips carry only the root's rise):
// such a defender contests every class of shot, as the same man raised by a metre does.
TEST_F(StagedCourt, ADefenderStandingOnTheFloorContests)
{
    shooter.Place(0.0f, 600.0f, 0.0f);
    for (STAGED_PLAYER& p : defenders) p.motion.current.facing = 32768;  // facing the shooter
    Defend(1);
    for (int32_t k = 0; k < SHOT_CONTEST_CLASSES; ++k) {
        defenders[0].Place(0.0f, 650.0f, 0.0f);
        const float onTheFloor = Shot_ContestOfDefenders(nullptr, shooter.Actor(), 0.0f, k);
        EXPECT_GT(onTheFloor, 0.0f) << "class " << k;
        defenders[0].Place(0.0f, 650.0f, 100.0f);
        // The block class weighs heights against the ball, so lifting the defender by 100 may
        // change it. The other classes must return exactly the same number.
        if (k != SHOT_CONTEST_BLOCK) {
            EXPECT_EQ(onTheFloor, Shot_ContestOfDefenders(nullptr, shooter.Actor(), 0.0f, k))
                << "class " << k << ": only the floor point and the defender's height count";
        }
    }
    SHOT_CONTEST_SUMMARY summary;
    defenders[0].Place(0.0f, 650.0f, 0.0f);
    Shot_ContestOfDefenders(&summary, shooter.Actor(), 0.0f, 1);
    EXPECT_EQ(summary.topDefender, defenders[0].Actor());
    EXPECT_NEAR(summary.topContest, 1.0f, 1e-4f);
}

TEST_F(StagedCourt, ContestFallsWithRangeDetourHeightAndRating)
{
    shooter.Place(0.0f, 600.0f);
    for (STAGED_PLAYER& p : defenders) p.motion.current.facing = 32768;  // facing the shooter
    VECTOR4 ps{0.0f, 200.0f, 600.0f, 1.0f};
    COURT_ACTOR* d = defenders[0].Actor();
    // The shooter's distance to the basket, 1272.54 - 600. It is passed in and must agree with the
    // point ps, because the detour is measured against it.
    float a = 672.54f;
    VECTOR4 pd{0.0f, 200.0f, 650.0f, 1.0f};
    // The way by the defender is 50 + 622.54 = 672.54, the same as the straight way, so there is
    // no detour and nothing is taken off.
    float full = Shot_ContestByDefender(1, shooter.Actor(), d, &pd, &ps, a, 0.0f);
    EXPECT_NEAR(full, 1.0f, 1e-4f);
    VECTOR4 beside{300.0f, 200.0f, 600.0f, 1.0f};  // beyond the outer radius
    EXPECT_EQ(Shot_ContestByDefender(1, shooter.Actor(), d, &beside, &ps, a, 0.0f), 0.0f);
    // Going by this point costs 50 back and 722.54 forward, 772.54 against 672.54. He is as near
    // as the man in front, so only the detour brings the contest to 0.
    VECTOR4 behind{0.0f, 200.0f, 550.0f, 1.0f};  // a detour of 100 cm
    EXPECT_EQ(Shot_ContestByDefender(1, shooter.Actor(), d, &behind, &ps, a, 0.0f), 0.0f);
    VECTOR4 shorter{0.0f, 123.8f, 650.0f, 1.0f};  // 76.2 shorter (and a little farther)
    EXPECT_LT(Shot_ContestByDefender(1, shooter.Actor(), d, &shorter, &ps, a, 0.0f), full);
    // At the default rating of 75 the same spot gave 1; from here on the rating alone lifts it to
    // 1.2, so these checks must follow the ones compared with full.
    defenders[0].Ratings(99);
    EXPECT_NEAR(Shot_ContestByDefender(1, shooter.Actor(), d, &pd, &ps, a, 0.0f), 1.2f, 1e-4f);
    EXPECT_EQ(Shot_ContestByDefender(4, shooter.Actor(), d, &pd, &ps, a, 0.0f), 0.0f) << "no such class";
    EXPECT_EQ(Shot_ContestByDefender(-1, shooter.Actor(), d, &pd, &ps, a, 0.0f), 0.0f);
}

// How open a player stands towards the basket: the nearest opponent within 60 degrees of his line
// to it covers him fully within 91.44 cm and not at all from 365.76 cm; one beside or behind him,
// or out of the game, leaves him free.
TEST_F(StagedCourt, OpennessTowardsTheBasketFallsWithADefenderOnTheWayToIt)
{
    struct CASE {
        const char* name;
        int32_t defenders;
        float x, z;  // the defender's spot; the player stands at (0, 600), the basket at +z
        uint32_t flags;
        // Bounds rather than one value, as the cover fades with distance. At 200 cm a straight
        // ramp gives (200 - 91.44) / (365.76 - 91.44), about 0.396, which falls between 0.35 and
        // 0.45.
        float low, high;
    };
    const CASE cases[] = {
        {"nobody defends", 0, 0.0f, 0.0f, 0, 1.0f, 1.0f},
        {"a defender 100 cm ahead on his line", 1, 0.0f, 700.0f, 0, 0.0f, 0.05f},
        {"a defender 200 cm away, 30 degrees off the line", 1, 100.0f, 773.2f, 0, 0.35f, 0.45f},
        {"a defender 150 cm beside him", 1, 150.0f, 600.0f, 0, 1.0f, 1.0f},
        {"a defender 150 cm behind him", 1, 0.0f, 450.0f, 0, 1.0f, 1.0f},
        {"a defender 400 cm ahead", 1, 0.0f, 1000.0f, 0, 1.0f, 1.0f},
        {"a defender ahead but out of the game", 1, 0.0f, 700.0f, 0x1u, 1.0f, 1.0f},
    };
    shooter.Place(0.0f, 600.0f);
    for (const CASE& c : cases) {
        defenders[0].Place(c.x, c.z);
        // The flags are written for each case, so the man who is out of the game does not stay out
        // for the next one. Defend leaves them alone.
        defenders[0].Actor()->flags = c.flags;
        Defend(c.defenders);
        const float open = Bhv_GetOpennessToBasket(shooter.Actor());
        EXPECT_GE(open, c.low) << c.name;
        EXPECT_LE(open, c.high) << c.name;
    }
    // The last case left the first defender out of the game; he has to count again for the
    // five-man check.
    defenders[0].Actor()->flags = 0;
    for (STAGED_PLAYER& d : defenders) d.Place(0.0f, 650.0f);
    Defend(5);
    EXPECT_EQ(Bhv_GetOpennessToBasket(shooter.Actor()), 0.0f) << "five defenders in his face cover him, not below 0";
    // Without a player the answer is 0, fully covered, so a caller does not take a missing player
    // for a free one.
    EXPECT_EQ(Bhv_GetOpennessToBasket(nullptr), 0.0f);
}

TEST_F(StagedCourt, BlockAngleFavoursDefendersOnTheShootersSide)
{
    VECTOR4 ps{0.0f, 250.0f, 900.0f, 1.0f};
    VECTOR4 between{0.0f, 250.0f, 1100.0f, 1.0f};
    // 1400 is past the basket at 1272.54, so seen from the basket this defender stands opposite
    // the shooter, and the factor drops to 0.2.
    VECTOR4 behindRim{0.0f, 250.0f, 1400.0f, 1.0f};
    EXPECT_FLOAT_EQ(Shot_BlockAngleFactor(&ps, &between), 1.0f);
    EXPECT_NEAR(Shot_BlockAngleFactor(&ps, &behindRim), 0.2f, 1e-4f);
}

TEST_F(StagedCourt, MakeChanceWithNoBaseIsTheSpotBonus)
{
    shooter.Place(0.0f, 900.0f);  // 372.54 cm out in front: one of the three near zones
    Defend(0);
    VECTOR4 at = shooter.motion.current.position;
    const uint32_t zone = static_cast<uint32_t>(ShotZone_Get(&at));
    // The zone must be 1 to 3 for the cases to mean anything: a zone of 0 would pack as an empty
    // code, and other is picked on the assumption that zone is a real one.
    ASSERT_GE(zone, 1u);
    ASSERT_LE(zone, 3u);
    // A code equal to the zone number marks it hot; the same number plus SHOT_ZONES marks it cold.
    const uint32_t cold = zone + SHOT_ZONES;
    const uint32_t other = zone == 1 ? 2 : 1;
    struct CASE {
        const char* what;
        uint32_t codes[PLAYER_ZONE_CODES];
        float chance;
    };
    const CASE kCases[] = {
        {"no marked zone", {0, 0, 0, 0}, 0.0f},
        {"hot where he stands", {zone, 0, 0, 0}, 0.04f},
        {"another zone passed over", {other, 0, zone, 0}, 0.04f},
        {"cold there: held to 0", {cold, 0, 0, 0}, 0.0f},
        {"the first code that names the zone decides", {cold, zone, 0, 0}, 0.0f},
        {"hot elsewhere only", {other, other + SHOT_ZONES, 0, 0}, 0.0f},
    };
    for (const CASE& c : kCases) {
        shooter.roster.word144 = 0;
        // Each code takes five bits, the first at bit 6. In the third case other goes to bit 6 and
        // zone to bit 16, with an empty code between them that must not end the search. The word
        // is cleared first because the codes are merged with OR.
        for (int32_t i = 0; i < PLAYER_ZONE_CODES; ++i) shooter.roster.word144 |= c.codes[i] << (6 + 5 * i);
        // With the base factor at 0 only the zone's bonus is left, so a hot zone shows as a bare
        // 0.04, and a cold one would go negative if it were not held to 0.
        EXPECT_NEAR(Shot_GetMakeChance(nullptr, shooter.Actor(), 0, 0.0f, 0.0f, 0, 0), c.chance, 1e-6f) << c.what;
    }
    shooter.roster.word144 = zone << 6;
    // The hot code stays set, but at 150 cm the player is inside the 182.88 limit and gets no
    // bonus.
    shooter.Place(0.0f, 1272.54f - 150.0f);
    EXPECT_EQ(Shot_GetMakeChance(nullptr, shooter.Actor(), 0, 0.0f, 0.0f, 0, 0), 0.0f) << "no zone under 182.88 cm";
    EXPECT_EQ(Shot_GetCloseRangeChance(nullptr, shooter.Actor(), 0.0f, 0.0f), 0.005f) << "never below 0.005";
}

TEST_F(StagedCourt, KindFactorsAndTheLongAttempt)
{
    shooter.Place(0.0f, 800.0f);  // 472.54 out: the medium span
    Defend(0);
    float base = Shot_GetMakeChance(nullptr, shooter.Actor(), 0, 1.0f, 0.0f, 0, 0);
    // The factor checks below compare products of base. With a base of 0 they would hold for any
    // factor, so it has to be clearly positive.
    ASSERT_GT(base, 0.1f);
    // These kinds carry no factor of their own, and -1 shows that a kind outside the table is
    // accepted and changes nothing.
    for (int32_t kind : {4, 5, 9, -1})
        EXPECT_FLOAT_EQ(Shot_GetMakeChance(nullptr, shooter.Actor(), kind, 1.0f, 0.0f, 0, 0), base) << kind;
    EXPECT_NEAR(Shot_GetMakeChance(nullptr, shooter.Actor(), 7, 1.0f, 0.0f, 0, 0), 0.98f * base, 1e-5f);
    EXPECT_LT(Shot_GetMakeChance(nullptr, shooter.Actor(), 1, 1.0f, 0.0f, 0, 0), base);

    float capped = Shot_GetMakeChanceB(nullptr, shooter.Actor(), 0, 1.0f, 0.5f, 0);
    EXPECT_FLOAT_EQ(Shot_GetMakeChanceB(nullptr, shooter.Actor(), 0, 1.0f, 0.9f, 0), capped) << "b over 0.5";
    // Variant B stops counting the contest at 0.5, while variant A keeps lowering the chance
    // beyond it.
    EXPECT_LT(Shot_GetMakeChanceA(nullptr, shooter.Actor(), 0, 1.0f, 0.9f, 0),
              Shot_GetMakeChanceA(nullptr, shooter.Actor(), 0, 1.0f, 0.5f, 0));
    // At 720 cm the distance curve sits on the three-point anchor, at most 0.1 for a long attempt.
    shooter.Place(0.0f, 1272.54f - 720.0f);
    // A top rating pushes the chance up, so what keeps variant B down at this range is the limit
    // and not a weak shooter. Variant A has no such limit and passes 0.3.
    shooter.Ratings(99);
    // 1.05 is the largest factor a computer side gets at any difficulty, so the bound of 0.105
    // holds whatever the setting is.
    EXPECT_LE(Shot_GetMakeChanceB(nullptr, shooter.Actor(), 0, 1.0f, 0.0f, 0), 0.1f * 1.05f + 1e-6f);
    EXPECT_GT(Shot_GetMakeChanceA(nullptr, shooter.Actor(), 0, 1.0f, 0.0f, 0), 0.3f);
}

// A side with a user on the court shoots by the user's column of the difficulty table, a computer
// side by its own; the defending side's column is neither.
TEST_F(StagedCourt, TheMakeChanceFollowsTheDifficultyOfAUsersSide)
{
    // Each ratio is the user's factor over the computer's for that difficulty. At 0 it is 1.15 /
    // 0.85, about 1.35 in the user's favour; from 3 on it falls below 1.
    const struct {
        int32_t difficulty;
        float userOverComputer;
    } cases[] = {{0, 1.15f / 0.85f}, {1, 1.07f / 0.9f}, {2, 1.02f / 0.95f}, {3, 1.0f / 1.02f}, {4, 1.0f / 1.05f}};
    shooter.Place(0.0f, 800.0f);
    shooter.Ratings(55);
    Defend(0);
    CONTROL_RECORD control{};
    // A reference into the shared settings record: each write takes effect for all code at once,
    // so the old value is kept and put back at the end.
    int32_t& difficulty = GameSettings_GetRecord()->difficulty;
    const int32_t kept = difficulty;
    for (const auto& c : cases) {
        difficulty = c.difficulty;
        shooter.Actor()->control = nullptr;
        const float computer = Shot_GetMakeChance(nullptr, shooter.Actor(), 0, 1.0f, 0.0f, 0, 0);
        // A control record alone does not make a user. With the index at -1 the side must still
        // shoot by the computer's column.
        control.controllerIndex = -1;
        shooter.Actor()->control = &control;
        EXPECT_FLOAT_EQ(Shot_GetMakeChance(nullptr, shooter.Actor(), 0, 1.0f, 0.0f, 0, 0), computer) << "a computer record";
        control.controllerIndex = 3;
        EXPECT_NEAR(Shot_GetMakeChance(nullptr, shooter.Actor(), 0, 1.0f, 0.0f, 0, 0), computer * c.userOverComputer, 1e-5f)
            << "difficulty " << c.difficulty;
    }
    // control is a local, so the actor must let go of it before the test returns.
    shooter.Actor()->control = nullptr;
    difficulty = kept;
}

TEST_F(StagedCourt, ACloseFinishAsksTheCloseRangeChance)
{
    shooter.Place(0.0f, 1100.0f);
    Defend(0);
    // Channel 0 runs a script that marks a close finish.
    ANIM_CHANNEL* c = Anm_GetPlayerChannel(shooter.Actor(), 0);
    ASSERT_NE(c, nullptr);
    const uint32_t kAnyScript[1] = {0};
    // The whole channel is saved and written back afterwards; otherwise its script would go on
    // pointing at the local array above.
    const ANIM_CHANNEL kept = *c;
    c->script = kAnyScript;
    c->stateFlags = 0;
    c->userBits = 4;
    EXPECT_FLOAT_EQ(Shot_GetMakeChance(nullptr, shooter.Actor(), 0, 1.0f, 0.0f, 0, 0),
                    Shot_GetCloseRangeChance(nullptr, shooter.Actor(), 1.0f, 0.0f));
    *c = kept;
}

TEST_F(StagedCourt, ReleaseQualityAppliesOnceAndEasesWithProgress)
{
    COURT_ACTOR* s = shooter.Actor();
    // Without a shooting move the chance passes through unchanged, whatever quality is stored.
    EXPECT_FLOAT_EQ(Shot_ApplyReleaseQuality(s, 0.8f), 0.8f) << "not shooting";
    MOVE_STATE shooting{};
    shooting.current = &MoveDesc_Jumper;
    s->moveState = &shooting;
    // A stored quality is used up by the first call that applies it: 0.8 becomes 0.4, then stays
    // 0.8. So each check below has to set it again.
    Mvs_SetShotQuality(s, 0.5f);
    EXPECT_FLOAT_EQ(Shot_ApplyReleaseQuality(s, 0.8f), 0.4f);
    EXPECT_FLOAT_EQ(Shot_ApplyReleaseQuality(s, 0.8f), 0.8f) << "applied once";
    Mvs_SetShotQuality(s, 0.01f);
    EXPECT_FLOAT_EQ(Shot_ApplyReleaseQuality(s, 1.0f), 0.05f) << "held to 0.05";
    // Half-way through the shot's clip the quality has eased half-way.
    ANM_CLIP clip{};
    // The slot's time of 0.6 in a clip of 1.2 gives a progress of 0.5.
    clip.duration = 1.2f;
    ANM_INSTANCE instance{};
    ANM_CLIP_SLOT slot{};
    instance.slotA = &slot;
    ANM_INSTANCE* keptInstance = s->instance;
    s->instance = &instance;
    slot.clip = &clip;
    slot.time = 0.6f;
    // Starts at a value that is no valid progress, so an output left unwritten would show.
    float progress = -1.0f;
    EXPECT_EQ(Mvs_GetShotProgress(s, &progress), 1);
    EXPECT_FLOAT_EQ(progress, 0.5f);
    Mvs_SetShotQuality(s, 0.5f);
    // The expected value is 0.6375, so a quality of 0.5 costs less once the clip is under way than
    // its bare value would.
    EXPECT_FLOAT_EQ(Shot_ApplyReleaseQuality(s, 1.0f), 0.525f + (0.75f - 0.525f) * 0.5f);
    CONTROL_RECORD control{};
    // A target on the control record means a pass is being aimed, and then the same clip position
    // gives the bare 0.5 again.
    control.target = defenders[0].Actor();
    s->control = &control;
    Mvs_SetShotQuality(s, 0.5f);
    EXPECT_FLOAT_EQ(Shot_ApplyReleaseQuality(s, 1.0f), 0.5f) << "a pass aims: no easing";
    // Both the instance and the control record are locals of this test, so the actor is detached
    // from them.
    s->instance = keptInstance;
    s->control = nullptr;
    Mvs_SetShotQuality(s, 0.5f);
    shooter.Ratings(35);
    EXPECT_FLOAT_EQ(Shot_GetReleaseSuccess(s, 1.0f), 0.75f) << "0.93 x 0.5625 held to 0.75";
}

TEST_F(StagedCourt, ShotValueTimeGroups)
{
    shooter.Ratings(50);
    shooter.Place(0.0f, 1272.54f - 289.56f);  // midway through band 0
    Defend(0);
    // The contest starts at -9, so the later check for 0 proves that the call writes the field
    // even when nobody defends.
    SHOT_VALUE_QUERY q{100.0f, 0.5f, 0, 0, -9.0f};
    // At 289.56 cm the value is the mean of the band's two end levels: (0.25 + 0.09) / 2 = 0.17
    // for the group with plenty of time left.
    EXPECT_NEAR(Shot_GetShotValue(shooter.Actor(), nullptr, &q), 0.5f * (0.25f + 0.09f), 1e-5f);
    EXPECT_EQ(q.contest, 0.0f);
    // With the scale at 0.5 the time knots are 17, 14 and 8. Time 0 and time 8 fall in the same
    // last group and both give 0.46, while 14 gives 0.285.
    q.timeLeft = 0.0f;
    EXPECT_NEAR(Shot_GetShotValue(shooter.Actor(), nullptr, &q), 0.5f * (0.6f + 0.32f), 1e-5f);
    q.timeLeft = 8.0f;  // k2 at 0.5
    EXPECT_NEAR(Shot_GetShotValue(shooter.Actor(), nullptr, &q), 0.5f * (0.6f + 0.32f), 1e-5f);
    q.timeLeft = 14.0f;  // k1: group 1
    EXPECT_NEAR(Shot_GetShotValue(shooter.Actor(), nullptr, &q), 0.5f * (0.36f + 0.21f), 1e-5f);
}

TEST_F(StagedCourt, ShotValueLimits)
{
    Defend(0);
    // The third field is forced. It is 1 for the first two spots and cleared afterwards, so the
    // later limits are checked without it.
    SHOT_VALUE_QUERY q{10.0f, 0.5f, 1, 0, 0.0f};
    shooter.Place(0.0f, 1000.0f);
    EXPECT_LE(Shot_GetShotValue(shooter.Actor(), nullptr, &q), -1.0f) << "forced, inside the arc";
    shooter.Place(0.0f, 1272.54f - 800.0f);
    float forced = Shot_GetShotValue(shooter.Actor(), nullptr, &q);
    q.forced = 0;
    EXPECT_FLOAT_EQ(Shot_GetShotValue(shooter.Actor(), nullptr, &q), forced) << "beyond the arc it keeps";
    // Straight back the distance is 2872.54, just past the limit; with x = 500 it is about 2916.
    // Both must fall to -5 or less, so the limit follows the distance and not z alone.
    for (float x : {0.0f, 500.0f}) {
        shooter.Place(x, -1600.0f);  // past 2865.12
        EXPECT_LE(Shot_GetShotValue(shooter.Actor(), nullptr, &q), -5.0f) << x;
    }
    shooter.Place(0.0f, -1400.0f);
    EXPECT_GT(Shot_GetShotValue(shooter.Actor(), nullptr, &q), -5.0f) << "2672.54 out: on the way to -5";
    // Under the basket with the ball: the under-basket value; just behind the board about -1.
    shooter.Ratings(50);
    // Passing the shooter as the second argument as well makes him the holder, which the value
    // under the basket needs.
    shooter.Place(0.0f, 1272.54f - 50.0f);
    EXPECT_NEAR(Shot_GetShotValue(shooter.Actor(), shooter.Actor(), &q), 1.5f, 1e-5f);
    // 1326 is behind the basket's 1272.54 but short of 1356.36, so the value is pulled down to
    // about -1 although he is only 53 cm from the basket.
    shooter.Place(0.0f, 1326.0f);
    EXPECT_NEAR(Shot_GetShotValue(shooter.Actor(), shooter.Actor(), &q), -1.0f, 0.02f);
    shooter.Place(0.0f, 1360.0f);
    EXPECT_GT(Shot_GetShotValue(shooter.Actor(), shooter.Actor(), &q), 1.0f) << "from 1356.36 on no limit";
}

TEST_F(StagedCourt, ShotValueSubtractsTheContest)
{
    shooter.Ratings(50);
    shooter.Place(0.0f, 600.0f);
    for (STAGED_PLAYER& d : defenders) d.Place(0.0f, 650.0f);
    for (STAGED_PLAYER& p : defenders) p.motion.current.facing = 32768;  // facing the shooter
    // The fourth field is 1, which asks for the contest; the queries in the other value tests
    // leave it at 0.
    SHOT_VALUE_QUERY q{100.0f, 0.5f, 0, 1, 0.0f};
    Defend(0);
    float open = Shot_GetShotValue(shooter.Actor(), nullptr, &q);
    Defend(5);
    float contested = Shot_GetShotValue(shooter.Actor(), nullptr, &q);
    EXPECT_GT(q.contest, 1.0f);
    // q.contest is read after the second call and holds the five defenders' contest. The whole
    // drop in value must equal it, so nothing else may depend on the defenders.
    EXPECT_NEAR(open - contested, q.contest, 1e-5f);
}

TEST_F(StagedCourt, DistanceChancesOfAnActor)
{
    shooter.Ratings(80);
    EXPECT_NEAR(AI_GetShotChanceFromRatings(shooter.Actor(), 100.0f), 0.8f, 1e-6f);
    shooter.Place(0.0f, 1272.54f - 100.0f);
    // Both outputs start at values that differ from the expected ones, so a call that skips either
    // of them fails.
    float value = 0.0f;
    int32_t flag = 7;
    float c = AI_GetShotChanceAtBasketRange(shooter.Actor(), &value, &flag);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(flag, 0);
    EXPECT_FLOAT_EQ(c, AI_GetShotChanceAtDistance(shooter.Actor(), 100.0f));
    // Either output may be null, and leaving them out must not change the chance.
    EXPECT_FLOAT_EQ(AI_GetShotChanceAtBasketRange(shooter.Actor(), nullptr, nullptr), c);
}

TEST_F(StagedCourt, TheBlockCheckReadsTheDefendersRaisedHands)
{
    shooter.Place(0.0f, 600.0f);
    defenders[0].Place(0.0f, 650.0f);
    defenders[0].motion.current.facing = 32768;  // facing the shooter
    Defend(1);
    BALL_BODY physics{};
    physics.position = VECTOR4{0.0f, 200.0f, 600.0f, 1.0f};
    BALL_RECORD held{};
    held.physics = &physics;
    shooter.Actor()->heldProps = &held;  // the ball at the shooter's head
    // Taken before the defender has joint matrices, so it rests on his position alone and serves
    // as the baseline for the raised hands.
    float low = Shot_ContestOfDefenders(nullptr, shooter.Actor(), 0.0f, SHOT_CONTEST_BLOCK);
    MATRIX4 joints[ACTOR_JOINT_COUNT]{};
    // Only the translation row of a joint is filled, as the block check needs the point and not
    // the rotation. All other joints stay zero.
    auto put = [&joints](int32_t j, float x, float y, float z) {
        joints[j].m[3][0] = x;
        joints[j].m[3][1] = y;
        joints[j].m[3][2] = z;
        joints[j].m[3][3] = 1.0f;
    };
    put(ACTOR_JOINT_HAND_0, 10.0f, 250.0f, 640.0f);
    put(ACTOR_JOINT_HAND_1, -10.0f, 230.0f, 640.0f);
    put(ACTOR_JOINT_HEAD, 0.0f, 200.0f, 650.0f);
    defenders[0].Actor()->jointMatrices = joints;
    VECTOR4 ball{0.0f, 200.0f, 600.0f, 1.0f};
    VECTOR4 best;
    // The hands are at 250 and 230 and the head at 200, so the point chosen must be raised to 250.
    Shot_BestBlockPoint(&ball, &best, defenders[0].Actor(), 672.54f);
    EXPECT_FLOAT_EQ(best.y, 250.0f) << "raised to the highest of the three";
    float high = Shot_ContestOfDefenders(nullptr, shooter.Actor(), 0.0f, SHOT_CONTEST_BLOCK);
    EXPECT_GT(high, 1.0f) << "a hand above the ball";
    EXPECT_GT(high, low);
    // The joints still lie near the ball, but he himself is 400 cm from it. Past the limit his
    // position is used, so the near joints must not earn him a block.
    defenders[0].Place(0.0f, 1000.0f);  // more than 335.28 from the ball: his position, too far
    EXPECT_EQ(Shot_ContestOfDefenders(nullptr, shooter.Actor(), 0.0f, SHOT_CONTEST_BLOCK), 0.0f);
    // The matrices and the ball are locals, so both pointers are cleared before they go out of
    // scope.
    defenders[0].Actor()->jointMatrices = nullptr;
    shooter.Actor()->heldProps = nullptr;
}


// A lob goes from a passer of passing rating 65 or more to a teammate at least 3 m away who stands
// nearer the attacked basket than he does.
TEST_F(StagedCourt, ALobGoesFromAGoodPasserToATeammateAheadOfHim)
{
    STAGED_PLAYER mate;
    mate.Actor()->team = &offence;
    // Puts the defenders on the other side, which the check on an opponent needs further down.
    Defend(1);
    shooter.Place(0.0f, 300.0f);
    const struct {
        const char* what;
        int32_t passing;
        // The passer stands at 300. A mate at 0 is 300 cm away, far enough, so he is refused only
        // for being behind; one at 450 is ahead but just 150 cm off.
        float mateZ;
        int32_t lob;
    } cases[] = {
        {"a good passer, the mate ahead", 80, 900.0f, 1},
        {"a poor passer", 50, 900.0f, 0},
        {"the mate behind him", 80, 0.0f, 0},
        {"the mate too close", 80, 450.0f, 0},
    };
    for (const auto& c : cases) {
        shooter.Ratings(c.passing);
        mate.Place(0.0f, c.mateZ);
        EXPECT_EQ(Pass_CanLob(shooter.Actor(), mate.Actor()), c.lob) << c.what;
    }
    shooter.Ratings(80);
    // The same spot and rating that allowed a lob to the mate, so only the side can refuse it.
    defenders[0].Place(0.0f, 900.0f);
    EXPECT_EQ(Pass_CanLob(shooter.Actor(), defenders[0].Actor()), 0) << "never to an opponent";
    EXPECT_EQ(Pass_CanLob(shooter.Actor(), shooter.Actor()), 0);
    EXPECT_EQ(Pass_CanLob(shooter.Actor(), nullptr), 0);
}

// The defensive swipe is open to a defender facing the holder within arm's reach.
TEST_F(StagedCourt, ADefenderFacingTheHolderWithinReachMaySwipe)
{
    Defend(1);
    STAGED_PLAYER mate;
    mate.Actor()->team = &offence;
    shooter.Place(0.0f, 300.0f);
    const struct {
        const char* what;
        float z;
        // 0x8000 is half a turn and looks towards -z, at the holder. 7282 units of 65536 are 40
        // degrees, still close enough to his line.
        int32_t facing;
        int32_t relation;
    } cases[] = {
        {"facing him a metre off", 400.0f, 0x8000, 1},
        {"turned away", 400.0f, 0, 0},
        {"40 degrees off his line", 400.0f, 0x8000 + 7282, 1},
        {"out of reach", 520.0f, 0x8000, 0},
    };
    // The facing each of them holds.
    MOVE_STATE held{};
    // With this lock the facing comes from heldFacing. The motion's own facing stays 0 here, which
    // looks away from the holder, so the accepted cases show that the held one decides.
    held.lock = MOVE_LOCK_FACING_HELD;
    defenders[0].Actor()->moveState = &held;
    for (const auto& c : cases) {
        defenders[0].Place(0.0f, c.z);
        // Cut to 16 bits, the range of one full turn.
        held.heldFacing = static_cast<uint32_t>(c.facing & 0xFFFF);
        EXPECT_EQ(Move_HolderDefenderRelation(shooter.Actor(), defenders[0].Actor()), c.relation) << c.what;
    }
    defenders[0].Actor()->moveState = nullptr;
    // The mate gets the spot and facing that were accepted for a defender, so being on the
    // holder's side is the only thing left to refuse him.
    mate.Place(0.0f, 400.0f);
    held.heldFacing = 0x8000;
    mate.Actor()->moveState = &held;
    EXPECT_EQ(Move_HolderDefenderRelation(shooter.Actor(), mate.Actor()), 0) << "a teammate is no defender";
    mate.Actor()->moveState = nullptr;
}

}  // namespace
