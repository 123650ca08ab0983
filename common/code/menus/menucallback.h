// Layouts reach game code in two ways. Bindings stored in a LAYOUT resource name their callback by
// name hash, found in the program-wide named-callback registry that static construction fills
// before the main routine runs. Callback tables supplied by code when it binds a layout list
// entries keyed by element (and field, object or marker) name with the function given directly.
// Every callback takes one pointer to its argument record and returns nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/txt/texthandle.h"
#include "core/hash.h"
#include "core/maths.h"

struct CAMERA_VIEW;
struct LAYOUT_BINDING;
struct LAYOUT_ELEMENT;
struct LAYOUT_INSTANCE;
struct MENU_CONTROLLER;
struct MODEL_INSTANCE;
struct SCENE_TEXT_FIELD;
struct TEXT_BOX;

typedef void (*MENU_CALLBACK)(void* arguments);

enum : int32_t { MENU_CALLBACK_CAPACITY = 512 };

struct MENU_CALLBACK_ENTRY {
    NAME_HASH name;
    MENU_CALLBACK function;
};
static_assert(sizeof(MENU_CALLBACK_ENTRY) == 8);

// Adds the function under Hash_Wide(name): 1 when added; 0 when the name is registered already
// (the first registration wins), or when the 512 entries are used (refused with a warning).
int32_t MenuCallback_Register(const char16_t* name, MENU_CALLBACK function);
int32_t MenuCallback_GetCount();
// Drops the entries registered after the first `count` (tests put the registry back as they found it).
void MenuCallback_RemoveAfter(int32_t count);
// The function registered under the hash, or null.
MENU_CALLBACK MenuCallback_Find(NAME_HASH name);
// A binding without a function takes the one registered under its callback hash (or stays null);
// one that has a function keeps it.
void LayoutBinding_ResolveFunction(LAYOUT_BINDING* binding);

// ---- Callback tables: eight words, each list ended by an entry whose function is null ----

struct LAYOUT_TEXT_ENTRY {  // word 0
    NAME_HASH element;      // 0: any element
    NAME_HASH field;        // 0: any field
    MENU_CALLBACK function;
    uint32_t user;
};
struct LAYOUT_MARKER_ENTRY {  // word 1
    NAME_HASH element;
    const char16_t* marker;  // null: any marker; matched by Hash_WideNoCase
    MENU_CALLBACK function;
    int32_t selector;  // 0 or 1 are called; other values never are
    uint32_t user;
};
struct LAYOUT_OBJECT_ENTRY {  // word 2
    NAME_HASH element;
    const char16_t* object;  // found in the element's scene by Hash_Wide
    MENU_CALLBACK function;
    uint32_t user;
};
struct LAYOUT_ELEMENT_ENTRY {  // words 3, 4 and 7
    NAME_HASH element;
    MENU_CALLBACK function;
    uint32_t user;
};
static_assert(sizeof(LAYOUT_TEXT_ENTRY) == 16);
static_assert(sizeof(LAYOUT_MARKER_ENTRY) == 20);
static_assert(sizeof(LAYOUT_OBJECT_ENTRY) == 16);
static_assert(sizeof(LAYOUT_ELEMENT_ENTRY) == 12);

typedef void (*LAYOUT_PREDRAW)();

struct LAYOUT_CALLBACK_TABLE {
    const LAYOUT_TEXT_ENTRY* text;
    const LAYOUT_MARKER_ENTRY* markers;
    const LAYOUT_OBJECT_ENTRY* objects;
    const LAYOUT_ELEMENT_ENTRY* before;
    const LAYOUT_ELEMENT_ENTRY* after;
    const void* unused;  // word 5 attaches nothing
    LAYOUT_PREDRAW preDraw;
    const LAYOUT_ELEMENT_ENTRY* callbackElements;
};
static_assert(sizeof(LAYOUT_CALLBACK_TABLE) == 32);

// ---- Argument records. A table entry passes its user word; a binding passes a pointer to its
// three user words in the same place. ----

union LAYOUT_USER {
    uint32_t word;
    uint32_t* words;
};
static_assert(sizeof(LAYOUT_USER) == 4);

