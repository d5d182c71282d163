// The user's settings, kept under the add-in's title and its major version.
#pragma once

#include "foundation/context.h"

namespace vexa {

/// False where the value cannot be stored.
bool KVT_REG_SaveSetting(Context& cx, std::string_view name, std::string_view text);

/// The value stored by this or else by an older major version; where that is the default, or there is
/// none, the default is stored.
std::string KVT_REG_GetSetting(Context& cx, std::string_view name, std::string_view fallback);
/// The same for the number that the text starts with, rounded down.
int KVT_REG_GetSetting(Context& cx, std::string_view name, int fallback);
double KVT_REG_GetSetting(Context& cx, std::string_view name, double fallback);
/// The same for a yes or no; throws `HostError` where the text is neither.
bool KVT_REG_GetFlag(Context& cx, std::string_view name, bool fallback);
/// A yes or no as it is stored.
std::string_view flagText(bool flag);

/// Stores a secret that only this user can read again. Throws `HostError` where it cannot be protected.
bool KVT_REG_SaveSettingScrambled(Context& cx, std::string_view name, std::string_view secret);
/// Also reads the digit form of earlier releases. Throws `HostError` where the value cannot be read.
std::string KVT_REG_GetSettingScrambled(Context& cx, std::string_view name, std::string_view fallback);

} // namespace vexa
