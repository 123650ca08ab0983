// The boot-up sequence: the legal and rating-board layout from "bootup.iff" with music from
// "bootup_audio.iff" six seconds in, shown while the start-up loads run and then as the first
// menu, "Bootup_Menu", until the layout ends or the player skips it (possible from 14 seconds);
// then "TitlePage_Menu" takes over. The boot archives take their memory through an allocator set.
#pragma once

#include <cstdint>

#include "core/hash.h"

class ZQHEAPINTERFACE;
struct MENU_CONTROLLER;
struct MENU_DEFINITION;

constexpr NAME_HASH BOOTUP_CONTEXT_HASH = 0x2D94F3BEu;        // BOOTUP
constexpr NAME_HASH BOOTUP_AUDIO_CONTEXT_HASH = 0x48F2E371u;  // BOOTUP_AUDIO
constexpr NAME_HASH BOOTUP_LAYOUT_NAME = 0x3951AF6Bu;
constexpr NAME_HASH BOOTUP_LAYOUT_TYPE = 0x86A1AC9Eu;
constexpr NAME_HASH BOOTUP_MUSIC_NAME = 0xDA6CAF57u;
constexpr NAME_HASH BOOTUP_MUSIC_TYPE = 0x1AEDDA1Fu;
constexpr float BOOTUP_MUSIC_SECONDS = 6.0f;
constexpr float BOOTUP_SKIPPABLE_SECONDS = 14.0f;

// Loads both archives and waits for them (nothing when started); null heap: the default heaps.
void Bootup_Start(ZQHEAPINTERFACE* heap);
void Bootup_Show();
void Bootup_Update(float frameTime);
void Bootup_Draw();
int32_t Bootup_IsDone();  // also 1 before any start
int32_t Bootup_IsSkippable();
int32_t Bootup_IsVisible();
// Stops the music and swaps the audio archive for "bootup_dummy.iff" (once).
void Bootup_ReleaseAudio();
void Bootup_Stop();
// Whether the real boot music archive is used (1 until released); tests set it before a start.
void Bootup_SetAudioFlag(int32_t flag);
int32_t Bootup_GetAudioFlag();

// The "Bootup_Menu" definition's handlers.
void Bootup_MenuUpdate(MENU_CONTROLLER* controller);
void Bootup_MenuDraw(MENU_CONTROLLER* controller);
void Bootup_MenuExit(MENU_CONTROLLER* controller);

// The first menu: events 6 and 7 run and draw the sequence; 11, 12 and 31 skip it.
extern const MENU_DEFINITION Bootup_Menu;
