#include "dbf/table_header.h"

#include <algorithm>
#include <cstring>

#include "dbf/byte_order.h"
#include "dbf/engine_errors.h"
#include "util/code_pages.h"
#include "util/strings.h"

namespace vrk1::dbf {
namespace {

using namespace layout;

std::optional<TableHeader> Refuse(HeaderProblem* problem, int code, std::string detail) {
  *problem = {code, std::move(detail)};
  return std::nullopt;
}

std::string NotDbase(const std::string& name, const char* reason, const char* tag) {
  return name + " ist keine dBASE-Datenbank." + " (" + Oem(reason) + ") " + tag;
}

// Descriptor geometry of one layout.
struct DescriptorLayout {
  size_t size, type, length, decimals;
};

DescriptorLayout DescriptorsOf(Layout l) {
  switch (l) {
    case Layout::Extended:
      return {kExtendedDescriptorSize, kExtDescType, kExtDescLength, kExtDescDecimals};
    case Layout::Old:
      return {kOldDescriptorSize, kOldDescType, kOldDescLength, kOldDescDecimals};
    case Layout::Base:
      break;
  }
  return {kDescriptorSize, kDescType, kDescLength, kDescDecimals};
}

bool ValidStoredType(char type) {
  return type == 'C' || type == 'D' || type == 'F' || type == 'L' || type == 'M' || type == 'N';
}

std::string DateText(int year, int month, int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", year % 10000, month % 100, day % 100);
  return text;
}

// Turns the descriptor bytes into the field list; false with *problem set on a bad one.
bool ParseDescriptors(TableHeader& h, const uint8_t* bytes, size_t count, const std::string& name,
                      HeaderProblem* problem) {
  const DescriptorLayout d = DescriptorsOf(h.layout);
  uint32_t offset = 1;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* desc = bytes + i * d.size;
    if (desc[0] == kTerminator) break;
    FieldDef field;
    const auto* nameBytes = reinterpret_cast<const char*>(desc);
    field.name = Upper(std::string_view(nameBytes, strnlen(nameBytes, kNameSize)));
    char type = static_cast<char>(desc[d.type]);
    if (type == 'B' || type == 'G' || type == 'P' || type == 'b' || type == 'g' || type == 'p') {
      type = 'M';
    }
    if (!ValidStoredType(type)) {
      *problem = {code::kBadField, "Field: " + field.name + " [" + std::string(1, type) + "] in " +
                                       name + Oem(" ist kein gültiger Feldtyp")};
      return false;
    }
    field.type = type;
    field.length = desc[d.length];
    field.decimals = desc[d.decimals];
    field.offset = static_cast<int>(offset);
    offset += static_cast<uint32_t>(field.length);
    h.fields.push_back(std::move(field));
  }
  if (h.fields.empty()) {
    *problem = {code::kDamagedIndex, name + " [Use/OpenDbf]"};
    return false;
  }
  // A record length shorter than its fields would let field reads run past the record.
  if (offset > h.recordLength) {
    *problem = {
        code::kNotDbase,
        NotDbase(name, "Datensatzlänge kleiner als die Summe der Feldlängen", "[Use/OpenDbf]")};
    return false;
  }
  return true;
}

}  // namespace

bool IsAcceptedVersion(uint8_t version) {
  switch (version) {
    case 0x02:
    case 0x03:
    case 0x04:
    case 0x83:
    case 0x8B:
    case 0x8C:
    case 0xF5:
      return true;
    default:
      return false;
  }
}

bool VersionHasMemo(uint8_t version) {
  return version != 0x02 && (version & 0x80) != 0;
}

Layout LayoutOf(uint8_t version) {
  if (version == 0x02) return Layout::Old;
  if (version == 0x04 || version == 0x8C) return Layout::Extended;
  return Layout::Base;
}

std::optional<TableHeader> ReadTableHeader(const platform::File& file, const std::string& name,
                                           HeaderProblem* problem) {
  TableHeader h;
  size_t got = 0;
  if (int error = file.ReadAt(0, h.prolog.data(), kPrologSize, &got); error != 0) {
    return Refuse(problem, DosCodeFromErrno(error, false),
                  "Fehler beim Lesen von " + name + " [Use/OpenDbf]");
  }
  if (got < kPrologSize) {
    return Refuse(problem, code::kNotDbase,
                  NotDbase(name, "Prolog ist kleiner als 32 Bytes", "[USE/OpenDBF]"));
  }
  h.version = h.prolog[kVersion];
  if (!IsAcceptedVersion(h.version)) {
    return Refuse(problem, code::kNotDbase,
                  NotDbase(name, "Versions-Byte ungültig", "[USE/OpenDBF]"));
  }
  h.layout = LayoutOf(h.version);
  size_t count = 0;
  size_t descriptorStart = kPrologSize;
  if (h.layout == Layout::Old) {
    uint64_t size = 0;
    if (file.Size(&size) != 0 || size < kOldHeaderLength) {
      return Refuse(problem, code::kNotDbase,
                    NotDbase(name, "Datenbank-Header ist kleiner als 521 Bytes", "[Use/OpenDBF]"));
    }
    h.recordCount = GetLe16(&h.prolog[kOldRecordCount]);
    h.recordLength = GetLe16(&h.prolog[kOldRecordLength]);
    h.headerLength = kOldHeaderLength;
    h.lastUpdate = DateText(1900 + h.prolog[kOldYear], h.prolog[kOldMonth], h.prolog[kOldDay]);
    count = kOldFieldSlots;
    descriptorStart = kOldPrologSize;
  } else {
    h.recordCount = GetLe32(&h.prolog[kRecordCount]);
    h.headerLength = GetLe16(&h.prolog[kHeaderLength]);
    h.recordLength = GetLe16(&h.prolog[kRecordLength]);
    h.lastUpdate = DateText(1900 + h.prolog[kYear], h.prolog[kMonth], h.prolog[kDay]);
    const size_t prologSize = h.layout == Layout::Extended ? kExtendedPrologSize : kPrologSize;
    const size_t size = DescriptorsOf(h.layout).size;
    count = h.headerLength > prologSize ? (h.headerLength - prologSize) / size : 0;
    if (count == 0 || count > kMaxFields) {
      return Refuse(problem, code::kNotDbase,
                    NotDbase(name, "Zu viele Datenfelder", "[Use/OpenDbf]"));
    }
    descriptorStart = prologSize;
  }
  const size_t bytes = count * DescriptorsOf(h.layout).size;
  std::vector<uint8_t> descriptors(bytes);
  if (int error = file.ReadAt(descriptorStart, descriptors.data(), bytes, &got);
      error != 0 || got < bytes) {
    return Refuse(problem, error != 0 ? DosCodeFromErrno(error, false) : code::kReadError,
                  "Fehler beim Lesen von " + name + " [Use/OpenDbf]");
  }
  if (!ParseDescriptors(h, descriptors.data(), count, name, problem)) return std::nullopt;
  return h;
}

