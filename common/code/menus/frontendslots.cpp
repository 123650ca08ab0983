/*
 * Keeps one global table of logo, team, player and person slots, and turns each into a texture at
 * the moment a layout or sprite asks for it. Setters store only image names or record pointers;
 * the bind functions and layout callbacks query the loaded resources again on every call, so an
 * image still loading just leaves its material hidden. A logo slot's fade ties the two sides
 * together: storing a different name zeroes it, Logo_UpdateFades raises it once the images are
 * resident, and binding multiplies it into the alpha. The slots own none of the records they point
 * to, so a slot has to be cleared or refilled before its record goes away.
 */
#include "common/code/menus/frontendslots.h"
#include "common/code/shell/gamequeries.h"

#include <cstdio>
#include <cstring>

#include "common/code/menus/guidraw.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/standings.h"
#include "common/code/shell/gameloop.h"
#include "common/code/arena/streetgame.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/online/onlinegame.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "zqresource/resource.h"

namespace {

constexpr const char16_t* kLogos = u"LOGOS";
constexpr const char16_t* kSmallLogos = u"SMALL_LOGOS";
constexpr NAME_HASH kDiffuseColour = 0x9015351Fu;

// Static storage starts this zeroed: empty names, null records, and alpha 0 as well as fade 0. A
// logo slot therefore draws transparent until Logo_ClearSlot or Logo_SetSlotAlpha has given it an
// alpha.
struct SLOTS {
    LOGO_SLOT logos[LOGO_SLOT_COUNT];
    TEAM_RECORD* teams[PORTRAIT_TEAM_SLOTS];
    PLAYER_RECORD* players[PORTRAIT_PLAYER_SLOTS];
    STAFF_RECORD* persons[PORTRAIT_PERSON_SLOTS];
};

SLOTS g_slots;

// The name is hashed on the first call only, since every bind in each frame needs it.
NAME_HASH BaseSampler()
{
    static const NAME_HASH hash = Hash_Wide(u"BaseSampler");
    return hash;
}

// Package 0 searches without naming a package. The result is not cached, because the resource can
// arrive or leave between two frames.
TEXTURE_RECORD* QueryTexture(NAME_HASH package, NAME_HASH name)
{
    return static_cast<TEXTURE_RECORD*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, package, name, RESOURCE_TYPE_TXTR, nullptr, 0}));
}

// Null means either that the entry holds no image or that the image is not resident;
// Logo_UpdateFades tests the name first to tell these apart.
TEXTURE_RECORD* ImageTexture(const LOGO_IMAGE& image)
{
    if (image.name[0] == 0) return nullptr;
    return QueryTexture(image.group != nullptr ? Hash_Wide(image.group) : 0u, Hash_Wide(image.name));
}

// Only the name is copied, cut to 31 characters; the group is kept as a pointer, so it must be a
// literal or other text that outlives the slot. A null name stores an empty one.
void StoreName(LOGO_SLOT& s, int32_t entry, const char16_t* group, const char16_t* name)
{
    LOGO_IMAGE& image = s.images[entry];
    image.group = group;
    // Zero filling matters here: the comparison below covers the whole buffer, so leftovers behind
    // the terminator would make equal names look different.
    char16_t copy[LOGO_NAME_CHARS] = {};
    for (int32_t i = 0; i + 1 < LOGO_NAME_CHARS && name != nullptr && name[i] != 0; ++i) copy[i] = name[i];
    // Storing the same name every frame must not disturb a running fade, so only a difference
    // resets it. The fade belongs to the slot, so changing one entry also restarts the other; a
    // new group alone does not.
    if (std::memcmp(copy, image.name, sizeof copy) != 0) {
        std::memcpy(image.name, copy, sizeof copy);
        s.fade = 0.0f;
    }
}

// "<stem><three-digit number>", or empty without a team.
void TeamName(char16_t (&out)[64], const char16_t* stem, const TEAM_RECORD* team)
{
    // The text is emptied before the team is checked, so a null team yields an empty name, which
    // StoreName then treats as no image. With stem "logo" and number text "012" the result is
    // "logo012".
    out[0] = 0;
    if (team == nullptr) return;
    int32_t n = 0;
    for (const char16_t* p = stem; *p != 0 && n < 63; ++p) out[n++] = *p;
    for (const char16_t* p = Record_FormatNumber3(team); p != nullptr && *p != 0 && n < 63; ++p) out[n++] = *p;
    out[n] = 0;
}

