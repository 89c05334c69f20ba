#include "platform/linux/shared_library.h"

#include <dlfcn.h>

namespace velk::linux_common {

std::unique_ptr<SharedLibrary> SharedLibrary::Open(const char* soname, std::string& error) {
    void* handle = dlopen(soname, RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        error = std::string("cannot load ") + dlerror();
        return nullptr;
    }
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle, soname));
}

SharedLibrary::~SharedLibrary() { dlclose(handle_); }

void* SharedLibrary::Symbol(const char* name, std::string& error) const {
    void* symbol = dlsym(handle_, name);
    if (!symbol) error = "cannot find " + std::string(name) + " in " + soname_;
    return symbol;
}

}  // namespace velk::linux_common
