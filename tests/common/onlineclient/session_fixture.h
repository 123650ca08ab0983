// A signed-in session over a far end the check drives (no sockets): the far end enciphers what it
// gives the client as the service does and deciphers what the client sent; `SignIn` takes the
// session through the seed and a login reply. Service modules' checks build on the fixture, and so
// do the checks of other folders whose code calls the services.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <vector>

#include "common/code/onlineclient/clientcrypto.h"
#include "common/code/onlineclient/onlineaccount.h"
#include "common/code/onlineclient/onlineclient.h"
#include "common/code/onlineclient/onlineservices.h"
#include "tests/common/onlineclient/test_clock.h"

namespace {

void Advance(float seconds) { TestClock_Advance(seconds); }

const char16_t kPhrase[] = u"abcdefghijklmnopqrstuvwxyz 01234";

// The far end: a stream connection whose status the check sets, the bytes it has for the
// client, and what the client sent; it enciphers and deciphers as the service does.
struct FAR_END {
    int32_t status = 1;
    std::deque<uint8_t> incoming;
    std::vector<uint8_t> sent;  // deciphered
    int32_t sendLimit = 1 << 30;
    int32_t closes = 0, releases = 0;
    CRYPTO_STREAM toClient, fromClient;
    bool seeded = false;

    void GiveSeed(const CRYPTO_STREAM_SEED& seed, uint32_t extra = 0)
    {
        uint8_t record[16];
        ONLINE_MSG_WRITER w = OnlineMsg_Writer(record, sizeof record);
        OnlineMsg_WriteU32(&w, seed.seed);
        OnlineMsg_WriteU32(&w, seed.firstMask);
        OnlineMsg_WriteU32(&w, seed.secondMask);
        OnlineMsg_WriteU32(&w, seed.warmUp);
        uint8_t key[32];
        for (int32_t i = 0; i < 32; ++i) key[i] = static_cast<uint8_t>(kPhrase[i]);
        static CRYPTO_BLOWFISH cipher;
        Crypto_BlowfishSetKey(&cipher, key, 32);
        Crypto_BlowfishEncryptEcb(&cipher, record, record, 16);
        incoming.insert(incoming.end(), record, record + 16);
        for (uint32_t i = 0; i < extra; ++i) incoming.push_back(0xAA);
        Crypto_StreamSeed(&seed, &toClient);
        Crypto_StreamSeed(&seed, &fromClient);
        seeded = true;
    }

    static std::vector<uint8_t> Message(uint8_t service, uint8_t type, const std::vector<uint8_t>& payload, int32_t checksumFix = 0,
                                        uint32_t length = 0)
    {
        std::vector<uint8_t> m(12);
        const uint32_t total = length != 0 ? length : 12 + static_cast<uint32_t>(payload.size());
        for (int32_t i = 0; i < 4; ++i) m[i] = static_cast<uint8_t>(total >> (8 * i));
        m[8] = static_cast<uint8_t>(OnlineClient_Checksum(nullptr, payload.data(), static_cast<uint32_t>(payload.size())) ^ checksumFix);
        m[9] = service;
        m[10] = type;
        m.insert(m.end(), payload.begin(), payload.end());
        return m;
    }

    void Give(std::vector<uint8_t> bytes)
    {
        Crypto_StreamApply(static_cast<uint32_t>(bytes.size()), &toClient, bytes.data(), bytes.data());
        incoming.insert(incoming.end(), bytes.begin(), bytes.end());
    }

