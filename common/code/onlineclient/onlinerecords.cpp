/*
 * Sends the requests of three services and hands their replies to the callbacks that wait for
 * them. A request checks the session, writes its payload, puts the callback in a slot and sends;
 * the service's handler then reads the reply into a static record and calls the slot with a
 * pointer to it. Such a record is overwritten by a later reply, so callbacks copy what they keep.
 * Broken replies of all three services add to one set of counters, which OnlineMessages_Start
 * clears. The last part reads figures out of player records and out of the copies their owners
 * keep.
 */
#include "common/code/onlineclient/onlinerecords.h"

#include <cstring>

namespace {

// One waiting callback per slot, so a new request replaces the callback of an unanswered one.
// Answering and withdrawing an invitation share inviteB, and inviteA serves sending and listing.
struct SLOTS {
    ONLINE_CALLBACK messageList, messageOne;
    ONLINE_CALLBACK recordA, recordB, recordC, recordD;
    ONLINE_CALLBACK inviteA, inviteB;
};

SLOTS g_slots;
// Slot A of the invitations waits for an invite's id or for a list: the two hand over different
// records, so a reply of the other kind is dropped, never handed to the waiting callback.
uint8_t g_inviteAKind;
ONLINE_RECORDS_REFUSALS g_refusals;

bool SignedIn() { return OnlineClient_GetSessionState() == ONLINE_SESSION_SIGNED_IN; }

void TakeCallback(ONLINE_CALLBACK* slot, int32_t code, void* data)
{
    // The slot is emptied before the call, so the callback may make the same request again;
    // emptying it afterwards would wipe out the callback just stored.
    const ONLINE_CALLBACK callback = *slot;
    *slot = nullptr;
    if (callback != nullptr) callback(code, data);
}

// `start` must be the buffer the writer was made on, as the length is the distance from it to the
// writer's position. A payload that overran its buffer is not sent.
int32_t Send(uint8_t service, uint8_t type, const ONLINE_MSG_WRITER& w, const uint8_t* start)
{
    if (w.broken) return 0;
    return OnlineClient_Send(service, type, 0, 0, start, static_cast<uint32_t>(w.at - start)) > 0 ? 1 : 0;
}

// The invitation requests' rule while not signed in.
bool MayInvite(ONLINE_CALLBACK callback)
{
    if (SignedIn()) return true;
    // The refusal reaches the callback inside the request itself, before that returns 0, and no
    // slot is touched.
    if (callback != nullptr) callback(-1, nullptr);
    return false;
}

// Per-entry replies: `read` fills an entry (false when the cursor broke); each entry goes to
// the slot, then (0, null). A broken entry ends the list there and is counted.
template <typename ENTRY, typename COUNT, typename READ>
void EachEntry(ONLINE_MSG_READER* r, ONLINE_CALLBACK* slot, bool keepSlot, READ read)
{
    if (*slot == nullptr) return;
    COUNT count = 0;
    // The width of the count differs by message: 16 bits for the dated messages, 32 for records
    // and invitations.
    if (sizeof(COUNT) == 2) {
        uint16_t n = 0;
        OnlineMsg_ReadU16(r, &n);
        count = static_cast<COUNT>(n);
    } else {
        uint32_t n = 0;
        OnlineMsg_ReadU32(r, &n);
        count = static_cast<COUNT>(n);
    }
    // One entry is reused for the whole list, so its pointer holds good only during the call that
    // passes it.
    static ENTRY entry;
    for (COUNT i = 0; i < count && !r->broken; ++i) {
        // Cleared each time so that nothing of the previous entry shows through.
        std::memset(&entry, 0, sizeof entry);
        // Entries already handed over stand, and the closing call still comes with code 0. With a
        // count of 5 and the third entry cut, the callback gets two entries, then (0, null), and
        // only the counter tells of the loss.
        if (!read(r, &entry) || r->broken) {
            ++g_refusals.entries;
            break;
        }
        (*slot)(0, &entry);
    }
    // A kept slot goes on receiving later lists. Otherwise the slot is emptied before the closing
    // call, so that call may start the next request.
    if (keepSlot) {
        (*slot)(0, nullptr);
    } else {
        TakeCallback(slot, 0, nullptr);
    }
}

// Reads the short reply of a send, an answer or a withdrawal: a code, then a 64-bit id. The id is
// passed along with a nonzero code too; only a broken reply gives (-1, null).
void CodeAndId(ONLINE_MSG_READER* r, ONLINE_CALLBACK* slot)
{
    uint32_t code = 0;
    static uint64_t id;
    id = 0;
    OnlineMsg_ReadU32(r, &code);
    OnlineMsg_ReadU64(r, &id);
    if (r->broken) ++g_refusals.entries;
    TakeCallback(slot, r->broken ? -1 : static_cast<int32_t>(code), r->broken ? nullptr : &id);
}

// Both kinds of user request share the one static record, so a reply to either overwrites what the
// other delivered.
void OnPlayerRecord(ONLINE_MSG_READER* r, ONLINE_CALLBACK* slot)
{
    if (*slot == nullptr) return;
    static ONLINE_PLAYER_RECORD record;
    // This also clears `valid`, which is set again only at the very end: a pointer kept from an
    // earlier reply reads as not valid once a later one is refused.
    std::memset(&record, 0, sizeof record);
    for (auto& row : record.rows)
        for (uint32_t& figure : row) OnlineMsg_ReadU32(r, &figure);
    OnlineMsg_ReadU8(r, &record.bytes[0]);
    OnlineMsg_ReadU8(r, &record.bytes[1]);
    uint32_t count = 0;
    OnlineMsg_ReadU32(r, &count);
    // Opponents past the room are still read, into this, so a break among them refuses the record
    // as well. With 52 sent, indexes 0 to 49 are kept, 50 and 51 land here, record.count ends at
    // 50 and the opponents counter grows by 2.
    ONLINE_RECORD_OPPONENT spare;
    for (uint32_t i = 0; i < count && !r->broken; ++i) {
        const bool kept = i < ONLINE_RECORD_OPPONENTS;
        ONLINE_RECORD_OPPONENT& o = kept ? record.opponents[i] : spare;
        std::memset(&o, 0, sizeof o);
        OnlineMsg_ReadId(r, &o.user);
        OnlineMsg_ReadWideString(r, o.name, ONLINE_RECORD_NAME_UNITS);
        OnlineMsg_ReadDateTime(r, &o.date, &o.time);
        OnlineMsg_ReadBytes(r, o.bytes, sizeof o.bytes);
        for (uint32_t& word : o.words) OnlineMsg_ReadU32(r, &word);
        // Leaves before the conversion, so that only a date read whole is turned into local time.
        if (r->broken) break;
        OnlineClock_ToLocal(&o.date, &o.time);
        if (kept) {
            record.count = i + 1;
        } else {
            ++g_refusals.opponents;
        }
    }
    // A record cut short, or with a name past its room, is refused whole.
    if (r->broken) {
        ++g_refusals.entries;
        TakeCallback(slot, -1, nullptr);
        return;
    }
    record.valid = 1;
    TakeCallback(slot, 0, &record);
}

// The fields are read without a check between them and the flag is tested once at the end, which
// relies on a broken cursor staying broken.
bool ReadRecordEntry(ONLINE_MSG_READER* r, ONLINE_RECORD_ENTRY* e)
{
    OnlineMsg_ReadId(r, &e->user);
    for (uint32_t& word : e->words) OnlineMsg_ReadU32(r, &word);
    OnlineMsg_ReadU8(r, &e->bytes[0]);
    OnlineMsg_ReadU8(r, &e->bytes[1]);
    return !r->broken;
}

// A request of one 32-bit word whose answer goes to `slot`.
int32_t RequestWord(uint8_t service, uint8_t type, ONLINE_CALLBACK* slot, ONLINE_CALLBACK callback, uint32_t word)
{
    uint8_t payload[4];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, word);
    *slot = callback;
    // The slot is filled before the send so that the reply finds it, and it stays filled when the
    // send fails.
    return Send(service, type, w, payload);
}

