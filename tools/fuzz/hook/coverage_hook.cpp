// The coverage hook of an instrumented build for programs that are not the fuzzer: nothing.
extern "C" __attribute__((weak, no_sanitize_coverage)) void __sanitizer_cov_trace_pc() {}
