/*
 * Holds the game's settings in one static record and gives the rest of the program its accessors.
 * Inside that record lies an options block which is read both by byte offset, through the option
 * word and float functions, and by named fields, so a write by one route shows up on the other.
 * Init fills the block with defaults, Save and Load copy it together with blocks owned by
 * registered modules, and the snapshot functions keep a copy in memory to go back to. The cheat
 * unlocks are words of the same block, and the uniform, team and arena pickers consult them before
 * they offer a locked item. Rule presets write the fields directly, in layers where the later ones
 * win.
 */
#include "common/code/gamemodes/gamesettings.h"

#include <cmath>
#include <cstring>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/textbox.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/teamrec.h"
#include "common/code/shell/jukebox.h"
#include "common/code/txt/lang.h"
#include "common/code/txt/texthandle.h"
#include "core/hash.h"
#include "core/heap.h"
#include "common/code/shell/gamequeries.h"
#include "core/maths.h"

namespace {

constexpr int32_t kSpecialEvent = 7;  // the game type of the special events

// Byte sizes of the module blocks in the order they follow the options in a save. A block's offset
// is the sum of the sizes before it, so changing one moves the later blocks and makes existing
// saves unreadable; the assert below ties the sum to the save size.
constexpr uint32_t kModuleSizes[GAMESETTINGS_MODULE_BLOCKS] = {1056, 9052, 42008, 6912};
// The playlist is the tail of the options block, from its offset to the end, which is what lets
// Init set it aside and put it back as one piece.
constexpr uint32_t kPlaylistSize = static_cast<uint32_t>(GAMESETTINGS_OPTIONS_SIZE) - static_cast<uint32_t>(OPTION_PLAYLIST);
static_assert(GAMESETTINGS_OPTIONS_SIZE + 1056 + 9052 + 42008 + 6912 == GAMESETTINGS_SIZE);
static_assert(kPlaylistSize == GAMESETTINGS_PLAYLIST_SIZE);

// Levels of the eleven volume groups (offsets 600 to 640) by mix preset.
constexpr float kMixPresets[GAMESETTINGS_MIX_PRESETS][GAMESETTINGS_MIX_LEVELS] = {
    {1.0f, 0.65f, 0.0f, 0.8f, 0.8f, 0.7f, 0.5f, 0.0f, 0.45f, 0.3f, 0.5f},
    {1.0f, 0.55f, 0.0f, 0.7f, 0.8f, 0.6f, 0.4f, 0.0f, 0.45f, 0.55f, 0.5f},
    {0.0f, 0.8f, 0.0f, 0.9f, 0.8f, 1.0f, 0.6f, 0.0f, 0.45f, 0.65f, 0.5f},
    {0.0f, 0.7f, 0.0f, 1.0f, 0.8f, 0.85f, 0.7f, 0.0f, 0.45f, 0.65f, 0.5f},
};

constexpr uint32_t kColours[GAMESETTINGS_COLOURS] = {
    0xFF095FAD, 0xFF3DF049, 0xFFEF892A, 0xFFAD0433, 0xFF8E48DC, 0xFFF4F30A, 0xFFFF00FF, 0xFF00FFFF,
    0xFFA08C35, 0xFF28B121, 0xFF845A2F, 0xFF000BF5, 0xFFDEDEDE, 0xFF458686, 0xFFAD0B6E, 0xFFFF0038,
};

// League-mode bits of the cheat masks: 1 no league, 2 franchise, 4 playoffs.
enum : uint32_t { MODE_BIT_NONE = 1, MODE_BIT_FRANCHISE = 2, MODE_BIT_PLAYOFFS = 4, MODE_BITS_ALL = 7 };

// One unlockable item. An entry can be typed in only if its code is non-zero and its modes share a
// bit with the current league mode; entry 14 has a hash but no mode bits, so Cheats_MatchCode
// never accepts it. The entry's index is its identity elsewhere: the uniform and team tests name
// entries by number, so rows must not be reordered.
struct CHEAT_ENTRY {
    uint32_t modes;     // the league modes the code may be entered in
    NAME_HASH code;     // hash of the code as typed; 0: cannot be entered
    uint32_t flagAt;    // the unlock word in the options block
};
// Codes of our own choosing, kept as hashes only.
constexpr CHEAT_ENTRY kCheats[CHEAT_ENTRIES] = {
    {MODE_BIT_NONE, 0x47566595u, 744},  //  0 team kind 9
    {MODE_BIT_NONE, 0xDC6826FAu, 748},  //  1 team kind 12
    {MODE_BIT_NONE, 0xA9B86A0Du, 752},  //  2 team kind 10
    {MODE_BIT_NONE, 0xB3431023u, 756},  //  3 team kind 18
    {MODE_BITS_ALL, 0xCB214D1Du, 780},  //  4 uniforms of kind 1
    {MODE_BITS_ALL, 0xC5A67645u, 772},  //  5 uniforms of kind 2
    {0, 0, 776},                        //  6 uniforms of kind 3
    {0, 0, 788},                        //  7 uniforms of kind 4
    {0, 0, 784},                        //  8 uniforms of kind 5
    {MODE_BITS_ALL, 0xD509B5E0u, 760},  //  9 a team-select test
    {MODE_BITS_ALL, 0x87280F77u, 792},  // 10 the alternative ball
    {0, 0, 768},                        // 11 nothing
    {0, 0, 800},                        // 12 team kind 14
    {MODE_BIT_NONE, 0x56708063u, 804},  // 13 team kind 17
    {0, 0x4C82857Bu, 764},              // 14 a roster test of the street screens
};

// The record plus what belongs beside it. Save copies the options block of the record and asks the
// modules for theirs, so the custom mix, the unlock backup, the side profiles and the callbacks
// here are not written by it.
struct SETTINGS_STATE {
    GAME_SETTINGS record;
    GAMESETTINGS_MODULE_BLOCK modules[GAMESETTINGS_MODULE_BLOCKS];
    GAMESETTINGS_MODULE_BLOCK sliders;
    float customMix[GAMESETTINGS_MIX_LEVELS];
    int32_t customMixArmed;
    // One word per cheat entry in table order, then one more at the end for the alternative ball
    // switch.
    int32_t unlockBackup[CHEAT_ENTRIES + 1];
    uint8_t* snapshot;  // the options part, then the slider record
    int32_t snapshotValid;
    void (*resetSliders)();
    void (*refreshShotClock)();
    // Selections kept beside the pinned record: the sides' VIP profiles and the VIP-viewing word.
    PROFILE_SLOT* sideProfiles[2];  // home, away
    int32_t vipViewing;
};

// Must stay above g_defaults: objects in one source file are initialised from top to bottom, and
// g_defaults calls Init, which writes into this one. Everything starts as zero or null except the
// custom mix arming, without which StoreCustomMix would do nothing.
SETTINGS_STATE g_settings = [] {
    SETTINGS_STATE s{};
    s.customMixArmed = 1;
    return s;
}();

// Option offsets count from here and not from the start of the record, so the part in front must
// keep exactly GAMESETTINGS_SELECTIONS_SIZE bytes.
uint8_t* Options() { return reinterpret_cast<uint8_t*>(&g_settings.record) + GAMESETTINGS_SELECTIONS_SIZE; }
uint8_t* At(uint32_t offset) { return Options() + offset; }

void ClampWord(uint32_t offset, int32_t lo, int32_t hi)
{
    GameSettings_SetOptionWord(offset, Math_ClampInt(GameSettings_GetOptionWord(offset), lo, hi));
}

// Words that index five-value tables, size player pools or divide the clock stay in range however
// the block was stored.
void ClampLoaded()
{
    ClampWord(OPTION_DIFFICULTY, 0, 4);
    ClampWord(OPTION_PLAYERS_PER_SIDE, 1, 5);
    // The lower bound is 1 and not 0, because a quarter of no minutes leaves nothing to divide the
    // clock by.
    ClampWord(OPTION_QUARTER_LENGTH, 1, 60);
    ClampWord(OPTION_SIM_QUARTER_LENGTH, 1, 60);
    ClampWord(OPTION_SUB_TYPE, 0, 5);
    ClampWord(OPTION_SEASON_LENGTH, 0, 2);
    // The top value is legal although it has no row in kMixPresets: ApplyAudioMix takes it as the
    // sign to use the custom mix.
    ClampWord(OPTION_MIX_PRESET, 0, GAMESETTINGS_MIX_CUSTOM);
    for (uint32_t at = OPTION_MIX_LEVELS; at < OPTION_MIX_LEVELS + 4 * GAMESETTINGS_MIX_LEVELS; at += 4) {
        const float v = GameSettings_GetOptionFloat(at);
        // The finite test has to come first. A NaN fails both comparisons and would pass through
        // unchanged. So -0.2 becomes 0, 1.7 becomes 1, and NaN or infinity becomes 0.
        GameSettings_SetOptionFloat(at, std::isfinite(v) ? (v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v)) : 0.0f);
    }
}

// The one range check for controller slots. It gives null for a bad slot, and the accessors built
// on it turn that into 0 or null on reading and into no action on writing.
CONTROLLER_ASSIGNMENT* Slot(int32_t slot)
{
    return slot >= 0 && slot < GAMESETTINGS_CONTROLLERS ? &g_settings.record.controllers[slot] : nullptr;
}

// Assigning a fresh value drops the sides, profiles and locks of each slot, the saved ones
// included. Init calls this, so going back to default options also unassigns the controllers.
void ControllerDefaults()
{
    for (CONTROLLER_ASSIGNMENT& c : g_settings.record.controllers) {
        c = CONTROLLER_ASSIGNMENT{};
        c.toggle = 1;
    }
}

