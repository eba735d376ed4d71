#include "material/material_tables.h"

#include <algorithm>

#include "material/source_table.h"
#include "util/code_pages.h"
#include "util/code_pages_in_place.h"
#include "util/number_format.h"

namespace vrk1 {

namespace {

// A field's text in the OEM set, cut to width, trailing blanks dropped; written into the
// caller's string, whose room a scan reuses from record to record.
void Shorten(std::string_view ansi, int width, std::string& oem) {
  ansi = ansi.substr(0, static_cast<size_t>(width));
  while (!ansi.empty() && ansi.back() == ' ') ansi.remove_suffix(1);
  oem.assign(ansi);
  AnsiToOemInPlace(oem.data(), oem.size());  // byte for byte, so cutting first gives the same text
}

void TextOf(dbf::TableBrowser& table, int n, int width, std::string& oem) {
  Shorten(table.FieldText(n), width, oem);
}
int64_t IntOf(dbf::TableBrowser& table, int n) {
  return ParseInt(table.FieldText(n));
}

// A scanned record's character and whole-number fields are taken from the stored bytes,
// which give the same values as their texts without making them.
void TextOf(const dbf::ScannedRecord& record, int n, int width, std::string& oem) {
  if (record.Kind(n) == dbf::SlotKind::Text) {
    Shorten(record.StoredText(n), width, oem);
  } else {
    Shorten(record.FieldText(n), width, oem);
  }
}
int64_t IntOf(const dbf::ScannedRecord& record, int n) {
  if (record.Kind(n) == dbf::SlotKind::Integer) return dbf::ParseInteger(record.StoredText(n));
  return ParseInt(record.FieldText(n));
}

// A numeric field that holds no number reads as 0; a row of the current material says so
// in a remark. Rows visited by a scan (lists, searches) are not remarked.
void NoteMalformed(dbf::TableBrowser& table, int n, CurrentMaterial* material) {
  if (material == nullptr || table.FieldWellFormed(n)) return;
  const std::string remark = material->base.identCode + ": " + table.FieldName(n) + " keine Zahl";
  std::vector<std::string>& noted = material->readRemarks;
  if (std::find(noted.begin(), noted.end(), remark) == noted.end()) noted.push_back(remark);
}
void NoteMalformed(const dbf::ScannedRecord&, int, CurrentMaterial*) {}

// Reads fields in order through one cursor, so that field numbers follow the table.
// Source: the browser's current row or a record visited by a scan.
template <typename Source>
class FieldReader {
 public:
  explicit FieldReader(Source& table, CurrentMaterial* material = nullptr)
      : table_(table), material_(material) {}
  void Text(std::string& oem, int width) { TextOf(table_, next_++, width, oem); }
  int64_t Int() {
    NoteMalformed(table_, next_, material_);
    return IntOf(table_, next_++);
  }
  double Real() {
    NoteMalformed(table_, next_, material_);
    return ParseFloat(table_.FieldText(next_++));
  }
  void Skip(int fields) { next_ += fields; }

 private:
  Source& table_;
  CurrentMaterial* material_;  // whose malformed fields are noted; none for scans
  int next_ = 1;
};

template <typename Source>
void ReadBase(Source& source, BaseRecord& b, BaseFields fields, CurrentMaterial* material) {
  FieldReader in(source, material);
  in.Text(b.identCode, kIdentCodeWidth);
  in.Text(b.name, kNameWidth);
  in.Text(b.materialNo, kMaterialNoWidth);
  b.groupNo = in.Int();
  b.rm = in.Int();
  b.re = in.Int();
  if (fields == BaseFields::Listed) {
    in.Skip(5);  // E, A5, Z, MUE, RHO
    in.Text(b.info1, kInfoWidth);
    return;
  }
  b.e = in.Int();
  b.a5 = in.Real();
  b.z = in.Real();
  b.mue = in.Real();
  b.rho = in.Real();
  in.Text(b.info1, kInfoWidth);
  in.Text(b.info2, kInfoWidth);
}

class FieldWriter {
 public:
  explicit FieldWriter(dbf::TableBrowser& table) : table_(table) {}
  void Text(const std::string& oem) { table_.SetFieldText(next_++, OemToAnsi(oem)); }
  void Int(int64_t value) { table_.SetFieldInt(next_++, value); }
  void Real(double value) { table_.SetFieldFloat(next_++, value); }

