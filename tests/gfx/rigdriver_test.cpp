// Rig-driver programs: the operations as a table, sector weights and partial twists, binding to
// a model's data, relocation, copies, and tables that must be refused before they bind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/vecmat.h"
#include "gfx/rigdriver.h"

namespace {

// A binding record in unpacked form. Build copies its fields one by one to fixed byte offsets, so
// this struct's own layout and padding never reach the stored table.
struct Binding {
  int16_t kind;
  uint16_t index;
  NAME_HASH name;
  // Stored at byte 10 of the longer material record; Build ignores it for the other kinds.
  uint16_t dataIndex;  // kind 2
};

// Writes a stored table: header, code, locals, pointer table, entries, binding records, data
// and a constant block, each block on a 16-byte boundary.
struct TableBuilder {
  // One inner vector per instruction: the opcode, the length in bytes including these two header
  // words, then the operands.
  std::vector<std::vector<uint16_t>> code;
  uint32_t localCount = 64;
  uint32_t pointerCount = 0;
  uint32_t dataSize = 0;
  std::vector<RIG_DRIVER_ENTRY> entries;
  std::vector<Binding> bindings;
  // Slot and value pairs, copied in order, so a later pair for the same slot wins. Slots are not
  // compared with localCount, which lets a test place a word just behind the locals.
  std::vector<std::pair<uint32_t, float>> localValues;
  uint32_t constantBytes = 16;

  // The buffer itself sits on a 16-byte boundary, so a block offset that is a multiple of 16 is
  // also an aligned address. Tables returned by Build point into it and live only as long as the
  // builder.
  alignas(16) uint8_t bytes[8192];
  uint32_t size = 0;
  uint32_t localsOffset = 0;

  // Derives the length from the operand count: three operands give 4 + 2 * 3 = 10 bytes, so Op({0,
  // 8, 32}, 4) stores the words 4, 10, 0, 8, 32.
  void Op(std::initializer_list<uint16_t> operands, uint16_t opcode) {
    std::vector<uint16_t> w = {opcode, static_cast<uint16_t>(4 + 2 * operands.size())};
    w.insert(w.end(), operands);
    code.push_back(w);
  }
  // Takes the instruction as it is, length word included, which is how the refusal tests store
  // lengths that do not fit the opcode.
  void Raw(std::vector<uint16_t> words) { code.push_back(std::move(words)); }

  // Rounds up to a multiple of 16: 1 becomes 16, 16 stays 16, 17 becomes 32.
  static uint32_t Align(uint32_t v) { return (v + 15u) & ~15u; }

  // Lays the blocks out one after another behind the header and returns the table in its stored
  // form, with references still relative. Calling it again starts from a cleared buffer. Optional
  // blocks that are empty are not linked, so their reference words keep the zero from the memset.
  RIG_DRIVER_TABLE* Build() {
    std::memset(bytes, 0, sizeof(bytes));
    RIG_DRIVER_TABLE* t = reinterpret_cast<RIG_DRIVER_TABLE*>(bytes);
    uint32_t at = RIGDRIVER_HEADER_SIZE;
    // A stored reference is the distance from its own word to the block, plus one. A word at
    // offset 8 naming a block at offset 64 would hold 64 - 8 + 1 = 57. Blocks lie behind the
    // header, so a linked word is never zero and zero is left to mean no block.
    auto link = [&](uint32_t* word, uint32_t offset) {
      const uint32_t wordOffset = static_cast<uint32_t>(reinterpret_cast<uint8_t*>(word) - bytes);
      *word = offset - wordOffset + 1;
    };
    if (!code.empty()) {
      link(&t->code, at);
      for (const auto& ins : code) {
        std::memcpy(bytes + at, ins.data(), ins.size() * 2);
        // Steps by the declared length, not by the number of words copied. For well-formed
        // instructions the two agree; an instruction that declares length 0 leaves the position
        // where it was.
        at += static_cast<uint32_t>(ins[1]);
      }
      at = Align(at);
    }
    link(&t->constants, at);
    at = Align(at + constantBytes);
    // Remembered as a plain offset so that Local can find the slots whether or not the header's
    // references have been relocated.
    localsOffset = at;
    link(&t->locals, at);
    // The copy goes by slot number alone. With 64 locals, slot 64 lands 256 bytes on, which is the
    // first word of the next block.
    for (auto [slot, value] : localValues) std::memcpy(bytes + at + 4 * slot, &value, 4);
    at = Align(at + 4 * localCount);
    if (pointerCount) {
      link(&t->pointers, at);
      // Four bytes per slot, left at zero unless a local value spills over: the check refuses a
      // stored table whose pointer slots already hold something.
      at = Align(at + 4 * pointerCount);
    }
    if (!entries.empty()) {
      link(&t->entries, at);
      std::memcpy(bytes + at, entries.data(), entries.size() * 8);
      at = Align(at + 8 * static_cast<uint32_t>(entries.size()));
    }
    if (!bindings.empty()) {
      link(&t->bindings, at);
      for (const Binding& b : bindings) {
        std::memcpy(bytes + at, &b.kind, 2);
        std::memcpy(bytes + at + 2, &b.index, 2);
        std::memcpy(bytes + at + 4, &b.name, 4);
        // Material records take 16 bytes, with the data word's index at byte 10; the other kinds
        // take 8. The position moves by 8 here and by 8 again below.
        if (b.kind == RIGDRIVER_BIND_MATERIAL) {
          std::memcpy(bytes + at + 10, &b.dataIndex, 2);
          at += 8;
        }
        at += 8;
      }
      at = Align(at);
    }
    if (dataSize) {
      link(&t->data, at);
      at = Align(at + 4 * dataSize);
    }
    t->instructionCount = static_cast<uint16_t>(code.size());
    t->entryCount = static_cast<uint16_t>(entries.size());
    t->pointerCount = static_cast<uint16_t>(pointerCount);
    t->dataSize = static_cast<uint16_t>(dataSize);
    t->localCount = localCount;
    // The end of the last block, rounded up to 16. Tests pass it to the check as the table's size
    // and use it as the range for their byte comparisons.
    size = at;
    return t;
  }

  // The check reads the stored, relative references, so it has to come before RigDriver_Relocate
  // rewrites them. The result can be executed if it uses no pointer slots; otherwise it still has
  // to be bound. Tests that need the stored bytes call Build instead.
  RIG_DRIVER_TABLE* BuildChecked() {
    RIG_DRIVER_TABLE* t = Build();
    char message[256];
    EXPECT_EQ(RigDriver_Check(t, size, message, sizeof(message)), 1) << message;
    RigDriver_Relocate(t);
    return t;
  }

