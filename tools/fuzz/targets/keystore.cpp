// The per-user key store: any bytes as its file read as some keys or none, every value read
// stays within its bounds, and a write over a damaged store leaves one that reads back.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "host/os/keystore.h"
#include "tools/fuzz/fuzz.h"

namespace {

const char* StorePath()
{
    static std::string path = "/tmp/hoop_fuzz_keystore_" + std::to_string(static_cast<unsigned>(::getpid())) + ".txt";
    return path.c_str();
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    // Key TAB name TAB UTF-16LE hex LF, as the store writes it.
    const std::string text = "Software\\Hoop\\Game\tInstall\t4100420043000000\nsoftware\\hoop\\game\tEmpty\t\n"
                             "Software\\Other\tOdd\t410\nNoTabs\n";
    out->push_back(FUZZ_INPUT(text.begin(), text.end()));
}

void Run(const uint8_t* data, uint32_t size)
{
    Os_TestSetKeyStorePath(StorePath());
    FILE* f = std::fopen(StorePath(), "wb");
    if (f == nullptr) return;
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
    static const char* const kKeys[] = {"Software\\Hoop\\Game", "software\\hoop\\game", "Software\\Other", ""};
    static const char* const kNames[] = {"Install", "Empty", "Odd", "Missing"};
    char16_t value[OS_KEY_VALUE_MAX / 2 + 1];
    for (const char* k : kKeys) {
        OS_KEY* key = Os_KeyOpen(k);
        if (key == nullptr) continue;
        for (const char* n : kNames) {
            uint32_t bytes = sizeof value - 2;
            if (Os_KeyQueryValue(key, n, value, &bytes)) FUZZ_CHECK(bytes <= sizeof value - 2, "a value of %u bytes", bytes);
        }
        Os_KeyClose(key);
    }
    OS_KEY* key = Os_KeyCreate("Software\\Hoop\\Game");
    FUZZ_CHECK(key != nullptr, "the store cannot be written over");
    const char16_t written[] = u"C:\\Games";
    FUZZ_CHECK(Os_KeySetValue(key, "Install", written, sizeof written) == 1, "a value is not stored");
    Os_KeyClose(key);
    key = Os_KeyOpen("Software\\Hoop\\Game");
    FUZZ_CHECK(key != nullptr, "a written key cannot be opened");
    uint32_t bytes = sizeof value - 2;
    FUZZ_CHECK(Os_KeyQueryValue(key, "Install", value, &bytes) == 1 && bytes == sizeof written,
               "the written value does not read back");
    Os_KeyClose(key);
    Os_TestSetKeyStorePath(nullptr);
}

const FUZZ_TARGET kTarget = {"keystore", Seeds, Run, 1u << 14};

}  // namespace

FUZZ_REGISTER(kTarget)
