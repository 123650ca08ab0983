// Two-player catches: a receiver locked with his defender in a contact graph catches from that
// contact's pair table, both start the pair's clips together, and a catch-and-go takes the
// defender along.
#include <gtest/gtest.h>

#include <memory>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/catchmove.h"
#include "basketball/code/ai/contactgraph.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/offballcontact.h"
#include "basketball/code/ai/passplan.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anminstance.h"
#include "common/code/standins/standin.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/gameplay_clock.h"

namespace {

// A pair's clip set in its loaded form: the receiver's clip, then the defender's 80 cm in front
// of him, facing him.
struct PAIR_SET {
    // The count has to come first and the entries right after it, because Set() hands this memory
    // out as a SYNC_ANIM_SET.
    uint32_t count = 2;
    ANM_CLIP_SET_ENTRY entries[2]{};
    const SYNC_ANIM_SET* Set() const { return reinterpret_cast<const SYNC_ANIM_SET*>(this); }
};

// Holds a receiver, his defender and a distant passer, and one pair catch row that hangs on node 1
// of the bump set. Bumping() puts the two into that contact and Plan() describes a matching pass;
// a test then goes from choosing the pair family to choosing a row to starting the catch.
class PairCatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Start());
        Anm_InitChannels();
        Game_SetPhase(PHASE_LIVE);
        receiver = TeamAI_GetHomeRecord()->onCourt;
        defender = TeamAI_GetAwayRecord()->onCourt;
        passer = Actor_NextSameSide(receiver);
        ASSERT_NE(passer, nullptr);
        ASSERT_NE(ContactGraph_GetSlot(receiver), ContactGraph_GetSlot(defender));
        CLIP_WRITER_CLIP r = ClipFixture_OneSecond();
        // Only the receiver's clip gets this extra token, at the 0.5 s that the first test expects
        // as the row's catch time.
        r.tokens.push_back(CLIP_WRITER_TOKEN{19, 0.5f, {}});
        receiverClip = std::make_unique<CLIP_MEMORY>(ClipWriter_Write(r));
        defenderClip = std::make_unique<CLIP_MEMORY>(ClipWriter_Write(ClipFixture_OneSecond()));
        rClip = receiverClip->Loaded();
        dClip = defenderClip->Loaded();
        // The entry keeps the address in 32 bits, so the clip must lie in memory that such an
        // address can reach.
        pair.entries[0].clip = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(rClip));
        // 32768 is half of a 65536-unit turn, which makes the defender face back towards the
        // receiver.
        pair.entries[1] = ANM_CLIP_SET_ENTRY{static_cast<uint32_t>(reinterpret_cast<uintptr_t>(dClip)), 0.0f, 80.0f, 32768};
        rows[0] = CATCH_ANIM_ENTRY{};
        // In a pair row this field holds the pair's clip set and not a single clip, hence the
        // cast; CATCH_ROW_PAIR below marks the row as such.
        rows[0].clip = reinterpret_cast<const ANM_CLIP*>(pair.Set());
        // The angles cover the full circle, so the direction of the pass can't rule out the only
        // row.
        rows[0].angleMin = -180;
        rows[0].angleMax = 180;
        rows[0].distanceMax = 100.0f;
        rows[0].flags = CATCH_ROW_PAIR | 0x20u | CATCH_ROW_LOW;  // pair row, catch type 0, low
        rows[0].branch = Mvs_GetPairCatchBranch(0);
        bump = ContactGraph_GetSet(CONTACT_SET_BUMP);
        // The tests need node 1 with rows and node 0 without any.
        ASSERT_GT(bump->nodeCount, 1);
        bump->nodes[1].catchEntries = rows;
        bump->nodes[1].catchCount = 1;
        // Has to follow the hooking up of the rows, since this is where their catch time is
        // measured from the receiver's clip.
        ContactGraph_Init();
        GameplayClock_Set(5.0f);
    }
    void TearDown() override
    {
        // The contact set outlives the fixture while the rows do not, so the node must let go of
        // them. The later ContactGraph_Init then runs over a set without them.
        bump->nodes[1].catchEntries = nullptr;
        bump->nodes[1].catchCount = 0;
        for (int32_t r = 0; r < CATCH_SECTOR_ROWS; ++r)
            for (int32_t side = 0; side < 2; ++side) Mvs_SetCatchSectorClip(side, r, nullptr, nullptr);
        ContactGraph_Init();
        game.Stop();
        StandIn_Reset();
    }
    // The receiver in a bump with his defender on node 1, the defender 80 cm in front of him.
    void Bumping()
    {
        receiver->motion->current.position = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
        defender->motion->current.position = VECTOR4{0.0f, 0.0f, 80.0f, 1.0f};
        passer->motion->current.position = VECTOR4{0.0f, 0.0f, 600.0f, 1.0f};
        for (COURT_ACTOR* a : {receiver, defender}) {
            // Both may still be locked in an earlier pair move, as tests call this again to start
            // over; clearing the lock lets the next catch begin from a bump.
            a->moveState->lock = 0;
            a->moveState->current = &MoveDesc_Bump;
        }
        CONTACT_SLOT* s = ContactGraph_GetSlot(receiver);
        CONTACT_SLOT* t = ContactGraph_GetSlot(defender);
        *s = CONTACT_SLOT{};
        *t = CONTACT_SLOT{};
        // Each slot names the other actor as partner, and both point to the same set, node and
        // entry, so the contact reads the same from either side. Only the receiver is given role
        // 1.
        s->partner = defender;
        s->role = 1;
        t->partner = receiver;
        for (CONTACT_SLOT* x : {s, t}) {
            x->set = bump;
            x->node = &bump->nodes[1];
            x->entry = bump->nodes[1].entries;
        }
    }
    PASS_PLAN Plan() const
    {
        PASS_PLAN plan{};
        plan.passer = passer;
        plan.passerPosition = VECTOR4{0.0f, 0.0f, 600.0f, 1.0f};
        plan.receiverSpot = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
        plan.catchPoint = plan.receiverSpot;
        plan.flightTime = 1.0f;
        // No pair table yet: Mvs_SetPairCatchFamily fills in the node's index when the receiver is
        // in a contact that has rows.
        plan.pairTableIndex = -1;
        return plan;
    }
    const ANM_CLIP* Playing(COURT_ACTOR* a) const
    {
        return a->instance != nullptr && a->instance->slotA != nullptr ? a->instance->slotA->clip : nullptr;
    }
    HEADLESS_GAME game;
    COURT_ACTOR* receiver = nullptr;
    COURT_ACTOR* defender = nullptr;
    COURT_ACTOR* passer = nullptr;
    // These own the memory that rClip, dClip and the pair's entries point into, so they must live
    // as long as a clip can be playing.
    std::unique_ptr<CLIP_MEMORY> receiverClip, defenderClip;
    const ANM_CLIP* rClip = nullptr;
    const ANM_CLIP* dClip = nullptr;
    PAIR_SET pair;
    CATCH_ANIM_ENTRY rows[1];
    CONTACT_SET* bump = nullptr;
};

