/*
 * Checks the cue player, which starts an audio event for a cue's hash, holds it in a slot and
 * calls a done function when it ends. Tests move time with AudioEvent_Update where an ending
 * matters, and with Cue_Update where a source has to move. Event slots and cue slots are separate
 * tables shared by all tests, so each test begins with the events stopped and the cue slots
 * initialised, in that order.
 */
#include "common/code/content/cue.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/code/audio/audioevent.h"
#include "common/code/standins/standin.h"
#include "core/hash.h"
#include "tests/support/macro_bank.h"

namespace {

struct DONE_LOG {
    int32_t calls;
    const CUE_SLOT* slotSeen;
};

void CountDone(void* data) { ++static_cast<DONE_LOG*>(data)->calls; }

// Cues 5 and 6 are macros that run for a second; 7 is not in the loaded bank.
class CuePlayer : public ::testing::Test {
protected:
    void SetUp() override {
        StandIn_Reset();
        // The bank is linked already: the events are stopped, not set up anew.
        AudioEvent_StopAll();
        // Comes after the events are stopped, because stopping an event still ends its cue through
        // the slot and calls the done function.
        Cue_Init();
        ASSERT_TRUE(bank.ok);
    }
    void TearDown() override {
        // Stopping here would still call CountDone for a running cue, so tests that pass a local
        // DONE_LOG end those cues before they return.
        AudioEvent_StopAll();
        StandIn_Reset();
        Cue_Init();
    }
    static uint32_t Hash(const char16_t* name) { return Hash_WideNoCase(name); }

    LOADED_MACRO_BANK bank{{SilentMacro(u"five", 2, 1.0f), SilentMacro(u"six", 2, 1.0f)}};
    const uint32_t five = Hash(u"five"), six = Hash(u"six"), seven = Hash(u"seven");
};

TEST_F(CuePlayer, UnknownCueOrFullTablePlaysNothingAndCallsNoOne) {
    DONE_LOG done = {};
    // The same cue may hold many slots at once; each call takes one more until the table is full.
    for (uint32_t i = 0; i < CUE_SLOT_COUNT; ++i)
        ASSERT_NE(Cue_Play(nullptr, nullptr, five, 0.0f, nullptr, nullptr, CountDone, &done), nullptr);
    EXPECT_EQ(Cue_Play(nullptr, nullptr, five, 0.0f, nullptr, nullptr, CountDone, &done), nullptr) << "49th cue";
    // The refused cue must not have started an event either.
    EXPECT_EQ(AudioEvent_CountRunning(), static_cast<int32_t>(CUE_SLOT_COUNT));
    AudioEvent_StopAll();
    EXPECT_EQ(done.calls, static_cast<int32_t>(CUE_SLOT_COUNT)) << "stopping ends each cue once";
    // Cleared so that the zero below speaks of the unknown cue alone.
    done = {};
    Cue_Init();
    EXPECT_EQ(Cue_Play(nullptr, nullptr, seven, 0.0f, nullptr, nullptr, CountDone, &done), nullptr);
    EXPECT_EQ(done.calls, 0);
}

TEST_F(CuePlayer, EndingFreesTheSlotThenCallsBack) {
    DONE_LOG done = {};
    ASSERT_NE(Cue_Play(nullptr, nullptr, five, 0.5f, nullptr, nullptr, CountDone, &done), nullptr);
    ASSERT_NE(Cue_GetSlot(0)->handle, nullptr);
    // 70 frames of 1/60 s are about 1.17 s, a little more than the macro's one second; the loop
    // leaves at the first callback.
    for (int32_t frame = 0; frame < 70 && done.calls == 0; ++frame) AudioEvent_Update(nullptr, 1.0f / 60.0f);
    EXPECT_EQ(Cue_GetSlot(0)->handle, nullptr) << "the macro's last step started a second in";
    EXPECT_EQ(done.calls, 1);
}

TEST_F(CuePlayer, MacroThatCannotStartCallsDoneOnceBeforePlayReturnsAndLeavesTheSlotFree) {
    // Every event slot busy: the event cannot start, and says so at once.
    const AUDIO_MACRO* macro = AudioMacro_Find(six);
    ASSERT_NE(macro, nullptr);
    // Started directly and not through Cue_Play, so the cue slots stay free and it is the event
    // that fails to start.
    for (int32_t i = 0; i < AUDIO_EVENT_SLOTS; ++i) ASSERT_NE(AudioEvent_Start(macro, nullptr, nullptr, 0.0f, nullptr, nullptr), nullptr);
    DONE_LOG done = {};
    EXPECT_EQ(Cue_Play(nullptr, nullptr, five, 0.0f, nullptr, nullptr, CountDone, &done), nullptr);
    EXPECT_EQ(done.calls, 1) << "called back once, not again for a null handle";
    for (uint32_t i = 0; i < CUE_SLOT_COUNT; ++i) EXPECT_EQ(Cue_GetSlot(i)->handle, nullptr) << "slot " << i;
}

TEST_F(CuePlayer, PositionWithoutVelocityGetsAZeroVelocityAndPlaysPositionally) {
    VECTOR4 where = {1000.0f, 2.0f, 3.0f, 1.0f};
    AUDIO_EVENT* e = Cue_Play(&where, nullptr, five, 0.0f, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->positional, 1) << "the cue player gives a velocity of its own";
    EXPECT_EQ(e->position.x, 1000.0f);
    EXPECT_EQ(e->velocity.x, 0.0f);
}

TEST_F(CuePlayer, PositionCallbackMovesTheSourceEveryFrame) {
    // The first vector is the position and the second the velocity, as the instance callback reads
    // them.
    VECTOR4 object[2] = {{1.0f, 0.0f, 0.0f, 1.0f}, {0.5f, 0.0f, 0.0f, 0.0f}};
    CUE_INSTANCE_SOURCE source = {object};
    AUDIO_EVENT* followed = Cue_Play(nullptr, nullptr, five, 0.0f, CuePos_FromInstance, &source, nullptr, nullptr);
    ASSERT_NE(followed, nullptr);
    VECTOR4 still = {9.0f, 9.0f, 9.0f, 1.0f};
    AUDIO_EVENT* kept = Cue_Play(&still, nullptr, six, 0.0f, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(kept, nullptr);
    for (int frame = 0; frame < 3; ++frame) {
        // The source points at this array, so each Cue_Update must read it afresh: x goes 2, 3, 4.
        object[0].x = 2.0f + static_cast<float>(frame);
        Cue_Update(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(followed->position.x, object[0].x) << "frame " << frame;
        EXPECT_FLOAT_EQ(followed->velocity.x, 0.5f);
    }
    EXPECT_FLOAT_EQ(kept->position.x, 9.0f) << "the cue without a callback keeps its start position";
    // The timer adds up the seconds passed to Cue_Update: three frames make 0.05.
    EXPECT_NEAR(Cue_GetTimer(), 3.0f / 60.0f, 1e-6f);
}

TEST_F(CuePlayer, ReadyMadeCallbacksLeaveOutputsAloneWithoutASource) {
    // 7 is a marker: if a callback without a source wrote to its outputs, the marker would be
    // lost.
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
