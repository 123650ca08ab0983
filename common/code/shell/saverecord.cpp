/*
 * Defines the save types and turns the game's state into record payloads and back. A table gives
 * each type its file extension, texts and filter bit; sizes, names and header checks are all
 * worked out from the type number. The fill functions write blocks one after another at fixed
 * offsets, and the apply functions walk the same layout, so a block added or resized in one place
 * has to change in the size calculation, the writer and the reader together. Payload offsets start
 * after the header, whose checksum is written once the payload is complete.
 */
#include "common/code/shell/saverecord.h"
#include "common/code/menus/gui.h"

#include <cstring>

#include "common/code/shell/saveslots.h"
#include "common/code/camera/cameragameplay.h"
#include "common/code/director/cooldown.h"
#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/rostercheck.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/seasonstats.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/userslot.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "core/hash.h"
#include "core/numfmt.h"
#include "core/format.h"
#include "core/wstr.h"

namespace {

struct SAVE_TYPE_ROW {
    const char16_t* code;
    uint32_t displayText;
    uint32_t defaultNameText;
    uint32_t mask;
};

// code, display text, default-name text, type filter bit; one row a type.
constexpr SAVE_TYPE_ROW kTypes[SAVE_TYPE_COUNT] = {
    {u"NNN", 0x0E2FF16Fu, 0xD88CFC03u, 0},           {u"STG", 0xE93EABFBu, 0xCF1FBDA9u, 0x1},
    {u"OST", 0x33BA41CBu, 0x061F4691u, 0x2},         {u"USR", 0xBFE8F1EBu, 0x6AECABBFu, 0x4},
    {u"REP", 0x1154DC11u, 0x9D687109u, 0x8},         {u"ROS", 0x7C723519u, 0x483EB8C3u, 0x10},
    {u"PBK", 0x5BF70649u, 0x0490F929u, 0x20},        {u"EXG", 0x86810FE1u, 0x6AD14975u, 0x40},
    {u"TMG", 0x60A5C535u, 0x7BF7AD85u, 0x80},        {u"PMG", 0x739011E5u, 0x72702569u, 0x100},
    {u"FXG", 0x434830B5u, 0xA05601C7u, 0x200},       {u"TMM", 0x5E807F7Du, 0x8057466Fu, 0x400},
    {u"RFG", 0x74669ABBu, 0x637F02BDu, 0x800},       {u"HCR", 0x83100D07u, 0x4EEC04DBu, 0x1000},
    {u"SNP", 0xA40816BBu, 0x50129D11u, 0x40000000},  {u"DHL", 0x4EE11C43u, 0x68B81073u, 0x2000},
    {u"REC", 0x87301D49u, 0xC46CDCBDu, 0x1000000},   {u"SLD", 0x75828629u, 0x3E3D22EFu, 0x2000000},
    {u"CPB", 0x75A53F8Bu, 0xB4437E55u, 0x400000},    {u"DCL", 0xBEB8CB93u, 0x0D249083u, 0x40000},
    {u"PAM", 0xFC767689u, 0xEB834E29u, 0x4000},      {u"OUS", 0x50DA5F97u, 0xFEED8FCFu, 0x8000},
    {u"ORS", 0x205C5595u, 0x259BF309u, 0x10000},     {u"SRO", 0x2948ADC9u, 0xA6A397D1u, 0x4000000},
    {u"SST", 0x8FC911E9u, 0x05212FFFu, 0x8000000},   {u"SPL", 0x3D00BC5Bu, 0xCEAE6B7Fu, 0x10000000},
    {u"SFR", 0xD0F5F631u, 0x23B838DFu, 0x20000000},  {u"SSL", 0xB877D1EDu, 0x14B82EDDu, 0x80000000},
    {u"TTK", 0x5F95FF8Bu, 0x245EE6ADu, 0x80000},
};
// Rows are found by using the type number as the index, so their order has to match the type
// values. This check catches a missing or extra row, but not two that are swapped.
static_assert(sizeof(kTypes) / sizeof(kTypes[0]) == SAVE_TYPE_COUNT);

constexpr char16_t kNameCharacters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ";
constexpr uint32_t kTextDescribe = 0x52518863u;
constexpr uint32_t kSettingsSize = static_cast<uint32_t>(GAMESETTINGS_SIZE) + SAVE_CAMERA_SIZE;  // GS and camera settings
// Offset of the roster block within a league payload, after the settings and the sliders.
constexpr uint32_t kLeagueHead = kSettingsSize + SAVE_TUNING_SIZE;          // then the roster block
constexpr uint32_t kLeagueTail = SAVE_ROSTER_LEAGUE_SIZE + SAVE_LEAGUE_20484_SIZE + SAVE_LEAGUE_12_SIZE;


bool IsLeagueType(int32_t type)
{
    return type == SAVE_EXG || type == SAVE_TMG || type == SAVE_PMG || type == SAVE_FXG || type == SAVE_RFG ||
           type == SAVE_SFR;
}

// These types carry the franchise block between the mode state and the bracket, which shifts every
// block behind it.
bool HasFranchise(int32_t type) { return type == SAVE_FXG || type == SAVE_RFG || type == SAVE_SFR; }
bool Has504(int32_t type) { return type != SAVE_EXG; }

// Payload bytes of a league-mode set of a type, without the 8 spare bytes the size counts.
uint32_t LeaguePayload(int32_t type)
{
    // Sums the blocks that SaveRecord_FillLeagueSet writes. The short EXG form ends after the
    // roster block.
    uint32_t n = kLeagueHead + SaveRecord_RosterBlockSize();
    if (type == SAVE_EXG) return n;
    n += SAVE_LEAGUE_MODE_SIZE;
    if (HasFranchise(type)) n += SAVE_FRANCHISE_SIZE;
    if (Has504(type)) n += SAVE_LEAGUE_504_SIZE;
    return n + kLeagueTail;
}

TEXT_HANDLE* Describe(TEXT_HANDLE* out, const char16_t* fileName, int32_t type)
{
    TEXT_HANDLE base = 0, display = 0, format = 0;
    MemoryCard_BaseNameText(&base, fileName);
    TextHandle_SetStaticId(&display, MemoryCard_TypeDisplayTextId(type));
    TextHandle_SetStaticId(&format, kTextDescribe);
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&base), TextArg(&display)}};
    TextHandle_MakeFormatted(out, &format, args);
    // The argument list points at base, so it can be released only after the formatted text has
    // been made.
    TextHandle_Release(&base);
    return out;
}

