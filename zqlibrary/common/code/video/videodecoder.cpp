/*
 * Turns a movie's frame records into pictures at the pace of elapsed time. Opening resets the
 * play; updates then step the reader, report the header, wait for the caller's picture memory and
 * decode frames until their count matches the clock. A frame holds motion data, an optional intra
 * map, and a luma and a chroma coefficient stream. Motion compensation fills the current picture
 * from the previous one, then block rows replace or add to its pixels, and the two pictures swap
 * roles as video frames arrive.
 */
#include "video/videodecoder.h"

#include <cstring>
#include <new>

#include "core/heap.h"
#include "core/maths.h"
#include "video/codec.h"

namespace {

// Zig-zag positions of the predicted coefficients, in the order of their modes.
const uint8_t kPredicted[8] = {0, 1, 2, 3, 5, 6, 9, 10};
static_assert(sizeof(kPredicted) == 8);

// Offsets from the start of the residual section, whose first two words are the sizes of the intra
// map and the luma stream. Each mode field is two bytes, eight modes of two bits. The map follows
// the head directly; without one the luma stream starts there.
enum : uint32_t {
    RESIDUAL_HEAD = 24,
    MAP_PROBABILITIES = 24,
    MAP_DATA = 28,
    LUMA_MODES = 16,
    U_MODES = 18,
    V_MODES = 20,
    QUALITY = 22,
    INTRA_FLAG = 23,
};

uint32_t Word(const uint8_t* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Leaves the reason with the reader, where Video_GetError looks, and returns false so that callers
// can report and leave in one statement.
bool Fail(VIDEO_DECODER* d, const char* why)
{
    VideoReader_Fail(&d->reader, why);
    return false;
}

// Clamps c between the smaller and the larger of a and b: 3, 9 and 12 give 9.
int16_t Median(int16_t a, int16_t b, int16_t c)
{
    const int16_t lo = a < b ? a : b, hi = a < b ? b : a;
    return c < lo ? lo : (c > hi ? hi : c);
}

// Four modes share a byte, lowest bits first: mode 5 sits in byte 1, shifted by 2.
uint32_t Mode(const uint8_t* modes, uint32_t i)
{
    return (modes[i / 4] >> ((i % 4) * 2)) & 3;
}

void* HeapAlloc(VIDEO_DECODER* d, uint32_t size, uint32_t alignment)
{
    Codec_BeforeHeapCall();
    void* p = d->heap ? d->heap->Alloc(size, alignment, HEAP_MODE_DEFAULT, u"" __FILE__, __LINE__) : nullptr;
    Codec_AfterHeapCall();
    return p;
}

void HeapFree(VIDEO_DECODER* d, void* p)
{
    if (p && d->heap) {
        Codec_BeforeHeapCall();
        d->heap->Free(p, u"" __FILE__, __LINE__);
        Codec_AfterHeapCall();
    }
}

// Carves one heap block into all the row buffers. Picture 0 must be attached first, as its stride
// is copied. At 640 x 480, 160 class bytes and 4800 map bytes round up to a head of 4992; two
// coefficient rows of 10240 bytes and 128 spare bytes make 25600.
bool AllocateRows(VIDEO_DECODER* d)
{
    VIDEO_ROW_STATE& s = d->rowState;
    s.width = d->width;
    s.height = d->height;
    s.pitch = d->pictures[0].stride;
    s.blocksPerRow = d->width / 8;
    s.blockRows = d->height / 8;
    s.macroblocksPerRow = d->width / 16;
    s.macroblockRows = d->height / 16;
    const uint32_t bpr = static_cast<uint32_t>(s.blocksPerRow);
    const uint32_t classBytes = 2 * bpr;
    const uint32_t mapBytes = bpr * static_cast<uint32_t>(s.blockRows);
    const uint32_t rowBytes = (bpr * 64 * sizeof(int16_t) + 127) & ~127u;
    const uint32_t head = (classBytes + mapBytes + 127) & ~127u;
    s.memory = static_cast<uint8_t*>(HeapAlloc(d, head + 2 * rowBytes + 128, 16));
    if (!s.memory) {
        return false;
    }
    s.classes[0] = s.memory;
    s.classes[1] = s.memory + bpr;
    s.intraMap = s.memory + classBytes;
    // The heap is asked for an alignment of 16 only. Moving the rows up to a multiple of 128 costs
    // at most 127 bytes, which the spare 128 cover.
    uint8_t* rows = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(s.memory + head) + 127) & ~static_cast<uintptr_t>(127));
    s.rows[0] = reinterpret_cast<int16_t*>(rows);
    s.rows[1] = reinterpret_cast<int16_t*>(rows + rowBytes);
    std::memset(s.memory, 0, head + 2 * rowBytes + 128);
    return true;
}

