// Flash movie definitions: the relocatable block a model carries for each movie (timelines,
// characters, place records, bitmaps and the string pool), its check, and the model layer's
// bind, link and unbind steps.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"
#include "flash/ascontext.h"

struct MODEL_INSTANCE;
struct MATERIAL;
struct SCENE_NODE;
struct TEXTURE_RECORD;

struct FLASH_LABEL {
    NAME_HASH hash;
    uint32_t frame;
};
static_assert(sizeof(FLASH_LABEL) == 8);

// A pair of control words: kind (1 place, 2 remove) and the offset into the place-record pool.
struct FLASH_CONTROL {
    uint32_t kind;
    uint32_t offset;
};
static_assert(sizeof(FLASH_CONTROL) == 8);

enum : uint32_t { FLASH_CONTROL_PLACE = 1, FLASH_CONTROL_REMOVE = 2 };

struct FLASH_FRAME {
    uint32_t controlCount;
    FLASH_CONTROL* controls;
    uint32_t actionCount;
    AS_CODE_BLOCK* actions;
    AS_CODE_BLOCK* onceAction;
};
static_assert(sizeof(void*) != 4 || sizeof(FLASH_FRAME) == 20);

struct FLASH_TIMELINE {
    uint32_t frameCount;
    uint32_t labelCount;
    FLASH_FRAME* frames;
    FLASH_LABEL* labels;
};
static_assert(sizeof(void*) != 4 || sizeof(FLASH_TIMELINE) == 16);

enum : uint32_t {
    FLASH_PLACE_CXFORM = 0x08, FLASH_PLACE_MATRIX = 0x10, FLASH_PLACE_NEW = 0x20, FLASH_PLACE_REPLACE = 0x40,
};

struct FLASH_PLACE {
    float matrix[16];
    float cxform[8];
    uint32_t nameId;
    uint32_t spare0;
    uint32_t renderParameter;
    uint32_t spare1;
    uint32_t characterId;
    uint32_t spare2;
    uint16_t depth;
    uint16_t clipDepth;
    uint32_t spare3;
    uint32_t flags;
};
static_assert(sizeof(FLASH_PLACE) == 132);
static_assert(offsetof(FLASH_PLACE, nameId) == 96 && offsetof(FLASH_PLACE, renderParameter) == 104);
static_assert(offsetof(FLASH_PLACE, characterId) == 112 && offsetof(FLASH_PLACE, depth) == 120);
static_assert(offsetof(FLASH_PLACE, clipDepth) == 122 && offsetof(FLASH_PLACE, flags) == 128);

enum : uint32_t {
    FLASH_CHAR_SHAPE = 1, FLASH_CHAR_SPRITE = 2, FLASH_CHAR_BUTTON = 3, FLASH_CHAR_EDIT_TEXT = 4,
    FLASH_CHAR_STATIC_TEXT = 5,
};

struct FLASH_CHARACTER;

struct FLASH_BUTTON_RECORD {
    float matrix[16];
    float cxform[8];
    FLASH_CHARACTER* character;  // run time, from the character id
    uint16_t characterId;
    uint16_t spare0;
    uint16_t state;  // 1 down, 2 over, 3 up
    uint16_t spare1;
    uint32_t spare2;
};
static_assert(sizeof(void*) != 4 || sizeof(FLASH_BUTTON_RECORD) == 112);
static_assert(sizeof(void*) != 4 || offsetof(FLASH_BUTTON_RECORD, characterId) == 100);
static_assert(sizeof(void*) != 4 || offsetof(FLASH_BUTTON_RECORD, state) == 104);

struct FLASH_HIT_BITMAP {
    uint16_t width, height;  // cells; one bit per cell follows, row by row
    uint8_t bits[1];
};

struct FLASH_CHARACTER {
    uint32_t id;
    uint32_t kind;
    union {
        struct {
            NAME_HASH partHash;
            SCENE_NODE* part;  // run time, set by link
            int16_t bounds[4];  // xmin, ymin, xmax, ymax
        } shape;
        FLASH_TIMELINE sprite;
        struct {
            uint16_t recordCount;
            uint8_t firstDown, firstOver;
            FLASH_BUTTON_RECORD* records;
            FLASH_HIT_BITMAP* hit;
        } button;
        struct {
            uint8_t* definition;  // colour (4 floats) at 0, style data from 16
            uint32_t spare;
            uint32_t textValue;
            uint32_t textId;  // string-pool offset
        } editText;
        struct {
            uint8_t* data;  // colour (4 floats) at 64, glyph data from 80
            uint32_t textId;
        } staticText;
        uint32_t words[4];
    };
};
static_assert(sizeof(void*) != 4 || sizeof(FLASH_CHARACTER) == 24);

