// The animation-script bank: the input is a bank image (count, directory, instruction area). An
// image that passes the check becomes the bank; the name table is resolved against it, every
// directory entry's script is walked instruction by instruction as the interpreter reads them,
// and then run by the interpreter on a player's channels for a few frames.
#include <cstring>

#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmscriptop.h"
#include "common/code/animation/control.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anminstance.h"
#include "common/code/standins/standin.h"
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
    out->push_back(Bank("script dunk_1_1\n SET_FLIGHT_VELOCITY 1.0, 20.0, 2.0\n TURN +0x800 45\n"
                        " JUMP_TO_RIM +0x1 0.4, 0.5, 6.0, 0.0, 0.0, 28, 5, 5\n PLAY_TO_IN_FLIGHT +0x1 +0x4 28\n"
                        " SLIDE_TO_BASKET_DISTANCE +0x10 6.0, 4.0, 0.5\n BRANCH_ON_TIME +0x4 @done, 0.5\n"
                        " WAIT_FOR_CALLBACK 4, 0, 0, 0\ndone:\n PLAY 0.1, 0.0, 5\n HALT\n"));
    out->push_back(Bank("script emulateOneShot_1\n SET_CLIP +direct +fromstart\n PLAY_TO +end +realtime\n END\n"
                        "script player_stand_1\nloop:\n SET_CLIP 802\n BRANCH_ON_REGISTER +eq +0x1 @loop, 3\n"
                        " BRANCH_IF_ROW @loop, 1, 2, 3\n CALL @sub\n JUMP @loop\nsub:\n SET_RATE 1.5\n RETURN\n"));
}

// A player with every record the channels and the interpreter reach.
struct PLAYER_PARTS {
    PLAYER_ACTOR record{};
    ANM_INSTANCE instance{};
    MOTION_RECORD motion{};
    MOVE_STATE moveState{};
    CONTACT_RECORD contact{};
    CONTROL_RECORD control{};
    MATRIX4 joints[ACTOR_JOINT_COUNT]{};
};

constexpr int32_t kFrames = 12;

// Each script on channel 0 (and the first on every channel at once), stepped frame by frame.
void RunScripts(const ANISCRIPT_BANK* bank, const uint8_t* area)
{
    static PLAYER_PARTS p;
    p = PLAYER_PARTS{};
    COURT_ACTOR* actor = &p.record.actor;
    actor->kind = ACTOR_KIND_PLAYER;
    actor->scale = 1.0f;
    Anm_InitInstance(&p.instance);
    actor->instance = &p.instance;
    actor->motion = &p.motion;
    actor->moveState = &p.moveState;
    actor->contact = &p.contact;
    actor->control = &p.control;
    actor->jointMatrices = p.joints;
    p.motion.current.position.w = 1.0f;
    for (MATRIX4& j : p.joints)
        for (int32_t k = 0; k < 4; ++k) j.m[k][k] = 1.0f;
    const uint32_t runs = bank->entryCount < 16u ? bank->entryCount : 16u;
    for (uint32_t i = 0; i <= runs; ++i) {
        Anm_InitChannels();
        const uint32_t entry = i < runs ? i : 0u;
        const int32_t first = i < runs ? 0 : ANIM_CHANNELS_PER_PLAYER - 1;
        for (int32_t n = 0; n <= first; ++n) {
            ANIM_CHANNEL* ch = Anm_GetPlayerChannel(actor, n);
            if (ch == nullptr) continue;
            ch->script = reinterpret_cast<const uint32_t*>(area + bank->entries[entry].offset);
            ch->startMove = p.moveState.current;
        }
        for (int32_t f = 0; f < kFrames; ++f)
            for (int32_t n = 0; n < ANIM_CHANNELS_PER_PLAYER; ++n)
                Anm_StepChannel(Anm_GetPlayerChannel(actor, n), actor, 1.0f / 30.0f);
    }
    Anm_InitChannels();
    StandIn_Reset();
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
        RunScripts(bank, area);
    } else {
        FUZZ_CHECK(!Anm_UseScriptBank(image, size), "a refused bank taken");
    }
    Anm_UseScriptBank(nullptr, 0);
}

const FUZZ_TARGET kTarget = {"anmscriptbank", Seeds, Run, 1u << 14};

}  // namespace

FUZZ_REGISTER(kTarget)