 private:
  dbf::TableBrowser& table_;
  int next_ = 1;
};

}  // namespace

void ReadGroupRecord(dbf::TableBrowser& table, CurrentMaterial& m) {
  FieldReader in(table, &m);
  m.group.groupNo = in.Int();
  in.Text(m.group.groupName, kGroupNameWidth);
}

void ReadBaseRecord(dbf::TableBrowser& table, CurrentMaterial& m) {
  m.readRemarks.clear();  // a new material's rows follow
  ReadBase(table, m.base, BaseFields::All, &m);
}

void ReadBaseRecord(const dbf::ScannedRecord& record, BaseRecord& base, BaseFields fields) {
  ReadBase(record, base, fields, nullptr);
}

void ReadFatigueRecord(dbf::TableBrowser& table, CurrentMaterial& m) {
  FieldReader in(table, &m);
  FatigueRecord& f = m.fatigue;
  in.Text(f.identCode, kIdentCodeWidth);
  for (int64_t* value : {&f.sigmaBF, &f.tauF, &f.sigmaW, &f.sigmaBW, &f.tauW, &f.sigmaSch,
                         &f.sigmaBSch, &f.tauSch}) {
    *value = in.Int();
  }
  in.Text(f.fatigueRemark, kFatigueRemarkWidth);
}

std::string ScannedIdentCode(const dbf::ScannedRecord& record) {
  std::string oem;
  TextOf(record, kIdentCodeField, kIdentCodeWidth, oem);
  return oem;
}

int64_t ScannedInt(const dbf::ScannedRecord& record, int n) {
  return IntOf(record, n);
}

double ScannedReal(const dbf::ScannedRecord& record, int n) {
  return ParseFloat(record.FieldText(n));
}

void ReadChemRecord(dbf::TableBrowser& table, CurrentMaterial& m) {
  FieldReader in(table, &m);
  ChemRecord& c = m.chem;
  in.Text(c.identCode, kIdentCodeWidth);
  in.Text(c.chemRemark, kChemRemarkWidth);
  for (size_t k = 0; k < kElementCount; ++k) {
    c.minPct[k] = in.Real();
    c.maxPct[k] = in.Real();
  }
}

void ReadCompRecord(dbf::TableBrowser& table, CurrentMaterial& m) {
  FieldReader in(table, &m);
  CompRecord& c = m.comp;
  in.Text(c.identCode, kIdentCodeWidth);
  for (size_t i = 0; i < kDesignationCount; ++i) in.Text(c.designation[i], kDesignationWidths[i]);
}

void WriteGroupRecord(dbf::TableBrowser& table, const CurrentMaterial& m) {
  FieldWriter out(table);
  out.Int(m.group.groupNo);
  out.Text(m.group.groupName);
}

void WriteBaseRecord(dbf::TableBrowser& table, const CurrentMaterial& m) {
  FieldWriter out(table);
  const BaseRecord& b = m.base;
  out.Text(b.identCode);
  out.Text(b.name);
  out.Text(b.materialNo);
  for (int64_t value : {b.groupNo, b.rm, b.re, b.e}) out.Int(value);
  for (double value : {b.a5, b.z, b.mue, b.rho}) out.Real(value);
  out.Text(b.info1);
  out.Text(b.info2);
}

void WriteFatigueRecord(dbf::TableBrowser& table, const CurrentMaterial& m) {
  FieldWriter out(table);
  const FatigueRecord& f = m.fatigue;
  out.Text(f.identCode);
  for (int64_t value :
       {f.sigmaBF, f.tauF, f.sigmaW, f.sigmaBW, f.tauW, f.sigmaSch, f.sigmaBSch, f.tauSch}) {
    out.Int(value);
  }
  out.Text(f.fatigueRemark);
}

void WriteChemRecord(dbf::TableBrowser& table, const CurrentMaterial& m) {
  FieldWriter out(table);
  const ChemRecord& c = m.chem;
  out.Text(c.identCode);
  out.Text(c.chemRemark);
  for (size_t k = 0; k < kElementCount; ++k) {
    out.Real(c.minPct[k]);
    out.Real(c.maxPct[k]);
  }
}

void WriteCompRecord(dbf::TableBrowser& table, const CurrentMaterial& m) {
  FieldWriter out(table);
  out.Text(m.comp.identCode);
  for (const std::string& designation : m.comp.designation) out.Text(designation);
}

bool ReadSourceRow(dbf::TableBrowser& table, SourceRecord& sources) {
  const int64_t part = IntOf(table, kSourceKindField) - kFirstSourcedKind;
  // A row of a kind this program does not know is left to whoever wrote it.
  if (part < 0 || part >= kSourcedPartCount) return false;
  const auto index = static_cast<size_t>(part);
  TextOf(table, kSourceTextField, kSourceWidth, sources.text[index]);
  sources.recNo[index] = table.RecNo();
  return true;
}

void WriteSourceRow(dbf::TableBrowser& table, const std::string& identCode, int part,
                    const std::string& text) {
  FieldWriter out(table);
  out.Text(identCode);
  out.Int(kFirstSourcedKind + part);
  out.Text(text);
}

}  // namespace vrk1
