// The commentary's line variants: for the lines listed in the variant range table the variant to
// play is computed from the game (the event the director handles, the clock and score, the
// statistics, the commentary's subject, the special events) instead of drawn at random. A
// variant of 10,000 and above selects another recording of the same value (value + 10,000 k).
#pragma once

#include <cstdint>

// The shared signature lets one range table hold any of the functions below and lets a caller
// invoke whichever one it finds without knowing which it is. The line number is passed in, so a
// function that serves several ranges can still tell them apart. A result of 3, 10,003 or 20,003
// names the same value in different recordings, so compare results modulo 10,000 when only the
// value matters.
typedef int32_t (*COMMENTARY_VARIANT_FN)(int32_t line);

// The two counts bound the table and the numbering. CommentaryVariant_GetTable returns a bare
// pointer, so a loop over it has to stop at COMMENTARY_VARIANT_RANGES. A new range or function
// needs its count raised with it.
enum : int32_t {
    COMMENTARY_VARIANT_RANGES = 105,
    COMMENTARY_VARIANT_FUNCTIONS = 72,
    // This is the largest int32_t, which keeps it apart from the -1 that
    // CommentaryVariant_SpecialEventVariant returns for a code outside its range. Test for it
    // before any arithmetic: adding 10,000 to pick another recording would overflow.
    COMMENTARY_VARIANT_NONE = 0x7FFFFFFF,  // no value
};

// The bounds are unsigned 16-bit, so a line number up to 65,535 fits; the commentary uses numbers
// as high as 56,999, which a signed 16-bit field could not hold. Because the lookup takes the
// first match in table order, a narrow range that overlaps a wider one has to stand before it to
// take effect.
struct COMMENTARY_VARIANT_RANGE {
    uint16_t first;
    uint16_t last;
    COMMENTARY_VARIANT_FN function;
};

// The function of the first range holding the line, in table order; null when none does.
COMMENTARY_VARIANT_FN CommentaryVariant_Find(int32_t line);
// Function n (1 to 72), null outside.
COMMENTARY_VARIANT_FN CommentaryVariant_Function(int32_t n);
// Points at the first of COMMENTARY_VARIANT_RANGES entries. Callers get it as const, since the
// order of the entries decides which function a line gets.
const COMMENTARY_VARIANT_RANGE* CommentaryVariant_GetTable();
// The variant of a special-event code 18 to 97; -1 outside.
int32_t CommentaryVariant_SpecialEventVariant(int32_t code);
// Variant function 40's clock bucket of whole seconds t.
int32_t CommentaryVariant_ClockBucket(int32_t seconds);

