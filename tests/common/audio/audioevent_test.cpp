// Audio macros and timed events: steps at their start times with values from the intensity and
// random ranges, variants taken in turn, positional and channel-level steps, slots freed when the
// sounds end, replay records, and the checks on loaded macro banks.
#include "common/code/audio/audioevent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "hpl/code/game/actionreplay.h"
#include "tests/support/replay_recording.h"
#include "core/hash.h"
#include "tests/common/audio/audio_fixture.h"
#include "tests/support/macro_bank.h"

namespace {

// Drives audio macros from bank to voice: a bank is loaded, a macro is found by its name's hash,
// AudioEvent_Start takes a slot for it, and AudioEvent_Update starts the steps that are due. The
// event tests use real sounds on the null device and look at the event, the sound and the voice
// pool. The bank tests need no device; they spoil a well-formed bank word by word and check the
// handler's place in the global list.
constexpr NAME_HASH kSounds = 0x50A5D001u;

struct DONE_COUNT {
    int32_t calls = 0;
};
// The user pointer is the DONE_COUNT that was handed to AudioEvent_Start.
void CountDone(void* user) { ++static_cast<DONE_COUNT*>(user)->calls; }

// Sounds "knock_01" to "knock_03" (no "knock_00"), a fifth of a second each, and "tap_00".
class AudioEvents : public AudioFixture {
public:
    void SetUp() override {
        // The base comes first, as it sets up the registry, the voice pool and the temporary
        // folder that LoadArchive needs.
        AudioFixture::SetUp();
        AudioEvent_Init();
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        const uint32_t sram = w.AddBlock(RESOURCE_CLASS_SRAM, RESOURCE_CLASS_SRAM, 16);
        for (const char16_t* name : {u"knock_01", u"knock_02", u"knock_03", u"tap_00"}) {
            // 9600 samples at 48000 a second last 0.2 s.
            const std::vector<uint8_t> samples = SoundWriter_Pcm16(SoundWriter_Tone(9600, 48000, 440.0f, 0.4f));
            SoundWriter_AddResource(&w, dram, sram, Hash_Wide(name), {{1, 48000, samples}});
        }
        LoadArchive("knocks.iff", w.WriteStatic(), kSounds);
    }
    void TearDown() override {
        // The events stop while their sounds and voices still exist; the base then unloads the
        // sounds and closes the pool.
        AudioEvent_StopAll();
        AudioFixture::TearDown();
    }
    // Equal low and high start times leave nothing to chance. The sound is named without a number,
    // because the event picks the numbered variant itself.
    static MACRO_STEP Knock(float start = 0.0f) {
        MACRO_STEP s;
        s.sound = u"knock";
        s.startLow = s.startHigh = start;
        s.levels[0] = 0.25f;
        s.levels[1] = 0.75f;
        return s;
    }
    // The resource a sound plays.
    static const void* PlayedFrom(SOUND s) { return s != nullptr ? s->descriptor : nullptr; }
    // Gives the address of the resource's descriptors, the same address a playing sound holds in
    // its descriptor. Comparing the two tells which variant is heard. The result is null when the
    // sound is not loaded.
    static const void* Resource(const char16_t* name) {
        const SOUND_RESOURCE* r = static_cast<const SOUND_RESOURCE*>(Resource_Query(
            Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Wide(name), RESOURCE_TYPE_AUDO, nullptr, 0}));
        return r != nullptr ? reinterpret_cast<const void*>(static_cast<intptr_t>(r->descriptors)) : nullptr;
    }
};

// A cue's first sound is readied by its second variant's name; a cue whose first sound has no such
// variant, or that no bank holds, readies nothing.
TEST_F(AudioEvents, PreloadingACueOpensItsFirstSoundsSecondVariant) {
    MACRO_DESC knocks;
    knocks.name = u"Crowd:Knocks";
    knocks.steps = {Knock(0.0f)};
    MACRO_DESC taps;
    taps.name = u"Crowd:Taps";
    MACRO_STEP tap = Knock(0.0f);
    tap.sound = u"tap";
    // The second step has a loaded second variant, knock_01. The expected 0 therefore shows that
    // the first step alone decides.
    taps.steps = {tap, Knock(0.5f)};
    LOADED_MACRO_BANK bank({knocks, taps});
    ASSERT_TRUE(bank.ok);
    EXPECT_EQ(Cue_PreloadVariant(u"crowd:knocks"), 1) << "the cue's name is matched without case";
    EXPECT_EQ(Cue_PreloadVariant(u"Crowd:Taps"), 0) << "only tap_00 is loaded; the later steps are not asked";
    EXPECT_EQ(Cue_PreloadVariant(u"Crowd:Nothing"), 0);
    EXPECT_EQ(Cue_PreloadVariant(nullptr), 0);
    EXPECT_EQ(AudioEvent_CountRunning(), 0) << "nothing plays";
}

