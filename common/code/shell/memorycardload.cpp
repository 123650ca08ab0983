// Loading and deleting records: the list and generic loads with their per-type apply steps, the
// typed profile loads, damaged records, deletes, the start-up load of the standard records and of
// each local user's record, the save-file list fill and the deferred actions of the screens.
#include <cstring>

#include "common/code/shell/saveslots.h"
#include "common/code/audio/customtracks.h"
#include "common/code/roster/rostertransfer.h"
#include "common/code/roster/teamrec.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"
#include "common/code/menus/highlightcreate/highlightcreatemenu.h"
#include "common/code/director/cooldown.h"
#include "common/code/menus/screenshotview.h"
#include "common/code/menus/textedit.h"
#include "common/code/shell/filethread.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/shell/gameloop.h"
#include "common/code/shell/loadedprofile.h"
#include "common/code/shell/loading.h"
#include "common/code/shell/memorycard.h"
#include "common/code/shell/memorycard_local.h"
#include "common/code/shell/platform.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/saverecord.h"
#include "common/code/shell/savelist.h"
#include "common/code/shell/userslot.h"
#include "common/code/menus/titlepage.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/onlineclient/onlinecontent.h"
#include "common/code/replay/replayrecorder.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "core/wstr.h"

namespace {

constexpr uint32_t kTextReading = 0x8E43966Bu;
constexpr uint32_t kTextReadCustom = 0x5F66E40Fu;
constexpr uint32_t kTextReadEntry = 0xFCF60437u;
constexpr uint32_t kTextLoaded = 0x74558DCBu;
constexpr uint32_t kTextLoadedCustom = 0x36B7993Bu;
constexpr uint32_t kTextDamagedAsk = 0x65339EFDu;
constexpr uint32_t kTextWrongType = 0xB675CC8Fu;
constexpr uint32_t kTextNoOrs = 0xA52D2B5Bu;
constexpr uint32_t kTextProfilesElsewhere = 0x5BB35CB5u;
constexpr uint32_t kTextDclList = 0x345B560Bu;
constexpr uint32_t kTextDclGeneric = 0x5B08D4E3u;
constexpr uint32_t kTextNoUserTeam = 0xEC9E750Fu;
constexpr uint32_t kTextTeamRefused = 0x5933E2E5u;
constexpr uint32_t kTextNoUserTeamGeneric = 0xB7AEA8EFu;
constexpr uint32_t kTextTeamRefusedGeneric = 0x02033F05u;
constexpr uint32_t kTextReplaceProfile = 0x32132B29u;
constexpr uint32_t kTextDeleteAsk = 0x93862421u;
constexpr uint32_t kTextDeleting = 0xBA2CCEC1u;
constexpr uint32_t kTextDeleted = 0x93A4EA81u;
constexpr uint32_t kTextDeleteFailed = 0x4B2B6F9Bu;
constexpr uint32_t kTextDclWrongSize = 0x9F69828Du;
constexpr uint32_t kTextReelRead = 0xEB0E8CF1u;
constexpr uint32_t kTextNotAReel = 0xE9AADA61u;
constexpr uint32_t kTextListEntered = 0x660B4D8Du;
constexpr uint32_t kTextChooseSlot = 0xB10C79D9u;
constexpr uint32_t kTextChooseSlotNone = 0xAB993471u;
constexpr char kReplayBackOutMenu[] = "Replay_PlaySavedReplayBackOutMenu";

// Required-type texts by type, for a record of another type offered where one type is required.
constexpr uint32_t kRequiredTexts[SAVE_TYPE_COUNT] = {
    0x1012F533u, 0xCB5228F7u, 0x8CAB5EB9u, 0xEFE40C8Du, 0x2F29450Fu, 0xBDED9EC3u, 0xDF3242B1u, 0xDEC38B29u,
    0x52237E85u, 0x92C0BAF5u, 0x0B7008CBu, 0x729C64DBu, 0x0B7008CBu, 0x18732797u, 0xA2DC2E8Fu, 0x46117631u,
    0x0976D8A9u, 0x4B10562Bu, 0x150DEFA3u, 0x72351DEDu, 0x4489B6A5u, 0xB80A871Fu, 0x786E70F1u, 0x1337B9D7u,
    0xADCDCCD1u, 0x54968E55u, 0xAC9C8A67u, 0x3AB9CC25u, 0x903051A1u,
};
static_assert(sizeof(kRequiredTexts) / sizeof(kRequiredTexts[0]) == SAVE_TYPE_COUNT);

// The start-up load's standard records, in load order.
constexpr int32_t kBootTypes[] = {SAVE_OST, SAVE_STG, SAVE_ROS, SAVE_PBK, SAVE_SLD, SAVE_REC};

MEMORY_CARD_STATE& Card() { return *MemoryCard_State(); }

// The types that hold a whole league. Apply's default case relies on this test: a type that has
// neither a case there nor a place here is refused with 0.
bool IsLeague(int32_t type)
{
    return type == SAVE_EXG || type == SAVE_TMG || type == SAVE_PMG || type == SAVE_FXG || type == SAVE_RFG ||
           type == SAVE_SFR;
}

// Folds only a to z, so "roster.ros" equals "ROSTER.ROS" while accented letters must match
// exactly. File names and profile names are compared this way for the list cursor and for the
// deferred reel.
bool EqualFolded(const char16_t* a, const char16_t* b)
{
    auto fold = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
    for (; *a != 0 && *b != 0; ++a, ++b)
        if (fold(*a) != fold(*b)) return false;
    // The loop stops at the end of the shorter string. Comparing what both pointers rest on makes
    // "ab" and "abc" differ, since one is at its terminator and the other at 'c'.
    return *a == *b;
}

// Records the file in the user save table's slot for its type (none for types without one).
void RecordLeague(const char16_t* fileName, int32_t slot)
{
    // The slot gets the full file name and the base name side by side, both taken from the same
    // file. League loads call this directly because their slot depends on the running mode, not on
    // the record type alone.
    char16_t base[SAVE_NAME_BUFFER];
    MemoryCard_BaseName(base, SAVE_NAME_BUFFER, fileName);
    UserSlot_Set(slot, 0, 0, fileName, base, 0);
}

void RecordInTable(const char16_t* fileName, int32_t type)
{
    int32_t slot = UserSlot_FromType(type, 0);
    // Profiles are kept out here because their slot depends on the port they were loaded for;
    // MemoryCard_LoadUserRecord fills that slot itself through UserSlot_FromPort.
    if (slot == USER_SLOT_NONE || type == SAVE_USR) return;
    RecordLeague(fileName, slot);
}

// A loaded profile block into a slot (a user slot, or a scratch record lent to a side), with the
// user block after it for a user slot. The given name wins, then the record's own, then the base
// name of the file.
int32_t ApplyProfile(const uint8_t* payload, uint32_t payloadSize, int32_t slot, const char16_t* fileName, bool withUser,
                     const char16_t* givenName = nullptr)
{
    // The length is tested before the record is looked at, so the soundness check does not read
    // past a short payload. With withUser set, the user block behind the record must fit too, even
    // when the target is a scratch record that will not use it.
    if (payloadSize < PROFILE_RECORD_SIZE + (withUser ? static_cast<uint32_t>(SAVE_USER_BLOCK_SIZE) : 0u)) return 0;
    const auto* record = reinterpret_cast<const PROFILE_SLOT*>(payload);
    if (!Profile_IsRecordSound(record) || slot < 0 || slot >= PROFILE_SLOT_COUNT) return 0;
    bool user = slot < PROFILE_USER_SLOTS;
    // This has to be worked out before the import, which changes the slot. The test for null
    // matters as well: with no active profile and an empty slot both pointers are null and would
    // otherwise compare as equal.
    bool wasActive = user && GameSettings_GetActiveProfile() == Profile_GetSlot(slot) && Profile_GetSlot(slot) != nullptr;
    char16_t base[SAVE_NAME_BUFFER];
    MemoryCard_BaseName(base, SAVE_NAME_BUFFER, fileName);
    const char16_t* name = givenName != nullptr && givenName[0] != 0 ? givenName : record->name[0] != 0 ? record->name : base;
    if (Profile_ImportNamed(record, slot, name) < 0) return 0;
    // Scratch records, at PROFILE_USER_SLOTS and above, stop here: the director's cooldown data
    // and the active profile belong to user slots and must not change when a side borrows a
    // record.
    if (!user) return 1;
    if (withUser) DirectorCooldown_ReadImage(payload + PROFILE_RECORD_SIZE);
    // Sets the active profile again when the import replaced it, and gives the game one when it
    // had none. With another profile active, loading into this slot leaves that choice alone.
    if (wasActive || GameSettings_GetActiveProfile() == nullptr) GameSettings_SetActiveProfile(Profile_GetSlot(slot));
    return 1;
}

// The apply classes: 0 list load, 1 generic load.
int32_t Apply(const char16_t* fileName, int32_t type, const uint8_t* buffer, uint32_t size, int32_t generic,
              int32_t profileSlot, const char16_t* profileName = nullptr)
{
    // Handled before the header test below because an image has no header: its first bytes are
    // picture data, and a small image could be shorter than SAVE_HEADER_SIZE.
    if (type == SAVE_SNP) {
        // A byte copy of the image file, without a header of ours: the viewer takes all of it (a
        // file it refuses opens an empty viewer, left with back as usual).
        if (generic) return 1;
        Screenshot_Load(buffer, size);
        // MemoryCard_ReadEntry has already set the operation to none, so the action must be
        // written here, after the read. MemoryCard_LoadByName turns it into a return code and
        // MemoryCard_AfterMenu opens the viewer from it.
        Card().operation = MEMORYCARD_ACTION_SCREENSHOT;
        Card().result = 1;
        return 1;
    }
    if (size < SAVE_HEADER_SIZE) return 0;
    const uint8_t* payload = buffer + SAVE_HEADER_SIZE;
    uint32_t payloadSize = size - SAVE_HEADER_SIZE;
    switch (type) {
    case SAVE_STG:
    case SAVE_SST:
        // Settings and camera data lie one after the other in the payload, and both must be there
        // in full before the settings are touched.
        if (payloadSize < static_cast<uint32_t>(GAMESETTINGS_SIZE) + SAVE_CAMERA_SIZE) return 0;
        SaveRecord_ApplySettings(payload);
        RecordInTable(fileName, type);
        return 1;
    case SAVE_OST:
        // The payload is not applied for this type. The list load only notes the file in the user
        // save table; the generic load reports success and changes nothing.
        if (!generic) RecordInTable(fileName, type);
        return 1;
    case SAVE_USR: return ApplyProfile(payload, payloadSize, profileSlot, fileName, true, profileName);
    case SAVE_OUS: return ApplyProfile(payload, payloadSize, profileSlot, fileName, false, profileName);
    case SAVE_HCR:
    case SAVE_DHL:
    // Nothing is applied for reels and this third type: the generic load counts a good read as
    // success, while a list load that came this far fails. The list load turns these types aside
    // before it reads.
    case SAVE_ORS: return generic;
    case SAVE_ROS:
    case SAVE_SRO:
        if (!SaveRecord_ApplyRoster(payload, payloadSize)) return 0;
        RecordInTable(fileName, type);
        return 1;
    case SAVE_PBK:
    case SAVE_SPL:
        SaveData_LoadQuickPlays(payload);
        // Both types are recorded under SAVE_PBK, so they share one slot of the table and the one
        // loaded last takes it. The slider pair below does the same with SAVE_SLD.
        RecordInTable(fileName, SAVE_PBK);
        return 1;
    case SAVE_REC:
        RecordInTable(fileName, type);
        return 1;
    case SAVE_SLD:
    case SAVE_SSL:
        // A damaged block (short, or a value that is not a number) is refused and the table kept.
        if (payloadSize < SAVE_TUNING_SIZE || SaveData_LoadSliders(payload, SAVE_TUNING_SIZE) == 0) return 0;
        RecordInTable(fileName, SAVE_SLD);
        return 1;
    case SAVE_CPB:
        if (payloadSize < SAVE_CPB_BLOCK_SIZE) return 0;
        return SaveData_ReadPlaybook(payload);
    case SAVE_PAM: {
        // The custom track list, then its arena moments. A block the tracks refuse leaves the
        // program's own, which the record no longer matches: the settings' save is due.
        const int32_t list = payloadSize >= SAVE_PAM_A_SIZE && CustomTracks_Load(payload, SAVE_PAM_A_SIZE);
        const int32_t planes = payloadSize >= SAVE_PAM_A_SIZE + SAVE_PAM_B_SIZE &&
                               CustomTracks_LoadPlanes(payload + SAVE_PAM_A_SIZE, SAVE_PAM_B_SIZE);
        // Each half is judged by itself, so a good track list stays in use when only the arena
        // moments are refused. The load still returns 1 in that case and only marks the state.
        if (!list || !planes) UserSlot_SetState(0, 1);
        return 1;
    }
    case SAVE_TMM: {
        // The team comes into the roster's first empty created team.
        TEAM_RECORD* team = Roster_FindEmptyCreatedTeam();
        // The free team is looked for before the block is parsed, so a full roster gets its own
        // message and is left as it was.
        if (team == nullptr) {
            MemoryCard_Prompt(MemoryCard_Text(generic ? kTextNoUserTeamGeneric : kTextNoUserTeam), kMemoryCardOk);
            return 0;
        }
        // The payload includes the padding that rounds a record up to 32 bytes, so it can be
        // longer than the team block. The import is given at most the block's own size, and a
        // shorter payload is passed with its true length for the import to judge.
        const uint32_t blockSize = payloadSize < SAVE_TEAM_BLOCK_SIZE ? payloadSize : uint32_t{SAVE_TEAM_BLOCK_SIZE};
        if (!RosterTeam_ImportBlock(payload, blockSize, team)) {
            MemoryCard_Prompt(MemoryCard_Text(generic ? kTextTeamRefusedGeneric : kTextTeamRefused), kMemoryCardOk);
            return 0;
        }
        return 1;
    }
    default:
        if (!IsLeague(type)) return 0;
        // A generic load only proves that a league file can be read. Only the list load replaces
        // the running league.
        if (generic) return 1;
        if (!SaveRecord_ApplyLeagueSet(payload, payloadSize, type)) return 0;
        // The mode is asked for after the league set has been applied, so it is the loaded league
        // that picks the screen and the table slot. A mode without a case here still counts as
        // loaded but leaves no action, and no new screen opens.
        switch (GameMode_GetType()) {
        case 1:
            Card().operation = MEMORYCARD_ACTION_TOURNAMENT;
            RecordLeague(fileName, 7);
            Card().result = 1;
            break;
        case 2:
            Card().operation = MEMORYCARD_ACTION_FRANCHISE;
            // The franchise variant decides between two slots, so a file of one variant does not
            // push out the remembered file of the other.
            RecordLeague(fileName, GameSettings_GetFranchiseVariant() ? 5 : 4);
            Card().result = 1;
            break;
        case 5:
            Card().operation = MEMORYCARD_ACTION_PLAYOFFS;
            RecordLeague(fileName, 6);
            Card().result = 1;
            break;
        default: break;
        }
        return 1;
    }
}

// The bytes a load reads of an entry: its type's size rounded to 32; a still image (stored at
// its source's size) as long as the file, at most its type's size.
uint32_t ReadSize(const SAVE_ENTRY& e)
{
    // An image's stored length is its real length, so the viewer is given exactly that many bytes.
    // A zero or negative size becomes 0, which ReadAndApply refuses.
    if (e.type == SAVE_SNP) {
        uint32_t n = e.size > 0 ? static_cast<uint32_t>(e.size) : 0u;
        return n < SAVE_SNAPSHOT_SIZE ? n : static_cast<uint32_t>(SAVE_SNAPSHOT_SIZE);
    }
    // Records are read at their full padded size, for example 100 bytes become 128. A file stored
    // without the padding is still accepted, because MemoryCard_ReadEntry fills the missing tail
    // with zeros.
    return Save_RoundUp32(static_cast<uint32_t>(e.expectedSize));
}

// Reads a listed record into a fresh buffer and applies it (or, in the list load while an online
// download is held, hands the record to the online module instead); frees the buffer.
int32_t ReadAndApply(int32_t index, int32_t generic, int32_t profileSlot, int32_t messageFlag,
                     const char16_t* profileName = nullptr)
{
    const SAVE_ENTRY& e = Card().entries[index];
    uint32_t size = ReadSize(e);
    if (size == 0 || (size < SAVE_HEADER_SIZE && e.type != SAVE_SNP)) return 0;
    // Rounded here as well because an image's size comes unrounded from ReadSize. For the other
    // types the size is already a multiple of 32 and stays the same.
    uint8_t* buffer = MemoryCard_AllocBuffer(Save_RoundUp32(size));
    if (buffer == nullptr) return 0;
    // Type and name are copied out before the read. Its prompts can delete a file and list the
    // device again, after which this entry may describe another file.
    int32_t type = e.type;
    char16_t fileName[FILE_INFO_NAME_LENGTH];
    Str_CopyBounded(fileName, e.fileName, FILE_INFO_NAME_LENGTH);
    int32_t ok = MemoryCard_ReadEntry(index, buffer, 0, size, 0, 0, messageFlag);
    // A held download takes the place of applying, so the running game keeps its data and the load
    // still reports success. Generic loads skip this, which lets start-up and profile loads apply
    // their records even while a download is held.
    if (ok && !generic && OnlineContent_HasDownload()) {
        // The whole record, header and all: a download is kept as a record that stands alone.
        OnlineContent_StoreDownload(buffer, size);
    } else if (ok) {
        ok = Apply(fileName, type, buffer, size, generic, profileSlot, profileName);
    }
    MemoryCard_FreeBuffer(buffer);
    return ok;
}

int32_t DefaultProfileSlot()
{
    PROFILE_SLOT* active = GameSettings_GetActiveProfile();
    int32_t slot = active != nullptr ? Profile_GetSlotIndex(active) : 0;
    // The active profile can sit in a scratch record, whose index lies past the user slots. Slot 0
    // stands in then, as it does when no profile is active.
    return slot < PROFILE_USER_SLOTS ? slot : 0;
}

// Loading over a slot's profile asks first (when interactive): the slot, or -1 when the user
// keeps it.
int32_t ConfirmReplaceProfile(int32_t slot)
{
    PROFILE_SLOT* p = Profile_GetSlot(slot);
    // An empty slot needs no question. With the interactive flag off, as during the start-up load,
    // the slot is replaced without asking.
    if (p != nullptr && Card().interactive) {
        TEXT_HANDLE profileName = 0;
        Profile_GetNameText(&profileName, p);
        int32_t answer = MemoryCard_Prompt(MemoryCard_Format(kTextReplaceProfile, &profileName), kMemoryCardYesNo);
        TextHandle_Release(&profileName);
        if (answer == 1) return -1;
    }
    return slot;
}

int32_t EntryIndexOf(const char16_t* fileName) { return MemoryCard_FindEntry(fileName); }

// A loaded league file's own screen; none while the league has not filled its slot.
void GotoRoot(MENU_CONTROLLER* owner, const MENU_DEFINITION* definition)
{
    if (definition != nullptr) Menu_GotoRoot(owner, definition);
}

void CleanUpEditor()
{
    HighlightCreate_FreeBuffers();
    HighlightCreate_Shutdown();
}

// The title page and loading screen give their memory up for a saved replay, and come back when
// the replay does not play.
void FreeFrontEndMemory()
{
    TitlePage_Unload();
    SaveData_StopFrontEnd();
}

void RestoreFrontEndMemory()
{
    TitlePage_Load();
    SaveData_StartFrontEnd();
}

// The replay has already been read straight into the editor's own buffer, so the name, payload and
// size go unused and only the menus are moved on.
int32_t ReplayLoadedIntoEditor(const char16_t*, uint8_t*, uint32_t)
{
    MENU_CONTROLLER* menus = Main_GetMenuSystem();
    // A first source: the editor's run screen shows again and opens the playback on it. A new
    // clip's source: the editor takes it, then its load screen goes.
    if (HighlightCreate_IsActive() && HighlightCreate_GetClipCount() <= 0) {
        Menu_Pop(menus);
    } else {
        // The editor must take the source while its load screen is still the top page; popping
        // first would change the page that SourceChosen works on.
        HighlightCreate_SourceChosen();
        Menu_Pop(menus);
    }
    return 1;
}

// A saved replay read into the highlight editor's replay buffer.
int32_t ReplayIntoEditor(int32_t index)
{
    if (!MemoryCard_CheckType(index, SAVE_REP)) return 0;
    int32_t ok = 0;
    // Resources are loaded only when the editor has no clips yet. With clips present it already
    // holds them, and loading again would disturb work in progress.
    if (HighlightCreate_GetClipCount() != 0 || HighlightCreate_LoadResources()) {
        uint8_t* buffer = HighlightCreate_GetSourceReplay();
        // The editor's buffer is passed in, so MemoryCard_LoadTyped reads into it and does not
        // free it. It stays with the editor after the call.
        if (buffer != nullptr) ok = MemoryCard_LoadTyped(index, SAVE_REP, ReplayLoadedIntoEditor, buffer);
    }
    // A failure tears the editor down only while it is empty. Once it has clips, a bad source just
    // leaves the user with the reel as it was.
    if (!ok && HighlightCreate_GetClipCount() == 0) CleanUpEditor();
    return ok;
}

// The list load of a saved replay: into the editor while it runs, else to the saved-replay
// player, which keeps the buffer (and frees it to the save heap when the playback ends).
int32_t LoadReplay(int32_t index)
{
    if (HighlightCreate_IsActive()) return ReplayIntoEditor(index);
    // The memory has to be given up before the replay buffer is allocated, since the large block
    // may need that room. From here on, each way out that does not start the playback must call
    // RestoreFrontEndMemory.
    FreeFrontEndMemory();
    uint32_t size = SAVE_REPLAY_SIZE;
    uint8_t* buffer = MemoryCard_AllocBuffer(size);
    if (buffer == nullptr) {
        RestoreFrontEndMemory();
        return 0;
    }
    int32_t ok = MemoryCard_ReadEntry(index, buffer, 0, size, 0, 0, 1);
    if (ok && OnlineContent_HasDownload()) {
        // The whole replay goes to the online module and nothing is played, so the buffer is freed
        // here and the front end comes back, although the load succeeded.
        OnlineContent_StoreDownload(buffer, size);
        MemoryCard_FreeBuffer(buffer);
        RestoreFrontEndMemory();
        return 1;
    }
    // The saved-replay player checks the whole block before it takes it (and frees it to the
    // save heap when the playback ends); a damaged one is not played and goes here.
    if (ok && MemoryCard_CheckHeader(size, buffer) &&
        Replay_StartSavedReplay(Card().owner, buffer, MemoryCard_GetHeap(), nullptr, 0, REPLAY_SAVED_TAKEN))
        return 1;
    MemoryCard_FreeBuffer(buffer);
    RestoreFrontEndMemory();
    return 0;
}

// The focused list of the owner's top page.
MENU_LIST* FocusedList(MENU_CONTROLLER* owner)
{
    return Menu_GetFocusedList(owner);
}

void CursorTo(MENU_CONTROLLER* owner, bool onlyIfListed)
{
    // The profile chosen for saving comes before the active one, so the cursor lands on the file
    // that a save would replace.
    PROFILE_SLOT* p = Profile_GetSaveTarget();
    if (p == nullptr) p = GameSettings_GetActiveProfile();
    if (p == nullptr) return;
    MEMORY_CARD_STATE& c = Card();
    int32_t row = -1;
    for (int32_t i = 0; i < c.count && row < 0; ++i) {
        char16_t base[SAVE_NAME_BUFFER];
        MemoryCard_BaseName(base, SAVE_NAME_BUFFER, c.entries[i].fileName);
        // The first listed file with the profile's name wins, whatever its type, because only the
        // base name is compared.
        if (EqualFolded(base, Profile_GetName(p))) row = i;
    }
    if (row < 0) {
        if (onlyIfListed) return;
        row = c.count;  // the new-record row
    }
    MENU_LIST* list = FocusedList(owner);
    MenuList_SetFlag1(list, 1);
    MenuList_SetCursor(list, row);
}


}  // namespace

