#include "common/code/onlineclient/onlineclient.h"

#include <cstring>

#include "common/code/onlineclient/clientcrypto.h"
#include "common/code/onlineclient/onlineaccount.h"
#include "common/code/onlineclient/onlineservices.h"
#include "core/systime.h"
#include "core/ticks.h"

namespace {

constexpr float kTimeOut = 15.0f;
constexpr float kStatusPeriod = 3.0f;
constexpr int32_t kSize = static_cast<int32_t>(ONLINE_BUFFER_SIZE);

struct SERVICE_CLOCK {
    ONLINE_DATE date;
    ONLINE_TIME time;
    uint32_t secondsOnline;
    float fraction;
};

struct SESSION {
    int64_t lastTick;
    int32_t state;
    float connectLeft, keepAliveLeft, replyLeft;
    int32_t awaitingReply, connectArmed, disconnectRequested;
    int32_t resultCode;
    SERVICE_CLOCK clock;
    uint16_t port, clientId;
    uint32_t address;
    int32_t receiveFill, sendRead, sendWrite;
    uint8_t sequence;
    uint32_t statusFlagsSent, statusFlags;
    uint32_t statusDataSentLength;
    uint8_t statusDataSent[ONLINE_STATUS_DATA_MAX];
    uint32_t statusDataLength;
    uint8_t statusData[ONLINE_STATUS_DATA_MAX];
    float statusLeft;
    CRYPTO_STREAM sendStream, receiveStream;
    ONLINE_SERVICE_HANDLER handlers[ONLINE_SERVICE_COUNT];
    ONLINE_CALLBACK handshakeCallback, disconnectCallback, pingCallback;
    uint64_t transactionCounter, stamp;
    ONLINE_RECEIVE_COUNTS refused;
};

SESSION g_session;
uint8_t g_receive[ONLINE_BUFFER_SIZE];
uint8_t g_ring[ONLINE_BUFFER_SIZE];
ONLINE_TRANSPORT g_transport;
bool g_hasTransport = false;
char16_t g_passPhrase[ONLINE_PASS_PHRASE_LENGTH];

// ---- The transport: a missing operation answers as a closed connection.

int32_t TransportOpen() { return g_hasTransport && g_transport.open ? g_transport.open(g_transport.self) : 0; }
int32_t TransportStatus() { return g_hasTransport && g_transport.status ? g_transport.status(g_transport.self) : 0; }
int32_t TransportReadable() { return g_hasTransport && g_transport.readable ? g_transport.readable(g_transport.self) : 0; }
void TransportPoll()
{
    if (g_hasTransport && g_transport.poll) g_transport.poll(g_transport.self);
}
void TransportClose()
{
    if (g_hasTransport && g_transport.close) g_transport.close(g_transport.self);
}
void TransportRelease()
{
    if (g_hasTransport && g_transport.release) g_transport.release(g_transport.self);
}
int32_t TransportReceive(uint8_t* buffer, int32_t capacity)
{
    return g_hasTransport && g_transport.receive ? g_transport.receive(g_transport.self, buffer, capacity) : 0;
}
int32_t TransportSend(const uint8_t* buffer, int32_t count)
{
    return g_hasTransport && g_transport.send ? g_transport.send(g_transport.self, buffer, count) : 0;
}

uint32_t LoadLe32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// ---- The send ring.

int32_t FreeSpace()
{
    const SESSION& s = g_session;
    if (s.sendRead < 0) return kSize;
    if (s.sendRead == s.sendWrite) return 0;
    return s.sendRead > s.sendWrite ? s.sendRead - s.sendWrite : s.sendRead - s.sendWrite + kSize;
}

// All or nothing, enciphered once, straight into the ring.
int32_t Queue(const void* data, uint32_t length)
{
    SESSION& s = g_session;
    if (length >= static_cast<uint32_t>(FreeSpace())) return 0;
    if (s.sendRead < 0) s.sendRead = 0;
    const uint8_t* source = static_cast<const uint8_t*>(data);
    const uint32_t first = length < static_cast<uint32_t>(kSize - s.sendWrite) ? length : static_cast<uint32_t>(kSize - s.sendWrite);
    Crypto_StreamApply(first, &s.sendStream, g_ring + s.sendWrite, source);
    Crypto_StreamApply(length - first, &s.sendStream, g_ring, source + first);
    s.sendWrite = static_cast<int32_t>((static_cast<uint32_t>(s.sendWrite) + length) % ONLINE_BUFFER_SIZE);
    return static_cast<int32_t>(length);
}

void Flush()
{
    SESSION& s = g_session;
    while (s.sendRead >= 0) {
        const int32_t end = s.sendWrite > s.sendRead ? s.sendWrite : kSize;
        const int32_t sent = TransportSend(g_ring + s.sendRead, end - s.sendRead);
        if (sent < 1) return;
        s.sendRead = (s.sendRead + (sent < end - s.sendRead ? sent : end - s.sendRead)) % kSize;
        if (s.sendRead == s.sendWrite) {
            s.sendRead = -1;
            s.sendWrite = 0;
        }
    }
}

// ---- Receiving.

// Takes what the transport has; deciphered unless the seed is still awaited. Any attempt on a
// readable connection answers a keep-alive: a silent one lets the reply time run out.
void ReceiveMore(bool decipher)
{
    SESSION& s = g_session;
    if (s.receiveFill >= kSize - 1 || !TransportReadable()) return;
    const int32_t got = TransportReceive(g_receive + s.receiveFill, kSize - s.receiveFill);
    s.awaitingReply = 0;
    if (got < 1) return;
    const int32_t taken = got < kSize - s.receiveFill ? got : kSize - s.receiveFill;
    if (decipher) Crypto_StreamApply(static_cast<uint32_t>(taken), &s.receiveStream, g_receive + s.receiveFill, g_receive + s.receiveFill);
    s.receiveFill += taken;
}

void Dispatch(uint32_t length)
{
    SESSION& s = g_session;
    ONLINE_MESSAGE m;
    m.payloadLength = length - ONLINE_HEADER_SIZE;
    m.payload = g_receive + ONLINE_HEADER_SIZE;
    m.clientId = static_cast<uint16_t>(g_receive[4] | g_receive[5] << 8);
    m.channel = g_receive[6];
    m.sequence = g_receive[7];
    m.checksum = g_receive[8];
    m.service = g_receive[9];
    m.type = g_receive[10];
    m.flag = g_receive[11];
    // A message whose bytes do not give its checksum was damaged or forged: dropped.
    if (OnlineClient_Checksum(nullptr, m.payload, m.payloadLength) != m.checksum) {
        ++s.refused.badChecksum;
        return;
    }
    if (m.service >= ONLINE_SERVICE_COUNT || s.handlers[m.service] == nullptr) {
        ++s.refused.unknownService;
        return;
    }
    s.handlers[m.service](&m);
}

// Every complete message held, in order. A length below the header or past the buffer can never
// be taken apart: the session ends.
void ReceiveAndDispatch()
{
    SESSION& s = g_session;
    for (;;) {
        ReceiveMore(true);
        if (s.receiveFill < static_cast<int32_t>(ONLINE_HEADER_SIZE)) return;
        const uint32_t length = LoadLe32(g_receive);
        if (length < ONLINE_HEADER_SIZE || length > ONLINE_BUFFER_SIZE) {
            ++s.refused.badLength;
            s.receiveFill = 0;
            s.state = ONLINE_SESSION_ENDING;
            return;
        }
        if (length > static_cast<uint32_t>(s.receiveFill)) return;
        Dispatch(length);
        if (s.state != ONLINE_SESSION_LOGGING_IN && s.state != ONLINE_SESSION_SIGNED_IN) return;
        std::memmove(g_receive, g_receive + length, static_cast<uint32_t>(s.receiveFill) - length);
        s.receiveFill -= static_cast<int32_t>(length);
    }
}

void KeepAliveHandler(const ONLINE_MESSAGE* message)
{
    if (message->type != ONLINE_KEEP_ALIVE_PING) return;
    const ONLINE_CALLBACK callback = g_session.pingCallback;
    g_session.pingCallback = nullptr;
    if (callback != nullptr) callback(0, nullptr);
}

void Handshake()
{
    SESSION& s = g_session;
    ReceiveMore(false);
    if (s.receiveFill < static_cast<int32_t>(CRYPTO_STREAM_SEED_SIZE)) return;
    s.receiveFill = 0;
    uint8_t key[ONLINE_PASS_PHRASE_LENGTH];
    for (uint32_t i = 0; i < ONLINE_PASS_PHRASE_LENGTH; ++i) key[i] = static_cast<uint8_t>(g_passPhrase[i] & 0xFF);
    static CRYPTO_BLOWFISH cipher;
    Crypto_BlowfishSetKey(&cipher, key, sizeof key);
    Crypto_BlowfishDecryptEcb(&cipher, g_receive, g_receive, CRYPTO_STREAM_SEED_SIZE);
    const CRYPTO_STREAM_SEED seed = Crypto_StreamSeedFromBytes(g_receive);
    Crypto_StreamSeed(&seed, &s.sendStream);
    Crypto_StreamSeed(&seed, &s.receiveStream);
    OnlineAccount_Login(s.handshakeCallback);
    s.handlers[ONLINE_SERVICE_KEEP_ALIVE] = KeepAliveHandler;
    s.state = ONLINE_SESSION_LOGGING_IN;
}

void SendStatus()
{
    SESSION& s = g_session;
    if (s.statusFlags != s.statusFlagsSent) {
        s.statusFlagsSent = s.statusFlags;
        uint8_t payload[4];
        ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
        OnlineMsg_WriteU32(&w, s.statusFlags);
        OnlineClient_Send(ONLINE_SERVICE_KEEP_ALIVE, ONLINE_KEEP_ALIVE_STATUS_FLAGS, 0, 0, payload, 4);
    }
    if (s.statusDataLength != s.statusDataSentLength || std::memcmp(s.statusData, s.statusDataSent, s.statusDataLength) != 0) {
        s.statusDataSentLength = s.statusDataLength;
        std::memcpy(s.statusDataSent, s.statusData, s.statusDataLength);
        uint8_t payload[2 + ONLINE_STATUS_DATA_MAX];
        ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
        OnlineMsg_WriteU16(&w, static_cast<int32_t>(s.statusDataLength));
        OnlineMsg_WriteBytes(&w, s.statusData, static_cast<int32_t>(s.statusDataLength));
        OnlineClient_Send(ONLINE_SERVICE_KEEP_ALIVE, ONLINE_KEEP_ALIVE_STATUS_DATA, 0, 0, payload, 2 + s.statusDataLength);
    }
    s.statusLeft = kStatusPeriod;
}

void KeepAlive(float elapsed)
{
    SESSION& s = g_session;
    if (s.connectArmed || s.disconnectRequested) return;
    SERVICE_CLOCK& c = s.clock;
    c.fraction += elapsed;
    if (c.fraction > 1.0f) {
        c.fraction -= 1.0f;
        ++c.secondsOnline;
        OnlineClock_AddSecond(&c.date, &c.time);
    }
    s.statusLeft -= elapsed;
    if (s.statusLeft <= 0.0f) SendStatus();
    if (s.awaitingReply) {
        s.replyLeft -= elapsed;
        if (s.replyLeft <= 0.0f) s.state = ONLINE_SESSION_ENDING;
        return;
    }
    s.keepAliveLeft -= elapsed;
    if (s.keepAliveLeft <= 0.0f) {
        s.replyLeft = kTimeOut;
        s.awaitingReply = 1;
        if (OnlineClient_Send(ONLINE_SERVICE_KEEP_ALIVE, ONLINE_KEEP_ALIVE_PING, 0, 0, nullptr, 0) > 0) s.keepAliveLeft = kTimeOut;
    }
}

int32_t DaysIn(uint32_t month, uint32_t year)
{
    if (month == 2) return (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 29 : 28;
    if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
    return 31;
}

// The pair moved by whole minutes through calendar time.
void Shift(ONLINE_DATE* date, ONLINE_TIME* time, int64_t minutes)
{
    if (date == nullptr || time == nullptr || date->year == 0) return;
    TIME_MS at;
    OnlineClock_ToTime(&at, date, time);
    const int64_t moved = static_cast<int64_t>(at) + minutes * 60000;
    OnlineClock_FromTime(date, time, moved > 0 ? static_cast<TIME_MS>(moved) : 0);
}

int64_t ZoneMinutes()
{
    TIME_MS offset = 0;
    Sys_GetSettings()->GetTimeZoneOffset(&offset);
    return static_cast<int64_t>(offset) / 60000;
}

}  // namespace

void OnlineClient_SetTransport(const ONLINE_TRANSPORT* transport)
{
    g_hasTransport = transport != nullptr;
    if (transport != nullptr) g_transport = *transport;
}

void OnlineClient_SetPassPhrase(const char16_t* phrase)
{
    std::memset(g_passPhrase, 0, sizeof g_passPhrase);
    for (uint32_t i = 0; phrase != nullptr && i < ONLINE_PASS_PHRASE_LENGTH && phrase[i] != 0; ++i) g_passPhrase[i] = phrase[i];
}

int32_t OnlineClient_Configure(uint16_t clientId, uint32_t serverAddress)
{
    SESSION& s = g_session;
    // The modules' handlers stay: they were registered by the client's start, before a connect
    // configures the session.
    ONLINE_SERVICE_HANDLER handlers[ONLINE_SERVICE_COUNT];
    std::memcpy(handlers, s.handlers, sizeof handlers);
    std::memset(&s, 0, sizeof s);
    std::memcpy(s.handlers, handlers, sizeof handlers);
    s.clientId = clientId;
    s.address = serverAddress;
    s.port = ONLINE_SERVICE_PORT;
    s.sendRead = -1;
    const int64_t now = Time_ReadTicks();
    s.lastTick = now;
    s.transactionCounter = static_cast<uint64_t>(now);
    s.stamp = static_cast<uint32_t>(now);
    OnlineServices_OnConfigure();
    return 1;
}

void OnlineClient_SetServerPort(uint16_t port) { g_session.port = port; }

int32_t OnlineClient_Connect(ONLINE_CALLBACK handshakeCallback)
{
    SESSION& s = g_session;
    s.receiveFill = 0;
    if (s.state == ONLINE_SESSION_IDLE && TransportOpen()) {
        const ONLINE_ADDRESS address = {s.address, s.port};
        if (!g_transport.connect || !g_transport.connect(g_transport.self, &address, s.port)) {
            TransportRelease();
            return 0;
        }
    }
    s.connectLeft = kTimeOut;
    s.handshakeCallback = handshakeCallback;
    s.keepAliveLeft = kTimeOut;
    s.connectArmed = 1;
    s.state = ONLINE_SESSION_CONNECTING;
    s.awaitingReply = 0;
    return 1;
}

int32_t OnlineClient_UpdateSession()
{
    SESSION& s = g_session;
    const int64_t now = Time_ReadTicks();
    const float elapsed = static_cast<float>(now - s.lastTick) * Time_SecondsPerTick();
    s.lastTick = now;
    if (s.state == ONLINE_SESSION_IDLE) return 1;
    TransportPoll();
    const int32_t status = TransportStatus();
    if (s.connectArmed) {
        s.connectLeft -= elapsed;
        if (s.connectLeft < 0.0f) {
            s.connectArmed = 0;
            s.state = ONLINE_SESSION_ENDING;
        }
    }
    switch (s.state) {
        case ONLINE_SESSION_CONNECTING:
            if (status == 2) {
                s.state = ONLINE_SESSION_AWAITING_SEED;
            } else if (status != 1) {
                s.connectArmed = 0;
                s.state = ONLINE_SESSION_ENDING;
            }
            break;
        case ONLINE_SESSION_AWAITING_SEED:
            if (status != 2) {
                s.connectArmed = 0;
                s.state = ONLINE_SESSION_ENDING;
            } else {
                Handshake();
            }
            break;
        case ONLINE_SESSION_LOGGING_IN:
        case ONLINE_SESSION_SIGNED_IN:
            if (status != 2) {
                s.state = ONLINE_SESSION_ENDING;
                break;
            }
            ReceiveAndDispatch();
            Flush();
            if (s.state == ONLINE_SESSION_LOGGING_IN || s.state == ONLINE_SESSION_SIGNED_IN) KeepAlive(elapsed);
            break;
        case ONLINE_SESSION_ENDING:
            Flush();
            s.disconnectRequested = 0;
            s.state = ONLINE_SESSION_CLOSING;
            break;
        case ONLINE_SESSION_CLOSING:
            if (status != 0) {
                TransportClose();
                s.state = ONLINE_SESSION_AWAITING_CLOSE;
            } else {
                s.state = ONLINE_SESSION_CLOSED;
            }
            break;
        case ONLINE_SESSION_AWAITING_CLOSE:
            if (status == 0) s.state = ONLINE_SESSION_CLOSED;
            break;
        case ONLINE_SESSION_CLOSED:
            OnlineAccount_Clear();
            s.state = ONLINE_SESSION_IDLE;
            TransportRelease();
            if (s.disconnectCallback == nullptr) return 0;
            s.disconnectCallback(0, nullptr);
            return 1;
        default: break;
    }
    return 1;
}

int32_t OnlineClient_RequestDisconnect()
{
    SESSION& s = g_session;
    s.disconnectRequested = 1;
    if (s.state == ONLINE_SESSION_SIGNED_IN) {
        s.state = ONLINE_SESSION_ENDING;
        return 1;
    }
    if (s.disconnectCallback != nullptr) s.disconnectCallback(0, nullptr);
    return 0;
}

int32_t OnlineClient_ResetSession()
{
    g_session.state = ONLINE_SESSION_IDLE;
    g_session.receiveFill = 0;
    g_session.sendRead = -1;
    g_session.sendWrite = 0;
    return 0;
}

int32_t OnlineClient_GetSessionState() { return g_session.state; }
int32_t OnlineClient_IsSessionConnected() { return g_session.state == ONLINE_SESSION_SIGNED_IN ? 1 : 0; }

int32_t OnlineClient_SendMessage(uint8_t service, uint8_t type, uint8_t channel, uint8_t flag, const void* data,
                                 uint32_t length, const void* data2, uint32_t length2)
{
    SESSION& s = g_session;
    if (data == nullptr) length = 0;
    if (data2 == nullptr) length2 = 0;
    if (length > ONLINE_BUFFER_SIZE || length2 > ONLINE_BUFFER_SIZE) return 0;
    // The whole message or nothing: a header queued without its payload would leave the service
    // reading the next message's bytes as this one's.
    if (ONLINE_HEADER_SIZE + length + length2 >= static_cast<uint32_t>(FreeSpace())) return 0;
    uint8_t checksum = OnlineClient_Checksum(nullptr, data, length);
    checksum = OnlineClient_Checksum(&checksum, data2, length2);
    s.sequence = static_cast<uint8_t>((s.sequence + 1) % 254 + 1);
    uint8_t header[ONLINE_HEADER_SIZE];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(header, sizeof header);
    OnlineMsg_WriteU32(&w, ONLINE_HEADER_SIZE + length + length2);
    OnlineMsg_WriteU16(&w, s.clientId);
    OnlineMsg_WriteU8(&w, channel);
    OnlineMsg_WriteU8(&w, s.sequence);
    OnlineMsg_WriteU8(&w, checksum);
    OnlineMsg_WriteU8(&w, service);
    OnlineMsg_WriteU8(&w, type);
    OnlineMsg_WriteU8(&w, flag);
    int32_t result = Queue(header, sizeof header);
    if (result > 0 && length > 0) result = Queue(data, length);
    if (result > 0 && length2 > 0) result = Queue(data2, length2);
    if (result > 0) s.keepAliveLeft = kTimeOut;
    return result;
}

int32_t OnlineClient_Send(uint8_t service, uint8_t type, uint8_t channel, uint8_t flag, const void* data, uint32_t length)
{
    return OnlineClient_SendMessage(service, type, channel, flag, data, length, nullptr, 0);
}

void OnlineClient_RegisterService(uint32_t service, ONLINE_SERVICE_HANDLER handler)
{
    if (service < ONLINE_SERVICE_COUNT) g_session.handlers[service] = handler;
}

void OnlineClient_SetDisconnectCallback(ONLINE_CALLBACK callback) { g_session.disconnectCallback = callback; }

void OnlineClient_LoginResult(int32_t success, const ONLINE_DATE* date, const ONLINE_TIME* time)
{
    SESSION& s = g_session;
    s.statusLeft = kStatusPeriod;
    s.statusFlags = 0;
    s.statusFlagsSent = 0;
    s.connectArmed = 0;
    if (!success) {
        s.state = ONLINE_SESSION_ENDING;
        return;
    }
    s.state = ONLINE_SESSION_SIGNED_IN;
    s.clock.secondsOnline = 0;
    if (date != nullptr) s.clock.date = *date;
    if (time != nullptr) s.clock.time = *time;
    s.clock.fraction = 0.2f;
    OnlineClock_ToLocal(&s.clock.date, &s.clock.time);
}

int32_t OnlineClient_Ping(ONLINE_CALLBACK callback)
{
    if (g_session.state != ONLINE_SESSION_SIGNED_IN) return 0;
    g_session.pingCallback = callback;
    if (callback != nullptr) OnlineClient_Send(ONLINE_SERVICE_KEEP_ALIVE, ONLINE_KEEP_ALIVE_PING, 0, 0, nullptr, 0);
    return 0;
}

uint32_t OnlineClient_SetStatusFlags(uint32_t mask, int32_t on)
{
    g_session.statusFlags &= ~mask;
    if (on) g_session.statusFlags |= mask;
    return ~mask;
}

uint32_t OnlineClient_GetStatusFlags() { return g_session.statusFlags; }

void OnlineClient_SetStatusData(uint32_t length, const void* bytes)
{
    if (length > ONLINE_STATUS_DATA_MAX) length = ONLINE_STATUS_DATA_MAX;
    if (length > 0 && bytes != nullptr) std::memcpy(g_session.statusData, bytes, length);
    g_session.statusDataLength = length;
}

uint16_t OnlineClient_GetClientId() { return g_session.clientId; }
uint32_t OnlineClient_GetServerAddress() { return g_session.address; }
uint16_t OnlineClient_GetServerPort() { return g_session.port; }
uint8_t OnlineClient_GetLastSequence() { return g_session.sequence; }

uint64_t OnlineClient_MakeTransactionId()
{
    const ONLINE_ID user = OnlineAccount_GetUserId();
    const uint32_t low = static_cast<uint32_t>(user);
    const uint32_t high = static_cast<uint32_t>(g_session.transactionCounter) | static_cast<uint32_t>(user >> 32);
    ++g_session.transactionCounter;
    return static_cast<uint64_t>(high) << 32 | low;
}

uint64_t OnlineClient_SendStamp()
{
    if (g_session.state != ONLINE_SESSION_SIGNED_IN) return 0;
    const uint64_t value = OnlineAccount_GetUserId() | g_session.stamp;
    uint8_t payload[8];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU64(&w, value);
    OnlineClient_Send(13, 6, 0, 0, payload, sizeof payload);
    return value;
}

uint8_t OnlineClient_Checksum(const uint8_t* start, const void* data, uint32_t length)
{
    uint8_t sum = start != nullptr ? *start : 0xFF;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    for (uint32_t i = 0; p != nullptr && i < length; ++i) sum ^= p[i];
    return sum;
}

int32_t OnlineClient_IsResultCodeInClass()
{
    const int32_t c = g_session.resultCode;
    return (c >= 3 && c <= 8) || c == 15 || c == 23 || (c >= 25 && c <= 28) || c == 34 ? 1 : 0;
}

int32_t OnlineClient_GetResultCode() { return g_session.resultCode; }
void OnlineClient_SetResultCode(int32_t code) { g_session.resultCode = code; }
ONLINE_RECEIVE_COUNTS OnlineClient_GetReceiveCounts() { return g_session.refused; }

void OnlineClock_Get(ONLINE_DATE* date, ONLINE_TIME* time)
{
    if (date != nullptr) *date = g_session.clock.date;
    if (time != nullptr) *time = g_session.clock.time;
}

uint32_t OnlineClock_GetSecondsOnline() { return g_session.clock.secondsOnline; }

void OnlineClock_ToTime(TIME_MS* out, const ONLINE_DATE* date, const ONLINE_TIME* time)
{
    *out = Time_FromCalendar(date->year, date->month - 1, date->day - 1, time->hour, time->minute, time->second, 0,
                             static_cast<int8_t>(time->fourth) * 60);
}

void OnlineClock_FromTime(ONLINE_DATE* date, ONLINE_TIME* time, TIME_MS value)
{
    int32_t year, month, day, hour, minute, second;
    Time_ToCalendar(value, &year, &month, &day, &hour, &minute, &second, nullptr, nullptr);
    *date = {static_cast<uint16_t>(year), static_cast<uint8_t>(month + 1), static_cast<uint8_t>(day + 1)};
    *time = {static_cast<uint8_t>(hour), static_cast<uint8_t>(minute), static_cast<uint8_t>(second), 0};
}

void OnlineClock_ToLocal(ONLINE_DATE* date, ONLINE_TIME* time) { Shift(date, time, ZoneMinutes()); }
void OnlineClock_ToServer(ONLINE_DATE* date, ONLINE_TIME* time) { Shift(date, time, -ZoneMinutes()); }

void OnlineClock_AddSecond(ONLINE_DATE* date, ONLINE_TIME* time)
{
    if (++time->second <= 59) return;
    time->second = 0;
    if (++time->minute <= 59) return;
    time->minute = 0;
    if (++time->hour <= 23) return;
    time->hour = 0;
    if (++date->day <= DaysIn(date->month, date->year)) return;
    date->day = 1;
    if (++date->month <= 12) return;
    date->month = 1;
    ++date->year;
}
