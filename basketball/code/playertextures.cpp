/*
 * Builds the textures of created players by queued jobs that copy, draw over and upload texels on
 * the CPU side. A composer compares the old and new appearance records, plans jobs for the parts
 * that differ, and closes the cycle with a job that exchanges its current and display part sets.
 * The jobs come from a fixed pool shared by all composers and wait in one heap, which a frame
 * callback works through until it is empty or the top job lacks a texture that may still load. The
 * queue must be made ready, which asks for the part archives, before it can be started. Part sets
 * load their own archive, and its textures are the targets the jobs write.
 */
#include "basketball/code/playertextures.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/code/menus/facetexture.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/loading.h"
#include "core/format.h"
#include "core/lib.h"
#include "core/numfmt.h"
#include "core/wstr.h"
#include "gfx/texpixel.h"
#include "gfx/texture.h"
#include "basketball/code/createqueue.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/playerloader.h"
#include "zqresource/resource.h"

namespace {

// Indexed by part number; the strings are also the texture names looked up in a part set's
// archive, so their order must match the part constants.
constexpr const char* kPartNames[COMPOSER_PARTS] = {"head", "hair", "chest", "goggle"};

// ---- Appearance fields of the roster record ----
uint32_t Bits(uint32_t word, int32_t shift, int32_t count) { return (word >> shift) & ((1u << count) - 1u); }
// Fields are packed from the low bit up. A word120 of 0x50D reads as hair colour 1, created, skin
// tone 1, moustache 2, beard 1 and no goatee. Only IsCreated accepts a null record; the other
// readers dereference it at once.
int32_t HairColour(const PLAYER_RECORD* p) { return static_cast<int32_t>(Bits(p->word120, 0, 2)); }
int32_t IsCreated(const PLAYER_RECORD* p) { return p != nullptr && Bits(p->word120, 2, 1) != 0 ? 1 : 0; }
int32_t SkinTone(const PLAYER_RECORD* p) { return static_cast<int32_t>(Bits(p->word120, 3, 3)); }
int32_t Moustache(const PLAYER_RECORD* p) { return static_cast<int32_t>(Bits(p->word120, 7, 3)); }
int32_t Beard(const PLAYER_RECORD* p) { return static_cast<int32_t>(Bits(p->word120, 10, 3)); }
int32_t Goatee(const PLAYER_RECORD* p) { return static_cast<int32_t>(Bits(p->word120, 13, 2)); }
int32_t HeadVariant(const PLAYER_RECORD* p) { return static_cast<int32_t>(Bits(p->word124, 0, 3)); }
int32_t HairStyle(const PLAYER_RECORD* p) { return static_cast<int32_t>(Bits(p->word112, 0, 5)); }
int32_t Goggles(const PLAYER_RECORD* p) { return static_cast<int32_t>(Bits(p->word112, 8, 4)); }

// This hair style has no texture number of its own: Composer_PlanJobs gives it the texture of
// style 0.
constexpr int32_t kShavedHead = 21;
constexpr int32_t kTattooPlaces = 6;

// The six tattoo places in the overlay table's order.
int32_t Tattoo(const PLAYER_RECORD* p, int32_t place)
{
    // The four-bit fields are not contiguous: bits 22 to 24 of word132 lie between places 1 and 2,
    // and places 3 to 5 go on in word136. A value of 0 means no tattoo at that place.
    switch (place) {
    case 0: return static_cast<int32_t>(Bits(p->word132, 14, 4));
    case 1: return static_cast<int32_t>(Bits(p->word132, 18, 4));
    case 2: return static_cast<int32_t>(Bits(p->word132, 25, 4));
    case 3: return static_cast<int32_t>(Bits(p->word136, 0, 4));
    case 4: return static_cast<int32_t>(Bits(p->word136, 4, 4));
    default: return static_cast<int32_t>(Bits(p->word136, 8, 4));
    }
}

// Where an overlay goes in its part's texture and which textures it needs; x and y are the corner
// in the target that is read and then written back.
struct OVERLAY_PLACE {
    const char* name;  // printf form of the texture name
    // Names the scratch texture the overlay is blended in. Jobs keep this pointer without copying
    // the text, so it must outlive them, as the literals here do.
    const char* templateName;
    int32_t x, y;
};
constexpr OVERLAY_PLACE kBeard = {"beard%02d%02d", "beard_temp", 0, 158};
constexpr OVERLAY_PLACE kMoustache = {"stache%02d%02d", "stache_temp", 188, 258};
constexpr OVERLAY_PLACE kGoatee = {"goatee%02d%02d", "goatee_temp", 188, 258};
// The row index is the place number given to Tattoo, so the two orders must stay the same. These
// names use one number; printf ignores the second one passed.
constexpr OVERLAY_PLACE kTattoos[kTattooPlaces] = {
    {"sho_%02d", "sho_temp", 60, 80},   {"sho_%02d", "sho_temp", 330, 80},     {"bic_%02d", "bic_temp", 60, 150},
    {"bic_%02d", "bic_temp", 330, 150}, {"for_%02d", "for_temp", 30, 274}, {"l_for_%02d", "for_temp", 346, 274},
};

// The part archives: loaded when the queue is made ready, unloaded when it shuts.
struct PART_ARCHIVE {
    // Hashed both to load and to unload the archive, so the two calls name the same context.
    const char* contextName;
    const char16_t* fileName;
    // 0 marks a row without an archive, which loading and unloading both step over.
    int32_t loadClass;
};
constexpr PART_ARCHIVE kPartArchives[] = {
    {"PCFACE", u"pcface.iff", 1},   {"PCHAIR", u"pchair.iff", 1},         {"PCCHEST", u"pcchest.iff", 1},
    {"", nullptr, 0},               {"PCARMTATS", u"pcarmtats.iff", 2},   {"PCFACEHAIR", u"pcfacehair.iff", 2},
};
constexpr int32_t kPartArchiveCount = static_cast<int32_t>(sizeof(kPartArchives) / sizeof(kPartArchives[0]));

// The one queue's whole state. A job in use is known by its index in jobs, which is what the heap
// stores; an unused one hangs on freeJobs.
struct TEXTURE_QUEUE {
    int32_t state;
    PRIORITY_HEAP heap;
    uint32_t heapValues[TEXTURE_JOB_COUNT];
    TEXTURE_JOB jobs[TEXTURE_JOB_COUNT];
    TEXTURE_JOB* freeJobs;
    // One context for each row of kPartArchives, at the same index; the empty row's context stays
    // unused.
    ZQSTATICCONTEXT archives[kPartArchiveCount];
    int32_t archivesAsked;
    int32_t loadingEnabled;
};
TEXTURE_QUEUE g_queue;

// Widens byte by byte and always ends the text, cutting it at capacity - 1 characters; capacity
// must be at least 1. The cast through unsigned char keeps a byte such as 0xE9 at 0x00E9 where
// char is signed.
void Widen(char16_t* out, int32_t capacity, const char* text)
{
    int32_t i = 0;
    for (; i + 1 < capacity && text[i] != 0; ++i) out[i] = static_cast<char16_t>(static_cast<unsigned char>(text[i]));
    out[i] = 0;
}

int32_t CompareJobs(uint32_t a, uint32_t b) { return TextureJob_Compare(&g_queue.jobs[a], &g_queue.jobs[b]); }

// Puts the whole pool on the free list and starts the heap afresh, so jobs still queued are
// dropped without being run.
void ResetJobs()
{
    // Each job points to the one before it; the head of the list is the last job.
    g_queue.jobs[0].nextFree = nullptr;
    for (int32_t i = 1; i < TEXTURE_JOB_COUNT; ++i) g_queue.jobs[i].nextFree = &g_queue.jobs[i - 1];
    g_queue.freeJobs = &g_queue.jobs[TEXTURE_JOB_COUNT - 1];
    Heap_Init(&g_queue.heap, g_queue.heapValues, TEXTURE_JOB_COUNT, CompareJobs);
}

void LoadPartArchives()
{
    for (int32_t i = 0; i < kPartArchiveCount; ++i) {
        const PART_ARCHIVE& a = kPartArchives[i];
        if (a.loadClass == 0) continue;
        // Both load classes load whole into a static context: the archives are small and every
        // texture of them is looked up by name while jobs run.
        CreateQueue_AddStatic(a.fileName, &g_queue.archives[i], Hash_Narrow(a.contextName), nullptr, nullptr, nullptr);
    }
    g_queue.archivesAsked = 1;
}

void UnloadPartArchives()
{
    for (int32_t i = 0; i < kPartArchiveCount; ++i) {
        if (kPartArchives[i].loadClass == 0) continue;
        Loading_UnloadByName(Loading_GetManager(), nullptr, Hash_Narrow(kPartArchives[i].contextName), nullptr);
    }
    g_queue.archivesAsked = 0;
}

// The job returned is in neither the free list nor the heap, so the caller must hand it to PushJob
// or the pool loses it.
TEXTURE_JOB* TakeJob(int32_t kind, COMPOSER* composer, int32_t part)
{
    TEXTURE_JOB* job = g_queue.freeJobs;
    if (job == nullptr) return nullptr;  // no free job: the request is dropped
    g_queue.freeJobs = job->nextFree;
    // Clears what the slot's last job left, its name included, because TextureJob_Compare reads
    // the name for kinds that never set one.
    std::memset(static_cast<void*>(job), 0, sizeof *job);
    job->kind = kind;
    job->composer = composer;
    job->part = part;
    return job;
}

// A job the heap refuses goes back to the free list, so its request is dropped but its slot is
// not.
void PushJob(TEXTURE_JOB* job)
{
    if (!Heap_Push(&g_queue.heap, static_cast<uint32_t>(job - g_queue.jobs))) {
        job->nextFree = g_queue.freeJobs;
        g_queue.freeJobs = job;
    }
}

// A texture of any loaded package by name; null while it is missing or still in stored form.
TEXTURE_RECORD* FindTexture(NAME_HASH package, NAME_HASH name)
{
    auto* t = static_cast<TEXTURE_RECORD*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, package, name, COMPOSER_TEXTURE_TYPE, nullptr, 0}));
    return t != nullptr && (t->flags & TEXFLAG_UNBOUND) == 0 && t->pixels != nullptr ? t : nullptr;
}

