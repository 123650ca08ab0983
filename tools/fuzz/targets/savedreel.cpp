// Saved highlight reels: any bytes read as the saved form of a reel (the record, the replay header
// part, the clip data). A refused reel names its fault and is left unchanged; an accepted one has
// its clips' tracks unpacked where the editor would place them, played through and packed again.
#include <cstring>
#include <vector>

#include "common/code/menus/highlightcreate/highlightcreate.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/standins/standin.h"
#include "tools/fuzz/fuzz.h"
#include "tools/replay/reelwriter.h"

namespace {

uint32_t g_headerSize;

REEL_EVENT Event(float time, int32_t kind, int32_t b)
{
    REEL_EVENT e{};
    e.time = time;
    e.kind = kind;
    e.a.i = -1;
    e.b.i = b;
    e.c = kind == REEL_EVENT_CAMERA ? -1 : 0;
    return e;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    StandIn_Reset();
    REEL_WRITER_REEL reel;
    out->push_back(ReelWriter_WriteSaved(reel, false));
    reel.clipFrames = {30, 12};
    reel.events = {Event(0.0f, REEL_EVENT_CAMERA, 43), Event(0.25f, REEL_EVENT_SOUND, 5), Event(0.5f, REEL_EVENT_WIPE, 1)};
    out->push_back(ReelWriter_WriteSaved(reel, false));
    StandIn_Reset();
}

void Run(const uint8_t* data, uint32_t size)
{
    StandIn_Reset();
    if (g_headerSize == 0) g_headerSize = static_cast<uint32_t>(ReelWriter_HeaderPart().size());
    std::vector<uint32_t> memory(size / 4 + 1, 0);
    auto* bytes = reinterpret_cast<uint8_t*>(memory.data());
    std::memcpy(bytes, data, size);
    const std::vector<uint32_t> before(memory);
    const char* why = nullptr;
    if (!HighlightCreate_CheckSaved(bytes, size, g_headerSize, &why)) {
        FUZZ_CHECK(why != nullptr, "a refused reel names no fault");
        FUZZ_CHECK(memory == before, "a refused reel was changed");
        StandIn_Reset();
        return;
    }
    REEL_RECORD record;
    std::memcpy(&record, bytes, sizeof record);
    FUZZ_CHECK(record.eventCount >= 0 && record.eventCount <= static_cast<int32_t>(REEL_MAX_EVENTS), "an event count past the list");
    uint32_t at = REEL_RECORD_SIZE + g_headerSize;
    for (uint32_t i = 0; i < REEL_CLIP_SLOTS && record.clips[i].track != nullptr; ++i) {
        const uint32_t clip = record.clips[i].size;
        FUZZ_CHECK(at + static_cast<uint64_t>(clip) <= size, "a clip lies past the saved form");
        std::vector<uint32_t> track(clip / 4, 0);
        std::memcpy(track.data(), bytes + at, clip);
        auto* b = reinterpret_cast<REPLAY_BUFFER*>(track.data());
        ReplayBuffer_Unpack(b);
        ReplayBuffer_SetTime(b, 0.0f);
        for (int32_t n = 0; n < 500; ++n) {
            ReplayBuffer_Play(b);
            if (!ReplayBuffer_Advance(b, 0.05f)) break;
        }
        ReplayBuffer_Pack(b);
        at += clip;
    }
    StandIn_Reset();
}

const FUZZ_TARGET kTarget = {"savedreel", Seeds, Run, 1u << 18};

}  // namespace

FUZZ_REGISTER(kTarget)
