/*
 * Lays out a crowd placement as one relocatable byte buffer and adds it to an archive.
 * CrowdWriter_Write starts from a 32-byte zeroed header, appends the data behind it and patches
 * the references as target offsets become known. Positions are kept as offsets, since appending
 * can move the buffer.
 */
#include "tools/content/crowdwriter.h"

#include <cstring>

namespace {

void Put32(std::vector<uint8_t>* out, uint32_t at, uint32_t value) { std::memcpy(out->data() + at, &value, 4); }
// Stores the distance from the field plus 1: field 4 pointing at 32 holds 29. Targets lie after
// their fields here, so a stored 0 is left to mean no data.
void PutReference(std::vector<uint8_t>* out, uint32_t field, uint32_t target) { Put32(out, field, target - field + 1); }

// Returns the offset at which the items begin, ready to be a reference's target. Items are copied
// as raw bytes, so their memory layout is the file layout.
template <typename T>
uint32_t Append(std::vector<uint8_t>* out, const T* items, size_t count)
{
    const uint32_t at = static_cast<uint32_t>(out->size());
    const uint8_t* p = reinterpret_cast<const uint8_t*>(items);
    out->insert(out->end(), p, p + sizeof(T) * count);
    return at;
}

}  // namespace

CROWD_SEAT_QUAD CrowdWriter_Quad(float x0, float y, float z)
{
    CROWD_SEAT_QUAD q;
    const float xs[4] = {x0, x0 + 50, x0 + 50, x0}, us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
    for (int32_t i = 0; i < 4; ++i) q.corners[i] = CROWD_CORNER{xs[i], y, z, 0xFF808080u, us[i], vs[i]};
    return q;
}

CROWD_SPECTATOR CrowdWriter_Spectator(float x, float y, float z)
{
    CROWD_SPECTATOR s;
    // Zeroes the members not given a value below.
    std::memset(&s, 0, sizeof s);
    s.position[0] = x;
    s.position[1] = y;
    s.position[2] = z;
    s.data[0] = 1.0f;
    s.fade = 1.0f;
    return s;
}

std::vector<uint8_t> CrowdWriter_Write(const CROWD_WRITER_PLACEMENT& placement)
{
    std::vector<uint8_t> out(32, 0);
    const int32_t quads = static_cast<int32_t>(placement.quads.size());
    const int32_t groups = static_cast<int32_t>(placement.groups.size());
    std::memcpy(out.data(), &quads, 4);
    std::memcpy(out.data() + 8, &groups, 4);
    std::memcpy(out.data() + 16, &placement.kindSpacing, 4);
    std::memcpy(out.data() + 20, &placement.baseHeight, 4);
    if (quads > 0) PutReference(&out, 4, Append(&out, placement.quads.data(), placement.quads.size()));
    if (groups > 0) {
        const uint32_t table = static_cast<uint32_t>(out.size());
        // The whole table is reserved before any spectators, so its 8-byte entries stay
        // contiguous. With three groups and no quads it spans 32 to 56, and the first spectators
        // start at 56.
        out.resize(out.size() + 8u * static_cast<uint32_t>(groups), 0);
        PutReference(&out, 12, table);
        for (int32_t g = 0; g < groups; ++g) {
            const std::vector<CROWD_SPECTATOR>& members = placement.groups[static_cast<size_t>(g)];
            const uint32_t field = table + 8u * static_cast<uint32_t>(g);
            Put32(&out, field, static_cast<uint32_t>(members.size()));
            // An empty group keeps a count and reference of 0.
            if (!members.empty()) PutReference(&out, field + 4, Append(&out, members.data(), members.size()));
        }
    }
    return out;
}

uint32_t CrowdWriter_AddToArchive(ARCHIVE_WRITER* writer, uint32_t block, NAME_HASH name,
                                  const CROWD_WRITER_PLACEMENT& placement)
{
    const uint32_t r = writer->AddResource(name, CROWD_PLACEMENT_RESOURCE_TYPE);
    writer->SetData(r, block, CrowdWriter_Write(placement));
    return r;
}
