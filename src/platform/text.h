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

// A part of a page shown and edited in the page's own code page: the whole
// page decides, so a short value that happens to be valid UTF-8 inside a
// Windows-1252 page is still read as Windows-1252.
QString toQForPage(std::string_view bytes, std::string_view page);
// Text from a widget for a page: UTF-8 for a UTF-8 (or plain ASCII) page; for a
// Windows-1252 page its Windows-1252 bytes, a character the code page lacks as
// an HTML character reference ("&#937;"). Unchanged text gives back the bytes
// toQForPage was given.
std::string fromQForPage(const QString& text, std::string_view page);
