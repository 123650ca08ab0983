// The motion-JPEG AVI stream of an export: a 2,048-byte header with placeholders patched at the
// end, one "00db" chunk per frame (even-padded), and the "idx1" index of every chunk.
#include <cstring>

#include "common/code/display/capturesurface.h"
#include "common/code/replay/highlightexport.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"

namespace {

// Builds the AVI around JPEG pictures that the export job's compressor writes straight to the same
// output between HighlightAvi_BeginFrame and HighlightAvi_EndFrame. The export thread calls in a
// fixed order: header, a begin/end pair per frame, then Finish, which appends the index and goes
// back to fill in the header. All of them share g_index, which holds chunk positions, sizes and
// running byte totals. There is one such record for the program, so one stream at a time. While it
// is null, beginning, ending and finishing return 0 and write nothing.
HIGHLIGHT_AVI_INDEX* g_index = nullptr;

constexpr int32_t kMaxBytesPerSecond = 10000000;
constexpr uint32_t kMainFlags = 0x00010010u;  // has an index, was a capture file
constexpr uint32_t kKeyFrame = 0x10u;

int32_t Put(HIGHLIGHT_EXPORT* job, const void* data, uint32_t n) { return job->output->Write(data, n); }

int32_t PutWord(HIGHLIGHT_EXPORT* job, uint32_t value)
{
    // Bytes are split by hand, lowest first, as RIFF needs whatever the processor's byte order:
    // 0x00010010 goes out as 10 00 01 00.
    uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
                    static_cast<uint8_t>(value >> 24)};
    return Put(job, b, 4);
}

int32_t PutHalf(HIGHLIGHT_EXPORT* job, uint32_t value)
{
    uint8_t b[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    return Put(job, b, 2);
}

int32_t PutCode(HIGHLIGHT_EXPORT* job, const char* code) { return Put(job, code, 4); }

int32_t PutZeros(HIGHLIGHT_EXPORT* job, uint32_t n)
{
    static const uint8_t zeros[64] = {};
    while (n > 0) {
        // Goes out in pieces of at most 64 bytes: the 1,808 bytes of JUNK take 28 full pieces and
        // one of 16.
        const uint32_t k = n < sizeof zeros ? n : static_cast<uint32_t>(sizeof zeros);
        if (!Put(job, zeros, k)) return 0;
        n -= k;
    }
    return 1;
}

void FreeIndex()
{
    // A second call does nothing, which matters because EndJob discards the index even after
    // Finish has freed it.
    if (g_index == nullptr) return;
    ZQHEAPINTERFACE* heap = Main_GetGameHeap();
    heap->Free(g_index->chunkOffset, u"highlightavi", __LINE__);
    heap->Free(g_index->chunkSize, u"highlightavi", __LINE__);
    heap->Free(g_index, u"highlightavi", __LINE__);
    g_index = nullptr;
}

// Room for one more entry: the index doubles, so a long reel keeps every frame.
bool Grow()
{
    if (g_index->frameCount < g_index->capacity) return true;
    ZQHEAPINTERFACE* heap = Main_GetGameHeap();
    const int32_t capacity = g_index->capacity * 2;
    auto* offsets = static_cast<int32_t*>(heap->Alloc(static_cast<uint32_t>(capacity) * 4u, 4, 0, u"highlightavi", __LINE__));
    auto* sizes = static_cast<int32_t*>(heap->Alloc(static_cast<uint32_t>(capacity) * 4u, 4, 0, u"highlightavi", __LINE__));
    // Both new arrays must exist before either old one is freed, so a failed growth leaves the
    // index as it was and only the new frame is refused.
    if (offsets == nullptr || sizes == nullptr) {
        if (offsets != nullptr) heap->Free(offsets, u"highlightavi", __LINE__);
        if (sizes != nullptr) heap->Free(sizes, u"highlightavi", __LINE__);
        return false;
    }
    std::memcpy(offsets, g_index->chunkOffset, static_cast<size_t>(g_index->frameCount) * 4u);
    std::memcpy(sizes, g_index->chunkSize, static_cast<size_t>(g_index->frameCount) * 4u);
    heap->Free(g_index->chunkOffset, u"highlightavi", __LINE__);
    heap->Free(g_index->chunkSize, u"highlightavi", __LINE__);
    g_index->chunkOffset = offsets;
    g_index->chunkSize = sizes;
    g_index->capacity = capacity;
    return true;
}

uint32_t MicrosecondsPerFrame(const HIGHLIGHT_EXPORT* job)
{
    // Seconds to whole microseconds, fraction dropped: an interval of 1/30 gives 33,333.
    return static_cast<uint32_t>(static_cast<double>(job->frameInterval) * 1000000.0);
}

}  // namespace

