/*
 * Holds the reel editor's state, takes and gives back its memory, and turns the reel being edited
 * into its saved form and back. LoadResources must succeed first: it takes one block whose first
 * part holds a source replay and whose rest holds the clips, plus two replay header copies.
 * Serialize lays the record and the header directly before the clips, so the saved form is one run
 * of bytes inside that block. Deserialize finds the same place through Serialize, has CheckSaved
 * examine what lies there, and only then replaces the live reel. The other functions answer
 * questions from the same module state or show popups over its owner menu.
 */
#include "common/code/menus/highlightcreate/highlightcreate.h"

#include <cmath>
#include <cstring>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/highlightcreate/highlightcreate_local.h"
#include "common/code/shell/gamequeries.h"
#include "common/code/menus/highlightcreate/highlightcreatedraw.h"
#include "common/code/menus/highlightcreate/highlightcreatelayout.h"
#include "common/code/menus/highlightcreate/reelplay.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/titlepage.h"
#include "common/code/replay/highlightexport.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/shell/loading.h"
#include "common/code/roster/rosterpair.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "core/maths.h"
#include "gfx/device.h"
#include "host/os/os.h"
#include "common/code/txt/texthandle.h"

namespace {

HIGHLIGHTCREATE_STATE g_hc;
// Empty until the league fills it, so each function pointer is tested before it is called.
HIGHLIGHTCREATE_LEAGUE_SLOTS g_league = {};
// Serialize copies this record byte for byte, so its layout is also the saved layout. Its pointers
// are stored too but mean nothing after a load, and Deserialize sets them again.
REEL_RECORD g_reel;
// Kept outside g_hc, so ClearState and HighlightCreate_Reset leave it as it is.
int32_t g_viewOnly;

// Rounds up to a multiple of 4: 101 becomes 104, while 104 stays 104.
uint32_t Round4(uint32_t v) { return (v + 3u) & ~3u; }

ZQHEAPINTERFACE* Heap() { return Main_GetGameHeap(); }

void* Take(uint32_t size)
{
    ZQHEAPINTERFACE* heap = Heap();
    return heap != nullptr ? heap->Alloc(size, 16, 0, u"highlightcreate", __LINE__) : nullptr;
}

// The pointer is taken by reference and set to null, so giving the same block back twice does
// nothing the second time.
void Give(uint8_t*& block)
{
    if (block != nullptr && Heap() != nullptr) Heap()->Free(block, u"highlightcreate", __LINE__);
    block = nullptr;
}

// Clears the module state as an exit does; flag bits above the reset mask stay.
void ClearState()
{
    // Everything that must outlive the memset is copied to locals first: the kept flags, the three
    // blocks and the header size that describes two of them.
    const uint32_t kept = g_hc.flags & ~static_cast<uint32_t>(HC_FLAG_RESET_MASK);
    uint8_t* source = g_hc.source;
    uint8_t* header = g_hc.header;
    uint8_t* check = g_hc.headerCheck;
    uint32_t headerSize = g_hc.headerSize;
    std::memset(&g_hc, 0, sizeof g_hc);
    g_hc.flags = kept;
    // Blocks still held are the buffers' owners' to give back; forgetting them would leak.
    g_hc.source = source;
    g_hc.header = header;
    g_hc.headerCheck = check;
    g_hc.headerSize = headerSize;
    // The clip area is part of the source block, so its start can be worked out again. Setting the
    // end to the start marks it as holding no clips.
    if (source != nullptr) {
        g_hc.clipStart = source + REEL_SOURCE_SIZE;
        g_hc.clipEnd = g_hc.clipStart;
    }
    // From here on come the fields whose resting value is not the zero that memset left.
    g_hc.markASource = g_hc.markAReel = g_hc.markBSource = g_hc.markBReel = HC_MARK_UNSET;
    g_hc.eventRow = -1;
    g_hc.speed = 1.0f;
    g_hc.cameraSide = 1;
    g_hc.cameraType = REEL_DEFAULT_CAMERA;
    g_hc.cameraZoom = 600.0f;
    g_hc.steering.distance = 600.0f;
    for (int32_t& v : g_hc.soundVoice) v = -1;
    g_hc.listRow = -1;
}

// After a record has been copied in, these two pointers still hold addresses from the time it was
// saved. They must point at this record's own text arrays before anyone reads them.
void PointTexts()
{
    g_reel.title = g_reel.titleText;
    g_reel.author = g_reel.authorText;
}

// The result depends on the teams, arena and settings of the moment, so it can change between two
// calls. Code that works on a header already held goes through HighlightCreate_GetHeaderSize,
// which keeps the size the block was taken with.
uint32_t CurrentHeaderSize()
{
    const uint32_t teams = Round4(Roster_GetTeamPairImageSize(GameQuery_GetHomeTeam(), GameQuery_GetAwayTeam(), GameSettings_GetArena()));
    return Round4(static_cast<uint32_t>(GameSettings_GetSaveSize())) + teams + REPLAY_BLOCK_HEADER_SIZE;
}

// Gives 0 while the league has not filled in its player array, which makes CheckEvent refuse every
// player reference.
uint32_t PlayerArrayBytes() { return g_league.playerCount * g_league.playerSize; }

bool CarriesReference(const REEL_EVENT& e)
{
    // A camera without a followed player holds -1, a wipe holds 0: neither names a player.
    if (e.kind == REEL_EVENT_CAMERA) return e.c != -1;
    if (e.kind == REEL_EVENT_WIPE) return e.c != 0;
    return false;
}

bool Finite(float v) { return std::isfinite(v); }

// Only a value inside its table or range may come from a saved reel: each is an index or a
// length the playback uses as it stands.
const char* CheckEvent(const REEL_EVENT& e, uint32_t playerBytes)
{
    // Comes before the switch, which has no case for other kinds. Kind 0, the empty event, is
    // refused as well.
    if (e.kind < REEL_EVENT_CAMERA || e.kind > REEL_EVENT_MUSIC) return "an event's kind is outside 1 to 10";
    // The finite test is needed beside the comparison because NaN < 0 is false and would pass.
    if (!Finite(e.time) || e.time < 0.0f) return "an event's time is not a time on the reel";
    for (float v : e.vectorA)
        if (!Finite(v)) return "an event's vector is not a number";
    for (float v : e.vectorB)
        if (!Finite(v)) return "an event's vector is not a number";
    if (!Finite(e.zoom)) return "an event's zoom is not a number";
    // Both ends count as inside, so a speed of exactly 0.1f or 3.0f is accepted. NaN and the
    // infinities fail.
    auto inRange = [](float v, float lo, float hi) { return Finite(v) && v >= lo && v <= hi; };
    switch (e.kind) {
    case REEL_EVENT_CAMERA:
        if (e.b.i < 0 || e.b.i >= REEL_CAMERA_TYPES) return "a camera event's type is past the camera table";
        break;
    case REEL_EVENT_SEGMENT_START:
    case REEL_EVENT_SEGMENT_END:
        if (!inRange(e.a.f, 0.0f, 1.0e6f) || !inRange(e.b.f, 0.0f, 1.0e6f)) return "a segment marker's source time is not a time";
        break;
    case REEL_EVENT_SPEED:
        if (!inRange(e.b.f, 0.1f, 3.0f) || !inRange(e.a.f, 0.1f, 3.0f)) return "a speed event's factor is outside 0.1 to 3";
        break;
    case REEL_EVENT_STICKER:
        if (e.a.i < 0 || e.a.i >= REEL_STICKERS) return "a sticker event's sticker is past the sticker table";
        if (!inRange(e.b.f, 0.0f, 3.0f)) return "a sticker event's length is outside 0 to 3 s";
        break;
    case REEL_EVENT_WIPE:
        // -1 is accepted besides the table's own entries, so the valid values are -1, 0 and 1.
        if (e.b.i < -1 || e.b.i >= REEL_WIPES) return "a wipe event's wipe is past the wipe table";
        break;
    case REEL_EVENT_FLASH:
    case REEL_EVENT_PAUSE:
        if (!inRange(e.b.f, 0.0f, 3.0f)) return "an event's length is outside 0 to 3 s";
        break;
    case REEL_EVENT_SOUND:
        if (e.b.i < 0 || e.b.i >= REEL_SOUNDS) return "a sound event's effect is past the sound table";
        break;
    case REEL_EVENT_MUSIC:
        if (e.a.i < 0 || e.b.i < 0) return "a music event's track or section is negative";
        break;
    default: break;
    }
    if (CarriesReference(e)) {
        const intptr_t off = e.c;
        // The offset must name the start of a player: with 2 players of 100 bytes, 0 and 100 pass
        // while 150 and 200 do not. The order matters, since with an empty player array the second
        // test already refuses and the remainder by a player size of 0 is never computed.
        if (off < 0 || static_cast<uint32_t>(off) >= playerBytes || static_cast<uint32_t>(off) % g_league.playerSize != 0)
            return "an event's player offset is outside the player array";
    }
    return nullptr;
}

// The replay header part: a replay block's header, its settings and its roster image, whose
// offsets are still the stored self-relative ones.
const char* CheckHeaderPart(const uint8_t* part, uint32_t headerSize)
{
    uint32_t w[13];
    std::memcpy(w, part, sizeof w);
    const uint32_t settingsSize = w[3], teamsSize = w[5];
    // The sum is made in 64 bits so that huge stored sizes cannot wrap round to the expected
    // total. Once it holds, both parts are known to lie within headerSize.
    if (static_cast<uint64_t>(REPLAY_BLOCK_HEADER_SIZE) + settingsSize + teamsSize != headerSize)
        return "the reel's replay header parts do not add up to its size";
    if (settingsSize != Round4(static_cast<uint32_t>(GameSettings_GetSaveSize())))
        return "the reel's replay header holds settings of another size";
    // A stored offset counts from its own word, plus 1. Word 4 lies at byte 16, so settings that
    // begin right after the block header give the header size - 16 + 1. Word 6, at byte 24,
    // follows the same rule for the roster, with 0 when there is none.
    if (w[4] != REPLAY_BLOCK_HEADER_SIZE - 16u + 1u) return "the reel's replay header settings offset is wrong";
    if (teamsSize > 0 && w[6] != REPLAY_BLOCK_HEADER_SIZE + settingsSize - 24u + 1u)
        return "the reel's replay header teams offset is wrong";
    if (teamsSize == 0 && w[6] != 0) return "the reel's replay header teams offset is wrong";
    if (teamsSize > 0 && !Roster_CheckTeamPairImage(part + REPLAY_BLOCK_HEADER_SIZE + settingsSize, teamsSize))
        return "the reel's roster image is damaged";
    return nullptr;
}

}  // namespace

