#include "installer/saver_actions/action_data.h"

namespace velk::installer {
namespace {

void EncodeValue(const std::optional<std::wstring>& value, std::wstring& out) {
    if (!value) {
        out += L'-';
        return;
    }
    out += std::to_wstring(value->size());
    out += L':';
    out += *value;
}

// Reads one value from the front of `text`, which it shortens; false when
// the text does not start with a well-formed value.
bool DecodeValue(std::wstring_view& text, std::optional<std::wstring>& value) {
    if (text.empty()) return false;
    if (text.front() == L'-') {
        value.reset();
        text.remove_prefix(1);
        return true;
    }
    std::size_t length = 0;
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= L'0' && text[digits] <= L'9') {
        // A registry string is far shorter than this; the bound also keeps
        // the arithmetic from overflowing.
        if (length > 1'000'000) return false;
        length = length * 10 + static_cast<std::size_t>(text[digits] - L'0');
        ++digits;
    }
    if (digits == 0 || digits >= text.size() || text[digits] != L':') return false;
    text.remove_prefix(digits + 1);
    if (length > text.size()) return false;
    value = std::wstring(text.substr(0, length));
    text.remove_prefix(length);
    return true;
}

}  // namespace

std::wstring EncodeRecord(const SaverRecord& record) {
    std::wstring out;
    EncodeValue(record.desktop.saver, out);
    EncodeValue(record.desktop.active, out);
    if (!record.remembered) {
        out += L'-';
        return out;
    }
    out += L'+';
    EncodeValue(record.remembered->saver, out);
    EncodeValue(record.remembered->active, out);
    return out;
}

std::optional<SaverRecord> DecodeRecord(std::wstring_view text) {
    SaverRecord record;
    if (!DecodeValue(text, record.desktop.saver) || !DecodeValue(text, record.desktop.active) ||
        text.empty()) {
        return std::nullopt;
    }
    const wchar_t marker = text.front();
    text.remove_prefix(1);
    if (marker == L'+') {
        DesktopSaver remembered;
        if (!DecodeValue(text, remembered.saver) || !DecodeValue(text, remembered.active)) {
            return std::nullopt;
        }
        record.remembered = std::move(remembered);
    } else if (marker != L'-') {
        return std::nullopt;
    }
    if (!text.empty()) return std::nullopt;
    return record;
}

}  // namespace velk::installer
