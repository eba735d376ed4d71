#include "exchange/xml_reader.h"

#include <charconv>
#include <cstdint>

#include "util/code_pages.h"
#include "util/strings.h"

namespace vrk1 {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string WithoutBlanksAround(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

bool IsNameCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == ':';
}

std::string LocalName(std::string_view name) {
  const size_t colon = name.rfind(':');
  return std::string(colon == std::string_view::npos ? name : name.substr(colon + 1));
}

// One pass over the document; the first error ends it.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  Result<XmlElement> Document() {
    if (!Prolog()) return Failure();
    if (!Element()) return Failure();
    SkipMisc();
    if (error_.empty() && pos_ < text_.size()) Error("Text nach dem Ende des Dokuments");
    if (!error_.empty()) return Failure();
    return std::move(root_);
  }

 private:
  Outcome Failure() const {
    return Outcome::Failed(Oem("XML-Datei, Zeile ") + std::to_string(line_) + ": " + error_);
  }
  bool Error(std::string_view what) {
    if (error_.empty()) error_ = Oem(what);
    return false;
  }
  bool AtEnd() const { return pos_ >= text_.size(); }
  bool LooksAt(std::string_view s) const { return text_.substr(pos_).starts_with(s); }
  void Advance(size_t n) {
    for (size_t i = 0; i < n && pos_ < text_.size(); ++i, ++pos_) {
      if (text_[pos_] == '\n') ++line_;
    }
  }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(text_[pos_])) Advance(1);
  }
  // Moves past the next occurrence of end; false when there is none.
  bool SkipPast(std::string_view end, std::string_view what) {
    const size_t found = text_.find(end, pos_);
    if (found == std::string_view::npos) return Error(std::string(what) + " ohne Ende");
    Advance(found + end.size() - pos_);
    return true;
  }

  // Comments, processing instructions and blanks between the parts of the document.
  bool SkipMisc() {
    for (;;) {
      SkipBlanks();
      if (LooksAt("<!--")) {
        if (!SkipPast("-->", "Kommentar")) return false;
      } else if (LooksAt("<?")) {
        if (!SkipPast("?>", "Verarbeitungsanweisung")) return false;
      } else if (LooksAt("<!DOCTYPE")) {
        return Error("DOCTYPE (Dokumenttyp-Deklaration) wird nicht angenommen");
      } else {
        return true;
      }
    }
  }

  bool Prolog() {
    if (LooksAt("<?xml")) {
      const size_t end = text_.find("?>", pos_);
      if (end == std::string_view::npos) return Error("XML-Deklaration ohne Ende");
      const std::string declaration = Lower(text_.substr(pos_, end - pos_));
      const size_t at = declaration.find("encoding");
      if (at != std::string::npos) {
        const size_t open = declaration.find_first_of("\"'", at);
        const size_t close = open == std::string::npos
                                 ? std::string::npos
                                 : declaration.find(declaration[open], open + 1);
        if (close == std::string::npos) return Error("Kodierung in der XML-Deklaration unlesbar");
        const std::string encoding = declaration.substr(open + 1, close - open - 1);
        const std::string_view asWritten = text_.substr(pos_ + open + 1, close - open - 1);
        if (encoding == "iso-8859-1" || encoding == "latin1" || encoding == "windows-1252" ||
            encoding == "cp1252") {
          converted_ = Cp1252ToUtf8(text_);
          text_ = converted_;
        } else if (encoding != "utf-8" && encoding != "utf8" && encoding != "us-ascii") {
          return Error("Kodierung \"" + std::string(asWritten) +
                       "\" wird nicht gelesen (UTF-8 erwartet)");
        }
      }
    }
    if (!SkipMisc()) return false;
    if (!LooksAt("<")) return Error("kein Element am Anfang des Dokuments");
    return true;
  }

  std::string Name() {
    const size_t start = pos_;
    while (!AtEnd() && IsNameCharacter(text_[pos_])) Advance(1);
    return std::string(text_.substr(start, pos_ - start));
  }

  // Character data up to the next "<" (or the quote ending an attribute value) with the
  // references replaced.
  bool CharacterData(char stop, std::string& out) {
    while (!AtEnd() && text_[pos_] != stop && text_[pos_] != '<') {
      if (text_[pos_] != '&') {
        out += text_[pos_];
        Advance(1);
        continue;
      }
      const size_t semicolon = text_.find(';', pos_);
      if (semicolon == std::string_view::npos || semicolon - pos_ > 12) {
        return Error("\"&\" ohne Entität (als &amp; schreiben)");
      }
      const std::string_view entity = text_.substr(pos_ + 1, semicolon - pos_ - 1);
      if (!Reference(entity, out)) return false;
      Advance(semicolon + 1 - pos_);
    }
    return true;
  }

  bool Reference(std::string_view entity, std::string& out) {
    static constexpr std::pair<std::string_view, char> kPredefined[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [name, c] : kPredefined) {
      if (entity == name) {
        out += c;
        return true;
      }
    }
    if (!entity.starts_with('#')) {
      return Error("unbekannte Entität &" + std::string(entity) + ";");
    }
    const bool hex = entity.size() > 1 && (entity[1] == 'x' || entity[1] == 'X');
    const std::string_view digits = entity.substr(hex ? 2 : 1);
    uint32_t code = 0;
    const auto result =
        std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    const bool allowed = code == 0x9 || code == 0xA || code == 0xD ||
                         (code >= 0x20 && code <= 0xD7FF) || (code >= 0xE000 && code <= 0x10FFFF);
    if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size() ||
        !allowed || (code >= 0xFFFE && code <= 0xFFFF)) {
      return Error("ungültiger Zeichenverweis &" + std::string(entity) + ";");
    }
    AppendUtf8(out, static_cast<char32_t>(code));
    return true;
  }

  bool Attributes(XmlElement& element) {
    for (;;) {
      SkipBlanks();
      if (AtEnd()) return Error("Element <" + element.name + "> ohne Ende");
      if (LooksAt(">") || LooksAt("/>")) return true;
      const std::string name = LocalName(Name());
      if (name.empty()) return Error("Zeichen im Start-Tag von <" + element.name + "> unlesbar");
      SkipBlanks();
      if (!LooksAt("=")) return Error("Attribut " + name + " ohne \"=\"");
      Advance(1);
      SkipBlanks();
      if (AtEnd() || (text_[pos_] != '"' && text_[pos_] != '\'')) {
        return Error("Wert des Attributs " + name + " ohne Anführungszeichen");
      }
      const char quote = text_[pos_];
      Advance(1);
      std::string value;
      if (!CharacterData(quote, value)) return false;
      if (AtEnd() || text_[pos_] != quote) return Error("\"<\" im Wert des Attributs " + name);
      Advance(1);
      element.attributes.emplace_back(name, std::move(value));
    }
  }

  // The element at pos_ with everything inside it, without recursion: the open elements
  // are a stack of their parents' last children.
  bool Element() {
    std::vector<XmlElement*> open;
    for (;;) {
      if (AtEnd())
        return Error(open.empty() ? "kein Element"
                                  : "Dokument endet in <" + open.back()->name + ">");
      if (LooksAt("<!--")) {
        if (!SkipPast("-->", "Kommentar")) return false;
      } else if (LooksAt("<![CDATA[")) {
        Advance(9);
        const size_t end = text_.find("]]>", pos_);
        if (end == std::string_view::npos) return Error("CDATA-Abschnitt ohne Ende");
        if (open.empty()) return Error("Text außerhalb des Wurzelelements");
        open.back()->text += std::string(text_.substr(pos_, end - pos_));
        Advance(end + 3 - pos_);
      } else if (LooksAt("<!")) {
        return Error("Deklaration innerhalb des Dokuments wird nicht angenommen");
      } else if (LooksAt("<?")) {
        if (!SkipPast("?>", "Verarbeitungsanweisung")) return false;
      } else if (LooksAt("</")) {
        Advance(2);
        const std::string name = LocalName(Name());
        SkipBlanks();
        if (open.empty() || name != open.back()->name || !LooksAt(">")) {
          return Error("End-Tag </" + name + "> passt nicht" +
                       (open.empty() ? std::string() : " zu <" + open.back()->name + ">"));
        }
        Advance(1);
        open.pop_back();
        if (open.empty()) return true;
      } else if (LooksAt("<")) {
        if (!StartTag(open)) return false;
        if (open.empty()) return true;  // an empty root element
      } else {
        std::string text;
        if (!CharacterData('<', text)) return false;
        if (open.empty()) return Error("Text außerhalb des Wurzelelements");
        open.back()->text += text;
      }
    }
  }

  bool StartTag(std::vector<XmlElement*>& open) {
    if (++elements_ > kMaxXmlElements) return Error("mehr als 500000 Elemente");
    if (open.size() >= static_cast<size_t>(kMaxXmlDepth)) {
      return Error("Elemente tiefer als 100 Ebenen verschachtelt");
    }
    Advance(1);
    XmlElement element;
    element.line = line_;
    element.name = LocalName(Name());
    if (element.name.empty()) return Error("\"<\" ohne Elementnamen (als &lt; schreiben)");
    if (!Attributes(element)) return false;
    const bool empty = LooksAt("/>");
    Advance(empty ? 2 : 1);
    XmlElement* placed = nullptr;
    if (open.empty()) {
      root_ = std::move(element);
      placed = &root_;
    } else {
      open.back()->children.push_back(std::move(element));
      placed = &open.back()->children.back();
    }
    if (!empty) open.push_back(placed);
    return true;
  }

  std::string_view text_;
  std::string converted_;  // the document in UTF-8 when it came in another code page
  size_t pos_ = 0;
  int line_ = 1;
  int elements_ = 0;
  std::string error_;  // OEM
  XmlElement root_;
};

}  // namespace

