#include "common/code/standins/bannerhooks.h"

#include "common/code/standins/standin.h"

namespace {

// The feed's items are answers, so a stand-in reset takes the feed away with the rest.
constexpr const char* kItems = "OnlineTicker.items";
constexpr const char* kCount = "OnlineTicker.count";
ONLINETICKER_ITERATOR g_feed;

}  // namespace

ONLINETICKER_ITERATOR* OnlineTicker_GetIterator()
{
    STANDIN_RECORD();
    const auto* items = reinterpret_cast<const ONLINETICKER_ITEM*>(StandIn_Answer(kItems));
    if (items == nullptr) return nullptr;
    const int32_t count = static_cast<int32_t>(StandIn_Answer(kCount));
    if (items != g_feed.items || count != g_feed.itemCount) {
        g_feed = ONLINETICKER_ITERATOR{};
        g_feed.items = items;
        g_feed.itemCount = count > 0 ? count : 0;
        g_feed.counts[0] = g_feed.itemCount;
    }
    return &g_feed;
}

void StandInTicker_SetItems(const ONLINETICKER_ITEM* items, int32_t count)
{
    StandIn_SetAnswer(kItems, reinterpret_cast<intptr_t>(items));
    StandIn_SetAnswer(kCount, count);
}

const ONLINETICKER_ITEM* OnlineTicker_Next(ONLINETICKER_ITERATOR* feed)
{
    STANDIN_RECORD();
    if (feed == nullptr || feed->itemCount <= 0) return nullptr;
    const ONLINETICKER_ITEM* item = &feed->items[feed->next];
    feed->next = (feed->next + 1) % feed->itemCount;
    return item;
}

uint32_t OnlineTicker_GetHeading(int32_t category)
{
    STANDIN_RECORD(category);
    return static_cast<uint32_t>(StandIn_Answer(__func__));
}

int32_t TeamAI_GetCourtSituation()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t Camera_GetPresentationMode()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void TutorialOverlay_OnPersonEvent(int32_t id, int32_t id2, int32_t a, int32_t b) { STANDIN_RECORD(id, id2, a, b); }
void SpecialModeOverlay_Setup() { STANDIN_RECORD(); }
void SpecialModeOverlay_Shutdown() { STANDIN_RECORD(); }
void SpecialModeOverlay_Update(float dt) { STANDIN_RECORD(StandIn_FloatWord(dt)); }

int32_t ThreePtShootout_GetRoundVariant()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
