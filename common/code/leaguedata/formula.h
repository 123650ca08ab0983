// Weighted rating formulas: up to four measures of a subject, each with an integer weight,
// blended into one bounded integer, placed in one of 15 bands or mixed with a second formula.
#pragma once

#include <cstdint>

typedef int32_t (*FORMULA_MEASURE)(const void* subject);

struct FORMULA_ENTRY {
    int32_t lower;
    int32_t upper;
    struct {
        FORMULA_MEASURE measure;   // null ends the list
        int32_t weight;
    } terms[5];
};

// Whatever owns a formula table hands it out through this operation.
class FORMULA_OWNER {
public:
    virtual ~FORMULA_OWNER() = default;
    virtual const FORMULA_ENTRY* GetFormulaTable() const = 0;
};

struct FORMULA_THRESHOLDS {
    int32_t t1;
    int32_t t2;
    int32_t t3;
};

enum : int32_t {
    FORMULA_TERMS_USED = 4,
    FORMULA_BANDS = 15,
    FORMULA_EVALUATE_ALL = 10,
};

int32_t Formula_Evaluate(const FORMULA_OWNER* owner, const void* subject, int32_t formula);
void Formula_EvaluateAll(const FORMULA_OWNER* owner, int32_t* out, const void* subject);
int32_t Formula_Band(const FORMULA_OWNER* owner, int32_t value, int32_t formula);
int32_t Formula_BandOf(const FORMULA_OWNER* owner, const void* subject, int32_t formula);
float Formula_Mix(const FORMULA_OWNER* owner, const void* subject, float x);
int32_t Thresholds_Band(const FORMULA_THRESHOLDS* record, int32_t value);
