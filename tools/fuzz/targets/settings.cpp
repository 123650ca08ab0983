// The settings file: any bytes read as Config.cfg give each setting a value or its default.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "common/code/shell/settings.h"
#include "file/file.h"
#include "tools/fuzz/fuzz.h"

namespace {

const char* ConfigPath()
{
    // The process id keeps fuzzers running side by side off each other's file, and the static
    // string keeps the returned pointer valid.
    static std::string path = "/tmp/hoop_fuzz_settings_" + std::to_string(static_cast<unsigned>(::getpid())) + ".cfg";
    return path.c_str();
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    // Besides two ordinary settings, this covers a line without an equals sign and one with an
    // empty value.
    const std::string text = "VIDEOSETTING_VSYNC = 1\r\nVIDEOSETTING_WIDTH = 1280\r\nNAME_WITHOUT_EQUALS\r\nX =\r\n";
    out->push_back(FUZZ_INPUT(text.begin(), text.end()));
    // Names that begin with the equals sign.
    const std::string equals = "=5\r\nVIDEOSETTING_MSAA = 4\r\n==4\r\n";
    out->push_back(FUZZ_INPUT(equals.begin(), equals.end()));
}

void Run(const uint8_t* data, uint32_t size)
{
    static bool ready = false;
    if (!ready) {
        ZQFILE* fs = File_GetSystem();
        FileSystem_Destroy(fs);
        FileSystem_Construct(fs);
        // The mount function has to be set before the initialisation that follows.
        File_SetMountFunction(nullptr);
        FileSystem_Init(fs);
        Main_SetDefaultSettings();
        ready = true;
    }
    // Opening truncates the file, so nothing of a longer earlier input remains.
    FILE* f = std::fopen(ConfigPath(), "wb");
    if (f == nullptr) return;
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
    const std::string narrow = ConfigPath();
    const std::u16string path(narrow.begin(), narrow.end());
    // Without this reset, a setting missing from the input would keep the previous input's value.
    Settings_ResetToDefaults();
    Settings_Load(path.c_str());
    for (int32_t n = 0; n < SETTING_COUNT; ++n) (void)Settings_GetValue(n);
}

const FUZZ_TARGET kTarget = {"settings", Seeds, Run, 1u << 14};

}  // namespace

FUZZ_REGISTER(kTarget)