std::optional<std::vector<uint8_t>> BuildTableHeader(const std::vector<FieldSpec>& fieldSpecs,
                                                     uint8_t settingVersion,
                                                     HeaderProblem* problem) {
  const auto invalid = [&]() -> std::optional<std::vector<uint8_t>> {
    *problem = {code::kBadField, Oem("Felddefinition ungültig [CreateDBF]")};
    return std::nullopt;
  };
  // Only the memo versions make sense as the setting; anything else falls back to 0x8B.
  if (settingVersion != 0x83 && settingVersion != 0x8C && settingVersion != 0xF5) {
    settingVersion = 0x8B;
  }
  if (fieldSpecs.empty() || fieldSpecs.size() > kMaxFields) return invalid();
  const bool extended = settingVersion == 0x8C;
  const bool blobTypes = settingVersion == 0x8B || settingVersion == 0x8C;
  const DescriptorLayout d = DescriptorsOf(extended ? Layout::Extended : Layout::Base);
  const size_t prologSize = extended ? kExtendedPrologSize : kPrologSize;
  const size_t headerLength = prologSize + d.size * fieldSpecs.size() + 1;
  std::vector<uint8_t> header(headerLength, 0);
  bool hasMemo = false;
  uint32_t recordLength = 1;
  for (size_t i = 0; i < fieldSpecs.size(); ++i) {
    const FieldSpec& fieldSpec = fieldSpecs[i];
    char type = Upper(fieldSpec.type);
    const bool blob = type == 'B' || type == 'G' || type == 'P';
    if (!ValidStoredType(type) && !(blobTypes && blob)) return invalid();
    if (type == 'M' || blob) hasMemo = true;
    if (type == 'F' && settingVersion == 0x83) type = 'N';
    const std::string name = Upper(TrimView(fieldSpec.name).substr(0, kMaxNameLength));
    if (name.empty()) return invalid();
    int length = 10;
    int decimals = 0;
    if (type == 'C' || type == 'N' || type == 'F') {
      if (fieldSpec.length <= 0 || fieldSpec.length > 255) return invalid();
      length = fieldSpec.length;
      if (type != 'C') decimals = fieldSpec.decimals;
      if (decimals < 0 || (decimals > 0 && decimals >= length)) return invalid();
    } else if (type == 'D') {
      length = 8;
    } else if (type == 'L') {
      length = 1;
    }
    uint8_t* desc = &header[prologSize + i * d.size];
    std::memcpy(desc, name.data(), name.size());
    desc[d.type] = static_cast<uint8_t>(type);
    desc[d.length] = static_cast<uint8_t>(length);
    desc[d.decimals] = static_cast<uint8_t>(decimals);
    recordLength += static_cast<uint32_t>(length);
  }
  if (recordLength > 0xFFFF) return invalid();
  header[kVersion] = hasMemo ? settingVersion : (extended ? 0x04 : 0x03);
  PutLe16(&header[kHeaderLength], static_cast<uint32_t>(headerLength));
  PutLe16(&header[kRecordLength], recordLength);
  if (extended) {
    std::memcpy(&header[kLanguageDriver], kLanguageDriverName, sizeof kLanguageDriverName - 1);
  }
  header[headerLength - 1] = kTerminator;
  return header;
}

void StampProlog(TableHeader& h, int year, int month, int day) {
  if (h.layout == Layout::Old) {
    h.prolog[kOldMonth] = static_cast<uint8_t>(month);
    h.prolog[kOldDay] = static_cast<uint8_t>(day);
    h.prolog[kOldYear] = static_cast<uint8_t>(year - 1900);
    PutLe16(&h.prolog[kOldRecordCount], h.recordCount);
  } else {
    h.prolog[kYear] = static_cast<uint8_t>(year - 1900);
    h.prolog[kMonth] = static_cast<uint8_t>(month);
    h.prolog[kDay] = static_cast<uint8_t>(day);
    PutLe32(&h.prolog[kRecordCount], h.recordCount);
  }
  h.lastUpdate = DateText(year, month, day);
}

size_t PrologWriteSize(Layout l) {
  return l == Layout::Old ? kOldPrologSize : kPrologSize;
}

uint32_t PrologRecordCount(Layout l, const uint8_t* prolog) {
  return l == Layout::Old ? GetLe16(prolog + kOldRecordCount) : GetLe32(prolog + kRecordCount);
}

}  // namespace vrk1::dbf
