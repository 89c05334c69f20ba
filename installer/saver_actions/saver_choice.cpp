#include "installer/saver_actions/saver_choice.h"

#include <array>

namespace velk::installer {
namespace {

wchar_t FoldAscii(wchar_t c) {
    return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

bool EqualIgnoringAsciiCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    }
    return true;
}

bool IsOurs(const std::optional<std::wstring>& saver, std::wstring_view ours) {
    return saver && SamePath(*saver, ours);
}

}  // namespace

bool SamePath(std::wstring_view a, std::wstring_view b) {
    return EqualIgnoringAsciiCase(a, b);
}

SaverRecord AfterMakeCurrent(const SaverRecord& now, std::wstring_view ours) {
    SaverRecord next = now;
    if (!IsOurs(now.desktop.saver, ours)) next.remembered = now.desktop;
    next.desktop = DesktopSaver{std::wstring(ours), L"1"};
    return next;
}

SaverRecord AfterGiveBack(const SaverRecord& now, std::wstring_view ours) {
    SaverRecord next = now;
    next.remembered.reset();
    if (!IsOurs(now.desktop.saver, ours)) return next;
    // A remembered choice that names Velk itself (written by hand, or by a
    // damaged memory) would point at the file being removed.
    if (now.remembered && !IsOurs(now.remembered->saver, ours)) {
        next.desktop = *now.remembered;
    } else {
        next.desktop.saver.reset();
    }
    return next;
}

std::optional<SaverRecord> KeptThroughUpgrade(const SaverRecord& before, std::wstring_view ours) {
    if (!IsOurs(before.desktop.saver, ours)) return std::nullopt;
    return before;
}

bool IsServiceAccount(std::wstring_view sid) {
    constexpr std::array<std::wstring_view, 3> service_accounts{
        L"S-1-5-18", L"S-1-5-19", L"S-1-5-20"};
    for (std::wstring_view account : service_accounts) {
        if (EqualIgnoringAsciiCase(sid, account)) return true;
    }
    return false;
}

}  // namespace velk::installer
