// The presentation sound sequences on the announcers' voices over the sample announcer and the
// sample folder's presentation banks: the countdown's call by the clock, the sequence table's
// current entry until the poll, the stops by number, the ambience loop and its fade, and the
// special-event clips by type.
#include "basketball/code/commentary/presseq.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "basketball/code/commentary/commentary.h"
#include "basketball/code/commentary/speechchannels.h"
#include "basketball/code/gamestate.h"
#include "common/code/audio/speech/speechcache.h"
#include "common/code/audio/voice.h"
#include "common/code/director/functions.h"
#include "tests/support/game_settings.h"
#include "core/hash.h"
#include "tests/hpl/audio/music_fixture.h"
#include "tools/sound/speechwriter.h"

namespace {

// Each test starts inside a running game with both announcer voices open. The tests write clocks
// and settings straight into global state, so the fixture keeps a full copy of the game state and
// puts it back afterwards.
class PresSeq : public AudioFixture {
public:
    void SetUp() override
    {
        AudioFixture::SetUp();
        // Taken before the game is blanked, so the copy holds what was there before this test.
        std::memcpy(static_cast<void*>(&savedGame), Game_GetState(), sizeof savedGame);
        GameSettingsTest_BlankGame();
        SpeechCache_Init();
        SpeechCache_RegisterHandler();
        SpeechIndex_RegisterHandler();
        // The cache and index handlers are registered first, so they are in place when the
        // announcer's resources load. The macro is needed because a fatal assertion inside a
        // helper only returns from that helper.
        ASSERT_NO_FATAL_FAILURE(MusicFixture_Load(this, 0x7A11C0DFu, [](ARCHIVE_WRITER* w, uint32_t dram, MUSIC_FILES* files) {
            SpeechWriter_AddAnnouncer(w, dram, {}, files);
        }));
        // Creating the commentary opens the front end's channel. That is closed before the game
        // starts, and the game start is what gives the two voices asserted below.
        Commentary_Create();
        Commentary_StopFrontEnd();
        Commentary_StartGame();
        ASSERT_NE(ArenaAnnouncer_GetVoice(), nullptr);
        ASSERT_NE(PlayByPlay_GetVoice(), nullptr);
        // A start is refused while another sequence is current, so an entry left over from an
        // earlier test would block this one.
        PresSeq_ResetAll();
        EventClip_Reset();
    }
    void TearDown() override
    {
        PresSeq_ResetAll();
        Commentary_EndGame();
        Commentary_Destroy();
        // The packages are unloaded while their handlers are still registered, which is why the
        // unregister calls come later.
        for (NAME_HASH package : loaded) Resource_UnloadRootContext(Resource_GetGlobal(), package);
        loaded.clear();
        PresSeq_ResetAll();
        EventClip_Reset();
        SpeechIndex_UnregisterHandler();
        SpeechCache_UnregisterHandler();
        SpeechCache_Shutdown();
        GameSettingsTest_BlankGame();
        // Done after the blanking, so the saved bytes have the last word on the game state.
        std::memcpy(static_cast<void*>(Game_GetState()), &savedGame, sizeof savedGame);
        AudioFixture::TearDown();
    }
    static const AUDIO_STREAM_BANK* Bank(uint32_t name)
    {
        return static_cast<const AUDIO_STREAM_BANK*>(
            Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, name, RESOURCE_TYPE_AUSB, nullptr, 0}));
    }
    // The segment of `bank` a voice was given last (-1: another bank's, or none).
    static int32_t Queued(const SOUND_VOICE* voice, uint32_t name)
    {
        // Only the first queue entry is looked at. Its kind is tested before its bank part is
        // read, since an entry may also be a delay or a memory line.
        const AUDIO_STREAM_BANK* bank = Bank(name);
        const SOUND_QUEUE& q = voice->queue;
        if (!voice->busy || q.count < 1 || q.entries[0].kind != SOUND_ENTRY_BANK || q.entries[0].bank.segment.bank != bank)
            return -1;
        // A queue entry carries the segment itself and no index, so the index is found again by
        // comparing start positions within the bank.
        for (int32_t i = 0; i < bank->segmentCount; ++i)
            if (AudioStreamBank_GetSegment(bank, i).start == q.entries[0].bank.segment.start) return i;
        return -1;
    }
    // The director stores its functions under a generic pointer type, so the cast must match the
    // real signature: one 32-bit word. Commands 309 and 84 start and stop a sequence, and 310
    // starts a clip.
    static void Command(uint32_t id, uint32_t word) { reinterpret_cast<void (*)(uint32_t)>(Director_GetFunction(id)->first)(word); }

    static constexpr uint32_t kCount = 0x5660BDD9u, kLoop = 0xEF18451Au, kClips = 0x489171F2u;
    GAME_STATE savedGame;
};