HIGHLIGHTCREATE_STATE* HighlightCreate_State() { return &g_hc; }
HIGHLIGHTCREATE_LEAGUE_SLOTS* HighlightCreate_GetLeagueSlots() { return &g_league; }
void HighlightCreate_SetExitMode(int32_t mode)
{
    if (g_league.setExitMode != nullptr) g_league.setExitMode(mode);
}

void HighlightCreate_Message(uint32_t textId)
{
    if (g_hc.owner == nullptr) return;
    TEXT_HANDLE h = 0;
    TextHandle_SetStaticId(&h, textId);
    Popup_ShowMessage(g_hc.owner, h, -1);
}

// ---- The source of a new clip ----

namespace {
// The options words that tell one game from another: its type, difficulty, weather and the
// tournament it belongs to (the others may change while it runs).
constexpr uint32_t kGameWords[] = {0, 4, 32, 44, 88};
}  // namespace

// Compares only what identifies a game, not the whole headers, because other settings may differ
// between two replays of one game. A missing or malformed header counts as no match.
int32_t HighlightCreate_ReplayHeadersMatch()
{
    const uint8_t* a = g_hc.header;
    const uint8_t* b = g_hc.headerCheck;
    const uint32_t size = g_hc.headerSize;
    if (a == nullptr || b == nullptr || size < REPLAY_BLOCK_HEADER_SIZE) return 0;
    uint32_t wa[6], wb[6];
    std::memcpy(wa, a, sizeof wa);
    std::memcpy(wb, b, sizeof wb);
    const uint32_t settings = wa[3], teams = wa[5];
    // Both copies are stored headers of this size: a part that does not fit is no header.
    if (wb[3] != settings || wb[5] != teams || static_cast<uint64_t>(REPLAY_BLOCK_HEADER_SIZE) + settings + teams != size)
        return 0;
    // A word that would lie past the end of the settings is skipped rather than read.
    for (uint32_t at : kGameWords)
        if (at + 4u <= settings && std::memcmp(a + REPLAY_BLOCK_HEADER_SIZE + at, b + REPLAY_BLOCK_HEADER_SIZE + at, 4) != 0)
            return 0;
    // The roster part is built once when a game starts, so every replay of it carries the same.
    const uint32_t rosterAt = REPLAY_BLOCK_HEADER_SIZE + settings;
    // When neither header has a roster part, memcmp compares 0 bytes and returns 0, so the
    // settings words alone decide.
    return std::memcmp(a + rosterAt, b + rosterAt, teams) == 0 ? 1 : 0;
}

