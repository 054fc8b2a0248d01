#pragma once

#include <QString>
#include <string>
#include <string_view>

// The one place where bytes meet the widgets. Data stays bytes everywhere else.
// Bytes that are valid UTF-8 are shown as UTF-8; anything else is taken as
// Windows-1252, the code page older tables were written in.
QString toQ(std::string_view bytes);
// Text from a widget, as UTF-8 bytes.
std::string fromQ(const QString& text);
bool isValidUtf8(std::string_view bytes);
