/*
 * Sends account requests over one service number, parses the replies and keeps the signed-in
 * account, the waiting callbacks and the voice talkers in file-level state. OnlineAccount_Start
 * hooks Handler to the service, so it has to run before a login for the reply to arrive. A list,
 * profile or value request first checks for a signed-in session, then parks its callback in a slot
 * and sends; Handler picks a parser by message type, and that parser empties the slot with a
 * closing call. A good login reply replaces the whole account except the pad. The voice part
 * shares the account's user id and the client's muted list, but its messages travel through the
 * send function given to VoiceChat_Start.
 */
#include "common/code/onlineclient/onlineaccount.h"

#include <cstring>

#include "common/code/onlineclient/onlineclub.h"
#include "common/code/onlineclient/onlineservices.h"
#include "core/systime.h"
#include "platform/controller.h"

namespace {

struct ACCOUNT {
    uint32_t present;
    uint32_t pad;
    uint32_t guests;
    ONLINE_ID user;
    uint32_t status;
    uint32_t flags;
    char16_t name[ONLINE_ACCOUNT_NAME_UNITS];
    char16_t secondName[ONLINE_ACCOUNT_TEXT_UNITS];
    char16_t thirdText[ONLINE_ACCOUNT_TEXT_UNITS];
};

// One waiting callback for a kind of reply, so a second request of the same kind replaces the
// first one's callback without calling it. The answer slot serves both the set-profile and the
// value request.
struct SLOTS {
    ONLINE_CALLBACK login, userDates, profile, answer, users, spare;
};

// The muted flag is copied from the client's id list when the talker is added; after that
// VoiceChat_SetMuted keeps it up to date.
struct TALKER {
    ONLINE_ID user;
    uint32_t value;
    uint32_t muted;
};

// Talkers sit packed in [0, count). A non-null send is what opens VoiceChat_SendFrame and
// VoiceChat_OnMessage.
struct VOICE {
    TALKER talkers[VOICE_TALKERS_MAX];
    uint32_t count;
    uint32_t active;
    uint32_t remoteTalking;
    VOICE_SEND send;
    uint32_t value;
    uint32_t framesTaken;
};

ACCOUNT g_account;
SLOTS g_slots;
VOICE g_voice;
int32_t (*g_isConnected)(int32_t port) = Controller_IsConnected;

bool SignedIn() { return OnlineClient_GetSessionState() == ONLINE_SESSION_SIGNED_IN; }

// The request convention: refused with (-1, none) outside a signed-in session, else the callback
// waits in its slot and the message goes out.
bool MayRequest(ONLINE_CALLBACK callback)
{
    if (SignedIn()) return true;
    // The refusal reaches the callback inside the request call, before the caller sees the 0.
    if (callback != nullptr) callback(-1, nullptr);
    return false;
}

// The length sent is what the writer has filled, not the buffer's size: three ids in a user-dates
// request make 4 + 3 * 8 = 28 bytes out of a buffer of 8196. The answer is 1 when the client took
// the message, else 0.
int32_t Request(ONLINE_CALLBACK* slot, ONLINE_CALLBACK callback, uint8_t type, const ONLINE_MSG_WRITER& w, const uint8_t* start)
{
    *slot = callback;
    if (w.broken) return 0;
    return OnlineClient_Send(ONLINE_ACCOUNT_SERVICE, type, 0, 0, start, static_cast<uint32_t>(w.at - start)) > 0 ? 1 : 0;
}

void TakeCallback(ONLINE_CALLBACK* slot, int32_t code, void* data)
{
    // The slot is emptied before the call so that the callback may start a request of the same
    // kind; clearing it afterwards would wipe the new callback.
    const ONLINE_CALLBACK callback = *slot;
    *slot = nullptr;
    if (callback != nullptr) callback(code, data);
}

void OnLogin(ONLINE_MSG_READER* r)
{
    uint32_t code = 0;
    OnlineMsg_ReadU32(r, &code);
    // Codes 0 and 1 both carry an account and go on. A reply too short for a code gives the
    // callback -1; another code, say 5, is passed on as 5 with no record.
    if (r->broken || (code != 0 && code != 1)) {
        OnlineClient_LoginResult(0, nullptr, nullptr);
        TakeCallback(&g_slots.login, r->broken ? -1 : static_cast<int32_t>(code), nullptr);
        return;
    }
    // The reply is read into a local copy, so one that breaks off halfway leaves g_account as it
    // was. The reads below follow the order of the fields in the message, which differs from the
    // order in the struct.
    ACCOUNT a = {};
    ONLINE_DATE date = {};
    ONLINE_TIME time = {};
    ONLINE_LOGIN_RECORD record = {};
    OnlineMsg_ReadU64(r, &a.user);
    OnlineMsg_ReadWideString(r, a.name, ONLINE_ACCOUNT_NAME_UNITS);
    OnlineMsg_ReadU32(r, &a.flags);
    OnlineMsg_ReadWideString(r, a.secondName, ONLINE_ACCOUNT_TEXT_UNITS);
    OnlineMsg_ReadDateTime(r, &date, &time);
    OnlineMsg_ReadU32(r, &a.status);
    OnlineMsg_ReadU32(r, &record.value);
    OnlineMsg_ReadWideString(r, record.text, ONLINE_ACCOUNT_TEXT_UNITS);
    // A reply cut short or with a name past its room signs nobody in.
    if (r->broken) {
        OnlineClient_LoginResult(0, nullptr, nullptr);
        TakeCallback(&g_slots.login, -1, nullptr);
        return;
    }
    a.present = 1;
    // The pad is chosen on this side and is not in the reply, so it is carried over; the fields
    // the reply does not give start again at zero.
    a.pad = g_account.pad;
    g_account = a;
    OnlineClient_LoginResult(1, &date, &time);
    // The muted users' list works while someone is signed in (a configure of the next session
    // empties and disables it again).
    OnlineClient_IdListEnable(1);
    // The account is already in place here, so the callback can use the getters. The record lives
    // on this stack frame and must be copied if it is needed after the callback returns.
    TakeCallback(&g_slots.login, static_cast<int32_t>(code), &record);
}

// The callback runs once for an entry with (0, entry) and once more at the end with (0, null),
// which tells it the list is over. An entry that was cut short is not handed out, and the closing
// call still follows.
void OnUserDates(ONLINE_MSG_READER* r)
{
    if (g_slots.userDates == nullptr) return;
    uint32_t count = 0;
    OnlineMsg_ReadU32(r, &count);
    for (uint32_t i = 0; i < count && !r->broken; ++i) {
        ONLINE_USER_DATE entry = {};
        OnlineMsg_ReadId(r, &entry.user);
        OnlineMsg_ReadDate(r, &entry.date);
        OnlineMsg_ReadTime(r, &entry.time);
        if (r->broken) break;
        // Converted in place, so the callback gets local date and time.
        OnlineClock_ToLocal(&entry.date, &entry.time);
        g_slots.userDates(0, &entry);
    }
    TakeCallback(&g_slots.userDates, 0, nullptr);
}

void OnProfile(ONLINE_MSG_READER* r)
{
    if (g_slots.profile == nullptr) return;
    // Static storage keeps the record of 8 + 7 * 80 * 2 = 1128 bytes off the stack. The pointer
    // given to the callback stays valid, but the next awaited profile reply overwrites what it
    // points to.
    static ONLINE_PROFILE profile;
    std::memset(&profile, 0, sizeof profile);
    OnlineMsg_ReadId(r, &profile.user);
    for (auto& field : profile.fields) OnlineMsg_ReadWideString(r, field, ONLINE_PROFILE_UNITS);
    if (r->broken) {
        TakeCallback(&g_slots.profile, -1, nullptr);
        return;
    }
    TakeCallback(&g_slots.profile, 0, &profile);
}

// Works as OnUserDates does, with a count of one byte. The avatar comes before the name in the
// message although it stands after it in the record.
void OnUsers(ONLINE_MSG_READER* r)
{
    if (g_slots.users == nullptr) return;
    uint8_t count = 0;
    OnlineMsg_ReadU8(r, &count);
    for (uint32_t i = 0; i < count && !r->broken; ++i) {
        ONLINE_USER_RECORD user = {};
        OnlineMsg_ReadId(r, &user.user);
        OnlineMsg_ReadU32(r, &user.avatar);
        OnlineMsg_ReadWideString(r, user.name, ONLINE_ACCOUNT_TEXT_UNITS);
        if (r->broken) break;
        g_slots.users(0, &user);
    }
    TakeCallback(&g_slots.users, 0, nullptr);
}

// A payload reader is made afresh for the message and shared by the parsers, which check its
// broken flag instead of testing the result of a read. Types without a case are ignored.
void Handler(const ONLINE_MESSAGE* m)
{
    ONLINE_MSG_READER r = OnlineMsg_Reader(m->payload, m->payloadLength);
    switch (m->type) {
        case ONLINE_ACCOUNT_LOGIN: OnLogin(&r); break;
        case ONLINE_ACCOUNT_USER_DATES: OnUserDates(&r); break;
        case ONLINE_ACCOUNT_PROFILE: OnProfile(&r); break;
        case ONLINE_ACCOUNT_SET_PROFILE:
        case ONLINE_ACCOUNT_VALUE: {
            // With nobody waiting, the reply is dropped unread.
            if (g_slots.answer == nullptr) break;
            uint32_t code = 0;
            OnlineMsg_ReadU32(&r, &code);
            TakeCallback(&g_slots.answer, r.broken ? -1 : static_cast<int32_t>(code), nullptr);
            break;
        }
        case ONLINE_ACCOUNT_USERS: OnUsers(&r); break;
        case ONLINE_ACCOUNT_RELAY: OnlineRelay_OnMessage(m, 1); break;
        default: break;
    }
}

bool VoiceAllowed() { return OnlineClient_IsFeatureAllowed(ONLINE_FEATURE_VOICE) != 0; }

// The range test comes before the cast and the query, so the query function is asked about ports 0
// to 4 and no others.
bool PadHasController(uint32_t pad) { return pad < ONLINE_LOCAL_PADS && g_isConnected != nullptr && g_isConnected(static_cast<int32_t>(pad)); }

}  // namespace

