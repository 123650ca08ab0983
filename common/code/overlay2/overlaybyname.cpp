/*
 * Lets scripts and layouts handle overlays by name instead of by id. A name is hashed to an id,
 * and on a 16:9 display the same name with "_wide" added is tried first. Functions that may start
 * an overlay or load one check that the wide variant exists, while those that find or stop a
 * running one just try both ids. Parameters are stored on the overlay's element under keys from
 * the tables here, and the text callbacks read them back when the layout is drawn.
 */
#include "common/code/overlay2/overlaybyname.h"

#include "common/code/display/display.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/overlay2/overlaytext.h"
#include "core/format.h"
#include "gfx/material.h"
#include "common/code/director/director.h"
#include "zqresource/resource.h"

namespace {

constexpr int32_t kNamedList = 1;

// Callers pass positions in this table, so the order must not change: 0 is "player", 1
// "player_secondary", and from 2 on the numbered ones, so index 3 is "player_2".
constexpr NAME_HASH kPlayerKeys[OVERLAY_PLAYER_KEY_COUNT] = {
    Hash_NarrowConst("player"),   Hash_NarrowConst("player_secondary"), Hash_NarrowConst("player_1"),
    Hash_NarrowConst("player_2"), Hash_NarrowConst("player_3"),         Hash_NarrowConst("player_4"),
    Hash_NarrowConst("player_5"), Hash_NarrowConst("player_6"),         Hash_NarrowConst("player_7"),
    Hash_NarrowConst("player_8"), Hash_NarrowConst("player_9"),         Hash_NarrowConst("player_10"),
};
// Shared by team and text parameters. Text slots start at "title", so slot 0 is entry 2 and slot 5
// is entry 7, "generic_4".
constexpr NAME_HASH kTeamKeys[OVERLAY_TEAM_KEY_COUNT] = {
    Hash_NarrowConst("team"),      Hash_NarrowConst("team_secondary"), Hash_NarrowConst("title"),
    Hash_NarrowConst("sub_title"), Hash_NarrowConst("generic_1"),      Hash_NarrowConst("generic_2"),
    Hash_NarrowConst("generic_3"), Hash_NarrowConst("generic_4"),
};
// Layout data and director scripts carry these keys as numbers.
static_assert(kPlayerKeys[0] == 0x98197A65u && kPlayerKeys[1] == 0xBB5F412Cu && kPlayerKeys[3] == 0x1C779D3Du &&
              kPlayerKeys[9] == 0xFCA27423u && kPlayerKeys[11] == 0x8782B76Eu);
static_assert(kTeamKeys[0] == 0xC4E0A61Fu && kTeamKeys[2] == 0x2B36786Bu && kTeamKeys[5] == 0xBFE99109u &&
              kTeamKeys[7] == 0x568A343Cu);
constexpr int32_t kFirstTextKey = 2;  // title
// Text ids picked by their position, which is the number a script passes.
constexpr uint32_t kDirectorTexts[OVERLAY_DIRECTOR_TEXT_COUNT] = {
    0xC1CA5BFCu, 0xE3717658u, 0x13539744u, 0x84BFF282u, 0x8732FCE1u, 0xA23A5830u, 0x4A2AE7A4u, 0xADA4BD25u,
    0xB9FF02CCu, 0xBD6B28EEu, 0x1D311307u, 0x9BE4C3B2u, 0xABAAD362u, 0xF798B2D3u, 0x933E2E70u, 0xC5C1E900u,
    0x1EB528CBu, 0xEC74C602u, 0x8004810Du, 0x20FEA9B2u, 0x1AF74852u, 0xF91DD015u,
};

bool WideVariantExists(NAME_HASH wide)
{
    const RESOURCE_KEY key{RESOURCE_CLASS_DRAM, 0, wide, LAYOUT_RESOURCE_TYPE, nullptr, 0};
    // Either is enough: the layout is found as a resource, or the overlay set has it.
    return Resource_Query(Resource_GetGlobal(), 0, key) != nullptr || Overlay_SetHasLayout(wide);
}

// The element an operation that may start an overlay works on: the widescreen variant's when
// the display is 16:9 and the variant exists, else the plain layout's; a running one first.
OVERLAY_ELEMENT* FindOrAdd(const char16_t* name)
{
    if (Display_IsWidescreen()) {
        const NAME_HASH wide = Overlay_WideId(name);
        if (WideVariantExists(wide)) {
            OVERLAY_ELEMENT* e = Overlay_Find(0, wide);
            // If the wide element can't be added, the plain layout is tried below rather than
            // giving up.
            if (e == nullptr) e = Overlay_Add(kNamedList, wide);
            if (e != nullptr) return e;
        }
    }
    const NAME_HASH plain = Hash_Wide(name);
    OVERLAY_ELEMENT* e = Overlay_Find(0, plain);
    return e != nullptr ? e : Overlay_Add(kNamedList, plain);
}


// Fills the call's text with the localised text stored under the key of the overlay that draws it.
void FillFromKey(void* arguments, NAME_HASH key)
{
    const LAYOUT_TEXT_CONTEXT* call = static_cast<const LAYOUT_TEXT_CONTEXT*>(arguments);
    if (call == nullptr || key == 0) return;
    // The element is found by the layout being drawn, so one callback can serve many overlays,
    // each showing its own stored text.
    OVERLAY_ELEMENT* e = Overlay_Find(0, call->layout);
    if (e == nullptr) return;
    const uint32_t id = OverlayParams_GetText(OverlayElem_GetParams(e), key);
    // An id of 0 means nothing was stored under the key, and the layout's own text stays.
    if (id == 0 || call->drawRecord == nullptr) return;
    FORMAT_ARGLIST<1> none = {{0, 0}, {}};
    OverlayText_Format(static_cast<ZQTEXT2*>(call->drawRecord), none, id);
}

// The constructor of the global object registers the callbacks during static initialisation, so
// MenuCallback_Register has to work that early. The names are what a layout uses to refer to them.
struct REGISTER_OVERLAY_TEXT_CALLBACKS {
    REGISTER_OVERLAY_TEXT_CALLBACKS()
    {
        MenuCallback_Register(u"Callbacks_TextAttribute", Callbacks_TextAttribute);
        MenuCallback_Register(u"Callbacks_Title", Callbacks_Title);
        MenuCallback_Register(u"Callbacks_Subtitle", Callbacks_Subtitle);
        MenuCallback_Register(u"Callbacks_DisableMaterial", Callbacks_DisableMaterial);
    }
} g_registerOverlayTextCallbacks;

}  // namespace

