/*
 * Defines the game's sound cues in switchable bank sets, rotates their numbered variants, and
 * streams the animation and announcement banks. A mask selects the sets: switching undefines the
 * old cues, then defines the new ones, each with a volume node under a master group. Variants are
 * resources found by hashing a name with a number, and a counter for each sound remembers which is
 * current. All state sits in one static block, including a name buffer that successive calls
 * overwrite. GameAudio_Init must run before the rest, and GameAudio_StartGame needs the loader's
 * sets to be loaded already.
 */
#include "hpl/code/audio/gameaudio.h"
#include "common/code/shell/gamequeries.h"

#include "audio/voicepool.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "common/code/audio/gamesound.h"
#include "common/code/audio/volumegroups.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rosterreloc.h"
#include "common/code/shell/loading.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/animsound.h"
#include "core/format.h"
#include "core/numfmt.h"
#include "core/hash.h"
#include "core/random.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/loader/loader.h"
#include "hpl/code/loader/loader_items.h"
#include "zqresource/resource.h"
#include "zqresource/context.h"
#include "zqresource/zqcontextset.h"

namespace {

constexpr const char16_t* kSourcePath = u"hpl/code/audio/gameaudio.cpp";
constexpr NAME_HASH kAnimAudioSet = 0x58A9F915u;  // ANIMAUDIO
constexpr NAME_HASH kArenaAnnounceSet = 0x53B6EC38u;  // PAAUDIO
// Bounds the output index in the mute and restore calls; the -1 of GameAudio_NoOutput fails that
// test and does nothing.
constexpr int32_t kOutputs = 4;

// The audio tuning block: the linked gains of the bank cues, read each time a chain is applied.
struct AUDIO_TUNING {
    float unit;       // 1.0
    float wipe;       // 0.7
    float cheer;      // 0.7
    float stomp;      // 0.7
    float stick;      // 0.6
};
AUDIO_TUNING g_tuning = {1.0f, 0.7f, 0.7f, 0.7f, 0.6f};

// The score ticker's and the front end's own cues.
const GAME_AUDIO_CUE kTickerCues[] = {{82, u"score-ticker", 1, &g_tuning.unit, 0}};
const GAME_AUDIO_CUE kFrontEndCues[] = {{88, u"menu-statistics-out", 1, &g_tuning.unit, 0}};

// The arena's cues: sound, name, group kind, linked gain, loop.
const GAME_AUDIO_CUE kArenaCues[] = {
    {3, u"hplwipe", 1, &g_tuning.wipe, 0},
    {38, u"rain-loop", 5, &g_tuning.unit, 1},
    {39, u"crickets-loop", 5, &g_tuning.unit, 1},
    {43, u"crowd-idle-loop-front", 3, &g_tuning.unit, 1},
    {44, u"crowd-cheer-loop-front", 3, &g_tuning.cheer, 1},
    {45, u"crowd-scream-loop-front", 3, &g_tuning.cheer, 1},
    {46, u"crowd-clap-loop-front", 3, &g_tuning.unit, 1},
    {47, u"crowd-boo-loop-front", 3, &g_tuning.unit, 1},
    {48, u"crowd-stomp-loop-front", 3, &g_tuning.stomp, 1},
    {51, u"crowd-tstick-loops-front", 3, &g_tuning.stick, 1},
    {49, u"crowd-lferumble-loop", 3, &g_tuning.unit, 1},
    {52, u"crowd-idle-loop-rear", 3, &g_tuning.unit, 1},
    {53, u"crowd-cheer-loop-rear", 3, &g_tuning.cheer, 1},
    {54, u"crowd-scream-loop-rear", 3, &g_tuning.cheer, 1},
    {56, u"crowd-boo-loop-rear", 3, &g_tuning.unit, 1},
    {55, u"crowd-clap-loop-rear", 3, &g_tuning.unit, 1},
    {57, u"crowd-stomp-loop-rear", 3, &g_tuning.stomp, 1},
    {59, u"crowd-tstick-loop-rear", 3, &g_tuning.stick, 1},
    {72, u"horn-24-second", 4, &g_tuning.unit, 0},
    {73, u"horn-period", 4, &g_tuning.unit, 0},
    {75, u"ref-whistle", 4, &g_tuning.unit, 0},
};
static_assert(sizeof(kArenaCues) / sizeof(kArenaCues[0]) == 21);

// Each front slot 60..65 has its rear cue 6 above, the pairing the crowd cheers rely on when they
// play a slot and its partner.
const GAME_AUDIO_CUE kCrowdReactionCues[] = {
    {62, u"crowd-cheer-sml-front", 4, &g_tuning.unit, 0}, {63, u"crowd-cheer-med-front", 4, &g_tuning.unit, 0},
    {64, u"crowd-cheer-lrg-front", 4, &g_tuning.unit, 0}, {60, u"crowd-ahh-front", 4, &g_tuning.unit, 0},
    {61, u"crowd-boo-front", 4, &g_tuning.unit, 0},       {65, u"crowd-freethrow-front", 4, &g_tuning.unit, 0},
    {68, u"crowd-cheer-sml-rear", 4, &g_tuning.unit, 0},  {69, u"crowd-cheer-med-rear", 4, &g_tuning.unit, 0},
    {70, u"crowd-cheer-lrg-rear", 4, &g_tuning.unit, 0},  {66, u"crowd-ahh-rear", 4, &g_tuning.unit, 0},
    {67, u"crowd-boo-rear", 4, &g_tuning.unit, 0},        {71, u"crowd-freethrow-rear", 4, &g_tuning.unit, 0},
};
static_assert(sizeof(kCrowdReactionCues) / sizeof(kCrowdReactionCues[0]) == 12);

constexpr int32_t kArenaCount = static_cast<int32_t>(sizeof(kArenaCues) / sizeof(kArenaCues[0]));
constexpr int32_t kReactionCount = static_cast<int32_t>(sizeof(kCrowdReactionCues) / sizeof(kCrowdReactionCues[0]));
// Width of a row in g_audio.nodes, so it must be the count of the longest cue table, here 21
// against 12 and 1. A longer table elsewhere would write past its row.
constexpr int32_t kMostCues = kArenaCount;

// name, mask, cues, count
const GAME_AUDIO_BANK_SET kBankSets[GAME_AUDIO_BANK_SETS] = {
    {u"", 2 | 4 | 8, kTickerCues, 1},
    {u"FRONTEND", 2, kFrontEndCues, 1},
    {u"crowd_loops_inside", 4, kArenaCues, kArenaCount},
    {u"crowd_loops_dunkcontest", 8, kArenaCues, kArenaCount},
    {u"", 4 | 8, kCrowdReactionCues, kReactionCount},
};

// Order matters: entries 0 to 11 are crowd reactions, and the shouts start at 12, where
// GameAudio_ShoutCueName adds its shout number.
const char16_t* const kCrowdNames[GAME_AUDIO_CROWD_NAMES] = {
    u"cwd-ahh-front",  u"cwd-boo-front",       u"cwd-cheer-sml-front", u"cwd-cheer-med-front", u"cwd-cheer-lrg-front",
    u"cwd-freethrow-front", u"cwd-ahh-rear",   u"cwd-boo-rear",        u"cwd-cheer-sml-rear",  u"cwd-cheer-med-rear",
    u"cwd-cheer-lrg-rear",  u"cwd-freethrow-rear", u"wooo",            u"nooo",                u"yeah",
    u"yell1",          u"yell2",               u"yell4",
};

struct OUTPUT_LEVEL {
    int32_t saved;
    float savedLevel;
    float level;
};

// The module's whole state. Volume nodes, the sound table and the context slots are handed out by
// address, so it has to stay in static storage.
struct GAME_AUDIO {
    GAME_SOUND_DEF table[GAME_AUDIO_SOUNDS];
    // The mask of the bank sets now defined; GameAudio_SwitchBankSet needs it to know what to
    // undefine.
    uint32_t mask;
    // Zero-based variant of each sound; the resource name shows it plus one.
    int32_t counter[GAME_AUDIO_SOUNDS];
    // The counter's value before its latest step, which GameAudio_RestoreVariant goes back to.
    int32_t last[GAME_AUDIO_SOUNDS];
    // One node for each set and cue. The two arena sets share a cue table but not their nodes.
    VOLUME_GROUP nodes[GAME_AUDIO_BANK_SETS][kMostCues];
    // The animation-audio rotation.
    int32_t animEnabled;
    // Set while a bank is being loaded; it holds back both a second load and new shouts.
    int32_t animLoading;
    int32_t animCurrent;
    ZQCONTEXTSET* animSet;
    ZQSTATICCONTEXT animSlot;
    // The arena announcement bank.
    ZQCONTEXTSET* announceSet;
    ZQSTATICCONTEXT announceSlot;
    OUTPUT_LEVEL outputs[kOutputs];
    // Scratch shared by VariantName and GameAudio_ShoutCueName. A returned pointer shows the new
    // text after the next call to either.
    char16_t name[GAME_SOUND_NAME_LENGTH + 8];
};

GAME_AUDIO g_audio;

// The parent volume group for a cue's kind. A kind outside 1 to 5 gives a null parent.
const VOLUME_GROUP* KindGroup(int32_t kind) {
    switch (kind) {
    case 1: return EffectsMasterGroup();
    case 2: return ArenaMasterGroup();
    case 3: return CrowdMasterGroup();
    case 4: return CrowdGroup4();
    case 5: return CueBankGroup();
    default: return nullptr;
    }
}

const char16_t* VariantName(int32_t counter, const char16_t* name) {
    // Counter 0 of crowd-boo-front becomes crowd-boo-front_01, and counter 1 becomes
    // crowd-boo-front_02.
    const int32_t number = counter + 1;
    FORMAT_ARGLIST<2> args = {{0, 2}, {Fmt_Arg(&name), Fmt_Arg(&number)}};
    Fmt_Print(g_audio.name, static_cast<int32_t>(sizeof g_audio.name / sizeof g_audio.name[0]), u"%s_%02d", args);
    return g_audio.name;
}

// The context set a loader item of the game registered under that key, or null.
ZQCONTEXTSET* FindLoadedSet(NAME_HASH key) {
    // The key is looked up in the global resource directory and in the game's loader table. The
    // set is returned only if the item has finished loading and both lookups lead to the same
    // context; this also confirms that the directory entry belongs to that item.
    ZQRESOURCECONTEXT* found = ResourceDir_FindContext(Resource_GetGlobal(), key);
    auto* item = static_cast<LOADER_ITEM_ZQCONTEXTSET_DYNAMIC*>(Loader_FindItem(GameLoader_GetItemTable(), key));
    if (found == nullptr || item == nullptr || item->loadState != LOADER_ITEM_LOADED || found != &item->context)
        return nullptr;
    return &item->context;
}

// Runs when the bank has arrived and lets shouts and the next load through again.
int32_t AnimBankLoaded(int32_t, void*) {
    g_audio.animLoading = 0;
    return 0;
}

void LoadAnimBank() {
    // One load at a time, since successive banks go into the same animSlot.
    if (g_audio.animSet == nullptr || g_audio.animLoading) return;
    const int32_t number = g_audio.animCurrent;
    FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&number)}};
    char16_t member[24];
    Fmt_Print(member, 24, u"animaudio%03d", args);
    // Set before the request, so that a callback arriving during the call is not overwritten by a
    // late 1.
    g_audio.animLoading = 1;
    Loading_LoadIntoContext(Loading_GetManager(), g_audio.animSet, Hash_Wide(member), &g_audio.animSlot, AnimBankLoaded,
                            nullptr, kSourcePath, __LINE__);
}

