#include "common/code/online/onlineticker.h"

#include <cstdio>
#include <cstring>

#include "core/debugout.h"

#include "common/code/onlineclient/onlineclient.h"
#include "common/code/onlineclient/onlinefeeds.h"
#include "common/code/leaguedata/leaguerecord.h"
#include "common/code/menus/gui.h"
#include "common/code/txt/lang.h"

namespace {

constexpr float kLivePeriod = 900.0f;
constexpr float kOptionPeriod = 300.0f;
constexpr int32_t kFreeList = TICKER_CATEGORIES;

struct TICKER_SUBSCRIPTION {
    uint64_t mask;
    char16_t text[TICKER_TEXT_UNITS];
};

struct TICKER {
    int32_t initialised;
    int32_t running;
    float liveTimer, optionTimer;
    int32_t subscriptionCount;
    int32_t subscriptionState;
    uint64_t mask;   // the union of the subscriptions' masks
    int32_t itemCount;
    int32_t nextSubKey;
    ONLINETICKER_ITERATOR* main;
};

TICKER g_ticker;
TICKER_ITEM g_items[TICKER_ITEMS];
TICKER_ITEM g_heads[TICKER_CATEGORIES + 1];   // the category lists (newest first), then the free list
TICKER_SUBSCRIPTION g_subscriptions[TICKER_SUBSCRIPTIONS];

bool Empty(int32_t list) { return g_heads[list].next == &g_heads[list]; }

void Unlink(TICKER_ITEM* it)
{
    it->prev->next = it->next;
    it->next->prev = it->prev;
    it->prev = it->next = it;
}

void LinkFront(int32_t list, TICKER_ITEM* it)
{
    TICKER_ITEM* head = &g_heads[list];
    it->next = head->next;
    it->prev = head;
    head->next->prev = it;
    head->next = it;
}

// The newest item of the first category that has one.
TICKER_ITEM* First()
{
    for (int32_t c = 0; c < TICKER_CATEGORIES; ++c)
        if (!Empty(c)) return g_heads[c].next;
    return nullptr;
}

// The next item in the walk: on down its category's list, then the next category that has items,
// from 7 round to 0 (and so back to its own list's first item).
TICKER_ITEM* Successor(TICKER_ITEM* it)
{
    const int32_t category = it->entry.category;
    if (it->next != &g_heads[category]) return it->next;
    for (int32_t k = 1; k <= TICKER_CATEGORIES; ++k) {
        const int32_t c = (category + k) % TICKER_CATEGORIES;
        if (!Empty(c)) return g_heads[c].next;
    }
    return it;
}

// Earlier (date, then time) than `b`.
bool Earlier(const TICKER_ENTRY& a, const TICKER_ENTRY& b)
{
    const uint32_t da = (a.date.year << 16) | (a.date.month << 8) | a.date.day;
    const uint32_t db = (b.date.year << 16) | (b.date.month << 8) | b.date.day;
    if (da != db) return da < db;
    const uint32_t ta = (a.time.hour << 16) | (a.time.minute << 8) | a.time.second;
    const uint32_t tb = (b.time.hour << 16) | (b.time.minute << 8) | b.time.second;
    return ta < tb;
}

class ONLINETICKER_ITERATOR_PRIVATE final : public ONLINETICKER_ITERATOR {
public:
    uint32_t categoryMask = 0;
    uint32_t kindMask = 0;
    int32_t inUse = 0;
    int32_t positioned = 0;
    TICKER_ITEM* current = nullptr;
    TICKER_ENTRY copy = {};