// Gives the material this texture, or hides it through an empty layer mask when there is none.
// Both cases write the mask, so a material hidden in one frame comes back when its texture
// appears.
void Show(MATERIAL* m, TEXTURE_RECORD* texture)
{
    Material_BindTexture(m, texture, BaseSampler());
    m->flags &= ~1u;
    m->layerMask = texture != nullptr ? 0xFFFFFFFFu : 0u;
}

// A binding without user words reads as all zeros, which means slot 0 and entry 0.
uint32_t Word(const LAYOUT_NODE_CONTEXT* call, int32_t i) { return call->user.words != nullptr ? call->user.words[i] : 0u; }

// The record behind the focused list's cursor row, or null past its rows or without a list.
void* FocusedRowItem(MENU_CONTROLLER* controller)
{
    // The row id is an integer that carries the record's address. Nothing here checks the record's
    // type, so callers must know what the focused list holds.
    MENU_LIST* list = Menu_GetFocusedList(controller);
    if (list == nullptr || list->cursorRow < 0 || list->cursorRow >= list->rows) return nullptr;
    return reinterpret_cast<void*>(static_cast<uintptr_t>(MenuList_GetRowId(list, list->cursorRow)));
}

// The records are compared by address, not by content. Only the third candidate is tested for
// null, so the team itself must not be null; Logo_GetTeamLogoTexture returns early in that case.
bool IsOneOf(const TEAM_RECORD* team, const TEAM_RECORD* a, const TEAM_RECORD* b, const TEAM_RECORD* c = nullptr)
{
    return team == a || team == b || (c != nullptr && team == c);
}

}  // namespace

// Writes entry 0, the same entry as Logo_SetSmallSlot, so the later of the two calls decides which
// size the slot shows. A null team empties the entry.
void Logo_SetSlot(uint32_t slot, const TEAM_RECORD* team)
{
    char16_t name[64];
    TeamName(name, u"logo", team);
    if (slot < LOGO_SLOT_COUNT) StoreName(g_slots.logos[slot], 0, kLogos, name);
}

void Logo_SetSmallSlot(uint32_t slot, const TEAM_RECORD* team)
{
    char16_t name[64];
    TeamName(name, u"logo_small", team);
    if (slot < LOGO_SLOT_COUNT) StoreName(g_slots.logos[slot], 0, kSmallLogos, name);
}

void Logo_SetSlotImage(uint32_t slot, int32_t entry, const char16_t* group, const char16_t* name)
{
    if (slot < LOGO_SLOT_COUNT && entry >= 0 && entry < LOGO_SLOT_ENTRIES) StoreName(g_slots.logos[slot], entry, group, name);
}

// Full alpha is restored and both images are emptied, while the fade keeps its value. Because the
// names are now empty, storing even the previous logo again counts as a change and fades in from
// zero.
void Logo_ClearSlot(uint32_t slot)
{
    if (slot >= LOGO_SLOT_COUNT) return;
    LOGO_SLOT& s = g_slots.logos[slot];
    s.alpha = 255.0f;
    for (LOGO_IMAGE& image : s.images) image = LOGO_IMAGE{};
}

void Logo_ClearAllSlots()
{
    for (uint32_t i = 0; i < LOGO_SLOT_COUNT; ++i) Logo_ClearSlot(i);
}

float Logo_GetSlotFade(uint32_t slot) { return slot < LOGO_SLOT_COUNT ? g_slots.logos[slot].fade : 0.0f; }

void Logo_SetSlotFade(uint32_t slot, float value)
{
    if (slot < LOGO_SLOT_COUNT) g_slots.logos[slot].fade = value;
}

// Takes 0 to 1 and stores 0 to 255. A value of 0.5 is kept as 127.5 and draws as 127 once the fade
// has reached 1.
void Logo_SetSlotAlpha(uint32_t slot, float value)
{
    if (slot < LOGO_SLOT_COUNT) g_slots.logos[slot].alpha = value * 255.0f;
}

