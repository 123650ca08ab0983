// The special modes' hooks in the gameplay core's start, frame and end: each passes the call on to
// the module of the running mode (the dunk contest and its props, the three-point shootout) and
// does the little every game needs (the side boosts, the featured matchup, the animation sounds).
#pragma once

#include <cstdint>

// The row of actor counts of the game type, adjusted before any pool is built: the dunk contest's
// announcer and spectators, the practice benches (full benches in the full-court practice).
void SpecialMode_AdjustActorCounts(int32_t* counts, int32_t homeOnCourt, int32_t awayOnCourt);
void SpecialMode_Init();
void SpecialMode_Update(float dt);
void SpecialMode_Shutdown();
// Whether a pause may end on a button press and the drill-challenge flow may move on: not while the
// presentation speaks or plays, nor in a later period's first 15 s of a phase, nor before a title
// game's celebration is done. Flag bit 0 skips the drill-challenge completion test.
int32_t SpecialMode_AllowsAction(int32_t flags);
// Run while a presentation pause holds the game: its phase timer runs on (the pause's own tests read
// it), and a drill challenge's flow moves on from its result screens.
void SpecialMode_AdvancePhaseTimer(float dt);
// The timeout has run its full length: in the timeout once its clock ran out, until that is flagged.
int32_t SpecialMode_IsTimeoutOver();
// The timeout's presentation is due: in the timeout, once its time runs and before it has begun.
int32_t SpecialMode_IsPhase14Entered();
// A press may end the timeout's presentation once it has run 7 s.
int32_t SpecialMode_IsPhase14SkipAllowed();
// The timeout's presentation ends by itself: nothing speaks or plays and its time has run out.
int32_t SpecialMode_IsPresentationIdle();
// Whether a controller's request is taken: in the dunk contest's dunk states only the dunker's.
int32_t SpecialMode_AllowsController(int32_t controller);
// Whether a special mode vetoes the binding passes of user control: none ever does.
int32_t SpecialMode_VetoesBinding();
// Fills the court's special-mode slots with the hooks above.
void SpecialMode_InstallQueries();
