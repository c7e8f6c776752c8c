#pragma once
// Mesa keeps a few allocations of its own until the process ends (compiler
// and driver caches); they are not this program's leaks. Include in exactly
// one file of a test program that creates GL contexts.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libgallium\n"
           "leak:swrast_dri\n"
           "leak:libLLVM\n"
           "leak:libEGL_mesa\n"
           "leak:libglapi\n"
           "leak:libGLdispatch\n";
}

// The leak checker's tracking of dynamically loaded thread-local storage can
// record a bogus range for Mesa's libraries and then crash while scanning it
// at exit (after every test passed). Mesa's thread-local data holds none of
// this program's allocations, so the programs that load it skip that tracking.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
