// Material controllers: 100-byte records of a scene that drive one of the model's MATERIALs.
// The driven material reads the controller's value at every draw through its parameter
// 0xD8D2D273; a second material may be linked beside it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"

struct ANIM_TRACK;
struct MATERIAL;
struct MODEL_INSTANCE;

enum : uint32_t {
  CONTROLLER_PARAM = 0xD8D2D273u,  // the driven material's parameter
  CONTROLLER_RESTORE_FIRST = 0x1,  // the material had its data in place before the attach
};

struct MATERIAL_CONTROLLER {
  const char16_t* name;  // stored: self-relative
  NAME_HASH nameHash;    // 0 in the stored form: computed at bind
  uint32_t flags;        // not used here
  uint32_t trackCount;
  ANIM_TRACK* tracks;  // stored: self-relative, as are each track's times and coefficients
  uint32_t spare0[3];
  NAME_HASH materialHash;  // the MATERIAL it drives (by its first word)
  NAME_HASH secondHash;    // a second MATERIAL it links; 0: none
  uint32_t spare1;
  // Run time (bytes 44 to 63, 0 in the stored form).
  float* data;  // the value the material reads
  uint32_t spare2;
  MATERIAL* material;
  MATERIAL* second;
  uint32_t restore;  // CONTROLLER_RESTORE_FIRST
  float value[4];
  uint32_t spare3[5];
};
static_assert(sizeof(void*) == 4, "stored controllers hold 4-byte pointers");
static_assert(sizeof(MATERIAL_CONTROLLER) == 100);
static_assert(offsetof(MATERIAL_CONTROLLER, materialHash) == 32);
static_assert(offsetof(MATERIAL_CONTROLLER, secondHash) == 36);
static_assert(offsetof(MATERIAL_CONTROLLER, data) == 44);
static_assert(offsetof(MATERIAL_CONTROLLER, material) == 52);
static_assert(offsetof(MATERIAL_CONTROLLER, value) == 64);

// Resolves the controller's references and its track arrays (the name hash when 0).
void MaterialController_Bind(MATERIAL_CONTROLLER* controller, MODEL_INSTANCE* model);
// Links the model's MATERIAL named by the hash at byte 32 (and the one at byte 36), makes it read
// the controller's value and copy its data per draw (flags bit 0 cleared). 1 when it found the
// first material.
int32_t MaterialController_Attach(MODEL_INSTANCE* model, MATERIAL_CONTROLLER* controller);
// Gives the materials back what the attach took, clears bytes 44 to 63 and restores the
// references.
void MaterialController_Detach(MATERIAL_CONTROLLER* controller);
