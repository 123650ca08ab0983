/*
 * Requests service notices, keeps the latest answer for a fixed set of keys and serves their texts
 * and flags. Notices_Refresh rebuilds the table and sends one request per key; each reply passes
 * through OnlineNotice_OnMessage and OnNotice to the callback in g_noticeSlot, and Notices_OnReply
 * copies it into its entry. OnlineNotice_Start must register the handler before replies can
 * arrive. The OnlineNotice functions talk to the service, while the Notices functions work on the
 * shared table.
 */
#include "common/code/onlineclient/onlinenotices.h"

#include "common/code/onlineclient/onlinereplies.h"

namespace {

struct TABLE {
    SERVICE_NOTICE entries[NOTICES_MAX];
    // Entries in use; 0 after a wipe, which makes every lookup miss.
    uint32_t count;
    // Replies counted since the last refresh, failed ones included.
    uint32_t replies;
    uint32_t selected;
};

// One slot serves every request: a later request replaces the callback, and a reply does not clear
// it, so several outstanding requests can share it.
ONLINE_CALLBACK g_noticeSlot;
uint32_t g_drops;
TABLE g_table;

// Decodes one reply and hands it to the callback. The notice lives on this stack frame, so the
// callback must copy what it keeps.
void OnNotice(ONLINE_MSG_READER* r)
{
    if (g_noticeSlot == nullptr) return;
    SERVICE_NOTICE n = {};
    uint8_t flags[5] = {};
    bool fits = true;
    OnlineMsg_ReadU32(r, &n.id);
    OnlineMsg_ReadU32(r, &n.pending);
    OnlineReply_ReadWide(r, n.text, SERVICE_NOTICE_TEXT_UNITS, &fits);
    OnlineMsg_ReadBytes(r, flags, sizeof flags);
    OnlineMsg_ReadU32(r, &n.value);
    if (!fits) ++g_drops;
    // One check after all fields is enough, since a broken reader stays broken. The callback still
    // runs, with -1 and null, so that its caller can count the reply.
    if (r->broken) {
        ++g_drops;
        g_noticeSlot(-1, nullptr);
        return;
    }
    // The first four flag bytes are reduced to 0 or 1; the fifth is a number and is kept as it
    // came.
    n.insertFlag = flags[0] != 0;
    n.flagB = flags[1] != 0;
    n.answeredFlag = flags[2] != 0;
    n.flagD = flags[3] != 0;
    n.count = flags[4];
    g_noticeSlot(0, &n);
}

}  // namespace

void OnlineNotice_OnMessage(const ONLINE_MESSAGE* m)
{
    ONLINE_MSG_READER r = OnlineMsg_Reader(m->payload, m->payloadLength);
    if (m->type == ONLINE_NOTICE_REQUEST) OnNotice(&r);
}

namespace {

int32_t SendId(uint8_t type, uint32_t id)
{
    uint8_t payload[4];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, id);
    return OnlineReply_Send(ONLINE_NOTICE_SERVICE, type, 0, w, payload);
}

// Returns the live entry, or null for an unknown key or an empty table.
SERVICE_NOTICE* Find(uint32_t key)
{
    for (uint32_t i = 0; i < g_table.count && i < NOTICES_MAX; ++i)
        if (g_table.entries[i].id == key) return &g_table.entries[i];
    return nullptr;
}

}  // namespace

void OnlineNotice_Start()
{
    g_noticeSlot = nullptr;
    OnlineClient_RegisterService(ONLINE_NOTICE_SERVICE, OnlineNotice_OnMessage);
}

// Emptying the slot makes OnNotice ignore a late reply; the table keeps its contents.
void OnlineNotice_Stop()
{
    g_noticeSlot = nullptr;
    OnlineClient_RegisterService(ONLINE_NOTICE_SERVICE, nullptr);
}

int32_t OnlineNotice_MarkRead(uint32_t id) { return OnlineReply_MayRequest(nullptr) ? SendId(ONLINE_NOTICE_MARK_READ, id) : 0; }

int32_t OnlineNotice_Request(uint32_t id, ONLINE_CALLBACK callback)
{
    if (!OnlineReply_MayRequest(callback)) return 0;
    // Set before the send, so the callback is in place however soon the reply comes. A refused
    // request leaves the earlier callback alone.
    g_noticeSlot = callback;
    return SendId(ONLINE_NOTICE_REQUEST, id);
}

int32_t OnlineNotice_SubmitForm(const ONLINE_NOTICE_FORM_DATA* form)
{
    if (form == nullptr || !OnlineReply_MayRequest(nullptr)) return 0;
    // The four 32-bit words take 16 bytes, the date 4, and each text up to 512: 255 characters and
    // a terminator. Being static, the buffer is shared by all calls.
    static uint8_t payload[16 + ONLINE_FORM_TEXTS * 2 * 256 + 4];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, form->first[0]);
    OnlineMsg_WriteU32(&w, form->first[1]);
    for (const char16_t* text : form->texts) OnlineMsg_WriteWideString(&w, text);
    OnlineMsg_WriteDate(&w, &form->date);
    OnlineMsg_WriteU32(&w, form->last[0]);
    OnlineMsg_WriteU32(&w, form->last[1]);
    return OnlineReply_Send(ONLINE_NOTICE_SERVICE, ONLINE_NOTICE_FORM, 0, w, payload);
}

