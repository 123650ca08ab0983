// The team club, relayed messages and the ticker's feeds against the loopback service, and their
// replies when they break their bounds.
#include "common/code/onlineclient/onlineclub.h"

#include <vector>

#include "common/code/onlineclient/onlinefeeds.h"
#include "tests/common/onlineclient/loopback_service.h"

namespace {

using loopback::RunFor;

// Callbacks tally here instead of asserting, so a test checks the totals once the replies are in.
// A call with code 0 and data is an entry: it raises calls alone, so entries are calls less errors
// less ends.
struct HEARD {
    int32_t calls = 0, ends = 0, errors = 0;
    std::vector<std::u16string> texts;
    std::vector<uint32_t> words;
};
HEARD g_heard;

// The code is looked at first, so a failure that brings no data counts as an error and not as an
// end.
void Count(int32_t code, void* data)
{
    ++g_heard.calls;
    if (code != 0) ++g_heard.errors;
    else if (data == nullptr) ++g_heard.ends;
}


class OnlineClubTest : public loopback::ServiceTest<> {
protected:
    void SetUp() override
    {
        // The base fixture goes first. The tally is a global that outlives a test, so it is reset
        // here or one test's calls would leak into the next.
        ServiceTest::SetUp();
        g_heard = HEARD{};
    }
};

TEST_F(OnlineClubTest, TheClubIsEnteredListedPagedAndLookedUp)
{
    ASSERT_TRUE(loopback::SignIn());
    ASSERT_EQ(OnlineClub_Enter(42, u"hello", 0, nullptr, Count), 1);
    EXPECT_EQ(OnlineClub_GetRemembered(), 42u);
    ASSERT_TRUE(RunFor(5.0f, [] { return g_heard.calls > 0; }));
    EXPECT_EQ(g_heard.ends, 1) << "(0, none): entered";

    // Entering already counted one end; without this reset the wait for the list below would be
    // over at once.
    g_heard = HEARD{};
    const ONLINE_CALLBACK receivers[ONLINE_CLUB_RECEIVERS] = {Count, Count, Count};
    ASSERT_EQ(OnlineClub_RequestList(0, [](int32_t code, void* data) {
        Count(code, data);
        if (code == 0 && data != nullptr) g_heard.texts.push_back(static_cast<const ONLINE_CLUB_ENTRY*>(data)->name);
    }, receivers), 1);
    ASSERT_TRUE(RunFor(5.0f, [] { return g_heard.ends > 0; }));
    EXPECT_EQ(g_heard.texts, (std::vector<std::u16string>{u"Player 1", u"Player 2"}));

    // Static because a lambda that captures nothing converts to a plain callback pointer, and such
    // a lambda can reach statics and globals but no locals.
    static bool flagged = false;
    ASSERT_EQ(OnlineClub_RequestPage(0, [](int32_t code, void* data) {
        if (code == 0 && data != nullptr) flagged = OnlineClub_IsFlagSet(static_cast<const ONLINE_CLUB_PAGE*>(data)) != 0;
    }), 1);
    static const ONLINE_CLUB_PAGE* found = nullptr;
    ASSERT_EQ(OnlineClub_Lookup(u"Loopback Club", 0, [](int32_t code, void* data) {
        found = code == 0 ? static_cast<const ONLINE_CLUB_PAGE*>(data) : nullptr;
        // The pushed word marks that the answer came, so the wait below also ends when the lookup
        // fails and found stays null.
        ++g_heard.words.emplace_back(0);
    }), 1);
    // Only the lookup is waited for, so checking flagged afterwards counts on the page's reply,
    // asked for first, being handled first. The found pointer is read after its callback returned
    // and so needs the record to outlast the call.
    ASSERT_TRUE(RunFor(5.0f, [] { return !g_heard.words.empty(); }));
    EXPECT_TRUE(flagged);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(std::u16string(found->title), u"Loopback Club");
    EXPECT_EQ(found->length, 3);

    // The service tells the receivers of an entry that left; leaving forgets them.
    g_heard = HEARD{};
    // This reply is built by hand and passed straight to the handler, so its effect shows without
    // a wait. Three receivers were registered, yet one event makes one call.
    loopback::REPLY left;
    left.U32(1).U64(1002);
    left.To(OnlineClub_OnMessage, ONLINE_CLUB_SERVICE, ONLINE_CLUB_MSG_EVENT);
    EXPECT_EQ(g_heard.calls, 1);
    ASSERT_EQ(OnlineClub_Leave(nullptr), 1);
    EXPECT_EQ(OnlineClub_GetRemembered(), 0u);
    left.To(OnlineClub_OnMessage, ONLINE_CLUB_SERVICE, ONLINE_CLUB_MSG_EVENT);
    EXPECT_EQ(g_heard.calls, 1) << "no receiver after leaving";
}

TEST_F(OnlineClubTest, ClubRepliesPastTheirRoomAreDroppedAndCounted)
{
    ASSERT_TRUE(loopback::SignIn());
    // Drops are compared with this starting value because the fixture does not reset the counter,
    // and earlier tests may have raised it.
    const uint32_t before = OnlineClub_GetDropCount();
    ASSERT_EQ(OnlineClub_RequestPage(0, Count), 1);
    loopback::REPLY page;  // three entries: data of 2,049 bytes, a title of 33 units, and one that fits
    page.U32(3);
    // All 2,049 bytes are really present, so the reader has to step over them to find the next
    // entry. If it stopped at the limit, the third entry would be read from the wrong place.
    page.U32(0).U32(0).U32(0).U32(0).Wide(u"a").Wide(u"b").U16(0).U16(0).U16(2049).Bytes(2049, 7);
    page.U32(0).U32(0).U32(0).U32(0).Wide(std::u16string(33, u't')).Wide(u"b").U16(0).U16(0).U16(0);
    // This entry sits on the accepted side of the limits: 2,048 bytes of data pass where 2,049 did
    // not.
    page.U32(0).U32(8).U32(0).U32(0).Wide(u"fits").Wide(std::u16string(254, u'x')).U16(0).U16(0).U16(2048).Bytes(2048, 1);
    page.To(OnlineClub_OnMessage, ONLINE_CLUB_SERVICE, ONLINE_CLUB_MSG_PAGE);
    EXPECT_EQ(g_heard.calls, 2) << "the entry that fits and the end";
    EXPECT_EQ(g_heard.ends, 1);
    EXPECT_EQ(OnlineClub_GetDropCount(), before + 2);

    // A list of members names of 21 units is dropped; a cut list fails.
    g_heard = HEARD{};
    ASSERT_EQ(OnlineClub_RequestList(0, Count, nullptr), 1);
    loopback::REPLY list;
    // The name has 20 characters, 21 units with its closing zero. The second entry announces five
    // bytes and the reply ends there.
    list.U32(2).U64(1).Wide(std::u16string(20, u'n')).U32(0).U32(0).U16(0).U64(2).Wide(u"ok").U32(0).U32(0).U16(5);
    list.To(OnlineClub_OnMessage, ONLINE_CLUB_SERVICE, ONLINE_CLUB_MSG_LIST);
    EXPECT_EQ(g_heard.errors, 1) << "the second entry's five bytes never came";
    EXPECT_EQ(g_heard.calls, 1);
    // The page accounts for two drops and this list for two more, the long name and the cut entry.
    // The dropped name makes no callback of its own, which is why calls stays at one.
    EXPECT_EQ(OnlineClub_GetDropCount(), before + 4);
}

TEST_F(OnlineClubTest, ARelayedMessageComesBackByEitherServiceWithItsPayload)
{
    ASSERT_TRUE(loopback::SignIn());
    static std::vector<ONLINE_RELAY_RECORD> got;
    got.clear();
    // The record is copied, so the checks after the wait do not depend on how long the relay keeps
    // it.
    OnlineRelay_SetReceiver([](int32_t, void* data) { got.push_back(*static_cast<const ONLINE_RELAY_RECORD*>(data)); });
    const ONLINE_ID to[1] = {1002};
    // The first argument picks the service and comes back as via: 0 for this message, 1 for the
    // next.
    ASSERT_EQ(OnlineRelay_Send(0, 5, 77, 1, to, 3, "hey"), 1);
    ASSERT_EQ(OnlineRelay_Send(1, 6, 78, 1, to, 2, "yo"), 1);
    ASSERT_TRUE(RunFor(5.0f, [] { return got.size() == 2; }));
    EXPECT_EQ(got[0].via, 0);
    EXPECT_EQ(got[0].kind, 5u);
    EXPECT_EQ(got[0].value, 77u);
    EXPECT_EQ(got[0].length, 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(got[0].payload), 3), "hey");
    EXPECT_EQ(got[1].via, 1);
    EXPECT_EQ(std::u16string(got[1].senderName).rfind(u"Player ", 0), 0u);

