/*
 * Runs every move table's binder over one clip package and counts the distinct names the package
 * lacks. A lookup observer, set only while a pass collects, feeds the lookup count, the set of
 * pairs already missed and an optional visitor. Binding, unbinding and listing share the same
 * binders and differ in the package hash and in whether the observer is set. All of them work on
 * the one g_clips record, so each collecting pass wipes the results of the one before. A pass must
 * go BeginCollect, RunBinders, EndCollect, and the report can only be made after that.
 */
#include "basketball/code/ai/moveclips.h"
#include "basketball/code/gamemodehooks.h"

#include <cstdio>
#include <cstring>

#include "basketball/code/ai/alleyoop.h"
#include "basketball/code/ai/ambientidle.h"
#include "basketball/code/ai/anklebreaker.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/balldemand.h"
#include "basketball/code/ai/ballgrab.h"
#include "basketball/code/ai/balltrack.h"
#include "basketball/code/ai/blockmove.h"
#include "basketball/code/ai/coachgesture.h"
#include "basketball/code/ai/introanim.h"
#include "basketball/code/ai/bodybump.h"
#include "basketball/code/ai/catchmove.h"
#include "basketball/code/ai/catchstrip.h"
#include "basketball/code/ai/contactpair.h"
#include "basketball/code/ai/divemove.h"
#include "basketball/code/ai/doubleteam.h"
#include "basketball/code/ai/dribblegait.h"
#include "basketball/code/ai/dribbleshadow.h"
#include "basketball/code/ai/dribblestyle.h"
#include "basketball/code/ai/dribbletable.h"
#include "basketball/code/ai/ftstyle.h"
#include "basketball/code/ai/getup.h"
#include "basketball/code/ai/idlestance.h"
#include "basketball/code/ai/jumpballmove.h"
#include "basketball/code/ai/motionset.h"
#include "basketball/code/ai/pairedsteal.h"
#include "basketball/code/ai/passmove.h"
#include "basketball/code/ai/reach.h"
#include "basketball/code/ai/runintussle.h"
#include "basketball/code/ai/saveball.h"
#include "basketball/code/ai/screenmove.h"
#include "basketball/code/ai/shotbranch.h"
#include "basketball/code/ai/shotclip.h"
#include "basketball/code/ai/stealdispatch.h"
#include "basketball/code/ai/stealpair.h"
#include "basketball/code/ai/stepmove.h"
#include "basketball/code/ai/stumble.h"
#include "basketball/code/ai/takecharge.h"
#include "basketball/code/ai/twopsteal.h"
#include "basketball/code/ai/waitmove.h"
#include "common/code/animation/anmclip.h"
#include "core/debugout.h"
#include "zqresource/resource.h"
#include "basketball/code/ai/shotstyle.h"
#include "basketball/code/ai/streetspecial.h"