TEXTURE_RECORD* FindByName(const char16_t* name) { return FindTexture(0, Hash_Wide(name)); }

// Finds the texture the job writes and keeps it in the part's entry for the jobs that follow. The
// set is the one that is current when the job runs, not when it was queued. Null means the part
// set's archive has not delivered the texture.
TEXTURE_RECORD* JobTarget(TEXTURE_JOB* job)
{
    if (job->composer->current == nullptr) return nullptr;  // a composer never set up
    PART_ENTRY& e = job->composer->current->parts[job->part];
    if (e.target == nullptr) e.target = Composer_ResolveTarget(e.owner, kPartNames[job->part]);
    return e.target;
}

// A texture that is missing while nothing is loading any more never arrives: the job gives up
// rather than holding every job behind it for good.
int32_t Waiting() { return CreateQueue_GetCount() > 0 || !Loading_IsIdle(Loading_GetManager()); }

// Runs one job; 0 when it must wait for a texture (it stays at the top).
int32_t RunJob(TEXTURE_JOB* job)
{
    COMPOSER* c = job->composer;
    switch (job->kind) {
    case TEXTURE_JOB_COPY: {
        TEXTURE_RECORD* target = JobTarget(job);
        TEXTURE_RECORD* source = FindByName(job->textureName);
        // While something is loading the job is tried again at a later pass; after that it counts
        // as run, and the part goes on without this copy.
        if (target == nullptr || source == nullptr) return Waiting() ? 0 : 1;
        Texture_CopyRect(target, 0, 0, source, 0, 0, 0);
        c->current->parts[job->part].written = 1;
        return 1;
    }
    case TEXTURE_JOB_FACE: {
        // Without the face data set the skin-tone base stays as the face.
        TEXTURE_RECORD* target = JobTarget(job);
        // Once nothing is loading, the job falls through with whatever it has, and the target test
        // below keeps a missing one from being built into.
        if ((target == nullptr || FaceTexture_FindHeadScene() == nullptr) && Waiting()) return 0;
        if (target != nullptr && FaceTexture_BuildForPlayer(job->newAppearance, target))
            c->current->parts[job->part].written = 1;
        return 1;
    }
    // The blend happens in the shared scratch texture in three steps. Their order matters: the
    // scratch still holds the last overlay's texels until the first copy replaces them. A beard,
    // for example, takes the head's texels from (0, 158) and puts them back there.
    case TEXTURE_JOB_OVERLAY: {
        TEXTURE_RECORD* target = JobTarget(job);
        TEXTURE_RECORD* source = FindByName(job->textureName);
        TEXTURE_RECORD* scratch = FindTexture(0, Hash_Narrow(job->templateName));
        if (target == nullptr || source == nullptr || scratch == nullptr) return Waiting() ? 0 : 1;
        Texture_CopyRect(scratch, 0, 0, target, job->x, job->y, 0);  // what lies under the overlay
        Texture_CopyRect(scratch, 0, 0, source, 0, 0, 1);          // the overlay over it
        Texture_CopyRect(target, job->x, job->y, scratch, 0, 0, 0);  // and back
        c->current->parts[job->part].written = 1;
        return 1;
    }
    case TEXTURE_JOB_FINISH_PART: {
        TEXTURE_RECORD* target = JobTarget(job);
        if (target == nullptr && Waiting()) return 0;
        // The upload is asked for once here, after the copies and overlays, rather than after each
        // of them.
        if (target != nullptr) Texture_RequestUpload(target);
        // Set even when the target never came, since one undone part would keep the cycle from
        // ending.
        c->partDone[job->part] = 1;
        return 1;
    }
    // Shows the finished set. A part still undone ends this job with no exchange and no appearance
    // applied.
    case TEXTURE_JOB_FINISH_CYCLE: {
        for (int32_t done : c->partDone)
            if (!done) return 1;
        // A composer with a single buffer has both pointers on one set, so there is nothing to
        // exchange.
        if (c->current != c->display) {
            // Parts this cycle left alone keep the shown textures: their entries move across.
            for (int32_t p = 0; p < COMPOSER_PARTS; ++p) {
                PART_ENTRY& mine = c->current->parts[p];
                PART_ENTRY& shown = c->display->parts[p];
                // If only the hair was rebuilt, its new entry stays here while head, chest and
                // goggles trade places with the shown ones; after the swap below the display set
                // has the new hair and the old rest.
                if (mine.written) continue;
                // The owner travels with the target, because a target is looked up in its owner's
                // archive and a later cycle may have to find it again.
                PART_SET* owner = mine.owner;
                TEXTURE_RECORD* target = mine.target;
                mine.owner = shown.owner;
                mine.target = shown.target;
                shown.owner = owner;
                shown.target = target;
                mine.written = 1;
                shown.written = 0;
            }
            PART_SET* swap = c->current;
            c->current = c->display;
            c->display = swap;
        }
        // Composer_Init ends its cycle without a player, so nothing is applied then.
        if (job->oldAppearance != nullptr && job->newAppearance != nullptr)
            PlayerLoader_ApplyAppearance(job->oldAppearance, job->newAppearance);
        return 1;
    }
    // Looks up targets that no other job has asked for, such as the goggles'. It never waits: a
    // texture not there yet leaves the entry null.
    case TEXTURE_JOB_RESOLVE:
        for (int32_t p = 0; p < COMPOSER_PARTS; ++p) {
            PART_ENTRY& e = c->current->parts[p];
            if (e.target == nullptr) e.target = Composer_ResolveTarget(e.owner, kPartNames[p]);
        }
        return 1;
    // An unknown kind counts as run, so it cannot block the queue.
    default:
        return 1;
    }
}

