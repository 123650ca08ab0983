// Sound voices: opening on the arena's blocks, queues of bank and memory segments, delays and
// callbacks, appends, claims by priority with polite steals, fades and the counted pauses.
#include "common/code/audio/voice.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/common/audio/audio_fixture.h"

namespace {

// cancelled starts at -1, which is neither of the values the tests expect from the callback, 0 for
// a normal end and 1 for a cancel.
struct DONE {
    int32_t calls = 0;
    int32_t cancelled = -1;
};
void RecordDone(int32_t cancelled, void* user) {
    DONE* d = static_cast<DONE*>(user);
    ++d->calls;
    d->cancelled = cancelled;
}

// The test sets answer to steer the queue: 0 keeps the entry waiting and 1 lets the queue go on.
// The flag of each call is kept in order, so both the number and the kind of calls can be checked.
struct POLL {
    int32_t calls = 0;
    int32_t answer = 0;
    std::vector<int32_t> cancelled;
};
int32_t Poll(int32_t cancelled, void* user) {
    POLL* p = static_cast<POLL*>(user);
    ++p->calls;
    p->cancelled.push_back(cancelled);
    return p->answer;
}

struct STEAL {
    int32_t answer = 0;
    std::vector<int32_t> asked;
};
// Steal gets no user pointer, so its answer and its record have to be global. A test that uses
// them must reset them first, because they outlive a single case.
STEAL g_steal;
int32_t Steal(int32_t taken, int32_t) {
    g_steal.asked.push_back(taken);
    return g_steal.answer;
}

class Voices : public AudioFixture {
public:
    void TearDown() override {
        // The voices go before the base class tears down the audio system they were opened on. The
        // loop covers voices that were never opened too, so releasing such a voice has to be
        // harmless.
        for (SOUND_VOICE& v : voices) Voice_Release(&v);
        AudioFixture::TearDown();
    }
    // A queue of `n` short delays.
    static SOUND_QUEUE Delays(int32_t n, float seconds = 10.0f) {
        SOUND_QUEUE q;
        SoundQueue_Init(&q);
        // The results are not checked here, so asking for more delays than a queue holds would
        // give a shorter queue without a failure.
        for (int32_t i = 0; i < n; ++i) SoundQueue_AddDelay(&q, seconds);
        return q;
    }

