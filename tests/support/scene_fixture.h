// A writer-made scene for the model tests and benchmarks: a quad of two triangles skinned to two
// bones (the lower edge on the root, the upper edge on its child one unit up), one material, one
// channel that moves the child bone along x by 2 units over the scene's second, and a
// rig-driver table. Header-only.
#pragma once

#include <cstring>

#include "core/hash.h"
#include "gfx/elemformat.h"
#include "tools/scene/scene.h"

// POSITION float3, BLENDWEIGHT float1, BLENDINDICES ubyte4, COLOR d3dcolor.
struct SKIN_VERTEX {
  float x, y, z;
  float weight;
  uint8_t bone[4];
  uint32_t colour;
};
static_assert(sizeof(SKIN_VERTEX) == 24);

// Copies a written scene into `storage` at a 16-aligned address, as an archive's block lies.
inline MODEL_INSTANCE* Scene_Place(std::vector<uint8_t>* storage, const std::vector<uint8_t>& bytes)
{
  storage->assign(bytes.size() + 16, 0);
  uint8_t* at = storage->data() + (16 - reinterpret_cast<uintptr_t>(storage->data()) % 16) % 16;
  std::memcpy(at, bytes.data(), bytes.size());
  return reinterpret_cast<MODEL_INSTANCE*>(at);
}


inline SCENE_MESH Scene_SkinnedGrid(const std::u16string& name, uint32_t columns, uint32_t rows, uint32_t bones)
{
  // A strip of quads up the y axis, each row of vertices on its own bone (bone b at y = b).
  SCENE_MESH m;
  m.name = name;
  m.radius = 2.0f + static_cast<float>(rows);
  for (uint32_t b = 0; b < bones; ++b) {
    SCENE_BONE bone;
    bone.name = u"bone" + std::u16string(1, static_cast<char16_t>(u'0' + b % 10));
    bone.parent = static_cast<int16_t>(b == 0 ? -1 : b - 1);
    bone.offset[1] = b == 0 ? 0.0f : 1.0f * static_cast<float>(rows) / static_cast<float>(bones);
    bone.bindPosition = VECTOR4{0, static_cast<float>(b) * static_cast<float>(rows) / static_cast<float>(bones), 0, 1};
    m.bones.push_back(bone);
  }
  m.elements = {{USAGE_POSITION, 0, 2, 0, 0},
                {Hash_Narrow("BLENDWEIGHT"), 0, 0, 0, 12},
                {Hash_Narrow("BLENDINDICES"), 0, 5, 0, 16},
                {USAGE_COLOR, 0, 4, 0, 20}};
  SCENE_STREAM s;
  s.stride = sizeof(SKIN_VERTEX);
  for (uint32_t r = 0; r <= rows; ++r) {
    for (uint32_t c = 0; c <= columns; ++c) {
      SKIN_VERTEX v{-1.0f + 2.0f * static_cast<float>(c) / static_cast<float>(columns), static_cast<float>(r), 0.0f,
                    1.0f, {static_cast<uint8_t>(r * bones / (rows + 1)), 0, 0, 0}, 0xFF00FF00u};
      const uint8_t* p = reinterpret_cast<const uint8_t*>(&v);
      s.data.insert(s.data.end(), p, p + sizeof v);
    }
  }
  m.streams.push_back(s);
  uint32_t stride = columns + 1;
  for (uint32_t r = 0; r < rows; ++r) {
    for (uint32_t c = 0; c < columns; ++c) {
      uint32_t a = r * stride + c, b = a + 1, d = a + stride, e = d + 1;
      m.indices.insert(m.indices.end(), {a, d, b, b, d, e});
    }
  }
  m.indexBits = m.indices.size() > 0xFFFF || (rows + 1) * stride > 0xFFFF ? 32 : 16;
  SCENE_SUBSET sub;
  sub.primitiveCount = rows * columns * 2;
  sub.vertexCount = (rows + 1) * stride;
  m.subsets.push_back(sub);
  return m;
}

inline SCENE_DESC Scene_TwoBoneQuad()
{
  SCENE_DESC d;
  d.name = u"quadscene";
  d.startTime = 0.0f;
  d.endTime = 1.0f;
  d.flags = 1;  // loops
  d.meshes.push_back(Scene_SkinnedGrid(u"quad", 1, 1, 2));
  SCENE_NODE_DESC n;
  n.name = u"body";
  n.meshName = u"quad";
  n.flags = 0x04;  // never culled
  SCENE_PROPERTY label;
  label.nameHash = Hash_Narrow("label");
  label.type = 3;
  label.text = u"skinned";
  n.properties.push_back(label);
  d.nodes.push_back(n);
  SCENE_MATERIAL material;  // a name alone: no effect, not in stored form, drawn by nothing
  material.nameHash = Hash_Narrow("skin");
  material.flags = 0;
  material.layerMask = 0;
  d.materials.push_back(material);
  SCENE_CHANNEL c;
  c.nameHash = Hash_Wide(u"quad");
  c.subId = 1;
  c.kind = 1;
  c.targetKind = 1;
  c.tracks.push_back(Scene_LinearTrack(0, {0.0f, 1.0f}, {0.0f, 2.0f}));
  c.tracks.push_back(Scene_ConstantTrack(8, 0.0f));
  d.channels.push_back(c);
  SCENE_CAMERA cam;
  cam.name = u"broadcast";
  float focal = 35.0f;
  std::memcpy(&cam.word60, &focal, 4);
  d.cameras.push_back(cam);
  SCENE_CAMERA light;
  light.name = u"sun";
  light.word60 = 1;
  d.lights.push_back(light);
  d.hasRig = true;
  d.rig.entries = {{Hash_Narrow("twist"), 0}};
  d.rig.locals = {0, 0, 0, 0};
  d.rig.pointerCount = 1;
  return d;
}
