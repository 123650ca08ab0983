// Writer of movies in the engine's movie format: the 4,096-byte header, chunks of frame entries,
// and per frame the motion-vector section (Huffman-coded vector bytes and range-coded prediction
// flags) and the residual section (intra map, luma and chroma coefficient sections with their
// context trees, plain-bit or range-coded symbols and extra bits). Frames are given as the
// decoder's inputs: final coefficient values per block, vectors, maps and modes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "video/motionfield.h"

typedef std::array<int16_t, 64> MOVIE_BLOCK;  // zig-zag order, values after prediction

struct MOVIE_FRAME_SPEC {
    int32_t key = 1;        // intra frame: the vectors are cleared, no motion section
    int32_t intra = 1;      // every block replaced (matrices 0 and 2)
    uint8_t quality = 50;
    uint8_t modes[3][2] = {{0, 0}, {0, 0}, {0, 0}};  // luma, U, V: eight 2-bit modes each
    int32_t vectorMethod = 0;                 // 0, 1 or 4 for inter frames
    std::vector<MOTION_VECTOR> vectors;       // final vectors, one per macroblock (inter frames)
    std::vector<uint8_t> vectorFlags;         // methods 1 and 4: predicted macroblocks
    std::vector<uint8_t> intraMap;            // inter frames: one byte per luma block; empty: no map
    std::vector<MOVIE_BLOCK> luma;            // (width / 8) x (height / 8), raster order
    std::vector<MOVIE_BLOCK> chroma;          // per chroma block row: the U blocks, then the V blocks
    int32_t rangeCoded = 0;                   // symbol coding of both coefficient sections
    int32_t noVideo = 0;                      // an entry with video size 0
    std::vector<uint8_t> audio;
};

struct MOVIE_SPEC {
    uint16_t version = 2;
    uint16_t motionParameter = 1;
    int32_t width = 48;
    int32_t height = 32;
    uint32_t rateNumerator = 30;
    uint32_t rateDenominator = 1;
    int32_t audioChannels = 0;
    int32_t audioSampleRate = 0;
    int32_t audioBytesPerSample = 0;
    int32_t audioKind = 0;
    int32_t audioBlockAlign = 0;
    uint32_t framesPerChunk = 2;
    int32_t frameCountOverride = -1;  // the header's frame count when not the number of frames
    std::vector<MOVIE_FRAME_SPEC> frames;
};

// The frame's video data alone (header, motion section, residual section).
std::vector<uint8_t> MovieWriter_FrameData(const MOVIE_SPEC& movie, const MOVIE_FRAME_SPEC& frame,
                                           const std::vector<MOTION_VECTOR>& previousVectors);
std::vector<uint8_t> MovieWriter_Write(const MOVIE_SPEC& movie);

// One coefficient section over the blocks in decode order (n blocks a row): the symbols of the
// blocks, trees of their contexts, the symbol bits and the extra bits.
std::vector<uint8_t> MovieWriter_CoefficientSection(const std::vector<MOVIE_BLOCK>& blocks, int32_t rangeCoded);

// Binary range coder matching the decoder's: stream bytes from its second byte on.
struct MOVIE_RANGE_CODER {
    MOVIE_RANGE_CODER();
    void Encode(int32_t first, uint32_t probability);
    // The stream: an unread first byte (lead), then the code.
    std::vector<uint8_t> Finish(uint8_t lead);
    std::vector<uint8_t> digits;
    uint32_t range;
};

// A Huffman byte stream of the motion-vector decoder's format.
std::vector<uint8_t> MovieWriter_HuffmanBytes(const std::vector<uint8_t>& values);
