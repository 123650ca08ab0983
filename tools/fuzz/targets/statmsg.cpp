// Packed statistic messages as they arrive from the director or a download: any bytes as a run of
// eight-byte records added to the message store, then shown for 64 frames of half a second.
// Under the sanitizers: no bytes read past the type, category or column tables, and every column
// walk ends.
#include <cstring>
#include <vector>

#include "basketball/code/statmsg.h"
#include "common/code/standins/standin.h"
#include "tools/fuzz/fuzz.h"

namespace {

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    const STAT_MESSAGE_PACKED seeds[] = {{64, 1, 98, 1, 0, 3, 0, 1}, {0, 1, 0, 2, 1, 2, 1, 0}, {37, 3, 0, 1, 0, 5, 2, 0},
                                         {87, 2, 98, 4, 0, 1, 0, 0}, {99, 0, 0, 1, 0, 0, 0, 3}};
    FUZZ_INPUT all;
    for (const STAT_MESSAGE_PACKED& p : seeds) {
        FUZZ_INPUT one(sizeof p);
        std::memcpy(one.data(), &p, sizeof p);
        out->push_back(one);
        all.insert(all.end(), one.begin(), one.end());
    }
    out->push_back(all);
}

void Run(const uint8_t* data, uint32_t size)
{
    StandIn_Reset();
    FUZZ_CHECK(StatMsg_Init() == 1, "the store did not start");
    for (uint32_t at = 0; at + sizeof(STAT_MESSAGE_PACKED) <= size; at += sizeof(STAT_MESSAGE_PACKED)) {
        STAT_MESSAGE_PACKED p;
        std::memcpy(&p, data + at, sizeof p);
        StatMsg_AddPacked(&p);
    }
    for (int32_t frame = 0; frame < 64; ++frame) {
        StatMsg_MarkAllShown();
        StatMsg_Update(0.5f);
    }
    StatMsg_Clear();
    StandIn_Reset();
}

const FUZZ_TARGET kTarget = {"statmsg", Seeds, Run, 8 * 64};

}  // namespace

FUZZ_REGISTER(kTarget)