namespace {

// Open addressing over name and type; a game's tables ask for a few thousand names.
constexpr uint32_t kSeenSlots = 16384;
// One hint per reportable name; once the slots are full, later names are reported by hash alone.
constexpr uint32_t kHintSlots = MOVES_REPORT_NAMES;

// A slot is live only when its used byte is set, so any pair of hashes can be stored, zeros
// included.
struct SEEN_SET {
    NAME_HASH name[kSeenSlots];
    NAME_HASH type[kSeenSlots];
    uint8_t used[kSeenSlots];
    uint32_t count;
};

// The text pointer is borrowed, not copied. It is handed on through missingTexts, so it must
// outlive the binding that reports it.
struct NAME_HINT {
    NAME_HASH name;
    const char* text;
};

// The binding and the hints stay readable after a pass ends; the visitor and its user pointer do
// not.
struct MOVE_CLIPS_MODULE {
    MOVES_BINDING binding;
    SEEN_SET seen;
    NAME_HINT hints[kHintSlots];
    uint32_t hintCount;
    MOVES_NAME_VISITOR visit;
    void* visitUser;
    int32_t collecting;  // the binders run: lookups are counted and misses noted
};

MOVE_CLIPS_MODULE g_clips;

// True when the pair is new (and now kept); a full set takes everything as new.
bool Insert(SEEN_SET* s, NAME_HASH name, NAME_HASH type)
{
    // Multiplying the type before the xor spreads the types of one name over different start
    // slots. The mask works as a modulo only while kSeenSlots is a power of two.
    uint32_t i = (name ^ (type * 0x9E3779B1u)) & (kSeenSlots - 1);
    for (uint32_t probe = 0; probe < kSeenSlots; ++probe, i = (i + 1) & (kSeenSlots - 1)) {
        if (!s->used[i]) {
            // Filling stops at 14336 of the 16384 slots, which keeps probe runs short and leaves a
            // free slot to end each one. Past that point a new pair is not stored, so asking for
            // it again counts it again.
            if (s->count >= kSeenSlots - kSeenSlots / 8) return true;
            s->used[i] = 1;
            s->name[i] = name;
            s->type[i] = type;
            ++s->count;
            return true;
        }
        if (s->name[i] == name && s->type[i] == type) return false;
    }
    return true;
}

// Each lookup raises the count, but only a first miss goes further. The pair enters the set before
// the visitor is called, so a repeated miss is not listed twice.
void Observe(void*, NAME_HASH, NAME_HASH name, NAME_HASH type, const void* found)
{
    MOVE_CLIPS_MODULE& m = g_clips;
    if (!m.collecting) return;
    ++m.binding.lookups;
    if (found != nullptr) return;
    if (!Insert(&m.seen, name, type)) return;
    if (m.visit != nullptr) m.visit(m.visitUser, name, type);
    // k is the count before this miss: the 64th has k = 63 and is kept, while the 65th has k = 64
    // and is only counted.
    const int32_t k = m.binding.missing++;
    if (k < MOVES_REPORT_NAMES) {
        m.binding.missingNames[k] = name;
        m.binding.missingTypes[k] = type;
    }
}

// Every binder, in the order the move files' inits run.
void RunBinders(NAME_HASH package)
{
    Anm_BindCatalogueClips(package);
    StreetSpecial_BindClips(package);
    GameMode_DunkMoveResolveClipTables(package);
    ShotStyle_BindClips(package);
    Mvs_BindAlleyOopClips(package);
    Mvs_BindAnkleClips(package);
    Mvs_BindPassClips(package);
    Mvs_BindCatchClips(package);
    Mvs_BindRecoveryClips(package);
    Mvs_BindReachClips(package);
    Mvs_BindStealClips(package);
    Mvs_BindStealPairSets(package);
    Mvs_BindTwoPStealSets(package);
    Mvs_BindSaveClips(package);
    Mvs_BindDiveClips(package);
    Mvs_BindStumbleAndCutClips(package);
    Mvs_BindBodyBumpSets(package);
    Mvs_BindRunInTussleSets(package);
    Mvs_BindDoubleTeamSets(package);
    Mvs_BindBlockClips(package);
    Mvs_BindGrabClips(package);
    Mvs_BindBallDemandSets(package);
    Mvs_BindChargeClips(package);
    Mvs_BindGetUpClips(package);
    Mvs_BindStepClips(package);
    Mvs_BindScreenClips(package);
    Mvs_BindIdleClips(package);
    Coach_BindGestureClips(package);
    Intro_BindGroupClips(package);
    Mvs_BindAmbientClips(package);
    Mvs_BindShotClips(package);
    Mvs_BindShotStickClips(package);
    Mvs_BindDrawnFoulSets(package);
    PlayerMotion_BindPairClips(package);
    PlayerMotion_BindMotionClips(package);
    PlayerMotionDribble_BindTableClips(package);
    PlayerMotionDribble_BindStyleClips(package);
    PlayerMotionDribble_BindSignatureClips(package);
    PlayerMotion_BindGaitClips(package);
    Mvs_BindJumpBallClips(package);
    Mvs_BindPairedStealClips(package);
    BallTrack_BindPartnerClips(package);
    Wait_BindClips(package);
    Mvs_BindFreeThrowClips(package);
}

// The old results are cleared before the observer is set, so the counts start from zero for this
// package.
void BeginCollect(NAME_HASH package, MOVES_NAME_VISITOR visit, void* user)
{
    MOVE_CLIPS_MODULE& m = g_clips;
    std::memset(&m.binding, 0, sizeof(m.binding));
    std::memset(&m.seen, 0, sizeof(m.seen));
    // Resetting the count is enough, since hints past it are not read.
    m.hintCount = 0;
    m.binding.package = package;
    m.visit = visit;
    m.visitUser = user;
    m.collecting = 1;
    Anm_SetLookupObserver(Observe, nullptr);
}

// The visitor and its user pointer belong to the caller and are dropped here, so no later pass can
// call them.
void EndCollect()
{
    Anm_SetLookupObserver(nullptr, nullptr);
    g_clips.collecting = 0;
    g_clips.visit = nullptr;
    g_clips.visitUser = nullptr;
}

// Null means no binder gave a text for this hash. Mvs_FindMoveClip also uses it to keep a name
// from taking two hint slots.
const char* HintFor(NAME_HASH name)
{
    for (uint32_t i = 0; i < g_clips.hintCount; ++i)
        if (g_clips.hints[i].name == name) return g_clips.hints[i].text;
    return nullptr;
}

// Fills missingTexts as well as printing, so those texts stay null after a listing or a binding
// whose package was not loaded.
void Report(MOVES_BINDING& b)
{
    char line[160];
    // With 70 names missing, 64 get a line each and the closing line says 6 more.
    const int32_t kept = b.missing < MOVES_REPORT_NAMES ? b.missing : MOVES_REPORT_NAMES;
    for (int32_t i = 0; i < kept; ++i) {
        const char* kind = b.missingTypes[i] == ANM_TYPE_MULTIPLE_ACTOR ? "clip set" : "clip";
        b.missingTexts[i] = HintFor(b.missingNames[i]);
        if (const char* text = b.missingTexts[i])
            std::snprintf(line, sizeof line, "moves: the clip package lacks the %s \"%s\"; its move plays the stand clip\n",
                          kind, text);
        else
            std::snprintf(line, sizeof line, "moves: the clip package lacks the %s 0x%08X\n", kind,
                          static_cast<unsigned>(b.missingNames[i]));
        DebugOutput_Print(line, 0);
    }
    if (b.missing > kept) {
        std::snprintf(line, sizeof line, "moves: the clip package lacks %d names more\n", static_cast<int>(b.missing - kept));
        DebugOutput_Print(line, 0);
    }
}

}  // namespace

