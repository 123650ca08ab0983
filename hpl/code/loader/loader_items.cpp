/*
 * Builds the fixed list of a game's load items and gives each item its archive name, context key,
 * need and load steps. The choices are made afresh from the game settings, the roster and the
 * current drill or online state whenever they are asked for. A context item's Load stores its key
 * and queues a request with the loading manager, whose completion callback later writes the item's
 * state. For preloading, the candidate names are noted first, then buffers are allocated, and the
 * file wanted at that moment is picked on each status poll. The list itself is laid out by one
 * routine, run once to measure the storage and once to construct in it.
 */
#include "hpl/code/loader/loader_items.h"

#include "basketball/code/lettering.h"
#include "basketball/code/createqueue.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"

#include <algorithm>
#include <new>

#include "common/code/roster/rosterdata.h"
#include "common/code/roster/shoecatalog.h"
#include "common/code/roster/rosterreloc.h"
#include "common/code/roster/teamrec.h"
#include "common/code/shell/loading.h"
#include "common/code/shell/vipavatar.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/online/onlinegame.h"
#include "core/format.h"
#include "core/numfmt.h"
#include "core/wstr.h"
#include "file/file.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/playertextures.h"
#include "basketball/code/playerloader.h"
#include "basketball/code/playerloader_loader.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/drillchal.h"
#include "hpl/code/gamemodes/playoffs.h"

namespace {

constexpr const char16_t* kSourcePath = u"hpl/code/loader/loader_items.cpp";

LOADING_THREAD* Manager() { return Loading_GetManager(); }

GAME_SETTINGS* Settings() { return GameSettings_GetRecord(); }

// Tells only the game type. Most callers want GameLoaderItems_IsStreetOffline, which also rules
// out an online game; the overlay items combine this test with conditions of their own.
int32_t IsStreet()
{
    const int32_t type = Settings()->gameType;
    return type == 7 || type == 8 ? 1 : 0;
}

int32_t IsType7Sub(int32_t sub) { return Settings()->gameType == 7 && Settings()->subType == sub ? 1 : 0; }

// An empty name answers 0 before the file system is asked, so a name that could not be formed
// counts as a missing file.
int32_t FileExists(const char16_t* name)
{
    FILE_INFO info = {};
    return name[0] != 0 && File_GetFileInfo(&info, name) ? 1 : 0;
}

// Formats into a 32-character name; a result that does not fit leaves the name empty, so
// nothing truncated is ever asked for.
void FormatName(char16_t* out, const char16_t* format, FORMAT_ARGS* args)
{
    char16_t text[256];
    const int32_t length = Fmt_Print(text, 256, format, args);
    // The length excludes the terminator, so a result exactly as long as the buffer is refused
    // too: the closing zero would have no place. Callers have to test for an empty first
    // character.
    if (length <= 0 || length >= LOADER_ITEM_NAME_LENGTH) {
        out[0] = 0;
        return;
    }
    Str_Copy(out, text);
}

void NumberedName(char16_t* out, const char16_t* format, int32_t number)
{
    FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&number)}};
    FormatName(out, format, args);
}

// Both tables are indexed by the uniform's cut and must keep the same order. Index 1 is also the
// fixed choice of offline street games, whatever uniform is worn.
const char16_t* const kCutSuffixCloth[5] = {u"cloth_u.iff", u"cloth_v.iff", u"cloth_vtri.iff", u"cloth_tri.iff",
                                             u"cloth_wishbone.iff"};
const char16_t* const kCutSuffixAo[5] = {u"ao_u.iff", u"ao_v.iff", u"ao_vtri.iff", u"ao_tri.iff",
                                          u"ao_wishbone.iff"};

// The uniform's cut: 0 to 4; anything else (a damaged roster) reads as the first cut.
int32_t CutOf(const UNIFORM_RECORD* uniform)
{
    if (uniform == nullptr) return 0;
    const int32_t cut = uniform->spare4[0];
    return cut >= 0 && cut < 5 ? cut : 0;
}

// Notes one name for each uniform of this side, so the same cut file is usually noted many times.
// Uniforms whose away value differs from the side are skipped, because this item can never wear
// them.
void NoteUniformFiles(PRELOAD_FILE* file, int32_t side, const char16_t* const* names)
{
    for (int32_t i = 0; i < Roster_GetUniformCount(); ++i) {
        const UNIFORM_RECORD* uniform = Roster_GetUniform(i);
        if (uniform == nullptr || uniform->away != side) continue;
        PreloadFile_NoteSize(file, names[CutOf(uniform)]);
    }
    // Offline street games take index 1 without looking at the uniform, so that file is noted even
    // if no uniform of this side has that cut.
    PreloadFile_NoteSize(file, names[1]);
}

// The file is named after the uniform's first string: a stem of "abc" gives "abc.iff". A missing
// uniform or string, or a stem too long for the buffer, leaves the name empty, and a context
// item's Load then reports failure.
void TeamFileName(char16_t* out, const UNIFORM_RECORD* uniform)
{
    out[0] = 0;
    if (uniform == nullptr || uniform->strings[0] == nullptr) return;
    const char16_t* stem = uniform->strings[0];
    FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&stem)}};
    FormatName(out, u"%s.iff", args);
}

// Answers 1 with a real name, for example word8 = 7 gives "coach007.iff", or 0 with the
// placeholder "+" when there is no staff record. The placeholder is not empty, so the empty-name
// test in Load would not catch it; callers have to check for the missing record themselves.
int32_t CoachFileName(char16_t* out, const STAFF_RECORD* staff)
{
    if (staff == nullptr) {
        Str_Copy(out, u"+");
        return 0;
    }
    NumberedName(out, u"coach%03d.iff", staff->word8);
    return 1;
}

// The stem doubles as the context key of the sound item, while GetFileName adds the extension. The
// contest subtypes are tested before the arena, so they win even outdoors; a game without an arena
// falls back to the inside sounds.
const char16_t* SfxName()
{
    if (Settings()->gameType == 7 && (Settings()->subType == 4 || Settings()->subType == 5)) return u"sfx_dunkcontest";
    const ARENA_RECORD* arena = Settings()->arena;
    return arena != nullptr && Arena_IsOutdoorKind(arena) ? u"sfx_outside" : u"sfx_inside";
}

