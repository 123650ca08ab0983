/*
 * Checks how animation clips, clip sets and their aliases are loaded: stored references become
 * addresses in place, aliases take over their source's data, and damaged bytes are refused
 * untouched. The clip writer makes the good bytes for each case. ClipArchive sends them through a
 * whole archive and the resource handlers, while the ClipChecks tests put single resources in a
 * CLIP_DIRECTORY and load them by index. Damage is patched into a copy at byte offsets, so those
 * offsets must follow the clip and set layouts.
 */
#include "common/code/animation/anmclip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "tests/common/animation/clip_fixture.h"
#include "tests/support/resource_fixture.h"
#include "tools/anim/clipwriter.h"
#include "zqresource/context.h"

namespace {

// Builds the directory and expects its resource i refused, with the block left as it was.
void ExpectRefused(CLIP_DIRECTORY& d, size_t i, const char* what)
{
    d.Build();
    // The copy is taken after Build and before Load, so a load that fixed up some references and
    // then refused the clip would show up as a difference.
    const std::vector<uint8_t> before = d.Bytes();
    EXPECT_EQ(d.Load(i), 0) << what;
    EXPECT_EQ(d.Bytes(), before) << what << ": the block changed";
}

constexpr NAME_HASH kPackage = 0xA0A00001u;
constexpr uint32_t kRun = 0x100, kRunMirror = 0x200, kPair = 0x300, kPairAlias = 0x400;

// The offset counts bytes and need not be aligned, because memcpy does the write; at + 4 must stay
// within the vector.
void Put32(std::vector<uint8_t>* b, uint32_t at, uint32_t v) { std::memcpy(b->data() + at, &v, 4); }
void PutF(std::vector<uint8_t>* b, uint32_t at, float v) { std::memcpy(b->data() + at, &v, 4); }
uint32_t Get32(const std::vector<uint8_t>& b, uint32_t at)
{
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// Its single token has type 22, while the sample clip's first has type 20, so a test can tell
// which clip of a set it was given.
CLIP_WRITER_CLIP SecondClip()
{
    CLIP_WRITER_CLIP c;
    c.frames = 2;
    c.entries.resize(1);
    c.entries[0].translations = {{5.0f, 0.0f, 0.0f}};
    c.root = {{0, 0, 0, 0}, {8, 0, 0, 4}};
    c.tokens = {{22, 0.5f, {}}};
    return c;
}

// The handlers are registered once per test, and one context and one package name serve every
// load, so a test that loads twice must unload in between.
class ClipArchive : public ::testing::Test {
protected:
    ClipArchive()
    {
        Resource_RegisterHandler(&env.global, &single);
        Resource_RegisterHandler(&env.global, &multiple);
    }
    // A clip, its mirrored alias, a two-entry set and a one-entry alias set of it. Records load in
    // name-hash order: the aliases' names put them before or after their sources.
    bool LoadArchive(bool aliasesFirst)
    {
        // 0x50 and 0x60 sort before both sources, 0x100 and 0x300. The usual alias names, 0x200
        // and 0x400, each sort after their own source.
        mirrorName = aliasesFirst ? 0x50u : kRunMirror;
        aliasSetName = aliasesFirst ? 0x60u : kPairAlias;
        const CLIP_WRITER_CLIP run = Clip_Sample();
        const std::vector<CLIP_WRITER_CLIP> pair = {Clip_Sample(), SecondClip()};
        ARCHIVE_WRITER w;
        w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        // Kept as a member so that the unfix test can compare the loaded clip with what was
        // written.
        runBytes = ClipWriter_Write(run);
        const auto mirror = ClipWriter_WriteAlias(run, kRun, ANM_CLIP_MIRRORED, 0, 1.0f, run.duration);
        const auto set = ClipWriter_WriteSet(pair);
        // The alias set takes 1 of the pair's 2 entries, so a count copied from the source would
        // be noticed.
        const auto aliasSet = ClipWriter_WriteAliasSet(pair, 1, kPair, ANM_CLIP_MIRRORED);
        ClipWriter_Add(&w, 0, mirrorName, ANM_TYPE_SINGLE_ACTOR, mirror);
        ClipWriter_Add(&w, 0, aliasSetName, ANM_TYPE_MULTIPLE_ACTOR, aliasSet);
        ClipWriter_Add(&w, 0, kRun, ANM_TYPE_SINGLE_ACTOR, runBytes);
        ClipWriter_Add(&w, 0, kPair, ANM_TYPE_MULTIPLE_ACTOR, set);
        const std::u16string path = env.Save("clips.iff", w.WriteStatic());
        return Resource_LoadContext(&env.global, &context, kPackage, path.c_str(), 0, nullptr, nullptr, work.data(),
                                    static_cast<uint32_t>(work.size()), u"test", 1) != 0;
    }
    // The result is untyped, so the type asked for here has to match the caller's cast.
    void* Find(uint32_t name, uint32_t type)
    {
        return Resource_Query(&env.global, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, kPackage, name, type, nullptr, 0});
    }

    RESOURCE_TEST_ENV env;
    ANM_RESOURCE_SINGLE_ACTOR_HANDLER single;
    ANM_RESOURCE_MULTIPLE_ACTOR_HANDLER multiple;
    ZQSTATICCONTEXT context;
    std::vector<uint8_t> work = std::vector<uint8_t>(RESOURCE_WORK_BUFFER_MIN);
    std::vector<uint8_t> runBytes;
    uint32_t mirrorName = kRunMirror, aliasSetName = kPairAlias;
};

TEST_F(ClipArchive, AliasesShareTheirSourcesWhicheverLoadsFirst)
{
    // In the first round an alias is reached before its source has had its turn, and must still
    // end up with the source's final addresses.
    for (bool aliasesFirst : {true, false}) {
        SCOPED_TRACE(aliasesFirst ? "aliases first" : "sources first");
        ASSERT_TRUE(LoadArchive(aliasesFirst)) << context.errorText;
        const ANM_CLIP* run = static_cast<ANM_CLIP*>(Find(kRun, ANM_TYPE_SINGLE_ACTOR));
        const ANM_CLIP* mirror = static_cast<ANM_CLIP*>(Find(mirrorName, ANM_TYPE_SINGLE_ACTOR));
        const ANM_CLIP_SET* pair = static_cast<ANM_CLIP_SET*>(Find(kPair, ANM_TYPE_MULTIPLE_ACTOR));
        const ANM_CLIP_SET* alias = static_cast<ANM_CLIP_SET*>(Find(aliasSetName, ANM_TYPE_MULTIPLE_ACTOR));
        ASSERT_TRUE(run && mirror && pair && alias);
        // After loading these fields hold addresses, so equal values mean one shared block of data
        // and not an equal copy. The mirrored flag is the alias's own and must not leak into the
        // source.
        EXPECT_EQ(mirror->samples, run->samples);
        EXPECT_EQ(mirror->root, run->root);
        EXPECT_EQ(mirror->tokens, run->tokens) << "the alias shares the source's token list";
        EXPECT_EQ(mirror->packed, run->packed);
        EXPECT_EQ(Anm_ClipShapeRefs(mirror)[1], Anm_ClipShapeRefs(run)[1]);
        EXPECT_NE(mirror->flags & ANM_CLIP_MIRRORED, 0u);
        EXPECT_EQ(run->flags & ANM_CLIP_MIRRORED, 0u);
        EXPECT_EQ(Anm_ClipTokens(run)[0].type, 20);
        // Reading through the payload works only if loading turned the token's stored reference
        // into an address as well.
        const uint32_t* payload = reinterpret_cast<const uint32_t*>(static_cast<uintptr_t>(Anm_ClipTokens(run)[0].payload));
        EXPECT_EQ(payload[1], 8u) << "token payloads are addresses";
        EXPECT_EQ(Anm_ClipTokens(run)[1].payload, 0u) << "a null payload stays null";

        ASSERT_EQ(pair->count, 2u);
        EXPECT_EQ(Anm_ClipTokens(Anm_ClipSetClip(pair, 1))[0].type, 22);
        EXPECT_EQ(alias->count, 1u) << "an alias set keeps its own count";
        const ANM_CLIP* a0 = Anm_ClipSetClip(alias, 0);
        EXPECT_EQ(a0->samples, Anm_ClipSetClip(pair, 0)->samples);
        EXPECT_EQ(a0->tokens, Anm_ClipSetClip(pair, 0)->tokens);
        EXPECT_NE(a0->flags & ANM_CLIP_MIRRORED, 0u);
        // The next round loads the same package into the same context, so this one has to be gone
        // first.
        ASSERT_EQ(Resource_UnloadRootContext(&env.global, kPackage), 1);
    }
}

TEST_F(ClipArchive, UnfixingAPlainClipGivesBackTheWritersBytes)
{
    ASSERT_TRUE(LoadArchive(false)) << context.errorText;
    ANM_CLIP* run = static_cast<ANM_CLIP*>(Find(kRun, ANM_TYPE_SINGLE_ACTOR));
    ASSERT_NE(run, nullptr);
    // Unfixing works in place and has to undo everything that loading changed, token payloads
    // included, for the bytes to match the writer's.
    ASSERT_TRUE(Anm_UnfixClip(run));
    EXPECT_EQ(std::memcmp(run, runBytes.data(), runBytes.size()), 0);
    // The clip gets its addresses back before the context is unloaded, and reading its third token
    // shows that they are usable.
    EXPECT_TRUE(Anm_FixUpClip(run)) << "and it can be fixed up again";
    EXPECT_EQ(Anm_ClipTokens(run)[2].type, 21);
    ASSERT_EQ(Resource_UnloadRootContext(&env.global, kPackage), 1);
}

TEST(ClipFixUp, NullsAndSelfReferences)
{
    // Null is answered with false by all four functions and never read.
    EXPECT_FALSE(Anm_FixUpClip(nullptr));
    EXPECT_FALSE(Anm_UnfixClip(nullptr));
    EXPECT_FALSE(Anm_FixUpClipSet(nullptr));
    EXPECT_FALSE(Anm_UnfixClipSet(nullptr));
    CLIP_WRITER_CLIP c = Clip_Sample();
    c.packed.clear();
    c.shapes.clear();  // S = 0: the header ends at 64
    std::vector<uint8_t> bytes = ClipWriter_Write(c);
    // A stored reference is the distance from its own word plus 1, which leaves 0 free to mean
    // null. The value 1 at offset 48 therefore names offset 48 itself, where samples is kept.
    Put32(&bytes, 48, 1);  // names the word itself
    CLIP_MEMORY m(bytes);
    Anm_FixUpClip(m.Clip());
    // The field holds 32 bits, so the expected address is cut to the same width before the
    // comparison.
    EXPECT_EQ(m.Clip()->samples, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&m.Clip()->samples)));
    EXPECT_EQ(m.Clip()->packed, 0u) << "0 stays null";
    Anm_UnfixClip(m.Clip());
    // The way back must restore both special cases: the self-reference becomes 1 again and the
    // null stays 0.
    EXPECT_EQ(std::memcmp(m.Data(), bytes.data(), bytes.size()), 0);
}

