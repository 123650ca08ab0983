/*
 * Drives the online client step by step against a scripted far end on a held clock, and checks the
 * calendar arithmetic on its own. Tests that need a session sign in, hand bytes to the far end,
 * run a step, and then look at the messages sent, the payloads received or the client's state.
 * Bytes given or queued travel only when the client is stepped or updated, so the order of these
 * calls matters. The far end's status is moved by hand: 2 lets a connection open and 0 lets a
 * closing session become idle. Callbacks without captures leave their results in globals or
 * statics, which have to be reset before each use.
 */
#include "common/code/onlineclient/onlineclient.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <vector>

#include "common/code/onlineclient/clientcrypto.h"
#include "common/code/onlineclient/onlineaccount.h"
#include "common/code/onlineclient/onlineservices.h"
#include "host/net/sockets.h"
#include "host/os/os.h"
#include "tests/common/onlineclient/test_clock.h"

#include "tests/common/onlineclient/session_fixture.h"

namespace {

// The client's checks run on the held clock from the binary's start.
[[maybe_unused]] const bool kClockHeld = (TestClock_Now(), true);

TEST_F(OnlineSession, TheSeedOpensTheSecureChannelAndMessagesTravelBothWays)
{
    SignIn();
    EXPECT_EQ(std::u16string(OnlineAccount_GetUserName()), u"Player");
    EXPECT_TRUE(far.incoming.empty()) << "the 4 bytes past the 16-byte seed are taken and dropped";
    OnlineClient_Send(22, 3, 0, 0, "\x01\x02", 2);
    OnlineClient_Send(22, 4, 0, 1, nullptr, 0);
    Step();
    const auto sent = far.Messages();
    ASSERT_EQ(sent.size(), 2u);
    // The login took sequence number 2, so the next two messages carry 4 and 6.
    EXPECT_EQ(sent[0].sequence, 4);
    EXPECT_EQ(sent[1].sequence, 6);
    // The checksum starts at 0xFF and folds in each payload byte by exclusive or: 0xFF with 1 and
    // 2 gives 0xFC. With no payload the starting value is left.
    EXPECT_EQ(sent[0].checksum, 0xFF ^ 1 ^ 2);
    EXPECT_EQ(sent[1].checksum, 0xFF) << "an empty payload";
    // The id is stored low byte first: 6007 is 0x1777, so byte 4 is 0x77 and byte 5 is 0x17.
    EXPECT_EQ(far.sent[4] | far.sent[5] << 8, 6007) << "the client id in the header";

    // Two messages in one piece: both in one step. One in two pieces: when it is whole.
    std::vector<uint8_t> two = FAR_END::Message(22, 1, {7});
    const std::vector<uint8_t> second = FAR_END::Message(22, 2, {8, 9});
    two.insert(two.end(), second.begin(), second.end());
    far.Give(two);
    Step();
    ASSERT_EQ(g_received.size(), 2u);
    EXPECT_EQ(g_received[1], (std::vector<uint8_t>{8, 9}));
    const std::vector<uint8_t> split = FAR_END::Message(22, 5, {1, 2, 3, 4, 5});
    // The message is 17 bytes long, a 12-byte header and 5 of payload. Its first 7 bytes end
    // inside the header, so not even the header is complete and the client has to keep them for a
    // later step.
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
    // Message n carries 2n as long as that fits a byte, so the 127th has 254. The 128th would come
    // to 256, which is 0 in a byte, but it is expected to carry 2: the numbering skips 0 when it
    // wraps.
    for (int32_t n = 2; n <= 128; ++n) {  // the login was the first
        OnlineClient_Send(22, 1, 0, 0, nullptr, 0);
        if (n == 127) {
            EXPECT_EQ(OnlineClient_GetLastSequence(), 254);
        }
        last = OnlineClient_GetLastSequence();
    }
    EXPECT_EQ(last, 2) << "the 128th message";
    const uint8_t ff = 0xFF;
    // One byte of 0xFF cancels the starting value of 0xFF, so 0 is a valid checksum and no sign of
    // an empty payload.
    EXPECT_EQ(OnlineClient_Checksum(nullptr, &ff, 1), 0x00);
    EXPECT_EQ(OnlineClient_Checksum(nullptr, nullptr, 0), 0xFF);
}

TEST_F(OnlineSession, TheSendRingRefusesWhatFillsItAndCarriesAMessageOverItsEnd)
{
    SignIn();
    far.sendLimit = 0;  // nothing leaves yet
    // With its 12-byte header this message takes all of the ring but 100 bytes.
    std::vector<uint8_t> big(ONLINE_BUFFER_SIZE - 12 - 100, 0x5A);
    ASSERT_GT(OnlineClient_Send(22, 1, 0, 0, big.data(), static_cast<uint32_t>(big.size())), 0);
    // 100 bytes left: a message of exactly that is refused, one byte shorter is queued.
    std::vector<uint8_t> rest(100 - 12, 1);
    // 88 bytes of payload and the header make exactly 100, which would fill the ring, and a
    // message has to leave at least one byte unused. With 87 the total is 99 and it fits.
    EXPECT_EQ(OnlineClient_Send(22, 2, 0, 0, rest.data(), static_cast<uint32_t>(rest.size())), 0);
    rest.pop_back();
    EXPECT_GT(OnlineClient_Send(22, 2, 0, 0, rest.data(), static_cast<uint32_t>(rest.size())), 0);
    EXPECT_EQ(OnlineClient_Send(22, 3, 0, 0, nullptr, 0), 0) << "one byte left holds no header";
    // The limit is now far above the size of the ring, so one step can empty it.
    far.sendLimit = 1 << 30;
    Step();
    // The ring is empty again; a message now straddles its end and arrives whole, in order.
    far.sendLimit = 0;
    std::vector<uint8_t> head(ONLINE_BUFFER_SIZE - 12 - 30, 0x33);
    ASSERT_GT(OnlineClient_Send(22, 4, 0, 0, head.data(), static_cast<uint32_t>(head.size())), 0);
    far.sendLimit = 1 << 30;
    Step();
    std::vector<uint8_t> straddling(80);
    // The bytes count from 0 to 79, so a piece that is swapped, lost or repeated shows up, which a
    // single repeated value would hide.
    for (size_t i = 0; i < straddling.size(); ++i) straddling[i] = static_cast<uint8_t>(i);
    ASSERT_GT(OnlineClient_Send(22, 5, 0, 0, straddling.data(), 80), 0);
    Step();
    const auto sent = far.Messages();
    // Four messages were accepted and two refused. The refused ones left nothing behind in the
    // stream, not even part of a header.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[1].payload, rest);
    EXPECT_EQ(sent[3].payload, straddling);
}

TEST_F(OnlineSession, HostileMessagesAreDroppedOrEndTheSession)
{
    SignIn();
    far.Give(FAR_END::Message(22, 1, {1, 2}, 0x40));  // a checksum that does not match
    far.Give(FAR_END::Message(28, 1, {}));           // no such service
    // A good message follows the two bad ones. It arrives only if each bad message is dropped by
    // its whole length and the session goes on.
    far.Give(FAR_END::Message(22, 1, {3}));
    Step();
    EXPECT_EQ(g_received, (std::vector<std::vector<uint8_t>>{{3}}));
    EXPECT_EQ(OnlineClient_GetReceiveCounts().badChecksum, 1u);
    EXPECT_EQ(OnlineClient_GetReceiveCounts().unknownService, 1u);
    // A length field below the header can never be taken apart: the session ends.
    far.Give(FAR_END::Message(22, 1, {}, 0, 11));
    // The length given was 11, one below the 12 bytes of the header.
    Step();
    EXPECT_EQ(OnlineClient_GetSessionState(), ONLINE_SESSION_ENDING);
    EXPECT_EQ(OnlineClient_GetReceiveCounts().badLength, 1u);
    // The far end reports itself closed, which lets the next steps take the session to idle. The
    // disconnect callback is expected exactly once on the way.
    far.status = 0;
    for (int32_t i = 0; i < 3; ++i) Step();
    EXPECT_EQ(OnlineClient_GetSessionState(), ONLINE_SESSION_IDLE);
    EXPECT_EQ(g_disconnects, 1);
}

TEST_F(OnlineSession, AnUnansweredConnectionEndsAfterFifteenSecondsThroughTheClosingStates)
{
    ASSERT_EQ(OnlineClient_Connect(nullptr), 1);
    // Fourteen seconds stay under the limit of fifteen. The step of 1.5 seconds below brings the
    // total to 15.5 and crosses it.
    for (int32_t i = 0; i < 14; ++i) Step(1.0f);
    EXPECT_EQ(OnlineClient_GetSessionState(), ONLINE_SESSION_CONNECTING);
    Step(1.5f);  // the time-out ends it, and the ending runs in the same step
    EXPECT_EQ(OnlineClient_GetSessionState(), ONLINE_SESSION_CLOSING);
    Step();
    EXPECT_EQ(OnlineClient_GetSessionState(), ONLINE_SESSION_AWAITING_CLOSE) << "still connecting: closed first";
    EXPECT_EQ(far.closes, 1);
    // The session waits for the far end to report closed, and the connection is expected to be
    // released once, after that and not together with the close.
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
    // After 14 seconds of silence nothing may have been sent yet. The keep-alive is due only once
    // 15 have passed.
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
    // Taking in the answer starts the silence again from 0, so another 14 seconds leave the
    // session signed in.
    Step();
    for (int32_t i = 0; i < 14; ++i) Step(1.0f);
    EXPECT_EQ(OnlineClient_GetSessionState(), ONLINE_SESSION_SIGNED_IN);
    Step(1.5f);  // the second keep-alive
    // The second keep-alive gets no answer, and 16 steps of a second pass the 15-second limit.
    for (int32_t i = 0; i < 16; ++i) Step(1.0f);
    EXPECT_EQ(OnlineClient_GetSessionState(), ONLINE_SESSION_CLOSING);
    // The steps add up to 14 + 1.5 + 14 + 1.5 + 16 = 47 seconds, well over the 40 asked for.
    EXPECT_GT(OnlineClock_GetSecondsOnline(), 40u);
}

TEST_F(OnlineSession, AStatusChangeIsReportedEveryThreeSeconds)
{
    SignIn();
    OnlineClient_SetStatusFlags(0x6, 1);
    // The last argument chooses between setting and clearing: 0x6 is set and 0x2 cleared again,
    // which leaves 0x4.
    OnlineClient_SetStatusFlags(0x2, 0);
    EXPECT_EQ(OnlineClient_GetStatusFlags(), 0x4u);
    OnlineClient_SetStatusData(3, "abc");
    // Each step is just over the three-second interval, so both give a changed status the chance
    // to be reported. Only the first has something new.
    Step(3.1f);
    Step(3.1f);  // nothing new: nothing more sent
    const auto sent = far.Messages();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].type, ONLINE_KEEP_ALIVE_STATUS_FLAGS);
    EXPECT_EQ(sent[0].payload, (std::vector<uint8_t>{4, 0, 0, 0}));
    EXPECT_EQ(sent[1].type, ONLINE_KEEP_ALIVE_STATUS_DATA);
    // The length 3 goes in front as two bytes, low byte first, and the text follows without a
    // closing zero.
    EXPECT_EQ(sent[1].payload, (std::vector<uint8_t>{3, 0, 'a', 'b', 'c'}));
}