void OnlineAccount_Start()
{
    g_slots = {};
    OnlineClient_RegisterService(ONLINE_ACCOUNT_SERVICE, Handler);
}

// Callbacks still waiting are dropped without being called. The account itself stays until
// OnlineAccount_Clear.
void OnlineAccount_Stop()
{
    g_slots = {};
    OnlineClient_RegisterService(ONLINE_ACCOUNT_SERVICE, nullptr);
}

// Skips the signed-in check the other requests make, because this is the message that leads to
// that state. The three 32-bit words fill the 12 bytes exactly, so the full buffer size is sent.
void OnlineAccount_Login(ONLINE_CALLBACK callback)
{
    uint8_t payload[12];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, ONLINE_LOGIN_VERSION);
    OnlineMsg_WriteU32(&w, 0);
    OnlineMsg_WriteU32(&w, Sys_GetSettings()->language);
    g_slots.login = callback;
    OnlineClient_Send(ONLINE_ACCOUNT_SERVICE, ONLINE_ACCOUNT_LOGIN, 0, 0, payload, sizeof payload);
}

int32_t OnlineAccount_Logout()
{
    // The client has to accept the disconnect first; if it answers 0, no logout message goes out.
    if (OnlineClient_RequestDisconnect() == 0) return 0;
    uint8_t payload[8];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteId(&w, &g_account.user);
    return OnlineClient_Send(ONLINE_ACCOUNT_SERVICE, ONLINE_ACCOUNT_LOGOUT, 0, 0, payload, sizeof payload) > 0 ? 1 : 0;
}