struct FLASH_BITMAP {
    NAME_HASH hash;
    uint32_t materialCount;
    NAME_HASH* materialNames;
    MATERIAL** materials;  // run time, set by link
};
static_assert(sizeof(void*) != 4 || sizeof(FLASH_BITMAP) == 16);

enum : uint16_t { FLASH_DEF_LOOP = 0x1, FLASH_DEF_MOUSE = 0x2, FLASH_DEF_SCRIPTS = 0x4, FLASH_DEF_BOUND = 0x8000 };

struct FLASH_DEFINITION {
    FLASH_TIMELINE main;
    float renderBase[16];
    float stage[16];
    uint32_t spare0;
    uint32_t useCount;
    float frameRate;
    float renderFloats[4];
    uint32_t characterCount;
    FLASH_CHARACTER* characters;
    uint32_t bitmapCount;
    FLASH_BITMAP* bitmaps;
    uint8_t* placePool;
    MODEL_INSTANCE* owner;
    const char* stringPool;
    uint16_t poolCounts[9];
    uint16_t flags;  // FLASH_DEF_BOUND: run time, kept while bound
};
static_assert(sizeof(void*) != 4 || sizeof(FLASH_DEFINITION) == 220);
static_assert(sizeof(void*) != 4 || offsetof(FLASH_DEFINITION, useCount) == 148);
static_assert(sizeof(void*) != 4 || offsetof(FLASH_DEFINITION, frameRate) == 152);
static_assert(sizeof(void*) != 4 || offsetof(FLASH_DEFINITION, characterCount) == 172);
static_assert(sizeof(void*) != 4 || offsetof(FLASH_DEFINITION, placePool) == 188);
static_assert(sizeof(void*) != 4 || offsetof(FLASH_DEFINITION, stringPool) == 196);
static_assert(sizeof(void*) != 4 || offsetof(FLASH_DEFINITION, flags) == 218);

// Checks a stored definition lying in [definition, definition + size): every pointer, count,
// character id, place offset, name id and code block stays inside it, no field that binding
// writes lies on another or on data that is read, and the code is well formed. 1 when sound
// (with the bytes from the start it uses in `used`), else 0 with the reason.
int32_t FlashDef_Check(const void* definition, uint32_t size, uint32_t* used, char* error, uint32_t errorSize);
// Relocates in place; a definition already bound is left as it is (0).
int32_t FlashDef_Bind(FLASH_DEFINITION* definition);
void FlashDef_Link(MODEL_INSTANCE* model, FLASH_DEFINITION* definition);
void FlashDef_Unbind(FLASH_DEFINITION* definition);

// The character record of an id (1-based); null outside the table.
FLASH_CHARACTER* FlashDef_GetCharacter(FLASH_DEFINITION* definition, uint32_t id);
FLASH_PLACE* FlashDef_GetPlace(FLASH_DEFINITION* definition, uint32_t offset);

// Bitmaps of a bound definition.
uint32_t FlashDef_GetBitmapCount(const FLASH_DEFINITION* definition);
NAME_HASH FlashDef_GetBitmapHash(const FLASH_DEFINITION* definition, uint32_t index);
TEXTURE_RECORD* FlashDef_GetBitmapTexture(FLASH_DEFINITION* definition, uint32_t index);
TEXTURE_RECORD* FlashDef_GetBitmapTextureByHash(FLASH_DEFINITION* definition, NAME_HASH hash);
int32_t FlashDef_BindBitmapTexture(FLASH_DEFINITION* definition, uint32_t index, TEXTURE_RECORD* texture);
int32_t FlashDef_BindBitmapTextureByHash(FLASH_DEFINITION* definition, NAME_HASH hash, TEXTURE_RECORD* texture);

// The model layer's movie hooks: a 5776-byte movie record is constructed in place and its
// definition bound and linked; at unbind it is destroyed and its definition unbound. The check
// hook refuses a scene whose movie definitions are unsound.
void FlashDef_BindMovie(void* movie, MODEL_INSTANCE* model);
void FlashDef_UnbindMovie(void* movie);
int32_t FlashDef_CheckMovie(const void* movie, uintptr_t sceneBegin, uintptr_t sceneEnd, uintptr_t* definition,
                            uint32_t* used, char* error, uint32_t errorSize);
// Hands the three hooks to the model layer.
void FlashDef_InstallModelHooks();
