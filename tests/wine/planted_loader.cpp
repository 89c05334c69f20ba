// Loads one library by its full path and exits 0 when it loaded, 1 when
// not: the planted-library test's positive control runs it in a process of
// the saver's architecture, so that the marker of that architecture shows it
// leaves its mark. Built for both Windows targets, like the marker.
#include <windows.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const HMODULE library = ::LoadLibraryExA(argv[1], nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (library == nullptr) return 1;
    ::FreeLibrary(library);
    return 0;
}
