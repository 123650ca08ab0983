// The speech player on a real voice: utterances that wait for the voice, wait limits, chaining,
// take repeats, prefixes, the owner's callbacks, flagged lines, and the take tracking of what
// it queues.
#include "basketball/code/commentary/speechplayer.h"

#include <gtest/gtest.h>

#include "basketball/code/commentary/speechtracking.h"
#include "core/random.h"
#include "common/code/onlineclient/onlinecontent.h"
#include "file/filedevice.h"
#include "tests/basketball/commentary/speech_fixture.h"
#include "tests/common/onlineclient/session_fixture.h"

namespace {

// CountEnd receives no argument, so its count has to live outside the fixture. SetUp zeroes it,
// which keeps one test's calls out of the next.
int32_t g_ends;
void CountEnd() { ++g_ends; }

// Gives each test a player bound to an open voice. Only the end callback is set here; tests that
// need the others call SpeechPlayer_Init again with their own set.
class SpeechPlayerTest : public SpeechFixture {
public:
    void SetUp() override
    {
        SpeechFixture::SetUp();
        g_ends = 0;
        MakeLines({1.0f, 3.0f, 0.5f});
        OpenVoice();
        SpeechPlayer_Init(&player, &voice, nullptr, nullptr, nullptr, nullptr, CountEnd, nullptr);
    }
    // The player works on the fixture's voice, so it is stopped and destroyed while the base
    // fixture still stands.
    void TearDown() override
    {
        SpeechPlayer_Stop(&player);
        SpeechPlayer_Destroy(&player);
        SpeechFixture::TearDown();
    }
    // The segment the voice plays now (its queue entry's start offset), -1 when idle.
    int32_t Playing() const
    {
        // An idle voice has no current entry to look at, so this check has to come before the
        // queue is indexed. An entry that is not from a bank gives -2, which can be mistaken
        // neither for idle nor for a segment start.
        if (!Voice_IsBusy(&voice)) return -1;
        const SOUND_QUEUE_ENTRY& e = voice.queue.entries[voice.current];
        return e.kind == SOUND_ENTRY_BANK ? e.bank.segment.start : -2;
    }
    int32_t StartOf(int32_t id) { return AudioStreamBank_GetSegment(Bank(), id - 1).start; }
    SPEECH_PLAYER player;
};

TEST_F(SpeechPlayerTest, ALineQueuedWhileTheVoiceSpeaksPlaysAfterIt)
{
    ASSERT_EQ(SpeechPlayer_QueueLine(&player, &lines, 1, 1, 0), 1);
    EXPECT_EQ(SpeechPlayer_IsPlaying(&player), 1) << "a line outside a batch is an utterance of its own";
    Run(&player, 0.3f);
    ASSERT_EQ(SpeechPlayer_QueueLine(&player, &lines, 3, 1, 0), 1);
    EXPECT_EQ(player.pendingFlag, 1) << "the new utterance never cuts the current one";
    EXPECT_EQ(Playing(), StartOf(1));
    float heardAt = -1.0f;
    for (int32_t f = 0; f < 120 && heardAt < 0.0f; ++f) {
        Run(&player, 1.0f / 60.0f);
        if (Playing() == StartOf(3)) heardAt = 0.3f + static_cast<float>(f + 1) / 60.0f;
    }
    EXPECT_GT(heardAt, 0.9f) << "line 3 starts once line 1 has ended";
    EXPECT_LT(heardAt, 1.3f);
    EXPECT_EQ(player.pendingFlag, 0);
}

TEST_F(SpeechPlayerTest, AnUtteranceThatWaitsPastItsLimitIsDroppedAndTheEndCallbackStillRuns)
{
    // On the test's clock the voice speaks until 3.0 s and the second utterance may wait until 2.0
    // s. At 2.2 s it is gone while the voice still speaks, at 3.4 s the voice is idle, and at 3.9
    // s nothing further has happened.
    ASSERT_EQ(SpeechPlayer_QueueLine(&player, &lines, 2, 1, 0), 1);  // 3 s of speech
    SpeechPlayer_ArmEndCallback(&player);
    SpeechPlayer_SetDefaultWaitLimit(&player, 2.0f);
    SpeechPlayer_BeginBatch(&player);
    ASSERT_EQ(SpeechPlayer_QueueLine(&player, &lines, 3, 1, 0), 1);
    ASSERT_EQ(SpeechPlayer_EndBatch(&player), 1);
    EXPECT_EQ(SpeechPlayer_EndBatch(&player), 0) << "no batch is open";
    Run(&player, 2.2f);
    EXPECT_EQ(player.pendingFlag, 0) << "the utterance waited longer than 2 s";
    EXPECT_EQ(g_ends, 0);
    Run(&player, 1.2f);
    EXPECT_EQ(SpeechPlayer_IsPlaying(&player), 0);
    EXPECT_EQ(g_ends, 1) << "the armed end callback runs once the voice falls idle";
    Run(&player, 0.5f);
    EXPECT_EQ(g_ends, 1) << "once";
    EXPECT_EQ(Playing(), -1) << "the dropped line is never heard";
}

TEST_F(SpeechPlayerTest, WithChainSetAnUtteranceFollowsTheCurrentOneAtOnce)
{
    ASSERT_EQ(SpeechPlayer_QueueLine(&player, &lines, 1, 1, 0), 1);
    Run(&player, 0.2f);
    SpeechPlayer_SetChain(&player);
    ASSERT_EQ(SpeechPlayer_QueueLine(&player, &lines, 3, 1, 0), 1);
    EXPECT_EQ(player.pendingFlag, 0) << "nothing waits";
    EXPECT_EQ(voice.queue.count, 2) << "the line was appended to the voice's queue";
    bool heard = false;
    for (int32_t f = 0; f < 90 && !heard; ++f) {
        Step(1.0f / 60.0f);  // no player update: the voice goes on by itself
        heard = Playing() == StartOf(3);
    }
    EXPECT_TRUE(heard);
}

TEST_F(SpeechPlayerTest, VariationMinusTwoRepeatsTheLastTakeAndCallbacksFillTheRest)
{
    // Static because the lambdas are passed as plain function pointers and so can capture nothing.
    // Statics outlive the test body, hence the reset below.
    static int32_t asked[2];
    SpeechPlayer_Init(
        &player, &voice, [](int32_t* id, int32_t) { ++asked[0]; return *id == 50 ? 3 : 1; },
        [](int32_t) { ++asked[1]; return 0; }, nullptr, nullptr, nullptr, nullptr);
    asked[0] = asked[1] = 0;
    // A -1 in either place asks the matching callback once. For id 50 the first answers take 3,
    // which is the take remembered for a later -2.
    ASSERT_EQ(SpeechPlayer_QueueLine(&player, &lines, 50, -1, -1), 1);
    EXPECT_EQ(asked[0], 1);
    EXPECT_EQ(asked[1], 1);
    EXPECT_EQ(SpeechPlayer_GetLastVariation(&player), 3);
    // With the chain set the repeat goes straight into the voice's queue, so both takes can be
    // compared there as entries 0 and 1.
    SpeechPlayer_SetChain(&player);
    ASSERT_EQ(SpeechPlayer_QueueLine(&player, &lines, 50, -2, 0), 1);
    EXPECT_EQ(asked[0], 1) << "-2 asks nobody";
    EXPECT_EQ(voice.queue.entries[1].bank.segment.start, voice.queue.entries[0].bank.segment.start)
        << "the same take again";
    EXPECT_EQ(SpeechPlayer_QueueLine(&player, &lines, 50, 9, 0), 0) << "a take the line lacks";
    EXPECT_EQ(SpeechPlayer_QueueLine(&player, nullptr, 50, 1, 0), 0);
    // Each line outside a batch opens and ends its own, so a refused one must not leave a batch
    // open behind it.
    EXPECT_EQ(SpeechPlayer_IsBatchOpen(&player), 0);
}

TEST_F(SpeechPlayerTest, TheValidateCallbackMayRefuseOrChangeTheLine)
{
    // The callback gets pointers and may rewrite the request before the line is looked up: id 2 is
    // refused, id 7 becomes 3, and every accepted line is played as take 1, whatever take was
    // asked for.
    SpeechPlayer_Init(
        &player, &voice, nullptr, nullptr, nullptr,
        [](SPEECH_LOOKUP*, int32_t* id, int32_t*, int32_t* variation) {
            if (*id == 2) return 0;
            if (*id == 7) *id = 3;
            *variation = 1;
            return 1;
        },
        nullptr, nullptr);
    SpeechPlayer_BeginBatch(&player);
    // Asks for take 5, which the callback turns into take 1.
    ASSERT_EQ(SpeechPlayer_QueueLine(&player, &lines, 1, 5, 0), 1);
    EXPECT_EQ(SpeechPlayer_QueueLine(&player, &lines, 2, 1, 0), 0);
    EXPECT_EQ(SpeechPlayer_IsBatchOpen(&player), 1) << "a refused line keeps the batch and its earlier lines";
    ASSERT_EQ(SpeechPlayer_QueueLine(&player, &lines, 7, 1, 0), 1);
    EXPECT_EQ(player.main.count, 2);
    EXPECT_EQ(player.main.entries[1].bank.segment.start, StartOf(3));
    EXPECT_NEAR(SpeechPlayer_GetQueuedTime(&player), 1.5f, 0.05f);
    SpeechPlayer_AddPause(&player, 0.5f);
    EXPECT_NEAR(SpeechPlayer_GetQueuedTime(&player), 2.0f, 0.05f);
    ASSERT_EQ(SpeechPlayer_EndBatch(&player), 1);
    // Two lines and the pause. The voice is idle, so ending the batch hands everything over
    // without a wait.
    EXPECT_EQ(voice.queue.count, 3);
}

TEST_F(SpeechPlayerTest, APrefixAfterTheLineFollowsItOnceAndTheNextLineHasNone)
{
    static SPEECH_STREAM_INDEX* names;
    names = &lines;
    SpeechPlayer_Init(
        &player, &voice, nullptr, nullptr,
        [](SPEECH_LOOKUP*, int32_t, int32_t, int32_t, int32_t*, int32_t) { return 1; }, nullptr, nullptr, nullptr);
    // The open batch keeps the entries in the player's own queue, where their order can be read
    // before anything is handed to the voice.
    SpeechPlayer_BeginBatch(&player);
    SpeechPlayer_SetPrefix(&player, names, 50, 0, 0);
    SpeechPlayer_SetPrefixAfter(&player);
    EXPECT_EQ(SpeechPlayer_IsPrefixAfter(&player), 1);
    ASSERT_EQ(SpeechPlayer_QueueLine(&player, &lines, 1, 1, 0), 1);
    ASSERT_EQ(player.main.count, 2);
    EXPECT_EQ(player.main.entries[0].bank.segment.start, StartOf(1)) << "the line first";
    EXPECT_EQ(player.main.entries[1].bank.segment.start, AudioStreamBank_GetSegment(Bank(), 3 + 1).start)
        << "then the prefix's take 2 (the callback's answer plus one)";
    // Prefix and placement last for one line only: both are reset once that line is queued.
    EXPECT_EQ(SpeechPlayer_GetPrefixId(&player), -1);
    EXPECT_EQ(SpeechPlayer_IsPrefixAfter(&player), 0);
    ASSERT_EQ(SpeechPlayer_QueueLine(&player, &lines, 3, 1, 0), 1);
    EXPECT_EQ(player.main.count, 3) << "the next line has no prefix";
    // A prefix before the line; one that cannot be found refuses the line.
    SpeechPlayer_SetPrefix(&player, names, 50, 0, 0);
    ASSERT_EQ(SpeechPlayer_QueueLine(&player, &lines, 1, 1, 0), 1);
    EXPECT_EQ(player.main.entries[3].bank.segment.start, AudioStreamBank_GetSegment(Bank(), 4).start);
    EXPECT_EQ(player.main.entries[4].bank.segment.start, StartOf(1));
    // No line has id 99. The refusal must add neither prefix nor line, so the count stays at 2 + 1
    // + 2 = 5, and the failed prefix is used up as well, or it would refuse the next line too.
    SpeechPlayer_SetPrefix(&player, names, 99, 0, 0);
    EXPECT_EQ(SpeechPlayer_QueueLine(&player, &lines, 1, 1, 0), 0);
    EXPECT_EQ(SpeechPlayer_GetPrefixId(&player), -1);
    EXPECT_EQ(player.main.count, 5);
    SpeechPlayer_EndBatch(&player);
}

TEST_F(SpeechPlayerTest, AFlaggedLinePlaysOnceInsteadOfLooping)
{
    ASSERT_EQ(SpeechPlayer_QueueLineFlagged(&player, &lines, 3, 1, 0), 1);
    EXPECT_EQ(voice.queue.entries[0].bank.loop, 0);
    // More than twice the line's 0.5 s, so a line that started over would still be heard at the
    // check.
    Run(&player, 1.2f);
    EXPECT_EQ(SpeechPlayer_IsPlaying(&player), 0) << "the half-second line ended";
}

TEST_F(SpeechPlayerTest, StopDropsThePendingUtteranceAndSilencesTheVoice)
{
    ASSERT_EQ(SpeechPlayer_QueueLine(&player, &lines, 2, 1, 0), 1);
    ASSERT_EQ(SpeechPlayer_QueueLine(&player, &lines, 1, 1, 0), 1);
    Run(&player, 0.1f);
    EXPECT_GT(SpeechPlayer_GetPendingTime(&player), 0.0f);
    // After 0.1 s of a 3 s line a value above 2.5 cannot be the time already played; it fits the
    // 2.9 s still to come.
    EXPECT_GT(SpeechPlayer_GetPosition(&player), 2.5f);
    SpeechPlayer_Stop(&player);
    Run(&player, 0.1f);
    EXPECT_EQ(SpeechPlayer_IsPlaying(&player), 0);
    EXPECT_EQ(player.pendingFlag, 0);
    EXPECT_EQ(SpeechPlayer_GetPendingTime(&player), 0.0f);
}

TEST_F(SpeechPlayerTest, HeldPlayersKeepTheirUtteranceUntilReleased)
{
    SpeechPlayer_Hold(&player);
    ASSERT_EQ(SpeechPlayer_QueueLine(&player, &lines, 3, 1, 0), 1);
    // The voice is idle all this time, so it is the hold alone that keeps the utterance waiting.
    // After the release a single frame's update is enough to start it.
    Run(&player, 0.3f);
    EXPECT_EQ(SpeechPlayer_IsPlaying(&player), 0);
    EXPECT_EQ(player.pendingFlag, 1);
    SpeechPlayer_Unhold(&player);
    Run(&player, 1.0f / 60.0f);
    EXPECT_EQ(SpeechPlayer_IsPlaying(&player), 1);
}

// ---- Take tracking ----

TEST_F(SpeechPlayerTest, LinesOfTheStreamedLinesFileAreSampledAboutHalfTheTime)
{
    SpeechTracking_Start();
    // A fixed seed makes the sampled count the same on each run.
    Rand_GlobalSeed(9);
    SpeechPlayer_SetChain(&player);
    // Each round queues one line and then empties the player by hand instead of ending the batch,
    // so 200 lines pass the tracking without filling the voice's queue.
    for (int32_t i = 0; i < 200; ++i) {
        SpeechPlayer_BeginBatch(&player);
        SpeechPlayer_QueueLine(&player, &lines, 3, 1, 0);
        SpeechPlayer_ClearPending(&player);
        player.batchOpen = 0;
        SoundQueue_Clear(&player.main);
    }
    const int32_t count = SpeechTracking_Get()->count;
    // Even odds over 200 lines give 100 with a deviation of about 7, so the bounds of 70 and 130
    // lie some four deviations out.
    EXPECT_GT(count, 70);
    EXPECT_LT(count, 130);
    EXPECT_EQ(SpeechTracking_Get()->records[0].id, 3);
    EXPECT_EQ(SpeechTracking_Get()->records[0].variation, 1);
    // A memory take (as the prebuilt cache hands out) is never recorded.
    SOUND_QUEUE q;
    SoundQueue_Init(&q);
    SOUND_MEMORY_SOURCE source{SpeechWriter_Format(), 0.1f};
    uint8_t block[38] = {};
    SoundQueue_AddMemoryData(&q, &source, block, 38, 0);
    // Fifty tries, because a single one could go unrecorded by chance; at even odds all fifty
    // would be missed about once in 2^50.
    for (int32_t i = 0; i < 50; ++i) SpeechTracking_OnLineQueued(&q, 9, 1, 0);
    EXPECT_EQ(SpeechTracking_Get()->count, count);
    SoundQueue_Destroy(&q);
    SpeechTracking_Finish();
    EXPECT_EQ(SpeechTracking_Get()->count, 0);
}

TEST_F(SpeechPlayerTest, TheTableWritesItsFileWhenFullAndTakesNothingMore)
{
    SpeechTracking_Start();
    // A file left by an earlier run would defeat the check below that none exists before the table
    // is full.
    File_DeleteFile(SPEECH_TRACKING_FILE);
    // Stops one short of the limit, at 959 records, so that the next one fills the table.
    for (int32_t i = 0; i < SPEECH_TRACKING_RECORDS - 1; ++i) SpeechTracking_AddRecord(i, 1, 0);
    ZQFILEHANDLE f;
    FileHandle_Init(&f);
    EXPECT_FALSE(File_OpenForRead(&f, SPEECH_TRACKING_FILE)) << "no file before the table is full";
    SpeechTracking_AddRecord(4000, 2, 1);  // the 960th
    SpeechTracking_AddRecord(4001, 2, 1);  // the 961st
    EXPECT_EQ(SpeechTracking_Get()->count, SPEECH_TRACKING_RECORDS);
    ASSERT_TRUE(File_OpenForRead(&f, SPEECH_TRACKING_FILE));
    // The file is a 4-byte header and 960 records of 16 bytes, 15,364 in all. The extra byte is
    // the target of the read past the end, which has to fail.
    std::vector<uint8_t> bytes(4 + 16 * SPEECH_TRACKING_RECORDS + 1, 0xEE);
    EXPECT_TRUE(FileHandle_Read(&f, bytes.data(), 0, 4 + 16 * SPEECH_TRACKING_RECORDS));
    EXPECT_FALSE(FileHandle_Read(&f, bytes.data(), 4 + 16 * SPEECH_TRACKING_RECORDS, 1)) << "nothing past the records";
    FileHandle_Close(&f);
    SPEECH_TRACKING_RECORD last;
    // The last record starts at 4 + 16 * 959 = 15,348.
    std::memcpy(&last, bytes.data() + 4 + 16 * (SPEECH_TRACKING_RECORDS - 1), 16);
    EXPECT_EQ(last.id, 4000) << "the 960th record is in the file, the 961st nowhere";
    File_DeleteFile(SPEECH_TRACKING_FILE);
    SpeechTracking_Finish();
}

// The upload to a signed-in session's far end: the header with the request, the records as
// the one further chunk, then the close; nothing goes while the session is not signed in.
class SpeechUploadTest : public OnlineSession {
protected:
    void SetUp() override
    {
        holdClock = false;
        OnlineSession::SetUp();
        OnlineContent_Start();
    }
    // Tracking and content service are shut down before the session they send through.
    void TearDown() override
    {
        SpeechTracking_Finish();
        OnlineContent_Stop();
        OnlineSession::TearDown();
    }
};

// Copies the bytes, since a word inside a payload need not be aligned. The caller makes sure that
// at + 4 stays within the vector.
uint32_t Word(const std::vector<uint8_t>& bytes, size_t at)
{
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

TEST_F(SpeechUploadTest, TheUploadSendsTheHeaderAndTheRecordsAndClosesTheExchange)
{
    SpeechTracking_Start();
    EXPECT_EQ(SpeechTracking_Get()->enabled, 1) << "offline the tracking is enabled";
    for (int32_t i = 0; i < 5; ++i) SpeechTracking_AddRecord(i, 1, 0);
    SpeechTracking_Upload();  // not signed in: refused
    SignIn();
    // Checked after the sign-in, so it also shows that the refused upload was not kept to be sent
    // later.
    EXPECT_TRUE(far.Messages().empty()) << "nothing went before the session was signed in";
    SpeechTracking_Upload();
    Step();
    const auto sent = far.Messages();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].service, ONLINE_CONTENT_SERVICE);
    EXPECT_EQ(sent[0].type, ONLINE_CONTENT_UPLOAD_BEGIN);
    const std::vector<uint8_t>& begin = sent[0].payload;
    EXPECT_EQ(Word(begin, 8), 0x100000u) << "the kind";
    EXPECT_EQ(Word(begin, 12), 5u * 16u + 4u) << "the size";
    const std::u16string title = u"SpeechVariationTracking";
    // The title starts at byte 20 as two-byte characters: 23 of them take 46 bytes and end at byte
    // 66.
    ASSERT_GE(begin.size(), 20 + 2 * title.size());
    EXPECT_EQ(std::memcmp(begin.data() + 20, title.data(), 2 * title.size()), 0);
    // The request ends with a length word and the data it counts, so both are found from the end
    // whatever lies after the title.
    EXPECT_EQ(Word(begin, begin.size() - 8), 4u) << "the header's 4 bytes come with the request";
    EXPECT_EQ(std::memcmp(begin.data() + begin.size() - 4, &SpeechTracking_Get()->header, 4), 0);
    EXPECT_EQ(sent[1].type, ONLINE_CONTENT_UPLOAD_CHUNK);
    // A chunk carries its offset at byte 4, its length at byte 8 and its data from byte 12. Offset
    // 4 is just past the header, and five records of 16 bytes make 80.
    EXPECT_EQ(Word(sent[1].payload, 4), 4u) << "the records follow the header";
    EXPECT_EQ(Word(sent[1].payload, 8), 80u);
    ASSERT_EQ(sent[1].payload.size(), 12u + 80u);
    EXPECT_EQ(std::memcmp(sent[1].payload.data() + 12, SpeechTracking_Get()->records, 80), 0);
    EXPECT_EQ(sent[2].type, ONLINE_CONTENT_UPLOAD_END);
    EXPECT_EQ(Word(sent[2].payload, 4), 0u) << "not aborted";
}

}  // namespace

