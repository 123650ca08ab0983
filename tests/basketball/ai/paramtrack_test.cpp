/*
 * Checks a parameter track that averages its sources, writes the results onto a target and
 * advances in whole generator steps. ParamTrack_Init comes first, then the sources are added, and
 * ParamTrack_Apply gets a time in ticks that decides whether a step is due.
 */
#include "basketball/code/ai/paramtrack.h"

#include <gtest/gtest.h>

namespace {

TEST(ParamTrack, NonZeroOutputsOverwriteTheTargetOnceStepped)
{
    PARAM_TRACK track;
    ParamTrack_Init(&track);
    EXPECT_EQ(track.name, 0x9bb3a52eu);
    PARAM_SOURCE a{{2.0f, 0.0f, 4.0f, 0.0f, 0.0f, 0.0f, 0.0f}};
    PARAM_SOURCE b{{4.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}};
    ASSERT_EQ(ParamTrack_AddSource(&track, &a), 1);
    ASSERT_EQ(ParamTrack_AddSource(&track, &b), 1);
    PARAM_TARGET target{{9, 9, 9, 9, 9, 9, 9}};
    ParamTrack_Apply(&track, &target, Generator_StepTicks() - 1);
    EXPECT_FLOAT_EQ(target.values[0], 9.0f) << "no whole step yet";
    ParamTrack_Apply(&track, &target, Generator_StepTicks());
    EXPECT_FLOAT_EQ(target.values[0], 3.0f);
    EXPECT_FLOAT_EQ(target.values[1], 9.0f) << "a zero output leaves the value alone";
    // A zero input still counts in the mean: (4 + 0) / 2 = 2, just as value 0 gave (2 + 4) / 2 =
    // 3.
    EXPECT_FLOAT_EQ(target.values[2], 2.0f);
    EXPECT_EQ(track.generator.steps, 1);

    // The track holds the source by pointer, so this change reaches the next step that runs, (10 +
    // 4) / 2 = 7. A source must therefore live as long as its track is applied.
    a.values[0] = 10.0f;
    track.frozen = 1;
    ParamTrack_Apply(&track, &target, 5 * Generator_StepTicks());
    EXPECT_FLOAT_EQ(target.values[0], 3.0f) << "frozen: the last outputs";
    track.frozen = 0;
    ParamTrack_Apply(&track, &target, 5 * Generator_StepTicks());
    EXPECT_FLOAT_EQ(target.values[0], 7.0f);
    ParamTrack_Apply(&track, &target, int64_t{1} << 50);  // a long gap steps once, not forever
    EXPECT_EQ(track.generator.time % Generator_StepTicks(), 0);
}

TEST(ParamTrack, SourcesAreBoundedAndRecordsKeepTheirValues)
{
    PARAM_TRACK track;
    ParamTrack_Init(&track);
    PARAM_SOURCE s{};
    for (int32_t i = 0; i < PARAM_MAX_SOURCES; ++i) ASSERT_EQ(ParamTrack_AddSource(&track, &s), 1);
    EXPECT_EQ(ParamTrack_AddSource(&track, &s), 0);
    EXPECT_EQ(ParamTrack_AddSource(&track, nullptr), 0);
    ParamTrack_SetRange(&track, 1.0f, 2.0f);
    EXPECT_FLOAT_EQ(track.generator.range[1], 2.0f);
    PARAM_PAIR_RECORD pair{};
    ParamTrack_SetAltName(&pair);
    ParamTrack_SetPair(&pair, 3.0f, 4.0f);
    EXPECT_EQ(pair.name, 0x81fbf990u);
    EXPECT_FLOAT_EQ(pair.pair[0], 3.0f);
}

}  // namespace
