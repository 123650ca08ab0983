/*
 * Builds axis-aligned boxes as collision elements and serialises lists of them into a block of
 * counts and self-relative offsets. A box carries its triangles, edges, corners and floor outline
 * ready made, so the writer just lays out and copies arrays. Writing takes two passes: the first
 * assigns each array its position and finds the total size, the second fills the zeroed buffer,
 * and both must visit the arrays in the same order. The arena functions describe fixed boxes and
 * add them to an archive as two named resources in one shared block.
 */
#include "tools/collision/volumewriter.h"

#include <cmath>
#include <cstring>

namespace {

VECTOR4 Point(float x, float y, float z) { return {x, y, z, 1.0f}; }
VECTOR4 Dir(float x, float y, float z) { return {x, y, z, 0.0f}; }

// Two triangles of the face at corner c spanned by u and v, u x v pointing out.
void AddFace(VOLUME_WRITER_ELEMENT* e, const VECTOR4& c, const VECTOR4& u, const VECTOR4& v, const VECTOR4& normal)
{
    e->triangles.push_back({c, u, v, normal});
    // The second triangle starts at the opposite corner with both edges reversed. The two sign
    // changes cancel in the cross product, so it faces the same way as the first.
    const VECTOR4 far = Point(c.x + u.x + v.x, c.y + u.y + v.y, c.z + u.z + v.z);
    e->triangles.push_back({far, Dir(-u.x, -u.y, -u.z), Dir(-v.x, -v.y, -v.z), normal});
}

void Put(std::vector<uint8_t>* out, uint32_t at, const void* data, uint32_t size)
{
    std::memcpy(out->data() + at, data, size);
}

// The stored offset of an array at `target` for the field at `field`: counted from the field, plus 1.
int32_t Offset(uint32_t field, uint32_t target)
{
    // The 1 keeps a real offset distinct from 0, which is written for an empty array. Field 4 with
    // its target at 16 stores 13.
    return static_cast<int32_t>(target) - static_cast<int32_t>(field) + 1;
}

}  // namespace

