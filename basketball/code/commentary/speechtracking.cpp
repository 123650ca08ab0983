/*
 * Samples queued announcer lines together with the game situation into one table that lasts for a
 * game. Start clears the table and fills its header, OnLineQueued feeds it, a full table goes to a
 * file once, and Finish may upload what was gathered before it clears everything. Start has to run
 * first, because the header and the enabled flag are set nowhere else.
 */
#include "basketball/code/commentary/speechtracking.h"

#include <cstring>

#include "basketball/code/ai/intensity.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/violations.h"
#include "common/code/audio/voice.h"
#include "common/code/online/inputsync.h"
#include "common/code/onlineclient/onlinecontent.h"
#include "common/code/onlineclient/onlineservices.h"
#include "common/code/online/onlinesession.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/maths.h"
#include "core/random.h"
#include "file/file.h"
#include "file/filedevice.h"

namespace {

SPEECH_TRACKING g_tracking;
// The service may read the descriptor after the call returns.
ONLINE_UPLOAD_RECORD g_upload;

// Compares without regard to ASCII case and includes the terminator, so "LINES.BIN" matches and
// "lines.bin2" fails at its last character. A shorter name fails at its own terminator and is not
// read beyond it.
bool IsLinesFile(const char16_t* name)
{
    static const char16_t kLines[] = u"lines.bin";
    for (int32_t i = 0; i < static_cast<int32_t>(sizeof kLines / 2); ++i) {
        char16_t c = name[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != kLines[i]) return false;
        if (c == 0) return true;
    }
    return false;
}

// Drops the fraction, then keeps the low 16 bits: 19.5 becomes 19, and -1 would become 65535.
uint16_t Word(float v) { return static_cast<uint16_t>(static_cast<int32_t>(v)); }

}  // namespace

void SpeechTracking_Start()
{
    std::memset(&g_tracking, 0, sizeof g_tracking);
    if (!InputSync_IsOnline()) {
        g_tracking.enabled = 1;
    } else {
        // Online, only the console that hosts the session is enabled, so the consoles of one game
        // do not each upload it.
        ONLINESESSION* session = OnlineSession_GetCurrentGame();
        const ONLINECONSOLE* host = OnlineSession_GetHostConsole(session);
        g_tracking.enabled = host != nullptr && host == OnlineSession_GetLocalConsole(session) ? 1 : 0;
    }
    g_tracking.header.gameType = static_cast<uint16_t>(GameSettings_GetGameType());
    uint16_t assigned = 0;
    for (int32_t slot = 0; slot < 14; ++slot) assigned += GameSettings_GetControllerSide(slot) != 0 ? 1 : 0;
    g_tracking.header.assignedControllers = assigned;
}

void SpeechTracking_OnLineQueued(const SOUND_QUEUE* list, int32_t id, int32_t variation, int32_t category)
{
    if (list == nullptr || list->count <= 0) return;
    // The line is judged by the last entry of the list, so the call has to follow the append
    // directly.
    const SOUND_QUEUE_ENTRY& e = list->entries[list->count - 1];
    if (e.kind != SOUND_ENTRY_BANK || e.bank.segment.bank == nullptr) return;
    if (!IsLinesFile(e.bank.segment.bank->fileName)) return;
    if (Rand_GlobalNextFloat() < 0.5f) SpeechTracking_AddRecord(id, variation, category);
}

void SpeechTracking_AddRecord(int32_t id, int32_t variation, int32_t category)
{
    // A full table drops further lines until it is cleared, which also keeps the file from being
    // written twice.
    if (g_tracking.count >= SPEECH_TRACKING_RECORDS) return;
    SPEECH_TRACKING_RECORD& r = g_tracking.records[g_tracking.count];
    r.id = static_cast<uint16_t>(id);
    r.variation = static_cast<uint16_t>(variation);
    r.category = static_cast<uint16_t>(category);
    r.period = static_cast<uint16_t>(Game_GetPeriod());
    // The clock counts down, so 720 seconds of period with 700.5 left are stored as 19.
    r.secondsIntoPeriod = Word(Game_GetPeriodLength() - Game_GetGameClock());
    r.excitement = Word(GameFlow_GetChannelShaped(6));
    r.homePoints = static_cast<uint16_t>(Game_GetHomePoints());
    r.awayPoints = static_cast<uint16_t>(Game_GetAwayPoints());
    if (++g_tracking.count == SPEECH_TRACKING_RECORDS) SpeechTracking_WriteFile();
}

void SpeechTracking_WriteFile()
{
    ZQFILEHANDLE file;
    FileHandle_Init(&file);
    if (!File_CreateForWrite(&file, SPEECH_TRACKING_FILE)) return;
    FileHandle_Write(&file, &g_tracking.header, 0, sizeof g_tracking.header);
    // The records start right after the 4-byte header; a full table makes 4 + 960 * 16 = 15364
    // bytes.
    FileHandle_Write(&file, g_tracking.records, sizeof g_tracking.header,
                     static_cast<uint32_t>(g_tracking.count) * sizeof(SPEECH_TRACKING_RECORD));
    FileHandle_Close(&file);
}

void SpeechTracking_Upload()
{
    ONLINE_UPLOAD_RECORD& d = g_upload;
    d = ONLINE_UPLOAD_RECORD{};
    // The terminator is not copied; the reset above leaves it in place.
    for (int32_t i = 0; SPEECH_TRACKING_UPLOAD[i] != 0; ++i) d.title[i] = SPEECH_TRACKING_UPLOAD[i];
    const uint32_t records = static_cast<uint32_t>(g_tracking.count) * sizeof(SPEECH_TRACKING_RECORD);
    d.kind = SPEECH_TRACKING_UPLOAD_TYPE;
    d.room = d.total = records + sizeof g_tracking.header;
    if (!OnlineContent_UploadBegin(&d, &g_tracking.header, sizeof g_tracking.header, nullptr)) return;
    // No answer is awaited: the records follow the header at once, and the exchange closes.
    OnlineContent_UploadChunk(0, sizeof g_tracking.header, g_tracking.records, records);
    OnlineContent_UploadEnd(0, 0, nullptr);
}

void SpeechTracking_Finish()
{
    // An upload needs a signed-in account the service lets upload.
    if (g_tracking.enabled && g_tracking.count > 0 && Rand_GlobalNextFloat() < 0.1f && OnlineClient_IsSessionConnected() != 0 &&
        OnlineClient_IsFeatureAllowed(4) != 0)
        SpeechTracking_Upload();
    std::memset(&g_tracking, 0, sizeof g_tracking);
}

const SPEECH_TRACKING* SpeechTracking_Get() { return &g_tracking; }
