// Hooks of the video codec around its heap calls (frames, vector fields). They do nothing
// here; they mark where the codec's allocations happen.
#pragma once

void Codec_BeforeHeapCall();
void Codec_AfterHeapCall();