// The letter replaces the question mark in a local copy of the format: letter d with arena id 7
// gives "dadboard007.iff". Without an arena the name stays empty.
void AdboardName(char16_t* out, char16_t letter, const ARENA_RECORD* arena)
{
    out[0] = 0;
    if (arena == nullptr) return;
    const int32_t id = arena->arenaId;
    FORMAT_ARGLIST<2> args = {{0, 2}, {Fmt_Arg(&id), Fmt_Arg(&id)}};
    char16_t format[] = u"?adboard%03d.iff";
    format[0] = letter;
    FormatName(out, format, args);
}

int32_t CrowdCueDone(int32_t success, void* data);
int32_t DrillDone(int32_t success, void* data);

}  // namespace

void GameLoaderItems_TeamFileName(char16_t* out, const UNIFORM_RECORD* uniform) { TeamFileName(out, uniform); }

// The street test comes before the uniform is read, so an offline street game gets the same cloth
// file for both sides and for a null uniform.
const char16_t* GameLoaderItems_ClothFileName(const UNIFORM_RECORD* uniform)
{
    if (GameLoaderItems_IsStreetOffline()) return kCutSuffixCloth[1];
    return kCutSuffixCloth[CutOf(uniform)];
}

int32_t GameLoaderItems_IsStreetOffline() { return IsStreet() && !OnlineGame_IsActive() ? 1 : 0; }
// True for subtype 4 only. Subtype 5 shares the contest's sounds, animations and extra data, but
// still needs the ordinary ao and team items.
int32_t GameLoaderItems_IsDunkContest() { return IsType7Sub(4); }

// Completion callback shared by the context items. The pointer arrives as void and is cast
// straight to the base class, so that base has to stay at the start of every item class that
// passes itself here; another base placed before it would make this write to the wrong address.
int32_t LoaderItem_OnLoaded(int32_t success, void* item)
{
    static_cast<LOADER_ITEM_ZQRESOURCECONTEXT*>(item)->loadState = success ? LOADER_ITEM_LOADED : LOADER_ITEM_FAILED;
    return 0;
}

// ---- Preload-file items ----

void LOADER_ITEM_PRELOAD_FILE::BeginPreload()
{
    NotePreloadFiles();
    PreloadFile_Allocate(&preload);
}

int32_t LOADER_ITEM_PRELOAD_FILE::EndPreload() { return PreloadFile_Release(&preload); }

// Polling also drives the work: each call names the file wanted now and asks for the read to
// start. Because the name is worked out again each time, a change of team or arena between two
// polls reaches the preload file.
int32_t LOADER_ITEM_PRELOAD_FILE::GetPreloadStatus()
{
    PreloadFile_SetWanted(&preload, GetFileName());
    PreloadFile_StartRead(&preload);
    return PreloadFile_GetStatus(&preload);
}

void LOADER_ITEM_PRELOAD_FILE::Attach() { MemoryFileDevice_Attach(MemoryFileDevice_Get(), &preload); }
void LOADER_ITEM_PRELOAD_FILE::Detach() { MemoryFileDevice_Detach(MemoryFileDevice_Get(), &preload); }

// ---- Context items ----

void LOADER_ITEM_ZQRESOURCECONTEXT::Load()
{
    loadState = LOADER_ITEM_LOADING;
    NAME_HASH key = 0;
    GetContextHash(&key);
    // The key is kept because GetContextHash may answer differently later: the sound item's key
    // follows the arena and game type. Unload must release what was loaded, not what the settings
    // would choose by then.
    loadedKey = key;
    const char16_t* file = GetFileName();
    if (file == nullptr || file[0] == 0) {
        loadState = LOADER_ITEM_FAILED;  // no name that fits: nothing to ask for
        return;
    }
    Queue(key, file);
}

// A zero key means that nothing was requested, as with an item never loaded or a side without a
// coach, and there is nothing to release.
void LOADER_ITEM_ZQRESOURCECONTEXT::Unload()
{
    if (loadedKey != 0) Loading_UnloadByName(Manager(), nullptr, loadedKey, nullptr);
}

// The request holds pointers to this item and its context, so the item must stay at its address
// until the callback has run. The list keeps this by constructing items in place and never moving
// them.
void LOADER_ITEM_ZQSTATICCONTEXT_DYNAMIC::Queue(NAME_HASH key, const char16_t* file)
{
    Loading_LoadStaticContext(Manager(), &context, key, file, nullptr, nullptr, nullptr, LoaderItem_OnLoaded, this,
                              kSourcePath, __LINE__);
}

void LOADER_ITEM_ZQSTATICCONTEXT_DYNAMIC::Describe(LOADER::DESCRIPTION_CALLBACK* callback)
{
    callback->Describe(u"UNKNOWN", GetFileName());
}

void LOADER_ITEM_ZQSTATICCONTEXT::NotePreloadFiles() { PreloadFile_NoteSize(&preload, fileName); }

void LOADER_ITEM_ZQCONTEXTSET_DYNAMIC::Queue(NAME_HASH key, const char16_t* file)
{
    Loading_LoadContextSet(Manager(), &context, key, file, nullptr, nullptr, nullptr, LoaderItem_OnLoaded, this,
                           kSourcePath, __LINE__);
}

void LOADER_ITEM_ZQCONTEXTSET_DYNAMIC::Describe(LOADER::DESCRIPTION_CALLBACK* callback)
{
    callback->Describe(u"UNKNOWN", GetFileName());
}

void LOADER_ITEM_ZQCONTEXTSET::NotePreloadFiles() { PreloadFile_NoteSize(&preload, fileName); }

void LOADER_ITEM_ZQASYNCCONTEXT::Queue(NAME_HASH key, const char16_t* file)
{
    Loading_LoadAsyncContext(Manager(), &context, key, file, loadMode, nullptr, nullptr, nullptr, nullptr,
                             LoaderItem_OnLoaded, this, kSourcePath, __LINE__);
}

void LOADER_ITEM_ZQASYNCCONTEXT::NotePreloadFiles() { PreloadFile_NoteSize(&preload, fileName); }

void LOADER_ITEM_ZQASYNCCONTEXT::Describe(LOADER::DESCRIPTION_CALLBACK* callback)
{
    callback->Describe(u"UNKNOWN", fileName);
}

// ---- Cloth, ao and team (per side) ----

void GAMELOADER_ITEM_CLOTH::GetContextHash(NAME_HASH* out) { *out = Hash_Narrow(side ? "CLOTHAWAY" : "CLOTHHOME"); }

const char16_t* GAMELOADER_ITEM_CLOTH::GetFileName()
{
    return GameLoaderItems_ClothFileName(GameLoader_GetUniform(GameLoader_GetItemTable(), side));
}