// This resets the pad to 0 as well, unlike a new login, which keeps it.
void OnlineAccount_Clear() { g_account = {}; }
ONLINE_ID OnlineAccount_GetUserId() { return g_account.user; }
const char16_t* OnlineAccount_GetUserName() { return g_account.name; }
const char16_t* OnlineAccount_GetSecondName() { return g_account.secondName; }
uint32_t OnlineAccount_GetFlags() { return g_account.flags; }
uint32_t OnlineAccount_GetStatus() { return g_account.status; }
const char16_t* OnlineAccount_GetThirdText() { return g_account.thirdText; }
uint32_t OnlineAccount_IsPresent() { return g_account.present; }
uint32_t OnlineAccount_GetPad() { return g_account.pad; }
void OnlineAccount_SetPad(uint32_t pad) { g_account.pad = pad; }
uint32_t OnlineAccount_GetGuestCount() { return g_account.guests; }

// The status is kept even when nobody is signed in, but it is then not sent, and the next good
// login reply replaces it with the service's own.
void OnlineAccount_SetStatus(uint32_t status)
{
    g_account.status = status;
    if (!SignedIn()) return;
    uint8_t payload[4];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, status);
    OnlineClient_Send(ONLINE_ACCOUNT_SERVICE, ONLINE_ACCOUNT_STATUS, 0, 0, payload, sizeof payload);
}