// In C++ the remainder keeps the sign of the left operand, hence the added 32: -1 gives -1, then
// 31, while 32 gives 0. Stepping wraps like this; direct setting clamps instead.
int32_t WrapPlaybook(int32_t index) { return ((index % 32) + 32) % 32; }
int32_t ClampPlaybook(int32_t index) { return Math_ClampInt(index, 0, 31); }

// The team with the id, else the roster's team at the fallback index, so a roster without the
// usual league teams still starts with teams and an arena.
TEAM_RECORD* DefaultTeam(uint32_t teamId, int32_t fallback)
{
    TEAM_RECORD* team = Roster_FindTeamById(teamId, nullptr);
    if (team != nullptr) return team;
    const int32_t count = Roster_GetTeamCount();
    if (count <= 0) return nullptr;
    // With a single team in the roster a fallback of 1 drops to 0, so both sides may get the same
    // team.
    return Roster_GetTeam(fallback < count ? fallback : 0);
}

// A league mode not listed gives 0, which shares no bit with an entry's modes, so no code is
// accepted in that mode.
uint32_t ModeBit()
{
    switch (GameMode_GetType()) {
        case LEAGUE_MODE_NONE: return MODE_BIT_NONE;
        case LEAGUE_MODE_FRANCHISE: return MODE_BIT_FRANCHISE;
        case LEAGUE_MODE_PLAYOFFS: return MODE_BIT_PLAYOFFS;
        default: return 0;
    }
}

// The snapshot is a full save image with the slider record appended at offset GAMESETTINGS_SIZE.
uint32_t SnapshotSize() { return GAMESETTINGS_SIZE + GAMESETTINGS_SLIDER_SIZE; }

}  // namespace

// The record exists for the whole run: it holds the defaults from the start, before GameInit.
static const bool g_defaults = [] {
    GameSettings_Init();
    return true;
}();

namespace {
// Gameplay switches kept outside the record, so Save does not copy them from the options block.
// Init puts them back to 1, and the setter reduces each argument to 0 or 1.
struct PLAY_SWITCHES {
    int32_t meter, pressure, boxOuts, routine, lineSaves;
};
PLAY_SWITCHES g_playSwitches = {1, 1, 1, 1, 1};
// Neither Init nor GameSettings_Clear touches this flag; it changes through its setter alone.
int32_t g_trophyRoom = 0;
}  // namespace

int32_t GameSettings_GetFreeThrowMeter() { return g_playSwitches.meter; }
int32_t GameSettings_GetFreeThrowPressure() { return g_playSwitches.pressure; }
int32_t GameSettings_GetLaneBoxOuts() { return g_playSwitches.boxOuts; }
int32_t GameSettings_GetFreeThrowRoutine() { return g_playSwitches.routine; }
int32_t GameSettings_AllowsLineSaves() { return g_playSwitches.lineSaves; }
void GameSettings_SetPlaySwitches(int32_t meter, int32_t pressure, int32_t boxOuts, int32_t routine, int32_t lineSaves)
{
    g_playSwitches = {meter != 0, pressure != 0, boxOuts != 0, routine != 0, lineSaves != 0};
}
int32_t GameSettings_GetTrophyRoomFlag() { return g_trophyRoom; }
void GameSettings_SetTrophyRoomFlag(int32_t value) { g_trophyRoom = value != 0 ? 1 : 0; }

// Rebuilds the options block as zeros plus the defaults listed below, carrying the playlist
// across. It does not select teams or an arena; ResetAll does that with a separate call
// afterwards.
void GameSettings_Init()
{
    g_playSwitches = {1, 1, 1, 1, 1};
    uint8_t playlist[kPlaylistSize];
    // The playlist lies inside the range cleared on the next line, so it is copied out first and
    // back afterwards. Without this, restoring default options would also empty the player's song
    // list.
    std::memcpy(playlist, At(OPTION_PLAYLIST), kPlaylistSize);
    std::memset(Options(), 0, GAMESETTINGS_OPTIONS_SIZE);
    std::memcpy(At(OPTION_PLAYLIST), playlist, kPlaylistSize);
    // The regional words from the current language (none chosen yet: they stay 0), handed to the
    // language module's formats.
    LangFormat_ApplyDefaults();

    struct {
        uint32_t offset;
        int32_t value;
    } const words[] = {
        {OPTION_DIFFICULTY, 1}, {OPTION_REPLAY_PRESENTATION, 1}, {12, 1}, {16, 1}, {OPTION_INJURIES, 1},
        {OPTION_FATIGUE, 1}, {104, 1}, {112, 1}, {116, 1}, {OPTION_TICKER, 1}, {132, 1}, {136, 1},
        {176, 2}, {184, 1}, {188, 1}, {224, 2}, {OPTION_QUARTER_LENGTH, 5}, {OPTION_SIM_QUARTER_LENGTH, 12},
        {OPTION_SEASON_LENGTH, 2}, {OPTION_PLAYERS_PER_SIDE, 5}, {OPTION_STREET_GAME_POINT, 21},
        {OPTION_STREET_WIN_BY, 2}, {OPTION_RULES, 1}, {380, 1}, {384, 1}, {392, 1}, {396, 1}, {400, 1},
        {OPTION_SHOT_CLOCK, 1}, {412, 1}, {416, 1}, {420, 1}, {424, 1}, {428, 1}, {OPTION_FOUL_OUT, 6},
        {440, 1}, {444, 1}, {OPTION_DEFENSIVE_THREE_SECONDS, 1}, {472, 1}, {476, 1}, {488, 1}, {492, 1},
        {496, 1}, {500, 1}, {508, 1}, {524, 1}, {528, 1}, {532, 1}, {552, 1}, {560, 1}, {584, 1}, {652, 1},
        {656, 1}, {676, 1}, {696, 2}, {700, 2}, {704, 1}, {708, 1}, {716, 1}, {724, 1}, {728, 1}, {732, 1},
    };
    // The block was cleared just above, so the table needs to name only words whose default is not
    // zero. The rows that set a plain number use offsets without a named constant.
    for (const auto& w : words) GameSettings_SetOptionWord(w.offset, w.value);
    // Eight consecutive words, at offsets 140, 144 and so on up to 168, each set to 1.
    for (uint32_t at = 140; at <= 168; at += 4) GameSettings_SetOptionWord(at, 1);
    struct {
        uint32_t offset;
        float value;
    } const floats[] = {
        {OPTION_TEMPERATURE, 72.0f}, {OPTION_GAME_SPEED, 0.5f}, {OPTION_TEAM_SELECT_SLIDER, 0.5f},
        {452, 0.5f}, {456, 0.5f}, {460, 0.5f}, {464, 0.5f}, {468, 0.5f}, {480, 0.5f}, {484, 0.5f},
        {644, 1.0f},
    };
    // These words hold float bits. Written through the integer setter, a value of 1 would read
    // back as a tiny fraction instead of 1.0, so they need a table and a setter of their own.
    for (const auto& f : floats) GameSettings_SetOptionFloat(f.offset, f.value);
    // Comes after the clearing and the word table, because it reads the preset word and then fills
    // in the eleven levels that the clearing left at zero.
    GameSettings_ApplyAudioMix();
    g_settings.record.speechHistoryFlag = 0;
    ControllerDefaults();
}

// ---- The jukebox playlist ----
// Header: the in-use word, the mode word, then the current position, the play mode and the
// stopped flag as bytes; the songs follow, 12 bytes each: list, index, two spare bytes, id, flag.

namespace {

constexpr uint32_t PLAYLIST_IN_USE = 0;
constexpr uint32_t PLAYLIST_MODE_WORD = 4;
constexpr uint32_t PLAYLIST_CURRENT = 8;
constexpr uint32_t PLAYLIST_MODE = 9;
constexpr uint32_t PLAYLIST_STOPPED = 10;
constexpr uint32_t PLAYLIST_SONGS = 12;
constexpr uint32_t PLAYLIST_SONG_SIZE = 12;
constexpr int32_t PLAYLIST_DEFAULT_SONGS = 26;
static_assert(PLAYLIST_SONGS + PLAYLIST_SONG_SIZE * static_cast<uint32_t>(GAMESETTINGS_PLAYLIST_SONGS) == kPlaylistSize);

uint8_t* Playlist() { return g_settings.record.playlist; }
// Song i starts at 12 + 12 * i, so song 2 starts at byte 36. The index is not checked here;
// callers go through IsSong or stay within the loop bounds.
uint8_t* Song(int32_t i) { return Playlist() + PLAYLIST_SONGS + PLAYLIST_SONG_SIZE * static_cast<uint32_t>(i); }
bool IsSong(int32_t i) { return i >= 0 && i < GAMESETTINGS_PLAYLIST_SONGS; }

// The header is part of a plain byte array, so words are copied out with memcpy rather than read
// through a cast pointer, which keeps alignment and aliasing rules satisfied.
int32_t PlaylistWord(uint32_t at)
{
    int32_t v;
    std::memcpy(&v, Playlist() + at, 4);
    return v;
}
void SetPlaylistWord(uint32_t at, int32_t v) { std::memcpy(Playlist() + at, &v, 4); }

}  // namespace

// Returns the song's flag, where zero means the position is not in the playlist; the other fields
// may still hold old values then. The three output pointers must not be null, since they are
// written even for a bad position, with zeros.
int32_t GameSettings_GetPlaylistSong(int32_t i, int32_t* list, int32_t* index, uint32_t* id)
{
    if (!IsSong(i)) {
        *list = *index = 0;
        *id = 0;
        return 0;
    }
    const uint8_t* s = Song(i);
    *list = s[0];
    *index = s[1];
    std::memcpy(id, s + 4, 4);
    int32_t flag;
    std::memcpy(&flag, s + 8, 4);
    return flag;
}