TEST_F(AudioEvents, TwelveStepsPlayTen) {
    MACRO_DESC m;
    m.name = u"twelve";
    for (int32_t i = 0; i < 12; ++i) m.steps.push_back(Knock(0.0f));
    LOADED_MACRO_BANK bank({m});
    ASSERT_TRUE(bank.ok);
    AUDIO_EVENT* e = AudioEvent_Start(AudioMacro_Find(Hash_WideNoCase(u"twelve")), nullptr, nullptr, 0.0f, nullptr, nullptr);
    ASSERT_NE(e, nullptr);
    // All twelve steps start at 0, so one update without any time is enough to start those that
    // will play.
    AudioEvent_Update(nullptr, 0.0f);
    int32_t sounds = 0;
    for (const AUDIO_STEP_STATE& s : e->steps) sounds += s.first != nullptr;
    EXPECT_EQ(sounds, AUDIO_MACRO_STEPS);
    int32_t voices = 0;
    // The whole pool is counted too, since a sound started but not kept in a step would be missing
    // from the count above.
    for (int32_t i = 0; i < static_cast<int32_t>(SND_VOICE_COUNT); ++i) voices += Snd_GetVoice(i)->inUse;
    EXPECT_EQ(voices, AUDIO_MACRO_STEPS) << "the eleventh and twelfth steps play nothing";
}

TEST_F(AudioEvents, VariantsOneToThreeWithoutZeroPlayInTurnAndWrapToOne) {
    LOADED_MACRO_BANK bank({MACRO_DESC{u"knock", {Knock()}}});
    ASSERT_TRUE(bank.ok);
    const AUDIO_MACRO* macro = AudioMacro_Find(Hash_WideNoCase(u"KNOCK"));
    ASSERT_NE(macro, nullptr);
    std::vector<const void*> played;
    // Every pass starts a new event of the same macro, so the turn has to outlive the event. The
    // fourth pass shows the wrap.
    for (int32_t i = 0; i < 4; ++i) {
        AUDIO_EVENT* e = AudioEvent_Start(macro, nullptr, nullptr, 0.0f, nullptr, nullptr);
        ASSERT_NE(e, nullptr);
        AudioEvent_Update(nullptr, 0.0f);  // a start time of 0 starts even without time
        // The sound is read before AudioEvent_Stop gives it up.
        played.push_back(PlayedFrom(e->steps[0].first));
        AudioEvent_Stop(e);
    }
    EXPECT_EQ(played, (std::vector<const void*>{Resource(u"knock_01"), Resource(u"knock_02"), Resource(u"knock_03"),
                                                Resource(u"knock_01")}));
}

TEST_F(AudioEvents, StepValuesFollowTheIntensityRangeAndTheFirstSoundsPlayAtTheirLevels) {
    MACRO_STEP s = Knock();
    s.intensityLow = 1.0f;
    s.intensityHigh = 3.0f;
    // The volume runs from 0.2 to 0.6 as the intensity goes from 1 to 3.
    s.volume = MACRO_VALUE{0.0f, 1, 0.2f, 0.6f};
    LOADED_MACRO_BANK bank({MACRO_DESC{u"ramp", {s}}, MACRO_DESC{u"flat", {Knock()}}});
    const AUDIO_MACRO* ramp = AudioMacro_Find(Hash_WideNoCase(u"ramp"));
    // Intensities outside the range are held at its ends: 0 gives 0.2 and 9 gives 0.6. An
    // intensity of 2 is halfway, so 0.2 + 0.5 * 0.4 = 0.4.
    const struct {
        float intensity, volume;
    } cases[] = {{0.0f, 0.2f}, {2.0f, 0.4f}, {9.0f, 0.6f}};
    for (const auto& c : cases) {
        AUDIO_EVENT* e = AudioEvent_Start(ramp, nullptr, nullptr, c.intensity, nullptr, nullptr);
        ASSERT_NE(e, nullptr);
        // The volume is settled by AudioEvent_Start, before any update.
        EXPECT_FLOAT_EQ(e->steps[0].volume, c.volume) << c.intensity;
        AudioEvent_Stop(e);
    }
    const VECTOR4 where = {5000.0f, 0.0f, 0.0f, 1.0f};
    AUDIO_EVENT* e = AudioEvent_Start(AudioMacro_Find(Hash_WideNoCase(u"flat")), &where, nullptr, 0.0f, nullptr, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->positional, 0) << "a position without a velocity";
    AudioEvent_Update(nullptr, 0.0f);
    SOUND first = e->steps[0].first;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->outputMode, 2) << "channel levels";
    EXPECT_FLOAT_EQ(first->levels[0], 0.25f);
    // Knock's second level, at index 1 of the step, arrives at index 2 of the sound.
    EXPECT_FLOAT_EQ(first->levels[2], 0.75f);
    EXPECT_FLOAT_EQ(first->levels[4], 0.0f);
}