int32_t FillStg(uint8_t* payload, int32_t) { return SaveRecord_FillSettings(payload); }
// Reports success without touching the payload, so its bytes stay as the caller prepared them.
int32_t FillNothing(uint8_t*, int32_t) { return 1; }
int32_t FillRos(uint8_t* payload, int32_t)
{
    Roster_SaveSnapshot(payload);
    return 1;
}
// Serves both FXG and RFG: the variant in the game settings, not the type asked for, picks the one
// passed on. Both have the same block layout, so the size is right either way. Outside game mode
// type 2 it writes nothing and returns 0.
int32_t FillFranchise(uint8_t* payload, int32_t)
{
    if (GameMode_GetType() != 2) return 0;
    return SaveRecord_FillLeagueSet(payload, GameSettings_GetFranchiseVariant() ? SAVE_RFG : SAVE_FXG);
}
int32_t FillTmg(uint8_t* payload, int32_t)
{
    return GameMode_GetType() == 1 ? SaveRecord_FillLeagueSet(payload, SAVE_TMG) : 0;
}
int32_t FillPmg(uint8_t* payload, int32_t)
{
    return GameMode_GetType() == 5 ? SaveRecord_FillLeagueSet(payload, SAVE_PMG) : 0;
}
int32_t FillUsr(uint8_t* payload, int32_t slot) { return SaveRecord_FillProfile(payload, slot); }
int32_t FillSld(uint8_t* payload, int32_t)
{
    SaveData_SaveSliders(payload);
    return 1;
}

