// The file thread's message ring: 74-word messages in order, a blocking take, and a full ring
// that refuses a post instead of looking empty.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "common/code/shell/filequeue.h"
#include "host/os/os.h"

namespace {

// Each word tells its message and its place: word 5 of message 3 is 3005. With 74 words to a
// message, no two seeds share a value.
FILE_MESSAGE Message(uint32_t seed) {
    FILE_MESSAGE m;
    for (uint32_t i = 0; i < FILE_MESSAGE_WORDS; ++i) m.words[i] = seed * 1000u + i;
    return m;
}

class FileQueueTest : public ::testing::Test {
protected:
    void SetUp() override { FileQueue_Init(&queue); }
    void TearDown() override { FileQueue_Destroy(&queue); }
    FILE_QUEUE queue;
};

TEST_F(FileQueueTest, APostThenATakeGiveTheSameWordsAndSixtyThreeWaitingComeInOrder) {
    FILE_MESSAGE out;
    const FILE_MESSAGE one = Message(7);
    ASSERT_EQ(FileQueue_Post(&queue, &one), 1);
    ASSERT_EQ(FileQueue_Get(&queue, &out), 1);
    EXPECT_EQ(std::memcmp(&out, &one, sizeof out), 0);
    EXPECT_EQ(FileQueue_Count(&queue), 0u);
    // A ring of 64 holds 63 messages, since one slot stays free to keep a full ring distinct from
    // an empty one.
    for (uint32_t i = 0; i < FILE_QUEUE_LENGTH - 1; ++i) {
        const FILE_MESSAGE m = Message(i);
        ASSERT_EQ(FileQueue_Post(&queue, &m), 1) << i;
    }
    const FILE_MESSAGE extra = Message(99);
    EXPECT_EQ(FileQueue_Post(&queue, &extra), 0) << "the 64th waiting message is refused";
    EXPECT_EQ(FileQueue_Count(&queue), FILE_QUEUE_LENGTH - 1);
    for (uint32_t i = 0; i < FILE_QUEUE_LENGTH - 1; ++i) {
        ASSERT_EQ(FileQueue_Get(&queue, &out), 1);
        EXPECT_EQ(out.words[0], i * 1000u) << "in the order of posting";
        // The last word is checked too, so a message copied only in part would show.
        EXPECT_EQ(out.words[FILE_MESSAGE_WORDS - 1], i * 1000u + FILE_MESSAGE_WORDS - 1);
    }
    EXPECT_EQ(FileQueue_Count(&queue), 0u);
}

TEST_F(FileQueueTest, ATakeOnAnEmptyRingWaitsForTheNextPost) {
    std::atomic<int32_t> taken{0};
    FILE_MESSAGE out{};
    std::thread worker([&] {
        if (FileQueue_Get(&queue, &out)) taken.store(1);
    });
    // Gives the worker time to reach the take. If it is slower than 20 ms the check below still
    // passes, so a busy machine cannot make this test fail.
    Os_SleepMicroseconds(20000);
    EXPECT_EQ(taken.load(), 0) << "nothing posted: the take waits";
    const FILE_MESSAGE m = Message(3);
    ASSERT_EQ(FileQueue_Post(&queue, &m), 1);
    // The join puts the worker's write to out before the read below.
    worker.join();
    EXPECT_EQ(taken.load(), 1);
    EXPECT_EQ(out.words[5], 3005u);
}

}  // namespace
