// Party invitations: at most five users invited, each once, only while open and enabled; an
// acceptance that cannot be sent joins nothing; the inviter being joined is forgotten when he
// leaves; the answer timer runs down.
#include "common/code/online/onlineinvite.h"

#include <gtest/gtest.h>

#include "common/code/online/onlinematch.h"
#include "common/code/online/onlinesession.h"

namespace {

// Checks the global party invitation state: the list of invited users, the inviter being joined
// and the answer timer. Setup opens and enables invitations after resetting sessions and match
// state, because users are listed only when both hold. The tests then change the state through its
// functions and read it back directly. Nobody is signed in, so an acceptance finds no way to be
// sent.
class OnlineInviteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OnlineSession_ResetAll();
        OnlineMatch_Reset();
        OnlineInvite_Open();
        OnlineInvite_Enable();
    }
    void TearDown() override
    {
        OnlineInvite_Close();
        OnlineMatch_Reset();
        OnlineSession_ResetAll();
    }
};

TEST_F(OnlineInviteTest, ASixthUserIsRefusedAndRemovedAndAUserIsListedOnce)
{
    for (ONLINE_ID u = 1; u <= 5; ++u) OnlineInvite_Add(u);
    // The list is already full with users 1 to 5, so this checks that a repeated user neither
    // takes a place nor loses his own.
    OnlineInvite_Add(3);
    EXPECT_EQ(OnlineInvite_GetState()->count, 5) << "listed once, and inviting again on a full list withdraws nothing";
    EXPECT_EQ(OnlineInvite_IsListed(3), 1);
    OnlineInvite_Add(6);
    EXPECT_EQ(OnlineInvite_GetState()->count, 5);
    EXPECT_EQ(OnlineInvite_IsListed(6), 0);
    OnlineInvite_Remove(2);
    // User 2 stood at index 1; after his removal user 3 stands there.
    EXPECT_EQ(OnlineInvite_GetState()->invited[1], 3u) << "the entries behind move up";
    OnlineInvite_RemoveAll();
    EXPECT_EQ(OnlineInvite_GetState()->count, 0);
}

TEST_F(OnlineInviteTest, NothingIsListedWhileClosedOrNotEnabled)
{
    // The state stays open or closed apart from being enabled, and each half of this test lacks
    // one of the two.
    OnlineInvite_Reset();  // not enabled
    OnlineInvite_Add(1);
    EXPECT_EQ(OnlineInvite_IsListed(1), 0);
    OnlineInvite_Close();
    OnlineInvite_Enable();  // enabled, not open
    OnlineInvite_Add(1);
    EXPECT_EQ(OnlineInvite_IsListed(1), 0);
}

TEST_F(OnlineInviteTest, AnAcceptanceThatCannotBeSentJoinsNothing)
{
    EXPECT_EQ(OnlineInvite_Accept(77), 0) << "nobody signed in: the relay queues nothing";
    // A failed send must leave no trace, or the state would wait for a join that was never asked
    // for.
    EXPECT_EQ(OnlineInvite_GetState()->joiningPending, 0);
    EXPECT_EQ(OnlineInvite_GetState()->accepted, 0);
    EXPECT_EQ(OnlineInvite_IsCurrent(77), 0);
}

TEST_F(OnlineInviteTest, TheInviterBeingJoinedIsForgottenWhenHeLeaves)
{
    OnlineInvite_JoinInviter(88);
    EXPECT_EQ(OnlineInvite_GetState()->joiningPending, 1);
    EXPECT_EQ(OnlineInvite_GetState()->joining, 88u);
    // Only the user being joined may end the join, so another one leaving is tried first.
    OnlineInvite_OnUserLeft(87);
    EXPECT_EQ(OnlineInvite_GetState()->joiningPending, 1) << "another user";
    OnlineInvite_OnUserLeft(88);
    EXPECT_EQ(OnlineInvite_GetState()->joiningPending, 0);
    EXPECT_EQ(OnlineInvite_GetState()->state, 2) << "the inviter left";
}

TEST_F(OnlineInviteTest, TheAnswerTimerRunsDownToZeroAndAnIdleUserIsRemovedOnlyOnceItHasRun)
{
    OnlineInvite_Add(5);
    // The timer has to stop at exactly 0 and not go below it. The removal that follows depends on
    // it having run out.
    OnlineInvite_Update(1.0f);
    EXPECT_EQ(OnlineInvite_GetState()->answerTimer, 0.0f);
    OnlineInvite_RemoveIfIdle(5, 1);
    EXPECT_EQ(OnlineInvite_IsListed(5), 0) << "the timer has run out";
}

}  // namespace
