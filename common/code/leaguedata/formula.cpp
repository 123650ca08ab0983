/*
 * Turns a subject into bounded integers by running the weighted formulas of a table the owner
 * supplies. Formula_Evaluate does the blending, and the band, mix and evaluate-all functions build
 * on it. Nothing is kept between calls, so a result depends only on the owner's table, the
 * measures and the arguments.
 */
#include "common/code/leaguedata/formula.h"

#include <cmath>

namespace {

const FORMULA_ENTRY* TableOf(const FORMULA_OWNER* owner)
{
    return owner != nullptr ? owner->GetFormulaTable() : nullptr;
}

// Halves go away from zero on both sides: 2.5 gives 3 and -2.5 gives -3.
int32_t RoundHalfAway(double v) { return static_cast<int32_t>(v < 0.0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

}  // namespace

int32_t Formula_Evaluate(const FORMULA_OWNER* owner, const void* subject, int32_t formula)
{
    const FORMULA_ENTRY* table = TableOf(owner);
    // The index is checked only from below, so the caller must keep it inside the owner's table.
    if (table == nullptr || formula < 0) return 0;
    const FORMULA_ENTRY& f = table[formula];
    // The sums are 64-bit so that products of 32-bit measures and weights do not overflow.
    // Measures 80 and 61 with weight 1 each give 141 / 2 = 70.5, rounded to 71.
    int64_t sum = 0;
    int64_t weights = 0;
    for (int32_t i = 0; i < FORMULA_TERMS_USED && f.terms[i].measure != nullptr; ++i) {
        sum += static_cast<int64_t>(f.terms[i].measure(subject)) * f.terms[i].weight;
        weights += f.terms[i].weight;
    }
    // A formula without weight has nothing to blend: its lower bound.
    int32_t value = weights != 0 ? RoundHalfAway(static_cast<double>(sum) / static_cast<double>(weights)) : f.lower;
    if (value < f.lower) value = f.lower;
    if (value > f.upper) value = f.upper;
    return value;
}

void Formula_EvaluateAll(const FORMULA_OWNER* owner, int32_t* out, const void* subject)
{
    for (int32_t i = 0; i < FORMULA_EVALUATE_ALL; ++i) out[i] = Formula_Evaluate(owner, subject, i);
}

int32_t Formula_Band(const FORMULA_OWNER* owner, int32_t value, int32_t formula)
{
    const FORMULA_ENTRY* table = TableOf(owner);
    if (table == nullptr || formula < 0) return FORMULA_BANDS - 1;
    const FORMULA_ENTRY& f = table[formula];
    if (f.upper == f.lower) return FORMULA_BANDS - 1;
    const double share = static_cast<double>(value - f.lower) / static_cast<double>(f.upper - f.lower);
    // With bounds 0 and 100, value 50 gives 7.5 and so band 8; value 97 rounds to 15 and is held
    // at 14.
    const int32_t band = RoundHalfAway(share * static_cast<double>(FORMULA_BANDS));
    if (band < 0) return 0;
    return band >= FORMULA_BANDS ? FORMULA_BANDS - 1 : band;
}

int32_t Formula_BandOf(const FORMULA_OWNER* owner, const void* subject, int32_t formula)
{
    return Formula_Band(owner, Formula_Evaluate(owner, subject, formula), formula);
}

float Formula_Mix(const FORMULA_OWNER* owner, const void* subject, float x)
{
    if (x < 0.0f) x = 0.0f;
    if (x > 1.0f) x = 1.0f;
    // Formula 1 gets the share x and formula 0 the rest: results 80 and 60 at x = 0.25 give 20 +
    // 45 = 65.
    return x * static_cast<float>(Formula_Evaluate(owner, subject, 1)) +
           (1.0f - x) * static_cast<float>(Formula_Evaluate(owner, subject, 0));
}

int32_t Thresholds_Band(const FORMULA_THRESHOLDS* record, int32_t value)
{
    if (value < 5) return 0;
    if (value < record->t1) return 1;
    if (value < record->t2) return 2;
    if (value < record->t3) return 3;
    return 4;
}