TEST_F(AudioEvents, AnEventWhoseSoundsEndedFreesItsSlotAndCallsBackOnce) {
    // The second knock starts at 0.1 s and lasts 0.2 s, so the event should end after about 0.3 s,
    // well within the 60 frames (one second) allowed below.
    LOADED_MACRO_BANK bank({MACRO_DESC{u"knock", {Knock(), Knock(0.1f)}}});
    DONE_COUNT done;
    AUDIO_EVENT* e = AudioEvent_Start(AudioMacro_Find(Hash_WideNoCase(u"knock")), nullptr, nullptr, 0.0f, CountDone, &done);
    ASSERT_NE(e, nullptr);
    for (int32_t f = 0; f < 60 && done.calls == 0; ++f) {
        // Step plays the device so that the sounds can end; the event update after it then notices
        // that they have.
        Step();
        AudioEvent_Update(nullptr, 1.0f / 60.0f);
    }
    EXPECT_EQ(done.calls, 1);
    // The pointer still leads to the slot, where a null macro marks it as free.
    EXPECT_EQ(e->macro, nullptr) << "free";
    // The freed slot is updated a few more times to show that the callback is not repeated.
    for (int32_t f = 0; f < 5; ++f) AudioEvent_Update(nullptr, 1.0f / 60.0f);
    EXPECT_EQ(done.calls, 1);
}

TEST_F(AudioEvents, WithEverySlotTakenAnEventIsNotStartedButItsCallerHearsOfItAtOnce) {
    LOADED_MACRO_BANK bank({SilentMacro(u"long", 2, 60.0f)});
    const AUDIO_MACRO* m = AudioMacro_Find(Hash_WideNoCase(u"long"));
    // No time passes in this test, so no slot becomes free before the extra start below.
    for (int32_t i = 0; i < AUDIO_EVENT_SLOTS; ++i) ASSERT_NE(AudioEvent_Start(m, nullptr, nullptr, 0.0f, nullptr, nullptr), nullptr);
    DONE_COUNT done;
    // The callback runs inside the call that returns null, so a caller must be ready for it before
    // it has the result.
    EXPECT_EQ(AudioEvent_Start(m, nullptr, nullptr, 0.0f, CountDone, &done), nullptr);
    EXPECT_EQ(done.calls, 1) << "no caller waits for an event that never started";
}

TEST_F(AudioEvents, TheGameModulesUpdateStepsTheEventsAndTheMainLoopsIsSkipped) {
    LOADED_MACRO_BANK bank({SilentMacro(u"long", 2, 1.0f)});
    AUDIO_EVENT* e = AudioEvent_Start(AudioMacro_Find(Hash_WideNoCase(u"long")), nullptr, nullptr, 0.0f, nullptr, nullptr);
    const int32_t owner = 1;
    // The elapsed time goes 0, 0.1, 0.1, 0.2 over the four calls. The first call with an owner
    // only claims the stepping, the second steps, the first call without an owner releases it, and
    // the next one steps again.
    AudioEvent_Update(&owner, 0.1f);  // first frame: no time
    AudioEvent_Update(&owner, 0.1f);
    EXPECT_FLOAT_EQ(e->elapsed, 0.1f);
    AudioEvent_Update(nullptr, 0.1f);
    EXPECT_FLOAT_EQ(e->elapsed, 0.1f) << "the main loop's call only forgets the owner";
    AudioEvent_Update(nullptr, 0.1f);
    EXPECT_FLOAT_EQ(e->elapsed, 0.2f) << "with no owner the main loop steps them";
}