void GAMELOADER_ITEM_CLOTH::NotePreloadFiles() { NoteUniformFiles(&preload, side, kCutSuffixCloth); }

// In the dunk contest the per-side ao items stand down and the GAMELOADER_ITEM_DUNKAO items,
// needed under exactly the same condition, load all five cuts instead. The two tests have to stay
// opposites, or ao files would be loaded twice or not at all.
int32_t GAMELOADER_ITEM_AO::IsNeeded() { return GameLoaderItems_IsDunkContest() ? 0 : 1; }
void GAMELOADER_ITEM_AO::GetContextHash(NAME_HASH* out) { *out = Hash_Narrow(side ? "AOAWAY" : "AOHOME"); }

const char16_t* GAMELOADER_ITEM_AO::GetFileName()
{
    if (GameLoaderItems_IsStreetOffline()) return kCutSuffixAo[1];
    return kCutSuffixAo[CutOf(GameLoader_GetUniform(GameLoader_GetItemTable(), side))];
}

void GAMELOADER_ITEM_AO::NotePreloadFiles() { NoteUniformFiles(&preload, side, kCutSuffixAo); }

int32_t GAMELOADER_ITEM_TEAM::IsNeeded() { return GameLoaderItems_IsDunkContest() ? 0 : 1; }
void GAMELOADER_ITEM_TEAM::GetContextHash(NAME_HASH* out) { *out = Hash_Narrow(side ? "AWAY" : "HOME"); }

// The name is written into the item's own buffer and the pointer refers to that buffer, so the
// next call, or a pass of NotePreloadFiles, overwrites what an earlier caller was given.
const char16_t* GAMELOADER_ITEM_TEAM::GetFileName()
{
    TeamFileName(fileName, GameLoader_GetUniform(GameLoader_GetItemTable(), side));
    return fileName;
}

void GAMELOADER_ITEM_TEAM::NotePreloadFiles()
{
    for (int32_t i = 0; i < Roster_GetUniformCount(); ++i) {
        const UNIFORM_RECORD* uniform = Roster_GetUniform(i);
        if (uniform == nullptr || uniform->away != side) continue;
        // The item's name buffer serves as scratch space here. That does no harm to a later load,
        // because GetFileName always formats the name anew.
        TeamFileName(fileName, uniform);
        if (fileName[0] != 0) PreloadFile_NoteSize(&preload, fileName);
    }
}

// ---- Coaches ----

int32_t GAMELOADER_ITEM_COACH::IsNeeded() { return GameLoaderItems_IsStreetOffline() ? 0 : 1; }

// Four coach items share this class, and side and role together give each one a distinct key: side
// 1 with role 1 is "ACOACHAWAY", side 0 with role 0 is "COACHHOME".
void GAMELOADER_ITEM_COACH::GetContextHash(NAME_HASH* out)
{
    if (side) {
        *out = Hash_Narrow(role ? "ACOACHAWAY" : "COACHAWAY");
    } else {
        *out = Hash_Narrow(role ? "ACOACHHOME" : "COACHHOME");
    }
}

// The staff record is looked up on each call and not stored, so it follows the team the game
// loader currently holds. No team and no such coach both give null.
const STAFF_RECORD* GAMELOADER_ITEM_COACH::Staff()
{
    const TEAM_RECORD* team = GameLoader_GetTeam(GameLoader_GetItemTable(), side);
    return team ? RosterTeam_FindStaff(team, static_cast<uint32_t>(role), 0) : nullptr;
}

const char16_t* GAMELOADER_ITEM_COACH::GetFileName()
{
    CoachFileName(fileName, Staff());
    return fileName;
}

// A side without this coach (a roster with no assistant coaches) has no head to load: the item is
// done at once, as an empty player slot is, instead of asking for the file "+" and failing.
void GAMELOADER_ITEM_COACH::Load()
{
    if (Staff() == nullptr) {
        // A zero key makes the later Unload skip this item; a key left from an earlier game would
        // otherwise be released a second time.
        loadedKey = 0;
        loadState = LOADER_ITEM_LOADED;
        return;
    }
    LOADER_ITEM_ZQSTATICCONTEXT_DYNAMIC::Load();
}

// Each item notes only the staff of its own role, from the whole roster, because any team may be
// chosen after the buffer has been allocated.
void GAMELOADER_ITEM_COACH::NotePreloadFiles()
{
    for (int32_t i = 0; i < Roster_GetRecord68Count(); ++i) {
        const STAFF_RECORD* staff = Roster_GetRecord68(i);
        if (staff == nullptr || staff->role != role) continue;
        if (CoachFileName(fileName, staff)) PreloadFile_NoteSize(&preload, fileName);
    }
}

// ---- Sound effects ----

int32_t GAMELOADER_ITEM_SFX::IsNeeded() { return HighlightCreate_IsActive() ? 0 : 1; }
void GAMELOADER_ITEM_SFX::GetContextHash(NAME_HASH* out) { *out = Hash_Wide(SfxName()); }

const char16_t* GAMELOADER_ITEM_SFX::GetFileName()
{
    const char16_t* name = SfxName();
    // The character after "sfx_" tells the three stems apart: d for dunkcontest, o for outside, i
    // for inside. A new stem in SfxName needs its own branch here, otherwise it would load the
    // inside file under the new key.
    if (name[4] == u'd') return u"sfx_dunkcontest.iff";
    return name[4] == u'o' ? u"sfx_outside.iff" : u"sfx_inside.iff";
}

void GAMELOADER_ITEM_SFX::NotePreloadFiles()
{
    for (const char16_t* f : {u"sfx_dunkcontest.iff", u"sfx_outside.iff", u"sfx_inside.iff"}) {
        PreloadFile_NoteSize(&preload, f);
    }
}

// ---- Ball, crowd, extra game data, overlays ----

GAMELOADER_ITEM_BALL::GAMELOADER_ITEM_BALL() : LOADER_ITEM_ZQSTATICCONTEXT_DYNAMIC_FILENAME(Hash_Narrow("BALL")) {}

const char16_t* GAMELOADER_ITEM_BALL::GetFileName()
{
    // The conditional applies to the whole or-expression: the standard ball is used when the
    // toggle is off or the street subtype is 3. So the retro ball needs the toggle on and any
    // other kind of game.
    return Cheats_GetToggle() == 0 || IsType7Sub(3) ? u"hplball.iff" : u"retroball.iff";
}

void GAMELOADER_ITEM_BALL::NotePreloadFiles()
{
    for (const char16_t* f : {u"retroball.iff", u"allstarball.iff", u"hplball.iff"}) PreloadFile_NoteSize(&preload, f);
}