// Here oldAppearance takes the game player to be changed and newAppearance the record to apply;
// both are kept as pointers until the job runs.
void QueueCycleEnd(COMPOSER* composer, GAME_PLAYER* player, const PLAYER_RECORD* appearance)
{
    TEXTURE_JOB* job = TakeJob(TEXTURE_JOB_FINISH_CYCLE, composer, 0);
    if (job == nullptr) return;
    job->oldAppearance = player;
    job->newAppearance = appearance;
    PushJob(job);
}

// A job's texture name from the printf form of its one or two numbers.
void JobName(char16_t (&out)[TEXTURE_JOB_NAME_LENGTH], const char* format, int32_t a, int32_t b)
{
    char name[TEXTURE_JOB_NAME_LENGTH];
    // snprintf cuts a long name to the buffer and still ends it.
    std::snprintf(name, sizeof name, format, a, b);
    Widen(out, TEXTURE_JOB_NAME_LENGTH, name);
}

// The name may live on the stack, since TextureQueue_AddCopy copies it into the job.
void CopyNamed(COMPOSER* composer, int32_t part, const char* format, int32_t a, int32_t b)
{
    char16_t name[TEXTURE_JOB_NAME_LENGTH];
    JobName(name, format, a, b);
    TextureQueue_AddCopy(composer, part, name);
}

