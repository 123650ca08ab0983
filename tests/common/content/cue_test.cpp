#include "common/code/content/cue.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/code/standins/audiocues.h"
#include "common/code/standins/standin.h"

namespace {

float FloatArg(const STANDIN_CALL* call, int index) {
    int32_t word = static_cast<int32_t>(call->args[index]);
    float f;
    std::memcpy(&f, &word, 4);
    return f;
}

struct DONE_LOG {
    int32_t calls;
    const CUE_SLOT* slotSeen;
};

void CountDone(void* data) { ++static_cast<DONE_LOG*>(data)->calls; }

class CuePlayer : public ::testing::Test {
protected:
    void SetUp() override {
        StandIn_Reset();
        StandInAudio_SetCompleteInPlay(0);
        Cue_Init();
        StandIn_SetAnswer("CueMacro_Find", 0x1000);
        StandIn_SetAnswer("Macro_Play", 0x2000);
    }
    void TearDown() override {
        StandInAudio_SetCompleteInPlay(0);
        StandIn_Reset();
        Cue_Init();
    }
};

TEST_F(CuePlayer, UnknownCueOrFullTablePlaysNothingAndCallsNoOne) {
    DONE_LOG done = {};
    for (uint32_t i = 0; i < CUE_SLOT_COUNT; ++i)
        ASSERT_NE(Cue_Play(nullptr, nullptr, 5, 0.0f, nullptr, nullptr, CountDone, &done), nullptr);
    EXPECT_EQ(Cue_Play(nullptr, nullptr, 5, 0.0f, nullptr, nullptr, CountDone, &done), nullptr) << "49th cue";
    EXPECT_EQ(StandIn_CountOf("Macro_Play"), CUE_SLOT_COUNT);
    Cue_Init();
    StandIn_SetAnswer("CueMacro_Find", 0);
    EXPECT_EQ(Cue_Play(nullptr, nullptr, 5, 0.0f, nullptr, nullptr, CountDone, &done), nullptr);
    EXPECT_EQ(done.calls, 0);
}

TEST_F(CuePlayer, EndingFreesTheSlotThenCallsBack) {
    DONE_LOG done = {};
    ASSERT_NE(Cue_Play(nullptr, nullptr, 5, 0.5f, nullptr, nullptr, CountDone, &done), nullptr);
    ASSERT_NE(Cue_GetSlot(0)->handle, nullptr);
    Cue_OnDone(const_cast<CUE_SLOT*>(Cue_GetSlot(0)));
    EXPECT_EQ(Cue_GetSlot(0)->handle, nullptr);
    EXPECT_EQ(done.calls, 1);
}

TEST_F(CuePlayer, MacroThatCannotStartCallsDoneBeforePlayReturns) {
    StandIn_SetAnswer("Macro_Play", 0);
    DONE_LOG done = {};
    EXPECT_EQ(Cue_Play(nullptr, nullptr, 5, 0.0f, nullptr, nullptr, CountDone, &done), nullptr);
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(Cue_GetSlot(0)->handle, nullptr);
}

TEST_F(CuePlayer, MacroThatEndsInsideItsStartLeavesTheSlotFree) {
    StandInAudio_SetCompleteInPlay(1);
    DONE_LOG done = {};
    EXPECT_EQ(Cue_Play(nullptr, nullptr, 5, 0.0f, nullptr, nullptr, CountDone, &done), nullptr);
    EXPECT_EQ(done.calls, 1) << "called back once, not again for a null handle";
    for (uint32_t i = 0; i < CUE_SLOT_COUNT; ++i) EXPECT_EQ(Cue_GetSlot(i)->handle, nullptr) << "slot " << i;
}

TEST_F(CuePlayer, PositionWithoutVelocityGetsAZeroVelocity) {
    VECTOR4 where = {1.0f, 2.0f, 3.0f, 1.0f};
    Cue_Play(&where, nullptr, 5, 0.0f, nullptr, nullptr, nullptr, nullptr);
    const STANDIN_CALL* play = StandIn_GetCall(StandIn_IndexOf("Macro_Play"));
    EXPECT_EQ(play->args[1], reinterpret_cast<intptr_t>(&where));
    const VECTOR4* velocity = reinterpret_cast<const VECTOR4*>(play->args[2]);
    EXPECT_NE(velocity, nullptr);
}

TEST_F(CuePlayer, PositionCallbackMovesTheSourceEveryFrame) {
    VECTOR4 object[2] = {{1.0f, 0.0f, 0.0f, 1.0f}, {0.5f, 0.0f, 0.0f, 0.0f}};
    CUE_INSTANCE_SOURCE source = {object};
    ASSERT_NE(Cue_Play(nullptr, nullptr, 5, 0.0f, CuePos_FromInstance, &source, nullptr, nullptr), nullptr);
    VECTOR4 still = {9.0f, 9.0f, 9.0f, 1.0f};
    ASSERT_NE(Cue_Play(&still, nullptr, 6, 0.0f, nullptr, nullptr, nullptr, nullptr), nullptr);
    StandIn_ClearLog();
    for (int frame = 0; frame < 3; ++frame) {
        object[0].x = 2.0f + static_cast<float>(frame);
        Cue_Update(1.0f / 60.0f);
        int32_t at = -1;
        for (int k = 0; k <= frame; ++k) at = StandIn_IndexOf("Macro_SetPosition", static_cast<uint32_t>(at + 1));
        ASSERT_GE(at, 0) << "frame " << frame;
        EXPECT_FLOAT_EQ(FloatArg(StandIn_GetCall(at), 1), object[0].x);
    }
    EXPECT_EQ(StandIn_CountOf("Macro_SetPosition"), 3u) << "the cue without a callback keeps its start position";
    EXPECT_EQ(StandIn_CountOf("Macro_SetVelocity"), 3u);
    EXPECT_NEAR(Cue_GetTimer(), 3.0f / 60.0f, 1e-6f);
}

TEST_F(CuePlayer, ReadyMadeCallbacksLeaveOutputsAloneWithoutASource) {
    VECTOR4 p = {7.0f, 7.0f, 7.0f, 7.0f}, v = p;
    CuePos_FromInstance(nullptr, &p, &v);
    CUE_VECTOR_SOURCE none = {nullptr, nullptr};
    CuePos_FromVectors(&none, &p, &v);
    EXPECT_EQ(p.x, 7.0f);
    VECTOR4 a = {1.0f, 2.0f, 3.0f, 1.0f}, b = {4.0f, 5.0f, 6.0f, 0.0f};
    CUE_VECTOR_SOURCE pair = {&a, &b};
    CuePos_FromVectors(&pair, &p, &v);
    EXPECT_EQ(p.y, 2.0f);
    EXPECT_EQ(v.z, 6.0f);
}

}  // namespace
