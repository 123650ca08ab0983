/*
 * Checks the paired steal, in which a thief and a ball handler are put into two matching moves
 * driven by one animation set. The first fixture builds both actors, a two-clip set and one table
 * entry by hand; its tests call the chooser directly, or swap the entry into the game's own table
 * and run the whole attempt. From there they follow the ball through the take, the strip, the
 * release with its foul draw, and the end of the move. The second fixture repeats the start and
 * the take with real players in a headless game. Most tests force the random draws to 0, so that a
 * refusal comes from a condition and not from luck.
 */
#include "basketball/code/ai/shotplan.h"
#include "basketball/code/ai/stealpair.h"
#include "tests/basketball/ai/rumble_probe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/stealexposure.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmplayback.h"
#include "common/code/animation/anmsample.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "core/random.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/basketball/ai/whistle_trial.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/whistles.h"
#include "tests/support/headless_game.h"
#include "tests/support/drill_probe.h"
#include "tests/support/steal_settings.h"
#include "tests/support/roll_rig.h"

namespace {

// The handler's motion mode (6 and 7: an ankle-breaker dribble) and the hand his move leaves the
// ball in.
void SetDribble(COURT_ACTOR* handler, int32_t mode, int32_t hand)
{
    PlayerMotion_GetSlot(handler)->state = mode;
    PlayerMotionDribble_GetRequest(handler)->rowWord = hand;
}

// The move kind sits in the bits from MOVE_KIND_SHIFT up, and the remaining members are null.
// Tests tell these moves apart by kind and by address.
const MOVE_DESCRIPTOR kDribbleMove = {0x11u << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr};
const MOVE_DESCRIPTOR kIsoHopMove = {0x30u << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr};
const MOVE_DESCRIPTOR kOtherMove = {0x01u << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr};

// Set() reinterprets this struct as a SYNC_ANIM_SET, so the count must stay first with the entries
// directly behind it. An entry that points at a TEST_SET does not own it; the set has to outlive
// every use of the entry.
struct TEST_SET {
    uint32_t count;
    ANM_CLIP_SET_ENTRY entries[2];
    const SYNC_ANIM_SET* Set() const { return reinterpret_cast<const SYNC_ANIM_SET*>(this); }
};

// A handler 600 cm out in front of the +z basket facing it in a kind-0x11 dribble move, his clip
// reaching token 36 at 0.5 s, and a thief 60 cm in front of him facing him: the place the test
// pair has for him. One entry of the test table fits them.
class StealPairs : public ::testing::Test {
public:
    void SetUp() override
    {
        StandIn_Reset();
        StealSettings_SetFoulSlider(0.5f);
        GameSettingsTest_BlankGame();  // a plain game: a drill's game type left by an earlier check draws no fouls
        Game_Reset();  // no late-game score an earlier check left bends the size chance
        Anm_InitChannels();
        SetFrameTime(1.0f / 60.0f);
        Mvs_SetMoveTable(Mvs_GetModeTable());
        // A fixed seed makes each test start from the same random sequence, whatever ran before
        // it.
        Rand_GlobalSeed(11);
        Ball_CreatePool(1);
        ball = Ball_GetGameBall();
        for (int32_t i = 0; i < 2; ++i) {
            TEST_ACTOR& t = i == 0 ? handler : thief;
            t.actor.contact = &contacts[i];
            t.actor.index = i;
            t.actor.ballMask = ~0u;
            t.actor.owner = reinterpret_cast<intptr_t>(&roster[i]);
            roster[i].gameRecord = &records[i];
            roster[i].height = 200.0f;
            // The roster player and his game record point at each other, so both directions have
            // to be linked.
            records[i].rosterPlayer = &roster[i];
            for (int32_t& r : records[i].ratingCache) r = 80;
        }
        thief.moveState.stealExposure = &exposure;
        thief.player.slot = 1;  // the handler keeps slot 0's dribble records
        CLIP_WRITER_CLIP victim = ClipFixture_OneSecond();
        // Token 36 of the victim clip is the moment the two animations are matched on. Token 82
        // comes 0.1 s later and sets how long the thief's offset blend runs.
        victim.tokens = {{20, 0.1f, {}}, {36, 0.5f, {}}, {82, 0.6f, {}}};
        CLIP_WRITER_CLIP taker = ClipFixture_OneSecond();
        taker.tokens = {{18, 0.5f, {}}, {39, 0.9f, {}}};
        set.count = 2;
        set.entries[0] = {Address(Keep(victim)), 0.0f, 0.0f, 0};
        // The thief's place in the set is 60 cm in front of the handler and turned half a circle
        // (0x8000), which is exactly where Reset puts him.
        set.entries[1] = {Address(Keep(taker)), 0.0f, 60.0f, 0x8000};
        entry = STEAL_PAIR_ENTRY{};
        // The same set serves as the normal and the mirrored one, so which of them is chosen
        // depends on the mask alone.
        entry.sets[0] = entry.sets[1] = set.Set();
        entry.distance[0] = 0.0f;
        entry.distance[1] = 30.0f;
        entry.direction[0] = -30;
        entry.direction[1] = 30;
        entry.facing[0] = -45;
        entry.facing[1] = 45;
        entry.foulChance = 0.12f;
        entry.minStealValue = 75.0f;
        entry.mask = STEAL_PAIR_SIDE_MIDDLE;
        // Measuring reads the clips through the sets, so it has to follow the assignments above.
        // It fills contactTime with 0.5 and token39Time with 0.9, which the chooser's timing
        // checks rely on.
        Mvs_MeasureStealPairEntry(&entry);
        Reset();
    }
    // Puts actors, ball, exposure and draws back to a state in which the pair starts, so a test
    // can make several attempts. It leaves the entry, the control records, the recent mark and the
    // teams alone; a test that changes those between attempts restores them itself.
    void Reset()
    {
        // Both ends of the old hold are cut before the ball is attached again, because a previous
        // attempt may have left it loose or with the thief.
        ball->holder = nullptr;
        handler.actor.heldProps = nullptr;
        Ball_AttachToPlayer(ball, &handler.actor);
        exposure = STEAL_EXPOSURE{};
        for (TEST_ACTOR* t : {&handler, &thief}) {
            // A started pair leaves the handler locked in his move, which would carry over into
            // the next attempt.
            t->moveState.lock = 0;
            t->moveState.current = &kOtherMove;
        }
        handler.moveState.current = &kDribbleMove;
        handler.moveState.moveFlags = 0x1;  // the ball in hand 1
        // 600 and 540 cm from the basket line leave the 60 cm between the two that the set asks
        // for.
        handler.motion.current.position = VECTOR4{0.0f, 0.0f, BASKET_Z - 600.0f, 1.0f};
        thief.motion.current.position = VECTOR4{0.0f, 0.0f, BASKET_Z - 540.0f, 1.0f};
        Anm_SetActorFacing(&handler.actor, 0);
        Anm_SetActorFacing(&thief.actor, 0x8000);
        handler.instance.slotA->clip = Anm_ClipSetClip(set.Set(), 0);
        // At 0.2 the handler is 0.3 s short of his token 36, so the pair starts 0.3 s before its
        // own token at 0.5, again at 0.2.
        handler.instance.slotA->time = 0.2f;
        SetDribble(&handler.actor, 6, 0);
        roster[0].ratings[5] = 80;  // the handler may dunk
        // The reach chance is a few hundredths out here; draws of 0 make the gate sure.
        StealSettings_SetFoulSlider(0.5f);
        RollRig_CallEvery();
    }
    void TearDown() override
    {
        Anm_InitChannels();
        // The holder and the props are cleared before the pool goes, so that no pointer between
        // ball and actors survives it.
        ball->holder = nullptr;
        handler.actor.heldProps = thief.actor.heldProps = nullptr;
        SetDribble(&handler.actor, 0, 0);
        Ball_ReleasePool();
        Game_GetState()->phase = 0;
        Mvs_SetMoveTable(nullptr);
        TimerRoot_Clear();
        StandIn_Reset();
        StealSettings_Restore();
        RollRig_Restore();
        GameSettingsTest_BlankGame();
    }
    // A set entry stores its clip address in 32 bits. The cast drops any higher bits, so the clip
    // memory has to lie at an address that fits.
    static uint32_t Address(const ANM_CLIP* c) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(c)); }
    const ANM_CLIP* Keep(const CLIP_WRITER_CLIP& c)
    {
        // Each clip has its own heap object, so the addresses stored in the set stay valid when
        // the vector grows.
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(c)));
        return clips.back()->Loaded();
    }
    // Runs the chooser over a table of just this entry. The start time stays in the fixture for
    // the caller to check; it means something only when 1 is returned.
    int32_t Choose(float value = 100.0f)
    {
        const STEAL_PAIR_ENTRY* chosen = nullptr;
        int32_t mirrored = -1;
        return Mvs_ChooseStealPair(&entry, 1, &handler.actor, &thief.actor, value, &chosen, &mirrored, &start);
    }
    TEST_ACTOR handler;
    TEST_ACTOR thief;
    CONTACT_RECORD contacts[2]{};
    PLAYER_RECORD roster[2]{};
    PLAYER_GAME_RECORD records[2]{};
    STEAL_EXPOSURE exposure{};
    BALL_RECORD* ball = nullptr;
    TEST_SET set{};
    STEAL_PAIR_ENTRY entry{};
    float start = 0.0f;
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
};