TEST_F(OnlineSession, ADisconnectRequestEndsASignedInSessionAndAnswersAtOnceOtherwise)
{
    // The sign-in is done by hand here, because the test has to stop between the seed and the
    // login reply. In that state a request is answered with 0 and ends nothing.
    ASSERT_EQ(OnlineClient_Connect(nullptr), 1);
    far.status = 2;
    Step();
    far.GiveSeed({1, 2, 3, 4});
    Step();
    ASSERT_EQ(OnlineClient_GetSessionState(), ONLINE_SESSION_LOGGING_IN);
    EXPECT_EQ(OnlineClient_RequestDisconnect(), 0);
    EXPECT_EQ(g_disconnects, 1) << "called at once";
    EXPECT_EQ(OnlineClient_GetSessionState(), ONLINE_SESSION_LOGGING_IN) << "the state is left as it is";
    far.Give(FAR_END::Message(ONLINE_ACCOUNT_SERVICE, ONLINE_ACCOUNT_LOGIN, LoginReply(1)));
    Step();
    ASSERT_EQ(OnlineClient_GetSessionState(), ONLINE_SESSION_SIGNED_IN) << "code 1 signs in too";
    EXPECT_EQ(OnlineClient_RequestDisconnect(), 1);
    EXPECT_EQ(OnlineClient_GetSessionState(), ONLINE_SESSION_ENDING);
    // The transaction ids carry the user's id: its low word, and its high word folded into the counter's.
    const uint64_t a = OnlineClient_MakeTransactionId(), b = OnlineClient_MakeTransactionId();
    EXPECT_EQ(static_cast<uint32_t>(a), 7u);
    EXPECT_EQ(static_cast<uint32_t>(b), 7u);
    // Only the bits of 5 are compared, since the counter may set others in the same word. Two ids
    // in a row show that they stay set while the counter moves on.
    EXPECT_EQ((a >> 32) & 5u, 5u);
    EXPECT_EQ((b >> 32) & 5u, 5u);
}

