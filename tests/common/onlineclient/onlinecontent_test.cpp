/*
 * Content transfers, messages, records and invitations are driven against a simulated far end. A
 * test makes a request, builds the service's reply byte by byte with FIELDS, and has the fixture
 * deliver it and step the client, so the outcome can be checked at once. Callbacks write to
 * globals or function-level statics, because plain callback pointers cannot capture. The replies
 * include ones that are too long, cut short or unasked for, and the refusal counters show what was
 * turned away. Except in the signed-out test, SignIn has to come before the requests.
 */
#include "common/code/onlineclient/onlinecontent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/code/onlineclient/onlinerecords.h"
#include "tests/common/onlineclient/session_fixture.h"

namespace {

// A reply's fields as the service writes them.
struct FIELDS {
    std::vector<uint8_t> bytes;
    // The value is taken as 32 bits and its first byte in memory is kept, which is the low byte on
    // a little-endian machine. The wider writers work the same way.
    FIELDS& U8(uint32_t v) { return Put(&v, 1); }
    FIELDS& U16(uint32_t v) { return Put(&v, 2); }
    FIELDS& U32(uint32_t v) { return Put(&v, 4); }
    FIELDS& U64(uint64_t v) { return Put(&v, 8); }
    FIELDS& Bytes(uint32_t n, uint8_t value)
    {
        bytes.insert(bytes.end(), n, value);
        return *this;
    }
    // The closing zero is added here, so a text of n characters takes 2 * (n + 1) bytes; "Owner"
    // takes 12.
    FIELDS& Wide(const std::u16string& text)
    {
        for (char16_t c : text) U16(c);
        return U16(0);
    }
    // Eight bytes in all: two for the year, then six single bytes, of which the last three are
    // zero.
    FIELDS& DateTime(uint16_t year, uint8_t month, uint8_t day, uint8_t hour)
    {
        return U16(year).U8(month).U8(day).U8(hour).U8(0).U8(0).U8(0);
    }
    FIELDS& Put(const void* v, uint32_t n)
    {
        const auto* p = static_cast<const uint8_t*>(v);
        bytes.insert(bytes.end(), p, p + n);
        return *this;
    }
};

// The two lists grow together, so the same index in both describes one call.
struct CALLS {
    std::vector<int32_t> codes;
    std::vector<bool> withData;
    void Clear()
    {
        codes.clear();
        withData.clear();
    }
};
CALLS g_calls;
// Only the presence of data is noted. Tests that need what it holds pass a lambda that calls this
// and then looks at the data itself.
void Record(int32_t code, void* data)
{
    g_calls.codes.push_back(code);
    g_calls.withData.push_back(data != nullptr);
}

class OnlineContentTest : public OnlineSession {
protected:
    void SetUp() override
    {
        // The session fixture is set up before the four services start, and TearDown runs the
        // other way round, stopping them and freeing the held download before the session goes.
        OnlineSession::SetUp();
        OnlineContent_Start();
        OnlineMessages_Start();
        OnlineRecords_Start();
        OnlineInvites_Start();
        g_calls.Clear();
    }
    void TearDown() override
    {
        OnlineContent_Stop();
        OnlineMessages_Stop();
        OnlineRecords_Stop();
        OnlineInvites_Stop();
        OnlineContent_FreeDownload();
        OnlineSession::TearDown();
    }
    // The step after handing over the message lets the client take it in, so a test can check
    // state or callbacks right after this returns.
    void Reply(uint8_t service, uint8_t type, const FIELDS& f)
    {
        far.Give(FAR_END::Message(service, type, f.bytes));
        Step();
    }
    // The announced length and the bytes sent always agree here; the test of a cut chunk builds
    // its reply by hand for that reason. The value tells which chunk a byte in the buffer came
    // from.
    void Chunk(uint32_t total, uint32_t offset, uint32_t length, uint8_t value = 0x5A)
    {
        Reply(ONLINE_CONTENT_SERVICE, ONLINE_CONTENT_DOWNLOAD, FIELDS().U32(total).U32(offset).U32(length).Bytes(length, value));
    }
    // The buffer is larger than the room the tests declare, so a write past that room lands in
    // 0xEE bytes where it can be seen.
    std::vector<uint8_t> buffer = std::vector<uint8_t>(4096, 0xEE);
};

TEST_F(OnlineContentTest, ADownloadReportsItsProgressAndEndsWhenEveryByteArrived)
{
    SignIn();
    // The first 2048 is the buffer's room and the second the expected total. They are equal here,
    // while the refusal cases below announce one byte more than fits.
    ASSERT_EQ(OnlineContent_Download(buffer.data(), 2048, 2048, ONLINE_CONTENT_KIND_OWNED, 77, nullptr, u"roster", 0), 1);
    Step();
    const auto sent = far.Messages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].service, ONLINE_CONTENT_SERVICE);
    EXPECT_EQ(sent[0].type, ONLINE_CONTENT_DOWNLOAD);
    // The 14 bytes are the name "roster", six characters and a closing zero at two bytes each.
    EXPECT_EQ(sent[0].payload.size(), 4u + 8 + 8 + 14 + 1) << "kind 0x10000 names the owner";
    EXPECT_EQ(OnlineContent_Progress(), 0.0f);
    Chunk(2048, 0, 512, 1);
    // 512 of 2048 bytes is a quarter.
    EXPECT_FLOAT_EQ(OnlineContent_Progress(), 0.25f);
    EXPECT_EQ(OnlineContent_IsComplete(), 0);
    Chunk(2048, 512, 1536, 2);
    EXPECT_EQ(OnlineContent_IsComplete(), 1);
    EXPECT_EQ(OnlineContent_GetStatus(), ONLINE_TRANSFER_IDLE);
    EXPECT_EQ(OnlineContent_GetReceived(), 2048u);
    EXPECT_EQ(buffer[511], 1);
    EXPECT_EQ(buffer[512], 2);
    EXPECT_EQ(buffer[2047], 2);
    EXPECT_EQ(buffer[2048], 0xEE) << "nothing past the download";
}

