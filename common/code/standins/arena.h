// Stand-ins: the stadium module.
#pragma once

void Stadium_CacheKindTeams();
