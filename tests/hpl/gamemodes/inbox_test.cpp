/*
 * Posts messages to the franchise inbox and reads them back through its searches, counters and
 * text builders. Each user slot owns a ring of 100 messages with a next index and a count, and the
 * tests follow a message from the post into that ring and on to the wording shown for it. The
 * wording depends on the message's place in the ring, so most tests reset the inbox first to make
 * the places start at 0. Some tests read the stored franchise state directly to check the indices
 * behind the calls.
 */
#include <gtest/gtest.h>

#include "common/code/txt/stringres.h"
#include "hpl/code/gamemodes/inbox.h"
#include "tests/hpl/gamemodes/franchise_fixture.h"

namespace {

class InboxTest : public FranchiseTest {
protected:
    void SetUp() override
    {
        FranchiseTest::SetUp();
        StartWithUsers({0, 1});
    }
    static void PostInjury(const TEAM_RECORD* team, int32_t days)
    {
        // Each entry pairs the address of a value with the function that adds it. The days are
        // argument 3 of the stored message, which the ring tests use to tell one message from
        // another.
        const INBOX_ARG_ENTRY args[] = {{u"Max", Inbox_AddStringArg},
                                        {u"Power", Inbox_AddStringArg},
                                        {&kInjury, Inbox_AddTextIndexArg},
                                        {&days, Inbox_AddIntArg}};
        Inbox_Post(INBOX_TYPE_INJURED_TEAMSHORT, team, args, 4);
    }
    // Static because the static helper above puts its address into the argument table.
    static constexpr int32_t kInjury = 2;
};

TEST_F(InboxTest, TheHundredAndFirstMessageOverwritesTheFirst)
{
    Inbox_Reset();
    // The days double as the message's number, 0 to 100, so the value found in a place tells which
    // post wrote it.
    for (int32_t i = 0; i < 101; ++i) PostInjury(Team(0), i);
    const FRANCHISE_STATE* s = Franchise_GetState();
    EXPECT_EQ(Inbox_GetCount(Team(0)), 100);
    EXPECT_EQ(s->inboxNext[0], 1);
    EXPECT_EQ(s->inbox[0][0].args[3].value, 100) << "ring position 0 holds the 101st message";
    // Sender 0 matches messages of any sender: these all come from sender 3. The last argument is
    // how many matches to pass over, counted back from the newest.
    const int32_t newest = Inbox_FindBySender(Team(0), 0, 0);
    EXPECT_EQ(newest, 0) << "the newest is at next index - 1";
    EXPECT_EQ(Inbox_FindBySender(Team(0), 0, 1), 99) << "the walk back wraps below 0 to 99";
    EXPECT_EQ(Inbox_FindBySender(Team(0), 0, 100), INBOX_NOT_FOUND);
    // The overwritten message drops out of the unread count as well, which stays at the ring's
    // size.
    EXPECT_EQ(Inbox_CountUnread(), 100);
}

TEST_F(InboxTest, FindBySenderTellsPositionZeroFromNotFound)
{
    Inbox_Reset();
    PostInjury(Team(0), 3);  // sender 3
    // Place 0 is a valid answer, so a failed search needs a value of its own that callers must
    // compare against.
    EXPECT_EQ(Inbox_FindBySender(Team(0), 3, 0), 0);
    EXPECT_EQ(Inbox_FindBySender(Team(0), 2, 0), INBOX_NOT_FOUND);
    EXPECT_EQ(Inbox_FindBySender(Team(0), 3, 1), INBOX_NOT_FOUND);
    EXPECT_EQ(Inbox_CountBySender(Team(0), 3), 1);
    EXPECT_EQ(Inbox_CountBySender(Team(0), 1), 0);
}

TEST_F(InboxTest, ConsecutiveMessagesOfOneTypeRotateThroughThreeWordings)
{
    Inbox_Reset();
    for (int32_t i = 0; i < 3; ++i) PostInjury(Team(0), 5 + i);
    const uint32_t key = Hash_Narrow("INJURED_PLAYER_TEAMSHORT"), email = Hash_Narrow("email");
    const int32_t expected[3] = {0, 2, 1};
    for (int32_t position = 0; position < 3; ++position) {
        uint32_t id = 0;
        StringRes_PickText(&id, FRANCHISE_TEXT_PACKAGE_NAME, FRANCHISE_TABLE_EMAIL, email, key, expected[position]);
        // The picked body id comes with its lowest bit clear, so that bit is cleared in the
        // expected id too.
        EXPECT_EQ(Inbox_PickBodyTextId(Inbox_GetMessage(position), position), id & ~1u) << "ring position " << position;
    }
    TEXT_HANDLE body;
    Inbox_GetBodyText(&body, 0);
    const std::u16string text = Resolve(body);
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // test of the opening words.
    EXPECT_EQ(text.rfind(u"Max Power is out with a ", 0), 0u) << "the first wording, the names laid in";
    EXPECT_NE(text.find(u" for 5 days."), std::u16string::npos) << "and the days";
    TextHandle_Release(&body);
    TEXT_HANDLE subject;
    Inbox_GetSubjectText(&subject, 0);
    EXPECT_EQ(Resolve(subject), u"Power injured") << "the injury subject names the second name string";
    TextHandle_Release(&subject);
}

TEST_F(InboxTest, EachRingPositionShowsItsOwnWording)
{
    Inbox_Reset();
    for (int32_t i = 0; i < 3; ++i) PostInjury(Team(0), 5 + i);
    // Positions 0, 1 and 2 take wordings 0, 2 and 1.
    const std::u16string openings[3] = {u"", u"For your desk: ", u"Update: "};
    // The openings are listed by place, not by wording: place 1 shows wording 2, and place 2 shows
    // wording 1.
    for (int32_t position = 0; position < 3; ++position) {
        TEXT_HANDLE body;
        Inbox_GetBodyText(&body, position);
        const std::u16string text = Resolve(body);
        TextHandle_Release(&body);
        EXPECT_EQ(text.rfind(openings[position] + u"Max Power is out with a ", 0), 0u) << "position " << position;
    }
}

TEST_F(InboxTest, EveryMessageTypeHasThreeDifferentWordings)
{
    const uint32_t email = Hash_Narrow("email");
    for (int32_t type = 0; type < INBOX_TYPE_COUNT; ++type) {
        std::u16string texts[3];
        for (int32_t variant = 0; variant < 3; ++variant) {
            uint32_t id = 0;
            StringRes_PickText(&id, FRANCHISE_TEXT_PACKAGE_NAME, FRANCHISE_TABLE_EMAIL, email,
                               Hash_Narrow(Inbox_GetType(type)->key), variant);
            // The lookup is given the id with its lowest bit set, the opposite of the form the
            // body picker returns.
            texts[variant] = Lookup(id | 1u);
            // Checked for each wording by itself, so that a missing text is reported with its type
            // and number.
            EXPECT_NE(texts[variant], TEXT_NOT_FOUND) << "type " << type << ", wording " << variant;
        }
        EXPECT_NE(texts[0], texts[1]) << "type " << type;
        EXPECT_NE(texts[1], texts[2]) << "type " << type;
        EXPECT_NE(texts[0], texts[2]) << "type " << type;
    }
}

TEST_F(InboxTest, AMessageWithoutATeamReachesAllEightSlots)
{
    Inbox_Reset();
    Inbox_Post(INBOX_TYPE_UPCOMING_FREE_AGENTS, nullptr, nullptr, 0);
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
        EXPECT_EQ(Franchise_GetState()->inboxCount[slot], 1) << "slot " << slot << ", used or not";
        EXPECT_EQ(Franchise_GetState()->inbox[slot][0].type, INBOX_TYPE_UPCOMING_FREE_AGENTS);
    }
    Inbox_Post(INBOX_TYPE_UPCOMING_FREE_AGENTS, Team(3), nullptr, 0);
    EXPECT_EQ(Franchise_GetState()->inboxCount[0], 1) << "a computer team's message goes nowhere";
}