int32_t MemoryCard_ApplyRecord(int32_t type, uint8_t* buffer, uint32_t size, const char16_t* fileName, int32_t generic)
{
    if (type <= SAVE_NNN || type >= SAVE_TYPE_COUNT || buffer == nullptr) return 0;
    // The size must be exactly the type's rounded size, not merely large enough: a type of 100
    // bytes is accepted at 128 and refused at 100 or 160.
    if (size != Save_RoundUp32(static_cast<uint32_t>(MemoryCard_GetTypeSize(type)))) return 0;
    if (MemoryCard_TypeHasHeader(type) && !MemoryCard_CheckHeader(size, buffer)) return 0;
    // A draft class has its own loader and no case in Apply, which would refuse it. It therefore
    // leaves here, and the generic flag has no effect on it.
    if (type == SAVE_DCL) return SaveData_ApplyDraftClass(buffer, size);
    // Only the two profile types need a slot. They go into the active profile's slot without a
    // replace question, so a caller that wants one has to ask first.
    int32_t slot = type == SAVE_USR || type == SAVE_OUS ? DefaultProfileSlot() : -1;
    return Apply(fileName, type, buffer, size, generic, slot);
}

int32_t MemoryCard_ReadEntry(int32_t listIndex, uint8_t* buffer, uint32_t offset, uint32_t size, int32_t autoClose,
                             TEXT_HANDLE customText, int32_t messageFlag)
{
    MEMORY_CARD_STATE& c = Card();
    const SAVE_ENTRY* e = MemoryCard_GetEntry(listIndex);
    if (e == nullptr || c.device == nullptr || buffer == nullptr) return 0;
    const char16_t* fileName = e->fileName;
    int32_t type = e->type;
    c.device->errorCode = MEMORYCARD_STATUS_SUCCESS;
    // Holds back list refreshes while the entry's name is in use by the open and the read. Each
    // way out below sets it to 1 again; one that forgot would leave the list unable to refresh
    // itself.
    c.refreshAllowed = 0;
    ZQFILEHANDLE handle;
    FileHandle_Init(&handle);
    if (!c.device->OpenForRead(&handle, fileName)) {
        MemoryCard_ShowReadError(fileName);
        c.refreshAllowed = 1;
        return 0;
    }
    // A file shorter than the read (a record stored without its padding) reads what it holds;
    // the rest of the buffer is the padding.
    uint32_t available = handle.size > offset ? static_cast<uint32_t>(handle.size - offset) : 0;
    // With a 90-byte file and a 128-byte read at offset 0, 90 bytes are read and 38 stay zero. An
    // offset at or past the end gives 0 instead of a negative count wrapping round to a huge one.
    uint32_t count = available < size ? available : size;
    std::memset(buffer, 0, size);
    // Operation and result are set before the request is posted. The file thread may finish at
    // once, and writing them afterwards would wipe out its answer.
    c.operation = MEMORYCARD_OP_READ;
    c.result = 0;
    if (FileThread_PostHandleRead(0, &handle, buffer, offset, count, MemoryCard_FileDone, 0)) {
        TEXT_HANDLE base = MemoryCard_BaseText(fileName);
        TEXT_HANDLE display = MemoryCard_TypeText(type);
        TEXT_HANDLE inner = customText != 0 ? MemoryCard_Format(kTextReadCustom, &customText, &c.deviceText)
                                            : MemoryCard_Format(kTextReadEntry, &c.deviceText, &base, &display);
        c.minimumTime = 3.0f;
        MemoryCard_RunProgress(0, MemoryCard_Format(kTextReading, &inner));
        TextHandle_Release(&inner);
        TextHandle_Release(&base);
    } else {
        // The request was not accepted, so no completion will come to clear the operation. The
        // result is still 0, which sends the code on to the read error below.
        c.operation = MEMORYCARD_OP_NONE;
    }
    int32_t success = MemoryCard_ReadStatus() && c.result;
    // The handle is closed before any prompt below, because the damaged-record prompt can go on to
    // delete this very file.
    FileHandle_Close(&handle);
    // The header stands at the start of the file, so it can only be checked when the read began at
    // offset 0. Reads from further in, and types without a header, are taken as they come.
    if (success && offset == 0 && MemoryCard_TypeHasHeader(type) && !MemoryCard_CheckHeader(size, buffer)) {
        c.status = MEMORYCARD_STATUS_DAMAGED;
        c.refreshAllowed = 1;
        MemoryCard_AskDeleteDamaged(fileName);
        return 0;
    }
    if (success) {
        // The loaded message is shown only when the caller asked for it and no quiet load is set.
        // A successful read then clears the quiet flag, so it covers one load and has to be set
        // again for the next.
        if (messageFlag && c.quietLoad == 0) {
            TEXT_HANDLE base = MemoryCard_BaseText(fileName);
            TEXT_HANDLE display = MemoryCard_TypeText(type);
            TEXT_HANDLE message = customText != 0 ? MemoryCard_Format(kTextLoadedCustom, &customText, &c.deviceText)
                                                  : MemoryCard_Format(kTextLoaded, &c.deviceText, &base, &display);
            (void)autoClose;
            MemoryCard_Prompt(message, kMemoryCardOk);
            TextHandle_Release(&base);
        }
        c.quietLoad = 0;
        // Cleared after the message has closed. Callers that want a follow-up action must store it
        // after this function returns, as Apply does.
        c.operation = MEMORYCARD_OP_NONE;
        c.refreshAllowed = 1;
        return 1;
    }
    c.refreshAllowed = 1;
    MemoryCard_ShowReadError(fileName);
    return 0;
}

