/*
 * Steps an animation channel through its script one instruction per call, either through a test's
 * handler or by skipping the instruction.
 */
#include "common/code/standins/anmscript.h"

#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmscriptop.h"
#include "common/code/standins/standin.h"

namespace {

ANM_SCRIPT_OP_HANDLER g_handler = nullptr;

}  // namespace

void Anm_RunScriptOp(COURT_ACTOR* actor, ANIM_CHANNEL* channel)
{
    STANDIN_RECORD(channel != nullptr ? channel->channelIndex : -1);
    // A null channel has already been recorded as -1. A finished script stops here too, so the
    // handler never sees a null script.
    if (channel == nullptr || channel->script == nullptr) return;
    if (g_handler != nullptr) {
        g_handler(actor, channel);
        return;
    }
    const uint32_t word0 = channel->script[0];
    switch (AniScript_OpCode(word0)) {
    case ANISCRIPT_END:
    case ANISCRIPT_HALT:
    case ANISCRIPT_JUMP:
    case ANISCRIPT_RETURN:
        channel->script = nullptr;
        return;
    default:
        // The size is divided by 4 to step in script elements: a size of 12 moves on by 3.
        channel->script += AniScript_OpSize(word0) / 4;
        return;
    }
}

void AnmScriptStandIn_SetHandler(ANM_SCRIPT_OP_HANDLER handler) { g_handler = handler; }

void AniScript_PointOnRim(VECTOR4* point, int32_t side, int32_t which)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(point), side, which);
}