TEST_F(StealPairs, StealValueFromRatingsElevenAndThirtyFourAndTheHeightRamp)
{
    records[1].ratingCache[11] = 80;
    records[1].ratingCache[34] = 60;
    struct CASE {
        float thiefHeight;
        float value;
    };
    // The 74 at equal height equals 0.7 x 80 + 0.3 x 60. The height difference then scales it, by
    // half for each 30.48 cm: 15.24 cm taller gives 74 x 1.25 = 92.5, and 30.48 cm shorter gives
    // 74 x 0.5 = 37. At 30.48 cm taller the product would be 111, so the result stops at 100.
    const CASE cases[] = {{200.0f, 74.0f}, {230.48f, 100.0f}, {169.52f, 37.0f}, {215.24f, 92.5f}};
    for (const CASE& c : cases) {
        roster[1].height = c.thiefHeight;
        EXPECT_NEAR(Mvs_GetStealValue(&thief.actor, &handler.actor), c.value, 1e-3f) << "thief " << c.thiefHeight;
    }
}

TEST_F(StealPairs, TheMeasuredWordsComeFromTheSet)
{
    EXPECT_FLOAT_EQ(entry.contactTime, 0.5f) << "token 36 of the victim clip";
    EXPECT_FLOAT_EQ(entry.token39Time, 0.9f) << "token 39 of the thief clip";
    STEAL_PAIR_ENTRY iso = entry;
    iso.mask |= STEAL_PAIR_NOT_ISO;
    Mvs_MeasureStealPairEntry(&iso);
    EXPECT_EQ(iso.contactTime, 0.0f) << "iso-hop entries start at 0";
    STEAL_PAIR_ENTRY bare = entry;
    bare.sets[0] = nullptr;
    Mvs_MeasureStealPairEntry(&bare);
    // Minus infinity lies before any start time, so an entry without its set can't satisfy the
    // check on the thief's token 39.
    EXPECT_TRUE(std::isinf(bare.token39Time) && bare.token39Time < 0.0f);
}