void Overlay(COMPOSER* composer, int32_t part, const OVERLAY_PLACE& place, int32_t a, int32_t b)
{
    char16_t name[TEXTURE_JOB_NAME_LENGTH];
    JobName(name, place.name, a, b);
    TextureQueue_AddOverlay(composer, part, name, place.templateName, place.x, place.y);
}

}  // namespace

// ---- Part sets ----

void PartSet_Init(PART_SET* set, int32_t created)
{
    // Only created players have an archive of their own. PartSet_Load reads the set's loaded flag
    // first, so the flag must hold a valid value before this call.
    if (created) PartSet_Load(set, COMPOSER_PLACEHOLDER_FILE);
    for (PART_ENTRY& e : set->parts) e = PART_ENTRY{set, nullptr, 0};
}

void PartSet_Load(PART_SET* set, const char16_t* fileName)
{
    // Bound again while its archive is resident or on its way: that load serves the new cycle.
    if (set->loaded && Loading_IsContextInUse(Loading_GetManager(), &set->context)) return;
    set->fileName[0] = 0;
    // The strict comparison leaves room for the terminator.
    if (fileName != nullptr && Str_Length(fileName) < PART_SET_FILE_LENGTH) Str_Copy(set->fileName, fileName);
    const uint32_t address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(set));
    FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&address)}};
    Fmt_Compose(set->contextName, PART_SET_CONTEXT_LENGTH, u"ptex{0:X}", args);
    // The context name stays in the set, as unloading and target lookup both hash it again.
    CreateQueue_AddStatic(set->fileName, &set->context, Hash_Wide(set->contextName), nullptr, nullptr, nullptr);
    // Means asked for, not arrived: until the archive is in, Composer_ResolveTarget finds no
    // texture and returns null.
    set->loaded = 1;
}