int32_t SendIdList(uint8_t type, ONLINE_CALLBACK* slot, uint32_t count, const ONLINE_ID* users, ONLINE_CALLBACK callback)
{
    if (!SignedIn()) return 0;
    // Room for the count and 1024 ids, 8196 bytes. Both list requests share the buffer.
    static uint8_t payload[4 + 8 * 1024];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, count);
    for (uint32_t i = 0; i < count && users != nullptr; ++i) OnlineMsg_WriteId(&w, &users[i]);
    // A list past the message's room is not sent at all (and the slot keeps what it had).
    if (w.broken) return 0;
    *slot = callback;
    return Send(ONLINE_RECORD_SERVICE, type, w, payload);
}

}  // namespace

void OnlineMessages_Handle(const ONLINE_MESSAGE* m)
{
    ONLINE_MSG_READER r = OnlineMsg_Reader(m->payload, m->payloadLength);
    if (m->type == ONLINE_MESSAGE_LIST) {
        EachEntry<ONLINE_DATED_MESSAGE, uint16_t>(&r, &g_slots.messageList, true, [](ONLINE_MSG_READER* c, ONLINE_DATED_MESSAGE* e) {
            OnlineMsg_ReadU32(c, &e->item);
            OnlineMsg_ReadDate(c, &e->date);
            OnlineMsg_ReadWideString(c, e->text, ONLINE_MESSAGE_TEXT_UNITS);
            if (c->broken) return false;
            // The message carries a date without a time, so a zeroed time goes into the conversion
            // and what comes back in it is not used.
            ONLINE_TIME noon = {};
            OnlineClock_ToLocal(&e->date, &noon);
            return true;
        });
    } else if (m->type == ONLINE_MESSAGE_SINGLE) {
        if (g_slots.messageOne == nullptr) return;
        uint32_t code = 0;
        static ONLINE_MESSAGE_TEXT record;
        std::memset(&record, 0, sizeof record);
        OnlineMsg_ReadU32(&r, &code);
        // The value and text are read only after code 0.
        if (!r.broken && code == 0) {
            OnlineMsg_ReadU32(&r, &record.value);
            OnlineMsg_ReadWideString(&r, record.text, ONLINE_MESSAGE_TEXT_UNITS);
        }
        if (r.broken) ++g_refusals.entries;
        // A broken reply becomes -1, otherwise the service's code is passed on. The record goes
        // along only with 0: a code of 7 gives (7, null).
        const int32_t answer = r.broken ? -1 : static_cast<int32_t>(code);
        TakeCallback(&g_slots.messageOne, answer, answer == 0 ? &record : nullptr);
    }
}