// ---- The game loader ----

namespace {
// One context serves both the in-use test and the load; it is built on the first call.
ZQSTATICCONTEXT& SceneArchive()
{
    static ZQSTATICCONTEXT context;
    return context;
}
}  // namespace

void HighlightCreate_LoadSceneArchive()
{
    if (g_hc.editorState == HC_STATE_OFF) return;
    // Loaded or on its way already (the editor's opening asks before the game under it loads): a
    // second request on the context would leave a load that the single unload does not take.
    if (Loading_IsContextInUse(Loading_GetManager(), &SceneArchive())) return;
    Loading_LoadStaticContext(Loading_GetManager(), &SceneArchive(), HIGHLIGHTCREATE_PACKAGE, u"HighlightCreate.iff",
                              nullptr, nullptr, nullptr, nullptr, nullptr, u"common/code/menus/highlightcreate", __LINE__);
}

void HighlightCreate_UnloadSceneArchive()
{
    ReelSfx_StopAll();  // no voice may play on from the effects the archive takes with it
    // Frames still queued for the device may draw the editor's layouts and stickers from it.
    Gfx_WaitForQueuedFrames();
    Loading_UnloadByName(Loading_GetManager(), nullptr, HIGHLIGHTCREATE_PACKAGE, nullptr);
}

