// The run-time options of the sanitizer build, linked into each of its test programs; options in
// ASAN_OPTIONS and UBSAN_OPTIONS are read after these and win. Every report stops the program
// with the stack that led to it; leaks are reported at exit.
extern "C" const char* __asan_default_options() {
  return "halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:"
         "check_initialization_order=1:strict_init_order=1:strict_string_checks=1";
}

extern "C" const char* __ubsan_default_options() {
  return "halt_on_error=1:print_stacktrace=1:report_error_type=1";
}