// Damage to one clip: each is refused with the bytes as they were.
TEST(ClipChecks, DamagedClipsAreRefusedUnchanged)
{
    // The writer reports where it put the tokens, the shape curves and the end, so the damage
    // below finds them even if the sample clip changes.
    CLIP_WRITER_LAYOUT l;
    const CLIP_WRITER_CLIP sample = Clip_Sample();
    const std::vector<uint8_t> good = ClipWriter_Write(sample, &l);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Offsets below 64 are header words, and the shape references start at 64. Damaged references
    // use the stored form: l.size - 48 - 16 + 1 at offset 48 names l.size - 16, which leaves 16
    // bytes for the samples. In the same way l.tokens - 64 + 1 at 64 names the token list, and 1
    // at 68 names that header word itself.
    struct CASE {
        const char* what;
        std::function<void(std::vector<uint8_t>*)> damage;
    } cases[] = {
        {"a rotation mask bit more than R", [](auto* b) { Put32(b, 0, Get32(*b, 0) | 4u); }},
        {"a translation mask bit at N", [](auto* b) { Put32(b, 8, 4u | 1u); Put32(b, 16, Get32(*b, 16) + (1u << 20)); }},
        {"no frames", [](auto* b) { Put32(b, 20, Get32(*b, 20) & 0x3FFFFu); }},
        {"a zero duration", [](auto* b) { PutF(b, 32, 0.0f); }},
        {"a NaN duration", [nan](auto* b) { PutF(b, 32, nan); }},
        {"a negative time scale", [](auto* b) { PutF(b, 28, -1.0f); }},
        {"an infinite time scale", [](auto* b) { PutF(b, 28, INFINITY); }},
        {"an even stored reference", [](auto* b) { Put32(b, 48, Get32(*b, 48) + 1); }},
        {"samples past the end", [l](auto* b) { Put32(b, 48, l.size - 48 - 16 + 1); }},
        {"a root track past the end", [l](auto* b) { Put32(b, 52, l.size - 52 - 8 + 1); }},
        {"a reference before the resource", [](auto* b) { Put32(b, 52, static_cast<uint32_t>(-100)); }},
        {"a token list without its end marker", [l](auto* b) { Put32(b, l.tokens + 36, 5); }},
        {"a payload past the end", [l](auto* b) { Put32(b, l.tokens + 8, l.size); }},
        {"a shape curve ending before the duration", [l](auto* b) { Put32(b, l.shapes[1] + 4, 19u << 8 | 1u); }},
        {"a shape curve over the token list", [l](auto* b) { Put32(b, 64, l.tokens - 64 + 1); }},
        {"a shape curve over the header", [](auto* b) { Put32(b, 68, 1); }},
        {"more shape references than bytes", [](auto* b) { Put32(b, 16, Get32(*b, 16) | 63u << 26); }},
    };
    for (const CASE& c : cases) {
        // Every case starts from a fresh copy, so damage doesn't add up and each refusal has one
        // cause.
        std::vector<uint8_t> bad = good;
        c.damage(&bad);
        CLIP_DIRECTORY d;
        d.Add(kRun, ANM_TYPE_SINGLE_ACTOR, bad);
        ExpectRefused(d, 0, c.what);
    }
    // The same bytes without damage must load by the same route, otherwise the refusals above
    // could come from the writer or the directory.
    CLIP_DIRECTORY d;
    d.Add(kRun, ANM_TYPE_SINGLE_ACTOR, good);
    d.Build();
    EXPECT_EQ(d.Load(0), 1) << "the undamaged clip loads";
}

