// Movies read from memory: the header, the chunk chain and every frame's sections decoded and
// packed for a few dozen updates, looping or not (byte 44 of the header, which the decoder
// does not read, chooses), then the decoder destroyed.
#include <cstring>

#include "tools/fuzz/fuzz.h"
#include "tools/video/moviewriter.h"
#include "tools/video/videowriter.h"
#include "video/videodecoder.h"

namespace {

// The first coefficient runs from -20 to 20, and seed % 3 picks the rest: nothing, one value at
// index 2, or a small value at every seventh index from 5 to 61. Seed 8 gives 8 - 20 = -12 and the
// scattered values.
MOVIE_BLOCK Block(uint32_t seed)
{
    MOVIE_BLOCK b{};
    b[0] = static_cast<int16_t>(static_cast<int32_t>(seed % 41) - 20);
    if (seed % 3 == 1) b[2] = 3;
    if (seed % 3 == 2) {
        for (int z = 5; z < 64; z += 7) b[z] = static_cast<int16_t>(z % 5 - 2);
    }
    return b;
}

MOVIE_SPEC Sample(int32_t rangeCoded, int32_t width)
{
    MOVIE_SPEC m;
    m.width = width;
    m.height = 32;
    // Four frames at two to a chunk make two chunks, so the decoder has a chain to follow.
    m.framesPerChunk = 2;
    // The factors 4 and 2 have the height of 32 built in, so a new height needs new factors. Width
    // 32 gives 16 luma blocks, 8 chroma blocks for both planes together and 4 macroblocks; width
    // 48 gives 24, 12 and 6.
    const int32_t luma = (width / 8) * 4, chroma = (width / 8) * 2, macroblocks = (width / 16) * 2;
    MOVIE_FRAME_SPEC intra;
    intra.rangeCoded = rangeCoded;
    intra.modes[0][0] = 0x1B;
    for (int32_t i = 0; i < luma; i++) intra.luma.push_back(Block(static_cast<uint32_t>(i * 7)));
    for (int32_t i = 0; i < chroma; i++) intra.chroma.push_back(Block(static_cast<uint32_t>(i * 5 + 1)));
    intra.audio.assign(16, 0x55);
    m.frames.push_back(intra);
    // One inter frame for each vector method, all following the single intra frame they build on.
    const int32_t methods[3] = {0, 1, 4};
    for (int32_t k = 0; k < 3; k++) {
        MOVIE_FRAME_SPEC f;
        f.key = 0;
        f.intra = 0;
        f.rangeCoded = rangeCoded;
        f.vectorMethod = methods[k];
        for (int32_t i = 0; i < macroblocks; i++) {
            f.vectors.push_back(MOTION_VECTOR{static_cast<int16_t>(i % 3 - 1), static_cast<int16_t>(k - 1)});
            f.vectorFlags.push_back(static_cast<uint8_t>(i % 2));
        }
        // The first inter frame has empty luma blocks, so its picture comes from the vectors
        // alone.
        for (int32_t i = 0; i < luma; i++) f.luma.push_back(k ? Block(static_cast<uint32_t>(i + k)) : MOVIE_BLOCK{});
        for (int32_t i = 0; i < chroma; i++) f.chroma.push_back(MOVIE_BLOCK{});
        if (k == 1) {
            // The map has one entry per luma block; the second and the last are marked intra
            // inside an inter frame.
            f.intraMap.assign(luma, 0);
            f.intraMap[1] = f.intraMap[luma - 1] = 1;
        }
        m.frames.push_back(f);
    }
    return m;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(MovieWriter_Write(Sample(0, 32)));
    out->push_back(MovieWriter_Write(Sample(1, 48)));
    FUZZ_INPUT looped = MovieWriter_Write(Sample(1, 32));
    looped[44] = 1;
    out->push_back(looped);
}

void Run(const uint8_t* data, uint32_t size)
{
    VIDEO_COUNTING_HEAP heap;
    auto* d = new VIDEO_DECODER;
    Video_Construct(d, &heap);
    // The size test keeps a short input from being read past its end; such a movie does not loop.
    Video_SetLoop(d, size > 44 && (data[44] & 1));
    Video_OpenMemory(d, data, size);
    std::vector<uint8_t> memory, out;
    int32_t audioBytes = 0;
    d->owner = &audioBytes;
    d->frameAudio = [](const uint8_t* audio, uint32_t n, VIDEO_DECODER* dec) {
        // The block must lie within the input: touch its ends.
        *static_cast<int32_t*>(dec->owner) += audio[0] + audio[n - 1] + 1;
    };
    // The fixed number of updates ends the run for a looping movie, which need not reach an end
    // state.
    for (int32_t i = 0; i < 48; i++) {
        int32_t fresh = 0;
        // No output buffer can be passed until the header has given the size. A row is four bytes
        // per pixel, 128 for a width of 32.
        const int32_t state = Video_Update(d, 70, out.empty() ? nullptr : out.data(), d->width * 4, &fresh);
        // The empty test keeps the buffers from being made again, and so moved, if the state is
        // reported more than once; the decoder holds a pointer into memory until it is destroyed.
        if (state == VIDEO_STATE_HEADER_READY && memory.empty()) {
            FUZZ_CHECK(d->width > 0 && d->height > 0 && d->width % 16 == 0 && d->height % 16 == 0,
                       "a header of %d x %d was taken", d->width, d->height);
            memory.assign(d->pictureMemorySize, 0);
            out.assign(static_cast<size_t>(d->width) * d->height * 4, 0);
            Video_SetPictureMemory(d, memory.data());
        }
        if (state >= VIDEO_STATE_END) {
            // The end state needs no reason, but any state above it must come with an error text.
            FUZZ_CHECK(state == VIDEO_STATE_END || Video_GetError(d)[0] != 0, "state %d without a reason", state);
            break;
        }
    }
    // Destroyed while the heap and the picture buffers still exist; only then can the live count
    // be expected to reach zero.
    Video_Destroy(d);
    delete d;
    FUZZ_CHECK(heap.live == 0, "%d blocks were not given back", heap.live);
}

const FUZZ_TARGET kTarget = {"movie", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
