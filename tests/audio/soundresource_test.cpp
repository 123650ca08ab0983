// Sound resources as the resource handler binds them.
#include <gtest/gtest.h>

#include <cstring>

#include "audio/voicepool.h"
#include "tests/support/resource_fixture.h"
#include "tools/sound/soundwriter.h"
#include "zqresource/resource.h"

namespace {

constexpr NAME_HASH kName = 0x5151u;

// Two channels with different first fields, rates and sizes, so mixed-up descriptors show. Their
// data lie one after the other in the sample block, the second starting at byte 1000, and the
// offsets in the tests below depend on these sizes.
std::vector<SOUND_CHANNEL_SPEC> TwoChannels() {
    return {{0, 22050, std::vector<uint8_t>(1000, 0x80)}, {1, 44100, std::vector<uint8_t>(512, 0)}};
}

// Overwrites four bytes at a byte offset in the machine's own order. There is no bounds check, so
// at + 4 must lie within the vector.
void Put32(std::vector<uint8_t>* b, uint32_t at, int32_t v) { std::memcpy(b->data() + at, &v, 4); }

TEST(SoundResource, BindRelocatesTheDescriptorsIntoTheSampleBlock) {
    RESOURCE_TEST_ENV env;
    // The hooks must be in place before the load, since binding a sound resource goes through
    // them.
    Snd_SetResourceHooks(&env.global);
    ARCHIVE_WRITER w;
    uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM);
    uint32_t sram = w.AddBlock(RESOURCE_CLASS_SRAM, RESOURCE_CLASS_SRAM);
    // One resource has data in two blocks: the descriptors in DRAM and the samples in SRAM. The
    // two queries below use the same name and type and differ only in the class.
    SoundWriter_AddResource(&w, dram, sram, kName, TwoChannels());
    ZQSTATICCONTEXT c;
    ASSERT_TRUE(Resource_LoadContext(&env.global, &c, 1, env.Save("s.iff", w.WriteStatic()).c_str(), 0, nullptr,
                                     nullptr, nullptr, 0, u"t", 1));
    auto* r = static_cast<SOUND_RESOURCE*>(Resource_Query(&env.global, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, kName, RESOURCE_TYPE_AUDO, nullptr, 0}));
    auto* samples = static_cast<uint8_t*>(Resource_Query(&env.global, 0, RESOURCE_KEY{RESOURCE_CLASS_SRAM, 0, kName, RESOURCE_TYPE_AUDO, nullptr, 0}));
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->count, 2);
    // After binding, this 32-bit field holds an address instead of an offset, and it is widened
    // through intptr_t before it becomes a pointer.
    auto* d = reinterpret_cast<SOUND_DESCRIPTOR*>(static_cast<intptr_t>(r->descriptors));
    EXPECT_EQ(reinterpret_cast<uint8_t*>(d), reinterpret_cast<uint8_t*>(r) + 8);
    // The descriptors' data offsets, 0 and 1000, have become addresses by adding the start of the
    // sample block.
    EXPECT_EQ(d[0].data, static_cast<int32_t>(reinterpret_cast<intptr_t>(samples)));
    EXPECT_EQ(d[1].data, static_cast<int32_t>(reinterpret_cast<intptr_t>(samples + 1000)));
    EXPECT_EQ(d[0].block, static_cast<int32_t>(reinterpret_cast<intptr_t>(samples))) << "the handler's word 20";
    EXPECT_EQ(d[1].rate, 44100);
    // The context is unloaded while the hooks are still set, and they are taken off only
    // afterwards.
    c.Unload();
    ResourceGlobal_SetHooks(&env.global, nullptr);
}

