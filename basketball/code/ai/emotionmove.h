// The moves that show an emotion: the emotion move (a clip played in place, chosen by the
// actor's situation), the reaction move (a steerable clip that carries the actor toward a point),
// the drill-challenge celebration, three practice idles, the ball trick and the special idle; and
// the tests the rest of the game asks before giving such an actor something else to do.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct ANM_CLIP;
struct COURT_ACTOR;
struct EMOTION_CHOICE;
struct MOVE_DESCRIPTOR;

extern MOVE_DESCRIPTOR MoveDesc_Emotion;
extern MOVE_DESCRIPTOR MoveDesc_Reaction;
extern MOVE_DESCRIPTOR MoveDesc_ChallengeCelebration;
extern MOVE_DESCRIPTOR MoveDesc_WaitingIdle;
extern MOVE_DESCRIPTOR MoveDesc_ScriptedIdle;
extern MOVE_DESCRIPTOR MoveDesc_GenericCelebration;
extern MOVE_DESCRIPTOR MoveDesc_SpotCelebration;  // kind 0x3D: the winners' star at his spot
extern MOVE_DESCRIPTOR MoveDesc_BallTrick;
extern MOVE_DESCRIPTOR MoveDesc_SpecialIdle;

// Parameter words of the emotion move.
enum : int32_t {
    EMOTION_PARAM_VALUE = 0,  // 0: an ordinary emotion the stick may cancel
    EMOTION_PARAM_SITUATION = 1,
    EMOTION_PARAM_END = 3,
    EMOTION_PARAM_FOLLOW_UP = 4,
    EMOTION_PARAM_TAGS_LOW = 6,
    EMOTION_PARAM_TAGS_HIGH = 7,
    EMOTION_PARAM_STRICT = 8,
    EMOTION_PARAM_JUMP_BALL = 9,  // ours: the move started in the jump-ball case
};
// Parameter words of the reaction move.
enum : int32_t {
    REACTION_PARAM_FACING = 0,
    REACTION_PARAM_STEER_TIME = 2,
    REACTION_PARAM_END = 3,
    REACTION_PARAM_IS_APPROACH = 4,
    REACTION_PARAM_MAY_APPROACH = 5,
    REACTION_PARAM_TARGET = 8,  // 8-11
    REACTION_PARAM_FLAG = 12,
    REACTION_PARAM_BASE_HEADING = 13,  // ours: the heading the stick turns are measured from
};

constexpr uint32_t MOVE_PARAM_FILL_WORD = 0x4E4E4E4Eu;

// Tests.
int32_t Emotion_IsInEmotionMove(const COURT_ACTOR* actor);
int32_t Emotion_IsInEmotionOnly(const COURT_ACTOR* actor);
int32_t Emotion_IsInReactionMove(COURT_ACTOR* actor);
int32_t Emotion_IsInChallengeCelebration(const COURT_ACTOR* actor);
int32_t Emotion_IsInWaitingIdle(const COURT_ACTOR* actor);
int32_t Emotion_IsInScriptedIdle(const COURT_ACTOR* actor);
int32_t Emotion_IsInGenericCelebration(const COURT_ACTOR* actor);
int32_t Emotion_IsSignatureMove(const COURT_ACTOR* actor);