void StartAnimAudio() {
    // Stays 0 when the set is not loaded, which turns GameAudio_NextAnimAudio into a no-op for
    // this game.
    g_audio.animEnabled = 0;
    g_audio.animSet = FindLoadedSet(kAnimAudioSet);
    if (g_audio.animSet == nullptr) return;
    g_audio.animEnabled = 1;
    // The low three bits give a random first bank from 0 to 7, so games do not all begin with the
    // same one.
    g_audio.animCurrent = static_cast<int32_t>(Rand_GlobalNext64() & 7u);
    LoadAnimBank();
}

// Loads the announcement bank of the home team: team id 7 asks for pa_audio_07. Without the set, a
// home team or a matching member, nothing is loaded.
void LoadArenaAnnouncements() {
    g_audio.announceSet = FindLoadedSet(kArenaAnnounceSet);
    const TEAM_RECORD* home = Game_GetHomeTeam();
    if (g_audio.announceSet == nullptr || home == nullptr) return;
    const int32_t id = home->teamId;
    FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&id)}};
    char16_t member[24];
    Fmt_Print(member, 24, u"pa_audio_%02d", args);
    const NAME_HASH hash = Hash_Wide(member);
    // Membership is tested first because not every team id needs to have a bank in the set.
    if (!ContextSet_IsMember(g_audio.announceSet, hash)) return;
    Loading_LoadIntoContext(Loading_GetManager(), g_audio.announceSet, hash, &g_audio.announceSlot, nullptr, nullptr,
                            kSourcePath, __LINE__);
}