const LOGO_SLOT* Logo_GetSlot(uint32_t slot) { return slot < LOGO_SLOT_COUNT ? &g_slots.logos[slot] : nullptr; }

void Logo_UpdateFades(MENU_CONTROLLER* controller)
{
    // Without a controller no time passes, so no fade rises, but a slot with a missing texture
    // still drops to zero. At 60 frames a second each call adds 0.025, which takes 40 calls to
    // become opaque.
    const float dt = controller != nullptr ? Menu_GetFrameTime(controller) : 0.0f;
    for (LOGO_SLOT& s : g_slots.logos) {
        s.fade += LOGO_FADE_RATE * dt;
        if (s.fade > 1.0f) s.fade = 1.0f;
        // This runs after the fade has been raised, so a missing texture overrides the step just
        // made. One missing image holds the whole slot transparent, which lets both entries appear
        // together; empty entries do not count.
        for (const LOGO_IMAGE& image : s.images) {
            if (image.name[0] == 0) continue;
            if (ImageTexture(image) == nullptr) {
                s.fade = 0.0f;  // still loading: transparent until it is there
                break;
            }
        }
    }
}

namespace {
// The product is cut down to a whole byte: alpha 255 at fade 0.5 is 127.5 and gives 127.
uint32_t SlotAlpha(const LOGO_SLOT& s) { return static_cast<uint32_t>(static_cast<int32_t>(s.alpha * s.fade)) & 0xFFu; }
}  // namespace

int32_t Logo_BindSlotToSprite(GUI_SPRITE2D* sprite, uint32_t slot, int32_t entry)
{
    if (sprite == nullptr || slot >= LOGO_SLOT_COUNT || entry < 0 || entry >= LOGO_SLOT_ENTRIES) return 0;
    const LOGO_SLOT& s = g_slots.logos[slot];
    TEXTURE_RECORD* texture = ImageTexture(s.images[entry]);
    sprite->texture = texture;
    // The alpha goes into the top byte over white, so the picture keeps its own colours; alpha 127
    // gives 0x7FFFFFFF.
    sprite->colour = (SlotAlpha(s) << 24) | 0x00FFFFFFu;
    sprite->drawFlags = GUI_SPRITE2D_TEXTURED | GUI_SPRITE2D_BLENDED;
    sprite->hidden = texture == nullptr ? 1 : 0;
    return texture != nullptr ? 1 : 0;
}

// Invalid arguments leave the material as it was, whereas a valid slot without a texture hides it.
// The fade reaches the material through its diffuse colour, so an effect without that parameter
// ignores it.
int32_t Logo_BindMaterial(MATERIAL* m, uint32_t slot, int32_t entry)
{
    if (m == nullptr || slot >= LOGO_SLOT_COUNT || entry < 0 || entry >= LOGO_SLOT_ENTRIES) return 0;
    const LOGO_SLOT& s = g_slots.logos[slot];
    TEXTURE_RECORD* texture = ImageTexture(s.images[entry]);
    const uint32_t alpha = SlotAlpha(s);
    Material_BindTexture(m, texture, BaseSampler());
    Material_SetBlendMode(m, 1);
    const float colour[4] = {1.0f, 1.0f, 1.0f, static_cast<float>(alpha) / 255.0f};
    // The effect is tested first, and the colour is written only when the effect has the
    // parameter.
    if (m->effect != nullptr && Material_HasParam(m, kDiffuseColour)) Material_SetVectorArray(m, colour, kDiffuseColour, 0, 1);
    m->flags &= ~1u;
    m->layerMask = texture != nullptr ? 0xFFFFFFFFu : 0u;
    return texture != nullptr ? 1 : 0;
}

void Callbacks_FrontendTeamLogo(void* arguments)
{
    const LAYOUT_NODE_CONTEXT* call = static_cast<const LAYOUT_NODE_CONTEXT*>(arguments);
    // Neither the material nor the words are checked here, because Logo_BindMaterial rejects a
    // null material and any slot or entry out of range.
    Logo_BindMaterial(static_cast<MATERIAL*>(call->object), Word(call, 0), static_cast<int32_t>(Word(call, 1)));
}

