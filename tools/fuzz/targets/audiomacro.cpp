// Audio macro banks: one bank resource in a static archive, checked and relocated by the macro
// handler. A loaded bank's every macro is found by its name hash, started as an event (with and
// without a position) and stepped until its steps have all started; then the archive is
// unloaded, which must unlink the bank and stop its events.
#include "common/code/audio/audioevent.h"
#include "tools/fuzz/fuzz_resource.h"
#include "tools/sound/macrowriter.h"

namespace {

constexpr NAME_HASH kPackage = 0xA0D10000u;
constexpr NAME_HASH kName = 0x0A5C0001u;

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    MACRO_STEP knock;
    knock.sound = u"knock";
    knock.startHigh = 0.1f;
    MACRO_STEP split = knock;
    split.split = 1;
    split.positional = 1;
    split.distance = 1;
    split.minDistance = 50.0f;
    split.maxDistance = 900.0f;
    split.record = 1;
    split.volume = MACRO_VALUE{0.5f, 1, 0.0f, 0.5f, 1, -0.1f, 0.1f};
    MACRO_STEP silent;
    silent.silent = 1;
    silent.startLow = silent.startHigh = 0.2f;
    out->push_back(MacroWriter_Write({MACRO_DESC{u"one", {knock}}}));
    out->push_back(MacroWriter_Write({MACRO_DESC{u"a", {knock, split}}, MACRO_DESC{u"b", {silent}}, MACRO_DESC{u"c", {}}}));
    MACRO_DESC twelve{u"twelve", {}};
    for (int32_t i = 0; i < 12; ++i) twelve.steps.push_back(i % 2 ? split : knock);
    out->push_back(MacroWriter_Write({twelve}));
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    static const bool started = [] {
        AudioEvent_Init();
        ResourceHandler_Unlink(AudioMacro_GetHandler());
        Resource_RegisterHandler(&env.global, AudioMacro_GetHandler());
        return true;
    }();
    (void)started;
    Fuzz_LoadOneResource(&env, kPackage, kName, AUDIO_MACRO_RESOURCE_TYPE, data, size, "audiomacro.iff", "a macro bank",
                         [](void*) {
                             const AUDIO_MACRO_BANK* bank = AudioMacro_FirstBank();
                             FUZZ_CHECK(bank != nullptr, "a loaded bank is not linked");
                             const VECTOR4 at = {300.0f, 0.0f, 300.0f, 1.0f}, speed = {1.0f, 0.0f, 0.0f, 0.0f};
                             for (int32_t m = 0; m < bank->count && m < 64; ++m) {
                                 const AUDIO_MACRO* macro = AudioMacro_Find(bank->macros[m].hash);
                                 FUZZ_CHECK(macro != nullptr, "macro %d of the bank is not found by its hash", m);
                                 AudioEvent_Start(macro, nullptr, nullptr, 0.5f, nullptr, nullptr);
                                 AudioEvent_Start(macro, &at, &speed, 2.0f, nullptr, nullptr);
                             }
                             for (int32_t f = 0; f < 4; ++f) AudioEvent_Update(nullptr, 0.1f);
                         });
    FUZZ_CHECK(AudioMacro_FirstBank() == nullptr, "the unload left a bank linked");
    FUZZ_CHECK(AudioEvent_CountRunning() == 0, "the unload left %d events running", AudioEvent_CountRunning());
}

const FUZZ_TARGET kTarget = {"audiomacro", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
