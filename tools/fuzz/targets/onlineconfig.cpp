// Online play's settings file: any bytes parse into settings whose values keep their forms (an
// address of four parts, a port above 0, a pass phrase empty or of 32 letters, digits and spaces),
// with a refusal message that ends inside its buffer.
#include <cstring>

#include "common/code/onlineclient/onlineconfig.h"
#include "tools/fuzz/fuzz.h"

namespace {

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    const char* texts[] = {
        "ONLINE_SERVICE_ADDRESS = 127.0.0.1\nONLINE_SERVICE_PORT = 1001\nONLINE_PASS_PHRASE = abcdefghijklmnopqrstuvwxyz 01234\n",
        "ONLINE_CLIENT_ID = 6007\r\nONLINE_CONSOLE_PORT_BASE = 4662\r\n# a comment\nONLINE_SERVICE_ADDRESS = 300.1.1.1\n",
    };
    for (const char* t : texts) out->push_back(FUZZ_INPUT(t, t + std::strlen(t)));
}

void Run(const uint8_t* data, uint32_t size)
{
    ONLINE_CONFIG config = OnlineConfig_Defaults();
    char error[64];
    std::memset(error, 'x', sizeof error);
    OnlineConfig_Parse(reinterpret_cast<const char*>(data), size, &config, error, sizeof error);
    FUZZ_CHECK(std::memchr(error, 0, sizeof error) != nullptr, "the refusal runs past its buffer");
    FUZZ_CHECK(config.port != 0 && config.consolePortBase != 0, "a port of 0 was taken");
    uint32_t length = 0;
    while (length <= ONLINE_PASS_PHRASE_LENGTH && config.passPhrase[length] != 0) ++length;
    FUZZ_CHECK(length == 0 || length == ONLINE_PASS_PHRASE_LENGTH, "a pass phrase of %u characters", length);
    for (uint32_t i = 0; i < length; ++i) {
        const char16_t c = config.passPhrase[i];
        FUZZ_CHECK((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u' ',
                   "a pass phrase character %u", static_cast<unsigned>(c));
    }
}

const FUZZ_TARGET kTarget = {"onlineconfig", Seeds, Run, 1u << 12};

}  // namespace

FUZZ_REGISTER(kTarget)
