#include "dbf/tools/tool_records.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

#include "util/code_pages.h"
#include "util/field_checks.h"
#include "util/strings.h"
#include "util/visible_text.h"

namespace vrk1::dbf::tool {
namespace {

bool ValidNumber(std::string_view text, bool allowFraction) {
  text = TrimView(text);
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  bool digit = false;
  bool point = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && allowFraction && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

bool ValidYmd(std::string_view text) {
  if (text.size() != 8) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  const DateFormat iso{1, true};  // yyyy.MM.dd: rebuild the text and compare
  const std::string dotted = std::string(text.substr(0, 4)) + "." + std::string(text.substr(4, 2)) +
                             "." + std::string(text.substr(6, 2));
  return DateToYmd(dotted, iso) == text;
}

}  // namespace

std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  return out;
}

std::vector<std::string> SplitTabs(std::string_view line) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    parts.emplace_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return parts;
    start = tab + 1;
  }
}

namespace {

// A Windows-1252 byte turns into at most three UTF-8 bytes; an escape takes two.
constexpr size_t kMaxOutPerByte = 3;

struct OutBytes {
  char bytes[kMaxOutPerByte];
  unsigned char size;
};

// What each byte becomes in a line, built through the one conversion and escaping
// above, so that the fast path cannot drift from them.
std::array<OutBytes, 256> BuildOutBytes() {
  std::array<OutBytes, 256> table{};
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const std::string text = Escape(Cp1252ToUtf8(std::string_view(&c, 1)));
    std::memcpy(table[b].bytes, text.data(), text.size());
    table[b].size = static_cast<unsigned char>(text.size());
  }
  return table;
}

// Whether one of the eight bytes of word equals byte (exact for the word as a whole).
constexpr uint64_t kOnes = 0x0101010101010101;
constexpr uint64_t kHighBits = 0x8080808080808080;
uint64_t HasByte(uint64_t word, unsigned char byte) {
  const uint64_t v = word ^ (kOnes * byte);
  return (v - kOnes) & ~v & kHighBits;
}

// Eight bytes that come out as they are: ASCII, and nothing that is escaped.
bool PlainWord(uint64_t word) {
  return ((word & kHighBits) | HasByte(word, '\t') | HasByte(word, '\n') | HasByte(word, '\r') |
          HasByte(word, '\\')) == 0;
}

char* PutText(char* out, std::string_view ansi) {
  static const std::array<OutBytes, 256> kOut = BuildOutBytes();
  const char* in = ansi.data();
  const char* const end = in + ansi.size();
  const auto putBytes = [&](const char* to) {
    for (; in != to; ++in) {
      const OutBytes& o = kOut[static_cast<unsigned char>(*in)];
      std::memcpy(out, o.bytes, kMaxOutPerByte);  // fixed size: one move, no call
      out += o.size;
    }
  };
  for (uint64_t word; end - in >= 8;) {
    std::memcpy(&word, in, 8);
    if (PlainWord(word)) {
      std::memcpy(out, &word, 8);
      out += 8;
      in += 8;
    } else {
      putBytes(in + 8);
    }
  }
  putBytes(end);
  return out;
}

}  // namespace

bool AppendRecordLine(TableFile& table, bool withFlag, std::string& out,
                      const std::function<bool(std::string&)>& flush) {
  const std::vector<FieldDef>& fields = table.Fields();
  // Room for the worst case, so that the bytes go in without a check each.
  size_t room = fields.size() + 2 + kMaxOutPerByte;
  for (const FieldDef& def : fields) {
    if (def.type != 'M') room += static_cast<size_t>(def.length) * kMaxOutPerByte;
  }
  const size_t start = out.size();
  out.resize(start + room);
  char* p = out.data() + start;
  if (withFlag) {
    if (table.Buffer()[0] == '*') *p++ = '*';
    *p++ = '\t';
  }
  for (size_t f = 0; f < fields.size(); ++f) {
    if (f > 0) *p++ = '\t';
    const std::string_view raw = table.FieldText(f);
    if (fields[f].type == 'M') {
      FieldValue value;
      table.UnpackField(f, value);
      // Piece by piece, handed on as the line grows: a memo of hundreds of megabytes took
      // four times its size in memory when read whole.
      size_t used = static_cast<size_t>(p - out.data());
      const bool read = table.ReadMemoInPieces(value.integer, [&](std::string_view piece) {
        out.resize(used + piece.size() * kMaxOutPerByte + room);
        used = static_cast<size_t>(PutText(out.data() + used, piece) - out.data());
        if (!flush || used < MemoFile::kPieceBytes) return true;
        out.resize(used);
        if (!flush(out)) return false;
        used = out.size();
        return true;
      });
      if (!read) {
        out.resize(std::min(out.size(), start));
        return false;
      }
      p = out.data() + used;
    } else {
      p = PutText(p, fields[f].type == 'C' ? TrimRightView(raw) : TrimView(raw));
    }
  }
  *p++ = '\n';
  out.resize(static_cast<size_t>(p - out.data()));
  return true;
}