// List and index are stored as single bytes, so 256 would come back as 0. The two spare bytes
// after them are left as they were, and a position out of range is ignored.
void GameSettings_SetPlaylistSong(int32_t i, int32_t list, int32_t index, uint32_t id, int32_t flag)
{
    if (!IsSong(i)) return;
    uint8_t* s = Song(i);
    s[0] = static_cast<uint8_t>(list);
    s[1] = static_cast<uint8_t>(index);
    std::memcpy(s + 4, &id, 4);
    std::memcpy(s + 8, &flag, 4);
}

int32_t GameSettings_CountPlaylistSongs()
{
    int32_t n = 0, list, index;
    uint32_t id;
    for (int32_t i = 0; i < GAMESETTINGS_PLAYLIST_SONGS; ++i) n += GameSettings_GetPlaylistSong(i, &list, &index, &id) != 0 ? 1 : 0;
    return n;
}

// Clears just the flag word of each song, which is enough to take it out of the playlist. Its
// list, index and id bytes remain and are overwritten when the position is next set.
void GameSettings_ClearPlaylistFlags()
{
    for (int32_t i = 0; i < GAMESETTINGS_PLAYLIST_SONGS; ++i) std::memset(Song(i) + 8, 0, 4);
}

int32_t GameSettings_GetPlaylistInUse() { return PlaylistWord(PLAYLIST_IN_USE); }
void GameSettings_SetPlaylistInUse(int32_t value) { SetPlaylistWord(PLAYLIST_IN_USE, value); }
int32_t GameSettings_GetPlaylistModeWord() { return PlaylistWord(PLAYLIST_MODE_WORD); }
void GameSettings_SetPlaylistModeWord(int32_t value) { SetPlaylistWord(PLAYLIST_MODE_WORD, value); }
int32_t GameSettings_GetPlaylistCurrent() { return Playlist()[PLAYLIST_CURRENT]; }
// Position, mode and stopped flag are one byte each, so a value above 255 is cut to its low eight
// bits.
void GameSettings_SetPlaylistCurrent(int32_t position) { Playlist()[PLAYLIST_CURRENT] = static_cast<uint8_t>(position); }
int32_t GameSettings_GetPlaylistStopped() { return Playlist()[PLAYLIST_STOPPED]; }
void GameSettings_SetPlaylistStopped(int32_t flag) { Playlist()[PLAYLIST_STOPPED] = static_cast<uint8_t>(flag); }
int32_t GameSettings_GetPlaylistMode() { return Playlist()[PLAYLIST_MODE]; }
void GameSettings_SetPlaylistMode(int32_t mode) { Playlist()[PLAYLIST_MODE] = static_cast<uint8_t>(mode); }

void GameSettings_ResetPlaylist()
{
    // Starts as not in use and is switched on at the end only if the catalogue supplied at least
    // one song.
    GameSettings_SetPlaylistInUse(0);
    GameSettings_SetPlaylistModeWord(1);
    // Stopped until the front end's start-up clears it: the music starts with the menus.
    GameSettings_SetPlaylistCurrent(0);
    GameSettings_SetPlaylistMode(0);
    GameSettings_SetPlaylistStopped(1);
    // Must come before the loop: a default song that is missing is skipped there, and its position
    // has to read as empty. If stream 3 is missing, positions 0 to 2 and 4 to 25 are filled and 3
    // stays a gap.
    GameSettings_ClearPlaylistFlags();
    // Default song n is the catalogue's stream n; a song the catalogue lacks stays out.
    int32_t found = 0;
    for (int32_t song = 0; song < PLAYLIST_DEFAULT_SONGS; ++song) {
        int32_t list, index;
        if (!Jukebox_FindStream(song, &list, &index)) continue;
        GameSettings_SetPlaylistSong(song, list, index, Jukebox_GetCheckWord(list, index), 1);
        found = 1;
    }
    if (found) GameSettings_SetPlaylistInUse(1);
}

void GameSettings_ApplyPlaylist()
{
    // Noted before the list is taken apart, so the music starts again at the end only if it was
    // running when the call came in.
    const int32_t restart = Jukebox_GetState()->started;
    if (restart) Jukebox_Stop(0);
    while (JUKEBOX_ENTRY* e = Jukebox_GetFirstEntry()) Jukebox_RemoveEntry(e);
    // Every flagged song in record order, gaps and all; a song whose id no longer matches the
    // catalogue (a changed or missing track) stays out rather than playing something else.
    for (int32_t i = 0; i < GAMESETTINGS_PLAYLIST_SONGS; ++i) {
        int32_t list, index;
        uint32_t id;
        if (!GameSettings_GetPlaylistSong(i, &list, &index, &id)) continue;
        // A stored id of 0 is rejected by itself, since it would otherwise match a catalogue entry
        // whose check word is also 0.
        if (id != 0 && id == Jukebox_GetCheckWord(list, index)) Jukebox_AddEntry(list, index, id);
    }
    // The emptied list had no current song: the restart plays from the top instead of staying silent.
    if (Jukebox_GetCurrentEntry() == nullptr && Jukebox_GetFirstEntry() != nullptr) Jukebox_GetState()->current = Jukebox_GetFirstEntry();
    if (restart) Jukebox_Start();
}

// Gives direct access to the fields. Writes made this way skip the clamps and range checks of the
// setters, which is why several getters check their value again.
GAME_SETTINGS* GameSettings_GetRecord() { return &g_settings.record; }
int32_t GameSettings_GetAutosaveOption() { return g_settings.record.userSlotSwitch; }
int32_t GameSettings_GetFranchiseVariant() { return g_settings.record.simpleFranchise; }

// Zeroes the entire record, options and playlist included, along with the side profiles and VIP
// word kept beside it. Registered callbacks, the custom mix and the snapshot survive. The result
// is not a usable default state, as ResetAll shows by filling it again.
void GameSettings_Clear()
{
    std::memset(&g_settings.record, 0, sizeof(g_settings.record));
    g_settings.sideProfiles[0] = g_settings.sideProfiles[1] = nullptr;
    g_settings.vipViewing = 0;
}

void GameSettings_SetSliderReset(void (*reset)()) { g_settings.resetSliders = reset; }

// Order matters: Clear wipes everything the later steps fill in. The playlist can be written
// before Init because Init carries it over its own clearing. The teams come last and also supply
// the arena. The sliders belong to another module and are reset through its callback, if one is
// registered.
void GameSettings_ResetAll()
{
    GameSettings_Clear();
    if (g_settings.resetSliders != nullptr) g_settings.resetSliders();
    GameSettings_ResetPlaylist();
    GameSettings_Init();
    GameSettings_SelectDefaultTeams();
}

void GameSettings_SelectDefaultTeams()
{
    GAME_SETTINGS& r = g_settings.record;
    // Looks for team ids 5 and 15 and falls back to the first and second roster teams. With an
    // empty roster both sides and the arena become null, so users of these fields must allow for
    // that.
    r.defaultHomeTeam = DefaultTeam(5, 0);
    r.defaultAwayTeam = DefaultTeam(15, 1);
    r.homeTeam = r.defaultHomeTeam;
    r.awayTeam = r.defaultAwayTeam;
    // Always set: no arena may point into a roster image a load replaced.
    r.arena = r.homeTeam != nullptr ? r.homeTeam->arena : nullptr;
}

// ---- The game selections ----

ARENA_RECORD* GameSettings_GetArena() { return g_settings.record.arena; }
void GameSettings_SetArena(ARENA_RECORD* arena) { g_settings.record.arena = arena; }

int32_t GameSettings_NextArena()
{
    // With no arena selected, stepping begins at the first record, and PrevArena begins at the
    // last. If the roster returns none, the current selection is kept; the result is 1 in either
    // case.
    ARENA_RECORD* next = g_settings.record.arena != nullptr ? Roster_NextRecord60(g_settings.record.arena) : Roster_GetRecord60(0);
    if (next != nullptr) g_settings.record.arena = next;
    return 1;
}

int32_t GameSettings_PrevArena()
{
    ARENA_RECORD* prev = g_settings.record.arena != nullptr ? Roster_PrevRecord60(g_settings.record.arena)
                                                            : Roster_GetRecord60(Roster_GetRecord60Count() - 1);
    if (prev != nullptr) g_settings.record.arena = prev;
    return 1;
}

TEAM_RECORD* GameSettings_GetHomeTeam() { return g_settings.record.homeTeam; }
void GameSettings_SetHomeTeam(TEAM_RECORD* team) { g_settings.record.homeTeam = team; }
TEAM_RECORD* GameSettings_GetAwayTeam() { return g_settings.record.awayTeam; }
void GameSettings_SetAwayTeam(TEAM_RECORD* team) { g_settings.record.awayTeam = team; }
TEAM_RECORD* GameSettings_GetDefaultHomeTeam() { return g_settings.record.defaultHomeTeam; }
void GameSettings_SetDefaultHomeTeam(TEAM_RECORD* team) { g_settings.record.defaultHomeTeam = team; }
TEAM_RECORD* GameSettings_GetDefaultAwayTeam() { return g_settings.record.defaultAwayTeam; }
void GameSettings_SetDefaultAwayTeam(TEAM_RECORD* team) { g_settings.record.defaultAwayTeam = team; }
const void* GameSettings_GetHomeJersey() { return g_settings.record.homeJersey; }
void GameSettings_SetHomeJersey(const void* jersey) { g_settings.record.homeJersey = jersey; }
const void* GameSettings_GetAwayJersey() { return g_settings.record.awayJersey; }
void GameSettings_SetAwayJersey(const void* jersey) { g_settings.record.awayJersey = jersey; }

