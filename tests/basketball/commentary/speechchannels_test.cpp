// The announcer channels over the sample announcer loaded into the registry, on real voices: the
// presentation channel in the front end, the play-by-play's lead-in pause and batches, its name
// mode, the arena announcer, and the director's chatter channel and its commands.
#include "basketball/code/commentary/speechchannels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "basketball/code/commentary/commentary.h"
#include "basketball/code/commentary/dirspeech.h"
#include "common/code/audio/speech/speechcache.h"
#include "common/code/audio/volumegroups.h"
#include "tests/support/game_settings.h"
#include "core/random.h"
#include "tests/common/audio/audio_fixture.h"
#include "tools/sound/speechwriter.h"

namespace {

// The sample announcer, written once: coding its lines takes a while.
struct ANNOUNCER {
    // File names with their contents. SetUp writes them into the folder of each test before it
    // loads the archive.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    std::vector<uint8_t> archive;
};
// Built on the first call and kept until the process ends, so the reference stays valid for every
// test. It is const because all tests share the one copy.
const ANNOUNCER& Announcer()
{
    static const ANNOUNCER a = [] {
        ANNOUNCER out;
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        SpeechWriter_AddAnnouncer(&w, dram, {}, &out.files);
        out.archive = w.WriteStatic();
        return out;
    }();
    return a;
}

// Leaves each test with the announcer loaded and the commentary created but no game started, so a
// test can change the settings first.
class SpeechChannelsTest : public AudioFixture {
public:
    void SetUp() override
    {
        AudioFixture::SetUp();
        GameSettingsTest_BlankGame();
        SpeechCache_Init();
        SpeechCache_RegisterHandler();
        SpeechIndex_RegisterHandler();
        const ANNOUNCER& a = Announcer();
        // The coded bytes are shared, but they are saved again for each test, ahead of the archive
        // that goes with them.
        for (const auto& f : a.files) ASSERT_TRUE(Archive_SaveFile(tmp / f.first, f.second));
        LoadArchive("announcer.iff", a.archive, 0x7A11C0DEu);
        // Must follow the load, because it opens the front end's presentation channel on the
        // commentary bank that came with the archive.
        Commentary_Create();
    }
    void TearDown() override
    {
        // Also runs after tests that never started a game, so ending the game has to be harmless
        // in that case.
        Commentary_EndGame();
        Commentary_Destroy();
        // Comes after the commentary is destroyed, so no channel still uses the banks, and before
        // the handlers are unregistered.
        for (NAME_HASH package : loaded) Resource_UnloadRootContext(Resource_GetGlobal(), package);
        loaded.clear();
        SpeechIndex_UnregisterHandler();
        SpeechCache_UnregisterHandler();
        SpeechCache_Shutdown();
        GameSettingsTest_BlankGame();
        AudioFixture::TearDown();
    }
    // Callers wrap this in ASSERT_NO_FATAL_FAILURE, since its own assertion ends only this helper.
    // It does not suit practice games, where the play-by-play does not start.
    void StartGame()
    {
        Commentary_StopFrontEnd();
        Commentary_StartGame();
        ASSERT_EQ(PlayByPlay_IsStarted(), 1);
    }
    // Reduces a queue to its entry kinds in order, so one comparison checks the count, the order
    // and the source: memory for the prebuilt cache, bank for the stream, delay for a pause.
    static std::vector<int32_t> Kinds(const SOUND_QUEUE& q)
    {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < q.count; ++i) out.push_back(q.entries[i].kind);
        return out;
    }
};

TEST_F(SpeechChannelsTest, ThePresentationSpeaksFromTheCacheFirstAndNamesOnlyItsSubjects)
{
    ASSERT_EQ(PresentationSpeech_IsActive(), 1) << "the front end's channel opened on the commentary bank";
    EXPECT_EQ(PresentationSpeech_SayName(97), 0) << "subject 97 has no class";
    EXPECT_EQ(PresentationSpeech_IsPlaying(), 0);
    ASSERT_EQ(PresentationSpeech_SayLine(SPEECHWRITER_LINE_CHATTER), 1);
    EXPECT_EQ(Kinds(PresentationSpeech_GetVoice()->queue), (std::vector<int32_t>{SOUND_ENTRY_MEMORY}))
        << "the aggregate asks the prebuilt cache before the commentary lines";
    ASSERT_EQ(PresentationSpeech_SayLine(SPEECHWRITER_LINE_CHATTER + 2), 1) << "a line the cache lacks";
    // The first line already occupies the voice, so this one waits in the player's pending queue.
    // Its bank entry shows that it came from the stream.
    EXPECT_EQ(Kinds(PresentationSpeech_GetPlayer()->pending), (std::vector<int32_t>{SOUND_ENTRY_BANK}));
    EXPECT_EQ(PresentationSpeech_StartTalk(), 1);
    EXPECT_EQ(PresentationSpeech_IsTalking(), 1);
    // The limit of 180 updates of 1/60 s is 3 seconds. A talk that never ended would then fail the
    // check below instead of hanging the test.
    for (int32_t f = 0; f < 180 && PresentationSpeech_IsTalking(); ++f) {
        Step();
        Commentary_Update(1.0f / 60.0f);
    }
    EXPECT_EQ(PresentationSpeech_IsTalking(), 0) << "the end of the talk clears the flag";
    Commentary_StopFrontEnd();
    EXPECT_EQ(PresentationSpeech_IsActive(), 0);
    EXPECT_EQ(PresentationSpeech_SayLine(SPEECHWRITER_LINE_CHATTER), 0) << "an inactive channel says nothing";
}