// The end of a shout moves the rotation on, so the bank changes between shouts and not under one
// that is playing.
void ShoutDone(void*) { GameAudio_NextAnimAudio(); }

void ListenerPosition(VECTOR4* out) { AnimSound_GetListenerPosition(out); }
ANGLE16 ListenerHeading() { return AnimSound_GetListenerHeading(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Lifecycle

void GameAudio_Init() {
    // Must come first: the cues defined at the end of this function hang their nodes under these
    // groups.
    VolumeGroups_Init();
    for (int32_t i = 0; i < GAME_AUDIO_SOUNDS; ++i) g_audio.counter[i] = g_audio.last[i] = 0;
    // Bit 1 belongs to no bank set, so the first switch finds nothing to undefine.
    g_audio.mask = 1;
    g_audio.animEnabled = g_audio.animLoading = 0;
    for (OUTPUT_LEVEL& o : g_audio.outputs) o = OUTPUT_LEVEL{0, 0.0f, 0.0f};
    GameSound_Init(g_audio.table, GAME_AUDIO_SOUNDS, ListenerPosition, ListenerHeading);
    // Mask 2 defines the score ticker and the front-end cue.
    GameAudio_SwitchBankSet(2);
}

void GameAudio_Shutdown() {
    // Mask 1 matches no set, so this undefines the current cues and defines none. It has to happen
    // while the sound table and volume groups still exist.
    GameAudio_SwitchBankSet(1);
    GameSound_Shutdown();
    VolumeGroups_Shutdown();
}

void GameAudio_StartGame() {
    Audio_ResetPause();
    // Clears a duck left over from an earlier game, which would otherwise keep the crowd quiet.
    VolumeGroups_SetCrowdDuck(1.0f, 1.0f, 0.0f);
    const ARENA_RECORD* arena = GameSettings_GetRecord()->arena;
    // Outdoor arenas take mask 8 and others 4, as does a game without an arena record. Both masks
    // use the same cue table and differ in the bank set.
    GameAudio_SwitchBankSet(arena != nullptr && Arena_IsOutdoorKind(arena) ? 8u : 4u);
    // Matches the fresh definitions, which were just made with variant 0.
    for (int32_t i = 0; i < GAME_AUDIO_SOUNDS; ++i) g_audio.counter[i] = g_audio.last[i] = 0;
    StartAnimAudio();
    LoadArenaAnnouncements();
}

void GameAudio_EndGame() {
    // Cleared so that a shout ending after the game does not load another bank.
    g_audio.animEnabled = 0;
    GameAudio_SwitchBankSet(2);
    Audio_ResetPause();
}

void GameAudio_Update(float dt) { GameSound_UpdateFrame(dt); }

// ---------------------------------------------------------------------------------------------
// Bank sets and cues

void GameAudio_SwitchBankSet(uint32_t mask) {
    // All undefining comes before any defining because sets 2 and 3 use the same sound numbers:
    // the other way round, the old set would remove the new cues.
    for (int32_t s = GAME_AUDIO_BANK_SETS - 1; s >= 0; --s)
        if ((kBankSets[s].mask & g_audio.mask) != 0) GameAudio_UndefineCues(s);
    for (int32_t s = 0; s < GAME_AUDIO_BANK_SETS; ++s)
        if ((kBankSets[s].mask & mask) != 0) GameAudio_DefineCues(s);
    g_audio.mask = mask;
}

uint32_t GameAudio_GetBankMask() { return g_audio.mask; }

const GAME_AUDIO_BANK_SET* GameAudio_GetBankSet(int32_t set) {
    return set >= 0 && set < GAME_AUDIO_BANK_SETS ? &kBankSets[set] : nullptr;
}

// Gives each cue of the set its volume node and its first variant, and registers
// GameAudio_NextVariant for it.
void GameAudio_DefineCues(int32_t set) {
    const GAME_AUDIO_BANK_SET* s = GameAudio_GetBankSet(set);
    if (s == nullptr) return;
    for (int32_t i = 0; i < s->count; ++i) {
        const GAME_AUDIO_CUE& cue = s->cues[i];
        VOLUME_GROUP* node = &g_audio.nodes[set][i];
        // A linked gain is followed through its pointer, so a change in g_tuning reaches the cue;
        // a cue without one gets a fixed 1.0.
        if (cue.linkedGain != nullptr)
            VolumeGroup_InitLinked(node, cue.linkedGain, KindGroup(cue.kind));
        else
            VolumeGroup_InitValue(node, KindGroup(cue.kind), 1.0f);
        // The set number goes along so that GameAudio_NextVariant can find the cue again. The
        // sound may be null if variant 1 is not loaded; the crowd cheers look it up again when
        // they play.
        GameSound_Define(cue.sound, GameAudio_FindVariant(0, cue.name), cue.loop, node, GameAudio_NextVariant, set,
                         cue.name, -1);
    }
}

void GameAudio_UndefineCues(int32_t set) {
    const GAME_AUDIO_BANK_SET* s = GameAudio_GetBankSet(set);
    if (s == nullptr) return;
    for (int32_t i = 0; i < s->count; ++i) GameSound_Undefine(s->cues[i].sound);
}

// Steps a sound to its next numbered variant and puts it in the definition.
void GameAudio_NextVariant(int32_t sound, int32_t set) {
    const GAME_AUDIO_BANK_SET* s = GameAudio_GetBankSet(set);
    if (s == nullptr || sound < 0 || sound >= GAME_AUDIO_SOUNDS) return;
    const GAME_AUDIO_CUE* cue = nullptr;
    // The cue is searched for by sound number because the position in a table is unrelated to it.
    for (int32_t i = 0; i < s->count && cue == nullptr; ++i)
        if (s->cues[i].sound == sound) cue = &s->cues[i];
    GAME_SOUND_DEF* def = GameSound_GetDef(sound);
    if (cue == nullptr || def == nullptr) return;
    // Saved before the step, so GameAudio_RestoreVariant can return to the variant used until now.
    g_audio.last[sound] = g_audio.counter[sound];
    ++g_audio.counter[sound];
    // The number of variants is not stored; the first missing name ends the cycle. With _01 to _03
    // loaded, counter 2 steps to 3, finds no _04 and returns to 0.
    if (!GameAudio_HasVariant(g_audio.counter[sound], cue->name)) g_audio.counter[sound] = 0;
    def->sound = GameAudio_FindVariant(g_audio.counter[sound], cue->name);
}

const SOUND_RESOURCE* GameAudio_FindVariant(int32_t counter, const char16_t* name) {
    if (name == nullptr) return nullptr;
    const NAME_HASH hash = Hash_Wide(VariantName(counter, name));
    return static_cast<const SOUND_RESOURCE*>(
        Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, hash, RESOURCE_TYPE_AUDO, nullptr, 0}));
}

