// The front end's logo and portrait slots: screens fill global slots with the team, player or
// person each place of their layouts shows, and the layouts' bindings look the slot up each frame,
// find the texture among the loaded resources and bind it to their material. A logo slot whose
// image changes starts again from transparent and fades in once its texture is resident.
#pragma once

#include <cstdint>

#include "common/code/menus/portrait.h"
#include "core/hash.h"

struct MATERIAL;
struct MENU_CONTROLLER;
struct PLAYER_RECORD;
struct STAFF_RECORD;
struct TEAM_RECORD;
struct TEXTURE_RECORD;
struct GUI_SPRITE2D;

enum : int32_t {
    LOGO_SLOT_COUNT = 34,
    LOGO_SLOT_ENTRIES = 2,
    LOGO_NAME_CHARS = 32,
    PORTRAIT_PLAYER_SLOTS = 12,
    PORTRAIT_TEAM_SLOTS = 3,
    PORTRAIT_PERSON_SLOTS = 10,
};
constexpr float LOGO_FADE_RATE = 1.5f;  // per second: opaque two thirds of a second after the texture is found

struct LOGO_IMAGE {
    char16_t name[LOGO_NAME_CHARS];  // empty: no image
    const char16_t* group;           // the resource package: "LOGOS" or "SMALL_LOGOS"
    uint32_t reserved;
};

struct LOGO_SLOT {
    float fade;   // 0 to 1; 0 right after the image changed
    float alpha;  // 0 to 255
    LOGO_IMAGE images[LOGO_SLOT_ENTRIES];
};

// Indices outside 0..33 are ignored by every logo operation.
void Logo_SetSlot(uint32_t slot, const TEAM_RECORD* team);
void Logo_SetSmallSlot(uint32_t slot, const TEAM_RECORD* team);
void Logo_SetSlotImage(uint32_t slot, int32_t entry, const char16_t* group, const char16_t* name);
void Logo_ClearSlot(uint32_t slot);
void Logo_ClearAllSlots();
float Logo_GetSlotFade(uint32_t slot);
void Logo_SetSlotFade(uint32_t slot, float value);
void Logo_SetSlotAlpha(uint32_t slot, float value);
const LOGO_SLOT* Logo_GetSlot(uint32_t slot);  // null for an invalid index
void Logo_UpdateFades(MENU_CONTROLLER* controller);
// The slot's image on the material's "BaseSampler", blended by alpha times fade; the material is
// hidden when no texture was found. 1 when a texture was bound.
int32_t Logo_BindMaterial(MATERIAL* material, uint32_t slot, int32_t entry);
// The same for a GUI sprite: its texture, white at alpha times fade, drawn textured and blended;
// hidden when no texture was found. 1 when a texture was set; an invalid slot changes nothing.
int32_t Logo_BindSlotToSprite(GUI_SPRITE2D* sprite, uint32_t slot, int32_t entry);
// Layout object callback (user words {slot, entry}); registered by name.
void Callbacks_FrontendTeamLogo(void* arguments);
TEXTURE_RECORD* Logo_GetTeamLogoTexture(const TEAM_RECORD* team);
// The front end's logo "logo<number>" (a team's three-digit number text) in package "LOGOS", or
// null without a number or texture.
TEXTURE_RECORD* Logo_GetNumberedLogoTexture(const char16_t* number);
// The small logo's texture ("logo_small998" without a team) in package "SMALL_LOGOS", or null.
TEXTURE_RECORD* Logo_GetSmallTeamLogoTexture(const TEAM_RECORD* team);
// The front end's marker table: entry 0 to 3, each a picture for a pad and one for the keyboard
// and mouse ("pad_marker<entry>" and "pad_marker<entry>_keys", any package); null when absent.
enum : int32_t { MARKER_ENTRIES = 4 };
TEXTURE_RECORD* Marker_GetTexture(int32_t entry, int32_t keyboardVariant);
// The front end's quad model for small logos (any package) with its material entry "mat_teamlogo1".
constexpr NAME_HASH LOGO_SMALL_QUAD_MODEL = 0x102BA6E1u;
// Draws the team's small logo on the quad model at a screen position: the draw's result, or 0
// when the texture or the quad is missing.
int32_t Logo_DrawSmallTeamLogo(const TEAM_RECORD* team, float x, float y);
// The draw of a custom list cell whose row item is a team record: its small logo at the cell.
struct MENU_LIST;
struct LIST_CELL;
void Logo_DrawSmallLogoCell(MENU_LIST* list, LIST_CELL* cell, float x, float y, float height, float width);

// Player, team and person slots; indices outside their tables are ignored (null when read).
void Portrait_SetPlayer(int32_t slot, PLAYER_RECORD* player);
PLAYER_RECORD* Portrait_GetPlayer(int32_t slot);
void Portrait_SetPlayerFromList(MENU_CONTROLLER* controller);
void Portrait_ClearPlayers();
void Portrait_SetTeam(int32_t slot, TEAM_RECORD* team);
TEAM_RECORD* Portrait_GetTeam(int32_t slot);
void PortraitPerson_Set(int32_t slot, STAFF_RECORD* person);
STAFF_RECORD* PortraitPerson_Get(int32_t slot);
void PortraitPerson_SetFromList(MENU_CONTROLLER* controller);
void PortraitPerson_ClearAll();

// Layout object callbacks of the slots: player portrait (user {slot, mode}), team logo of a team
// slot (user {slot}), person portrait (user {slot}).
void Callbacks_PlayerPortrait(void* arguments);
void Callbacks_TeamSlotLogo(void* arguments);
void Callbacks_PersonPortrait(void* arguments);

// The clean-up when the main menu system is entered or left (nothing for another controller, or
// for one whose top page is covered by or is an overlay).
void FrontendSlots_Reset(MENU_CONTROLLER* controller = nullptr);
void FrontendSlots_ResetKeepPlayers(MENU_CONTROLLER* controller = nullptr);
// 1 when the per-frame front-end work skips this controller (see FrontendSlots_Reset).
int32_t FrontendSlots_SkipsController(MENU_CONTROLLER* controller);