TEST(SoundResource, BadResourcesAreRefusedUnchanged) {
    const std::vector<uint8_t> good = SoundWriter_MainBlock(TwoChannels());
    const uint32_t blockBytes = static_cast<uint32_t>(SoundWriter_SampleBlock(TwoChannels()).size());
    // Each case spoils one 32-bit field of a good main block. The header is 8 bytes, with the
    // count at 0 and the descriptor array's place at 4. Descriptors of 28 bytes follow, with
    // format at 0, rate at 8, data at 12 and size at 16. Thus 8 + 28 + 12 is the second
    // descriptor's data. A count of 3 would need 8 + 3 * 28 = 92 bytes, and data at 1002 with 512
    // bytes would end at 1514, past the 1512 bytes of samples.
    const struct {
        const char* name;
        uint32_t offset;
        int32_t value;
        const char* reason;
    } cases[] = {
        {"no descriptors", 0, 0, "sound resource: descriptor count outside 1..64"},
        {"65 descriptors", 0, 65, "sound resource: descriptor count outside 1..64"},
        {"more descriptors than the resource holds", 0, 3, "sound resource: descriptor array outside the resource"},
        {"descriptor array before the header", 4, -7, "sound resource: descriptor array outside the resource"},
        {"no descriptor array", 4, 0, "sound resource: descriptor array outside the resource"},
        {"format 17", 8 + 28, 17, "sound resource: sample format above 16"},
        {"negative format", 8, -1, "sound resource: sample format above 16"},
        {"rate 0", 8 + 28 + 8, 0, "sound resource: sample rate 0"},
        {"data past the sample block", 8 + 28 + 12, 1000 + 2, "sound resource: sample data outside the sample block"},
        {"size past the sample block", 8 + 16, 100000, "sound resource: sample data outside the sample block"},
        {"odd size of 16-bit data", 8 + 28 + 16, 511, "sound resource: sample data not whole sample frames"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that only one field is wrong and the reason can be
        // matched exactly.
        std::vector<uint8_t> bytes = good;
        Put32(&bytes, c.offset, c.value);
        const char* reason = nullptr;
        EXPECT_EQ(SoundResource_Check(reinterpret_cast<SOUND_RESOURCE*>(bytes.data()), static_cast<uint32_t>(bytes.size()),
                                      blockBytes, &reason),
                  0);
        EXPECT_STREQ(reason, c.reason);
    }
    // Starts as a non-null string to prove that a successful check clears the reason.
    const char* reason = "x";
    EXPECT_EQ(SoundResource_Check(reinterpret_cast<const SOUND_RESOURCE*>(good.data()), static_cast<uint32_t>(good.size()),
                                  blockBytes, &reason),
              1);
    EXPECT_EQ(reason, nullptr);

    // Through the handler: the archive fails to load and its bytes are left as they were.
    RESOURCE_TEST_ENV env;
    Snd_SetResourceHooks(&env.global);
    std::vector<uint8_t> bad = good;
    Put32(&bad, 8, 17);
    // Calls the bind hook directly to see the bytes after a refusal. A null result with an
    // unchanged copy means the checks come before any offset is turned into an address.
    RESOURCE_SUBSYSTEM_HOOKS hooks = env.global.hooks;
    std::vector<uint8_t> copy = bad;
    std::vector<uint8_t> block(blockBytes);
    EXPECT_EQ(hooks.bindSound(copy.data(), static_cast<uint32_t>(copy.size()), block.data(), blockBytes), nullptr);
    EXPECT_EQ(copy, bad);
    ARCHIVE_WRITER w;
    uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM);
    uint32_t sram = w.AddBlock(RESOURCE_CLASS_SRAM, RESOURCE_CLASS_SRAM);
    uint32_t r = w.AddResource(kName, RESOURCE_TYPE_AUDO);
    w.SetData(r, dram, bad);
    w.SetData(r, sram, block);
    ZQSTATICCONTEXT c;
    // The same bad bytes inside an archive: one refused resource fails the load of the whole
    // context.
    EXPECT_FALSE(Resource_LoadContext(&env.global, &c, 1, env.Save("bad.iff", w.WriteStatic()).c_str(), 0, nullptr,
                                      nullptr, nullptr, 0, u"t", 1));
    ResourceGlobal_SetHooks(&env.global, nullptr);
}

}  // namespace
