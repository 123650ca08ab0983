// The online ticker: items admitted under subscribed topics only, replaced in place by their key,
// the oldest evicted when the pool of 100 is full, iterators that walk what their masks admit
// (five at most), and the subscriptions and live items the loopback service sends.
#include "common/code/online/onlineticker.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/code/onlineclient/onlinefeeds.h"
#include "tests/common/onlineclient/loopback_service.h"

namespace {

using loopback::RunFor;

// Builds an item dated in February 2008, so that day and hour alone decide which is older. The
// topic stays 0 because AddItem receives it separately and fills it in. The text is cut to one
// unit less than the array, and since copy adds no terminator, the zeroed entry supplies it.
TICKER_ENTRY Entry(int32_t category, int32_t subKey, uint16_t day, uint8_t hour, const std::u16string& text = u"item")
{
    TICKER_ENTRY e = {};
    e.category = category;
    e.subKey = subKey;
    e.date = {2008, 2, static_cast<uint8_t>(day)};
    e.time = {hour, 0, 0, 0};
    text.copy(e.text, TICKER_TEXT_UNITS - 1);
    return e;
}

// Runs each case against the loopback service with a ticker started afresh, since the ticker keeps
// its items, subscriptions and iterators in shared state.
class OnlineTickerTest : public loopback::ServiceTest<> {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        // Shutting down first drops anything left from before, so the counts and the generated
        // sub-keys start again from the same point.
        OnlineTicker_Shutdown();
        OnlineTicker_Init();
    }
    void TearDown() override
    {
        // The ticker goes first, while the service it asks is still there.
        OnlineTicker_Shutdown();
        ServiceTest::TearDown();
    }
    // Running, with a subscription to the news topic (nobody signed in: the ask ends at once).
    static void Subscribed()
    {
        // The start has to come before the subscription, because a stopped ticker refuses the
        // answer.
        OnlineTicker_Start();
        ONLINE_SUBSCRIPTION s = {};
        s.mask = TICKER_TOPIC_NEWS;
        OnlineTicker_OnSubscription(0, &s);
        // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
        // to its own checks.
        ASSERT_EQ(OnlineTicker_IsSubscribed(TICKER_TOPIC_NEWS), 1);
    }
};

TEST_F(OnlineTickerTest, ItemsNeedASubscribedTopicAndAKnownCategoryAndReplaceTheirKeyInPlace)
{
    TICKER_ENTRY e = Entry(3, 1, 1, 1);
    EXPECT_EQ(OnlineTicker_AddItem(&e, TICKER_TOPIC_NEWS), 0) << "nothing subscribed";
    Subscribed();
    EXPECT_EQ(OnlineTicker_AddItem(&e, TICKER_TOPIC_RESULTS), 0) << "a topic no subscription covers";
    // Categories run from 0 to 7, and the two strays, 8 and -1, lie just outside each end.
    TICKER_ENTRY stray = Entry(8, 1, 1, 1);
    EXPECT_EQ(OnlineTicker_AddItem(&stray, TICKER_TOPIC_NEWS), 0) << "a category past 7";
    stray.category = -1;
    EXPECT_EQ(OnlineTicker_AddItem(&stray, TICKER_TOPIC_NEWS), 0);
    ASSERT_EQ(OnlineTicker_AddItem(&e, TICKER_TOPIC_NEWS), 1);
    // Same category, topic and sub-key as the first item, but with another date and text. The date
    // is no part of the key, so the count stays at 1.
    TICKER_ENTRY again = Entry(3, 1, 9, 9, u"replaced");
    ASSERT_EQ(OnlineTicker_AddItem(&again, TICKER_TOPIC_NEWS), 1);
    EXPECT_EQ(OnlineTicker_GetItemCount(), 1) << "the same category, topic and sub-key: in place";
    const TICKER_ITEM* it = OnlineTicker_FindItem(3, TICKER_TOPIC_NEWS, 1);
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(std::u16string(it->entry.text), u"replaced");
    EXPECT_EQ(it->entry.topic, TICKER_TOPIC_NEWS);
    TICKER_ENTRY other = Entry(4, 1, 1, 1);
    ASSERT_EQ(OnlineTicker_AddItem(&other, TICKER_TOPIC_NEWS), 1);
    EXPECT_EQ(OnlineTicker_GetItemCount(), 2) << "another category is another item";
    OnlineTicker_RemoveItem(3, TICKER_TOPIC_NEWS, 1);
    EXPECT_EQ(OnlineTicker_FindItem(3, TICKER_TOPIC_NEWS, 1), nullptr);
    EXPECT_EQ(OnlineTicker_GetItemCount(), 1);
    // Generated sub-keys count down from -1, so they cannot meet a key of 0 or more such as a news
    // identifier.
    EXPECT_EQ(OnlineTicker_NewSubKey(), -1);
    EXPECT_EQ(OnlineTicker_NewSubKey(), -2);
}