    bool Passes(const TICKER_ENTRY& e) const
    {
        if (e.category < 0 || e.category >= TICKER_CATEGORIES || e.kind < 0 || e.kind > 31) return false;
        return ((categoryMask >> e.category) & 1u) != 0 && ((kindMask >> e.kind) & 1u) != 0;
    }
    const TICKER_ENTRY* Take(TICKER_ITEM* it)
    {
        current = it;
        copy = it->entry;
        return &copy;
    }
    const TICKER_ENTRY* Next(int32_t wrap) override
    {
        if (!positioned) return current != nullptr ? &copy : nullptr;
        if (g_ticker.itemCount == 0) return nullptr;
        if (current != nullptr && !current->inList) current = nullptr;
        TICKER_ITEM* start = current;
        TICKER_ITEM* at = current;
        if (start == nullptr) {
            start = at = First();
            if (Passes(at->entry)) return Take(at);
        }
        for (int32_t steps = 0; steps <= TICKER_ITEMS; ++steps) {
            at = Successor(at);
            if (Passes(at->entry)) {
                if (at == start && !wrap) return nullptr;
                return Take(at);
            }
            if (at == start) return nullptr;
        }
        return nullptr;
    }
    const TICKER_ENTRY* Current() override
    {
        if (g_ticker.itemCount == 0) return nullptr;
        if (current != nullptr && current->inList && Passes(copy)) return &copy;
        return Next(1);
    }
    int32_t CountMatching() override
    {
        TICKER_ITEM* first = First();
        if (first == nullptr) return 0;
        int32_t n = 0;
        TICKER_ITEM* at = first;
        for (int32_t i = 0; i < g_ticker.itemCount && n < TICKER_ITEMS; ++i) {
            if (Passes(at->entry)) ++n;
            at = Successor(at);
            if (at == first) break;
        }
        return n;
    }
    int32_t IsPositioned() override { return positioned; }
    int32_t IsInUse() override { return inUse; }
    void Position()
    {
        current = First();
        if (current != nullptr) copy = current->entry;
        positioned = 1;
    }
};

ONLINETICKER_ITERATOR_PRIVATE g_iterators[TICKER_ITERATORS];

constexpr float kFeedPeriod = 600.0f;

struct FEEDS {
    int32_t newsState = TICKER_FEED_UNAVAILABLE;
    int32_t resultsState = TICKER_FEED_UNAVAILABLE;
    int32_t detailState = TICKER_FEED_UNAVAILABLE;
    float timer = 0.0f;
    int32_t newsCount = 0;
    int32_t resultCount = 0;
    int32_t newsPer[TICKER_CATEGORIES] = {};
    int32_t resultsPer[TICKER_CATEGORIES] = {};
    ONLINE_FEED_ENTRY news[TICKER_NEWS_MAX] = {};
    ONLINE_RESULT_ENTRY results[TICKER_RESULTS_MAX] = {};
    char16_t detail[ONLINE_FEED_TEXT_UNITS] = {};
};
FEEDS g_feeds;

int32_t FeedCategory(uint32_t group) { return group < TICKER_CATEGORIES ? static_cast<int32_t>(group) : 0; }

template <typename T> void Copy(char16_t* to, const T& from, int32_t room)
{
    int32_t i = 0;
    for (; i + 1 < room && from[i] != 0; ++i) to[i] = from[i];
    to[i] = 0;
}

// Stores an entry in its list: in the place of the listed one `same` finds, else at the end, the
// first dropped when the list is full. 1 when it is new.
template <typename ENTRY, typename SAME>
int32_t Keep(ENTRY* list, int32_t* count, int32_t* per, int32_t max, const ENTRY& entry, SAME same)
{
    for (int32_t i = 0; i < *count; ++i) {
        if (same(list[i])) {
            list[i] = entry;
            return 0;
        }
    }
    if (*count == max) {
        --per[FeedCategory(list[0].group)];
        for (int32_t i = 1; i < max; ++i) list[i - 1] = list[i];
        --*count;
    }
    list[(*count)++] = entry;
    ++per[FeedCategory(entry.group)];
    return 1;
}

template <typename ENTRY> const ENTRY* NthOf(const ENTRY* list, int32_t count, int32_t category, int32_t n)
{
    for (int32_t i = 0; i < count; ++i)
        if (FeedCategory(list[i].group) == category && n-- == 0) return &list[i];
    return nullptr;
}

void ResetLists()
{
    for (TICKER_ITEM& head : g_heads) head.prev = head.next = &head;
    for (TICKER_ITEM& it : g_items) {
        it = TICKER_ITEM{};
        it.prev = it.next = &it;
        LinkFront(kFreeList, &it);
    }
    g_ticker.itemCount = 0;
}

}  // namespace

void OnlineTicker_Init()
{
    if (g_ticker.running) return;
    g_ticker = TICKER{};
    g_ticker.nextSubKey = -1;
    std::memset(g_subscriptions, 0, sizeof g_subscriptions);
    ResetLists();
    for (ONLINETICKER_ITERATOR_PRIVATE& i : g_iterators) i = ONLINETICKER_ITERATOR_PRIVATE{};
    g_ticker.initialised = 1;
}

