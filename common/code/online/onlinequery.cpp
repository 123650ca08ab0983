/*
 * Runs the online screens' requests as exchanges that end in callbacks. A call sets static state
 * to running and passes a reply function to the content or invitation service; the replies fill
 * fixed tables and move the state on, while the screens poll the getters. Searches, downloads and
 * uploads share one query state, so starting one replaces the status of another. The category list
 * and the messages have states of their own. The upload and the message answer can also block
 * behind a popup whose tick function polls that same state.
 */
#include "common/code/online/onlinequery.h"

#include <cstring>

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/popup.h"
#include "common/code/online/onlinesession.h"
#include "common/code/onlineclient/onlineservices.h"

namespace {

// The state shared by searches, downloads and uploads. During an upload the status turns finished
// as soon as the service holds all the bytes, while storing stays set until the end request is
// answered; both have to be looked at to know that the upload is over.
struct QUERY {
    int32_t status;
    int32_t downloading;   // the progress flag
    bool allocated;
    int32_t count;
    int32_t limit;
    // The upload.
    const uint8_t* data;
    uint32_t total;
    uint32_t sent;         // bytes handed to the client so far
    int32_t percent;
    uint64_t uploaded;
    uint32_t handle;        // the service's upload, once it answered a piece
    int32_t handleKnown;
    int32_t storing;        // the end request went out; its reply names the stored item
};

// Done is 0 while a request for entries or for details is out, and 1 in an open list that waits
// for nothing.
struct LIST {
    bool open;
    int32_t done;
    int32_t count;
};

QUERY g_query;
ONLINE_CONTENT_ENTRY g_results[ONLINE_QUERY_RESULTS_MAX];
LIST g_list;
ONLINE_CONTENT_CATEGORY g_categories[ONLINE_LIST_MAX];
ONLINE_CONTENT_BATCH_RECORD g_details;
// The details' items are copied here, so the kept record does not point into the reply's memory.
ONLINE_CONTENT_BATCH_ITEM g_detailItems[ONLINE_CONTENT_BATCH_MAX];
bool g_hasDetails = false;

struct MESSAGES {
    bool allocated;
    int32_t count;
    int32_t state;
    int32_t selected;
    uint32_t subscriptions;
};
MESSAGES g_messages = {false, 0, ONLINE_MESSAGES_FINISHED, -1, 0};
ONLINE_INVITATION g_messageList[ONLINE_MESSAGES_MAX];

// The upload's progress popup.
struct UPLOAD_POPUP {
    POPUP_DIALOG* popup;
    TEXT_HANDLE title;
    // The per cent last written into the popup; -1 before the first, which no real value equals,
    // so the first tick writes the text.
    int32_t shownPercent;
};
UPLOAD_POPUP g_uploadPopup;

// Formats the current per cent into the popup's message and notes the number, so UploadTick
// rebuilds the text just when it has changed.
void ShowUploadPercent(POPUP_DIALOG* popup)
{
    int32_t percent = g_query.percent;
    TEXT_HANDLE format(ONLINE_QUERY_TEXT_UPLOAD_PERCENT), text;
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&g_uploadPopup.title), TextArg(&percent)}};
    TextHandle_MakeFormatted(&text, &format, args);
    TextHandle_Assign(&popup->message, &text, 1);
    TextHandle_Release(&text);
    g_uploadPopup.shownPercent = percent;
}

// Keeps the progress popup open while the upload runs and until the service named the stored
// item (an end that fails after the last piece is a failed upload), its per cent as pieces go.
int32_t UploadTick(POPUP_DIALOG* popup, float)
{
    if (popup != nullptr && g_query.percent != g_uploadPopup.shownPercent) ShowUploadPercent(popup);
    return g_query.status == ONLINE_QUERY_RUNNING || g_query.storing ? 1 : 0;
}

int32_t AnsweringTick(POPUP_DIALOG*, float) { return g_messages.state == ONLINE_MESSAGES_RUNNING ? 1 : 0; }