TEST_F(PairCatch, AReceiverInABumpCatchesFromItsNodesPairTable)
{
    EXPECT_FLOAT_EQ(rows[0].catchTime, 0.5f) << "measured from the pair record's receiver clip at init";
    PASS_PLAN plan = Plan();
    EXPECT_EQ(Mvs_SetPairCatchFamily(&plan, receiver), 0) << "not in a contact";
    Bumping();
    ASSERT_EQ(Mvs_SetPairCatchFamily(&plan, receiver), 1);
    // The mask covers all pair families, so the comparison also shows that no second family was
    // set.
    EXPECT_EQ(plan.flags & PLAN_PAIR_ANY, static_cast<uint32_t>(PLAN_PAIR_FAMILY2)) << "the bump family";
    // The table index is the number of the contact node, here node 1.
    EXPECT_EQ(plan.pairTableIndex, 1);
    CATCH_CHOICE choice{};
    ASSERT_EQ(Mvs_ChooseCatchAnim(&choice, &plan), 1);
    EXPECT_EQ(choice.row, &rows[0]);
    // A node without rows leaves the plan alone and the main table serves.
    PASS_PLAN other = Plan();
    ContactGraph_GetSlot(receiver)->node = &bump->nodes[0];
    EXPECT_EQ(Mvs_SetPairCatchFamily(&other, receiver), 0);
    // Forces the plan onto node 0, whose table is empty, to show that the choice falls back to the
    // main catch table instead of failing.
    other.flags |= PLAN_PAIR_FAMILY2;
    other.pairTableIndex = 0;
    CATCH_CHOICE plain{};
    Mvs_ChooseCatchAnim(&plain, &other);
    int32_t mainRows = 0;
    const CATCH_ANIM_ENTRY* main = Mvs_GetCatchTable(&mainRows);
    // The row must point into the main table's own memory, which also rules out the fixture's pair
    // row.
    EXPECT_TRUE(plain.row >= main && plain.row < main + mainRows);
}

