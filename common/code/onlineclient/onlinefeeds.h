// The ticker's and the news pages' data: value records (service 16), subscriptions and live items
// (18), and the news, detail, result and grouped feeds (22). Dates and times arrive in service time
// and reach the callbacks in local time.
#pragma once

#include <cstdint>

#include "common/code/onlineclient/onlineclient.h"

enum : uint32_t {
    ONLINE_VALUES_SERVICE = 16,
    ONLINE_TICKER_SERVICE = 18,
    ONLINE_FEED_SERVICE = 22,
    ONLINE_FEED_TEXT_UNITS = 256,
    ONLINE_FEED_SHORT_UNITS = 100,
    ONLINE_FEED_TAIL_UNITS = 32,
    ONLINE_FEED_GROUP_ITEMS = 8,
};

enum : uint8_t {
    ONLINE_VALUES_REQUEST = 1,
    ONLINE_VALUES_SEND = 2,
    ONLINE_TICKER_SUBSCRIPTIONS = 1,
    ONLINE_TICKER_LIVE = 2,
    ONLINE_FEED_NEWS = 1,
    ONLINE_FEED_DETAIL = 2,
    ONLINE_FEED_RESULTS = 3,
    ONLINE_FEED_GROUPS = 4,
};

// A value request's entry (12 bytes) and a sent value (4 bytes).
struct ONLINE_VALUE_QUERY {
    uint32_t b, a;
    uint8_t c, d;
};
struct ONLINE_VALUE_ENTRY {
    uint16_t v;
    uint8_t c, d;
};
struct ONLINE_VALUE_RECORD {
    uint8_t c, d;
    uint32_t a, b;
};

struct ONLINE_SUBSCRIPTION {
    uint64_t mask;
    char16_t text[ONLINE_FEED_TEXT_UNITS];
};
struct ONLINE_LIVE_ITEM {
    uint64_t key;
    uint32_t word;
    ONLINE_DATE date;
    ONLINE_TIME time;
    char16_t text[ONLINE_FEED_TEXT_UNITS];
};
struct ONLINE_FEED_ENTRY {
    uint32_t group;
    uint32_t word;
    ONLINE_DATE first, second;
    ONLINE_TIME time;
    char16_t text[ONLINE_FEED_TEXT_UNITS];
};
struct ONLINE_FEED_DETAIL_RECORD {
    uint32_t value;
    char16_t texts[4][ONLINE_FEED_TEXT_UNITS];
};
struct ONLINE_RESULT_ENTRY {
    uint32_t group;
    uint64_t value;
    ONLINE_DATE firstDate;
    ONLINE_TIME firstTime;
    ONLINE_DATE secondDate;
    ONLINE_TIME secondTime;
    char16_t texts[4][ONLINE_FEED_SHORT_UNITS];
    char16_t tails[3][ONLINE_FEED_TAIL_UNITS];
};
struct ONLINE_FEED_GROUP {
    char16_t names[2][ONLINE_FEED_SHORT_UNITS];
    uint32_t count;
    char16_t items[ONLINE_FEED_GROUP_ITEMS][3][ONLINE_FEED_TAIL_UNITS];
};

void OnlineFeeds_Start();
void OnlineFeeds_Stop();
// (0, record) per record and (0, none) after the last; the value list's callback stays set.
int32_t OnlineValues_Request(uint32_t count, const ONLINE_VALUE_QUERY* entries, ONLINE_CALLBACK callback);
int32_t OnlineValues_Send(uint32_t count, const ONLINE_VALUE_ENTRY* entries);
int32_t OnlineTicker_RequestSubscriptions(ONLINE_CALLBACK callback, uint64_t topics);
int32_t OnlineTicker_RequestLiveItems(ONLINE_CALLBACK callback, uint64_t topics);
int32_t OnlineFeed_RequestNews(uint32_t count, const uint32_t* ids, uint32_t firstId, uint32_t a, ONLINE_CALLBACK callback);
int32_t OnlineFeed_RequestResults(uint32_t count, const uint32_t* ids, uint32_t firstId, uint32_t a, ONLINE_CALLBACK callback);
int32_t OnlineFeed_RequestDetail(uint32_t id, ONLINE_CALLBACK callback);
int32_t OnlineFeed_RequestGroups(uint32_t a, uint32_t b, uint32_t c, ONLINE_CALLBACK callback);
uint32_t OnlineFeeds_GetDropCount();
// The three services' handler.
void OnlineFeeds_OnMessage(const ONLINE_MESSAGE* message);
