// The animation-script bank: the input is a bank image (count, directory, instruction area). An
// image that passes the check becomes the bank; the name table is resolved against it and every
// directory entry's script is walked instruction by instruction as the interpreter reads them.
#include <cstring>

#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmscriptop.h"
#include "tools/anim/scriptasm.h"
#include "tools/fuzz/fuzz.h"

namespace {

FUZZ_INPUT Bank(const char* text)
{
    SCRIPT_ASM_RESULT r;
    ScriptAsm_Assemble(text, &r);
    return r.bank;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(Bank("script player_init_stand_1\n SET_CLIP 802\n END\n"));
    out->push_back(Bank("script emulateOneShot_1\n SET_CLIP +direct +fromstart\n PLAY_TO +end +realtime\n END\n"
                        "script player_stand_1\nloop:\n SET_CLIP 802\n BRANCH_ON_REGISTER +eq +0x1 @loop, 3\n"
                        " BRANCH_IF_ROW @loop, 1, 2, 3\n CALL @sub\n JUMP @loop\nsub:\n SET_RATE 1.5\n RETURN\n"));
}

void Run(const uint8_t* data, uint32_t size)
{
    // The bank is read in words: give it an aligned copy, as the program's own bank is.
    std::vector<uint32_t> words((size + 3u) / 4u + 1u);  // never empty: a null image means the own bank
    if (size != 0)
        std::memcpy(words.data(), data, size);
    const uint8_t* image = reinterpret_cast<const uint8_t*>(words.data());
    const char* error = nullptr;
    bool ok = Anm_CheckScriptBank(image, size, &error);
    FUZZ_CHECK(ok == (error == nullptr), "a check result without its reason");
    if (ok) {
        FUZZ_CHECK(Anm_UseScriptBank(image, size), "a checked bank refused");
        const ANISCRIPT_BANK* bank = Anm_GetScriptBank();
        const uint8_t* area = Anm_GetScriptArea();
        const uint32_t areaSize = Anm_GetScriptAreaSize();
        for (uint32_t i = 0; i < bank->entryCount; ++i) {
            ANIM_CHANNEL channel{};
            Anm_JumpToScriptOffset(static_cast<int32_t>(bank->entries[i].offset), &channel);
            FUZZ_CHECK(channel.script != nullptr, "a directory entry outside the area");
            uint32_t at = static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(channel.script) - area);
            while (at < areaSize) {
                FUZZ_CHECK(areaSize - at >= 8u, "an instruction cut off");
                uint32_t w0;
                std::memcpy(&w0, area + at, 4);
                FUZZ_CHECK(AniScript_OpCode(w0) < ANISCRIPT_OPCODE_COUNT, "an unknown opcode passed");
                FUZZ_CHECK(AniScript_OpSize(w0) <= areaSize - at, "operands past the area");
                at += AniScript_OpSize(w0);
            }
        }
        for (int32_t row = 0; row < ANIM_NAME_ROWS; ++row) {
            int32_t offset = Anm_GetScriptNameOffset(row);
            FUZZ_CHECK(offset < static_cast<int32_t>(areaSize), "a name resolved outside the area");
        }
    } else {
        FUZZ_CHECK(!Anm_UseScriptBank(image, size), "a refused bank taken");
    }
    Anm_UseScriptBank(nullptr, 0);
}

const FUZZ_TARGET kTarget = {"anmscriptbank", Seeds, Run, 1u << 14};

}  // namespace

FUZZ_REGISTER(kTarget)
