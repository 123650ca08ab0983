// Flash movies: the instance classes (shapes, sprites, buttons, texts) with their properties,
// the display list, timeline playback, events, the mouse and button states, hit tests, instance
// handles by path hash, and the player library's shared memory and host callbacks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"
#include "flash/actionscript.h"
#include "flash/ascontext.h"
#include "flash/flashdef.h"

// Models a playing Flash movie as a tree of live instances built on the script object class. An
// instance points to its character and its parent; sprites add a timeline and a display list of
// children, and the movie is itself a sprite, the root of the tree. The host writes the mouse
// state into the movie before Advance; drawing, masks, hit tests and events go through virtual
// methods shared by the whole tree. Callbacks, library-wide or per movie, carry events back to the
// host. Outside code reaches an instance through a handle opened by path hash, and the instance
// counts its handles in its flag word.
class ZQFLASH;
class ZQFLASHRENDERER;
class ZQFLASHSPRITEINSTANCE;

struct FLASH_BOX {
    float xmin, ymin, xmax, ymax;
};

// Instance flags: bits 0-15 clip depth, 16-23 live handle count.
enum : uint32_t {
    // One word packs three things. For example 0x05030002 is clip depth 2, three live handles, and
    // the placed and visible bits.
    FLASH_INSTANCE_CLIP_MASK = 0xFFFFu,
    // Added or subtracted to change the handle count without touching the clip depth. The field
    // holds at most 255; one more would carry into bit 24, the placed flag.
    FLASH_INSTANCE_HANDLE_ONE = 0x10000u,
    FLASH_INSTANCE_HANDLE_MASK = 0xFF0000u,
    FLASH_INSTANCE_PLACED = 1u << 24,
    FLASH_INSTANCE_FOLLOWS_TIMELINE = 1u << 25,
    FLASH_INSTANCE_VISIBLE = 1u << 26,
};

enum : uint16_t {
    // These are single bits that combine in spriteFlags, apart from the 32-bit instance flags
    // above, so the two sets must not be mixed: 0x10 in the instance flags is part of the clip
    // depth.
    FLASH_SPRITE_GOTO = 0x01,
    FLASH_SPRITE_LOOP = 0x02,
    FLASH_SPRITE_ONCE_DONE = 0x04,
    FLASH_SPRITE_LOAD_DONE = 0x08,
    FLASH_SPRITE_MOUSE = 0x10,
    FLASH_SPRITE_PLAYING = 0x20,
};

// Events raised by the player (the others have no source here).
enum : uint32_t {
    FLASH_EVENT_PRESS = 1, FLASH_EVENT_RELEASE = 2, FLASH_EVENT_RELEASE_OUTSIDE = 3, FLASH_EVENT_ROLL_OVER = 4,
    FLASH_EVENT_ROLL_OUT = 5, FLASH_EVENT_DRAG_OVER = 6, FLASH_EVENT_DRAG_OUT = 7, FLASH_EVENT_LOAD = 10,
    // FLASH_EVENT_COUNT is one past the highest event and sizes the callback table of a movie. A
    // new event above 27 has to raise it, which also enlarges ZQFLASH.
    FLASH_EVENT_ENTER_FRAME = 12, FLASH_EVENT_NOTIFY = 27, FLASH_EVENT_COUNT = 28,
};

class ZQFLASHOBJECTINSTANCE : public ZQACTIONSCRIPT_OBJECT {
public:
    explicit ZQFLASHOBJECTINSTANCE(FLASH_PLAYER_MEMORY* memory);
    ~ZQFLASHOBJECTINSTANCE() override;
    int32_t Get(uint32_t id, ACTIONSCRIPT_VALUE* out) override;
    int32_t Set(uint32_t id, const ACTIONSCRIPT_VALUE* value) override;
    int32_t GetDefaultText(ACTIONSCRIPT_VALUE* out) override;
    void Release() override;
    uint32_t PoolIndex() const override;
    virtual void GetBounds(FLASH_BOX* out);
    virtual void GetLocalBounds(FLASH_BOX* out);
    virtual int32_t Advance(ZQFLASH* movie, float dt);
    virtual int32_t DrawMasks(ZQFLASHRENDERER* renderer);
    virtual int32_t Draw(ZQFLASHRENDERER* renderer);
    virtual ZQFLASHOBJECTINSTANCE* HitTest(float x, float y);
    virtual int32_t HandlesMouse();
    virtual int32_t DispatchEvent(ZQFLASH* movie, ZQFLASHOBJECTINSTANCE* target, uint32_t event);
    virtual void GetWorldMatrix(MATRIX4* out);
    virtual void GetLocalMouse(float* x, float* y);
    virtual uint32_t GetKind() const;