TEST_F(OnlineSession, TheAccountsFlagsGrantOrRefuseFeatures)
{
    // The second and third rows differ only in the number kept from bit 24 up: with bit 9 set, 4
    // refuses feature 254 and 6 allows it. Bit 7 refuses it even with 6. Bit 8 refuses 251 and 252
    // but not 254, and feature 17 is allowed with bits 7, 8 and 9 all set.
    const struct {
        uint32_t flags;
        int32_t feature;
        int32_t allowed;
    } cases[] = {
        {0, 254, 1},
        {1u << 9 | 4u << 24, 254, 0},
        {1u << 9 | 6u << 24, 254, 1},
        {1u << 7 | 6u << 24, 254, 0},
        {1u << 8, 252, 0},
        {1u << 8, 251, 0},
        {1u << 8, 254, 1},
        {1u << 7 | 1u << 8 | 1u << 9, 17, 1},
    };
    for (const auto& c : cases) {
        // The flags come with the login, so each case needs a new session. The framework also
        // calls SetUp before the body and TearDown after it, so both have to bear being called
        // twice in a row.
        SetUp();
        SignIn(c.flags);
        // The 5 shows that the call writes 0 to its output whether the feature is allowed or
        // refused.
        int32_t out = 5;
        EXPECT_EQ(OnlineClient_IsFeatureAllowed(c.feature, &out), c.allowed) << std::hex << c.flags << " " << std::dec << c.feature;
        EXPECT_EQ(out, 0);
        TearDown();
    }
}