// Never starts an overlay. The wide id is looked up without asking whether the variant exists,
// since a missing one simply isn't found.
OVERLAY_ELEMENT* Overlay_FindRunningByName(const char16_t* name)
{
    OVERLAY_ELEMENT* e = Display_IsWidescreen() ? Overlay_Find(0, Overlay_WideId(name)) : nullptr;
    return e != nullptr ? e : Overlay_Find(0, Hash_Wide(name));
}

NAME_HASH Overlay_PlayerKey(int32_t index)
{
    return index >= 0 && index < OVERLAY_PLAYER_KEY_COUNT ? kPlayerKeys[index] : 0;
}

// 0 stands for no key; the parameter setters test for it.
NAME_HASH Overlay_TeamKey(int32_t index) { return index >= 0 && index < OVERLAY_TEAM_KEY_COUNT ? kTeamKeys[index] : 0; }

NAME_HASH Overlay_TextKey(int32_t slot)
{
    return slot >= 0 && slot < OVERLAY_TEXT_SLOT_COUNT ? kTeamKeys[kFirstTextKey + slot] : 0;
}

uint32_t Overlay_DirectorText(int32_t number)
{
    return number >= 0 && number < OVERLAY_DIRECTOR_TEXT_COUNT ? kDirectorTexts[number] : 0;
}

// Turns "lineup" into the hash of "lineup_wide". The buffer must hold the name, five suffix
// characters and the terminator; a longer name loses part of the suffix, or all of it, and hashes
// to something else.
NAME_HASH Overlay_WideId(const char16_t* name)
{
    char16_t wide[OVERLAY_WIDE_NAME_CHARS];
    int32_t n = 0;
    for (; name != nullptr && name[n] != 0 && n < OVERLAY_WIDE_NAME_CHARS - 1; ++n) wide[n] = name[n];
    for (const char16_t* s = u"_wide"; *s != 0 && n < OVERLAY_WIDE_NAME_CHARS - 1; ++s) wide[n++] = *s;
    wide[n] = 0;
    return Hash_Wide(wide);
}

// Goes straight to Overlay_Add without first looking for a running element, as FindOrAdd does.
void Overlay_ShowByName(const char16_t* name, uint32_t freeWhenFinished, float seconds)
{
    if (name == nullptr) return;
    OVERLAY_ELEMENT* e = nullptr;
    if (Display_IsWidescreen()) {
        const NAME_HASH wide = Overlay_WideId(name);
        if (WideVariantExists(wide)) e = Overlay_Add(kNamedList, wide);
    }
    if (e == nullptr) e = Overlay_Add(kNamedList, Hash_Wide(name));
    if (e == nullptr) return;
    // Any negative time means no limit; 0 is passed on as it is.
    OverlayElem_SetLifetime(e, seconds < 0.0f ? OVERLAY_UNLIMITED : seconds);
    // Only the low byte counts, so 0x100 is taken as 0.
    OverlayElem_SetFreeWhenFinished(e, static_cast<int32_t>(freeWhenFinished & 0xFFu) != 0 ? 1 : 0);
}