// Returns the index of the chosen text in optionTexts. It returns -1 without showing anything when
// there is no owner menu or no option.
int32_t HighlightCreate_Choose(uint32_t textId, const uint32_t* optionTexts, int32_t count, HC_POPUP_FRAME frame)
{
    if (g_hc.owner == nullptr || optionTexts == nullptr || count <= 0) return -1;
    POPUP_OPTION options[8];
    // One of the 8 entries is kept for the end mark, so a longer list is cut: with 9 texts the
    // first 7 are shown with values 0 to 6, and the mark goes into options[7].
    if (count > 7) count = 7;
    for (int32_t i = 0; i < count; ++i) {
        options[i].text = TEXT_HANDLE{};
        TextHandle_SetStaticId(&options[i].text, optionTexts[i]);
        options[i].value = i;
    }
    // Popup_Show is given no count, so this entry with an empty text and value -1 closes the list.
    options[count].text = TEXT_HANDLE{};
    options[count].value = -1;
    // The dialog is shared by all calls and set up on the first one only.
    static POPUP_DIALOG popup;
    static bool ready = false;
    if (!ready) {
        Popup_Init(&popup);
        ready = true;
    }
    TEXT_HANDLE h = 0;
    TextHandle_SetStaticId(&h, textId);
    return Popup_Show(&popup, h, options, frame, g_hc.owner, 1, -1, nullptr, 0, 0);
}

int32_t HighlightCreate_Ask(uint32_t textId)
{
    // With no owner nothing is asked and the answer is 0, so ConfirmQuit then does not agree to
    // quit.
    if (g_hc.owner == nullptr) return 0;
    TEXT_HANDLE h = 0;
    TextHandle_SetStaticId(&h, textId);
    return Popup_AskYesNo(g_hc.owner, h, -1);
}

// ---- Queries ----

int32_t HighlightCreate_IsActive() { return g_hc.editorState != HC_STATE_OFF ? 1 : 0; }
void HighlightCreate_AdjustFollowInputs(VECTOR4*, VECTOR4* velocity)
{
    if (velocity == nullptr || !HighlightCreate_IsActive()) return;
    // A scrub speed of 0 still counts as forwards; only a negative one, a pause or a speed of 0 or
    // less stops the lead.
    const bool forwards = g_hc.playing && g_hc.speed > 0.0f && g_hc.scrubSpeed >= 0.0f;
    // At speed 0.5 the velocity is halved; at 2.0 the cap of 1 leaves it unchanged.
    const float scale = forwards ? std::fmin(g_hc.speed, 1.0f) : 0.0f;
    velocity->x *= scale;
    velocity->y *= scale;
    velocity->z *= scale;
    velocity->w = 0.0f;
}
// Narrower than IsActive, which is also 1 in the waiting and ready states.
int32_t HighlightCreate_IsRunning() { return g_hc.editorState == HC_STATE_RUNNING ? 1 : 0; }
int32_t HighlightCreate_IsSaving() { return g_hc.editMode == HC_MODE_SAVING ? 1 : 0; }
int32_t HighlightCreate_GetClipCount() { return g_hc.clipCount; }
uint8_t* HighlightCreate_GetSourceReplay() { return g_hc.source; }

