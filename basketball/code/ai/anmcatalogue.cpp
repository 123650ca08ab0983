/*
 * Holds the one script bank in use, the name table resolved against it and the clip catalogue, and
 * answers lookups on them for the animation channels. The bank is installed on first use through
 * State(), or by Anm_UseScriptBank after Anm_CheckScriptBank has passed the image, and the names
 * are then matched to script offsets by hash. Catalogue rows are filled separately, by binding
 * clips of a package or by setting single rows, and do not depend on the bank. A channel names its
 * clip by row number, or by a marker row that stands for the clip stored in the channel itself.
 * All of it is one shared static state without locking.
 */
#include "basketball/code/ai/anmcatalogue.h"

#include <cstring>

#include "basketball/code/ai/anmcatalogue_local.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmscriptop.h"
#include "common/code/animation/anmclip.h"

namespace {

struct ANM_CATALOGUE_STATE {
    const ANISCRIPT_BANK* bank;  // null: the program's own
    const uint8_t* area;
    uint32_t areaSize;
    // Set once the names have been matched to a bank; Anm_GetScriptNameEntry tests it to resolve
    // on first demand.
    bool resolved;
    ANIM_NAME_ENTRY names[ANIM_NAME_ROWS];
    ANIM_CATALOGUE_ROW rows[ANIM_CATALOGUE_ROWS];
};

ANM_CATALOGUE_STATE s_catalogue;

// Brings any row number into the table: -5 reads row 0 and 5000 reads row 1470, the last. A lookup
// through it therefore never fails on a bad row, it answers with an end row.
int32_t ClampRow(int32_t row)
{
    if (row < 0)
        return 0;
    if (row >= ANIM_CATALOGUE_ROWS - 1)
        return ANIM_CATALOGUE_ROWS - 1;
    return row;
}

// Only pointers are kept, so the image must outlive its use. The instruction area starts right
// after the directory: with 3 entries that is 4 + 8 * 3 = 28 bytes in. Nothing is checked here, so
// a caller's image has to pass Anm_CheckScriptBank first.
void SetBank(const uint8_t* image, uint32_t size)
{
    const ANISCRIPT_BANK* bank = reinterpret_cast<const ANISCRIPT_BANK*>(image);
    uint32_t directory = 4u + 8u * bank->entryCount;
    s_catalogue.bank = bank;
    s_catalogue.area = image + directory;
    s_catalogue.areaSize = size - directory;
}

ANM_CATALOGUE_STATE& State()
{
    // A null bank means none is installed yet, so the built-in one is put in before anyone reads
    // the area or its size. Code that needs the bank goes through this function rather than
    // s_catalogue.
    if (s_catalogue.bank == nullptr)
        SetBank(reinterpret_cast<const uint8_t*>(kAnmBankWords), kAnmBankWordCount * 4u);
    return s_catalogue;
}

// Clip of a set's participant; none for a participant the set lacks.
ANM_CLIP* SetClip(const ANM_CLIP_SET* set, int32_t variant)
{
    // The sign is tested before the cast, as a negative index would otherwise turn into a huge
    // unsigned one.
    if (set == nullptr || variant < 0 || static_cast<uint32_t>(variant) >= set->count)
        return nullptr;
    return Anm_ClipSetClip(set, static_cast<uint32_t>(variant));
}

ANM_CLIP* RowClip(const ANIM_CHANNEL* channel, int32_t row)
{
    // The direct row must be caught before the catalogue lookup, which would clamp it to some real
    // row and return the wrong clip.
    if (row == ANIM_ROW_DIRECT)
        return channel->directClip;
    return Anm_GetCatalogueClip(channel, row);
}

// Copying the bytes avoids reading them through a pointer of another type; the word is taken in
// the machine's own byte order.
uint32_t ReadWord(const uint8_t* p)
{
    uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
}

}  // namespace

