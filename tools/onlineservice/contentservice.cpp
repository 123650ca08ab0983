// The loopback service's content (3), dated messages (4), player records (5) and invitations (8).
// Its one content item is the sample league's roster as a shared-roster record, the file the
// roster writer's sample makes beside the service ("content/SharedRoster.SRO"), sent in chunks of
// 64 KB; an upload is taken in and answered chunk by chunk; the other services answer from small
// fixed tables.
#include <cstdio>
#include <string>
#include <vector>

#include "common/code/onlineclient/onlinecontent.h"
#include "common/code/onlineclient/onlinemsg.h"
#include "common/code/onlineclient/onlinerecords.h"
#include "common/code/shell/saverecord.h"
#include "tools/onlineservice/onlineservice.h"

namespace {

constexpr uint64_t kRosterItem = 1;
constexpr uint32_t kChunk = 65536;

struct UPLOAD {
    uint32_t received = 0;
    uint64_t nextItem = 0x0300000000000100ull;
};
UPLOAD g_upload;

std::vector<uint8_t> g_roster;

const std::vector<uint8_t>& RosterItem() { return g_roster; }

struct OUT {
    std::vector<uint8_t> bytes;
    OUT& U8(uint32_t v) { return Put(&v, 1); }
    OUT& U16(uint32_t v) { return Put(&v, 2); }
    OUT& U32(uint32_t v) { return Put(&v, 4); }
    OUT& U64(uint64_t v) { return Put(&v, 8); }
    OUT& Wide(const std::u16string& text)
    {
        for (char16_t c : text) U16(c);
        return U16(0);
    }
    OUT& When(uint16_t year, uint8_t month, uint8_t day) { return U16(year).U8(month).U8(day); }
    OUT& DateTime(uint16_t year, uint8_t month, uint8_t day, uint8_t hour) { return When(year, month, day).U8(hour).U8(0).U8(0).U8(0); }
    OUT& Put(const void* v, uint32_t n)
    {
        const auto* p = static_cast<const uint8_t*>(v);
        bytes.insert(bytes.end(), p, p + n);
        return *this;
    }
    void Send(PEER* p, uint8_t service, uint8_t type) const
    {
        Reply(p, service, type, bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
};

void Download(PEER* p, ONLINE_MSG_READER* r)
{
    uint32_t kind = 0;
    uint64_t item = 0;
    OnlineMsg_ReadU32(r, &kind);
    OnlineMsg_ReadU64(r, &item);
    const std::vector<uint8_t>& roster = RosterItem();
    if (r->broken || item != kRosterItem || roster.empty()) {
        Service_Log("content: no item %llu", static_cast<unsigned long long>(item));
        OUT().U32(0).U32(0).U32(0).Send(p, ONLINE_CONTENT_SERVICE, ONLINE_CONTENT_DOWNLOAD);
        return;
    }
    const auto total = static_cast<uint32_t>(roster.size());
    for (uint32_t at = 0; at < total; at += kChunk) {
        const uint32_t n = total - at < kChunk ? total - at : kChunk;
        OUT chunk;
        chunk.U32(total).U32(at).U32(n).Put(roster.data() + at, n);
        chunk.Send(p, ONLINE_CONTENT_SERVICE, ONLINE_CONTENT_DOWNLOAD);
    }
}

void List(PEER* p)
{
    OUT f;
    f.U32(1).U64(kRosterItem).U64(1000).U32(0).U32(SAVE_SRO).U32(0).U32(0).U32(0).Wide(u"Loopback");
    f.U32(static_cast<uint32_t>(RosterItem().size())).Wide(u"Shared Roster").Wide(u"Sample league roster").Wide(u"");
    f.U32(0);
    for (int32_t i = 0; i < 16; ++i) f.U8(0);
    f.DateTime(2008, 2, 28, 12);
    f.Send(p, ONLINE_CONTENT_SERVICE, ONLINE_CONTENT_LIST);
}

// 3/5 and 3/6: the chunk's bytes counted; the answer names the upload (1) and the bytes so far.
void UploadChunk(PEER* p, uint8_t type, ONLINE_MSG_READER* r)
{
    uint32_t length = 0, word = 0;
    if (type == ONLINE_CONTENT_UPLOAD_BEGIN) {
        uint64_t item = 0;
        char16_t text[ONLINE_CONTENT_TEXT_UNITS + 1];
        OnlineMsg_ReadU64(r, &item);
        for (int32_t i = 0; i < 3; ++i) OnlineMsg_ReadU32(r, &word);
        OnlineMsg_ReadWideString(r, text, ONLINE_CONTENT_TEXT_UNITS + 1);
        OnlineMsg_ReadWideString(r, text, ONLINE_CONTENT_TEXT_UNITS + 1);
        OnlineMsg_ReadU32(r, &word);
        OnlineMsg_ReadU32(r, &word);
        g_upload.received = 0;
    } else {
        OnlineMsg_ReadU32(r, &word);
        OnlineMsg_ReadU32(r, &word);
    }
    OnlineMsg_ReadU32(r, &length);
    if (r->broken || static_cast<uint32_t>(r->end - r->at) != length) {
        OUT().U32(1).Send(p, ONLINE_CONTENT_SERVICE, type);
        return;
    }
    g_upload.received += length;
    Service_Log("content: upload %u bytes", g_upload.received);
    OUT().U32(0).U32(1).U32(g_upload.received).Send(p, ONLINE_CONTENT_SERVICE, type);
}

void Content(PEER* p, uint8_t type, ONLINE_MSG_READER* r)
{
    switch (type) {
        case ONLINE_CONTENT_LIST: List(p); break;
        case ONLINE_CONTENT_DOWNLOAD: Download(p, r); break;
        case ONLINE_CONTENT_CATEGORIES:
            OUT().U32(1).U64(SAVE_SRO).Wide(u"Rosters").U32(SAVE_SRO).Wide(u"Shared rosters").U32(1).U32(0).U32(0).U32(0).U32(0).Send(
                p, ONLINE_CONTENT_SERVICE, type);
            break;
        case ONLINE_CONTENT_UPLOAD_BEGIN:
        case ONLINE_CONTENT_UPLOAD_CHUNK: UploadChunk(p, type, r); break;
        case ONLINE_CONTENT_UPLOAD_END: {
            uint32_t value = 0, abort = 0;
            OnlineMsg_ReadU32(r, &value);
            OnlineMsg_ReadU32(r, &abort);
            if (abort != 0) {
                OUT().U32(1).Send(p, ONLINE_CONTENT_SERVICE, type);
            } else {
                OUT().U32(0).U64(g_upload.nextItem++).Send(p, ONLINE_CONTENT_SERVICE, type);
            }
            break;
        }
        case ONLINE_CONTENT_BATCH: OUT().U8(0).Send(p, ONLINE_CONTENT_SERVICE, type); break;
        case ONLINE_CONTENT_RESULT: OUT().U32(0).Send(p, ONLINE_CONTENT_SERVICE, type); break;
        default: break;  // 3/3 is not answered
    }
}

void Messages(PEER* p, uint8_t type, ONLINE_MSG_READER* r)
{
    if (type == ONLINE_MESSAGE_LIST) {
        OUT().U16(2).U32(1).When(2008, 2, 28).Wide(u"Welcome to online play").U32(2).When(2008, 3, 1).Wide(u"The new season starts").Send(
            p, ONLINE_MESSAGE_SERVICE, type);
    } else if (type == ONLINE_MESSAGE_SINGLE) {
        uint32_t item = 0;
        OnlineMsg_ReadU32(r, &item);
        if (item == 1 || item == 2) {
            OUT().U32(0).U32(item).Wide(item == 1 ? u"Welcome to online play on the loopback service." : u"The new season starts today.")
                .Send(p, ONLINE_MESSAGE_SERVICE, type);
        } else {
            OUT().U32(1).Send(p, ONLINE_MESSAGE_SERVICE, type);
        }
    }
}

void Records(PEER* p, uint8_t type, ONLINE_MSG_READER* r)
{
    if (type == ONLINE_RECORD_LIST_A || type == ONLINE_RECORD_LIST_B) {
        uint32_t count = 0;
        OnlineMsg_ReadU32(r, &count);
        OUT f;
        std::vector<ONLINE_ID> ids;
        for (uint32_t i = 0; i < count && i < 100 && !r->broken; ++i) {
            ONLINE_ID id = 0;
            if (OnlineMsg_ReadId(r, &id) != 0) ids.push_back(id);
        }
        f.U32(static_cast<uint32_t>(ids.size()));
        for (ONLINE_ID id : ids) f.U64(id).U32(3).U32(2).U32(1).U8(0).U8(0);  // three wins, two losses, one left
        f.Send(p, ONLINE_RECORD_SERVICE, type);
    } else if (type == ONLINE_RECORD_USER_C || type == ONLINE_RECORD_USER_D) {
        OUT f;
        for (uint32_t row = 0; row < ONLINE_RECORD_ROWS; ++row) f.U32(3).U32(2).U32(row);
        f.U8(0).U8(0).U32(1).U64(1000 + Peer_Number(p) + 1).Wide(u"Rival").DateTime(2008, 2, 28, 20);
        f.U8(1).U8(0).U8(0).U8(0).U32(88).U32(80).U32(0).U32(0);
        f.Send(p, ONLINE_RECORD_SERVICE, type);
    }
}

void Invitations(PEER* p, uint8_t type)
{
    static uint64_t next = 0x0800000000000001ull;
    switch (type) {
        case ONLINE_INVITE_SEND: OUT().U32(0).U64(next++).Send(p, ONLINE_INVITE_SERVICE, type); break;
        case ONLINE_INVITE_ANSWER:
        case ONLINE_INVITE_WITHDRAW: OUT().U32(0).U64(0).Send(p, ONLINE_INVITE_SERVICE, type); break;
        case ONLINE_INVITE_LIST: OUT().U32(0).Send(p, ONLINE_INVITE_SERVICE, type); break;
        default: break;
    }
}

}  // namespace

bool ContentService_Handle(PEER* p, uint8_t service, uint8_t type, const uint8_t* payload, uint32_t length)
{
    ONLINE_MSG_READER r = OnlineMsg_Reader(payload, length);
    switch (service) {
        case ONLINE_CONTENT_SERVICE: Content(p, type, &r); return true;
        case ONLINE_MESSAGE_SERVICE: Messages(p, type, &r); return true;
        case ONLINE_RECORD_SERVICE: Records(p, type, &r); return true;
        case ONLINE_INVITE_SERVICE: Invitations(p, type); return true;
        default: return false;
    }
}

bool ContentService_Load(const std::string& folder)
{
    const std::string path = folder + "/SharedRoster.SRO";
    FILE* f = fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
    fclose(f);
    g_roster = std::move(bytes);
    return !g_roster.empty();
}
