// The online ticker: a pool of 100 short items (headlines, scores, messages) in eight categories,
// admitted only under a topic some subscription from the service covers, and the iterators that
// readers (the banner's ticker strip) walk them with. The oldest item makes room for a new one
// when the pool is full; nothing is allocated after the start.
#pragma once

#include <cstdint>

#include "common/code/onlineclient/onlinemsg.h"

enum : int32_t {
    TICKER_ITEMS = 100,
    TICKER_CATEGORIES = 8,
    TICKER_SUBSCRIPTIONS = 64,
    TICKER_ITERATORS = 5,
    TICKER_TEXT_UNITS = 256,
    TICKER_NAME_UNITS = 32,
    TICKER_LINE_UNITS = 48,
    TICKER_LIVE_CATEGORY = 1,
};

enum : uint64_t {
    TICKER_TOPIC_LIVE = 1,
    TICKER_TOPIC_RESULTS = 2048,
    TICKER_TOPIC_NEWS = 8192,
};

// What an item of a kind other than 0 shows: the two sides, their values and up to four lines.
struct TICKER_SCORE {
    char16_t names[2][TICKER_NAME_UNITS];
    int32_t values[2];
    char16_t lines[4][TICKER_LINE_UNITS];
    char16_t strings[2][TICKER_NAME_UNITS];
};

struct TICKER_ENTRY {
    uint64_t topic;
    int32_t subKey;
    int32_t replace;   // only items with 0 are found again for replacement
    uint32_t words[2];
    ONLINE_DATE date;
    ONLINE_TIME time;
    int32_t kind;       // 0 its text, else its score record
    int32_t category;   // 0 to 7
    TICKER_SCORE score;
    char16_t text[TICKER_TEXT_UNITS];
};

struct TICKER_ITEM {
    TICKER_ITEM* prev;
    TICKER_ITEM* next;
    int32_t inList;
    uint32_t word;
    TICKER_ENTRY entry;
};

// A reader's walk over the items that pass its category and kind masks.
class ONLINETICKER_ITERATOR {
public:
    // The next passing item's entry (none when the walk found none; with wrap 0, none when it came
    // back to where it started).
    virtual const TICKER_ENTRY* Next(int32_t wrap) = 0;
    virtual const TICKER_ENTRY* Current() = 0;
    // Passing items, at most 100.
    virtual int32_t CountMatching() = 0;
    virtual int32_t IsPositioned() = 0;
    virtual int32_t IsInUse() = 0;
    virtual ~ONLINETICKER_ITERATOR() = default;
};

void OnlineTicker_Init();
void OnlineTicker_Shutdown();
// Asks the service for the subscriptions and makes the main iterator; the update asks for the
// live items every 900 s (at once after the start).
void OnlineTicker_Start();
void OnlineTicker_Stop();
int32_t OnlineTicker_IsRunning();
void OnlineTicker_Update(float seconds);
// The program's frame: starts the ticker once the user is signed in, stops it when the session
// ends, and updates it.
void OnlineTicker_Frame(float seconds);

// The service's answers (public for the checks' hostile records).
void OnlineTicker_OnSubscription(int32_t code, void* record);
void OnlineTicker_OnLiveItem(int32_t code, void* record);
// 0 none, 1 asking, 2 refused.
int32_t OnlineTicker_GetSubscriptionState();
int32_t OnlineTicker_GetSubscriptionCount();
int32_t OnlineTicker_IsSubscribed(uint64_t topic);

// 1 when stored (a present item of its category, topic and sub-key replaced in place); 0 when
// no subscription covers the topic, the category is not 0 to 7, or the ticker is not initialised.
int32_t OnlineTicker_AddItem(const TICKER_ENTRY* entry, uint64_t topic);
void OnlineTicker_EvictOldest();
TICKER_ITEM* OnlineTicker_FindItem(int32_t category, uint64_t topic, int32_t subKey);
void OnlineTicker_RemoveItem(int32_t category, uint64_t topic, int32_t subKey);
int32_t OnlineTicker_GetItemCount();
// -1, -2, ... for items made on this machine.
int32_t OnlineTicker_NewSubKey();

// Iterators: at most five in use. The masks admit category c by bit c and kind k by bit k.
ONLINETICKER_ITERATOR* OnlineTicker_AcquireIterator();
ONLINETICKER_ITERATOR* OnlineTicker_AcquireIteratorWith(uint32_t categoryMask, uint32_t kindMask);
void OnlineTicker_ReleaseIterator(ONLINETICKER_ITERATOR* iterator);
ONLINETICKER_ITERATOR* OnlineTicker_AcquireMainIterator();
// The main iterator (none before the start or after the stop): what the ticker strip shows.
ONLINETICKER_ITERATOR* OnlineTicker_GetMainIterator();
void OnlineTicker_ReleaseMainIterator();
void OnlineTicker_RewindAll();
void OnlineTicker_ResetAll();

// ---- The two feeds: the service's news and results, each kept in a list of its own (70 news,
// 50 results; a new entry past the list drops the oldest) and put in the ticker under its topic.
// They are asked for again every 600 s, only while the game speaks the feeds' language.
struct ONLINE_FEED_ENTRY;
struct ONLINE_RESULT_ENTRY;
enum : int32_t {
    TICKER_NEWS_MAX = 70,
    TICKER_RESULTS_MAX = 50,
    TICKER_FEED_CATEGORIES = 7,  // the ids 1 to 7 asked for
    TICKER_FEED_IDLE = 0,
    TICKER_FEED_WAITING = 1,
    TICKER_FEED_UNAVAILABLE = 2,
};
// The lists cleared and every request idle; freeing makes them unavailable.
void OnlineTicker_AllocFeeds();
void OnlineTicker_FreeFeeds();
void OnlineTicker_UpdateFeeds(float seconds);
void OnlineTicker_RefreshFeeds();
int32_t OnlineTicker_AreFeedsBusy();
// The states of the news, results and detail requests.
int32_t OnlineTicker_GetNewsState();
int32_t OnlineTicker_GetResultsState();
int32_t OnlineTicker_GetDetailState();
int32_t OnlineTicker_GetNewsCount(int32_t category);   // -1: every category
int32_t OnlineTicker_GetResultCount(int32_t category);
// The n-th entry of a category (none while that list's request runs).
const ONLINE_FEED_ENTRY* OnlineTicker_GetNews(int32_t category, int32_t n);
const ONLINE_RESULT_ENTRY* OnlineTicker_GetResult(int32_t category, int32_t n);
// Asks for the whole text of the n-th news entry of a category: state 1, or 2 without one.
int32_t OnlineTicker_RequestNewsDetail(int32_t category, int32_t n);
// The detail's text while the detail state is 0 (none otherwise).
const char16_t* OnlineTicker_GetNewsDetail();
// The service's answers (public for the checks' hostile records).
void OnlineTicker_OnNewsEntry(int32_t code, void* entry);
void OnlineTicker_OnResultEntry(int32_t code, void* entry);
void OnlineTicker_OnNewsDetail(int32_t code, void* record);
// The ticker entries of a news entry (kind 0, its text passed through the user-text filter) and
// of a result (kind 1, its two sides' names and the further names of the entry).
void OnlineTicker_FormatNews(const ONLINE_FEED_ENTRY* news, TICKER_ENTRY* out);
void OnlineTicker_FormatResult(const ONLINE_RESULT_ENTRY* result, TICKER_ENTRY* out);
