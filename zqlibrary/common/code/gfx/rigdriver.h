// Rig-driver programs: a compact byte code stored with a model that computes auxiliary joints,
// corrective weights and derived values from the model's animated bone matrices, morph weights
// and material parameters. A table is relocated in place, checked, bound to its model's data and
// run straight through (no jumps).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct MODEL_INSTANCE;

enum : uint32_t {
  RIGDRIVER_HEADER_SIZE = 64,
  RIGDRIVER_ENTRY_BOUND = 0x40,    // connected by binding
  RIGDRIVER_ENTRY_POINTER = 0x80,  // value lives at a pointer-table address (clear: local slots)
  RIGDRIVER_POINTER_REFERENCE = 0x4000,  // operands 0x4000-0x7FFF name pointer-table entries
  RIGDRIVER_OPCODE_COUNT = 93,
};

// Stored block, little-endian. The seven address words are self-relative while stored: a value s
// is 0 for none, else the address is (address of the word) + s - 1.
struct RIG_DRIVER_TABLE {
  uint16_t instructionCount;
  uint16_t entryCount;
  uint16_t pointerCount;  // pointer-table entries of 4 bytes
  uint16_t dataSize;      // data block in 32-bit words
  uint32_t code;          // the first instruction
  uint32_t constants;
  uint32_t locals;        // 32-bit float slots, 16-byte aligned
  uint32_t data;          // 32-bit words
  uint32_t entries;       // entryCount RIG_DRIVER_ENTRYs
  uint32_t pointers;      // pointerCount addresses
  uint32_t bindings;      // one record per entry with both RIGDRIVER_ENTRY_BOUND and _POINTER
  uint32_t localCount;    // local slots the program may name; bounds every local operand
  uint8_t reserved[24];
};
static_assert(sizeof(RIG_DRIVER_TABLE) == RIGDRIVER_HEADER_SIZE);
static_assert(offsetof(RIG_DRIVER_TABLE, code) == 8);
static_assert(offsetof(RIG_DRIVER_TABLE, bindings) == 32);
static_assert(offsetof(RIG_DRIVER_TABLE, localCount) == 36);

struct RIG_DRIVER_ENTRY {
  NAME_HASH name;
  uint32_t flags;  // bit 6 bound, bit 7 pointer entry, bits 8-31 the slot
};
static_assert(sizeof(RIG_DRIVER_ENTRY) == 8);

// 8 bytes; kind 2 adds 8 more, whose 16-bit word at record offset 10 is a data index.
struct RIG_DRIVER_BINDING {
  int16_t kind;     // 0 bone matrix, 1 morph weight, 2 material parameter, 3 data word
  uint16_t index;   // node, material or data index
  NAME_HASH name;
};
static_assert(sizeof(RIG_DRIVER_BINDING) == 8);

enum RIG_DRIVER_BINDING_KIND : int16_t {
  RIGDRIVER_BIND_BONE = 0,
  RIGDRIVER_BIND_MORPH = 1,
  RIGDRIVER_BIND_MATERIAL = 2,
  RIGDRIVER_BIND_DATA = 3,
};

// What binding needs of a model; installed by the model module. Lookups answer null when the
// named bone or morph target is not there.
struct RIG_DRIVER_MODEL_OPS {
  RIG_DRIVER_TABLE* (*table)(MODEL_INSTANCE* model);  // relocated, or null
  void* (*boneMatrix)(MODEL_INSTANCE* model, uint32_t nodeIndex, NAME_HASH bone);
  void* (*morphWeight)(MODEL_INSTANCE* model, uint32_t nodeIndex, NAME_HASH target);
  // The material at the index (when there is one) takes the address as its parameter's source;
  // words is how many data words lie from the source to the end of the table's data block.
  void (*materialParam)(MODEL_INSTANCE* model, uint32_t materialIndex, NAME_HASH param, float* source,
                        uint32_t words);
};
void RigDriver_SetModelOps(const RIG_DRIVER_MODEL_OPS* ops);

// Checks a stored (unrelocated) table of blockSize bytes before it is relocated: header,
// blocks, instructions and their operands, entries and binding records. 1 when sound; else 0
// with a message naming what is wrong.
int32_t RigDriver_Check(const RIG_DRIVER_TABLE* table, uint32_t blockSize, char* message, uint32_t messageSize);
void RigDriver_Relocate(RIG_DRIVER_TABLE* table);
void RigDriver_Unrelocate(RIG_DRIVER_TABLE* table);