GAMELOADER_ITEM_CROWD::GAMELOADER_ITEM_CROWD() : LOADER_ITEM_ZQSTATICCONTEXT_DYNAMIC_FILENAME(Hash_Narrow("crowd")) {}
void GAMELOADER_ITEM_CROWD::NotePreloadFiles() { PreloadFile_NoteSize(&preload, u"crowd.iff"); }

GAMELOADER_ITEM_GAMEDATAEXTRA::GAMELOADER_ITEM_GAMEDATAEXTRA()
    : LOADER_ITEM_ZQSTATICCONTEXT_DYNAMIC_FILENAME(Hash_Narrow("GAMEDATAEXTRA"))
{
}

const char16_t* GAMELOADER_ITEM_GAMEDATAEXTRA::GetFileName()
{
    // The subtype matters only in an offline street game with no drill running. An online game of
    // type 7 skips the switch and, unless a drill challenge is active, ends at
    // "gamedataextra.iff"; an online game of type 8 is caught by the next test and gets the street
    // file.
    if (GameLoaderItems_IsStreetOffline() && !Drill_IsActive()) {
        switch (Settings()->subType) {
        case 2:
            return u"oneonegamedata.iff";
        case 3:
            return u"three_pt_shootout.iff";
        case 4:
        case 5:
            // Both contest subtypes share these files; a replay game being present selects the
            // replay variant.
            return GameData_GetReplayGame() != nullptr ? u"dunk_contest_replay.iff" : u"dunk_contest.iff";
        default:
            return u"streetgamedata.iff";
        }
    }
    if (DrillChal_IsActive() || Settings()->gameType == 8) return u"streetgamedata.iff";
    return u"gamedataextra.iff";
}

void GAMELOADER_ITEM_GAMEDATAEXTRA::NotePreloadFiles()
{
    for (const char16_t* f : {u"oneonegamedata.iff", u"three_pt_shootout.iff", u"dunk_contest_replay.iff",
                              u"dunk_contest.iff", u"streetgamedata.iff", u"gamedataextra.iff"}) {
        PreloadFile_NoteSize(&preload, f);
    }
}

GAMELOADER_ITEM_OVERLAYS::GAMELOADER_ITEM_OVERLAYS()
    : LOADER_ITEM_ZQSTATICCONTEXT_DYNAMIC_FILENAME(Hash_Narrow("OVERLAYS"))
{
}

int32_t GAMELOADER_ITEM_OVERLAYS::IsNeeded() { return HighlightCreate_IsActive() ? 0 : 1; }

const char16_t* GAMELOADER_ITEM_OVERLAYS::GetFileName()
{
    // The street overlays need all four conditions. A type 7 game in game mode 2, for instance,
    // takes the static file even when it is offline.
    if (IsStreet() && GameMode_GetType() != 2 && !OnlineGame_IsActive() && !DrillChal_IsActive()) {
        return u"overlays_street.iff";
    }
    return u"overlay_static.iff";
}

void GAMELOADER_ITEM_OVERLAYS::NotePreloadFiles()
{
    PreloadFile_NoteSize(&preload, u"overlays_street.iff");
    PreloadFile_NoteSize(&preload, u"overlay_static.iff");
}

GAMELOADER_ITEM_OVERLAYS_SET::GAMELOADER_ITEM_OVERLAYS_SET()
    : LOADER_ITEM_ZQCONTEXTSET_DYNAMIC_FILENAME(Hash_Narrow("OVERLAYS_SET"))
{
}

const char16_t* GAMELOADER_ITEM_OVERLAYS_SET::GetFileName()
{
    // The game mode is not part of this test, unlike in GAMELOADER_ITEM_OVERLAYS. The two choices
    // can therefore differ: a street game in mode 2 pairs the static overlays with the street set.
    if (IsStreet() && !OnlineGame_IsActive() && !DrillChal_IsActive()) return u"overlay_street_set.iff";
    return u"overlay_set.iff";
}

void GAMELOADER_ITEM_OVERLAYS_SET::NotePreloadFiles()
{
    PreloadFile_NoteSize(&preload, u"overlay_street_set.iff");
    PreloadFile_NoteSize(&preload, u"overlay_set.iff");
}

// ---- Stadium and boards ----

GAMELOADER_ITEM_STADIUM::GAMELOADER_ITEM_STADIUM()
    : LOADER_ITEM_ZQSTATICCONTEXT_DYNAMIC_FILENAME(Hash_Narrow("STADIUM"))
{
}

const char16_t* GAMELOADER_ITEM_STADIUM::GetFileName()
{
    const ARENA_RECORD* arena = Settings()->arena;
    // Cleared first so that a game without an arena yields an empty name, not the name left by the
    // previous call. Arena id 12 gives "s012.iff".
    fileName[0] = 0;
    if (arena != nullptr) NumberedName(fileName, u"s%03d.iff", arena->arenaId);
    return fileName;
}

void GAMELOADER_ITEM_STADIUM::NotePreloadFiles()
{
    for (int32_t i = 0; i < Roster_GetRecord60Count(); ++i) {
        const ARENA_RECORD* arena = Roster_GetRecord60(i);
        if (arena == nullptr) continue;
        NumberedName(fileName, u"s%03d.iff", arena->arenaId);
        if (fileName[0] != 0) PreloadFile_NoteSize(&preload, fileName);
    }
}

GAMELOADER_ITEM_ADBOARD::GAMELOADER_ITEM_ADBOARD()
    : LOADER_ITEM_ZQSTATICCONTEXT_DYNAMIC_FILENAME(Hash_Narrow("ADBOARD"))
{
}

// Need is decided by the file itself: an arena without a board archive for this stage of the
// season makes the item inactive, where a request for a missing file would fail the load.
int32_t GAMELOADER_ITEM_ADBOARD::IsNeeded() { return FileExists(GetFileName()); }

const char16_t* GAMELOADER_ITEM_ADBOARD::GetFileName()
{
    // The finals test comes first, then the early playoff rounds; d covers all other games.
    // NotePreloadFiles has to list the same three letters.
    const char16_t letter = Playoffs_IsFinalsGame() ? u'f' : Playoffs_IsEarlyRoundGame() ? u'p' : u'd';
    AdboardName(fileName, letter, Settings()->arena);
    return fileName;
}