REPLAY_BUFFER* HighlightCreate_GetPlayingTrack()
{
    if (g_hc.editorState != HC_STATE_RUNNING || (g_hc.flags & HC_FLAG_ENTERED) == 0) return nullptr;
    // The index is checked against the slots, not the clip count, so an empty slot inside the
    // range also yields null through its track pointer.
    if (g_hc.currentClip < 0 || g_hc.currentClip >= static_cast<int32_t>(REEL_CLIP_SLOTS)) return nullptr;
    return g_reel.clips[g_hc.currentClip].track;
}

float HighlightCreate_GetExportFrameStep() { return g_hc.exportFrameStep; }
uint8_t* HighlightCreate_GetClipBuffer() { return g_hc.clipStart; }
uint8_t* HighlightCreate_GetReplayHeader() { return g_hc.header; }
uint8_t* HighlightCreate_GetReplayHeaderCheck() { return g_hc.headerCheck; }
// While a header is held, the size it was taken with is used, so the place Serialize works out
// does not move if the loaded teams change.
uint32_t HighlightCreate_GetHeaderSize() { return g_hc.header != nullptr ? g_hc.headerSize : CurrentHeaderSize(); }
uint32_t HighlightCreate_GetDataSize() { return g_reel.dataSize; }
uint32_t HighlightCreate_GetRecordDataSize(const REEL_RECORD* record) { return record != nullptr ? record->dataSize : 0; }
uint32_t HighlightCreate_GetRecordHeaderSize(const REEL_RECORD* record) { return record != nullptr ? record->headerSize : 0; }
REEL_RECORD* HighlightCreate_GetRecord() { return &g_reel; }
uint32_t HighlightCreate_GetRecordSize() { return REEL_RECORD_SIZE; }
// Equals the distance from the start of the saved form to the end of the clip area, which is the
// size Deserialize hands to CheckSaved.
uint32_t HighlightCreate_GetMaxSaveSize() { return HighlightCreate_GetHeaderSize() + REEL_RECORD_SIZE + REEL_CLIP_AREA_SIZE; }

int32_t HighlightCreate_QueryReady() { return 1; }
int32_t HighlightCreate_QueryGate() { return 0; }

// ---- Buffers ----

int32_t HighlightCreate_LoadResources()
{
    g_hc.flags &= ~static_cast<uint32_t>(HC_FLAG_ENTERED | HC_FLAG_LOAD_SCREEN);
    // The loading screen is stopped before the title page's archive is unloaded and started again
    // only once the replacement has been requested. Shutdown keeps the same order.
    if (g_league.stopLoadingScreen != nullptr) g_league.stopLoadingScreen();
    TitlePage_Unload();
    Loading_WaitIdle(Loading_GetManager());
    HighlightExport_Create();
    const uint32_t headerSize = CurrentHeaderSize();
    // Each block is taken only if it is not already held, so calling again keeps existing buffers.
    // The size is recorded together with the header and stays 0 if the header could not be taken.
    if (g_hc.header == nullptr) {
        g_hc.header = static_cast<uint8_t*>(Take(headerSize));
        g_hc.headerSize = g_hc.header != nullptr ? headerSize : 0;
    }
    // Sized like the header actually held, not the current game's, because ReplayHeadersMatch
    // reads both copies with the one headerSize.
    if (g_hc.headerCheck == nullptr) g_hc.headerCheck = static_cast<uint8_t*>(Take(g_hc.headerSize != 0 ? g_hc.headerSize : headerSize));
    if (g_hc.source == nullptr) g_hc.source = static_cast<uint8_t*>(Take(REEL_BLOCK_SIZE));
    TitlePage_Load();
    // The loading screen shows the editor's own picture: its archive takes the title page's place
    // once the title page's own load has run (a context still loading takes no other file).
    Loading_WaitIdle(Loading_GetManager());
    Loading_UnloadByName(Loading_GetManager(), nullptr, TITLEPAGE_CONTEXT_HASH, nullptr);
    Loading_LoadStaticContext(Loading_GetManager(), TitlePage_GetContext(), TITLEPAGE_CONTEXT_HASH, u"loading_highlight.iff",
                              nullptr, nullptr, nullptr, nullptr, nullptr, u"common/code/menus/highlightcreate", __LINE__);
    if (g_league.startLoadingScreen != nullptr) g_league.startLoadingScreen();
    Loading_WaitIdle(Loading_GetManager());
    // Tested only now, so that the loading screen is back up whether or not the memory was there.
    if (g_hc.header == nullptr || g_hc.source == nullptr || g_hc.headerCheck == nullptr) {
        // What was taken goes back: a half-taken set would hold megabytes nothing uses.
        Give(g_hc.source);
        Give(g_hc.headerCheck);
        // A running editor keeps its header, just as in FreeBuffers.
        if (g_hc.editorState != HC_STATE_RUNNING) {
            Give(g_hc.header);
            g_hc.headerSize = 0;
        }
        g_hc.clipStart = g_hc.clipEnd = nullptr;
        g_hc.editorState = HC_STATE_WAITING;
        return 0;
    }
    // The first 0x400000 bytes of the 0xC00000 byte block are the source area, and the remaining
    // 0x800000 are for clips.
    g_hc.clipStart = g_hc.source + REEL_SOURCE_SIZE;
    g_hc.clipEnd = g_hc.clipStart;
    // Stands for the whole clip area until Serialize replaces it with the bytes in use.
    g_reel.dataSize = REEL_CLIP_AREA_SIZE;
    // Slot 0 gets its address before any clip exists, so a track pointer here does not mean there
    // is a clip; clipCount tells that.
    g_reel.clips[0].track = reinterpret_cast<REPLAY_BUFFER*>(g_hc.clipStart);
    g_hc.editorState = HC_STATE_READY;
    return 1;
}

