// The loopback service's content (3), dated messages (4), player records (5) and invitations (8).
// Its content items are the sample league's roster as a shared-roster record and the official
// roster update, the files the roster writer's samples make beside the service
// ("content/SharedRoster.SRO", "content/OfficialRoster.iff"), sent in chunks of 64 KB; an upload
// is taken in chunk by chunk and kept as a further item; the other services answer from small
// fixed tables.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/code/onlineclient/onlinecontent.h"
#include "common/code/onlineclient/onlinemsg.h"
#include "common/code/onlineclient/onlinerecords.h"
#include "common/code/shell/saverecord.h"
#include "tools/onlineservice/onlineservice.h"

namespace {

// Answers the requests of four small services from memory. ContentService_Handle wraps the payload
// in a reader and picks a handler by service number; the handler reads the fields in wire order,
// collects its answer in an OUT and passes it to Reply through Send. ContentService_Load has to
// run before the sample items can be listed or fetched. Listing, downloads, votes and finished
// uploads all work on g_items, which is not written to disk, so uploads and counts end with the
// process or the next load.
constexpr uint64_t kRosterItem = 1;
constexpr uint64_t kOfficialItem = 2;
constexpr uint32_t kChunk = 65536;
constexpr uint32_t kOfficialType = 5;
constexpr uint32_t kSharedRosterType = 11;

// An item the service holds: the sample league's shared roster, the official roster update (a
// bare roster archive) and whatever users uploaded since the service started.
struct ITEM {
    uint64_t id;
    uint32_t type;
    std::u16string owner, label, title, text;
    uint32_t rating;     // tenths of a star
    uint32_t downloads;
    uint32_t ratings;    // how many rated it
    std::vector<uint8_t> bytes;
};
// In order of arrival. A push_back may move the items, so a pointer from FindItem or in List's
// result holds only until another item is stored.
std::vector<ITEM> g_items;

// The upload in progress, one for the whole service and not one per connection. BEGIN sets type
// and title, BEGIN and CHUNK append to bytes, and END moves the bytes into g_items.
struct UPLOAD {
    uint32_t type = 0;
    std::u16string title;
    std::vector<uint8_t> bytes;
    // Starts above the two fixed ids and only grows, so an upload cannot take a loaded item's id
    // and sorts as newer.
    uint64_t nextItem = 0x0300000000000100ull;
};
UPLOAD g_upload;

ITEM* FindItem(uint64_t id)
{
    for (ITEM& i : g_items)
        if (i.id == id) return &i;
    return nullptr;
}

// Gathers an answer field by field. Put copies a value's first bytes as they lie in memory, so on
// a little-endian machine U16(3) adds 03 00. Every adder returns the object itself, which lets one
// expression name the fields in wire order and end in Send.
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
    uint64_t id = 0;
    OnlineMsg_ReadU32(r, &kind);
    OnlineMsg_ReadU64(r, &id);
    ITEM* item = r->broken ? nullptr : FindItem(id);
    // An empty item would pass through the loop below without sending one chunk, so it gets the
    // same answer as an unknown id or a malformed request: one message with total 0.
    if (item == nullptr || item->bytes.empty()) {
        Service_Log("content: no item %llu", static_cast<unsigned long long>(id));
        OUT().U32(0).U32(0).U32(0).Send(p, ONLINE_CONTENT_SERVICE, ONLINE_CONTENT_DOWNLOAD);
        return;
    }
    ++item->downloads;
    const auto total = static_cast<uint32_t>(item->bytes.size());
    // Each message carries the total, its own offset and its length. An item of 150000 bytes goes
    // out as 65536 at 0, 65536 at 65536 and 18928 at 131072.
    for (uint32_t at = 0; at < total; at += kChunk) {
        const uint32_t n = total - at < kChunk ? total - at : kChunk;
        OUT chunk;
        chunk.U32(total).U32(at).U32(n).Put(item->bytes.data() + at, n);
        chunk.Send(p, ONLINE_CONTENT_SERVICE, ONLINE_CONTENT_DOWNLOAD);
    }
}

// Lowers A to Z only; accented letters stay as they are. List folds both sides of its comparisons,
// because Matches itself compares units exactly.
std::u16string Folded(const std::u16string& s)
{
    std::u16string out = s;
    for (char16_t& c : out)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return out;
}

// '*' matches any run of characters, without regard to case.
bool Matches(const std::u16string& pattern, const std::u16string& text, size_t p = 0, size_t t = 0)
{
    if (p == pattern.size()) return t == text.size();
    // A '*' is tried first as matching nothing, then as taking one more unit. The pattern must
    // cover the whole title: "roster" misses "sample league roster", "*roster" finds it.
    if (pattern[p] == u'*') return Matches(pattern, text, p + 1, t) || (t < text.size() && Matches(pattern, text, p, t + 1));
    return t < text.size() && pattern[p] == text[t] && Matches(pattern, text, p + 1, t + 1);
}