int32_t MemoryCard_AskDeleteDamaged(const char16_t* fileName)
{
    char16_t name[SAVE_NAME_BUFFER];
    // The caller's name usually points into the list, which a delete rebuilds, so the prompt and
    // the later search work on a copy.
    Str_CopyBounded(name, fileName != nullptr ? fileName : u"", SAVE_NAME_BUFFER);
    // When a profile record is damaged, the first active profile without a name takes the file's
    // base name, so that it is not left nameless. Profiles that already have a name are skipped.
    if (MemoryCard_TypeOfName(name) == SAVE_USR) {
        for (PROFILE_SLOT* p = Profile_GetFirstActiveSlot(); p != nullptr; p = Profile_GetNextActiveSlot(p)) {
            if (p->name[0] != 0) continue;
            char16_t base[SAVE_NAME_BUFFER];
            MemoryCard_BaseName(base, SAVE_NAME_BUFFER, name);
            Profile_SetName(p, base);
            break;
        }
    }
    TEXT_HANDLE base = MemoryCard_BaseText(name);
    int32_t answer = MemoryCard_Prompt(MemoryCard_Format(kTextDamagedAsk, &base), kMemoryCardDamaged);
    TextHandle_Release(&base);
    // Returns 1 when the user keeps the file and 0 when they picked the delete answer. The 0 does
    // not prove that the file is gone: MemoryCard_DeleteEntry asks once more and may be refused or
    // fail.
    if (answer != MEMORYCARD_DELETE_ANSWER) return 1;
    int32_t index = EntryIndexOf(name);
    if (index >= 0) MemoryCard_DeleteEntry(index);
    return 0;
}