TEST_F(OnlineSession, TheIdListHoldsAHundredIdsAndTellsTheServiceOfEachChange)
{
    const ONLINE_ID first = 11;
    EXPECT_EQ(OnlineClient_IdListAdd(&first), 0) << "nobody signed in: nothing held";
    SignIn();  // the list works once someone is signed in
    for (ONLINE_ID id = 1; id <= ONLINE_ID_LIST_MAX; ++id) ASSERT_EQ(OnlineClient_IdListAdd(&id), 1);
    const ONLINE_ID extra = 500;
    EXPECT_EQ(OnlineClient_IdListAdd(&extra), 0) << "the 101st";
    Step();
    EXPECT_EQ(far.Messages().size(), ONLINE_ID_LIST_MAX) << "nothing sent for the refused one";
    const ONLINE_ID gone = 3;
    EXPECT_EQ(OnlineClient_IdListRemove(&gone), 1);
    EXPECT_FALSE(OnlineClient_IdListContains(&gone));
    const ONLINE_ID last = ONLINE_ID_LIST_MAX;
    // Removing an id fills its gap with the last one, here 100 in the place of 3, so the order of
    // the list is not kept and a position must not be remembered across a removal.
    EXPECT_TRUE(OnlineClient_IdListContains(&last)) << "the last id moved into its place";
    EXPECT_EQ(OnlineClient_IdListCount(), ONLINE_ID_LIST_MAX - 1);
    EXPECT_EQ(OnlineClient_IdListClear(), 1);
    EXPECT_FALSE(OnlineClient_IdListContains(&last));
    EXPECT_EQ(OnlineClient_IdListAdd(&first), 0) << "cleared, the list is off";
    Step();
    const auto sent = far.Messages();
    // 100 additions, one removal and one clearing make 102 messages. The removal is therefore at
    // index 100, and the clearing comes last with no payload.
    ASSERT_EQ(sent.size(), ONLINE_ID_LIST_MAX + 2);
    EXPECT_EQ(sent[ONLINE_ID_LIST_MAX].type, 2);
    EXPECT_EQ(sent.back().type, 3);
    EXPECT_TRUE(sent.back().payload.empty());
}