TEST_F(OnlineContentTest, ChunksPastTheBufferFailTheDownloadBeforeAnyByteIsCopied)
{
    // With room for 1000 bytes, 600 + 401 makes 1001 and 995 + 10 makes 1005. In the last case
    // 0xFFFFFFF0 + 0x20 wraps to 0x10 in 32 bits, which would look as if it fitted, so a check on
    // the bare sum is not enough.
    const struct {
        const char* what;
        uint32_t first, secondOffset, secondLength;
        uint32_t expected;  // the total when it failed
    } cases[] = {
        {"one byte more than the buffer holds", 600, 600, 401, 600},
        {"an offset past the buffer's end", 10, 5000, 10, 10},
        {"an offset that puts the bytes past the end", 10, 995, 10, 10},
        {"a length whose sum with the offset wraps", 10, 0xFFFFFFF0u, 0x20, 10},
    };
    SignIn();
    for (const auto& c : cases) {
        // The refill removes the previous case's bytes. The refused chunk is sent as 2s, so
        // finding a 2 in the buffer would mean part of it was copied.
        std::fill(buffer.begin(), buffer.end(), 0xEE);
        const uint32_t before = OnlineContent_GetRefusals().chunks;
        ASSERT_EQ(OnlineContent_Download(buffer.data(), 1000, 1001, 0, 5, nullptr, u"", 0), 1) << c.what;
        Chunk(1001, 0, c.first, 1);
        Chunk(1001, c.secondOffset, c.secondLength, 2);
        EXPECT_EQ(OnlineContent_GetStatus(), ONLINE_TRANSFER_FAILED) << c.what;
        // On failure the expected total shrinks to what had arrived: in the first case 600 of the
        // announced 1001.
        EXPECT_EQ(OnlineContent_GetExpected(), c.expected) << c.what;
        EXPECT_EQ(OnlineContent_GetReceived(), c.first) << c.what;
        EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 2), 0) << c.what << ": nothing of the refused chunk copied";
        EXPECT_EQ(OnlineContent_GetRefusals().chunks, before + 1) << c.what;
        // The service's closing chunk does not turn the failure into a finished download.
        Chunk(1001, c.first, 0);
        EXPECT_EQ(OnlineContent_GetStatus(), ONLINE_TRANSFER_FAILED) << c.what;
    }
}