  // Meaningful once Build has set localsOffset. It gives the live slot, so values can be changed
  // between runs without rebuilding.
  float* Local(uint32_t slot) { return reinterpret_cast<float*>(bytes + localsOffset + 4 * slot); }
};

// Queues the matrix row by row: row r, column c goes to slot + 4 * r + c, which puts the
// translation row at slot + 12. It must run before Build, which is what copies the queued values.
void SetMatrix(TableBuilder& b, uint32_t slot, const MATRIX4& m) {
  for (int32_t i = 0; i < 16; ++i) b.localValues.push_back({slot + i, (&m.m[0][0])[i]});
}
void SetVector(TableBuilder& b, uint32_t slot, float x, float y, float z, float w) {
  b.localValues.insert(b.localValues.end(), {{slot, x}, {slot + 1, y}, {slot + 2, z}, {slot + 3, w}});
}

MATRIX4 Identity() {
  MATRIX4 m{};
  for (int32_t i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  return m;
}

// One instruction over floats in slots 0-7 (operands name slots), and the slots it must leave.
struct FloatCase {
  const char* name;
  uint16_t opcode;
  std::vector<uint16_t> operands;
  std::vector<float> inputs;  // slots 0.. in order
  // The slot to inspect after the run. It is 7 for the operations with a result and 0 for the one
  // that must leave its input alone.
  uint32_t outSlot;
  float expected;
};

TEST(RigDriverOps, FloatOperationsTable) {
  // A NaN compares unequal to everything and is never less than a number, which fixes the branch
  // the two NaN cases must take.
  const float nan = std::nanf("");
  // The remap's operands are the position, two outputs and two limits: 0.25 between 0 and 1 gives
  // 10 + 0.25 * (20 - 10) = 12.5, and positions beyond a limit give that end's output. The clamped
  // ramp limits 5 to 1 first, then gives 10 + 2 * 1 = 12. The two reciprocals lie on either side
  // of the cut-off below which the result is 0.
  const FloatCase cases[] = {
      {"copy", 0, {0, 7}, {3.5f}, 7, 3.5f},
      {"multiply", 3, {0, 1, 7}, {3, 4}, 7, 12},
      {"divide", 5, {0, 1, 7}, {3, 4}, 7, 0.75f},
      {"power", 6, {0, 1, 7}, {2, 10}, 7, 1024},
      {"add", 7, {0, 1, 7}, {3, 4}, 7, 7},
      {"subtract o4 - o6", 8, {0, 1, 7}, {3, 4}, 7, -1},
      {"equal picks o8", 13, {0, 1, 2, 3, 7}, {2, 2, 10, 20}, 7, 10},
      {"not equal of a NaN is true", 14, {0, 1, 2, 3, 7}, {nan, 2, 10, 20}, 7, 10},
      {"greater false", 15, {0, 1, 2, 3, 7}, {1, 2, 10, 20}, 7, 20},
      {"greater-equal", 16, {0, 1, 2, 3, 7}, {2, 2, 10, 20}, 7, 10},
      {"less with a NaN is false", 17, {0, 1, 2, 3, 7}, {nan, 2, 10, 20}, 7, 20},
      {"less-equal", 18, {0, 1, 2, 3, 7}, {1, 2, 10, 20}, 7, 10},
      {"clamp", 19, {0, 1, 2, 7}, {5, 0, 1}, 7, 1},
      {"remap below", 20, {0, 1, 2, 3, 4, 7}, {-1, 10, 20, 0, 1}, 7, 10},
      {"remap above", 20, {0, 1, 2, 3, 4, 7}, {2, 10, 20, 0, 1}, 7, 20},
      {"remap at the top", 20, {0, 1, 2, 3, 4, 7}, {1, 10, 20, 0, 1}, 7, 20},
      {"remap between", 20, {0, 1, 2, 3, 4, 7}, {0.25f, 10, 20, 0, 1}, 7, 12.5f},
      {"clamped ramp", 68, {0, 1, 2, 3, 4, 7}, {5, 10, 2, 0, 1}, 7, 12},
      {"reciprocal of 0.0001", 76, {0, 7}, {0.0001f}, 7, 0},
      {"reciprocal of 0.001", 76, {0, 7}, {0.001f}, 7, 1000},
      {"nothing", 29, {}, {1}, 0, 1},
  };
  for (const FloatCase& c : cases) {
    TableBuilder b;
    for (uint32_t i = 0; i < c.inputs.size(); ++i) b.localValues.push_back({i, c.inputs[i]});
    // Op needs an initializer_list, which cannot be made from the case's vector, so the words are
    // put together here with the same length rule.
    b.Raw([&] {
      std::vector<uint16_t> w = {c.opcode, static_cast<uint16_t>(4 + 2 * c.operands.size())};
      w.insert(w.end(), c.operands.begin(), c.operands.end());
      return w;
    }());
    RIG_DRIVER_TABLE* t = b.BuildChecked();
    ASSERT_EQ(RigDriver_Execute(t), 1) << c.name;
    EXPECT_NEAR(*b.Local(c.outSlot), c.expected, 1e-3f) << c.name;
  }
}

TEST(RigDriverOps, VectorAndMatrixOperations) {
  TableBuilder b;
  // The last result is a matrix in slots 112-127, beyond the default 64.
  b.localCount = 128;
  SetVector(b, 0, 1, 2, 3, 1);    // v0: a point
  SetVector(b, 4, 2, 3, 4, 1);    // v4
  b.localValues.push_back({8, 2.0f});  // f8
  MATRIX4 tr = Identity();
  tr.m[3][0] = 10;
  tr.m[3][1] = 20;
  tr.m[3][2] = 30;
  SetMatrix(b, 16, tr);  // m16: a translation
  // P is the point offset (0, 0, 0, 1). Taking it off before the arithmetic and adding it back
  // keeps w at 1: here w is (1 - 1) * 2 + 1, where plain scaling would give 2.
  b.Op({0, 8, 32}, 4);    // v32 = (v0 - P) * 2 + P
  b.Op({0, 4, 36}, 9);    // v36 = (v0 - P) * v4 + P
  b.Op({0, 4, 40}, 11);   // v40 = v4 + v0 - P
  b.Op({0, 4, 44}, 12);   // v44 = v0 - v4 + P
  b.Op({0, 16, 48}, 54);  // v48 = v0 . m16
  b.Op({16, 52}, 33);     // v52 = row 3 of m16
  b.Op({0, 4, 56}, 21);   // f56 = |v0 - v4|
  b.Op({16, 64}, 45);     // m64 = rigid inverse of m16
  // Reads m64, so it must follow the inverse; instructions run in the order they were added.
  b.Op({16, 64, 80}, 53);  // m80 = m16 . m64 = identity
  b.Op({0, 96}, 36);       // row 3 of m96 = v0 (m96 starts zero)
  b.Op({60, 61, 62, 100}, 51);  // v100 = (f60, f61, f62, 1)
  // The last word is a row number and not a slot. Row 3 already has w 1, so adding P makes w 2, as
  // expected below.
  b.Raw({90, 10, 16, 104, 3});   // v104 = row 3 of m16 + P
  b.Op({112}, 39);              // m112 = identity
  RIG_DRIVER_TABLE* t = b.BuildChecked();
  *b.Local(60) = 7;
  *b.Local(61) = 8;
  *b.Local(62) = 9;
  ASSERT_EQ(RigDriver_Execute(t), 1);
  auto expectV = [&](uint32_t slot, float x, float y, float z, float w, const char* what) {
    EXPECT_NEAR(*b.Local(slot), x, 1e-5f) << what;
    EXPECT_NEAR(*b.Local(slot + 1), y, 1e-5f) << what;
    EXPECT_NEAR(*b.Local(slot + 2), z, 1e-5f) << what;
    EXPECT_NEAR(*b.Local(slot + 3), w, 1e-5f) << what;
  };
  expectV(32, 2, 4, 6, 1, "scaled about the point offset");
  expectV(36, 2, 6, 12, 1, "component product");
  expectV(40, 3, 5, 7, 1, "sum");
  expectV(44, -1, -1, -1, 1, "difference");
  expectV(48, 11, 22, 33, 1, "vector times matrix");
  expectV(52, 10, 20, 30, 1, "translation row");
  EXPECT_NEAR(*b.Local(56), std::sqrt(3.0f), 1e-5f);
  // The diagonal of a 4x4 matrix stored in one run falls on elements 0, 5, 10 and 15, the
  // multiples of 5.
  for (int32_t i = 0; i < 16; ++i) EXPECT_NEAR(b.Local(80)[i], (i % 5 == 0) ? 1.0f : 0.0f, 1e-5f) << i;
  // Row 3 starts 12 floats into the matrix at slot 96, so the instruction must have written slots
  // 108-111.
  expectV(96 + 12, 1, 2, 3, 1, "row 3 set");
  expectV(100, 7, 8, 9, 1, "vector from floats");
  expectV(104, 10, 20, 30, 2, "row plus the point offset");
  EXPECT_EQ(b.Local(112)[15], 1.0f);
}

// The count lives in local slot 0 and survives from one run to the next. It starts from the zero
// left by Build, steps by one and returns to 0 instead of reaching 4.
TEST(RigDriverOps, CounterStepsModuloItsImmediate) {
  TableBuilder b;
  b.Raw({59, 8, 0, 4});
  RIG_DRIVER_TABLE* t = b.BuildChecked();
  std::vector<float> seen;
  for (int32_t i = 0; i < 5; ++i) {
    RigDriver_Execute(t);
    seen.push_back(*b.Local(0));
  }
  EXPECT_EQ(seen, (std::vector<float>{1, 2, 3, 0, 1}));
}

// The last word packs the added step, 1, in its low byte and the run length, 4, in its high byte.
// C++'s % would leave -2 % 4 at -2 and point to slot 6, below the run that starts at slot 8; the
// operation has to wrap it to 2, slot 10.
TEST(RigDriverOps, RunLookupWrapsNegativePositionsIntoTheRun) {
  TableBuilder b;
  for (uint32_t i = 0; i < 4; ++i) b.localValues.push_back({8 + i, 100.0f + i});
  b.localValues.push_back({0, -3.0f});
  b.Raw({58, 12, 8, 0, 1, static_cast<uint16_t>(1 | (4 << 8))});  // f1 = run[(i + 1) mod 4]
  RIG_DRIVER_TABLE* t = b.BuildChecked();
  RigDriver_Execute(t);
  EXPECT_EQ(*b.Local(1), 102.0f);  // (-3 + 1) mod 4 = 2
}

TEST(RigDriverOps, RunStoreOutsideTheLocalsWritesNothing) {
  TableBuilder b;
  b.localCount = 16;
  b.localValues = {{0, 5.0f}, {1, 100.0f}};
  b.Op({0, 1, 12}, 67);  // slot 12 + 100: past the 16 slots
  RIG_DRIVER_TABLE* t = b.BuildChecked();
  // Compares the whole block, so a stray store into another part of the table would show as well
  // as one into the locals.
  const std::vector<uint8_t> before(b.bytes, b.bytes + b.size);
  RigDriver_Execute(t);
  EXPECT_EQ(std::vector<uint8_t>(b.bytes, b.bytes + b.size), before);
  *b.Local(1) = 2;
  // The same instruction with index 2 reaches slot 12 + 2 = 14, which is inside the 16, and now
  // stores the value.
  RigDriver_Execute(t);
  EXPECT_EQ(*b.Local(14), 5.0f);
}

// Joint at rest and a reference whose row 1 points at the given angle about y.
void SectorCase(float angle, std::vector<float> expected) {
  TableBuilder b;
  // Since -cos(180 - angle) = cos(angle) and sin(180 - angle) = sin(angle), row 1 becomes (cos
  // angle, 0, sin angle). For 45 degrees that is about (0.707, 0, 0.707).
  const float a = (180.0f - angle) * 3.14159265f / 180.0f;
  MATRIX4 ref = Identity();
  ref.m[1][0] = -std::cos(a);
  ref.m[1][1] = 0;
  ref.m[1][2] = std::sin(a);
  SetMatrix(b, 16, Identity());
  SetMatrix(b, 32, ref);
  const float angles[4] = {0, 90, 180, 270}, scales[4] = {1, 2, 4, 8};
  for (uint32_t i = 0; i < 4; ++i) {
    b.localValues.push_back({i, angles[i]});
    b.localValues.push_back({4 + i, scales[i]});
  }
  // 25 words make the 50 bytes declared in w[1]. The instruction has places for six sectors:
  // angles from w[2], scales from w[8] and outputs from w[18].
  std::vector<uint16_t> w(25, 0);
  w[0] = 22;
  w[1] = 50;
  // Only four sectors are in use. The two spare places of each group repeat the group's first
  // slot, so their operands still name existing locals.
  for (uint16_t i = 0; i < 6; ++i) {
    w[2 + i] = i < 4 ? i : 0;
    w[8 + i] = i < 4 ? 4 + i : 4;
    w[18 + i] = i < 4 ? 50 + i : 50;
  }
  w[14] = 16;  // joint
  w[15] = 32;  // reference
  w[16] = 48;  // angle out
  w[17] = 49;  // magnitude out
  // The sector count is in the low bits, the axis choice starts at bit 3 and the offset flag is
  // 0x20.
  w[24] = 4;   // four sectors, axis choice 0
  b.Raw(w);
  RIG_DRIVER_TABLE* t = b.BuildChecked();
  ASSERT_EQ(RigDriver_Execute(t), 1);
  EXPECT_NEAR(*b.Local(48), angle, 0.05f);
  EXPECT_NEAR(*b.Local(49), 1.0f, 1e-4f);
  for (uint32_t j = 0; j < 4; ++j) EXPECT_NEAR(*b.Local(50 + j), expected[j], 2e-3f) << "angle " << angle << " sector " << j;
}

// Each weight is the sector's share of the angle divided by that sector's scale. At 45 degrees
// sectors 0 and 1 share equally, giving 0.5 / 1 and 0.5 / 2; at 315 sector 3 gets 0.5 / 8 =
// 0.0625; at 180 sector 2 takes the full share, 1 / 4.
TEST(RigDriverOps, SectorWeightsBlendTheTwoSectorsAroundTheAngle) {
  SectorCase(45, {0.5f, 0.25f, 0, 0});
  SectorCase(315, {0.5f, 0, 0, 0.0625f});  // sector 3 with sector 0 taken as 360
  SectorCase(180, {0, 0, 0.25f, 0});       // exactly on sector 2
}

TEST(RigDriverOps, PartialTwistTakesTheNthOfTheTwist) {
  MATRIX4 quarter, eighth, out;
  // Angles count 65536 to a full turn, so 16384 is 90 degrees and 8192 is 45.
  Math_MatRotationZ(&quarter, 16384);
  Math_MatRotationZ(&eighth, 8192);
  // The low four bits are the divisor: 1 gives the whole twist back and 2 gives half of it, 45
  // degrees out of 90. The bits above stay the same in both calls.
  RigDriver_PartialTwist(&quarter, 1 | (1 << 4), &out);
  for (int32_t i = 0; i < 16; ++i) EXPECT_NEAR((&out.m[0][0])[i], (&quarter.m[0][0])[i], 1e-5f) << i;
  RigDriver_PartialTwist(&quarter, 2 | (1 << 4), &out);
  for (int32_t i = 0; i < 16; ++i) EXPECT_NEAR((&out.m[0][0])[i], (&eighth.m[0][0])[i], 1e-5f) << i;
}

// ---- Binding ----

struct FakeModel {
  // The fake ops use the bone and morph names directly as indices into these arrays, so name 1 is
  // bones[1] and a name past the end is one the model lacks.
  MATRIX4 bones[2];
  float morph[3];
  // Each material parameter that gets connected, with the address its value is read from. That
  // address points into the table's data, so it is good only while the table's memory is.
  std::vector<std::pair<NAME_HASH, float*>> params;
  RIG_DRIVER_TABLE* table;
};

// The tests pass a FakeModel under the opaque handle type, and the callbacks cast it back here.
// Any handle that reaches kOps must therefore really be a FakeModel.
FakeModel* Of(MODEL_INSTANCE* m) { return reinterpret_cast<FakeModel*>(m); }

// In order: the model's table, the lookup of a bone, the lookup of a morph target, and the
// connection of a material parameter. A lookup that returns null means there is no such target,
// and the pointer slot stays unconnected.
const RIG_DRIVER_MODEL_OPS kOps = {
    [](MODEL_INSTANCE* m) { return Of(m)->table; },
    [](MODEL_INSTANCE* m, uint32_t node, NAME_HASH bone) -> void* {
      return node == 0 && bone < 2 ? &Of(m)->bones[bone] : nullptr;
    },
    [](MODEL_INSTANCE* m, uint32_t node, NAME_HASH target) -> void* {
      return node == 0 && target < 3 ? &Of(m)->morph[target] : nullptr;
    },
    [](MODEL_INSTANCE* m, uint32_t, NAME_HASH param, float* source, uint32_t) { Of(m)->params.push_back({param, source}); },
};

class RigDriverBindTest : public ::testing::Test {
 protected:
  // The ops are global state, so they are installed for each test and removed afterwards;
  // otherwise the tests outside this fixture would run with the fake ones.
  void SetUp() override { RigDriver_SetModelOps(&kOps); }
  void TearDown() override { RigDriver_SetModelOps(nullptr); }

  // Pointer slots: 0 bone 1, 1 morph 2, 2 material parameter in data word 1, 3 data word 0.
  void Describe(TableBuilder& b) {
    b.pointerCount = 4;
    b.dataSize = 2;
    // Marks an entry whose slot number refers to the pointer table and which needs a binding
    // record. The slot number itself sits above the low eight bits of the flags word.
    const uint32_t both = RIGDRIVER_ENTRY_BOUND | RIGDRIVER_ENTRY_POINTER;
    b.entries = {{0xA0, both | (0 << 8)}, {0xA1, both | (1 << 8)}, {0xA2, 8 << 8},
                 {0xA3, both | (2 << 8)}, {0xA4, both | (3 << 8)}};
    // The records follow the order of the bound entries. 0xA2 is a plain local and has no record,
    // so the third record belongs to 0xA3.
    b.bindings = {{RIGDRIVER_BIND_BONE, 0, 1, 0}, {RIGDRIVER_BIND_MORPH, 0, 2, 0},
                  {RIGDRIVER_BIND_MATERIAL, 0, 0x77, 1}, {RIGDRIVER_BIND_DATA, 0, 0, 0}};
    // An operand with 0x4000 set goes through the pointer table, with the entry number in the low
    // bits; one without it names a local slot. So 0x4001 is whatever entry 1 points at.
    b.Op({0x4000 | 0, 32}, 33);     // v32 = row 3 of the bone matrix
    b.Op({0x4001, 0x4001, 0x4001}, 7);  // morph weight doubled
    b.Op({0x4003, 0x4002}, 0);      // material parameter = data word 0
  }
};

TEST_F(RigDriverBindTest, BindConnectsEveryKindAndTheProgramRunsOnTheModel) {
  TableBuilder b;
  Describe(b);
  FakeModel model{};
  model.bones[1] = Identity();
  model.bones[1].m[3][0] = 5;
  model.morph[2] = 0.25f;
  model.table = b.BuildChecked();
  MODEL_INSTANCE* m = reinterpret_cast<MODEL_INSTANCE*>(&model);
  EXPECT_EQ(RigDriver_IsFullyBound(m), 0);
  // No pointer slot is connected yet, so the run must be refused before the first instruction. If
  // it were not, the morph weight would be doubled here too and the 0.5 checked below would not
  // hold.
  EXPECT_EQ(RigDriver_Run(m), 0);  // unconnected slots: nothing runs
  RigDriver_Bind(m);
  ASSERT_EQ(RigDriver_IsFullyBound(m), 1);
  // Binding the one material record must call the connection callback exactly once, and with the
  // record's name.
  ASSERT_EQ(model.params.size(), 1u);
  EXPECT_EQ(model.params[0].first, 0x77u);
  RIG_DRIVER_ENTRY* data0 = RigDriver_FindEntry(m, 0xA4);
  ASSERT_NE(data0, nullptr);
  *static_cast<float*>(RigDriver_GetEntryAddress(m, data0)) = 0.5f;
  EXPECT_EQ(RigDriver_Run(m), 1);
  EXPECT_EQ(*b.Local(32), 5.0f);
  // The program adds the weight to itself through the pointer slot, 0.25 + 0.25, so the model's
  // own value changes and not a copy.
  EXPECT_EQ(model.morph[2], 0.5f);
  // The parameter's source is data word 1, and the program's last instruction copied data word 0
  // into it.
  EXPECT_EQ(*model.params[0].second, 0.5f);
  // A local entry reads and writes its slot.
  RIG_DRIVER_ENTRY* local = RigDriver_FindEntry(m, 0xA2);
  EXPECT_EQ(RigDriver_IsPointerEntry(local), 0);
  const float v = 9.0f;
  RigDriver_SetEntryFloat(m, local, &v);
  EXPECT_EQ(*b.Local(8), 9.0f);
  EXPECT_EQ(RigDriver_FindEntry(m, 0xFF), nullptr);
  EXPECT_EQ(RigDriver_HasProgram(m), 1);
}

TEST_F(RigDriverBindTest, AnUnmatchedBoneKeepsItsSlotAndUnbindingRestoresTheStoredBytes) {
  TableBuilder b;
  Describe(b);
  // The fake model has bones 0 and 1, so the lookup returns null for 9 and pointer slot 0 is left
  // unconnected while the others bind.
  b.bindings[0].name = 9;  // no such bone
  // RigDriver_BindStored takes a table in its stored form together with its size, so the table
  // must not have been relocated first.
  RIG_DRIVER_TABLE* t = b.Build();
  const std::vector<uint8_t> stored(b.bytes, b.bytes + b.size);
  FakeModel model{};
  model.table = t;
  const char* error = nullptr;
  ASSERT_EQ(RigDriver_BindStored(t, b.size, reinterpret_cast<MODEL_INSTANCE*>(&model), &error), 1) << error;
  EXPECT_EQ(RigDriver_IsTableFullyBound(t), 0);
  // A single missing connection stops the whole program. As nothing runs, the locals and data stay
  // as stored, which the byte comparison after unbinding depends on.
  EXPECT_EQ(RigDriver_Execute(t), 0);
  // The morph entry did bind: a failed bone lookup does not hold back the remaining records.
  EXPECT_NE(RigDriver_EntryValue(t, 0xA1), nullptr);
  // Has to undo both the relocated references and the connected pointer slots for the bytes to
  // match the snapshot.
  RigDriver_UnbindStored(t);
  EXPECT_EQ(std::vector<uint8_t>(b.bytes, b.bytes + b.size), stored);
}

TEST_F(RigDriverBindTest, ARefusedTableStaysAsStored) {
  TableBuilder b;
  Describe(b);
  // Valid entries are 0 to 3, so this is the first one past the end. The rest of the table is well
  // formed, and one bad operand is enough to refuse it.
  b.Op({0x4004, 0}, 0);  // pointer entry 4 of 4
  RIG_DRIVER_TABLE* t = b.Build();
  const std::vector<uint8_t> stored(b.bytes, b.bytes + b.size);
  FakeModel model{};
  const char* error = nullptr;
  EXPECT_EQ(RigDriver_BindStored(t, b.size, reinterpret_cast<MODEL_INSTANCE*>(&model), &error), 0);
  ASSERT_NE(error, nullptr);
  EXPECT_NE(std::string(error).find("pointer-table entry 4 of 4"), std::string::npos) << error;
  // The refusal must come before any reference is relocated or any slot connected, so that the
  // caller still holds a valid stored table.
  EXPECT_EQ(std::vector<uint8_t>(b.bytes, b.bytes + b.size), stored);
}

TEST_F(RigDriverBindTest, ACopyBindsToItsOwnDataBlock) {
  TableBuilder b;
  Describe(b);
  FakeModel model{};
  model.table = b.BuildChecked();
  alignas(16) uint8_t memory[256];
  ASSERT_LE(RigDriver_CopySize(model.table), sizeof(memory));
  // Copies a table that is relocated but not yet bound, into memory the caller owns and has to
  // keep for as long as the copy is used.
  RIG_DRIVER_TABLE* copy = RigDriver_Copy(model.table, memory);
  FakeModel instance{};
  instance.table = copy;
  RigDriver_Bind(reinterpret_cast<MODEL_INSTANCE*>(&instance));
  EXPECT_EQ(RigDriver_IsTableFullyBound(copy), 1);
  // Binding the copy filled its own pointer table, so the original's slots are still empty.
  EXPECT_EQ(RigDriver_IsTableFullyBound(model.table), 0);
  // The code is shared between the two, which means the original table must outlive its copies.
  // The data block is separate, so instances do not overwrite each other's values.
  EXPECT_EQ(copy->code, model.table->code);
  EXPECT_NE(copy->data, model.table->data);
  // Pointer slot 3 is bound to data word 0, so it must hold the start of the copy's data block and
  // not that of the original.
  const uintptr_t data3 = reinterpret_cast<uintptr_t>(reinterpret_cast<void**>(copy->pointers)[3]);
  EXPECT_EQ(data3, static_cast<uintptr_t>(copy->data));
}

// The accessors of the model forms: floats and matrices through the local slots, pointer slots,
// operands and the constant block, and entries whose slots would reach past their tables.
TEST_F(RigDriverBindTest, EntryAccessorsStayInsideTheirTables) {
  TableBuilder b;
  Describe(b);
  // Both extra entries are plain locals without binding records, so the records set up by Describe
  // still line up with their entries.
  b.entries.push_back({0xB0, 16u << 8});  // a matrix in slots 16-31
  b.entries.push_back({0xB1, 56u << 8});  // a matrix would run past the 64 slots
  FakeModel model{};
  model.table = b.BuildChecked();
  MODEL_INSTANCE* m = reinterpret_cast<MODEL_INSTANCE*>(&model);
  RigDriver_Bind(m);
  const RIG_DRIVER_ENTRY* matrix = RigDriver_FindEntry(m, 0xB0);
  const RIG_DRIVER_ENTRY* tooLate = RigDriver_FindEntry(m, 0xB1);
  const RIG_DRIVER_ENTRY* local = RigDriver_FindEntry(m, 0xA2);
  const RIG_DRIVER_ENTRY* data0 = RigDriver_FindEntry(m, 0xA4);
  ASSERT_TRUE(matrix && tooLate && local && data0);

  MATRIX4 in;
  // Sixteen different values, so swapped or shifted elements would be noticed.
  for (int32_t i = 0; i < 16; ++i) (&in.m[0][0])[i] = static_cast<float>(i + 1);
  RigDriver_SetEntryMatrix(m, matrix, &in);
  EXPECT_EQ(std::memcmp(b.Local(16), &in, sizeof(in)), 0);
  MATRIX4 out{};
  RigDriver_GetEntryMatrix(m, matrix, &out);
  EXPECT_EQ(std::memcmp(&out, &in, sizeof(in)), 0);
  const float v = 4.5f;
  float back = 0;
  RigDriver_SetEntryFloat(m, local, &v);
  RigDriver_GetEntryFloat(m, local, &back);
  EXPECT_EQ(back, 4.5f);
  EXPECT_EQ(RigDriver_GetEntryAddress(m, local), b.Local(8));

  // Taken after the valid writes, so that the comparison below covers just the two calls that must
  // be refused.
  const std::vector<uint8_t> before(b.bytes, b.bytes + b.size);
  // A matrix starting at slot 56 would need slots up to 71 of 64. It has to be refused whole,
  // without writing the part that fits.
  RigDriver_SetEntryMatrix(m, tooLate, &in);
  EXPECT_EQ(RigDriver_SetEntryPointer(m, local, &back), 0) << "local slot 8 is no pointer-table slot";
  EXPECT_EQ(std::vector<uint8_t>(b.bytes, b.bytes + b.size), before) << "nothing written past the tables";
  // Cleared because the earlier read left 16 in the last element; a refused read must leave the
  // zero in place.
  out = MATRIX4{};
  RigDriver_GetEntryMatrix(m, tooLate, &out);
  EXPECT_EQ(out.m[3][3], 0.0f) << "nothing read past the locals";

  float elsewhere = 0;
  // Redirects pointer slot 3 away from the data block. The entry's address and the instruction
  // operand 0x4003 go through the same slot, so both must follow.
  EXPECT_EQ(RigDriver_SetEntryPointer(m, data0, &elsewhere), 1);
  EXPECT_EQ(RigDriver_GetEntryAddress(m, data0), &elsewhere);
  EXPECT_EQ(RigDriver_Operand(model.table, 0x4003), &elsewhere);
  EXPECT_EQ(RigDriver_Operand(model.table, 5), b.Local(5));
  EXPECT_EQ(RigDriver_GetConstants(m), reinterpret_cast<const void*>(static_cast<uintptr_t>(model.table->constants)));

  // A model without a table answers every query empty.
  FakeModel bare{};
  // Value-initialised, so the table callback returns null for it.
  MODEL_INSTANCE* none = reinterpret_cast<MODEL_INSTANCE*>(&bare);
  EXPECT_EQ(RigDriver_FindEntry(none, 0xA2), nullptr);
  EXPECT_EQ(RigDriver_HasProgram(none), 0);
  EXPECT_EQ(RigDriver_IsFullyBound(none), 0);
  EXPECT_EQ(RigDriver_GetConstants(none), nullptr);
  EXPECT_EQ(RigDriver_Run(none), 0);
  EXPECT_EQ(RigDriver_SetEntryPointer(none, data0, &elsewhere), 0);
  // Binding has no result to check; the two calls must simply return for a model without a table
  // and for no model at all.
  RigDriver_Bind(none);
  RigDriver_Bind(nullptr);
}

// Each axis choice reads its own row of the reference and measures the angle in its own plane;
// the offset flag adds one along the row's own axis first.
TEST(RigDriverOps, SectorWeightsOnEveryAxisChoice) {
  struct Case {
    const char* name;
    int32_t flags;  // beside the four sectors
    int32_t row;
    VECTOR4 value;
  };
  // The square root of 1 - 0.36 - 0.36 = 0.28, which makes the row's length 1.
  const float k = 0.52915026f;  // with 0.6 and 0.6, a unit row
  // In each row the two components of the measured plane are -0.6 and 0.6, which is 135 degrees,
  // and k lies along the row's own axis. The offset cases store k - 1 there, so the added one
  // brings back the same unit row and the same results are expected.
  const Case cases[] = {
      {"choice 0: row 1 in the x-z plane", 0 << 3, 1, {-0.6f, k, 0.6f, 0}},
      {"choice 1: row 2 in the x-y plane", 1 << 3, 2, {-0.6f, 0.6f, k, 0}},
      {"choice 2: row 0 in the y-z plane", 2 << 3, 0, {k, -0.6f, 0.6f, 0}},
      {"choice 3: row 1 as choice 0", 3 << 3, 1, {-0.6f, k, 0.6f, 0}},
      {"choice 0 with the offset", (0 << 3) | 0x20, 1, {-0.6f, k - 1, 0.6f, 0}},
      {"choice 1 with the offset", (1 << 3) | 0x20, 2, {-0.6f, 0.6f, k - 1, 0}},
      {"choice 2 with the offset", (2 << 3) | 0x20, 0, {k - 1, -0.6f, 0.6f, 0}},
  };
  const float angles[4] = {0, 90, 180, 270}, scales[4] = {1, 1, 1, 2};
  for (const Case& c : cases) {
    MATRIX4 joint = Identity(), reference = Identity();
    reference.m[c.row][0] = c.value.x;
    reference.m[c.row][1] = c.value.y;
    reference.m[c.row][2] = c.value.z;
    reference.m[c.row][3] = c.value.w;
    // The weights start at -1 so that the zeros expected for sectors 0 and 3 prove they were
    // written.
    float angle = 0, magnitude = 0, w[4] = {-1, -1, -1, -1};
    float* outs[4] = {&w[0], &w[1], &w[2], &w[3]};
    // Calls the routine directly, without a table; the flags have the same form as the last word
    // of the sector instruction.
    RigDriver_SectorWeights(&joint, &reference, 4 | c.flags, angles, scales, &angle, &magnitude, outs);
    // 135 degrees: halfway between sectors 1 and 2, at the length across the chosen axis.
    const float across = 0.84852814f;
    EXPECT_NEAR(angle, 135.0f, 1e-3f) << c.name;
    EXPECT_NEAR(magnitude, across, 1e-5f) << c.name;
    EXPECT_NEAR(w[0], 0, 1e-6f) << c.name;
    // 135 lies midway between 90 and 180, so each of the two gets half, multiplied by the in-plane
    // length: 0.6 * sqrt(2) = 0.8485, half of which is 0.4243.
    EXPECT_NEAR(w[1], across / 2, 1e-5f) << c.name;
    EXPECT_NEAR(w[2], across / 2, 1e-5f) << c.name;
    EXPECT_NEAR(w[3], 0, 1e-6f) << c.name;
  }
}

// ---- Tables refused before binding ----

TEST(RigDriverCheck, BadTablesFailWithAMessage) {
  struct Case {
    const char* name;
    // Puts one fault into a fresh builder. Having no captures, the lambdas convert to a plain
    // function pointer.
    void (*spoil)(TableBuilder& b);
    const char* message;  // a part of the message
  };
  // Each message must name the faulty value, not just report a failure. A matrix at slot 56 covers
  // 16 slots, 56-71 of 64; a vector at slot 2 starts at byte 8, off the 16-byte boundary; an
  // addition has three operands and so needs 4 + 2 * 3 = 10 bytes, not 6.
  const Case cases[] = {
      {"local operand past the slots", [](TableBuilder& b) { b.Op({0, 64}, 0); }, "outside the 64 local slots"},
      {"matrix overrunning the slots", [](TableBuilder& b) { b.Op({56, 0}, 2); }, "local slots 56-71"},
      {"vector off its boundary", [](TableBuilder& b) { b.Op({2, 8}, 1); }, "16-byte boundary"},
      {"pointer entry past the table", [](TableBuilder& b) { b.Op({0x4001, 0}, 0); }, "pointer-table entry 1 of 0"},
      {"not a reference", [](TableBuilder& b) { b.Op({0x8000, 0}, 0); }, "is not a reference"},
      {"undefined opcode", [](TableBuilder& b) { b.Op({0, 1}, 93); }, "opcode 93 is not defined"},
      {"instruction too short", [](TableBuilder& b) { b.Raw({7, 6, 0}); }, "needs 10 bytes"},
      {"zero length", [](TableBuilder& b) { b.Raw({0, 0, 0, 0}); }, "has length 0"},
      {"modulo zero", [](TableBuilder& b) { b.Raw({59, 8, 0, 0}); }, "modulo 0"},
      {"seven sectors",
       [](TableBuilder& b) {
         // The other operands stay 0 and name slot 0, and the length is right, so the sector count
         // is what must be refused.
         std::vector<uint16_t> w(25, 0);
         w[0] = 22;
         w[1] = 50;
         w[24] = 7;
         b.Raw(w);
       },
       "7 sectors"},
      {"twist by zero", [](TableBuilder& b) { b.Raw({73, 10, 0, 16, 0x10}); }, "0th of a twist"},
      {"row 4", [](TableBuilder& b) { b.Raw({90, 10, 0, 16, 4}); }, "matrix row 4"},
      {"entry slot past the locals", [](TableBuilder& b) { b.entries = {{1, 64u << 8}}; }, "local slot 64 of 64"},
      {"entry without its binding record",
       [](TableBuilder& b) {
         // The pointer slot exists, so the entry's slot number is valid and just the record is
         // lacking.
         b.pointerCount = 1;
         b.entries = {{1, RIGDRIVER_ENTRY_BOUND | RIGDRIVER_ENTRY_POINTER}};
       },
       "no binding record"},
      {"binding of a data word past the block",
       [](TableBuilder& b) {
         b.pointerCount = 1;
         b.dataSize = 1;
         b.entries = {{1, RIGDRIVER_ENTRY_BOUND | RIGDRIVER_ENTRY_POINTER}};
         // The block has one data word, so index 0 is the only valid one.
         b.bindings = {{RIGDRIVER_BIND_DATA, 3, 0, 0}};
       },
       "data word 3 of 1"},
      {"stored pointer table not empty",
       [](TableBuilder& b) {
         b.pointerCount = 1;
         b.localValues = {{64, 1.0f}};  // the word just past the locals: the pointer table
         // 64 slots take 256 bytes, a multiple of 16, so no padding separates the locals from the
         // pointer table. With 63 slots, slot 64 would miss its first word.
         b.localCount = 64;
       },
       "pointer-table slot 0 is not empty"},
  };
  for (const Case& c : cases) {
    TableBuilder b;
    c.spoil(b);
    // Uses Build, as BuildChecked expects the check to succeed and then relocates.
    RIG_DRIVER_TABLE* t = b.Build();
    char message[256];
    EXPECT_EQ(RigDriver_Check(t, b.size, message, sizeof(message)), 0) << c.name;
    EXPECT_NE(std::string(message).find(c.message), std::string::npos) << c.name << ": " << message;
  }
}

TEST(RigDriverCheck, ReferencesOutsideTheBlockAndCodePastItsEnd) {
  TableBuilder b;
  b.Op({0, 1}, 0);
  RIG_DRIVER_TABLE* t = b.Build();
  char message[256];
  EXPECT_EQ(RigDriver_Check(t, 32, message, sizeof(message)), 0);
  EXPECT_NE(std::string(message).find("shorter than the 64-byte header"), std::string::npos) << message;
  // The one instruction takes 8 bytes and the padding after it is zero, so instruction 1 reads as
  // having no length. The space at the end of the text searched for keeps instructions 10 to 19
  // from matching.
  t->instructionCount = 40;  // more instructions than the code holds
  EXPECT_EQ(RigDriver_Check(t, b.size, message, sizeof(message)), 0);
  EXPECT_NE(std::string(message).find("instruction 1 "), std::string::npos) << message;
  // Puts the true count back, so that the next failure can come only from the locals reference.
  t->instructionCount = 1;
  t->locals = 0x100000;
  EXPECT_EQ(RigDriver_Check(t, b.size, message, sizeof(message)), 0);
  EXPECT_NE(std::string(message).find("local slots reference points outside"), std::string::npos) << message;
}

}  // namespace

// ---- Vector and matrix operations against the routines they name ----

namespace ops {

// The values a program finds in its slots and the expected-value functions get as an argument, so
// both sides work from the same numbers.
struct Inputs {
  MATRIX4 a, b, c;
  VECTOR4 p, q, u;
  float f[4];
};

// Uses general rotations and, for a and b, translations without a zero, so that a transposed
// matrix or reversed factors change the result. Some expected values below repeat a's translation
// (1, 2, 3) as constants and must change along with it.
Inputs MakeInputs() {
  Inputs in{};
  Math_RotationFromAngles(&in.a, 1000, 2000, 3000);
  in.a.m[3][0] = 1;
  in.a.m[3][1] = 2;
  in.a.m[3][2] = 3;
  Math_RotationFromAngles(&in.b, -500, 4000, 100);
  in.b.m[3][0] = -4;
  in.b.m[3][1] = 5;
  in.b.m[3][2] = 0.5f;
  Math_RotationFromAngles(&in.c, 3000, -2000, 7000);
  in.c.m[3][1] = 1;
  in.c.m[3][2] = 2;
  in.p = {1, 2, 3, 1};
  // No component may be 0, because opcode 10 divides by this vector.
  in.q = {-2, 0.5f, 4, 1};
  in.u = {0, 1, 0.2f, 1};
  in.f[0] = 0.3f;
  in.f[1] = -0.7f;
  in.f[2] = 1.1f;
  // Used as the blend position, curve parameter and choice weight, so it should stay between 0 and
  // 1.
  in.f[3] = 0.5f;
  return in;
}

// Slots: m16 a, m32 b, m48 c, v64 p, v68 q, v72 u, f76-f79, results from 80.
enum : uint16_t { A = 16, B = 32, C = 48, P = 64, Q = 68, U = 72, F0 = 76, F1 = 77, F2 = 78, F3 = 79, R = 80, R2 = 96 };

// Takes the point offset off, turning a stored vector with w 1 into a direction with w 0, the form
// the expected values give to the direction routines.
VECTOR4 Minus(const VECTOR4& v) { return {v.x, v.y, v.z, v.w - 1.0f}; }
// Radians to units of 1/65536 turn; 0.15915494 is 1 / (2 pi). 0.3 gives 3129.1, rounded to 3129.
// One unit is about 0.0001 radians, more than the test's tolerance, so the rounding has to agree
// with that of the operation.
ANGLE16 Rad(float r) { return Math_RoundToInt(r * 65536.0f * 0.15915494f); }

struct Case {
  const char* name;
  // Often a single instruction. Those that edit their target in place are preceded by a copy into
  // the result slots, and some first prepare an input at R2.
  std::vector<std::vector<uint16_t>> program;  // full instructions: opcode, length, operands
  uint32_t floats;                             // result floats from slot 80
  std::vector<float> (*expected)(const Inputs& in);
};

std::vector<float> M(const MATRIX4& m) { return std::vector<float>(&m.m[0][0], &m.m[0][0] + 16); }
std::vector<float> V(const VECTOR4& v) { return {v.x, v.y, v.z, v.w}; }
// For operations with two results: R and R2 are 16 slots apart, so two matrices form one run of 32
// floats.
std::vector<float> Cat(std::vector<float> a, const std::vector<float>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Encodes like TableBuilder::Op, but returns the words so that a case can list them.
std::vector<uint16_t> I(uint16_t op, std::initializer_list<uint16_t> operands) {
  std::vector<uint16_t> w = {op, static_cast<uint16_t>(4 + 2 * operands.size())};
  w.insert(w.end(), operands);
  return w;
}

}  // namespace ops

TEST(RigDriverOps, VectorAndMatrixOperationsMatchTheRoutinesTheyName) {
  using namespace ops;
  // The number that opens each name is the opcode under test. The expected values come from
  // calling the maths routines directly with the same inputs, so the cases pin operand order and
  // the handling of row 3, not the routines' own arithmetic.
  const Case cases[] = {
      {"23 second Euler angle", {I(23, {A, R})}, 1, [](const Inputs& in) { return std::vector<float>{Math_MatEulerSecond(&in.a)}; }},
      {"25 first Euler angle", {I(25, {A, R})}, 1, [](const Inputs& in) { return std::vector<float>{Math_MatEulerFirst(&in.a)}; }},
      {"27 translation y", {I(27, {A, R})}, 1, [](const Inputs&) { return std::vector<float>{2}; }},
      {"34 rows with a new row 3", {I(34, {A, P, R})}, 16,
       [](const Inputs& in) {
         MATRIX4 m = in.a;
         m.m[3][0] = 1, m.m[3][1] = 2, m.m[3][2] = 3, m.m[3][3] = 1;
         return M(m);
       }},
      {"35 row 3 plus a vector", {I(1, {Q, R}), I(35, {A, R})}, 4,
       [](const Inputs& in) { return V({1 + in.q.x, 2 + in.q.y, 3 + in.q.z, 1}); }},
      {"38 row 3 less a vector", {I(2, {A, R}), I(38, {P, R})}, 16,
       [](const Inputs& in) {
         // p equals a's translation, so the difference is zero; w stays 1 because the point offset
         // is added back.
         MATRIX4 m = in.a;
         m.m[3][0] = 0, m.m[3][1] = 0, m.m[3][2] = 0;
         return M(m);
       }},
      {"41 scaling", {I(41, {F0, F1, F2, R})}, 16,
       [](const Inputs& in) {
         MATRIX4 m = Identity();
         m.m[0][0] = in.f[0], m.m[1][1] = in.f[1], m.m[2][2] = in.f[2];
         return M(m);
       }},
      {"43 rotation from radians times a matrix", {I(43, {F0, F1, F2, A, R})}, 16,
       [](const Inputs& in) {
         // The rotation is the left factor, so it is applied before a.
         MATRIX4 r, out;
         Math_RotationFromAngles(&r, Rad(in.f[0]), Rad(in.f[1]), Rad(in.f[2]));
         Math_MatMultiply(&out, &r, &in.a);
         return M(out);
       }},
      {"44 rows scaled", {I(44, {F0, F1, F2, A, R})}, 16,
       [](const Inputs& in) {
         MATRIX4 m = in.a;
         Math_ScaleMatrixRows(&m, in.f[0], in.f[1], in.f[2]);
         return M(m);
       }},
      {"46 then 47: quaternion and back", {I(46, {A, R2}), I(47, {R2, R})}, 16,
       [](const Inputs& in) {
         // A quaternion holds no translation, so the round trip returns the rotation with row 3 at
         // (0, 0, 0, 1).
         MATRIX4 m = in.a;
         m.m[3][0] = 0, m.m[3][1] = 0, m.m[3][2] = 0;
         return M(m);
       }},
      {"48 normalised direction", {I(48, {Q, R})}, 4,
       [](const Inputs& in) {
         // Normalised with w 0, so that the point's w does not add to the length; the offset is
         // put back afterwards.
         const VECTOR4 d = Minus(in.q);
         VECTOR4 n;
         Math_Vec4Normalize(&n, &d);
         return V({n.x, n.y, n.z, n.w + 1});
       }},
      {"50 translation nudged", {I(2, {A, R}), I(50, {F0, F1, F2, R})}, 16,
       [](const Inputs& in) {
         MATRIX4 m = in.a;
         m.m[3][0] += in.f[0], m.m[3][1] += in.f[1], m.m[3][2] += in.f[2];
         return M(m);
       }},
      {"52 components", {I(52, {Q, R, R + 1, R + 2})}, 3,
       [](const Inputs& in) { return std::vector<float>{in.q.x, in.q.y, in.q.z}; }},
      {"53 product", {I(53, {A, B, R})}, 16,
       [](const Inputs& in) {
         MATRIX4 m;
         Math_MatMultiply(&m, &in.a, &in.b);
         return M(m);
       }},
      {"55 keep-a product", {I(55, {A, B, R})}, 16,
       [](const Inputs& in) {
         MATRIX4 m;
         Math_MatMul3x3KeepA(&m, &in.a, &in.b);
         return M(m);
       }},
      {"57 frame to frame", {I(57, {P, U, Q, U, R})}, 16,
       [](const Inputs& in) {
         // The instruction lists p, u, q, u, while the routine takes its second direction and both
         // up vectors in another order. Passing the operands straight through would mix them up.
         const VECTOR4 fd = Minus(in.p), fu = Minus(in.u), td = Minus(in.q), tu = Minus(in.u);
         MATRIX4 m;
         Math_MatFrameToFrame(&m, &fd, &td, &tu, &fu);
         return M(m);
       }},
      {"60 vector of four", {I(60, {F0, F1, F2, F3, R})}, 4,
       [](const Inputs& in) { return std::vector<float>{in.f[0], in.f[1], in.f[2], in.f[3]}; }},
      {"63 z", {I(63, {Q, R})}, 1, [](const Inputs& in) { return std::vector<float>{in.q.z}; }},
      {"64 translation times a matrix", {I(64, {A, B, R})}, 4,
       [](const Inputs& in) {
         // Row 3 of a, written out.
         const VECTOR4 t = {1, 2, 3, 1};
         VECTOR4 out;
         Math_Vec4MulMatrix(&in.b, &t, &out);
         return V(out);
       }},
      {"66 scaled, placed, then carried", {I(66, {F0, F1, F2, A, Q, B, R})}, 16,
       [](const Inputs& in) {
         MATRIX4 m = in.a, out;
         // Scaling comes first, then row 3 is replaced by q, and only then is the product with b
         // taken, so q is carried by b but not scaled.
         Math_ScaleMatrixRows(&m, in.f[0], in.f[1], in.f[2]);
         m.m[3][0] = in.q.x, m.m[3][1] = in.q.y, m.m[3][2] = in.q.z, m.m[3][3] = in.q.w;
         Math_MatMultiply(&out, &m, &in.b);
         return M(out);
       }},
      {"69 keep-b product", {I(69, {A, B, R})}, 16,
       [](const Inputs& in) {
         MATRIX4 m;
         Math_MatMul3x3KeepB(&m, &in.a, &in.b);
         return M(m);
       }},
      {"70 linear product", {I(70, {A, B, R})}, 16,
       [](const Inputs& in) {
         MATRIX4 m;
         Math_MatMulLinear(&m, &in.a, &in.b);
         return M(m);
       }},
      {"72 arranged basis", {I(72, {P, U, R, 0x88})}, 16,
       [](const Inputs& in) {
         const VECTOR4 d = Minus(in.p), up = Minus(in.u);
         MATRIX4 m;
         Math_MatBasisArranged(&m, &d, &up, 0x88);
         return M(m);
       }},
      {"74 split blend weights", {I(74, {F0, F1, R, R + 1, R + 2, R + 3, 2})}, 4,
       [](const Inputs& in) {
         std::vector<float> w(4);
         // The immediate is the instruction's last word but the routine's first argument.
         Math_SplitBlendWeights(2, in.f[0], in.f[1], &w[0], &w[1], &w[2], &w[3]);
         return w;
       }},
      {"75 Bezier point", {I(75, {P, Q, U, P, F3, R})}, 4,
       [](const Inputs& in) {
         VECTOR4 out;
         Math_CubicBezier(&in.p, &in.q, &in.u, &in.p, in.f[3], &out);
         return V(out);
       }},
      {"77 choice by a weight", {I(77, {F3, P, Q, R})}, 4, [](const Inputs& in) { return V(in.q); }},
      {"79 conjugated product", {I(79, {A, B, C, R})}, 16,
       [](const Inputs& in) {
         // Built up as transposed b, times a, times b, times c. Each step uses the linear part, so
         // row 3 of the intermediate results does not matter; it is taken from a at the end.
         MATRIX4 t = in.b, x1, x2, x3;
         Math_MatTranspose3x3(&t, &in.b);
         Math_MatMul3x3KeepB(&x1, &t, &in.a);
         Math_MatMul3x3KeepA(&x2, &x1, &in.b);
         Math_MatMul3x3KeepA(&x3, &x2, &in.c);
         for (int32_t c = 0; c < 4; ++c) x3.m[3][c] = in.a.m[3][c];
         return M(x3);
       }},
      {"82 moved translation less a vector", {I(82, {A, B, Q, R})}, 4,
       [](const Inputs& in) {
         const VECTOR4 t = {1, 2, 3, 1};
         VECTOR4 o;
         Math_Vec4MulMatrix(&in.b, &t, &o);
         // Both points have w 1, so the plain difference would have w 0; the added one makes the
         // result a point again.
         return V({o.x - in.q.x, o.y - in.q.y, o.z - in.q.z, o.w - in.q.w + 1});
       }},
      {"83 turned twice", {I(83, {P, A, B, R})}, 4,
       [](const Inputs& in) {
         // The order matters: a turns the vector first and b turns that result.
         VECTOR4 a, b;
         Math_Vec3MulMatrix3x3(&a, &in.p, &in.a);
         Math_Vec3MulMatrix3x3(&b, &a, &in.b);
         return V(b);
       }},
      {"84 pair of partial products", {I(2, {B, R}), I(2, {C, R2}), I(84, {A, B, R, R2})}, 32,
       [](const Inputs& in) {
         // The operation works on its targets in place, so they start as b and c, just as the two
         // copy instructions leave them in R and R2.
         MATRIX4 p = in.b, q = in.c;
         Math_MatPairMul3x3(&p, &q, &in.a, &in.b);
         return Cat(M(p), M(q));
       }},
      {"85 two products by one matrix", {I(85, {A, B, C, R, R2})}, 32,
       [](const Inputs& in) {
         MATRIX4 x, y;
         Math_MatMultiply(&x, &in.a, &in.c);
         Math_MatMultiply(&y, &in.b, &in.c);
         return Cat(M(x), M(y));
       }},
      {"87 third Euler angle in degrees", {I(87, {A, R})}, 1,
       [](const Inputs& in) { return std::vector<float>{57.29578f * Math_MatEulerThird(&in.a)}; }},
      {"89 rotation from degrees", {I(89, {F0, F1, F2, R})}, 16,
       [](const Inputs& in) {
         MATRIX4 m;
         Math_RotationFromAngles(&m, Math_DegreesToAngle(in.f[0]), Math_DegreesToAngle(in.f[1]),
                                 Math_DegreesToAngle(in.f[2]));
         return M(m);
       }},
      {"91 row turned", {I(91, {A, B, R, 1})}, 4,
       [](const Inputs& in) {
         // The row number, 1, is the instruction's last word.
         const VECTOR4 row = {in.a.m[1][0], in.a.m[1][1], in.a.m[1][2], in.a.m[1][3]};
         VECTOR4 o;
         Math_Vec3MulMatrix3x3(&o, &row, &in.b);
         return V(o);
       }},
      {"92 two vectors by one matrix", {I(92, {P, Q, A, R, R + 4})}, 8,
       [](const Inputs& in) {
         VECTOR4 x, y;
         Math_Vec4MulMatrix(&in.a, &in.p, &x);
         Math_Vec4MulMatrix(&in.a, &in.q, &y);
         return Cat(V(x), V(y));
       }},
      {"1 vector copy", {I(1, {Q, R})}, 4, [](const Inputs& in) { return V(in.q); }},
      {"2 matrix copy", {I(2, {A, R})}, 16, [](const Inputs& in) { return M(in.a); }},
      {"10 quotient o4 / o6 per component", {I(10, {P, Q, R})}, 4,
       [](const Inputs& in) { return V({in.p.x / in.q.x, in.p.y / in.q.y, in.p.z / in.q.z, 1}); }},
      {"24 third Euler angle", {I(24, {A, R})}, 1,
       [](const Inputs& in) { return std::vector<float>{Math_MatEulerThird(&in.a)}; }},
      {"26 translation x", {I(26, {A, R})}, 1, [](const Inputs&) { return std::vector<float>{1}; }},
      {"28 translation z", {I(28, {A, R})}, 1, [](const Inputs&) { return std::vector<float>{3}; }},
      {"32 rows with the point offset", {I(32, {A, R})}, 16,
       [](const Inputs& in) {
         MATRIX4 m = in.a;
         m.m[3][0] = 0, m.m[3][1] = 0, m.m[3][2] = 0, m.m[3][3] = 1;
         return M(m);
       }},
      {"37 row 3 plus a vector", {I(2, {A, R}), I(37, {Q, R})}, 16,
       [](const Inputs& in) {
         MATRIX4 m = in.a;
         // Adding q's w of 1 and taking off the offset leaves w as it was.
         m.m[3][0] += in.q.x, m.m[3][1] += in.q.y, m.m[3][2] += in.q.z, m.m[3][3] += in.q.w - 1;
         return M(m);
       }},
      {"40 translation cleared", {I(2, {A, R}), I(40, {R})}, 16,
       [](const Inputs& in) {
         MATRIX4 m = in.a;
         m.m[3][0] = 0, m.m[3][1] = 0, m.m[3][2] = 0, m.m[3][3] = 1;
         return M(m);
       }},
      {"42 rotation from radians", {I(42, {F0, F1, F2, R})}, 16,
       [](const Inputs& in) {
         MATRIX4 r;
         Math_RotationFromAngles(&r, Rad(in.f[0]), Rad(in.f[1]), Rad(in.f[2]));
         return M(r);
       }},
      {"49 slerp of two quaternions by o8", {I(46, {A, R2}), I(46, {B, R2 + 4}), I(49, {R2, R2 + 4, F3, R})}, 4,
       [](const Inputs& in) {
         // The two quaternions are prepared side by side, four floats each, at R2 and R2 + 4.
         QUATERNION a, b, out;
         Math_MatToQuat(&a, &in.a);
         Math_MatToQuat(&b, &in.b);
         Math_QuatSlerp(&out, &a, &b, in.f[3]);
         // Slots hold a quaternion as w, x, y, z, so the result has to be listed in that order.
         return std::vector<float>{out.w, out.x, out.y, out.z};
       }},
      {"56 turned by the 3x3", {I(56, {P, A, R})}, 4,
       [](const Inputs& in) {
         VECTOR4 o;
         Math_Vec3MulMatrix3x3(&o, &in.p, &in.a);
         return V(o);
       }},
      {"61 x", {I(61, {Q, R})}, 1, [](const Inputs& in) { return std::vector<float>{in.q.x}; }},
      {"62 y", {I(62, {Q, R})}, 1, [](const Inputs& in) { return std::vector<float>{in.q.y}; }},
      {"65 turned, placed, then carried", {I(65, {F0, F1, F2, A, Q, B, R})}, 16,
       [](const Inputs& in) {
         MATRIX4 r, m, out;
         Math_RotationFromAngles(&r, Rad(in.f[0]), Rad(in.f[1]), Rad(in.f[2]));
         Math_MatMultiply(&m, &r, &in.a);
         // Row 3 is set after the first product, which would otherwise have replaced it with a's
         // translation.
         m.m[3][0] = in.q.x, m.m[3][1] = in.q.y, m.m[3][2] = in.q.z, m.m[3][3] = in.q.w;
         Math_MatMultiply(&out, &m, &in.b);
         return M(out);
       }},
      {"71 transposed 3x3 over a matrix whose row 3 stays", {I(2, {B, R}), I(71, {A, R})}, 16,
       [](const Inputs& in) {
         // Starts from b because the transpose writes only the 3x3 part; row 3 must still be b's,
         // as copied into R by the first instruction.
         MATRIX4 m = in.b;
         Math_MatTranspose3x3(&m, &in.a);
         return M(m);
       }},
      {"73 partial twist by the immediate at byte 8", {I(73, {A, R, 0x12})}, 16,
       [](const Inputs& in) {
         MATRIX4 m;
         // The low four bits of 0x12 ask for half of the twist.
         RigDriver_PartialTwist(&in.a, 0x12, &m);
         return M(m);
       }},
      {"78 row 3 moved, then turned", {I(2, {B, R}), I(78, {Q, A, R})}, 16,
       [](const Inputs& in) {
         MATRIX4 m = in.b;
         // Both w values are 1, so one is taken off to keep the sum a point before it is turned.
         const VECTOR4 t = {m.m[3][0] + in.q.x, m.m[3][1] + in.q.y, m.m[3][2] + in.q.z, m.m[3][3] + in.q.w - 1};
         VECTOR4 o;
         Math_Vec3MulMatrix3x3(&o, &t, &in.a);
         m.m[3][0] = o.x, m.m[3][1] = o.y, m.m[3][2] = o.z, m.m[3][3] = o.w;
         return M(m);
       }},
      {"80 rows with a new row 3, then carried", {I(80, {A, Q, B, R})}, 16,
       [](const Inputs& in) {
         MATRIX4 m = in.a, out;
         // The new row 3 goes in before the product, so b carries it along with the rows.
         m.m[3][0] = in.q.x, m.m[3][1] = in.q.y, m.m[3][2] = in.q.z, m.m[3][3] = in.q.w;
         Math_MatMultiply(&out, &m, &in.b);
         return M(out);
       }},
      {"81 vector carried, less another", {I(81, {P, A, Q, R})}, 4,
       [](const Inputs& in) {
         VECTOR4 o;
         Math_Vec4MulMatrix(&in.a, &in.p, &o);
         return V({o.x - in.q.x, o.y - in.q.y, o.z - in.q.z, o.w - in.q.w + 1});
       }},
      {"86 second Euler angle in degrees", {I(86, {A, R})}, 1,
       [](const Inputs& in) { return std::vector<float>{57.29578f * Math_MatEulerSecond(&in.a)}; }},
      {"88 first Euler angle in degrees", {I(88, {A, R})}, 1,
       [](const Inputs& in) { return std::vector<float>{57.29578f * Math_MatEulerFirst(&in.a)}; }},
  };
  const Inputs in = MakeInputs();
  for (const Case& c : cases) {
    // A new table for each case, so no result left in the slots from R on can reach the next one.
    TableBuilder b;
    // Results at R2 can run up to slot 111, beyond the default 64.
    b.localCount = 128;
    SetMatrix(b, A, in.a);
    SetMatrix(b, B, in.b);
    SetMatrix(b, C, in.c);
    SetVector(b, P, in.p.x, in.p.y, in.p.z, in.p.w);
    SetVector(b, Q, in.q.x, in.q.y, in.q.z, in.q.w);
    SetVector(b, U, in.u.x, in.u.y, in.u.z, in.u.w);
    for (uint32_t i = 0; i < 4; ++i) b.localValues.push_back({F0 + i, in.f[i]});
    for (const auto& ins : c.program) b.Raw(ins);
    RIG_DRIVER_TABLE* t = b.BuildChecked();
    ASSERT_EQ(RigDriver_Execute(t), 1) << c.name;
    const std::vector<float> expected = c.expected(in);
    // Catches a case whose stated count differs from what its function returns, before the loop
    // indexes by that count.
    ASSERT_EQ(expected.size(), c.floats) << c.name;
    for (uint32_t i = 0; i < c.floats; ++i) EXPECT_NEAR(b.Local(R)[i], expected[i], 1e-5f) << c.name << " float " << i;
  }
}