// Probes for the name without returning the resource. It overwrites the shared name buffer, as
// GameAudio_FindVariant does.
int32_t GameAudio_HasVariant(int32_t counter, const char16_t* name) {
    if (name == nullptr) return 0;
    const NAME_HASH hash = Hash_Wide(VariantName(counter, name));
    return Resource_Find(Resource_GetGlobal(), nullptr, 0, hash, RESOURCE_TYPE_AUDO) != nullptr ? 1 : 0;
}

const SOUND_RESOURCE* GameAudio_CurrentVariant(const char16_t* name, int32_t sound) {
    if (sound < 0 || sound >= GAME_AUDIO_SOUNDS) return nullptr;
    return GameAudio_FindVariant(g_audio.counter[sound], name);
}

// Changes state as well as looking up: with last at 1 and the counter at 2, the counter goes back
// to 1 and the _02 variant is returned.
const SOUND_RESOURCE* GameAudio_RestoreVariant(const char16_t* name, int32_t sound) {
    if (sound < 0 || sound >= GAME_AUDIO_SOUNDS) return nullptr;
    g_audio.counter[sound] = g_audio.last[sound];
    return GameAudio_FindVariant(g_audio.last[sound], name);
}

int32_t GameAudio_VariantCounter(int32_t sound) {
    return sound >= 0 && sound < GAME_AUDIO_SOUNDS ? g_audio.counter[sound] : 0;
}

