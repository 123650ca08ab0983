// Shared by the interpreter and its steering instructions: the operand reader of one
// instruction and the steering handlers the opcode table calls.
#pragma once

#include <bit>
#include <cstdint>

struct ANIM_CHANNEL;
struct COURT_ACTOR;

// Reads an instruction's operand words in order; past the instruction's own words it gives 0.
struct ANISCRIPT_OPERANDS {
    const uint32_t* at;
    const uint32_t* end;
    uint32_t Word() { return at < end ? *at++ : 0u; }
    int32_t Int() { return static_cast<int32_t>(Word()); }
    float Float() { return std::bit_cast<float>(Word()); }
    uint32_t Left() const { return at < end ? static_cast<uint32_t>(end - at) : 0u; }
};

typedef void (*ANISCRIPT_HANDLER)(COURT_ACTOR* actor, ANIM_CHANNEL* channel, uint32_t modifiers, uint32_t word0,
                                  ANISCRIPT_OPERANDS& ops);

// Steering instructions.
void AniScript_OpJumpToRim(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t mods, uint32_t word0, ANISCRIPT_OPERANDS& ops);
void AniScript_OpJumpToRelease(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t mods, uint32_t word0,
                               ANISCRIPT_OPERANDS& ops);
void AniScript_OpTurn(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t mods, uint32_t word0, ANISCRIPT_OPERANDS& ops);
void AniScript_OpAnchorJoints(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t mods, uint32_t word0,
                              ANISCRIPT_OPERANDS& ops);
void AniScript_OpBranchOnAngle(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t mods, uint32_t word0,
                               ANISCRIPT_OPERANDS& ops);
void AniScript_OpBranchOnSector(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t mods, uint32_t word0,
                                ANISCRIPT_OPERANDS& ops);
void AniScript_OpSlideToBasketDistance(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t mods, uint32_t word0,
                                       ANISCRIPT_OPERANDS& ops);
void AniScript_OpBasketDistanceRamp(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t mods, uint32_t word0,
                                    ANISCRIPT_OPERANDS& ops);
void AniScript_OpSlideByApproachAngle(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t mods, uint32_t word0,
                                      ANISCRIPT_OPERANDS& ops);
void AniScript_OpSlideToContactPoint(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t mods, uint32_t word0,
                                     ANISCRIPT_OPERANDS& ops);

// A jump to a byte offset of the instruction area.
void AniScript_Jump(ANIM_CHANNEL* ch, uint32_t offset);