// The image name depends on the mode. Offline game types 7 and 8 use the two street names, a
// loaded game uses "logo" from the HOME or AWAY package, and otherwise the team's number completes
// the name, as in "logo012".
TEXTURE_RECORD* Logo_GetTeamLogoTexture(const TEAM_RECORD* team)
{
    if (team == nullptr) return nullptr;
    const int32_t type = GameSettings_GetGameType();
    char16_t name[64] = {};
    NAME_HASH package = 0;
    if (!OnlineGame_IsActive() && (type == 7 || type == 8)) {
        // The home side is tested before the away side, so a team that stands on both sides gets
        // the home picture. A team on neither side leaves the name empty, and the query then runs
        // with name 0.
        if (IsOneOf(team, GameQuery_GetHomeTeam(), GameSettings_GetHomeTeam(), StreetGame_GetHomeTeam())) {
            std::memcpy(name, u"street_home_logo", sizeof u"street_home_logo");
        } else if (IsOneOf(team, GameQuery_GetAwayTeam(), GameSettings_GetAwayTeam(), StreetGame_GetAwayTeam())) {
            std::memcpy(name, u"street_away_logo", sizeof u"street_away_logo");
        }
    } else if (GameQuery_IsLoaded()) {
        std::memcpy(name, u"logo", sizeof u"logo");
        if (IsOneOf(team, GameQuery_GetHomeTeam(), GameSettings_GetHomeTeam())) {
            package = Hash_Wide(u"HOME");
        } else if (IsOneOf(team, GameQuery_GetAwayTeam(), GameSettings_GetAwayTeam())) {
            package = Hash_Wide(u"AWAY");
        }
    } else {
        TeamName(name, u"logo", team);
    }
    return QueryTexture(package, name[0] != 0 ? Hash_Wide(name) : 0u);
}

TEXTURE_RECORD* Logo_GetNumberedLogoTexture(const char16_t* number)
{
    if (number == nullptr || number[0] == 0) return nullptr;
    // The rest of the buffer is zero, and four letters plus at most 16 copied characters fill 20
    // of its 24 places, so the text stays terminated.
    char16_t name[24] = u"logo";
    // a number text from stored data: at most a team number's few digits are taken
    for (int32_t i = 0, n = 4; i < 16 && n < 23 && number[i] != 0; ++i) name[n++] = number[i];
    return QueryTexture(Hash_Wide(kLogos), Hash_Wide(name));
}

TEXTURE_RECORD* Logo_GetSmallTeamLogoTexture(const TEAM_RECORD* team)
{
    char16_t name[64];
    if (team != nullptr) {
        TeamName(name, u"logo_small", team);
    } else {
        std::memcpy(name, u"logo_small998", sizeof u"logo_small998");
    }
    return QueryTexture(Hash_Wide(kSmallLogos), Hash_Wide(name));
}

// The entry becomes a single digit, which holds only while there are at most ten markers. Entry 2
// with the keyboard variant gives "pad_marker2_keys".
TEXTURE_RECORD* Marker_GetTexture(int32_t entry, int32_t keyboardVariant)
{
    if (entry < 0 || entry >= MARKER_ENTRIES) return nullptr;
    char16_t name[32] = u"pad_marker";
    // Writing continues behind the ten letters of "pad_marker"; a different stem needs a different
    // start.
    int32_t n = 10;
    name[n++] = static_cast<char16_t>(u'0' + entry);
    if (keyboardVariant != 0)
        for (const char16_t* p = u"_keys"; *p != 0; ++p) name[n++] = *p;
    name[n] = 0;
    return QueryTexture(0, Hash_Wide(name));
}

