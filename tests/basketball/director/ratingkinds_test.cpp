/*
 * Checks the values that director expressions read from a player record: ratings and their bands,
 * body measures and grades. A test writes bytes into a roster record, reads a column through a
 * numbered kind and compares the float that comes back. The roster records are shared state, so
 * each test saves the fields it changes and puts them back.
 */
#include "basketball/code/director/ratingkinds.h"

#include <gtest/gtest.h>

#include "common/code/standins/standin.h"
#include "tests/basketball/director/kind_fixture.h"

namespace {

class RatingKinds : public KindGame {
protected:
    // The kind a player value reaches through kind 151's ratings, then kind 75's and 74's views.
    static DIRECTOR_VALUE Views(PLAYER_RECORD* p, uint32_t column74)
    {
        DIRECTOR_VALUE ratings{}, views{}, out{};
        // These are EXPECTs because gtest's fatal ASSERT works only in functions returning void;
        // after a failed read the later steps still run.
        EXPECT_EQ(Read(Of(151, p), 10, &ratings), 1);
        EXPECT_EQ(ratings.kind, 75u);
        EXPECT_EQ(Read(ratings, 1, &views), 1);
        EXPECT_EQ(Read(views, column74, &out), 1);
        return out;
    }
};

TEST_F(RatingKinds, RatingsAreHeldToFiftyToNinetyNineAndBandedByThresholds)
{
    PLAYER_RECORD* p = Roster(0, 0);
    const uint8_t kept = p->ratings[2];
    struct CASE {
        uint8_t byte;
        float value, band;
    } cases[] = {{120, 99, 2}, {10, 50, 0}, {80, 80, 2}, {79, 79, 1}, {65, 65, 1}, {64, 64, 0}};
    // Both views are fetched once, before the loop, and must still follow each new byte: with 120
    // written, the values view reads 99 and the bands view 2.
    const DIRECTOR_VALUE bands = Views(p, 0), values = Views(p, 1);
    EXPECT_EQ(bands.kind, 70u);
    EXPECT_EQ(values.kind, 73u);
    for (const CASE& c : cases) {
        p->ratings[2] = c.byte;
        EXPECT_EQ(Value(values, 0), c.value) << static_cast<int>(c.byte);
        EXPECT_EQ(Value(bands, 0), c.band) << static_cast<int>(c.byte);
    }
    p->ratings[2] = kept;
    for (uint32_t column = 0; column < 27; ++column) EXPECT_EQ(Value(Of(73, nullptr), column), kNone) << column;
}

// 90 six times and 61: 601 / 7 = 85, which bands 2.
TEST_F(RatingKinds, TheSevenRatingAverageTruncatesAndBands)
{
    PLAYER_RECORD* p = Roster(1, 0);
    uint8_t kept[50];
    std::memcpy(kept, p->ratings, sizeof kept);
    for (int32_t byte : {0, 1, 2, 4, 5, 14}) p->ratings[byte] = 90;
    p->ratings[27] = 61;
    EXPECT_EQ(RatingKinds_SevenRatingAverage(p), 85);
    EXPECT_EQ(Value(Of(73, p), 24), 85.0f);
    EXPECT_EQ(Value(Of(70, p), 24), 2.0f);
    p->ratings[27] = 10;  // held to 50: 590 / 7 = 84
    EXPECT_EQ(Value(Of(73, p), 24), 84.0f);
    EXPECT_EQ(Value(Of(70, p), 24), 1.0f);
    std::memcpy(p->ratings, kept, sizeof kept);
    // Byte 0 lies under the floor of 50 and 99 is the ceiling, so the band is tried at both ends
    // of the held range.
    for (uint8_t r : {uint8_t{0}, uint8_t{50}, uint8_t{99}}) {
        for (uint8_t& b : p->ratings) b = r;
        EXPECT_NE(Value(Of(70, p), 25), 0.0f) << "the overall band is never 0";
    }
    std::memcpy(p->ratings, kept, sizeof kept);
}

TEST_F(RatingKinds, BodyMeasuresAndGradesWithoutTables)
{
    PLAYER_RECORD* p = Roster(0, 1);
    const float height = p->height, weight = p->weight;
    // Both measures drop the fraction: 200 / 2.54 = 78.74 reads as 78, and 215.9 reads as 215.
    p->height = 200.0f;
    p->weight = 215.9f;
    EXPECT_EQ(Value(Of(69, p), 0), 78.0f) << "200 cm is 78.7 inches";
    EXPECT_EQ(Value(Of(69, p), 1), 215.0f);
    p->height = height;
    p->weight = weight;
    // A roster without grade tables: own-position grades answer 0, the strictest has no table.
    EXPECT_EQ(Value(Of(71, p), 0), 0.0f);
    EXPECT_EQ(Value(Of(72, p), 0), kNone);
    const uint8_t position = p->position;
    p->position = 7;  // a downloaded position byte past the five
    EXPECT_EQ(Value(Of(71, p), 20), 0.0f);
    p->position = position;
    int32_t grade = 0;
    EXPECT_EQ(RatingKinds_OwnGrade(p, 23, &grade), 0) << "no row byte 23";
    EXPECT_EQ(RatingKinds_Rating(p, 50), 50) << "past the rating block";
}

}  // namespace
