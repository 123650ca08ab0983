// Save data and profiles: profile slots, the memory card, the user save table, loaded profiles and
// achievements.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;

void Profile_InitModule();
void Profile_FrameHook(float dt);
void MemoryCard_Init();
void MemoryCard_Update(MENU_CONTROLLER* owner);
void UserSlot_Init();
void LoadedProfile_Init();
void Achievement_Init();
// The record type's bit in the memory-card screens' type filters (records the type).
uint32_t MemoryCard_TypeMask(int32_t type);