TEST_F(OnlineContentTest, AnEmptyFirstChunkFailsWithNoProgressAndAnEmptyLaterOneEndsTheDownload)
{
    SignIn();
    OnlineContent_Download(buffer.data(), 1000, 500, 0, 5, nullptr, u"", 0);
    // An empty chunk means the end of the data, and an end before the first byte is a failure.
    // After 300 of 500 bytes, the same kind of chunk closes the download with a total of 300.
    Chunk(500, 0, 0);
    EXPECT_EQ(OnlineContent_GetStatus(), ONLINE_TRANSFER_FAILED);
    EXPECT_EQ(OnlineContent_Progress(), 0.0f);
    // A failed download does not block the next; this one starts without a reset.
    OnlineContent_Download(buffer.data(), 1000, 500, 0, 5, nullptr, u"", 0);
    Chunk(500, 0, 300);
    Chunk(500, 300, 0);
    EXPECT_EQ(OnlineContent_GetStatus(), ONLINE_TRANSFER_IDLE);
    EXPECT_EQ(OnlineContent_IsComplete(), 1) << "the total became what arrived";
    EXPECT_EQ(OnlineContent_GetExpected(), 300u);
}

TEST_F(OnlineContentTest, AChunkCutShortOrWithNoDownloadRunningIsRefused)
{
    SignIn();
    Chunk(100, 0, 10);
    // Absolute counts such as this need the refusal counters to be at zero when the test begins.
    EXPECT_EQ(OnlineContent_GetRefusals().chunks, 1u) << "no download running";
    OnlineContent_Download(buffer.data(), 1000, 100, 0, 5, nullptr, u"", 0);
    // Fifty bytes are announced and 49 follow. The chunk is refused whole, so the received count
    // stays 0 instead of becoming 49.
    Reply(ONLINE_CONTENT_SERVICE, ONLINE_CONTENT_DOWNLOAD, FIELDS().U32(100).U32(0).U32(50).Bytes(49, 3));
    EXPECT_EQ(OnlineContent_GetStatus(), ONLINE_TRANSFER_FAILED);
    EXPECT_EQ(OnlineContent_GetReceived(), 0u);
    EXPECT_EQ(OnlineContent_GetRefusals().chunks, 2u);
}

TEST_F(OnlineContentTest, TheHeldDownloadTakesTheReceivedBytesAndTheServiceClock)
{
    SignIn();
    ASSERT_EQ(OnlineContent_StartDownload(1000, 9, nullptr), 1);
    EXPECT_EQ(OnlineContent_HasDownload(), 1);
    // The chunk's own total of 640 finishes the download, although room for 1000 was asked for.
    Chunk(640, 0, 640, 7);
    EXPECT_EQ(OnlineContent_GetDownloadSize(), 640u) << "what arrived, not the room asked for";
    EXPECT_EQ(OnlineContent_GetDownload()[639], 7);
    EXPECT_NE(OnlineContent_GetDownloadStamp(), 0u);
    OnlineContent_FreeDownload();
    EXPECT_EQ(OnlineContent_HasDownload(), 0);
    EXPECT_EQ(OnlineContent_GetDownload(), nullptr);
    // This chunk arrives after the buffer is gone, so it has to be refused rather than written
    // through an old pointer.
    Chunk(640, 0, 10);
    EXPECT_EQ(OnlineContent_GetRefusals().chunks, 1u) << "a freed buffer takes no more chunks";
}