TEST_F(StealPairs, NeverChosenWithTheHandlersToken36UnderAFifthOfASecondAway)
{
    struct CASE {
        float clipTime;
        int32_t chosen;
        float start;
    };
    // Token 36 at 0.5: the pair starts so that its own token 36 meets it.
    const CASE cases[] = {{0.2f, 1, 0.2f}, {0.29f, 1, 0.29f}, {0.31f, 0, 0.0f}, {0.5f, 0, 0.0f}, {0.9f, 0, 0.0f}};
    // The limit is 0.2 s to token 36: a clip time of 0.29 leaves 0.21 and passes, 0.31 leaves 0.19
    // and fails. At 0.5 and 0.9 the token is reached or already past.
    for (const CASE& c : cases) {
        handler.instance.slotA->time = c.clipTime;
        EXPECT_EQ(Choose(), c.chosen) << c.clipTime;
        if (c.chosen) {
            EXPECT_NEAR(start, c.start, 1e-5f) << c.clipTime;
        }
    }
    handler.instance.slotA->clip = nullptr;
    EXPECT_EQ(Choose(), 0) << "a handler without a clip token 36";
    handler.moveState.current = &kIsoHopMove;
    // The entry isn't measured again and still holds a contactTime of 0.5, so the start of 0
    // expected below comes from the handler's iso hop.
    entry.mask = STEAL_PAIR_SIDE_MIDDLE | STEAL_PAIR_NOT_ISO | STEAL_PAIR_ISO_PLAIN;
    EXPECT_EQ(Choose(), 1) << "the iso hop starts from 0 without one";
    EXPECT_EQ(start, 0.0f);
}

TEST_F(StealPairs, TheThiefsToken39NeedsAFifthOfASecondAfterTheStart)
{
    entry.token39Time = 0.39f;  // the pair would start at 0.2
    EXPECT_EQ(Choose(), 0);
    entry.token39Time = 0.41f;
    EXPECT_EQ(Choose(), 1);
    // The handler's own token 36 is still 0.21 s away, which is enough, so this refusal comes from
    // the thief's token 39 alone.
    handler.instance.slotA->time = 0.29f;  // start 0.29: 0.12 to go
    EXPECT_EQ(Choose(), 0);
}