void GAMELOADER_ITEM_ADBOARD::NotePreloadFiles()
{
    // Each arena contributes three names, one per letter, since the stage of the playoffs is not
    // fixed when the preload buffer is sized.
    for (int32_t i = 0; i < Roster_GetRecord60Count(); ++i) {
        for (char16_t letter : {u'd', u'p', u'f'}) {
            AdboardName(fileName, letter, Roster_GetRecord60(i));
            if (fileName[0] != 0) PreloadFile_NoteSize(&preload, fileName);
        }
    }
}

// ---- Fixed-file items with their own need ----

GAMELOADER_ITEM_RETROBALL::GAMELOADER_ITEM_RETROBALL() : LOADER_ITEM_ZQSTATICCONTEXT(Hash_Narrow("RETROBALL"), u"retroball.iff") {}
int32_t GAMELOADER_ITEM_RETROBALL::IsNeeded() { return GameLoaderItems_IsStreetOffline(); }

GAMELOADER_ITEM_STREETCROWD::GAMELOADER_ITEM_STREETCROWD()
    : LOADER_ITEM_ZQSTATICCONTEXT(Hash_Narrow("STREETCROWD"), u"streetcrowd.iff")
{
}
int32_t GAMELOADER_ITEM_STREETCROWD::IsNeeded() { return GameLoaderItems_IsStreetOffline() && !Drill_IsActive() ? 1 : 0; }

GAMELOADER_ITEM_DUNKANIMATIONS::GAMELOADER_ITEM_DUNKANIMATIONS()
    : LOADER_ITEM_ZQSTATICCONTEXT(Hash_Narrow("DUNKANIMATIONS"), u"dunkanimations.iff")
{
}
int32_t GAMELOADER_ITEM_DUNKANIMATIONS::IsNeeded() { return IsType7Sub(4) || IsType7Sub(5) ? 1 : 0; }

int32_t GAMELOADER_ITEM_DUNKAO::IsNeeded() { return GameLoaderItems_IsDunkContest(); }

// ---- VIP avatars ----

void GAMELOADER_ITEM_VIPAVATAR::Load() { VipAvatar_Load(loadMode, inGameFlag); }
// Polls the whole loading manager instead of a completion of its own, so the item is done only
// when no other request is running either. It answers loaded or loading and cannot report a
// failure.
int32_t GAMELOADER_ITEM_VIPAVATAR::GetLoadState() { return Loading_IsIdle(Manager()) ? 1 : 2; }
void GAMELOADER_ITEM_VIPAVATAR::Unload() { VipAvatar_Unload(); }
const char16_t* GAMELOADER_ITEM_VIPAVATAR::GetFileName() { return VipAvatar_FileName(inGameFlag); }
void GAMELOADER_ITEM_VIPAVATAR::NotePreloadFiles() { PreloadFile_NoteSize(&preload, GetFileName()); }

void GAMELOADER_ITEM_VIPAVATAR::Describe(LOADER::DESCRIPTION_CALLBACK* callback)
{
    callback->Describe(u"UNKNOWN", GetFileName());
}

// ---- Players ----

namespace {

// One buffer shared by all player items. ModelName and ShoeName both return it, so each result
// must be used before the next call; holding both pointers at once would show the same text twice.
char16_t g_playerName[LOADER_ITEM_NAME_LENGTH];

// Reads the flag word at byte 120 of the record directly, so this offset has to follow any change
// to the layout of PLAYER_RECORD. Preloading skips the model file of a player with this flag.
int32_t IsCreatedPlayer(const PLAYER_RECORD* player)
{
    const uint32_t word = *reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(player) + 120);
    return (word & PLAYER_CREATED_EXTENSION) != 0 ? 1 : 0;
}

const char16_t* ModelName(const PLAYER_RECORD* player)
{
    PlayerLoader_PlayerTextureFileName(player, g_playerName, LOADER_ITEM_NAME_LENGTH);
    return g_playerName;
}

const char16_t* ShoeName(const PLAYER_RECORD* player, int32_t side)
{
    g_playerName[0] = 0;
    PlayerLoader_ShoeFileNameForTeam(player, GameLoader_GetTeam(GameLoader_GetItemTable(), side), side == 0 ? 1 : 0,
                                     g_playerName, LOADER_ITEM_NAME_LENGTH);
    return g_playerName;
}

}  // namespace

// Each slot sizes its two buffers for the whole roster, because the player who will fill it is not
// known yet. The model and the shoe have separate preload files since both are wanted at the same
// time.
void GAMELOADER_ITEM_PLAYER::BeginPreload()
{
    for (int32_t t = 0; t < Roster_GetTeamCount(); ++t) {
        const TEAM_RECORD* team = Roster_GetTeam(t);
        if (team == nullptr) continue;
        // The count is capped at the size of the slot array, so a larger value in the roster
        // cannot lead the loop past its end.
        const int32_t players = team->playerCount < int32_t{TEAM_PLAYER_SLOTS} ? int32_t{team->playerCount} : int32_t{TEAM_PLAYER_SLOTS};
        for (int32_t p = 0; p < players; ++p) {
            const PLAYER_RECORD* player = team->players[p];
            if (player == nullptr) continue;
            PreloadFile_NoteSize(&modelFile, ModelName(player));
            PreloadFile_NoteSize(&shoeFile, ShoeName(player, side));
        }
    }
    // Every catalogue shoe in both colours: line 0's models have one colourway each.
    for (int32_t line = 0; line < SHOE_GROUPS; ++line) {
        for (int32_t model = 0; model < ShoeCatalog_StyleCount(line); ++model) {
            // A model reporting no colours still counts as one, so its file is noted at least
            // once. A model with 3 colours on any line but 0 gives 3 times 2, that is 6 names.
            const int32_t colourways = line == 0 ? 1 : std::max(ShoeCatalog_ColourCount(line, model), 1);
            for (int32_t colourway = 0; colourway < colourways; ++colourway) {
                for (int32_t shoeId = 0; shoeId < 2; ++shoeId) {
                    PlayerLoader_CatalogueShoeFileName(shoeId, line, model, colourway, g_playerName, LOADER_ITEM_NAME_LENGTH);
                    PreloadFile_NoteSize(&shoeFile, g_playerName);
                }
            }
        }
    }
    PreloadFile_Allocate(&modelFile);
    PreloadFile_Allocate(&shoeFile);
}

// Both files are released before either result is looked at; joining the calls with a
// short-circuit test would leave the shoe file held whenever the model did not answer 1.
int32_t GAMELOADER_ITEM_PLAYER::EndPreload()
{
    const int32_t model = PreloadFile_Release(&modelFile);
    const int32_t shoe = PreloadFile_Release(&shoeFile);
    return model == 1 && shoe == 1 ? 1 : 2;
}