    // Public, because the rule table reaches it through a Voices pointer. It needs an entry for
    // each block of the arena, since the first rule opens that many mono voices.
    SOUND_VOICE voices[16];
};

// The voice checks, one case a row over a fresh voice system.
TEST_F(Voices, TheVoiceRules) {
    const struct CASE {
        const char* name;
        std::function<void(Voices* t)> run;
    } cases[] = {
        {"a stereo open needs two adjacent free blocks",
         [](Voices* t) {
             // Each mono voice takes one block, in order, so voice i is on block i. Releasing the
             // odd voices then leaves gaps one block wide, too narrow for a stereo pair but enough
             // for mono.
             for (int32_t i = 0; i < VOICE_BLOCKS; ++i) ASSERT_EQ(Voice_Play(&t->voices[i], -1, &AUDIO_MONO, 0), 1) << i;
             for (int32_t i = 1; i < VOICE_BLOCKS; i += 2) Voice_Release(&t->voices[i]);
             EXPECT_EQ(VoiceSystem_UsedBlocks(), 0x5555u) << "blocks 0, 2, 4, ... used";
             EXPECT_EQ(Voice_Play(&t->voices[15], -1, &AUDIO_STEREO, 0), 0) << "seven free blocks, no two together";
             EXPECT_EQ(Voice_Play(&t->voices[15], -1, &AUDIO_MONO, 0), 1);
         }},
        {"a looping bank segment never completes until the stop cancels it",
         [](Voices* t) {
             const AUDIO_STREAM_BANK* bank = t->MonoBank(1);
             SOUND_VOICE& v = t->voices[0];
             ASSERT_EQ(Voice_Play(&v, -1, &bank->format, 1), 1);
             SOUND_QUEUE q;
             SoundQueue_Init(&q);
             const BANK_SEGMENT s = AudioStreamBank_GetSegment(bank, 0);
             ASSERT_EQ(SoundQueue_AddBankSegmentTimed(&q, &s, 1), 1);
             EXPECT_EQ(SoundQueue_AddDelay(&q, 1.0f), 0) << "a looping bank segment stays last";
             DONE done;
             // The callback belongs to the queue, so it is set before the queue is handed to the
             // voice.
             SoundQueue_SetDoneCallback(&q, RecordDone, &done);
             ASSERT_EQ(Voice_QueueSegments(&v, &q), 1);
             std::vector<float> mix;
             // Sixty frames of 1/60 second make one second, long enough for a 0.1 second segment
             // to run ten times.
             for (int32_t f = 0; f < 60; ++f) t->Step(1.0f / 60.0f, &mix);
             EXPECT_EQ(done.calls, 0) << "a second is ten times the segment";
             EXPECT_EQ(Voice_IsBusy(&v), 1);
             // Only the end of the mix is measured, so sound from the first pass of the loop alone
             // would not pass.
             EXPECT_GT(AudioFixture::Peak(std::vector<float>(mix.end() - 1600, mix.end())), 0.05f) << "still heard";
             // The stop reports to the callback before it returns, so the result can be checked on
             // the next line.
             Voice_Stop(&v);
             EXPECT_EQ(done.calls, 1);
             EXPECT_EQ(done.cancelled, 1);
         }},
        {"a delay of 0 seconds ends on the first frame with time in it",
         [](Voices* t) {
             SOUND_VOICE& v = t->voices[0];
             ASSERT_EQ(Voice_Play(&v, -1, &AUDIO_MONO, 0), 1);
             SOUND_QUEUE q = Voices::Delays(1, 0.0f);
             DONE done;
             SoundQueue_SetDoneCallback(&q, RecordDone, &done);
             ASSERT_EQ(Voice_QueueSegments(&v, &q), 1);
             // A delay already at zero still waits for an update in which time passes. Two empty
             // updates show that the number of frames does not matter.
             Voice_Update(&v, 0.0f);
             Voice_Update(&v, 0.0f);
             EXPECT_EQ(done.calls, 0) << "frames without time";
             Voice_Update(&v, 0.001f);
             EXPECT_EQ(done.calls, 1);
             EXPECT_EQ(done.cancelled, 0);
         }},
        {"a busy voice of 10 entries takes 9 more, not 10",
         [](Voices* t) {
             SOUND_VOICE& v = t->voices[0];
             ASSERT_EQ(Voice_Play(&v, -1, &AUDIO_MONO, 0), 1);
             SOUND_QUEUE ten = Voices::Delays(10), nine = Voices::Delays(9);
             ASSERT_EQ(Voice_QueueSegments(&v, &ten), 1);
             // A queue of 20 entries would fit by itself, but an append to a busy voice has to
             // stay below that: 10 + 10 is refused and 10 + 9 is taken. A refused append leaves
             // the queue as it was.
             EXPECT_EQ(Voice_AppendSegments(&v, &ten), 0) << "20 together";
             EXPECT_EQ(v.queue.count, 10);
             EXPECT_EQ(Voice_AppendSegments(&v, &nine), 1);
             EXPECT_EQ(v.queue.count, 19);
             // 19 delays of 10 seconds. No update has run, so none of the time is used up.
             EXPECT_FLOAT_EQ(Voice_GetRemainingTime(&v), 190.0f);
         }},
        {"a polite claim against an owner that keeps its voice fades it out and waits",
         [](Voices* t) {
             SOUND_VOICE& v = t->voices[0];
             ASSERT_EQ(Voice_Play(&v, -1, &AUDIO_MONO, 0), 1);
             VOICE_POOL pool{};
             VoicePool_Add(&pool, &v);
             VOICE_HANDLE low, high;
             // The smaller number has the stronger claim: the handle with 1 can ask for the voice
             // that the handle with 5 holds.
             VoiceHandle_Init(&low, &pool, 5, Steal, 0);
             VoiceHandle_Init(&high, &pool, 1, nullptr, 0);
             // A claim answers 0 when the handle has the voice, 1 when it has to wait for the
             // owner, and 2 when it holds the voice but another handle has asked for it.
             ASSERT_EQ(VoiceHandle_Claim(&low, 0), 0);
             // The reset also sets the answer to 0, which means that the owner keeps its voice for
             // now.
             g_steal = STEAL{};
             EXPECT_EQ(VoiceHandle_Claim(&high, 1), 1) << "asked, not taken";
             EXPECT_EQ(g_steal.asked, std::vector<int32_t>{1});
             EXPECT_EQ(low.voice, &v) << "the owner still has it";
             // Ten steps of 0.025 make 0.25 seconds, half of the fade, so the volume has gone from
             // 1 to 0.5. The tolerance covers the rounding of the added steps.
             for (int32_t f = 0; f < 10; ++f) Voice_UpdateFades(0.025f);
             EXPECT_NEAR(v.volume, 0.5f, 1e-4f) << "half way through the half-second fade";
             for (int32_t f = 0; f < 10; ++f) Voice_UpdateFades(0.025f);
             // Compared exactly, because a finished fade has to end on its target and not merely
             // near it.
             EXPECT_EQ(v.volume, 0.0f);
             EXPECT_EQ(VoiceHandle_Claim(&low, 0), 2) << "a held voice with a steal pending";
             // The fade to silence does not move the voice by itself. It changes hands only after
             // the owner lets go and the other handle claims again.
             VoiceHandle_Release(&low);
             EXPECT_EQ(VoiceHandle_Claim(&high, 1), 0) << "the next claim finds it free";
             EXPECT_EQ(high.voice, &v);
             EXPECT_EQ(v.stealPending, 0);
         }},
        {"pause-all twice and resume-all once stays paused",
         [](Voices* t) {
             SOUND_VOICE& v = t->voices[0];
             ASSERT_EQ(Voice_Play(&v, -1, &AUDIO_MONO, 0), 1);
             Voice_PauseAll();
             // Pauses are counted for the system, not stacked on the voices: the depth is now 2,
             // yet each voice holds one pause. The voices run again only when the depth is back to
             // 0.
             Voice_PauseAll();
             EXPECT_EQ(v.pauseCount, 1) << "each voice paused once";
             Voice_ResumeAll();
             EXPECT_EQ(v.pauseCount, 1);
             EXPECT_EQ(v.stream.paused, 1);
             SOUND_VOICE& late = t->voices[1];
             ASSERT_EQ(Voice_Play(&late, -1, &AUDIO_MONO, 0), 1);
             EXPECT_EQ(late.pauseCount, 1) << "a voice opened while paused starts paused";
             Voice_ResumeAll();
             EXPECT_EQ(v.pauseCount, 0);
             EXPECT_EQ(late.pauseCount, 0);
             EXPECT_EQ(v.stream.paused, 0);
             // One resume more than there were pauses. If the depth went below 0, the next
             // pause-all would only bring it back to 0 and pause nothing.
             Voice_ResumeAll();
             EXPECT_EQ(VoiceSystem_PauseDepth(), 0) << "a resume below depth 0 does nothing";
         }},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // The voices of the last case are released before the system is set up again, so none
        // keeps blocks of the old state into the next case.
        for (SOUND_VOICE& v : voices) Voice_Release(&v);
        VoiceSystem_Init();
        c.run(this);
        // A failed ASSERT inside a case returns only from its lambda. Without this check the loop
        // would run the next case after a fatal failure.
        if (HasFatalFailure()) return;
    }
}

TEST_F(Voices, AQueueOfMemoryDataPlaysIntoTheMixThenCompletes) {
    SOUND_VOICE& v = voices[0];
    ASSERT_EQ(Voice_Play(&v, -1, &AUDIO_MONO, 1), 1);
    // 9600 samples at 48000 a second last 0.2 seconds, which matches the duration given to the
    // source below.
    const std::vector<uint8_t> data = SoundWriter_Pcm16(SoundWriter_Tone(9600, 48000, 440.0f, 0.4f));
    const SOUND_MEMORY_SOURCE source{AUDIO_MONO, 0.2f};
    SOUND_QUEUE q;
    SoundQueue_Init(&q);
    ASSERT_EQ(SoundQueue_AddMemoryData(&q, &source, data.data(), static_cast<int32_t>(data.size()), 0), 1);
    DONE done;
    SoundQueue_SetDoneCallback(&q, RecordDone, &done);
    ASSERT_EQ(Voice_QueueSegments(&v, &q), 1);
    EXPECT_FLOAT_EQ(Voice_GetRemainingTime(&v), 0.2f);
    Voice_SetVolume(&v, 1.0f);
    std::vector<float> mix;
    // Stops as soon as the queue completes. The limit of 120 frames is 2 seconds, ten times the
    // data, and keeps a voice that never completes from hanging the test.
    for (int32_t f = 0; f < 120 && done.calls == 0; ++f) Step(1.0f / 60.0f, &mix);
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(done.cancelled, 0);
    EXPECT_GT(Peak(mix), 0.1f) << "the data reached the mix";
    EXPECT_EQ(Voice_IsPrimed(&v), 0) << "priming ends with the queue";
}

TEST_F(Voices, ACallbackEntryIsPolledUntilItAnswersAndAStopCancelsTheRest) {
    SOUND_VOICE& v = voices[0];
    ASSERT_EQ(Voice_Play(&v, -1, &AUDIO_MONO, 0), 1);
    POLL first, second;
    SOUND_QUEUE q;
    SoundQueue_Init(&q);
    SoundQueue_AddCallback(&q, Poll, &first);
    SoundQueue_AddCallback(&q, Poll, &second);
    ASSERT_EQ(Voice_QueueSegments(&v, &q), 1);
    // The first entry answers 0, so it is asked again in each update and holds back the second.
    for (int32_t f = 0; f < 3; ++f) Voice_Update(&v, 0.01f);
    EXPECT_EQ(first.calls, 3) << "once a frame";
    first.answer = 1;
    // One update asks the first entry, gets 1, moves on and asks the second at once, so no frame
    // is lost between two callbacks.
    Voice_Update(&v, 0.01f);
    EXPECT_EQ(second.calls, 1) << "the next entry is polled in the same frame";
    // The stop calls the waiting entry one last time with the cancel flag, so its owner learns
    // that it will not be asked again.
    Voice_Stop(&v);
    EXPECT_EQ(second.cancelled.back(), 1);
    EXPECT_EQ(first.cancelled.back(), 0) << "an entry already passed is not cancelled";
    POLL lonely;
    SOUND_QUEUE one;
    SoundQueue_Init(&one);
    SoundQueue_AddCallback(&one, Poll, &lonely);
    VOICE_HANDLE none;
    VoiceHandle_Init(&none, nullptr, 0, nullptr, 0);
    VoiceHandle_Play(&none, &one);
    // Comparing the whole list shows that there was exactly one call, and that it was the cancel.
    EXPECT_EQ(lonely.cancelled, std::vector<int32_t>{1}) << "a handle without a voice cancels the queue's callbacks";
}

TEST_F(Voices, EveryStreamedVoiceHasASlotOfItsOwnAndASeventhIsRefused) {
    for (int32_t i = 0; i < VOICE_STREAM_SLOTS; ++i) ASSERT_EQ(Voice_Play(&voices[i], -1, &AUDIO_MONO, 1), 1);
    EXPECT_EQ(Voice_Play(&voices[6], -1, &AUDIO_MONO, 1), 0) << "six barrier pairs: a seventh has none";
    EXPECT_EQ(VoiceSystem_StreamedCount(), 6);
    // Five streams are left, so a slot taken from the count would be 5, while the one that came
    // free is 1. Two streams on one slot would share what belongs to it.
    Voice_Release(&voices[1]);
    ASSERT_EQ(Voice_Play(&voices[6], -1, &AUDIO_MONO, 1), 1);
    EXPECT_EQ(voices[6].streamSlot, 1) << "the released slot, not the count";
    for (int32_t i = 0; i < 7; ++i) {
        for (int32_t j = i + 1; j < 7; ++j) {
            // Voices without channels are closed and hold no slot, so the released voices[1] is
            // left out of the comparison.
            if (voices[i].channels > 0 && voices[j].channels > 0) {
                EXPECT_NE(voices[i].streamSlot, voices[j].streamSlot);
            }
        }
    }
    ASSERT_EQ(Voice_Play(&voices[7], -1, &AUDIO_MONO, 0), 1);
    EXPECT_EQ(voices[7].streamSlot, 0) << "a voice that does not stream holds no slot";
}

TEST_F(Voices, AVoiceIsNotReformattedToMoreChannelsThanItWasOpenedWith) {
    SOUND_VOICE& v = voices[0];
    ASSERT_EQ(Voice_Play(&v, -1, &AUDIO_MONO, 0), 1);
    // A refused reformat leaves the stream at its old channel count.
    EXPECT_EQ(Voice_Reformat(&v, &AUDIO_STEREO), 0) << "its buffers hold one channel";
    EXPECT_EQ(v.stream.channelCount, 1u);
    // Playing on the open voice again opens it with two channels, and after that going down to one
    // is allowed. The limit is the count it was opened with, not its current format.
    ASSERT_EQ(Voice_Play(&v, -1, &AUDIO_STEREO, 0), 1);
    EXPECT_EQ(Voice_Reformat(&v, &AUDIO_MONO), 1);
    EXPECT_EQ(v.stream.channelCount, 1u);
    // A queue of a wider format is refused the same way.
    const AUDIO_STREAM_BANK* bank = MonoBank(2);
    SOUND_QUEUE q;
    SoundQueue_Init(&q);
    BANK_SEGMENT wide = AudioStreamBank_GetSegment(bank, 0);
    // A copy of the bank's leading structure with four channels, which the segment is then pointed
    // at. The copy has to outlive the queue that refers to it.
    AUDIO_STREAM_BANK copy = *bank;
    copy.format.channels = 4;
    wide.bank = &copy;
    // The queue is empty, so it takes whatever format its first segment has. The refusal comes
    // only when the queue meets a voice opened with two channels.
    ASSERT_EQ(SoundQueue_AddBankSegmentTimed(&q, &wide, 0), 1);
    EXPECT_EQ(Voice_QueueSegments(&v, &q), 0);
}

TEST_F(Voices, QueuesRefuseAFullTableAFormatChangeAndNothingAfterALoop) {
    const AUDIO_STREAM_BANK* bank = MonoBank(3);
    SOUND_QUEUE q = Delays(SOUND_QUEUE_ENTRIES);
    EXPECT_EQ(SoundQueue_AddDelay(&q, 1.0f), 0) << "21st entry";
    EXPECT_EQ(q.count, SOUND_QUEUE_ENTRIES);
    // Clearing takes out the entries and their summed time, so the queue can be filled again.
    SoundQueue_Clear(&q);
    EXPECT_EQ(q.count, 0);
    EXPECT_EQ(q.totalDuration, 0.0f);
    BANK_SEGMENT a = AudioStreamBank_GetSegment(bank, 0);
    ASSERT_EQ(SoundQueue_AddBankSegment(&q, &a, 0, 0.5f), 1);
    EXPECT_EQ(q.sampleRate, 48000) << "the first bank segment gives the queue its format";
    // Differs from the first bank only in its codec, so the refusal below can have no other cause.
    AUDIO_STREAM_BANK other = *bank;
    other.format.codec = 2;
    BANK_SEGMENT b = a;
    b.bank = &other;
    EXPECT_EQ(SoundQueue_AddBankSegment(&q, &b, 0, 0.5f), 0) << "another codec";
    // The refused segment adds neither an entry nor its half second to the total.
    EXPECT_EQ(q.count, 1);
    EXPECT_FLOAT_EQ(q.totalDuration, 0.5f);
}

TEST_F(Voices, BankSegmentsRunFromTheirStartToTheNextAndBadBanksAreRefused) {
    // Three segments that start 100 apart, so segment 1 runs from 100 to 200, where segment 2
    // starts.
    const AUDIO_STREAM_BANK* bank = MonoBank(3, 100);
    BANK_SEGMENT s = AudioStreamBank_GetSegment(bank, 1);
    EXPECT_EQ(s.start, 100);
    EXPECT_EQ(s.end, 200);
    // The valid indexes are 0 to 2, so 3 is the first one past the end.
    s = AudioStreamBank_GetSegment(bank, 3);
    EXPECT_EQ(s.start, 0);
    EXPECT_EQ(s.end, 0);
    EXPECT_EQ(s.duration, 0.0f) << "past the count: empty";
    EXPECT_EQ(AudioStreamBank_GetSegment(nullptr, 0).end, 0);
    const char* reason = nullptr;
    // The bank passes before it is damaged, so each refusal below comes from the change its row
    // makes.
    EXPECT_EQ(AudioStreamBank_Check(bankBytes.data(), static_cast<uint32_t>(bankBytes.size()), &reason), 1);
    const struct {
        const char* name;
        // Each row overwrites the 4 bytes at offset with value. A bytes of 0 means the full size.
        // The last row writes back the count of 3 and passes only 100 bytes, so just the length is
        // wrong. Durations are floats, so the row for one stores the bit pattern of a NaN.
        uint32_t offset;
        int32_t value;
        uint32_t bytes;
    } bad[] = {
        {"a count past the table", 0, 40, 0},
        {"a negative count", 0, -1, 0},
        {"no file", 8, 0, 0},
        {"seven channels", 72, 7, 0},
        {"no rate", 76, 0, 0},
        {"an unknown codec", 84, 17, 0},
        {"a duration that is no number", 92, 0x7FC00000, 0},
        {"a block cut short", 0, 3, 100},
    };
    for (const auto& c : bad) {
        // A fresh copy for each row, so the damage does not add up.
        std::vector<uint8_t> copy = bankBytes;
        std::memcpy(copy.data() + c.offset, &c.value, 4);
        const uint32_t size = c.bytes != 0 ? c.bytes : static_cast<uint32_t>(copy.size());
        EXPECT_EQ(AudioStreamBank_Check(copy.data(), size, &reason), 0) << c.name;
        EXPECT_NE(reason, nullptr) << c.name;
    }
}

TEST_F(Voices, AFadeEndsOnItsTargetAndCallsBackOnceAndAFadeOfNoTimeEndsAtOnce) {
    SOUND_VOICE& v = voices[0];
    ASSERT_EQ(Voice_Play(&v, -1, &AUDIO_MONO, 0), 1);
    int32_t calls = 0;
    Voice_FadeTo(&v, [](void* user) { ++*static_cast<int32_t*>(user); }, 0.2f, 1.0f, &calls);
    // 100 steps of 0.02 make 2 seconds, twice the length of the fade. The second half shows that
    // the volume stays on its target and that the callback is not called again.
    for (int32_t f = 0; f < 100; ++f) Voice_UpdateFades(0.02f);
    EXPECT_FLOAT_EQ(v.volume, 0.2f);
    EXPECT_EQ(calls, 1);
    Voice_FadeTo(&v, nullptr, 0.7f, 0.0f, nullptr);
    // No time is left in the fade and none passes in this update. Dividing one by the other would
    // give a NaN volume, so the fade has to go straight to its target.
    Voice_UpdateFades(0.0f);
    EXPECT_FLOAT_EQ(v.volume, 0.7f) << "no division by the zero time left";
}

}  // namespace