TEST_F(AudioEvents, AStepWithItsRecordFlagWritesItsReplayRecordAndTheReplayPlaysIt) {
    MACRO_STEP s = Knock();
    s.record = 1;
    LOADED_MACRO_BANK bank({MACRO_DESC{u"knock", {s}}});
    // The recording is in place before the event starts, so the step finds it when it plays.
    REPLAY_RECORDING recording;
    AUDIO_EVENT* e = AudioEvent_Start(AudioMacro_Find(Hash_WideNoCase(u"knock")), nullptr, nullptr, 0.0f, nullptr, nullptr);
    AudioEvent_Update(nullptr, 0.0f);
    const std::vector<REPLAY_RECORD*> written = recording.Records(AUDIO_EVENT_REPLAY_ID);
    ASSERT_EQ(written.size(), 1u) << "one \"AM\" record";
    EXPECT_EQ(ReplayRecord_GetKind(written[0]), static_cast<uint32_t>(REPLAY_KIND_EVENT));
    EXPECT_EQ(ReplayRecord_GetPayloadSize(written[0]), 80u);
    // Stopping the event gives back its voice, so the single voice counted below belongs to the
    // replayed record.
    AudioEvent_Stop(e);
    REPLAY_STREAM* channel = ReplayStream_Find(AUDIO_EVENT_REPLAY_ID);
    ASSERT_NE(channel, nullptr);
    AUDIO_EVENT_REPLAY_RECORD r{};
    // The record names the exact variant, knock_01, with the case-sensitive hash that the sound
    // was stored under. Macro names use the caseless hash instead.
    r.nameHash = Hash_Wide(u"knock_01");
    r.volume = 1.0f;
    r.category = 4;
    r.levels[0] = r.levels[1] = 1.0f;
    channel->play(recording.Buffer(), &r, nullptr, 0.0f);
    int32_t voices = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(SND_VOICE_COUNT); ++i) voices += Snd_GetVoice(i)->inUse;
    EXPECT_EQ(voices, 1) << "the recorded sound plays again";
    recording.SetLength(2.0f);
    Replay_InitController();
    // The length and the buffer are set before the highlight replay starts, and the assertion
    // after it confirms that playback really is active. Without that, the second play would prove
    // nothing.
    Replay_SetPlaybackBuffer(recording.Buffer());
    Replay_StartHighlightReplay(nullptr);
    ASSERT_EQ(Replay_IsPlaybackActive(), 1);
    channel->play(recording.Buffer(), &r, nullptr, 0.0f);
    Replay_StopHighlightReplay(nullptr);
    // The recording is local to this test, so playback must let go of its buffer before it is
    // destroyed.
    Replay_SetPlaybackBuffer(nullptr);
    voices = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(SND_VOICE_COUNT); ++i) voices += Snd_GetVoice(i)->inUse;
    // The device has not moved since the first play, so that voice is still in use. A second one
    // would make the count 2.
    EXPECT_EQ(voices, 1) << "not during the instant replay";
}