// Starts.
int32_t Emotion_TryStartReaction(COURT_ACTOR* actor);
int32_t Emotion_TryStartAnnouncerEmotion(COURT_ACTOR* actor, int32_t tableNumber);
int32_t Emotion_StartMove(const EMOTION_CHOICE* choice, COURT_ACTOR* actor, int32_t value);
int32_t Emotion_EndIfAny(COURT_ACTOR* actor);
int32_t Reaction_TryStart(COURT_ACTOR* actor, const VECTOR4* target, int32_t flag);
// A look or gesture toward a point when the actor's move allows it (the reaction move); non-zero
// when one started.
int32_t Emo_StartGestureToward(COURT_ACTOR* actor, const VECTOR4* point, int32_t flag);
// The actor's default emotion for the situation (the emotion move's own choice); non-zero when
// it started. The three words of the callers' request are not read: the choice weighs the
// situation itself.
int32_t Emotion_StartDefault(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c);
int32_t Reaction_Start(COURT_ACTOR* actor, const VECTOR4* target, int32_t flag);
int32_t Reaction_TryApproach(COURT_ACTOR* actor, const VECTOR4* target);
int32_t ChallengeCelebration_Begin(COURT_ACTOR* actor, int32_t state);
int32_t WaitingIdle_Begin(COURT_ACTOR* actor, int32_t flags);
// The waiting idle at a clip rate (held to 0.25..4), unless the actor already idles so.
void Emotion_PlayIdle(COURT_ACTOR* actor, float speed);
int32_t ScriptedIdle_Begin(COURT_ACTOR* actor, int32_t list, int32_t item, int32_t choiceBit);
int32_t GenericCelebration_Begin(COURT_ACTOR* actor);
// A free celebration spot of the actor's side's table (the nearest one no other actor stands at)
// and the facing toward the benches' side line; 0 when every spot is taken.
int32_t Mvs_FindCelebrationSpot(COURT_ACTOR* actor, VECTOR4* point, int32_t* facing);
// Turns the actor to the facing and starts the celebration move there.
void Mvs_StartCelebrationAtSpot(COURT_ACTOR* actor, int32_t facing);
int32_t BallTrick_TryStart(COURT_ACTOR* actor);
int32_t SpecialIdle_TryStart(COURT_ACTOR* actor);
// Fills all 44 words with the fill pattern; returns the address just past the block.
uint32_t* Mvs_FillParamBlock(uint32_t* block);

int32_t ScriptedIdle_ListCount();
int32_t ScriptedIdle_ItemCount(int32_t list);  // 0 outside 0..2
int32_t ScriptedIdle_GetItem(int32_t list, int32_t item, int32_t choiceBit, VECTOR4* position, int32_t* next);

// Handlers.
void Emotion_Update(COURT_ACTOR* actor);
void Emotion_AnimOver(COURT_ACTOR* actor);
void Emotion_End(COURT_ACTOR* actor, intptr_t incoming);
void Emotion_UnlockAnimOver(COURT_ACTOR* actor);
void Reaction_Update(COURT_ACTOR* actor);
void Reaction_AnimOver(COURT_ACTOR* actor);
void Reaction_End(COURT_ACTOR* actor, intptr_t incoming);
void ChallengeCelebration_Start(COURT_ACTOR* actor);
void ChallengeCelebration_End(COURT_ACTOR* actor, intptr_t incoming);
void WaitingIdle_Start(COURT_ACTOR* actor);
void ScriptedIdle_Start(COURT_ACTOR* actor);
void GenericCelebration_Start(COURT_ACTOR* actor);
void SpotCelebration_Start(COURT_ACTOR* actor);
void SpecialIdle_AnimOver(COURT_ACTOR* actor);

// Supporting tests of the reaction move.
float Reaction_DistanceToOffenceBasket(COURT_ACTOR* actor);
int32_t Reaction_IsNotFarBehind(COURT_ACTOR* other, COURT_ACTOR* actor);
int32_t Reaction_MayContinue(COURT_ACTOR* actor);

// The idle tables' clips: tests (and the program's data) set them. Lists: challenge state 0-2
// lists (2, 3, 1 clips), the drill celebration entries (4), waiting idle (8), scripted idle
// (list, choice bit, item), ball tricks (10 rows, two references), special idle (4).
enum : int32_t {
    CHALLENGE_CELEBRATION_DRILL_ENTRIES = 4,
    WAITING_IDLE_CLIPS = 8,
    SCRIPTED_IDLE_LISTS = 3,
    SCRIPTED_IDLE_ITEMS_MAX = 8,
    BALL_TRICK_ROWS = 10,
    SPECIAL_IDLE_ROWS = 4,
};
void Emotion_SetChallengeClip(int32_t state, int32_t index, const ANM_CLIP* clip);
void Emotion_SetDrillCelebration(int32_t index, const ANM_CLIP* clip, int32_t flags);
void Emotion_SetWaitingIdleClip(int32_t index, const ANM_CLIP* clip);
// count: the list's item count (held to 0..SCRIPTED_IDLE_ITEMS_MAX).
void Emotion_SetScriptedIdleItem(int32_t list, int32_t choiceBit, int32_t item, const ANM_CLIP* clip, float x,
                                 float z, int32_t count);
void Emotion_SetBallTrick(int32_t row, const ANM_CLIP* a, const ANM_CLIP* b, int32_t minimumRating);
void Emotion_SetSpecialIdleClip(int32_t row, const ANM_CLIP* clip);
void Emotion_ClearIdleClips();
