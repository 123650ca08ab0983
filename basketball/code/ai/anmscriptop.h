// Animation-script instruction format: word 0 holds the opcode (bits 24-31) and the count of
// operand words after word 1 (bits 16-23, low 16 bits zero); word 1 holds the modifier bits.
// The shape table below is shared by the bank check and the script assembler.
#pragma once

#include <cstdint>

// Defines the binary layout of script instructions and the rules for how many operand words each
// opcode may carry. The opcode value doubles as the row index of the shape table, so enumerators
// and rows must stay in the same order. A reader splits word 0 into opcode and count with the
// helpers, then passes both, together with the modifier word, to the fit check, which looks up the
// row and applies its rule. Nothing here holds state: the code is constants and functions that
// depend on their arguments alone.
enum ANISCRIPT_OPCODE : uint32_t {
    ANISCRIPT_SET_CLIP,
    ANISCRIPT_CROSSFADE_TO,
    ANISCRIPT_PLAY,
    ANISCRIPT_BLEND_FROM_CHANNEL,
    ANISCRIPT_PLAY_TO,
    ANISCRIPT_PLAY_TO_IN_FLIGHT,
    ANISCRIPT_SET_MODE_BITS,
    ANISCRIPT_SET_MODE_WORD,
    ANISCRIPT_CLEAR_MODE_BITS,
    ANISCRIPT_NOP,
    ANISCRIPT_CLEAR_SCRIPT_STATE,
    ANISCRIPT_JUMP,
    ANISCRIPT_END,
    ANISCRIPT_JUMP_TO_RIM,
    ANISCRIPT_JUMP_TO_RELEASE,
    ANISCRIPT_STOP_FLIGHT_VELOCITY,
    ANISCRIPT_SET_FLIGHT_VELOCITY,
    ANISCRIPT_SCALE_FLIGHT_VELOCITY,
    ANISCRIPT_SET_RATE,
    ANISCRIPT_SET_RISE_VELOCITY,
    ANISCRIPT_SET_GROUND_VELOCITY,
    ANISCRIPT_TURN,
    ANISCRIPT_FACE_BASKET,
    ANISCRIPT_SET_SCRIPT_STATE_BIT,
    ANISCRIPT_SET_HAND,
    ANISCRIPT_BRANCH_BY_HAND,
    ANISCRIPT_BRANCH_BY_PLAYER_FLAG,
    ANISCRIPT_CALL_CALLBACK,
    ANISCRIPT_BRANCH_IF_CALLBACK,
    ANISCRIPT_BRANCH_UNLESS_CALLBACK,
    ANISCRIPT_TEST_CALLBACK,
    ANISCRIPT_WAIT_FOR_CALLBACK,
    ANISCRIPT_START_ON_CHANNEL,
    ANISCRIPT_COPY_CHANNEL,
    ANISCRIPT_COPY_CHANNEL_AND_JUMP,
    ANISCRIPT_ANCHOR_JOINTS,
    ANISCRIPT_ANCHOR_JOINTS_HEIGHT,
    ANISCRIPT_ANCHOR_JOINTS_GROUND,
    ANISCRIPT_CLEAR_ANCHORS,
    ANISCRIPT_BRANCH_IF_ROW,
    ANISCRIPT_BRANCH_UNLESS_ROW,
    ANISCRIPT_BRANCH_ON_TIME,
    ANISCRIPT_SET_USER_BITS,
    ANISCRIPT_CLEAR_USER_BITS,
    ANISCRIPT_BRANCH_IF_USER_BITS,
    ANISCRIPT_BRANCH_ON_ANGLE,
    ANISCRIPT_BRANCH_ON_SECTOR,
    ANISCRIPT_HALT,
    ANISCRIPT_CALL,
    ANISCRIPT_RETURN,
    ANISCRIPT_BRANCH_ON_REGISTER,
    ANISCRIPT_SET_REGISTER,
    ANISCRIPT_SKIP,
    ANISCRIPT_SLIDE_TO_BASKET_DISTANCE,
    ANISCRIPT_BASKET_DISTANCE_RAMP,
    ANISCRIPT_SLIDE_BY_APPROACH_ANGLE,
    ANISCRIPT_SLIDE_TO_CONTACT_POINT,
    ANISCRIPT_OPCODE_COUNT
};
// Stops the build when an opcode is added or removed without updating this number. The table is
// sized by the same constant, so a forgotten row would otherwise compile as a zero-filled entry
// with a null name. Reordering is not caught here, so rows and enumerators have to be moved
// together.
static_assert(ANISCRIPT_OPCODE_COUNT == 57);

