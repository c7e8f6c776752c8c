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
