// Canned highlight clips ("chl0000.iff"): any bytes read as a clip's main object, checked and
// fixed up in place; an accepted clip's replay block is unpacked, played from end to end and
// packed again; a refused one is left as it was.
#include <cstring>
#include <vector>

#include "common/code/replay/replayrecorder.h"
#include "common/code/standins/standin.h"
#include "core/hash.h"
#include "basketball/code/highlightclips.h"
#include "tools/fuzz/fuzz.h"
#include "tools/replay/replaywriter.h"

namespace {

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    StandIn_Reset();
    out->push_back(ReplayWriter_CannedClipRecord());
    std::vector<uint8_t> bare(HIGHLIGHT_CLIP_RECORD_SIZE, 0);  // a clip of codes alone
    out->push_back(bare);
    StandIn_Reset();
}

void Run(const uint8_t* data, uint32_t size)
{
    StandIn_Reset();
    std::vector<uint32_t> memory(size / 4 + 1, 0);
    auto* bytes = reinterpret_cast<uint8_t*>(memory.data());
    std::memcpy(bytes, data, size);
    // The replay's own check value made to match, so its structural checks see every mutation.
    uint32_t stored = 0;
    if (size >= HIGHLIGHT_CLIP_RECORD_SIZE) std::memcpy(&stored, bytes + 8, 4);
    const uint64_t replay = stored != 0 ? 8u + static_cast<uint64_t>(stored) - 1u : 0;
    if (replay != 0 && replay + 12 <= size) {
        uint32_t total;
        std::memcpy(&total, bytes + replay + 8, 4);
        if (total >= 8 && replay + total <= size) {
            const uint32_t check = Crc32_OfBytes(bytes + replay + 4, total - 4);
            std::memcpy(bytes + replay, &check, 4);
        }
    }
    const std::vector<uint32_t> before(memory);
    const char* why = nullptr;
    if (!HighlightClips_FixUp(bytes, size, &why)) {
        FUZZ_CHECK(why != nullptr, "a refused clip names no fault");
        FUZZ_CHECK(memory == before, "a refused clip was changed");
        StandIn_Reset();
        return;
    }
    auto* clip = reinterpret_cast<HIGHLIGHT_CLIP_RECORD*>(bytes);
    FUZZ_CHECK(clip->state == nullptr || (clip->state >= bytes && clip->state + clip->stateSize <= bytes + size),
               "the state block lies outside the clip");
    if (clip->replay != nullptr) {
        auto* first = reinterpret_cast<uint8_t*>(clip->replay);
        FUZZ_CHECK(first >= bytes && first < bytes + size, "the replay lies outside the clip");
        Replay_UnpackBlock(clip->replay, 0);
        REPLAY_BUFFER* b = clip->replay->buffer;
        ReplayBuffer_SetTime(b, 0.0f);
        for (int32_t i = 0; i < 2000; ++i) {
            ReplayBuffer_Play(b);
            if (!ReplayBuffer_Advance(b, 0.05f)) break;
        }
        Replay_PackBlock(clip->replay, 0, 0);
    }
    StandIn_Reset();
}

const FUZZ_TARGET kTarget = {"cannedclip", Seeds, Run, 1u << 18};

}  // namespace

FUZZ_REGISTER(kTarget)