// May be called on a null set or twice in a row; without the loaded flag it does nothing.
void PartSet_Unload(PART_SET* set)
{
    if (set == nullptr || !set->loaded) return;
    Loading_UnloadByName(Loading_GetManager(), nullptr, Hash_Wide(set->contextName), nullptr);
    set->loaded = 0;
}

TEXTURE_RECORD* Composer_ResolveTarget(const PART_SET* owner, const char* partName)
{
    if (owner == nullptr || !owner->loaded || partName == nullptr) return nullptr;
    TEXTURE_RECORD* t = FindTexture(Hash_Wide(owner->contextName), Hash_Narrow(partName));
    // Every later cycle writes into it again.
    if (t != nullptr) Texture_KeepMemoryCopy(t);
    return t;
}

// ---- Composer ----

void Composer_Init(COMPOSER* composer, const PLAYER_RECORD* appearance, int32_t doubleBuffered)
{
    const int32_t created = IsCreated(appearance);
    // With two buffers, jobs write set A while set B is shown. With one, both pointers name set B
    // and the shown textures are written directly.
    composer->display = &composer->setB;
    PartSet_Init(&composer->setB, created);
    if (doubleBuffered) {
        composer->current = &composer->setA;
        PartSet_Init(&composer->setA, created);
    } else {
        composer->current = &composer->setB;
    }
    // A player who is not created gets no part jobs, so his parts start as done and the cycle's
    // end is not held up.
    for (int32_t& done : composer->partDone) done = created ? 0 : 1;
    Composer_Refresh(composer, nullptr, appearance);
}

void Composer_Refresh(COMPOSER* composer, GAME_PLAYER* player, const PLAYER_RECORD* appearance)
{
    // Forgets the last cycle's targets and marks, so the jobs look their textures up again and the
    // cycle's end can tell which parts this cycle wrote.
    for (PART_ENTRY& e : composer->current->parts) {
        e.target = nullptr;
        e.written = 0;
    }
    if (IsCreated(appearance)) {
        // Without a player there is no old record to compare with, and every part is planned.
        Composer_PlanJobs(composer, player != nullptr ? &player->copy : nullptr, appearance);
        TEXTURE_JOB* job = TakeJob(TEXTURE_JOB_RESOLVE, composer, 0);
        if (job != nullptr) PushJob(job);
    }
    QueueCycleEnd(composer, player, appearance);
}