    ZQFLASH* Movie();
    // The mask leaves 16 bits, so the cast loses nothing. In Flash a clip depth turns an object
    // into a mask for the depths above its own up to that value: at depth 3 with clip depth 7 it
    // masks depths 4 to 7.
    uint16_t ClipDepth() const { return static_cast<uint16_t>(flags & FLASH_INSTANCE_CLIP_MASK); }
    // Reads this instance's own bit only; a hidden parent does not show here.
    bool Visible() const { return (flags & FLASH_INSTANCE_VISIBLE) != 0; }

    FLASH_CHARACTER* character;
    ZQFLASHOBJECTINSTANCE* parent;
    MATRIX4 matrix;
    // The neutral transform is four ones followed by four zeros. The alpha multiplier is index 3
    // and the alpha offset index 7.
    float cxform[8];  // multipliers r, g, b, a; offsets r, g, b, a
    ACTIONSCRIPT_VARIABLES variables;
    uint32_t name;
    uint32_t renderParameter;
    // Kept beside the matrix because a matrix cannot give the angle back in full: 0 and 360
    // degrees produce the same one.
    float rotation;  // degrees
    uint16_t characterId;
    uint16_t depth;
    uint32_t flags;
};
// The size checks apply where pointers are 4 bytes and pass trivially elsewhere. A field added
// here shifts the fields of all the derived classes.
static_assert(sizeof(void*) != 4 || sizeof(ZQFLASHOBJECTINSTANCE) == 176);

// A depth below 16 is a direct index into slots, while higher depths need a walk along the ring.
// Going through slots 0 to 15 and then the ring gives ascending depth: a child at depth 15 is
// slots[15], one at depth 16 is on the ring. Since the ring runs through the links in the
// children's own headers, a child can be on only one such ring at a time.
struct FLASH_DISPLAY_LIST {
    uint32_t count;
    uint32_t initialised;
    ZQFLASHOBJECTINSTANCE* slots[16];  // depths 0 to 15
    ACTIONSCRIPT_LINK ring;            // depths 16 and above, ascending, through the header links
};
static_assert(sizeof(void*) != 4 || sizeof(FLASH_DISPLAY_LIST) == 80);

class ZQFLASHSPRITEINSTANCE : public ZQFLASHOBJECTINSTANCE {
public:
    explicit ZQFLASHSPRITEINSTANCE(FLASH_PLAYER_MEMORY* memory);
    int32_t Get(uint32_t id, ACTIONSCRIPT_VALUE* out) override;
    int32_t Delete(uint32_t id) override;
    int32_t Set(uint32_t id, const ACTIONSCRIPT_VALUE* value) override;
    void Play() override;
    void Stop() override;
    void GotoLabel(uint32_t hash) override;
    void GotoFrame(uint32_t index) override;
    void Release() override;
    uint32_t PoolIndex() const override;
    void GetBounds(FLASH_BOX* out) override;
    void GetLocalBounds(FLASH_BOX* out) override;
    int32_t Advance(ZQFLASH* movie, float dt) override;
    int32_t DrawMasks(ZQFLASHRENDERER* renderer) override;
    int32_t Draw(ZQFLASHRENDERER* renderer) override;
    ZQFLASHOBJECTINSTANCE* HitTest(float x, float y) override;
    int32_t HandlesMouse() override;
    int32_t DispatchEvent(ZQFLASH* movie, ZQFLASHOBJECTINSTANCE* target, uint32_t event) override;
    uint32_t GetKind() const override;

    FLASH_TIMELINE* timeline;
    float accumulator;
    uint32_t currentFrame;
    // Only 16 bits wide, while GotoFrame takes a 32-bit index, so a target kept here must not
    // exceed 65535.
    uint16_t targetFrame;
    uint16_t spriteFlags;
    FLASH_DISPLAY_LIST list;
};
static_assert(sizeof(void*) != 4 || sizeof(ZQFLASHSPRITEINSTANCE) == 272);

