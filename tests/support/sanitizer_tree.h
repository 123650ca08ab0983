// Whether a test runs in the sanitizer tree (AddressSanitizer and UndefinedBehaviorSanitizer),
// where a computer game costs several times what it does in the normal tree. The longest sweeps
// of whole games play a few of their seeds there: a memory fault shows in whichever game reaches
// its code, and the normal tree plays every seed.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizerTree = true;
#else
inline constexpr bool kSanitizerTree = false;
#endif