// The common path of the four search calls. The state is reset before the request goes out because
// the reply can arrive inside the call, as it does when not signed in; a reset afterwards would
// wipe that result and leave the search running for good.
int32_t Search(uint32_t kind, uint32_t type, uint64_t id, const char16_t* secondText, uint32_t firstSelector,
               uint32_t secondSelector, uint32_t limit, const char16_t* firstText)
{
    g_query.status = ONLINE_QUERY_RUNNING;
    g_query.count = 0;
    g_query.downloading = 0;
    // The stored limit never passes the table's size: a limit of 250 is kept as 100, though the
    // service is still asked for 250. OnlineQuery_OnSearchEntry drops the surplus.
    g_query.limit = static_cast<int32_t>(limit < ONLINE_QUERY_RESULTS_MAX ? limit : ONLINE_QUERY_RESULTS_MAX);
    ONLINE_CONTENT_QUERY q = {};
    q.word1 = kind;
    q.word2 = type;
    q.id = id;
    q.text1 = secondText;
    q.word3 = firstSelector;
    q.word4 = secondSelector;
    q.word5 = limit;
    q.text2 = firstText;
    q.callback = OnlineQuery_OnSearchEntry;
    return OnlineContent_RequestList(&q);
}

// The percentage of the item handed over once `upTo` bytes are sent.
int32_t Percent(uint32_t upTo)
{
    if (g_query.total == 0) return 0;
    // The product is taken in 64 bits, since 32 would overflow above 42,949,672 bytes. With 51,200
    // of 120,000 bytes sent this gives 42, rounded down.
    return static_cast<int32_t>(static_cast<uint64_t>(upTo) * 100u / g_query.total);
}

// The length of the piece that starts at `from`, which must not be above the total or the
// subtraction wraps. An item of 120,000 bytes goes as 51,200, 51,200 and 17,600.
uint32_t Piece(uint32_t from)
{
    const uint32_t left = g_query.total - from;
    return left < ONLINE_QUERY_PIECE ? left : ONLINE_QUERY_PIECE;
}

}  // namespace

// The table is static, so this cannot fail. What it does is clear the entries and set the flag
// without which OnlineQuery_OnSearchEntry drops what arrives.
int32_t OnlineQuery_AllocResults()
{
    std::memset(g_results, 0, sizeof g_results);
    g_query.allocated = true;
    return 1;
}

// Returns whether there was a table to free. The status is left alone, and entries of a search
// still running are dropped from here on.
int32_t OnlineQuery_FreeResults()
{
    const bool had = g_query.allocated;
    g_query.allocated = false;
    g_query.downloading = 0;
    g_query.count = 0;
    g_query.limit = 0;
    return had ? 1 : 0;
}

int32_t OnlineQuery_HasResults() { return g_query.allocated ? 1 : 0; }

int32_t OnlineQuery_Find(const char16_t* firstText, uint32_t kind, uint32_t type, uint64_t id, const char16_t* secondText)
{
    // With a limit of 1, the first entry is kept and later ones are dropped.
    return Search(kind, type, id, secondText, 0, 0, 1, firstText);
}

int32_t OnlineQuery_FindInCategory(uint32_t type, uint32_t firstSelector, uint32_t secondSelector, uint32_t limit)
{
    return Search(ONLINE_QUERY_KIND_CATEGORY, type, 0, nullptr, firstSelector, secondSelector, limit, nullptr);
}

int32_t OnlineQuery_StartSearch(const char16_t* uploader, uint32_t type, uint32_t limit, const char16_t* titlePattern)
{
    // The uploader travels as the second text and the title pattern as the first, with kind 0 and
    // no id.
    return Search(0, type, 0, uploader, 0, 0, limit, titlePattern);
}

int32_t OnlineQuery_FindByOwner(uint64_t id, const char16_t* secondText, uint32_t type, uint32_t firstSelector,
                                uint32_t secondSelector, uint32_t limit, const char16_t* firstText)
{
    return Search(ONLINE_QUERY_KIND_OWNED, type, id, secondText, firstSelector, secondSelector, limit, firstText);
}

int32_t OnlineQuery_Download(uint64_t item, void* buffer, uint32_t capacity, uint32_t expected, uint8_t finalByte)
{
    // The results of the last search are not cleared, so the screen's list survives a download and
    // can supply the owner below.
    g_query.status = ONLINE_QUERY_RUNNING;
    g_query.downloading = 1;
    // The owner a result named for the item, when the item came from a search.
    ONLINE_ID owner = 0;
    // The owner stays 0 for an item that is not among the results.
    for (int32_t i = 0; i < g_query.count; ++i)
        if (g_results[i].item == item) owner = g_results[i].owner;
    const int32_t sent = OnlineContent_Download(buffer, capacity, expected, ONLINE_QUERY_KIND_OWNED, item, &owner, nullptr, finalByte);
    // Not signed in nothing will come: the download has failed (a screen waiting on it closes).
    if (sent <= 0) g_query.status = ONLINE_QUERY_CANCELLED;
    return sent;
}