class ZQFLASHBUTTONINSTANCE : public ZQFLASHOBJECTINSTANCE {
public:
    explicit ZQFLASHBUTTONINSTANCE(FLASH_PLAYER_MEMORY* memory);
    void Release() override;
    uint32_t PoolIndex() const override;
    void GetBounds(FLASH_BOX* out) override;
    void GetLocalBounds(FLASH_BOX* out) override;
    int32_t Advance(ZQFLASH* movie, float dt) override;
    int32_t DrawMasks(ZQFLASHRENDERER* renderer) override;
    int32_t Draw(ZQFLASHRENDERER* renderer) override;
    ZQFLASHOBJECTINSTANCE* HitTest(float x, float y) override;
    // A button takes the mouse unconditionally, whereas a sprite works out its answer in its own
    // override.
    int32_t HandlesMouse() override { return 1; }
    int32_t DispatchEvent(ZQFLASH* movie, ZQFLASHOBJECTINSTANCE* target, uint32_t event) override;
    void GetWorldMatrix(MATRIX4* out) override;
    uint32_t GetKind() const override { return FLASH_CHAR_BUTTON; }
    // The records of the current state: first index and count.
    void StateRecords(uint32_t* first, uint32_t* count) const;

    FLASH_CHARACTER* definition;
    // Starts at 1, so zero is not one of the states.
    uint32_t state;  // 1 down, 2 over, 3 up
    ZQFLASHSPRITEINSTANCE* stateChild;
    // Fills the record to the size checked below: 176 bytes of base plus four 4-byte fields make
    // 192.
    uint32_t spare;
};
static_assert(sizeof(void*) != 4 || sizeof(ZQFLASHBUTTONINSTANCE) == 192);

class ZQFLASHEDITTEXTINSTANCE : public ZQFLASHOBJECTINSTANCE {
public:
    explicit ZQFLASHEDITTEXTINSTANCE(FLASH_PLAYER_MEMORY* memory);
    uint32_t PoolIndex() const override;
    // Text draws nothing into the mask pass and reports 1 without touching the renderer.
    int32_t DrawMasks(ZQFLASHRENDERER*) override { return 1; }
    int32_t Draw(ZQFLASHRENDERER* renderer) override;
    // Null at every point, so text itself is never the object found under the mouse.
    ZQFLASHOBJECTINSTANCE* HitTest(float, float) override { return nullptr; }
    uint32_t GetKind() const override { return FLASH_CHAR_EDIT_TEXT; }

    FLASH_CHARACTER* definition;
    uint32_t textOffset;
    NAME_HASH textHash;
    uint32_t dirty;
};
// An upper limit, not an exact size. The base's 176 bytes and four 4-byte fields already reach
// 192, so another field would break it.
static_assert(sizeof(void*) != 4 || sizeof(ZQFLASHEDITTEXTINSTANCE) <= 192);

class ZQFLASHSTATICTEXTINSTANCE : public ZQFLASHOBJECTINSTANCE {
public:
    explicit ZQFLASHSTATICTEXTINSTANCE(FLASH_PLAYER_MEMORY* memory);
    uint32_t PoolIndex() const override;
    int32_t DrawMasks(ZQFLASHRENDERER*) override { return 1; }
    int32_t Draw(ZQFLASHRENDERER* renderer) override;
    ZQFLASHOBJECTINSTANCE* HitTest(float, float) override { return nullptr; }
    uint32_t GetKind() const override { return FLASH_CHAR_STATIC_TEXT; }

    FLASH_CHARACTER* definition;
};
// The same limit as for edit text, but 176 + 4 = 180 leaves room for three more 4-byte fields.
static_assert(sizeof(void*) != 4 || sizeof(ZQFLASHSTATICTEXTINSTANCE) <= 192);

// A notification to the host: the movie, the object and the event (27: a script's NotifyHost).
struct FLASH_NOTIFICATION {
    ZQFLASH* movie;
    ZQFLASHOBJECTINSTANCE* object;
    uint32_t event;
};
typedef void (*FLASH_HOST_CALLBACK)(const FLASH_NOTIFICATION* notification, void* argument,
                                    const ACTIONSCRIPT_VALUE* value);
struct FLASH_CALLBACK {
    FLASH_HOST_CALLBACK function;
    void* argument;
};
// The draw callbacks of the renderer (Flash renderer module).
typedef int32_t (*FLASH_DRAW_TEXT)(const MATRIX4* matrix, const float* colour, uint32_t a, uint32_t b, uint32_t c,
                                   const void* d, void* argument);