int32_t MemoryCard_CheckType(int32_t listIndex, int32_t type)
{
    const SAVE_ENTRY* e = MemoryCard_GetEntry(listIndex);
    if (e == nullptr) return 0;
    // Damage is reported before the type is compared, so a damaged file of the wrong type gives
    // the read error and not the message about its type.
    if (MemoryCard_IsEntryDamaged(listIndex)) {
        Card().status = MEMORYCARD_STATUS_DAMAGED;
        MemoryCard_ShowReadError(e->fileName);
        return 0;
    }
    if (e->type != type) {
        TEXT_HANDLE base = MemoryCard_BaseText(e->fileName);
        TEXT_HANDLE required = MemoryCard_Text(type >= 0 && type < SAVE_TYPE_COUNT ? kRequiredTexts[type] : kRequiredTexts[0]);
        MemoryCard_Prompt(MemoryCard_Format(kTextWrongType, &base, &required), kMemoryCardOk);
        TextHandle_Release(&base);
        return 0;
    }
    return 1;
}

int32_t MemoryCard_LoadEntry(int32_t listIndex, int32_t autoClose)
{
    (void)autoClose;
    const SAVE_ENTRY* e = MemoryCard_GetEntry(listIndex);
    if (e == nullptr) return 0;
    int32_t type = e->type;
    if (type == SAVE_ORS) {
        MemoryCard_Prompt(MemoryCard_Text(kTextNoOrs), kMemoryCardOk);
        return 0;
    }
    if (type == SAVE_USR || type == SAVE_OUS) {
        MemoryCard_Prompt(MemoryCard_Text(kTextProfilesElsewhere), kMemoryCardOk);
        return 0;
    }
    if (MemoryCard_IsEntryDamaged(listIndex)) {
        MemoryCard_AskDeleteDamaged(e->fileName);
        return 0;
    }
    if (type == SAVE_HCR || type == SAVE_DHL) {
        // The reel is not read here. Its index and type are kept, and MemoryCard_AfterMenu opens
        // it once the menu has control back, since opening it replaces the menu pages this call
        // was made from.
        Card().operation = MEMORYCARD_ACTION_OPEN_REEL;
        Card().reelIndex = listIndex;
        Card().reelType = type;
        Card().result = 1;
        return 1;
    }
    if (type == SAVE_DCL) {
        TEXT_HANDLE base = MemoryCard_BaseText(e->fileName);
        MemoryCard_Prompt(MemoryCard_Format(kTextDclList, &base), kMemoryCardOk);
        TextHandle_Release(&base);
        return 0;
    }
    if (type == SAVE_NNN || type == SAVE_TTK) return 0;
    // Replays take their own path because the player keeps the buffer for as long as the playback
    // runs, while ReadAndApply frees its buffer on return.
    if (type == SAVE_REP) return LoadReplay(listIndex);
    return ReadAndApply(listIndex, 0, -1, 1);
}