// These are written by callbacks without captures. The 99 is a code no request is expected to
// give, so it marks a callback that never ran.
int32_t g_calls = 0, g_lastCode = 99;
uint32_t g_entries = 0;

TEST_F(OnlineSession, RequestsWaitForTheirRepliesOneCallbackAKind)
{
    g_calls = 0;
    g_lastCode = 99;
    const ONLINE_ID someone = 42;
    // Outside a session the callback runs inside the request itself, before the 0 is returned, so
    // a caller has to be ready for it at that point.
    EXPECT_EQ(OnlineAccount_RequestProfile(&someone, [](int32_t code, void*) {
                  ++g_calls;
                  g_lastCode = code;
              }),
              0);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(g_lastCode, -1) << "refused outside a signed-in session";
    SignIn();
    g_calls = 0;
    // Two of a kind before the reply: the second callback alone is called, once.
    OnlineAccount_RequestProfile(&someone, [](int32_t, void*) { g_calls += 100; });
    OnlineAccount_RequestProfile(&someone, [](int32_t code, void* data) {
        ++g_calls;
        g_lastCode = code;
        EXPECT_EQ(std::u16string(static_cast<ONLINE_PROFILE*>(data)->fields[6]), u"seven");
    });
    // The reply is an 8-byte id followed by seven texts of two-byte characters, low byte first,
    // each closed by a zero character. Only the seventh differs, so fields[6] is right only if the
    // six before it were taken apart correctly.
    std::vector<uint8_t> profile(8, 0);
    profile[0] = 42;
    for (int32_t i = 0; i < 7; ++i) {
        const char16_t* text = i == 6 ? u"seven" : u"x";
        for (const char16_t* t = text; *t != 0; ++t) {
            profile.push_back(static_cast<uint8_t>(*t));
            profile.push_back(0);
        }
        profile.push_back(0);
        profile.push_back(0);
    }
    far.Give(FAR_END::Message(ONLINE_ACCOUNT_SERVICE, ONLINE_ACCOUNT_PROFILE, profile));
    far.Give(FAR_END::Message(ONLINE_ACCOUNT_SERVICE, ONLINE_ACCOUNT_PROFILE, profile));  // no one waits now
    Step();
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(g_lastCode, 0);
    // A list of none calls once with (0, none); a list of two calls for each, then the end.
    g_entries = 0;
    // An end adds 1000 and an entry adds 1, so a single sum shows both: 1000 is an end alone, and
    // 1002 is two entries and one end.
    OnlineAccount_RequestUserDates(0, nullptr, [](int32_t, void* data) { g_entries += data == nullptr ? 1000 : 1; });
    far.Give(FAR_END::Message(ONLINE_ACCOUNT_SERVICE, ONLINE_ACCOUNT_USER_DATES, {0, 0, 0, 0}));
    Step();
    EXPECT_EQ(g_entries, 1000u);
    g_entries = 0;
    const ONLINE_ID two[2] = {1, 2};
    OnlineAccount_RequestUsers(2, two, [](int32_t, void* data) { g_entries += data == nullptr ? 1000 : 1; });
    // The first byte is the count. Each user is an 8-byte id, four more bytes and a text closed by
    // a zero character. The second user's text is empty, which still has to count as an entry.
    far.Give(FAR_END::Message(ONLINE_ACCOUNT_SERVICE, ONLINE_ACCOUNT_USERS,
                              {2, 1, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 'A', 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0}));
    Step();
    EXPECT_EQ(g_entries, 1002u);
    // The text check is pending until its reply, clean when the result word is 0.
    const char16_t* names[] = {u"Sam", u"Lee"};
    OnlineClient_CheckTexts(2, names);
    EXPECT_TRUE(OnlineClient_IsTextCheckPending());
    far.Give(FAR_END::Message(21, 1, {0, 0, 0, 0}));
    Step();
    EXPECT_FALSE(OnlineClient_IsTextCheckPending());
    EXPECT_TRUE(OnlineClient_IsTextCheckClean());
}