// Resets the upload state, checks the item, fills the service's record and sends the first piece.
// The remaining pieces are sent from OnlineQuery_OnUploadReply, one for each answer that asks for
// more.
int32_t OnlineQuery_StartUpload(const ONLINE_QUERY_UPLOAD* u)
{
    g_query.downloading = 0;
    g_query.handleKnown = 0;
    g_query.storing = 0;
    g_query.uploaded = 0;
    g_query.sent = 0;
    g_query.percent = 0;
    // An empty item would divide by zero in the progress and has nothing to store.
    if (u == nullptr || u->size == 0 || u->data == nullptr) {
        g_query.status = ONLINE_QUERY_CANCELLED;
        g_query.total = 0;
        return 0;
    }
    // Just the pointer is kept. Later pieces are read through it from the reply function, long
    // after this call has returned.
    g_query.data = static_cast<const uint8_t*>(u->data);
    g_query.total = u->size;
    ONLINE_UPLOAD_RECORD record = {};
    record.item = u->item;
    record.kind = u->firstWord;
    record.room = u->size;
    record.value = u->secondWord;
    if (u->name != nullptr) {
        // The copy stops at the terminator or at the field's size, and the record was zeroed, so a
        // shorter title is followed by zeros.
        for (uint32_t i = 0; i < ONLINE_CONTENT_TITLE_UNITS && u->name[i] != 0; ++i) record.title[i] = u->name[i];
    }
    if (u->description != nullptr) {
        for (uint32_t i = 0; i < ONLINE_CONTENT_TEXT_UNITS && u->description[i] != 0; ++i) record.text[i] = u->description[i];
    }
    record.wordC = u->thirdWord;
    record.total = u->size;
    const uint32_t piece = Piece(0);
    g_query.status = ONLINE_QUERY_RUNNING;
    const int32_t sent = OnlineContent_UploadBegin(&record, g_query.data, piece, OnlineQuery_OnUploadReply);
    // The sent count is raised once the client took the piece; the reply function measures the
    // service's claim against it.
    if (sent > 0) {
        g_query.sent = piece;
        g_query.percent = Percent(piece);
    } else {
        g_query.status = ONLINE_QUERY_CANCELLED;
    }
    return sent;
}

// Takes the pair of upload handle and bytes held, and sends the next piece or ends the upload. For
// 120,000 bytes, a reply of 51,200 sends up to 102,400 (85 per cent), a reply of 102,400 sends the
// last 17,600, and a reply of 120,000 sends the end request.
void OnlineQuery_OnUploadReply(int32_t code, void* data)
{
    // Replies that come after a cancel, a failure or the last piece are ignored, so they cannot
    // restart the upload.
    if (g_query.total == 0 || g_query.status != ONLINE_QUERY_RUNNING) return;
    const uint32_t* pair = static_cast<const uint32_t*>(data);
    if (code != 0 || pair == nullptr) {
        g_query.status = ONLINE_QUERY_CANCELLED;
        // A failure that still names a handle ends that upload with 1, the form used for giving
        // up; the end after the last piece passes 0.
        if (pair != nullptr) OnlineContent_UploadEnd(pair[0], 1, nullptr);
        return;
    }
    const uint32_t handle = pair[0], held = pair[1];
    g_query.handle = handle;
    g_query.handleKnown = 1;
    // A service that claims more than the item (or more than was sent) is not believed.
    if (held > g_query.total || held > g_query.sent) {
        g_query.status = ONLINE_QUERY_CANCELLED;
        OnlineContent_UploadEnd(handle, 1, nullptr);
        return;
    }
    if (held == g_query.total) {
        // No more pieces are due, but the item has no id yet. The storing flag keeps the popup
        // open until OnlineQuery_OnUploadEnd has run.
        g_query.status = ONLINE_QUERY_FINISHED;
        g_query.storing = OnlineContent_UploadEnd(handle, 0, OnlineQuery_OnUploadEnd) > 0 ? 1 : 0;
        return;
    }
    // The next piece starts at what the service holds, not at what was sent. If 102,400 were sent
    // and it holds 60,000, sending goes on from 60,000. Held is below the total here, so the piece
    // is not empty.
    const uint32_t piece = Piece(held);
    if (OnlineContent_UploadChunk(handle, held, g_query.data + held, piece) > 0) {
        g_query.sent = held + piece;
        g_query.percent = Percent(held + piece);
    } else {
        g_query.status = ONLINE_QUERY_CANCELLED;
    }
}