TEST(ClipChecks, AliasesNeedASourceOfTheirShape)
{
    const CLIP_WRITER_CLIP sample = Clip_Sample();
    // Each variant differs from the sample in one respect, so its alias can be refused for that
    // alone.
    CLIP_WRITER_CLIP fewerShapes = sample;
    fewerShapes.shapes.pop_back();
    CLIP_WRITER_CLIP moreFrames = sample;
    moreFrames.frames = 4;
    const auto source = ClipWriter_Write(sample);
    const float dur = sample.duration;
    // When withSource is false, sourceBytes is ignored. The alias is stored under kRunMirror, so
    // the case that names kRunMirror as its source points at itself.
    struct CASE {
        const char* what;
        std::vector<uint8_t> alias;
        bool withSource;
        std::vector<uint8_t> sourceBytes;
    } cases[] = {
        {"no source", ClipWriter_WriteAlias(sample, kRun, 0, 0, 1.0f, dur), false, source},
        {"a source that is an alias", ClipWriter_WriteAlias(sample, kRun, 0, 0, 1.0f, dur), true,
         ClipWriter_WriteAlias(sample, kRunMirror, 0, 0, 1.0f, dur)},
        {"fewer shape curves than the source", ClipWriter_WriteAlias(fewerShapes, kRun, 0, 0, 1.0f, dur), true, source},
        {"other frame count", ClipWriter_WriteAlias(moreFrames, kRun, 0, 0, 1.0f, dur), true, source},
        {"itself as source", ClipWriter_WriteAlias(sample, kRunMirror, 0, 0, 1.0f, dur), false, source},
        // Its shape curves would be read past the time the source's reach.
        {"longer than the source", ClipWriter_WriteAlias(sample, kRun, 0, 0, 1.0f, 2.0f * dur), true, source},
    };
    for (const CASE& c : cases) {
        CLIP_DIRECTORY d;
        // The alias goes in first and so has index 0, the one whose refusal is checked.
        d.Add(kRunMirror, ANM_TYPE_SINGLE_ACTOR, c.alias);
        if (c.withSource) d.Add(kRun, ANM_TYPE_SINGLE_ACTOR, c.sourceBytes);
        ExpectRefused(d, 0, c.what);
    }
    CLIP_DIRECTORY fits;
    // The mirrored flag and the time scale of 2.0 are the alias's own and may differ from the
    // source; shape curves, frame count and duration fit it.
    fits.Add(kRunMirror, ANM_TYPE_SINGLE_ACTOR, ClipWriter_WriteAlias(sample, kRun, ANM_CLIP_MIRRORED, 0, 2.0f, dur));
    fits.Add(kRun, ANM_TYPE_SINGLE_ACTOR, source);
    fits.Build();
    EXPECT_EQ(fits.Load(0), 1) << "an alias of its source's shape loads";
}

