// Writers for Flash movie data: the string pool with the built-in names at their fixed offsets,
// an assembler for the interpreter's instructions, and the movie definition block with its
// self-relative pointers. Used by tests and the fuzzer.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// ---- String pool ----
class FLASH_POOL_WRITER {
public:
    FLASH_POOL_WRITER();  // the built-in names at their offsets
    // The offset of the text, added at the end when new.
    uint32_t Id(const std::string& text);
    const std::vector<uint8_t>& Bytes() const { return bytes; }

private:
    std::vector<uint8_t> bytes;
    std::map<std::string, uint32_t> ids;
};

// ---- Assembler ----
class AS_ASSEMBLER {
public:
    AS_ASSEMBLER& Op(uint16_t opcode);                       // no operands
    AS_ASSEMBLER& Op32(uint16_t opcode, uint32_t operand);   // one 32-bit operand
    AS_ASSEMBLER& PushFloat(float value);
    AS_ASSEMBLER& PushInt(int32_t value);
    AS_ASSEMBLER& PushBool(uint32_t value);
    AS_ASSEMBLER& PushString(uint32_t id);
    AS_ASSEMBLER& PushNull();
    AS_ASSEMBLER& PushRegister(uint32_t index);
    AS_ASSEMBLER& StoreRegister(uint32_t index);
    // Define a function (name id 0: pushed, else a global) with its body.
    AS_ASSEMBLER& DefineFunction(uint32_t name, const std::vector<uint32_t>& params, const AS_ASSEMBLER& body);
    // Branches to a label placed with Label; the offset is resolved by Bytes().
    AS_ASSEMBLER& Label(int32_t label);
    AS_ASSEMBLER& BranchIfTrue(int32_t label);
    AS_ASSEMBLER& Jump(int32_t label);
    // An instruction exactly as given (for malformed code in tests).
    AS_ASSEMBLER& Raw(uint16_t opcode, uint16_t length, const std::vector<uint8_t>& operands);
    std::vector<uint8_t> Bytes() const;

private:
    struct FIXUP {
        uint32_t instruction;
        int32_t label;
    };
    std::vector<uint8_t> code;
    std::map<int32_t, uint32_t> labels;
    std::vector<FIXUP> fixups;
};

// ---- Movie definition ----
struct FLASH_MATRIX {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};
struct FLASH_CXFORM {
    float c[8] = {1, 1, 1, 1, 0, 0, 0, 0};
};

struct FLASH_PLACE_DESC {
    uint16_t depth = 1;
    uint16_t clipDepth = 0;
    uint32_t characterId = 0;
    uint32_t nameId = 0;
    uint32_t renderParameter = 0;
    bool newCharacter = true;
    bool replace = false;
    bool hasMatrix = false;
    bool hasCxform = false;
    FLASH_MATRIX matrix;
    FLASH_CXFORM cxform;
};

struct FLASH_FRAME_DESC {
    std::vector<FLASH_PLACE_DESC> places;
    std::vector<uint16_t> removes;  // depths, applied before the places
    std::vector<std::vector<uint8_t>> actions;
    std::vector<uint8_t> onceAction;  // empty: none
    bool hasOnce = false;
};

struct FLASH_TIMELINE_DESC {
    std::vector<FLASH_FRAME_DESC> frames;
    std::vector<std::pair<uint32_t, uint32_t>> labels;  // label hash, frame index
};

struct FLASH_BUTTON_RECORD_DESC {
    uint16_t characterId = 0;
    uint16_t state = 3;  // 1 down, 2 over, 3 up
    FLASH_MATRIX matrix;
    FLASH_CXFORM cxform;
};

struct FLASH_CHARACTER_DESC {
    uint32_t kind = 1;  // 1 shape, 2 sprite, 3 button, 4 edit text, 5 static text
    // Shape
    uint32_t partHash = 0;
    int16_t bounds[4] = {0, 0, 0, 0};
    // Sprite
    FLASH_TIMELINE_DESC timeline;
    // Button (records of one state consecutive, up first)
    std::vector<FLASH_BUTTON_RECORD_DESC> records;
    uint8_t firstDown = 0, firstOver = 0;
    uint16_t hitWidth = 0, hitHeight = 0;  // cells; 0: no hit bitmap
    std::vector<uint8_t> hitBits;
    // Texts
    uint32_t textValue = 0;
    uint32_t textId = 0;
    float colour[4] = {1, 1, 1, 1};
};

struct FLASH_BITMAP_DESC {
    uint32_t hash = 0;
    std::vector<uint32_t> materials;
};

struct FLASH_DEFINITION_DESC {
    FLASH_TIMELINE_DESC main;
    FLASH_MATRIX renderBase;
    FLASH_MATRIX stage;
    float frameRate = 30.0f;
    float renderFloats[4] = {0, 0, 0, 0};
    std::vector<FLASH_CHARACTER_DESC> characters;  // character id = index + 1
    std::vector<FLASH_BITMAP_DESC> bitmaps;
    uint16_t poolCounts[9] = {32, 8, 8, 8, 32, 256, 256, 256, 256};
    uint16_t flags = 0x7;  // loop, mouse, scripts
};

// The stored block: every pointer self-relative (0 null, else target - field + 1).
std::vector<uint8_t> FlashDef_Write(const FLASH_DEFINITION_DESC& desc, const FLASH_POOL_WRITER& pool);

FLASH_PLACE_DESC FlashWriter_Place(uint16_t depth, uint32_t character, uint32_t name = 0);
// A sample movie with sprites, a button, a mask and scripts: character 1 a shape (part "box",
// bounds -100..100), 2 a sprite placing the shape and stopping on its second frame (label
// "end"), 3 a button over the shape with a 2 x 2 hit bitmap, 4 the mask shape (part "maskpart"),
// 5 an edit text ("score"), 6 a static text (id 77). The main timeline places the sprite as
// "menu" at depth 1, the mask at 2 (clip depth 5), the button as "button" at 3, the texts at 4
// and 6; its first frame sets x to 1 and has a once-action; frame 2 removes depth 6. Bitmap
// "logo" names materials "logomat" and "nomat".
FLASH_DEFINITION_DESC FlashWriter_SampleMovie(FLASH_POOL_WRITER& pool);