int32_t MemoryCard_ChooseProfileSlot(const char16_t* name)
{
    (void)name;
    int32_t slot = DefaultProfileSlot();
    return ConfirmReplaceProfile(slot);
}

int32_t MemoryCard_LoadEntryGeneric(int32_t listIndex)
{
    const SAVE_ENTRY* e = MemoryCard_GetEntry(listIndex);
    if (e == nullptr) return 0;
    int32_t type = e->type;
    if (MemoryCard_IsEntryDamaged(listIndex)) {
        MemoryCard_AskDeleteDamaged(e->fileName);
        return 0;
    }
    if (type == SAVE_NNN || type == SAVE_TTK || type == SAVE_REP) return 0;
    if (type == SAVE_DCL) {
        TEXT_HANDLE base = MemoryCard_BaseText(e->fileName);
        MemoryCard_Prompt(MemoryCard_Format(kTextDclGeneric, &base), kMemoryCardOk);
        TextHandle_Release(&base);
        return 0;
    }
    int32_t slot = -1;
    if (type == SAVE_USR || type == SAVE_OUS) {
        // The two profile types find their slot differently: SAVE_USR goes over the active
        // profile's slot, while SAVE_OUS takes the first free slot and lets the user pick one only
        // when all are full. A negative slot means the user backed out, and nothing is read.
        slot = type == SAVE_USR ? MemoryCard_ChooseProfileSlot(e->fileName) : MemoryCard_PromptProfileSlot(e->fileName);
        if (slot < 0) return 0;
    }
    return ReadAndApply(listIndex, 1, slot, 0);
}

int32_t MemoryCard_LoadByName(MENU_CONTROLLER* owner, int32_t refreshWord, const char16_t* fileName)
{
    MEMORY_CARD_STATE& c = Card();
    c.owner = owner;
    if (refreshWord != -1) MemoryCard_SelectDevice();
    int32_t index = MemoryCard_FindEntry(fileName);
    if (index < 0) return 6;
    if (c.entries[index].type == SAVE_HCR && !HighlightCreate_QueryReady()) return 0;
    // Cleared first so that an action left by an earlier load is not reported again. Return codes:
    // 6 not found or not loaded, 1 to 5 the screen to open next, 0 nothing further to open.
    c.result = 0;
    if (!MemoryCard_LoadEntry(index, 0)) return 6;
    if (!c.result) return 0;
    switch (c.operation) {
    case MEMORYCARD_ACTION_OPEN_REEL: return 1;
    case MEMORYCARD_ACTION_SCREENSHOT: return 2;
    case MEMORYCARD_ACTION_FRANCHISE: return 3;
    case MEMORYCARD_ACTION_TOURNAMENT: return 4;
    case MEMORYCARD_ACTION_PLAYOFFS: return 5;
    default: return 0;
    }
}

int32_t MemoryCard_LoadUserTableEntry(MENU_CONTROLLER* owner)
{
    const USER_SAVE_SLOT* s = UserSlot_GetRecord(USER_SLOT_ROSTER);
    if (s == nullptr || s->baseName[0] == 0) return 0;
    Card().quietLoad = 1;
    int32_t r = MemoryCard_LoadByName(owner, s->wordB, s->baseName);
    Card().quietLoad = 1;
    return r != 6;
}

int32_t MemoryCard_LoadTyped(int32_t listIndex, int32_t type, MEMORYCARD_LOADED callback, uint8_t* buffer)
{
    if (!MemoryCard_CheckType(listIndex, type)) return 0;
    const SAVE_ENTRY& e = Card().entries[listIndex];
    uint32_t size = Save_RoundUp32(static_cast<uint32_t>(e.expectedSize));
    if (size < SAVE_HEADER_SIZE) return 0;
    // The list may be read again under the read's prompts: the name is kept first.
    char16_t fileName[FILE_INFO_NAME_LENGTH];
    Str_CopyBounded(fileName, e.fileName, FILE_INFO_NAME_LENGTH);
    uint8_t* own = buffer != nullptr ? buffer : MemoryCard_AllocBuffer(size);
    if (own == nullptr) return 0;
    int32_t ok = MemoryCard_ReadEntry(listIndex, own, 0, size, 0, 0, 1);
    if (ok && callback != nullptr) {
        // A replay is handed over whole, header included, because its users check and keep the
        // full block. For the other types the callback gets the payload behind the header and a
        // size reduced to match.
        bool whole = type == SAVE_REP;
        ok = callback(fileName, whole ? own : own + SAVE_HEADER_SIZE, whole ? size : size - SAVE_HEADER_SIZE);
    }
    // Only a buffer allocated here is freed. The payload pointer therefore ends with the callback,
    // which has to copy whatever it wants to keep.
    if (buffer == nullptr) MemoryCard_FreeBuffer(own);
    return ok;
}

int32_t MemoryCard_LoadTypedUsr(int32_t listIndex)
{
    int32_t ok = MemoryCard_LoadTyped(listIndex, SAVE_USR, [](const char16_t* fileName, uint8_t* payload, uint32_t size) {
        if (size < PROFILE_RECORD_SIZE) return 0;
        const auto* record = reinterpret_cast<const PROFILE_SLOT*>(payload);
        if (!Profile_IsRecordSound(record)) return 0;
        PROFILE_SLOT* target = Profile_GetSaveTarget();
        int32_t slot = target != nullptr ? Profile_GetSlotIndex(target) : -1;
        // Only user slots can be a target. A save target in a scratch record is treated like no
        // target at all, and the import is given -1.
        if (slot >= PROFILE_USER_SLOTS) slot = -1;
        char16_t base[SAVE_NAME_BUFFER];
        MemoryCard_BaseName(base, SAVE_NAME_BUFFER, fileName);
        return Profile_ImportNamed(record, slot, base) >= 0 ? 1 : 0;
    }, nullptr);
    // The menu goes back whether or not the load worked, so callers must not pop the page
    // themselves after a failure.
    MemoryCard_MenuBack(Card().owner);
    return ok;
}

