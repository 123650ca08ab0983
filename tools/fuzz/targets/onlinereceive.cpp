// Bytes from the online service: after a well-formed seed, the input arrives enciphered as the
// service sends it, in pieces whose sizes the input's first byte sets, and the session takes it
// apart, the account service's replies among them. Each handler's message lies inside what
// arrived; a session ended by a bad length stops.
#include <cstring>
#include <deque>

#include "common/code/onlineclient/clientcrypto.h"
#include "common/code/onlineclient/onlineaccount.h"
#include "common/code/onlineclient/onlineclient.h"
#include "tools/fuzz/fuzz.h"

namespace {

// The input plays the service's half of a connection, and everything passes through the one global
// far end. Run opens a session on a transport that reads from the queue in g_far, delivers the
// cipher seed as a Blowfish record, then queues the rest of the input under the stream that seed
// starts. Each update lets the session pull pieces from the queue, and messages for services 22
// and 27 end up in Handler, which counts them. The seed has to be taken before any stream bytes
// are queued.
const char16_t kPhrase[] = u"fuzz pass phrase of 32 character";

struct FAR_END {
    std::deque<uint8_t> incoming;
    // The most bytes one receive call returns; Run sets it to 1 to 256 from the input, and to 16
    // for the seed record.
    uint32_t piece = 1;
};
FAR_END g_far;
uint32_t g_handled = 0;

void Handler(const ONLINE_MESSAGE* m)
{
    FUZZ_CHECK(m->payloadLength <= ONLINE_BUFFER_SIZE - ONLINE_HEADER_SIZE, "a payload of %u bytes", m->payloadLength);
    uint32_t sum = 0;
    for (uint32_t i = 0; i < m->payloadLength; ++i) sum += m->payload[i];  // every byte is readable
    // The masked sum adds nothing, so the count rises by exactly one per message while the payload
    // reads still have a use.
    g_handled += 1 + (sum & 0);
}

ONLINE_TRANSPORT Transport()
{
    ONLINE_TRANSPORT t = {};
    t.open = [](void*) { return 1; };
    t.connect = [](void*, const ONLINE_ADDRESS*, uint16_t) { return 1; };
    t.status = [](void*) { return 2; };
    t.readable = [](void*) { return g_far.incoming.empty() ? 0 : 1; };
    // Returns the smallest of the capacity, the piece size and what is queued, so a message can be
    // split anywhere, even inside its length field.
    t.receive = [](void*, uint8_t* buffer, int32_t capacity) {
        int32_t n = 0;
        while (n < capacity && static_cast<uint32_t>(n) < g_far.piece && !g_far.incoming.empty()) {
            buffer[n++] = g_far.incoming.front();
            g_far.incoming.pop_front();
        }
        return n;
    };
    t.send = [](void*, const uint8_t*, int32_t count) { return count; };
    return t;
}

std::vector<uint8_t> Message(uint8_t service, const std::vector<uint8_t>& payload)
{
    // Bytes 0 to 3 hold the total length, low byte first and header included: a payload of 3 bytes
    // gives 15, 0, 0, 0. The checksum covers the payload alone.
    std::vector<uint8_t> m(12);
    const uint32_t total = 12 + static_cast<uint32_t>(payload.size());
    for (int32_t i = 0; i < 4; ++i) m[i] = static_cast<uint8_t>(total >> (8 * i));
    m[8] = OnlineClient_Checksum(nullptr, payload.data(), static_cast<uint32_t>(payload.size()));
    m[9] = service;
    m[10] = 1;
    m.insert(m.end(), payload.begin(), payload.end());
    return m;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    // Seeds hold plain messages because Run does the enciphering; the leading 5 makes pieces of 6
    // bytes.
    FUZZ_INPUT two = {5};
    // A login reply: code 0, user 1, name "A", flags, second name, date-time, status, value, text.
    const std::vector<uint8_t> login = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 'A', 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                        0xD8, 7, 2, 28, 12, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (const auto& m : {Message(22, {1, 2, 3}), Message(10, {}), Message(20, login), Message(22, std::vector<uint8_t>(40, 7))})
        two.insert(two.end(), m.begin(), m.end());
    out->push_back(two);
    FUZZ_INPUT bad = {200};
    const std::vector<uint8_t> m = Message(27, {9});
    bad.insert(bad.end(), m.begin(), m.end());
    bad.push_back(3);  // a length field of 3 follows
    bad.insert(bad.end(), 11, 0);
    out->push_back(bad);
}

void Run(const uint8_t* data, uint32_t size)
{
    if (size < 1) return;
    static const ONLINE_TRANSPORT transport = Transport();
    OnlineClient_SetTransport(&transport);
    OnlineClient_SetPassPhrase(kPhrase);
    OnlineClient_Configure(6007, 0x7F000001u);
    OnlineAccount_Start();
    OnlineClient_RegisterService(22, Handler);
    OnlineClient_RegisterService(27, Handler);
    // A run that broke off early leaves bytes queued, and they would otherwise arrive ahead of the
    // next seed record.
    g_far.incoming.clear();
    g_far.piece = 1u + data[0];
    g_handled = 0;
    FUZZ_CHECK(OnlineClient_Connect(nullptr) == 1, "no connection attempt");
    OnlineClient_UpdateSession();
    // The seed, enciphered under the pass phrase, then the input under the stream it seeds.
    const CRYPTO_STREAM_SEED seed = {0x0123ABCDu, 0x55555555u, 0xAAAAAAAAu, 17};
    uint8_t record[16];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(record, sizeof record);
    OnlineMsg_WriteU32(&w, seed.seed);
    OnlineMsg_WriteU32(&w, seed.firstMask);
    OnlineMsg_WriteU32(&w, seed.secondMask);
    OnlineMsg_WriteU32(&w, seed.warmUp);
    uint8_t key[32];
    for (int32_t i = 0; i < 32; ++i) key[i] = static_cast<uint8_t>(kPhrase[i]);
    static CRYPTO_BLOWFISH cipher;
    Crypto_BlowfishSetKey(&cipher, key, sizeof key);
    Crypto_BlowfishEncryptEcb(&cipher, record, record, 16);
    // All 16 bytes must fit in one piece, since the state is checked after a single update.
    g_far.piece = 16;
    g_far.incoming.insert(g_far.incoming.end(), record, record + 16);
    OnlineClient_UpdateSession();
    FUZZ_CHECK(OnlineClient_GetSessionState() == ONLINE_SESSION_LOGGING_IN, "the seed did not open the channel");
    g_far.piece = 1u + data[0];
    CRYPTO_STREAM toClient;
    Crypto_StreamSeed(&seed, &toClient);
    std::vector<uint8_t> wire(data + 1, data + size);
    // Enciphered in one go before it is queued, so the piece size has no effect on the stream
    // position of a byte.
    Crypto_StreamApply(static_cast<uint32_t>(wire.size()), &toClient, wire.data(), wire.data());
    g_far.incoming.insert(g_far.incoming.end(), wire.begin(), wire.end());
    // The step limit ends the loop even if the session stops reading; at one byte a piece, the
    // size - 1 queued bytes still fit within it.
    for (uint32_t step = 0; step < size + 8 && !g_far.incoming.empty(); ++step) {
        OnlineClient_UpdateSession();
        const int32_t state = OnlineClient_GetSessionState();
        if (state != ONLINE_SESSION_LOGGING_IN && state != ONLINE_SESSION_SIGNED_IN) break;
    }
    // Each message uses up at least a header, so this catches one being handled twice or made from
    // too few bytes.
    FUZZ_CHECK(g_handled <= size / ONLINE_HEADER_SIZE, "%u messages from %u bytes", g_handled, size);
    OnlineClient_ResetSession();
    OnlineAccount_Stop();
    OnlineAccount_Clear();
    OnlineClient_SetTransport(nullptr);
}

const FUZZ_TARGET kTarget = {"onlinereceive", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