void OnlineTicker_Shutdown()
{
    OnlineTicker_Stop();
    OnlineTicker_FreeFeeds();
    OnlineTicker_ResetAll();
    g_ticker.initialised = 0;
}

void OnlineTicker_Start()
{
    if (!g_ticker.initialised) OnlineTicker_Init();
    g_ticker.liveTimer = kLivePeriod;
    g_ticker.optionTimer = kLivePeriod;
    g_ticker.running = 1;
    g_ticker.subscriptionState = 1;
    OnlineTicker_RequestSubscriptions(OnlineTicker_OnSubscription, ~0ull);
    OnlineTicker_AcquireMainIterator();
    if (g_feeds.newsState == TICKER_FEED_UNAVAILABLE) OnlineTicker_AllocFeeds();
}

void OnlineTicker_Stop()
{
    if (!g_ticker.running) return;
    OnlineTicker_ReleaseMainIterator();
    g_ticker.running = 0;
}

int32_t OnlineTicker_IsRunning() { return g_ticker.running; }

void OnlineTicker_Update(float seconds)
{
    if (!g_ticker.running) return;
    g_ticker.liveTimer += seconds;
    g_ticker.optionTimer += seconds;
    if (g_ticker.liveTimer >= kLivePeriod && g_ticker.mask != 0) {
        OnlineTicker_RequestLiveItems(OnlineTicker_OnLiveItem, g_ticker.mask);
        g_ticker.liveTimer = 0;
    } else if (g_ticker.optionTimer >= kOptionPeriod && (g_ticker.mask & LEAGUE_TICKER_TOPIC) != 0) {
        OnlineLeague_RebuildTickerItems();
        g_ticker.optionTimer = 0;
    }
}

void OnlineTicker_Frame(float seconds)
{
    const bool signedIn = OnlineClient_GetSessionState() == ONLINE_SESSION_SIGNED_IN;
    if (signedIn && !g_ticker.running) OnlineTicker_Start();
    if (!signedIn && g_ticker.running) OnlineTicker_Stop();
    OnlineTicker_Update(seconds);
    if (g_ticker.running) OnlineTicker_UpdateFeeds(seconds);
}

void OnlineTicker_OnSubscription(int32_t, void* record)
{
    if (!g_ticker.running) {
        g_ticker.subscriptionState = 2;
        return;
    }
    if (record == nullptr) {
        g_ticker.subscriptionState = 0;
        return;
    }
    const ONLINE_SUBSCRIPTION* s = static_cast<const ONLINE_SUBSCRIPTION*>(record);
    if ((s->mask & g_ticker.mask) != 0 || g_ticker.subscriptionCount >= TICKER_SUBSCRIPTIONS) return;
    g_ticker.mask |= s->mask;
    TICKER_SUBSCRIPTION& kept = g_subscriptions[g_ticker.subscriptionCount++];
    kept.mask = s->mask;
    static_assert(sizeof kept.text == sizeof s->text, "a subscription's text as the client reads it");
    std::memcpy(kept.text, s->text, sizeof kept.text);
    kept.text[TICKER_TEXT_UNITS - 1] = 0;
}

void OnlineTicker_OnLiveItem(int32_t, void* record)
{
    if (!g_ticker.running) return;
    if (record == nullptr) {
        // The end of the service's answer: the program says what the ticker now holds.
        char line[64];
        std::snprintf(line, sizeof line, "online: the ticker holds %d items\n", g_ticker.itemCount);
        DebugOutput_Print(line, 0);
        return;
    }
    const ONLINE_LIVE_ITEM* l = static_cast<const ONLINE_LIVE_ITEM*>(record);
    static TICKER_ENTRY e;
    e = TICKER_ENTRY{};
    e.subKey = static_cast<int32_t>(l->word);
    e.date = l->date;
    e.time = l->time;
    e.kind = 0;
    e.category = TICKER_LIVE_CATEGORY;
    for (int32_t i = 0; i + 1 < TICKER_TEXT_UNITS && l->text[i] != 0; ++i) e.text[i] = l->text[i];
    OnlineTicker_AddItem(&e, l->key);
}

int32_t OnlineTicker_GetSubscriptionState() { return g_ticker.subscriptionState; }
int32_t OnlineTicker_GetSubscriptionCount() { return g_ticker.subscriptionCount; }