// Expects lo to be no greater than hi on each axis. The face normals are fixed constants, and a
// negative extent would turn the triangles against them.
VOLUME_WRITER_ELEMENT VolumeWriter_Box(int32_t type, const VECTOR4& lo, const VECTOR4& hi)
{
    VOLUME_WRITER_ELEMENT e;
    e.type = type;
    e.meshMin = Point(lo.x, lo.y, lo.z);
    e.meshMax = Point(hi.x, hi.y, hi.z);
    // The outline is the box seen from above, so its bounds and points are put at height 0
    // whatever lo.y is.
    e.outlineMin = Point(lo.x, 0.0f, lo.z);
    e.outlineMax = Point(hi.x, 0.0f, hi.z);
    const float sx = hi.x - lo.x, sy = hi.y - lo.y, sz = hi.z - lo.z;
    AddFace(&e, Point(hi.x, lo.y, lo.z), Dir(0, sy, 0), Dir(0, 0, sz), Dir(1, 0, 0));
    AddFace(&e, Point(lo.x, lo.y, lo.z), Dir(0, 0, sz), Dir(0, sy, 0), Dir(-1, 0, 0));
    AddFace(&e, Point(lo.x, hi.y, lo.z), Dir(0, 0, sz), Dir(sx, 0, 0), Dir(0, 1, 0));
    AddFace(&e, Point(lo.x, lo.y, lo.z), Dir(sx, 0, 0), Dir(0, 0, sz), Dir(0, -1, 0));
    AddFace(&e, Point(lo.x, lo.y, hi.z), Dir(sx, 0, 0), Dir(0, sy, 0), Dir(0, 0, 1));
    AddFace(&e, Point(lo.x, lo.y, lo.z), Dir(0, sy, 0), Dir(sx, 0, 0), Dir(0, 0, -1));
    // Bits 0, 1 and 2 of k choose the high side in x, y and z, so corner 5 is (hi.x, lo.y, hi.z).
    for (int32_t k = 0; k < 8; ++k)
        e.vertices.push_back(Point((k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z));
    // Each corner to its neighbours along +x, +y and +z.
    for (int32_t k = 0; k < 8; ++k) {
        // An edge is added just from its low end, which gives each of the 12 edges once. Corner 5
        // adds a single edge, along y.
        const VECTOR4& c = e.vertices[static_cast<size_t>(k)];
        if ((k & 1) == 0) e.edges.push_back({c, Dir(sx, 0, 0)});
        if ((k & 2) == 0) e.edges.push_back({c, Dir(0, sy, 0)});
        if ((k & 4) == 0) e.edges.push_back({c, Dir(0, 0, sz)});
    }
    // Ordered so that (-dz, dx) of each edge points out.
    e.outline = {{Point(lo.x, 0, lo.z), Dir(-1, 0, 0)},
                 {Point(lo.x, 0, hi.z), Dir(0, 0, 1)},
                 {Point(hi.x, 0, hi.z), Dir(1, 0, 0)},
                 {Point(hi.x, 0, lo.z), Dir(0, 0, -1)}};
    return e;
}

std::vector<uint8_t> VolumeWriter_Write(const std::vector<VOLUME_WRITER_ELEMENT>& elements)
{
    const uint32_t elementsAt = 16;
    uint32_t size = elementsAt + static_cast<uint32_t>(elements.size() * sizeof(VOLUME_ELEMENT));
    // Four entries an element, so array k of element i is at i * 4 + k. An empty array gets a
    // position too, equal to that of the next one.
    std::vector<uint32_t> arrays;  // per element: triangles, edges, vertices, outline
    for (const VOLUME_WRITER_ELEMENT& e : elements) {
        arrays.push_back(size);
        size += static_cast<uint32_t>(e.triangles.size() * sizeof(VOLUME_TRIANGLE));
        arrays.push_back(size);
        size += static_cast<uint32_t>(e.edges.size() * sizeof(VOLUME_EDGE));
        arrays.push_back(size);
        size += static_cast<uint32_t>(e.vertices.size() * sizeof(VECTOR4));
        arrays.push_back(size);
        size += static_cast<uint32_t>(e.outline.size() * sizeof(VOLUME_OUTLINE_POINT));
    }
    std::vector<uint8_t> out(size, 0);
    const int32_t count = static_cast<int32_t>(elements.size());
    const int32_t array = count > 0 ? Offset(4, elementsAt) : 0;
    Put(&out, 0, &count, 4);
    Put(&out, 4, &array, 4);
    for (size_t i = 0; i < elements.size(); ++i) {
        const VOLUME_WRITER_ELEMENT& e = elements[i];
        const uint32_t at = elementsAt + static_cast<uint32_t>(i * sizeof(VOLUME_ELEMENT));
        Put(&out, at + offsetof(VOLUME_ELEMENT, type), &e.type, 4);
        Put(&out, at + offsetof(VOLUME_ELEMENT, meshMin), &e.meshMin, 16);
        Put(&out, at + offsetof(VOLUME_ELEMENT, meshMax), &e.meshMax, 16);
        Put(&out, at + offsetof(VOLUME_ELEMENT, outlineMin), &e.outlineMin, 16);
        Put(&out, at + offsetof(VOLUME_ELEMENT, outlineMax), &e.outlineMax, 16);
        // Listed in the order in which the first pass reserved space; swapping two rows would
        // write data into another array's place.
        struct {
            uint32_t countField, offsetField;
            int32_t count;
            const void* data;
            uint32_t bytes;
        } const parts[4] = {
            {offsetof(VOLUME_ELEMENT, triangleCount), offsetof(VOLUME_ELEMENT, triangles),
             static_cast<int32_t>(e.triangles.size()), e.triangles.data(),
             static_cast<uint32_t>(e.triangles.size() * sizeof(VOLUME_TRIANGLE))},
            {offsetof(VOLUME_ELEMENT, edgeCount), offsetof(VOLUME_ELEMENT, edges), static_cast<int32_t>(e.edges.size()),
             e.edges.data(), static_cast<uint32_t>(e.edges.size() * sizeof(VOLUME_EDGE))},
            {offsetof(VOLUME_ELEMENT, vertexCount), offsetof(VOLUME_ELEMENT, vertices),
             static_cast<int32_t>(e.vertices.size()), e.vertices.data(),
             static_cast<uint32_t>(e.vertices.size() * sizeof(VECTOR4))},
            {offsetof(VOLUME_ELEMENT, outlineCount), offsetof(VOLUME_ELEMENT, outline),
             static_cast<int32_t>(e.outline.size()), e.outline.data(),
             static_cast<uint32_t>(e.outline.size() * sizeof(VOLUME_OUTLINE_POINT))},
        };
        for (size_t k = 0; k < 4; ++k) {
            const uint32_t target = arrays[i * 4 + k];
            // Counted from the offset field's own position in the block and not from the start of
            // the element.
            const int32_t offset = parts[k].count > 0 ? Offset(at + parts[k].offsetField, target) : 0;
            Put(&out, at + parts[k].countField, &parts[k].count, 4);
            Put(&out, at + parts[k].offsetField, &offset, 4);
            // Skips empty arrays, whose data pointer may be null and must not be handed to memcpy.
            if (parts[k].bytes > 0) Put(&out, target, parts[k].data, parts[k].bytes);
        }
    }
    return out;
}

uint32_t VolumeWriter_AddToArchive(ARCHIVE_WRITER* writer, uint32_t block, NAME_HASH name,
                                   const std::vector<VOLUME_WRITER_ELEMENT>& elements)
{
    const uint32_t r = writer->AddResource(name, VOLUME_RESOURCE_TYPE);
    writer->SetData(r, block, VolumeWriter_Write(elements));
    return r;
}

std::vector<VOLUME_WRITER_ELEMENT> VolumeWriter_ArenaStanchions()
{
    std::vector<VOLUME_WRITER_ELEMENT> out;
    const float w = VOLUME_WRITER_STANCHION_HALF_WIDTH;
    for (float side : {1.0f, -1.0f}) {
        // On the negative side the far value is the smaller one, so fmin and fmax put the bounds
        // back in the order VolumeWriter_Box expects.
        const float a = side * VOLUME_WRITER_STANCHION_NEAR_Z, b = side * VOLUME_WRITER_STANCHION_FAR_Z;
        out.push_back(VolumeWriter_Box(3, Point(-w, 0.0f, std::fmin(a, b)), Point(w, 304.8f, std::fmax(a, b))));
    }
    return out;
}

std::vector<VOLUME_WRITER_ELEMENT> VolumeWriter_ArenaTable()
{
    return {VolumeWriter_Box(2, Point(-1005.84f, 0.0f, -304.8f), Point(-944.88f, 76.2f, 304.8f))};
}

void VolumeWriter_AddArenaVolumes(ARCHIVE_WRITER* writer)
{
    // The block has to exist before the two calls below, which store their data in it by this
    // index.
    const uint32_t block = writer->AddBlock(RESOURCE_CLASS_DRAM, VOLUME_BLOCK_CLASS, 16);
    VolumeWriter_AddToArchive(writer, block, VOLUME_STATIC_NAME_0, VolumeWriter_ArenaStanchions());
    VolumeWriter_AddToArchive(writer, block, VOLUME_STATIC_NAME_1, VolumeWriter_ArenaTable());
}
