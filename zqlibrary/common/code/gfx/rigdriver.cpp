/*
 * Checks, binds and runs small programs of numbered opcodes that work on float, vector and matrix
 * slots. A stored block holds self-relative offsets; it is checked in that form, relocated to
 * absolute addresses, and its pointer table is then filled from the model through the installed
 * callbacks. Execution steps through the instructions in order, each operand naming either a local
 * slot or a pointer-table entry. The interpreter does almost no checking of its own, so it relies
 * on the check having passed and on every pointer slot being filled. The model functions fetch the
 * table through the callbacks and pass it to the table functions.
 */
#include "gfx/rigdriver.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/vecmat.h"

namespace {

// Null until RigDriver_SetModelOps is called; until then TableOf finds no table and the model
// functions do nothing or return 0 or null.
const RIG_DRIVER_MODEL_OPS* g_modelOps = nullptr;
// Backs the error text handed out by RigDriver_BindStored. The next call of that function
// overwrites it, so a caller that wants to keep the text must copy it.
char g_lastError[192];

// Operand layout of each opcode, one character per 16-bit operand from byte offset 4:
// f float slot, v four slots (vector or quaternion), m sixteen slots, i a 16-bit immediate,
// b two byte immediates, r the start of a float run, - unused. Opcode 22 is laid out apart.
// clang-format off
const char* const kOperands[RIGDRIVER_OPCODE_COUNT] = {
  /*  0 */ "ff",      "vv",      "mm",      "fff",     "vfv",     "fff",     "fff",     "fff",
  /*  8 */ "fff",     "vvv",     "vvv",     "vvv",     "vvv",     "fffff",   "fffff",   "fffff",
  /* 16 */ "fffff",   "fffff",   "fffff",   "ffff",    "ffffff",  "vvf",     "",        "mf",
  /* 24 */ "mf",      "mf",      "mf",      "mf",      "mf",      "",        "",        "",
  /* 32 */ "mm",      "mv",      "mvm",     "mv",      "vm",      "vm",      "vm",      "m",
  /* 40 */ "m",       "fffm",    "fffm",    "fffmm",   "fffmm",   "mm",      "mv",      "vm",
  /* 48 */ "vv",      "vvfv",    "fffm",    "fffv",    "vfff",    "mmm",     "vmv",     "mmm",
  /* 56 */ "vmv",     "vvvvm",   "rffb",    "fi",      "ffffv",   "vf",      "vf",      "vf",
  /* 64 */ "mmv",     "fffmvmm", "fffmvmm", "ffr",     "ffffff",  "mmm",     "mmm",     "mm",
  /* 72 */ "vvmi",    "mmi",     "ffffffi", "vvvvfv",  "ff",      "fvvv",    "vmm",     "mmmm",
  /* 80 */ "mvmm",    "vmvv",    "mmvv",    "vmmv",    "mmmm",    "mmmmm",   "mf",      "mf",
  /* 88 */ "mf",      "fffm",    "mvi",     "mmvi",    "vvmvv",
};
// clang-format on

enum : uint32_t { SECTOR_OP = 22, SECTOR_LENGTH = 50 };

// Copied byte by byte, so the operand needs no alignment; the value is read in the machine's own
// byte order.
inline uint16_t U16(const uint8_t* p, uint32_t offset) {
  uint16_t v;
  std::memcpy(&v, p + offset, 2);
  return v;
}
inline int16_t S16(const uint8_t* p, uint32_t offset) { return static_cast<int16_t>(U16(p, offset)); }

template <typename T>
T* Address(uint32_t word) {
  return reinterpret_cast<T*>(static_cast<uintptr_t>(word));
}

// Addresses are kept in 32 bits. The pointer table is likewise sized at 4 bytes an entry but read
// as `void*`, so this code counts on 32-bit pointers.
uint32_t Word(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// Treats the header's seven address words, starting with `code`, as one array. Their order is
// fixed: code, constants, locals, data, entries, pointers, bindings. Reordering the header fields
// would break the check and the relocation.
uint32_t* AddressWords(RIG_DRIVER_TABLE* t) { return &t->code; }
const uint32_t* AddressWords(const RIG_DRIVER_TABLE* t) { return &t->code; }
constexpr int32_t kAddressWords = 7;

// ---- Checking ----

struct Checker {
  // Read in its stored form, with the address words still relative; a relocated table would fail
  // or be misread.
  const RIG_DRIVER_TABLE* table;
  uint32_t size;
  uint32_t offsets[kAddressWords];  // byte offsets within the block; 0 for none
  char* message;
  uint32_t messageSize;

  // Returns 0 in every case, so a failed test can be written as `return Fail(...)`. The text is
  // cut to the buffer, and with no buffer only the result is left.
  int32_t Fail(const char* format, ...) {
    if (message && messageSize) {
      int32_t n = std::snprintf(message, messageSize, "rig driver: ");
      if (n < 0) n = 0;
      if (static_cast<uint32_t>(n) < messageSize) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(message + n, messageSize - n, format, args);
        va_end(args);
      }
    }
    return 0;
  }

  // Bytes from a block's start to the next block's start (or the end of the table).
  uint32_t Extent(uint32_t offset) const {
    // Uses the offsets gathered by Run, so it is valid only once all seven are filled in. In a
    // block of 256 bytes with parts at 64, 128 and 192, the part at 64 has 64 bytes and so has the
    // last one.
    uint32_t limit = size;
    for (uint32_t o : offsets)
      if (o > offset && o < limit) limit = o;
    return limit - offset;
  }

  int32_t CheckReference(uint32_t index, uint32_t at, uint16_t ref, uint32_t slots) {
    // References fall in three ranges: local slots below RIGDRIVER_POINTER_REFERENCE,
    // pointer-table entries from there up to 0x7FFF, and values from 0x8000 that are refused.
    if (ref >= 0x8000u) return Fail("instruction %u: operand at byte %u (0x%04X) is not a reference", index, at, ref);
    if (ref >= RIGDRIVER_POINTER_REFERENCE) {
      // The low 12 bits are the entry's index. How much memory lies behind the pointer is not
      // known here, so only the index is tested.
      const uint32_t entry = ref & 0xFFFu;
      if (entry >= table->pointerCount)
        return Fail("instruction %u: operand at byte %u names pointer-table entry %u of %u", index, at, entry,
                    table->pointerCount);
      return 1;
    }
    // With 40 local slots a matrix may start at slot 24, since 24 + 16 = 40, but not at slot 28.
    if (ref + slots > table->localCount)
      return Fail("instruction %u: operand at byte %u names local slots %u-%u outside the %u local slots", index, at,
                  ref, ref + slots - 1, table->localCount);
    // Slots are 4 bytes and the local block starts on 16 bytes, so a slot number divisible by 4 is
    // an aligned address. A run of four or more floats in opcode 58 falls under the same test.
    if (slots >= 4 && (ref & 3u))
      return Fail("instruction %u: operand at byte %u (local slot %u) is not on a 16-byte boundary", index, at, ref);
    return 1;
  }

  int32_t CheckInstruction(uint32_t index, const uint8_t* ins, uint32_t length) {
    const uint16_t op = U16(ins, 0);
    if (op >= RIGDRIVER_OPCODE_COUNT) return Fail("instruction %u: opcode %u is not defined", index, op);
    if (op == SECTOR_OP) {
      if (length < SECTOR_LENGTH)
        return Fail("instruction %u: opcode 22 needs %u bytes, has %u", index, SECTOR_LENGTH, length);
      // Opcode 22 has room for six sectors whatever number it uses: angles from byte 4, scales
      // from 16, outputs from 36, and the flags at 48. Only the used ones are checked, and Step
      // reads only those.
      const int32_t flags = S16(ins, 48);
      const uint32_t n = static_cast<uint32_t>(flags) & 7u;
      if (n < 1 || n > 6) return Fail("instruction %u: opcode 22 has %u sectors (1 to 6)", index, n);
      for (uint32_t i = 0; i < n; ++i) {
        if (!CheckReference(index, 4 + 2 * i, U16(ins, 4 + 2 * i), 1)) return 0;
        if (!CheckReference(index, 16 + 2 * i, U16(ins, 16 + 2 * i), 1)) return 0;
        if (!CheckReference(index, 36 + 2 * i, U16(ins, 36 + 2 * i), 1)) return 0;
      }
      return CheckReference(index, 28, U16(ins, 28), 16) && CheckReference(index, 30, U16(ins, 30), 16) &&
             CheckReference(index, 32, U16(ins, 32), 1) && CheckReference(index, 34, U16(ins, 34), 1);
    }
    const char* kinds = kOperands[op];
    // Four bytes of opcode and length, then two per operand: the seven operands of opcode 65 need
    // 18 bytes.
    const uint32_t need = 4 + 2 * static_cast<uint32_t>(std::strlen(kinds));
    if (length < need) return Fail("instruction %u: opcode %u needs %u bytes, has %u", index, op, need, length);
    for (uint32_t k = 0; kinds[k]; ++k) {
      const uint32_t at = 4 + 2 * k;
      const uint16_t ref = U16(ins, at);
      switch (kinds[k]) {
        case 'f':
          if (!CheckReference(index, at, ref, 1)) return 0;
          break;
        case 'v':
          if (!CheckReference(index, at, ref, 4)) return 0;
          break;
        case 'm':
          if (!CheckReference(index, at, ref, 16)) return 0;
          break;
        case 'r': {
          // Op 58 reads a run of c slots (byte 11); op 67 writes one slot of a run bounded at run time.
          const uint32_t run = op == 58 ? ins[11] : 1u;
          if (op == 58 && run == 0) return Fail("instruction %u: opcode 58 has a run of 0 slots", index);
          if (ref >= RIGDRIVER_POINTER_REFERENCE && ref < 0x8000u && run > 1)
            return Fail("instruction %u: opcode 58 reads a run of %u slots through a pointer entry", index, run);
          if (!CheckReference(index, at, ref, run)) return 0;
          break;
        }
        default:
          break;
      }
    }
    // The remaining tests cover immediates that Step uses directly: a modulus that must be above
    // zero, a twist divisor, and a matrix row index that must be 0 to 3.
    if (op == 59 && S16(ins, 6) <= 0) return Fail("instruction %u: opcode 59 counts modulo %d", index, S16(ins, 6));
    if (op == 73 && (S16(ins, 8) & 0xF) == 0) return Fail("instruction %u: opcode 73 takes a 0th of a twist", index);
    if ((op == 90 || op == 91)) {
      const int16_t row = S16(ins, op == 90 ? 8 : 10);
      if (row < 0 || row > 3) return Fail("instruction %u: opcode %u reads matrix row %d", index, op, row);
    }
    return 1;
  }

  int32_t Run() {
    if (size < RIGDRIVER_HEADER_SIZE) return Fail("block of %u bytes is shorter than the 64-byte header", size);
    const uint32_t* words = AddressWords(table);
    const char* names[kAddressWords] = {"code", "constant block", "local slots", "data block",
                                        "entry table", "pointer table", "binding records"};
    for (int32_t i = 0; i < kAddressWords; ++i) {
      const uint32_t s = words[i];
      offsets[i] = 0;
      if (!s) continue;
      const uint32_t wordOffset = 8 + 4 * static_cast<uint32_t>(i);
      // A stored word counts from its own position and is one too high, which leaves 0 free to
      // mean none. The code word lies at byte 8, so a value of 57 gives 8 + 57 - 1 = 64, the first
      // byte after the header.
      const uint64_t offset = static_cast<uint64_t>(wordOffset) + s - 1;
      if (offset < RIGDRIVER_HEADER_SIZE || offset >= size)
        return Fail("%s reference points outside the %u-byte block", names[i], size);
      if (offset & 3u) return Fail("%s is not on a 4-byte boundary", names[i]);
      offsets[i] = static_cast<uint32_t>(offset);
    }
    const uint32_t code = offsets[0], locals = offsets[2], data = offsets[3], entries = offsets[4],
                   pointers = offsets[5], bindings = offsets[6];
    if (table->instructionCount && !code) return Fail("%u instructions but no code", table->instructionCount);
    if (table->localCount && !locals) return Fail("%u local slots but no local block", table->localCount);
    if (locals && (locals & 15u)) return Fail("local slots are not on a 16-byte boundary");
    // Widened to 64 bits so that a large slot count cannot wrap round and appear to fit.
    if (locals && static_cast<uint64_t>(table->localCount) * 4 > Extent(locals))
      return Fail("%u local slots overrun their block", table->localCount);
    if (table->dataSize && (!data || static_cast<uint32_t>(table->dataSize) * 4 > Extent(data)))
      return Fail("data block of %u words does not fit", table->dataSize);
    if (table->entryCount && (!entries || static_cast<uint32_t>(table->entryCount) * 8 > Extent(entries)))
      return Fail("entry table of %u entries does not fit", table->entryCount);
    if (table->pointerCount && (!pointers || static_cast<uint32_t>(table->pointerCount) * 4 > Extent(pointers)))
      return Fail("pointer table of %u entries does not fit", table->pointerCount);
    // Binding fills the pointer table; stored empty, unbinding can give back the stored bytes.
    for (uint32_t i = 0; i < table->pointerCount; ++i) {
      uint32_t word;
      std::memcpy(&word, reinterpret_cast<const uint8_t*>(table) + pointers + 4 * i, 4);
      if (word) return Fail("pointer-table slot %u is not empty in the stored table", i);
    }

    const uint8_t* base = reinterpret_cast<const uint8_t*>(table);
    if (code) {
      const uint32_t codeExtent = Extent(code);
      uint32_t at = 0;
      // Walks the code just as RigDriver_Execute does, by each instruction's own length. The first
      // 4 bytes must fit before the length is read, and a length below 4 is refused because the
      // walk could then stall or overlap.
      for (uint32_t i = 0; i < table->instructionCount; ++i) {
        if (at + 4 > codeExtent) return Fail("instruction %u lies outside the code", i);
        const uint8_t* ins = base + code + at;
        const uint32_t length = U16(ins, 2);
        if (length < 4 || (length & 1u)) return Fail("instruction %u has length %u", i, length);
        if (at + length > codeExtent) return Fail("instruction %u runs past the end of the code", i);
        if (!CheckInstruction(i, ins, length)) return 0;
        at += length;
      }
    }

    // Entries and their binding records.
    uint32_t cursor = bindings;
    const uint32_t bindingsEnd = bindings ? bindings + Extent(bindings) : 0;
    for (uint32_t e = 0; e < table->entryCount; ++e) {
      RIG_DRIVER_ENTRY entry;
      std::memcpy(&entry, base + entries + 8 * e, 8);
      const uint32_t slot = entry.flags >> 8;
      const bool pointer = (entry.flags & RIGDRIVER_ENTRY_POINTER) != 0;
      if (pointer && slot >= table->pointerCount)
        return Fail("entry %u names pointer-table slot %u of %u", e, slot, table->pointerCount);
      if (!pointer && slot >= table->localCount)
        return Fail("entry %u names local slot %u of %u", e, slot, table->localCount);
      if (!pointer || !(entry.flags & RIGDRIVER_ENTRY_BOUND)) continue;
      if (!bindings || cursor + 8 > bindingsEnd) return Fail("entry %u has no binding record", e);
      RIG_DRIVER_BINDING record;
      std::memcpy(&record, base + cursor, 8);
      uint32_t recordSize = 8;
      // A material record takes 16 bytes, the others 8. Material, data and morph records in that
      // order start at 0, 16 and 24 and end at 32.
      if (record.kind == RIGDRIVER_BIND_MATERIAL) {
        recordSize = 16;
        if (cursor + 16 > bindingsEnd) return Fail("entry %u has a cut-off material binding record", e);
        const uint16_t dataIndex = U16(base + cursor, 10);
        if (dataIndex >= table->dataSize)
          return Fail("entry %u binds data word %u of %u", e, dataIndex, table->dataSize);
      } else if (record.kind == RIGDRIVER_BIND_DATA && record.index >= table->dataSize) {
        return Fail("entry %u binds data word %u of %u", e, record.index, table->dataSize);
      }
      cursor += recordSize;
    }
    return 1;
  }
};

// ---- Running ----

struct Machine {
  uint8_t* locals;
  void* const* pointers;
  uint32_t localCount;

