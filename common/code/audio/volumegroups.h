// The game's volume-group tree: which groups exist and how they hang together, the user's volume
// settings and the fixed mixing defaults written every frame, the fade and hold slots menus use
// to lower and restore groups over time, and the two ducking ramps.
#pragma once

#include <cstdint>

#include "common/code/audio/gamesound.h"

enum : int32_t {
    VOLUME_FADE_SLOTS = 15,
    // The options block's volume settings, by byte offset.
    VOLUME_SETTING_SPEECH = 600,
    VOLUME_SETTING_ARENA = 604,
    VOLUME_SETTING_UNUSED_A = 608,
    VOLUME_SETTING_EFFECTS = 612,
    VOLUME_SETTING_MENU_MUSIC = 616,
    VOLUME_SETTING_CROWD = 620,
    VOLUME_SETTING_DIRECTOR = 624,
    VOLUME_SETTING_UNUSED_B = 628,
    VOLUME_SETTING_CUE_BANK = 632,
    VOLUME_SETTING_EVENT_MUSIC = 636,
    VOLUME_SETTING_STREET_MUSIC = 640,
};

// A setting that is not a number from 0 to 1 (a block never written, or bad save data) reads as
// this, with one warning.
constexpr float VOLUME_SETTING_DEFAULT = 1.0f;

// One accessor per group.
VOLUME_GROUP* MusicRootGroup();
VOLUME_GROUP* MenuMusicGroup();
VOLUME_GROUP* MenuMusicGroup1();
VOLUME_GROUP* MenuMusicGroup2();
VOLUME_GROUP* MenuMusicGroup3();
VOLUME_GROUP* MenuMusicGroup4();
VOLUME_GROUP* MenuMusicGroup5();
VOLUME_GROUP* MenuMusicGroup6();
VOLUME_GROUP* EventMusicGroup();
VOLUME_GROUP* StreetMusicGroup();
VOLUME_GROUP* SpeechMasterGroup();
VOLUME_GROUP* PresentationSpeechGroup();
VOLUME_GROUP* MainCommentaryGroup();
VOLUME_GROUP* ArenaMasterGroup();
VOLUME_GROUP* PlayByPlayGroup();
VOLUME_GROUP* ArenaEffectsGroup();
VOLUME_GROUP* ArenaMusicMasterGroup();
VOLUME_GROUP* ArenaMusicGroup();
VOLUME_GROUP* ArenaClipsGroup();
VOLUME_GROUP* EffectsMasterGroup();
VOLUME_GROUP* EffectsGroup1();
VOLUME_GROUP* EffectsGroup2();
VOLUME_GROUP* EffectsGroup3();
VOLUME_GROUP* EffectsGroup4();
VOLUME_GROUP* EffectsGroup5();
VOLUME_GROUP* EffectsGroup6();
VOLUME_GROUP* EffectsGroup7();
VOLUME_GROUP* EffectsGroup8();
VOLUME_GROUP* CueBankGroup();
VOLUME_GROUP* CrowdMasterGroup();
VOLUME_GROUP* ArenaAnnouncerGroup();
VOLUME_GROUP* CrowdGroup1();
VOLUME_GROUP* CrowdGroup2();
VOLUME_GROUP* CrowdGroup3();
VOLUME_GROUP* CrowdGroup4();
VOLUME_GROUP* CrowdGroup4a();
VOLUME_GROUP* CrowdGroup4b();
VOLUME_GROUP* CrowdGroup5();
VOLUME_GROUP* DirectorMasterGroup();
VOLUME_GROUP* DirectorGroup1();
VOLUME_GROUP* DirectorGroup2();

VOLUME_GROUP* VolumeGroups_SlotGroup(int32_t slot);
int32_t VolumeGroups_SlotOf(const VOLUME_GROUP* group);

// The user settings: the options floats at their offsets.
float VolumeGroups_GetSetting(int32_t offset);
float VolumeGroups_SpeechSetting();
float VolumeGroups_ArenaSetting();
float VolumeGroups_EffectsSetting();
float VolumeGroups_MenuMusicSetting();
float VolumeGroups_CrowdSetting();
float VolumeGroups_DirectorSetting();
float VolumeGroups_CueBankSetting();
float VolumeGroups_EventMusicSetting();
float VolumeGroups_StreetMusicSetting();

void VolumeGroups_Init();
void VolumeGroups_Shutdown();
void VolumeGroups_Update(float dt);
void VolumeGroups_SetGain(VOLUME_GROUP* group, float gain);
void VolumeGroups_Hold(int32_t slot);
void VolumeGroups_FadeHeld(int32_t slot, float factor, float seconds);
void VolumeGroups_Release(int32_t slot, float seconds);
void VolumeGroups_ReleaseAll(float seconds);
int32_t VolumeGroups_IsHeld(int32_t slot);
void VolumeGroups_SetMenuMusicLevel(float gain);
void VolumeGroups_SetEffectsDuck(float from, float to, float seconds);
void VolumeGroups_SetCrowdDuck(float from, float to, float seconds);
int32_t VolumeGroups_IsEffectsDucking();
int32_t VolumeGroups_IsCrowdDucking();
float VolumeGroups_EffectsDuck();
float VolumeGroups_CrowdDuck();
