// The frame's stand-ins answer in line when no answer is set: each answer asked through the same
// call sites must still follow every set, change, clear and reset in between, and the calls
// still reach the log when it records.
#include <gtest/gtest.h>

#include "common/code/animation/actor.h"
#include "common/code/standins/standin.h"

namespace {

// Two call sites shaped as the frame's stand-ins were: one answer for all, or one an actor.
int32_t IndexedProbe(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    const intptr_t all = StandIn_Answer("IndexedProbe");
    if (actor == nullptr || actor->index < 0) return static_cast<int32_t>(all);
    return static_cast<int32_t>(StandIn_AnswerOfIndex("IndexedProbe", static_cast<uint32_t>(actor->index), all));
}

int32_t PlainProbe(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}

// A float answer whose neutral answer is not 0.
float EventTimeProbe()
{
    STANDIN_RECORD();
    return StandIn_WordFloat(StandIn_AnswerOr(__func__, StandIn_FloatWord(-1.0f)));
}

struct ANSWER_STEP {
    const char* what;
    void (*change)();
    int32_t planting0;  // IndexedProbe for actor 0
    int32_t planting3;  // and for actor 3
    int32_t shade;      // PlainProbe
    float eventTime;    // EventTimeProbe, whose neutral answer is -1
};

class StandInFrameAnswers : public ::testing::Test {
protected:
    void SetUp() override { StandIn_Reset(); }
    void TearDown() override
    {
        StandIn_SetRecording(true);
        StandIn_Reset();
    }
};

TEST_F(StandInFrameAnswers, EachCallSiteGivesTheAnswerAsSetChangedAndCleared) {
    const ANSWER_STEP steps[] = {
        {"none set", [] {}, 0, 0, 0, -1.0f},
        {"an unrelated answer", [] { StandIn_SetAnswer("PlainProbeIndex", 4); }, 0, 0, 0, -1.0f},
        {"planting for all", [] { StandIn_SetAnswer("IndexedProbe", 1); }, 1, 1, 0, -1.0f},
        {"actor 3 told otherwise", [] { StandIn_SetAnswer("IndexedProbe#3", 0); }, 1, 0, 0, -1.0f},
        {"shade set", [] { StandIn_SetAnswer("PlainProbe", 2); }, 1, 0, 2, -1.0f},
        {"all changed", [] { StandIn_SetAnswer("IndexedProbe", 0); }, 0, 0, 2, -1.0f},
        {"actor 3 changed", [] { StandIn_SetAnswer("IndexedProbe#3", 5); }, 0, 5, 2, -1.0f},
        {"event time set", [] { StandIn_SetAnswer("EventTimeProbe", StandIn_FloatWord(2.5f)); }, 0, 5, 2, 2.5f},
        {"answers cleared", [] { StandIn_ClearAnswers(); }, 0, 0, 0, -1.0f},
        {"shade again", [] { StandIn_SetAnswer("PlainProbe", 1); }, 0, 0, 1, -1.0f},
        {"actor 0 only", [] { StandIn_SetAnswer("IndexedProbe#0", 1); }, 1, 0, 1, -1.0f},
        {"reset", [] { StandIn_Reset(); }, 0, 0, 0, -1.0f},
        {"set after the reset", [] { StandIn_SetAnswer("IndexedProbe#3", 7); }, 0, 7, 0, -1.0f},
    };
    COURT_ACTOR actors[4]{};
    for (int32_t i = 0; i < 4; ++i) actors[i].index = i;
    for (const bool recording : {true, false}) {
        StandIn_Reset();
        StandIn_SetRecording(recording);
        for (const ANSWER_STEP& step : steps) {
            step.change();
            // Asked twice, as the motion pass asks: the second answer is the first's.
            for (int32_t ask = 0; ask < 2; ++ask) {
                EXPECT_EQ(IndexedProbe(&actors[0]), step.planting0) << step.what;
                EXPECT_EQ(IndexedProbe(&actors[3]), step.planting3) << step.what;
                EXPECT_EQ(PlainProbe(&actors[1]), step.shade) << step.what;
                EXPECT_EQ(EventTimeProbe(), step.eventTime) << step.what;
            }
        }
        // The log holds the calls since the reset (two steps' asks) when it records, none when not.
        EXPECT_EQ(StandIn_CountOf("IndexedProbe"), recording ? 8u : 0u);
        EXPECT_EQ(StandIn_CountOfWith("PlainProbe", reinterpret_cast<intptr_t>(&actors[1])), recording ? 4u : 0u);
    }
}

}  // namespace