// Replaces the early finished status with the real outcome: finished needs a code of 0 and an id,
// and anything else counts as failed. Clearing storing is what lets the popup close.
void OnlineQuery_OnUploadEnd(int32_t code, void* id)
{
    g_query.storing = 0;
    g_query.status = ONLINE_QUERY_CANCELLED;
    if (code == 0 && id != nullptr) {
        g_query.uploaded = *static_cast<const uint64_t*>(id);
        g_query.status = ONLINE_QUERY_FINISHED;
    }
}

// Starts the upload and blocks in the popup, whose tick follows the state the reply functions
// change. The result is read from the status after any cancel has been recorded.
int32_t OnlineQuery_Upload(uint32_t titleText, const ONLINE_QUERY_UPLOAD* upload, int32_t askToCancel,
                           MENU_CONTROLLER* owner)
{
    if (OnlineQuery_StartUpload(upload) <= 0) return 0;
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    g_uploadPopup = UPLOAD_POPUP{&popup, TEXT_HANDLE(titleText | 1u), -1};
    const POPUP_OPTION cancel[] = {{TEXT_HANDLE(ONLINE_QUERY_TEXT_CANCEL), 1}, {TEXT_HANDLE(), 0}};
    // The popup opens on the title alone; its frame adds the per cent as the pieces go.
    if (g_query.status == ONLINE_QUERY_RUNNING)
        Popup_Show(&popup, g_uploadPopup.title, askToCancel ? cancel : nullptr, UploadTick, owner, askToCancel ? 1 : 0,
                   Menu_GetPad(owner), nullptr, 0, 0);
    // Closed while the upload still ran: by the user's cancel, or because the popup could not run.
    if (g_query.status == ONLINE_QUERY_RUNNING || g_query.storing) {
        g_query.storing = 0;
        // The handle is known from the service's first answer on; before that there is nothing to
        // name in an end request.
        if (g_query.handleKnown) OnlineContent_UploadEnd(g_query.handle, 1, nullptr);
        g_query.status = ONLINE_QUERY_CANCELLED;
    }
    Popup_Release(&popup);
    // The popup is a local of this function, so the static pointer to it is cleared before
    // returning.
    g_uploadPopup = UPLOAD_POPUP{};
    return g_query.status == ONLINE_QUERY_FINISHED ? 1 : 0;
}

int32_t OnlineQuery_GetUploadPercent() { return g_query.percent; }
uint64_t OnlineQuery_GetUploadedId() { return g_query.uploaded; }

int32_t OnlineQuery_Cancel()
{
    // This also halts an upload between pieces, since OnlineQuery_OnUploadReply acts just while
    // the status is running.
    g_query.status = ONLINE_QUERY_CANCELLED;
    return ONLINE_QUERY_CANCELLED;
}

// For a download, this poll is what moves the status on; until someone calls it, a completed
// transfer still counts as running.
int32_t OnlineQuery_GetStatus()
{
    // A download has no reply of its own: it is finished once the client holds every byte, and
    // failed when the client's transfer failed.
    if (g_query.downloading && g_query.status == ONLINE_QUERY_RUNNING) {
        // Completion is tested first, so a download that has all its bytes counts as finished even
        // if the session ended meanwhile. An expected size of 0 is not taken as complete.
        if (OnlineContent_GetExpected() > 0 && OnlineContent_IsComplete()) g_query.status = ONLINE_QUERY_FINISHED;
        else if (OnlineContent_GetStatus() == ONLINE_TRANSFER_FAILED || OnlineClient_GetSessionState() != ONLINE_SESSION_SIGNED_IN)
            g_query.status = ONLINE_QUERY_CANCELLED;
    }
    return g_query.status;
}

int32_t OnlineQuery_GetProgress()
{
    if (!g_query.downloading) return 0;
    // The client's fraction becomes a whole number, rounded down: 0.375 gives 37.
    return static_cast<int32_t>(OnlineContent_Progress() * 100.0f);
}