TEXT_HANDLE* GameSettings_GetHomePlaybookName(TEXT_HANDLE* out) { return GameQuery_GetPlaybookName(out, GameSettings_GetHomePlaybook()); }
TEXT_HANDLE* GameSettings_GetAwayPlaybookName(TEXT_HANDLE* out) { return GameQuery_GetPlaybookName(out, GameSettings_GetAwayPlaybook()); }
// Clamped on reading as well as on writing, since the field can also be set through the record
// pointer.
int32_t GameSettings_GetHomePlaybook() { return ClampPlaybook(g_settings.record.playbook[0]); }
void GameSettings_SetHomePlaybook(int32_t index) { g_settings.record.playbook[0] = ClampPlaybook(index); }
int32_t GameSettings_GetAwayPlaybook() { return ClampPlaybook(g_settings.record.playbook[1]); }
void GameSettings_SetAwayPlaybook(int32_t index) { g_settings.record.playbook[1] = ClampPlaybook(index); }
// Steps from the clamped value and wraps, so 31 goes on to 0; the Prev functions go from 0 back to
// 31.
int32_t GameSettings_NextHomePlaybook()
{
    g_settings.record.playbook[0] = WrapPlaybook(GameSettings_GetHomePlaybook() + 1);
    return 1;
}
int32_t GameSettings_PrevHomePlaybook()
{
    g_settings.record.playbook[0] = WrapPlaybook(GameSettings_GetHomePlaybook() - 1);
    return 1;
}
int32_t GameSettings_NextAwayPlaybook()
{
    g_settings.record.playbook[1] = WrapPlaybook(GameSettings_GetAwayPlaybook() + 1);
    return 1;
}
int32_t GameSettings_PrevAwayPlaybook()
{
    g_settings.record.playbook[1] = WrapPlaybook(GameSettings_GetAwayPlaybook() - 1);
    return 1;
}
int32_t GameSettings_GetPlaybookMax() { return 31; }
int32_t GameSettings_GetPlaybookMin() { return 0; }

// A side of 0 means either an unassigned controller or a slot number out of range; the caller
// can't tell them apart.
int32_t GameSettings_GetControllerSide(int32_t slot) { return Slot(slot) != nullptr ? Slot(slot)->side : 0; }
int32_t GameSettings_IsEitherSideControlled()
{
    for (const CONTROLLER_ASSIGNMENT& c : g_settings.record.controllers)
        if (c.side == 1 || c.side == 2) return 1;
    return 0;
}
void GameSettings_SetControllerSide(int32_t slot, int32_t side)
{
    if (Slot(slot) != nullptr) Slot(slot)->side = side;
}

int32_t GameSettings_GetSpeechHistoryFlag() { return g_settings.record.speechHistoryFlag; }
void GameSettings_SetSpeechHistoryFlag(int32_t value) { g_settings.record.speechHistoryFlag = value; }
int32_t GameSettings_GetSummaryScreenFlag() { return g_settings.record.summaryScreenFlag; }
void GameSettings_SetSummaryScreenFlag(int32_t value) { g_settings.record.summaryScreenFlag = value; }

int32_t GameSettings_GetPracticeSelection(int32_t index)
{
    return index >= 0 && index < 6 ? g_settings.record.practiceSelections[index] : 0;
}
void GameSettings_SetPracticeSelection(int32_t index, int32_t value)
{
    if (index >= 0 && index < 6) g_settings.record.practiceSelections[index] = value;
}

int32_t GameSettings_GetGameType() { return g_settings.record.gameType; }
void GameSettings_SetGameType(int32_t type) { g_settings.record.gameType = type; }
int32_t GameSettings_GetSubType() { return g_settings.record.subType; }
int32_t GameType_Is7Sub3() { return g_settings.record.gameType == kSpecialEvent && g_settings.record.subType == 3; }
int32_t GameType_Is7Sub4Or5()
{
    const int32_t sub = g_settings.record.subType;
    return g_settings.record.gameType == kSpecialEvent && (sub == 4 || sub == 5);
}
void GameSettings_SetSubType(int32_t subType) { g_settings.record.subType = subType; }
int32_t GameSettings_GetPracticeKind() { return g_settings.record.practiceKind; }
void GameSettings_SetPracticeKind(int32_t kind) { g_settings.record.practiceKind = kind; }
int32_t GameSettings_AllowsOtherSidePlayers() { return g_settings.record.otherSidePlayers; }

uint8_t* GameSettings_GetOptions() { return Options(); }

// Offsets are in bytes and the last word starts at the block size minus 4. Comparing against that,
// rather than adding 4 to the offset, avoids a wrap for very large offsets. Out of range reads as
// 0.
int32_t GameSettings_GetOptionWord(uint32_t offset)
{
    int32_t v = 0;
    if (offset <= GAMESETTINGS_OPTIONS_SIZE - 4u) std::memcpy(&v, At(offset), 4);
    return v;
}

// An offset out of range is dropped without a sign to the caller. The value is stored as given:
// limits are applied by specific setters such as SetDifficulty, and by ClampLoaded after a load.
void GameSettings_SetOptionWord(uint32_t offset, int32_t value)
{
    if (offset <= GAMESETTINGS_OPTIONS_SIZE - 4u) std::memcpy(At(offset), &value, 4);
}

float GameSettings_GetOptionFloat(uint32_t offset)
{
    float v = 0.0f;
    if (offset <= GAMESETTINGS_OPTIONS_SIZE - 4u) std::memcpy(&v, At(offset), 4);
    return v;
}

void GameSettings_SetOptionFloat(uint32_t offset, float value)
{
    if (offset <= GAMESETTINGS_OPTIONS_SIZE - 4u) std::memcpy(At(offset), &value, 4);
}

int32_t GameSettings_GetDifficulty() { return GameSettings_GetOptionWord(OPTION_DIFFICULTY); }
void GameSettings_SetDifficulty(int32_t level) { GameSettings_SetOptionWord(OPTION_DIFFICULTY, Math_ClampInt(level, 0, 4)); }
void GameSettings_Nop() {}

// ---- The options part ----

void GameSettings_SetModuleBlock(int32_t index, const GAMESETTINGS_MODULE_BLOCK* block)
{
    if (index < 0 || index >= GAMESETTINGS_MODULE_BLOCKS) return;
    // A block of another size would move the ones after it: it is not taken.
    if (block != nullptr && block->size != kModuleSizes[index]) block = nullptr;
    // The descriptor is copied, so the caller's own need not live on. Passing null unregisters the
    // module, and a block of the wrong size has the same effect: Save then writes zeros in its
    // place and Load skips it.
    g_settings.modules[index] = block != nullptr ? *block : GAMESETTINGS_MODULE_BLOCK{};
}

// Sliders are kept apart from the module blocks because they are not part of GameSettings_Save;
// the snapshot functions alone call this block's save and load.
void GameSettings_SetSliderBlock(const GAMESETTINGS_MODULE_BLOCK* block)
{
    if (block != nullptr && block->size != static_cast<uint32_t>(GAMESETTINGS_SLIDER_SIZE)) block = nullptr;
    g_settings.sliders = block != nullptr ? *block : GAMESETTINGS_MODULE_BLOCK{};
}

// Module 2, for example, starts 1056 + 9052 = 10108 bytes after the options. An index at or past
// the number of modules gives the total save size, and a negative one gives the offset of module
// 0.
uint32_t GameSettings_GetModuleBlockOffset(int32_t index)
{
    uint32_t at = GAMESETTINGS_OPTIONS_SIZE;
    for (int32_t i = 0; i < index && i < GAMESETTINGS_MODULE_BLOCKS; ++i) at += kModuleSizes[i];
    return at;
}

int32_t GameSettings_GetSaveSize() { return GAMESETTINGS_SIZE; }

// The buffer must hold GAMESETTINGS_SIZE bytes; neither its size nor null is checked here.
void GameSettings_Save(void* buffer)
{
    auto* out = static_cast<uint8_t*>(buffer);
    std::memcpy(out, Options(), GAMESETTINGS_OPTIONS_SIZE);
    for (int32_t i = 0; i < GAMESETTINGS_MODULE_BLOCKS; ++i) {
        uint8_t* block = out + GameSettings_GetModuleBlockOffset(i);
        if (g_settings.modules[i].save != nullptr) {
            g_settings.modules[i].save(block);
        } else {
            // A module without a save function still has its space written, so no leftover memory
            // contents end up in the saved image.
            std::memset(block, 0, kModuleSizes[i]);
        }
    }
}

int32_t GameSettings_Load(const void* buffer, uint32_t size)
{
    // The size must match exactly, and the test comes before the first write, so a refused block
    // leaves the settings as they were.
    if (buffer == nullptr || size != static_cast<uint32_t>(GAMESETTINGS_SIZE)) return 0;
    const auto* in = static_cast<const uint8_t*>(buffer);
    std::memcpy(Options(), in, GAMESETTINGS_OPTIONS_SIZE);
    // Runs directly after the raw copy so that the display formats and the module loaders, which
    // come next, already see options within range.
    ClampLoaded();
    GameSettings_ApplyDisplayFormats();
    for (int32_t i = 0; i < GAMESETTINGS_MODULE_BLOCKS; ++i) {
        // Each loader gets a pointer into the caller's buffer at the same offset Save used. A
        // module that is not registered at this moment does not get its data, so registration has
        // to come before loading.
        if (g_settings.modules[i].load != nullptr) g_settings.modules[i].load(in + GameSettings_GetModuleBlockOffset(i));
    }
    return 1;
}

