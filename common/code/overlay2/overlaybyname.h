// Overlays by their wide layout name, as the presentation director's scripts use them: on a 16:9
// display each operation first tries the widescreen variant, the plain name followed by "_wide".
// Also the keyed parameter tables and the four named callbacks that fill a text from an overlay's
// parameters or switch a material off.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct OVERLAY_ELEMENT;

enum : int32_t {
    OVERLAY_PLAYER_KEY_COUNT = 12,
    OVERLAY_TEAM_KEY_COUNT = 8,
    OVERLAY_TEXT_SLOT_COUNT = 6,  // title, sub_title, generic_1 to generic_4
    OVERLAY_DIRECTOR_TEXT_COUNT = 22,
    OVERLAY_WIDE_NAME_CHARS = 128,
};

// The key tables: player, player_secondary, player_1 .. player_10; team, team_secondary, title,
// sub_title, generic_1 .. generic_4. Null past the table.
NAME_HASH Overlay_PlayerKey(int32_t index);
NAME_HASH Overlay_TeamKey(int32_t index);
NAME_HASH Overlay_TextKey(int32_t slot);  // slot 0 is title
uint32_t Overlay_DirectorText(int32_t number);  // 0 past the table
// The widescreen variant's name and id ("_wide" appended, cut to 127 characters).
NAME_HASH Overlay_WideId(const char16_t* name);

void Overlay_ShowByName(const char16_t* name, uint32_t freeWhenFinished, float seconds);
void Overlay_SetPlayerParamByName(const char16_t* name, uint32_t keyIndex, uint32_t subject);
void Overlay_SetTeamParamByName(const char16_t* name, uint32_t keyIndex, uint32_t subject);
void Overlay_SetTextParamByName(const char16_t* name, uint32_t slot, uint32_t number);
void Overlay_PreloadByName(const char16_t* name);
int32_t Overlay_IsLoading();
int32_t Overlay_IsShowingByName(const char16_t* name);
int32_t Overlay_IsAnyShowing();
void Overlay_StopByName(const char16_t* name);
// The running element of the name: on a 16:9 display the widescreen variant's first, else the
// plain layout's; null when neither runs.
OVERLAY_ELEMENT* Overlay_FindRunningByName(const char16_t* name);
void Overlay_StopAllByScript();
// The application shell's platform set-up of the module: nothing to do.
void Overlay_PlatformSetup();

// The named callbacks (registered by name before the main routine runs).
void Callbacks_Title(void* arguments);
void Callbacks_Subtitle(void* arguments);
void Callbacks_TextAttribute(void* arguments);
void Callbacks_DisableMaterial(void* arguments);