// Joins two reads into one status. A created player's model counts as ready at once and only the
// shoe is read; an empty slot is ready without any read.
int32_t GAMELOADER_ITEM_PLAYER::GetPreloadStatus()
{
    const PLAYER_RECORD* player = GameLoader_GetTeamPlayer(GameLoader_GetItemTable(), side, index);
    if (player == nullptr) return 1;
    int32_t model = 1;
    if (!IsCreatedPlayer(player)) {
        PreloadFile_SetWanted(&modelFile, ModelName(player));
        PreloadFile_StartRead(&modelFile);
        model = PreloadFile_GetStatus(&modelFile);
    }
    PreloadFile_SetWanted(&shoeFile, ShoeName(player, side));
    PreloadFile_StartRead(&shoeFile);
    const int32_t shoe = PreloadFile_GetStatus(&shoeFile);
    // Failure wins, then loading, then ready. Shoe 2 with model 1 gives 2, shoe 1 with model 0
    // gives 0, and only 1 with 1 gives 1. A failed model is passed on by the last line even while
    // the shoe is still being read.
    if (shoe == 0) return 0;
    if (shoe == 2 && model == 1) return 2;
    return model;
}

void GAMELOADER_ITEM_PLAYER::Attach()
{
    const PLAYER_RECORD* player = GameLoader_GetTeamPlayer(GameLoader_GetItemTable(), side, index);
    if (player == nullptr) return;
    if (!IsCreatedPlayer(player)) MemoryFileDevice_Attach(MemoryFileDevice_Get(), &modelFile);
    MemoryFileDevice_Attach(MemoryFileDevice_Get(), &shoeFile);
}

// Does not look at the player, unlike Attach: the slot may have been emptied or refilled in
// between, and both files have to leave the memory device regardless.
void GAMELOADER_ITEM_PLAYER::Detach()
{
    MemoryFileDevice_Detach(MemoryFileDevice_Get(), &shoeFile);
    MemoryFileDevice_Detach(MemoryFileDevice_Get(), &modelFile);
}

// Issues all entries of the slot's player loader in one go. An empty slot queues nothing and
// GetLoadState reports it as loaded once the manager is idle, so short teams do not hold up the
// list.
void GAMELOADER_ITEM_PLAYER::Load()
{
    if (GameLoader_GetTeamPlayer(GameLoader_GetItemTable(), side, index) == nullptr) return;
    PLAYERLOADER_LOADER* loader = GameData_GetPlayerLoader(side, index);
    if (loader == nullptr) return;
    for (int32_t i = 0; i < PlayerLoaderLoader_GetCount(loader); ++i) PlayerLoaderLoader_LoadEntry(loader, i);
    loader->issued = 1;  // a table with nothing in it was issued too
}

int32_t GAMELOADER_ITEM_PLAYER::GetLoadState()
{
    // The manager must be idle before the failed file is consulted; earlier, completions could
    // still be outstanding and a missing archive would pass for a loaded one.
    if (!Loading_IsIdle(Manager())) return 2;
    // The player's own completions tell a missing archive from a loaded one.
    PLAYERLOADER_LOADER* loader = GameData_GetPlayerLoader(side, index);
    if (loader == nullptr || GameLoader_GetTeamPlayer(GameLoader_GetItemTable(), side, index) == nullptr) return 1;
    return loader->GetFailedFile() != nullptr ? 0 : 1;
}

// Entries go in the reverse of their load order. The slot's player is not checked, so archives are
// still released if the team has changed since the load.
void GAMELOADER_ITEM_PLAYER::Unload()
{
    PLAYERLOADER_LOADER* loader = GameData_GetPlayerLoader(side, index);
    if (loader == nullptr) return;
    for (int32_t i = PlayerLoaderLoader_GetCount(loader) - 1; i >= 0; --i) PlayerLoaderLoader_UnloadEntry(loader, i);
}

void GAMELOADER_ITEM_PLAYER::Describe(LOADER::DESCRIPTION_CALLBACK* callback)
{
    const PLAYER_RECORD* player = GameLoader_GetTeamPlayer(GameLoader_GetItemTable(), side, index);
    if (player == nullptr) return;
    // A failed item names the archive that is missing first.
    PLAYERLOADER_LOADER* loader = GameData_GetPlayerLoader(side, index);
    const char16_t* failed = loader != nullptr ? loader->GetFailedFile() : nullptr;
    // A failure without a name is still reported, with a placeholder text, so an empty string is
    // not mistaken for no failure.
    if (failed != nullptr) callback->Describe(u"UNKNOWN", failed[0] ? failed : u"<no file name>");
    callback->Describe(u"UNKNOWN", ModelName(player));
    callback->Describe(u"UNKNOWN", ShoeName(player, side));
}

void GAMELOADER_ITEM_PLAYERTEXTURES::Load()
{
    CreateQueue_Flush();
    PlayerLoader_StartTextureQueue();
}

// Completion means an empty texture queue. The item follows the 24 player items in the list, so
// its queue is started after theirs have been issued.
int32_t GAMELOADER_ITEM_PLAYERTEXTURES::GetLoadState() { return PlayerLoader_IsTextureQueueEmpty() ? 1 : 2; }

void GAMELOADER_ITEM_PLAYERTEXTURES::Describe(LOADER::DESCRIPTION_CALLBACK* callback)
{
    callback->Describe(u"UNKNOWN", u"<playertextures>");
}

int32_t GAMELOADER_ITEM_UNIFONT::IsNeeded() { return GameLoaderItems_IsDunkContest(); }

// Starts the font load and clears the mark, so that a second game applies the lettering again. A
// slot without a player loads nothing and finishes as soon as the manager is idle.
void GAMELOADER_ITEM_UNIFONT::Load()
{
    bound = 0;
    GAME_PLAYER* player = GameData_GetPlayer(side, index);
    if (player != nullptr) PlayerLoader_LoadFont(player->loader);
}

int32_t GAMELOADER_ITEM_UNIFONT::GetLoadState()
{
    if (!Loading_IsIdle(Manager())) return 2;
    GAME_PLAYER* player = GameData_GetPlayer(side, index);
    // The first poll after the font has arrived does the real work, and the mark keeps later polls
    // from repeating it. The lettering has to be applied before the font is unloaded, as the font
    // serves only this step.
    if (player != nullptr && !bound) {
        bound = 1;
        Lettering_ApplyToPlayer(player, numbering);
        PlayerLoader_UnloadFont(player->loader);
    }
    return 1;
}