int32_t HighlightAvi_WriteHeader(HIGHLIGHT_EXPORT* job)
{
    if (job == nullptr || job->output == nullptr) return 0;
    // Drops the index of an earlier stream that was never finished, so counts and totals start
    // from zero.
    FreeIndex();
    ZQHEAPINTERFACE* heap = Main_GetGameHeap();
    g_index = static_cast<HIGHLIGHT_AVI_INDEX*>(heap->Alloc(sizeof(HIGHLIGHT_AVI_INDEX), 4, 0, u"highlightavi", __LINE__));
    if (g_index == nullptr) return 0;
    std::memset(g_index, 0, sizeof *g_index);
    g_index->capacity = HIGHLIGHT_AVI_FIRST_INDEX;
    g_index->chunkOffset = static_cast<int32_t*>(heap->Alloc(HIGHLIGHT_AVI_FIRST_INDEX * 4u, 4, 0, u"highlightavi", __LINE__));
    g_index->chunkSize = static_cast<int32_t*>(heap->Alloc(HIGHLIGHT_AVI_FIRST_INDEX * 4u, 4, 0, u"highlightavi", __LINE__));
    if (g_index->chunkOffset == nullptr || g_index->chunkSize == nullptr) {
        FreeIndex();
        return 0;
    }
    // The size is read once, here; the closing patches write these same two values.
    HighlightExport_GetFrameSize(job, &g_index->width, &g_index->height);
    const uint32_t us = MicrosecondsPerFrame(job);
    // The upload stream sent the tag with its request (0); files and memory take it here.
    if (job->output->WantsRiffTag() != 0) PutCode(job, "RIFF");
    PutWord(job, 0);  // RIFF size, patched
    PutCode(job, "AVI ");
    PutCode(job, "LIST");
    // Counts from "hdrl" at byte 20 up to the JUNK chunk at byte 220. A field added or removed in
    // between changes this size, the strl size of 124 and the patch positions.
    PutWord(job, 200);
    PutCode(job, "hdrl");
    PutCode(job, "avih");
    PutWord(job, 56);
    PutWord(job, us);
    PutWord(job, kMaxBytesPerSecond);
    PutWord(job, 0);
    PutWord(job, kMainFlags);
    PutWord(job, 0);  // total frames, patched
    PutWord(job, 0);
    PutWord(job, 1);
    PutWord(job, 0);
    PutWord(job, 0);  // width, patched
    PutWord(job, 0);  // height, patched
    PutZeros(job, 16);
    PutCode(job, "LIST");
    PutWord(job, 124);
    PutCode(job, "strl");
    PutCode(job, "strh");
    PutWord(job, 64);
    PutCode(job, "vids");
    PutCode(job, "MJPG");
    PutWord(job, 0);
    PutWord(job, 0);
    PutWord(job, 0);
    // Scale and rate together give the frame rate: 1,000,000 / 33,333 is about 30 frames a second.
    PutWord(job, us);
    PutWord(job, 1000000);
    PutWord(job, 0);
    PutWord(job, 68);  // length, patched
    PutWord(job, 0);
    PutWord(job, 0xFFFFFFFFu);
    PutWord(job, 0);
    PutZeros(job, 16);
    PutCode(job, "strf");
    PutWord(job, 40);
    PutWord(job, 40);
    PutWord(job, static_cast<uint32_t>(g_index->width));
    PutWord(job, static_cast<uint32_t>(g_index->height));
    PutHalf(job, 1);
    PutHalf(job, 24);
    PutCode(job, "MJPG");
    PutWord(job, static_cast<uint32_t>(g_index->width * g_index->height));
    PutZeros(job, 16);
    PutCode(job, "JUNK");
    // Filler from byte 228 to 2,036, so that the 12 bytes of the movi list's head end exactly at
    // 2,048.
    PutWord(job, 1808);
    PutZeros(job, 1808);
    PutCode(job, "LIST");
    PutWord(job, 0);  // movi size, patched
    return PutCode(job, "movi");
}