constexpr SAVE_EXPORT kExports[] = {
    {SAVE_STG, FillStg, Describe},       {SAVE_OST, FillNothing, Describe}, {SAVE_ROS, FillRos, Describe},
    {SAVE_PBK, FillNothing, Describe},   {SAVE_FXG, FillFranchise, Describe}, {SAVE_TMG, FillTmg, Describe},
    {SAVE_PMG, FillPmg, Describe},       {SAVE_USR, FillUsr, Describe},     {SAVE_SLD, FillSld, Describe},
    {SAVE_RFG, FillFranchise, Describe},
};
static_assert(sizeof(kExports) / sizeof(kExports[0]) == 10);

}  // namespace

const char16_t* MemoryCard_TypeCode(int32_t type)
{
    return type >= 0 && type < SAVE_TYPE_COUNT ? kTypes[type].code : kTypes[0].code;
}

uint32_t MemoryCard_TypeDisplayTextId(int32_t type)
{
    return type >= 0 && type < SAVE_TYPE_COUNT ? kTypes[type].displayText : kTypes[0].displayText;
}

uint32_t MemoryCard_TypeDefaultNameTextId(int32_t type)
{
    return type >= 0 && type < SAVE_TYPE_COUNT ? kTypes[type].defaultNameText : kTypes[0].defaultNameText;
}

// The block begins with a 4-byte length and the roster image follows it, so an image can take up
// to this size less 4.
uint32_t SaveRecord_RosterBlockSize() { return Roster_GetSnapshotSize(); }

// Gives the full record size, with the header where the type's sum includes one. A type without a
// case, such as NNN or TTK, gives 0.
int32_t MemoryCard_GetTypeSize(int32_t type)
{
    uint32_t r = SaveRecord_RosterBlockSize();
    switch (type) {
    case SAVE_STG:
    case SAVE_SST: return SAVE_HEADER_SIZE + kSettingsSize;
    case SAVE_OST:
    case SAVE_REC:
    case SAVE_ORS: return SAVE_HEADER_SIZE;
    case SAVE_USR: return static_cast<int32_t>(SAVE_HEADER_SIZE + static_cast<uint32_t>(PROFILE_RECORD_SIZE) + SAVE_USER_BLOCK_SIZE);
    case SAVE_REP: return SAVE_REPLAY_SIZE;
    case SAVE_ROS:
    case SAVE_SRO: return static_cast<int32_t>(SAVE_HEADER_SIZE + r);
    // The playbook records carry the header like every record this system writes.
    case SAVE_PBK:
    case SAVE_SPL: return SAVE_HEADER_SIZE + SAVE_PBK_BLOCK_SIZE;
    case SAVE_CPB: return SAVE_HEADER_SIZE + SAVE_CPB_BLOCK_SIZE;
    case SAVE_EXG:
    case SAVE_TMG:
    case SAVE_PMG:
    case SAVE_FXG:
    case SAVE_RFG:
    // The 8 spare bytes are counted here only; the check in SaveRecord_ApplyLeagueSet compares
    // against the payload without them.
    case SAVE_SFR: return static_cast<int32_t>(SAVE_HEADER_SIZE + LeaguePayload(type == SAVE_SFR ? SAVE_FXG : type) + 8);
    case SAVE_TMM: return SAVE_HEADER_SIZE + SAVE_TEAM_BLOCK_SIZE;
    case SAVE_HCR:
    case SAVE_DHL: return SAVE_REEL_SIZE;
    case SAVE_SNP: return SAVE_SNAPSHOT_SIZE;
    case SAVE_SLD:
    case SAVE_SSL: return SAVE_HEADER_SIZE + SAVE_TUNING_SIZE;
    case SAVE_DCL: return SAVE_DCL_BLOCK_SIZE;
    case SAVE_PAM: return SAVE_HEADER_SIZE + SAVE_PAM_A_SIZE + SAVE_PAM_B_SIZE;
    case SAVE_OUS: return static_cast<int32_t>(SAVE_HEADER_SIZE + static_cast<uint32_t>(PROFILE_RECORD_SIZE));
    default: return 0;
    }
}