TEST_F(PairCatch, TheDefenderTakesThePassersPartAndBothStartThePairClipsAtTheStartTime)
{
    Bumping();
    PASS_PLAN plan = Plan();
    ASSERT_EQ(Mvs_SetPairCatchFamily(&plan, receiver), 1);
    CATCH_CHOICE choice{};
    ASSERT_EQ(Mvs_ChooseCatchAnim(&choice, &plan), 1);
    Mvs_StartCatch(receiver, Ball_GetGameBall(), &plan, &choice);
    ASSERT_EQ(receiver->moveState->current, &MoveDesc_PairCatch);
    EXPECT_EQ(defender->moveState->current, &MoveDesc_PairPass);
    EXPECT_NE(defender->moveState->lock & MOVE_LOCK_LOCKED, 0u);
    EXPECT_NE(passer->moveState->current, &MoveDesc_PairPass) << "the passer far away plays no part";
    const CATCH_PARAMS* p = Mvs_GetCatchParams(receiver);
    // The parameters name the defender as passer, although the plan's passer is the teammate 600
    // cm away; the pair move treats the two locked actors as its two parts.
    EXPECT_EQ(p->passer, defender);
    EXPECT_EQ(p->side, 1) << "not mirrored";
    EXPECT_EQ(p->followUp, 0) << "only the first family follows up";
    // The clock reads 5.0, the ball flies for 1.0 s and the catch comes 0.5 s into the clip: 5.0 +
    // 1.0 - 0.5 = 5.5.
    EXPECT_FLOAT_EQ(p->clipStartTime, 5.5f);
    // Before the start time the clip waits (the contact graph plays on, or lets them go).
    Mvs_PairCatchAnimationOverFunction(receiver);
    EXPECT_EQ(p->clipStarted, 0);
    // More than a second late the clip never starts from the animation-over.
    Bumping();
    Mvs_StartCatch(receiver, Ball_GetGameBall(), &plan, &choice);
    // 1.1 s after the start time of 5.5, just past the one second allowed.
    GameplayClock_Set(6.6f);
    Mvs_PairCatchAnimationOverFunction(receiver);
    EXPECT_EQ(p->clipStarted, 0);
    // In time, from the pair catch both clips start together.
    GameplayClock_Set(5.0f);
    // The previous start took both out of the bump, so the contact is built again, with the clock
    // back at 5.0 to give the same start time of 5.5.
    Bumping();
    Mvs_StartCatch(receiver, Ball_GetGameBall(), &plan, &choice);
    ASSERT_EQ(receiver->moveState->current, &MoveDesc_PairCatch);
    // 0.1 s late, which is still in time.
    GameplayClock_Set(5.6f);
    Mvs_PairCatchAnimationOverFunction(receiver);
    ASSERT_EQ(p->clipStarted, 1);
    // Each actor plays his own entry of the set: the receiver the first, the defender the second.
    EXPECT_EQ(Playing(receiver), rClip);
    EXPECT_EQ(Playing(defender), dClip) << "one synchronized start for both";
    // The receiver leaving the catch ends the defender's part: he stands (or runs) free.
    Ball_AttachToPlayer(Ball_GetGameBall(), receiver);
    // Unlocked by hand so that the stand move can replace the pair catch in the middle of its
    // clip.
    receiver->moveState->lock = 0;
    Mvs_StartMove(receiver, &MoveDesc_Stand);
    ASSERT_NE(receiver->moveState->current, &MoveDesc_PairCatch);
    // The defender's own update is what runs here: with his partner no longer in the pair catch,
    // it leaves him in another move and without the lock.
    Mvs_PairPassUpdateFunction(defender);
    EXPECT_NE(defender->moveState->current, &MoveDesc_PairPass);
    EXPECT_EQ(defender->moveState->lock & MOVE_LOCK_LOCKED, 0u) << "free to play on";
}