int32_t OnlineTicker_IsSubscribed(uint64_t topic)
{
    for (int32_t i = 0; i < g_ticker.subscriptionCount; ++i)
        if ((g_subscriptions[i].mask & topic) != 0) return 1;
    return 0;
}

TICKER_ITEM* OnlineTicker_FindItem(int32_t category, uint64_t topic, int32_t subKey)
{
    if (!g_ticker.initialised || category < 0 || category >= TICKER_CATEGORIES) return nullptr;
    for (TICKER_ITEM* it = g_heads[category].next; it != &g_heads[category]; it = it->next)
        if (it->entry.topic == topic && it->entry.subKey == subKey && it->entry.replace == 0) return it;
    return nullptr;
}

int32_t OnlineTicker_AddItem(const TICKER_ENTRY* entry, uint64_t topic)
{
    if (!g_ticker.initialised || entry == nullptr || !OnlineTicker_IsSubscribed(topic)) return 0;
    if (entry->category < 0 || entry->category >= TICKER_CATEGORIES) return 0;
    if (TICKER_ITEM* same = OnlineTicker_FindItem(entry->category, topic, entry->subKey)) {
        same->entry = *entry;
        same->entry.topic = topic;
        same->entry.text[TICKER_TEXT_UNITS - 1] = 0;
        return 1;
    }
    if (Empty(kFreeList)) OnlineTicker_EvictOldest();
    if (Empty(kFreeList)) return 0;
    TICKER_ITEM* it = g_heads[kFreeList].next;
    Unlink(it);
    it->entry = *entry;
    it->entry.topic = topic;
    it->entry.text[TICKER_TEXT_UNITS - 1] = 0;
    LinkFront(entry->category, it);
    it->inList = 1;
    ++g_ticker.itemCount;
    return 1;
}

void OnlineTicker_EvictOldest()
{
    TICKER_ITEM* oldest = nullptr;
    for (int32_t c = 0; c < TICKER_CATEGORIES; ++c) {
        for (TICKER_ITEM* it = g_heads[c].next; it != &g_heads[c]; it = it->next)
            if (oldest == nullptr || !Earlier(oldest->entry, it->entry)) oldest = it;   // a later equal one wins
    }
    if (oldest == nullptr) return;
    Unlink(oldest);
    LinkFront(kFreeList, oldest);
    oldest->inList = 0;
    --g_ticker.itemCount;
}

void OnlineTicker_RemoveItem(int32_t category, uint64_t topic, int32_t subKey)
{
    TICKER_ITEM* it = OnlineTicker_FindItem(category, topic, subKey);
    if (it == nullptr) return;
    Unlink(it);
    LinkFront(kFreeList, it);
    it->inList = 0;
    --g_ticker.itemCount;
}

int32_t OnlineTicker_GetItemCount() { return g_ticker.itemCount; }

int32_t OnlineTicker_NewSubKey() { return g_ticker.nextSubKey--; }

ONLINETICKER_ITERATOR* OnlineTicker_AcquireIteratorWith(uint32_t categoryMask, uint32_t kindMask)
{
    for (ONLINETICKER_ITERATOR_PRIVATE& i : g_iterators) {
        if (i.inUse) continue;
        i = ONLINETICKER_ITERATOR_PRIVATE{};
        i.inUse = 1;
        i.categoryMask = categoryMask;
        i.kindMask = kindMask;
        if (g_ticker.initialised) i.Position();
        else i.positioned = 1;
        return &i;
    }
    return nullptr;
}

ONLINETICKER_ITERATOR* OnlineTicker_AcquireIterator() { return OnlineTicker_AcquireIteratorWith(~0u, ~0u); }

void OnlineTicker_ReleaseIterator(ONLINETICKER_ITERATOR* iterator)
{
    for (ONLINETICKER_ITERATOR_PRIVATE& i : g_iterators)
        if (&i == iterator) i.inUse = 0;
}

ONLINETICKER_ITERATOR* OnlineTicker_AcquireMainIterator()
{
    OnlineTicker_ReleaseMainIterator();
    g_ticker.main = OnlineTicker_AcquireIterator();
    return g_ticker.main;
}

ONLINETICKER_ITERATOR* OnlineTicker_GetMainIterator() { return g_ticker.main; }

void OnlineTicker_ReleaseMainIterator()
{
    OnlineTicker_ReleaseIterator(g_ticker.main);
    g_ticker.main = nullptr;
}