// The pictures are attached to the caller's memory, so freeing them only clears their fields. The
// row memory pointer is nulled so that a second call does not free it again. The picture memory
// pointer itself survives; ResetPlay clears it.
void ReleaseBuffers(VIDEO_DECODER* d)
{
    VideoReader_Close(&d->reader);
    d->frameCount = 0;
    d->nextFrame = 0;
    d->lastMotionFrame = -1;
    d->elapsedMs = 0;
    d->decodingStarted = 0;
    VideoFrame_Free(&d->pictures[0]);
    VideoFrame_Free(&d->pictures[1]);
    MotionField_Free(&d->motion);
    HeapFree(d, d->rowState.memory);
    d->rowState.memory = nullptr;
    d->started = 0;
}

void ResetPlay(VIDEO_DECODER* d)
{
    ReleaseBuffers(d);
    d->pictureMemory = nullptr;
    d->pictureMemorySize = 0;
    d->endHandled = 0;
    d->newPicture = 0;
    d->paused = 0;
    d->current = 0;
}

// Dimensions are stored before the callbacks run, so these can read them from the decoder.
// pictureMemorySize is set after both and covers two bordered pictures.
void ReadHeader(VIDEO_DECODER* d)
{
    const VIDEO_FILE_HEADER* h = VideoReader_GetHeader(&d->reader);
    d->motionParameter = h->motionParameter;
    d->width = h->width;
    d->height = h->height;
    d->frameCount = h->frameCount;
    d->framesPerSecond = static_cast<float>(h->rateNumerator) / static_cast<float>(h->rateDenominator);
    if (d->pictureOpened) {
        d->pictureOpened(d->width, d->height, d->outputFormat, d);
    }
    if (h->audioChannels != 0 && d->audioOpened) {
        d->audioOpened(h->audioChannels, h->audioSampleRate, h->audioBytesPerSample, h->audioKind, h->audioBlockAlign, d);
    }
    d->pictureMemorySize = 2 * VideoFrame_Size(d->width, d->height, VIDEO_BORDER);
    d->nextFrame = 0;
    d->elapsedMs = 0;
    d->lastMotionFrame = -1;
}

// The pictures come first because AllocateRows needs their stride. started is set last, so a
// failure on the way leaves it 0.
bool StartDecoding(VIDEO_DECODER* d)
{
    Video_InitSaturationTable(d->saturation);
    uint8_t* memory = d->pictureMemory;
    const uint32_t one = VideoFrame_Size(d->width, d->height, VIDEO_BORDER);
    if (!VideoFrame_Attach(&d->pictures[0], d->width, d->height, VIDEO_BORDER, memory) ||
        !VideoFrame_Attach(&d->pictures[1], d->width, d->height, VIDEO_BORDER, memory + one)) {
        return Fail(d, "picture memory does not take the pictures");
    }
    std::memset(memory, 0, 2 * one);
    if (!MotionField_Allocate(&d->motion, d->width, d->height, VIDEO_BORDER)) {
        return Fail(d, "no memory for the motion vectors");
    }
    if (!AllocateRows(d)) {
        return Fail(d, "no memory for the block rows");
    }
    d->current = 0;
    d->started = 1;
    return true;
}