TEST_F(PresSeq, TheCountdownCallsTheClockToTheNearestSecond) {
    struct CASE {
        int32_t sequence;
        float shot, game;
        int32_t segment;  // -1: nothing plays
    };
    // The segment is the rounded second minus 2, for seconds 2 to 10: 7.5 rounds to 8 and gives
    // segment 6, 10.4 gives 10 and segment 8, while 10.5 gives 11 and is out of range. The clock
    // not under test is set so that reading it by mistake gives another result: 4.5 on the game
    // clock means segment 3, but the 7.5 beside it would give 6.
    const CASE cases[] = {
        {PRES_SEQ_SHOT_CLOCK, 7.5f, 100.0f, 6},  {PRES_SEQ_SHOT_CLOCK, 2.4f, 100.0f, 0},
        {PRES_SEQ_SHOT_CLOCK, 10.4f, 100.0f, 8}, {PRES_SEQ_SHOT_CLOCK, 10.5f, 100.0f, -1},
        {PRES_SEQ_GAME_CLOCK, 7.5f, 1.4f, -1},   {PRES_SEQ_GAME_CLOCK, 7.5f, 4.5f, 3},
    };
    for (const CASE& c : cases) {
        // The stop at the end of a pass leaves the sequence current until a poll, so without this
        // reset the next case's start would be refused.
        PresSeq_ResetAll();
        GAME_STATE* g = Game_GetState();
        g->fullShotClock = 24.0f;
        g->shotClock.time = c.shot;
        Game_SetGameClock(c.game);
        Command(309, static_cast<uint32_t>(c.sequence));
        EXPECT_EQ(Queued(ArenaAnnouncer_GetVoice(), kCount), c.segment) << c.shot << " / " << c.game;
        EXPECT_EQ(PresSeqCount_IsRunning(), c.segment >= 0 ? 1 : 0)
            << "a count with nothing to call does not hold the sequences up";
        PresSeq_Stop(c.sequence);
    }
}

TEST_F(PresSeq, ASequenceStaysCurrentUntilThePollSeesItEnd) {
    // Five seconds lies in the range the count can call. With a time outside it the count would
    // not run, and the checks on running below would mean nothing.
    Game_GetState()->shotClock.time = 5.0f;
    Game_GetState()->fullShotClock = 24.0f;
    PresSeq_Start(PRES_SEQ_SHOT_CLOCK);
    ASSERT_EQ(PresSeq_Current(), PRES_SEQ_SHOT_CLOCK);
    // A refused start is dropped, not kept for later: after the poll below nothing is current,
    // although the loop was asked for twice.
    PresSeq_Start(PRES_SEQ_LOOP);
    EXPECT_EQ(PresSeq_Current(), PRES_SEQ_SHOT_CLOCK) << "another start waits";
    PresSeq_Stop(PRES_SEQ_LOOP);
    EXPECT_EQ(PresSeqCount_IsRunning(), 1) << "a stop of another number does nothing";
    PresSeq_Stop(PRES_SEQ_SHOT_CLOCK);
    EXPECT_EQ(PresSeqCount_IsRunning(), 0);
    PresSeq_Start(PRES_SEQ_LOOP);
    EXPECT_EQ(PresSeq_Current(), PRES_SEQ_SHOT_CLOCK) << "finished, but current until the poll";
    PresSeq_Poll();
    EXPECT_EQ(PresSeq_Current(), -1);
    // The numbers lie outside the sequence table. 0xFFFF is -1 when read as 16 bits and 0x7FFF is
    // the largest positive 16-bit value.
    for (uint32_t n : {4u, 9u, 0xFFFFu, 0x7FFFu}) {
        Command(309, n);
        EXPECT_EQ(PresSeq_Current(), -1) << "number " << n << " is refused";
        Command(84, n);
    }
    PresSeq_Start(PRES_SEQ_CROWD);
    EXPECT_EQ(PresSeqCrowd_IsRunning(), 0) << "the sample announcer has no crowd line: over at once";
    PresSeq_Poll();
    EXPECT_EQ(PresSeq_Current(), -1);
    // Set only once the poll has freed the entry, so the refusal below can come only from the game
    // type and not from a sequence still current.
    GameSettings_GetRecord()->gameType = 4;
    PresSeq_Start(PRES_SEQ_LOOP);
    EXPECT_EQ(PresSeq_Current(), -1) << "practice games play no sequence";
}

