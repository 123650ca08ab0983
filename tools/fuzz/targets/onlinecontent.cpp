// Replies of the content, dated-message, player-record and invitation services: after a real
// handshake and sign-in, every request of the four services waits for its answer (a download
// into a 1,000-byte buffer among them), and the input arrives enciphered as the service sends it,
// in pieces whose sizes its first byte sets. No chunk lands outside the buffer, the count
// received never passes it, and every text a callback is handed ends inside its room.
#include <cstring>
#include <deque>
#include <vector>

#include "common/code/onlineclient/clientcrypto.h"
#include "common/code/onlineclient/onlineaccount.h"
#include "common/code/onlineclient/onlineclient.h"
#include "common/code/onlineclient/onlinecontent.h"
#include "common/code/onlineclient/onlinerecords.h"
#include "tools/fuzz/fuzz.h"

namespace {

const char16_t kPhrase[] = u"fuzz pass phrase of 32 character";
constexpr uint32_t kBuffer = 1000;

struct FAR_END {
    std::deque<uint8_t> incoming;
    uint32_t piece = 1;
    // Cipher state for bytes going to the client. It advances with each Give, so messages must be
    // queued in the order they were enciphered.
    CRYPTO_STREAM toClient;
};
FAR_END g_far;

ONLINE_TRANSPORT Transport()
{
    ONLINE_TRANSPORT t = {};
    t.open = [](void*) { return 1; };
    t.connect = [](void*, const ONLINE_ADDRESS*, uint16_t) { return 1; };
    t.status = [](void*) { return 2; };
    t.readable = [](void*) { return g_far.incoming.empty() ? 0 : 1; };
    t.receive = [](void*, uint8_t* buffer, int32_t capacity) {
        int32_t n = 0;
        // Stops at whichever comes first: the caller's capacity, the piece size or an empty queue.
        // With pieces of 8 and 20 bytes queued, calls with enough room return 8, 8 and 4.
        while (n < capacity && static_cast<uint32_t>(n) < g_far.piece && !g_far.incoming.empty()) {
            buffer[n++] = g_far.incoming.front();
            g_far.incoming.pop_front();
        }
        return n;
    };
    // Reports everything as sent and drops it; the requests' own bytes are not examined.
    t.send = [](void*, const uint8_t*, int32_t count) { return count; };
    return t;
}

// Builds a plain message: a 12-byte header, then the payload. Bytes 0 to 3 hold the total length,
// header included, low byte first; byte 8 is the payload's checksum, 9 the service and 10 the
// type, and the others stay 0. A 4-byte payload gives a total of 16.
std::vector<uint8_t> Message(uint8_t service, uint8_t type, const std::vector<uint8_t>& payload)
{
    std::vector<uint8_t> m(12);
    const uint32_t total = 12 + static_cast<uint32_t>(payload.size());
    for (int32_t i = 0; i < 4; ++i) m[i] = static_cast<uint8_t>(total >> (8 * i));
    m[8] = OnlineClient_Checksum(nullptr, payload.data(), static_cast<uint32_t>(payload.size()));
    m[9] = service;
    m[10] = type;
    m.insert(m.end(), payload.begin(), payload.end());
    return m;
}

struct FIELDS {
    std::vector<uint8_t> b;
    FIELDS& N(uint64_t v, uint32_t n)
    {
        // Writes the low byte first, so N(1001, 4) gives E9 03 00 00. Past eight bytes it writes
        // zeros, because shifting a 64-bit value by 64 or more is undefined; N(0, 16) relies on
        // this.
        for (uint32_t i = 0; i < n; ++i) b.push_back(i < 8 ? static_cast<uint8_t>(v >> (8 * i)) : 0);
        return *this;
    }
    // Writes each unit as two bytes and closes with a two-byte zero, so an empty text still takes
    // two bytes.
    FIELDS& W(const char16_t* text)
    {
        for (; *text != 0; ++text) N(*text, 2);
        return N(0, 2);
    }
};

// Taking the array by reference lets N be the field's real size, so the scan covers the whole
// field and stops at its edge.
template <uint32_t N>
void CheckEnds(const char16_t (&text)[N])
{
    bool ended = false;
    for (uint32_t i = 0; i < N && !ended; ++i) ended = text[i] == 0;
    FUZZ_CHECK(ended, "a text of %u units without its end", N);
}

void OnEntry(int32_t, void* data)
{
    if (data == nullptr) return;
    const auto* e = static_cast<const ONLINE_CONTENT_ENTRY*>(data);
    CheckEnds(e->title);
    CheckEnds(e->text);
    CheckEnds(e->ownerName);
    CheckEnds(e->label);
}

void OnBatch(int32_t, void* data)
{
    if (data == nullptr) return;
    const auto* b = static_cast<const ONLINE_CONTENT_BATCH_RECORD*>(data);
    // The count is checked before it is used as the bound for reading items.
    FUZZ_CHECK(b->count <= ONLINE_CONTENT_BATCH_MAX, "a batch of %u items", b->count);
    for (uint32_t i = 0; i < b->count; ++i) {
        CheckEnds(b->items[i].name);
        CheckEnds(b->items[i].secondName);
        for (const auto& t : b->items[i].texts) CheckEnds(t);
    }
}

void OnRecord(int32_t, void* data)
{
    if (data == nullptr) return;
    const auto* r = static_cast<const ONLINE_PLAYER_RECORD*>(data);
    FUZZ_CHECK(r->count <= ONLINE_RECORD_OPPONENTS, "a record of %u opponents", r->count);
    for (uint32_t i = 0; i < r->count; ++i) CheckEnds(r->opponents[i].name);
}

void OnInvitation(int32_t, void* data)
{
    if (data == nullptr) return;
    const auto* e = static_cast<const ONLINE_INVITATION*>(data);
    CheckEnds(e->senderName);
    CheckEnds(e->text);
}

void OnMessage(int32_t, void* data)
{
    if (data != nullptr) CheckEnds(static_cast<const ONLINE_DATED_MESSAGE*>(data)->text);
}

// For requests where no check is made on what the callback receives.
void Ignore(int32_t, void*) {}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    // Puts the piece byte first and leaves the messages plain, since Run does the enciphering.
    const auto add = [out](std::vector<std::vector<uint8_t>> messages, uint8_t piece) {
        FUZZ_INPUT in = {piece};
        for (const auto& m : messages) in.insert(in.end(), m.begin(), m.end());
        out->push_back(in);
    };
    // The download in two chunks, the second one byte past the buffer.
    std::vector<uint8_t> first = FIELDS().N(1001, 4).N(0, 4).N(600, 4).b;
    first.resize(first.size() + 600, 1);
    std::vector<uint8_t> second = FIELDS().N(1001, 4).N(600, 4).N(401, 4).b;
    second.resize(second.size() + 401, 2);
    // The third message repeats offset 600 with a length of 0 and no bytes. The leading 7 makes
    // pieces of 8 bytes, so even a 12-byte header arrives split.
    add({Message(3, 2, first), Message(3, 2, second), Message(3, 2, FIELDS().N(1001, 4).N(600, 4).N(0, 4).b)}, 7);
    FIELDS list;
    list.N(1, 4).N(11, 8).N(12, 8).N(3, 4).N(4, 4).N(5, 4).N(6, 4).N(7, 4).W(u"Owner").N(9, 4).W(u"label").W(u"title").W(u"text");
    list.N(13, 4).N(0, 16).N(2008, 2).N(2, 1).N(28, 1).N(0, 4);
    FIELDS batch;
    // The first byte announces two items, matching the loop below; each carries a name, a second
    // name and five texts.
    batch.N(2, 1).N(1, 8).N(2, 4).W(u"Batch");
    for (int32_t i = 0; i < 2; ++i) {
        batch.N(i, 1).N(i, 2).N(1, 1).N(2, 1).N(3, 2).W(u"name").W(u"second");
        for (int32_t t = 0; t < 5; ++t) batch.W(u"text");
    }
    FIELDS record;
    for (int32_t i = 0; i < 12; ++i) record.N(i, 4);
    record.N(1, 1).N(2, 1).N(2, 4);
    for (int32_t i = 0; i < 2; ++i) record.N(100 + i, 8).W(u"Rival").N(2008, 2).N(3, 1).N(1, 1).N(10, 4).N(1, 4).N(1, 4).N(2, 4).N(3, 4).N(4, 4);
    FIELDS invites;
    invites.N(1, 4).N(7, 4).N(2, 2).N(3, 4).N(4, 8).N(5, 8).W(u"Sender").N(7, 8).W(u"hello").N(2008, 2).N(2, 1).N(28, 1).N(0, 4);
    FIELDS messages;
    messages.N(2, 2).N(1, 4).N(2008, 2).N(2, 1).N(28, 1).W(u"one").N(2, 4).N(2008, 2).N(2, 1).N(29, 1).W(u"two");
    // One reply after another for the requests Run files, in pieces of 201 bytes.
    add({Message(3, 1, list.b), Message(3, 8, batch.b), Message(5, 3, record.b), Message(8, 4, invites.b), Message(4, 1, messages.b),
         Message(3, 5, FIELDS().N(0, 4).N(1, 4).N(4, 4).b), Message(3, 7, FIELDS().N(0, 4).N(9, 8).b),
         Message(4, 2, FIELDS().N(0, 4).N(1, 4).W(u"long text").b), Message(5, 2, FIELDS().N(1, 4).N(5, 8).N(1, 4).N(2, 4).N(3, 4).N(0, 2).b),
         Message(8, 1, FIELDS().N(0, 4).N(3, 8).b), Message(3, 9, FIELDS().N(0, 4).b)},
        200);
}

