// SDL unloads the GL libraries when its window goes, taking Mesa's driver
// with it; allocations Mesa keeps until exit then show up as leaks from an
// unknown module, which no suppression can name. Keeping the libraries
// resident lets the suppressions match them.
#include <dlfcn.h>

namespace {
struct KeepDriversLoaded {
    KeepDriversLoaded() {
        const char* libs[] = {"libEGL.so.1", "libEGL_mesa.so.0", "libGLESv2.so.2", "libglapi.so.0",
                              "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                              "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"};
        // A library this machine lacks is simply skipped.
        for (const char* lib : libs) dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
} keepDriversLoaded;
}  // namespace
