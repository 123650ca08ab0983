// Writer of scene blocks (SCNE, and fonts, FONT2): the model header with its channels, whole
// effects, MATERIALs or legacy materials, nodes, meshes (bones, subsets, vertex streams, index
// data, blends, morph targets), property tables, cameras, lights, text fields, material
// controllers and rig-driver table, laid out with self-relative references as the engine binds
// them. Used by tests, benchmarks and the sample game folder.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/hash.h"
#include "core/maths.h"
#include "tools/archive/archive.h"
#include "tools/scene/effect_writer.h"

struct SCENE_PROPERTY {
  NAME_HASH nameHash = 0;
  uint32_t type = 0;  // 3: text
  uint32_t value[4] = {0, 0, 0, 0};
  std::u16string text;  // for type 3
};

struct SCENE_BONE {
  std::u16string name;
  VECTOR4 bindPosition{0, 0, 0, 1};
  float offset[3] = {0, 0, 0};
  int16_t parent = -1;
};

struct SCENE_ELEMENT {
  NAME_HASH usageHash = 0;
  uint32_t usageIndex = 0;
  uint32_t type = 2;  // D3DDECLTYPE
  uint32_t stream = 0;
  uint32_t offset = 0;
};

struct SCENE_STREAM {
  uint32_t stride = 0;
  std::vector<uint8_t> data;
  bool inGraphicsBlock = false;  // stored as an offset into the VRAM block
};

struct SCENE_SUBSET {
  uint32_t type = 4;  // triangle list
  uint32_t startIndex = 0;
  uint32_t primitiveCount = 0;
  int32_t baseVertex = 0;
  uint32_t minIndex = 0;
  uint32_t vertexCount = 0;
  uint16_t material = 0;
  // The bone each palette slot from slot 0 takes for this subset's draw; empty: the palette whole.
  // A mesh with remapped subsets uploads only the bones its draws name, so its skeleton may hold
  // more bones than the shader's constants do.
  std::vector<int16_t> boneRemap;
};

struct SCENE_MORPH_RUN {
  uint16_t firstVertex = 0;
  std::vector<uint8_t> deltas;  // vertex count x the vertex stride
};
struct SCENE_MORPH_TARGET {
  std::u16string name;
  std::vector<SCENE_MORPH_RUN> runs;
};

struct SCENE_BLEND {
  std::vector<std::pair<uint32_t, float>> pairs;
};

struct SCENE_MESH {
  std::u16string name;
  float radius = 1.0f;
  VECTOR4 centre{0, 0, 0, 1};
  uint32_t flags = 0;
  std::vector<SCENE_BONE> bones;
  std::vector<SCENE_BLEND> blends;
  std::vector<SCENE_ELEMENT> elements;
  std::vector<SCENE_STREAM> streams;  // one group; groupCount copies of it are written
  uint32_t groupCount = 1;
  std::vector<uint32_t> indices;
  uint32_t indexBits = 16;
  bool indicesInGraphicsBlock = false;
  std::vector<SCENE_SUBSET> subsets;
  std::vector<SCENE_MORPH_TARGET> morphTargets;
};