std::u16string ReadText(ONLINE_MSG_READER* r)
{
    // One unit longer than the longest text for the end mark, and zeroed so that an untouched
    // buffer gives an empty string.
    char16_t text[ONLINE_CONTENT_TEXT_UNITS + 1] = {};
    OnlineMsg_ReadWideString(r, text, ONLINE_CONTENT_TEXT_UNITS + 1);
    return text;
}

// A query: type 0 asks for every shared kind (not the official update); an uploader names the
// items' owner; a title pattern their title. Order 1 is by rating, 2 by downloads, else newest
// first; at most the count asked (0: all).
void List(PEER* p, ONLINE_MSG_READER* r)
{
    uint32_t kind = 0, type = 0, order = 0, first = 0, count = 0;
    uint64_t id = 0;
    OnlineMsg_ReadU32(r, &kind);
    OnlineMsg_ReadU32(r, &type);
    OnlineMsg_ReadU64(r, &id);
    const std::u16string uploader = Folded(ReadText(r));
    OnlineMsg_ReadU32(r, &order);
    OnlineMsg_ReadU32(r, &first);
    OnlineMsg_ReadU32(r, &count);
    const std::u16string pattern = Folded(ReadText(r));
    std::vector<const ITEM*> found;
    for (const ITEM& i : g_items) {
        // Type 0 drops just the official update, so that item is listed only when its own type is
        // asked for.
        if (type == 0 ? i.type == kOfficialType : i.type != type) continue;
        if (!uploader.empty() && Folded(i.owner) != uploader) continue;
        if (!pattern.empty() && !Matches(pattern, Folded(i.title))) continue;
        found.push_back(&i);
    }
    // The order asked for applies only to the two kinds tested here. For any other kind all pairs
    // compare equal, and the stable sort keeps the items as stored.
    std::stable_sort(found.begin(), found.end(), [&](const ITEM* a, const ITEM* b) {
        if (kind == ONLINE_CONTENT_KIND_OWNED || kind == 0x20000u) {
            if (order == 1) return a->rating > b->rating;
            if (order == 2) return a->downloads > b->downloads;
            return a->id > b->id;
        }
        return false;
    });
    if (count != 0 && found.size() > count) found.resize(count);
    OUT f;
    f.U32(static_cast<uint32_t>(found.size()));
    for (const ITEM* i : found) {
        f.U64(i->id).U64(1000).U32(0).U32(i->type).U32(i->rating).U32(i->downloads).U32(0).Wide(i->owner);
        f.U32(static_cast<uint32_t>(i->bytes.size())).Wide(i->label).Wide(i->title).Wide(i->text);
        f.U32(0);
        for (int32_t k = 0; k < 16; ++k) f.U8(0);
        f.DateTime(2008, 2, 28, 12);
    }
    f.Send(p, ONLINE_CONTENT_SERVICE, ONLINE_CONTENT_LIST);
}

// 3/3: a user's rating (1 to 5) joins the item's average.
void Rate(ONLINE_MSG_READER* r)
{
    uint64_t id = 0;
    uint32_t value = 0;
    OnlineMsg_ReadU64(r, &id);
    OnlineMsg_ReadU32(r, &value);
    ITEM* item = r->broken || value < 1 || value > 5 ? nullptr : FindItem(id);
    if (item == nullptr) return;
    // Both sides are in tenths of a star and the remainder is dropped. The sample roster starts at
    // 42 from one vote; a 5 makes (42 + 50) / 2 = 46, and a 1 after that (92 + 10) / 3 = 34. The
    // formula needs the old count, so it is raised afterwards.
    item->rating = (item->rating * item->ratings + value * 10u) / (item->ratings + 1u);
    ++item->ratings;
    Service_Log("content: item %llu rated %u", static_cast<unsigned long long>(id), value);
}

// 3/5 and 3/6: the chunk's bytes kept; the answer names the upload (1) and the bytes so far.
void UploadChunk(PEER* p, uint8_t type, ONLINE_MSG_READER* r)
{
    uint32_t length = 0, word = 0;
    // BEGIN has a longer header than CHUNK, but both end with a length and the bytes, so the code
    // after the branch serves both. Fields that are not kept must still be read to reach the
    // length.
    if (type == ONLINE_CONTENT_UPLOAD_BEGIN) {
        uint64_t item = 0;
        OnlineMsg_ReadU64(r, &item);
        OnlineMsg_ReadU32(r, &g_upload.type);
        OnlineMsg_ReadU32(r, &word);
        OnlineMsg_ReadU32(r, &word);
        g_upload.title = ReadText(r);
        ReadText(r);
        OnlineMsg_ReadU32(r, &word);
        OnlineMsg_ReadU32(r, &word);
        // Emptied before the length is checked, so a refused BEGIN leaves no bytes of an earlier
        // upload for END to store.
        g_upload.bytes.clear();
    } else {
        OnlineMsg_ReadU32(r, &word);
        OnlineMsg_ReadU32(r, &word);
    }
    OnlineMsg_ReadU32(r, &length);
    // The stated length has to equal exactly what is left of the message; otherwise nothing is
    // appended and the answer is a lone 1.
    if (r->broken || static_cast<uint32_t>(r->end - r->at) != length) {
        OUT().U32(1).Send(p, ONLINE_CONTENT_SERVICE, type);
        return;
    }
    g_upload.bytes.insert(g_upload.bytes.end(), r->at, r->end);
    const auto received = static_cast<uint32_t>(g_upload.bytes.size());
    Service_Log("content: upload %u bytes", received);
    OUT().U32(0).U32(1).U32(received).Send(p, ONLINE_CONTENT_SERVICE, type);
}