int32_t OnlineAccount_RequestUserDates(uint32_t count, const ONLINE_ID* ids, ONLINE_CALLBACK callback)
{
    if (!MayRequest(callback)) return 0;
    static uint8_t payload[4 + 8 * 1024];
    // Clamped before the count is written, so that the count and the ids that follow agree: for
    // 1500 ids the message says 1024 and carries the first 1024.
    if (count > 1024) count = 1024;
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, count);
    for (uint32_t i = 0; i < count; ++i) OnlineMsg_WriteId(&w, &ids[i]);
    return Request(&g_slots.userDates, callback, ONLINE_ACCOUNT_USER_DATES, w, payload);
}

int32_t OnlineAccount_RequestProfile(const ONLINE_ID* id, ONLINE_CALLBACK callback)
{
    if (!MayRequest(callback)) return 0;
    uint8_t payload[8];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteId(&w, id);
    return Request(&g_slots.profile, callback, ONLINE_ACCOUNT_PROFILE, w, payload);
}

// A null array or a null field is sent as an empty string, so the message holds all the fields
// whatever the caller leaves out.
int32_t OnlineAccount_SetProfile(const ONLINE_ID* id, const char16_t* const fields[ONLINE_PROFILE_FIELDS], ONLINE_CALLBACK callback)
{
    if (!MayRequest(callback)) return 0;
    static uint8_t payload[8 + ONLINE_PROFILE_FIELDS * ONLINE_PROFILE_UNITS * 2];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteId(&w, id);
    for (uint32_t i = 0; i < ONLINE_PROFILE_FIELDS; ++i) {
        // Each field travels cut to the room a reader gives it.
        char16_t field[ONLINE_PROFILE_UNITS] = {};
        // k + 1 keeps the last unit zero, so a field of 100 characters goes out as its first 79
        // with a terminator.
        for (uint32_t k = 0; fields != nullptr && fields[i] != nullptr && k + 1 < ONLINE_PROFILE_UNITS && fields[i][k] != 0; ++k)
            field[k] = fields[i][k];
        OnlineMsg_WriteWideString(&w, field);
    }
    return Request(&g_slots.answer, callback, ONLINE_ACCOUNT_SET_PROFILE, w, payload);
}

int32_t OnlineAccount_RequestUsers(uint32_t count, const ONLINE_ID* ids, ONLINE_CALLBACK callback)
{
    if (!MayRequest(callback)) return 0;
    uint8_t payload[1 + 8 * 255];
    // The count travels in one byte, which sets the limit of 255 ids.
    if (count > 255) count = 255;
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU8(&w, static_cast<int32_t>(count));
    for (uint32_t i = 0; i < count; ++i) OnlineMsg_WriteId(&w, &ids[i]);
    return Request(&g_slots.users, callback, ONLINE_ACCOUNT_USERS, w, payload);
}

// A null value is sent as 0. The reply comes through the answer slot, so
// OnlineAccount_IsProfilePending also says 1 while a value waits for its answer.
int32_t OnlineAccount_SendValue(const uint32_t* value, const char16_t* text, ONLINE_CALLBACK callback)
{
    if (!MayRequest(callback)) return 0;
    uint8_t payload[4 + 2 * 256];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, value != nullptr ? *value : 0);
    OnlineMsg_WriteWideString(&w, text);
    return Request(&g_slots.answer, callback, ONLINE_ACCOUNT_VALUE, w, payload);
}