TEST_F(StealPairs, TheInitBindsAfreshAndUnresolvedEntriesStartNothing)
{
    STEAL_PAIR_ENTRY* table = Mvs_GetStealPairTable(0, nullptr);
    // The table belongs to the game code and outlives the test. Its row is saved here and put back
    // at the end, as in the other tests that borrow one.
    const STEAL_PAIR_ENTRY keep = table[0];
    table[0] = entry;
    Mvs_StealPairInit();  // no clip set of the names is loaded
    EXPECT_EQ(table[0].sets[0], nullptr) << "the last game's sets are forgotten";
    // With no loaded set to bind, the row keeps its null sets, and the attempt below must leave
    // the handler's move as it was.
    EXPECT_EQ(Mvs_BindStealPairSets(0), 0);
    EXPECT_EQ(Mvs_TryStealPair(&thief.actor), 0);
    EXPECT_EQ(handler.moveState.current, &kDribbleMove);
    table[0] = keep;
}

TEST_F(StealPairs, ASetWithOneParticipantIsNeverPlaced)
{
    TEST_SET lone = set;
    lone.count = 1;
    // A pair needs a place for the handler and one for the thief, so a count of 1 has to be
    // refused before the second entry is read.
    entry.sets[0] = entry.sets[1] = lone.Set();
    EXPECT_EQ(Choose(), 0);
    Mvs_MeasureStealPairEntry(&entry);
    EXPECT_EQ(entry.contactTime, 0.0f) << "nothing measured from it";
}

TEST_F(StealPairs, EntriesAboveTheStealValueAreSkipped)
{
    EXPECT_EQ(Choose(74.9f), 0);
    // The minimum is inclusive: an entry that asks for 75 accepts exactly 75.
    EXPECT_EQ(Choose(75.0f), 1);
}

TEST_F(StealPairs, TheMirroredSetTestsTheOtherSide)
{
    // Dribble hand 1 needs the left bit: the normal set has the middle one, its mirror the left.
    SetDribble(&handler.actor, 6, 1);
    const STEAL_PAIR_ENTRY* chosen = nullptr;
    // Starting at -1 shows whether the chooser wrote the result, since it reports only 0 or 1.
    int32_t mirrored = -1;
    ASSERT_EQ(Mvs_ChooseStealPair(&entry, 1, &handler.actor, &thief.actor, 100.0f, &chosen, &mirrored, &start), 1);
    EXPECT_EQ(mirrored, 1);
    entry.mask = STEAL_PAIR_SIDE_LEFT;  // now the normal set
    ASSERT_EQ(Mvs_ChooseStealPair(&entry, 1, &handler.actor, &thief.actor, 100.0f, &chosen, &mirrored, &start), 1);
    EXPECT_EQ(mirrored, 0);
    SetDribble(&handler.actor, 6, 2);  // the right bit: neither set of a left entry
    EXPECT_EQ(Choose(), 0);
}

TEST_F(StealPairs, HandlerConditionBits)
{
    // The two words work in opposite ways. `bits` holds conditions that rule out an entry naming
    // them in its mask, while `required` holds bits that the mask has to contain. A kind-0x11
    // handler therefore raises the NOT bits of the other kinds, and an entry for the iso hop names
    // NOT_ISO to keep everyone else out.
    uint32_t bits = 0, required = 0;
    Mvs_GetStealPairBits(&handler.actor, &thief.actor, &bits, &required);
    EXPECT_EQ(bits & (STEAL_PAIR_NO_DUNK | STEAL_PAIR_NOT_KIND_11 | STEAL_PAIR_HEIGHTS_DIFFER), 0u);
    EXPECT_EQ(bits & (STEAL_PAIR_NOT_KIND_10 | STEAL_PAIR_NOT_KIND_21 | STEAL_PAIR_NOT_ISO),
              STEAL_PAIR_NOT_KIND_10 | STEAL_PAIR_NOT_KIND_21 | STEAL_PAIR_NOT_ISO);
    EXPECT_EQ(required, static_cast<uint32_t>(STEAL_PAIR_SIDE_MIDDLE));
    roster[0].height = 210.17f;  // taller by more than 10.16 cm
    Mvs_GetStealPairBits(&handler.actor, &thief.actor, &bits, &required);
    EXPECT_NE(bits & STEAL_PAIR_HEIGHTS_DIFFER, 0u);
    // An entry that names the mismatch keeps out of mismatched pairs.
    entry.mask |= STEAL_PAIR_HEIGHTS_DIFFER;
    EXPECT_EQ(Choose(), 0);
    // 10.0 cm is within the 10.16 cm allowed, whereas the 10.17 cm above was just outside it.
    roster[0].height = 210.0f;
    EXPECT_EQ(Choose(), 1);
    handler.moveState.current = &kIsoHopMove;
    // State bit 0x4 swaps the bit required on an iso hop: FLAG4 takes the place of PLAIN, and the
    // two are not asked for together.
    handler.control.stateBits = 0x4;
    Mvs_GetStealPairBits(&handler.actor, &thief.actor, &bits, &required);
    EXPECT_EQ(bits & STEAL_PAIR_NOT_ISO, 0u);
    EXPECT_EQ(required & (STEAL_PAIR_ISO_FLAG4 | STEAL_PAIR_ISO_PLAIN), static_cast<uint32_t>(STEAL_PAIR_ISO_FLAG4));
}