struct LAYOUT_ELEMENT_CONTEXT {  // element entries before and after, and the element binding
    LAYOUT_USER user;
    LAYOUT_ELEMENT* element;
    MENU_CONTROLLER* controller;
    VECTOR4* offset;  // the element's accumulated offset
    LAYOUT_INSTANCE* layout;
    CAMERA_VIEW* view;  // the view record being drawn
    void* renderView;
};
struct LAYOUT_NODE_CONTEXT {
    NAME_HASH layout;
    LAYOUT_USER user;
    MENU_CONTROLLER* controller;
    void* object;  // the material entry found in the element's scene
};
struct LAYOUT_TEXT_CONTEXT {
    NAME_HASH layout;
    LAYOUT_USER user;
    MENU_CONTROLLER* controller;
    TEXT_HANDLE* text;  // cleared before the call; an empty handle shows nothing
    TEXT_BOX* style;
    void* drawRecord;
    LAYOUT_INSTANCE* instance;
    SCENE_TEXT_FIELD* attributes;
};
struct LAYOUT_MARKER_CALL {
    LAYOUT_USER user;
    const MATRIX4* transform;
    float number;  // the marker node's number 0xAD44372A
    MENU_CONTROLLER* controller;
    LAYOUT_ELEMENT* element;
    int32_t pass;
};
struct LAYOUT_CALLBACK_ELEMENT_CALL {
    LAYOUT_USER user;
    MENU_CONTROLLER* controller;
    VECTOR4* offset;
    LAYOUT_INSTANCE* layout;
    CAMERA_VIEW* view;
};
static_assert(sizeof(LAYOUT_TEXT_CONTEXT) == 32);
static_assert(sizeof(LAYOUT_MARKER_CALL) == 24);

// ---- Matching and calling, in the order the draw of an element runs them:
// 1. element entries before (word 3), then the element binding;
// 2. when the element is visible: object entries (word 2), then object bindings; then the pose;
// 3. element entries after (word 4);
// 4. when visible and drawn in the pass: the scene, then for each text field its first matching
//    text entry before the field is drawn, then the text bindings; then for each marker the marker
//    entries, then the marker bindings.
// Word 6 runs before the layout's elements are walked, word 7 at a callback element of sub-kind 1.

// Every entry whose element hash is 0 or the element's, in table order; `call` is passed with its
// user word set to each entry's.
void LayoutCallbacks_RunElementEntries(const LAYOUT_ELEMENT_ENTRY* entries, NAME_HASH element,
                                       LAYOUT_ELEMENT_CONTEXT* call);
void LayoutCallbacks_RunCallbackElementEntries(const LAYOUT_ELEMENT_ENTRY* entries, NAME_HASH element,
                                               LAYOUT_CALLBACK_ELEMENT_CALL* call);
// The element binding (only the head of the element's list counts); skipped without a function.
void LayoutCallbacks_RunElementBinding(LAYOUT_BINDING* binding, LAYOUT_ELEMENT_CONTEXT* call);
// Object entries whose object the element's scene has (entries whose object is missing are
// skipped), then the object bindings that have a target and a function.
void LayoutCallbacks_RunObjects(const LAYOUT_OBJECT_ENTRY* entries, LAYOUT_BINDING* bindings, NAME_HASH element,
                                MODEL_INSTANCE* scene, NAME_HASH layout, MENU_CONTROLLER* controller);
// The first text entry for the field (element and field hash 0 or equal), or null.
const LAYOUT_TEXT_ENTRY* LayoutCallbacks_FindTextEntry(const LAYOUT_TEXT_ENTRY* entries, NAME_HASH element,
                                                       NAME_HASH field);
// The entry's callback fills the call's text (cleared first); 0 without an entry.
int32_t LayoutCallbacks_FillText(const LAYOUT_TEXT_ENTRY* entry, LAYOUT_TEXT_CONTEXT* call);
// A text binding fills the call's text (cleared first); 0 when skipped (no target or function).
int32_t LayoutCallbacks_FillTextBinding(LAYOUT_BINDING* binding, LAYOUT_TEXT_CONTEXT* call);
// Marker entries of selector 0 or 1 whose element and marker match, in table order.
void LayoutCallbacks_RunMarkerEntries(const LAYOUT_MARKER_ENTRY* entries, NAME_HASH element, NAME_HASH marker,
                                      LAYOUT_MARKER_CALL* call);
void LayoutCallbacks_RunMarkerBinding(LAYOUT_BINDING* binding, LAYOUT_MARKER_CALL* call);