// Decodes one flag per luma block. The flag to the left counts 1 and the one above 2, and the sum
// picks one of four probabilities: with only the upper neighbour set it is number 2. Neighbours
// outside the picture count as 0. mapSize includes the four probability bytes, so the caller
// checks that it is at least 4.
void DecodeIntraMap(VIDEO_DECODER* d, const uint8_t* residual, uint32_t mapSize)
{
    VIDEO_ROW_STATE& s = d->rowState;
    uint32_t probability[4];
    for (uint32_t k = 0; k < 4; k++) {
        probability[k] = residual[MAP_PROBABILITIES + k] + 1u;
    }
    RANGE_DECODER rd;
    RangeDecoder_Init(&rd, residual + MAP_DATA, mapSize - 4);
    const int32_t across = s.blocksPerRow;
    for (int32_t r = 0; r < s.blockRows; r++) {
        for (int32_t c = 0; c < across; c++) {
            const int32_t i = r * across + c;
            const uint32_t context = (c > 0 && s.intraMap[i - 1] ? 1u : 0u) + (r > 0 && s.intraMap[i - across] ? 2u : 0u);
            s.intraMap[i] = static_cast<uint8_t>(RangeDecoder_DecodeBit(&rd, probability[context]));
        }
    }
}

// Rows alternate between two buffers, so the finished coefficients of the row above are still
// there for prediction. Prediction has to precede reconstruction because it changes both
// coefficients and classes. A stream error stops the work with earlier rows already written.
bool DecodePlanes(VIDEO_DECODER* d, const uint8_t* residual)
{
    VIDEO_ROW_STATE& s = d->rowState;
    VIDEO_FRAME& pic = d->pictures[d->current];
    const bool intra = residual[INTRA_FLAG] != 0;
    const int32_t bpr = s.blocksPerRow;
    for (int32_t r = 0; r < s.blockRows; r++) {
        int16_t* row = s.rows[r % 2];
        uint8_t* classes = s.classes[r % 2];
        if (!Coef_DecodeBlocks(&s.luma, row, classes, static_cast<uint32_t>(bpr))) {
            return Fail(d, s.luma.error);
        }
        Video_PredictRow(row, s.rows[(r + 1) % 2], bpr, residual + LUMA_MODES, r == 0, classes);
        uint8_t* out = pic.y + 8 * r * pic.stride;
        for (int32_t c = 0; c < bpr; c++) {
            const int16_t* block = row + 64 * c;
            // In a frame that is not intra, a set map flag still makes its block replace the
            // pixels instead of adding to them.
            if (intra || s.intraMap[r * bpr + c]) {
                Video_PutBlock(out + 8 * c, pic.stride, block, s.matrices.q[VIDEO_MATRIX_INTRA_LUMA], classes[c]);
            } else {
                Video_AddBlock(out + 8 * c, pic.stride, block, s.matrices.q[VIDEO_MATRIX_INTER_LUMA], classes[c]);
            }
        }
    }
    const int32_t half = bpr / 2;
    const uint16_t* q = s.matrices.q[intra ? VIDEO_MATRIX_INTRA_CHROMA : VIDEO_MATRIX_INTER_CHROMA];
    // The two row buffers now serve chroma; the leftover luma is not read, as the first row
    // ignores the row above. Of 80 blocks in a row, 0 to 39 are U and 40 to 79 are V, predicted
    // apart so that V does not continue from U's last block.
    for (int32_t r = 0; r < s.blockRows / 2; r++) {
        int16_t* row = s.rows[r % 2];
        const int16_t* above = s.rows[(r + 1) % 2];
        uint8_t* classes = s.classes[r % 2];
        if (!Coef_DecodeBlocks(&s.chroma, row, classes, static_cast<uint32_t>(bpr))) {
            return Fail(d, s.chroma.error);
        }
        Video_PredictRow(row, above, half, residual + U_MODES, r == 0, classes);
        Video_PredictRow(row + 64 * half, above + 64 * half, half, residual + V_MODES, r == 0, classes + half);
        for (int32_t c = 0; c < bpr; c++) {
            uint8_t* plane = c < half ? pic.u : pic.v;
            uint8_t* out = plane + 8 * r * pic.stride + 8 * (c % half);
            if (intra) {
                Video_PutBlock(out, pic.stride, row + 64 * c, q, classes[c]);
            } else {
                Video_AddBlock(out, pic.stride, row + 64 * c, q, classes[c]);
            }
        }
    }
    return true;
}

}  // namespace

