// Text fields of a scene: 144-byte records placed like scene nodes (matrix, name and its hash,
// property table) that carry a text for the layout code to draw. Property owners (nodes,
// cameras, lights and text fields) keep their property table's reference at byte 80.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct PROPERTY_TABLE;

struct TEXT_FIELD {
  MATRIX4 matrix;
  const char16_t* name;  // stored: self-relative
  NAME_HASH nameHash;    // 0 in the stored form: computed at bind
  uint32_t spare0[2];
  PROPERTY_TABLE* properties;  // stored: self-relative
  uint32_t spare1[11];
  const char16_t* text;  // stored: self-relative
  uint32_t spare2[3];
};
static_assert(sizeof(void*) == 4, "stored text fields hold 4-byte pointers");
static_assert(sizeof(TEXT_FIELD) == 144);
static_assert(offsetof(TEXT_FIELD, name) == 64);
static_assert(offsetof(TEXT_FIELD, nameHash) == 68);
static_assert(offsetof(TEXT_FIELD, properties) == 80);
static_assert(offsetof(TEXT_FIELD, text) == 128);

// Resolve, or restore, the field's two references (name and text).
void TextField_Bind(TEXT_FIELD* field);
void TextField_Unbind(TEXT_FIELD* field);

// Resolve, or restore, the property-table reference at byte 80 of a node, camera, light or text
// field, and bind or unbind the table's entries.
void PropertyOwner_Bind(void* record);
void PropertyOwner_Unbind(void* record);
PROPERTY_TABLE* PropertyOwner_GetTable(const void* record);
