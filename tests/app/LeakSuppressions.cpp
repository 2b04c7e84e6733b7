// Built into the window's tests under the sanitizers. Some libraries under the window
// keep allocations until the process ends: LeakSanitizer reads which ones to ignore
// from lsan.supp beside this file, at every run of a test program, so no variable
// needs setting around ctest.
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" QUORRIN_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