TEST_F(OnlineTickerTest, WithAHundredItemsANewOneEvictsTheEarliestOfAllCategories)
{
    Subscribed();
    for (int32_t i = 0; i < TICKER_ITEMS; ++i) {
        // Day 10 at noon for all but one: sub-key 57 of category 5 is the earliest, on day 3.
        TICKER_ENTRY e = i == 57 ? Entry(5, i, 3, 8) : Entry(i % 8, i, 10, 12);
        ASSERT_EQ(OnlineTicker_AddItem(&e, TICKER_TOPIC_NEWS), 1);
    }
    ASSERT_EQ(OnlineTicker_GetItemCount(), TICKER_ITEMS);
    // The new item is of category 0 while the earliest is of category 5, so the eviction must
    // search the whole pool and not just the newcomer's category. The count stays at 100 because
    // one leaves as one comes in.
    TICKER_ENTRY late = Entry(0, 500, 20, 1);
    ASSERT_EQ(OnlineTicker_AddItem(&late, TICKER_TOPIC_NEWS), 1);
    EXPECT_EQ(OnlineTicker_GetItemCount(), TICKER_ITEMS);
    EXPECT_EQ(OnlineTicker_FindItem(5, TICKER_TOPIC_NEWS, 57), nullptr) << "the earliest went";
    EXPECT_NE(OnlineTicker_FindItem(0, TICKER_TOPIC_NEWS, 500), nullptr);
    EXPECT_NE(OnlineTicker_FindItem(1, TICKER_TOPIC_NEWS, 1), nullptr);
}

TEST_F(OnlineTickerTest, IteratorsWalkWhatTheirMasksAdmitAndASixthCannotBeHad)
{
    Subscribed();
    for (int32_t c = 0; c < 4; ++c) {
        TICKER_ENTRY e = Entry(c, c, 1, 1, u"c" + std::u16string(1, static_cast<char16_t>(u'0' + c)));
        e.kind = c == 2 ? 1 : 0;
        ASSERT_EQ(OnlineTicker_AddItem(&e, TICKER_TOPIC_NEWS), 1);
    }
    ONLINETICKER_ITERATOR* all = OnlineTicker_AcquireIterator();
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->CountMatching(), 4);
    std::set<std::u16string> seen;
    // Eight steps over four items go round twice. The walk must start over after the last item
    // instead of returning nullptr, and the set shows that none is passed over.
    for (int32_t i = 0; i < 8; ++i) {
        const TICKER_ENTRY* e = all->Next(1);
        ASSERT_NE(e, nullptr);
        seen.insert(e->text);
    }
    EXPECT_EQ(seen.size(), 4u) << "round and round every item";
    // The first mask has one bit for each category, so bits 1 and 3 admit two of the four items.
    ONLINETICKER_ITERATOR* plainOdd = OnlineTicker_AcquireIteratorWith((1u << 1) | (1u << 3), 1u);
    ASSERT_NE(plainOdd, nullptr);
    EXPECT_EQ(plainOdd->CountMatching(), 2);
    const TICKER_ENTRY* first = plainOdd->Next(1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->category == 1 || first->category == 3);
    // Bit 7 asks for a category that has no items here. Next has to give up after one round, or it
    // would loop for ever.
    ONLINETICKER_ITERATOR* none = OnlineTicker_AcquireIteratorWith(1u << 7, ~0u);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->Next(1), nullptr) << "masks that admit nothing: none after one walk";
    EXPECT_EQ(none->Current(), nullptr);
    ASSERT_NE(OnlineTicker_GetMainIterator(), nullptr) << "the start's main iterator is the fourth";
    // The main iterator, which the start took, counts towards the five: with the three acquired
    // above, this one fills the last place.
    ONLINETICKER_ITERATOR* fifth = OnlineTicker_AcquireIterator();
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(OnlineTicker_AcquireIterator(), nullptr) << "a sixth while five are in use";
    OnlineTicker_ReleaseIterator(none);
    // The released place is the only free one, so this succeeds just because of the release.
    EXPECT_NE(OnlineTicker_AcquireIterator(), nullptr) << "a released one is free again";
}

