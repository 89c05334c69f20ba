#pragma once
// The text that carries a SaverRecord from the installer's immediate step
// to its deferred rollback steps (a deferred custom action sees nothing of
// the session but one string, its CustomActionData). Any text may appear
// in a value, so each value is written with its length:
//
//   value    := "-" (missing) | <decimal length> ":" <that many characters>
//   record   := value value ("-" | "+" value value)
//
// the current SCRNSAVE.EXE and ScreenSaveActive, then whether a choice is
// remembered and, if so, its two values.
#include <optional>
#include <string>
#include <string_view>

#include "installer/saver_actions/saver_choice.h"

namespace velk::installer {

std::wstring EncodeRecord(const SaverRecord& record);

// nullopt for any text that EncodeRecord cannot have written: a bad or
// too large length, a value cut short, a missing or extra character.
std::optional<SaverRecord> DecodeRecord(std::wstring_view text);

}  // namespace velk::installer
