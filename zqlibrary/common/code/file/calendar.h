// The calendar conversions live in core (the date formatter and the system clock use them).
#pragma once

#include "core/calendar.h"
