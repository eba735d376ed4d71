#include "util/strings.h"

#include <algorithm>

namespace vrk1 {
namespace {

constexpr char kBlank = ' ';

std::string Replaced(std::string_view text, char from, char to) {
  std::string result(text);
  std::replace(result.begin(), result.end(), from, to);
  return result;
}

size_t Count(int n) {
  return n > 0 ? static_cast<size_t>(n) : 0;
}

}  // namespace

std::string Upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = Upper(c);
  return result;
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Lower(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

std::string RemoveBlanks(std::string_view text) {
  std::string result(text);
  std::erase(result, kBlank);
  return result;
}

std::string Trim(std::string_view text) {
  return std::string(TrimView(text));
}

std::string PadRight(std::string_view text, int width) {
  std::string result(text.substr(0, Count(width)));
  result.resize(Count(width), kBlank);
  return result;
}

std::string PadLeft(std::string_view text, int width) {
  std::string result = Trim(text);
  result.resize(std::min(result.size(), Count(width)));
  result.insert(0, Count(width) - result.size(), kBlank);
  return result;
}

std::string LeftStr(std::string_view text, int n) {
  return std::string(text.substr(0, Count(n)));
}

std::string RightStr(std::string_view text, int n) {
  const size_t keep = std::min(text.size(), Count(n));
  return std::string(text.substr(text.size() - keep));
}

int LastPos(std::string_view sub, std::string_view text) {
  if (sub.empty()) return 0;
  const size_t position = text.rfind(sub);
  return position == std::string_view::npos ? 0 : static_cast<int>(position) + 1;
}

std::string DotToComma(std::string_view text) {
  return Replaced(text, '.', ',');
}

std::string CommaToDot(std::string_view text) {
  return Replaced(text, ',', '.');
}

std::string SpreadsheetNumber(const NumberSettings& s, std::string_view text) {
  return s.SpreadsheetDecimal == 1 ? CommaToDot(text) : DotToComma(text);
}

std::string HtmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

WrappedLines WrapText(std::string_view text, int width, char breakChar) {
  const size_t lineWidth = std::clamp(width, 1, WrappedLines::kLineLength);
  WrappedLines wrapped;
  while (!text.empty()) {
    if (wrapped.count == WrappedLines::kMaxLines) {
      wrapped.truncated = true;
      break;
    }
    size_t length = text.size();
    if (length > lineWidth) {
      const size_t lastBreak = text.substr(0, lineWidth).rfind(breakChar);
      length = (lastBreak == std::string_view::npos) ? lineWidth : lastBreak + 1;
    }
    wrapped.lines[wrapped.count++] = std::string(text.substr(0, length));
    wrapped.longest = std::max(wrapped.longest, static_cast<int>(length));
    text.remove_prefix(length);
  }
  return wrapped;
}

bool HasSwitch(std::span<const std::string> args, std::string_view commandSwitch) {
  const std::string wanted = Upper(commandSwitch);
  return std::any_of(args.begin(), args.end(),
                     [&](const std::string& arg) { return Upper(arg) == wanted; });
}

std::vector<std::string> SplitLines(std::string_view text, size_t maxLines) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size() && lines.size() < maxLines) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace vrk1
