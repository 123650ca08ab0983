// Stand-in: the animation-script interpreter's one-instruction step, as the channels call it.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct ANIM_CHANNEL;
struct VECTOR4;

// Records "Anm_RunScriptOp" (channel index). With a test's handler set, the handler runs the
// instruction instead. Otherwise the instruction is passed over by its operand count; END,
// HALT, JUMP and RETURN end the script (null), so a script runs once straight through to its end.
void Anm_RunScriptOp(COURT_ACTOR* actor, ANIM_CHANNEL* channel);

typedef void (*ANM_SCRIPT_OP_HANDLER)(COURT_ACTOR* actor, ANIM_CHANNEL* channel);
// null puts the plain form back.
void AnmScriptStandIn_SetHandler(ANM_SCRIPT_OP_HANDLER handler);

// The steering instructions' rim placement: the point put on the rim circle of the basket of a
// side with the jump parameters `which` names. Records (side, which); leaves the point.
void AniScript_PointOnRim(VECTOR4* point, int32_t side, int32_t which);