// ---- Drill data ----

namespace {
int32_t DrillDone(int32_t success, void* data)
{
    static_cast<GAMELOADER_ITEM_DRILL*>(data)->loadState = success ? LOADER_ITEM_LOADED : LOADER_ITEM_FAILED;
    return 0;
}
}  // namespace

int32_t GAMELOADER_ITEM_DRILL::IsNeeded() { return Drill_IsActive() && !OnlineGame_IsActive() ? 1 : 0; }
void GAMELOADER_ITEM_DRILL::GetContextHash(NAME_HASH* out) { *out = Hash_Narrow("DRILLDATA"); }

void GAMELOADER_ITEM_DRILL::Load()
{
    loadState = LOADER_ITEM_LOADING;
    handedOver = 0;
    Loading_LoadStaticContext(Manager(), &context, Hash_Narrow("DRILLDATA"), u"drilldata.iff", nullptr, nullptr,
                              nullptr, DrillDone, this, kSourcePath, __LINE__);
    Drill_OnBeginLoad(this);
}

int32_t GAMELOADER_ITEM_DRILL::GetLoadState()
{
    // The drill takes its data once the archive is there, not when it was asked for.
    if (loadState == LOADER_ITEM_LOADED && !handedOver) {
        handedOver = 1;
        Drill_OnLoaded();
    }
    return loadState;
}

void GAMELOADER_ITEM_DRILL::Unload()
{
    // The drill is told before its archive is released, while the data it was given is still
    // there.
    Drill_OnUnload(this);
    Loading_UnloadByName(Manager(), nullptr, Hash_Narrow("DRILLDATA"), nullptr);
    handedOver = 0;
}

// ---- Crowd audio ----

const char16_t* const CROWDAUDIO_CUE_NAMES[CROWDAUDIO_CUE_COUNT] = {
    u"cwd-ahh-front",      u"cwd-boo-front",       u"cwd-cheer-sml-front", u"cwd-cheer-med-front",
    u"cwd-cheer-lrg-front", u"cwd-freethrow-front", u"cwd-ahh-rear",        u"cwd-boo-rear",
    u"cwd-cheer-sml-rear", u"cwd-cheer-med-rear",  u"cwd-cheer-lrg-rear",  u"cwd-freethrow-rear",
};

namespace {

// Counts down the outstanding requests for the loops and the cues alike. A failure is counted but
// does not stop the rest, so the item settles only after all answers are in.
int32_t CrowdCueDone(int32_t success, void* data)
{
    GAMELOADER_ITEM_CROWDAUDIO* item = static_cast<GAMELOADER_ITEM_CROWDAUDIO*>(data);
    if (item->pending > 0) --item->pending;
    if (!success) ++item->failed;
    return 0;
}

void CueFileName(char16_t* out, const char16_t* cue, int32_t dunkContest)
{
    FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&cue)}};
    FormatName(out, dunkContest ? u"%s_dunkcontest.iff" : u"%s_inside.iff", args);
}

const char16_t* LoopName(int32_t dunkContest) { return dunkContest ? u"crowd_loops_dunkcontest" : u"crowd_loops_inside"; }

}  // namespace

int32_t GAMELOADER_ITEM_CROWDAUDIO::IsNeeded()
{
    return !HighlightCreate_IsActive() && !DrillChal_IsActive() && Settings()->gameType != 8 ? 1 : 0;
}

void GAMELOADER_ITEM_CROWDAUDIO::Load()
{
    // The variant is fixed at load time. Unload and Describe read this copy, so they name the same
    // loops even if the settings have moved on to another game by then.
    dunkContest = IsType7Sub(4);
    failed = 0;
    // Set before the first request, to 1 loop archive plus 12 cues, 13 in all. Counting up as
    // requests are made would let an early completion bring the count to zero while cues were
    // still to be queued.
    pending = 1 + CROWDAUDIO_CUE_COUNT;
    Loading_LoadStaticContext(Manager(), &loops, Hash_Wide(LoopName(dunkContest)),
                              dunkContest ? u"crowd_loops_dunkcontest.iff" : u"crowd_loops_inside.iff", nullptr,
                              nullptr, nullptr, CrowdCueDone, this, kSourcePath, __LINE__);
    for (int32_t i = 0; i < CROWDAUDIO_CUE_COUNT; ++i) {
        char16_t file[LOADER_ITEM_NAME_LENGTH];
        CueFileName(file, CROWDAUDIO_CUE_NAMES[i], dunkContest);
        // The key is the bare cue name without the variant, so a cue is found under the same name
        // in both kinds of game: "cwd-boo-rear" is the key for "cwd-boo-rear_inside.iff". The
        // loops differ, with the variant as part of their key.
        Loading_LoadAsyncContext(Manager(), &cues[i], Hash_Wide(CROWDAUDIO_CUE_NAMES[i]), file, 2, nullptr, nullptr,
                                 nullptr, nullptr, CrowdCueDone, this, kSourcePath, __LINE__);
    }
}

int32_t GAMELOADER_ITEM_CROWDAUDIO::GetLoadState()
{
    // Both conditions must hold before a result is given: the item's own 13 answers and an idle
    // manager. Failures are reported only then, so no request of this item is still running when
    // the loader hears of one.
    if (pending > 0 || !Loading_IsIdle(Manager())) return LOADER_ITEM_LOADING;
    return failed ? LOADER_ITEM_FAILED : LOADER_ITEM_LOADED;
}

void GAMELOADER_ITEM_CROWDAUDIO::Unload()
{
    for (int32_t i = CROWDAUDIO_CUE_COUNT - 1; i >= 0; --i) {
        Loading_UnloadByName(Manager(), nullptr, Hash_Wide(CROWDAUDIO_CUE_NAMES[i]), nullptr);
    }
    Loading_UnloadByName(Manager(), nullptr, Hash_Wide(LoopName(dunkContest)), nullptr);
}

void GAMELOADER_ITEM_CROWDAUDIO::Describe(LOADER::DESCRIPTION_CALLBACK* callback)
{
    callback->Describe(LoopName(dunkContest), dunkContest ? u"crowd_loops_dunkcontest.iff" : u"crowd_loops_inside.iff");
    for (int32_t i = 0; i < CROWDAUDIO_CUE_COUNT; ++i) {
        char16_t file[LOADER_ITEM_NAME_LENGTH];
        CueFileName(file, CROWDAUDIO_CUE_NAMES[i], dunkContest);
        callback->Describe(CROWDAUDIO_CUE_NAMES[i], file);
    }
}

