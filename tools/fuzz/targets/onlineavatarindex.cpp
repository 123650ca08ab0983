// The avatar index: the input is the index block, in an archive loaded through its handler; a
// taken index answers every reference with an item inside its block or none, and goes with the
// archive.
#include <cstring>

#include "common/code/online/onlineavatar.h"
#include "tools/fuzz/fuzz_resource.h"
#include "tools/online/onlinewriter.h"

namespace {

// Loads the input as a single resource and probes the global index that results. Run registers the
// handler, loads the bytes, checks the index from a callback while the block is still loaded, then
// checks that no index remains once the load call has returned. The environment and handler are
// static, so all runs share them, while each run brings its own block.
void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(OnlineWriter_AvatarIndexBlock(OnlineWriter_SampleAvatarSpec()));
    AVATAR_INDEX_SPEC one;
    one.runs[8] = 1;
    out->push_back(OnlineWriter_AvatarIndexBlock(one));
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    static AVATARINDEX_RESOURCE_HANDLER handler;
    // The comma expression makes registration part of a static's initialiser, so it happens on the
    // first run only; the handler is static too because the registration outlives this call.
    static const bool registered = (Resource_RegisterHandler(&env.global, &handler), true);
    (void)registered;
    Fuzz_LoadOneResource(&env, AVATARINDEX_PACKAGE, 0x29113u, AVATARINDEX_RESOURCE_TYPE, data, size, "avatars.iff",
                         "an avatar index", [](void* block) {
                             const AVATAR_INDEX* index = AvatarIndex_Get();
                             // No index means the block was refused, which is a valid outcome with
                             // nothing to probe.
                             if (index == nullptr) return;
                             FUZZ_CHECK(index == block, "the index is not the loaded block");
                             const uint8_t* begin = static_cast<const uint8_t*>(block);
                             const uint8_t* end = begin + AVATAR_ITEM_TABLE + index->total * AVATAR_ITEM_SIZE;
                             uint32_t counted = 0;
                             // Both loops go one past the last valid number, so an out-of-range
                             // set or list is asked for as well.
                             for (uint32_t set = 0; set < AVATAR_SETS + 1; ++set) {
                                 for (uint32_t list = 0; list < AVATAR_LISTS + 1; ++list) {
                                     const uint32_t n = AvatarIndex_CountItems(list, set);
                                     counted += n;
                                     // Asks for two items past the run: with n = 3, items 0 to 2
                                     // must exist and 3 and 4 must be null. The cap of 64 bounds
                                     // the work on long runs.
                                     for (uint32_t item = 0; item < n + 2 && item < 64; ++item) {
                                         const auto* p = reinterpret_cast<const uint8_t*>(AvatarIndex_GetItemAt(item, list, set));
                                         FUZZ_CHECK(p == nullptr || (p >= begin + AVATAR_ITEM_TABLE && p + AVATAR_ITEM_SIZE <= end),
                                                    "item %u of run (%u, %u) lies outside the index", item, set, list);
                                         FUZZ_CHECK((p != nullptr) == (item < n), "item %u of a run of %u", item, n);
                                     }
                                 }
                             }
                             FUZZ_CHECK(counted <= index->total, "the runs hold %u of %u items", counted, index->total);
                             // The last two categories are out of range; c = 9, for example, gives
                             // the parts 1, 9 and 2.
                             for (uint32_t c = 0; c < AVATAR_CATEGORIES + 2; ++c) {
                                 AVATAR_RECORD r{};
                                 r.reference = Avatar_MakeReference(c % 4, c, c % 7);
                                 const auto* p = reinterpret_cast<const uint8_t*>(AvatarIndex_GetItem(&r));
                                 FUZZ_CHECK(p == nullptr || (p >= begin && p + AVATAR_ITEM_SIZE <= end), "a reference outside the index");
                             }
                         });
    FUZZ_CHECK(AvatarIndex_Get() == nullptr, "the index outlives its archive");
}

const FUZZ_TARGET kTarget = {"onlineavatarindex", Seeds, Run, 1u << 14};

}  // namespace

FUZZ_REGISTER(kTarget)