// The bytes go out as they are, with no callback. Incoming relay messages take another path, from
// Handler to OnlineRelay_OnMessage.
int32_t OnlineAccount_SendRelay(const void* bytes, uint32_t length)
{
    if (!SignedIn()) return 0;
    return OnlineClient_Send(ONLINE_ACCOUNT_SERVICE, ONLINE_ACCOUNT_RELAY, 0, 0, bytes, length) > 0 ? 1 : 0;
}

int32_t OnlineAccount_IsProfilePending() { return g_slots.profile != nullptr || g_slots.answer != nullptr ? 1 : 0; }

uint32_t OnlineAccount_SetStatusFlags(uint32_t bits, int32_t on) { return OnlineClient_SetStatusFlags(bits, on); }
uint32_t OnlineAccount_GetStatusFlags() { return OnlineClient_GetStatusFlags(); }
void OnlineAccount_SetStatusData(const void* bytes, uint32_t length) { OnlineClient_SetStatusData(length, bytes); }

int32_t OnlineAccount_IsPadUsable(uint32_t pad) { return OnlineClient_IsSessionConnected() && PadHasController(pad) ? 1 : 0; }
int32_t OnlineAccount_IsGuestPad(uint32_t pad) { return OnlineAccount_IsPadUsable(pad) && pad != g_account.pad ? 1 : 0; }

// The account's own pad is left out: with controllers on pads 0, 1 and 3 and the account on pad 0,
// the count is 2.
uint32_t OnlineAccount_CountGuestPads()
{
    if (!OnlineClient_IsSessionConnected()) return 0;
    uint32_t count = 0;
    for (uint32_t pad = 0; pad < ONLINE_LOCAL_PADS; ++pad)
        if (pad != g_account.pad && PadHasController(pad)) ++count;
    return count;
}

uint32_t OnlineAccount_CountLocalUsers() { return OnlineAccount_CountGuestPads() + g_account.guests; }
void OnlineAccount_SetControllerQuery(int32_t (*isConnected)(int32_t port)) { g_isConnected = isConnected != nullptr ? isConnected : Controller_IsConnected; }

// The answer 1 means voice is allowed, not that the talker was stored: with eight talkers in the
// table a ninth is left out. Ids are not compared, so adding a user twice takes two entries.
int32_t VoiceChat_AddTalker(ONLINE_ID user, uint32_t value)
{
    if (!VoiceAllowed()) return 0;
    if (g_voice.count < VOICE_TALKERS_MAX)
        g_voice.talkers[g_voice.count++] = {user, value, static_cast<uint32_t>(OnlineClient_IdListContains(&user))};
    return 1;
}

int32_t VoiceChat_RemoveTalker(ONLINE_ID user)
{
    if (!VoiceAllowed()) return 0;
    const int32_t at = VoiceChat_FindTalker(user);
    if (at < 0) return 1;
    // Closes the gap and keeps the order: removing index 1 of 4 moves 2 and 3 down to 1 and 2. An
    // index from VoiceChat_FindTalker is therefore good only until the next removal.
    for (uint32_t i = static_cast<uint32_t>(at); i + 1 < g_voice.count; ++i) g_voice.talkers[i] = g_voice.talkers[i + 1];
    --g_voice.count;
    return 1;
}

// Talkers added beforehand and the frame count are kept; only the remote-talking flag starts
// again.
int32_t VoiceChat_Start(VOICE_SEND send, uint32_t value)
{
    if (!VoiceAllowed()) return 0;
    g_voice.remoteTalking = 0;
    g_voice.send = send;
    g_voice.value = value;
    g_voice.active = 1;
    return 1;
}

int32_t VoiceChat_Stop()
{
    if (!VoiceAllowed()) return 0;
    // Empties the talkers and the frame count too, and the null send closes both directions until
    // the next start.
    g_voice = {};
    return 1;
}