// ---- The snapshot ----

void GameSettings_AllocSnapshot()
{
    // An existing buffer is reused, so calling this twice does not leak. The line after it still
    // marks the contents as void, which makes an earlier snapshot unusable.
    if (g_settings.snapshot == nullptr) g_settings.snapshot = static_cast<uint8_t*>(Mem_Alloc(SnapshotSize(), 4, u"gamesettings.cpp", __LINE__));
    g_settings.snapshotValid = 0;
}

void GameSettings_FreeSnapshot()
{
    if (g_settings.snapshot != nullptr) Mem_Free(g_settings.snapshot);
    g_settings.snapshot = nullptr;
    g_settings.snapshotValid = 0;
}

// Does nothing without a buffer, so AllocSnapshot must come first. It goes through
// GameSettings_Save, which means the module states are captured along with the options.
void GameSettings_SnapshotOptions()
{
    if (g_settings.snapshot == nullptr) return;
    GameSettings_Save(g_settings.snapshot);
    uint8_t* sliders = g_settings.snapshot + GAMESETTINGS_SIZE;
    if (g_settings.sliders.save != nullptr) {
        g_settings.sliders.save(sliders);
    } else {
        std::memset(sliders, 0, GAMESETTINGS_SLIDER_SIZE);
    }
    // Set last, once both parts of the image are complete, as RestoreOptions trusts the contents
    // on the strength of this flag.
    g_settings.snapshotValid = 1;
}

// Without a valid snapshot this falls back to Init, which leaves modules and sliders as they are.
// A snapshot can be restored once: the flag is cleared, so a second call without a new snapshot
// gives defaults. The buffer itself stays allocated until FreeSnapshot.
void GameSettings_RestoreOptions()
{
    if (g_settings.snapshot == nullptr || g_settings.snapshotValid == 0) {
        GameSettings_Init();
        return;
    }
    g_settings.snapshotValid = 0;
    GameSettings_Load(g_settings.snapshot, GAMESETTINGS_SIZE);
    if (g_settings.sliders.load != nullptr) g_settings.sliders.load(g_settings.snapshot + GAMESETTINGS_SIZE);
}

int32_t GameSettings_HasSnapshot() { return g_settings.snapshotValid; }

// ---- The audio mix ----

void GameSettings_ApplyAudioMix()
{
    // Clamped here too, since the plain word setter accepts any number and this one goes on to
    // index the preset table.
    const int32_t preset = Math_ClampInt(GameSettings_GetOptionWord(OPTION_MIX_PRESET), 0, GAMESETTINGS_MIX_CUSTOM);
    const float* row = preset == GAMESETTINGS_MIX_CUSTOM ? g_settings.customMix : kMixPresets[preset];
    const int32_t armed = g_settings.customMixArmed;
    // Disarmed while the levels are written, so that a StoreCustomMix set off in between would
    // return at once instead of turning a half-written preset into the custom mix. The earlier
    // value is put back afterwards rather than a fixed 1, which keeps a caller's own disarming
    // intact.
    g_settings.customMixArmed = 0;
    for (int32_t i = 0; i < GAMESETTINGS_MIX_LEVELS; ++i) GameSettings_SetOptionFloat(OPTION_MIX_LEVELS + 4u * i, row[i]);
    g_settings.customMixArmed = armed;
}

void GameSettings_StoreCustomMix()
{
    if (g_settings.customMixArmed == 0) return;
    // The preset word must become custom before ApplyAudioMix runs at the end. With the old preset
    // still set, that call would copy the preset's row over the level just changed.
    GameSettings_SetOptionWord(OPTION_MIX_PRESET, GAMESETTINGS_MIX_CUSTOM);
    for (int32_t i = 0; i < GAMESETTINGS_MIX_LEVELS; ++i) {
        g_settings.customMix[i] = GameSettings_GetOptionFloat(OPTION_MIX_LEVELS + 4u * i);
    }
    GameSettings_ApplyAudioMix();
}

// Changing one level moves the player to the custom mix as a whole. On preset 0, setting level 3
// to 0.2 stores a custom mix of 1.0, 0.65, 0.0, 0.2, 0.8 and so on, with the other levels taken
// from the preset. The value is not clamped here.
void GameSettings_SetMixLevel(int32_t level, float value)
{
    if (level < 0 || level >= GAMESETTINGS_MIX_LEVELS) return;
    GameSettings_SetOptionFloat(OPTION_MIX_LEVELS + 4u * level, value);
    GameSettings_StoreCustomMix();
}

float GameSettings_GetMixLevel(int32_t level)
{
    return level >= 0 && level < GAMESETTINGS_MIX_LEVELS ? GameSettings_GetOptionFloat(OPTION_MIX_LEVELS + 4u * level) : 0.0f;
}

const float* GameSettings_GetCustomMix() { return g_settings.customMix; }

// ---- Controller assignments ----

CONTROLLER_ASSIGNMENT* GameSettings_GetController(int32_t slot) { return Slot(slot); }

// Generates a getter and a setter for one integer field of a controller slot. Reading a bad slot
// gives 0, writing to one does nothing, and values are stored unchecked.
#define CONTROLLER_WORD(Name, field)                                                           \
    int32_t GameSettings_Get##Name(int32_t slot) { return Slot(slot) != nullptr ? Slot(slot)->field : 0; } \
    void GameSettings_Set##Name(int32_t slot, int32_t value)                                  \
    {                                                                                          \
        if (Slot(slot) != nullptr) Slot(slot)->field = value;                                  \
    }
CONTROLLER_WORD(ControllerOptionA, optionA)
CONTROLLER_WORD(ControllerOptionB, optionB)
CONTROLLER_WORD(ControllerToggle, toggle)
CONTROLLER_WORD(ControllerPadPresent, padPresent)
CONTROLLER_WORD(PlayerLock, playerLock)
CONTROLLER_WORD(StickReference, stickReference)
CONTROLLER_WORD(SavedControllerSide, savedSide)
#undef CONTROLLER_WORD

PROFILE_SLOT* GameSettings_GetControllerProfile(int32_t slot) { return Slot(slot) != nullptr ? Slot(slot)->profile : nullptr; }
void GameSettings_SetControllerProfile(int32_t slot, PROFILE_SLOT* profile)
{
    if (Slot(slot) != nullptr) Slot(slot)->profile = profile;
}
PROFILE_SLOT* GameSettings_GetSavedControllerProfile(int32_t slot)
{
    return Slot(slot) != nullptr ? Slot(slot)->savedProfile : nullptr;
}
void GameSettings_SetSavedControllerProfile(int32_t slot, PROFILE_SLOT* profile)
{
    if (Slot(slot) != nullptr) Slot(slot)->savedProfile = profile;
}

int32_t GameSettings_CountSlotsWithProfile()
{
    int32_t n = 0;
    for (const CONTROLLER_ASSIGNMENT& c : g_settings.record.controllers) n += c.profile != nullptr ? 1 : 0;
    return n;
}

// The two arguments work separately. The saved profile or side is cleared together with the live
// one, so no old assignment remains to be brought back.
void GameSettings_ClearControllerSlots(int32_t profiles, int32_t sides)
{
    for (CONTROLLER_ASSIGNMENT& c : g_settings.record.controllers) {
        if (profiles != 0) c.profile = c.savedProfile = nullptr;
        if (sides != 0) c.side = c.savedSide = 0;
    }
}

void GameSettings_ClearPlayerLocks()
{
    for (CONTROLLER_ASSIGNMENT& c : g_settings.record.controllers) c.playerLock = 0;
}

// The mask makes any index usable: 16 gives colour 0 and -1 gives colour 15. It works only while
// the number of colours is a power of two.
uint32_t GameSettings_GetControllerColor(int32_t index) { return kColours[index & (GAMESETTINGS_COLOURS - 1)]; }

void GameSettings_SetActiveProfile(PROFILE_SLOT* profile) { g_settings.record.activeProfile = profile; }
PROFILE_SLOT* GameSettings_GetActiveProfile() { return g_settings.record.activeProfile; }

void GameSettings_SetHomeSideProfile(PROFILE_SLOT* profile) { g_settings.sideProfiles[0] = profile; }
void GameSettings_SetAwaySideProfile(PROFILE_SLOT* profile) { g_settings.sideProfiles[1] = profile; }
PROFILE_SLOT* GameSettings_GetHomeSideProfile() { return g_settings.sideProfiles[0]; }
PROFILE_SLOT* GameSettings_GetAwaySideProfile() { return g_settings.sideProfiles[1]; }
void GameSettings_SetVipViewing(int32_t word) { g_settings.vipViewing = word; }
int32_t GameSettings_GetVipViewing() { return g_settings.vipViewing; }

// ---- Cheat codes ----

int32_t Cheats_MatchCode(int32_t entry, const char16_t* text)
{
    if (entry < 0 || entry >= CHEAT_ENTRIES || text == nullptr) return 0;
    const CHEAT_ENTRY& c = kCheats[entry];
    // A code of 0 marks an entry that can't be typed, and must be ruled out before the comparison
    // or a text hashing to 0 would match it. For the modes, entry 0 in a franchise gives 1 & 2 = 0
    // and is refused, while entry 4 gives 7 & 2 = 2 and goes on.
    if (c.code == 0 || (c.modes & ModeBit()) == 0) return 0;
    return Hash_Wide(text) == c.code ? 1 : 0;
}

