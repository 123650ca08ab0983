// The gameplay's part of a drawn view: every visible court actor handed to its kind's renderer in
// a fixed order, the player indicators of the layers asked for (when they blink, where they
// stand, whose colour and buttons they show) and the pass, ball and teammate markers.
#pragma once

#include <cstdint>

#include "basketball/code/ai/gameplayer.h"
#include "core/maths.h"

struct BALL_RECORD;
struct COURT_ACTOR;
struct PLAYER_RECORD;
struct ANM_POSE_ENTRY;

enum : int32_t {
    INDICATOR_LAYER_CONTROL_MARKER = 0x2,
    INDICATOR_LAYER_PLAYER_MARKER = 0x4,
    INDICATOR_LAYER_PLAYER_PLATE = 0x8,
    INDICATOR_LAYER_CONTROLLER_RING = 0x20,
    INDICATOR_LAYERS_HAND_OVER = 23,
    PLAYER_DRAW_ANIM_FLOATS = 8,
    PLAYER_DRAW_ANIM_A = 168,  // float offsets of the two blocks in the animation record
    PLAYER_DRAW_ANIM_B = 176,
};

enum : uint32_t {
    CONTROL_FLAG_CONTROLLED = 0x200u,  // the player a person drives right now
    CONTROL_FLAG_LEADER = 0x100u,
    CONTROL_FLAG_PASSER = 0x80000000u,
    CONTROL_FLAGS_FROM_0X80 = 0xFFFFFF80u,
};

// One player's or bench actor's draw request, as the player-model renderer takes it.
struct PLAYER_DRAW_REQUEST {
    int32_t drawMode;  // 1, 2 paused view; close-up 3, 4 paused view
    MATRIX4* secondJoints;  // the model writes its root at the draw
    const MATRIX4* jointMatrices;
    float clock;  // the model clock after the reset
    PLAYER_MODEL_HANDLE handles[PLAYER_MODEL_HANDLES];
    float clockBefore;
    int32_t clockReset;
    void* eventHandler;  // the actor's second event-handler record
    float animA[PLAYER_DRAW_ANIM_FLOATS];
    float animB[PLAYER_DRAW_ANIM_FLOATS];
    int32_t userView;
    int32_t ball;
    int32_t headEventKind;
    float headEventTimer;
    VECTOR4 headEventPosition;
    VECTOR4 headEventDirection;
    int32_t lastWord;
    int32_t playerFlag;  // 1 on court, 0 on the bench
    const float* faceRecord;  // his face's 36-float output block, null without a face
};

void Gameplay_DrawPlayerIndicators();
int32_t Gameplay_DrawIndicatorLayer(int32_t layers);
int32_t Gameplay_DrawControllerRings();
int32_t Gameplay_DrawPlayerPlates();
int32_t Indicator_IsVisible(const COURT_ACTOR* actor, int32_t holds);
void Gameplay_DrawMarkers();
void Gameplay_DrawPassTargetRing();
void Gameplay_DrawLinkIcons();
void Gameplay_DrawPassIcons();
void Gameplay_DrawTeammateIcons();
void Indicator_DrawPassIconAbove(COURT_ACTOR* passer, COURT_ACTOR* receiver, int32_t variant);
int32_t Ball_IsMarkerDue(const BALL_RECORD* ball);

// Where a player's indicators stand: between his feet on the floor, and above his head.
VECTOR4* Indicator_GetPosition(const COURT_ACTOR* actor, VECTOR4* out);
VECTOR4* Indicator_GetIconPosition(const COURT_ACTOR* actor, VECTOR4* out);
// His controller, the spare slot of his side for a computer player showing the user's prompts,
// or -1.
int32_t Indicator_GetController(const COURT_ACTOR* actor);
// The request the hand-over gives the renderer (the clocks cleared after copying unless busy).
void Gameplay_FillDrawRequest(COURT_ACTOR* actor, int32_t busy, PLAYER_DRAW_REQUEST* out);
// The render state a request settles into: placement from the player flag and draw mode, the
// handles as the jersey, shorts and accessory cloth, the clocks as the cloth step and restart, the
// two animation blocks as the hand poses, the head event as the sweat burst.
struct PLAYER_RENDER_STATE;
void Gameplay_MakeRenderState(const PLAYER_DRAW_REQUEST* request, float sweatStep, PLAYER_RENDER_STATE* out);

// A replayed player's pose to his render model: the live request with the game's model clocks
// left alone, his cloth advanced by the playback's step or restarted.
void Gameplay_HandOverReplayed(COURT_ACTOR* actor, float clothStep, int32_t restart);

// An actor's two animation blocks as the hand poses its figure model takes (two entries); 0
// without animation.
int32_t Gameplay_GetHandPoses(const COURT_ACTOR* actor, ANM_POSE_ENTRY* hands);

// The per-kind hand-overs, in the order the hand-over runs them.
void Referees_SubmitModels();
void HeadCoaches_SubmitModels();
void AssistantCoaches_SubmitModels();
void Cheerleaders_SubmitModels();
void Mascot_SubmitModels();
void Cameramen_SubmitModels();
void MopBoys_SubmitModels();
