/*
 * Records the handler registration and reports 1 unless another answer is set.
 */
#include "common/code/standins/content.h"

#include "common/code/standins/standin.h"

int32_t ScocsRes_RegisterHandler() {
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, 1));
}
