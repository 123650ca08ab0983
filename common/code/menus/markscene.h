// Mark scenes: a scene of the renderer with a table of text fields (where a text goes, in which
// font, colour and alignment, optionally hanging on a bone of one of the scene's models) and two
// lists of named marks (positions, also hanging on bones); manual resources, a table of entries
// with one reference each. Both are resource types whose loads check every count and offset
// against the resource before using them. Scene-text drawing draws a text into a text field
// through the menu engine's one shared text box, text transform and text handle.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/menus/scenelookup.h"
#include "common/code/txt/texthandle.h"
#include "core/hash.h"
#include "core/maths.h"
#include "zqresource/resource.h"

class GAMETEXT;
struct MENU_TEXT_ITEM;
struct MODEL_INSTANCE;
struct TEXT_BOX;

constexpr NAME_HASH MARKSCENE_RESOURCE_TYPE = 0xC6ED33A2u;
constexpr NAME_HASH MANUAL_RESOURCE_TYPE = 0x4C997FFBu;
constexpr NAME_HASH SCENE_TEXT_DEFAULT_ITEM_FONT = 0xF57C40A5u;

enum : uint32_t {
    SCENE_TEXT_CASE_FIRST = 0x1,   // shown through the format text 0x9B8CBF7F
    SCENE_TEXT_CASE_SECOND = 0x2,  // through 0x24B84C23
    SCENE_TEXT_OWN_TEXT = 0x10,    // the field's own text replaces the given one
    SCENE_TEXT_ALT_ALIGN = 0x20,   // alignment through the alternate table; wrapped lines
    SCENE_TEXT_VERTICAL_SPAN = 260,
};

// A mark scene's text field: the text-field record (its reserved vector is the text's position
// offset, its reserved word the bone matrix it hangs on, its two words the model's and the bone's
// name hashes, its packed pair the field's own text id) and 12 bytes of its own.
struct MARKSCENE_TEXT_FIELD {
    SCENE_TEXT_FIELD field;
    uint32_t own[3];
};
static_assert(sizeof(MARKSCENE_TEXT_FIELD) == 192);
static_assert(offsetof(MARKSCENE_TEXT_FIELD, field) + offsetof(SCENE_TEXT_FIELD, reservedWord) == 80);
static_assert(offsetof(SCENE_TEXT_FIELD, boxWidth) == 96);
static_assert(offsetof(SCENE_TEXT_FIELD, alpha) == 100);
static_assert(offsetof(SCENE_TEXT_FIELD, shadowOffset) == 128);
static_assert(offsetof(SCENE_TEXT_FIELD, flags) == 148);
static_assert(offsetof(SCENE_TEXT_FIELD, textName) == 160);

struct MARKSCENE_MARK {
    MATRIX4 transform;
    float position[4];
    const MATRIX4* bone;  // filled at load; null: not bound
    NAME_HASH boneName;   // 0: not bound
    NAME_HASH model;
    int32_t end;  // 0 the start point of a pair, else the end point
    NAME_HASH name;
    uint32_t spare[3];
};
static_assert(sizeof(MARKSCENE_MARK) == 112);
static_assert(offsetof(MARKSCENE_MARK, bone) == 80);
static_assert(offsetof(MARKSCENE_MARK, name) == 96);

struct MARKSCENE {
    MODEL_INSTANCE* scene;
    int32_t textFieldCount;
    MARKSCENE_TEXT_FIELD* textFields;
    int32_t firstCount;
    MARKSCENE_MARK* first;
    int32_t secondCount;
    MARKSCENE_MARK* second;
};
static_assert(sizeof(MARKSCENE) == 28);

struct MANUAL_ENTRY {
    uint32_t word0;
    void* target;  // stored self-relative
    uint32_t word8;
};
static_assert(sizeof(MANUAL_ENTRY) == 12);

struct MANUAL_RECORD {
    int32_t count;
    MANUAL_ENTRY* entries;  // stored self-relative
};

class MARKSCENE_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    MARKSCENE_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(MARKSCENE_RESOURCE_TYPE) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
    int32_t Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};

class MANUAL_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    MANUAL_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(MANUAL_RESOURCE_TYPE) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};