    // The messages the client sent so far, as (service, type, sequence, checksum, payload).
    struct SENT {
        uint8_t service, type, sequence, checksum;
        std::vector<uint8_t> payload;
    };
    std::vector<SENT> Messages() const
    {
        std::vector<SENT> out;
        for (size_t at = 0; at + 12 <= sent.size();) {
            const uint32_t length = sent[at] | sent[at + 1] << 8 | sent[at + 2] << 16 | static_cast<uint32_t>(sent[at + 3]) << 24;
            if (length < 12 || at + length > sent.size()) break;
            out.push_back({sent[at + 9], sent[at + 10], sent[at + 7], sent[at + 8],
                           std::vector<uint8_t>(sent.begin() + at + 12, sent.begin() + at + length)});
            at += length;
        }
        return out;
    }
};

FAR_END* g_far = nullptr;

ONLINE_TRANSPORT Transport()
{
    ONLINE_TRANSPORT t = {};
    t.self = nullptr;
    t.open = [](void*) { return 1; };
    t.connect = [](void*, const ONLINE_ADDRESS* a, uint16_t port) { return a->port == 1001 && port == 1001 ? 1 : 0; };
    t.poll = [](void*) {};
    t.status = [](void*) { return g_far->status; };
    t.readable = [](void*) { return g_far->incoming.empty() ? 0 : 1; };
    t.receive = [](void*, uint8_t* buffer, int32_t capacity) {
        int32_t n = 0;
        while (n < capacity && !g_far->incoming.empty()) {
            buffer[n++] = g_far->incoming.front();
            g_far->incoming.pop_front();
        }
        return n;
    };
    t.send = [](void*, const uint8_t* buffer, int32_t count) {
        const int32_t n = count < g_far->sendLimit ? count : g_far->sendLimit;
        std::vector<uint8_t> plain(buffer, buffer + n);
        Crypto_StreamApply(static_cast<uint32_t>(n), &g_far->fromClient, plain.data(), plain.data());
        g_far->sent.insert(g_far->sent.end(), plain.begin(), plain.end());
        g_far->sendLimit -= n;
        return n;
    };
    t.close = [](void*) { ++g_far->closes; };
    t.release = [](void*) { ++g_far->releases; };
    return t;
}

int32_t g_disconnects = 0;
std::vector<std::vector<uint8_t>> g_received;

class OnlineSession : public testing::Test {
protected:
    void SetUp() override
    {
        g_far = &far;
        g_disconnects = 0;
        g_received.clear();
        const ONLINE_TRANSPORT t = Transport();
        OnlineClient_SetTransport(&t);
        OnlineClient_SetPassPhrase(kPhrase);
        OnlineClient_Configure(6007, 0x7F000001u);
        OnlineAccount_Start();
        OnlineClient_SetDisconnectCallback([](int32_t, void*) { ++g_disconnects; });
        OnlineClient_RegisterService(22, [](const ONLINE_MESSAGE* m) { g_received.emplace_back(m->payload, m->payload + m->payloadLength); });
    }
    void TearDown() override
    {
        OnlineClient_SetTransport(nullptr);
        OnlineAccount_Stop();
        OnlineAccount_Clear();
        g_far = nullptr;
    }

    void Step(float seconds = 0.016f)
    {
        if (holdClock) Advance(seconds);
        OnlineClient_UpdateSession();
    }

    // Connected, seeded and signed in.
    void SignIn(uint32_t flags = 0)
    {
        ASSERT_EQ(OnlineClient_Connect(nullptr), 1);
        far.status = 2;
        Step();
        ASSERT_EQ(OnlineClient_GetSessionState(), ONLINE_SESSION_AWAITING_SEED);
        far.GiveSeed({0x5EED0001u, 0x11111111u, 0x22222222u, 9}, 4);
        Step();
        ASSERT_EQ(OnlineClient_GetSessionState(), ONLINE_SESSION_LOGGING_IN);
        Step();
        const auto sent = far.Messages();
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_EQ(sent[0].service, ONLINE_ACCOUNT_SERVICE) << "the channel up starts the login";
        ASSERT_EQ(sent[0].sequence, 2) << "the first message after configure";
        ASSERT_EQ(sent[0].payload[0] | sent[0].payload[3] << 24, 0x20000028) << "the login's first word";
        far.Give(FAR_END::Message(ONLINE_ACCOUNT_SERVICE, ONLINE_ACCOUNT_LOGIN, LoginReply(0, flags)));
        Step();
        ASSERT_EQ(OnlineClient_GetSessionState(), ONLINE_SESSION_SIGNED_IN);
        far.sent.clear();
    }

    // A login reply: code, user id 5:7, name, flags, second name, 2008-02-28 12:00, status, value, text.
    static std::vector<uint8_t> LoginReply(uint32_t code, uint32_t flags = 0)
    {
        uint8_t buffer[256];
        ONLINE_MSG_WRITER w = OnlineMsg_Writer(buffer, sizeof buffer);
        const ONLINE_DATE date = {2008, 2, 28};
        const ONLINE_TIME time = {12, 0, 0, 0};
        OnlineMsg_WriteU32(&w, code);
        OnlineMsg_WriteU64(&w, 0x0000000500000007ull);
        OnlineMsg_WriteWideString(&w, u"Player");
        OnlineMsg_WriteU32(&w, flags);
        OnlineMsg_WriteWideString(&w, u"Second");
        OnlineMsg_WriteDateTime(&w, &date, &time);
        OnlineMsg_WriteU32(&w, 3);
        OnlineMsg_WriteU32(&w, 0);
        OnlineMsg_WriteWideString(&w, u"");
        return std::vector<uint8_t>(static_cast<const uint8_t*>(buffer), static_cast<const uint8_t*>(w.at));
    }

    FAR_END far;
    // The client's checks hold the millisecond counter and move it by hand; checks of other
    // folders let it run.
    bool holdClock = true;
};

}  // namespace