int32_t MemoryCard_IsSizeValid(uint32_t fileSize, int32_t type)
{
    if (type == SAVE_NNN) return 1;
    if (type == SAVE_TTK) return 0;
    // Both sizes are rounded the same way, so a file that was padded to the rounding step still
    // matches.
    return Save_RoundUp32(fileSize) == Save_RoundUp32(static_cast<uint32_t>(MemoryCard_GetTypeSize(type)));
}

// Differs from MemoryCard_IsSizeValid at the edges: NNN counts as damaged although its size is
// accepted there, and TTK is not damaged although its size is refused. The other types listed are
// never judged by size.
int32_t MemoryCard_IsDamagedBySize(uint32_t fileSize, int32_t type)
{
    switch (type) {
    case SAVE_NNN: return 1;
    case SAVE_REP:
    case SAVE_HCR:
    case SAVE_SNP:
    case SAVE_DHL:
    case SAVE_ORS:
    case SAVE_TTK: return 0;
    default: return MemoryCard_IsSizeValid(fileSize, type) ? 0 : 1;
    }
}

// Call this last, with the size of the whole record including the header. The checksum in the
// first 4 bytes covers everything after them, so the version is stored before it is computed, and
// any later change to the buffer makes it stale.
void MemoryCard_WriteHeader(uint32_t size, uint8_t* buffer)
{
    if (buffer == nullptr || size < SAVE_HEADER_SIZE) return;
    uint32_t version = SAVE_VERSION;
    std::memcpy(buffer + 4, &version, 4);
    uint32_t check = Crc32_OfBytes(buffer + 4, size - 4);
    std::memcpy(buffer, &check, 4);
}

// The size has to be the one given to MemoryCard_WriteHeader, because the checksum runs to the end
// of it; extra padding counted in would change the result.
int32_t MemoryCard_CheckHeader(uint32_t size, const uint8_t* buffer)
{
    if (buffer == nullptr || size < SAVE_HEADER_SIZE) return 0;
    uint32_t check, version;
    std::memcpy(&check, buffer, 4);
    std::memcpy(&version, buffer + 4, 4);
    return version == SAVE_VERSION && check == Crc32_OfBytes(buffer + 4, size - 4);
}

// A null or unknown code gives 0, the NNN row, so callers can't tell it from the code NNN itself.
int32_t MemoryCard_TypeFromCode(const char16_t* code)
{
    if (code == nullptr) return 0;
    for (int32_t t = 0; t < SAVE_TYPE_COUNT; ++t)
        if (Str_Equal(kTypes[t].code, code)) return t;
    return 0;
}

int32_t MemoryCard_TypeOfName(const char16_t* fileName)
{
    if (fileName == nullptr) return 0;
    // Only the part after the last dot counts: "A.B.ROS" is looked up as ROS.
    const char16_t* dot = Str_FindLastChar(fileName, u'.');
    return dot == nullptr ? 0 : MemoryCard_TypeFromCode(dot + 1);
}

void MemoryCard_SetExtension(char16_t* name, int32_t capacity, int32_t type)
{
    if (name == nullptr || capacity <= 0) return;
    const char16_t* code = MemoryCard_TypeCode(type);
    const char16_t* dot = Str_FindLastChar(name, u'.');
    // A name that already ends in the right code is left alone; any other last extension is cut,
    // so "A.REP" becomes "A.ROS" for the ROS type.
    if (dot != nullptr && Str_Equal(dot + 1, code)) return;
    if (dot != nullptr) name[dot - name] = 0;
    // Room for the dot and the code: the base gives way.
    int32_t length = Str_Length(name);
    // The 5 units are the dot, the three-letter code and the terminator. With a capacity of 16 and
    // a base of 14 units, 19 is too much, so the base is cut to 11 and the full name takes 15 plus
    // the terminator.
    if (length + 5 > capacity) {
        length = capacity - 5;
        if (length < 0) return;
        name[length] = 0;
    }
    Str_AppendBounded(name, u".", capacity);
    Str_AppendBounded(name, code, capacity);
}