uint32_t OnlineNotice_GetDropCount() { return g_drops; }

// Lays out the keys with empty entries but leaves the reply count and selection alone, so
// Notices_Refresh wipes the table first.
void Notices_Reset()
{
    static constexpr uint32_t kKeys[NOTICES_MAX] = {NOTICE_WEEKLY_TOP, 3, 4};
    g_table.count = NOTICES_MAX;
    for (uint32_t i = 0; i < NOTICES_MAX; ++i) {
        SERVICE_NOTICE& n = g_table.entries[i];
        n.id = kKeys[i];
        n.pending = 0;
        n.text[0] = 0;
        n.insertFlag = n.flagB = n.answeredFlag = n.flagD = 0;
    }
}

int32_t Notices_Refresh()
{
    g_table = TABLE{};
    Notices_Reset();
    for (uint32_t i = 0; i < NOTICES_MAX; ++i) {
        if (!OnlineNotice_Request(g_table.entries[i].id, Notices_OnReply)) {
            // One refused request abandons the refresh. With the count at 0, replies to requests
            // already sent find no entry.
            g_table = TABLE{};
            return 0;
        }
    }
    return 1;
}

void Notices_OnReply(int32_t code, void* notice)
{
    // Counted before the error test, so a failed reply also brings the refresh to its end.
    ++g_table.replies;
    if (code != 0 || notice == nullptr) return;
    const SERVICE_NOTICE* n = static_cast<const SERVICE_NOTICE*>(notice);
    if (SERVICE_NOTICE* e = Find(n->id)) *e = *n;
}

// With 3 entries, two replies still give 1 and the third gives 0; an empty table is not
// refreshing.
int32_t Notices_IsRefreshing() { return g_table.count > 0 && g_table.replies < g_table.count ? 1 : 0; }

// Hands out the live table, whose contents change with later replies.
const SERVICE_NOTICE* Notices_GetTable(uint32_t* count)
{
    if (count != nullptr) *count = g_table.count;
    return g_table.entries;
}

const char16_t* Notices_GetText(uint32_t key)
{
    const SERVICE_NOTICE* n = Find(key);
    return n != nullptr ? n->text : nullptr;
}

// These getters return 0 for an unknown key, which looks the same as a clear flag or a zero value.
uint32_t Notices_GetInsertFlag(uint32_t key) { return Find(key) != nullptr ? Find(key)->insertFlag : 0; }
uint32_t Notices_GetFlagB(uint32_t key) { return Find(key) != nullptr ? Find(key)->flagB : 0; }
uint32_t Notices_GetAnsweredFlag(uint32_t key) { return Find(key) != nullptr ? Find(key)->answeredFlag : 0; }
uint32_t Notices_GetCount(uint32_t key) { return Find(key) != nullptr ? Find(key)->count : 0; }
uint32_t Notices_GetValue(uint32_t key) { return Find(key) != nullptr ? Find(key)->value : 0; }

// Reads and clears in one step, so a second call gives 0 until another reply sets the flag.
uint32_t Notices_TakeFlagD(uint32_t key)
{
    SERVICE_NOTICE* n = Find(key);
    if (n == nullptr) return 0;
    const uint32_t flag = n->flagD;
    n->flagD = 0;
    return flag;
}

void Notices_SetAnsweredFlag(uint32_t key, uint32_t value)
{
    // Changes the local copy only; the next reply for this key overwrites it.
    if (SERVICE_NOTICE* n = Find(key)) n->answeredFlag = value;
}

// Picks the first entry in table order with both the insert flag and a pending word. If there is
// none, the earlier selection stays.
int32_t Notices_SelectPendingInsert()
{
    for (uint32_t i = 0; i < g_table.count && i < NOTICES_MAX; ++i) {
        if (g_table.entries[i].insertFlag && g_table.entries[i].pending) {
            g_table.selected = i;
            return 1;
        }
    }
    return 0;
}

// The selection starts at 0 after a wipe, so before any selection this reads the first entry.
uint32_t Notices_GetSelectedPending() { return g_table.count > 0 ? g_table.entries[g_table.selected].pending : 0; }
uint32_t Notices_GetSelectedKey() { return g_table.count > 0 ? g_table.entries[g_table.selected].id : 0; }

namespace {
// While null, Notices_Dismiss makes no calls but still clears the pending words.
NOTICE_DISMISS_ROUTINE g_dismiss = nullptr;
}

void Notices_SetDismissRoutine(NOTICE_DISMISS_ROUTINE routine) { g_dismiss = routine; }

void Notices_Dismiss(uint32_t pending)
{
    // The routine may read the table; the pending words are cleared only after every call.
    for (uint32_t i = 0; i < g_table.count && i < NOTICES_MAX; ++i)
        if (g_table.entries[i].pending == pending && g_dismiss != nullptr) g_dismiss(g_table.entries[i].id, pending);
    for (SERVICE_NOTICE& n : g_table.entries) n.pending = 0;
}

void Notices_MarkRead(uint32_t pending)
{
    for (uint32_t i = 0; i < g_table.count && i < NOTICES_MAX; ++i)
        if (g_table.entries[i].pending == pending) OnlineNotice_MarkRead(g_table.entries[i].id);
    // Clears the pending word of every entry, not only of those just marked.
    for (SERVICE_NOTICE& n : g_table.entries) n.pending = 0;
}
