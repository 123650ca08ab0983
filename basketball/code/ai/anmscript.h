// The animation-script interpreter: one instruction of a channel's script a call. Instructions
// play, time and blend clips on the player's animation instance, set channel state, branch on
// game state and call back into move code; one that must wait sets the channel's wait count (or
// rewinds to itself) and returns. All state is in the channel.
#pragma once

#include <cstdint>

struct ANIM_CHANNEL;
struct COURT_ACTOR;
struct VECTOR4;

// The script callbacks: (actor, a, b, c), non-zero meaning true. Each belongs to the move that
// uses it.
typedef int32_t (*ANISCRIPT_CALLBACK)(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c);
constexpr int32_t ANISCRIPT_CALLBACK_SLOTS = 65;
// The 65 slots; a slot outside 0-64 gives slot 0's answer (false).
const ANISCRIPT_CALLBACK* AniScript_CallbackTable();
int32_t AniScript_CallCallback(int32_t slot, COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c);
int32_t Mvs_ScriptFalse(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c);

// Runs the instruction at the channel's script pointer; nothing when it is null. An instruction
// never reads past its own operand words, and the pointer always ends past it unless it jumped,
// rewound or stopped.
void Anm_RunScriptOp(COURT_ACTOR* actor, ANIM_CHANNEL* channel);

struct ANISCRIPT_PLAY_OPERANDS {
    float blendTime;
    float startTime;  // clamped to the new clip
    int32_t row;
};
// The operands of PLAY and CROSSFADE_TO from `count` words at `operands`; sets the channel's
// variant. Returns the words read.
uint32_t AniScript_DecodePlayOperands(ANIM_CHANNEL* channel, COURT_ACTOR* actor, uint32_t modifiers,
                                      const uint32_t* operands, uint32_t count, ANISCRIPT_PLAY_OPERANDS* out);
// state |= kind and the segment clock restarts; 0x010 starts a blend-in of `duration`, 0x008 a
// cross-fade of `duration`, 0x004 a segment of `otherDuration`.
void AniScript_BeginTransition(ANIM_CHANNEL* channel, uint32_t kind, float duration, float otherDuration);
// At a clip start: the instance's root heading re-aligned with the new clip's root angle.
void AniScript_SyncRootHeading(ANIM_CHANNEL* channel, COURT_ACTOR* actor);
