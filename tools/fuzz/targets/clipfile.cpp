// Temporary clip files: any bytes read back as a clip of the clip store (the history image, then
// the stored replay block) over a live recording of the seeds' size. The block's check value is
// made to match, so the structural checks see every mutation; a refused clip must leave the live
// block and the history as they were, an accepted one is installed, played and walked.
#include <cstring>
#include <vector>

#include "common/code/menus/eventstore.h"
#include "common/code/replay/clipstore.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "core/hash.h"
#include "tools/fuzz/fuzz.h"

namespace {

constexpr int32_t kBlockBytes = 12 * 1024;
constexpr uint16_t kStreamId = ReplayStreamId('f', 'c');
REPLAY_STREAM g_stream = {kStreamId, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

void BeginLive()
{
    StandIn_Reset();
    Replay_ClearRecorder();
    Main_SetGameHeapSize(32u << 20);
    EventStore_Reset();
    Replay_InitRecorder(kBlockBytes, Main_GetGameHeap());
    Replay_ResumeRecording(0);
}

void EndLive()
{
    Replay_ShutdownRecorder();
    EventStore_Reset();
    StandIn_Reset();
}

// A recording of `frames` frames with a history event each, as a clip file.
FUZZ_INPUT Clip(int32_t frames)
{
    BeginLive();
    for (int32_t f = 0; f < frames; ++f) {
        Replay_BeginFrame(static_cast<uint32_t>(f + 1), 1.0f / 30.0f);
        const uint32_t words[3] = {static_cast<uint32_t>(f), 7u, 0x5EEDu};
        Replay_WriteRecord(&g_stream, words, 4 + 4 * static_cast<uint32_t>(f % 3));
        Replay_EndFrame();
        uint8_t payload[88] = {};
        payload[0] = static_cast<uint8_t>(f);
        const EVENT_RECORD r = {f % 5 == 0 ? 19 : (f % 7 == 0 ? 12 : 3), {payload, payload}};
        EventStore_Record(&r);
        GameClock_Advance(1, 1.0f / 30.0f);
    }
    FUZZ_INPUT out(EventStore_GetBlockSize() + Replay_GetBlockSize(0));
    const uint32_t n = ClipStore_BuildClip(out.data());
    out.resize(n);
    EndLive();
    return out;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(Clip(12));
    out->push_back(Clip(400));  // the ring has turned
}

void Run(const uint8_t* data, uint32_t size)
{
    BeginLive();
    const uint32_t history = EventStore_GetBlockSize();
    std::vector<uint32_t> memory(size / 4 + 1, 0);
    auto* bytes = reinterpret_cast<uint8_t*>(memory.data());
    if (size > 0) std::memcpy(bytes, data, size);
    if (size >= history + 8) {
        const uint32_t check = Crc32_OfBytes(bytes + history + 4, size - history - 4);
        std::memcpy(bytes + history, &check, 4);
    }
    const auto* live = reinterpret_cast<const uint8_t*>(Replay_GetBlock(0));
    const std::vector<uint8_t> before(live, live + Replay_GetBlockSize(0));
    std::vector<uint8_t> historyBefore(history);
    EventStore_ToImage(historyBefore.data());
    if (!ClipStore_InstallClip(bytes, size)) {
        FUZZ_CHECK(before.empty() || std::memcmp(before.data(), live, before.size()) == 0, "a refused clip changed the live block");
        std::vector<uint8_t> historyAfter(history);
        EventStore_ToImage(historyAfter.data());
        FUZZ_CHECK(historyAfter == historyBefore, "a refused clip changed the history");
        EndLive();
        return;
    }
    REPLAY_BUFFER* b = Replay_GetBuffer(0);
    FUZZ_CHECK(reinterpret_cast<const uint8_t*>(b) > live && reinterpret_cast<const uint8_t*>(b) < live + before.size(),
               "the buffer lies outside the live block");
    for (int32_t i = 0; i < 2000; ++i) {
        ReplayBuffer_Play(b);
        if (!ReplayBuffer_Advance(b, 0.05f)) break;
    }
    // Every walk of the history ends.
    int32_t n = 0;
    for (EVENT_NODE* r = EventStore_GetNewest(); r != nullptr; r = r->older) FUZZ_CHECK(++n <= 512, "a history loop");
    EVENT_NODE_REF c;
    EventStore_Last(&c);
    EventNode_FindPrevOfKind(&c, 19, EVENT_STORE_NO_STOP);
    EventStore_FindLatestInKinds(&c, 1, 110);
    EventNode_FindNextOfKind(&c, 3, 12);
    const EVENT_RECORD r = {3, {nullptr, nullptr}};
    EventStore_Record(&r);
    EndLive();
}

const FUZZ_TARGET kTarget = {"clipfile", Seeds, Run, 1u << 18};

}  // namespace

FUZZ_REGISTER(kTarget)