int32_t MemoryCard_LoadDcl(int32_t listIndex)
{
    const SAVE_ENTRY* e = MemoryCard_GetEntry(listIndex);
    if (e == nullptr) return 0;
    if (MemoryCard_IsEntryDamaged(listIndex)) {
        MemoryCard_AskDeleteDamaged(e->fileName);
        return 0;
    }
    // A draft file has no header to check, so its length is the first test that it is the right
    // kind of file. The loader's own tag and version check follows after the read.
    if (e->expectedSize != SAVE_DCL_BLOCK_SIZE) {
        TEXT_HANDLE base = MemoryCard_BaseText(e->fileName);
        MemoryCard_Prompt(MemoryCard_Format(kTextDclWrongSize, &base), kMemoryCardOk);
        TextHandle_Release(&base);
        return 0;
    }
    uint32_t size = Save_RoundUp32(SAVE_DCL_BLOCK_SIZE);
    uint8_t* buffer = MemoryCard_AllocBuffer(size);
    if (buffer == nullptr) return 0;
    // The draft block carries its own tag and version, checked by its loader; it has no header of
    // ours.
    int32_t ok = MemoryCard_ReadEntry(listIndex, buffer, 0, size, 0, 0, 1);
    if (ok) ok = SaveData_ApplyDraftClass(buffer, size);
    MemoryCard_FreeBuffer(buffer);
    if (ok) {
        // The list page goes first and the scouting step runs after it, on the page underneath.
        // After a failure neither happens and the user stays in the list.
        Menu_Pop(Card().owner);
        FRANCHISE_SCOUT_FOLLOWUP(Card().owner);
    }
    return ok;
}

int32_t MemoryCard_ReadFileDirect(void* buffer, const char16_t* fileName, uint32_t size, uint32_t offset)
{
    // Read straight away: the save device is always there on this platform, so there is no
    // device to wait for first.
    MEMORY_CARD_STATE& c = Card();
    if (c.device == nullptr || buffer == nullptr) return 0;
    ZQFILEHANDLE handle;
    FileHandle_Init(&handle);
    if (!c.device->OpenForRead(&handle, fileName)) {
        MemoryCard_ShowReadError(fileName);
        return 0;
    }
    c.operation = MEMORYCARD_OP_READ;
    c.result = 0;
    c.minimumTime = 3.0f;
    if (FileThread_PostHandleRead(0, &handle, buffer, offset, size, MemoryCard_FileDone, 0)) {
        // Frames are kept going until the completion clears the operation. The 36000 frames are
        // only an upper limit, ten minutes at 60 frames a second, and the loop also ends when
        // Lib_Update reports a stop.
        for (int32_t frame = 0; frame < 36000 && c.operation != MEMORYCARD_OP_NONE; ++frame)
            if (!Lib_Update()) break;
        // The handle lives on this function's stack and the buffer is the caller's. If the loop
        // gave up early, the file thread must be done with both before the function returns.
        if (c.operation != MEMORYCARD_OP_NONE) FileThread_WaitIdle();
    }
    c.operation = MEMORYCARD_OP_NONE;
    int32_t ok = MemoryCard_ReadStatus() && c.result;
    FileHandle_Close(&handle);
    if (!ok) MemoryCard_ShowReadError(fileName);
    return ok;
}

void MemoryCard_DeleteEntry(int32_t listIndex)
{
    MEMORY_CARD_STATE& c = Card();
    const SAVE_ENTRY* e = MemoryCard_GetEntry(listIndex);
    if (e == nullptr || c.device == nullptr) return;
    char16_t name[FILE_INFO_NAME_LENGTH];
    // The name is needed after the file is gone, for the user save table and the messages, while
    // the entry itself changes with the refresh below.
    Str_CopyBounded(name, e->fileName, FILE_INFO_NAME_LENGTH);
    int32_t type = e->type;
    TEXT_HANDLE base = MemoryCard_BaseText(name);
    if (MemoryCard_Prompt(MemoryCard_Format(kTextDeleteAsk, &c.deviceText, &base), kMemoryCardYesNo) != 2) {
        TextHandle_Release(&base);
        return;
    }
    c.operation = MEMORYCARD_OP_DELETE;
    c.device->errorCode = MEMORYCARD_STATUS_SUCCESS;
    c.device->DeleteFile(name);
    c.result = MemoryCard_ReadStatus();
    c.operation = MEMORYCARD_OP_NONE;
    if (c.result) {
        // The user save table drops the name only after the device reported success, so a failed
        // delete leaves the remembered file in place.
        UserSlot_ForgetName(name);
        TEXT_HANDLE display = MemoryCard_TypeText(type);
        c.minimumTime = 3.0f;
        // The delete has already finished by now. This window only runs on its timer, so that the
        // user can read the text, and the list is refreshed once it has closed.
        MemoryCard_RunProgress(2, MemoryCard_Format(kTextDeleting, &c.deviceText, &base, &display));
        MemoryCard_Refresh();
        MemoryCard_Prompt(MemoryCard_Format(kTextDeleted, &c.deviceText, &base), kMemoryCardOk);
    } else {
        MemoryCard_Prompt(MemoryCard_Format(kTextDeleteFailed, &c.deviceText, &base), kMemoryCardOk);
    }
    TextHandle_Release(&base);
}

int32_t MemoryCard_DeleteByName(MENU_CONTROLLER* owner, int32_t refreshWord, const char16_t* fileName)
{
    Card().owner = owner;
    if (refreshWord != -1) MemoryCard_SelectDevice();
    int32_t index = MemoryCard_FindEntry(fileName);
    if (index < 0) return 0;
    // The 1 returned after this means that the file was listed and the delete was offered. It does
    // not tell whether the user agreed or the device carried it out.
    MemoryCard_DeleteEntry(index);
    return 1;
}

int32_t MemoryCard_BootLoad(MENU_CONTROLLER* owner)
{
    MEMORY_CARD_STATE& c = Card();
    // The interactive flag marks start-up as done: the end of this function sets it, and a later
    // call returns 0 at once. Until then it is off, which keeps profile loads from asking before
    // they replace a slot.
    if (c.interactive == 1) return 0;
    c.owner = owner;
    MemoryCard_SelectDevice();
    MemoryCard_Refresh();
    MemoryCard_Acknowledge();
    MemoryCard_Refresh();
    for (int32_t type : kBootTypes) {
        int32_t last = -1;
        // With several files of one type the last listed one is loaded: rosters at rows 3 and 7
        // give row 7. The search starts afresh for each type because a damaged record's prompt may
        // have shortened the list.
        for (int32_t i = 0; i < c.count; ++i)
            if (c.entries[i].type == type) last = i;
        if (last >= 0) {
            // The list may change under a damaged record's prompt; the entry is found again.
            MemoryCard_LoadEntryGeneric(last);
        }
    }
    // The users' profiles come after the standard records, so the settings and rosters are in
    // place when a profile becomes the active one.
    MemoryCard_LoadUserRecords();
    c.interactive = 1;
    return 1;
}

void Shell_RunStartupChecks(MENU_CONTROLLER* controller) { MemoryCard_BootLoad(controller); }

PROFILE_SLOT* MemoryCard_LoadUserRecord(MENU_CONTROLLER* owner, int32_t user)
{
    (void)owner;
    MEMORY_CARD_STATE& c = Card();
    if (user < 0 || user > 3) return nullptr;
    int32_t slot = user;
    if (Profile_IsSlotActive(slot)) {
        slot = -1;
        // When the user's own slot is taken, the highest free one of 0 to 4 is used. With 0, 1 and
        // 4 active, user 1 gets slot 3. With all five active there is nothing to load into.
        for (int32_t s = 4; s >= 0 && slot < 0; --s)
            if (!Profile_IsSlotActive(s)) slot = s;
        if (slot < 0) return nullptr;
    }
    int32_t chosen = -1;
    for (int32_t i = 0; i < c.count; ++i) {
        if (c.entries[i].type != SAVE_USR || MemoryCard_IsEntryDamaged(i)) continue;
        char16_t base[SAVE_NAME_BUFFER];
        MemoryCard_BaseName(base, SAVE_NAME_BUFFER, c.entries[i].fileName);
        bool used = false;
        // A file counts as used when an active profile's name equals its base name exactly. This
        // keeps the calls for the next users from loading a profile that is already in.
        for (PROFILE_SLOT* p = Profile_GetFirstActiveSlot(); p != nullptr && !used; p = Profile_GetNextActiveSlot(p))
            used = Str_Equal(p->name, base) != 0;
        // The loop runs on after a match, so the last unused file in the list is the one chosen.
        if (!used) chosen = i;
    }
    if (chosen < 0) return nullptr;
    if (!ReadAndApply(chosen, 1, slot, 0)) return nullptr;
    int32_t port = slot <= 4 ? slot : -1;
    if (port >= 0) {
        char16_t base[SAVE_NAME_BUFFER];
        MemoryCard_BaseName(base, SAVE_NAME_BUFFER, c.entries[chosen].fileName);
        UserSlot_Set(UserSlot_FromPort(port), port, 0, c.entries[chosen].fileName, base, 0);
    }
    return Profile_GetSlot(slot);
}