  // Makes no range test. A local slot is 4 bytes wide, and a pointer reference yields whatever its
  // table entry holds, null included.
  void* Ref(uint16_t ref) const {
    if (ref < RIGDRIVER_POINTER_REFERENCE) return locals + 4u * ref;
    return pointers[ref & 0xFFFu];
  }
};

// Vectors in the slots are mostly kept as points with w = 1. Subtracting this before arithmetic
// and adding it afterwards keeps w at 1: adding two points gives w = 1 + 1 - 1.
constexpr VECTOR4 kPoint = {0.0f, 0.0f, 0.0f, 1.0f};

ANGLE16 RadiansToAngle(float radians) {
  // A full turn is 65536 units and 0.15915494 is 1 / (2 pi), so a quarter turn of 1.5707963
  // radians becomes 16384.
  const float turns = radians * 65536.0f;
  return Math_RoundToInt(turns * 0.15915494f);
}

VECTOR4 Sub(const VECTOR4& a, const VECTOR4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
VECTOR4 Add(const VECTOR4& a, const VECTOR4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
VECTOR4 Row(const MATRIX4& m, int32_t r) { return {m.m[r][0], m.m[r][1], m.m[r][2], m.m[r][3]}; }
void SetRow(MATRIX4* m, int32_t r, const VECTOR4& v) {
  m->m[r][0] = v.x;
  m->m[r][1] = v.y;
  m->m[r][2] = v.z;
  m->m[r][3] = v.w;
}
VECTOR4 MulVM(const VECTOR4& v, const MATRIX4& m) {
  VECTOR4 out;
  Math_Vec4MulMatrix(&m, &v, &out);
  return out;
}
VECTOR4 Mul3(const VECTOR4& v, const MATRIX4& m) {
  VECTOR4 out;
  Math_Vec3MulMatrix3x3(&out, &v, &m);
  return out;
}
MATRIX4 Mul(const MATRIX4& a, const MATRIX4& b) {
  MATRIX4 out;
  Math_MatMultiply(&out, &a, &b);
  return out;
}
MATRIX4 Identity() {
  MATRIX4 m;
  std::memset(&m, 0, sizeof(m));
  for (int32_t i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  return m;
}
MATRIX4 Rotation(float x, float y, float z) {
  MATRIX4 m;
  Math_RotationFromAngles(&m, RadiansToAngle(x), RadiansToAngle(y), RadiansToAngle(z));
  return m;
}

// Carries out one instruction. F, V and M resolve the operand at a byte offset to a reference into
// the slots, so writing to one changes the slot. Output slots may be the same as input slots; many
// cases therefore build the result in a local or copy their inputs before they store anything, and
// that order must be kept.
void Step(const Machine& mc, const uint8_t* ins) {
  auto F = [&](uint32_t at) -> float& { return *static_cast<float*>(mc.Ref(U16(ins, at))); };
  auto V = [&](uint32_t at) -> VECTOR4& { return *static_cast<VECTOR4*>(mc.Ref(U16(ins, at))); };
  auto M = [&](uint32_t at) -> MATRIX4& { return *static_cast<MATRIX4*>(mc.Ref(U16(ins, at))); };
  const uint16_t op = U16(ins, 0);
  switch (op) {
    case 0: F(6) = F(4); break;
    case 1: V(6) = VECTOR4(V(4)); break;
    case 2: M(6) = MATRIX4(M(4)); break;
    case 3: F(8) = F(6) * F(4); break;
    case 4: {
      const float s = F(6);
      // Taking the point away first keeps w out of the scaling: (2, 4, 6, 1) scaled by 0.5 gives
      // (1, 2, 3, 1).
      const VECTOR4 d = Sub(V(4), kPoint);
      V(8) = {d.x * s, d.y * s, d.z * s, d.w * s + 1.0f};
      break;
    }
    case 5: F(8) = F(4) / F(6); break;
    case 6: F(8) = Math_Pow(F(4), F(6)); break;
    case 7: F(8) = F(6) + F(4); break;
    case 8: F(8) = F(4) - F(6); break;
    case 9: {
      const VECTOR4 d = Sub(V(4), kPoint), s = V(6);
      V(8) = {d.x * s.x, d.y * s.y, d.z * s.z, d.w * s.w + 1.0f};
      break;
    }
    case 10: {
      const VECTOR4 a = V(4), b = V(6);
      V(8) = {a.x / b.x, a.y / b.y, a.z / b.z, 1.0f};
      break;
    }
    case 11: V(8) = Sub(Add(V(6), V(4)), kPoint); break;
    case 12: V(8) = Add(Sub(V(4), V(6)), kPoint); break;
    case 13: case 14: case 15: case 16: case 17: case 18: {
      const float a = F(4), b = F(6);
      bool r = false;
      switch (op) {
        case 13: r = a == b; break;
        case 14: r = a != b; break;
        case 15: r = a > b; break;
        case 16: r = a >= b; break;
        case 17: r = a < b; break;
        default: r = a <= b; break;
      }
      // Opcodes 13 to 18 differ only in the comparison. Operands 8 and 10 are the values for true
      // and false.
      F(12) = r ? F(8) : F(10);
      break;
    }
    // Limits operand 4 to the range from operand 6 to operand 8. The minimum is applied last, so
    // the upper bound wins if the two are crossed.
    case 19: F(10) = Math_MinFloat(Math_MaxFloat(F(4), F(6)), F(8)); break;
    case 20: {
      const float x = F(4), lo = F(6), hi = F(8), x0 = F(10), x1 = F(12);
      // Maps the input range x0 to x1 onto lo to hi and holds the ends: with x = 5 in 0 to 10 and
      // outputs 0 to 1, the result is 0.5.
      F(14) = x < x0 ? lo : x > x1 ? hi : lo + (hi - lo) * (x - x0) / (x1 - x0);
      break;
    }
    case 21: {
      const VECTOR4 d = Sub(V(4), V(6));
      F(8) = Math_Vec4Length(&d);
      break;
    }
    case 22: {
      const int32_t flags = S16(ins, 48);
      const int32_t n = flags & 7;
      float angles[6], scales[6];
      float* outs[6];
      // The count was limited to 1 to 6 by the check, which is what keeps these arrays of six from
      // overrunning.
      for (int32_t i = 0; i < n; ++i) {
        angles[i] = F(4 + 2 * i);
        scales[i] = F(16 + 2 * i);
        outs[i] = &F(36 + 2 * i);
      }
      RigDriver_SectorWeights(&M(28), &M(30), flags, angles, scales, &F(32), &F(34), outs);
      break;
    }
    // Opcodes 23 to 25 give one Euler angle each in radians; 86 to 88 give the same three in
    // degrees.
    case 23: F(6) = Math_MatEulerSecond(&M(4)); break;
    case 24: F(6) = Math_MatEulerThird(&M(4)); break;
    case 25: F(6) = Math_MatEulerFirst(&M(4)); break;
    case 26: F(6) = M(4).m[3][0]; break;
    case 27: F(6) = M(4).m[3][1]; break;
    case 28: F(6) = M(4).m[3][2]; break;
    case 32: {
      // Row 3 holds the translation. Opcodes 32 to 40 take it out, replace it, shift it or reset
      // it, some on a copy and some in the matrix itself.
      MATRIX4 m = M(4);
      SetRow(&m, 3, kPoint);
      M(6) = m;
      break;
    }
    case 33: V(6) = Row(M(4), 3); break;
    case 34: {
      MATRIX4 m = M(4);
      SetRow(&m, 3, V(6));
      M(8) = m;
      break;
    }
    case 35: V(6) = Sub(Add(Row(M(4), 3), V(6)), kPoint); break;
    case 36: SetRow(&M(6), 3, V(4)); break;
    case 37: SetRow(&M(6), 3, Sub(Add(Row(M(6), 3), V(4)), kPoint)); break;
    case 38: SetRow(&M(6), 3, Add(Sub(Row(M(6), 3), V(4)), kPoint)); break;
    case 39: M(4) = Identity(); break;
    case 40: SetRow(&M(4), 3, kPoint); break;
    case 41: {
      MATRIX4 m = Identity();
      m.m[0][0] = F(4);
      m.m[1][1] = F(6);
      m.m[2][2] = F(8);
      M(10) = m;
      break;
    }
    case 42: M(10) = Rotation(F(4), F(6), F(8)); break;
    case 43: M(12) = Mul(Rotation(F(4), F(6), F(8)), M(10)); break;
    case 44: {
      MATRIX4 m = M(10);
      Math_ScaleMatrixRows(&m, F(4), F(6), F(8));
      M(12) = m;
      break;
    }
    case 45: {
      MATRIX4 m;
      Math_MatInvertRigid(&m, &M(4));
      M(6) = m;
      break;
    }
    case 46: {
      QUATERNION q;
      Math_MatToQuat(&q, &M(4));
      // Copied as raw bytes, so the slots hold the quaternion in its own member order. Opcodes 47
      // and 49 read it back the same way.
      std::memcpy(&V(6), &q, sizeof(q));
      break;
    }
    case 47: {
      QUATERNION q;
      std::memcpy(&q, &V(4), sizeof(q));
      MATRIX4 m;
      Math_QuatsToMatrices(&q, 1, &m);
      M(6) = m;
      break;
    }
    case 48: {
      const VECTOR4 d = Sub(V(4), kPoint);
      VECTOR4 n;
      Math_Vec4Normalize(&n, &d);
      V(6) = Add(n, kPoint);
      break;
    }
    case 49: {
      QUATERNION a, b, out;
      std::memcpy(&a, &V(4), 16);
      std::memcpy(&b, &V(6), 16);
      const float t = F(8);
      Math_QuatSlerp(&out, &a, &b, t);
      std::memcpy(&V(10), &out, 16);
      break;
    }
    case 50: {
      // The three floats are read before the matrix changes, since they may be slots inside it.
      const float x = F(4), y = F(6), z = F(8);
      MATRIX4& m = M(10);
      m.m[3][0] += x;
      m.m[3][1] += y;
      m.m[3][2] += z;
      break;
    }
    case 51: V(10) = {F(4), F(6), F(8), 1.0f}; break;
    case 52: {
      const VECTOR4 v = V(4);
      F(6) = v.x;
      F(8) = v.y;
      F(10) = v.z;
      break;
    }
    case 53: M(8) = Mul(M(4), M(6)); break;
    case 54: V(8) = MulVM(V(4), M(6)); break;
    case 55: {
      MATRIX4 m;
      Math_MatMul3x3KeepA(&m, &M(4), &M(6));
      M(8) = m;
      break;
    }
    case 56: V(8) = Mul3(V(4), M(6)); break;
    case 57: {
      const VECTOR4 fromDir = Sub(V(4), kPoint), fromUp = Sub(V(6), kPoint), toDir = Sub(V(8), kPoint),
                    toUp = Sub(V(10), kPoint);
      MATRIX4 m;
      // The helper takes both directions before the two up vectors, with the target's up first,
      // which is not the operand order.
      Math_MatFrameToFrame(&m, &fromDir, &toDir, &toUp, &fromUp);
      M(12) = m;
      break;
    }
    case 58: {
      const int32_t c = ins[11];
      // Adds the fixed offset in byte 10 and wraps within the run. In a run of 4, position 5 with
      // offset 2 gives 7 % 4 = 3, and position -1 with offset 0 gives -1, then 3.
      int32_t index = (Math_FloatToInt(F(6)) + ins[10]) % c;
      if (index < 0) index += c;  // a negative position still lands inside the run
      const float* run = &F(4);
      F(8) = run[index];
      break;
    }
    case 59: {
      const int32_t n = S16(ins, 6);
      // Steps a counter kept in the slot itself: with n = 3 it goes 0, 1, 2, 0. A negative start
      // is brought back into range, so -5 becomes -4 % 3 = -1, then 2.
      int32_t v = (Math_FloatToInt(F(4)) + 1) % n;
      if (v < 0) v += n;
      F(4) = static_cast<float>(v);
      break;
    }
    case 60: V(12) = {F(4), F(6), F(8), F(10)}; break;
    case 61: F(6) = V(4).x; break;
    case 62: F(6) = V(4).y; break;
    case 63: F(6) = V(4).z; break;
    case 64: V(8) = MulVM(Row(M(4), 3), M(6)); break;
    case 65:
    case 66: {
      MATRIX4 m;
      // The two opcodes share the tail: a rotated or scaled matrix gets operand 12 as its
      // translation and is then multiplied by operand 14.
      if (op == 65) {
        m = Mul(Rotation(F(4), F(6), F(8)), M(10));
      } else {
        m = M(10);
        Math_ScaleMatrixRows(&m, F(4), F(6), F(8));
      }
      SetRow(&m, 3, V(12));
      M(16) = Mul(m, M(14));
      break;
    }
    case 67: {
      // The run is bounded by the local slots; a pointer run has only its first slot.
      const int32_t index = Math_FloatToInt(F(6));
      const uint16_t ref = U16(ins, 8);
      // With 40 local slots and a run from slot 36, indexes 0 to 3 are written and the rest are
      // dropped without an error.
      const int64_t limit = ref < RIGDRIVER_POINTER_REFERENCE ? static_cast<int64_t>(mc.localCount) - ref : 1;
      if (index >= 0 && index < limit) (&F(8))[index] = F(4);
      break;
    }
    // A line that is flat outside its range: base 1, slope 2, input 5 and limits 0 to 3 give 1 + 2
    // * 3 = 7.
    case 68: F(14) = F(6) + F(8) * (Math_MinFloat(Math_MaxFloat(F(4), F(10)), F(12)) - F(10)); break;
    case 69: {
      MATRIX4 m;
      Math_MatMul3x3KeepB(&m, &M(4), &M(6));
      M(8) = m;
      break;
    }
    case 70: {
      MATRIX4 m;
      Math_MatMulLinear(&m, &M(4), &M(6));
      M(8) = m;
      break;
    }
    case 71: {
      const MATRIX4 in = M(4);
      Math_MatTranspose3x3(&M(6), &in);
      break;
    }
    case 72: {
      const VECTOR4 dir = Sub(V(4), kPoint), up = Sub(V(6), kPoint);
      MATRIX4 m;
      Math_MatBasisArranged(&m, &dir, &up, static_cast<BASIS_ARRANGEMENT>(static_cast<int32_t>(S16(ins, 10))));
      M(8) = m;
      break;
    }
    case 73: {
      MATRIX4 m;
      RigDriver_PartialTwist(&M(4), S16(ins, 8), &m);
      M(6) = m;
      break;
    }
    case 74: {
      float w[4];
      Math_SplitBlendWeights(S16(ins, 16), F(4), F(6), &w[0], &w[1], &w[2], &w[3]);
      F(8) = w[0];
      F(10) = w[1];
      F(12) = w[2];
      F(14) = w[3];
      break;
    }
    case 75: {
      VECTOR4 out;
      Math_CubicBezier(&V(4), &V(6), &V(8), &V(10), F(12), &out);
      V(14) = out;
      break;
    }
    case 76: {
      const float x = F(4);
      // Values up to 0.0001, negative ones included, give 0 instead of a huge or negative
      // reciprocal.
      F(6) = x > 0.0001f ? 1.0f / x : 0.0f;
      break;
    }
    case 77: V(10) = F(4) > 0.0001f ? VECTOR4(V(8)) : VECTOR4(V(6)); break;
    case 78: {
      MATRIX4& m = M(8);
      SetRow(&m, 3, Mul3(Sub(Add(Row(m, 3), V(4)), kPoint), M(6)));
      break;
    }
    case 79: {
      const MATRIX4 a = M(4), b = M(6), c = M(8);
      // Multiplies the 3x3 parts as transposed b, a, b, c, then restores a's translation. The
      // transpose acts as the inverse of b only while b's 3x3 part is a pure rotation.
      MATRIX4 t = b, x1, x2, x3;
      Math_MatTranspose3x3(&t, &b);
      Math_MatMul3x3KeepB(&x1, &t, &a);
      Math_MatMul3x3KeepA(&x2, &x1, &b);
      Math_MatMul3x3KeepA(&x3, &x2, &c);
      SetRow(&x3, 3, Row(a, 3));
      M(10) = x3;
      break;
    }
    case 80: {
      MATRIX4 m = M(4);
      SetRow(&m, 3, V(6));
      M(10) = Mul(m, M(8));
      break;
    }
    case 81: V(10) = Add(Sub(MulVM(V(4), M(6)), V(8)), kPoint); break;
    case 82: V(10) = Add(Sub(MulVM(Row(M(4), 3), M(6)), V(8)), kPoint); break;
    case 83: V(10) = Mul3(Mul3(V(4), M(6)), M(8)); break;
    case 84: Math_MatPairMul3x3(&M(8), &M(10), &M(4), &M(6)); break;
    case 85: {
      // Both products are finished before either is stored, because the first output may be an
      // input of the second.
      const MATRIX4 a = Mul(M(4), M(8)), b = Mul(M(6), M(8));
      M(10) = a;
      M(12) = b;
      break;
    }
    case 86: F(6) = 57.29578f * Math_MatEulerSecond(&M(4)); break;
    case 87: F(6) = 57.29578f * Math_MatEulerThird(&M(4)); break;
    case 88: F(6) = 57.29578f * Math_MatEulerFirst(&M(4)); break;
    case 89: {
      MATRIX4 m;
      Math_RotationFromAngles(&m, Math_DegreesToAngle(F(4)), Math_DegreesToAngle(F(6)), Math_DegreesToAngle(F(8)));
      M(10) = m;
      break;
    }
    // Adding the point gives an axis row with w = 0 the w = 1 form of the other vectors: (1, 0, 0,
    // 0) becomes (1, 0, 0, 1).
    case 90: V(6) = Add(Row(M(4), S16(ins, 8)), kPoint); break;
    case 91: V(8) = Mul3(Row(M(4), S16(ins, 10)), M(6)); break;
    case 92: {
      const MATRIX4 m = M(8);
      const VECTOR4 a = MulVM(V(4), m), b = MulVM(V(6), m);
      V(10) = a;
      V(12) = b;
      break;
    }
    default:  // 29, 30, 31 do nothing; undefined opcodes never pass the check
      break;
  }
}

// The callers cope with a null result, so a model without a table needs no test before the model
// functions below.
RIG_DRIVER_TABLE* TableOf(MODEL_INSTANCE* model) {
  if (!model || !g_modelOps || !g_modelOps->table) return nullptr;
  return g_modelOps->table(model);
}

}  // namespace

// Keeps the pointer and not a copy, so the structure must stay alive while it is installed.
void RigDriver_SetModelOps(const RIG_DRIVER_MODEL_OPS* ops) { g_modelOps = ops; }

// Expects the table before relocation. The message is cleared first, so an empty text goes with
// success.
int32_t RigDriver_Check(const RIG_DRIVER_TABLE* table, uint32_t blockSize, char* message, uint32_t messageSize) {
  if (message && messageSize) message[0] = 0;
  Checker c{table, blockSize, {}, message, messageSize};
  if (!table) return c.Fail("no table");
  // Its words are read as a struct's.
  if (reinterpret_cast<uintptr_t>(table) % alignof(RIG_DRIVER_TABLE) != 0) return c.Fail("the table is misaligned");
  return c.Run();
}

void RigDriver_Relocate(RIG_DRIVER_TABLE* table) {
  uint32_t* words = AddressWords(table);
  for (int32_t i = 0; i < kAddressWords; ++i)
    if (words[i]) words[i] = Word(&words[i]) + words[i] - 1;
}

void RigDriver_Unrelocate(RIG_DRIVER_TABLE* table) {
  uint32_t* words = AddressWords(table);
  for (int32_t i = 0; i < kAddressWords; ++i)
    if (words[i]) words[i] = words[i] - Word(&words[i]) + 1;
}

int32_t RigDriver_BindStored(void* table, uint32_t blockSize, MODEL_INSTANCE* model, const char** error) {
  RIG_DRIVER_TABLE* t = static_cast<RIG_DRIVER_TABLE*>(table);
  // A block that fails is left unchanged, because the check only reads it. `error` is set only on
  // failure.
  if (!RigDriver_Check(t, blockSize, g_lastError, sizeof(g_lastError))) {
    if (error) *error = g_lastError;
    return 0;
  }
  RigDriver_Relocate(t);
  RigDriver_BindTable(t, model, g_modelOps);
  // Success means that the table was valid and was walked. Some slots may still be empty, which
  // RigDriver_IsTableFullyBound tells.
  return 1;
}

void RigDriver_UnbindStored(void* table) {
  RIG_DRIVER_TABLE* t = static_cast<RIG_DRIVER_TABLE*>(table);
  // Must come before the words are made relative again, since the pointer table is reached through
  // its absolute address. Clearing it gives back the empty slots that the check demands on the
  // next bind.
  if (t->pointers) std::memset(Address<void>(t->pointers), 0, 4u * t->pointerCount);
  RigDriver_Unrelocate(t);
}

void* RigDriver_EntryValue(void* table, NAME_HASH name) {
  RIG_DRIVER_TABLE* t = static_cast<RIG_DRIVER_TABLE*>(table);
  const RIG_DRIVER_ENTRY* entry = RigDriver_FindTableEntry(t, name);
  // Null both for an unknown name and for a pointer entry that is not connected yet.
  return entry ? RigDriver_GetTableEntryAddress(t, entry) : nullptr;
}

uint32_t RigDriver_CopySize(const RIG_DRIVER_TABLE* table) {
  // Only the header, pointer table and data block are duplicated: 3 pointers and 10 data words
  // need 64 + 12 + 40 = 116 bytes.
  return RIGDRIVER_HEADER_SIZE + 4u * table->pointerCount + 4u * table->dataSize;
}

RIG_DRIVER_TABLE* RigDriver_Copy(const RIG_DRIVER_TABLE* source, void* memory) {
  RIG_DRIVER_TABLE* copy = static_cast<RIG_DRIVER_TABLE*>(memory);
  // The source must already be relocated. The header brings over its absolute addresses, so code,
  // entries, bindings and also the local slots stay shared: the source block must outlive the
  // copy, and running either one overwrites the locals of both.
  std::memcpy(copy, source, RIGDRIVER_HEADER_SIZE);
  uint8_t* pointers = static_cast<uint8_t*>(memory) + RIGDRIVER_HEADER_SIZE;
  uint8_t* data = pointers + 4u * source->pointerCount;
  // Slots bound to data words still point into the source's data after this. RigDriver_BindTable
  // on the copy redirects them to its own.
  if (source->pointerCount) std::memcpy(pointers, Address<uint8_t>(source->pointers), 4u * source->pointerCount);
  if (source->dataSize) std::memcpy(data, Address<uint8_t>(source->data), 4u * source->dataSize);
  copy->pointers = source->pointers ? Word(pointers) : 0;
  copy->data = source->data ? Word(data) : 0;
  return copy;
}

void RigDriver_BindTable(RIG_DRIVER_TABLE* table, MODEL_INSTANCE* model, const RIG_DRIVER_MODEL_OPS* ops) {
  if (!table || !table->bindings) return;
  const RIG_DRIVER_ENTRY* entries = Address<const RIG_DRIVER_ENTRY>(table->entries);
  void** pointers = Address<void*>(table->pointers);
  uint32_t* data = Address<uint32_t>(table->data);
  const uint8_t* cursor = Address<const uint8_t>(table->bindings);
  for (uint32_t e = 0; e < table->entryCount; ++e) {
    const uint32_t flags = entries[e].flags;
    // Both flags are needed. An entry skipped here has no record, so the cursor must not move for
    // it.
    if ((flags & (RIGDRIVER_ENTRY_BOUND | RIGDRIVER_ENTRY_POINTER)) != (RIGDRIVER_ENTRY_BOUND | RIGDRIVER_ENTRY_POINTER))
      continue;
    RIG_DRIVER_BINDING record;
    std::memcpy(&record, cursor, sizeof(record));
    const uint32_t slot = flags >> 8;
    void* address = nullptr;
    switch (record.kind) {
      case RIGDRIVER_BIND_MORPH:
        if (ops && ops->morphWeight) address = ops->morphWeight(model, record.index, record.name);
        break;
      case RIGDRIVER_BIND_MATERIAL: {
        const uint32_t index = U16(cursor, 10);
        float* word = reinterpret_cast<float*>(&data[index]);
        // The slot points at the table's own data word, with or without a callback. The callback
        // gets that word to fill and the number of words left from there to the end of the data.
        address = word;
        if (ops && ops->materialParam)
          ops->materialParam(model, record.index, record.name, word, table->dataSize - index);
        break;
      }
      case RIGDRIVER_BIND_DATA:
        address = &data[record.index];
        break;
      // Any kind not named above is looked up as a bone matrix.
      default:
        if (ops && ops->boneMatrix) address = ops->boneMatrix(model, record.index, record.name);
        break;
    }
    if (address) pointers[slot] = address;  // an unmatched slot keeps what it had
    cursor += record.kind == RIGDRIVER_BIND_MATERIAL ? 16 : 8;
  }
}

int32_t RigDriver_IsTableFullyBound(const RIG_DRIVER_TABLE* table) {
  if (!table) return 0;
  void* const* pointers = Address<void* const>(table->pointers);
  // A table without pointer slots counts as fully bound.
  for (uint32_t i = 0; i < table->pointerCount; ++i)
    if (!pointers[i]) return 0;
  return 1;
}

int32_t RigDriver_Execute(RIG_DRIVER_TABLE* table) {
  if (!table || !table->instructionCount) return 0;
  // An unconnected slot would send an operand through a null address.
  if (!RigDriver_IsTableFullyBound(table)) return 0;
  const Machine mc{Address<uint8_t>(table->locals), Address<void* const>(table->pointers), table->localCount};
  const uint8_t* ins = Address<const uint8_t>(table->code);
  for (uint32_t i = 0; i < table->instructionCount; ++i) {
    Step(mc, ins);
    // Uses the stored length without a test; the check made sure that it is at least 4 and stays
    // inside the code.
    ins += U16(ins, 2);
  }
  return 1;
}

RIG_DRIVER_ENTRY* RigDriver_FindTableEntry(RIG_DRIVER_TABLE* table, NAME_HASH name) {
  if (!table || !table->entries) return nullptr;
  RIG_DRIVER_ENTRY* entries = Address<RIG_DRIVER_ENTRY>(table->entries);
  // With duplicate names the first entry wins.
  for (uint32_t i = 0; i < table->entryCount; ++i)
    if (entries[i].name == name) return &entries[i];
  return nullptr;
}

void* RigDriver_Operand(const RIG_DRIVER_TABLE* table, uint32_t reference) {
  const Machine mc{Address<uint8_t>(table->locals), Address<void* const>(table->pointers), table->localCount};
  return mc.Ref(static_cast<uint16_t>(reference));
}

void* RigDriver_GetTableEntryAddress(RIG_DRIVER_TABLE* table, const RIG_DRIVER_ENTRY* entry) {
  // The slot number sits above the low 8 flag bits. It indexes the pointer table or the local
  // slots, depending on the pointer flag.
  const uint32_t slot = entry->flags >> 8;
  if (entry->flags & RIGDRIVER_ENTRY_POINTER) return Address<void*>(table->pointers)[slot];
  return Address<uint8_t>(table->locals) + 4u * slot;
}

// ---- Model forms ----

void RigDriver_Bind(MODEL_INSTANCE* model) { RigDriver_BindTable(TableOf(model), model, g_modelOps); }

int32_t RigDriver_Run(MODEL_INSTANCE* model) { return RigDriver_Execute(TableOf(model)); }

int32_t RigDriver_HasProgram(MODEL_INSTANCE* model) {
  const RIG_DRIVER_TABLE* t = TableOf(model);
  return t && t->instructionCount ? 1 : 0;
}

RIG_DRIVER_ENTRY* RigDriver_FindEntry(MODEL_INSTANCE* model, NAME_HASH name) {
  return RigDriver_FindTableEntry(TableOf(model), name);
}

int32_t RigDriver_IsPointerEntry(const RIG_DRIVER_ENTRY* entry) {
  return (entry->flags & RIGDRIVER_ENTRY_POINTER) ? 1 : 0;
}

int32_t RigDriver_SetEntryPointer(MODEL_INSTANCE* model, const RIG_DRIVER_ENTRY* entry, void* address) {
  RIG_DRIVER_TABLE* t = TableOf(model);
  // The slot of a local entry is no pointer-table index: refused rather than written past the table.
  if (!t || (entry->flags >> 8) >= t->pointerCount) return 0;
  // Storing null disconnects the slot, and RigDriver_Execute then refuses to run the table.
  Address<void*>(t->pointers)[entry->flags >> 8] = address;
  return 1;
}

void* RigDriver_GetEntryAddress(MODEL_INSTANCE* model, const RIG_DRIVER_ENTRY* entry) {
  RIG_DRIVER_TABLE* t = TableOf(model);
  return t ? RigDriver_GetTableEntryAddress(t, entry) : nullptr;
}

namespace {
// The run of local slots from the entry's slot, or null when the slots do not all lie inside
// the locals (a matrix near their end, or a slot index past them).
float* LocalSlots(MODEL_INSTANCE* model, const RIG_DRIVER_ENTRY* entry, uint32_t slots) {
  RIG_DRIVER_TABLE* t = TableOf(model);
  const uint32_t first = entry->flags >> 8;
  // Compares with the slots left after `first` instead of adding, so the sum cannot wrap. With 40
  // local slots a matrix at slot 30 is refused, as only 10 remain.
  if (!t || !t->locals || first >= t->localCount || slots > t->localCount - first) return nullptr;
  return reinterpret_cast<float*>(Address<uint8_t>(t->locals) + 4u * first);
}
}  // namespace

void RigDriver_SetEntryFloat(MODEL_INSTANCE* model, const RIG_DRIVER_ENTRY* entry, const float* value) {
  if (float* p = LocalSlots(model, entry, 1)) *p = *value;
}
void RigDriver_GetEntryFloat(MODEL_INSTANCE* model, const RIG_DRIVER_ENTRY* entry, float* value) {
  // When the slot is out of range `value` is left as it was, so callers need to set a default
  // beforehand.
  if (const float* p = LocalSlots(model, entry, 1)) *value = *p;
}
void RigDriver_SetEntryMatrix(MODEL_INSTANCE* model, const RIG_DRIVER_ENTRY* entry, const MATRIX4* value) {
  if (float* p = LocalSlots(model, entry, 16)) std::memcpy(p, value, sizeof(*value));
}
void RigDriver_GetEntryMatrix(MODEL_INSTANCE* model, const RIG_DRIVER_ENTRY* entry, MATRIX4* value) {
  if (const float* p = LocalSlots(model, entry, 16)) std::memcpy(value, p, sizeof(*value));
}

const void* RigDriver_GetConstants(MODEL_INSTANCE* model) {
  const RIG_DRIVER_TABLE* t = TableOf(model);
  return t ? Address<const void>(t->constants) : nullptr;
}

int32_t RigDriver_IsFullyBound(MODEL_INSTANCE* model) { return RigDriver_IsTableFullyBound(TableOf(model)); }

// ---- Sector weights and partial twists ----

void RigDriver_SectorWeights(const MATRIX4* joint, const MATRIX4* reference, int32_t flags, const float* sectorAngles,
                             const float* sectorScales, float* outAngle, float* outMagnitude,
                             float* const* weightOutputs) {
  const int32_t n = flags & 7;
  const int32_t choice = (flags >> 3) & 3;
  MATRIX4 inverse;
  Math_MatInvertRigid(&inverse, joint);
  // The reference matrix seen from the joint. One row of it is an axis of the reference, and its
  // lean away from the same joint axis drives the weights.
  const MATRIX4 r = Mul(*reference, inverse);
  static const int32_t kRow[4] = {1, 2, 0, 1};
  VECTOR4 row = Row(r, kRow[choice]);
  if (flags & 0x20) {
    float* c = &row.x;
    // Adding the joint's own axis to a unit row gives a vector half-way between them, so the
    // magnitude follows half the lean. The two components used for the angle do not change.
    c[kRow[choice]] += 1.0f;
  }
  VECTOR4 u;
  Math_Vec4Normalize(&u, &row);
  float y, x;
  if (choice == 1) {
    y = row.y;
    x = -row.x;
    // Dropping the axis component leaves the sine of the lean as the length. A lean of 90 degrees
    // gives 1, or about 0.707 with flag 0x20 set.
    u.z = 0.0f;
  } else if (choice == 2) {
    y = row.z;
    x = -row.y;
    u.x = 0.0f;
  } else {
    y = row.z;
    x = -row.x;
    u.y = 0.0f;
  }
  // Negating x and subtracting from 180 moves the result to 0 to 360 degrees. For choice 1, a row
  // along +x gives 0 and one along +y gives 90.
  const float angle = 180.0f - Math_Atan2(y, x) * 57.2957763671875f;
  const float magnitude = Math_Sqrt(u.x * u.x + u.y * u.y + u.z * u.z + u.w * u.w);
  if (n <= 0) {
    *outAngle = angle;
    *outMagnitude = magnitude;
    return;
  }
  int32_t lower = n - 1;
  bool found = false;
  // Finds the last sector whose angle lies below the measured one, which needs the angles in
  // ascending order. If none does, the last sector is taken and the range wraps past zero.
  for (int32_t i = 0; i < n; ++i)
    if (sectorAngles[i] < angle) {
      lower = i;
      found = true;
    }
  if (!found) lower = n - 1;
  const int32_t upper = (lower + 1) % n;
  float lo = sectorAngles[lower], hi = sectorAngles[upper];
  // Unwraps the pair around the angle. For sectors at 0, 90, 180 and 270, an angle of 300 has lo =
  // 270 and hi = 0, raised to 360, so t = 30 / 90. An angle of 0 has lo = 270, lowered to -90, so
  // t = 1 and sector 0 takes all the weight.
  if (angle < lo) lo -= 360.0f;
  if (hi < angle) hi += 360.0f;
  // One sector at exactly its own angle has no span to interpolate over.
  const float t = hi != lo ? (angle - lo) / (hi - lo) : 0.0f;
  // Only the two neighbouring sectors get weight; the others are written as 0, so no output keeps
  // an old value. Each is divided by its sector's scale, which must not be zero.
  for (int32_t j = 0; j < n; ++j) {
    float w = 0.0f;
    if (j == lower) w = 1.0f - t;
    if (j == upper && upper != lower) w = t;
    *weightOutputs[j] = (1.0f / sectorScales[j]) * (magnitude * w);
  }
  *outAngle = angle;
  *outMagnitude = magnitude;
}

void RigDriver_PartialTwist(const MATRIX4* matrix, int32_t flags, MATRIX4* out) {
  int32_t n = flags & 0xF;
  if (n == 0) n = 1;  // a 0th of a twist has no meaning: the whole twist
  // Bits 4 and 5 choose the axis: 1 is z, 2 is x, and the other values are y.
  const int32_t axis = (flags >> 4) & 3;
  QUATERNION q;
  Math_MatToQuat(&q, matrix);
  float d, c;
  QUATERNION twist = {0.0f, 0.0f, 0.0f, 0.0f};
  if (axis == 1) {
    d = matrix->m[2][2];
    c = q.z;
  } else if (axis == 2) {
    d = matrix->m[0][0];
    c = q.x;
  } else {
    d = matrix->m[1][1];
    c = q.y;
  }
  // The diagonal element is the cosine of how far the axis itself is tilted, and this is the
  // cosine of half that tilt. Dividing w and the axis component by it leaves a unit quaternion of
  // the twist alone. A pure quarter turn about z has d = 1 and e = 1, so w and z stay near 0.707.
  const float e = Math_Sqrt((d + 1.0f) * 0.5f);
  if (e <= 1e-6f) {
    // The axis is turned right round: no twist can be read from it.
    twist.w = 1.0f;
  } else {
    twist.w = q.w / e;
    const float tc = c / e;
    if (axis == 1) {
      twist.z = tc;
    } else if (axis == 2) {
      twist.x = tc;
    } else {
      twist.y = tc;
    }
  }
  const QUATERNION one = {1.0f, 0.0f, 0.0f, 0.0f};
  // Goes 1/n of the way from no rotation to the full twist: a twist of 90 degrees with n = 3 gives
  // 30.
  const float t = 1.0f / static_cast<float>(n);
  QUATERNION part;
  Math_QuatSlerp(&part, &one, &twist, t);
  Math_QuatsToMatrices(&part, 1, out);
}