const XmlElement* XmlElement::Child(std::string_view childName) const {
  for (const XmlElement& child : children) {
    if (child.name == childName) return &child;
  }
  return nullptr;
}

std::vector<const XmlElement*> XmlElement::Children(std::string_view childName) const {
  std::vector<const XmlElement*> found;
  for (const XmlElement& child : children) {
    if (child.name == childName) found.push_back(&child);
  }
  return found;
}

std::string XmlElement::Attribute(std::string_view attributeName) const {
  for (const auto& [key, value] : attributes) {
    if (key == attributeName) return value;
  }
  return {};
}

std::string XmlElement::TrimmedText() const {
  return WithoutBlanksAround(text);
}

std::string XmlElement::ChildText(std::string_view childName) const {
  const XmlElement* child = Child(childName);
  return child ? child->TrimmedText() : std::string();
}

Result<XmlElement> ParseXml(std::string_view document) {
  if (document.starts_with(kUtf8Mark)) document.remove_prefix(kUtf8Mark.size());
  if (document.starts_with("\xFF\xFE") || document.starts_with("\xFE\xFF")) {
    return Outcome::Failed(Oem("XML-Datei in UTF-16: bitte als UTF-8 speichern"));
  }
  return Parser(document).Document();
}

}  // namespace vrk1
