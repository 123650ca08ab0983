// The Speex decoder set-up: coding modes and their frame sizes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "audio/speech.h"

namespace {

TEST(SpeechDecoderSetUp, ModesPickTheirBandAndFrameSizeAndModeEightIsRefusedUntouched) {
    // Modes 0 to 3 expect 160 samples a frame and modes 4 to 7 expect 320, while the byte counts
    // follow no order, so each pair is listed.
    const struct {
        uint32_t mode, bytes, samples;
    } modes[] = {{0, 38, 160}, {1, 10, 160}, {2, 28, 160}, {3, 62, 160},
                 {4, 70, 320}, {5, 20, 320}, {6, 42, 320}, {7, 106, 320}};
    std::vector<uint8_t> arena(SPEECH_ARENA_SIZE);
    for (const auto& m : modes) {
        SPEECH_DECODER d = {};
        ASSERT_EQ(SpeechCodec_InitDecoder(&d, m.mode, arena.data()), 1) << "mode " << m.mode;
        EXPECT_EQ(d.codedBytesPerFrame, m.bytes);
        EXPECT_EQ(d.samplesPerFrame, m.samples) << "the frame size Speex reports for the band";
        EXPECT_EQ(d.arenaSize, SPEECH_ARENA_SIZE);
        // All eight decoders use the one arena in turn, so each is destroyed before the next is
        // set up.
        SpeechCodec_DestroyDecoder(&d);
        EXPECT_EQ(d.state, nullptr);
    }
    SPEECH_DECODER d;
    // A nonzero fill lets the comparison catch a refused call that clears fields, which a zeroed
    // record would hide.
    std::memset(&d, 0x5A, sizeof d);
    SPEECH_DECODER before = d;
    EXPECT_EQ(SpeechCodec_InitDecoder(&d, 8, arena.data()), 0);
    EXPECT_EQ(std::memcmp(&d, &before, sizeof d), 0) << "a refused mode leaves the record untouched";
}

}  // namespace