void MemoryCard_LoadUserRecords()
{
    for (int32_t user = 0; user < 4; ++user) {
        PROFILE_SLOT* p = MemoryCard_LoadUserRecord(Card().owner, user);
        if (p == nullptr) continue;
        int32_t slot = Profile_GetSlotIndex(p);
        if (slot != user && !Profile_IsSlotActive(user)) {
            Profile_Move(slot, user);
            slot = user;
        }
        if (GameSettings_GetActiveProfile() == nullptr) GameSettings_SetActiveProfile(Profile_GetSlot(slot));
    }
}

void MemoryCard_AfterMenu(MENU_CONTROLLER* owner)
{
    MEMORY_CARD_STATE& c = Card();
    int32_t action = c.operation;
    // The numbers below 8 are file operations and mean that no screen is waiting. The order of the
    // enum matters here: a new action must be numbered from MEMORYCARD_ACTION_OPEN_REEL upwards.
    if (action < MEMORYCARD_ACTION_OPEN_REEL) return;
    // Cleared before the action runs, because opening a reel reads a file and writes this same
    // word. It also means that an action is carried out once, even if this is called again.
    c.operation = MEMORYCARD_OP_NONE;
    switch (action) {
    case MEMORYCARD_ACTION_SCREENSHOT: Menu_Push(owner, &HighlightScreenshot_ViewerMenu); break;
    case MEMORYCARD_ACTION_FRANCHISE: GotoRoot(owner, SaveData_GetSlots()->franchiseMenu); break;
    case MEMORYCARD_ACTION_TOURNAMENT: GotoRoot(owner, SaveData_GetSlots()->tournamentMenu); break;
    case MEMORYCARD_ACTION_PLAYOFFS: GotoRoot(owner, SaveData_GetSlots()->playoffsMenu); break;
    case MEMORYCARD_ACTION_OPEN_REEL: {
        int32_t index = c.reelIndex;
        int32_t type = c.reelType;
        c.reelIndex = -1;
        c.reelType = 0;
        c.owner = owner;
        MemoryCard_OpenReel(index, type);
        break;
    }
    default: break;
    }
}

int32_t MemoryCard_FillSaveList(MENU_CONTROLLER* owner, int32_t)
{
    MEMORY_CARD_STATE& c = Card();
    // Returns 0 and adds no rows while a popup or a text entry is in use, so the list does not
    // change underneath it.
    if ((owner != nullptr && Menu_HasPopup(owner)) || TextEdit_GetResult()) return 0;
    int32_t user = Platform_GetSignInUser();
    int32_t locked = Menu_IsInputLocked(owner);
    int32_t interactive = c.interactive;
    // The earlier lock state and interactive flag are put back at the end instead of simply being
    // cleared, so a page that was already locked stays locked.
    Menu_LockPageInput(owner, 1);
    c.interactive = 0;
    uint32_t block = c.device != nullptr ? c.device->GetBlockSize() : 1;
    if (block == 0) block = 1;
    for (int32_t i = 0; i < c.count; ++i) {
        const SAVE_ENTRY& e = c.entries[i];
        if (Str_FindLastChar(e.fileName, u'.') == nullptr) continue;
        if (e.type == SAVE_REC && !(EqualFolded(e.fileName, u"Game Records.REC") && user == 0x7FFFFFFF)) continue;
        char16_t base[SAVE_NAME_BUFFER];
        MemoryCard_BaseName(base, SAVE_NAME_BUFFER, e.fileName);
        uint32_t blocks = static_cast<uint32_t>(e.size) / block;
        // Whole device blocks, at least one, are counted in groups of eight rounded up. A
        // 100000-byte file on 4096-byte blocks has 24 blocks and shows 3 units; 25 blocks would
        // show 4.
        if (blocks < 1) blocks = 1;
        int32_t units = static_cast<int32_t>((blocks + 7) / 8);
        SaveList_Add(e.type, e.fileName, base, user, 0, static_cast<int32_t>(e.timeLow), static_cast<int32_t>(e.timeHigh),
                     units);
    }
    c.refreshAllowed = 1;
    c.interactive = interactive;
    Menu_LockPageInput(owner, locked);
    return 1;
}

void MemoryCard_ImportModeOn(MENU_CONTROLLER*)
{
    Card().importMode = 1;
    MemoryCard_SelectDevice();
}

void MemoryCard_ImportModeOff(MENU_CONTROLLER*) { Card().importMode = 0; }

// Every slot holds a profile: the user picks the one to replace, one row a profile's name. The
// fourteen names and the last row do not fit a popup's eleven options, so they come in pages of
// nine names, each page with a row to the next one (the last page leads back to the first).
static int32_t ChooseSlotToReplace()
{
    constexpr int32_t kPerPage = POPUP_MAX_OPTIONS - 2;
    // Must differ from the slot numbers, which start at 0, and from -1, which the last row returns
    // as a cancel.
    constexpr int32_t kNextPage = -2;
    int32_t first = 0;
    // Bounded: a script of answers that only turns pages ends as a cancel.
    for (int32_t round = 0; round < 64; ++round) {
        // The prompt takes no count, so the array has one entry more than a popup can show, and
        // that zeroed entry stays behind the last row to end the list.
        POPUP_OPTION options[POPUP_MAX_OPTIONS + 1] = {};
        TEXT_HANDLE names[kPerPage] = {};
        int32_t n = 0;
        // With fourteen profiles the first page shows slots 0 to 8 and the second 9 to 13. The
        // next step would start at 18, past the end, and returns to 0. The row's answer is the
        // slot number itself.
        for (int32_t i = first; i < PROFILE_USER_SLOTS && n < kPerPage; ++i, ++n) {
            const PROFILE_SLOT* p = Profile_GetSlot(i);
            TextHandle_MakeFromString(&names[n], p != nullptr ? Profile_GetName(p) : u"", -1);
            options[n] = {names[n], i};
        }
        TEXT_HANDLE more = 0;
        TextHandle_MakeFromString(&more, u"More...", -1);
        options[n++] = {more, kNextPage};
        options[n] = {TEXT_HANDLE{kTextChooseSlotNone}, -1};
        const int32_t answer = MemoryCard_Prompt(MemoryCard_Text(kTextChooseSlot), options);
        // The option rows use these texts while the prompt is open, so they are released only
        // after it has returned. Entries left at 0 on a short page go through the same call.
        for (TEXT_HANDLE& name : names) TextHandle_Release(&name);
        TextHandle_Release(&more);
        if (answer != kNextPage) return answer;
        first += kPerPage;
        if (first >= PROFILE_USER_SLOTS) first = 0;
    }
    return -1;
}

int32_t MemoryCard_PromptProfileSlot(const char16_t* name)
{
    (void)name;
    int32_t slot = -1;
    if (Profile_GetCount() < PROFILE_USER_SLOTS) {
        // The first free slot is taken without a question. The picker opens only when no slot is
        // free, and a profile chosen there is still confirmed by name before it is replaced.
        for (int32_t i = 0; i < PROFILE_USER_SLOTS && slot < 0; ++i)
            if (!Profile_IsSlotActive(i)) slot = i;
    }
    if (slot < 0) {
        slot = ChooseSlotToReplace();
        if (slot < 0 || slot >= PROFILE_USER_SLOTS) return -1;
    }
    return ConfirmReplaceProfile(slot);
}