TEST_F(OnlineSession, VoiceTalkersNeedThePermissionAndKeepEightAtMost)
{
    SignIn(1u << 8);  // no communications
    EXPECT_EQ(VoiceChat_Start([](const void*, uint32_t, uint32_t) { return 1; }, 0), 0);
    EXPECT_EQ(VoiceChat_AddTalker(1, 0), 0);
    EXPECT_EQ(VoiceChat_GetTalkerCount(), 0u);
    // The flags are fixed at sign-in, so trying voice with the permission needs the fixture taken
    // down and set up again by hand.
    TearDown();
    SetUp();
    SignIn();
    static uint32_t sentBytes = 0;
    EXPECT_EQ(VoiceChat_Start([](const void*, uint32_t length, uint32_t) {
                  sentBytes = length;
                  return 1;
              }, 7),
              1);
    // The results are not looked at here; the count below shows that nine additions left eight
    // talkers.
    for (ONLINE_ID id = 1; id <= 9; ++id) VoiceChat_AddTalker(id, static_cast<uint32_t>(id));
    EXPECT_EQ(VoiceChat_GetTalkerCount(), VOICE_TALKERS_MAX) << "a ninth leaves the list as it was";
    uint8_t frame[VOICE_FRAME_BYTES] = {};
    EXPECT_EQ(VoiceChat_SendFrame(frame), 1);
    // The extra twelve bytes match the header of the voice message below: two bytes in front, the
    // 8-byte id and a two-byte length.
    EXPECT_EQ(sentBytes, 2u + 8u + 2u + VOICE_FRAME_BYTES);
    // A frame from talker 2 is taken; once he is muted it is not.
    std::vector<uint8_t> voice = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 3, 0, 1, 2, 3};
    VoiceChat_OnMessage(voice.data(), static_cast<uint32_t>(voice.size()));
    EXPECT_EQ(VoiceChat_GetFramesTaken(), 1u);
    // A muted talker stays in the list, but the same message no longer raises the count of frames
    // taken.
    VoiceChat_SetMuted(2, 1, 0);
    VoiceChat_OnMessage(voice.data(), static_cast<uint32_t>(voice.size()));
    EXPECT_EQ(VoiceChat_GetFramesTaken(), 1u);
    // This form starts with 1 instead of 0 and carries the id of talker 4 and a single byte, 1,
    // saying that he talks.
    const std::vector<uint8_t> talking = {1, 0, 4, 0, 0, 0, 0, 0, 0, 0, 1};
    VoiceChat_OnMessage(talking.data(), static_cast<uint32_t>(talking.size()));
    EXPECT_EQ(VoiceChat_IsRemoteTalking(), 1);
    EXPECT_EQ(VoiceChat_RemoveTalker(2), 1);
    // Talker 3 was at index 2. With talker 2 gone from index 1 he moves down to 1, so an index
    // found earlier does not survive a removal.
    EXPECT_EQ(VoiceChat_FindTalker(3), 1) << "later talkers move up";
    EXPECT_EQ(VoiceChat_Stop(), 1);
    EXPECT_EQ(VoiceChat_GetTalkerCount(), 0u);
}

