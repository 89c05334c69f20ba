// A system library opened when a run needs it rather than when the program
// starts: a display system's client libraries are loaded only by the runs
// on that display system. The library stays loaded while its owner lives.
#pragma once

#include <memory>
#include <string>

namespace velk::linux_common {

class SharedLibrary {
public:
    // Opens the library of that soname, bound lazily as the dynamic loader
    // binds the libraries a program links; null, with "cannot load ..." and
    // the loader's reason in `error`, when it cannot.
    static std::unique_ptr<SharedLibrary> Open(const char* soname, std::string& error);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Sets `function` to the library's function `name`; false, with
    // "cannot find <name> in <soname>" in `error`, when it has none.
    template <typename Pointer>
    bool Find(const char* name, Pointer& function, std::string& error) const {
        function = reinterpret_cast<Pointer>(Symbol(name, error));
        return function != nullptr;
    }

private:
    SharedLibrary(void* handle, const char* soname) : handle_(handle), soname_(soname) {}
    void* Symbol(const char* name, std::string& error) const;

    void* handle_;
    std::string soname_;
};

}  // namespace velk::linux_common