TEST_F(StealPairs, SizeMismatchChance)
{
    struct CASE {
        float thiefHeight;
        float chance;
    };
    // In whole centimetres of the thief's height over the handler's.
    const CASE cases[] = {{130.0f, 0.5f}, {200.0f, 0.1f}, {231.0f, 0.05f}, {170.0f, 0.1f + 0.4f * 30.0f / 60.96f},
                          {215.0f, 0.1f - 0.05f * 15.0f / 30.48f}};
    for (const CASE& c : cases) {
        roster[1].height = c.thiefHeight;
        EXPECT_NEAR(Mvs_GetStealPairSizeChance(&thief.actor, &handler.actor), c.chance, 2e-3f) << c.thiefHeight;
    }
}

TEST_F(StealPairs, TheMainEntryStartsBothMovesOnADribblingHandler)
{
    STEAL_PAIR_ENTRY* table = Mvs_GetStealPairTable(0, nullptr);
    const STEAL_PAIR_ENTRY keep = table[0];
    table[0] = entry;
    ASSERT_EQ(Mvs_TryStealPair(&thief.actor), 1);
    // The row goes back before the checks, so a failing one below can't leave the fixture's entry
    // in the shared table.
    table[0] = keep;
    EXPECT_EQ(handler.moveState.current, &MoveDesc_StealPairVictim);
    EXPECT_EQ(thief.moveState.current, &MoveDesc_StealPairThief);
    EXPECT_NE(handler.moveState.lock & MOVE_LOCK_LOCKED, 0u);
    EXPECT_NE(contacts[0].flags & CONTACT_FLAG_ANCHORED, 0u);
    EXPECT_NE(contacts[1].flags & CONTACT_FLAG_ANCHORED, 0u);
    const STEAL_PAIR_PARAMS* h = Mvs_GetStealPairParams(&handler.actor);
    const STEAL_PAIR_PARAMS* t = Mvs_GetStealPairParams(&thief.actor);
    ASSERT_NE(h, nullptr);
    ASSERT_NE(t, nullptr);
    // Each side's parameters name the other actor as partner, which is how a token on one clip can
    // act on both players.
    EXPECT_EQ(h->partner, &thief.actor);
    EXPECT_EQ(t->partner, &handler.actor);
    EXPECT_FLOAT_EQ(t->foulChance, 0.12f);
    EXPECT_NEAR(t->offset.to, 0.4f, 1e-5f) << "to token 82 at 0.6 from the start at 0.2";
    EXPECT_EQ(exposure.stealWords[1], 1u) << "the thief's steal record is busy";
}

TEST_F(StealPairs, TheGatesRefuse)
{
    STEAL_PAIR_ENTRY* table = Mvs_GetStealPairTable(0, nullptr);
    const STEAL_PAIR_ENTRY keep = table[0];
    struct CASE {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers and get the
        // fixture as an argument. They reach its members through a StealPairs pointer, which is
        // why those members are public: protected access from a derived test class would not allow
        // it.
        void (*change)(StealPairs*);
    };
    const CASE cases[] = {
        {"no reach chance", [](StealPairs*) { StealSettings_SetFoulSlider(0.05f); }},
        {"a handler neither fast nor dribbling", [](StealPairs* s) { SetDribble(&s->handler.actor, 0, 0); }},
        {"a handler outside the dribble moves", [](StealPairs* s) { s->handler.moveState.current = &kOtherMove; }},
        {"a handler with a recent mark", [](StealPairs* s) { Mvs_SetRecentMark(&s->handler.moveState); }},
        {"a user thief without the steal request", [](StealPairs* s) { s->thief.control.controllerIndex = 0; }},
        {"nobody holding the ball", [](StealPairs* s) { s->ball->holder = nullptr; }},
    };
    for (const CASE& c : cases) {
        // Each case starts from a state that would pass and changes one thing, so a refusal can be
        // put down to that change.
        Reset();
        table[0] = entry;
        c.change(this);
        EXPECT_EQ(Mvs_TryStealPair(&thief.actor), 0) << c.what;
        EXPECT_EQ(handler.moveState.current == &MoveDesc_StealPairVictim, false) << c.what;
        // Reset doesn't undo these two, and either one left over would make the following cases
        // refuse for the wrong reason.
        thief.control.controllerIndex = -1;
        handler.moveState.recentMark = 0;
    }
    table[0] = keep;
    // A user thief asking for the steal with the turbo input passes.
    Reset();
    table[0] = entry;
    thief.control.controllerIndex = 0;
    // The same user thief was refused above without a request, so the request and the state bit
    // have to be set together with his controller.
    thief.control.requestedMove = 98;
    thief.control.stateBits = 0x4;
    EXPECT_EQ(Mvs_TryStealPair(&thief.actor), 1);
    table[0] = keep;
    thief.control.controllerIndex = -1;
}