int32_t OnlineQuery_GetResult() { return g_query.count; }

// The bounds check for the result getters below, which return 0 where this returns null. The
// pointer leads into the shared table, so the next search overwrites what it shows.
const ONLINE_CONTENT_ENTRY* OnlineQuery_GetEntry(int32_t n)
{
    if (!g_query.allocated || n < 0 || n >= g_query.count) return nullptr;
    return &g_results[n];
}

uint64_t OnlineQuery_GetResultId(int32_t n)
{
    const ONLINE_CONTENT_ENTRY* e = OnlineQuery_GetEntry(n);
    return e != nullptr ? e->item : 0;
}

uint32_t OnlineQuery_GetResultSize(int32_t n)
{
    const ONLINE_CONTENT_ENTRY* e = OnlineQuery_GetEntry(n);
    return e != nullptr ? e->size : 0;
}

uint64_t OnlineQuery_GetResultOwner(int32_t n)
{
    const ONLINE_CONTENT_ENTRY* e = OnlineQuery_GetEntry(n);
    return e != nullptr ? e->owner : 0;
}

void OnlineQuery_OnSearchEntry(int32_t, void* entry)
{
    // A null entry marks the end of the search. It has to come even when the limit was reached
    // long before, since dropped entries do not finish the search.
    if (entry == nullptr) {
        g_query.status = ONLINE_QUERY_FINISHED;
        return;
    }
    if (!g_query.allocated || g_query.count >= g_query.limit) return;
    g_results[g_query.count++] = *static_cast<const ONLINE_CONTENT_ENTRY*>(entry);
}

// ---- The category list.

int32_t OnlineList_Open()
{
    std::memset(g_categories, 0, sizeof g_categories);
    // Done starts at 1, so an open list that was never asked for anything is not busy.
    g_list = LIST{true, 1, 0};
    return 1;
}

// Clearing the open flag also makes late entries fall away in OnlineList_OnEntry.
void OnlineList_Close() { g_list = LIST{}; }

int32_t OnlineList_Request(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    if (!g_list.open) return 0;
    // Cleared ahead of the request, so entries are counted from 0 whenever they arrive.
    g_list.done = 0;
    g_list.count = 0;
    return OnlineContent_RequestCategories(a, b, c, d, OnlineList_OnEntry);
}

int32_t OnlineList_IsBusy() { return g_list.open && g_list.done == 0 ? 1 : 0; }
int32_t OnlineList_GetCount() { return g_list.count; }

const ONLINE_CONTENT_CATEGORY* OnlineList_GetEntry(int32_t n)
{
    if (!g_list.open || n < 0 || n >= g_list.count) return nullptr;
    return &g_categories[n];
}

void OnlineList_OnEntry(int32_t, void* entry)
{
    if (!g_list.open) return;
    if (entry == nullptr) {
        g_list.done = 1;
        return;
    }
    if (g_list.count < static_cast<int32_t>(ONLINE_LIST_MAX)) g_categories[g_list.count++] = *static_cast<const ONLINE_CONTENT_CATEGORY*>(entry);
    // A full table ends the wait without the closing null entry; entries after that are dropped.
    if (g_list.count == static_cast<int32_t>(ONLINE_LIST_MAX)) g_list.done = 1;
}

// Asks for the batch of one listed category. It shares the list's done flag, so OnlineList_IsBusy
// covers this request too, and the previous details are hidden at once.
int32_t OnlineList_RequestDetails(int32_t n)
{
    const ONLINE_CONTENT_CATEGORY* entry = OnlineList_GetEntry(n);
    if (entry == nullptr) return 0;
    g_list.done = 0;
    g_hasDetails = false;
    return OnlineContent_RequestBatch(entry->words[0], OnlineList_OnDetails);
}

const ONLINE_CONTENT_BATCH_RECORD* OnlineList_GetDetails() { return g_hasDetails ? &g_details : nullptr; }

