// Assembler of animation scripts into a script-bank image (count, directory in ascending order
// of offset, instruction area), from text:
//
//   ; comment
//   script player_stand_1        a directory entry at the next instruction (several may share it)
//   loop:                        a label
//       SET_CLIP 802
//       PLAY_TO +end +realtime   modifiers by name (per opcode) or number (+0x4000)
//       JUMP @loop               @label or @script: a byte offset into the instruction area
//
// Operands are integers (decimal or 0x hex) or floats (with a point or exponent). Refused: an
// unknown opcode, modifier or label, an operand count the opcode does not take under its
// modifiers, a target outside the area, a name or label given twice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SCRIPT_ASM_ENTRY {
    std::string name;
    uint32_t hash;
    uint32_t offset;
};

struct SCRIPT_ASM_RESULT {
    std::vector<uint8_t> bank;
    std::vector<SCRIPT_ASM_ENTRY> entries;  // in directory order
    uint32_t areaSize = 0;
    std::string error;  // "line N: ..." when assembly failed
};

bool ScriptAsm_Assemble(const std::string& text, SCRIPT_ASM_RESULT* out);
// The bit a modifier name stands for under the opcode; 0 when unknown.
uint32_t ScriptAsm_ModifierBit(uint32_t opcode, const std::string& name);