// Unlike the text callback it takes c and b before the colour and a after it, and has no user
// argument, so a function of one type cannot stand in for the other.
typedef int32_t (*FLASH_DRAW_CUSTOM)(const MATRIX4* matrix, uint32_t c, uint32_t b, const float* colour, uint32_t a);

class ZQFLASH : public ZQFLASHSPRITEINSTANCE {
public:
    ZQFLASH();
    ~ZQFLASH() override;
    // The movie inherits the sprite's PoolIndex, but that says nothing about its memory:
    // Flash_Construct builds the record in storage the caller supplies, and it is 5776 bytes
    // against a sprite's 272.
    void Release() override;
    int32_t Advance(ZQFLASH* movie, float dt) override;
    void NotifyHost(const ACTIONSCRIPT_VALUE* value) override;
    void GetLocalMouse(float* x, float* y) override;

    ZQHEAPINTERFACE* heap;
    FLASH_PLAYER_MEMORY* playerMemory;
    // Already filled in when the record is constructed, so clearing the whole record or
    // initialising this field in the constructor would lose the movie's definition.
    FLASH_DEFINITION* definition;  // the stored field of the record
    float previousX, previousY;
    uint32_t lastButtons;
    // A plain pointer, so it must not outlast the instance it names.
    ZQFLASHOBJECTINSTANCE* hitObject;
    uint32_t previousButtons;
    float mouseX, mouseY;  // written by the host before Advance, screen units
    uint32_t buttons;      // written by the host before Advance, non-zero while pressed
    FLASH_DRAW_TEXT drawText;
    void* drawTextArgument;
    // Valid indices are 0 to 27. On a 32-bit build an entry takes 8 bytes, 224 for the table, so a
    // change in the event count also changes the size checked below.
    FLASH_CALLBACK callbacks[FLASH_EVENT_COUNT];
    uint32_t tracking;
    uint32_t spare;
    int32_t lastResult;
    uint32_t sharedMemory;
    ACTIONSCRIPT_CONTEXT context;
    uint32_t tail;
};
// The definition word lies at byte 280 of the record (FLASH_MOVIE_DEFINITION_OFFSET); a test pins it.
constexpr uint32_t FLASH_MOVIE_DEFINITION_OFFSET = 280;
static_assert(sizeof(void*) != 4 || sizeof(ZQFLASH) == 5776);

// ---- Library ----
int32_t Flash_LibStart();
int32_t Flash_LibStop();
void Flash_SetHeap(ZQHEAPINTERFACE* heap);
ZQHEAPINTERFACE* Flash_GetHeap();
void Flash_SetDefaultPoolCount(uint32_t count);
uint32_t Flash_GetDefaultArenaSize();
FLASH_PLAYER_MEMORY* Flash_GetSharedMemory();
// Index 0 to 27; the previous function.
FLASH_HOST_CALLBACK Flash_SetCallback(uint32_t index, FLASH_HOST_CALLBACK function, void* argument);
// Flash_SetCallback hands back only the previous function, so a caller who means to restore a
// callback has to read its argument here first.
FLASH_HOST_CALLBACK Flash_GetCallback(uint32_t index, void** argument);
void Flash_ClearCallbacks();

// ---- Movies ----
// Constructs a movie record in place, keeping its definition word.
ZQFLASH* Flash_Construct(void* record);
void Flash_Destroy(ZQFLASH* movie);
int32_t Flash_Init(ZQFLASH* movie, ZQHEAPINTERFACE* heap, uint32_t arenaSize);
void Flash_Release(ZQFLASH* movie);
int32_t Flash_Advance(ZQFLASH* movie, float dt);
// The per-movie callbacks (index 0 to 27) and draw-text callback.
void Flash_SetMovieCallback(ZQFLASH* movie, uint32_t index, FLASH_HOST_CALLBACK function, void* argument);
void Flash_SetMovieDrawText(ZQFLASH* movie, FLASH_DRAW_TEXT function, void* argument);
// Mouse input for the next Advance: position in screen units, buttons non-zero while pressed.
void Flash_SetMouse(ZQFLASH* movie, float x, float y, uint32_t buttons);
uint32_t Flash_GetBitmapCount(ZQFLASH* movie);
NAME_HASH Flash_GetBitmapHash(ZQFLASH* movie, uint32_t index);
TEXTURE_RECORD* Flash_GetBitmapTexture(ZQFLASH* movie, uint32_t index);
TEXTURE_RECORD* Flash_GetBitmapTextureByHash(ZQFLASH* movie, NAME_HASH hash);
int32_t Flash_BindBitmapTexture(ZQFLASH* movie, uint32_t index, TEXTURE_RECORD* texture);
int32_t Flash_BindBitmapTextureByHash(ZQFLASH* movie, NAME_HASH hash, TEXTURE_RECORD* texture);

