#include "platform/win32/instance_mutex.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velk::win32 {
namespace {

// The executable's full path, lower-cased, since Windows paths ignore case.
std::string ModulePathLowerCase() {
    std::vector<char> path(MAX_PATH);
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            ::CharLowerBuffA(path.data(), length);
            return std::string(path.data(), length);
        }
        path.resize(path.size() * 2);
    }
}

// Mutex names may not contain backslashes, so the path goes in as a hash.
uint64_t Fnv1a(const std::string& text) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001B3ull;
    }
    return hash;
}

std::string MutexName() {
    static const char kDigits[] = "0123456789abcdef";
    uint64_t hash = Fnv1a(ModulePathLowerCase());
    std::string name = "VelkInstance-";
    for (int shift = 60; shift >= 0; shift -= 4) name += kDigits[(hash >> shift) & 0xF];
    return name;
}

}  // namespace

InstanceMutex::InstanceMutex() {
    HANDLE mutex = ::CreateMutexA(nullptr, FALSE, MutexName().c_str());
    otherInstanceRuns_ = mutex != nullptr && ::GetLastError() == ERROR_ALREADY_EXISTS;
    mutex_.reset(mutex);
}

}  // namespace velk::win32
