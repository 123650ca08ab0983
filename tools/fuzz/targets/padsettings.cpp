// The pad settings block as the game-settings load hands it over: any bytes are refused whole
// or give saved configurations whose bindings stay inside the tables they index, so writing
// them into a block and reading them back stays inside every array.
#include <cstring>
#include <vector>

#include "common/code/shell/padconfig.h"
#include "tools/fuzz/fuzz.h"

namespace {

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    PAD_SETTINGS s;
    std::memset(&s, 0, sizeof(s));
    s.mouseSensitivity = 3.0f;
    s.savedCount = 2;
    for (int32_t n = 0; n < 2; ++n) {
        std::memcpy(s.saved[n].bindings, PadConfig_GetDefaultBindings(), sizeof(s.saved[n].bindings));
        s.saved[n].guid[0] = static_cast<uint8_t>(n);
        s.saved[n].bindings[0].deviceInput = 40;
        s.saved[n].bindings[8].deviceAxis = 20;
        s.saved[n].bindings[3].keySlot = 77;
    }
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&s);
    out->push_back(FUZZ_INPUT(bytes, bytes + sizeof(s)));
}

void Run(const uint8_t* data, uint32_t size)
{
    std::vector<uint8_t> block(PadConfig_GetSaveSize(), 0);
    std::memcpy(block.data(), data, size < block.size() ? size : block.size());
    PAD_SETTINGS* settings = PadConfig_GetSettings();
    std::memset(settings, 0, sizeof(*settings));
    if (!PadConfig_Load(block.data())) {
        FUZZ_CHECK(settings->savedCount == 0, "a refused block changed the settings");
        return;
    }
    FUZZ_CHECK(settings->savedCount >= 0 && settings->savedCount <= PAD_SAVED_CAPACITY, "count %d", settings->savedCount);
    for (int32_t i = 0; i < PadConfig_Count(); ++i) {
        const PAD_CONFIG_SAVED* saved = PadConfig_GetSaved(i);
        PORT_CONFIG pad, keyboard;
        std::memset(&pad, 0, sizeof(pad));
        PadConfig_WritePadBlock(saved->bindings, &pad);
        PadConfig_BuildKeyboardBlock(saved->bindings, &keyboard);
        for (const PAD_BINDING& b : saved->bindings) {
            PAD_BINDING found = b;
            (void)PadConfig_FindBinding(b.control, &found, &pad);
            (void)PadConfig_FindAnalogBinding(b.control, &pad, b.axisGroup, &found);
        }
    }
    std::vector<uint8_t> again(block.size());
    PadConfig_Save(again.data());
    FUZZ_CHECK(again == block, "a loaded block saves differently");
    std::memset(settings, 0, sizeof(*settings));
}

const FUZZ_TARGET kTarget = {"padsettings", Seeds, Run, 6912u};

}  // namespace

FUZZ_REGISTER(kTarget)
