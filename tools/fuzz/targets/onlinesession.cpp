// Session records from another console, unpacked into a session of two consoles (the input's
// first byte chooses a whole session record or one console record, replacing or not). A taken
// record keeps every count and index within the tables and packs to its own size; a refused one
// leaves the session byte for byte as it was.
#include <cstring>

#include "common/code/online/onlinesession.h"
#include "tools/fuzz/fuzz.h"

namespace {

// Each input is applied to a freshly built session of two consoles, and the session's packed form
// serves as its fingerprint. Run packs it before and after the record is read, checks the counts
// and indices, then compares the two images if the record was refused. Sessions are global, so
// Fresh resets them before building and Run resets them again at the end. The local address,
// identity 1, is set before Fresh adds the console of that identity as host.
ONLINE_NET_ADDRESS Address(uint32_t identity) { return {identity, 0x7F000001u, 1100, 0, {}}; }

void AddConsole(ONLINESESSION* s, uint32_t identity, const char16_t* name, int32_t host)
{
    CONSOLE_DESCRIPTOR d = {};
    d.address = Address(identity);
    ConsoleDescriptor_SetId(&d, 0x100u + identity);
    for (int32_t i = 0; name[i] != 0 && i < 22; ++i) d.pads[0].name[i] = name[i];
    // Bit 0 goes with pads[0], the only pad given a name.
    d.userMask = 1;
    const CONSOLE_DESCRIPTOR_REF ref = {d.address, &d};
    s->AddConsole(&ref, host);
}

ONLINESESSION* Fresh()
{
    OnlineSession_ResetAll();
    ONLINESESSION* s = OnlineSession_Create(ONLINESESSION_GAME, 1);
    AddConsole(s, 1, u"Me", 1);
    AddConsole(s, 2, u"You", 0);
    return s;
}

FUZZ_INPUT Pack(const ONLINESESSION* s, uint8_t mode)
{
    FUZZ_INPUT out(1 + ONLINESESSION_MESSAGE_MAX * 8);
    out[0] = mode;
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(out.data() + 1, static_cast<uint32_t>(out.size() - 1));
    // Pack runs before the resize, while the writer's pointer still covers the full buffer; the
    // buffer then shrinks to the mode byte plus what was written.
    out.resize(1 + (mode == 0 ? s->Pack(&w) : s->consoles[0].Pack(&w)));
    return out;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    const ONLINE_NET_ADDRESS local = Address(1);
    OnlineLink_SetLocalAddress(&local);
    ONLINESESSION* s = Fresh();
    // A third console makes the whole-session seed differ from the two-console session that Run
    // unpacks it into.
    AddConsole(s, 3, u"Abcdefghijklmnop", 0);
    out->push_back(Pack(s, 0));
    out->push_back(Pack(s, 1));
    out->push_back(Pack(s, 2));
    OnlineSession_ResetAll();
}

FUZZ_INPUT Packed(const ONLINESESSION* s)
{
    FUZZ_INPUT out(ONLINESESSION_MESSAGE_MAX * 8);
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(out.data(), static_cast<uint32_t>(out.size()));
    out.resize(s->Pack(&w));
    return out;
}

void Run(const uint8_t* data, uint32_t size)
{
    if (size < 1) return;
    const ONLINE_NET_ADDRESS local = Address(1);
    OnlineLink_SetLocalAddress(&local);
    ONLINESESSION* s = Fresh();
    const FUZZ_INPUT before = Packed(s);
    ONLINE_MSG_READER r = OnlineMsg_Reader(data + 1, size - 1);
    // 0 unpacks a whole session, 1 receives a console with the flag 0 and 2 with the flag 1; a
    // first byte of 5 gives 2.
    const uint8_t mode = data[0] % 3;
    const int32_t taken = mode == 0 ? s->Unpack(&r) : s->ReceiveConsole(&r, mode - 1) != nullptr;
    // The counts come first because the loops below index by them.
    FUZZ_CHECK(s->consoleCount >= 0 && s->consoleCount <= ONLINESESSION_CONSOLES_MAX, "%d consoles", s->consoleCount);
    // -1 stands for no host, and is the only value that passes when there are no consoles.
    FUZZ_CHECK(s->hostIndex >= -1 && s->hostIndex < s->consoleCount, "host index %d of %d", s->hostIndex, s->consoleCount);
    FUZZ_CHECK(s->localIndex >= -1 && s->localIndex < s->consoleCount, "local index %d of %d", s->localIndex, s->consoleCount);
    for (int32_t c = 0; c < s->consoleCount; ++c) {
        const ONLINECONSOLE& console = s->consoles[c];
        FUZZ_CHECK(console.userCount >= 0 && console.userCount <= ONLINECONSOLE_USERS_MAX, "%d users", console.userCount);
        for (int32_t u = 0; u < console.userCount; ++u) {
            // Users point back at their console, so moving or copying a console within the table
            // must also renew these pointers.
            FUZZ_CHECK(console.users[u].console == &console, "a user points at another console");
            FUZZ_CHECK(console.users[u].name[ONLINEUSER_NAME_CHARS] == 0, "a name without its terminator");
        }
    }
    const FUZZ_INPUT after = Packed(s);
    FUZZ_CHECK(after.size() == s->GetPackedSize(), "packed %u bytes, sized %u", static_cast<uint32_t>(after.size()), s->GetPackedSize());
    // Compares packed bytes, so a change to a field that Pack does not write would go unnoticed
    // here.
    if (!taken) FUZZ_CHECK(after == before, "a refused record changed the session");
    OnlineSession_ResetAll();
}

const FUZZ_TARGET kTarget = {"onlinesession", Seeds, Run, 1u << 13};

}  // namespace

FUZZ_REGISTER(kTarget)