// A count above 255 loses its high bits, so 256 would be stored as 0. PLAY (2) with three operands
// gives 0x02030000, which the readers below split back into 2 and 3, for a size of 20 bytes.
inline uint32_t AniScript_OpWord(uint32_t opcode, uint32_t count) { return (opcode << 24) | ((count & 0xFFu) << 16); }
inline uint32_t AniScript_OpCode(uint32_t word0) { return word0 >> 24; }
// Covers the operands after word 1, so a count of 0 still means an instruction of two words.
inline uint32_t AniScript_OpCount(uint32_t word0) { return (word0 >> 16) & 0xFFu; }
// Bytes of the whole instruction.
inline uint32_t AniScript_OpSize(uint32_t word0) { return 8u + 4u * AniScript_OpCount(word0); }

// How an opcode's operand count follows from its modifiers.
enum ANISCRIPT_COUNT_RULE : uint8_t {
    // Ignores the modifiers, so an opcode whose optional operands depend on modifier bits is held
    // to its outer bounds only.
    ANISCRIPT_COUNT_RANGE,        // between minCount and maxCount
    // SET_CLIP has mask 0x3: modifiers 0 require one operand, modifiers 0x2 require none.
    ANISCRIPT_COUNT_UNLESS_MASK,  // minCount + 1 when none of `mask` is set, else minCount
    ANISCRIPT_COUNT_IF_MASK,      // minCount + 1 when any of `mask` is set, else minCount
    // BRANCH_BY_HAND has mask 0x7: modifiers 0x1 leave two bits clear, so it needs exactly two
    // operands.
    ANISCRIPT_COUNT_CLEAR_BITS,   // one per clear bit of `mask`
};

struct ANISCRIPT_OP_SHAPE {
    const char* name;
    ANISCRIPT_COUNT_RULE rule;
    uint8_t minCount;
    // Read by the RANGE rule alone; the other three rules work out one exact count.
    uint8_t maxCount;
    // Numbered from 0 after word 1: JUMP keeps its offset in operand 0, BRANCH_IF_CALLBACK in
    // operand 4, behind four other words.
    int8_t targetOperand;  // operand holding a byte offset into the instruction area; -1 none
    // Tested against word 1; the RANGE rows leave it 0 because their rule does not read it.
    uint32_t mask;
};