// The child at a depth of a sprite's display list, or null; the number of children.
ZQFLASHOBJECTINSTANCE* Flash_GetChild(ZQFLASHSPRITEINSTANCE* sprite, uint32_t depth);
// Children in ascending depth order: start with null.
ZQFLASHOBJECTINSTANCE* Flash_NextChild(ZQFLASHSPRITEINSTANCE* sprite, ZQFLASHOBJECTINSTANCE* after);

// ---- Instance handles ----
struct FLASH_INSTANCE_HANDLE {
    FLASH_PLAYER_MEMORY* memory;
    ZQFLASH* movie;
    ZQFLASHOBJECTINSTANCE* instance;
    NAME_HASH pathHash;
};
static_assert(sizeof(void*) != 4 || sizeof(FLASH_INSTANCE_HANDLE) == 16);

// A precomputed value, so it must be worked out again if the name hash ever changes.
constexpr NAME_HASH FLASH_ROOT_PATH_HASH = 0x4BD18940u;  // "_root"

int32_t FlashHandle_Open(FLASH_INSTANCE_HANDLE* handle, ZQFLASH* movie, NAME_HASH pathHash);
void FlashHandle_Close(FLASH_INSTANCE_HANDLE* handle);
int32_t FlashHandle_Copy(FLASH_INSTANCE_HANDLE* destination, const FLASH_INSTANCE_HANDLE* source);
int32_t FlashHandle_Assign(FLASH_INSTANCE_HANDLE* destination, const FLASH_INSTANCE_HANDLE* source);
int32_t FlashHandle_IsValid(FLASH_INSTANCE_HANDLE* handle);
// In this group the results come out through the pointers, not the return value; with
// FlashHandle_GetVisible the visibility is in *visible.
int32_t FlashHandle_GetWorldMatrix(FLASH_INSTANCE_HANDLE* handle, MATRIX4* out);
int32_t FlashHandle_GetLocalBounds(FLASH_INSTANCE_HANDLE* handle, FLASH_BOX* out);
int32_t FlashHandle_GetPosition(FLASH_INSTANCE_HANDLE* handle, float* x, float* y);
int32_t FlashHandle_GetRotation(FLASH_INSTANCE_HANDLE* handle, float* degrees);
int32_t FlashHandle_GetScale(FLASH_INSTANCE_HANDLE* handle, float* x, float* y);
// The parameter is really a pointer, so the compiler does not check its length: the caller must
// supply room for eight floats, four multipliers and then four offsets.
int32_t FlashHandle_GetColourTransform(FLASH_INSTANCE_HANDLE* handle, float out[8]);
int32_t FlashHandle_GetVisible(FLASH_INSTANCE_HANDLE* handle, int32_t* visible);
int32_t FlashHandle_SetPosition(FLASH_INSTANCE_HANDLE* handle, float x, float y);
int32_t FlashHandle_SetRotation(FLASH_INSTANCE_HANDLE* handle, float degrees);
int32_t FlashHandle_SetScale(FLASH_INSTANCE_HANDLE* handle, float x, float y);
// A multiplier, not the 0 to 100 percentage that Flash scripts use: 0.5 means half opacity.
int32_t FlashHandle_SetAlpha(FLASH_INSTANCE_HANDLE* handle, float multiplier);
int32_t FlashHandle_SetColourTransform(FLASH_INSTANCE_HANDLE* handle, const float cxform[8]);
int32_t FlashHandle_SetVisible(FLASH_INSTANCE_HANDLE* handle, int32_t visible);
int32_t FlashHandle_GotoFrame(FLASH_INSTANCE_HANDLE* handle, uint32_t frame);
int32_t FlashHandle_GotoLabel(FLASH_INSTANCE_HANDLE* handle, NAME_HASH label);