int32_t MemoryCard_IsValidName(const char16_t* name)
{
    if (name == nullptr) return 0;
    // Checks only up to the first dot, so the extension is not tested, and an empty base passes.
    for (const char16_t* c = name; *c != 0 && *c != u'.'; ++c)
        if (Str_FindChar(kNameCharacters, *c) == nullptr) return 0;
    return 1;
}

void MemoryCard_BaseName(char16_t* out, int32_t capacity, const char16_t* fileName)
{
    if (out == nullptr || capacity <= 0) return;
    Str_CopyBounded(out, fileName != nullptr ? fileName : u"", capacity);
    char16_t* dot = const_cast<char16_t*>(Str_FindLastChar(out, u'.'));
    if (dot != nullptr) *dot = 0;
}

TEXT_HANDLE* MemoryCard_BaseNameText(TEXT_HANDLE* out, const char16_t* fileName)
{
    // Texts keep their characters by reference: a small ring of name buffers outlives the prompt
    // that shows them.
    static char16_t names[8][SAVE_NAME_BUFFER];
    static uint32_t next;
    // The ninth call writes over the first buffer, so at most 8 of these texts can be in use at
    // once. The counter may wrap freely, since 8 divides its range evenly.
    char16_t* buffer = names[next++ % 8];
    MemoryCard_BaseName(buffer, SAVE_NAME_BUFFER, fileName);
    Text_FilterUserString(buffer);
    return TextHandle_MakeFromString(out, buffer, -1);
}

int32_t MemoryCard_IsExportType(int32_t type) { return MemoryCard_GetExport(type) != nullptr; }

const SAVE_EXPORT* MemoryCard_GetExport(int32_t type)
{
    for (const SAVE_EXPORT& e : kExports)
        if (e.type == type) return &e;
    return nullptr;
}

uint32_t MemoryCard_TypeMask(int32_t type) { return type >= 0 && type < SAVE_TYPE_COUNT ? kTypes[type].mask : 0; }
const char16_t* MemoryCard_NameCharacters() { return kNameCharacters; }

int32_t MemoryCard_TypeHasHeader(int32_t type)
{
    switch (type) {
    case SAVE_NNN:
    case SAVE_HCR:
    case SAVE_SNP:
    case SAVE_DHL:
    case SAVE_DCL:
    case SAVE_TTK: return 0;
    default: return 1;
    }
}

// Appends 1, 2, 3 and so on to the base until exists reports the name as free, and shortens the
// base when the number needs room. With a limit of 7, "Roster" gives "Roster1" to "Roster9", then
// "Roste10". A null exists accepts the first name. The test sees the name with its extension.
void MemoryCard_MakeFreeName(char16_t* out, int32_t capacity, const char16_t* defaultText, int32_t maxLength,
                             int32_t type, SAVE_NAME_EXISTS exists)
{
    if (out == nullptr || capacity <= 0) return;
    if (maxLength > static_cast<int32_t>(SAVE_BASE_NAME_MAX)) maxLength = SAVE_BASE_NAME_MAX;
    // Keeps space for the extension and terminator, so that MemoryCard_SetExtension doesn't have
    // to cut digits off the end, which could turn two different numbers into the same name.
    if (maxLength > capacity - 5) maxLength = capacity - 5;
    char16_t base[SAVE_NAME_BUFFER];
    Str_CopyBounded(base, defaultText != nullptr ? defaultText : u"", maxLength + 1);
    int32_t baseLength = Str_Length(base);
    for (uint32_t n = 1; n < 100000u; ++n) {
        char16_t number[12];
        FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&n)}};
        Fmt_Print(number, 12, u"%u", args);
        int32_t digits = Str_Length(number);
        while (baseLength > 0 && baseLength + digits > maxLength) base[--baseLength] = 0;
        // An empty base, given or cut down to nothing, ends the search rather than producing a
        // name made of digits alone.
        if (baseLength == 0) break;
        Str_CopyBounded(out, base, capacity);
        Str_AppendBounded(out, number, capacity);
        MemoryCard_SetExtension(out, capacity, type);
        if (exists == nullptr || !exists(out)) return;
    }
    // This last resort carries no number and has not been passed to exists.
    Str_CopyBounded(out, defaultText != nullptr ? defaultText : u"", maxLength + 1);
    MemoryCard_SetExtension(out, capacity, type);
}