struct SCENE_NODE_DESC {
  std::u16string name;
  std::u16string meshName;  // empty: no mesh
  MATRIX4 local{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  uint32_t flags = 0;
  float radiusScale = 1.0f;
  std::vector<SCENE_PROPERTY> properties;
  bool morphWeights = false;
  uint32_t nameHash = 0;  // 0: the hash of its name; else stored in its place
};

// A component: constant value, or keys with n + 1 times and n groups of four coefficients.
struct SCENE_TRACK {
  uint32_t component = 0;
  bool constant = false;
  float value = 0.0f;
  bool looping = false;
  std::vector<float> times;
  std::vector<float> coefficients;
};

struct SCENE_CHANNEL {
  NAME_HASH nameHash = 0;
  uint32_t subId = 0;
  uint32_t kind = 0;        // evaluation kind 0-7
  uint32_t targetKind = 0;  // what it animates (0 node, 1 bone matrix, 2 camera, ...)
  std::vector<SCENE_TRACK> tracks;
};

struct SCENE_CAMERA {
  std::u16string name;
  MATRIX4 matrix{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  uint32_t word60 = 0;  // lights: type; cameras: focal length bits
  float intensity = 1.0f;
  uint32_t colour = 0xFFFFFFFFu;
  std::vector<SCENE_PROPERTY> properties;
};

// A rig-driver table: the header's counts and its arrays, written as the table stores them.
struct SCENE_RIG_TABLE {
  std::vector<uint8_t> code;
  uint16_t instructionCount = 0;
  std::vector<float> constants;
  std::vector<float> locals;
  std::vector<uint32_t> data;
  std::vector<std::pair<NAME_HASH, uint32_t>> entries;  // hash, flags
  uint32_t pointerCount = 0;
  std::vector<uint8_t> bindings;
};

// A MATERIAL: its data block starts as its effect lays it out (Effect_Write).
struct SCENE_MATERIAL {
  NAME_HASH nameHash = 0;
  int32_t effect = -1;       // index into the scene's effects; -1: none
  NAME_HASH effectHash = 0;  // 0: the effect's own name hash
  uint32_t flags = 0x3;      // as stored: bit 0 data in place, bit 1 stored form
  uint32_t layerMask = 0xFFFFFFFFu;
  std::vector<SCENE_PROPERTY> properties;
};

// A 240-byte legacy material: `words` are the record as stored; the writer places the name
// (word 4, its hash in word 5), the next material (word 12) and the by-name flag (word 16, bit 1).
std::array<uint32_t, 60> Scene_LegacyDefaultWords();  // word 9 all ones, every stage trilinear
struct SCENE_LEGACY_MATERIAL {
  std::u16string name;
  bool byName = false;  // the next material is named by its name hash
  int32_t next = -1;    // index of the next legacy material of its chain; -1: none
  std::array<uint32_t, 60> words = Scene_LegacyDefaultWords();
};

// A 144-byte text field, placed like a node: matrix, name (64) and its hash (68), property table
// (80), and its text (128).
struct SCENE_TEXT_FIELD_DESC {
  std::u16string name;
  std::u16string text;
  MATRIX4 matrix{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  std::vector<SCENE_PROPERTY> properties;
};

// A 100-byte material controller: name (0) and its hash (4), keyed tracks (12, 16), the MATERIAL
// it drives (hash at 32) and a second one it links (36), and its value (64, four floats).
struct SCENE_CONTROLLER {
  std::u16string name;
  NAME_HASH material = 0;
  NAME_HASH secondMaterial = 0;
  float value[4] = {0, 0, 0, 0};
  std::vector<SCENE_TRACK> tracks;  // keyed tracks only
};

// A stored texture record of the scene (240 bytes in the main block), its pixels in the
// graphics block.
struct SCENE_TEXTURE {
  uint32_t nameHash = 0;
  uint32_t format = 0;  // a texture format code
  uint16_t width = 1, height = 1;
  uint32_t levels = 1;
  std::vector<uint8_t> pixels;  // every level, as the texture reads them
  // Sampler-state words as the record stores them (word n = sampler state n); all 0: left unset.
  std::array<uint32_t, 15> sampler{};
};

// A mesh font record, written where material controllers go (the header's controller flag and
// count): character ranges built from runs of consecutive glyph characters, each glyph with its
// parts in the small and large glyph sets, its advance and its kerning pairs.
struct SCENE_FONT_GLYPH {
  uint16_t character = 0;
  int32_t smallPart = 0;
  int32_t largePart = 0;
  float advance = 0.0f;
  std::vector<std::pair<uint16_t, float>> kerning;  // second character, amount
};
struct SCENE_FONT {
  float scale = 1.0f;
  NAME_HASH smallPage = 0, largePage = 0;    // texture name hashes
  int32_t smallMaterial = 0, largeMaterial = 0;  // MATERIAL name hashes
  NAME_HASH glyphMesh = 0;                   // the node whose mesh holds the glyph parts
  int32_t pixelSnap = 0;
  int32_t flat = 1;
  float metrics[6] = {1, 1, 1, -0.25f, 0.75f, 0};
  std::vector<SCENE_FONT_GLYPH> glyphs;
};

struct SCENE_DESC {
  std::u16string name;
  float startTime = 0.0f, endTime = 0.0f;
  uint32_t flags = 0;
  std::vector<SCENE_CHANNEL> channels;
  std::vector<EFFECT_DESC> effects;
  std::vector<SCENE_MATERIAL> materials;
  std::vector<SCENE_LEGACY_MATERIAL> legacyMaterials;  // written only when there are no MATERIALs
  std::vector<SCENE_NODE_DESC> nodes;
  std::vector<SCENE_MESH> meshes;
  std::vector<SCENE_CAMERA> cameras;
  std::vector<SCENE_CAMERA> lights;
  std::vector<SCENE_TEXT_FIELD_DESC> textFields;
  std::vector<SCENE_CONTROLLER> controllers;  // sets the header's controller flag
  std::vector<SCENE_TEXTURE> textures;
  std::vector<SCENE_FONT> fonts;  // in place of controllers (a FONT2 scene)
  // Movie definition blocks (self-relative, as the Flash writer makes them): each gets a 5776-byte
  // movie record whose word at 280 refers to it; sets the header's movie flag.
  std::vector<std::vector<uint8_t>> movies;
  std::vector<SCENE_PROPERTY> properties;
  bool hasRig = false;
  SCENE_RIG_TABLE rig;
};

// Where the writer placed things (byte offsets in the main block), for tests that reach fields.
struct SCENE_LAYOUT {
  uint32_t channels = 0, nodes = 0, meshes = 0, cameras = 0, lights = 0, rig = 0;
  uint32_t effects = 0, materials = 0, legacyMaterials = 0, textFields = 0, controllers = 0, textures = 0;
  uint32_t movies = 0;
  std::vector<uint32_t> movieDefinitions;  // per movie, where its definition lies
  std::vector<uint32_t> texturePixels;  // per texture, its pixels' offset in the graphics block
  std::vector<uint32_t> materialData;  // per MATERIAL, its data block
  std::vector<EFFECT_WRITTEN> effectParts;  // per effect, where its records lie
  std::vector<uint32_t> boneMatrices;  // per node, 0 when none
  std::vector<uint32_t> streams;       // per mesh: its group 0 streams
};

// The main block (DRAM) and the graphics block (VRAM, empty when nothing lives there). Node bone
// matrices are stored at the unanimated pose (bone offsets over the node's matrix): the stored
// form equals the bound one at the start time when the channels start from that pose.
void Scene_Write(const SCENE_DESC& desc, std::vector<uint8_t>* main, std::vector<uint8_t>* graphics,
                 SCENE_LAYOUT* layout = nullptr);
// The scene as the one resource of an archive: DRAM block, and a VRAM block when needed.
std::vector<uint8_t> Scene_WriteArchive(const SCENE_DESC& desc, NAME_HASH name, NAME_HASH type,
                                        ARCHIVE_LAYOUT* archive = nullptr, SCENE_LAYOUT* layout = nullptr);
// A cubic segment list for a linear ramp through (time, value) keys.
SCENE_TRACK Scene_LinearTrack(uint32_t component, const std::vector<float>& times, const std::vector<float>& values,
                              bool looping = false);
SCENE_TRACK Scene_ConstantTrack(uint32_t component, float value);
// A mesh of one bone and one subset: the rectangle x0..x1 by y0..y1 at depth z in one colour, one
// winding (the colour effect culls nothing), with the skinned vertex format (POSITION, BLENDWEIGHT, BLENDINDICES, COLOR) that the
// built-in skinned shader reads; its subset draws with the scene's material `material`.
SCENE_MESH Scene_ColourQuadMesh(const std::u16string& name, float x0, float y0, float x1, float y1, uint32_t colour,
                                uint16_t material, float z = 0.0f);
// One rectangle of a colour-quad mesh: x0..x1 by y0..y1 at depth z in one colour.
struct SCENE_COLOUR_QUAD {
  float x0, y0, x1, y1;
  uint32_t colour;
  float z = 0.0f;
};
// The same mesh with several rectangles in one subset, drawn in their order and in one winding:
// a flat picture of a few shapes, each over the ones before.
SCENE_MESH Scene_ColourQuadsMesh(const std::u16string& name, const std::vector<SCENE_COLOUR_QUAD>& quads,
                                 uint16_t material);
// A quad of any four corners in one colour at depth z, the corners in the order a rectangle's
// would take: (x0, y0), (x1, y0), (x0, y1), (x1, y1); the strokes of a floor's painted lines.
struct SCENE_COLOUR_CORNERS {
  float x[4], y[4];
  uint32_t colour;
  float z = 0.0f;
};
SCENE_MESH Scene_ColourCornersMesh(const std::u16string& name, const std::vector<SCENE_COLOUR_CORNERS>& quads,
                                   uint16_t material);
// The cull mode (the pass state 8) that keeps a triangle whose normal, (second - first) x
// (third - first) in the writers' order, points towards the eye and drops it seen from behind:
// the one-sided walls and the closed boxes of the placeholder content take it.
constexpr uint32_t SCENE_CULL_BACKS = 2;
// An effect of one pass through the built-in skinned vertex shader and the vertex-colour pixel
// shader, culling off: what the placeholder content draws its meshes with.
EFFECT_DESC Scene_ColourEffect(NAME_HASH name);
// The same pass in one colour that the program sets: the material's "DiffuseColour" (the
// colour given until it is set), not the vertices' colour.
constexpr NAME_HASH SCENE_TINT_PARAM = 0x9015351Fu;
EFFECT_DESC Scene_TintedColourEffect(NAME_HASH name, uint32_t colour);