void Composer_PlanJobs(COMPOSER* c, const PLAYER_RECORD* old, const PLAYER_RECORD* n)
{
    // Hair colour touches the head only through facial hair, so a new colour on a clean-shaven
    // face rebuilds the hair and leaves the head alone.
    const int32_t facialHair = Beard(n) != 0 || Moustache(n) != 0 || Goatee(n) != 0;
    // The null test comes first because the field readers after it dereference old. A part whose
    // earlier build has not finished is planned again even when the records agree.
    if (old == nullptr || !c->partDone[COMPOSER_HEAD] || SkinTone(old) != SkinTone(n) ||
        HeadVariant(old) != HeadVariant(n) || Beard(old) != Beard(n) || Moustache(old) != Moustache(n) ||
        Goatee(old) != Goatee(n) || (HairColour(old) != HairColour(n) && facialHair) ||
        std::memcmp(old->arrays202, n->arrays202, sizeof n->arrays202) != 0) {
        // Held at 0 until the part's finish job runs, which keeps the cycle's end from showing a
        // half-built head.
        c->partDone[COMPOSER_HEAD] = 0;
        // Skin tone 3 gives "face_03_color"; the format uses only the first number.
        CopyNamed(c, COMPOSER_HEAD, "face_%02d_color", SkinTone(n), 0);
        TextureQueue_AddFace(c, n);
        // 0 means none, so textures count from one less than the field: hair colour 1 with beard 2
        // gives "beard0101".
        if (Beard(n) != 0) Overlay(c, COMPOSER_HEAD, kBeard, HairColour(n), Beard(n) - 1);
        if (Moustache(n) != 0) Overlay(c, COMPOSER_HEAD, kMoustache, HairColour(n), Moustache(n) - 1);
        if (Goatee(n) != 0) Overlay(c, COMPOSER_HEAD, kGoatee, HairColour(n), Goatee(n) - 1);
        TextureQueue_AddFinishPart(c, COMPOSER_HEAD);
    }
    if (old == nullptr || !c->partDone[COMPOSER_HAIR] || HairStyle(old) != HairStyle(n) ||
        HairColour(old) != HairColour(n)) {
        c->partDone[COMPOSER_HAIR] = 0;
        const int32_t style = HairStyle(n);
        // Hair colour 2 with style 21 gives "hair0200", the same texture as style 0.
        CopyNamed(c, COMPOSER_HAIR, "hair%02d%02d", HairColour(n), style == kShavedHead ? 0 : style);
        TextureQueue_AddFinishPart(c, COMPOSER_HAIR);
    }
    int32_t tattoosDiffer = 0;
    // Testing old in the loop condition skips the comparison when there is no old record; the
    // chest is then planned anyway.
    for (int32_t place = 0; place < kTattooPlaces && old != nullptr; ++place)
        tattoosDiffer |= Tattoo(old, place) != Tattoo(n, place) ? 1 : 0;
    if (old == nullptr || !c->partDone[COMPOSER_CHEST] || SkinTone(old) != SkinTone(n) || tattoosDiffer) {
        c->partDone[COMPOSER_CHEST] = 0;
        CopyNamed(c, COMPOSER_CHEST, "chest_%02d_color", SkinTone(n), 0);
        // A value of 5 at place 0 gives "sho_04", drawn at (60, 80) over the plain chest.
        for (int32_t place = 0; place < kTattooPlaces; ++place)
            if (Tattoo(n, place) != 0) Overlay(c, COMPOSER_CHEST, kTattoos[place], Tattoo(n, place) - 1, 0);
        TextureQueue_AddFinishPart(c, COMPOSER_CHEST);
    }
    if (old == nullptr || !c->partDone[COMPOSER_GOGGLE] || Goggles(old) != Goggles(n)) {
        // Nothing is composed into the goggles: the target is only looked up again.
        c->partDone[COMPOSER_GOGGLE] = 1;
        c->current->parts[COMPOSER_GOGGLE].target = nullptr;
        // Marked as written so that the cycle's end leaves this entry in the new set instead of
        // trading it for the shown one.
        c->current->parts[COMPOSER_GOGGLE].written = 1;
    }
}