// ---- Block layouts ----

int32_t SaveRecord_FillSettings(uint8_t* payload)
{
    // While an autosave writes the settings, the options word at 668 is stored as 0.
    uint8_t* options = GameSettings_GetOptions();
    int32_t live = 0;
    bool autosaving = UserSlot_IsAutosaving() != 0;
    if (autosaving) {
        std::memcpy(&live, options + SAVE_AUTOSAVE_OPTION_OFFSET, 4);
        std::memset(options + SAVE_AUTOSAVE_OPTION_OFFSET, 0, 4);
    }
    GameSettings_Save(payload);
    // Put back as soon as the settings are stored; otherwise the running game would go on with the
    // 0 meant for the file.
    if (autosaving) std::memcpy(options + SAVE_AUTOSAVE_OPTION_OFFSET, &live, 4);
    // The quick-play table follows the options block.
    SaveData_SaveQuickPlays(payload + GAMESETTINGS_OPTIONS_SIZE);
    CameraSettings_Save(payload + GAMESETTINGS_SIZE);
    return 1;
}

// Writes the blocks back to back without a bounds check, so the payload has to hold the bytes that
// MemoryCard_GetTypeSize counts for the type. The order is settings, sliders, roster, mode state,
// franchise if the type has it, bracket, free list, calendar and schedule.
int32_t SaveRecord_FillLeagueSet(uint8_t* payload, int32_t type)
{
    uint8_t* p = payload;
    SaveRecord_FillSettings(p);
    p += kSettingsSize;
    SaveData_SaveSliders(p);
    p += SAVE_TUNING_SIZE;
    Roster_SaveSnapshot(p);
    p += SaveRecord_RosterBlockSize();
    if (type == SAVE_EXG) return 1;
    GameMode_SaveState(p);
    p += SAVE_LEAGUE_MODE_SIZE;
    if (HasFranchise(type)) {
        SaveData_PackFranchise(p);
        p += SAVE_FRANCHISE_SIZE;
    }
    Bracket_Save(p);
    p += SAVE_LEAGUE_504_SIZE;
    // The season statistics' free record list: the records the players' seasons hold are the
    // roster's, the list says which are free.
    SeasonStats_SaveFreeList(p, SAVE_ROSTER_LEAGUE_SIZE);
    p += SAVE_ROSTER_LEAGUE_SIZE;
    Calendar_Save(p);
    p += SAVE_LEAGUE_20484_SIZE;
    Schedule_SaveState(p);
    return 1;
}

int32_t SaveRecord_FillProfile(uint8_t* payload, int32_t profileSlot)
{
    auto* record = reinterpret_cast<PROFILE_SLOT*>(payload);
    std::memset(record, 0, sizeof *record);
    // On failure the record has been zeroed but the block behind it is not written, and the caller
    // gets 0.
    if (!Profile_ExportRecord(record, profileSlot, 0)) return 0;
    // The cooldown image sits right behind the profile record, in the space that the USR size adds
    // to PROFILE_RECORD_SIZE.
    DirectorCooldown_WriteImage(payload + PROFILE_RECORD_SIZE);
    return 1;
}

void SaveRecord_ApplySettings(const uint8_t* payload)
{
    // The loaded songs reach the jukebox's user list at once.
    if (GameSettings_Load(payload, GAMESETTINGS_SIZE)) GameSettings_ApplyPlaylist();
    SaveData_LoadQuickPlays(payload + GAMESETTINGS_OPTIONS_SIZE);
    CameraSettings_Load(payload + GAMESETTINGS_SIZE);
}

