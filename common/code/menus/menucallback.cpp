/*
 * Keeps a fixed array of name hashes with their functions and runs the callbacks that a layout's
 * draw asks for. A binding gets its function from the array by hash once and then holds it, while
 * a table entry already carries its own, so the runners never search the registry. Each runner
 * filters its entries or checks its binding, writes the user value into the caller's argument
 * record and calls the function with that record. Registration must therefore come before a
 * binding is resolved, and resolving before the binding is run.
 */
#include "common/code/menus/menucallback.h"

#include "common/code/menus/layout.h"
#include "common/code/menus/scenelookup.h"
#include "core/lib.h"
#include "gfx/model.h"

namespace {

// Zero-initialised static storage: static initialisers of any unit may register into it.
struct MENU_CALLBACK_REGISTRY {
    MENU_CALLBACK_ENTRY entries[MENU_CALLBACK_CAPACITY];
    // Entries below this index are live; whatever lies at or above it is ignored by the searches
    // and overwritten by later registrations.
    int32_t count;
};

MENU_CALLBACK_REGISTRY g_registry;

// Zero is a wildcard on the table's side only: an element whose own hash is 0 matches just the
// entries that also hold 0.
bool ElementMatches(NAME_HASH wanted, NAME_HASH element) { return wanted == 0 || wanted == element; }

}  // namespace

int32_t MenuCallback_Register(const char16_t* name, MENU_CALLBACK function)
{
    const NAME_HASH hash = Hash_Wide(name);
    // Only hashes are compared, so two different names with the same hash count as duplicates.
    // This test precedes the capacity test, so a repeated name returns 0 without the warning even
    // when the array is full.
    for (int32_t i = 0; i < g_registry.count; ++i)
        if (g_registry.entries[i].name == hash) return 0;
    if (g_registry.count >= MENU_CALLBACK_CAPACITY) {
        ZQ_WARNING("named callbacks: the registry is full; the name is not registered");
        return 0;
    }
    g_registry.entries[g_registry.count++] = MENU_CALLBACK_ENTRY{hash, function};
    return 1;
}

int32_t MenuCallback_GetCount() { return g_registry.count; }

void MenuCallback_RemoveAfter(int32_t count)
{
    // Lowering the count is the whole removal: with 10 entries, a count of 7 keeps indices 0 to 6
    // and the next registration reuses index 7. Negative or larger counts change nothing. Bindings
    // already resolved keep their function.
    if (count >= 0 && count < g_registry.count) g_registry.count = count;
}

MENU_CALLBACK MenuCallback_Find(NAME_HASH name)
{
    for (int32_t i = 0; i < g_registry.count; ++i)
        if (g_registry.entries[i].name == name) return g_registry.entries[i].function;
    return nullptr;
}

void LayoutBinding_ResolveFunction(LAYOUT_BINDING* binding)
{
    if (binding == nullptr || binding->function != nullptr) return;
    binding->function = MenuCallback_Find(binding->callbackName);
}

void LayoutCallbacks_RunElementEntries(const LAYOUT_ELEMENT_ENTRY* entries, NAME_HASH element, LAYOUT_ELEMENT_CONTEXT* call)
{
    for (const LAYOUT_ELEMENT_ENTRY* e = entries; e != nullptr && e->function != nullptr; ++e) {
        if (!ElementMatches(e->element, element)) continue;
        // Set again before every call because all matching entries share one record.
        call->user.word = e->user;
        e->function(call);
    }
}

void LayoutCallbacks_RunCallbackElementEntries(const LAYOUT_ELEMENT_ENTRY* entries, NAME_HASH element,
                                               LAYOUT_CALLBACK_ELEMENT_CALL* call)
{
    for (const LAYOUT_ELEMENT_ENTRY* e = entries; e != nullptr && e->function != nullptr; ++e) {
        if (!ElementMatches(e->element, element)) continue;
        call->user.word = e->user;
        e->function(call);
    }
}

void LayoutCallbacks_RunElementBinding(LAYOUT_BINDING* b, LAYOUT_ELEMENT_CONTEXT* call)
{
    if (b == nullptr || b->function == nullptr || b->target == nullptr) return;
    call->user.words = b->user;
    b->function(call);
}

void LayoutCallbacks_RunObjects(const LAYOUT_OBJECT_ENTRY* entries, LAYOUT_BINDING* bindings, NAME_HASH element,
                                MODEL_INSTANCE* scene, NAME_HASH layout, MENU_CONTROLLER* controller)
{
    LAYOUT_NODE_CONTEXT call{layout, {0}, controller, nullptr};
    for (const LAYOUT_OBJECT_ENTRY* e = entries; e != nullptr && e->function != nullptr; ++e) {
        // Without a scene the table entries are skipped, but the bindings below still run, since
        // they carry their target themselves.
        if (!ElementMatches(e->element, element) || scene == nullptr || e->object == nullptr) continue;
        call.object = Scene_FindEntryById(scene, Hash_Wide(e->object));
        if (call.object == nullptr) continue;
        call.user.word = e->user;
        e->function(&call);
    }
    for (LAYOUT_BINDING* b = bindings; b != nullptr; b = b->next) {
        if (b->function == nullptr || b->target == nullptr) continue;
        call.object = b->target;
        call.user.words = b->user;
        b->function(&call);
    }
}

const LAYOUT_TEXT_ENTRY* LayoutCallbacks_FindTextEntry(const LAYOUT_TEXT_ENTRY* entries, NAME_HASH element,
                                                       NAME_HASH field)
{
    // Table order decides: an entry with element 0 and field 0 hides every entry after it, so
    // specific entries must come first.
    for (const LAYOUT_TEXT_ENTRY* e = entries; e != nullptr && e->function != nullptr; ++e)
        if (ElementMatches(e->element, element) && (e->field == 0 || e->field == field)) return e;
    return nullptr;
}

int32_t LayoutCallbacks_FillText(const LAYOUT_TEXT_ENTRY* entry, LAYOUT_TEXT_CONTEXT* call)
{
    if (entry == nullptr || call->text == nullptr) return 0;
    // Released only once a callback is certain to run; on the early return the text keeps its
    // content.
    TextHandle_Release(call->text);
    call->user.word = entry->user;
    entry->function(call);
    return 1;
}

int32_t LayoutCallbacks_FillTextBinding(LAYOUT_BINDING* b, LAYOUT_TEXT_CONTEXT* call)
{
    if (b == nullptr || b->function == nullptr || b->target == nullptr || call->text == nullptr) return 0;
    TextHandle_Release(call->text);
    call->user.words = b->user;
    b->function(call);
    return 1;
}

void LayoutCallbacks_RunMarkerEntries(const LAYOUT_MARKER_ENTRY* entries, NAME_HASH element, NAME_HASH marker,
                                      LAYOUT_MARKER_CALL* call)
{
    for (const LAYOUT_MARKER_ENTRY* e = entries; e != nullptr && e->function != nullptr; ++e) {
        if (e->selector != 0 && e->selector != 1) continue;
        if (!ElementMatches(e->element, element)) continue;
        if (e->marker != nullptr && Hash_WideNoCase(e->marker) != marker) continue;
        call->user.word = e->user;
        e->function(call);
    }
}

void LayoutCallbacks_RunMarkerBinding(LAYOUT_BINDING* b, LAYOUT_MARKER_CALL* call)
{
    if (b == nullptr || b->function == nullptr || b->target == nullptr) return;
    call->user.words = b->user;
    b->function(call);
}
