// Small writer-made movies shared by the codec tests: a 48 x 32 movie whose frames use every
// part of the format, and a driver that plays a movie through a decoder and keeps its pictures.
#pragma once

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "tools/video/moviewriter.h"
#include "tools/video/videowriter.h"
#include "video/videodecoder.h"

struct DECODED_PICTURE {
    std::vector<uint8_t> y, u, v;  // w x h and (w / 2) x (h / 2), no borders
    std::vector<uint8_t> packed;   // the packed output, as the caller got it
};

inline DECODED_PICTURE CopyPicture(const VIDEO_FRAME& f, const std::vector<uint8_t>& packed)
{
    DECODED_PICTURE p;
    for (int32_t r = 0; r < f.height; r++) p.y.insert(p.y.end(), f.y + r * f.stride, f.y + r * f.stride + f.width);
    for (int32_t r = 0; r < f.height / 2; r++) {
        p.u.insert(p.u.end(), f.u + r * f.stride, f.u + r * f.stride + f.width / 2);
        p.v.insert(p.v.end(), f.v + r * f.stride, f.v + r * f.stride + f.width / 2);
    }
    p.packed = packed;
    return p;
}

// Deterministic small generator for block contents.
struct SAMPLE_RANDOM {
    uint32_t state = 12345;
    uint32_t Next()
    {
        state = state * 1103515245u + 12345u;
        return state >> 16;
    }
    int32_t Range(int32_t lo, int32_t hi) { return lo + static_cast<int32_t>(Next() % static_cast<uint32_t>(hi - lo + 1)); }
};

// Blocks of every path: DC only, a 2 x 2 corner, a 4 x 4 corner, the full 8 x 8, and zero blocks.
inline MOVIE_BLOCK SampleBlock(SAMPLE_RANDOM& rnd, int32_t kind, int32_t scale)
{
    MOVIE_BLOCK b{};
    switch (kind % 5) {
    case 0: b[0] = static_cast<int16_t>(rnd.Range(-20, 20) * scale); break;
    case 1:
        b[0] = static_cast<int16_t>(rnd.Range(-10, 10) * scale);
        b[1] = static_cast<int16_t>(rnd.Range(-3, 3));
        b[2] = static_cast<int16_t>(rnd.Range(1, 3));
        b[4] = static_cast<int16_t>(rnd.Range(-2, 2));
        break;
    case 2:
        for (int z = 0; z < 10; z++) b[z] = static_cast<int16_t>(rnd.Range(-3, 3));
        b[9] = 2;
        break;
    case 3:
        for (int z = 0; z < 64; z += 1 + static_cast<int>(rnd.Next() % 5)) b[z] = static_cast<int16_t>(rnd.Range(-2, 2));
        b[40] = -1;
        break;
    default: break;
    }
    return b;
}

// The 48 x 32 sample: an intra frame, then inter frames with vector methods 0, 1 and 4,
// residual blocks and intra-map blocks.
inline MOVIE_SPEC SampleMovie(int32_t rangeCoded, int32_t withModes)
{
    MOVIE_SPEC m;
    m.width = 48;
    m.height = 32;
    m.framesPerChunk = 2;
    SAMPLE_RANDOM rnd;
    const int32_t lumaBlocks = 6 * 4, chromaBlocks = 6 * 2, macroblocks = 3 * 2;
    MOVIE_FRAME_SPEC intra;
    intra.key = 1;
    intra.intra = 1;
    intra.quality = 60;
    intra.rangeCoded = rangeCoded;
    for (int32_t i = 0; i < lumaBlocks; i++) intra.luma.push_back(SampleBlock(rnd, i, 2));
    for (int32_t i = 0; i < chromaBlocks; i++) intra.chroma.push_back(SampleBlock(rnd, i + 2, 1));
    if (withModes) {
        intra.modes[0][0] = 0x1B;  // modes 3, 2, 1, 0
        intra.modes[0][1] = 0xE4;
        intra.modes[1][0] = 0x55;
        intra.modes[2][1] = 0xAA;
    }
    m.frames.push_back(intra);

    const int32_t methods[3] = {0, 1, 4};
    for (int32_t k = 0; k < 3; k++) {
        MOVIE_FRAME_SPEC f;
        f.key = 0;
        f.intra = 0;
        f.quality = static_cast<uint8_t>(40 + 10 * k);
        f.rangeCoded = rangeCoded;
        f.vectorMethod = methods[k];
        for (int32_t i = 0; i < macroblocks; i++) {
            // Whole-pixel moves, and one half-pixel move that averages two blocks.
            f.vectors.push_back(MOTION_VECTOR{static_cast<int16_t>(2 * ((i + k) % 3) - 2), static_cast<int16_t>(i == 4 ? 1 : 2 * (k % 2))});
            f.vectorFlags.push_back(static_cast<uint8_t>((i + k) % 2));
        }
        for (int32_t i = 0; i < lumaBlocks; i++) f.luma.push_back(k == 0 ? MOVIE_BLOCK{} : SampleBlock(rnd, i + k, 1));
        for (int32_t i = 0; i < chromaBlocks; i++) f.chroma.push_back(k == 0 ? MOVIE_BLOCK{} : SampleBlock(rnd, i, 1));
        if (k == 1) {
            f.intraMap.assign(lumaBlocks, 0);
            f.intraMap[3] = f.intraMap[4] = f.intraMap[10] = f.intraMap[23] = 1;
        }
        if (withModes) f.modes[0][0] = 0x66;
        m.frames.push_back(f);
    }
    return m;
}