// The variant functions by number; those the speech channels bind by name as well.
int32_t DirectorVariation_LeadingTeamAlternate(int32_t line);    // 1
// The trailing number on each declaration is the argument CommentaryVariant_Function takes,
// counted from 1, so 0 yields null and this function is 2. Keep a number with its function when
// declarations are added or moved.
int32_t DirectorVariation_DunkValue(int32_t line);               // 2
int32_t DirectorVariation_ContestValue(int32_t line);            // 3
int32_t DirectorVariation_SpecialEventCode(int32_t line);        // 4
int32_t DirectorVariation_SpecialModeValue(int32_t line);        // 5
int32_t DirectorVariation_Type32Code(int32_t line);              // 6
int32_t DirectorVariation_PlayerFouls(int32_t line);             // 7
int32_t DirectorVariation_TeamFouls(int32_t line);               // 8
int32_t DirectorVariation_Type6Blocks(int32_t line);             // 9
int32_t DirectorVariation_Type10Steals(int32_t line);            // 10
int32_t DirectorVariation_SpotlightCount336(int32_t line);       // 11
int32_t DirectorVariation_SpotlightLinkedNumber(int32_t line);   // 12
int32_t DirectorVariation_EventTeamStat17(int32_t line);         // 13
int32_t DirectorVariation_OpposingTeamId(int32_t line);          // 14
int32_t DirectorVariation_Type15TeamId(int32_t line);            // 15
int32_t DirectorVariation_Type44TeamId(int32_t line);            // 16
int32_t DirectorVariation_RecentPlayerId(int32_t line);          // 17
int32_t DirectorVariation_Type32PlayerId(int32_t line);          // 18
int32_t DirectorVariation_Type19SecondPlayerId(int32_t line);    // 19
int32_t DirectorVariation_Type30PlayerId(int32_t line);          // 20
int32_t DirectorVariation_Type30LinkedPlayerId(int32_t line);    // 21
int32_t DirectorVariation_EventLinkedPlayerId(int32_t line);     // 22
int32_t DirectorVariation_DivisionStanding(int32_t line);        // 23
int32_t DirectorVariation_ArenaId(int32_t line);                 // 24
int32_t DirectorVariation_ScorerAppearance(int32_t line);        // 25
int32_t DirectorVariation_HomeTeamSpeechId(int32_t line);        // 26
int32_t DirectorVariation_AwayTeamSpeechId(int32_t line);        // 27
int32_t DirectorVariation_LeadingTeamSpeechId(int32_t line);     // 28
int32_t DirectorVariation_TrailingTeamSpeechId(int32_t line);    // 29
int32_t DirectorVariation_EventTeamId(int32_t line);             // 30
int32_t DirectorVariation_Type58Value(int32_t line);             // 31
int32_t DirectorVariation_ScorerPoints(int32_t line);            // 32
int32_t DirectorVariation_ShotDistance(int32_t line);            // 33
int32_t DirectorVariation_AssistCount(int32_t line);             // 34
int32_t DirectorVariation_ScoreMargin(int32_t line);             // 35
int32_t DirectorVariation_ReboundCount(int32_t line);            // 36
int32_t DirectorVariation_EventTeamIdAlternate(int32_t line);    // 37
int32_t DirectorVariation_CatcherAssistsPlusOne(int32_t line);   // 38
int32_t DirectorVariation_CatcherPointsPlusTwo(int32_t line);    // 39
// Takes a line number like the others, whereas CommentaryVariant_ClockBucket gives the same
// bucketing for a plain count of seconds. Passing seconds here would hand over a line number
// instead.
int32_t DirectorVariation_ClockBucket(int32_t line);             // 40
int32_t DirectorVariation_ClockSeconds(int32_t line);            // 41
int32_t DirectorVariation_ShotClockSeconds(int32_t line);        // 42
int32_t DirectorVariation_ClockTenths(int32_t line);             // 43
int32_t DirectorVariation_ClockPastBucket(int32_t line);         // 44
int32_t DirectorVariation_LeadingScore(int32_t line);            // 45
int32_t DirectorVariation_TrailingScore(int32_t line);           // 46
int32_t DirectorVariation_ScoreDifference(int32_t line);         // 47
int32_t DirectorVariation_LongestRun(int32_t line);              // 48
int32_t DirectorVariation_LongestRunIndex(int32_t line);         // 49
int32_t DirectorVariation_FoulsTaken(int32_t line);              // 50
int32_t DirectorVariation_SpotlightLengthInches(int32_t line);   // 51
int32_t DirectorVariation_SubjectFilterCount(int32_t line);      // 52
int32_t DirectorVariation_SubjectPlayerStat(int32_t line);       // 53
int32_t DirectorVariation_SubjectTeamStat(int32_t line);         // 54
int32_t DirectorVariation_Period(int32_t line);                  // 55
int32_t DirectorVariation_HigherScore(int32_t line);             // 56
int32_t DirectorVariation_LowerScore(int32_t line);              // 57
int32_t DirectorVariation_HomeLinkedValue(int32_t line);         // 58
int32_t DirectorVariation_AwayLinkedValue(int32_t line);         // 59
int32_t DirectorVariation_LeadingLinkedValue(int32_t line);      // 60
int32_t DirectorVariation_TrailingLinkedValue(int32_t line);     // 61
int32_t DirectorVariation_HomeSeasonCounter0(int32_t line);      // 62
int32_t DirectorVariation_HomeSeasonCounter1(int32_t line);      // 63
int32_t DirectorVariation_PeriodOrOvertime(int32_t line);        // 64
int32_t DirectorVariation_PossessionStartValue(int32_t line);    // 65
int32_t DirectorVariation_DriveDirection(int32_t line);          // 66
int32_t DirectorVariation_ShooterDeficit(int32_t line);          // 67
int32_t DirectorVariation_ArenaIdAlternate(int32_t line);        // 68
int32_t DirectorVariation_HomeFirstPlayerId(int32_t line);       // 69
int32_t DirectorVariation_HomeSecondPlayerId(int32_t line);      // 70
int32_t DirectorVariation_Type5PlayerId(int32_t line);           // 71
// The last number has to equal COMMENTARY_VARIANT_FUNCTIONS, the upper limit that
// CommentaryVariant_Function accepts.
int32_t DirectorVariation_AbsoluteMargin(int32_t line);          // 72