void OnlineTicker_RewindAll()
{
    for (ONLINETICKER_ITERATOR_PRIVATE& i : g_iterators)
        if (i.inUse && g_ticker.initialised) i.Position();
}

void OnlineTicker_ResetAll()
{
    for (ONLINETICKER_ITERATOR_PRIVATE& i : g_iterators) {
        if (!i.inUse) continue;
        i.current = nullptr;
        i.positioned = 0;
    }
}

// ---- The feeds.

namespace {

// The lists emptied (in place: the record is large) and the three requests in `state`.
void ResetFeeds(int32_t state)
{
    std::memset(g_feeds.news, 0, sizeof g_feeds.news);
    std::memset(g_feeds.results, 0, sizeof g_feeds.results);
    std::memset(g_feeds.detail, 0, sizeof g_feeds.detail);
    std::memset(g_feeds.newsPer, 0, sizeof g_feeds.newsPer);
    std::memset(g_feeds.resultsPer, 0, sizeof g_feeds.resultsPer);
    g_feeds.newsCount = g_feeds.resultCount = 0;
    g_feeds.timer = 0.0f;
    g_feeds.newsState = g_feeds.resultsState = g_feeds.detailState = state;
}

}  // namespace

void OnlineTicker_AllocFeeds() { ResetFeeds(TICKER_FEED_IDLE); }
void OnlineTicker_FreeFeeds() { ResetFeeds(TICKER_FEED_UNAVAILABLE); }

void OnlineTicker_UpdateFeeds(float seconds)
{
    g_feeds.timer += seconds;
    if (g_feeds.timer < kFeedPeriod) return;
    g_feeds.timer = 0.0f;
    OnlineTicker_RefreshFeeds();
}

void OnlineTicker_RefreshFeeds()
{
    // The feeds are written in one language: nothing is asked while the game speaks another.
    if (Lang_GetLanguage() == 0 || !Lang_IsEnglish()) return;
    if (g_feeds.newsState == TICKER_FEED_UNAVAILABLE) return;
    if (g_ticker.subscriptionState == 1 || OnlineTicker_AreFeedsBusy()) {
        g_feeds.timer = kFeedPeriod;  // the next frame tries again
        return;
    }
    static const uint32_t kIds[TICKER_FEED_CATEGORIES] = {1, 2, 3, 4, 5, 6, 7};
    g_feeds.newsState = TICKER_FEED_WAITING;
    g_feeds.resultsState = TICKER_FEED_WAITING;
    OnlineFeed_RequestNews(TICKER_FEED_CATEGORIES, kIds, 1, 10, OnlineTicker_OnNewsEntry);
    OnlineFeed_RequestResults(TICKER_FEED_CATEGORIES, kIds, 1, 15, OnlineTicker_OnResultEntry);
}

int32_t OnlineTicker_AreFeedsBusy()
{
    return g_feeds.newsState == TICKER_FEED_WAITING || g_feeds.resultsState == TICKER_FEED_WAITING ||
                   g_feeds.detailState == TICKER_FEED_WAITING
               ? 1
               : 0;
}

int32_t OnlineTicker_GetNewsState() { return g_feeds.newsState; }
int32_t OnlineTicker_GetResultsState() { return g_feeds.resultsState; }
int32_t OnlineTicker_GetDetailState() { return g_feeds.detailState; }

int32_t OnlineTicker_GetNewsCount(int32_t category)
{
    if (category < 0) return g_feeds.newsCount;
    return category < TICKER_CATEGORIES ? g_feeds.newsPer[category] : 0;
}

int32_t OnlineTicker_GetResultCount(int32_t category)
{
    if (category < 0) return g_feeds.resultCount;
    return category < TICKER_CATEGORIES ? g_feeds.resultsPer[category] : 0;
}

const ONLINE_FEED_ENTRY* OnlineTicker_GetNews(int32_t category, int32_t n)
{
    if (g_feeds.newsState == TICKER_FEED_WAITING) return nullptr;
    return NthOf(g_feeds.news, g_feeds.newsCount, category, n);
}

const ONLINE_RESULT_ENTRY* OnlineTicker_GetResult(int32_t category, int32_t n)
{
    if (g_feeds.resultsState == TICKER_FEED_WAITING) return nullptr;
    return NthOf(g_feeds.results, g_feeds.resultCount, category, n);
}