// Excludes two sounds, the free-throw crowd cue of the front (65) and the score ticker (82).
int32_t GameAudio_IsReplayedSound(int32_t sound) { return sound != 65 && sound != 82 ? 1 : 0; }
int32_t GameAudio_IsRearSound(int32_t sound) { return sound >= 66 && sound <= 71 ? 1 : 0; }
int32_t GameAudio_IsFrontSound(int32_t sound) { return sound >= 60 && sound <= 65 ? 1 : 0; }

// ---------------------------------------------------------------------------------------------
// Shouts and the animation-audio rotation

int32_t GameAudio_VoiceType(const COURT_ACTOR* actor) {
    const PLAYER_RECORD* player = actor != nullptr ? Actor_GetRosterPlayer(actor) : nullptr;
    // The low four bits of the record's word give 0 to 15; -1 stands for no actor or no roster
    // player.
    return player != nullptr ? static_cast<int32_t>(player->word136 & 0xFu) : -1;
}

// Builds the cue name from shout and voice: types 0 and 1 take _p01, 2 and 3 take _p00, so "yeah"
// with voice 3 is yeah_p00. Other voice types, including -1, give null and therefore no shout.
const char16_t* GameAudio_ShoutCueName(int32_t shout, int32_t voiceType) {
    if (shout < 0 || shout >= GAME_AUDIO_SHOUTS || voiceType < 0 || voiceType > 3) return nullptr;
    const char16_t* name = kCrowdNames[12 + shout];
    FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&name)}};
    Fmt_Print(g_audio.name, static_cast<int32_t>(sizeof g_audio.name / sizeof g_audio.name[0]),
              voiceType <= 1 ? u"%s_p01" : u"%s_p00", args);
    return g_audio.name;
}

