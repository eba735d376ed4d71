#include "material/material_tables.h"

#include "util/code_pages.h"
#include "util/number_format.h"

namespace vrk1 {

namespace {

// Reads fields in order through one cursor, so that field numbers follow the table.
class FieldReader {
 public:
  explicit FieldReader(dbf::TableBrowser& table) : table_(table) {}
  std::string Text(int width) {
    std::string text = AnsiToOem(table_.FieldText(next_++));
    if (text.size() > static_cast<size_t>(width)) text.resize(static_cast<size_t>(width));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  int64_t Int() { return ParseInt(table_.FieldText(next_++)); }
  double Real() { return ParseFloat(table_.FieldText(next_++)); }

 private:
  dbf::TableBrowser& table_;
  int next_ = 1;
};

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

void ReadGroupRecord(dbf::TableBrowser& table, const CommandFlags& flags, CurrentMaterial& m) {
  if (flags.AbortFlag) return;
  FieldReader in(table);
  m.group.groupNo = in.Int();
  m.group.groupName = in.Text(kGroupNameWidth);
}

void ReadBaseRecord(dbf::TableBrowser& table, const CommandFlags& flags, CurrentMaterial& m) {
  if (flags.AbortFlag) return;
  FieldReader in(table);
  BaseRecord& b = m.base;
  b.identCode = in.Text(kIdentCodeWidth);
  b.name = in.Text(kNameWidth);
  b.materialNo = in.Text(kMaterialNoWidth);
  b.groupNo = in.Int();
  b.rm = in.Int();
  b.re = in.Int();
  b.e = in.Int();
  b.a5 = in.Real();
  b.z = in.Real();
  b.mue = in.Real();
  b.rho = in.Real();
  b.info1 = in.Text(kInfoWidth);
  b.info2 = in.Text(kInfoWidth);
}

void ReadFatigueRecord(dbf::TableBrowser& table, const CommandFlags& flags, CurrentMaterial& m) {
  if (flags.AbortFlag) return;
  FieldReader in(table);
  FatigueRecord& f = m.fatigue;
  f.identCode = in.Text(kIdentCodeWidth);
  for (int64_t* value : {&f.sigmaBF, &f.tauF, &f.sigmaW, &f.sigmaBW, &f.tauW, &f.sigmaSch,
                         &f.sigmaBSch, &f.tauSch}) {
    *value = in.Int();
  }
  f.fatigueRemark = in.Text(kFatigueRemarkWidth);
}

void ReadChemRecord(dbf::TableBrowser& table, const CommandFlags& flags, CurrentMaterial& m) {
  if (flags.AbortFlag) return;
  FieldReader in(table);
  ChemRecord& c = m.chem;
  c.identCode = in.Text(kIdentCodeWidth);
  c.chemRemark = in.Text(kChemRemarkWidth);
  for (size_t k = 0; k < kElementCount; ++k) {
    c.minPct[k] = in.Real();
    c.maxPct[k] = in.Real();
  }
}

void ReadCompRecord(dbf::TableBrowser& table, const CommandFlags& flags, CurrentMaterial& m) {
  if (flags.AbortFlag) return;
  FieldReader in(table);
  CompRecord& c = m.comp;
  c.identCode = in.Text(kIdentCodeWidth);
  for (size_t i = 0; i < kDesignationCount; ++i) c.designation[i] = in.Text(kDesignationWidths[i]);
}

void WriteGroupRecord(dbf::TableBrowser& table, const CommandFlags& flags,
                      const CurrentMaterial& m) {
  if (flags.AbortFlag) return;
  FieldWriter out(table);
  out.Int(m.group.groupNo);
  out.Text(m.group.groupName);
}

void WriteBaseRecord(dbf::TableBrowser& table, const CommandFlags& flags,
                     const CurrentMaterial& m) {
  if (flags.AbortFlag) return;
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

void WriteFatigueRecord(dbf::TableBrowser& table, const CommandFlags& flags,
                        const CurrentMaterial& m) {
  if (flags.AbortFlag) return;
  FieldWriter out(table);
  const FatigueRecord& f = m.fatigue;
  out.Text(f.identCode);
  for (int64_t value :
       {f.sigmaBF, f.tauF, f.sigmaW, f.sigmaBW, f.tauW, f.sigmaSch, f.sigmaBSch, f.tauSch}) {
    out.Int(value);
  }
  out.Text(f.fatigueRemark);
}

void WriteChemRecord(dbf::TableBrowser& table, const CommandFlags& flags,
                     const CurrentMaterial& m) {
  if (flags.AbortFlag) return;
  FieldWriter out(table);
  const ChemRecord& c = m.chem;
  out.Text(c.identCode);
  out.Text(c.chemRemark);
  for (size_t k = 0; k < kElementCount; ++k) {
    out.Real(c.minPct[k]);
    out.Real(c.maxPct[k]);
  }
}

void WriteCompRecord(dbf::TableBrowser& table, const CommandFlags& flags,
                     const CurrentMaterial& m) {
  if (flags.AbortFlag) return;
  FieldWriter out(table);
  out.Text(m.comp.identCode);
  for (const std::string& designation : m.comp.designation) out.Text(designation);
}

}  // namespace vrk1
