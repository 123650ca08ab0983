// Clip bytes from the clip writer in 16-byte aligned memory, checked and fixed up as a load
// would, and a small resource directory over several of them, for calling the handlers directly.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "common/code/animation/anmclip.h"
#include "tools/anim/clipwriter.h"

struct alignas(16) CLIP_CHUNK {
    uint8_t b[16];
};

class CLIP_MEMORY {
public:
    explicit CLIP_MEMORY(const std::vector<uint8_t>& bytes) : m_chunks((bytes.size() + 15) / 16 + 1), m_size(bytes.size())
    {
        std::memcpy(Data(), bytes.data(), bytes.size());
    }
    uint8_t* Data() { return m_chunks.data()->b; }
    uint32_t Size() const { return static_cast<uint32_t>(m_size); }
    ANM_CLIP* Clip() { return reinterpret_cast<ANM_CLIP*>(Data()); }
    ANM_CLIP_SET* Set() { return reinterpret_cast<ANM_CLIP_SET*>(Data()); }
    // Checked and fixed up: the clip is ready to sample.
    ANM_CLIP* Loaded()
    {
        const char* error = nullptr;
        EXPECT_TRUE(Anm_CheckClip(Data(), Size(), false, &error)) << (error != nullptr ? error : "");
        Anm_FixUpClip(Clip());
        return Clip();
    }

private:
    std::vector<CLIP_CHUNK> m_chunks;
    size_t m_size;
};

// A two-frame still clip carrying the given tokens, for the token handlers.
inline CLIP_WRITER_CLIP ClipFixture_TokenClip(std::vector<CLIP_WRITER_TOKEN> tokens, uint32_t flags = 0, uint32_t attribute = 0,
                                              float duration = 1.0f)
{
    CLIP_WRITER_CLIP c;
    c.frames = 2;
    c.duration = duration;
    c.flags = flags;
    c.attribute = attribute;
    CLIP_WRITER_ENTRY e;
    e.rotations = {{1.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
    c.entries = {e};
    c.root.resize(2);
    c.tokens = std::move(tokens);
    return c;
}

// A one-joint clip of one second at 30 fps whose root runs in a straight line from (0, y0, 0) to
// (x, y0 + y, z) cm and turns by `turn` ANGLE16 units over its 31 frames.
inline CLIP_WRITER_CLIP ClipFixture_OneSecond(float x = 0.0f, float y = 0.0f, float z = 0.0f, int32_t turn = 0,
                                              float y0 = 0.0f)
{
    CLIP_WRITER_CLIP c;
    c.rate = 30;
    c.frames = 31;
    c.duration = 1.0f;
    c.entries.resize(1);
    c.entries[0].rotations = {{1.0f, 0.0f, 0.0f, 0.0f}};
    c.entries[0].translations = {{0.0f, 0.0f, 0.0f}};
    for (uint32_t f = 0; f < c.frames; ++f) {
        const float k = static_cast<float>(f) / static_cast<float>(c.frames - 1);
        c.root.push_back({static_cast<int16_t>(std::lround(x * k * 8.0f)),
                          static_cast<int16_t>(std::lround((y0 + y * k) * 8.0f)),
                          static_cast<int16_t>(std::lround(z * k * 8.0f)),
                          static_cast<int16_t>(std::lround(static_cast<float>(turn) * k / 8.0f))});
    }
    return c;
}

// One DRAM block holding several resources' bytes back to back (16-byte aligned each), and a
// directory whose records name them, in insertion order.
class CLIP_DIRECTORY {
public:
    void Add(uint32_t name, uint32_t type, const std::vector<uint8_t>& bytes)
    {
        const uint32_t at = static_cast<uint32_t>((m_bytes.size() + 15) / 16 * 16);
        m_bytes.resize(at + bytes.size());
        std::memcpy(m_bytes.data() + at, bytes.data(), bytes.size());
        m_items.push_back(ITEM{name, type, at});
    }
    // Builds the block and directory; call once after every Add.
    void Build()
    {
        m_memory.reset(new CLIP_MEMORY(m_bytes));
        m_block = RESOURCE_BLOCK_ENTRY{RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16, static_cast<uint32_t>(m_bytes.size()),
                                       0, 0, static_cast<uint32_t>(m_bytes.size()), m_memory->Data()};
        m_records.assign(m_items.size() * 4, 0);
        m_pointers.clear();
        for (size_t i = 0; i < m_items.size(); ++i) {
            uint32_t* r = &m_records[i * 4];
            r[0] = m_items[i].name;
            r[1] = m_items[i].type;
            r[2] = 1;
            r[3] = m_items[i].offset;
        }
        for (size_t i = 0; i < m_items.size(); ++i)
            m_pointers.push_back(reinterpret_cast<RESOURCE_RECORD*>(&m_records[i * 4]));
        m_directory = RESOURCE_DIRECTORY{RESOURCE_ARCHIVE_MAGIC, 0, 0, 1, 1, &m_block,
                                         static_cast<uint32_t>(m_pointers.size()), m_pointers.data()};
    }
    RESOURCE_DIRECTORY* Directory() { return &m_directory; }
    RESOURCE_RECORD* Record(size_t i) { return m_pointers[i]; }
    uint8_t* At(size_t i) { return m_memory->Data() + m_items[i].offset; }
    std::vector<uint8_t> Bytes() const
    {
        return std::vector<uint8_t>(m_memory->Data(), m_memory->Data() + m_bytes.size());
    }
    int32_t Load(size_t i)
    {
        RESOURCE_RECORD* r = Record(i);
        return r->type == ANM_TYPE_SINGLE_ACTOR ? Anm_LoadSingleActorResource(nullptr, r, &m_directory)
                                                 : Anm_LoadMultipleActorResource(nullptr, r, &m_directory);
    }

private:
    struct ITEM {
        uint32_t name, type, offset;
    };
    std::vector<uint8_t> m_bytes;
    std::vector<ITEM> m_items;
    std::unique_ptr<CLIP_MEMORY> m_memory;
    RESOURCE_BLOCK_ENTRY m_block{};
    std::vector<uint32_t> m_records;
    std::vector<RESOURCE_RECORD*> m_pointers;
    RESOURCE_DIRECTORY m_directory{};
};

// A small clip with every part: two entries (rotation and translation on entry 0, rotation on
// entry 1), three frames, a root track, tokens with a payload, packed joints, two shape curves.
inline CLIP_WRITER_CLIP Clip_Sample()
{
    CLIP_WRITER_CLIP c;
    c.rate = 30;
    c.frames = 3;
    c.duration = 2.0f / 30.0f;
    c.entries.resize(2);
    c.entries[0].rotations = {{1.0f, 0.0f, 0.0f, 0.0f}, {0.9f, 0.1f, 0.3f, 0.2f}, {0.8f, 0.2f, 0.5f, 0.2f}};
    c.entries[0].translations = {{1.0f, 2.0f, 3.0f}, {2.0f, 3.0f, 4.0f}, {3.0f, 4.0f, 5.0f}};
    c.entries[1].rotations = {{0.5f, 0.5f, 0.5f, 0.5f}};
    c.root = {{8, 16, 0, 100}, {16, 32, 8, 101}, {24, 40, 16, 102}};
    c.tokens = {{20, 0.0f, {7, 8}}, {3, 0.03f, {}}, {21, c.duration, {9}}};
    c.packed = {{{{1.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}, {{0.0f, 1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}}}};
    c.shapes = {{{3, 0}, {5, 20}}, {{1, 0}, {1, 20}}};
    return c;
}