// Every small logo is drawn with the same quad model, so its position and texture have to be set
// again before each draw. The texture is looked up first, and without it the quad is not touched.
int32_t Logo_DrawSmallTeamLogo(const TEAM_RECORD* team, float x, float y)
{
    TEXTURE_RECORD* texture = Logo_GetSmallTeamLogoTexture(team);
    if (texture == nullptr) return 0;
    MODEL_INSTANCE* quad = static_cast<MODEL_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, LOGO_SMALL_QUAD_MODEL, LAYOUT_SCENE_TYPE, nullptr, 0}));
    if (quad == nullptr) return 0;
    Model_SetTime(quad, 0.0f);
    // The quad is placed 15 right of and 18 below the given point: 100, 200 becomes 115, 218.
    const VECTOR4 offset{x + 15.0f, y + 18.0f, 20.0f, 0.0f};
    const VECTOR4 scale{1.0f, 1.0f, 1.0f, 1.0f};
    const GUI_BONE_PLACEMENT none[1] = {{nullptr, nullptr, 0.0f, 0.0f}};
    Gui_TransformSceneModels(quad, &offset, &scale, none);
    if (MATERIAL* entry = Scene_FindEntryById(quad, Hash_Wide(u"mat_teamlogo1"))) {
        entry->layerMask = 0xFFFFFFFFu;
        Material_BindTexture(entry, texture, BaseSampler());
        entry->flags &= ~1u;
    }
    return Model_Draw(quad);
}

void Logo_DrawSmallLogoCell(MENU_LIST* list, LIST_CELL* cell, float x, float y, float, float)
{
    if (list == nullptr || cell == nullptr) return;
    // Starting at -1 makes the check below reject a cell for which no row was written.
    int32_t row = -1, column = -1;
    MenuList_CellToRowColumn(list, cell, &row, &column);
    if (row < 0 || row >= list->rows) return;
    const TEAM_RECORD* team = reinterpret_cast<const TEAM_RECORD*>(static_cast<uintptr_t>(MenuList_GetRowId(list, row)));
    // A row without a team stays blank; passing null on would draw the "logo_small998" picture
    // instead.
    if (team != nullptr) Logo_DrawSmallTeamLogo(team, x, y);
}

// Only the pointer is stored. Callbacks_PlayerPortrait later reads the record's flags through it,
// so the record must stay alive while it is in the slot.
void Portrait_SetPlayer(int32_t slot, PLAYER_RECORD* player)
{
    if (slot >= 0 && slot < PORTRAIT_PLAYER_SLOTS && g_slots.players[slot] != player) g_slots.players[slot] = player;
}

PLAYER_RECORD* Portrait_GetPlayer(int32_t slot)
{
    return slot >= 0 && slot < PORTRAIT_PLAYER_SLOTS ? g_slots.players[slot] : nullptr;
}

// Slot 0 follows the cursor. When there is no focused list or the cursor is past its rows, the
// slot becomes null and the portrait disappears.
void Portrait_SetPlayerFromList(MENU_CONTROLLER* controller)
{
    Portrait_SetPlayer(0, static_cast<PLAYER_RECORD*>(FocusedRowItem(controller)));
}

void Portrait_ClearPlayers()
{
    for (PLAYER_RECORD*& p : g_slots.players) p = nullptr;
}

void Portrait_SetTeam(int32_t slot, TEAM_RECORD* team)
{
    if (slot >= 0 && slot < PORTRAIT_TEAM_SLOTS) g_slots.teams[slot] = team;
}

TEAM_RECORD* Portrait_GetTeam(int32_t slot) { return slot >= 0 && slot < PORTRAIT_TEAM_SLOTS ? g_slots.teams[slot] : nullptr; }

void PortraitPerson_Set(int32_t slot, STAFF_RECORD* person)
{
    if (slot >= 0 && slot < PORTRAIT_PERSON_SLOTS) g_slots.persons[slot] = person;
}

STAFF_RECORD* PortraitPerson_Get(int32_t slot)
{
    return slot >= 0 && slot < PORTRAIT_PERSON_SLOTS ? g_slots.persons[slot] : nullptr;
}

void PortraitPerson_SetFromList(MENU_CONTROLLER* controller)
{
    PortraitPerson_Set(0, static_cast<STAFF_RECORD*>(FocusedRowItem(controller)));
}

void PortraitPerson_ClearAll()
{
    for (STAFF_RECORD*& p : g_slots.persons) p = nullptr;
}

