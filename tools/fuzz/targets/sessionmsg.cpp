// The session messages from other consoles: the input is a run of messages (a 16-bit length,
// a sender byte, the bytes) to a game session of three consoles whose host is this console, with a
// keep-alive step between them: control messages, console records of the join exchange, lock-step
// frames. The session's counts, indexes and per-console fields stay within their tables.
#include <cstring>

#include "common/code/online/sessionmsg.h"
#include "common/code/online/sessiontransport.h"
#include "common/code/onlineclient/onlinehost.h"
#include "tools/fuzz/fuzz.h"

namespace {

// The first identity is this console's, and the seeds name the others as four bytes, lowest first.
constexpr uint32_t kIdentities[] = {0x11, 0x22, 0x33};

std::vector<uint8_t> Message(uint8_t from, std::vector<uint8_t> bytes)
{
    // The high length byte is fixed at 0, so a message made here must stay under 256 bytes. A
    // five-byte keep-alive from console 1 starts 5, 0, 1.
    std::vector<uint8_t> m = {static_cast<uint8_t>(bytes.size()), 0, from};
    m.insert(m.end(), bytes.begin(), bytes.end());
    return m;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    std::vector<uint8_t> run;
    // Sender 0x13 gives 0x13 % 4 = 3 with bit 0x10 set: no starting console, on a channel. Sender
    // 0x11 is console 1 on a channel. The leave message for 0x33 comes twice, so the second names
    // a console that may already be gone.
    for (const auto& m : {Message(1, {SESSION_MSG_KEEP_ALIVE, 0x22, 0, 0, 0}), Message(2, {SESSION_MSG_LINK_QUERY, 0x22, 0, 0, 0, 0x33, 0, 0, 0}),
                          Message(1, {SESSION_MSG_LINK_REPORT, 0x33, 0, 0, 0, 0x22, 0, 0, 0, 2, 0, 0, 0}),
                          Message(0, {SESSION_MSG_STATE, 1}), Message(1, {SESSION_MSG_CONSOLE_LEFT, 0x33, 0, 0, 0}),
                          Message(1, {SESSION_MSG_CONSOLE_LEFT, 0x33, 0, 0, 0}), Message(0x13, {SESSION_MSG_CONSOLE, 1, 2, 3}), Message(0x11, {SESSION_MSG_FRAME_FIRST, 9})})
        run.insert(run.end(), m.begin(), m.end());
    out->push_back(FUZZ_INPUT(run.begin(), run.end()));
    // A joiner's console record on a channel, as the join exchange brings it.
    CONSOLE_DESCRIPTOR d = {};
    // This identity is none of the session's three, so the record describes a newcomer.
    d.address = {0x44, 0x7F000001u, 1100, 0, {}};
    ConsoleDescriptor_SetId(&d, 0x44);
    d.pads[0].name[0] = u'J';
    d.userMask = 1;
    const CONSOLE_DESCRIPTOR_REF ref = {d.address, &d};
    ONLINECONSOLE console;
    ONLINECONSOLE_InitFromDescriptor(&console, &ref);
    uint8_t record[ONLINESESSION_MESSAGE_MAX];
    record[0] = SESSION_MSG_CONSOLE;
    // The type byte sits in front of the packed record, so the writer starts one byte in and has
    // one byte less room.
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(record + 1, sizeof record - 1);
    const uint32_t n = console.Pack(&w);
    ONLINECONSOLE_Release(&console);
    // The length counts the type byte and is split low byte first: n = 300 gives 301, stored as
    // 0x2D, 0x01. This record may need the high byte that Message leaves at 0.
    FUZZ_INPUT joined = {static_cast<uint8_t>(n + 1), static_cast<uint8_t>((n + 1) >> 8), 0x13};
    joined.insert(joined.end(), record, record + n + 1);
    out->push_back(joined);
}

void Run(const uint8_t* data, uint32_t size)
{
    OnlineSession_ResetAll();
    static ONLINE_GAME_RECORD game;
    // The record is static and keeps its contents between inputs, so it is cleared before the
    // session points at it.
    game = ONLINE_GAME_RECORD{};
    const ONLINE_NET_ADDRESS local = {kIdentities[0], 0x7F000001u, 1100, 0, {}};
    OnlineLink_SetLocalAddress(&local);
    ONLINESESSION* session = OnlineSession_Create(ONLINESESSION_GAME, 1);
    session->serviceSession = &game;
    // Setting the fields by hand puts the session straight into its connected state, without a
    // join exchange.
    session->active = 1;
    for (uint32_t i = 0; i < 3; ++i) {
        const CONSOLE_DESCRIPTOR_REF ref = {{kIdentities[i], 0x7F000001u, 1100, 0, {}}, nullptr};
        // Only the first console is added with 1, and its identity is the local address set above.
        session->AddConsole(&ref, i == 0 ? 1 : 0);
    }
    session->connected = 1;
    uint32_t at = 0;
    // One or two bytes left at the end cannot hold a message head and are ignored.
    while (at + 3 <= size) {
        const uint32_t length = data[at] | static_cast<uint32_t>(data[at + 1]) << 8;
        // The sender byte: which console (none for 3), and whether it came on a channel.
        ONLINECONSOLE* from = OnlineSession_GetConsole(session, data[at + 2] % 4);
        const int32_t channel = (data[at + 2] & 0x10) != 0 ? 0 : -1;
        at += 3;
        // A length beyond the input is cut to what is left: 500 with 20 bytes remaining delivers
        // 20.
        const uint32_t n = length < size - at ? length : size - at;
        SessionTransport_Deliver(session, from, channel, data + at, n);
        at += n;
        // The time step comes from the stated length, not the cut one, and runs from 0 to 3.75: a
        // length of 5 gives 1.25.
        SessionMsg_Update(session, 0.25f * static_cast<float>(length % 16));
        FUZZ_CHECK(session->consoleCount >= 0 && session->consoleCount <= ONLINESESSION_CONSOLES_MAX, "%d consoles", session->consoleCount);
        // An index of -1 stands for none, and it is the only value that passes when the session
        // has no consoles.
        FUZZ_CHECK(session->localIndex >= -1 && session->localIndex < session->consoleCount, "local index %d of %d", session->localIndex,
                   session->consoleCount);
        FUZZ_CHECK(session->hostIndex >= -1 && session->hostIndex < session->consoleCount, "host index %d of %d", session->hostIndex,
                   session->consoleCount);
        for (int32_t c = 0; c < session->consoleCount; ++c) {
            const ONLINECONSOLE& console = session->consoles[c];
            // Consoles in use fill the front of the table without gaps, and every slot from the
            // count upward must be unused. Removing one therefore has to close the gap.
            FUZZ_CHECK(console.inUse == 1, "console %d of the session is not in use", c);
            FUZZ_CHECK(console.answerState >= 0 && console.answerState <= 2, "answer state %d", console.answerState);
            FUZZ_CHECK(console.dropState >= 0 && console.dropState <= 2, "drop state %d", console.dropState);
            FUZZ_CHECK(console.userCount >= 0 && console.userCount <= ONLINECONSOLE_USERS_MAX, "%d users", console.userCount);
            // Reports are checked over the whole table, also for slots where no console sits.
            for (int32_t r = 0; r < ONLINESESSION_CONSOLES_MAX; ++r)
                FUZZ_CHECK(console.reports[r] >= 0 && console.reports[r] <= 3, "report %d of console %d is %d", r, c, console.reports[r]);
        }
        for (int32_t c = session->consoleCount; c < ONLINESESSION_CONSOLES_MAX; ++c)
            FUZZ_CHECK(session->consoles[c].inUse == 0, "the freed slot %d was written", c);
        // A message may end the session. The checks above have still run for that message, but no
        // further one is delivered.
        if (!session->inUse) break;
    }
    // Messages can put another record in place of the static one. Only such a record is released,
    // and the pointer is cleared before the reset so that the reset does not meet it.
    if (session->serviceSession != &game) OnlineHost_Release(session->serviceSession);
    session->serviceSession = nullptr;
    OnlineSession_ResetAll();
    OnlineLink_SetLocalAddress(nullptr);
}

const FUZZ_TARGET kTarget = {"sessionmsg", Seeds, Run, 1u << 12};

}  // namespace

FUZZ_REGISTER(kTarget)