TEST_F(StealPairs, TheIsoHopGateTakesAnyDifficultyLevel)
{
    STEAL_PAIR_ENTRY* table = Mvs_GetStealPairTable(1, nullptr);
    const STEAL_PAIR_ENTRY keep = table[10];
    handler.moveState.current = &kIsoHopMove;
    entry.mask = STEAL_PAIR_SIDE_MIDDLE | STEAL_PAIR_NOT_ISO | STEAL_PAIR_ISO_PLAIN;
    // A minimum of 0 takes the steal value out of the test, leaving the gate's own chance to
    // decide.
    entry.minStealValue = 0.0f;
    table[10] = entry;
    records[0].ratingCache[6] = 65;  // 0.3 a try at level 0
    int32_t started = 0;
    for (int32_t level : {-3, 0, 4, 99}) {
        GameSettings_GetRecord()->difficulty = level;
        for (int32_t i = 0; i < 40; ++i) {
            Reset();
            // This has to follow Reset, which forces the draws to 0. The formula gives each try
            // its own seed: level -3 uses 1 to 40, level 0 uses 121 to 160, level 4 uses 281 to
            // 320 and level 99 uses 4081 to 4120.
            Rand_GlobalSeed(static_cast<uint32_t>(1 + i + 40 * (level + 3)));  // real draws for this gate
            // Reset has just put the handler back into the plain dribble move, which this gate
            // refuses.
            handler.moveState.current = &kIsoHopMove;
            started += Mvs_TryStealPairOnIsoHop(&thief.actor);
        }
    }
    table[10] = keep;
    // Four levels of 40 tries make 160. Some but not all must start, which shows that a chance is
    // drawn; only the total is checked, so a single level may well start none.
    EXPECT_GT(started, 0);
    EXPECT_LT(started, 160);
    handler.moveState.current = &kDribbleMove;
    EXPECT_EQ(Mvs_TryStealPairOnIsoHop(&thief.actor), 0) << "only on the iso hop";
}

TEST_F(StealPairs, TheTakeGivesTheThiefTheBallWithRumbleTenOnBoth)
{
    STEAL_PAIR_ENTRY* table = Mvs_GetStealPairTable(0, nullptr);
    const STEAL_PAIR_ENTRY keep = table[0];
    table[0] = entry;
    ASSERT_EQ(Mvs_TryStealPair(&thief.actor), 1);
    table[0] = keep;
    StandIn_ClearLog();
    // The probes are set up before the take, so what they hold afterwards was caused by it.
    RUMBLE_PROBE thiefFeels(&thief.actor, 12);
    RUMBLE_PROBE handlerFeels(&handler.actor, 13);
    Mvs_StealPairTake(&thief.actor);
    EXPECT_EQ(ball->holder, &thief.actor);
    EXPECT_EQ(Ball_GetState(ball), BALL_STATE_HELD);
    EXPECT_TRUE(thiefFeels.Holds(10));
    EXPECT_TRUE(handlerFeels.Holds(10));
}

TEST_F(StealPairs, AStripKnocksTheBallLooseAndNeverLaunchesAShot)
{
    DrillProbe_Start(DRILL_RULE_FREE_PLAY);
    STEAL_PAIR_ENTRY* table = Mvs_GetStealPairTable(0, nullptr);
    const STEAL_PAIR_ENTRY keep = table[0];
    table[0] = entry;
    ASSERT_EQ(Mvs_TryStealPair(&thief.actor), 1);
    table[0] = keep;
    Game_GetState()->phase = PHASE_LIVE;
    // The log is emptied after the start, so the single release counted below belongs to the
    // strip.
    StandIn_ClearLog();
    Shot_GetPlan()->tries = -1;  // a release overwrites it
    Mvs_StealPairStrip(&handler.actor);
    EXPECT_EQ(ball->holder, nullptr);
    EXPECT_EQ(Ball_GetState(ball), BALL_STATE_LOOSE) << "loose, not a shot in flight";
    EXPECT_EQ(Shot_GetPlan()->tries < 0, true) << "no shot launch at the basket";
    EXPECT_EQ(StandIn_CountOf("Drill_OnBallReleased"), 1u);
    EXPECT_EQ(Mvs_GetLastBallLoser(), &handler.actor);
}

