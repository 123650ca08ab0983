/*
 * Checks what a highlight reel entry records about the current possession, using events posted to
 * the log, and how highlight kinds map to categories.
 */
#include "basketball/code/reeldetails.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/code/content/highlight.h"
#include "tests/basketball/ai/event_fixture.h"

namespace {

class ReelDetails : public EventGame {};

}  // namespace

TEST_F(ReelDetails, AnEntryTakesThePeriodTheClockAndTheDistanceOfThePossessionsLastShotInFeet)
{
    REEL_ENTRY entry{};
    // Filled before any shot is posted, so the distance must be 0.
    EventLog_StartPossession();
    ASSERT_EQ(ReelDetails_Fill(&entry), 1);
    EXPECT_EQ(entry.period, 1);
    EXPECT_FLOAT_EQ(entry.gameClock, Game_GetGameClock());
    EXPECT_EQ(entry.shotDistanceFeet, 0.0f) << "a possession without a shot records 0";

    // Positions are in centimetres, 30.48 to the foot, with the basket at z 1272.54. The second
    // shot is 20 ft out and 10 ft aside: sqrt(400 + 100), about 22.36 ft.
    const struct {
        float x, z, feet;
    } cases[] = {
        {0.0f, 1272.54f - 609.6f, 20.0f},                   // straight on, twenty feet out
        {304.8f, 1272.54f - 609.6f, std::sqrt(500.0f)},     // ten feet aside as well
    };
    for (const auto& c : cases) {
        const VECTOR4 at = {c.x, 0.0f, c.z, 1.0f};
        EventLog_Post(EVENT_SHOT_START, &at, Roster(0, 0), nullptr, 0);
        ReelDetails_Fill(&entry);
        EXPECT_NEAR(entry.shotDistanceFeet, c.feet, 1e-3f) << c.x << " " << c.z << ": the latest shot counts";
    }
}

TEST(ReelDetailsTable, KindsMapToTheirCategoriesAndKindsOutsideTheTableToNone)
{
    // Kinds 22, -1 and 1000 check both ends of the range; their 0 is also what kind 0 gives.
    const struct {
        int32_t kind, category;
    } cases[] = {{0, 0}, {1, 4}, {11, 4}, {12, 9}, {14, 9}, {15, 4}, {16, 7}, {17, 8},
                 {18, 6}, {19, 10}, {20, 4}, {21, 91}, {22, 0}, {-1, 0}, {1000, 0}};
    for (const auto& c : cases) EXPECT_EQ(ReelDetails_GetCategory(c.kind), c.category) << c.kind;
}
