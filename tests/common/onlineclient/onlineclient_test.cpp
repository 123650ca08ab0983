#include "common/code/onlineclient/onlineclient.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <vector>

#include "common/code/onlineclient/clientcrypto.h"
#include "host/os/os.h"

namespace {

// The session steps on the millisecond counter, which the checks move by hand.
uint32_t g_now = 1000;
const bool kClockHeld = (Os_TestForceNoTickCounter(1), Os_TestSetMillisecondCounter(1, g_now), true);

void Advance(float seconds)
{
    g_now += static_cast<uint32_t>(seconds * 1000.0f);
    Os_TestSetMillisecondCounter(1, g_now);
}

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

int32_t g_logins = 0, g_disconnects = 0;
std::vector<std::vector<uint8_t>> g_received;

class OnlineSession : public testing::Test {
protected:
    void SetUp() override
    {
        (void)kClockHeld;
        g_far = &far;
        g_logins = g_disconnects = 0;
        g_received.clear();
        const ONLINE_TRANSPORT t = Transport();
        OnlineClient_SetTransport(&t);
        ONLINE_ACCOUNT_HOOKS hooks = {};
        hooks.startLogin = [](ONLINE_CALLBACK) { ++g_logins; };
        hooks.userId = [] { return static_cast<ONLINE_ID>(0x0000000500000007ull); };
        OnlineClient_SetAccountHooks(&hooks);
        OnlineClient_SetPassPhrase(kPhrase);
        OnlineClient_Configure(6007, 0x7F000001u);
        OnlineClient_SetDisconnectCallback([](int32_t, void*) { ++g_disconnects; });
        OnlineClient_RegisterService(21, [](const ONLINE_MESSAGE* m) { g_received.emplace_back(m->payload, m->payload + m->payloadLength); });
    }
    void TearDown() override
    {
        OnlineClient_SetTransport(nullptr);
        OnlineClient_SetAccountHooks(nullptr);
        g_far = nullptr;
    }

    void Step(float seconds = 0.016f)
    {
        Advance(seconds);
        OnlineClient_UpdateSession();
    }

    // Connected, seeded and signed in.
    void SignIn()
    {
        ASSERT_EQ(OnlineClient_Connect(nullptr), 1);
        far.status = 2;
        Step();
        ASSERT_EQ(OnlineClient_GetSessionState(), ONLINE_SESSION_AWAITING_SEED);
        far.GiveSeed({0x5EED0001u, 0x11111111u, 0x22222222u, 9}, 4);
        Step();
        ASSERT_EQ(OnlineClient_GetSessionState(), ONLINE_SESSION_LOGGING_IN);
        const ONLINE_DATE date = {2008, 2, 28};
        const ONLINE_TIME time = {12, 0, 0, 0};
        OnlineClient_LoginResult(1, &date, &time);
        ASSERT_EQ(OnlineClient_GetSessionState(), ONLINE_SESSION_SIGNED_IN);
    }

    FAR_END far;
};

TEST_F(OnlineSession, TheSeedOpensTheSecureChannelAndMessagesTravelBothWays)
{
    SignIn();
    EXPECT_EQ(g_logins, 1) << "the channel up starts the login";
    EXPECT_TRUE(far.incoming.empty()) << "the 4 bytes past the 16-byte seed are taken and dropped";
    OnlineClient_Send(21, 3, 0, 0, "\x01\x02", 2);
    OnlineClient_Send(21, 4, 0, 1, nullptr, 0);
    Step();
    const auto sent = far.Messages();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].sequence, 2) << "the first message after configure";
    EXPECT_EQ(sent[1].sequence, 4);
    EXPECT_EQ(sent[0].checksum, 0xFF ^ 1 ^ 2);
    EXPECT_EQ(sent[1].checksum, 0xFF) << "an empty payload";
    EXPECT_EQ(far.sent[4] | far.sent[5] << 8, 6007) << "the client id in the header";

    // Two messages in one piece: both in one step. One in two pieces: when it is whole.
    std::vector<uint8_t> two = FAR_END::Message(21, 1, {7});
    const std::vector<uint8_t> second = FAR_END::Message(21, 2, {8, 9});
    two.insert(two.end(), second.begin(), second.end());
    far.Give(two);
    Step();
    ASSERT_EQ(g_received.size(), 2u);
    EXPECT_EQ(g_received[1], (std::vector<uint8_t>{8, 9}));
    const std::vector<uint8_t> split = FAR_END::Message(21, 5, {1, 2, 3, 4, 5});
    far.Give(std::vector<uint8_t>(split.begin(), split.begin() + 7));
    Step();
    EXPECT_EQ(g_received.size(), 2u);
    far.Give(std::vector<uint8_t>(split.begin() + 7, split.end()));
    Step();
    ASSERT_EQ(g_received.size(), 3u);
    EXPECT_EQ(g_received[2], (std::vector<uint8_t>{1, 2, 3, 4, 5}));
}