TEST_F(StealPairs, TheFoulDrawOfTheReleaseUsesTheStoredChance)
{
    STEAL_PAIR_ENTRY* table = Mvs_GetStealPairTable(0, nullptr);
    const STEAL_PAIR_ENTRY keep = table[0];
    // The chance has to be in the entry before it is copied into the table, because the release
    // later draws against the value stored when the pair started.
    entry.foulChance = 1.0f;
    table[0] = entry;
    ASSERT_EQ(Mvs_TryStealPair(&thief.actor), 1);
    table[0] = keep;
    // The pair on two sides: the referees never call a foul between teammates.
    TEAM_AI_RECORD sides[2] = {};
    sides[0].opponent = &sides[1];
    sides[1].opponent = &sides[0];
    handler.actor.team = &sides[0];
    thief.actor.team = &sides[1];
    WHISTLE_TRIAL whistle;
    StandIn_ClearLog();
    Mvs_StealPairRelease(&handler.actor);
    EXPECT_TRUE(WHISTLE_TRIAL::CalledOn(STOP_SHOOTING_FOUL, &handler.actor));
    // `sides` lives on this test's stack, so the actors, which outlive it, must not keep pointing
    // there.
    handler.actor.team = thief.actor.team = nullptr;
    EXPECT_EQ(Ball_GetState(ball), BALL_STATE_LOOSE);
    // With the foul setting at 0 no draw is made.
    Reset();
    table[0] = entry;
    ASSERT_EQ(Mvs_TryStealPair(&thief.actor), 1);
    table[0] = keep;
    // The setting drops to 0 only once the pair is running. Reset raises it to 0.5 for the start,
    // since the reach gate refuses a very low setting.
    StealSettings_SetFoulSlider(0.0f);
    StandIn_ClearLog();
    WHISTLE_TRIAL::Begin();
    Mvs_StealPairRelease(&handler.actor);
    EXPECT_EQ(WHISTLE_TRIAL::Called(), -1);
}

TEST_F(StealPairs, TheEndClearsTheArmedFlagTheMarkAndTheBusyRecord)
{
    STEAL_PAIR_ENTRY* table = Mvs_GetStealPairTable(0, nullptr);
    const STEAL_PAIR_ENTRY keep = table[0];
    table[0] = entry;
    ASSERT_EQ(Mvs_TryStealPair(&thief.actor), 1);
    table[0] = keep;
    // The mark is set by hand, so that the end of the move has one to clear.
    Mvs_SetRecentMark(&thief.moveState);
    // The lock is lifted so that the stand move can replace the pair move; that change is what
    // runs the thief's cleanup.
    thief.moveState.lock = 0;
    Mvs_StartMove(&thief.actor, &MoveDesc_Stand);
    EXPECT_EQ(contacts[1].flags & CONTACT_FLAG_ANCHORED, 0u);
    EXPECT_EQ(Mvs_GetRecentMark(&thief.moveState), 0);
    EXPECT_EQ(exposure.stealWords[1], 0u);
}

TEST_F(StealPairs, TheLooseBallGoesToTheCatchTokenOnlyWhenNobodyHoldsIt)
{
    Mvs_TakeLooseBall(&thief.actor);
    EXPECT_EQ(ball->holder, &handler.actor);
    // Releasing the ball clears its holder, the one thing that differs between the refused and the
    // successful take.
    Ball_Release(ball, BALL_STATE_LOOSE);
    Mvs_TakeLooseBall(&thief.actor);
    EXPECT_EQ(ball->holder, &thief.actor);
}

// ---- In a game, in live play: the offence's first player dribbles at the basket and the
// defence's first player reaches in ----

class StealPairsInAGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Start());
        Game_SetPhase(PHASE_LIVE);
        GAME_STATE* g = Game_GetState();
        handler = g->offence->onCourt;
        thief = g->defence->onCourt;
        handler->control = &handlerControl;
        thief->control = &thiefControl;
        // -1 means no user controls either player, so the thief needs no steal request.
        handlerControl.controllerIndex = thiefControl.controllerIndex = -1;
        Ball_AttachToPlayer(Ball_GetGameBall(), handler);
        // The direction mirrors the whole scene towards the basket the offence attacks. With -1
        // the handler stands at -(BASKET_Z - 600) facing 0x8000 and the thief at -(BASKET_Z - 540)
        // facing 0.
        const float direction = static_cast<float>(Actor_GetAttackDirection(handler));
        Motion_PlaceActor(handler, 1, 0.0f, direction * (BASKET_Z - 600.0f));
        Motion_PlaceActor(thief, 1, 0.0f, direction * (BASKET_Z - 540.0f));
        Anm_SetActorFacing(handler, direction > 0.0f ? 0 : 0x8000);
        Anm_SetActorFacing(thief, direction > 0.0f ? 0x8000 : 0);
        CLIP_WRITER_CLIP victim = ClipFixture_OneSecond();
        victim.tokens = {{36, 0.5f, {}}, {82, 0.6f, {}}};
        CLIP_WRITER_CLIP taker = ClipFixture_OneSecond();
        // This clip has no token 39, and the pair must still start: a token that is absent doesn't
        // hold it back.
        taker.tokens = {{18, 0.5f, {}}};
        // The order matters: clips[0] is the victim's and clips[1] the thief's, and both the set
        // below and the tests rely on these indexes.
        for (const CLIP_WRITER_CLIP* c : {&victim, &taker}) {
            clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(*c)));
            clips.back()->Loaded();
        }
        set.count = 2;
        set.entries[0] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clips[0]->Clip())), 0.0f, 0.0f, 0};
        set.entries[1] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clips[1]->Clip())), 0.0f, 60.0f, 0x8000};
        table = Mvs_GetStealPairTable(0, nullptr);
        // The borrowed row stays in the table for the whole test here, and TearDown puts it back.
        keep = table[0];
        STEAL_PAIR_ENTRY& e = table[0];
        e.sets[0] = e.sets[1] = set.Set();
        e.distance[0] = 0.0f;
        e.distance[1] = 30.0f;
        e.direction[0] = e.facing[0] = -45;
        e.direction[1] = e.facing[1] = 45;
        e.minStealValue = 0.0f;
        e.mask = STEAL_PAIR_SIDE_MIDDLE;
        Mvs_MeasureStealPairEntry(&e);
        handler->moveState->current = &kDribbleMove;
        handler->moveState->lock = 0;
        handler->moveState->recentMark = 0;
        SetDribble(handler, 6, 0);
        RollRig_CallEvery();  // draws of 0 make the reach-chance gate sure
    }
    void TearDown() override
    {
        table[0] = keep;
        SetDribble(handler, 0, 0);
        // The control records are members of this fixture, so the players let go of them before
        // the game is stopped.
        handler->control = nullptr;
        thief->control = nullptr;
        Anm_InitChannels();
        game.Stop();
        StandIn_Reset();
        StealSettings_Restore();
        RollRig_Restore();
        GameSettingsTest_BlankGame();
    }
    // The handler's clip at t: the pair's victim clip, token 36 ahead at 0.5.
    void HandlerClipAt(float t)
    {
        handler->instance->slotA->clip = clips[0]->Clip();
        handler->instance->slotA->time = t;
    }
    HEADLESS_GAME game;
    COURT_ACTOR* handler = nullptr;
    COURT_ACTOR* thief = nullptr;
    CONTROL_RECORD handlerControl{};
    CONTROL_RECORD thiefControl{};
    TEST_SET set{};
    STEAL_PAIR_ENTRY* table = nullptr;
    STEAL_PAIR_ENTRY keep{};
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
};

TEST_F(StealPairsInAGame, NoPairWhileTheHandlersToken36IsUnderAFifthOfASecondAway)
{
    // 0.15 s before token 36 the attempt is refused, and it must leave both players untouched,
    // because the next one at 0.25 s before the token starts from the same state.
    HandlerClipAt(0.35f);
    EXPECT_EQ(Mvs_TryStealPair(thief), 0);
    EXPECT_NE(handler->moveState->current, &MoveDesc_StealPairVictim);
    HandlerClipAt(0.25f);
    EXPECT_EQ(Mvs_TryStealPair(thief), 1);
    EXPECT_EQ(handler->moveState->current, &MoveDesc_StealPairVictim);
    EXPECT_EQ(thief->moveState->current, &MoveDesc_StealPairThief);
}

TEST_F(StealPairsInAGame, AtToken18TheThiefTakesTheBallWithRumbleTenOnBoth)
{
    HandlerClipAt(0.25f);
    ASSERT_EQ(Mvs_TryStealPair(thief), 1);
    StandIn_ClearLog();
    const ANM_CLIP* clip = clips[1]->Clip();
    RUMBLE_PROBE thiefFeels(thief, 12);
    RUMBLE_PROBE handlerFeels(handler, 13);
    // The token is dispatched directly instead of playing the animation up to 0.5 s, so the test
    // covers the link from the clip's token 18 to the take.
    Anm_DispatchToken(Anm_FindClipToken(clip, 18), clip, thief);
    EXPECT_EQ(Ball_GetGameBall()->holder, thief);
    EXPECT_TRUE(thiefFeels.Holds(10) && handlerFeels.Holds(10)) << "the thief and the old holder";
}

}  // namespace