TEST_F(OnlineSession, GuestPadsAreTheOtherControllersOnTheFirstFivePorts)
{
    // Ports 0, 2, 3 and 6 report a controller. His own pad 2 drops out of the guests, and so does
    // 6, because only ports 0 to 4 count.
    OnlineAccount_SetControllerQuery([](int32_t port) { return port == 0 || port == 2 || port == 3 || port == 6 ? 1 : 0; });
    EXPECT_EQ(OnlineAccount_CountGuestPads(), 0u) << "not signed in";
    SignIn();
    OnlineAccount_SetPad(2);
    EXPECT_EQ(OnlineAccount_CountGuestPads(), 2u) << "ports 0 and 3: not his own, not past the fifth";
    EXPECT_TRUE(OnlineAccount_IsGuestPad(0));
    EXPECT_FALSE(OnlineAccount_IsGuestPad(2));
    EXPECT_TRUE(OnlineAccount_IsPadUsable(2));
    EXPECT_FALSE(OnlineAccount_IsPadUsable(6));
    // The query is taken out again, so that these four pads are not reported to later tests.
    OnlineAccount_SetControllerQuery(nullptr);
}

TEST_F(OnlineSession, TheClientStopsItsModulesLogsOutAndGoesOff)
{
    uint16_t version = 0;
    ASSERT_EQ(Os_NetStartup(0x0202, &version), 0);
    OnlineService_SetAddress(0x7F000001u, 1001);
    OnlineService_ResolveAddress(u"service");
    EXPECT_EQ(OnlineService_GetAddress(), 0x7F000001u);
    OnlineClient_Init();
    EXPECT_EQ(OnlineClient_GetState(), ONLINE_CLIENT_RUNNING);
    SignIn();
    OnlineClient_Shutdown();
    EXPECT_EQ(OnlineClient_GetState(), ONLINE_CLIENT_STOPPING);
    OnlineClient_Update();
    EXPECT_EQ(OnlineClient_GetState(), ONLINE_CLIENT_DISCONNECTING);
    // The limit of six rounds turns a shutdown that hangs into a failure instead of an endless
    // loop.
    for (int32_t i = 0; i < 6 && OnlineClient_GetState() == ONLINE_CLIENT_DISCONNECTING; ++i) {
        Advance(0.016f);
        OnlineClient_Update();
        // The scripted far end does not close by itself. It is reported closed only once the
        // session is closing, which leaves the logout time to go out first.
        if (OnlineClient_GetSessionState() == ONLINE_SESSION_CLOSING) far.status = 0;
    }
    EXPECT_EQ(OnlineClient_GetState(), ONLINE_CLIENT_CLOSING);
    const auto sent = far.Messages();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().type, ONLINE_ACCOUNT_LOGOUT) << "the logout went out before the session closed";
    EXPECT_EQ(OnlineAccount_IsPresent(), 0u);
    OnlineService_SetAddress(0, 0);
    OnlineClient_Update();
    EXPECT_EQ(OnlineClient_GetState(), ONLINE_CLIENT_OFF);
    Os_NetCleanup();
}

TEST(OnlineClock, TheSecondsRollTheDayMonthAndYear)
{
    // Each date is taken one second past 23:59:59. The last row carries through all the fields at
    // once: 31 December 2008 becomes 1 January 2009.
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
        // The sum is compared with 0 to check in one go that hour, minute and second have all
        // rolled over.
        EXPECT_EQ(time.hour + time.minute + time.second, 0);
    }
    TIME_MS at;
    const ONLINE_DATE date = {2008, 2, 29};
    const ONLINE_TIME time = {13, 14, 15, 0};
    // A leap day goes to the single time value and back, so a wrong leap-year rule in either
    // direction would show in the day.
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