// Indexed by a value plus 384, the table clamps -384 to 639 to a byte: -5 reads entry 379 and
// gives 0, 300 reads entry 684 and gives 255.
void Video_InitSaturationTable(uint8_t* table)
{
    std::memset(table, 0, 384);
    for (int32_t i = 0; i < 256; i++) {
        table[384 + i] = static_cast<uint8_t>(i);
    }
    std::memset(table + 640, 255, 384);
}

// Adds predictions in place, left to right, because each block builds on the finished one before
// it. Mode 0 adds nothing, 1 the median of left, up and left + up - upper left, 2 left, 3 up. In
// the first row modes 1 to 3 all mean left, so 5, 2, -1 become 5, 7, 6.
void Video_PredictRow(int16_t* row, const int16_t* above, int32_t blocks, const uint8_t* modes, int32_t firstRow,
                      uint8_t* classes)
{
    for (uint32_t k = 0; k < 8; k++) {
        const uint32_t mode = Mode(modes, k);
        const uint32_t z = kPredicted[k];
        if (mode == 0 || blocks <= 0) {
            continue;
        }
        if (firstRow) {
            for (int32_t b = 1; b < blocks; b++) {
                row[64 * b + z] = static_cast<int16_t>(row[64 * b + z] + row[64 * (b - 1) + z]);
            }
            continue;
        }
        // Block 0 has no left neighbour, so modes 1 to 3 all take the block above.
        row[z] = static_cast<int16_t>(row[z] + above[z]);
        for (int32_t b = 1; b < blocks; b++) {
            const int16_t left = row[64 * (b - 1) + z];
            const int16_t up = above[64 * b + z];
            int16_t p;
            if (mode == 1) {
                p = Median(left, up, static_cast<int16_t>(left + up - above[64 * (b - 1) + z]));
            } else if (mode == 2) {
                p = left;
            } else {
                p = up;
            }
            row[64 * b + z] = static_cast<int16_t>(row[64 * b + z] + p);
        }
    }
    // Prediction can make a coefficient nonzero beyond the class the stream gave. The class is
    // raised to the highest such position, 1 to 9 for instance, since too low a class could choose
    // a transform path that reads only a corner.
    for (int32_t b = 0; b < blocks; b++) {
        for (uint32_t z : kPredicted) {
            if (z != 0 && row[64 * b + z] != 0 && classes[b] < z) {
                classes[b] = static_cast<uint8_t>(z);
            }
        }
    }
}

void Video_Construct(VIDEO_DECODER* decoder, ZQHEAPINTERFACE* heap)
{
    // Value-initialised: every field zero, the file thread's table in place.
    new (decoder) VIDEO_DECODER();
    decoder->heap = heap;
    VideoReader_Init(&decoder->reader);
    decoder->reader.heap = heap;
    decoder->pictures[0].heap = heap;
    decoder->pictures[1].heap = heap;
    MotionField_Init(&decoder->motion, heap);
    decoder->outputFormat = VIDEO_OUTPUT_PACKED_YUV;
    decoder->lastMotionFrame = -1;
    decoder->rowState.luma.error = "";
    decoder->rowState.chroma.error = "";
}

void Video_Destroy(VIDEO_DECODER* decoder)
{
    ResetPlay(decoder);
    VideoReader_Destroy(&decoder->reader);
}

// Drops the previous play, including the caller's picture memory, which must be given again.
// Callbacks, loop setting and output format carry over.
int32_t Video_OpenFile(VIDEO_DECODER* decoder, const char16_t* name)
{
    ResetPlay(decoder);
    return VideoReader_OpenFile(&decoder->reader, name, decoder->heap);
}

int32_t Video_OpenMemory(VIDEO_DECODER* decoder, const void* base, uint32_t size)
{
    ResetPlay(decoder);
    return VideoReader_OpenMemory(&decoder->reader, base, size);
}

void Video_SetOutputFormat(VIDEO_DECODER* decoder, int32_t format)
{
    decoder->outputFormat = format;
}

void Video_SetLoop(VIDEO_DECODER* decoder, int32_t loop)
{
    decoder->loop = loop ? 1 : 0;
}