TEST(ClipChecks, DamagedSetsAreRefused)
{
    const std::vector<CLIP_WRITER_CLIP> pair = {Clip_Sample(), SecondClip()};
    // Holds the offset of each clip in the set, which lets a case damage the second clip or aim an
    // entry at the first.
    CLIP_WRITER_SET_LAYOUT l;
    const auto good = ClipWriter_WriteSet(pair, &l);
    // Entry references use the same stored form as those in a clip: l.clips[0] - 20 + 1 at offset
    // 20 names the first clip a second time, and 1 there names the entry table. Within a clip,
    // offset 32 is the duration, as in the single-clip cases.
    struct CASE {
        const char* what;
        std::function<void(std::vector<uint8_t>*)> damage;
    } cases[] = {
        {"no entries", [](auto* b) { Put32(b, 0, 0); }},
        {"seventeen entries", [](auto* b) { Put32(b, 0, 17); }},
        {"two entries naming one clip", [l](auto* b) { Put32(b, 20, l.clips[0] - 20 + 1); }},
        {"an entry naming the entry table", [](auto* b) { Put32(b, 20, 1); }},
        {"a damaged clip", [l](auto* b) { PutF(b, l.clips[1] + 32, -1.0f); }},
        {"an alias clip in a plain set", [l](auto* b) { Put32(b, l.clips[1] + 56, 0); }},
    };
    for (const CASE& c : cases) {
        std::vector<uint8_t> bad = good;
        c.damage(&bad);
        CLIP_DIRECTORY d;
        d.Add(kPair, ANM_TYPE_MULTIPLE_ACTOR, bad);
        ExpectRefused(d, 0, c.what);
    }
    // An alias set larger than its source would read past it.
    CLIP_DIRECTORY d;
    // The source holds 2 clips, so the third entry of this alias set has nothing to take its data
    // from.
    d.Add(kPairAlias, ANM_TYPE_MULTIPLE_ACTOR, ClipWriter_WriteAliasSet(pair, 3, kPair, 0));
    d.Add(kPair, ANM_TYPE_MULTIPLE_ACTOR, good);
    ExpectRefused(d, 0, "an alias set larger than its source");
    // ExpectRefused has already built the directory, so this load runs on the same block and shows
    // that the refusal did not spoil the source.
    EXPECT_EQ(d.Load(1), 1) << "the source itself loads";
}

TEST(ClipLookups, NothingLoadedFindsNothingAndOfflineWaitsForNothing)
{
    EXPECT_EQ(Anm_FindClip(0, 0x12345678u), nullptr);
    EXPECT_EQ(Anm_FindClipSet(0, 0x12345678u), nullptr);
    EXPECT_FALSE(Anm_HasClipSet(0, 0x12345678u));
    // No load is under way here, so an acquire that waited for one would never return; both must
    // give null straight away.
    EXPECT_EQ(Anm_AcquireClip(0, 0x12345678u), nullptr);
    EXPECT_EQ(Anm_AcquireClipSet(0, 0x12345678u), nullptr);
}

}  // namespace