TEST_F(SpeechChannelsTest, APlayByPlayLineOutsideABatchHasALeadInPauseAndIsAnUtteranceOfItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    PlayByPlay_SayLine(SPEECHWRITER_LINE_SCORES, 1);
    EXPECT_EQ(Kinds(PlayByPlay_GetVoice()->queue), (std::vector<int32_t>{SOUND_ENTRY_DELAY, SOUND_ENTRY_BANK}));
    // The delay part of the entry has meaning only because the kinds check above found a delay in
    // first place.
    EXPECT_FLOAT_EQ(PlayByPlay_GetVoice()->queue.entries[0].delay.seconds, 0.5f);
    // The voice still holds the first line, so the two batch lines gather in the player's main
    // queue.
    PlayByPlay_BeginBatch();
    PlayByPlay_SayLine(SPEECHWRITER_LINE_BLOCK, 1);
    PlayByPlay_SayLine(SPEECHWRITER_LINE_FOUL, 2);
    EXPECT_EQ(Kinds(PlayByPlay_GetPlayer()->main), (std::vector<int32_t>{SOUND_ENTRY_BANK, SOUND_ENTRY_BANK}))
        << "inside an open batch no pause";
    // Closing the batch succeeds although the voice is busy; the pending flag then marks the
    // utterance as waiting for its turn.
    EXPECT_EQ(PlayByPlay_EndBatch(), 1);
    EXPECT_EQ(PlayByPlay_GetPlayer()->pendingFlag, 1) << "it waits for the first utterance";
    EXPECT_EQ(PlayByPlay_IsAllowed(), 1);
}

TEST_F(SpeechChannelsTest, InNameModeThePlayByPlayIsNotTalkingAndItsStopDoesNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    PlayByPlay_SayLine(SPEECHWRITER_LINE_SCORES, 1);
    EXPECT_EQ(PlayByPlay_StartTalk(), 1);
    EXPECT_EQ(PlayByPlay_IsTalking(), 1);
    // Only the mode changes here, not the speech: talking now reads 0 while the voice is still
    // playing.
    PlayByPlay_SetNameMode(1);
    EXPECT_EQ(PlayByPlay_IsTalking(), 0);
    EXPECT_EQ(PlayByPlay_StartTalk(), 0);
    PlayByPlay_StopSpeech();
    EXPECT_EQ(PlayByPlay_IsPlaying(), 1) << "name mode keeps the voice going";
    EXPECT_EQ(PlayByPlay_GetVoice()->group, ArenaAnnouncerGroup());
    PlayByPlay_ResetNameMode();
    EXPECT_EQ(PlayByPlay_GetNameMode(), 0);
    // The same call that did nothing in name mode now stops the voice, so it was the mode that
    // held it back.
    PlayByPlay_StopSpeech();
    EXPECT_EQ(PlayByPlay_IsPlaying(), 0);
    // A subject line for a subject that resolves to nobody says nothing and leaves no batch open.
    PlayByPlay_SaySubjectLine(SPEECHWRITER_LINE_SCORES, 1);
    EXPECT_EQ(PlayByPlay_IsPlaying(), 0);
    // A batch left open would swallow the lead-in pause of later lines, because lines inside a
    // batch get none.
    EXPECT_EQ(SpeechPlayer_IsBatchOpen(PlayByPlay_GetPlayer()), 0);
}

TEST_F(SpeechChannelsTest, PracticeGamesHaveNoPlayByPlay)
{
    // Must be set before the game starts, as the start decides whether the announcers' channels
    // open.
    GameSettings_GetRecord()->gameType = 4;
    Commentary_StartGame();
    EXPECT_EQ(PlayByPlay_IsStarted(), 0);
    EXPECT_EQ(ArenaAnnouncer_IsActive(), 0);
    EXPECT_EQ(PlayByPlay_IsAllowed(), 0);
    GameSettings_GetRecord()->gameType = 0;
}