void Callbacks_PlayerPortrait(void* arguments)
{
    const LAYOUT_NODE_CONTEXT* call = static_cast<const LAYOUT_NODE_CONTEXT*>(arguments);
    MATERIAL* m = static_cast<MATERIAL*>(call->object);
    if (m == nullptr) return;
    const PLAYER_RECORD* player = Portrait_GetPlayer(static_cast<int32_t>(Word(call, 0)));
    if (player == nullptr) {
        Show(m, nullptr);
        return;
    }
    // Mode 1 binds no picture and shows the material only while bit 0x10 of the player's flags is
    // set. Show cannot be used for this, since it hides a material whose texture is null.
    if (Word(call, 1) == 1) {
        Material_BindTexture(m, nullptr, BaseSampler());
        m->flags &= ~1u;
        m->layerMask = (player->flags & 0x10u) != 0 ? 0xFFFFFFFFu : 0u;
        return;
    }
    Show(m, Portrait_GetTexture(u"PORTRAIT", player));
}

void Callbacks_TeamSlotLogo(void* arguments)
{
    const LAYOUT_NODE_CONTEXT* call = static_cast<const LAYOUT_NODE_CONTEXT*>(arguments);
    if (MATERIAL* m = static_cast<MATERIAL*>(call->object)) {
        // An empty team slot needs no case of its own: a null team gives a null texture, and Show
        // hides the material.
        Show(m, Logo_GetTeamLogoTexture(Portrait_GetTeam(static_cast<int32_t>(Word(call, 0)))));
    }
}

void Callbacks_PersonPortrait(void* arguments)
{
    const LAYOUT_NODE_CONTEXT* call = static_cast<const LAYOUT_NODE_CONTEXT*>(arguments);
    MATERIAL* m = static_cast<MATERIAL*>(call->object);
    if (m == nullptr) return;
    const STAFF_RECORD* person = PortraitPerson_Get(static_cast<int32_t>(Word(call, 0)));
    Show(m, person != nullptr ? Portrait_GetPersonTexture(u"PORTRAIT", person) : nullptr);
}

// A null controller is not skipped, so the resets called with their default argument always clear.
// A controller other than the main menu system is always skipped.
int32_t FrontendSlots_SkipsController(MENU_CONTROLLER* c)
{
    if (c == nullptr) return 0;
    if (c != Main_GetMenuSystem()) return 1;
    // The two passes exclude each other's pages: when draw-alone is 0 a controller under an
    // overlay is skipped, otherwise one whose page is an overlay is skipped.
    const int32_t overlayPass = Menu_GetDrawAlone(c) == 0;
    return (overlayPass && Menu_IsUnderOverlay(c)) || (!overlayPass && Menu_IsOverlayPage(c)) ? 1 : 0;
}

// Team slots are not part of this reset or the next one and keep their records, so a screen that
// shows a team slot has to set it itself.
void FrontendSlots_Reset(MENU_CONTROLLER* controller)
{
    if (FrontendSlots_SkipsController(controller)) return;
    Logo_ClearAllSlots();
    Portrait_ClearPlayers();
    PortraitPerson_ClearAll();
}

void FrontendSlots_ResetKeepPlayers(MENU_CONTROLLER* controller)
{
    if (FrontendSlots_SkipsController(controller)) return;
    PortraitPerson_ClearAll();
    Logo_ClearAllSlots();
}

namespace {

// The callbacks layouts name in their bindings.
struct REGISTER_SLOT_CALLBACKS {
    // The constructor of the global object below runs during static initialisation, so
    // MenuCallback_Register must already work at that time. The strings are what layouts look up,
    // so renaming a function must leave its string alone.
    REGISTER_SLOT_CALLBACKS()
    {
        MenuCallback_Register(u"Callbacks_FrontendTeamLogo", Callbacks_FrontendTeamLogo);
        MenuCallback_Register(u"Callbacks_PlayerPortrait", Callbacks_PlayerPortrait);
        MenuCallback_Register(u"Callbacks_TeamSlotLogo", Callbacks_TeamSlotLogo);
        MenuCallback_Register(u"Callbacks_PersonPortrait", Callbacks_PersonPortrait);
    }
} g_registerSlotCallbacks;

}  // namespace
