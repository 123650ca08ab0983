/*
 * Fills a highlight-reel entry with the moment's period, clock and shot distance, and reads these
 * back by entry index. The highlight code reaches ReelDetails_Fill through a slot that
 * ReelDetails_InstallSlots sets, first during static initialisation and again at start-up.
 */
#include "basketball/code/reeldetails.h"

#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "common/code/content/highlight.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/actorpool.h"

namespace {

constexpr int32_t kShotEvent = 4;
constexpr int32_t kKinds = 22;

// One row a reel kind.
constexpr int32_t kCategories[kKinds] = {0, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 9, 9, 9, 4, 7, 8, 6, 10, 4, 91};
static_assert(sizeof kCategories / sizeof kCategories[0] == kKinds);

}  // namespace

int32_t ReelDetails_IsDrillActive() { return Drill_IsActive(); }

int32_t ReelDetails_Fill(REEL_ENTRY* entry)
{
    entry->period = Game_GetPeriod();
    entry->gameClock = Game_GetGameClock();
    entry->shotDistanceFeet = 0.0f;
    if (const GAME_EVENT* shot = EventLog_FindInPossession(EventLog_GetPossession(), kShotEvent)) {
        // Height is left out and w adds nothing when the shot's w is 1. A shot 300 cm to the side
        // and 400 cm short of the basket is 500 cm away, stored as about 16.4 feet.
        const float dx = 0.0f - shot->x, dz = REEL_SHOT_BASKET_Z - shot->z, dw = 1.0f - shot->w;
        entry->shotDistanceFeet = Math_Sqrt(dx * dx + dz * dz + dw * dw) / REEL_CM_PER_FOOT;
    }
    return 1;
}

int32_t ReelDetails_GetPeriod(int32_t index) { return ReelEntry_IsValid(index) ? ReelEntry_GetRecord(index)->period : 0; }
float ReelDetails_GetClock(int32_t index) { return ReelEntry_IsValid(index) ? ReelEntry_GetRecord(index)->gameClock : 0.0f; }

float ReelDetails_GetShotDistance(int32_t index)
{
    return ReelEntry_IsValid(index) ? ReelEntry_GetRecord(index)->shotDistanceFeet : 0.0f;
}

// Kind 12 gives 9 and kind 21 gives 91, while -1 and 22 fall outside the table and give 0.
int32_t ReelDetails_GetCategory(int32_t kind) { return kind >= 0 && kind < kKinds ? kCategories[kind] : 0; }

// Only stores two function pointers, so running it again changes nothing.
void ReelDetails_InstallSlots()
{
    HIGHLIGHT_COURT_SLOTS* slots = Highlight_GetCourtSlots();
    slots->actorOf = Player_GetActor;
    slots->fillDetails = ReelDetails_Fill;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills them again in its order.
const bool kHighlightSlots = (ReelDetails_InstallSlots(), true);

}  // namespace