// Index and subject use their low 16 bits only, so 0x10003 selects index 3. The overlay may be
// started here even if the subject turns out to have no player, in which case no parameter is set.
void Overlay_SetPlayerParamByName(const char16_t* name, uint32_t keyIndex, uint32_t subject)
{
    if (name == nullptr) return;
    const NAME_HASH key = Overlay_PlayerKey(static_cast<int32_t>(keyIndex & 0xFFFFu));
    OVERLAY_ELEMENT* e = FindOrAdd(name);
    if (e == nullptr || key == 0) return;
    if (GAME_PLAYER* p = DirectorSubject_GetPlayer(static_cast<int32_t>(subject & 0xFFFFu)))
        OverlayParams_SetPlayer(OverlayElem_GetParams(e), p, key);
}

// Works like the player version. Indexes from 2 up reach the keys that text parameters use, so a
// team and a text can be stored under the same key.
void Overlay_SetTeamParamByName(const char16_t* name, uint32_t keyIndex, uint32_t subject)
{
    if (name == nullptr) return;
    const NAME_HASH key = Overlay_TeamKey(static_cast<int32_t>(keyIndex & 0xFFFFu));
    OVERLAY_ELEMENT* e = FindOrAdd(name);
    if (e == nullptr || key == 0) return;
    if (TEAM_RECORD* t = DirectorSubject_GetTeam(static_cast<int32_t>(subject & 0xFFFFu)))
        OverlayParams_SetTeam(OverlayElem_GetParams(e), t, key);
}

// Unlike the player and team setters, this one leaves an overlay that is not running alone. Number
// and slot are both checked before the lookup.
void Overlay_SetTextParamByName(const char16_t* name, uint32_t slot, uint32_t number)
{
    if (name == nullptr) return;
    const uint32_t text = Overlay_DirectorText(static_cast<int32_t>(number & 0xFFFFu));
    const NAME_HASH key = Overlay_TextKey(static_cast<int32_t>(slot & 0xFFFFu));
    if (text == 0 || key == 0) return;
    if (OVERLAY_ELEMENT* e = Overlay_FindRunningByName(name)) OverlayParams_SetText(OverlayElem_GetParams(e), text, key);
}

void Overlay_PreloadByName(const char16_t* name)
{
    if (name == nullptr) return;
    if (Display_IsWidescreen()) {
        const NAME_HASH wide = Overlay_WideId(name);
        if (WideVariantExists(wide)) {
            // Requests one layout, chosen by the same test as FindOrAdd, so the layout loaded is
            // the one that will be shown as long as the display mode stays the same.
            Overlay_RequestLoad(wide);
            return;
        }
    }
    Overlay_RequestLoad(Hash_Wide(name));
}

// Reports on whichever overlay Overlay_GetLoadedId names, not on a particular name; with no id it
// returns 0.
int32_t Overlay_IsLoading()
{
    const NAME_HASH id = Overlay_GetLoadedId();
    return id != 0 && !Overlay_IsLoadDone(id) ? 1 : 0;
}

int32_t Overlay_IsShowingByName(const char16_t* name)
{
    if (name == nullptr) return 0;
    if (Display_IsWidescreen() && Overlay_Find(1, Overlay_WideId(name)) != nullptr) return 1;
    return Overlay_Find(1, Hash_Wide(name)) != nullptr ? 1 : 0;
}

int32_t Overlay_IsAnyShowing() { return Overlay_IsAnyStoppableActive() ? 1 : 0; }

// Stops both ids, because the plain layout may be running on a wide display when no wide variant
// was found.
void Overlay_StopByName(const char16_t* name)
{
    if (name == nullptr) return;
    if (Display_IsWidescreen()) Overlay_StopById(Overlay_WideId(name));
    Overlay_StopById(Hash_Wide(name));
}

void Overlay_StopAllByScript() { Overlay_StopAll(); }

void Overlay_PlatformSetup() {}

void Callbacks_Title(void* arguments) { FillFromKey(arguments, Overlay_TextKey(0)); }
void Callbacks_Subtitle(void* arguments) { FillFromKey(arguments, Overlay_TextKey(1)); }

// The layout chooses the slot through its first user word: 0 draws the title text, 1 the subtitle,
// and higher slots the generic ones.
void Callbacks_TextAttribute(void* arguments)
{
    const LAYOUT_TEXT_CONTEXT* call = static_cast<const LAYOUT_TEXT_CONTEXT*>(arguments);
    if (call == nullptr || call->user.words == nullptr) return;
    // A slot outside the table reads no key and leaves the text as it was.
    FillFromKey(arguments, Overlay_TextKey(static_cast<int32_t>(call->user.words[0])));
}

void Callbacks_DisableMaterial(void* arguments)
{
    const LAYOUT_NODE_CONTEXT* call = static_cast<const LAYOUT_NODE_CONTEXT*>(arguments);
    if (call == nullptr || call->object == nullptr) return;
    // Clears every layer bit of the material. Nothing here sets them again, so the layout or its
    // owner has to restore the mask if the material is to be drawn later.
    static_cast<MATERIAL*>(call->object)->layerMask = 0;
}