// The first matching entry decides the result. If given, the entry output is -1 unless a code
// matched, and it is also filled in for an item that was already unlocked.
int32_t Cheats_EnterCode(const char16_t* text, int32_t* entry)
{
    if (entry != nullptr) *entry = -1;
    if (text == nullptr || text[0] == 0) return CHEAT_ENTER_NOTHING;
    for (int32_t i = 0; i < CHEAT_ENTRIES; ++i) {
        if (Cheats_MatchCode(i, text) == 0) continue;
        if (entry != nullptr) *entry = i;
        if (Cheats_IsUnlocked(i) != 0) return CHEAT_ENTER_ALREADY;
        Cheats_SetUnlocked(i, 1);
        return CHEAT_ENTER_UNLOCKED;
    }
    // A wrong code and a right code typed in the wrong league mode end up here alike.
    return CHEAT_ENTER_INVALID;
}

// Returns the stored word as it is, which need not be 1 when set, so callers compare it with 0.
int32_t Cheats_IsUnlocked(int32_t entry)
{
    // Entry 11 unlocks nothing: it reads as off whatever its word holds.
    if (entry < 0 || entry >= CHEAT_ENTRIES || entry == 11) return 0;
    return GameSettings_GetOptionWord(kCheats[entry].flagAt);
}

void Cheats_SetUnlocked(int32_t entry, int32_t value)
{
    if (entry < 0 || entry >= CHEAT_ENTRIES) return;
    GameSettings_SetOptionWord(kCheats[entry].flagAt, value);
    // Locking the alternative ball also switches it off, so it can't remain in use while locked.
    // Unlocking it does not switch it on.
    if (entry == CHEAT_ALT_BALL && value == 0) Cheats_SetToggle(0);
}

int32_t Cheats_GetToggle() { return GameSettings_GetOptionWord(OPTION_ALT_BALL_SWITCH); }
void Cheats_SetToggle(int32_t value) { GameSettings_SetOptionWord(OPTION_ALT_BALL_SWITCH, value); }

TEXT_HANDLE* Cheats_GetName(TEXT_HANDLE* out, int32_t entry)
{
    *out = TEXT_HANDLE();
    // Each entry takes two text ids and the odd one is used, so entry 3 is the base plus 7. A bad
    // entry leaves the empty handle set above.
    if (entry >= 0 && entry < CHEAT_ENTRIES) TextHandle_SetStaticId(out, CHEAT_TEXT_NAME0 + 2u * static_cast<uint32_t>(entry) + 1u);
    return out;
}

TEXT_HANDLE* Cheats_GetDescription(TEXT_HANDLE* out, int32_t entry)
{
    *out = TEXT_HANDLE();
    if (entry >= 0 && entry < CHEAT_ENTRIES) {
        TextHandle_SetStaticId(out, CHEAT_TEXT_DESCRIPTION0 + 2u * static_cast<uint32_t>(entry) + 1u);
    }
    return out;
}

// Init and Load both overwrite the unlock words, as these are ordinary options. Calling this
// before such a step and RestoreUnlocks after it keeps what the player has unlocked.
void GameSettings_BackupUnlocks()
{
    // The stored words themselves: entry 11's reads as off, but a loaded block's word is kept.
    for (int32_t i = 0; i < CHEAT_ENTRIES; ++i) g_settings.unlockBackup[i] = GameSettings_GetOptionWord(kCheats[i].flagAt);
    g_settings.unlockBackup[CHEAT_ENTRIES] = Cheats_GetToggle();
}

// Writes the words directly rather than through Cheats_SetUnlocked. If no backup was ever taken,
// the stored words are zero and this locks everything.
void GameSettings_RestoreUnlocks()
{
    for (int32_t i = 0; i < CHEAT_ENTRIES; ++i) GameSettings_SetOptionWord(kCheats[i].flagAt, g_settings.unlockBackup[i]);
    Cheats_SetToggle(g_settings.unlockBackup[CHEAT_ENTRIES]);
}

// ---- Rule presets ----

namespace {

void SetStrengths(GAME_SETTINGS& r, float value)
{
    r.charging = r.blocking = r.shootingMoveFoul = r.reachingFoul = r.shootingFoul = r.looseBall = value;
}

// Changes of the shot clock in the presets go through here, so that the registered refresh runs
// after the new value is stored.
void SetShotClock(GAME_SETTINGS& r, int32_t on)
{
    r.shotClock = on;
    GameSettings_RefreshShotClock();
}

// The violations a rules-off game, a training game and a drill challenge all switch off.
void ViolationsOff(GAME_SETTINGS& r)
{
    r.inboundViolation = r.tenSecsHalfCourt = r.fiveSecsBackToBasket = r.ruleSwitch432 = 0;
    r.backcourtViolation = r.threeSecsInKey = r.defensiveThreeSeconds = 0;
}

// Shared by both practice presets. The half-court one also fixes five players per side and the
// starting possession; the full-court one leaves those two as they were, including values set by
// an earlier half-court preset.
void PracticePreset(int32_t halfCourt)
{
    GAME_SETTINGS& r = g_settings.record;
    if (halfCourt != 0) r.halfCourt = 1;
    else r.halfCourt = 0;
    SetShotClock(r, 0);
    r.backcourtViolation = r.tenSecsHalfCourt = r.threeSecsInKey = r.defensiveThreeSeconds = 0;
    r.fiveSecsBackToBasket = r.foulOut = r.intentionalFoul = r.practiceSwitch = 0;
    r.outOfBounds = r.goaltending = 1;
    if (halfCourt != 0) {
        r.playersPerSide = 5;
        r.halfCourtStartingPossession = 2;
    }
    GameSettings_ClearPlayerLocks();
}

}  // namespace

void GameSettings_SetShotClockRefresh(void (*refresh)()) { g_settings.refreshShotClock = refresh; }

void GameSettings_RefreshShotClock()
{
    if (g_settings.refreshShotClock != nullptr) g_settings.refreshShotClock();
}

void GameSettings_PracticeHalfCourtPreset() { PracticePreset(1); }
void GameSettings_PracticeFullCourtPreset() { PracticePreset(0); }

// Works in layers: a base taken from the rules word, then the game type, then an active drill
// challenge, then the kind of practice. Later layers overwrite earlier ones, so their order is
// part of the result. With rules on and type 8, foulOut goes from 6 to 0 and the strengths from
// 0.5 to 0, except shootingMoveFoul, which ends at 1.
void GameSettings_ApplyRulePreset()
{
    GAME_SETTINGS& r = g_settings.record;
    const int32_t on = r.rules != 0 ? 1 : 0;
    const int32_t type = r.gameType;
    SetShotClock(r, on);
    r.backcourtViolation = r.tenSecsHalfCourt = r.threeSecsInKey = r.fiveSecsBackToBasket = on;
    r.goaltending = r.intentionalFoul = r.inboundViolation = r.defensiveThreeSeconds = on;
    r.foulOut = on != 0 ? 6 : 0;
    SetStrengths(r, on != 0 ? 0.5f : 0.0f);
    r.fatigue = r.injuries = on;

    // From here to rulePreset[2] the values do not depend on the rules word. Speed, movement and
    // difficulty chosen by the player are replaced on each call, so own choices have to be applied
    // afterwards.
    r.gameSpeed = r.movementSlider = 0.5f;
    r.difficulty = 1;
    r.gameClockRunning = r.outOfBounds = 1;
    r.ruleSwitch432 = 0;
    r.rulePreset[0] = r.rulePreset[1] = 1;
    r.rulePreset[2] = 0;

    if (type == 7 || type == 8) {
        r.foulOut = 0;
        r.fatigue = r.injuries = 0;
        r.coaching = 0;
    }
    // Needs doing only with rules on, since the base has already cleared these words otherwise.
    // Backcourt violation, goaltending and out of bounds are left on.
    if (on != 0 && type == 7) {
        // Street rules: the clock and the fouls go, the court's own rules stay.
        SetShotClock(r, 0);
        SetStrengths(r, 0.0f);
        r.tenSecsHalfCourt = r.threeSecsInKey = r.fiveSecsBackToBasket = 0;
        r.inboundViolation = r.defensiveThreeSeconds = r.intentionalFoul = r.ruleSwitch432 = 0;
    }
    if (type == 8) {
        // Forced on even when the rules word is 0, unlike in the other game types.
        SetShotClock(r, 1);
        r.outOfBounds = GameQuery_GetGrowthTrainingRow() != 1 ? 1 : 0;
        SetStrengths(r, 0.0f);
        // Has to follow SetStrengths, which sets this field to 0 along with the other five.
        r.shootingMoveFoul = 1.0f;
        ViolationsOff(r);
        r.foulOut = r.intentionalFoul = r.goaltending = 0;
        r.gameClockRunning = 1;
    }
    // Placed after the game type so that it wins: in a type 8 game the shot clock and game clock
    // switched on above are switched off again here.
    if (GameQuery_IsDrillChallengeActive() != 0) {
        SetShotClock(r, 0);
        r.outOfBounds = 0;
        SetStrengths(r, 0.0f);
        r.shootingMoveFoul = 1.0f;
        ViolationsOff(r);
        r.foulOut = r.intentionalFoul = r.goaltending = 0;
        r.gameClockRunning = r.coachingSwitch = 0;
    }
    if (r.gameType == 4) {
        switch (r.practiceKind) {
            // This kind keeps the rule words worked out above, while kinds 1 and 2 replace many of
            // them through the practice presets.
            case 0:
                r.halfCourt = 0;
                r.practiceSwitch = 1;
                GameSettings_ClearPlayerLocks();
                break;
            case 2: GameSettings_PracticeHalfCourtPreset(); break;
            case 1: GameSettings_PracticeFullCourtPreset(); break;
            case 4:
                r.coachOptions[2] = r.coachOptions[3] = 1;
                r.practiceSwitch = 0;
                // Leaving early skips just the last test, which asks for game type 7 and can't
                // hold in this branch.
                return;
            default: break;
        }
    }
    if (r.gameType == 7 && r.subType == 3) r.coachingSwitch = 0;
}