TEST_F(OnlineContentTest, AnUploadSendsItsChunksAndTheServiceAnswersEachToOneCallback)
{
    SignIn();
    ONLINE_UPLOAD_RECORD u = {};
    u.kind = 1;
    u.room = 0x80000;
    // The clamped index keeps the 200 writes inside the title and leaves an x in its last unit, so
    // the title has no closing zero and the sender has to cut it.
    for (uint32_t i = 0; i < 200; ++i) u.title[i < ONLINE_CONTENT_TITLE_UNITS ? i : ONLINE_CONTENT_TITLE_UNITS - 1] = u'x';
    u.total = 12;
    ASSERT_EQ(OnlineContent_UploadBegin(&u, "RIFF", 4, Record), 1);
    EXPECT_EQ(OnlineContent_GetStatus(), ONLINE_TRANSFER_UPLOADING);
    // The four bytes given at the start fill offsets 0 to 3, so these eight go in at offset 4 and
    // complete the total of 12.
    ASSERT_EQ(OnlineContent_UploadChunk(41, 4, "12345678", 8), 1);
    ASSERT_EQ(OnlineContent_UploadEnd(0, 0, Record), 1);
    Step();
    const auto sent = far.Messages();
    ASSERT_EQ(sent.size(), 3u);
    // The title goes out as 128 characters and a closing zero, 129 units of two bytes.
    EXPECT_EQ(sent[0].payload.size(), 8u + 12 + 2 * 129 + 2 + 12 + 4) << "the title cut at 128 characters";
    EXPECT_EQ(std::string(sent[0].payload.end() - 4, sent[0].payload.end()), "RIFF");
    EXPECT_EQ(sent[1].payload.size(), 12u + 8);
    // Numbers are sent low byte first, so the small handle and offset can be read from the first
    // byte of their fields.
    EXPECT_EQ(sent[1].payload[0], 41) << "the handle";
    EXPECT_EQ(sent[1].payload[4], 4) << "the chunk's offset";
    Reply(ONLINE_CONTENT_SERVICE, ONLINE_CONTENT_UPLOAD_BEGIN, FIELDS().U32(0).U32(41).U32(4));
    Reply(ONLINE_CONTENT_SERVICE, ONLINE_CONTENT_UPLOAD_CHUNK, FIELDS().U32(0).U32(41).U32(12));
    Reply(ONLINE_CONTENT_SERVICE, ONLINE_CONTENT_UPLOAD_END, FIELDS().U32(0).U64(900));
    // A chunk is sent without a callback of its own, so its answer goes to the one given at the
    // start. Begin, chunk and end therefore make three calls.
    EXPECT_EQ(g_calls.codes, (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(g_calls.withData, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(OnlineContent_GetStatus(), ONLINE_TRANSFER_IDLE);
    Reply(ONLINE_CONTENT_SERVICE, ONLINE_CONTENT_UPLOAD_CHUNK, FIELDS().U32(0).U32(41).U32(12));
    EXPECT_EQ(g_calls.codes.size(), 3u) << "the close cleared the upload's callback";
}

// Every request while not signed in: the callback as its kind says, and 0.
TEST_F(OnlineContentTest, RequestsWhileNotSignedInAnswerAtOnceAndReturnZero)
{
    const ONLINE_ID user = 5;
    const struct {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture and each builds its own
        // arguments, including the user id.
        int32_t (*request)();
        int32_t code;  // the callback's code, or 1 for no call
    } cases[] = {
        {"list", [] { ONLINE_CONTENT_QUERY q = {}; q.callback = Record; return OnlineContent_RequestList(&q); }, 6},
        {"categories", [] { return OnlineContent_RequestCategories(1, 2, 3, 4, Record); }, 6},
        {"batch", [] { return OnlineContent_RequestBatch(1, Record); }, 6},
        {"upload", [] { ONLINE_UPLOAD_RECORD u = {}; return OnlineContent_UploadBegin(&u, "x", 1, Record); }, -1},
        {"upload end", [] { return OnlineContent_UploadEnd(0, 0, Record); }, -1},
        {"result", [] { return OnlineContent_SendResult(3, Record); }, -1},
        {"mark", [] { return OnlineContent_Mark(3, 1); }, 1},
        {"messages", [] { return OnlineMessages_RequestList(Record); }, 1},
        {"message", [] { return OnlineMessages_RequestOne(2, Record); }, 1},
        {"records", [] { const ONLINE_ID u = 5; return OnlineRecords_RequestList(ONLINE_RECORD_LIST_A, 1, &u, Record); }, 1},
        {"record", [] { const ONLINE_ID u = 5; return OnlineRecords_RequestUser(ONLINE_RECORD_USER_C, &u, 0, Record); }, 1},
        {"invite", [] { const ONLINE_ID u = 5; return OnlineInvites_Send(1, 2, 3, &u, nullptr, 0, Record); }, -1},
        {"answer", [] { return OnlineInvites_Answer(1, 2, 1, Record); }, -1},
        {"withdraw", [] { return OnlineInvites_Withdraw(1, Record); }, -1},
        {"invitations", [] { return OnlineInvites_RequestList(0, Record); }, -1},
    };
    (void)user;
    for (const auto& c : cases) {
        g_calls.Clear();
        EXPECT_EQ(c.request(), 0) << c.what;
        if (c.code == 1) {
            EXPECT_TRUE(g_calls.codes.empty()) << c.what;
        } else {
            // Comparing whole lists also proves that there was exactly one call, and that it
            // brought no data.
            EXPECT_EQ(g_calls.codes, std::vector<int32_t>{c.code}) << c.what;
            EXPECT_EQ(g_calls.withData, std::vector<bool>{false}) << c.what;
        }
    }
    // A refused download sets both byte counts to zero, so progress from an earlier one cannot be
    // taken for this one.
    EXPECT_EQ(OnlineContent_Download(buffer.data(), 100, 100, 0, 1, nullptr, u"", 0), 0);
    EXPECT_EQ(OnlineContent_GetReceived(), 0u);
    EXPECT_EQ(OnlineContent_GetExpected(), 0u);
    EXPECT_EQ(OnlineContent_UploadChunk(1, 0, "x", 1), 0);
    EXPECT_EQ(OnlineContent_GetStatus(), ONLINE_TRANSFER_FAILED);
    // A message still waiting to go out would reach the far end in this step, so the empty list
    // below means that nothing was queued either.
    Step();
    EXPECT_TRUE(far.Messages().empty()) << "nothing sent";
}

TEST_F(OnlineContentTest, ABatchKeepsFiftyItemsAndRefusesANamePastItsRoom)
{
    SignIn();
    // Only the first item's name takes the given length; the others have three characters, so a
    // refusal can be traced to that one name.
    auto batch = [](uint32_t count, uint32_t nameLength) {
        FIELDS f;
        f.U8(count).U64(1).U32(2).Wide(u"Batch");
        for (uint32_t i = 0; i < count; ++i) {
            f.U8(i).U16(i).U8(1).U8(2).U16(3).Wide(std::u16string(i == 0 ? nameLength : 3, u'n')).Wide(u"b");
            for (int32_t t = 0; t < 5; ++t) f.Wide(u"text");
        }
        return f;
    };
    // This keeps the pointer and not a copy, so the checks after the reply need the record to
    // outlast its callback.
    static const ONLINE_CONTENT_BATCH_RECORD* seen;
    seen = nullptr;
    ONLINE_CALLBACK keep = [](int32_t code, void* data) {
        Record(code, data);
        seen = static_cast<const ONLINE_CONTENT_BATCH_RECORD*>(data);
    };
    ASSERT_EQ(OnlineContent_RequestBatch(1, keep), 1);
    // Of 60 items the first 50 are kept and 10 counted as refused, without failing the batch. A
    // 31-character name and its closing zero just fill 32 units.
    Reply(ONLINE_CONTENT_SERVICE, ONLINE_CONTENT_BATCH, batch(60, 31));
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->count, 50);
    EXPECT_EQ(seen->items[49].first, 49);
    EXPECT_EQ(std::u16string(seen->items[0].name), std::u16string(31, u'n'));
    EXPECT_EQ(OnlineContent_GetRefusals().batchItems, 10u);

    ASSERT_EQ(OnlineContent_RequestBatch(1, keep), 1);
    // One character more needs 33 units. That fails the whole batch with -1 and no data, and is
    // counted under entries, not batchItems.
    Reply(ONLINE_CONTENT_SERVICE, ONLINE_CONTENT_BATCH, batch(2, 32));
    EXPECT_EQ(seen, nullptr) << "a name of 32 characters leaves no room for its end";
    EXPECT_EQ(g_calls.codes.back(), -1);
    EXPECT_EQ(OnlineContent_GetRefusals().entries, 1u);
}

TEST_F(OnlineContentTest, AListHandsOverEachEntryInRecordOrderThenTheEnd)
{
    SignIn();
    static std::vector<ONLINE_CONTENT_ENTRY> entries;
    entries.clear();
    ONLINE_CONTENT_QUERY q = {};
    q.text1 = u"rosters";
    q.callback = [](int32_t code, void* data) {
        Record(code, data);
        if (data != nullptr) entries.push_back(*static_cast<ONLINE_CONTENT_ENTRY*>(data));
    };
    ASSERT_EQ(OnlineContent_RequestList(&q), 1);
    Step();
    ASSERT_EQ(far.Messages().size(), 1u);
    EXPECT_EQ(far.Messages()[0].type, ONLINE_CONTENT_LIST);
    auto entry = [](FIELDS& f, const std::u16string& owner) {
        // The fields arrive in a different order from the record's. The 13 sent after the texts
        // becomes the third of the six words, so they read 3, 4, 13, 5, 6, 7.
        f.U64(11).U64(12).U32(3).U32(4).U32(5).U32(6).U32(7).Wide(owner).U32(9).Wide(u"label").Wide(u"title").Wide(u"text");
        f.U32(13).Bytes(16, 14).DateTime(2008, 2, 28, 12);
    };
    FIELDS f;
    f.U32(3);
    entry(f, u"Owner");
    // This name has 21 characters. The list stops here with an ordinary end, code 0 and no data,
    // so the caller keeps the first entry and sees no error.
    entry(f, u"An owner name past 17");
    entry(f, u"Never read");
    Reply(ONLINE_CONTENT_SERVICE, ONLINE_CONTENT_LIST, f);
    ASSERT_EQ(entries.size(), 1u) << "the entry whose name breaks its room ends the list";
    EXPECT_EQ(g_calls.codes, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(g_calls.withData, (std::vector<bool>{true, false}));
    const ONLINE_CONTENT_ENTRY& e = entries[0];
    EXPECT_EQ(e.item, 11u);
    EXPECT_EQ(e.owner, 12u);
    EXPECT_EQ(std::vector<uint32_t>(e.words, e.words + 6), (std::vector<uint32_t>{3, 4, 13, 5, 6, 7}));
    EXPECT_EQ(std::u16string(e.ownerName), u"Owner");
    EXPECT_EQ(std::u16string(e.title), u"title");
    EXPECT_EQ(e.size, 9u);
    EXPECT_EQ(e.digest[15], 14);
    EXPECT_EQ(OnlineContent_GetRefusals().entries, 1u);
    // The end of the list released its callback, so the same reply a second time reaches nobody.
    Reply(ONLINE_CONTENT_SERVICE, ONLINE_CONTENT_LIST, f);
    EXPECT_EQ(entries.size(), 1u) << "the slot was cleared";
}

TEST_F(OnlineContentTest, APlayerRecordKeepsFiftyOpponentsAndMessageListsKeepTheirSlot)
{
    SignIn();
    static const ONLINE_PLAYER_RECORD* record;
    record = nullptr;
    const ONLINE_ID user = 44;
    ASSERT_EQ(OnlineRecords_RequestUser(ONLINE_RECORD_USER_C, &user, 1, [](int32_t code, void* data) {
                  Record(code, data);
                  record = static_cast<const ONLINE_PLAYER_RECORD*>(data);
              }),
              1);
    FIELDS f;
    // The twelve numbers fill rows of three in order, so rows[3][2] is number 3 * 3 + 2 = 11.
    for (uint32_t i = 0; i < 12; ++i) f.U32(i);
    f.U8(1).U8(2).U32(55);
    // Fifty-five opponents are sent and fifty kept. The last one kept has index 49 and so user
    // 149; the other five are counted as refused.
    for (uint32_t i = 0; i < 55; ++i) f.U64(100 + i).Wide(u"Rival").DateTime(2008, 3, 1, 10).Bytes(4, 1).U32(1).U32(2).U32(3).U32(4);
    Reply(ONLINE_RECORD_SERVICE, ONLINE_RECORD_USER_C, f);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->rows[3][2], 11u);
    EXPECT_EQ(record->count, 50u);
    EXPECT_EQ(record->opponents[49].user, 149u);
    EXPECT_EQ(std::u16string(OnlineRecords_GetName(&record->opponents[0])), u"Rival");
    EXPECT_EQ(OnlineRecords_GetRefusals().opponents, 5u);

    g_calls.Clear();
    ASSERT_EQ(OnlineMessages_RequestList(Record), 1);
    FIELDS m;
    m.U16(2).U32(1).U16(2008).U8(2).U8(28).Wide(u"one").U32(2).U16(2008).U8(2).U8(29).Wide(u"two");
    Reply(ONLINE_MESSAGE_SERVICE, ONLINE_MESSAGE_LIST, m);
    // Unlike the content list, this one keeps its callback after the end, so the repeated reply
    // makes three more calls.
    Reply(ONLINE_MESSAGE_SERVICE, ONLINE_MESSAGE_LIST, m);
    EXPECT_EQ(g_calls.codes.size(), 6u) << "two entries and the end, twice: the list's slot stays set";
}

TEST_F(OnlineContentTest, InvitationsAnswerWithTheirIdAndListEntriesInRecordOrder)
{
    SignIn();
    static std::vector<ONLINE_INVITATION> seen;
    static uint64_t id;
    seen.clear();
    id = 0;
    const ONLINE_ID user = 8;
    ASSERT_EQ(OnlineInvites_Send(1, 2, 3, &user, u"come and play", 4, [](int32_t code, void* data) {
                  Record(code, data);
                  // The answer's data is a bare 64-bit id, whereas the list's callback below reads
                  // its data as an ONLINE_INVITATION. Handing one kind of reply to the other's
                  // callback would misread memory.
                  if (data != nullptr) id = *static_cast<uint64_t*>(data);
              }),
              1);
    Reply(ONLINE_INVITE_SERVICE, ONLINE_INVITE_SEND, FIELDS().U32(0).U64(0x1234));
    EXPECT_EQ(id, 0x1234u);
    ASSERT_EQ(OnlineInvites_RequestList(0, [](int32_t code, void* data) {
                  Record(code, data);
                  if (data != nullptr) seen.push_back(*static_cast<ONLINE_INVITATION*>(data));
              }),
              1);
    // A stray invite answer is not handed to the list's callback as an entry.
    Reply(ONLINE_INVITE_SERVICE, ONLINE_INVITE_SEND, FIELDS().U32(0).U64(0x99));
    EXPECT_EQ(OnlineRecords_GetRefusals().entries, 1u);
    FIELDS f;
    // The leading 1 is the number of entries. The sender's name lies between the sender's id and
    // the session, so a reader has to get past a text of varying length to find the session.
    f.U32(1).U32(7).U16(2).U32(3).U64(4).U64(5).Wide(u"Sender").U64(7).Wide(u"hello").DateTime(2008, 2, 28, 12);
    Reply(ONLINE_INVITE_SERVICE, ONLINE_INVITE_LIST, f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].invitation, 7u);
    EXPECT_EQ(seen[0].kind, 2);
    EXPECT_EQ(seen[0].word, 3u);
    EXPECT_EQ(seen[0].game, 4u);
    EXPECT_EQ(seen[0].sender, 5u);
    EXPECT_EQ(seen[0].session, 7u);
    EXPECT_EQ(std::u16string(seen[0].senderName), u"Sender");
    EXPECT_EQ(std::u16string(seen[0].text), u"hello");
}

}  // namespace