bool Anm_CheckScriptBank(const uint8_t* image, uint32_t size, const char** error)
{
    // Callers that want no message pass null; the dummy lets every failure path write *error
    // without a test.
    const char* dummy = nullptr;
    if (error == nullptr)
        error = &dummy;
    if (image == nullptr || size < 4u) {
        *error = "bank smaller than its count";
        return false;
    }
    if ((reinterpret_cast<uintptr_t>(image) & 3u) != 0) {
        *error = "bank not 4-byte aligned";
        return false;
    }
    uint32_t count = ReadWord(image);
    // Dividing the room left, instead of multiplying the count, keeps a huge count from
    // overflowing. A 20-byte image has room for (20 - 4) / 8 = 2 entries.
    if (count == 0 || count > (size - 4u) / 8u) {
        *error = "directory count does not fit";
        return false;
    }
    uint32_t areaStart = 4u + 8u * count;
    uint32_t areaSize = size - areaStart;
    if ((areaSize & 3u) != 0) {
        *error = "instruction area not whole words";
        return false;
    }
    const uint8_t* area = image + areaStart;

    // Instruction starts, one bit a word.
    uint32_t words = areaSize / 4u;
    // One bit for each of up to 1,048,576 words, which limits the area to 4 MB. The buffer is
    // static, so two checks must not run at the same time.
    static uint32_t s_starts[(1u << 20) / 32u];
    if (words > sizeof(s_starts) * 8u) {
        *error = "instruction area too large";
        return false;
    }
    // Clears only the part this area uses, rounded up to whole elements: 33 words need 2 elements,
    // or 8 bytes.
    std::memset(s_starts, 0, (words + 31u) / 32u * 4u);
    for (uint32_t at = 0; at < areaSize;) {
        if (areaSize - at < 8u) {
            *error = "instruction cut off at the end of the area";
            return false;
        }
        uint32_t w0 = ReadWord(area + at);
        uint32_t mods = ReadWord(area + at + 4u);
        if ((w0 & 0xFFFFu) != 0) {
            *error = "instruction word with low bits set";
            return false;
        }
        uint32_t op = AniScript_OpCode(w0);
        if (op >= ANISCRIPT_OPCODE_COUNT) {
            *error = "unknown opcode";
            return false;
        }
        uint32_t opSize = AniScript_OpSize(w0);
        // Compared with the bytes left, so that the walk can end only exactly at the end of the
        // area and the subtractions above never wrap.
        if (opSize > areaSize - at) {
            *error = "operands run past the area";
            return false;
        }
        if (!AniScript_OperandCountFits(op, mods, AniScript_OpCount(w0))) {
            *error = "operand count does not fit the opcode";
            return false;
        }
        // Example: an instruction at byte 136 is word 34, which is bit 2 of element 1.
        s_starts[(at / 4u) / 32u] |= 1u << ((at / 4u) % 32u);
        at += opSize;
    }
    auto isStart = [&](uint32_t offset) {
        return offset < areaSize && (offset & 3u) == 0 &&
               (s_starts[(offset / 4u) / 32u] & (1u << ((offset / 4u) % 32u))) != 0;
    };
    // A second walk is needed because a jump may lead forward, to an instruction the first walk
    // had not marked yet. Sizes and opcodes were proved in the first walk and are used here
    // without new tests.
    for (uint32_t at = 0; at < areaSize;) {
        uint32_t w0 = ReadWord(area + at);
        const ANISCRIPT_OP_SHAPE& shape = kAniScriptOpShapes[AniScript_OpCode(w0)];
        if (shape.targetOperand >= 0 && static_cast<uint32_t>(shape.targetOperand) < AniScript_OpCount(w0)) {
            // Operands follow the two header words, so operand 1 lies 12 bytes after the
            // instruction's start.
            uint32_t target = ReadWord(area + at + 8u + 4u * static_cast<uint32_t>(shape.targetOperand));
            if (!isStart(target)) {
                *error = "jump target is not an instruction";
                return false;
            }
        }
        at += AniScript_OpSize(w0);
    }
    uint32_t previous = 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t hash = ReadWord(image + 4u + 8u * i);
        uint32_t offset = ReadWord(image + 8u + 8u * i);
        if (!isStart(offset)) {
            *error = "directory offset is not an instruction";
            return false;
        }
        // Equal offsets pass, so two names may share one script. An empty area fails just above,
        // as no offset can then be a start.
        if (offset < previous) {
            *error = "directory not in ascending order of offset";
            return false;
        }
        previous = offset;
        // Compares each hash with all earlier ones. Unique hashes let Anm_ResolveScriptNames stop
        // at its first match.
        for (uint32_t j = 0; j < i; ++j) {
            if (ReadWord(image + 4u + 8u * j) == hash) {
                *error = "two directory entries share a hash";
                return false;
            }
        }
    }
    *error = nullptr;
    return true;
}