// ---- Uniforms ----

namespace {

uint32_t TeamNumber(const TEAM_RECORD* team) { return static_cast<uint32_t>(TeamRec_GetNumberValue(team)); }

// The home side picks from its team's first list, the away side from its team's second.
struct UNIFORM_SIDE {
    int32_t list;
    TEAM_RECORD* team;
    int32_t* index;
};

// Gathers what differs between the sides, so the functions below need no separate versions. The
// index is a pointer into the record, which means a step changes the selection directly. Home uses
// list 1 and away list 0.
UNIFORM_SIDE Side(int32_t away)
{
    GAME_SETTINGS& r = g_settings.record;
    return away == 0 ? UNIFORM_SIDE{1, r.homeTeam, &r.homeUniform} : UNIFORM_SIDE{0, r.awayTeam, &r.awayUniform};
}

int32_t StepUniform(int32_t away, int32_t by)
{
    const UNIFORM_SIDE s = Side(away);
    if (s.team == nullptr) return 1;
    const uint32_t number = TeamNumber(s.team);
    const int32_t count = Roster_CountUniforms(s.list, number);
    if (count <= 0) return 1;
    int32_t at = *s.index;
    // A list without an available uniform keeps its index rather than stepping for ever.
    for (int32_t tries = 0; tries < count; ++tries) {
        // Adding the count before the second remainder keeps a backward step in range: with 4
        // uniforms, 0 - 1 gives -1, then 3. The last of the tries lands on the starting uniform
        // again, so a sole available one stays selected.
        at = ((at + by) % count + count) % count;
        if (GameSettings_IsUniformAvailable(Roster_GetNthUniform(s.list, number, at)) != 0) {
            *s.index = at;
            return 1;
        }
    }
    return 1;
}

int32_t CountAvailable(int32_t list, const TEAM_RECORD* team)
{
    if (team == nullptr) return 0;
    const uint32_t number = TeamNumber(team);
    const int32_t count = Roster_CountUniforms(list, number);
    int32_t n = 0;
    // Adds up the results, which relies on IsUniformAvailable returning exactly 0 or 1.
    for (int32_t i = 0; i < count; ++i) n += GameSettings_IsUniformAvailable(Roster_GetNthUniform(list, number, i));
    return n;
}

void ResetUniform(int32_t away)
{
    const UNIFORM_SIDE s = Side(away);
    const int32_t count = s.team != nullptr ? Roster_CountUniforms(s.list, TeamNumber(s.team)) : 0;
    *s.index = count > 0 ? count - 1 : 0;
    // The index was put on the last uniform so that this step starts looking from the first. With
    // 5 uniforms it goes from 4 to 0, and on to 1 if 0 is locked. If none is available, the index
    // stays on the last.
    StepUniform(away, 1);
}

}  // namespace

// Lock kinds 1 to 5 correspond to cheat entries 4 to 8, and kind 0 is open to everyone. Kind 2
// stays unavailable for team number 28 even when unlocked. An unknown kind counts as locked.
int32_t GameSettings_IsUniformAvailable(const UNIFORM_RECORD* uniform)
{
    if (uniform == nullptr) return 0;
    switch (uniform->locked) {
        case 0: return 1;
        case 1: return Cheats_IsUnlocked(4) != 0 ? 1 : 0;
        case 2: return Cheats_IsUnlocked(5) != 0 && uniform->teamNumber != 28 ? 1 : 0;
        case 3: return Cheats_IsUnlocked(6) != 0 ? 1 : 0;
        case 4: return Cheats_IsUnlocked(7) != 0 ? 1 : 0;
        case 5: return Cheats_IsUnlocked(8) != 0 ? 1 : 0;
        default: return 0;
    }
}

int32_t GameSettings_NextHomeUniform() { return StepUniform(0, 1); }
int32_t GameSettings_PrevHomeUniform() { return StepUniform(0, -1); }
int32_t GameSettings_NextAwayUniform() { return StepUniform(1, 1); }
int32_t GameSettings_PrevAwayUniform() { return StepUniform(1, -1); }
void GameSettings_ResetHomeUniform() { ResetUniform(0); }
void GameSettings_ResetAwayUniform() { ResetUniform(1); }
int32_t GameSettings_CountAvailableHomeUniforms(const TEAM_RECORD* team) { return CountAvailable(1, team); }
int32_t GameSettings_CountAvailableAwayUniforms(const TEAM_RECORD* team) { return CountAvailable(0, team); }

// ---- Team and arena lists by kind ----

int32_t TeamList_MatchesKind(const TEAM_RECORD* team, uint32_t mask)
{
    if (team == nullptr) return 0;
    uint32_t bit = 0;
    // The cheat entry that must be unlocked for this kind, or -1 if none is needed. A team of kind
    // 10, for instance, matches if the mask has 0x10000 and entry 2 is unlocked.
    int32_t unlock = -1;
    switch (team->kind) {
        case 0: bit = 0x1; break;
        case 1: bit = 0x2; break;
        case 2: bit = 0x10; break;
        case 3:
        case 4:
            // A created team only while it is in use.
            if (team->assignmentMark == 0) return 0;
            bit = 0x4;
            break;
        case 5: bit = 0x40; break;
        case 6: bit = 0x80; break;
        case 7: bit = 0x100; break;
        case 8: bit = 0x200; break;
        case 9: bit = 0x8000; unlock = 0; break;
        case 10: bit = 0x10000; unlock = 2; break;
        case 11: bit = 0x1000; break;
        case 12: bit = 0x20000; unlock = 1; break;
        case 14: bit = 0x80000; unlock = 12; break;
        case 15: bit = 0x2000; break;
        case 16: bit = 0x4000; break;
        case 17: bit = 0x100000; unlock = 13; break;
        case 18: bit = 0x200000; unlock = 3; break;
        case 19: bit = 0x400000; break;
        default: return 0;
    }
    // The bits do not follow the order of the kinds, so a mask has to be built from the values
    // above and not by shifting 1 by the kind.
    if ((mask & bit) == 0) return 0;
    return unlock < 0 || Cheats_IsUnlocked(unlock) != 0 ? 1 : 0;
}

TEAM_RECORD* TeamList_First(uint32_t mask)
{
    const int32_t count = Roster_GetTeamCount();
    for (int32_t i = 0; i < count; ++i) {
        TEAM_RECORD* team = Roster_GetTeam(i);
        if (TeamList_MatchesKind(team, mask) != 0) return team;
    }
    return nullptr;
}

namespace {

// Walks the roster in either direction to the next team that matches, and hands back the given
// team if none does or the mask is 0.
TEAM_RECORD* StepTeam(TEAM_RECORD* team, uint32_t mask, int32_t by)
{
    if (mask == 0) return team;
    const int32_t count = Roster_GetTeamCount();
    int32_t at = Roster_GetTeamIndex(team);
    // A team that is not in the roster starts just outside it, so the first one looked at is index
    // 0 going forwards or the last index going backwards.
    if (at < 0) at = by > 0 ? -1 : count;
    // At most once round: the walk ends on the team itself.
    for (int32_t k = 1; k <= count; ++k) {
        TEAM_RECORD* t = Roster_GetTeam(((at + by * k) % count + count) % count);
        if (TeamList_MatchesKind(t, mask) != 0) return t;
    }
    return team;
}

}  // namespace

TEAM_RECORD* TeamList_Next(TEAM_RECORD* team, uint32_t mask) { return StepTeam(team, mask, 1); }
TEAM_RECORD* TeamList_Prev(TEAM_RECORD* team, uint32_t mask) { return StepTeam(team, mask, -1); }

int32_t TeamList_Count(uint32_t mask)
{
    const int32_t count = Roster_GetTeamCount();
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i) n += TeamList_MatchesKind(Roster_GetTeam(i), mask);
    return n;
}

TEAM_RECORD* TeamList_GetNth(uint32_t mask, int32_t n)
{
    // Past the last match there is none: callers walk n up until they get null, so handing the
    // first team back there would keep them walking for ever.
    if (n < 0) return nullptr;
    const int32_t count = Roster_GetTeamCount();
    for (int32_t i = 0; i < count; ++i) {
        TEAM_RECORD* team = Roster_GetTeam(i);
        // The count goes down only for teams that match, because the second half of the condition
        // is skipped for the others. With n = 2 the third match is returned.
        if (TeamList_MatchesKind(team, mask) != 0 && n-- == 0) return team;
    }
    return nullptr;
}

// The reverse of TeamList_GetNth for the same mask. Gives -1 both for a team that does not match
// and for one that is not in the roster.
int32_t TeamList_IndexOf(uint32_t mask, const TEAM_RECORD* team)
{
    if (TeamList_MatchesKind(team, mask) == 0) return -1;
    const int32_t count = Roster_GetTeamCount();
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i) {
        const TEAM_RECORD* t = Roster_GetTeam(i);
        if (t == team) return n;
        n += TeamList_MatchesKind(t, mask);
    }
    return -1;
}

uint32_t GameSettings_GetUnlockedKindMask()
{
    // By the bits in TeamList_MatchesKind, this covers team kinds 0, 2 to 6 and 19, which need no
    // unlock. The pairs below must agree with the entry and bit that function uses for the same
    // kind, or an unlocked team would stay hidden.
    uint32_t mask = 0x400CD5u;
    const struct {
        int32_t entry;
        uint32_t bit;
    } unlocks[] = {{0, 0x8000}, {1, 0x20000}, {2, 0x10000}, {12, 0x80000}, {13, 0x100000}, {3, 0x200000}};
    for (const auto& u : unlocks) {
        if (Cheats_IsUnlocked(u.entry) != 0) mask |= u.bit;
    }
    return mask;
}