void Composer_Unload(COMPOSER* composer)
{
    // With a single buffer both pointers name one set, which is unloaded once, below.
    if (composer->current != nullptr && composer->current != composer->display) PartSet_Unload(composer->current);
    PartSet_Unload(composer->display);
    // The targets point into the archives just unloaded. With them cleared and the sets no longer
    // loaded, a job still queued for this composer finds no target and writes nothing.
    if (composer->current != nullptr)
        for (PART_ENTRY& e : composer->current->parts) e.target = nullptr;
    if (composer->display != nullptr)
        for (PART_ENTRY& e : composer->display->parts) e.target = nullptr;
}

// Null for a part number out of range and for a part whose target has not been found yet.
TEXTURE_RECORD* Composer_GetDisplayTexture(const COMPOSER* composer, int32_t part)
{
    if (composer == nullptr || composer->display == nullptr || part < 0 || part >= COMPOSER_PARTS) return nullptr;
    return composer->display->parts[part].target;
}

// ---- The build queue ----

void TextureQueue_Ready()
{
    // Only the off state needs a new pool: a queue that was shut had its jobs reset on the way.
    // When ready or running, this call does nothing.
    if (g_queue.state == TEXTURE_QUEUE_OFF) ResetJobs();
    if (g_queue.state == TEXTURE_QUEUE_OFF || g_queue.state == TEXTURE_QUEUE_SHUT) {
        LoadPartArchives();
        g_queue.state = TEXTURE_QUEUE_READY;
    }
}

void PlayerLoader_StartTextureQueue()
{
    // Starting from the ready state alone keeps the callback from being added twice.
    if (g_queue.state != TEXTURE_QUEUE_READY) return;
    Lib_AddFrameCallback(TextureQueue_Process, LIB_PLACE_END);
    g_queue.state = TEXTURE_QUEUE_RUNNING;
}

// Drops the jobs still queued but keeps the part archives, so the queue can be started again at
// once.
void TextureQueue_Stop()
{
    if (g_queue.state == TEXTURE_QUEUE_RUNNING) {
        Lib_RemoveFrameCallback(TextureQueue_Process);
        g_queue.state = TEXTURE_QUEUE_READY;
    }
    // Also reached straight from the branch above, which has just set this state.
    if (g_queue.state == TEXTURE_QUEUE_READY) ResetJobs();
}

void PlayerLoader_StopTextureQueue() { TextureQueue_Stop(); }

// Ends with the archives unloaded; TextureQueue_Ready asks for them again before the next start.
void TextureQueue_Shutdown()
{
    if (g_queue.state == TEXTURE_QUEUE_RUNNING) TextureQueue_Stop();
    if (g_queue.state != TEXTURE_QUEUE_READY) return;
    UnloadPartArchives();
    g_queue.state = TEXTURE_QUEUE_SHUT;
}

// Brings the queue to off from whatever state it is in. Archives are unloaded only from ready,
// which a running queue has just been stopped into; in the off and shut states they are not held.
void TextureQueue_Reset()
{
    if (g_queue.state == TEXTURE_QUEUE_RUNNING) TextureQueue_Stop();
    if (g_queue.state == TEXTURE_QUEUE_READY) UnloadPartArchives();
    std::memset(static_cast<void*>(g_queue.jobs), 0, sizeof g_queue.jobs);
    Heap_Init(&g_queue.heap, g_queue.heapValues, TEXTURE_JOB_COUNT, CompareJobs);
    g_queue.state = TEXTURE_QUEUE_OFF;
    g_queue.freeJobs = nullptr;  // nothing can be queued until the queue is made ready
}

void TextureQueue_Process()
{
    if (g_queue.state != TEXTURE_QUEUE_RUNNING) return;
    while (!Heap_IsEmpty(&g_queue.heap)) {
        TEXTURE_JOB* job = &g_queue.jobs[Heap_Top(&g_queue.heap)];
        // The job stays on top, so it and everything behind it wait for the next pass.
        if (!RunJob(job)) return;
        // Pop removes whatever is on top, so RunJob must not queue jobs itself: one that sorts
        // ahead would be removed in this job's place.
        Heap_Pop(&g_queue.heap);
        job->nextFree = g_queue.freeJobs;
        g_queue.freeJobs = job;
    }
}