TEST_F(OnlineSession, SequenceNumbersRunInStepsOfTwoAndChecksumsFoldThePayload)
{
    SignIn();
    uint8_t last = 0;
    for (int32_t n = 1; n <= 128; ++n) {
        OnlineClient_Send(21, 1, 0, 0, nullptr, 0);
        if (n == 127) {
            EXPECT_EQ(OnlineClient_GetLastSequence(), 254);
        }
        last = OnlineClient_GetLastSequence();
    }
    EXPECT_EQ(last, 2) << "the 128th message";
    const uint8_t ff = 0xFF;
    EXPECT_EQ(OnlineClient_Checksum(nullptr, &ff, 1), 0x00);
    EXPECT_EQ(OnlineClient_Checksum(nullptr, nullptr, 0), 0xFF);
}

TEST_F(OnlineSession, TheSendRingRefusesWhatFillsItAndCarriesAMessageOverItsEnd)
{
    SignIn();
    far.sendLimit = 0;  // nothing leaves yet
    std::vector<uint8_t> big(ONLINE_BUFFER_SIZE - 12 - 100, 0x5A);
    ASSERT_GT(OnlineClient_Send(21, 1, 0, 0, big.data(), static_cast<uint32_t>(big.size())), 0);
    // 100 bytes left: a message of exactly that is refused, one byte shorter is queued.
    std::vector<uint8_t> rest(100 - 12, 1);
    EXPECT_EQ(OnlineClient_Send(21, 2, 0, 0, rest.data(), static_cast<uint32_t>(rest.size())), 0);
    rest.pop_back();
    EXPECT_GT(OnlineClient_Send(21, 2, 0, 0, rest.data(), static_cast<uint32_t>(rest.size())), 0);
    EXPECT_EQ(OnlineClient_Send(21, 3, 0, 0, nullptr, 0), 0) << "one byte left holds no header";
    far.sendLimit = 1 << 30;
    Step();
    // The ring is empty again; a message now straddles its end and arrives whole, in order.
    far.sendLimit = 0;
    std::vector<uint8_t> head(ONLINE_BUFFER_SIZE - 12 - 30, 0x33);
    ASSERT_GT(OnlineClient_Send(21, 4, 0, 0, head.data(), static_cast<uint32_t>(head.size())), 0);
    far.sendLimit = 1 << 30;
    Step();
    std::vector<uint8_t> straddling(80);
    for (size_t i = 0; i < straddling.size(); ++i) straddling[i] = static_cast<uint8_t>(i);
    ASSERT_GT(OnlineClient_Send(21, 5, 0, 0, straddling.data(), 80), 0);
    Step();
    const auto sent = far.Messages();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[1].payload, rest);
    EXPECT_EQ(sent[3].payload, straddling);
}

TEST_F(OnlineSession, HostileMessagesAreDroppedOrEndTheSession)
{
    SignIn();
    far.Give(FAR_END::Message(21, 1, {1, 2}, 0x40));  // a checksum that does not match
    far.Give(FAR_END::Message(28, 1, {}));           // no such service
    far.Give(FAR_END::Message(21, 1, {3}));
    Step();
    EXPECT_EQ(g_received, (std::vector<std::vector<uint8_t>>{{3}}));
    EXPECT_EQ(OnlineClient_GetReceiveCounts().badChecksum, 1u);
    EXPECT_EQ(OnlineClient_GetReceiveCounts().unknownService, 1u);
    // A length field below the header can never be taken apart: the session ends.
    far.Give(FAR_END::Message(21, 1, {}, 0, 11));
    Step();
    EXPECT_EQ(OnlineClient_GetSessionState(), ONLINE_SESSION_ENDING);
    EXPECT_EQ(OnlineClient_GetReceiveCounts().badLength, 1u);
    far.status = 0;
    for (int32_t i = 0; i < 3; ++i) Step();
    EXPECT_EQ(OnlineClient_GetSessionState(), ONLINE_SESSION_IDLE);
    EXPECT_EQ(g_disconnects, 1);
}

TEST_F(OnlineSession, AnUnansweredConnectionEndsAfterFifteenSecondsThroughTheClosingStates)
{
    ASSERT_EQ(OnlineClient_Connect(nullptr), 1);
    for (int32_t i = 0; i < 14; ++i) Step(1.0f);
    EXPECT_EQ(OnlineClient_GetSessionState(), ONLINE_SESSION_CONNECTING);
    Step(1.5f);  // the time-out ends it, and the ending runs in the same step
    EXPECT_EQ(OnlineClient_GetSessionState(), ONLINE_SESSION_CLOSING);
    Step();
    EXPECT_EQ(OnlineClient_GetSessionState(), ONLINE_SESSION_AWAITING_CLOSE) << "still connecting: closed first";
    EXPECT_EQ(far.closes, 1);
    far.status = 0;
    Step();
    Step();
    EXPECT_EQ(OnlineClient_GetSessionState(), ONLINE_SESSION_IDLE);
    EXPECT_EQ(far.releases, 1);
    EXPECT_EQ(g_disconnects, 1);
}