// Arena masks have their own bits and can't be swapped with team masks: 0x1000 is arena kind 10
// but team kind 11. Arena kinds 3 and 16 share 0x8, so a mask can't separate them.
int32_t ArenaList_MatchesKind(const ARENA_RECORD* arena, uint32_t mask)
{
    // Bits by kind 0-17; 0 marks a kind that never matches.
    static const uint32_t kBits[] = {0x1,   0x2,    0x4,    0x8,    0x10,  0x20,  0x40, 0x80,   0x100,
                                     0x800, 0x1000, 0x2000, 0x4000, 0x200, 0x400, 0,    0x8, 0x8000};
    if (arena == nullptr || arena->kind >= sizeof(kBits) / sizeof(kBits[0])) return 0;
    return (mask & kBits[arena->kind]) != 0 ? 1 : 0;
}

int32_t ArenaList_Count(uint32_t mask)
{
    ARENA_RECORD* first = Roster_GetRecord60(0);
    int32_t n = 0;
    ARENA_RECORD* a = first;
    // Ends on null, on coming back to the first record, or after as many steps as there are
    // records, so the count is finite whether the list is closed into a ring or not.
    for (int32_t guard = Roster_GetRecord60Count(); a != nullptr && guard > 0; --guard) {
        n += ArenaList_MatchesKind(a, mask);
        a = Roster_NextRecord60(a);
        if (a == first) break;
    }
    return n;
}

ARENA_RECORD* ArenaList_GetNth(uint32_t mask, int32_t n)
{
    const int32_t count = ArenaList_Count(mask);
    if (count == 0) return nullptr;
    // Past the end the walk goes round again; a negative n counts back from the end.
    int32_t left = ((n % count) + count) % count;
    // Needs no guard of its own, because the remainder is smaller than the number of matches. With
    // 3 matches, n = 5 and n = -1 both become 2 and give the third, unlike TeamList_GetNth, which
    // returns null past the end.
    for (ARENA_RECORD* a = Roster_GetRecord60(0); a != nullptr; a = Roster_NextRecord60(a)) {
        if (ArenaList_MatchesKind(a, mask) && left-- == 0) return a;
    }
    return nullptr;
}

int32_t GameSettings_IsStreetCourtOne() { return g_settings.record.streetCourt == 1 ? 1 : 0; }

TEXT_HANDLE* GameSettings_GetDifficultyText(TEXT_HANDLE* out, int32_t level)
{
    const int32_t n = level < 0 ? 0 : (level > 4 ? 4 : level);
    *out = TEXT_HANDLE();
    // As with the cheat names, each level takes two ids and the odd one is used: level 2 is the
    // base plus 5.
    TextHandle_SetStaticId(out, GAMESETTINGS_TEXT_DIFFICULTY0 + 2u * static_cast<uint32_t>(n) + 1u);
    return out;
}

TEXT_HANDLE* GameSettings_FormatControllerNumber(TEXT_HANDLE* out, int32_t slot)
{
    TEXT_HANDLE format;
    TextHandle_SetStaticId(&format, GAMESETTINGS_TEXT_CONTROLLER_NUMBER);
    // Slots count from 0, but the text shown to the player counts from 1.
    const int32_t number = slot + 1;
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&number)}};
    *out = TEXT_HANDLE();
    TextHandle_MakeFormatted(out, &format, args);
    return out;
}

// Both ends of the range are included, so the id table must reach at least to last. A null table
// or a range with last below first gives 0.
float GameSettings_MaxTextWidth(int32_t first, int32_t last, uint32_t fontId, const uint32_t* texts)
{
    float widest = 0.0f;
    if (texts == nullptr) return widest;
    for (int32_t i = first; i <= last; ++i) {
        TEXT_HANDLE text;
        TextHandle_SetStaticId(&text, texts[i]);
        const float w = Text_MeasureHandleWidth(text, fontId);
        if (w > widest) widest = w;
    }
    return widest;
}

// ---- Option words ----

namespace {
// A read-only view for the getters below, so that one of them can't change the record by accident.
const GAME_SETTINGS& R() { return g_settings.record; }
}  // namespace

int32_t GameSettings_GetQuarterLength()
{
    // A length of 0 from a save would give periods of no time and a game that never ends.
    return R().quarterLength > 0 ? R().quarterLength : 1;
}
int32_t GameSettings_GetPeriodLength() { return R().simQuarterLength > 0 ? R().simQuarterLength : 1; }
// Stores the value unchecked; it is GetQuarterLength that raises 0 or a negative length to 1.
void GameSettings_SetQuarterLength(int32_t minutes) { g_settings.record.quarterLength = minutes; }
int32_t GameSettings_IsIntro() { return R().intro; }
int32_t GameSettings_IsGameClockRunning() { return R().gameClockRunning; }
int32_t GameSettings_IsOutOfBounds() { return R().outOfBounds; }
int32_t GameSettings_IsGoaltending() { return R().goaltending; }
int32_t GameSettings_IsTenSecsHalfCourt() { return R().tenSecsHalfCourt; }
int32_t GameSettings_IsFiveSecsBackToBasket() { return R().fiveSecsBackToBasket; }
int32_t GameSettings_IsBackcourtViolation() { return R().backcourtViolation; }
int32_t GameSettings_IsThreeSecsInKey() { return R().threeSecsInKey; }
int32_t GameSettings_IsDoubleDribble() { return R().inboundViolation; }
int32_t GameSettings_IsInboundViolation() { return R().inboundViolation; }
float GameSettings_GetShootingFoul() { return R().shootingFoul; }
int32_t GameSettings_IsAutoSwitch() { return R().autoSwitch; }
int32_t GameSettings_IsMinutesTarget() { return R().franchiseRatingOption; }
int32_t GameSettings_IsHalfCourt() { return R().halfCourt; }
int32_t GameSettings_IsWinnersOut() { return R().winnersOut; }
int32_t GameSettings_GetHalfCourtStartingPossession() { return R().halfCourtStartingPossession; }
int32_t GameSettings_GetStreetGamePoint() { return R().streetGamePoint; }
int32_t GameSettings_GetStreetWinBy() { return R().streetWinBy; }
int32_t GameSettings_IsKnockout() { return R().knockout; }
// Reads the same word as GameSettings_IsKnockout, so the two answers can't differ.
int32_t GameSettings_IsRotatingShooter() { return R().knockout; }
int32_t GameSettings_IsStreetBust() { return R().streetBust; }
int32_t GameSettings_GetContestantCount() { return R().contestantCount; }
// Kept between 0 and 5, so 7 is stored as 5 and -1 as 0.
void GameSettings_SetContestantCount(int32_t count) { g_settings.record.contestantCount = count < 0 ? 0 : (count > 5 ? 5 : count); }
int32_t GameSettings_GetParticipantCount() { return R().oneOnOneCount; }
int32_t GameSettings_IsHolderNoticeOn() { return R().specialEventPresentation; }
int32_t GameSettings_IsReboundTargetOn() { return R().reboundTarget != 0 ? 1 : 0; }
void GameSettings_SetReboundTarget(int32_t on) { g_settings.record.reboundTarget = on != 0 ? 1 : 0; }
int32_t GameSettings_GetSituationStartScore(int32_t side)
{
    return side == 0 || side == 1 ? R().situationScores[side] : 0;
}
// Hands out the stored words themselves, in the order height, weight, date order, clock. After
// changing them through this pointer, call GameSettings_ApplyDisplayFormats, as Load does, to
// refresh the language formats.
int32_t* GameSettings_GetRegionalWords() { return g_settings.record.regional; }
int32_t GameSettings_GetHeightUnit() { return R().regional[0]; }
int32_t GameSettings_GetWeightUnit() { return R().regional[1]; }
int32_t GameSettings_GetDateOrder() { return R().regional[2]; }
int32_t GameSettings_GetClock() { return R().regional[3]; }
int32_t GameSettings_GetInjuries() { return R().injuries; }
int32_t GameSettings_GetFatigue() { return R().fatigue; }
// Answers from the rules word, so switching the rules off switches this off too.
int32_t GameSettings_GetDynamicRatings() { return R().rules; }
int32_t GameSettings_GetFoulOut() { return R().foulOut; }
int32_t GameSettings_GetSpecialPlayFlag() { return R().gameType == 7 ? 1 : 0; }
int32_t GameSettings_GetFreeThrowAssist() { return R().freeThrowAssist; }
float GameSettings_GetFreethrowDifficulty() { return R().freethrowDifficulty; }
float GameSettings_GetChargeSlider() { return R().charging; }
float GameSettings_GetBlockingSlider() { return R().blocking; }
int32_t Rules_IsIntentionalFoulOn() { return R().intentionalFoul; }
namespace {
// Separate from the record, so Init, Clear and Load leave it alone. It starts out zeroed, and
// callers work on it directly through the pointer.
GAME_SETTINGS_WORDS g_words;
}  // namespace

GAME_SETTINGS_WORDS* GameSettings_GetWords() { return &g_words; }

namespace {
// Starts at 0 and changes only through its setter; none of the resets above touches it.
int32_t g_ready = 0;
}  // namespace

void GameSettings_SetReadyFlag(int32_t ready) { g_ready = ready != 0 ? 1 : 0; }
int32_t GameSettings_IsReady() { return g_ready; }

void GameSettings_ApplyDisplayFormats() { LangFormat_Refresh(); }