// op name                        rule                          min max target mask
inline constexpr ANISCRIPT_OP_SHAPE kAniScriptOpShapes[ANISCRIPT_OPCODE_COUNT] = {
    {"SET_CLIP", ANISCRIPT_COUNT_UNLESS_MASK, 0, 1, -1, 0x3},
    {"CROSSFADE_TO", ANISCRIPT_COUNT_RANGE, 0, 4, -1, 0},
    {"PLAY", ANISCRIPT_COUNT_RANGE, 0, 4, -1, 0},
    {"BLEND_FROM_CHANNEL", ANISCRIPT_COUNT_RANGE, 2, 2, -1, 0},
    {"PLAY_TO", ANISCRIPT_COUNT_RANGE, 0, 3, -1, 0},
    {"PLAY_TO_IN_FLIGHT", ANISCRIPT_COUNT_RANGE, 0, 3, -1, 0},
    {"SET_MODE_BITS", ANISCRIPT_COUNT_IF_MASK, 1, 2, -1, 0x1},
    {"SET_MODE_WORD", ANISCRIPT_COUNT_IF_MASK, 1, 2, -1, 0x1},
    {"CLEAR_MODE_BITS", ANISCRIPT_COUNT_IF_MASK, 1, 2, -1, 0x1},
    {"NOP", ANISCRIPT_COUNT_RANGE, 0, 0, -1, 0},
    {"CLEAR_SCRIPT_STATE", ANISCRIPT_COUNT_RANGE, 0, 0, -1, 0},
    {"JUMP", ANISCRIPT_COUNT_RANGE, 1, 1, 0, 0},
    {"END", ANISCRIPT_COUNT_RANGE, 0, 0, -1, 0},
    {"JUMP_TO_RIM", ANISCRIPT_COUNT_RANGE, 5, 8, -1, 0},
    {"JUMP_TO_RELEASE", ANISCRIPT_COUNT_RANGE, 6, 7, -1, 0},
    {"STOP_FLIGHT_VELOCITY", ANISCRIPT_COUNT_RANGE, 0, 0, -1, 0},
    {"SET_FLIGHT_VELOCITY", ANISCRIPT_COUNT_RANGE, 0, 3, -1, 0},
    {"SCALE_FLIGHT_VELOCITY", ANISCRIPT_COUNT_RANGE, 0, 3, -1, 0},
    {"SET_RATE", ANISCRIPT_COUNT_UNLESS_MASK, 0, 1, -1, 0x3},
    {"SET_RISE_VELOCITY", ANISCRIPT_COUNT_UNLESS_MASK, 0, 1, -1, 0x2},
    {"SET_GROUND_VELOCITY", ANISCRIPT_COUNT_RANGE, 0, 3, -1, 0},
    {"TURN", ANISCRIPT_COUNT_RANGE, 1, 2, -1, 0},
    {"FACE_BASKET", ANISCRIPT_COUNT_RANGE, 1, 1, -1, 0},
    {"SET_SCRIPT_STATE_BIT", ANISCRIPT_COUNT_RANGE, 0, 0, -1, 0},
    {"SET_HAND", ANISCRIPT_COUNT_IF_MASK, 0, 1, -1, 0x8},
    {"BRANCH_BY_HAND", ANISCRIPT_COUNT_CLEAR_BITS, 0, 3, -1, 0x7},
    {"BRANCH_BY_PLAYER_FLAG", ANISCRIPT_COUNT_CLEAR_BITS, 0, 2, -1, 0x3},
    {"CALL_CALLBACK", ANISCRIPT_COUNT_RANGE, 4, 4, -1, 0},
    {"BRANCH_IF_CALLBACK", ANISCRIPT_COUNT_RANGE, 5, 5, 4, 0},
    {"BRANCH_UNLESS_CALLBACK", ANISCRIPT_COUNT_RANGE, 5, 5, 4, 0},
    {"TEST_CALLBACK", ANISCRIPT_COUNT_RANGE, 5, 5, -1, 0},
    {"WAIT_FOR_CALLBACK", ANISCRIPT_COUNT_RANGE, 4, 4, -1, 0},
    {"START_ON_CHANNEL", ANISCRIPT_COUNT_RANGE, 2, 2, 0, 0},
    {"COPY_CHANNEL", ANISCRIPT_COUNT_RANGE, 2, 2, -1, 0},
    {"COPY_CHANNEL_AND_JUMP", ANISCRIPT_COUNT_RANGE, 3, 3, 2, 0},
    {"ANCHOR_JOINTS", ANISCRIPT_COUNT_RANGE, 2, 3, -1, 0},
    {"ANCHOR_JOINTS_HEIGHT", ANISCRIPT_COUNT_RANGE, 2, 3, -1, 0},
    {"ANCHOR_JOINTS_GROUND", ANISCRIPT_COUNT_RANGE, 2, 3, -1, 0},
    {"CLEAR_ANCHORS", ANISCRIPT_COUNT_RANGE, 0, 0, -1, 0},
    {"BRANCH_IF_ROW", ANISCRIPT_COUNT_RANGE, 2, 255, 0, 0},
    {"BRANCH_UNLESS_ROW", ANISCRIPT_COUNT_RANGE, 2, 255, 0, 0},
    {"BRANCH_ON_TIME", ANISCRIPT_COUNT_RANGE, 2, 2, 0, 0},
    {"SET_USER_BITS", ANISCRIPT_COUNT_RANGE, 1, 1, -1, 0},
    {"CLEAR_USER_BITS", ANISCRIPT_COUNT_RANGE, 1, 1, -1, 0},
    {"BRANCH_IF_USER_BITS", ANISCRIPT_COUNT_RANGE, 2, 2, 0, 0},
    {"BRANCH_ON_ANGLE", ANISCRIPT_COUNT_RANGE, 2, 3, 0, 0},
    {"BRANCH_ON_SECTOR", ANISCRIPT_COUNT_RANGE, 1, 1, 0, 0},
    {"HALT", ANISCRIPT_COUNT_RANGE, 0, 0, -1, 0},
    {"CALL", ANISCRIPT_COUNT_RANGE, 1, 1, 0, 0},
    {"RETURN", ANISCRIPT_COUNT_RANGE, 0, 0, -1, 0},
    {"BRANCH_ON_REGISTER", ANISCRIPT_COUNT_RANGE, 2, 2, 0, 0},
    {"SET_REGISTER", ANISCRIPT_COUNT_RANGE, 0, 1, -1, 0},
    {"SKIP", ANISCRIPT_COUNT_RANGE, 0, 255, -1, 0},
    {"SLIDE_TO_BASKET_DISTANCE", ANISCRIPT_COUNT_RANGE, 1, 3, -1, 0},
    {"BASKET_DISTANCE_RAMP", ANISCRIPT_COUNT_RANGE, 5, 5, -1, 0},
    {"SLIDE_BY_APPROACH_ANGLE", ANISCRIPT_COUNT_RANGE, 1, 4, -1, 0},
    {"SLIDE_TO_CONTACT_POINT", ANISCRIPT_COUNT_RANGE, 1, 4, -1, 0},
};

