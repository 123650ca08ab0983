// The prebuilt speech cache: the memory takes it hands out, the loader thread's refill of a line's
// next take once it has been spoken, the wait for voices still playing a buffer, failed reads,
// an unload during a load, and the check that refuses a bad cache.
#include "common/code/audio/speech/speechcache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/random.h"
#include "host/os/os.h"
#include "tests/common/audio/audio_fixture.h"
#include "tools/sound/speechwriter.h"

namespace {

// All bytes of a take have the same value, so its first byte is enough to tell which take is in a
// buffer. The size is 38 bytes for each frame, so 3 frames make 114.
std::vector<uint8_t> Take(uint32_t frames, uint8_t fill) { return std::vector<uint8_t>(frames * 38, fill); }

// The fixture owns the cache block in words, and cache points to the cache loaded from it. The
// block must therefore stay in place until the cache is unloaded, which TearDown does before the
// vector is destroyed. A test that unloads a cache itself has to clear or redirect the pointer, or
// TearDown would unload it a second time.
class SpeechCacheTest : public AudioFixture {
public:
    void SetUp() override
    {
        AudioFixture::SetUp();
        SpeechCache_Init();
    }
    void TearDown() override
    {
        if (cache != nullptr) SpeechCache_Unload(cache);
        SpeechCache_Shutdown();
        AudioFixture::TearDown();
    }
    // Line 10 category 0 with three takes of different sizes; line 11 category 1 with one.
    void Load(bool writeSource = true, uint32_t seed = 7)
    {
        std::vector<SPEECHWRITER_BUCKET> buckets = {{11, 1, -1, {Take(2, 0x44)}},
                                                    {10, 0, -1, {Take(1, 0x11), Take(2, 0x22), Take(3, 0x33)}}};
        std::vector<uint8_t> source;
        const std::vector<uint8_t> bytes = SpeechWriter_Cache(u"speechcache.bin", buckets, &source, 16);
        // The source file is what the loader thread reads later takes from, so it is written
        // before the load. Leaving it out makes those reads fail.
        if (writeSource) {
            ASSERT_TRUE(Archive_SaveFile(tmp / "speechcache.bin", source));
        }
        // Words are used to give the block 4-byte alignment. The count is rounded up, so 61 bytes
        // take 16 words, while the load is still told the exact number of bytes.
        words.assign((bytes.size() + 3) / 4, 0);
        std::memcpy(words.data(), bytes.data(), bytes.size());
        // Seeding just before the load makes any draw from the global generator repeat from run to
        // run. The tests still read the current index rather than assume which take comes first.
        Rand_GlobalSeed(seed);
        cache = SpeechCache_Load(words.data(), static_cast<uint32_t>(bytes.size()));
        ASSERT_NE(cache, nullptr);
    }
    SPEECH_CACHE_BUCKET* Bucket(int32_t id, int32_t category) { return cache->FindBucket(id, category); }
    // Pumps (the loader thread reading meanwhile) until the cache is idle with nothing stale.
    void Settle()
    {
        // Both conditions are needed: the cache is idle between two refills while other buckets
        // are still stale. The state is atomic because the loader thread changes it. The loop
        // sleeps for 4000 x 500 microseconds, about 2 s, before it gives up.
        for (int32_t i = 0; i < 4000; ++i) {
            SpeechCache_Pump();
            bool stale = false;
            for (uint32_t b = 0; b < cache->bucketCount; ++b)
                stale = stale || reinterpret_cast<SPEECH_CACHE_BUCKET*>(static_cast<uintptr_t>(cache->buckets))[b].stale;
            if (!stale && cache->state.load() == SPEECH_CACHE_IDLE) return;
            Os_SleepMicroseconds(500);
        }
        FAIL() << "the cache did not settle";
    }
    // Waits, as a stepped run's frame does, until the thread has handed its take over (loaded
    // or failed).
    void AwaitThread()
    {
        // Once the wait is over the state is loaded or failed, and it takes a pump to bring it
        // back to idle. That lets a test look at the state in between without racing the thread.
        SpeechCache_WaitLoader();
        ASSERT_NE(cache->state.load(), SPEECH_CACHE_LOADING);
    }
    uint8_t Heard(const SPEECH_LOCATION& where) { return static_cast<const uint8_t*>(where.memory.data)[0]; }