void Give(const std::vector<uint8_t>& plain)
{
    std::vector<uint8_t> wire = plain;
    Crypto_StreamApply(static_cast<uint32_t>(wire.size()), &g_far.toClient, wire.data(), wire.data());
    g_far.incoming.insert(g_far.incoming.end(), wire.begin(), wire.end());
}

// Takes the client from connecting to signed in. The steps depend on each other: the seed record
// must be read by an update before any enciphered message can be understood, and the login reply
// comes after that.
bool SignIn()
{
    OnlineClient_Connect(nullptr);
    OnlineClient_UpdateSession();
    const CRYPTO_STREAM_SEED seed = {0x0123ABCDu, 0x55555555u, 0xAAAAAAAAu, 17};
    uint8_t record[16];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(record, sizeof record);
    OnlineMsg_WriteU32(&w, seed.seed);
    OnlineMsg_WriteU32(&w, seed.firstMask);
    OnlineMsg_WriteU32(&w, seed.secondMask);
    OnlineMsg_WriteU32(&w, seed.warmUp);
    uint8_t key[32];
    // The key is the low byte of each of the phrase's 32 characters, the same phrase Run gives the
    // client.
    for (int32_t i = 0; i < 32; ++i) key[i] = static_cast<uint8_t>(kPhrase[i]);
    static CRYPTO_BLOWFISH cipher;
    Crypto_BlowfishSetKey(&cipher, key, sizeof key);
    // Four 32-bit values fill the 16-byte record, which is exactly two Blowfish blocks, so no
    // padding is needed.
    Crypto_BlowfishEncryptEcb(&cipher, record, record, 16);
    // Large enough that the handshake and login are not cut up; Run sets the input's own piece
    // size afterwards.
    g_far.piece = 1u << 20;
    // Queued directly and not through Give, because this record carries the seed and the stream is
    // not in use yet.
    g_far.incoming.insert(g_far.incoming.end(), record, record + 16);
    OnlineClient_UpdateSession();
    // Starts this end's stream from the seed the client has just been sent. It must come before
    // the first Give, and it also discards the stream position left by an earlier run.
    Crypto_StreamSeed(&seed, &g_far.toClient);
    FIELDS login;
    login.N(0, 4).N(7, 8).W(u"Player").N(0, 4).W(u"").N(2008, 2).N(2, 1).N(28, 1).N(12, 1).N(0, 3).N(0, 4).N(0, 4).W(u"");
    Give(Message(ONLINE_ACCOUNT_SERVICE, ONLINE_ACCOUNT_LOGIN, login.b));
    for (int32_t i = 0; i < 4 && OnlineClient_GetSessionState() != ONLINE_SESSION_SIGNED_IN; ++i) OnlineClient_UpdateSession();
    return OnlineClient_GetSessionState() == ONLINE_SESSION_SIGNED_IN;
}