TEST_F(OnlineSession, ASilentServiceGetsAKeepAliveAndThenLosesTheSession)
{
    SignIn();
    for (int32_t i = 0; i < 14; ++i) Step(1.0f);
    EXPECT_TRUE(far.Messages().empty());
    Step(1.5f);  // queued at the step's end, sent by the next
    Step();
    const auto sent = far.Messages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].service, ONLINE_SERVICE_KEEP_ALIVE);
    EXPECT_EQ(sent[0].type, ONLINE_KEEP_ALIVE_PING);
    // An answer (any traffic) keeps it; silence for 15 s more ends it.
    far.Give(FAR_END::Message(ONLINE_SERVICE_KEEP_ALIVE, ONLINE_KEEP_ALIVE_PING, {}));
    Step();
    for (int32_t i = 0; i < 14; ++i) Step(1.0f);
    EXPECT_EQ(OnlineClient_GetSessionState(), ONLINE_SESSION_SIGNED_IN);
    Step(1.5f);  // the second keep-alive
    for (int32_t i = 0; i < 16; ++i) Step(1.0f);
    EXPECT_EQ(OnlineClient_GetSessionState(), ONLINE_SESSION_CLOSING);
    EXPECT_GT(OnlineClock_GetSecondsOnline(), 40u);
}

TEST_F(OnlineSession, AStatusChangeIsReportedEveryThreeSeconds)
{
    SignIn();
    OnlineClient_SetStatusFlags(0x6, 1);
    OnlineClient_SetStatusFlags(0x2, 0);
    EXPECT_EQ(OnlineClient_GetStatusFlags(), 0x4u);
    OnlineClient_SetStatusData(3, "abc");
    Step(3.1f);
    Step(3.1f);  // nothing new: nothing more sent
    const auto sent = far.Messages();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].type, ONLINE_KEEP_ALIVE_STATUS_FLAGS);
    EXPECT_EQ(sent[0].payload, (std::vector<uint8_t>{4, 0, 0, 0}));
    EXPECT_EQ(sent[1].type, ONLINE_KEEP_ALIVE_STATUS_DATA);
    EXPECT_EQ(sent[1].payload, (std::vector<uint8_t>{3, 0, 'a', 'b', 'c'}));
}

TEST_F(OnlineSession, ADisconnectRequestEndsASignedInSessionAndAnswersAtOnceOtherwise)
{
    ASSERT_EQ(OnlineClient_Connect(nullptr), 1);
    far.status = 2;
    Step();
    far.GiveSeed({1, 2, 3, 4});
    Step();
    ASSERT_EQ(OnlineClient_GetSessionState(), ONLINE_SESSION_LOGGING_IN);
    EXPECT_EQ(OnlineClient_RequestDisconnect(), 0);
    EXPECT_EQ(g_disconnects, 1) << "called at once";
    EXPECT_EQ(OnlineClient_GetSessionState(), ONLINE_SESSION_LOGGING_IN) << "the state is left as it is";
    OnlineClient_LoginResult(1, nullptr, nullptr);
    EXPECT_EQ(OnlineClient_RequestDisconnect(), 1);
    EXPECT_EQ(OnlineClient_GetSessionState(), ONLINE_SESSION_ENDING);
    // The transaction ids carry the user's id and the counter.
    const uint64_t a = OnlineClient_MakeTransactionId(), b = OnlineClient_MakeTransactionId();
    EXPECT_EQ(static_cast<uint32_t>(a), 7u);
    EXPECT_EQ((b >> 32) - (a >> 32) <= 1, true);
}

TEST(OnlineClock, TheSecondsRollTheDayMonthAndYear)
{
    const struct {
        ONLINE_DATE from;
        ONLINE_DATE to;
    } cases[] = {
        {{2008, 2, 28}, {2008, 2, 29}},  // a leap year
        {{2009, 2, 28}, {2009, 3, 1}},
        {{2000, 2, 29}, {2000, 3, 1}},
        {{1900, 2, 28}, {1900, 3, 1}},  // divisible by 100, not by 400
        {{2008, 4, 30}, {2008, 5, 1}},
        {{2008, 12, 31}, {2009, 1, 1}},
    };
    for (const auto& c : cases) {
        ONLINE_DATE date = c.from;
        ONLINE_TIME time = {23, 59, 59, 0};
        OnlineClock_AddSecond(&date, &time);
        EXPECT_EQ(date.year, c.to.year);
        EXPECT_EQ(date.month, c.to.month) << c.from.year << "-" << int(c.from.month) << "-" << int(c.from.day);
        EXPECT_EQ(date.day, c.to.day);
        EXPECT_EQ(time.hour + time.minute + time.second, 0);
    }
    TIME_MS at;
    const ONLINE_DATE date = {2008, 2, 29};
    const ONLINE_TIME time = {13, 14, 15, 0};
    OnlineClock_ToTime(&at, &date, &time);
    ONLINE_DATE back;
    ONLINE_TIME backTime;
    OnlineClock_FromTime(&back, &backTime, at);
    EXPECT_EQ(back.day, 29);
    EXPECT_EQ(backTime.minute, 14);
    ONLINE_DATE none = {0, 1, 1};
    ONLINE_TIME noon = {12, 0, 0, 0};
    OnlineClock_ToLocal(&none, &noon);
    EXPECT_EQ(noon.hour, 12) << "a pair whose year is 0 is left as it is";
}

}  // namespace
