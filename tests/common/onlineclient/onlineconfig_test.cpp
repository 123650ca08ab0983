/*
 * Settings text is parsed into an ONLINE_CONFIG that starts from the defaults, and the tests check
 * which values are taken and which are refused. A refused line clears the clean result, is named
 * in the error text and leaves the default in place. The last test carries a parsed port base on
 * into the session's ports, which are shared state and have to be put back.
 */
#include "common/code/onlineclient/onlineconfig.h"

#include "common/code/online/onlinesession.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

ONLINE_CONFIG Parse(const std::string& text, std::string* error = nullptr, int32_t* clean = nullptr)
{
    // Starting from the defaults is what lets a key that is absent or refused keep its default
    // value.
    ONLINE_CONFIG c = OnlineConfig_Defaults();
    char message[160];
    const int32_t ok = OnlineConfig_Parse(text.data(), static_cast<uint32_t>(text.size()), &c, message, sizeof message);
    if (error != nullptr) *error = message;
    if (clean != nullptr) *clean = ok;
    return c;
}

TEST(OnlineConfig, TheSettingsFileNamesTheServiceAndItsPassPhrase)
{
    int32_t clean = 0;
    // The text mixes both line endings, spaced and unspaced equals signs, a comment and an unknown
    // key, and still counts as clean.
    const ONLINE_CONFIG c = Parse("# online\r\nONLINE_SERVICE_ADDRESS = 10.0.0.42\r\nONLINE_SERVICE_PORT = 2001\n"
                                  "ONLINE_PASS_PHRASE = ABCDEFGHIJKLMNOP qrstuvwxyz 0123\nONLINE_CLIENT_ID=17\nUNKNOWN = 3\n",
                                  nullptr, &clean);
    EXPECT_EQ(clean, 1);
    // The first part of the address is the highest byte: 10 is 0x0A and 42 is 0x2A.
    EXPECT_EQ(c.address, 0x0A00002Au);
    EXPECT_EQ(c.port, 2001);
    EXPECT_EQ(c.clientId, 17);
    EXPECT_EQ(c.consolePortBase, 1100) << "the default stands";
    EXPECT_EQ(std::u16string(c.passPhrase), u"ABCDEFGHIJKLMNOP qrstuvwxyz 0123");
    const ONLINE_CONFIG none = Parse("");
    EXPECT_EQ(none.address, 0u);
    EXPECT_EQ(none.passPhrase[0], 0) << "no pass phrase: online play stays off";
    EXPECT_EQ(none.port, 1001);
}

TEST(OnlineConfig, AValueOutOfItsFormIsRefusedAndTheDefaultStays)
{
    // The port cases lie just outside 1 to 65535. The last pass phrase has 32 characters like the
    // accepted one above, so its length is not what gets it refused.
    const struct {
        const char* line;
        const char* named;
    } cases[] = {
        {"ONLINE_SERVICE_ADDRESS = 256.0.0.1", "ONLINE_SERVICE_ADDRESS"},
        {"ONLINE_SERVICE_ADDRESS = 1.2.3", "ONLINE_SERVICE_ADDRESS"},
        {"ONLINE_SERVICE_ADDRESS = 1.2.3.4.5", "ONLINE_SERVICE_ADDRESS"},
        {"ONLINE_SERVICE_PORT = 0", "ONLINE_SERVICE_PORT"},
        {"ONLINE_SERVICE_PORT = 65536", "ONLINE_SERVICE_PORT"},
        {"ONLINE_SERVICE_PORT = 12ab", "ONLINE_SERVICE_PORT"},
        {"ONLINE_PASS_PHRASE = too short", "ONLINE_PASS_PHRASE"},
        {"ONLINE_PASS_PHRASE = abcdefghijklmnopqrstuvwxyz 0123;", "ONLINE_PASS_PHRASE"},
        {"ONLINE_CLIENT_ID = -1", "ONLINE_CLIENT_ID"},
    };
    for (const auto& c : cases) {
        std::string error;
        int32_t clean = 1;
        const ONLINE_CONFIG config = Parse(std::string(c.line) + "\n", &error, &clean);
        EXPECT_EQ(clean, 0) << c.line;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.line << ": " << error;
        const ONLINE_CONFIG defaults = OnlineConfig_Defaults();
        EXPECT_EQ(config.address, defaults.address) << c.line;
        EXPECT_EQ(config.port, defaults.port) << c.line;
        EXPECT_EQ(config.clientId, defaults.clientId) << c.line;
        EXPECT_EQ(config.passPhrase[0], 0) << c.line;
    }
}

}  // namespace

TEST(OnlineConfig, TheConsolePortBaseMovesTheSessionsPorts)
{
    const ONLINESESSION_PORTS saved = *OnlineSession_GetPorts();
    const ONLINE_CONFIG c = Parse("ONLINE_CONSOLE_PORT_BASE = 30350\n");
    OnlinePlay_ApplyConsolePorts(&c);
    EXPECT_EQ(OnlineSession_GetPorts()->base, 30350) << "two programs that name different bases bind different ports";
    EXPECT_EQ(OnlineSession_GetPorts()->gameOffset, saved.gameOffset) << "the offsets stay";
    // The expectations above do not stop the test when they fail, so the ports are restored either
    // way; an ASSERT before this line could skip it.
    OnlineSession_SetPorts(&saved);
}