void OnlineList_OnDetails(int32_t code, void* record)
{
    // Set before the checks, so a failed reply ends the wait as well and leaves
    // OnlineList_GetDetails at null.
    g_list.done = 1;
    if (code != 0 || record == nullptr) return;
    g_details = *static_cast<const ONLINE_CONTENT_BATCH_RECORD*>(record);
    // The count comes from the reply and is cut to the size of the local item table before it
    // bounds the copy.
    if (g_details.count > ONLINE_CONTENT_BATCH_MAX) g_details.count = ONLINE_CONTENT_BATCH_MAX;
    for (uint8_t i = 0; i < g_details.count && g_details.items != nullptr; ++i) g_detailItems[i] = g_details.items[i];
    g_details.items = g_detailItems;
    g_hasDetails = true;
}

// ---- The messages.

int32_t OnlineMessages_Request()
{
    std::memset(g_messageList, 0, sizeof g_messageList);
    g_messages.allocated = true;
    g_messages.count = 0;
    g_messages.selected = -1;
    // Must be set before the request: a failure answered inside the call would otherwise be
    // overwritten and the list would stay busy.
    g_messages.state = ONLINE_MESSAGES_RUNNING;
    // Not signed in, the client answers at once with a failure (state 2).
    return OnlineInvites_RequestList(0, OnlineMessages_OnEntry);
}

int32_t OnlineMessages_IsBusy() { return g_messages.state == ONLINE_MESSAGES_RUNNING ? 1 : 0; }
int32_t OnlineMessages_GetState() { return g_messages.state; }

// The state is not touched, so a request still running remains busy until its closing entry, while
// its messages are dropped.
void OnlineMessages_Free()
{
    g_messages.allocated = false;
    g_messages.count = 0;
    g_messages.selected = -1;
}

int32_t OnlineMessages_GetCount() { return g_messages.allocated ? g_messages.count : 0; }

const ONLINE_INVITATION* OnlineMessages_GetEntry(int32_t n)
{
    if (!g_messages.allocated || n < 0 || n >= g_messages.count) return nullptr;
    return &g_messageList[n];
}

uint32_t OnlineMessages_GetKindText(int32_t n)
{
    const ONLINE_INVITATION* m = OnlineMessages_GetEntry(n);
    // The kinds match as single values. A combination such as 3, or an index without a message
    // (taken as 0), gets the text for other kinds.
    switch (m != nullptr ? m->kind : 0) {
        case 1: return ONLINE_QUERY_TEXT_KIND_1;
        case 2: return ONLINE_QUERY_TEXT_KIND_2;
        case 4: return ONLINE_QUERY_TEXT_KIND_4;
        case 8: return ONLINE_QUERY_TEXT_KIND_8;
        case 16: return ONLINE_QUERY_TEXT_KIND_16;
        default: return ONLINE_QUERY_TEXT_KIND_OTHER;
    }
}

// Any index is accepted, and the check is left to OnlineMessages_GetSelected, which gives null for
// -1 or a position past the end. The selection is a position, not a message, so a new request
// resets it.
void OnlineMessages_Select(int32_t n) { g_messages.selected = n; }

const ONLINE_INVITATION* OnlineMessages_GetSelected() { return OnlineMessages_GetEntry(g_messages.selected); }

// Uses the same state word as the list request, so OnlineMessages_IsBusy is also true while an
// answer is out.
int32_t OnlineMessages_Answer(uint32_t message, uint64_t session, uint32_t answer, MENU_CONTROLLER* owner)
{
    g_messages.state = ONLINE_MESSAGES_RUNNING;
    OnlineInvites_Answer(message, session, answer, OnlineMessages_OnAnswer);
    // The reply can arrive inside the call above; then the result is known and no popup is opened.
    if (g_messages.state != ONLINE_MESSAGES_RUNNING) return g_messages.state == ONLINE_MESSAGES_FINISHED ? 1 : 0;
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    popup.cancelled = 1;  // stays set when the popup could not run
    Popup_Show(&popup, TEXT_HANDLE(ONLINE_QUERY_TEXT_ANSWERING), nullptr, AnsweringTick, owner, 0, Menu_GetPad(owner),
               nullptr, 0, 0);
    const int32_t ran = popup.cancelled ? 0 : 1;
    Popup_Release(&popup);
    return ran && g_messages.state == ONLINE_MESSAGES_FINISHED ? 1 : 0;
}

void OnlineMessages_Subscribe(int32_t bit)
{
    // The range test comes first because shifting a 32-bit value by 32 or more is undefined. Bit 3
    // adds 8, and adding it again changes nothing.
    if (bit >= 0 && bit < 32) g_messages.subscriptions |= 1u << bit;
}
uint32_t OnlineMessages_GetSubscriptions() { return g_messages.subscriptions; }

