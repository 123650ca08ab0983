// The draft's trait tables as a check sees them: read back from the loaded franchise package, and
// the rule that a drawn trait must keep to them.
#pragma once

#include <gtest/gtest.h>

#include "common/code/roster/rosterrecords.h"
#include "common/code/txt/stringres.h"
#include "hpl/code/gamemodes/draft.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/ratings/playerratings.h"

// Copies the draft trait rows of a loaded string table into flat arrays, then checks a player's
// drawn traits against them. Read must run first, since the arrays have no initial values. The
// check works out which entries the player's rating and position allow, then requires each drawn
// style, signature and post move to be one of those, or 0 when there are none.
struct DRAFT_TRAIT_VIEW {
    int32_t threshold[DRAFT_STYLES];  // -1 no row
    int32_t skillRating[DRAFT_SKILLS];
    int32_t skillClass[DRAFT_SKILLS];  // -1 no row
    int32_t signatureClass[DRAFT_SIGNATURES];
    int32_t postClass[DRAFT_POST_MOVES];

    // The package's rows; false when the table is not loaded.
    bool Read()
    {
        // Reset before the lookup, so a missing table leaves no row marked present instead of
        // values from an earlier read.
        for (int32_t& v : threshold) v = -1;
        for (int32_t& v : skillRating) v = 0;
        for (int32_t& v : skillClass) v = -1;
        for (int32_t& v : signatureClass) v = -1;
        for (int32_t& v : postClass) v = -1;
        const STRINGRES_TABLE* t = StringRes_Find(FRANCHISE_TEXT_PACKAGE_NAME, FRANCHISE_TABLE_DRAFT_TRAITS);
        if (t == nullptr) return false;
        // key0 picks the array and key1 the index in it; a later row with the same keys overwrites
        // the earlier one.
        for (int32_t r = 0; r < t->count; ++r) {
            const STRINGRES_ENTRY& e = t->entries[r];
            const int32_t i = static_cast<int32_t>(e.key1), v = static_cast<int32_t>(e.value);
            if (e.key0 == DRAFT_TRAIT_STYLE_THRESHOLD && i < DRAFT_STYLES) threshold[i] = v;
            if (e.key0 == DRAFT_TRAIT_SKILL_RATING && i < DRAFT_SKILLS) skillRating[i] = v;
            if (e.key0 == DRAFT_TRAIT_SKILL_CLASS && i < DRAFT_SKILLS) skillClass[i] = v;
            if (e.key0 == DRAFT_TRAIT_SIGNATURE_CLASS && i < DRAFT_SIGNATURES) signatureClass[i] = v;
            if (e.key0 == DRAFT_TRAIT_POST_CLASS && i < DRAFT_POST_MOVES) postClass[i] = v;
        }
        return true;
    }

    // The sign test keeps the -1 of an absent row from reaching the class rule.
    static bool Suits(int32_t cls, int32_t position) { return cls >= 0 && Draft_ClassSuitsPosition(cls, position) != 0; }

    // Each trait an entry the player may draw (or 0 where none may be drawn).
    void ExpectWithinTables(const PLAYER_RECORD* p) const
    {
        DRAFT_TRAITS d;
        Draft_ReadTraits(p, &d);
        const int32_t position = p->position;
        const int32_t handling = RosterPlayer_GetClampedRating(p, 10), skillRatingOf = RosterPlayer_GetClampedRating(p, 5);
        bool anyStyle = false, anySignature = false, anyPost = false;
        // Strictly below: with handling 60, a threshold of 59 opens the style and 60 does not.
        for (int32_t i = 0; i < DRAFT_STYLES; ++i) anyStyle |= threshold[i] >= 0 && threshold[i] < handling;
        for (int32_t i = 0; i < DRAFT_SIGNATURES; ++i) anySignature |= Suits(signatureClass[i], position);
        for (int32_t i = 0; i < DRAFT_POST_MOVES; ++i) anyPost |= Suits(postClass[i], position);
        // An assert, not an expect: it returns before an index past the end reads the array.
        ASSERT_LT(d.style, DRAFT_STYLES);
        if (anyStyle) EXPECT_TRUE(threshold[d.style] >= 0 && threshold[d.style] < handling) << "style " << d.style << " above his handling " << handling;
        else EXPECT_EQ(d.style, 0);
        EXPECT_LT(d.moveB, DRAFT_MOVE_B_VALUES);
        ASSERT_LT(d.skill, DRAFT_SKILLS);
        // Skill 0 passes even when other skills would suit him; a rating equal to the skill's
        // minimum is enough.
        if (d.skill != 0) {
            EXPECT_TRUE(Suits(skillClass[d.skill], position)) << "skill " << d.skill << " for position " << position;
            EXPECT_GE(skillRatingOf, skillRating[d.skill]) << "skill " << d.skill;
        }
        ASSERT_LT(d.signature, DRAFT_SIGNATURES);
        if (anySignature) EXPECT_TRUE(Suits(signatureClass[d.signature], position)) << "signature " << d.signature;
        else EXPECT_EQ(d.signature, 0);
        ASSERT_LT(d.post, DRAFT_POST_MOVES);
        if (anyPost) EXPECT_TRUE(Suits(postClass[d.post], position)) << "post move " << d.post;
        else EXPECT_EQ(d.post, 0);
        // The mask covers the low ten bits of the word.
        EXPECT_EQ(p->word400 & 0x3FFu, 0u) << "no moves of his own and no draft round or pick";
    }
};