void OnlineRecords_Handle(const ONLINE_MESSAGE* m)
{
    ONLINE_MSG_READER r = OnlineMsg_Reader(m->payload, m->payloadLength);
    switch (m->type) {
        case ONLINE_RECORD_LIST_A: EachEntry<ONLINE_RECORD_ENTRY, uint32_t>(&r, &g_slots.recordA, false, ReadRecordEntry); break;
        case ONLINE_RECORD_LIST_B: EachEntry<ONLINE_RECORD_ENTRY, uint32_t>(&r, &g_slots.recordB, false, ReadRecordEntry); break;
        case ONLINE_RECORD_USER_C: OnPlayerRecord(&r, &g_slots.recordC); break;
        case ONLINE_RECORD_USER_D: OnPlayerRecord(&r, &g_slots.recordD); break;
        // A reply of the report's type ends here too, since a report has no callback.
        default: break;
    }
}

void OnlineInvites_Handle(const ONLINE_MESSAGE* m)
{
    ONLINE_MSG_READER r = OnlineMsg_Reader(m->payload, m->payloadLength);
    // The kind means something only while inviteA is filled. The slot is left as it is, so after a
    // list request a late reply to an earlier send is counted and dropped, and the list's callback
    // waits on for its own reply.
    if ((m->type == ONLINE_INVITE_SEND || m->type == ONLINE_INVITE_LIST) && g_slots.inviteA != nullptr && m->type != g_inviteAKind) {
        ++g_refusals.entries;
        return;
    }
    switch (m->type) {
        case ONLINE_INVITE_SEND: CodeAndId(&r, &g_slots.inviteA); break;
        case ONLINE_INVITE_ANSWER:
        case ONLINE_INVITE_WITHDRAW: CodeAndId(&r, &g_slots.inviteB); break;
        case ONLINE_INVITE_LIST:
            // The fields travel in another order than the struct declares them, so they are read
            // one by one in message order.
            EachEntry<ONLINE_INVITATION, uint32_t>(&r, &g_slots.inviteA, false, [](ONLINE_MSG_READER* c, ONLINE_INVITATION* e) {
                OnlineMsg_ReadU32(c, &e->invitation);
                OnlineMsg_ReadU16(c, &e->kind);
                OnlineMsg_ReadU32(c, &e->word);
                OnlineMsg_ReadU64(c, &e->game);
                OnlineMsg_ReadId(c, &e->sender);
                OnlineMsg_ReadWideString(c, e->senderName, ONLINE_RECORD_NAME_UNITS);
                OnlineMsg_ReadU64(c, &e->session);
                OnlineMsg_ReadWideString(c, e->text, ONLINE_INVITE_TEXT_UNITS);
                OnlineMsg_ReadDateTime(c, &e->date, &e->time);
                if (c->broken) return false;
                OnlineClock_ToLocal(&e->date, &e->time);
                return true;
            });
            break;
        default: break;
    }
}