TEST_F(OnlineTickerTest, SubscriptionsJoinTheUnionOnceAndAnswersAfterTheStopAreRefused)
{
    OnlineTicker_Start();
    ONLINE_SUBSCRIPTION s = {};
    s.mask = TICKER_TOPIC_NEWS | TICKER_TOPIC_RESULTS;
    OnlineTicker_OnSubscription(0, &s);
    // This mask lies wholly inside the first one, so it adds nothing to the union and the count
    // stays at 1.
    s.mask = TICKER_TOPIC_RESULTS;
    OnlineTicker_OnSubscription(0, &s);
    EXPECT_EQ(OnlineTicker_GetSubscriptionCount(), 1) << "already covered";
    // A null subscription marks the end of the answers and sets the state to 0.
    OnlineTicker_OnSubscription(0, nullptr);
    EXPECT_EQ(OnlineTicker_GetSubscriptionState(), 0);
    OnlineTicker_Stop();
    // An answer can still arrive after the stop. It must set state 2 and leave the union alone,
    // even though its topic is new.
    s.mask = TICKER_TOPIC_LIVE;
    OnlineTicker_OnSubscription(0, &s);
    EXPECT_EQ(OnlineTicker_GetSubscriptionState(), 2);
    EXPECT_EQ(OnlineTicker_IsSubscribed(TICKER_TOPIC_LIVE), 0);
    EXPECT_EQ(OnlineTicker_GetMainIterator(), nullptr);
}

TEST_F(OnlineTickerTest, SignedInTheServicesSubscriptionsAndLiveItemsFillTheMainIterator)
{
    ASSERT_TRUE(loopback::SignIn());
    // The start happens in Frame, which sees the sign-in, so one frame has to pass before the
    // ticker can be running.
    OnlineTicker_Frame(0.016f);
    ASSERT_EQ(OnlineTicker_IsRunning(), 1) << "started once signed in";
    // The lambda drives the ticker while the service runs and ends the wait as soon as three items
    // are in; ten seconds is the limit.
    ASSERT_TRUE(RunFor(10.0f, [] {
        OnlineTicker_Frame(0.016f);
        return OnlineTicker_GetItemCount() == 3;
    })) << "three live items (" << OnlineTicker_GetItemCount() << ")";
    EXPECT_EQ(OnlineTicker_GetSubscriptionCount(), 2);
    ONLINETICKER_ITERATOR* main = OnlineTicker_GetMainIterator();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->CountMatching(), 3);
    std::set<std::u16string> texts;
    // Three steps over three matching items reach each of them once, whichever comes first.
    for (int32_t i = 0; i < 3; ++i) {
        const TICKER_ENTRY* e = main->Next(1);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->category, TICKER_LIVE_CATEGORY);
        texts.insert(e->text);
    }
    EXPECT_EQ(texts.count(u"Sample Game 1 is open to join"), 1u);
    // The live items come again only after 900 s: the same keys replace themselves.
    OnlineTicker_Frame(900.0f);
    // The 900 seconds went by in a single frame, so the next request fell due without real
    // waiting. The lambda never returns true, which gives the answers the full half second to
    // arrive; a mistake in the keys would then show as more than three items.
    RunFor(0.5f, [] { return false; });
    EXPECT_EQ(OnlineTicker_GetItemCount(), 3);
    loopback::SignOff();
    // Signing off does not stop the ticker by itself; the next frame notices it.
    OnlineTicker_Frame(0.016f);
    EXPECT_EQ(OnlineTicker_IsRunning(), 0) << "stopped with the session";
}

// Builds a news entry in which word is the identifier and group the category. Both matter later:
// the category picks the list, and the two together find the matching ticker item.
ONLINE_FEED_ENTRY News(uint32_t id, uint32_t category, const std::u16string& text)
{
    ONLINE_FEED_ENTRY n = {};
    n.group = category;
    n.word = id;
    n.first = {2008, 2, 28};
    n.time = {12, 0, 0, 0};
    text.copy(n.text, ONLINE_FEED_TEXT_UNITS - 1);
    return n;
}