void GameAudio_PlayShout(int32_t shout, COURT_ACTOR* actor) {
    // While a bank is loading the shout is dropped, not queued.
    if (actor == nullptr || g_audio.animLoading) return;
    const char16_t* cue = GameAudio_ShoutCueName(shout, GameAudio_VoiceType(actor));
    if (cue == nullptr) return;
    AnimSound_PlayOnActorWithCallback(cue, actor, ShoutDone, nullptr);
}

// Same call with the arguments swapped, to fit the signature of the playShout query.
void GameAudio_PlayShoutForActor(COURT_ACTOR* actor, int32_t shout) { GameAudio_PlayShout(shout, actor); }

void GameAudio_NextAnimAudio() {
    if (!g_audio.animEnabled) return;
    // Wraps to bank 0 after the last one.
    g_audio.animCurrent = (g_audio.animCurrent + 1) % GAME_AUDIO_ANIM_BANKS;
    LoadAnimBank();
}

int32_t GameAudio_CurrentAnimBank() { return g_audio.animCurrent; }
int32_t GameAudio_IsAnimAudioLoading() { return g_audio.animLoading; }

// ---------------------------------------------------------------------------------------------
// Crowd names and outputs

const char16_t* GameAudio_CrowdName(int32_t index) {
    return index >= 0 && index < GAME_AUDIO_CROWD_NAMES ? kCrowdNames[index] : nullptr;
}