void OnlineMessages_Start()
{
    // Clears the counts of all three services, so starting this module after the others loses what
    // they had counted.
    g_refusals = {};
    g_slots.messageList = g_slots.messageOne = nullptr;
    OnlineClient_RegisterService(ONLINE_MESSAGE_SERVICE, OnlineMessages_Handle);
}

void OnlineMessages_Stop()
{
    // Callbacks still waiting are forgotten without a closing call.
    g_slots.messageList = g_slots.messageOne = nullptr;
    OnlineClient_RegisterService(ONLINE_MESSAGE_SERVICE, nullptr);
}

void OnlineRecords_Start()
{
    g_slots.recordA = g_slots.recordB = g_slots.recordC = g_slots.recordD = nullptr;
    OnlineClient_RegisterService(ONLINE_RECORD_SERVICE, OnlineRecords_Handle);
}

void OnlineRecords_Stop()
{
    g_slots.recordA = g_slots.recordB = g_slots.recordC = g_slots.recordD = nullptr;
    OnlineClient_RegisterService(ONLINE_RECORD_SERVICE, nullptr);
}

// The kind remembered for inviteA needs no reset, as it is not looked at while the slot is empty.
void OnlineInvites_Start()
{
    g_slots.inviteA = g_slots.inviteB = nullptr;
    OnlineClient_RegisterService(ONLINE_INVITE_SERVICE, OnlineInvites_Handle);
}

void OnlineInvites_Stop()
{
    g_slots.inviteA = g_slots.inviteB = nullptr;
    OnlineClient_RegisterService(ONLINE_INVITE_SERVICE, nullptr);
}

ONLINE_RECORDS_REFUSALS OnlineRecords_GetRefusals() { return g_refusals; }

int32_t OnlineMessages_RequestList(ONLINE_CALLBACK callback)
{
    if (!SignedIn()) return 0;
    // Replaces the standing callback; later lists go to the new one even if this send fails.
    g_slots.messageList = callback;
    return OnlineClient_Send(ONLINE_MESSAGE_SERVICE, ONLINE_MESSAGE_LIST, 0, 0, nullptr, 0) > 0 ? 1 : 0;
}

int32_t OnlineMessages_RequestOne(uint32_t item, ONLINE_CALLBACK callback)
{
    if (!SignedIn()) return 0;
    return RequestWord(ONLINE_MESSAGE_SERVICE, ONLINE_MESSAGE_SINGLE, &g_slots.messageOne, callback, item);
}

