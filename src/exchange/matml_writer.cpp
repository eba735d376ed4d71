#include "exchange/matml_writer.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "exchange/exchange_text.h"
#include "exchange/matml_properties.h"
#include "material/material_sources.h"
#include "util/strings.h"
#include "util/version.h"

namespace vrk1 {
namespace {

// Lines of elements, indented by their depth.
class XmlLines {
 public:
  void Open(const std::string& tag, const std::string& attributes = "") {
    Line("<" + tag + attributes + ">");
    ++depth_;
  }
  void Close(const std::string& tag) {
    --depth_;
    Line("</" + tag + ">");
  }
  void Text(const std::string& tag, const std::string& text, const std::string& attributes = "") {
    Line("<" + tag + attributes + ">" + HtmlEscaped(text) + "</" + tag + ">");
  }
  void Empty(const std::string& tag, const std::string& attributes = "") {
    Line("<" + tag + attributes + "/>");
  }
  void Line(const std::string& line) { out_ += std::string(2 * depth_, ' ') + line + "\n"; }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
  int depth_ = 0;
};

std::string Attribute(const std::string& name, const std::string& value) {
  return " " + name + "=\"" + HtmlEscaped(value) + "\"";
}

// IDs of the sources and authorities: one for each distinct name, in order of first use.
class Ids {
 public:
  explicit Ids(std::string prefix) : prefix_(std::move(prefix)) {}
  std::string For(const std::string& name) {
    auto [it, added] = ids_.try_emplace(name, prefix_ + std::to_string(ids_.size() + 1));
    if (added) order_.push_back(name);
    return it->second;
  }
  const std::vector<std::string>& Names() const { return order_; }
  const std::string& IdOf(const std::string& name) const { return ids_.at(name); }