void OnlineMessages_OnEntry(int32_t code, void* entry)
{
    if (entry == nullptr) {
        // The code is looked at just on the closing null entry; one that comes with a message is
        // ignored.
        g_messages.state = code != 0 ? ONLINE_MESSAGES_FAILED : ONLINE_MESSAGES_FINISHED;
        return;
    }
    if (!g_messages.allocated || g_messages.count >= static_cast<int32_t>(ONLINE_MESSAGES_MAX)) return;
    g_messageList[g_messages.count++] = *static_cast<const ONLINE_INVITATION*>(entry);
}

void OnlineMessages_OnAnswer(int32_t code, void*)
{
    g_messages.state = code != 0 ? ONLINE_MESSAGES_FAILED : ONLINE_MESSAGES_FINISHED;
}

// ---- The report.

int32_t OnlineReport_ReasonCode(int32_t answer) { return answer <= 1 ? answer + 5 : answer - 2; }

// Shows two popups in turn, the reason and then the confirmation, and sends the report after both
// were answered. The texts made for a popup are released once it has closed, before the early
// returns.
int32_t OnlineReport_User(const ONLINEUSER* user, int32_t variant, MENU_CONTROLLER* owner)
{
    if (user == nullptr) return 0;
    // Any variant other than 0 means the second list. Reason 2 of that list is text 7 + 2 = 9, so
    // its id lies 18 above the first reason's.
    const int32_t list = variant != 0 ? 1 : 0;
    const int32_t pad = Menu_GetPad(owner);
    // Room for the seven reasons, the back answer and a zeroed last entry that ends the list, as
    // the empty option does in the other popups.
    POPUP_OPTION reasons[ONLINE_REPORT_REASONS + 2] = {};
    for (int32_t i = 0; i < ONLINE_REPORT_REASONS; ++i) reasons[i] = {TEXT_HANDLE(OnlineReport_ReasonText(list, i)), i};
    reasons[ONLINE_REPORT_REASONS] = {TEXT_HANDLE(ONLINE_REPORT_TEXT_BACK), ONLINE_REPORT_REASONS};

    TEXT_HANDLE name, ask, askFormat(ONLINE_REPORT_TEXT_ASK);
    TextHandle_MakeFromString(&name, user->GetName(), -1);
    TEXT_ARGLIST<1> askArgs = {{0, 1}, {TextArg(&name)}};
    TextHandle_MakeFormatted(&ask, &askFormat, askArgs);
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    const int32_t reason = Popup_Show(&popup, ask, reasons, nullptr, owner, 1, pad, nullptr, 0, 0);
    Popup_Release(&popup);
    TextHandle_Release(&ask);
    TextHandle_Release(&name);
    // Back carries the value 7 and so fails this test, as does a negative result.
    if (reason < 0 || reason >= ONLINE_REPORT_REASONS) return 0;

    const POPUP_OPTION confirm[] = {{TEXT_HANDLE(ONLINE_REPORT_TEXT_YES), 1}, {TEXT_HANDLE(ONLINE_REPORT_TEXT_NO), 3},
                                    {TEXT_HANDLE(), 0}};
    TEXT_HANDLE chosen(OnlineReport_ReasonText(list, reason)), sure, sureFormat(ONLINE_REPORT_TEXT_CONFIRM);
    TEXT_ARGLIST<1> sureArgs = {{0, 1}, {TextArg(&chosen)}};
    TextHandle_MakeFormatted(&sure, &sureFormat, sureArgs);
    Popup_Init(&popup);
    const int32_t answer = Popup_Show(&popup, sure, confirm, nullptr, owner, 1, pad, nullptr, 0, 0);
    Popup_Release(&popup);
    TextHandle_Release(&sure);
    // Yes is 1 and No is 3; whatever is not 1 sends nothing.
    if (answer != 1) return 0;

    const ONLINE_ID id = user->GetUserId();
    // The answer's position is turned into the service's code here: reason 1 goes as 6, reason 5
    // as 3.
    const int32_t sent = OnlineClient_ReportId(static_cast<uint32_t>(OnlineReport_ReasonCode(reason)), &id);
    Popup_ShowMessage(owner, TEXT_HANDLE(ONLINE_REPORT_TEXT_SENT), pad);
    return sent;
}