    // A payload past 8,191 bytes arrives without it.
    loopback::REPLY big;
    big.U32(1).U64(1001).Wide(u"Player 1").U32(9).U16(8192).Bytes(8192, 3);
    // The relay handler takes the service's index as a second argument, so a small lambda fits it
    // to the one-argument form used for the other handlers.
    big.To([](const ONLINE_MESSAGE* m) { OnlineRelay_OnMessage(m, 0); }, ONLINE_CLUB_SERVICE, ONLINE_CLUB_MSG_RELAY);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2].length, 0);
    EXPECT_EQ(got[2].payload[0], 0);
}

TEST_F(OnlineClubTest, FeedsAndTickerItemsAreBoundedAndCarryTheirGroups)
{
    ASSERT_TRUE(loopback::SignIn());
    const uint32_t before = OnlineFeeds_GetDropCount();
    const uint32_t ids[2] = {4, 5};
    ASSERT_EQ(OnlineFeed_RequestNews(2, ids, 3, 0, [](int32_t code, void* data) {
        Count(code, data);
        if (code == 0 && data != nullptr) {
            g_heard.words.push_back(static_cast<const ONLINE_FEED_ENTRY*>(data)->group);
            g_heard.texts.push_back(static_cast<const ONLINE_FEED_ENTRY*>(data)->text);
        }
    }), 1);
    loopback::REPLY news;  // two groups: the second's first text is past its room
    news.U32(2);
    // Group 10 holds one entry and group 20 holds two. The 300-character text is dropped alone:
    // "third" still arrives under group 20, giving groups 10, 20 and one drop.
    news.U32(10).U32(1).U32(0).U32(0x1C0207D8).U32(0x1C0207D8).U32(0x0C).Narrow("first");
    news.U32(20).U32(2).U32(0).U32(0x1C0207D8).U32(0x1C0207D8).U32(0x0C).Narrow(std::string(300, 'x'));
    news.U32(0).U32(0x1C0207D8).U32(0x1C0207D8).U32(0x0C).Narrow("third");
    news.To(OnlineFeeds_OnMessage, ONLINE_FEED_SERVICE, ONLINE_FEED_NEWS);
    EXPECT_EQ(g_heard.words, (std::vector<uint32_t>{10, 20}));
    EXPECT_EQ(g_heard.texts, (std::vector<std::u16string>{u"first", u"third"}));
    EXPECT_EQ(g_heard.ends, 1);
    EXPECT_EQ(OnlineFeeds_GetDropCount(), before + 1);

    // The value list's callback stays set for the next reply.
    g_heard = HEARD{};
    const ONLINE_VALUE_QUERY query = {1, 2, 3, 4};
    ASSERT_EQ(OnlineValues_Request(1, &query, Count), 1);
    loopback::REPLY values;
    values.U16(1).U8(3).U8(4).U32(2).U32(1);
    values.To(OnlineFeeds_OnMessage, ONLINE_VALUES_SERVICE, ONLINE_VALUES_REQUEST);
    values.To(OnlineFeeds_OnMessage, ONLINE_VALUES_SERVICE, ONLINE_VALUES_REQUEST);
    // One reply makes two calls, so the same reply given twice makes four. A callback cleared
    // after the first would leave the count at two.
    EXPECT_EQ(g_heard.calls, 4);

    // A grouped list keeps eight items a group.
    static uint32_t items = 0;
    ASSERT_EQ(OnlineFeed_RequestGroups(0, 0, 0, [](int32_t code, void* data) {
        if (code == 0 && data != nullptr) items = static_cast<const ONLINE_FEED_GROUP*>(data)->count;
    }), 1);
    loopback::REPLY groups;
    groups.U32(1).Narrow("a").Narrow("b").U32(10);
    // Ten items of three texts each are sent; eight are kept and the other two show up as drops.
    for (int32_t i = 0; i < 10; ++i) groups.Narrow("x").Narrow("y").Narrow("z");
    const uint32_t held = OnlineFeeds_GetDropCount();
    groups.To(OnlineFeeds_OnMessage, ONLINE_FEED_SERVICE, ONLINE_FEED_GROUPS);
    EXPECT_EQ(items, 8u);
    EXPECT_EQ(OnlineFeeds_GetDropCount(), held + 2);
}

TEST_F(OnlineClubTest, RequestsWhileNotSignedInCallBackMinusOneAndAnswer0)
{
    // Setting the client up afresh with no sign-in after it gives the signed-out state this test
    // needs.
    OnlineClient_Init();
    EXPECT_EQ(OnlineClub_Enter(1, u"x", 0, nullptr, Count), 0);
    EXPECT_EQ(OnlineClub_RequestPage(0, Count), 0);
    EXPECT_EQ(OnlineFeed_RequestDetail(1, Count), 0);
    EXPECT_EQ(OnlineTicker_RequestLiveItems(Count, 1), 0);
    // The four requests above that take a callback report one error each. The three below take
    // none and can only answer 0.
    EXPECT_EQ(g_heard.errors, 4);
    EXPECT_EQ(OnlineRelay_Send(0, 1, 1, 0, nullptr, 0, nullptr), 0);
    EXPECT_EQ(OnlineClub_Publish(3, "abc"), 0);
    EXPECT_EQ(OnlineValues_Send(0, nullptr), 0);
}

}  // namespace