bool Anm_UseScriptBank(const uint8_t* image, uint32_t size)
{
    if (image == nullptr) {
        s_catalogue.bank = nullptr;
        State();
    } else {
        // The check comes before any change, so a rejected image leaves the bank and the names as
        // they were.
        if (!Anm_CheckScriptBank(image, size, nullptr))
            return false;
        SetBank(image, size);
    }
    // Offsets belong to one bank, so the names must be matched again after each switch.
    Anm_ResolveScriptNames();
    return true;
}

const ANISCRIPT_BANK* Anm_GetScriptBank() { return State().bank; }
const uint8_t* Anm_GetScriptArea() { return State().area; }
uint32_t Anm_GetScriptAreaSize() { return State().areaSize; }

void Anm_ResolveScriptNames()
{
    ANM_CATALOGUE_STATE& s = State();
    for (int32_t row = 0; row < ANIM_NAME_ROWS; ++row) {
        ANIM_NAME_ENTRY& e = s.names[row];
        e.name = kAnmNameRows[row].name;
        e.hash = kAnmNameRows[row].hash;
        // Stays -1 when no directory entry has the hash; Anm_StartScript refuses such a row.
        e.offset = -1;
        for (uint32_t i = 0; i < s.bank->entryCount; ++i) {
            if (s.bank->entries[i].hash == e.hash) {
                e.offset = static_cast<int32_t>(s.bank->entries[i].offset);
                break;
            }
        }
    }
    s.resolved = true;
}

const ANIM_NAME_ENTRY* Anm_GetScriptNameEntry(int32_t row)
{
    if (row < 0 || row >= ANIM_NAME_ROWS)
        return nullptr;
    ANM_CATALOGUE_STATE& s = State();
    if (!s.resolved)
        Anm_ResolveScriptNames();
    return &s.names[row];
}

int32_t Anm_GetScriptNameOffset(int32_t row)
{
    const ANIM_NAME_ENTRY* e = Anm_GetScriptNameEntry(row);
    return e != nullptr ? e->offset : -1;
}

const char16_t* Anm_GetScriptNameText(int32_t row)
{
    return row >= 0 && row < ANIM_NAME_ROWS ? kAnmNameRows[row].name : nullptr;
}

void Anm_JumpToScriptOffset(int32_t offset, ANIM_CHANNEL* channel)
{
    ANM_CATALOGUE_STATE& s = State();
    // An offset outside the area (no bank instruction holds one) stops the script rather than
    // running whatever lies there.
    if (offset < 0 || static_cast<uint32_t>(offset) >= s.areaSize || (offset & 3) != 0) {
        channel->script = nullptr;
        return;
    }
    channel->script = reinterpret_cast<const uint32_t*>(s.area + offset);
}

NAME_HASH Anm_GetCatalogueClipName(int32_t row) { return kAnmCatalogueRows[ClampRow(row)].clip; }

bool Anm_CatalogueRowHasVariants(int32_t row) { return kAnmCatalogueRows[ClampRow(row)].hasVariants != 0; }

// Rewrites every row, so rows set earlier by Anm_SetCatalogueRow are lost. The variant mark is
// copied even when the clip is not found, and decides whether a clip set or a single clip is
// looked up.
int32_t Anm_BindCatalogueClips(NAME_HASH package)
{
    int32_t found = 0;
    for (int32_t row = 0; row < ANIM_CATALOGUE_ROWS; ++row) {
        const ANIM_CATALOGUE_SOURCE& src = kAnmCatalogueRows[row];
        void* p = nullptr;
        if (src.clip != 0) {
            if (src.hasVariants != 0)
                p = Anm_FindClipSet(package, src.clip);
            else
                p = Anm_FindClip(package, src.clip);
        }
        s_catalogue.rows[row].pointer = p;
        s_catalogue.rows[row].hasVariants = src.hasVariants;
        if (p != nullptr)
            ++found;
    }
    return found;
}

