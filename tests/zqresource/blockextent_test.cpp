// A record's extent in a block: the bytes up to the next record's data there or the block's end,
// the same with the directory's extent index as by the walk over every record.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "zqresource/resource.h"

namespace {

constexpr uint32_t kBlocks = 2;
constexpr uint32_t kBlockSize = 4096;

// A resolved directory in memory: records with offsets in two blocks, some with no data in one,
// some with one block only, shared and out-of-block offsets among them.
struct TEST_DIRECTORY {
    explicit TEST_DIRECTORY(uint32_t records)
    {
        for (uint32_t b = 0; b < kBlocks; ++b) {
            RESOURCE_BLOCK_ENTRY e{};
            e.blockClass = b == 0 ? RESOURCE_CLASS_DRAM : RESOURCE_CLASS_SRAM;
            e.size = kBlockSize;
            e.address = memory[b];
            blocks.push_back(e);
        }
        storage.resize(records * (sizeof(RESOURCE_RECORD) + kBlocks * 4) / 4);
        uint8_t* at = reinterpret_cast<uint8_t*>(storage.data());
        uint32_t seed = 12345;
        for (uint32_t r = 0; r < records; ++r) {
            RESOURCE_RECORD* rec = reinterpret_cast<RESOURCE_RECORD*>(at);
            rec->name = r;
            rec->type = 1;
            rec->blockCount = r % 7 == 3 ? 1 : kBlocks;
            for (uint32_t b = 0; b < rec->blockCount; ++b) {
                seed = seed * 1103515245u + 12345u;
                const uint32_t pick = (seed >> 8) % 20;
                // Mostly in the block; some with no data, some past its end, some on a round
                // offset another record shares.
                Record_Offsets(rec)[b] = pick == 0   ? RESOURCE_NO_DATA
                                         : pick == 1 ? kBlockSize + (seed >> 20)
                                         : pick == 2 ? 1024u
                                                     : (seed >> 12) % kBlockSize;
            }
            records_.push_back(rec);
            at += sizeof(RESOURCE_RECORD) + kBlocks * 4;
        }
        dir.blockCount = kBlocks;
        dir.blocks = blocks.data();
        dir.resourceCount = records;
        dir.resources = records_.data();
    }
    std::vector<std::pair<uint32_t, intptr_t>> Extents()
    {
        std::vector<std::pair<uint32_t, intptr_t>> out;
        for (RESOURCE_RECORD* r : records_)
            for (NAME_HASH c : {RESOURCE_CLASS_DRAM, RESOURCE_CLASS_SRAM}) {
                uint8_t* at = nullptr;
                const uint32_t n = Resource_FindBlockExtent(&dir, r, c, &at);
                out.emplace_back(n, reinterpret_cast<intptr_t>(at));
            }
        return out;
    }

    uint8_t memory[kBlocks][kBlockSize] = {};
    std::vector<RESOURCE_BLOCK_ENTRY> blocks;
    std::vector<uint32_t> storage;
    std::vector<RESOURCE_RECORD*> records_;
    RESOURCE_DIRECTORY dir{};
};

TEST(BlockExtent, TheIndexGivesEveryRecordTheExtentTheWalkGives)
{
    for (uint32_t records : {10u, 64u, 500u}) {
        TEST_DIRECTORY d(records);
        const auto walked = d.Extents();
        {
            const RESOURCE_EXTENT_SCOPE scope(&d.dir);
            EXPECT_EQ(d.Extents(), walked) << records << " records";
            // Another directory asked for inside the scope is walked.
            TEST_DIRECTORY other(100);
            const auto otherWalked = other.Extents();
            const RESOURCE_EXTENT_SCOPE inner(&other.dir);
            EXPECT_EQ(other.Extents(), otherWalked);
        }
        EXPECT_EQ(d.Extents(), walked) << "after the scope";
    }
}

TEST(BlockExtent, ARecordAtTheLastOffsetReachesTheBlockEndAndOnePastItHasNone)
{
    TEST_DIRECTORY d(80);
    RESOURCE_RECORD* last = d.records_[5];
    RESOURCE_RECORD* past = d.records_[6];
    Record_Offsets(last)[0] = kBlockSize - 16;
    Record_Offsets(past)[0] = kBlockSize;
    for (RESOURCE_RECORD* r : d.records_)
        if (r != last && r != past && Record_Offsets(r)[0] > kBlockSize - 16 && Record_Offsets(r)[0] != RESOURCE_NO_DATA)
            Record_Offsets(r)[0] = 0;
    const RESOURCE_EXTENT_SCOPE scope(&d.dir);
    uint8_t* at = nullptr;
    EXPECT_EQ(Resource_FindBlockExtent(&d.dir, last, RESOURCE_CLASS_DRAM, &at), 16u);
    EXPECT_EQ(at, d.memory[0] + kBlockSize - 16);
    EXPECT_EQ(Resource_FindBlockExtent(&d.dir, past, RESOURCE_CLASS_DRAM, &at), 0u);
    EXPECT_EQ(at, nullptr);
}

}  // namespace