// Name 1 gives cwd-boo-front_inside.iff, or cwd-boo-front_dunkcontest.iff when dunkContest is
// nonzero.
const char16_t* GameAudio_CrowdArchiveName(int32_t index, int32_t dunkContest) {
    const char16_t* name = GameAudio_CrowdName(index);
    if (name == nullptr) return nullptr;
    FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&name)}};
    return Fmt_PrintStatic(dunkContest ? u"%s_dunkcontest.iff" : u"%s_inside.iff", args);
}

void GameAudio_MuteOutput(int32_t output) {
    if (output < 0 || output >= kOutputs) return;
    OUTPUT_LEVEL& o = g_audio.outputs[output];
    // A second mute before a restore leaves savedLevel alone, since level is already 0 by then.
    if (!o.saved) {
        o.saved = 1;
        o.savedLevel = o.level;
    }
    o.level = 0.0f;
    Snd_SetEffectLevel(output, 0.0f);
}

void GameAudio_RestoreOutput(int32_t output) {
    if (output < 0 || output >= kOutputs) return;
    OUTPUT_LEVEL& o = g_audio.outputs[output];
    // A restore without a mute before it does nothing.
    if (!o.saved) return;
    o.saved = 0;
    o.level = o.savedLevel;
    Snd_SetEffectLevel(output, o.level);
}

void Commentary_MuteOutput() { GameAudio_MuteOutput(GameAudio_CommentaryOutput()); }
void Commentary_RestoreOutput() { GameAudio_RestoreOutput(GameAudio_CommentaryOutput()); }
int32_t GameAudio_CommentaryOutput() { return 0; }
int32_t GameAudio_CommentaryLevelOutput() { return 0; }
int32_t GameAudio_NoOutput() { return -1; }

// Publishes this module's functions through the shared query table, so callers can reach them
// without including this header. It just stores function pointers and touches no audio state, so
// it can run before GameAudio_Init and more than once.
void GameAudio_InstallQueries()
{
    GAME_QUERIES* q = GameQuery_Get();
    q->isReplayedSound = GameAudio_IsReplayedSound;
    q->isRearSound = GameAudio_IsRearSound;
    q->isFrontSound = GameAudio_IsFrontSound;
    q->muteCommentary = Commentary_MuteOutput;
    q->restoreCommentary = Commentary_RestoreOutput;
    q->startGameAudio = GameAudio_StartGame;
    q->playShout = GameAudio_PlayShoutForActor;
    q->commentaryOutput = GameAudio_CommentaryOutput;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kKitQueries = (GameAudio_InstallQueries(), true);

}  // namespace