// Sends 26 bytes (8 + 2 + 16) and expects no answer. The message always has four words: a null
// `words` sends zeros.
int32_t OnlineRecords_Report(const ONLINE_ID* opponent, uint8_t a, uint8_t b, const uint32_t words[4])
{
    if (!SignedIn()) return 0;
    uint8_t payload[8 + 2 + 16];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteId(&w, opponent);
    OnlineMsg_WriteU8(&w, a);
    OnlineMsg_WriteU8(&w, b);
    for (int32_t i = 0; i < 4; ++i) OnlineMsg_WriteU32(&w, words != nullptr ? words[i] : 0u);
    return Send(ONLINE_RECORD_SERVICE, ONLINE_RECORD_REPORT, w, payload);
}

int32_t OnlineRecords_RequestList(uint8_t type, uint32_t count, const ONLINE_ID* users, ONLINE_CALLBACK callback)
{
    // The type picks the slot and is also the message type, so the handler finds the same slot
    // again. Any other type returns 0 with nothing sent.
    if (type == ONLINE_RECORD_LIST_A) return SendIdList(type, &g_slots.recordA, count, users, callback);
    if (type == ONLINE_RECORD_LIST_B) return SendIdList(type, &g_slots.recordB, count, users, callback);
    return 0;
}

int32_t OnlineRecords_RequestUser(uint8_t type, const ONLINE_ID* user, uint32_t value, ONLINE_CALLBACK callback)
{
    // The type is checked up front because the choice of slot below takes everything that is not C
    // for D.
    if (!SignedIn() || (type != ONLINE_RECORD_USER_C && type != ONLINE_RECORD_USER_D)) return 0;
    uint8_t payload[12];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteId(&w, user);
    OnlineMsg_WriteU32(&w, value);
    (type == ONLINE_RECORD_USER_C ? g_slots.recordC : g_slots.recordD) = callback;
    return Send(ONLINE_RECORD_SERVICE, type, w, payload);
}

const char16_t* OnlineRecords_GetName(const ONLINE_RECORD_OPPONENT* opponent) { return opponent != nullptr ? opponent->name : u""; }

int32_t OnlineRecords_IsValid(const ONLINE_PLAYER_RECORD* record) { return record != nullptr && record->valid != 0 ? 1 : 0; }

// 0 stands for a null record and a bad index as well as for a true figure of 0.
int32_t OnlineRecords_GetCount(const ONLINE_PLAYER_RECORD* record, int32_t index)
{
    if (record == nullptr || index < 0 || index >= ONLINE_RECORD_COUNTS) return 0;
    return static_cast<int32_t>(record->rows[0][index]);
}

const char16_t* OnlineRecords_GetOpponentName(const ONLINE_PLAYER_RECORD* record, int32_t index)
{
    // The index must lie below both the fixed limit and the opponents received: with one opponent,
    // index 1 gives null. The name returned points into the record and changes with it.
    if (record == nullptr || index < 0 || index >= ONLINE_RECORD_NAMES || static_cast<uint32_t>(index) >= record->count) return nullptr;
    return record->opponents[index].name;
}

uint32_t OnlineRecords_GetDateWord(const ONLINE_PLAYER_RECORD* record, int32_t index)
{
    if (record == nullptr || index < 0 || index >= ONLINE_RECORD_DATES || static_cast<uint32_t>(index) >= record->count) return 0;
    const ONLINE_DATE& d = record->opponents[index].date;
    // A month of 0 would wrap to all ones when 1 is taken off and spill over the month and day
    // bits. As the day is never 0 past this check, a real date never packs to 0.
    if (d.month < 1 || d.month > 12 || d.day == 0) return 0;
    // 15 March 2024 gives 2024 (0x7E8), 2 << 16 and 15 << 24, together 0x0F0207E8.
    return d.year | static_cast<uint32_t>(d.month - 1) << 16 | static_cast<uint32_t>(d.day) << 24;
}

