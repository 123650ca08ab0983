// The store of received challenges: at most five, one a sender (a second from the same sender
// replaces the first in place), none while not accepting or not enabled or for a record marked
// declined; removal closes up the list; the taken challenge's sender withdrawing is noted; and
// the answer word through store, accept and the sender's answers.
#include "common/code/online/onlinechallenges.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/code/online/onlinematch.h"

namespace {

// Fills the global store of received challenges with records made here and checks which are taken,
// where they land and how removal moves them. A record is raw bytes with a sender, a declined word
// and one free mark byte, by which a test recognises an entry later. The store takes a record only
// while it is both accepting and enabled. The last test follows a single stored challenge, whose
// answer word is kept apart from the list's count.
ONLINE_CHALLENGE_RECORD Record(ONLINE_ID sender, uint8_t mark = 0, uint32_t declined = 0)
{
    ONLINE_CHALLENGE_RECORD r = {};
    std::memcpy(r.bytes + ONLINE_CHALLENGE_SENDER, &sender, sizeof sender);
    r.bytes[ONLINE_CHALLENGE_BYTES] = mark;
    std::memcpy(r.bytes + ONLINE_CHALLENGE_DECLINED, &declined, sizeof declined);
    return r;
}

class OnlineChallengesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset has to come first, because it also clears the enabling word.
        OnlineChallenges_Reset(1);
        OnlineChallenges_SetEnabled(1);
    }
    void TearDown() override
    {
        OnlineChallenges_Reset(0);
        OnlineMatch_Reset();
    }
};

TEST_F(OnlineChallengesTest, ASixthChallengeIsRefusedAndOneFromAListedSenderReplacesItsEntryInPlace)
{
    for (ONLINE_ID s = 1; s <= 5; ++s) {
        const ONLINE_CHALLENGE_RECORD r = Record(s);
        EXPECT_EQ(OnlineChallenges_Add(&r), 1) << s;
    }
    const ONLINE_CHALLENGE_RECORD sixth = Record(6);
    EXPECT_EQ(OnlineChallenges_Add(&sixth), 0);
    EXPECT_EQ(OnlineChallenges_GetCount(), 5);
    EXPECT_EQ(OnlineChallenges_Contains(6), 0);
    // The mark 0x77 tells the new record from the old one of the same sender. Sender 3 was added
    // third, so its entry is at index 2.
    const ONLINE_CHALLENGE_RECORD again = Record(3, 0x77);
    EXPECT_EQ(OnlineChallenges_Add(&again), 1) << "a listed sender is room enough";
    EXPECT_EQ(OnlineChallenges_GetCount(), 5);
    EXPECT_EQ(OnlineChallenges_Get(2)->bytes[ONLINE_CHALLENGE_BYTES], 0x77) << "in its old place";
}

TEST_F(OnlineChallengesTest, NoneIsTakenWhileNotAcceptingOrNotEnabledOrForARecordMarkedDeclined)
{
    // The store is accepting and enabled here, so the declined word is the only ground for
    // refusal.
    const ONLINE_CHALLENGE_RECORD marked = Record(9, 0, 1);
    EXPECT_EQ(OnlineChallenges_Add(&marked), 0);
    const ONLINE_CHALLENGE_RECORD r = Record(9);
    OnlineChallenges_SetEnabled(0);
    EXPECT_EQ(OnlineChallenges_Add(&r), 0);
    OnlineChallenges_SetEnabled(1);
    OnlineChallenges_Reset(0);
    // Enabled again after the reset, so that not accepting is the only ground left.
    OnlineChallenges_SetEnabled(1);
    EXPECT_EQ(OnlineChallenges_Add(&r), 0) << "not accepting";
    OnlineChallenges_Reset(1);
    EXPECT_EQ(OnlineChallenges_Add(&r), 0) << "a reset clears the enabling word";
    EXPECT_EQ(OnlineChallenges_GetCount(), 0);
}

TEST_F(OnlineChallengesTest, TheTakenSenderWithdrawingIsNotedAndTheListClosesUp)
{
    for (ONLINE_ID s = 1; s <= 3; ++s) {
        // The mark repeats the sender, so an entry can be told by its contents after the list has
        // moved.
        const ONLINE_CHALLENGE_RECORD r = Record(s, static_cast<uint8_t>(s));
        OnlineChallenges_Add(&r);
    }
    EXPECT_EQ(OnlineChallenges_Take(5), 0) << "no such entry";
    // Index 1 is sender 2. Removing sender 1 moves it to index 0, and the taken index has to
    // follow, or it would point at sender 3.
    ASSERT_EQ(OnlineChallenges_Take(1), 1);
    EXPECT_EQ(OnlineChallenges_GetTakenSender(), 2u);
    EXPECT_EQ(OnlineChallenges_GetMatchRecord()->bytes[ONLINE_CHALLENGE_BYTES], 2) << "the match record is the taken entry";
    OnlineChallenges_RemoveSender(1);
    EXPECT_EQ(OnlineChallenges_WasWithdrawn(), 0) << "another sender";
    EXPECT_EQ(OnlineChallenges_GetTakenIndex(), 0) << "the taken entry moved down with the list";
    OnlineChallenges_RemoveSender(2);
    EXPECT_EQ(OnlineChallenges_WasWithdrawn(), 1);
    EXPECT_EQ(OnlineChallenges_GetTakenSender(), 0u);
    ASSERT_EQ(OnlineChallenges_GetCount(), 1);
    EXPECT_EQ(OnlineChallenges_Get(0)->bytes[ONLINE_CHALLENGE_BYTES], 3);
    OnlineChallenges_DeclineAll();
    EXPECT_EQ(OnlineChallenges_GetCount(), 0);
}

TEST_F(OnlineChallengesTest, TheAnswerWordFollowsTheStoredChallenge)
{
    const ONLINE_CHALLENGE_RECORD r = Record(7);
    OnlineChallenge_Store(&r, 7);
    // The word is -1 while no answer has come. The sender's answer then sets it to the value sent,
    // and a cancel or a failed accept sets it to 0.
    EXPECT_EQ(OnlineChallenge_GetAnswerWord(), -1);
    OnlineChallenge_OnAnswered(8, 4);
    EXPECT_EQ(OnlineChallenge_GetAnswerWord(), -1) << "only the stored challenge's sender answers it";
    OnlineChallenge_OnAnswered(7, 4);
    EXPECT_EQ(OnlineChallenge_GetAnswerWord(), 4);
    // Stored anew before each further step, so that the earlier answer does not stand in for the
    // next one.
    OnlineChallenge_Store(&r, 7);
    OnlineChallenge_OnCancelled(7);
    EXPECT_EQ(OnlineChallenge_GetAnswerWord(), 0);
    OnlineChallenge_Store(&r, 7);
    EXPECT_EQ(OnlineChallenge_Accept(), 0) << "the record names no game of the challenger's";
    EXPECT_EQ(OnlineChallenge_GetAnswerWord(), 0);
    // The fixture left the store accepting and enabled and nothing has been added to the list, so
    // only the accept explains the refusal.
    const ONLINE_CHALLENGE_RECORD more = Record(9);
    EXPECT_EQ(OnlineChallenges_Add(&more), 0) << "after an accept the store takes no more";
}

}  // namespace
