// Raw data resources: the handler turns the stored location of a resource's bytes into a pointer,
// leaves a location of none alone, and refuses a resource without its block or with a location
// outside the bytes the archive gave it.
#include "common/code/replay/rawdata.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/support/resource_fixture.h"
#include "tools/archive/archive.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

namespace {

// One id serves the load, the query key and the unload, so these must agree for a record to be
// found and released.
constexpr NAME_HASH kPackage = 0x0A27F002u;

TEST(RawData, TheBytesLocationBecomesAPointerAtLoadAndABadOneIsRefused)
{
    RESOURCE_TEST_ENV env(4u << 20);
    Resource_RegisterHandler(&env.global, RawData_GetHandler());
    const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7};
    // A location of 0 keeps the resource as the archive wrote it, while 0xFFFFFFFF stands for a
    // stored location of 0, which means no bytes.
    const struct {
        const char* what;
        uint32_t location;  // 0: as written
        bool withBlock;
        int32_t loads;
    } cases[] = {
        {"as written", 0, true, 1},
        {"no bytes", 0xFFFFFFFFu, true, 1},
        {"a location past the bytes", 4096, true, 0},
        {"no data block", 0, false, 0},
    };
    for (const auto& c : cases) {
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        if (c.withBlock) {
            const uint32_t r = Archive_AddRawData(&w, dram, 0x300u, bytes);
            if (c.location != 0) {
                // The replacement is 8 + 7 = 15 bytes with the location at offset 4. Its payload
                // stays zero, which does not matter because the cases that come here expect either
                // a null pointer or a refused load.
                std::vector<uint8_t> data(8 + bytes.size(), 0);
                const uint32_t stored = c.location == 0xFFFFFFFFu ? 0u : c.location;
                std::memcpy(data.data() + 4, &stored, 4);
                w.SetData(r, dram, data);
            }
        } else {
            w.AddResource(0x300u, RAWDATA_TYPE);
        }
        const std::u16string path = env.Save("rawdata.iff", w.WriteStatic());
        ZQSTATICCONTEXT context;
        const int32_t loaded =
            Resource_LoadContext(&env.global, &context, kPackage, path.c_str(), 0, nullptr, nullptr, nullptr, 0, u"test", 1);
        EXPECT_EQ(loaded, c.loads) << c.what;
        if (!loaded) continue;
        const auto* raw = static_cast<const RAWDATA_RECORD*>(
            Resource_Query(&env.global, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, kPackage, 0x300u, RAWDATA_TYPE, nullptr, 0}));
        ASSERT_NE(raw, nullptr) << c.what;
        if (c.location == 0xFFFFFFFFu) {
            EXPECT_EQ(raw->data, nullptr) << "none stays none";
        } else {
            // The payload follows the 8-byte record directly, so the pointer must land 8 bytes
            // after the record's start.
            ASSERT_EQ(raw->data, reinterpret_cast<const uint8_t*>(raw) + 8);
            EXPECT_EQ(std::memcmp(raw->data, bytes.data(), bytes.size()), 0);
        }
        // Each round loads under the same package id, so a context that loaded is unloaded before
        // the next round.
        EXPECT_EQ(Resource_UnloadRootContext(&env.global, kPackage), 1);
    }
    // The handler outlives this test's local env, so it must leave that list before env goes away.
    ResourceHandler_Unlink(RawData_GetHandler());
}

TEST(RawData, TheHandlerGoesLastIntoTheEnginesListOnceAndComesOutAgain)
{
    ZQRESOURCEHANDLER* head = &Resource_GetGlobal()->handlers;
    EXPECT_EQ(RawData_RegisterHandler(), 1);
    // Registering again also reports 1 but adds no second entry: the single unregister below
    // leaves nothing to find.
    EXPECT_EQ(RawData_RegisterHandler(), 1);
    EXPECT_EQ(ResourceHandler_Find(head, RAWDATA_TYPE), RawData_GetHandler());
    EXPECT_EQ(head->previous, RawData_GetHandler()) << "at the end of the list";
    EXPECT_EQ(RawData_UnregisterHandler(), 1);
    EXPECT_EQ(ResourceHandler_Find(head, RAWDATA_TYPE), nullptr);
}

}  // namespace
