// The offence's spot calls on the headless game: the coach's call for one player, the spread of
// the attackers around a holder or a flashing post player, the play-call test for a user's
// holder, and the post flash's own test.
#include "basketball/code/ai/spotcalls.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/setpiece.h"

#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/offdecide.h"
#include "basketball/code/floorspot.h"
#include "tests/basketball/ai/offence_actions_fixture.h"

namespace {

// Reads the result of a call back from the actor's behaviours, so a test can compare spot numbers
// instead of coordinates.
class SpotCalls : public OffenceActions {
protected:
    // The spot the move-to-spot on top of the player runs to, -1 without one.
    static int32_t SpotOf(COURT_ACTOR* a)
    {
        VECTOR4 t{};
        // A return of 0 means no move-to-spot is on top. Otherwise the target point is turned back
        // into the index of the nearest spot, with all spots as candidates.
        if (Bhv_GetMoveToSpotTarget(a, &t) == 0) return -1;
        return FloorSpot_FindNearestToPoint(&t, FLOOR_SPOT_ALL);
    }
};

TEST_F(SpotCalls, APlayerOnHisNearestFreeSpotIsSentToAnotherPerimeterSpot)
{
    Place(holder, 0.0f, 900.0f);
    // His nearest free spot once the holder has claimed his own.
    FLOOR_SPOT_SET set;
    FloorSpot_Reset(&set);
    // The holder claims first so that his spot is gone from freeSpots when the mate's nearest is
    // looked up; otherwise both could be given the same one.
    FloorSpot_Assign(&set, holder, FloorSpot_FindNearest(holder, set.freeSpots & FLOOR_SPOT_START), 0);
    Place(mate, 600.0f, 850.0f);
    int32_t nearest = 0;
    ASSERT_TRUE(FloorSpot_FindNearestForPlayer(mate, &nearest, set.freeSpots, 0));
    VECTOR4 p{};
    Court_GetSpot(&p, nearest);
    Motion_PlaceActor(mate, 0, p.x, p.z);
    Off_CallPlayerToSpot(holder, mate, OFF_CALL_SPOT);
    const int32_t to = SpotOf(mate);
    // This has to stop the test on -1, because the shift by the spot number below is undefined for
    // a negative count.
    ASSERT_GE(to, 0) << "he runs to a spot";
    EXPECT_NE(to, nearest) << "not the one he stands on";
    EXPECT_NE(FLOOR_SPOT_PERIMETER & (1u << to), 0u) << "a perimeter spot";
}

TEST_F(SpotCalls, SetPieceCallsStartTheirPieceOnlyWithMoreThanOnePlayerASide)
{
    const struct {
        int32_t call;
        intptr_t code;
    } calls[] = {{OFF_CALL_SET_PIECE_3, 3}, {OFF_CALL_SET_PIECE_4, 4}, {OFF_CALL_SET_PIECE_1, 1}};
    for (const auto& c : calls) {
        StandIn_ClearLog();
        // A nonzero play id makes the clearing visible, and the reset keeps one call's set piece
        // from showing up in the next round.
        TeamPlay_GetBlock(home)->playId = 7;
        SetPiece_Reset();
        Off_CallPlayerToSpot(holder, mate, c.call);
        EXPECT_EQ(TeamPlay_GetBlock(home)->playId, 0) << "the pending play goes";
        if (c.code > 2) {
            EXPECT_EQ(SetPiece_GetRecord()->active, 0) << "the team has no piece of code " << c.code;
        }
    }
    // Codes 3 and 4 have no piece for this team, while -1 and 99 are no piece codes; all four are
    // refused with 0.
    for (int32_t code : {3, 4, -1, 99}) EXPECT_EQ(SetPiece_StartByCode(code, mate, 0), 0) << code;
    EXPECT_EQ(SetPiece_StartByCode(0, mate, 0), 0) << "piece 0's requirement never holds";
    GameSettings_GetRecord()->playersPerSide = 1;
    // Resetting after the side size changes means that an active piece seen below could only come
    // from the call being tested.
    SetPiece_Reset();
    StandIn_ClearLog();
    Off_CallPlayerToSpot(holder, mate, OFF_CALL_SET_PIECE_1);
    EXPECT_EQ(SetPiece_GetRecord()->active, 0) << "one a side: no set piece";
    GameSettings_GetRecord()->playersPerSide = 5;
    StandIn_ClearLog();
    // OFF_CALLS and -1 lie just past the two ends of the valid calls. The record is still inactive
    // from the reset above, so it must simply stay that way.
    Off_CallPlayerToSpot(holder, mate, OFF_CALLS);
    Off_CallPlayerToSpot(holder, mate, -1);
    EXPECT_EQ(SetPiece_GetRecord()->active, 0) << "a call outside 0-5 does nothing";
}

TEST_F(SpotCalls, TheSpreadGivesTheFlasherAPostSpotAndSendsTheOthers)
{
    Place(holder, 0.0f, 800.0f);
    Place(mate, 300.0f, 1000.0f);
    Off_SpreadAroundHolder(mate);
    EXPECT_EQ(SpotOf(mate), -1) << "the flasher keeps his own way to the post";
    int32_t sent = 0;
    uint32_t taken = 0;
    for (COURT_ACTOR* a = home->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
        if (a == mate) continue;
        const int32_t s = SpotOf(a);
        if (s < 0) continue;
        ++sent;
        // Each spot is one bit in the mask. If spots 3 and 7 are taken the mask is 0x88, and a
        // second attacker sent to 7 would find his bit already set.
        EXPECT_EQ(taken & (1u << s), 0u) << "one attacker a spot";
        taken |= 1u << s;
    }
    EXPECT_EQ(sent, 4) << "every other attacker, the holder too, gets a spot";
}

TEST_F(SpotCalls, APlayCallNeedsAComputerHolderOrAGuardShortOfTheArc)
{
    TEAM_PLAY_STATE* b = TeamPlay_GetBlock(home);
    COURT_ACTOR* guard = TeamAI_FindPlayerById(home, 1);
    COURT_ACTOR* forward = TeamAI_FindPlayerById(home, 3);
    // Rows vary one condition at a time. A clear flag or a computer holder allows the call even
    // for the forward at 1200; a user's forward is refused at 0 and at 1200; a user's guard is
    // allowed at 670 and refused at 671, which brackets the limit.
    const struct {
        bool userFlag;
        COURT_ACTOR* holder;
        bool user;
        float z;
        int32_t allowed;
    } cases[] = {
        {false, forward, true, 1200.0f, 1}, {true, forward, false, 1200.0f, 1}, {true, forward, true, 0.0f, 0},
        {true, forward, true, 1200.0f, 0},  {true, guard, true, 670.0f, 1},     {true, guard, true, 671.0f, 0},
    };
    for (const auto& c : cases) {
        // Only bit 0 is set or cleared, so the other team flags pass unchanged from row to row.
        b->flags = c.userFlag ? (b->flags | 0x1u) : (b->flags & ~0x1u);
        Ball_AttachToPlayer(Ball_GetGameBall(), c.holder);
        Place(c.holder, 0.0f, c.z);
        c.holder->control->controllerIndex = c.user ? 0 : -1;
        c.holder->control->mode = 0;
        EXPECT_EQ(Off_IsPlayCallAllowed(), c.allowed) << Actor_GetTeamNumber(c.holder) << " at " << c.z;
        // Handing the holder back to the computer matters because guard and forward are reused by
        // later rows.
        c.holder->control->controllerIndex = -1;
    }
}

TEST_F(SpotCalls, APostFlashNeedsARunningPlayTimeAPostedPlayerAndHisSide)
{
    COURT_ACTOR* big = TeamAI_FindPlayerById(home, 5);
    Place(holder, 500.0f, 700.0f);
    Place(big, -300.0f, 650.0f);
    TeamPlay_GetBlock(home)->state = TEAM_STATE_HOLD;
    EXPECT_EQ(Off_CanEnterPost(big, holder), 0) << "only inside a running play";
    TeamPlay_GetBlock(home)->state = TEAM_STATE_RUN_PLAY;
    // The x values 500 and -300 have opposite signs, so the two stand on different sides of the
    // court. Moving the big man to 300 below removes that reason and leaves his posture.
    EXPECT_EQ(Off_CanEnterPost(big, holder), 0) << "across the middle from a holder well to one side";
    Place(big, 300.0f, 650.0f);
    EXPECT_EQ(Off_CanEnterPost(big, holder), 0) << "not posted up";
    Game_GetState()->shotClock.time = 4.9f;
    EXPECT_EQ(Off_CanEnterPost(big, holder), 0) << "under 5 s of possession";
    EXPECT_EQ(Off_DecideWithoutBall(big), 0);
}

}  // namespace
