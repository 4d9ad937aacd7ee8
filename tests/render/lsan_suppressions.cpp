// Leak-check suppressions built into the render test program, for the blocks the OpenGL driver
// leaves behind (the same list as gl_driver.supp, which the end-to-end drawing tests hand to the
// furrow program). Only sanitizer builds read this: GCC says so by a macro, clang by a feature.

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FURROW_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define FURROW_LEAK_CHECKED 1
#endif

#if defined(FURROW_LEAK_CHECKED)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:__interceptor_strdup\n"
         "leak:strdup\n"
         "leak:__interceptor_calloc\n"
         "leak:__interceptor_realloc\n";
}
#endif