TEST_F(InboxTest, OutsideTheFranchiseNothingIsPosted)
{
    Inbox_Reset();
    GameMode_SetType(LEAGUE_MODE_TOURNAMENT);
    PostInjury(Team(0), 4);
    EXPECT_EQ(Inbox_GetCount(Team(0)), 0);
}

TEST_F(InboxTest, StoredIndicesOutsideTheRingAreHeldInside)
{
    FRANCHISE_STATE* s = Franchise_GetState();
    // 250 is held at 99, the message goes there, and the next index wraps from 99 to 0. The count
    // of 4000 comes down to 100.
    s->inboxNext[0] = 250;
    s->inboxCount[0] = 4000;
    PostInjury(Team(0), 9);
    EXPECT_EQ(s->inboxCount[0], 100);
    EXPECT_EQ(s->inboxNext[0], 0) << "the index was held at 99, the message written there";
    EXPECT_EQ(s->inbox[0][99].args[3].value, 9);
    // The other end of the range: with both numbers negative the inbox must read as empty, and the
    // search must not start from a negative place.
    s->inboxNext[1] = -7;
    s->inboxCount[1] = -3;
    EXPECT_EQ(Inbox_GetCount(Team(1)), 0);
    Franchise_SetActiveTeam(Team(1));
    EXPECT_EQ(Inbox_FindBySender(Team(1), 0, 0), INBOX_NOT_FOUND);
    EXPECT_EQ(Inbox_GetMessage(100), nullptr);
}

}  // namespace