// The whole load step of a stored table of blockSize bytes (reaching to the end of the block
// that holds it): check, relocate and bind through the installed model ops. On a refusal the
// table is left as stored and error (when given) receives the reason, valid until the next call.
int32_t RigDriver_BindStored(void* table, uint32_t blockSize, MODEL_INSTANCE* model, const char** error);
// Undoes RigDriver_BindStored: clears the pointer table (stored empty) and restores the stored
// address words.
void RigDriver_UnbindStored(void* table);
// The address of the value of the named entry of a relocated table, or null.
void* RigDriver_EntryValue(void* table, NAME_HASH name);

// An instance's copy: header, pointer table and data block of its own; code, constants, locals,
// entries and binding records shared with the source.
uint32_t RigDriver_CopySize(const RIG_DRIVER_TABLE* table);
RIG_DRIVER_TABLE* RigDriver_Copy(const RIG_DRIVER_TABLE* source, void* memory);

// Table forms.
void RigDriver_BindTable(RIG_DRIVER_TABLE* table, MODEL_INSTANCE* model, const RIG_DRIVER_MODEL_OPS* ops);
// Runs the program; a table with an unconnected pointer-table slot runs nothing and answers 0.
int32_t RigDriver_Execute(RIG_DRIVER_TABLE* table);
RIG_DRIVER_ENTRY* RigDriver_FindTableEntry(RIG_DRIVER_TABLE* table, NAME_HASH name);
int32_t RigDriver_IsTableFullyBound(const RIG_DRIVER_TABLE* table);
void* RigDriver_Operand(const RIG_DRIVER_TABLE* table, uint32_t reference);
void* RigDriver_GetTableEntryAddress(RIG_DRIVER_TABLE* table, const RIG_DRIVER_ENTRY* entry);

// Model forms (through the installed model ops).
void RigDriver_Bind(MODEL_INSTANCE* model);
int32_t RigDriver_Run(MODEL_INSTANCE* model);
int32_t RigDriver_HasProgram(MODEL_INSTANCE* model);
RIG_DRIVER_ENTRY* RigDriver_FindEntry(MODEL_INSTANCE* model, NAME_HASH name);
int32_t RigDriver_IsPointerEntry(const RIG_DRIVER_ENTRY* entry);
// 0 without a table or for a slot past the pointer table.
int32_t RigDriver_SetEntryPointer(MODEL_INSTANCE* model, const RIG_DRIVER_ENTRY* entry, void* address);
void* RigDriver_GetEntryAddress(MODEL_INSTANCE* model, const RIG_DRIVER_ENTRY* entry);
// Copies between the caller and the local slots from the entry's slot; nothing is copied when
// the slots would run past the locals.
void RigDriver_SetEntryFloat(MODEL_INSTANCE* model, const RIG_DRIVER_ENTRY* entry, const float* value);
void RigDriver_GetEntryFloat(MODEL_INSTANCE* model, const RIG_DRIVER_ENTRY* entry, float* value);
void RigDriver_SetEntryMatrix(MODEL_INSTANCE* model, const RIG_DRIVER_ENTRY* entry, const MATRIX4* value);
void RigDriver_GetEntryMatrix(MODEL_INSTANCE* model, const RIG_DRIVER_ENTRY* entry, MATRIX4* value);
const void* RigDriver_GetConstants(MODEL_INSTANCE* model);
int32_t RigDriver_IsFullyBound(MODEL_INSTANCE* model);

// Sector weights: flags bits 0-2 the sector count n, bits 3-4 the axis choice, bit 5 the offset
// flag. n sector angles (degrees, increasing) and scales; n weight output addresses.
void RigDriver_SectorWeights(const MATRIX4* joint, const MATRIX4* reference, int32_t flags, const float* sectorAngles,
                             const float* sectorScales, float* outAngle, float* outMagnitude,
                             float* const* weightOutputs);
// The first n-th of a matrix's twist about one axis: flags bits 0-3 n, bits 4-5 the axis
// (1 z, 2 x, 0 and 3 y).
void RigDriver_PartialTwist(const MATRIX4* matrix, int32_t flags, MATRIX4* out);