int32_t OnlineTicker_RequestNewsDetail(int32_t category, int32_t n)
{
    const ONLINE_FEED_ENTRY* news = OnlineTicker_GetNews(category, n);
    if (news == nullptr) {
        g_feeds.detailState = TICKER_FEED_UNAVAILABLE;
        return 0;
    }
    g_feeds.detailState = TICKER_FEED_WAITING;
    return OnlineFeed_RequestDetail(news->word, OnlineTicker_OnNewsDetail);
}

const char16_t* OnlineTicker_GetNewsDetail() { return g_feeds.detailState == TICKER_FEED_IDLE ? g_feeds.detail : nullptr; }

void OnlineTicker_OnNewsDetail(int32_t code, void* record)
{
    g_feeds.detailState = TICKER_FEED_IDLE;
    g_feeds.detail[0] = 0;
    // A refused request leaves the text empty; the detail's text is its first long text.
    if (code != 0 || record == nullptr) return;
    Copy(g_feeds.detail, static_cast<const ONLINE_FEED_DETAIL_RECORD*>(record)->texts[0], ONLINE_FEED_TEXT_UNITS);
}

void OnlineTicker_FormatNews(const ONLINE_FEED_ENTRY* news, TICKER_ENTRY* out)
{
    *out = TICKER_ENTRY{};
    out->kind = 0;
    out->category = FeedCategory(news->group);
    Copy(out->text, news->text, TICKER_TEXT_UNITS);
    Text_FilterUserString(out->text);
}

void OnlineTicker_FormatResult(const ONLINE_RESULT_ENTRY* result, TICKER_ENTRY* out)
{
    *out = TICKER_ENTRY{};
    out->kind = 1;
    out->category = FeedCategory(result->group);
    for (int32_t side = 0; side < 2; ++side) {
        Copy(out->score.names[side], result->texts[side], TICKER_NAME_UNITS);
        Text_FilterUserString(out->score.names[side]);
    }
    for (int32_t i = 0; i < 2; ++i) Copy(out->score.strings[i], result->texts[2 + i], TICKER_NAME_UNITS);
    for (int32_t i = 0; i < 3; ++i) Copy(out->score.lines[i], result->tails[i], TICKER_LINE_UNITS);
}

void OnlineTicker_OnNewsEntry(int32_t code, void* entry)
{
    if (entry == nullptr) {
        (void)code;
        if (g_feeds.newsState == TICKER_FEED_WAITING) g_feeds.newsState = TICKER_FEED_IDLE;
        return;
    }
    if (g_feeds.newsState == TICKER_FEED_UNAVAILABLE) return;
    const ONLINE_FEED_ENTRY& news = *static_cast<const ONLINE_FEED_ENTRY*>(entry);
    Keep(g_feeds.news, &g_feeds.newsCount, g_feeds.newsPer, TICKER_NEWS_MAX, news,
         [&](const ONLINE_FEED_ENTRY& e) { return e.word == news.word; });
    static TICKER_ENTRY item;
    OnlineTicker_FormatNews(&news, &item);
    item.subKey = static_cast<int32_t>(news.word);
    item.date = news.first;
    item.time = news.time;
    OnlineTicker_AddItem(&item, TICKER_TOPIC_NEWS);
}

void OnlineTicker_OnResultEntry(int32_t code, void* entry)
{
    if (entry == nullptr) {
        (void)code;
        if (g_feeds.resultsState == TICKER_FEED_WAITING) g_feeds.resultsState = TICKER_FEED_IDLE;
        return;
    }
    if (g_feeds.resultsState == TICKER_FEED_UNAVAILABLE) return;
    const ONLINE_RESULT_ENTRY& result = *static_cast<const ONLINE_RESULT_ENTRY*>(entry);
    Keep(g_feeds.results, &g_feeds.resultCount, g_feeds.resultsPer, TICKER_RESULTS_MAX, result,
         [&](const ONLINE_RESULT_ENTRY& e) { return e.group == result.group && e.value == result.value; });
    static TICKER_ENTRY item;
    OnlineTicker_FormatResult(&result, &item);
    item.subKey = static_cast<int32_t>(result.value);
    item.words[0] = static_cast<uint32_t>(result.value);
    item.words[1] = static_cast<uint32_t>(result.value >> 32);
    item.date = result.firstDate;
    item.time = result.firstTime;
    OnlineTicker_AddItem(&item, TICKER_TOPIC_RESULTS);
}
