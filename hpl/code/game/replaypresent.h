// The game's side of the action replay: the replay kind and the player it follows, the wipes and
// their cues, the plates, the keyed camera tracks of the replay camera, the camera presets and
// their set-up hooks, and the drawing of the replayed arena.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct CONTROL_RECORD;
struct COURT_ACTOR;
struct MENU_CONTROLLER;
struct PLAYER_RECORD;
struct REPLAY_BUFFER;
struct REPLAY_CAMERA_SHOT;
struct REPLAY_SUBJECT;
struct RESOURCE_REF;
struct TEXT_HANDLE;
struct TEXTURE_RECORD;

enum : int32_t {
    REPLAY_KIND_NONE = 0,
    REPLAY_KIND_PLAIN = 1,
    REPLAY_KIND_PLAYER_PLATE = 2,
    REPLAY_KIND_FULL_PLAYER_PLATE = 3,
    REPLAY_KIND_IMAGE_PLATE = 4,
    REPLAY_KIND_NUMBER_PLATE = 8,
    REPLAY_WIPE_KINDS = 8,
    REPLAY_WIPE_NONE = 12,
    REPLAY_FOCAL_PRESETS = 17,
    REPLAY_POSITION_PRESETS = 5,
    REPLAY_TRACK_KEYS = 8,
};

void Replay_InitPresentation();

// ---- Player to follow ----
void Replay_SetPlayerToFollow(int32_t kind, PLAYER_RECORD* player, int32_t keepKind);
// Only the player the overlay names; the replay kind stays.
void Replay_SetFollowedPlayer(PLAYER_RECORD* player);
int32_t Replay_HasPlayerToFollow();
PLAYER_RECORD* Replay_GetPlayerToFollow();
int32_t Replay_GetReplayKind();
int32_t Replay_GetPlayerSlot(const PLAYER_RECORD* player);
// Only pads of this control record's side may end the replay; every pad while none is set.
void Replay_SetEndController(const CONTROL_RECORD* record);
int32_t Replay_MayEnd(int32_t controller);
COURT_ACTOR* Replay_ActorOfPlayer(const PLAYER_RECORD* player);
int32_t Replay_IsAwayPlayer(const PLAYER_RECORD* player);

// ---- Subjects ----
// The latest event of the type in the current possession, else in the previous one -> 1/0.
int32_t Replay_GetSubject(int32_t eventType, REPLAY_SUBJECT* out);
// The event the director's running sequence was started for -> 1/0.
int32_t Replay_GetDirectorSubject(REPLAY_SUBJECT* out);

// ---- Replay camera 0 against the target ----
// The eye vector becomes an offset from slot 0's target point (eye mode 2, w 0)...
void Replay_OffsetFromTarget();
// ...or a fixed point again (eye mode 0, w 1).
void Replay_OffsetToTarget();
// The eye vector's z: the signed word in the replay's attack direction.
void Replay_SetCameraValue(uint32_t word);

// ---- Hooks of the controller ----
void Replay_SetReplayKind(int32_t specialMode);
int32_t Replay_IsAllowed();
int32_t Replay_SpecialEndRequest();
int32_t Replay_IsAnnouncerSilent();
void Replay_MarkFailed();
void Replay_StopSpeech();
void Replay_CloseClipboards();
void Replay_WipeInHook();
void Replay_WipeOutHook();
void Replay_LineUpHook();
void Replay_EndHook();
void Replay_FinishHook();
int32_t Replay_ShowsPopupFrame();
// The court-side position the pop-up frame stands at (the court-side scene's first node), w 1; the
// origin without a court-side scene.
void Replay_GetPopupFrameOffset(VECTOR4* out);
int32_t Replay_IsLiveHidden();
int32_t Replay_FrameTimeHook(float step);
// A highlight replay's input: the primary button on any pad, or the replay's end, leaves the menu.
void Replay_UpdateHighlightInput(MENU_CONTROLLER* controller);

// ---- Wipes ----
RESOURCE_REF* Replay_GetWipe(int32_t out);
void Replay_ChooseWipeOut();
float Replay_GetWipeLength();
// Plays the chosen wipe in (out 0) or out (1).
void Replay_StartWipe(int32_t out);
void Replay_ClearWipe();
int32_t Replay_GetWipeKind();
// The wipe has played to its end.
int32_t Replay_IsWipeDone();

// ---- Flash, marker and plates ----
void Replay_DrawFlash(float time);
void Replay_ShowMarker(void* subjectView);
void Replay_HideMarker();
int32_t Replay_IsMarkerShown();
void Replay_UpdateMarker(float step);
void Replay_UpdatePlates(float step);
void Replay_DrawPlates();
// The text a plate's field shows for the player to follow (city, club, name or jersey number, by
// the field's name hash): 1 when the field is one of the plates' and there is a player.
int32_t Replay_GetPlateText(NAME_HASH node, TEXT_HANDLE* out);
// Where the current plate scene's timeline stands; -1 without a plate scene.
float Replay_GetPlateTime();
// The image the image plate shows: the arena screen's copy of the last live frame; null otherwise.
TEXTURE_RECORD* Replay_GetPlateImage();
void Replay_SetPlateFlag(uint32_t value);
// The two extra scenes over a replay, found by name in the loaded archives when shown.
void Replay_ShowExtraScene1();
void Replay_ShowExtraScene2();
void Replay_HideExtraScene1();
void Replay_HideExtraScene2();

// ---- The replayed scene ----
void Replay_DrawScene(REPLAY_BUFFER* buffer);
int32_t Replay_IsDrawingScene();

// ---- Camera tracks and presets ----
void Replay_LoadFocalTrack(uint32_t preset);
void Replay_LoadPositionTrack(uint32_t preset);
void Replay_UpdateCameraTracks(float step);
// The camera preset's shot record; null outside 0 to 25 or before the presets are loaded.
const REPLAY_CAMERA_SHOT* Replay_GetCameraPreset(int32_t index);
