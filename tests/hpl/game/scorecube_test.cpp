#include "hpl/code/game/scorecube.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int32_t> Digits(int32_t first, int32_t count)
{
    std::vector<int32_t> out;
    for (int32_t i = 0; i < count; ++i) out.push_back(static_cast<int32_t>(ScoreCube_Get()->digits[first + i]));
    return out;
}

TEST(ScoreCube, NumbersClampBlankTheirLeadingPositionsAndTheClockShowsMinutesAndSeconds)
{
    const struct {
        int32_t points;
        std::vector<int32_t> shown;
    } points[] = {{105, {1, 0, 5}}, {1234, {9, 9, 9}}, {7, {10, 10, 7}}, {0, {10, 10, 0}}, {-3, {10, 10, 0}}};
    for (const auto& c : points) {
        SCORECUBE_SNAPSHOT s = {};
        s.homePoints = c.points;
        ScoreCube_Fill(&s);
        EXPECT_EQ(Digits(59, 3), c.shown) << c.points;
    }
    const struct {
        float clock;
        std::vector<int32_t> shown;
    } clocks[] = {{307.0f, {10, 5, 0, 7}}, {45.0f, {10, 10, 4, 5}}, {0.5f, {10, 10, 10, 0}},
                  {-2.5f, {10, 10, 10, 0}}, {7200.0f, {9, 9, 9, 9}}};
    for (const auto& c : clocks) {
        SCORECUBE_SNAPSHOT s = {};
        s.clock = c.clock;
        ScoreCube_Fill(&s);
        EXPECT_EQ(Digits(55, 4), c.shown) << c.clock << " s (a clock past zero shows 0, not negative digits)";
    }
}

TEST(ScoreCube, PeriodsPlayersAndTheBlankFlag)
{
    SCORECUBE_SNAPSHOT s = {};
    s.period = 6;
    s.home[0].jersey = 100;
    s.away[4].jersey = 7;
    s.away[4].valueD = 12;
    ScoreCube_Fill(&s);
    EXPECT_EQ(Digits(54, 1), (std::vector<int32_t>{4})) << "period 6 shows 4";
    EXPECT_EQ(Digits(0, 2), (std::vector<int32_t>{9, 9})) << "jersey 100 shows 99";
    EXPECT_EQ(Digits(18, 2), (std::vector<int32_t>{10, 7}));
    EXPECT_EQ(Digits(48, 2), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Digits(20, 1), (std::vector<int32_t>{0})) << "players show zeros";
    s.blank = 1;
    ScoreCube_Fill(&s);
    EXPECT_EQ(Digits(59, 3), (std::vector<int32_t>{10, 10, 10})) << "a zero score is blank before the contest scores";
    EXPECT_EQ(Digits(58, 1), (std::vector<int32_t>{0})) << "the clock never blanks";
}

}  // namespace
