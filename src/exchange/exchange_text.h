#pragma once
// Numbers and texts as the exchange files write them: numbers in the shortest form that
// holds 15 significant digits, with "." whatever the locale; texts escaped for the
// syntax they stand in (XML texts with HtmlEscaped, util/strings.h), so that "&", "<" and
// quotes in a name or a source cannot end an element, a string or a line early.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vrk1 {

// 15 significant digits at most, trailing zeros dropped: "7850", "0.3", "7.85e-09".
std::string ExchangeNumber(double x);

// A YAML double-quoted scalar: "\"" and "\\" escaped.
std::string YamlQuoted(std::string_view utf8);

// The text in lines of at most width bytes, broken at blanks where there are, else
// between UTF-8 characters; at least one line.
std::vector<std::string> WrapUtf8(std::string_view utf8, size_t width);

// "1 Werkstoff", "3 Werkstoffe".
std::string MaterialsCounted(size_t count);

// The 128 bits of two FNV-1a hashes of the text as a UUID of version 8 (RFC 9562): the
// same text gives the same UUID, so a card written twice is the same file.
std::string NameUuid(std::string_view text);

}  // namespace vrk1