int32_t HighlightCreate_FreeBuffers()
{
    Give(g_hc.source);
    Give(g_hc.headerCheck);
    // Both point into the source block just given back, so they must go with it. Serialize then
    // returns null.
    g_hc.clipStart = g_hc.clipEnd = nullptr;
    // While the editor runs, the header, its size and the state stay; only the large block and the
    // check copy are released.
    if (g_hc.editorState != HC_STATE_RUNNING) {
        Give(g_hc.header);
        g_hc.headerSize = 0;
        g_hc.editorState = HC_STATE_WAITING;
    }
    HighlightExport_Destroy();
    return 1;
}

// Puts the title page's own archive back for the loading screen and turns the editor off. It
// releases no buffers; FreeBuffers does that.
void HighlightCreate_Shutdown()
{
    if (g_league.stopLoadingScreen != nullptr) g_league.stopLoadingScreen();
    TitlePage_Unload();
    TitlePage_Load();
    if (g_league.startLoadingScreen != nullptr) g_league.startLoadingScreen();
    Loading_WaitIdle(Loading_GetManager());
    g_hc.editorState = HC_STATE_OFF;
}

// ---- Saved form ----

uint8_t* HighlightCreate_Serialize(int32_t query)
{
    if (g_hc.clipStart == nullptr) return nullptr;
    const uint32_t headerSize = HighlightCreate_GetHeaderSize();
    // Placed so that the header ends exactly where the clips begin and no clip data has to move.
    // With a header of 1000 bytes the form starts 27224 bytes before clipStart: 26224 for the
    // record, then 1000. This is the tail of the source area, so writing the form overwrites any
    // source replay data there.
    uint8_t* at = g_hc.clipStart - headerSize - REEL_RECORD_SIZE;
    // A caller that only needs the address, such as Deserialize, leaves the record and the source
    // area untouched.
    if (query != 0) return at;
    // Relies on clipEnd lying just past the last clip.
    g_reel.dataSize = static_cast<uint32_t>(g_hc.clipEnd - g_hc.clipStart);
    g_reel.headerSize = headerSize;
    // Events are copied as they stand. CheckSaved accepts player references only as offsets, so
    // ReferencesToOffsets has to run before a reel is written for saving.
    std::memcpy(at, &g_reel, REEL_RECORD_SIZE);
    if (g_hc.header != nullptr) std::memcpy(at + REEL_RECORD_SIZE, g_hc.header, headerSize);
    return at;
}

