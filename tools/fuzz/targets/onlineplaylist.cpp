// The server playlist: the input is the table block, in an archive loaded through the playlist
// handler; a refused table leaves the one before it, a taken one has its count in 1 to 1,024 and
// every draw names one of its entries.
#include <cstring>

#include "common/code/online/onlineplaylist.h"
#include "core/random.h"
#include "tools/fuzz/fuzz_resource.h"
#include "tools/online/onlinewriter.h"

namespace {

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(OnlineWriter_PlaylistBlock({{0, 1}, {1, 0}}));
    out->push_back(OnlineWriter_PlaylistBlock({{0x107, 0x20C}}));
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    static PLAYLIST_RESOURCE_HANDLER handler;
    static const bool registered = (Resource_RegisterHandler(&env.global, &handler), Rand_GlobalSeed(7), true);
    (void)registered;
    Playlist_Reset();
    const std::vector<uint8_t> before = OnlineWriter_PlaylistBlock({{3, 4}});
    std::memcpy(const_cast<PLAYLIST_TABLE*>(Playlist_GetTable()), before.data(), before.size());
    Fuzz_LoadOneResource(&env, PLAYLIST_PACKAGE, 0x29112u, PLAYLIST_RESOURCE_TYPE, data, size, "playlist.iff",
                         "a playlist", [](void*) {});
    const PLAYLIST_TABLE* t = Playlist_GetTable();
    FUZZ_CHECK(t->count >= 1 && t->count <= PLAYLIST_CAPACITY, "a table of %u entries kept", t->count);
    const bool kept = std::memcmp(t, before.data(), before.size()) == 0;
    FUZZ_CHECK(kept || (size >= sizeof(PLAYLIST_TABLE) && std::memcmp(t, data, sizeof(PLAYLIST_TABLE)) == 0),
               "the table is neither the old one nor the input's");
    for (int32_t i = 0; i < 8; ++i) {
        const PLAYLIST_ENTRY* p = Playlist_PickRandom();
        FUZZ_CHECK(p != nullptr, "no pair from a table of %u", t->count);
        bool found = false;
        for (uint32_t k = 0; k < t->count && !found; ++k)
            found = (t->entries[k].first == p->first && t->entries[k].second == p->second) ||
                    (t->entries[k].first == p->second && t->entries[k].second == p->first);
        FUZZ_CHECK(found, "a drawn pair is no entry of the table");
    }
    Playlist_Reset();
}

const FUZZ_TARGET kTarget = {"onlineplaylist", Seeds, Run, 1u << 14};

}  // namespace

FUZZ_REGISTER(kTarget)
