#include "tools/replay/replaywriter.h"

#include <cstring>

#include "common/code/replay/replayrecorder.h"
#include "core/hash.h"

namespace {

REPLAY_STREAM g_state = {ReplayStreamId('w', 's'), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
REPLAY_STREAM g_event = {ReplayStreamId('w', 'e'), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

void Seal(uint8_t* block, uint32_t size)
{
    const uint32_t format = REPLAY_BLOCK_FORMAT;
    std::memcpy(block + 4, &format, 4);
    const uint32_t check = Crc32_OfBytes(block + 4, size - 4);
    std::memcpy(block, &check, 4);
}

}  // namespace

std::vector<uint8_t> ReplayWriter_WriteBlock(uint32_t size, uint32_t frames)
{
    std::vector<uint32_t> memory(size / 4, 0);
    REPLAY_BLOCK* block = Replay_BuildBlock(memory.data(), size & ~3u);
    if (block == nullptr) return {};
    REPLAY_BUFFER* b = block->buffer;
    ReplayBuffer_AddRequiredStream(b, &g_state);
    for (uint32_t f = 0; f < frames; ++f) {
        ReplayBuffer_BeginFrame(b, f, 1.0f / 60.0f);
        const uint32_t words[3] = {f, f * 3u, 0x5EEDu};
        if (f % 3 == 0) ReplayBuffer_WriteState(b, &g_state, words, sizeof words);
        ReplayBuffer_WriteEvent(b, &g_event, words, 4 + f % 5);
        ReplayBuffer_EndFrame(b);
    }
    Replay_PackBlock(block, 0, 0);
    auto* bytes = reinterpret_cast<uint8_t*>(block);
    Seal(bytes, block->totalSize);
    return std::vector<uint8_t>(bytes, bytes + block->totalSize);
}

std::vector<uint8_t> ReplayWriter_StoreActiveBlock()
{
    REPLAY_BLOCK* block = Replay_GetBlock(0);
    if (block == nullptr) return {};
    Replay_PackBlock(block, 1, 1);
    auto* bytes = reinterpret_cast<uint8_t*>(block);
    Seal(bytes, block->totalSize);
    std::vector<uint8_t> out(bytes, bytes + block->totalSize);
    Replay_UnpackBlock(block, 1);
    return out;
}