TEST_F(SpeechChannelsTest, TheArenaAnnouncerSaysItsLinesOnItsOwnVoice)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_EQ(ArenaAnnouncer_IsActive(), 1);
    ArenaAnnouncer_SaySubjectLine(SPEECHWRITER_LINE_BLOCK, 0);
    EXPECT_EQ(ArenaAnnouncer_IsPlaying(), 1);
    EXPECT_EQ(PlayByPlay_IsPlaying(), 0);
    ArenaAnnouncer_SaySubjectLine(SPEECHWRITER_LINE_BLOCK, 99);  // a team that resolves to nothing
    // The count is still 1 from the first line, so the unresolved team added nothing and did not
    // disturb what was playing.
    EXPECT_EQ(ArenaAnnouncer_GetVoice()->queue.count, 1);
    ArenaAnnouncer_StopSpeech();
    EXPECT_EQ(ArenaAnnouncer_IsPlaying(), 0);
}

TEST_F(SpeechChannelsTest, TheChatterChannelsLinesAndCommands)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_EQ(DirSpeech_Get()->active, 1);
    // Points into the channel's own player, so the checks below see each command's effect without
    // fetching it again.
    const SPEECH_PLAYER* p = &DirSpeech_Get()->player;
    DirSpeech_CmdBeginBatch();
    DirSpeech_CmdSayLine(SPEECHWRITER_LINE_CHATTER + 1);
    EXPECT_EQ(Kinds(p->main), (std::vector<int32_t>{SOUND_ENTRY_MEMORY}))
        << "appended to the open utterance, no lead-in (a line the prebuilt cache holds)";
    // Both ids fail to resolve while the batch is open, so a wrongly added line would show up as a
    // second entry in the main queue.
    DirSpeech_CmdSayPlayerLine(SPEECHWRITER_LINE_CHATTER, 0);  // nobody
    DirSpeech_CmdSayTeamLine(SPEECHWRITER_LINE_CHATTER, 0);    // no team
    EXPECT_EQ(p->main.count, 1) << "an id that resolves to no player or team says nothing";
    DirSpeech_CmdEndBatch();
    // This line is not in the prebuilt cache, so it appears as a bank entry, unlike the memory
    // entry of the batch line.
    DirSpeech_SayLine(SPEECHWRITER_LINE_CHATTER + 2);
    EXPECT_EQ(Kinds(p->pending), (std::vector<int32_t>{SOUND_ENTRY_DELAY, SOUND_ENTRY_BANK}))
        << "a line of its own waits behind the first with its 0.5 s lead-in";
    EXPECT_EQ(DirSpeech_Get()->voice.group, DirectorGroup2());
    DirSpeech_CmdNothing(7);
    DirSpeech_Stop();
    EXPECT_EQ(DirSpeech_Get()->active, 0);
    DirSpeech_SayLine(SPEECHWRITER_LINE_CHATTER);
    // An empty main queue shows both that the stop cleared the earlier speech and that the new
    // line was refused.
    EXPECT_EQ(DirSpeech_Get()->player.main.count, 0) << "a stopped channel says nothing";
}

TEST_F(SpeechChannelsTest, ThePauseDrawnAfterAnUtteranceLiesBetweenOneAndFiveSeconds)
{
    std::vector<float> drawn;
    // A fixed seed makes the draws the same on every run. From 1.0 to 5.0 in steps of 0.1 there
    // are 41 values, so 400 draws give ample chance to meet both ends, which the last two checks
    // require. Another seed or far fewer draws could miss one.
    Rand_GlobalSeed(7);
    for (int32_t i = 0; i < 400; ++i) {
        DirSpeech_PickPause();
        drawn.push_back(DirSpeech_Get()->quiet);
    }
    // Both start on the wrong side of the expected range, so the first draw replaces them.
    float low = 10.0f, high = 0.0f;
    for (float d : drawn) {
        low = std::min(low, d);
        high = std::max(high, d);
        // A pause of 2.3 gives 23 and passes, while 2.35 would give 23.5, half a step from any
        // whole number. The tolerance is there because tenths are not exact in a float.
        EXPECT_NEAR(d * 10.0f, std::round(d * 10.0f), 1e-3f) << "steps of 0.1 s";
    }
    EXPECT_NEAR(low, 1.0f, 1e-5f);
    EXPECT_NEAR(high, 5.0f, 1e-5f);
}

}  // namespace