void Run(const uint8_t* data, uint32_t size)
{
    // The first byte is the piece size, so an empty input has nothing to run.
    if (size < 1) return;
    static const ONLINE_TRANSPORT transport = Transport();
    OnlineClient_SetTransport(&transport);
    OnlineClient_SetPassPhrase(kPhrase);
    OnlineClient_Configure(6007, 0x7F000001u);
    OnlineAccount_Start();
    OnlineContent_Start();
    OnlineMessages_Start();
    OnlineRecords_Start();
    OnlineInvites_Start();
    // A run that ended early can leave bytes queued, and they would be read ahead of the new
    // handshake.
    g_far.incoming.clear();
    FUZZ_CHECK(SignIn(), "the canned login did not sign in (state %d)", OnlineClient_GetSessionState());

    std::vector<uint8_t> buffer(kBuffer);
    const ONLINE_ID user = 5;
    ONLINE_CONTENT_QUERY q = {};
    q.callback = OnEntry;
    // The requests are filed before any input is queued, so replies find them waiting.
    OnlineContent_RequestList(&q);
    OnlineContent_RequestCategories(0, 0, 0, 0, Ignore);
    OnlineContent_RequestBatch(0, OnBatch);
    OnlineContent_SendResult(1, Ignore);
    ONLINE_UPLOAD_RECORD u = {};
    OnlineContent_UploadBegin(&u, "x", 1, Ignore);
    OnlineContent_UploadEnd(0, 0, Ignore);
    OnlineContent_Download(buffer.data(), kBuffer, kBuffer, 0, 1, nullptr, u"", 0);
    OnlineMessages_RequestList(OnMessage);
    OnlineMessages_RequestOne(1, Ignore);
    OnlineRecords_RequestList(ONLINE_RECORD_LIST_A, 1, &user, Ignore);
    OnlineRecords_RequestList(ONLINE_RECORD_LIST_B, 1, &user, Ignore);
    OnlineRecords_RequestUser(ONLINE_RECORD_USER_C, &user, 0, OnRecord);
    OnlineRecords_RequestUser(ONLINE_RECORD_USER_D, &user, 0, OnRecord);
    OnlineInvites_RequestList(0, OnInvitation);
    OnlineInvites_Answer(1, 2, 3, Ignore);

    // Gives 1 to 256. A piece of 0 would leave the queue readable while receive returned nothing.
    g_far.piece = 1u + data[0];
    Give(std::vector<uint8_t>(data + 1, data + size));
    // The step limit ends the loop even if updates stop draining the queue; an input of size bytes
    // queues only size - 1.
    for (uint32_t step = 0; step < size + 8 && !g_far.incoming.empty(); ++step) {
        OnlineClient_UpdateSession();
        FUZZ_CHECK(OnlineContent_GetReceived() <= kBuffer, "%u bytes received into %u", OnlineContent_GetReceived(), kBuffer);
        if (OnlineClient_GetSessionState() != ONLINE_SESSION_SIGNED_IN) break;
    }
    // The session is reset while the download buffer is still alive, then the services stop in the
    // reverse of their starting order.
    OnlineClient_ResetSession();
    OnlineInvites_Stop();
    OnlineRecords_Stop();
    OnlineMessages_Stop();
    OnlineContent_Stop();
    OnlineAccount_Stop();
    OnlineAccount_Clear();
    OnlineClient_SetTransport(nullptr);
}

const FUZZ_TARGET kTarget = {"onlinecontent", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
