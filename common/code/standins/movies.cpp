/*
 * Records the movie module's start and reports 1 unless a test sets another answer.
 */
#include "common/code/standins/movies.h"

#include "common/code/standins/standin.h"

int32_t Movie_StartModule() {
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, 1));
}