void Anm_SetCatalogueRow(int32_t row, void* pointer, uint32_t hasVariants)
{
    ANIM_CATALOGUE_ROW& r = s_catalogue.rows[ClampRow(row)];
    r.pointer = pointer;
    r.hasVariants = hasVariants != 0 ? 1u : 0u;
}

void Anm_ClearCatalogue() { std::memset(s_catalogue.rows, 0, sizeof(s_catalogue.rows)); }

const ANIM_CATALOGUE_ROW* Anm_GetCatalogueRow(int32_t row) { return &s_catalogue.rows[ClampRow(row)]; }

ANM_CLIP* Anm_GetCatalogueClip(const ANIM_CHANNEL* channel, int32_t row)
{
    const ANIM_CATALOGUE_ROW& r = s_catalogue.rows[ClampRow(row)];
    // The channel is read only for variant rows, where its variant number picks the participant's
    // clip.
    if (r.hasVariants == 0)
        return static_cast<ANM_CLIP*>(r.pointer);
    return SetClip(static_cast<const ANM_CLIP_SET*>(r.pointer), channel->variant);
}

ANM_CLIP* Anm_GetChannelClip(const ANIM_CHANNEL* channel) { return RowClip(channel, channel->clipRow); }

ANM_CLIP* Anm_GetChannelPendingClip(const ANIM_CHANNEL* channel) { return RowClip(channel, channel->pendingRow); }

ANM_CLIP* Anm_GetChannelPreviousClip(const ANIM_CHANNEL* channel) { return RowClip(channel, channel->previousRow); }

// Unlike the clip lookups this one does not clamp, so a channel without a row gets null and not
// the set of an end row.
ANM_CLIP_SET* Anm_GetChannelVariantSet(const ANIM_CHANNEL* channel)
{
    if (channel->clipRow == ANIM_ROW_DIRECT)
        return channel->directVariantSet;
    // No current row (or one outside the catalogue, which callers never hold): no set.
    if (channel->clipRow < 0 || channel->clipRow >= ANIM_CATALOGUE_ROWS)
        return nullptr;
    const ANIM_CATALOGUE_ROW& r = s_catalogue.rows[channel->clipRow];
    return r.hasVariants != 0 ? static_cast<ANM_CLIP_SET*>(r.pointer) : nullptr;
}

void Anm_SetChannelDirectClip(ANIM_CHANNEL* channel, ANM_CLIP_SET* variantSet, int32_t index)
{
    // An index outside the set leaves the direct clip null, while the set itself is still stored.
    channel->directClip = SetClip(variantSet, index);
    channel->directVariantSet = variantSet;
}

// During a fade between clips the answer is the clip being faded to. A blend from another channel
// does not count as one, and then the current row's clip is returned.
ANM_CLIP* Anm_GetChannelPlayingClip(const ANIM_CHANNEL* channel)
{
    if (channel->script == nullptr)
        return nullptr;
    if ((channel->stateFlags & ANIM_STATE_CROSSFADE) != 0 && channel->blendSourceChannel == -1 &&
        channel->pendingRow != ANIM_ROW_NONE)
        return Anm_GetChannelPendingClip(channel);
    return Anm_GetChannelClip(channel);
}

NAME_HASH Anm_HashRowName(const char* stem, int32_t row, int32_t digits, int32_t mirrored)
{
    // Room for the longest result: 48 characters of stem, 10 digits, "_m" and the terminator make
    // 61.
    char name[64];
    size_t n = 0;
    while (stem != nullptr && stem[n] != '\0' && n < 48) {
        name[n] = stem[n];
        ++n;
    }
    if (row < 0) row = 0;
    char digitsOut[12];
    int32_t k = 0;
    // Digits come out lowest first and are written back in reverse. Row 7 with 2 digits gives '7',
    // then the padding '0', and is read out as "07". The do loop makes row 0 yield one digit, and
    // 10 digits hold the largest int32_t.
    do {
        digitsOut[k++] = static_cast<char>('0' + row % 10);
        row /= 10;
    } while (row > 0 && k < 10);
    while (k < digits && k < 10) digitsOut[k++] = '0';
    while (k > 0) name[n++] = digitsOut[--k];
    if (mirrored) {
        name[n++] = '_';
        name[n++] = 'm';
    }
    name[n] = '\0';
    return Hash_Narrow(name);
}
