// What the service's answers hand the online screens' layers: subscriptions, live items and
// ticker entries of any category, date and text; search entries past any limit; upload answers
// claiming any held count; category entries past the list. Every table keeps its bound, the
// ticker's walks end, and the upload never claims more than its item.
#include <cstring>
#include <vector>

#include "common/code/online/onlinequery.h"
#include "common/code/online/onlineticker.h"
#include "common/code/onlineclient/onlinefeeds.h"
#include "tools/fuzz/fuzz.h"

namespace {

// Reads the input as a script of calls into the ticker, the search results, the category list and
// the upload, handing them answers directly with no connection. Run takes a few bytes for setup;
// after that one byte modulo 7 picks each step, later bytes fill its arguments, and the tables'
// bounds are checked after every step. Take reads low byte first and treats bytes past the end as
// 0, so a step cut short still runs. The tables keep their state outside Run, which therefore sets
// them up and shuts them down each time.
struct BYTES {
    const uint8_t* at;
    const uint8_t* end;
    uint32_t Take(uint32_t n)
    {
        uint32_t v = 0;
        for (uint32_t i = 0; i < n && at < end; ++i) v |= static_cast<uint32_t>(*at++) << (8 * i);
        return v;
    }
};

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    // The opening 0, 1, 0 gives a search argument of 0 and an upload item of 1 + 1 = 2 bytes.
    out->push_back(FUZZ_INPUT{0, 1, 0, 0x20, 0, 0, 0, 2, 3, 5, 1, 0, 0, 0, 4, 7, 9, 6, 0x80, 0x01, 0, 0, 5, 0xC8, 0, 0, 0});
    FUZZ_INPUT many;
    // Makes 900 bytes in groups of three. Steps use differing numbers of bytes, so they do not
    // stay in line with the groups.
    for (int32_t i = 0; i < 300; ++i) {
        many.push_back(static_cast<uint8_t>(i % 7));
        many.push_back(static_cast<uint8_t>(i));
        many.push_back(static_cast<uint8_t>(i * 13));
    }
    out->push_back(many);
}

void Run(const uint8_t* data, uint32_t size)
{
    BYTES b = {data, data + size};
    OnlineTicker_Shutdown();
    OnlineTicker_Init();
    OnlineTicker_Start();
    OnlineQuery_AllocResults();
    OnlineQuery_FindInCategory(1, 0, 0, b.Take(1));
    OnlineList_Open();
    // Between 1 and 65,536 bytes, never empty. The upload below points into this vector, so it
    // must live until the loop is done.
    std::vector<uint8_t> item(1 + b.Take(2));
    const ONLINE_QUERY_UPLOAD upload = {1, 0, 0, 0, u"fuzz", nullptr, item.data(), static_cast<uint32_t>(item.size())};
    OnlineQuery_StartUpload(&upload);
    ONLINETICKER_ITERATOR* walker = OnlineTicker_AcquireIteratorWith(b.Take(1), b.Take(1));
    // Every pass takes at least the step byte, so the loop ends.
    while (b.at < b.end) {
        switch (b.Take(1) % 7) {
            case 0: {
                ONLINE_SUBSCRIPTION s = {};
                // Widened to 64 bits before the shift of 0 to 39, so the mask can reach high
                // categories: 1 shifted by 39 sets bit 39. Bits pushed past 63 are lost.
                s.mask = static_cast<uint64_t>(b.Take(4)) << (b.Take(1) % 40);
                OnlineTicker_OnSubscription(0, b.Take(1) & 1 ? &s : nullptr);
                break;
            }
            case 1: {
                ONLINE_LIVE_ITEM l = {};
                l.key = b.Take(2);
                l.word = b.Take(1);
                // A braced list is evaluated left to right, so year, month and day come from the
                // input in that order.
                l.date = {static_cast<uint16_t>(b.Take(2)), static_cast<uint8_t>(b.Take(1)), static_cast<uint8_t>(b.Take(1))};
                l.time.hour = static_cast<uint8_t>(b.Take(1));
                for (char16_t& c : l.text) c = u'x';   // no terminator: the ticker must cut it
                OnlineTicker_OnLiveItem(0, &l);
                break;
            }
            case 2: {
                TICKER_ENTRY e = {};
                // Covers -2 to 253, and the kind below -1 to 254, so both negative and oversized
                // values are tried.
                e.category = static_cast<int32_t>(b.Take(1)) - 2;
                e.kind = static_cast<int32_t>(b.Take(1)) - 1;
                e.subKey = static_cast<int32_t>(b.Take(1));
                e.replace = static_cast<int32_t>(b.Take(1) & 1);
                e.date.day = static_cast<uint8_t>(b.Take(1));
                for (char16_t& c : e.text) c = u'y';
                OnlineTicker_AddItem(&e, b.Take(2));
                break;
            }
            case 3: {
                ONLINE_CONTENT_ENTRY e = {};
                e.item = b.Take(4);
                // A null entry is passed when the byte is a multiple of 8, so most calls add a
                // result and some take the null path.
                OnlineQuery_OnSearchEntry(0, b.Take(1) % 8 ? &e : nullptr);
                break;
            }
            case 4: {
                uint32_t pair[2] = {1, b.Take(4)};
                // The status is -1, 0 or 1, and the count in the pair may be any 32-bit value, far
                // above the item's size.
                OnlineQuery_OnUploadReply(static_cast<int32_t>(b.Take(1) % 3) - 1, b.Take(1) & 1 ? pair : nullptr);
                break;
            }
            case 5: {
                ONLINE_CONTENT_CATEGORY c = {};
                OnlineList_OnEntry(0, b.Take(1) % 8 ? &c : nullptr);
                break;
            }
            default:
                if (walker != nullptr) {
                    const TICKER_ENTRY* e = walker->Next(static_cast<int32_t>(b.Take(1) & 1));
                    // Entries are added with every text unit filled, so a zero in the last unit
                    // shows that the ticker cut the text itself.
                    if (e != nullptr) FUZZ_CHECK(e->text[TICKER_TEXT_UNITS - 1] == 0, "a ticker text without its end");
                    walker->Current();
                    FUZZ_CHECK(walker->CountMatching() <= TICKER_ITEMS, "more matches than items");
                }
                break;
        }
        FUZZ_CHECK(OnlineTicker_GetItemCount() >= 0 && OnlineTicker_GetItemCount() <= TICKER_ITEMS, "ticker items %d",
                   OnlineTicker_GetItemCount());
        FUZZ_CHECK(OnlineQuery_GetResult() <= static_cast<int32_t>(ONLINE_QUERY_RESULTS_MAX), "search results %d", OnlineQuery_GetResult());
        FUZZ_CHECK(OnlineList_GetCount() <= static_cast<int32_t>(ONLINE_LIST_MAX), "categories %d", OnlineList_GetCount());
        FUZZ_CHECK(OnlineQuery_GetUploadPercent() >= 0 && OnlineQuery_GetUploadPercent() <= 100, "upload at %d per cent",
                   OnlineQuery_GetUploadPercent());
    }
    // The iterator is given back before the ticker it walks is shut down.
    OnlineTicker_ReleaseIterator(walker);
    OnlineList_Close();
    OnlineQuery_FreeResults();
    OnlineTicker_Shutdown();
}

const FUZZ_TARGET kTarget = {"onlinefrontend", Seeds, Run, 4096};

}  // namespace

FUZZ_REGISTER(kTarget)