int32_t HighlightAvi_BeginFrame(HIGHLIGHT_EXPORT* job, int32_t* sizeFieldPosition)
{
    // Growing comes before any write, so a full index that cannot grow leaves no stray bytes in
    // the stream.
    if (job == nullptr || job->output == nullptr || g_index == nullptr || !Grow()) return 0;
    g_index->chunkOffset[g_index->frameCount] = job->output->Tell();
    PutCode(job, "00db");
    *sizeFieldPosition = job->output->Tell();
    return PutWord(job, 0);
}

int32_t HighlightAvi_EndFrame(HIGHLIGHT_EXPORT* job, int32_t sizeFieldPosition)
{
    if (job == nullptr || job->output == nullptr || g_index == nullptr) return 0;
    int32_t end = job->output->Tell();
    // The size field's own 4 bytes are left out. With the field at 2,052 and the end at 3,057 the
    // size is 1,001; the pad byte makes it 1,002 and the end 3,058.
    int32_t size = end - sizeFieldPosition - 4;
    if (size & 1) {
        const uint8_t pad = 0;
        Put(job, &pad, 1);
        ++size;
        ++end;
    }
    // The picture's length is known only after compression, so the field is filled in afterwards.
    // Without the seek back to the end, the next chunk would overwrite this picture.
    int32_t ok = job->output->Seek(sizeFieldPosition);
    ok &= PutWord(job, static_cast<uint32_t>(size));
    ok &= job->output->Seek(end);
    g_index->chunkSize[g_index->frameCount] = size;
    g_index->streamBytes += size + 8;
    // Only here does the frame count; until then its slot in the index can be reused by the next
    // begin.
    g_index->frameCount += 1;
    return ok;
}

void HighlightAvi_WriteIndex(HIGHLIGHT_EXPORT* job)
{
    g_index->indexPosition = job->output->Tell();
    const int32_t bytes = 16 * g_index->frameCount;
    PutCode(job, "idx1");
    PutWord(job, static_cast<uint32_t>(bytes));
    // The index joins the stream total, which the RIFF size needs, and is also kept apart because
    // the movi size must leave it out.
    g_index->streamBytes += bytes + 8;
    g_index->indexBytes = bytes + 8;
    for (int32_t i = 0; i < g_index->frameCount; ++i) {
        PutCode(job, "00db");
        PutWord(job, kKeyFrame);
        PutWord(job, static_cast<uint32_t>(g_index->chunkOffset[i]));
        PutWord(job, static_cast<uint32_t>(g_index->chunkSize[i]));
    }
}

int32_t HighlightAvi_PatchHeader(HIGHLIGHT_EXPORT* job)
{
    HIGHLIGHT_EXPORT_OUTPUT_HANDLER* out = job->output;
    const HIGHLIGHT_AVI_INDEX& x = *g_index;
    // Byte positions in the header as HighlightAvi_WriteHeader lays it out. Two frames of 1,002
    // and 998 bytes make 2,016 bytes of chunks and a 40-byte index, so streamBytes is 2,056: the
    // RIFF size becomes 4,096 (the file's 4,104 less 8) and the movi size 2,020.
    const struct {
        int32_t at;
        uint32_t value;
    } patches[] = {
        {4, static_cast<uint32_t>(x.streamBytes + 2040)},
        {48, static_cast<uint32_t>(x.frameCount)},
        {64, static_cast<uint32_t>(x.width)},
        {68, static_cast<uint32_t>(x.height)},
        {140, static_cast<uint32_t>(x.frameCount)},
        {184, static_cast<uint32_t>(x.width)},
        {188, static_cast<uint32_t>(x.height)},
        {200, static_cast<uint32_t>(x.width * x.height)},
        {2040, static_cast<uint32_t>(x.streamBytes - x.indexBytes + 4)},
    };
    int32_t ok = 1;
    for (const auto& p : patches) {
        ok &= out->Seek(p.at);
        ok &= PutWord(job, p.value);
    }
    return ok;
}

int32_t HighlightAvi_Finish(HIGHLIGHT_EXPORT* job)
{
    if (job == nullptr || job->output == nullptr || g_index == nullptr) return 0;
    // The index goes first: it is written at the current end of the stream, and it settles the
    // totals that the patches use. Patching leaves the position inside the header.
    HighlightAvi_WriteIndex(job);
    const int32_t ok = HighlightAvi_PatchHeader(job);
    FreeIndex();
    return ok;
}

// Null before a header is written and after Finish or Discard, which free the record, so the
// pointer must not be kept past them.
const HIGHLIGHT_AVI_INDEX* HighlightAvi_GetIndex() { return g_index; }

void HighlightAvi_Discard() { FreeIndex(); }
