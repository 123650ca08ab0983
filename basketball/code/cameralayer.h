// The basketball camera layer: what the generic camera system asks of the game at its start and
// stop, around its update, when it hands out its view and heading and when the live camera
// changes. It keeps the live camera on the user's gameplay camera during live play, switches
// depth of field, marks the players nearest the camera, and holds the camera state gameplay
// writes: the play direction, the cut request and the forced and user subjects. It also answers
// whether the presentation leaves room for a player's reaction or a user's action.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct CAMERA_VIEW;
struct COURT_ACTOR;
struct GAME_EVENT;
struct REPLAY_BUFFER;

// Fills the camera system's game hooks with the ones below; the module does it as soon as it is
// linked in.
void CameraHooks_Install();
// Called by the camera system: at its start and stop, after and around its update, when it
// hands out the view and the heading, whenever the live camera changes, and idle.
void CameraHooks_Start();
void CameraHooks_Stop();
void CameraHooks_AfterUpdate();
void CameraHooks_Update(float dt);
void CameraHooks_AdjustView(CAMERA_VIEW* view);
// The broadcast manager's view while it stands in for the live gameplay camera, else null.
CAMERA_VIEW* CameraHooks_GetBroadcastView();
void CameraHooks_AdjustHeading(ANGLE16* heading);
void CameraHooks_CameraChanged();
// The live camera changes the layer was told of (each also ends a stadium camera flight).
uint32_t CameraHooks_GetChangeCount();
// The camera updates the layer followed (one a camera frame).
uint32_t CameraHooks_GetUpdateCount();
void CameraHooks_Idle();
// 1 while the near-camera marking is in force or the game is paused.
int32_t CameraHooks_IsMarkingActive();


// +1 or -1: the direction of play the broadcast cameras frame the court by.
void Camera_SetPlayDirection(int32_t direction);
int32_t Camera_GetPlayDirection();
void BroadcastCameras_SetCutRequest(int32_t flag);
int32_t BroadcastCameras_IsCutRequested();

// The forced subject is only taken while exactly one controller is on a side.
void CameraSubject_SetForced(COURT_ACTOR* actor);
void CameraSubject_ClearForced();
void CameraSubject_SetUser(COURT_ACTOR* actor);
void CameraSubject_Refresh();
COURT_ACTOR* CameraSubject_GetForced();
COURT_ACTOR* CameraSubject_GetUser();
// How many of the 14 controllers were on a side at the latest refresh.
int32_t CameraSubject_GetControllerSideCount();

int32_t Presentation_AllowsPlayerReaction();
int32_t Presentation_AllowsUserAction();
void Presentation_EndStaleReplayShot();

// Seconds into the replay record being played at which the latest event of the type (or the
// given event) stands, plus offset, held within the record: -1 without a record, 0 without an
// event, the negative answer when the record does not hold the event's frame.
float ReplayTime_OfLatestEvent(int32_t eventType, GAME_EVENT** eventOut, float offset);
float ReplayTime_OfEvent(GAME_EVENT* event, float offset);
// The replay record being played: the camera's replay source (every source is a replay buffer).
const REPLAY_BUFFER* Replay_GetActiveRecord();
// Seconds into the record at which the event's frame stands: the recorder tags each frame with the
// event clock the event log stamps its events with. Negative when the record does not hold it.
float Replay_GetTimeOfEvent(const REPLAY_BUFFER* record, const GAME_EVENT* event);
// The playback time in seconds of a replay source (every source is a replay buffer); 0 for none.
float ReplaySource_GetTime(const void* record);

// The layer's state back to its program start.
void CameraLayer_Reset();
