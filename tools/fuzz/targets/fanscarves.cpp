// The fan scarves' replay records as a saved replay hands them back: the scarves' eighteen
// texture offsets. A record its check accepts is played; every other size must be refused.
#include "common/code/arena/fanscarves.h"

#include <cstring>

#include "tools/fuzz/fuzz.h"

namespace {

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    float offsets[FAN_SCARVES];
    for (int32_t i = 0; i < FAN_SCARVES; ++i) offsets[i] = FAN_SCARF_FRAME_STEP * static_cast<float>(i % FAN_SCARF_FRAMES);
    FUZZ_INPUT record(sizeof offsets);
    std::memcpy(record.data(), offsets, sizeof offsets);
    out->push_back(record);
    out->push_back(FUZZ_INPUT(sizeof offsets - 4, 0));
}

void Run(const uint8_t* data, uint32_t size)
{
    FanScarves_Init();
    const REPLAY_STREAM& stream = FanScarves_GetState()->stream;
    if (stream.check(data, size)) {
        FUZZ_CHECK(size == FAN_SCARVES * 4u, "a scarf record of another size accepted");
        stream.play(nullptr, data, data, 0.5f);
        stream.play(nullptr, data, nullptr, 1.0f);
    }
    FanScarves_Shutdown();
    FUZZ_CHECK(FanScarves_GetState()->linked == 0, "the shutdown left the replay stream linked");
}

const FUZZ_TARGET kTarget = {"fanscarves", Seeds, Run, 1u << 8};

}  // namespace

FUZZ_REGISTER(kTarget)