// Give the memory only once the header has been read: Video_Update reads the header only while
// this pointer is null.
void Video_SetPictureMemory(VIDEO_DECODER* decoder, void* memory)
{
    decoder->pictureMemory = static_cast<uint8_t*>(memory);
}

const char* Video_GetError(const VIDEO_DECODER* decoder)
{
    return decoder->reader.error;
}

// Starts at the last output row with a negative pitch, so at height 480 and pitch 2560 the
// picture's top row goes to offset 1226240. A null out, a picture without memory or an unlisted
// format writes nothing.
void Video_PackOutput(VIDEO_DECODER* decoder, uint8_t* out, int32_t pitch)
{
    const VIDEO_FRAME* f = &decoder->pictures[decoder->current];
    if (!out || !f->memory) {
        return;
    }
    uint8_t* last = out + pitch * (f->height - 1);
    switch (decoder->outputFormat) {
    case VIDEO_OUTPUT_UYVY: VideoFrame_ToUYVY(f, last, -pitch); break;
    case VIDEO_OUTPUT_YUY2: VideoFrame_ToYUY2(f, last, -pitch); break;
    case VIDEO_OUTPUT_RGB32: VideoFrame_ToRGB32(f, last, -pitch); break;
    case VIDEO_OUTPUT_PACKED_YUV: VideoFrame_ToPackedYUV(f, last, -pitch); break;
    default: break;
    }
}

// A record without video data keeps the current picture but still advances nextFrame. Returns 0 on
// failure, with nextFrame left where it was.
int32_t Video_DecodeFrame(VIDEO_DECODER* decoder, const VIDEO_FRAME_RECORD* frame)
{
    VIDEO_DECODER* d = decoder;
    VIDEO_ROW_STATE& s = d->rowState;
    if (frame->audioData && d->frameAudio) {
        d->frameAudio(frame->audioData, frame->audioSize, d);
    }
    // Runs for the very first frame too, not just after a loop has wrapped nextFrame to 0.
    if (d->nextFrame == 0 && d->restarted) {
        d->restarted(d);
    }
    if (d->frameDecoded) {
        d->frameDecoded(d);
    }
    if (frame->videoData) {
        const uint8_t* data = frame->videoData;
        const uint32_t size = frame->videoSize;
        if (size < 8) {
            return Fail(d, "frame shorter than its header");
        }
        const bool key = data[1] != 0;
        const uint32_t m = data[2] | data[3] << 8;
        // Each test subtracts only what earlier ones showed to fit, so the unsigned differences do
        // not wrap. With size 1000 and m 100 the residual has 892 bytes; map and luma may use 868,
        // and chroma gets what they leave. These tests precede the swap, so a frame they refuse
        // leaves the current picture in place.
        if (m > size - 8 || size - 8 - m < RESIDUAL_HEAD) {
            return Fail(d, "frame sections run past the frame");
        }
        const uint8_t* residual = data + 8 + m;
        const uint32_t rsize = size - 8 - m;
        const uint32_t mapSize = Word(residual), lumaSize = Word(residual + 4);
        if (mapSize > rsize - RESIDUAL_HEAD || lumaSize > rsize - RESIDUAL_HEAD - mapSize) {
            return Fail(d, "frame sections run past the frame");
        }
        d->current ^= 1;
        const bool intra = residual[INTRA_FLAG] != 0;
        // A frame without a map would otherwise see the flags of an earlier one.
        std::memset(s.intraMap, 0, static_cast<uint32_t>(s.blocksPerRow * s.blockRows));
        if (!intra && mapSize != 0) {
            if (mapSize < 4) {
                return Fail(d, "intra map shorter than its probabilities");
            }
            DecodeIntraMap(d, residual, mapSize);
        }
        const uint8_t* luma = residual + RESIDUAL_HEAD + mapSize;
        if (!Coef_InitStream(&s.luma, luma, lumaSize)) {
            return Fail(d, s.luma.error);
        }
        if (!Coef_InitStream(&s.chroma, luma + lumaSize, rsize - RESIDUAL_HEAD - mapSize - lumaSize)) {
            return Fail(d, s.chroma.error);
        }
        Video_SetQuality(&s.matrices, residual[QUALITY]);
        VIDEO_FRAME* current = &d->pictures[d->current];
        VIDEO_FRAME* previous = &d->pictures[d->current ^ 1];
        if (key) {
            MotionField_Clear(&d->motion);
        } else {
            // The borders are filled before compensation reads the previous picture.
            // lastMotionFrame lets the motion field be kept as previous once per frame number.
            VideoFrame_ExtendBorders(previous);
            if (d->lastMotionFrame != d->nextFrame) {
                MotionField_KeepAsPrevious(&d->motion);
                d->lastMotionFrame = d->nextFrame;
            }
            if (!MotionField_Decode(&d->motion, data + 8, m, current, previous, d->motionParameter) ||
                !MotionField_CompensateAll(&d->motion)) {
                return Fail(d, d->motion.error);
            }
        }
        if (!DecodePlanes(d, residual)) {
            return 0;
        }
        Coef_ResetExtraBits(&s.luma);
        Coef_ResetExtraBits(&s.chroma);
    }
    d->nextFrame++;
    if (d->loop && d->nextFrame >= d->frameCount) {
        d->nextFrame = 0;
    }
    return 1;
}