TEST_F(PresSeq, TheLoopPlaysRandomPiecesThenFadesPastFiveSeconds) {
    PresSeq_Start(PRES_SEQ_LOOP);
    ASSERT_EQ(PresSeqLoop_IsRunning(), 1);
    // The piece is drawn at random, so the check asks only that it belongs to the loop's bank.
    EXPECT_GE(Queued(ArenaAnnouncer_GetVoice(), kLoop), 0);
    // Each piece that ends queues the next until the played time passes 5 s.
    for (int32_t i = 0; i < 5; ++i) PresSeqLoop_Step(0);
    // No audio frames are run in this test, so the played time grows through the step calls alone.
    EXPECT_GT(PresSeqLoop_PlayedTime(), 5.0f);
    PresSeqLoop_Step(0);
    EXPECT_GT(ArenaAnnouncer_GetVoice()->fadeLeft, 0.0f) << "past 5 s the fade starts";
    EXPECT_GE(Queued(ArenaAnnouncer_GetVoice(), kLoop), 0) << "and a piece still plays under it";
    // Calls the fade's end callback directly instead of running the fade out. It must also bring
    // the volume back to 1, or later lines on this voice would stay quiet.
    PresSeqLoop_OnFaded(nullptr);
    EXPECT_EQ(PresSeqLoop_IsRunning(), 0);
    EXPECT_EQ(ArenaAnnouncer_GetVoice()->volume, 1.0f);
}

TEST_F(PresSeq, StopMinusOneFadesTheAnnouncerAndMinusTwoStopsTheSequencesFirst) {
    Game_GetState()->shotClock.time = 5.0f;
    Game_GetState()->fullShotClock = 24.0f;
    PresSeq_Start(PRES_SEQ_SHOT_CLOCK);
    // The command reads its word as a signed 16-bit number, so 0xFFFF is -1 and 0xFFFE below is
    // -2.
    Command(84, 0xFFFFu);
    EXPECT_EQ(PresSeqCount_IsRunning(), 1) << "-1 only fades the arena announcer";
    EXPECT_GT(ArenaAnnouncer_GetVoice()->fadeLeft, 0.0f);
    // Without this the fade left by the first command would satisfy the second fade check,
    // whatever -2 did.
    Voice_CancelFade(ArenaAnnouncer_GetVoice());
    Command(84, 0xFFFEu);
    EXPECT_EQ(PresSeqCount_IsRunning(), 0) << "-2 offers the stop to the sequences";
    EXPECT_GT(ArenaAnnouncer_GetVoice()->fadeLeft, 0.0f);
    Voice_CancelFade(ArenaAnnouncer_GetVoice());
}

TEST_F(PresSeq, SpecialEventClipsPickTheirSegmentsByType) {
    struct CASE {
        int32_t type;
        // The segments a type may draw from. One type can own a single clip or a run of them, such
        // as 34 to 41 for type 10.
        std::set<int32_t> segments;
    };
    const CASE cases[] = {
        {4, {0}}, {0, {1}}, {5, {4, 5, 6, 7, 8, 9, 10}}, {10, {34, 35, 36, 37, 38, 39, 40, 41}},
    };
    for (const CASE& c : cases) {
        // The draw is random, so it is repeated. This shows that no draw falls outside the set,
        // not that every clip in it is reached.
        for (int32_t i = 0; i < 12; ++i) {
            Command(310, static_cast<uint32_t>(c.type));
            ASSERT_EQ(EventClip_IsRunning(), 1) << c.type;
            // An idle voice or another bank's clip gives -1, which is in no set, so that fails the
            // check as well.
            const int32_t s = Queued(PlayByPlay_GetVoice(), kClips);
            EXPECT_EQ(c.segments.count(s), 1u) << "type " << c.type << " played " << s;
            Command(310, static_cast<uint32_t>(c.type));  // refused while one runs
            // Function 311 takes no argument and ends the running clip. Each pass needs it, as a
            // clip still running would refuse the next request.
            reinterpret_cast<void (*)()>(Director_GetFunction(311)->first)();
            EXPECT_EQ(EventClip_IsRunning(), 0);
        }
    }
    for (uint32_t type : {11u, 14u, 15u, 0xFFFFu}) {
        Command(310, type);
        EXPECT_EQ(EventClip_IsRunning(), 0) << "named cues and unknown types use no clip";
    }
}

}  // namespace
