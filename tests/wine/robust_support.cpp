#include "tests/wine/robust_support.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/win32/handles.h"

namespace velk::wine::robust {
namespace {

using win32::UniqueRegKey;

UniqueRegKey OpenKey(const char* subkey) {
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, subkey, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    return UniqueRegKey(key);
}

// Values and subkeys below `key`, each as one line, subkeys recursively.
void Describe(HKEY key, const std::string& path, bool withValues, std::vector<std::string>& out) {
    if (withValues) {
        char name[16384];
        for (DWORD i = 0;; ++i) {
            DWORD length = sizeof name;
            if (::RegEnumValueA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS) {
                break;
            }
            out.push_back("value " + path + "\\" + std::string(name, length));
        }
    }
    char subkey[256];
    for (DWORD i = 0;; ++i) {
        DWORD length = sizeof subkey;
        if (::RegEnumKeyExA(key, i, subkey, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        const std::string name(subkey, length);
        out.push_back("subkey " + path + "\\" + name);
        HKEY child = nullptr;
        if (::RegOpenKeyExA(key, name.c_str(), 0, KEY_READ, &child) == ERROR_SUCCESS) {
            const UniqueRegKey owned(child);
            // The settings values are checked one by one elsewhere.
            Describe(child, path + "\\" + name, name != "Settings" || path != "", out);
        }
    }
}

struct PaneSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindWindowOfProcess(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<PaneSearch*>(parameter);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner != search.processId) return TRUE;
    search.found = window;
    return FALSE;
}

}  // namespace

void WriteSetting(const std::string& name, DWORD type, const std::string& bytes) {
    HKEY created = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsSubkey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                          &created, nullptr) != ERROR_SUCCESS) {
        throw std::runtime_error("cannot create the settings key");
    }
    const UniqueRegKey key(created);
    if (::RegSetValueExA(key.get(), name.c_str(), 0, type,
                         reinterpret_cast<const BYTE*>(bytes.data()),
                         static_cast<DWORD>(bytes.size())) != ERROR_SUCCESS) {
        throw std::runtime_error("cannot store the value " + name);
    }
}

std::string SzBytes(const std::string& text) {
    return text + '\0';
}

std::optional<std::vector<StoredValue>> ReadSettings() {
    const UniqueRegKey key = OpenKey(kSettingsSubkey);
    if (!key) return std::nullopt;
    std::vector<StoredValue> values;
    for (DWORD i = 0;; ++i) {
        char name[16384];
        DWORD nameLength = sizeof name;
        DWORD type = REG_NONE;
        DWORD size = 0;
        if (::RegEnumValueA(key.get(), i, name, &nameLength, nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS) {
            break;
        }
        StoredValue value{std::string(name, nameLength), type, std::string(size, '\0')};
        DWORD read = size;
        ::RegQueryValueExA(key.get(), value.name.c_str(), nullptr, nullptr,
                           reinterpret_cast<BYTE*>(value.bytes.data()), &read);
        value.bytes.resize(read);
        values.push_back(std::move(value));
    }
    std::sort(values.begin(), values.end(),
              [](const StoredValue& a, const StoredValue& b) { return a.name < b.name; });
    return values;
}

std::vector<std::string> AppKeyLayout() {
    std::vector<std::string> lines;
    const UniqueRegKey key = OpenKey(kAppSubkey);
    if (key) Describe(key.get(), "", true, lines);
    std::sort(lines.begin(), lines.end());
    return lines;
}

PreviewHost PreviewHost::Start(Arch arch) {
    PreviewHost host;
    host.process_ = StartProgram(PreviewHostPath(arch), "");
    host.window_ = WaitForVisibleWindow(host.process_.Id());
    if (host.window_ == nullptr) throw std::runtime_error("the preview host showed no window");
    const std::vector<HWND> panes = ChildWindows(host.window_, "VelkPreviewPane");
    if (panes.size() != 1) throw std::runtime_error("the preview host has no pane");
    host.pane_ = panes.front();
    return host;
}

std::string PreviewHost::PaneNumber() const {
    return std::to_string(reinterpret_cast<uintptr_t>(pane_));
}

void PreviewHost::Close() const {
    ::PostMessageA(window_, WM_CLOSE, 0, 0);
}

void PreviewHost::Kill() {
    process_.Terminate();
}

HWND WaitForCoverIn(HWND pane, DWORD processId, DWORD timeoutMs) {
    PaneSearch search{processId, nullptr};
    WaitUntil(
        [&] {
            ::EnumChildWindows(pane, FindWindowOfProcess, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        timeoutMs);
    return search.found;
}

bool DismissSaver(const Process& saver, DWORD timeoutMs) {
    // Moves of 20 pixels towards the middle of the screen, so that the
    // pointer never sticks at an edge. The saver measures each move against
    // the position it saw last, and the first position it sees may come
    // with the first move: the second one is then the one that counts.
    const SIZE screen = ScreenSize();
    for (int move = 0; move < 2; ++move) {
        POINT at{};
        ::GetCursorPos(&at);
        MovePointerBy(at.x < screen.cx / 2 ? 20 : -20, at.y < screen.cy / 2 ? 20 : -20);
        if (saver.WaitForExit(1000) == std::optional<DWORD>(0)) return true;
    }
    PressKey(VK_SPACE);
    return saver.WaitForExit(timeoutMs) == std::optional<DWORD>(0);
}

}  // namespace velk::wine::robust