int32_t SaveRecord_ApplyRoster(const uint8_t* payload, uint32_t payloadSize)
{
    // The stored length must fit the roster's capacity and the record that carries it.
    uint32_t r = SaveRecord_RosterBlockSize();
    // A block under 4 bytes couldn't hold even its length. A longer payload is fine, as only the
    // first r bytes are passed on.
    if (r < 4 || payloadSize < r) return 0;
    // A loaded roster is the game's whole league: the hooks that build on it run again.
    return Roster_LoadSnapshot(payload, r, 1) ? 1 : 0;
}

// Works in two stages. Type, size, length and roster image are checked first, and a refusal there
// changes nothing. After that the blocks are applied one by one, so a 0 from the league part means
// that settings, sliders and roster have already been replaced.
int32_t SaveRecord_ApplyLeagueSet(const uint8_t* payload, uint32_t payloadSize, int32_t type)
{
    if (!IsLeagueType(type)) return 0;
    int32_t layout = type == SAVE_SFR ? SAVE_FXG : type;
    if (payloadSize < LeaguePayload(layout)) return 0;
    const uint8_t* p = payload;
    uint32_t length;
    std::memcpy(&length, p + kLeagueHead, 4);
    uint32_t r = SaveRecord_RosterBlockSize();
    // Comparing with r - 4 avoids adding to a stored number: for a length of 0xFFFFFFFF, length +
    // 4 would wrap to 3 and pass. The test of r comes first so that the subtraction can't wrap
    // either.
    if (r < 4 || length > r - 4) return 0;
    // The roster image is checked before anything is applied: a refused one leaves the rest too.
    if (Roster_CheckImage(p + kLeagueHead + 4, length).code != ROSTER_CHECK_OK) return 0;
    // A mode that keeps its own copy of the settings takes the ones in force before the load.
    GameSettings_SnapshotOptions();
    SaveRecord_ApplySettings(p);
    p += kSettingsSize;
    SaveData_LoadSliders(p, SAVE_TUNING_SIZE);
    p += SAVE_TUNING_SIZE;
    Roster_LoadSnapshot(p, r, 1);
    // Follows the roster load and comes before the franchise block is unpacked, so the reset can't
    // undo what that block brings in.
    SaveData_ResetFranchiseAfterRoster();
    p += r;
    if (layout == SAVE_EXG) return 1;
    // The blocks are restored in a different order from the stored one, so this pass only notes
    // where each begins. At its end p stands at the schedule state, the last block.
    const uint8_t* league = p;
    p += SAVE_LEAGUE_MODE_SIZE;
    const uint8_t* franchise = p;
    if (HasFranchise(layout)) p += SAVE_FRANCHISE_SIZE;
    const uint8_t* bracket = p;
    p += SAVE_LEAGUE_504_SIZE;
    const uint8_t* rosterLeague = p;
    p += SAVE_ROSTER_LEAGUE_SIZE;
    const uint8_t* calendar = p;
    p += SAVE_LEAGUE_20484_SIZE;
    // The schedule state first: the bracket's dates are checked against the schedule it gives.
    // Each league block checks itself before it changes anything; a refused one ends the load.
    if (!Schedule_RestoreState(p)) return 0;
    if (!GameMode_LoadState(league)) return 0;
    // The unpacking is skipped for types without the block; for them the franchise pointer equals
    // the bracket's.
    if (HasFranchise(layout) && !SaveData_UnpackFranchise(franchise, SAVE_FRANCHISE_SIZE)) return 0;
    if (!Bracket_Load(bracket)) return 0;
    // A damaged list is refused and built again from the loaded roster's players.
    SeasonStats_LoadFreeList(rosterLeague, SAVE_ROSTER_LEAGUE_SIZE);
    // The calendar is loaded last, and its answer decides the result of the whole load.
    return Calendar_Load(calendar) ? 1 : 0;
}
