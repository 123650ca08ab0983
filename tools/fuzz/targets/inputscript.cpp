// A "-script" file as the program reads it: whatever the bytes, a script either holds no event
// and names a bad line within the text, or holds events in frame order, each a known key with a
// press or release, or a quit, at a frame no later than the largest a script may name.
#include <cstring>
#include <string>
#include <vector>

#include "common/code/shell/inputscript.h"
#include "tools/fuzz/fuzz.h"

namespace {

INPUT_SCRIPT g_script;

FUZZ_INPUT Text(const char* text) { return FUZZ_INPUT(text, text + std::strlen(text)); }

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(Text("# skip the legal screens\n60 Return down\n64 Return up\n300 quit\n"));
    out->push_back(Text("10 Down down\r\n12 Down up\r\n5 a down # out of order\n9 KP_Enter down\n"));
    out->push_back(Text("1 F12 up\n\n   \n2 space down\n3 BackSpace up\n100000000 quit"));
}

void Run(const uint8_t* data, uint32_t size)
{
    const uint32_t bad = InputScript_Parse(&g_script, reinterpret_cast<const char*>(data), size);
    uint32_t lines = 1;
    for (uint32_t i = 0; i < size; ++i) lines += data[i] == '\n' ? 1 : 0;
    if (bad != 0) {
        FUZZ_CHECK(bad <= lines, "bad line %u of %u lines", bad, lines);
        FUZZ_CHECK(g_script.count == 0, "a bad script keeps %u events", g_script.count);
        return;
    }
    FUZZ_CHECK(g_script.count <= INPUT_SCRIPT_MAX_EVENTS, "%u events", g_script.count);
    for (uint32_t i = 0; i < g_script.count; ++i) {
        const INPUT_SCRIPT_EVENT& e = g_script.events[i];
        FUZZ_CHECK(e.frame <= INPUT_SCRIPT_MAX_FRAME, "event %u at frame %u", i, e.frame);
        FUZZ_CHECK(i == 0 || g_script.events[i - 1].frame <= e.frame, "event %u out of frame order", i);
        FUZZ_CHECK(e.action <= INPUT_SCRIPT_QUIT, "event %u action %u", i, e.action);
        FUZZ_CHECK((e.action == INPUT_SCRIPT_QUIT) == (e.key == 0), "event %u key %u action %u", i, e.key, e.action);
    }
}

const FUZZ_TARGET kTarget = {"inputscript", Seeds, Run, 4096u};

}  // namespace

FUZZ_REGISTER(kTarget)
