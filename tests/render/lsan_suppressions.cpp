// Leak-check suppressions built into the render test program, for the blocks the OpenGL driver
// leaves behind (the same list as gl_driver.supp, which the end-to-end drawing tests hand to the
// furrow program). Only sanitizer builds read this.

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:__interceptor_strdup\n"
         "leak:__interceptor_calloc\n"
         "leak:__interceptor_realloc\n";
}
#endif