namespace {

TEST(SpeechQueueList, QueuesLinkOnceAtTheHeadAndUnlinkFromAnyPlace)
{
    // The list is global, so it is emptied first. The players are linked through their own next
    // field and live on this stack, which is why the list is emptied again before they go.
    SpeechQueueList_Clear();
    SPEECH_PLAYER a{}, b{}, c{};
    SpeechQueueList_Add(&a);
    SpeechQueueList_Add(&b);
    SpeechQueueList_Add(&c);
    // Each new player goes in at the head, giving c, b, a. Linking b a second time would make c
    // and b point at each other and lose a.
    SpeechQueueList_Add(&b);  // already in: stays where it is
    ASSERT_EQ(*SpeechQueueList_Get(), &c);
    EXPECT_EQ(c.next, &b);
    EXPECT_EQ(b.next, &a);
    EXPECT_EQ(a.next, nullptr);
    SpeechQueueList_Remove(&b);
    EXPECT_EQ(c.next, &a) << "unlinked from the middle";
    EXPECT_EQ(SpeechQueueList_Contains(&b), 0);
    SpeechQueueList_Remove(&b);  // not in: nothing changes
    SpeechQueueList_Remove(&c);
    EXPECT_EQ(*SpeechQueueList_Get(), &a);
    SpeechQueueList_Release();
    EXPECT_EQ(*SpeechQueueList_Get(), &a) << "the release holds nothing of its own";
    SpeechQueueList_Clear();
    EXPECT_EQ(*SpeechQueueList_Get(), nullptr);
}

}  // namespace