// A non-zero apply changes the client's id list as well as the talker's flag. With apply 0 only
// the flag changes, so a user who is on the list stays silenced after muted 0, because
// VoiceChat_OnMessage checks both.
int32_t VoiceChat_SetMuted(ONLINE_ID user, int32_t muted, int32_t apply)
{
    if (!VoiceAllowed()) return 0;
    if (apply) {
        if (muted) {
            OnlineClient_IdListAdd(&user);
        } else {
            OnlineClient_IdListRemove(&user);
        }
    }
    for (uint32_t i = 0; i < g_voice.count; ++i)
        if (g_voice.talkers[i].user == user) g_voice.talkers[i].muted = muted ? 1 : 0;
    return 1;
}

// Asks the id list, not the talker's flag, so it also works for users who are not talkers.
int32_t VoiceChat_IsMuted(ONLINE_ID user) { return OnlineClient_IdListContains(&user); }

int32_t VoiceChat_FindTalker(ONLINE_ID user)
{
    for (uint32_t i = 0; i < g_voice.count; ++i)
        if (g_voice.talkers[i].user == user) return static_cast<int32_t>(i);
    return -1;
}

int32_t VoiceChat_IsTalker(ONLINE_ID user) { return VoiceChat_FindTalker(user) >= 0 ? 1 : 0; }

// The answer 0 stands both for an unknown user and for a stored value of 0.
uint32_t VoiceChat_GetTalkerValue(ONLINE_ID user)
{
    const int32_t at = VoiceChat_FindTalker(user);
    return at >= 0 ? g_voice.talkers[at].value : 0;
}

uint32_t VoiceChat_GetTalkerCount() { return g_voice.count; }
int32_t VoiceChat_IsRemoteTalking() { return static_cast<int32_t>(g_voice.remoteTalking); }
uint32_t VoiceChat_GetFramesTaken() { return g_voice.framesTaken; }

int32_t VoiceChat_SendFrame(const uint8_t data[VOICE_FRAME_BYTES])
{
    if (!VoiceAllowed() || g_voice.send == nullptr) return 0;
    // The frame is a type of 0, the sender's id, the byte count and the data: 2 + 8 + 2 + 1011 =
    // 1023 bytes. VoiceChat_OnMessage reads the same order, so the two must change together.
    static uint8_t frame[2 + 8 + 2 + VOICE_FRAME_BYTES];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(frame, sizeof frame);
    OnlineMsg_WriteU16(&w, 0);
    OnlineMsg_WriteId(&w, &g_account.user);
    OnlineMsg_WriteU16(&w, VOICE_FRAME_BYTES);
    OnlineMsg_WriteBytes(&w, data, VOICE_FRAME_BYTES);
    return g_voice.send(frame, sizeof frame, g_voice.value);
}

// Type 0 is a voice frame, type 1 sets the remote-talking flag and type 3 gives the sender a new
// talker value; other types are ignored.
void VoiceChat_OnMessage(const void* message, uint32_t length)
{
    if (!VoiceAllowed() || g_voice.send == nullptr) return;
    ONLINE_MSG_READER r = OnlineMsg_Reader(message, length);
    uint16_t type = 0;
    ONLINE_ID sender = 0;
    OnlineMsg_ReadU16(&r, &type);
    OnlineMsg_ReadId(&r, &sender);
    if (r.broken) return;
    if (type == 0) {
        const int32_t at = VoiceChat_FindTalker(sender);
        // Checked before the length is read, so a muted sender's frames are not counted. A sender
        // who is not a talker is still heard unless the id list holds him.
        if (OnlineClient_IdListContains(&sender) || (at >= 0 && g_voice.talkers[at].muted)) return;
        uint16_t bytes = 0;
        OnlineMsg_ReadU16(&r, &bytes);
        // The claimed length must fit what is left of the message: 1011 claimed with 500 bytes
        // remaining is not counted.
        if (!r.broken && bytes <= static_cast<uint32_t>(r.end - r.at)) ++g_voice.framesTaken;
    } else if (type == 1) {
        uint8_t flag = 0;
        if (OnlineMsg_ReadU8(&r, &flag) == 1) g_voice.remoteTalking = flag != 0 ? 1 : 0;
    } else if (type == 3) {
        uint8_t value = 0;
        if (OnlineMsg_ReadU8(&r, &value) != 1) return;
        for (uint32_t i = 0; i < g_voice.count; ++i)
            if (g_voice.talkers[i].user == sender) g_voice.talkers[i].value = value;
    }
}