void Video_Stop(VIDEO_DECODER* decoder)
{
    const int32_t state = decoder->reader.state;
    if (state >= VIDEO_STATE_OPENED && state <= VIDEO_STATE_FRAMES) {
        ReleaseBuffers(decoder);
    }
}

int32_t Video_Update(VIDEO_DECODER* decoder, uint32_t elapsedMs, uint8_t* out, int32_t pitch, int32_t* newPicture)
{
    VIDEO_DECODER* d = decoder;
    int32_t state = VideoReader_Step(&d->reader);
    d->newPicture = 0;
    if (newPicture) {
        *newPicture = 0;
    }
    // Returns the state from before streaming began, so the caller sees the header step and can
    // provide memory.
    if (state == VIDEO_STATE_HEADER_READY && !d->pictureMemory) {
        ReadHeader(d);
        VideoReader_StartStreaming(&d->reader, d->loop);
        return d->reader.state == VIDEO_STATE_ERROR ? VIDEO_STATE_ERROR : state;
    }
    if ((state == VIDEO_STATE_STREAMING || state == VIDEO_STATE_FRAMES) && !d->started && d->pictureMemory) {
        StartDecoding(d);
        state = d->reader.state;
    }
    if (state == VIDEO_STATE_FRAMES && d->started) {
        // The clock stands still until a first frame is decoded, so loading time skips no frames.
        if (d->decodingStarted && !d->paused) {
            d->elapsedMs += elapsedMs;
        }
        // target counts the frames due by now: at 30 per second and 100 ms, 3.5 becomes 3 and then
        // 4, meaning frames 0 to 3. At 0 ms it is 1, so the first frame comes at once. Past the
        // end it stays at frameCount or, when looping, wraps: 250 of 100 becomes 50.
        int32_t target = Math_FloatToInt(d->framesPerSecond * static_cast<float>(d->elapsedMs) * 0.001f + 0.5f) + 1;
        if (target >= d->frameCount) {
            target = d->loop ? target % d->frameCount : d->frameCount;
        }
        int32_t decoded = 0;
        if (target != d->nextFrame) {
            // A decoder that is far behind catches up over several updates, and only the last
            // frame of a batch is packed.
            for (int32_t i = 0; i < VIDEO_CATCH_UP_FRAMES; i++) {
                const VIDEO_FRAME_RECORD* frame = VideoReader_NextFrame(&d->reader);
                if (!frame || !Video_DecodeFrame(d, frame)) {
                    break;
                }
                decoded++;
                d->decodingStarted = 1;
                if (d->nextFrame == target) {
                    break;
                }
            }
        }
        if (decoded > 0 && d->reader.state != VIDEO_STATE_ERROR) {
            Video_PackOutput(d, out, pitch);
            d->newPicture = 1;
            if (newPicture) {
                *newPicture = 1;
            }
        }
        state = d->reader.state;
    }
    // The local state still says end after the reader is closed, and that is what the caller gets.
    // endHandled prevents a second release until ResetPlay.
    if (state == VIDEO_STATE_END && !d->endHandled) {
        d->endHandled = 1;
        ReleaseBuffers(d);
    }
    return state;
}