void MarkScene_RegisterHandler();
void MarkScene_UnregisterHandler();
void Manual_RegisterHandler();
void Manual_UnregisterHandler();

// Checks a stored mark scene in a main block of `size` bytes (nothing changes): the tables lie in
// the block, 4-aligned, before the scene and apart from the record and each other; the scene
// itself is checked by its own loader. 1 when sound, else 0 with the reason.
int32_t MarkScene_Check(const uint8_t* block, uint32_t size, const char** error);
// Check, table fix-up, the scene bound over the graphics block, the bones found. 0 (a warning,
// nothing changed) when refused.
int32_t MarkScene_Load(uint8_t* block, uint32_t size, uint8_t* graphics, uint32_t graphicsSize);
void MarkScene_Unload(MARKSCENE* markScene, uint8_t* graphics);
int32_t Manual_Check(const uint8_t* block, uint32_t size, const char** error);
// Turns the entry table's reference and each entry's into addresses.
void Manual_FixUp(MANUAL_RECORD* record);
int32_t Manual_Load(uint8_t* block, uint32_t size);

// ---- Accessors of a loaded mark scene ----
MODEL_INSTANCE* MarkScene_GetScene(const MARKSCENE* markScene);
int32_t MarkScene_GetTextFieldCount(const MARKSCENE* markScene);
int32_t MarkScene_GetFirstMarkCount(const MARKSCENE* markScene);
int32_t MarkScene_GetSecondMarkCount(const MARKSCENE* markScene);
// Entry `index` of each table (no range check, as callers walk the counts).
MARKSCENE_TEXT_FIELD* MarkScene_GetTextField(const MARKSCENE* markScene, int32_t index);
MARKSCENE_MARK* MarkScene_GetFirstMark(const MARKSCENE* markScene, int32_t index);
MARKSCENE_MARK* MarkScene_GetSecondMark(const MARKSCENE* markScene, int32_t index);
// The first text field whose text name, or whose second key, is the key; its index in *index
// (the count when none is found).
MARKSCENE_TEXT_FIELD* MarkScene_FindTextField(const MARKSCENE* markScene, NAME_HASH key, int32_t* index);
MARKSCENE_MARK* MarkScene_FindMark(const MARKSCENE* markScene, NAME_HASH key);

// ---- Scene-text drawing ----
// The field's transform with its position offset, its y axis turned over, times its bone.
void SceneText_ComputeTransform(const SCENE_TEXT_FIELD* field, MATRIX4* out);
uint32_t SceneText_GetColour(const SCENE_TEXT_FIELD* field);
// The shared text box from the field: colour, the shared transform, font, alignment, mode 2.
void SceneText_PrepareTextBox(const SCENE_TEXT_FIELD* field);
// The shared text becomes the text, through the field's case format when it has one.
void SceneText_StoreText(TEXT_HANDLE text, const SCENE_TEXT_FIELD* field);
// The game text object as the draw sets it up for the field: font, shadow, transform, colour,
// limits by the alignment code (right: -width..0, centred: -width/2..width/2, else 0..width; a
// box width of 0 is 1,024), vertical limits from the shared box's y over 260 units.
void SceneText_SetupText(const SCENE_TEXT_FIELD* field, GAMETEXT* text);
// Draws the shared text in the field (its alignment, box width, shadow, colour and font).
void SceneText_Draw(const SCENE_TEXT_FIELD* field);
// The same for a menu text item (its draw as the item's own set-text steps leave it).
void SceneText_Draw(const MENU_TEXT_ITEM* item);
void Menu_RefreshItem(const SCENE_TEXT_FIELD* field);
TEXT_BOX* Menu_GetDefaultItemStyle();
void Menu_SetItemText(const SCENE_TEXT_FIELD* field, TEXT_HANDLE text);
void Menu_SetItemTextId(const SCENE_TEXT_FIELD* field, uint32_t textId);
// The shared text released and the shared text box and transform set afresh (the front end's start).
void FrontEndGraphics_Init();
// The shared text handle and text transform.
TEXT_HANDLE* Menu_GetSharedText();
MATRIX4* Menu_GetSharedMatrix();
// The alignment a field's code takes with the alternate table (0, 4, 5, 6 for 0 to 3).
int32_t SceneText_AlignmentCode(const SCENE_TEXT_FIELD* field);
