// A placeholder mesh being built from coloured quads on bones (both windings, one subset a quad),
// for the writers of the game's simple models. Header only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/hash.h"
#include "gfx/elemformat.h"
#include "tools/scene/scene.h"

struct MESH_VERTEX {
    float x, y, z, weight;
    uint8_t bones[4];
    uint32_t colour;
};
static_assert(sizeof(MESH_VERTEX) == 24);

// A mesh being built: quads (both windings) on bones, one subset per quad.
struct MESH_BUILDER {
    SCENE_MESH mesh;
    std::vector<MESH_VERTEX> vertices;

    MESH_BUILDER(const std::u16string& name, const std::vector<VECTOR4>& bindPositions, const std::vector<int16_t>& parents,
                 const std::vector<VECTOR4>& offsets)
    {
        mesh.name = name;
        mesh.radius = 250.0f;
        for (size_t b = 0; b < bindPositions.size(); ++b) {
            SCENE_BONE bone;
            bone.name = name + u"_bone" + std::u16string(1, static_cast<char16_t>(u'0' + b));
            bone.bindPosition = bindPositions[b];
            bone.parent = parents[b];
            bone.offset[0] = offsets[b].x;
            bone.offset[1] = offsets[b].y;
            bone.offset[2] = offsets[b].z;
            mesh.bones.push_back(bone);
        }
        mesh.elements = {{USAGE_POSITION, 0, 2, 0, 0},
                         {Hash_Narrow("BLENDWEIGHT"), 0, 0, 0, 12},
                         {Hash_Narrow("BLENDINDICES"), 0, 5, 0, 16},
                         {USAGE_COLOR, 0, 4, 0, 20}};
    }
    // Corners a, b, c, d in order round the quad.
    void Quad(const VECTOR4& a, const VECTOR4& b, const VECTOR4& c, const VECTOR4& d, uint8_t bone, uint32_t colour,
              uint16_t material)
    {
        SCENE_SUBSET sub;
        sub.startIndex = static_cast<uint32_t>(mesh.indices.size());
        sub.baseVertex = static_cast<int32_t>(vertices.size());
        sub.vertexCount = 4;
        sub.primitiveCount = 4;
        sub.material = material;
        for (const VECTOR4* p : {&a, &b, &c, &d}) vertices.push_back(MESH_VERTEX{p->x, p->y, p->z, 1.0f, {bone, 0, 0, 0}, colour});
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u, 0u, 2u, 1u, 0u, 3u, 2u}) mesh.indices.push_back(k);
        mesh.subsets.push_back(sub);
    }
    // Quads of one winding in one subset, four corners each in order round the quad, each corner
    // with its own colour: a closed surface (a ball) drawn in one call, not a call a quad.
    void Surface(const std::vector<MESH_VERTEX>& corners, uint16_t material)
    {
        SCENE_SUBSET sub;
        sub.startIndex = static_cast<uint32_t>(mesh.indices.size());
        sub.baseVertex = static_cast<int32_t>(vertices.size());
        sub.vertexCount = static_cast<uint32_t>(corners.size());
        sub.primitiveCount = static_cast<uint32_t>(corners.size() / 4 * 2);
        sub.material = material;
        vertices.insert(vertices.end(), corners.begin(), corners.end());
        for (uint32_t q = 0; q + 4 <= corners.size(); q += 4)
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(q + k);
        mesh.subsets.push_back(sub);
    }
    // An upright quad facing z: x0..x1 by y0..y1 at depth z.
    void Upright(float x0, float y0, float x1, float y1, float z, uint8_t bone, uint32_t colour, uint16_t material)
    {
        Quad({x0, y0, z, 1}, {x1, y0, z, 1}, {x1, y1, z, 1}, {x0, y1, z, 1}, bone, colour, material);
    }
    // A flat quad at height y: x0..x1 by z0..z1.
    void Flat(float x0, float z0, float x1, float z1, float y, uint8_t bone, uint32_t colour, uint16_t material)
    {
        Quad({x0, y, z0, 1}, {x1, y, z0, 1}, {x1, y, z1, 1}, {x0, y, z1, 1}, bone, colour, material);
    }
    SCENE_MESH Finish()
    {
        SCENE_STREAM stream;
        stream.stride = sizeof(MESH_VERTEX);
        const uint8_t* p = reinterpret_cast<const uint8_t*>(vertices.data());
        stream.data.assign(p, p + vertices.size() * sizeof(MESH_VERTEX));
        mesh.streams = {stream};
        return mesh;
    }
};