const ONLINE_PLAYER_RECORD* OnlineRecordOwner_GetLive(const ONLINE_RECORD_OWNER* owner) { return owner != nullptr ? owner->live : nullptr; }

// Like the name and date getters below, this reads only the owner's copies and does not look at
// the live record; the caller chooses between them, with OnlineRecordOwner_GetLive and
// OnlineRecords_IsValid.
int32_t OnlineRecordOwner_GetCount(const ONLINE_RECORD_OWNER* owner, int32_t index)
{
    return owner != nullptr && index >= 0 && index < ONLINE_RECORD_COUNTS ? owner->counts[index] : 0;
}

const char16_t* OnlineRecordOwner_GetName(const ONLINE_RECORD_OWNER* owner, int32_t index)
{
    return owner != nullptr && index >= 0 && index < ONLINE_RECORD_NAMES ? owner->names[index] : nullptr;
}

uint32_t OnlineRecordOwner_GetDateWord(const ONLINE_RECORD_OWNER* owner, int32_t index)
{
    return owner != nullptr && index >= 0 && index < ONLINE_RECORD_DATES ? owner->dates[index] : 0u;
}

int32_t OnlineInvites_Send(uint32_t value, uint64_t game, uint64_t session, const ONLINE_ID* user, const char16_t* text,
                           uint32_t word, ONLINE_CALLBACK callback)
{
    if (!MayInvite(callback)) return 0;
    uint8_t payload[4 + 8 + 8 + 8 + 2 * ONLINE_INVITE_TEXT_UNITS + 4];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, value);
    OnlineMsg_WriteU64(&w, game);
    OnlineMsg_WriteU64(&w, session);
    OnlineMsg_WriteId(&w, user);
    char16_t bounded[ONLINE_INVITE_TEXT_UNITS] = {};
    // Copies at most 63 units, so the last one stays 0 as the terminator; a text of 70 goes out as
    // its first 63. Uncut, a long text could overrun the payload and the invitation would not be
    // sent. A null text goes out empty.
    for (uint32_t i = 0; text != nullptr && i + 1 < ONLINE_INVITE_TEXT_UNITS && text[i] != 0; ++i) bounded[i] = text[i];
    OnlineMsg_WriteWideString(&w, bounded);
    OnlineMsg_WriteU32(&w, word);
    g_slots.inviteA = callback;
    // Set together with the slot and before the send, since the handler compares each reply's type
    // with it.
    g_inviteAKind = ONLINE_INVITE_SEND;
    return Send(ONLINE_INVITE_SERVICE, ONLINE_INVITE_SEND, w, payload);
}

int32_t OnlineInvites_Answer(uint32_t invitation, uint64_t session, uint32_t answer, ONLINE_CALLBACK callback)
{
    if (!MayInvite(callback)) return 0;
    uint8_t payload[16];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, invitation);
    OnlineMsg_WriteU64(&w, session);
    OnlineMsg_WriteU32(&w, answer);
    // Shared with OnlineInvites_Withdraw: whichever is called last owns the next reply of either
    // type.
    g_slots.inviteB = callback;
    return Send(ONLINE_INVITE_SERVICE, ONLINE_INVITE_ANSWER, w, payload);
}

int32_t OnlineInvites_Withdraw(uint32_t invitation, ONLINE_CALLBACK callback)
{
    if (!MayInvite(callback)) return 0;
    return RequestWord(ONLINE_INVITE_SERVICE, ONLINE_INVITE_WITHDRAW, &g_slots.inviteB, callback, invitation);
}

int32_t OnlineInvites_RequestList(uint32_t value, ONLINE_CALLBACK callback)
{
    if (!MayInvite(callback)) return 0;
    // Set before RequestWord fills the slot and sends; with the earlier kind still in place the
    // handler would drop the list.
    g_inviteAKind = ONLINE_INVITE_LIST;
    return RequestWord(ONLINE_INVITE_SERVICE, ONLINE_INVITE_LIST, &g_slots.inviteA, callback, value);
}
