/*
 * Collects tables, strings and references in memory, then turns them into one image. Write first
 * assigns every offset, then copies the bytes and patches references last, so a reference may be
 * registered before its target exists. Write changes nothing in the writer and can be called again
 * after further edits. The two free functions at the end wrap a finished image for storage.
 */
#include "tools/roster/rosterwriter.h"

#include <cstring>

#include "tools/archive/archive.h"

// Zeroes the whole table even when it is only resized, so earlier contents are lost and pointers
// from Record may dangle. A negative count is kept as given and written to the image, with no
// bytes behind it.
uint8_t* ROSTER_WRITER::SetCount(uint32_t table, int32_t count)
{
    TABLE& t = m_tables[table];
    t.count = count;
    t.bytes.assign(count > 0 ? static_cast<size_t>(count) * Roster_GetTableStride(table) : 0u, 0);
    return t.bytes.empty() ? nullptr : t.bytes.data();
}

uint8_t* ROSTER_WRITER::Record(uint32_t table, int32_t index)
{
    return m_tables[table].bytes.data() + static_cast<size_t>(index) * Roster_GetTableStride(table);
}

// The id is the string's position in m_strings; equal texts are not merged and get separate ids
// and copies.
uint32_t ROSTER_WRITER::AddString(const std::u16string& text, bool inStringArea)
{
    m_strings.push_back({text, inStringArea});
    return static_cast<uint32_t>(m_strings.size() - 1);
}

void ROSTER_WRITER::SetStringArea(uint32_t capacityChars)
{
    m_hasArea = true;
    m_areaChars = capacityChars;
}

void ROSTER_WRITER::RefRecord(uint32_t table, int32_t index, uint32_t field, uint32_t targetTable, int32_t targetIndex)
{
    m_refs.push_back({table, index, field, TO_RECORD, targetTable, targetIndex, 0});
}

void ROSTER_WRITER::RefString(uint32_t table, int32_t index, uint32_t field, uint32_t stringId)
{
    m_refs.push_back({table, index, field, TO_STRING, 0, 0, stringId});
}

void ROSTER_WRITER::RefOffset(uint32_t table, int32_t index, uint32_t field, uint32_t imageOffset)
{
    m_refs.push_back({table, index, field, TO_OFFSET, 0, 0, imageOffset});
}

// Stores the distance plus one: field 204 and target 300 give 97. A target before its field wraps
// modulo 2^32, so field 300 and target 204 give 0xFFFFFFA1.
uint32_t RosterWriter_Encode(uint32_t field, uint32_t target)
{
    return target - field + 1u;
}

std::vector<uint8_t> ROSTER_WRITER::Write(ROSTER_LAYOUT* layoutOut) const
{
    ROSTER_LAYOUT layout;
    layout.stringOffset.assign(m_strings.size(), 0);
    uint32_t at = ROSTER_HEADER_SIZE;
    for (uint32_t k = 0; k < ROSTER_TABLE_COUNT; ++k) {
        if (m_tables[k].count < 1) continue;
        // Rounds up to a multiple of 4, so 213 becomes 216; skipped empty tables keep offset 0.
        at = (at + 3u) & ~3u;
        layout.tableOffset[k] = at;
        at += static_cast<uint32_t>(m_tables[k].bytes.size());
    }
    at = (at + 3u) & ~3u;
    for (size_t i = 0; i < m_strings.size(); ++i) {
        if (m_strings[i].inArea) continue;
        layout.stringOffset[i] = at;
        // The extra character is the terminator, so "East" takes 10 bytes; its zero comes from the
        // zero-filled image.
        at += static_cast<uint32_t>(m_strings[i].text.size() + 1) * 2u;
    }
    at = (at + 3u) & ~3u;
    if (m_hasArea) {
        layout.stringAreaStart = at;
        uint32_t used = 0;
        for (size_t i = 0; i < m_strings.size(); ++i) {
            if (!m_strings[i].inArea) continue;
            layout.stringOffset[i] = at + used;
            used += static_cast<uint32_t>(m_strings[i].text.size() + 1) * 2u;
        }
        layout.stringAreaNext = at + used;
        uint32_t room = m_areaChars * 2u;
        // Strings that outgrow the requested room extend the area: 10 characters of room but 26
        // bytes used end it at 26, not 20.
        layout.stringAreaEnd = at + (room > used ? room : used);
        at = layout.stringAreaEnd;
    }
    layout.size = at;

    std::vector<uint8_t> image(at, 0);
    auto put = [&image](uint32_t offset, uint32_t value) { std::memcpy(image.data() + offset, &value, 4); };
    for (uint32_t k = 0; k < ROSTER_TABLE_COUNT; ++k) {
        // Descriptor k is a count at 8k and a reference at 8k + 4. An empty table still gets its
        // count, while its reference stays 0.
        put(8u * k, static_cast<uint32_t>(m_tables[k].count));
        if (m_tables[k].count < 1) continue;
        std::memcpy(image.data() + layout.tableOffset[k], m_tables[k].bytes.data(), m_tables[k].bytes.size());
        put(8u * k + 4u, RosterWriter_Encode(8u * k + 4u, layout.tableOffset[k]));
    }
    for (size_t i = 0; i < m_strings.size(); ++i) {
        const std::u16string& s = m_strings[i].text;
        std::memcpy(image.data() + layout.stringOffset[i], s.data(), s.size() * 2u);
    }
    if (m_hasArea) {
        put(200, RosterWriter_Encode(200, layout.stringAreaNext));
        put(204, RosterWriter_Encode(204, layout.stringAreaStart));
        put(208, RosterWriter_Encode(208, layout.stringAreaEnd));
    }
    // Must follow the table copy, which would otherwise overwrite the patched fields with the
    // records' own bytes.
    for (const REF& r : m_refs) {
        uint32_t field = layout.Field(r.table, r.index, r.field);
        uint32_t target = 0;
        switch (r.kind) {
        case TO_RECORD: target = layout.Field(r.targetTable, r.targetIndex, 0); break;
        case TO_STRING: target = layout.stringOffset[r.value]; break;
        default: target = r.value; break;
        }
        put(field, RosterWriter_Encode(field, target));
    }
    if (layoutOut != nullptr) *layoutOut = layout;
    return image;
}

std::vector<uint8_t> RosterWriter_WriteArchive(const std::vector<uint8_t>& image, uint32_t method, NAME_HASH resourceName)
{
    ARCHIVE_WRITER archive;
    uint32_t block = archive.AddBlock(RESOURCE_CLASS_DRAM, ROSTER_DATA_BLOCK, 16, method);
    uint32_t resource = archive.AddResource(resourceName, ROSTER_DATA_TYPE);
    archive.SetData(resource, block, image);
    return archive.WriteStatic();
}

// The size word does not count itself: a 100-byte image gives 104 bytes starting with 100, and an
// empty one gives four zero bytes.
std::vector<uint8_t> RosterWriter_WriteSnapshot(const std::vector<uint8_t>& image)
{
    std::vector<uint8_t> out(image.size() + 4);
    uint32_t size = static_cast<uint32_t>(image.size());
    std::memcpy(out.data(), &size, 4);
    if (!image.empty()) std::memcpy(out.data() + 4, image.data(), image.size());
    return out;
}