TEST_F(OnlineTickerTest, NewsEntriesAreListedByIdentifierAndTheSeventyFirstDropsTheFirst)
{
    Subscribed();
    ASSERT_EQ(OnlineTicker_GetNewsState(), TICKER_FEED_IDLE) << "the start makes the feeds ready";
    // Categories alternate from 1, so 36 of the 71 entries are of category 1 and 35 of category 2.
    // Dropping the first leaves 35 and 35. Entry 101 belongs to category 2, which is why 102 is
    // now the first of category 1.
    for (uint32_t i = 0; i < 71; ++i) {
        ONLINE_FEED_ENTRY n = News(100 + i, 1 + i % 2, u"Headline " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)));
        OnlineTicker_OnNewsEntry(0, &n);
    }
    EXPECT_EQ(OnlineTicker_GetNewsCount(-1), TICKER_NEWS_MAX);
    EXPECT_EQ(OnlineTicker_GetNewsCount(1) + OnlineTicker_GetNewsCount(2), TICKER_NEWS_MAX) << "the counts follow the drop";
    EXPECT_EQ(OnlineTicker_GetNewsCount(1), 35) << "the dropped first entry was of category 1";
    ASSERT_NE(OnlineTicker_GetNews(1, 0), nullptr);
    EXPECT_EQ(OnlineTicker_GetNews(1, 0)->word, 102u) << "entry 100 dropped";

    // An entry already listed replaces it; its ticker item is replaced in place as well.
    const int32_t items = OnlineTicker_GetItemCount();
    // Identifier 102 is already listed, so the full list must not drop another entry to make room.
    // The correction keeps its place at index 0 of category 1.
    ONLINE_FEED_ENTRY again = News(102, 1, u"Corrected");
    OnlineTicker_OnNewsEntry(0, &again);
    EXPECT_EQ(OnlineTicker_GetNewsCount(-1), TICKER_NEWS_MAX);
    EXPECT_EQ(std::u16string(OnlineTicker_GetNews(1, 0)->text), u"Corrected");
    EXPECT_EQ(OnlineTicker_GetItemCount(), items);
    const TICKER_ITEM* it = OnlineTicker_FindItem(1, TICKER_TOPIC_NEWS, 102);
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(std::u16string(it->entry.text), u"Corrected");
    EXPECT_EQ(it->entry.kind, 0);
}

TEST_F(OnlineTickerTest, AResultIsAScoreItemUnderTheResultsTopicAndADetailGivesItsText)
{
    OnlineTicker_Start();
    ONLINE_SUBSCRIPTION s = {};
    s.mask = TICKER_TOPIC_RESULTS | TICKER_TOPIC_NEWS;
    OnlineTicker_OnSubscription(0, &s);
    ONLINE_RESULT_ENTRY r = {};
    r.group = 3;
    // The item's sub-key is the low half of this value, 7; the 5 in the high half must not get
    // into it.
    r.value = 0x0000000500000007ull;
    std::u16string(u"Home Side").copy(r.texts[0], ONLINE_FEED_SHORT_UNITS - 1);
    std::u16string(u"Away Side").copy(r.texts[1], ONLINE_FEED_SHORT_UNITS - 1);
    OnlineTicker_OnResultEntry(0, &r);
    // Sending the same result twice must leave one entry, as a repeated answer would.
    OnlineTicker_OnResultEntry(0, &r);
    EXPECT_EQ(OnlineTicker_GetResultCount(3), 1) << "the same category and identifier: one entry";
    const TICKER_ITEM* it = OnlineTicker_FindItem(3, TICKER_TOPIC_RESULTS, 7);
    ASSERT_NE(it, nullptr);
    // Kind 1 marks a score, whose two names are read from score, whereas a news item has kind 0
    // and its line in text.
    EXPECT_EQ(it->entry.kind, 1);
    EXPECT_EQ(std::u16string(it->entry.score.names[0]), u"Home Side");
    EXPECT_EQ(std::u16string(it->entry.score.names[1]), u"Away Side");

    // Category 3 has a result but no news, so the request is refused and the detail state says
    // unavailable. Results do not count as news.
    EXPECT_EQ(OnlineTicker_RequestNewsDetail(3, 0), 0);
    EXPECT_EQ(OnlineTicker_GetDetailState(), TICKER_FEED_UNAVAILABLE) << "no news entry there";
    ONLINE_FEED_ENTRY n = News(55, 3, u"Short");
    OnlineTicker_OnNewsEntry(0, &n);
    OnlineTicker_RequestNewsDetail(3, 0);  // nobody signed in: refused at once
    ONLINE_FEED_DETAIL_RECORD detail = {};
    std::u16string(u"The whole story").copy(detail.texts[0], ONLINE_FEED_TEXT_UNITS - 1);
    // The answer is handed in directly, since nobody is signed in to fetch it. The first of its
    // texts becomes the story.
    OnlineTicker_OnNewsDetail(0, &detail);
    ASSERT_NE(OnlineTicker_GetNewsDetail(), nullptr);
    EXPECT_EQ(std::u16string(OnlineTicker_GetNewsDetail()), u"The whole story");
    EXPECT_EQ(OnlineTicker_AreFeedsBusy(), 0);

    OnlineTicker_FreeFeeds();
    EXPECT_EQ(OnlineTicker_GetNewsCount(-1), 0);
    EXPECT_EQ(OnlineTicker_GetNewsState(), TICKER_FEED_UNAVAILABLE);
    // An entry that arrives after the feeds are freed must be dropped, as there is no list left to
    // hold it.
    OnlineTicker_OnNewsEntry(0, &n);
    EXPECT_EQ(OnlineTicker_GetNewsCount(-1), 0) << "unavailable feeds keep nothing";
}

}  // namespace