TEST(AudioMacroBanks, ABankWithACountOffsetOrNamePastItsBlockIsRefusedUnchanged) {
    MACRO_STEP x, y;
    x.sound = u"x";
    y.sound = u"y";
    // The bank is written with b before a, while the check demands a sorted table, so the order
    // given here need not be the order stored.
    const std::vector<uint8_t> good = MacroWriter_Write({MACRO_DESC{u"b", {x}}, MACRO_DESC{u"a", {y}}});
    const char* reason = nullptr;
    // The untouched bank has to pass first, so that each refusal below can be put down to its one
    // change.
    ASSERT_EQ(AudioMacro_Check(good.data(), static_cast<uint32_t>(good.size()), &reason), 1) << reason;
    auto word = [](std::vector<uint8_t>* b, uint32_t at, uint32_t v) { std::memcpy(b->data() + at, &v, 4); };
    // References count from their own position and are one too large: target = position + value -
    // 1. A value of 5 at offset 4 would lead to byte 8.
    uint32_t table = 0;
    std::memcpy(&table, good.data() + 4, 4);
    table += 4 - 1;
    // The first macro's step reference sits 8 bytes into its table entry and is resolved in the
    // same way.
    uint32_t steps = 0;
    std::memcpy(&steps, good.data() + table + 8, 4);
    steps += table + 8 - 1;
    // A table entry is 12 bytes: the hash, the step count at 4 and the step reference at 8. The
    // two alignment cases aim 2 bytes past the table and 1 byte past the step array, so they miss
    // a word boundary without leaving the block. The last two cases spoil nothing and pass a
    // shorter size instead.
    const struct {
        const char* name;
        std::function<void(std::vector<uint8_t>*)> spoil;
        uint32_t bytes;
        const char* reason = nullptr;  // what the refusal says, where it matters which check refuses
    } cases[] = {
        {"a count past the block", [&](std::vector<uint8_t>* b) { word(b, 0, 5000); }, 0},
        {"a negative count", [&](std::vector<uint8_t>* b) { word(b, 0, 0xFFFFFFFFu); }, 0},
        {"a table outside the block", [&](std::vector<uint8_t>* b) { word(b, 4, 0x10000u); }, 0},
        {"a table that is not sorted", [&](std::vector<uint8_t>* b) { word(b, table, 0xFFFFFFFFu); }, 0},
        {"a step count that is no count", [&](std::vector<uint8_t>* b) { word(b, table + 4, 0x7FFFFFFFu); }, 0},
        {"a step array outside the block", [&](std::vector<uint8_t>* b) { word(b, table + 8, 0x80000000u); }, 0},
        {"a variant outside the block", [&](std::vector<uint8_t>* b) { word(b, steps, 0x7FFF0000u); }, 0},
        {"a table off its word", [&](std::vector<uint8_t>* b) { word(b, 4, table - 4 + 1 + 2); }, 0,
         "audio macro bank: macro table not aligned"},
        {"a step array off its word", [&](std::vector<uint8_t>* b) { word(b, table + 8, steps - table - 8 + 1 + 1); }, 0,
         "audio macro bank: step array not aligned"},
        {"a category past the last", [&](std::vector<uint8_t>* b) { word(b, steps + 168, 13); }, 0},
        {"two macros on one step array", [&](std::vector<uint8_t>* b) {
             // The second reference lies 12 bytes after the first, at table + 20 against table +
             // 8. To reach the same array, its value must be 12 smaller.
             uint32_t other = 0;  // the second macro's reference made to reach the first's array
             std::memcpy(&other, b->data() + table + 8, 4);
             word(b, table + 20, other - 12);
         }, 0},
        {"a block cut in the name", [](std::vector<uint8_t>*) {}, static_cast<uint32_t>(good.size() - 2)},
        {"a block shorter than its header", [](std::vector<uint8_t>*) {}, 8},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bad = good;
        c.spoil(&bad);
        const std::vector<uint8_t> before = bad;
        // A byte count of 0 in a case stands for the full block.
        const uint32_t size = c.bytes != 0 ? c.bytes : static_cast<uint32_t>(bad.size());
        EXPECT_EQ(AudioMacro_Check(bad.data(), size, &reason), 0) << c.name;
        EXPECT_NE(reason, nullptr) << c.name;
        // The text is compared for the alignment cases, where a refusal by some other check would
        // hide that alignment was not looked at.
        if (c.reason != nullptr && reason != nullptr) {
            EXPECT_STREQ(reason, c.reason) << c.name;
        }
        // The check must not write to the block, even when it refuses it.
        EXPECT_EQ(bad, before) << c.name << ": unchanged";
    }
}

TEST(AudioMacroBanks, TheHandlerGoesInAtTheFrontOnceAndOutAgain) {
    ZQRESOURCEHANDLER* head = &Resource_GetGlobal()->handlers;
    EXPECT_EQ(AudioMacro_RegisterHandler(), 1);
    EXPECT_EQ(AudioMacro_RegisterHandler(), 1);
    EXPECT_EQ(head->next, AudioMacro_GetHandler());
    EXPECT_EQ(ResourceHandler_Find(head, AUDIO_MACRO_RESOURCE_TYPE), AudioMacro_GetHandler());
    int32_t linked = 0;
    // The list is a ring through its head, so the walk ends when it is back there. Counting the
    // matches shows that the second registration did not link the handler again.
    for (ZQRESOURCEHANDLER* h = head->next; h != head; h = h->next) linked += h == AudioMacro_GetHandler();
    EXPECT_EQ(linked, 1);
    EXPECT_EQ(AudioMacro_UnregisterHandler(), 1);
    EXPECT_EQ(AudioMacro_GetHandler()->next, AudioMacro_GetHandler()) << "linked to itself";
    EXPECT_EQ(ResourceHandler_Find(head, AUDIO_MACRO_RESOURCE_TYPE), nullptr);
}

}  // namespace