void UploadEnd(PEER* p, ONLINE_MSG_READER* r)
{
    uint32_t value = 0, abort = 0;
    OnlineMsg_ReadU32(r, &value);
    OnlineMsg_ReadU32(r, &abort);
    if (abort != 0 || g_upload.bytes.empty()) {
        OUT().U32(1).Send(p, ONLINE_CONTENT_SERVICE, ONLINE_CONTENT_UPLOAD_END);
        return;
    }
    const uint64_t id = g_upload.nextItem++;
    // Every upload gets the owner "Player", so a query for that uploader finds them all. With no
    // ratings yet, the first vote alone sets the average.
    g_items.push_back(ITEM{id, g_upload.type, u"Player", u"Upload", g_upload.title, u"", 0, 0, 0, std::move(g_upload.bytes)});
    // A moved-from vector has no promised content; clearing it makes sure that a second END finds
    // nothing to store.
    g_upload.bytes.clear();
    Service_Log("content: stored item %llu of type %u (%zu bytes)", static_cast<unsigned long long>(id), g_items.back().type,
                g_items.back().bytes.size());
    OUT().U32(0).U64(id).Send(p, ONLINE_CONTENT_SERVICE, ONLINE_CONTENT_UPLOAD_END);
}

void Content(PEER* p, uint8_t type, ONLINE_MSG_READER* r)
{
    switch (type) {
        case ONLINE_CONTENT_LIST: List(p, r); break;
        case ONLINE_CONTENT_DOWNLOAD: Download(p, r); break;
        case ONLINE_CONTENT_MARK: Rate(r); break;  // not answered
        case ONLINE_CONTENT_CATEGORIES:
            OUT().U32(1).U64(SAVE_SRO).Wide(u"Rosters").U32(SAVE_SRO).Wide(u"Shared rosters").U32(1).U32(0).U32(0).U32(0).U32(0).Send(
                p, ONLINE_CONTENT_SERVICE, type);
            break;
        case ONLINE_CONTENT_UPLOAD_BEGIN:
        case ONLINE_CONTENT_UPLOAD_CHUNK: UploadChunk(p, type, r); break;
        case ONLINE_CONTENT_UPLOAD_END: UploadEnd(p, r); break;
        case ONLINE_CONTENT_BATCH: OUT().U8(0).Send(p, ONLINE_CONTENT_SERVICE, type); break;
        case ONLINE_CONTENT_RESULT: OUT().U32(0).Send(p, ONLINE_CONTENT_SERVICE, type); break;
        default: break;
    }
}

std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (f == nullptr) return bytes;
    uint8_t buffer[65536];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
    fclose(f);
    return bytes;
}

void Messages(PEER* p, uint8_t type, ONLINE_MSG_READER* r)
{
    // The ids 1 and 2 listed here are the ones the single-message branch accepts, so a further
    // message has to be added in both places.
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
        // The count comes from the message, so the loop also stops after 100 ids or when the data
        // runs out. The count sent back is that of the ids kept.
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
    // Lives as long as the process, so each SEND gets a new id. The invitation itself is not
    // stored.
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

// The result tells whether the service is one of these four, not whether an answer went out: an
// unknown message type within them is ignored and still gives true.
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
    g_items.clear();
    std::vector<uint8_t> roster = ReadFile(folder + "/SharedRoster.SRO");
    // The shared roster is required: without it the load fails with an empty list. The official
    // one is optional.
    if (roster.empty()) return false;
    g_items.push_back(ITEM{kRosterItem, kSharedRosterType, u"Loopback", u"Shared Roster", u"Sample league roster", u"", 42, 7, 1,
                           std::move(roster)});
    std::vector<uint8_t> official = ReadFile(folder + "/OfficialRoster.iff");
    if (!official.empty())
        g_items.push_back(ITEM{kOfficialItem, kOfficialType, u"Loopback", u"Official", u"Official roster update", u"", 0, 0, 0,
                               std::move(official)});
    return true;
}