 private:
  std::string prefix_;
  std::map<std::string, std::string> ids_;
  std::vector<std::string> order_;
};

// The SI units of a quantity as Unit elements with their powers ("" for 1).
void WriteUnits(XmlLines& xml, MatmlQuantity quantity) {
  struct UnitPart {
    const char* name;
    const char* power;
  };
  struct WrittenUnits {
    const char* name;
    std::vector<UnitPart> parts;
  };
  if (quantity == MatmlQuantity::Ratio) return xml.Empty("Unitless");
  static const WrittenUnits kStress{"Pa", {{"Pa", ""}}};
  static const WrittenUnits kDensity{"kg m^-3", {{"kg", ""}, {"m", "-3"}}};
  static const WrittenUnits kPercent{"%", {{"%", ""}}};
  const WrittenUnits& units = quantity == MatmlQuantity::Stress    ? kStress
                              : quantity == MatmlQuantity::Density ? kDensity
                                                                   : kPercent;
  xml.Open("Units", Attribute("name", units.name));
  for (const UnitPart& part : units.parts) {
    xml.Open("Unit", *part.power != '\0' ? Attribute("power", part.power) : std::string());
    xml.Text("Name", part.name);
    xml.Close("Unit");
  }
  xml.Close("Units");
}

std::string Source(const ExchangeMaterial& m, int part) {
  return m.sources[static_cast<size_t>(part)].empty() ? std::string("nicht angegeben")
                                                      : m.sources[static_cast<size_t>(part)];
}

void WriteComposition(XmlLines& xml, const ExchangeMaterial& m) {
  xml.Open("Characterization");
  xml.Text("Formula", m.name);
  xml.Open("ChemicalComposition");
  for (size_t k = 0; k < kElementSymbols.size(); ++k) {
    for (const bool maximum : {false, true}) {
      const double value = maximum ? m.maxPct[k] : m.minPct[k];
      if (value == 0) continue;
      xml.Open("Element");
      xml.Text("Symbol", kElementSymbols[k]);
      xml.Open("Concentration");
      xml.Text("Value", ExchangeNumber(value), Attribute("format", "float"));
      WriteUnits(xml, MatmlQuantity::Percent);
      xml.Text("Qualifier", maximum ? "Maximum" : "Minimum");
      xml.Close("Concentration");
      xml.Close("Element");
    }
  }
  xml.Close("ChemicalComposition");
  xml.Text("Notes", "Massenanteile in %. Quelle: " + Source(m, kPartChem));
  xml.Close("Characterization");
}

void WriteProperties(XmlLines& xml, const ExchangeMaterial& m, Ids& sources) {
  const auto& parameters = MatmlParameters();
  for (size_t i = 0; i < parameters.size(); ++i) {
    const MatmlParameter& p = parameters[i];
    // The elasticity's second parameter was written with its first.
    if (i > 0 && std::string_view(parameters[i - 1].propertyId) == p.propertyId) continue;
    std::vector<size_t> held;
    for (size_t j = i;
         j < parameters.size() && std::string_view(parameters[j].propertyId) == p.propertyId; ++j) {
      if (CatalogueValue(m, static_cast<int>(j)) != 0) held.push_back(j);
    }
    if (held.empty()) continue;
    const bool fatigue = i >= parameters.size() - kFatigueValues.size();
    const std::string source = sources.For(Source(m, fatigue ? kPartFatigue : kPartBase));
    xml.Open("PropertyData", Attribute("property", p.propertyId) + Attribute("source", source));
    xml.Text("Data", "-", Attribute("format", "string"));
    if (std::string_view(p.propertyId) == "pr_elasticity") xml.Text("Qualifier", "Isotropic");
    for (size_t j : held) {
      const MatmlParameter& q = parameters[j];
      const double written =
          CatalogueValue(m, static_cast<int>(j)) / CataloguePerWritten(q.quantity);
      xml.Open("ParameterValue",
               Attribute("parameter", q.parameterId) + Attribute("format", "float"));
      xml.Text("Data", ExchangeNumber(written));
      xml.Close("ParameterValue");
    }
    xml.Close("PropertyData");
  }
}

void WriteMaterial(XmlLines& xml, const ExchangeMaterial& m, int number, Ids& sources,
                   Ids& authorities) {
  xml.Open("Material", Attribute("id", "material" + std::to_string(number)));
  xml.Open("BulkDetails");
  xml.Text("Name", m.name);
  if (!m.groupName.empty()) {
    xml.Open("Class");
    xml.Text("Name", m.groupName);
    xml.Close("Class");
  }
  if (!m.materialNo.empty()) {
    xml.Text("Specification", m.materialNo,
             Attribute("authority", authorities.For(kMaterialNumberAuthority)));
  }
  for (size_t i = 0; i < m.designations.size(); ++i) {
    if (m.designations[i].empty()) continue;
    xml.Text("Specification", m.designations[i],
             Attribute("authority", authorities.For(kDesignationLabels[i])));
  }
  if (!m.info1.empty()) xml.Text("Specification", m.info1);
  xml.Empty("Source", Attribute("source", sources.For(Source(m, kPartBase))));
  if (!m.info2.empty()) {
    xml.Open("ProcessingDetails");
    xml.Text("Name", m.info2);
    xml.Close("ProcessingDetails");
  }
  if (m.HasComposition()) WriteComposition(xml, m);
  WriteProperties(xml, m, sources);
  std::string notes = kMatmlIdentPrefix + m.identCode;
  if (!m.sizeClass.empty()) notes += "\nWerte gelten für " + m.sizeClass;
  if (!m.sources[kPartComp].empty()) notes += "\nQuelle der Bezeichnungen: " + m.sources[kPartComp];
  xml.Text("Notes", notes);
  xml.Close("BulkDetails");
  xml.Close("Material");
}

void WriteMetadata(XmlLines& xml, const Ids& sources, const Ids& authorities) {
  xml.Open("Metadata");
  for (const std::string& name : authorities.Names()) {
    xml.Open("AuthorityDetails", Attribute("id", authorities.IdOf(name)));
    xml.Text("Name", name);
    xml.Close("AuthorityDetails");
  }
  for (const std::string& name : sources.Names()) {
    xml.Open("DataSourceDetails",
             Attribute("id", sources.IdOf(name)) + Attribute("type", "Quelle"));
    xml.Text("Name", name);
    xml.Close("DataSourceDetails");
  }
  const auto& parameters = MatmlParameters();
  for (const MatmlParameter& p : parameters) {
    xml.Open("ParameterDetails", Attribute("id", p.parameterId));
    xml.Text("Name", p.parameter);
    WriteUnits(xml, p.quantity);
    xml.Close("ParameterDetails");
  }
  std::set<std::string_view> written;
  for (const MatmlParameter& p : parameters) {
    if (!written.insert(p.propertyId).second) continue;
    xml.Open("PropertyDetails", Attribute("id", p.propertyId));
    xml.Text("Name", p.property);
    xml.Empty("Unitless");
    xml.Close("PropertyDetails");
  }
  xml.Close("Metadata");
}

}  // namespace

std::string MatmlDocument(const std::vector<ExchangeMaterial>& materials) {
  XmlLines xml;
  xml.Line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  xml.Line(
      std::string("<!-- Werkstoffdaten aus VRK1 ") + kVersion +
      " - Werkstoffdatenbank. SI-Einheiten: Pa, kg m^-3; Dehnungen und Massenanteile in % -->");
  xml.Open("MatML_Doc");
  Ids sources("source");
  Ids authorities("authority");
  int number = 0;
  for (const ExchangeMaterial& m : materials) WriteMaterial(xml, m, ++number, sources, authorities);
  WriteMetadata(xml, sources, authorities);
  xml.Close("MatML_Doc");
  return xml.Take();
}

}  // namespace vrk1