int32_t Mvs_BindMoveClips(NAME_HASH package)
{
    const bool loaded = Resource_FindRootContext(Resource_GetGlobal(), package) != nullptr;
    BeginCollect(package, nullptr, nullptr);
    // Has to follow BeginCollect, which zeroes the whole binding.
    g_clips.binding.loaded = loaded ? 1 : 0;
    // Without the package every table is bound to nothing: none keeps a clip of a package that
    // has gone.
    RunBinders(package);
    EndCollect();
    if (!loaded) {
        DebugOutput_Print("moves: the clip package is not loaded; the moves play no clips\n", 0);
        return MOVES_BIND_NOT_LOADED;
    }
    Report(g_clips.binding);
    return g_clips.binding.missing;
}

// No observer is set here, so the counts of the last binding stay as they were.
void Mvs_UnbindMoveClips()
{
    // A package hash no context carries: every table is bound to nothing.
    RunBinders(0xFFFFFFFFu);
}

const MOVES_BINDING* Mvs_GetMoveClipBinding() { return &g_clips.binding; }

// Overwrites the stored binding, so Mvs_GetMoveClipBinding afterwards describes this listing with
// loaded at 0.
int32_t Mvs_ListMoveClipNames(MOVES_NAME_VISITOR visit, void* user)
{
    // A package hash no context carries: every lookup misses and is listed.
    constexpr NAME_HASH kNowhere = 0xFFFFFFFFu;
    BeginCollect(kNowhere, visit, user);
    RunBinders(kNowhere);
    EndCollect();
    return g_clips.binding.missing;
}

const ANM_CLIP* Mvs_FindMoveClip(NAME_HASH package, const char* name)
{
    if (name == nullptr) return nullptr;
    const NAME_HASH hash = Hash_Narrow(name);
    const ANM_CLIP* clip = Anm_FindClip(package, hash);
    if (clip != nullptr) return clip;
    MOVE_CLIPS_MODULE& m = g_clips;
    // Hints are noted only during a pass, as BeginCollect is what empties them.
    if (m.collecting && m.hintCount < kHintSlots && HintFor(hash) == nullptr) m.hints[m.hintCount++] = {hash, name};
    // A caller gets a playable clip whenever the package has the stand clip, so a non-null result
    // does not prove that the asked name was found.
    return Anm_FindClip(package, Hash_Narrow(MOVES_STAND_CLIP_NAME));
}