    std::vector<uint32_t> words;
    SPEECH_PREBUILT_CACHE* cache = nullptr;
};

TEST_F(SpeechCacheTest, FindHandsOutTheCurrentTakeWhateverTheVariation)
{
    Load();
    EXPECT_EQ(SpeechCache_First(), cache);
    // Settling first clears the buckets that are stale from the load itself, so the stale flag
    // checked below can only come from the calls to Find.
    Settle();
    SPEECH_CACHE_BUCKET* b = Bucket(10, 0);
    ASSERT_NE(b, nullptr);
    SPEECH_LOCATION first{}, second{};
    ASSERT_EQ(cache->Find(10, 0, 1, &first), 1);
    ASSERT_EQ(cache->Find(10, 0, 77, &second), 1) << "the variation asked is not used";
    EXPECT_EQ(first.kind, SPEECH_LOCATION_MEMORY);
    EXPECT_EQ(first.memory.data, second.memory.data);
    // With 38 bytes a frame, the takes at indexes 0, 1 and 2 have 38, 76 and 114 bytes.
    EXPECT_EQ(first.memory.size, static_cast<int32_t>(38 * (b->current + 1))) << "the size of the current take";
    EXPECT_EQ(Heard(first), 0x11 * (b->current + 1)) << "a line asked twice before its refill plays one take";
    EXPECT_EQ(Heard(second), Heard(first));
    EXPECT_EQ(first.memory.source, &cache->source);
    EXPECT_EQ(b->stale, 1u) << "a line once handed out is refilled";
    int32_t v = 0;
    // The range of 5 to 9 is ignored and the variation is 1, which fits a cache that holds one
    // take of a line at a time. A line that is not in the cache returns 0.
    EXPECT_EQ(cache->PickVariation(10, 0, &v, 5, 9), 1);
    EXPECT_EQ(v, 1);
    // The line and the category must both match. The last call of the test shows that Find accepts
    // a null location when a caller only wants to know whether the line is there.
    EXPECT_EQ(cache->Find(10, 1, 1, &first), 0);
    EXPECT_EQ(cache->PickVariation(12, 0, &v, 1, 1), 0);
    EXPECT_EQ(cache->Find(11, 1, 1, nullptr), 1);
}

TEST_F(SpeechCacheTest, EachUseOfALinePlaysTheNextTakeInTurn)
{
    Load();
    Settle();
    SPEECH_CACHE_BUCKET* b = Bucket(10, 0);
    std::vector<uint8_t> heard;
    for (int32_t i = 0; i < 6; ++i) {
        SPEECH_LOCATION where{};
        ASSERT_EQ(cache->Find(10, 0, 1, &where), 1);
        heard.push_back(Heard(where));
        // Without this the next Find could come before the refill and hand out the same take
        // again.
        Settle();
    }
    // The formula steps through the fill bytes: 0x11 gives 0x22, 0x22 gives 0x33, and 0x33 leaves
    // 0 and wraps to 0x11. Neighbours are compared because the starting take is not fixed, and six
    // uses go round the three takes twice.
    for (size_t i = 1; i < heard.size(); ++i)
        EXPECT_EQ(heard[i], heard[i - 1] % 0x33 + 0x11) << "take after take in cyclic order";
    SPEECH_CACHE_BUCKET* single = Bucket(11, 1);
    for (int32_t i = 0; i < 3; ++i) {
        SPEECH_LOCATION where{};
        ASSERT_EQ(cache->Find(11, 1, 1, &where), 1);
        EXPECT_EQ(Heard(where), 0x44);
        Settle();
        EXPECT_EQ(single->current, 0u) << "a bucket of one take reloads that take";
    }
    (void)b;
}

TEST_F(SpeechCacheTest, ARefillWaitsForTheVoicesPlayingTheBufferAndLandsOnTheNextFrame)
{
    Load();
    Settle();
    SPEECH_CACHE_BUCKET* b = Bucket(10, 0);
    SPEECH_LOCATION where{};
    ASSERT_EQ(cache->Find(10, 0, 1, &where), 1);
    // The byte is saved now because the refill reuses the same memory: the location keeps its
    // pointer, and that pointer reads the next take at the end of the test.
    const uint8_t before = Heard(where);
    SOUND_QUEUE q;
    SoundQueue_Init(&q);
    // Appending the location marks the buffer busy until the queue lets it go. If a take landed
    // before that, the bytes would change under a voice that is still reading them.
    ASSERT_EQ(SpeechLocation_Append(&where, &q, 0), 1);
    EXPECT_EQ(b->busy, 1u) << "the queue entry took the buffer";
    SpeechCache_Pump();  // starts the thread on the stale bucket
    AwaitThread();
    ASSERT_EQ(cache->state.load(), SPEECH_CACHE_LOADED);
    // The number of pumps does not matter, as what holds the take back is the busy count and not
    // time. The finished read stays in the loaded state and nothing is dropped.
    for (int32_t i = 0; i < 5; ++i) SpeechCache_Pump();
    EXPECT_EQ(cache->state.load(), SPEECH_CACHE_LOADED) << "the take waits while a voice plays the buffer";
    EXPECT_EQ(Heard(where), before);
    EXPECT_EQ(b->stale, 1u);
    SoundQueue_Destroy(&q);  // the voice layer lets the buffer go
    EXPECT_EQ(b->busy, 0u);
    SpeechCache_Pump();
    EXPECT_EQ(cache->state.load(), SPEECH_CACHE_IDLE) << "the first frame after the release lands the take";
    EXPECT_EQ(b->stale, 0u);
    EXPECT_EQ(Heard(where), before % 0x33 + 0x11);
}

TEST_F(SpeechCacheTest, AFailedReadKeepsThePreviousTakeAndTriesAgain)
{
    // No source file is written, so the thread's read fails. The take that came with the block is
    // still there to be played.
    Load(false);
    SPEECH_CACHE_BUCKET* b = &reinterpret_cast<SPEECH_CACHE_BUCKET*>(static_cast<uintptr_t>(cache->buckets))[0];
    const uint32_t current = b->current;
    SpeechCache_Pump();
    AwaitThread();
    EXPECT_EQ(cache->state.load(), SPEECH_CACHE_FAILED);
    SpeechCache_Pump();
    EXPECT_EQ(cache->state.load(), SPEECH_CACHE_IDLE);
    EXPECT_EQ(b->stale, 1u) << "the bucket stays stale";
    EXPECT_EQ(b->current, current) << "its take stays playable";
    SpeechCache_Pump();
    // The check is for not idle, rather than for loading, because the thread may already have
    // failed again by the time the state is read.
    EXPECT_NE(cache->state.load(), SPEECH_CACHE_IDLE) << "and is tried again on a later frame";
    // The second attempt is finished before the test ends, so the cache has no read under way at
    // TearDown.
    AwaitThread();
    SpeechCache_Pump();
}

TEST_F(SpeechCacheTest, UnloadingDuringALoadWaitsForTheThread)
{
    Load();
    SpeechCache_Pump();
    // The thread may finish at any moment after the pump, so either state is accepted here.
    ASSERT_EQ(cache->state.load() == SPEECH_CACHE_LOADING || cache->state.load() == SPEECH_CACHE_LOADED, true);
    SpeechCache_Unload(cache);
    EXPECT_EQ(SpeechCache_First(), nullptr);
    // Reading the state after the unload is possible because the block belongs to the fixture's
    // vector, not to the cache code.
    EXPECT_EQ(cache->state.load(), SPEECH_CACHE_IDLE) << "the thread is done with the block";
    // The pointer is cleared before the next load overwrites words. If that load failed, TearDown
    // would otherwise unload a cache that is already gone.
    cache = nullptr;
    // A second cache loads and pumps on: the thread is free again.
    Load();
    Settle();
}

TEST_F(SpeechCacheTest, TwoCachesShareTheOneLoaderThread)
{
    Load();
    SPEECH_PREBUILT_CACHE* first = cache;
    std::vector<uint32_t> firstWords = words;
    std::vector<uint32_t> keep;
    // The swap hands the first block over without moving its elements, so the first pointer stays
    // valid. Without it the second load would assign over memory that the first cache still uses.
    // The block now ends with the test, which is why the first cache is unloaded before then.
    keep.swap(words);
    Load();
    SPEECH_PREBUILT_CACHE* second = cache;
    EXPECT_EQ(SpeechCache_First(), second) << "the most recently loaded first";
    EXPECT_EQ(second->listNext, first);
    SpeechCache_Pump();
    const int32_t loading = (first->state.load() != SPEECH_CACHE_IDLE) + (second->state.load() != SPEECH_CACHE_IDLE);
    EXPECT_EQ(loading, 1) << "one take is loaded at a time";
    // Settle looks at the fixture's pointer, so it is aimed at each cache in turn. It ends on the
    // second one, which is then left for TearDown to unload.
    cache = first;
    Settle();
    cache = second;
    Settle();
    SpeechCache_Unload(first);
    EXPECT_EQ(SpeechCache_First(), second);
    (void)firstWords;
}

// ---- Bad caches ----

void Put32(std::vector<uint8_t>* b, size_t at, uint32_t v) { std::memcpy(b->data() + at, &v, 4); }
uint32_t Get32(const std::vector<uint8_t>& b, size_t at)
{
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
// An offset is stored relative to its own field and is one too large. To make field 40 point to
// byte 8, 8 - 40 + 1 = -31 is stored, and 40 - 31 - 1 gives 8 again. The unsigned arithmetic
// wraps, so targets before the field work too.
uint32_t Target(const std::vector<uint8_t>& b, uint32_t field) { return field + Get32(b, field) - 1; }

TEST(SpeechCacheCheck, ABadCacheIsRefusedBeforeAnythingIsWritten)
{
    std::vector<uint8_t> source;
    // Each case damages a copy of this one block. The last check of the test accepts the block
    // unchanged, which shows that the refusals come from the damage.
    const std::vector<uint8_t> good = SpeechWriter_Cache(
        u"s.bin", {{5, 0, -1, {Take(1, 1), Take(3, 2)}}, {6, 0, -1, {Take(2, 3)}}}, &source);
    // The functions capture nothing, so they convert to plain function pointers. They take the
    // bytes by value, which keeps one case from spoiling the next.
    struct CASE {
        const char* what;
        std::vector<uint8_t> (*make)(std::vector<uint8_t>);
    } cases[] = {
        {"shorter than its header", [](std::vector<uint8_t> b) { b.resize(60); return b; }},
        {"no buckets", [](std::vector<uint8_t> b) { Put32(&b, 24, 0); return b; }},
        {"more buckets than the block holds", [](std::vector<uint8_t> b) { Put32(&b, 24, 5000); return b; }},
        {"a bucket table over the header", [](std::vector<uint8_t> b) { Put32(&b, 40, static_cast<uint32_t>(8 - 40 + 1)); return b; }},
        {"a bucket without takes", [](std::vector<uint8_t> b) { Put32(&b, Target(b, 40) + 32, 0); return b; }},
        {"a take offset table past the block", [](std::vector<uint8_t> b) { Put32(&b, 32, static_cast<uint32_t>(b.size())); return b; }},
        {"a take that ends before it starts", [](std::vector<uint8_t> b) { Put32(&b, Target(b, 32) + 4, 0xFFFFFFF0u); return b; }},
        {"a staging buffer too small for the largest take", [](std::vector<uint8_t> b) {
             // This moves the staging buffer to 40 bytes before the end of the block, while the
             // largest take, of 3 frames, needs 114.
             Put32(&b, 20, static_cast<uint32_t>(b.size()) - 20 - 40 + 1);
             return b;
         }},
        {"a bucket buffer over the bucket table", [](std::vector<uint8_t> b) {
             // The first bucket's buffer is pointed at the start of the bucket table, so a take
             // landing there would overwrite the buckets themselves.
             const uint32_t field = Target(b, 40) + 8;
             Put32(&b, field, Target(b, 40) - field + 1);
             return b;
         }},
        {"a path that is not terminated", [](std::vector<uint8_t> b) {
             // The path is moved to the last two bytes, which hold the single 16-bit character x.
             // The block ends right after it, so a reader looking for the terminator would run
             // past the end.
             Put32(&b, 28, static_cast<uint32_t>(b.size()) - 2 - 28 + 1);
             b[b.size() - 2] = 'x';
             b[b.size() - 1] = 0;
             return b;
         }},
    };
    for (const CASE& c : cases) {
        std::vector<uint8_t> bytes = c.make(good);
        std::vector<uint32_t> w((bytes.size() + 3) / 4, 0);
        std::memcpy(w.data(), bytes.data(), bytes.size());
        // The copy is compared after both the check and the load, so a write by either of them
        // would be noticed.
        const std::vector<uint32_t> before = w;
        const char* reason = nullptr;
        EXPECT_EQ(SpeechCache_Check(w.data(), static_cast<uint32_t>(bytes.size()), &reason), 0) << c.what;
        EXPECT_NE(reason, nullptr) << c.what;
        EXPECT_EQ(SpeechCache_Load(w.data(), static_cast<uint32_t>(bytes.size())), nullptr) << c.what;
        EXPECT_EQ(w, before) << c.what << ": a refused block is not written";
    }
    std::vector<uint32_t> w((good.size() + 3) / 4, 0);
    std::memcpy(w.data(), good.data(), good.size());
    // The reason pointer is optional, as this call passes null.
    EXPECT_EQ(SpeechCache_Check(w.data(), static_cast<uint32_t>(good.size()), nullptr), 1);
}

}  // namespace