// Runs the same catch twice, changing only the receiver's distance from his own basket: at 300 cm
// both go into the branch moves, at 200 cm neither does.
TEST_F(PairCatch, ACatchAndGoTakesTheDefenderAlongWithinTheShorterBasketLimit)
{
    CLIP_MEMORY goReceiver(ClipWriter_Write(ClipFixture_OneSecond()));
    CLIP_MEMORY goDefender(ClipWriter_Write(ClipFixture_OneSecond()));
    PAIR_SET go;
    const ANM_CLIP* goR = goReceiver.Loaded();
    const ANM_CLIP* goD = goDefender.Loaded();
    go.entries[0].clip = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(goR));
    go.entries[1] = ANM_CLIP_SET_ENTRY{static_cast<uint32_t>(reinterpret_cast<uintptr_t>(goD)), 0.0f, 80.0f, 32768};
    const ANM_CLIP* asClip = reinterpret_cast<const ANM_CLIP*>(go.Set());
    // Every sector row on both sides gets the same pair set, so the outcome does not depend on
    // which sector the desired heading falls into.
    for (int32_t r = 0; r < CATCH_SECTOR_ROWS; ++r)
        for (int32_t side = 0; side < 2; ++side) Mvs_SetCatchSectorClip(side, r, asClip, asClip);
    // A record without a controller stands in for the receiver's own, so that the test alone
    // decides his desired speed and heading. It lives on this function's stack, so the saved one
    // is put back at the end.
    CONTROL_RECORD control{};
    control.controllerIndex = -1;
    CONTROL_RECORD* saved = receiver->control;
    receiver->control = &control;
    PLAYER_GAME_RECORD* rating = Actor_GetGamePlayer(receiver);
    ASSERT_NE(rating, nullptr);
    rating->ratingCache[6] = 80;
    struct CASE {
        const char* what;
        float ownBasket;  // cm
        bool goes;
    } const cases[] = {{"300 cm from the own basket", 300.0f, true}, {"200 cm", 200.0f, false}};
    for (const CASE& c : cases) {
        Bumping();
        PASS_PLAN plan = Plan();
        ASSERT_EQ(Mvs_SetPairCatchFamily(&plan, receiver), 1);
        CATCH_CHOICE choice{};
        Mvs_ChooseCatchAnim(&choice, &plan);
        Mvs_StartCatch(receiver, Ball_GetGameBall(), &plan, &choice);
        ASSERT_EQ(receiver->moveState->current, &MoveDesc_PairCatch) << c.what;
        const float dir = static_cast<float>(Actor_GetAttackDirection(receiver));
        // His own basket lies at -dir * BASKET_Z, on the side he does not attack. Taking ownBasket
        // off the length puts him that many centimetres in front of it, whichever way his team
        // plays.
        receiver->motion->current.position = VECTOR4{0.0f, 0.0f, -dir * (BASKET_Z - c.ownBasket), 1.0f};
        Ball_AttachToPlayer(Ball_GetGameBall(), receiver);
        CATCH_PARAMS* p = Mvs_GetCatchParams(receiver);
        // Sets the catch as made and the clip as running, so the update can consider the branch at
        // once without the flight being played out.
        p->caught = 1;
        p->clipStarted = 1;
        // A clear wish to run, so that in the 200 cm case it is the distance that holds the branch
        // back.
        control.desiredSpeed = 0.8f;
        control.desiredHeading = 0;
        Mvs_PairCatchUpdateFunction(receiver);
        // Comparing with c.goes covers both cases: the branch must start in the first and must not
        // start in the second.
        EXPECT_EQ(receiver->moveState->current == &MoveDesc_PairBranch, c.goes) << c.what;
        EXPECT_EQ(defender->moveState->current == &MoveDesc_PairBranchPartner, c.goes) << c.what;
        if (c.goes) {
            EXPECT_EQ(Playing(receiver), goR) << c.what;
            EXPECT_EQ(Playing(defender), goD) << c.what;
        }
        // Brings both back to standing and unlocked, and clears their recent marks, so the second
        // case starts without traces of the first.
        for (COURT_ACTOR* a : {receiver, defender}) {
            a->moveState->lock = 0;
            Mvs_StartMove(a, &MoveDesc_Stand);
            Mvs_ClearRecentMark(a);
        }
        // The receiver was given the ball by hand, so it is let go before the next case starts
        // another catch with it.
        Ball_Release(Ball_GetGameBall(), 8);
    }
    receiver->control = saved;
}

}  // namespace