// Whether `count` operand words fit the opcode under these modifiers.
inline bool AniScript_OperandCountFits(uint32_t opcode, uint32_t modifiers, uint32_t count)
{
    // The 8-bit opcode field can hold up to 255 but the table has 57 rows, so this test must come
    // before the lookup.
    if (opcode >= ANISCRIPT_OPCODE_COUNT)
        return false;
    const ANISCRIPT_OP_SHAPE& s = kAniScriptOpShapes[opcode];
    switch (s.rule) {
    case ANISCRIPT_COUNT_RANGE:
        return count >= s.minCount && count <= s.maxCount;
    case ANISCRIPT_COUNT_UNLESS_MASK:
        // The count must match exactly, so a surplus word is refused as well as a lacking one.
        return count == s.minCount + ((modifiers & s.mask) == 0 ? 1u : 0u);
    case ANISCRIPT_COUNT_IF_MASK:
        return count == s.minCount + ((modifiers & s.mask) != 0 ? 1u : 0u);
    case ANISCRIPT_COUNT_CLEAR_BITS:
        // The inversion makes clear bits countable and the mask drops modifier bits the rule does
        // not cover. BRANCH_BY_PLAYER_FLAG with modifiers 0x2 has only bit 0 clear, so it takes
        // one operand.
        return count == static_cast<uint32_t>(__builtin_popcount(~modifiers & s.mask));
    }
    // Reached only by a rule value outside the four enumerators, which no table row has.
    return false;
}