int32_t HighlightCreate_CheckSaved(const uint8_t* data, uint32_t size, uint32_t headerSize, const char** error)
{
    auto fail = [&](const char* why) {
        if (error != nullptr) *error = why;
        return 0;
    };
    // Guards the copy of the record and the header checks below, and keeps the later subtraction
    // for clipData from going below 0.
    if (data == nullptr || size < REEL_RECORD_SIZE + static_cast<uint64_t>(headerSize)) return fail("the saved reel is too small");
    // Works on a copy of about 26 KB on the stack, so the live reel stays as it was whatever the
    // result.
    REEL_RECORD r;
    std::memcpy(&r, data, REEL_RECORD_SIZE);
    if (r.headerSize != headerSize) return fail("the saved reel's replay header is of another size");
    if (headerSize < REPLAY_BLOCK_HEADER_SIZE) return fail("the saved reel's replay header is too small");
    if (const char* why = CheckHeaderPart(data + REEL_RECORD_SIZE, headerSize)) return fail(why);
    // Must come before the loop, which uses the count to index the fixed event array.
    if (r.eventCount < 0 || r.eventCount > static_cast<int32_t>(REEL_MAX_EVENTS)) return fail("the saved reel's event count is outside 0 to 400");
    if (r.intro != 0) return fail("the saved reel names an intro that does not exist");
    const uint32_t playerBytes = PlayerArrayBytes();
    float last = 0.0f;
    for (int32_t i = 0; i < r.eventCount; ++i) {
        if (const char* why = CheckEvent(r.events[i], playerBytes)) return fail(why);
        // Equal times are allowed: 1.0, 1.0, 2.5 passes, while 1.0, 0.5 is refused.
        if (r.events[i].time < last) return fail("the saved reel's events are not in time order");
        last = r.events[i].time;
    }
    // A stored track pointer is an address from an earlier session, so it is never followed; being
    // non-null only marks the slot as taken. The first null ends the list.
    int32_t slots = 0;
    while (slots < static_cast<int32_t>(REEL_CLIP_SLOTS) && r.clips[slots].track != nullptr) ++slots;
    // With 30 slots and at most 29 clips, at least one null slot is left to end the list.
    if (slots > static_cast<int32_t>(REEL_MAX_CLIPS)) return fail("the saved reel holds more than 29 clips");
    const uint64_t clipData = static_cast<uint64_t>(size) - REEL_RECORD_SIZE - headerSize;
    uint64_t sum = 0;
    int32_t clips = 0;
    while (clips < slots) {
        const REEL_CLIP& c = r.clips[clips];
        // Sizes in multiples of 4 keep the start of each following track on a 4-byte step.
        if (c.size < REPLAY_MIN_BUFFER || (c.size & 3u) != 0) return fail("a clip of the saved reel has an impossible size");
        if (!Finite(c.length) || c.length < 0.0f || c.length > 1.0e6f) return fail("a clip of the saved reel has an impossible length");
        // The clip must fit both the clip area and the bytes handed in, and this is settled before
        // its track is looked at.
        if (sum + c.size > REEL_CLIP_AREA_SIZE || sum + c.size > clipData) return fail("the saved reel's clips sum past the clip area");
        // Clips lie back to back in slot order, so a clip starts at the sum of the sizes before
        // it: after a first clip of 0x20000 bytes the second begins at 0x20000.
        const auto* track = reinterpret_cast<const REPLAY_BUFFER*>(data + REEL_RECORD_SIZE + headerSize + sum);
        const char* why = nullptr;
        if (!ReplayBuffer_CheckStored(track, c.size, &why)) return fail(why != nullptr ? why : "a clip's replay track is damaged");
        sum += c.size;
        ++clips;
    }
    return 1;
}