int32_t TextureQueue_GetState() { return g_queue.state; }
// The values pointer is null until the heap is first set up, and the count is then 0.
int32_t TextureQueue_GetQueuedCount() { return g_queue.heap.values != nullptr ? Heap_GetCount(&g_queue.heap) : 0; }
// Returns the full count even when fewer fit: with 10 jobs queued and a capacity of 4 it writes 4
// and returns 10.
int32_t TextureQueue_ListJobs(const TEXTURE_JOB** out, int32_t capacity)
{
    const int32_t n = TextureQueue_GetQueuedCount();
    const TEXTURE_JOB* sorted[TEXTURE_JOB_COUNT];
    // A heap array is only partly ordered, so the jobs are copied and sorted, and the heap itself
    // is left alone.
    for (int32_t i = 0; i < n; ++i) sorted[i] = &g_queue.jobs[g_queue.heapValues[i]];
    std::sort(sorted, sorted + n, [](const TEXTURE_JOB* a, const TEXTURE_JOB* b) { return TextureJob_Compare(a, b) < 0; });
    for (int32_t i = 0; i < n && i < capacity; ++i) out[i] = sorted[i];
    return n;
}

int32_t PlayerLoader_IsTextureQueueEmpty() { return TextureQueue_GetQueuedCount() == 0 ? 1 : 0; }

void TextureQueue_AddCopy(COMPOSER* composer, int32_t part, const char16_t* textureName)
{
    TEXTURE_JOB* job = TakeJob(TEXTURE_JOB_COPY, composer, part);
    if (job == nullptr) return;
    Str_CopyBounded(job->textureName, textureName != nullptr ? textureName : u"", TEXTURE_JOB_NAME_LENGTH);
    PushJob(job);
}

void TextureQueue_AddOverlay(COMPOSER* composer, int32_t part, const char16_t* textureName, const char* templateName,
                             int32_t x, int32_t y)
{
    TEXTURE_JOB* job = TakeJob(TEXTURE_JOB_OVERLAY, composer, part);
    if (job == nullptr) return;
    Str_CopyBounded(job->textureName, textureName != nullptr ? textureName : u"", TEXTURE_JOB_NAME_LENGTH);
    job->templateName = templateName;
    job->x = x;
    job->y = y;
    PushJob(job);
}

void TextureQueue_AddFinishPart(COMPOSER* composer, int32_t part)
{
    TEXTURE_JOB* job = TakeJob(TEXTURE_JOB_FINISH_PART, composer, part);
    if (job != nullptr) PushJob(job);
}

// Keeps the record's pointer, not a copy: the face is built from what the record holds when the
// job runs, so it must live until then.
void TextureQueue_AddFace(COMPOSER* composer, const PLAYER_RECORD* appearance)
{
    TEXTURE_JOB* job = TakeJob(TEXTURE_JOB_FACE, composer, COMPOSER_HEAD);
    if (job == nullptr) return;
    job->newAppearance = appearance;
    PushJob(job);
}

// Kind is compared before name and the composer not at all, so the numbering of the kinds decides
// the order of a cycle's steps, and jobs of different players mix within a kind.
int32_t TextureJob_Compare(const TEXTURE_JOB* a, const TEXTURE_JOB* b)
{
    if (a->kind != b->kind) return a->kind - b->kind;
    return Str_CompareNatural(a->textureName, b->textureName);
}

// Runs one pass now instead of at the frame's end. It does not wait for loads, so jobs can be left
// afterwards, and it does nothing unless the queue is running.
void PlayerLoader_FinishTextures() { TextureQueue_Process(); }
void PlayerLoader_ReleaseQueue() { TextureQueue_Stop(); }

void PlayerLoader_EnableLoading()
{
    // Must come before TextureQueue_Ready, which adds the part archives to the create queue.
    CreateQueue_Reset();
    TextureQueue_Ready();
    g_queue.loadingEnabled = 1;
}

// The texture queue goes first, which takes its frame callback away before the create queue is
// reset.
void PlayerLoader_DisableLoading()
{
    TextureQueue_Reset();
    CreateQueue_Reset();
    g_queue.loadingEnabled = 0;
}

int32_t PlayerLoader_IsLoadingEnabled() { return g_queue.loadingEnabled; }
