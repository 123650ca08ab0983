// The custom arena track list's save-data block (5,124 bytes; a shorter input is padded with
// zeros) and the three moment planes after it (60 bytes), loaded as the save data hands them in.
// A loaded list keeps its rules (at most 64 entries, banks in the jukebox's catalogue, titles
// terminated), saves exactly what came in and plays its moments' requests; a refused block leaves
// the list as it was.
#include <cstring>
#include <vector>

#include "common/code/shell/jukebox.h"
#include "basketball/code/arenamusic.h"
#include "common/code/audio/customtracks.h"
#include "tools/fuzz/fuzz.h"

namespace {

constexpr uint32_t kList = 5124, kPlanes = 60;

std::vector<uint8_t> Saved()
{
    std::vector<uint8_t> out(kList + kPlanes);
    CustomTracks_Save(out.data());
    CustomTracks_SavePlanes(out.data() + kList);
    return out;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    CustomTracks_Clear();
    out->push_back(Saved());
    for (uint32_t i = 0; i < 5; ++i) {
        int32_t index = -1;
        CustomTracks_Add(i % 3, i, 7, i == 2 ? 1500u : 0u, u"Track", &index);
        CustomTracks_SetBit(static_cast<int32_t>(i % 3), index, 1);
    }
    out->push_back(Saved());
    CustomTracks_Clear();
}

void Run(const uint8_t* data, uint32_t size)
{
    std::vector<uint8_t> block(kList + kPlanes, 0);
    std::memcpy(block.data(), data, size < block.size() ? size : block.size());
    CustomTracks_Clear();
    CustomTracks_Add(1, 0, 0, 0, u"kept", nullptr);
    const std::vector<uint8_t> before = Saved();
    const char* reason = nullptr;
    if (!CustomTracks_Load(block.data(), kList, &reason)) {
        FUZZ_CHECK(reason != nullptr, "a refused list gives no reason");
        FUZZ_CHECK(std::memcmp(Saved().data(), before.data(), kList) == 0, "a refused list changed the list");
    } else {
        FUZZ_CHECK(std::memcmp(Saved().data(), block.data(), kList) == 0, "the loaded list does not save as it came in");
        FUZZ_CHECK(CustomTracks_Count() >= 0 && CustomTracks_Count() <= CUSTOM_TRACKS, "a count of %d",
                   CustomTracks_Count());
        FUZZ_CHECK(CustomTracks_LoadPlanes(block.data() + kList, kPlanes) == 1, "the planes were refused");
        for (int32_t i = 0; i < CustomTracks_Count(); ++i) {
            CUSTOM_TRACK e;
            FUZZ_CHECK(CustomTracks_GetEntry(i, &e) == 1, "entry %d is missing", i);
            FUZZ_CHECK(e.bank < JUKEBOX_PERFORMERS, "entry %d's bank %u", i, e.bank);
            char16_t title[CUSTOM_TRACK_TITLE];
            CustomTracks_CopyTitle(i, title);
            for (int32_t m = 0; m < CUSTOM_TRACK_MOMENTS; ++m) CustomTracks_TestBit(m, i);
        }
        // Requests with every moment, with no arena music voice open: nothing plays, nothing
        // reads past a table.
        for (int32_t m = -1; m <= CUSTOM_TRACK_MOMENTS; ++m) ArenaMusic_Request(1, m, 0, 0, 0, 0.0f);
        CustomTracks_Remove(0);
    }
    CustomTracks_Clear();
}

const FUZZ_TARGET kTarget = {"customtracks", Seeds, Run, kList + kPlanes};

}  // namespace

FUZZ_REGISTER(kTarget)