std::optional<std::string> FormatRecord(TableFile& table, bool withFlag) {
  std::string line;
  if (!AppendRecordLine(table, withFlag, line, {})) return std::nullopt;
  line.pop_back();
  return line;
}

bool ValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    uint32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    if (i + static_cast<size_t>(length) > text.size()) return false;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += static_cast<size_t>(length);
  }
  return true;
}

bool ParseRecord(TableFile& table, std::string_view line, std::string* problem, bool storeMemos) {
  if (!ValidUtf8(line)) {
    *problem = "kein gültiges UTF-8";
    return false;
  }
  const std::vector<FieldDef>& fields = table.Fields();
  const std::vector<std::string> parts = SplitTabs(line);
  if (parts.size() != fields.size()) {
    *problem = std::to_string(parts.size()) + " Werte statt " + std::to_string(fields.size());
    return false;
  }
  table.BlankBuffer();
  std::string& buffer = table.MutableBuffer();
  std::vector<std::pair<size_t, std::string>> memos;
  for (size_t f = 0; f < fields.size(); ++f) {
    const FieldDef& def = fields[f];
    const std::string text = Utf8ToCp1252(Unescape(parts[f]));
    const auto bad = [&] {
      *problem = Oem("ungültiger Wert für ") + def.name + ": " + parts[f];
      return false;
    };
    FieldValue value;
    switch (def.type) {
      case 'C':
        if (text.size() > static_cast<size_t>(def.length)) return bad();
        // An escaped CR, LF or tab would put a real one into a catalogue text, where it
        // ends lines of every drawing and report; memo texts may hold them.
        if (HasControlCharacter(text)) {
          *problem = ControlCharacterRefusal(def.name);
          return false;
        }
        value.text = text;
        break;
      case 'N':
      case 'F':
        if (!TrimView(text).empty() && !ValidNumber(text, def.decimals > 0)) return bad();
        value.integer = ParseInteger(text);
        value.real = ParseReal(text);
        break;
      case 'L': {
        const std::string_view t = TrimView(text);
        if (t != "T" && t != "F" && t != "Y" && t != "N" && t != "t" && t != "f" && t != "y" &&
            t != "n" && !t.empty()) {
          return bad();
        }
        value.logical = t == "T" || t == "Y" || t == "t" || t == "y";
        break;
      }
      case 'D': {
        const std::string_view t = TrimView(text);
        if (!t.empty() && !ValidYmd(t)) return bad();
        std::string stored = t.empty() ? std::string() : std::string(t);
        stored.resize(static_cast<size_t>(def.length), ' ');
        buffer.replace(static_cast<size_t>(def.offset), stored.size(), stored);
        continue;
      }
      default:
        // Memo texts go to the memo file only once the whole line has proved valid.
        if (!text.empty()) memos.emplace_back(f, text);
        continue;
    }
    table.PackField(value, f);
    const std::string_view packed = table.FieldText(f);
    if ((def.type == 'N' || def.type == 'F') && packed.find('*') != std::string_view::npos) {
      return bad();  // too wide for the field
    }
  }
  if (!storeMemos) return true;
  for (const auto& [field, text] : memos) {
    std::optional<int64_t> block = table.AppendMemo(text);
    if (!block) return false;
    FieldValue value;
    value.integer = *block;
    table.PackField(value, field);
  }
  return true;
}

}  // namespace vrk1::dbf::tool