// Expects the saved form to have been read to the address Serialize (1) gives. On success the
// player references are still offsets, and ReferencesToAddresses must turn them into addresses
// before they are used as such.
int32_t HighlightCreate_Deserialize()
{
    uint8_t* at = HighlightCreate_Serialize(1);
    if (at == nullptr || g_hc.header == nullptr) return 0;
    const uint32_t headerSize = HighlightCreate_GetHeaderSize();
    const char* why = nullptr;
    // Nothing is written to the reel or the header before this passes. The size given is the most
    // a save can hold, not the number of bytes actually read.
    if (!HighlightCreate_CheckSaved(at, HighlightCreate_GetMaxSaveSize(), headerSize, &why)) {
        Os_DebugOutput("saved reel not opened: ");
        Os_DebugOutput(why);
        Os_DebugOutput("\n");
        return 0;
    }
    std::memcpy(&g_reel, at, REEL_RECORD_SIZE);
    std::memcpy(g_hc.header, at + REEL_RECORD_SIZE, headerSize);
    // Slots past the count and the texts' ends are made what an edited reel holds.
    for (uint32_t i = static_cast<uint32_t>(g_reel.eventCount); i < REEL_MAX_EVENTS; ++i)
        std::memset(&g_reel.events[i], 0, sizeof(REEL_EVENT));
    g_reel.titleText[REEL_TEXT_CHARS - 1] = 0;
    g_reel.authorText[REEL_TEXT_CHARS - 1] = 0;
    PointTexts();
    HighlightCreate_SetExitMode(8);
    g_hc.flags |= HC_FLAG_LOADED;
    g_hc.reelLength = 0.0f;
    g_hc.clipCount = 0;
    uint32_t sum = 0;
    for (uint32_t i = 0; i < REEL_CLIP_SLOTS && g_reel.clips[i].track != nullptr; ++i) {
        REEL_CLIP& c = g_reel.clips[i];
        // The stored address is replaced by the clip's place in the current block. The loop
        // condition has read the old value first, as the mark of a taken slot.
        c.track = reinterpret_cast<REPLAY_BUFFER*>(g_hc.clipStart + sum);
        // Starts are added up afresh rather than taken from the save: lengths 4 and 6 give starts
        // 0 and 4 and a reel length of 10.
        c.start = g_hc.reelLength;
        g_hc.reelLength += c.length;
        sum += c.size;
        ++g_hc.clipCount;
    }
    // Clears leftovers in the unused slots, so that the first null track again ends the list.
    for (uint32_t i = static_cast<uint32_t>(g_hc.clipCount); i < REEL_CLIP_SLOTS; ++i) g_reel.clips[i] = REEL_CLIP{};
    // The next Serialize derives dataSize from this end.
    g_hc.clipEnd = g_hc.clipStart + sum;
    g_hc.editMode = HC_MODE_TIMELINE;
    g_hc.helpText = 15;
    return 1;
}

void HighlightCreate_SetViewOnly() { g_viewOnly = 1; }
void HighlightCreate_ClearViewOnly() { g_viewOnly = 0; }
int32_t HighlightCreate_IsViewOnly() { return g_viewOnly; }

void HighlightCreate_SetRecordStamp(REEL_RECORD* record, uint64_t value)
{
    if (record == nullptr) return;
    // The low half goes first: 0x1122334455667788 is stored as 0x55667788, then 0x11223344.
    record->stamp[0] = static_cast<uint32_t>(value);
    record->stamp[1] = static_cast<uint32_t>(value >> 32);
}

// With the player array at 0x10000, a reference 0x10400 becomes 0x400. Nothing records that the
// change was made, so a second call would subtract the base again.
void HighlightCreate_ReferencesToOffsets()
{
    const intptr_t base = reinterpret_cast<intptr_t>(g_league.players != nullptr ? g_league.players() : nullptr);
    for (int32_t i = 0; i < g_reel.eventCount; ++i)
        if (CarriesReference(g_reel.events[i])) g_reel.events[i].c -= base;
}

// The base is asked for anew, so the player array may lie elsewhere than when the reel was saved.
// Like its counterpart, it must not run twice in a row.
void HighlightCreate_ReferencesToAddresses()
{
    const intptr_t base = reinterpret_cast<intptr_t>(g_league.players != nullptr ? g_league.players() : nullptr);
    for (int32_t i = 0; i < g_reel.eventCount; ++i)
        if (CarriesReference(g_reel.events[i])) g_reel.events[i].c += base;
}

int32_t HighlightCreate_ConfirmQuit()
{
    // A reel that is only being viewed has no edits to lose, so the question is skipped.
    if (g_viewOnly) return 1;
    return HighlightCreate_Ask(HC_TEXT_QUIT);
}

// Blocks still held stay held and are given back by FreeBuffers. The reel record itself is not
// cleared here.
void HighlightCreate_Reset()
{
    ClearState();
    HighlightCreate_ResetDrawInfo();
    HighlightCreate_ResetLayoutInfo();
    g_hc.editorState = HC_STATE_OFF;
}

const char16_t* HighlightCreate_GetStillFileName() { return HighlightExport_GetLastStill(HighlightExport_Get()); }