struct PLAYED_MOVIE {
    std::vector<DECODED_PICTURE> pictures;
    std::vector<int32_t> states;  // Video_Update's result per call
    int32_t finalState = 0;
    std::string error;
};

// Plays a movie opened on the decoder: updates of ms milliseconds until the state is 6, 7 or 8
// or the update limit is reached.
inline PLAYED_MOVIE PlayOpened(VIDEO_DECODER* d, uint32_t ms = 34, int32_t limit = 400)
{
    PLAYED_MOVIE out;
    std::vector<uint8_t> memory;
    std::vector<uint8_t> packed;
    for (int32_t i = 0; i < limit; i++) {
        if (d->width > 0 && packed.empty()) packed.assign(static_cast<size_t>(d->width * d->height * 4), 0);
        int32_t fresh = 0;
        // A file's reads finish on the codec file thread; a frame's time lets them end.
        if (d->reader.fileReady) CodecFile_WaitRead(&d->reader.file);
        const int32_t state = Video_Update(d, ms, packed.empty() ? nullptr : packed.data(), d->width * 4, &fresh);
        out.states.push_back(state);
        if (state == VIDEO_STATE_HEADER_READY && memory.empty()) {
            memory.assign(d->pictureMemorySize, 0);
            Video_SetPictureMemory(d, memory.data());
        }
        if (fresh) out.pictures.push_back(CopyPicture(d->pictures[d->current], packed));
        if (state >= VIDEO_STATE_END) {
            out.finalState = state;
            out.error = Video_GetError(d);
            // One more update: the end is handled once.
            Video_Update(d, ms, packed.empty() ? nullptr : packed.data(), d->width * 4, &fresh);
            return out;
        }
    }
    out.finalState = -1;
    return out;
}

inline PLAYED_MOVIE PlayMemory(const std::vector<uint8_t>& bytes, ZQHEAPINTERFACE* heap, int32_t loop = 0)
{
    VIDEO_DECODER* d = new VIDEO_DECODER;
    Video_Construct(d, heap);
    Video_SetLoop(d, loop);
    Video_OpenMemory(d, bytes.data(), static_cast<uint32_t>(bytes.size()));
    PLAYED_MOVIE p = PlayOpened(d);
    Video_Destroy(d);
    delete d;
    return p;
}

// The double-precision inverse DCT of natural-order coefficients.
inline void ReferenceIdct(const double* in, double* out)
{
    const double pi = 3.14159265358979323846;
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++) {
            double s = 0;
            for (int v = 0; v < 8; v++)
                for (int u = 0; u < 8; u++) {
                    const double cu = u == 0 ? std::sqrt(0.5) : 1.0, cv = v == 0 ? std::sqrt(0.5) : 1.0;
                    s += cu * cv * in[8 * v + u] * std::cos((2 * x + 1) * u * pi / 16) * std::cos((2 * y + 1) * v * pi / 16);
                }
            out[8 * y + x] = s / 4;
        }
}