int32_t MemoryCard_LoadTypedOus(int32_t listIndex)
{
    int32_t ok = MemoryCard_LoadTyped(listIndex, SAVE_OUS, [](const char16_t* fileName, uint8_t* payload, uint32_t size) {
        if (size < PROFILE_RECORD_SIZE) return 0;
        if (!Profile_IsRecordSound(reinterpret_cast<const PROFILE_SLOT*>(payload))) return 0;
        PROFILE_SLOT* target = Profile_GetSaveTarget();
        // Without a save target the user is asked here, inside the callback, when the record has
        // already been read and found sound. Backing out returns 0 and changes no profile.
        int32_t slot = target != nullptr ? Profile_GetSlotIndex(target) : MemoryCard_PromptProfileSlot(fileName);
        if (slot < 0 || slot >= PROFILE_USER_SLOTS) return 0;
        char16_t base[SAVE_NAME_BUFFER];
        MemoryCard_BaseName(base, SAVE_NAME_BUFFER, fileName);
        return SaveData_StoreVipProfile(payload, slot, base) != 0 ? 1 : 0;
    }, nullptr);
    MemoryCard_MenuBack(Card().owner);
    return ok;
}

void MemoryCard_ListEntered(MENU_CONTROLLER* owner) { MenuList_SetFocusedText(FocusedList(owner), kTextListEntered); }

void MemoryCard_CursorToProfile(MENU_CONTROLLER* owner) { CursorTo(owner, false); }

void MemoryCard_CursorToProfileIfListed(MENU_CONTROLLER* owner) { CursorTo(owner, true); }

int32_t MemoryCard_OpenReel(int32_t listIndex, int32_t type)
{
    MEMORY_CARD_STATE& c = Card();
    const SAVE_ENTRY* e = MemoryCard_GetEntry(listIndex);
    if (e == nullptr) return 0;
    if (MemoryCard_IsEntryDamaged(listIndex)) {
        MemoryCard_AskDeleteDamaged(e->fileName);
        return 0;
    }
    const MENU_DEFINITION* kept = nullptr;
    if (type == SAVE_HCR || type == SAVE_DHL) {
        // The page is remembered before it is popped, so that a failed load can push it again and
        // leave the user where they were.
        kept = Menu_GetTop(c.owner);
        Menu_Pop(c.owner);
    }
    int32_t ok = 0;
    // The editor's own serialise buffer doubles as the read buffer. The reel goes straight into it
    // and HighlightCreate_Deserialize, which takes no argument, unpacks it from there, so nothing
    // is allocated or freed here.
    uint8_t* reel = HighlightCreate_LoadResources() ? HighlightCreate_Serialize(1) : nullptr;
    if (reel != nullptr) {
        ok = MemoryCard_ReadEntry(listIndex, reel, 0, HighlightCreate_GetMaxSaveSize(), 0, MemoryCard_Text(kTextReelRead), 0) &&
             HighlightCreate_Deserialize();
    }
    if (ok) {
        if (type == SAVE_DHL) {
            HighlightCreate_SetViewOnly();
        } else {
            HighlightCreate_ClearViewOnly();
        }
        // Loading still in progress has to finish before the menu stack is replaced, since the
        // pages being removed may be waiting for it.
        Loading_WaitIdle(Loading_GetManager());
        Menu_PopToBaseAndReplace(c.owner, &HighlightCreate_Menu);
        return 1;
    }
    CleanUpEditor();
    if (kept != nullptr) Menu_Push(c.owner, kept);
    return 0;
}

int32_t MemoryCard_OpenReelByName(MENU_CONTROLLER* owner, int32_t refreshWord, const char16_t* fileName)
{
    MEMORY_CARD_STATE& c = Card();
    c.owner = owner;
    int32_t locked = Menu_IsInputLocked(owner);
    Menu_LockPageInput(owner, 1);
    if (refreshWord != -1) MemoryCard_SelectDevice();
    int32_t index = c.reelIndex;
    int32_t type = c.reelType;
    // The kept reel is used up before it is tried, so a failed opening is not repeated by a later
    // call.
    c.reelIndex = -1;
    c.reelType = 0;
    const SAVE_ENTRY* e = MemoryCard_GetEntry(index);
    int32_t opened = 0;
    // The index was kept earlier and selecting the device may have changed the list. Type and name
    // must both still match, or another file at that row would be opened.
    if (e != nullptr && type != SAVE_NNN && e->type == type && fileName != nullptr && EqualFolded(e->fileName, fileName))
        opened = MemoryCard_OpenReel(index, type);
    Menu_LockPageInput(owner, locked);
    return opened;
}

int32_t MemoryCard_LoadReelInto(int32_t listIndex, uint8_t* buffer, uint32_t* sizeOut)
{
    const SAVE_ENTRY* e = MemoryCard_GetEntry(listIndex);
    if (e == nullptr) return 0;
    if (MemoryCard_IsEntryDamaged(listIndex)) {
        MemoryCard_AskDeleteDamaged(e->fileName);
        return 0;
    }
    if (buffer == nullptr) return 0;
    if (e->type != SAVE_HCR) {
        MemoryCard_Prompt(MemoryCard_Text(kTextNotAReel), kMemoryCardOk);
        return 0;
    }
    // Written before the read, so the caller must go by the return value and not by this size. The
    // buffer has to hold SAVE_REEL_SIZE bytes, header included.
    if (sizeOut != nullptr) *sizeOut = SAVE_REEL_SIZE;
    return MemoryCard_ReadEntry(listIndex, buffer, 0, SAVE_REEL_SIZE, 0, MemoryCard_Text(kTextReelRead), 1);
}

int32_t MemoryCard_LoadProfileFile(const char16_t* profileName, int32_t profileSlot, MENU_CONTROLLER* owner, int32_t type,
                                   int32_t refreshWord, const char16_t* fileName)
{
    MEMORY_CARD_STATE& c = Card();
    if (type != SAVE_USR && type != SAVE_OUS) return 0;
    if (profileSlot < 0 || profileSlot >= PROFILE_SLOT_COUNT) return 0;
    c.owner = owner;
    if (refreshWord != -1) MemoryCard_SelectDevice();
    // Without a file name the record is the profile's own: its name with the type's extension.
    char16_t name[SAVE_NAME_BUFFER] = {};
    if (fileName != nullptr) {
        Str_CopyBounded(name, fileName, SAVE_NAME_BUFFER);
    } else if (profileName != nullptr) {
        // The name is cut to the longest base name first, which leaves room in the buffer for the
        // extension added next.
        Str_CopyBounded(name, profileName, SAVE_BASE_NAME_MAX + 1);
        MemoryCard_SetExtension(name, SAVE_NAME_BUFFER, type);
    }
    int32_t index = MemoryCard_FindEntry(name);
    if (index < 0) return 0;
    if (!MemoryCard_CheckType(index, type)) return 0;
    // The manager loads this one on its own: no overwrite question for the slot.
    int32_t interactive = c.interactive;
    c.interactive = 0;
    // Runs as a generic load: no loaded message is shown and a held online download does not take
    // the record. The profile name is passed on, so it wins over the name stored in the record.
    int32_t ok = ReadAndApply(index, 1, profileSlot, 0, profileName);
    c.interactive = interactive;
    return ok;
}

int32_t MemoryCard_LoadProfileRecord(MENU_CONTROLLER* owner, int32_t slot, const char16_t* fileName)
{
    if (fileName == nullptr) return 0;
    int32_t type = MemoryCard_TypeOfName(fileName);
    // A name with any other extension is treated as SAVE_USR. If the listed file is of another
    // type, MemoryCard_CheckType then refuses it with a message.
    if (type != SAVE_OUS) type = SAVE_USR;
    return MemoryCard_LoadProfileFile(nullptr, slot, owner, type, 0, fileName);
}

int32_t MemoryCard_LoadProfileByPort(MENU_CONTROLLER* owner, int32_t refreshWord, const char16_t* fileName, int32_t port)
{
    if (fileName == nullptr) return 0;
    // Asked before the acquire, which makes the side hold a record and would hide whether it had
    // one before.
    int32_t held = LoadedProfile_Find(port) != nullptr;
    PROFILE_SLOT* record = LoadedProfile_Acquire(port);
    if (record == nullptr) return 0;
    int32_t type = MemoryCard_TypeOfName(fileName);
    if (type != SAVE_OUS) type = SAVE_USR;
    int32_t ok = MemoryCard_LoadProfileFile(nullptr, Profile_GetSlotIndex(record), owner, type, refreshWord, fileName);
    // A side that held nothing before holds nothing after a failed load.
    if (!ok && !held) LoadedProfile_Release(port);
    return ok;
}
