// Service 18 of the loopback service: the ticker's subscription list (news and results, and the
// live topic) and a few live items under the live topic, dated the day the service's clock says.
#include <vector>

#include "common/code/onlineclient/onlinefeeds.h"
#include "common/code/onlineclient/onlinemsg.h"
#include "tools/onlineservice/onlineservice.h"

namespace {

// One line of the subscription list, offered when the client asks for at least one of the topic
// bits in `mask`.
struct SUBSCRIPTION {
    uint64_t mask;
    const char16_t* text;
};
const SUBSCRIPTION kSubscriptions[] = {
    {8192u | 2048u, u"League news and results"},
    {1u, u"Live from the service"},
};

// One live item; `hour` and `minute` become its time, with zero seconds.
struct LIVE {
    uint32_t word;
    uint8_t hour, minute;
    const char16_t* text;
};
const LIVE kLive[] = {
    {1, 12, 0, u"Sample Game 1 is open to join"},
    {2, 12, 30, u"The loopback league's week 3 is under way"},
    {3, 13, 0, u"Leaderboards are refreshed every hour"},
};

// A reply that did not fit its buffer is dropped whole.
void Send(PEER* p, uint8_t type, const std::vector<uint8_t>& b, const ONLINE_MSG_WRITER& w)
{
    if (!w.broken) Reply(p, ONLINE_TICKER_SERVICE, type, b.data(), static_cast<uint32_t>(w.at - b.data()));
}

}  // namespace

// Both requests begin with a 64-bit set of topics, which selects what is sent back; other types
// get no answer.
void TickerService_Handle(PEER* p, uint8_t type, const uint8_t* payload, uint32_t length)
{
    ONLINE_MSG_READER r = OnlineMsg_Reader(payload, length);
    uint64_t topics = 0;
    OnlineMsg_ReadU64(&r, &topics);
    std::vector<uint8_t> b(4096);
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(b.data(), static_cast<uint32_t>(b.size()));
    if (type == ONLINE_TICKER_SUBSCRIPTIONS) {
        // The count goes out before the entries, so the matching ones are collected first. Asking
        // for 2048 alone lists only the news entry, as 8192 | 2048 shares that bit.
        std::vector<const SUBSCRIPTION*> listed;
        for (const SUBSCRIPTION& s : kSubscriptions)
            if ((s.mask & topics) != 0) listed.push_back(&s);
        OnlineMsg_WriteU8(&w, static_cast<int32_t>(listed.size()));
        for (const SUBSCRIPTION* s : listed) {
            OnlineMsg_WriteU64(&w, s->mask);
            OnlineMsg_WriteWideString(&w, s->text);
        }
        Send(p, type, b, w);
    } else if (type == ONLINE_TICKER_LIVE) {
        const bool live = (topics & 1u) != 0;
        // Has to agree with the loop below: 3 items when bit 1 is asked for, otherwise 0 and no
        // item.
        OnlineMsg_WriteU16(&w, live ? static_cast<int32_t>(sizeof kLive / sizeof kLive[0]) : 0);
        for (const LIVE& l : kLive) {
            if (!live) break;
            const ONLINE_DATE date = {2008, 2, 28};
            const ONLINE_TIME time = {l.hour, l.minute, 0, 0};
            // The topic the item belongs to, the same bit tested above.
            OnlineMsg_WriteU64(&w, 1u);
            OnlineMsg_WriteU32(&w, l.word);
            OnlineMsg_WriteDate(&w, &date);
            OnlineMsg_WriteTime(&w, &time);
            OnlineMsg_WriteWideString(&w, l.text);
        }
        Send(p, type, b, w);
    }
}
