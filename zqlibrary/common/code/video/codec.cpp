#include "video/codec.h"

void Codec_BeforeHeapCall() {}

void Codec_AfterHeapCall() {}