// ---- The list ----

namespace {

// Lays items of different sizes one behind the other in a single block. With a null base it only
// measures: offset and count advance as usual, but nothing is constructed and the item array is
// not touched.
struct ITEM_PLACER {
    uint8_t* base;
    uint32_t offset;
    LOADER::ITEM** items;
    int32_t count;

    template <typename T, typename... A>
    void Place(uint32_t alignment, A... args)
    {
        // Rounds up to the next multiple of the alignment, which must be a power of two for the
        // mask to work: offset 13 with alignment 8 becomes (13 + 7) & ~7 = 16, and 16 stays 16.
        offset = (offset + alignment - 1) & ~(alignment - 1);
        if (base != nullptr) items[count] = new (base + offset) T(args...);
        offset += sizeof(T);
        ++count;
    }
};

// The order here is the load order, and its reverse the order of unwinding. The calls must add up
// to GAMELOADER_ITEM_COUNT: 31 single items, 24 players, 1 texture item, 5 fonts and 5 contest ao
// items make 66. Nothing here may depend on the game's settings, since the measuring pass and the
// constructing pass have to produce the same layout.
void PlaceAll(ITEM_PLACER* p)
{
    auto key = [](const char* word) { return Hash_Narrow(word); };
    p->Place<GAMELOADER_ITEM_VIPAVATAR>(8, 2, 1);
    p->Place<LOADER_ITEM_ZQASYNCCONTEXT>(8, key("OVERLAYCACHE"), u"overlaycache.iff", 1);
    p->Place<LOADER_ITEM_ZQSTATICCONTEXT>(8, key("OVERLAYS_WIPES"), u"overlay_wipes.iff");
    p->Place<LOADER_ITEM_ZQCONTEXTSET>(8, key("GAMEDATASET"), u"gamedataset.iff");
    p->Place<LOADER_ITEM_ZQCONTEXTSET>(8, key("ANIMAUDIO"), u"animaudio.iff");
    p->Place<GAMELOADER_ITEM_CLOTH>(8, 1);
    p->Place<GAMELOADER_ITEM_CLOTH>(8, 0);
    p->Place<GAMELOADER_ITEM_AO>(8, 1);
    p->Place<GAMELOADER_ITEM_AO>(8, 0);
    p->Place<LOADER_ITEM_ZQSTATICCONTEXT>(8, key("CLOTHSHORTS"), u"cloth_shorts.iff");
    p->Place<GAMELOADER_ITEM_TEAM>(8, 1);
    p->Place<GAMELOADER_ITEM_TEAM>(8, 0);
    p->Place<GAMELOADER_ITEM_CROWD>(8);
    p->Place<GAMELOADER_ITEM_DRILL>(8);
    p->Place<GAMELOADER_ITEM_SFX>(8);
    p->Place<LOADER_ITEM_ZQCONTEXTSET>(8, key("PAAUDIO"), u"pa_audio_set.iff");
    p->Place<GAMELOADER_ITEM_CROWDAUDIO>(8);
    p->Place<GAMELOADER_ITEM_STADIUM>(8);
    p->Place<GAMELOADER_ITEM_ADBOARD>(8);
    p->Place<GAMELOADER_ITEM_OVERLAYS>(8);
    p->Place<GAMELOADER_ITEM_OVERLAYS_SET>(8);
    p->Place<LOADER_ITEM_ZQSTATICCONTEXT>(8, key("GAMEDATA"), u"gamedata.iff");
    p->Place<GAMELOADER_ITEM_GAMEDATAEXTRA>(8);
    p->Place<GAMELOADER_ITEM_DUNKANIMATIONS>(8);
    p->Place<GAMELOADER_ITEM_COACH>(8, 1, 0);
    p->Place<GAMELOADER_ITEM_COACH>(8, 0, 0);
    p->Place<GAMELOADER_ITEM_COACH>(8, 1, 1);
    p->Place<GAMELOADER_ITEM_COACH>(8, 0, 1);
    p->Place<GAMELOADER_ITEM_BALL>(8);
    p->Place<GAMELOADER_ITEM_RETROBALL>(8);
    p->Place<GAMELOADER_ITEM_STREETCROWD>(8);
    for (int32_t side = 0; side < 2; ++side) {
        for (int32_t i = 0; i < GAMELOADER_SIDE_PLAYERS; ++i) p->Place<GAMELOADER_ITEM_PLAYER>(4, side, i);
    }
    // The texture item comes after all players, and the font items after it, because lettering is
    // applied to players whose own loads come earlier in the list.
    p->Place<GAMELOADER_ITEM_PLAYERTEXTURES>(4);
    p->Place<GAMELOADER_ITEM_UNIFONT>(4, 0, 0, 0);
    for (int32_t i = 0; i < 4; ++i) p->Place<GAMELOADER_ITEM_UNIFONT>(4, 1, i, i + 1);
    p->Place<GAMELOADER_ITEM_DUNKAO>(8, 0xDB006F50u, u"ao_u.iff");
    p->Place<GAMELOADER_ITEM_DUNKAO>(8, 0x5D941DFEu, u"ao_v.iff");
    p->Place<GAMELOADER_ITEM_DUNKAO>(8, 0x1C06D707u, u"ao_vtri.iff");
    p->Place<GAMELOADER_ITEM_DUNKAO>(8, 0x7EE947AEu, u"ao_tri.iff");
    p->Place<GAMELOADER_ITEM_DUNKAO>(8, key("AO_WISHBONE"), u"ao_wishbone.iff");
}

}  // namespace

// Runs the list without a base, so the final offset is the exact number of bytes Construct will
// use, padding between items included. Adding an item to PlaceAll changes this size without
// further edits.
uint32_t GameLoaderItems_StorageSize()
{
    ITEM_PLACER p = {nullptr, 0, nullptr, 0};
    PlaceAll(&p);
    return p.offset;
}

// The storage must hold at least GameLoaderItems_StorageSize bytes and start on an 8-byte
// boundary, because only offsets are rounded and not addresses. The array needs room for all 66
// pointers. The items are built by placement new, so they must be destroyed by explicit destructor
// calls and not deleted one by one.
void GameLoaderItems_Construct(void* storage, LOADER::ITEM** items)
{
    ITEM_PLACER p = {static_cast<uint8_t*>(storage), 0, items, 0};
    PlaceAll(&p);
}
