#include "exchange/matml_reader.h"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>

#include "exchange/matml_properties.h"
#include "exchange/matml_units.h"
#include "exchange/matml_writer.h"
#include "exchange/xml_reader.h"
#include "material/material_sources.h"
#include "util/code_pages.h"
#include "util/strings.h"

namespace vrk1 {
namespace {

// Larger values (in the catalogue's units) are no material's and would not fit a field.
constexpr double kLargestValue = 1e9;
constexpr std::string_view kChemSourcePrefix = "Quelle: ";
constexpr std::string_view kCompSourcePrefix = "Quelle der Bezeichnungen: ";

struct Details {
  std::string name;
  StatedUnits units;
};

struct Metadata {
  std::map<std::string, Details> properties;
  std::map<std::string, Details> parameters;
  std::map<std::string, std::string> names;  // sources and authorities by id
};

const XmlElement* FindElement(const XmlElement& element, std::string_view name) {
  if (element.name == name) return &element;
  for (const XmlElement& child : element.children) {
    if (const XmlElement* found = FindElement(child, name)) return found;
  }
  return nullptr;
}

std::optional<double> ParseNumber(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() ||
      !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

StatedUnits UnitsOf(const XmlElement& details) {
  StatedUnits stated;
  const XmlElement* units = details.Child("Units");
  if (!units) return stated;
  if (const std::string factor = units->Attribute("factor"); !factor.empty()) {
    stated.factor = ParseNumber(factor).value_or(0);  // 0 is refused with the units
  }
  for (const XmlElement* unit : units->Children("Unit")) {
    UnitTerm term{unit->ChildText("Name"), 1};
    if (const std::string power = unit->Attribute("power"); !power.empty()) {
      term.power = ParseNumber(power).value_or(0);
    }
    stated.terms.push_back(term);
  }
  if (stated.terms.empty() && !units->Attribute("name").empty()) {
    stated.terms.push_back({units->Attribute("name"), 1});
  }
  return stated;
}

Metadata ReadMetadata(const XmlElement& doc) {
  Metadata meta;
  const XmlElement* metadata = doc.Child("Metadata");
  if (!metadata) return meta;
  for (const XmlElement& details : metadata->children) {
    const std::string id = details.Attribute("id");
    const Details entry{details.ChildText("Name"), UnitsOf(details)};
    if (details.name == "PropertyDetails") {
      meta.properties[id] = entry;
    } else if (details.name == "ParameterDetails") {
      meta.parameters[id] = entry;
    } else {
      meta.names[id] = entry.name;
    }
  }
  return meta;
}

// Reads one material; the first refusal ends it.
class MaterialReader {
 public:
  MaterialReader(const Metadata& meta, MatmlMaterial& out) : meta_(meta), out_(out) {}

  Outcome Read(const XmlElement& bulk) {
    ExchangeMaterial& m = out_.material;
    m.name = bulk.ChildText("Name");
    if (m.name.empty()) return Outcome::Failed(Oem("Werkstoff ohne Namen in der MatML-Datei"));
    if (const XmlElement* cls = bulk.Child("Class")) out_.className = cls->ChildText("Name");
    Specifications(bulk);
    if (const XmlElement* processing = bulk.Child("ProcessingDetails")) {
      m.info2 = processing->ChildText("Name");
    }
    if (const XmlElement* source = bulk.Child("Source")) {
      m.sources[kPartBase] = NameOf(source->Attribute("source"));
    }
    if (const XmlElement* characterization = bulk.Child("Characterization")) {
      if (Outcome read = Composition(*characterization); !read) return read;
    }
    for (const XmlElement* data : bulk.Children("PropertyData")) {
      if (Outcome read = Property(*data); !read) return read;
    }
    for (const std::string& line : Lines(bulk.ChildText("Notes"))) {
      if (line.starts_with(kMatmlIdentPrefix)) {
        m.identCode = line.substr(std::string_view(kMatmlIdentPrefix).size());
      } else if (line.starts_with(kCompSourcePrefix)) {
        m.sources[kPartComp] = line.substr(kCompSourcePrefix.size());
      }
    }
    return Outcome::Done();
  }

 private:
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
      while (!line.empty() && line.front() == ' ') line.erase(0, 1);
      lines.push_back(line);
      start = end + 1;
    }
    return lines;
  }

  std::string NameOf(const std::string& id) const {
    const auto found = meta_.names.find(id);
    return found == meta_.names.end() ? std::string() : found->second;
  }

  Outcome Refuse(const std::string& what) const {
    return Outcome::Failed(Oem("Werkstoff \"" + out_.material.name + "\": " + what));
  }

  void Specifications(const XmlElement& bulk) {
    ExchangeMaterial& m = out_.material;
    for (const XmlElement* spec : bulk.Children("Specification")) {
      const std::string text = spec->TrimmedText();
      const std::string authority = NameOf(spec->Attribute("authority"));
      if (authority.empty()) {
        if (m.info1.empty()) m.info1 = text;
        continue;
      }
      if (authority == kMaterialNumberAuthority) m.materialNo = text;
      for (size_t i = 0; i < kDesignationLabels.size(); ++i) {
        if (authority == kDesignationLabels[i]) m.designations[i] = text;
      }
    }
  }

  // The value of a Data text in the units given, as the catalogue holds parameter i.
  Outcome Value(const std::string& data, const std::string& delimiter, const StatedUnits& units,
                int i, const std::string& named) {
    const MatmlParameter& p = MatmlParameters()[static_cast<size_t>(i)];
    // Values over a temperature are a list (Ansys): the first is taken.
    const size_t more = data.find(delimiter.empty() ? "," : delimiter);
    std::string first = data.substr(0, more);
    while (!first.empty() && first.back() == ' ') first.pop_back();
    const std::optional<double> number = ParseNumber(first);
    if (!number) return Refuse(named + " = \"" + data + "\" ist keine Zahl");
    if (more != std::string::npos) {
      out_.notes.push_back(named + ": mehrere Werte (temperaturabhängig), der erste übernommen");
    }
    const std::optional<double> factor = FactorToSi(units, p.quantity);
    if (!factor) {
      return Refuse(named + " = " + first + " " + UnitsText(units) + ": Einheit passt nicht zu " +
                    p.label);
    }
    const double value = *number * *factor * CataloguePerWritten(p.quantity);
    if (!std::isfinite(value) || std::fabs(value) > kLargestValue) {
      return Refuse(named + " = " + first + " " + UnitsText(units) + " ist unplausibel");
    }
    if (p.quantity == MatmlQuantity::Stress && value != 0 && std::llround(value) == 0) {
      return Refuse(named + " = " + first + " " + UnitsText(units) +
                    ": kleiner als 1 N/mm², der Katalog hält ganze N/mm²");
    }
    SetCatalogueValue(out_.material, i, value);
    return Outcome::Done();
  }

  Outcome Property(const XmlElement& data) {
    const auto property = meta_.properties.find(data.Attribute("property"));
    const Details none;
    const Details& details = property == meta_.properties.end() ? none : property->second;
    const std::string delimiter = data.Attribute("delimiter");
    bool taken = false;
    for (const XmlElement* value : data.Children("ParameterValue")) {
      const auto parameter = meta_.parameters.find(value->Attribute("parameter"));
      if (parameter == meta_.parameters.end()) continue;
      const std::optional<int> i = MatmlParameterNamed(parameter->second.name);
      if (!i) continue;
      if (Outcome read = Value(value->ChildText("Data"), delimiter, parameter->second.units, *i,
                               parameter->second.name);
          !read) {
        return read;
      }
      taken = true;
      NoteSource(*i, data);
    }
    if (taken) return Outcome::Done();
    const std::optional<int> i = MatmlParameterNamed(details.name);
    if (!i) return Outcome::Done();  // a property the catalogue has no place for
    NoteSource(*i, data);
    return Value(data.ChildText("Data"), delimiter, details.units, *i, details.name);
  }

  // The fatigue values' source is the source of the first of them.
  void NoteSource(int i, const XmlElement& data) {
    const std::string source = NameOf(data.Attribute("source"));
    const bool fatigue = i >= kMatmlParameterCount - kFatigueValueCount;
    std::string& part = out_.material.sources[fatigue ? kPartFatigue : kPartBase];
    if (part.empty()) part = source;
  }

  Outcome Composition(const XmlElement& characterization) {
    ExchangeMaterial& m = out_.material;
    const std::string notes = characterization.ChildText("Notes");
    if (const size_t at = notes.find(kChemSourcePrefix); at != std::string::npos) {
      m.sources[kPartChem] = notes.substr(at + kChemSourcePrefix.size());
    }
    const XmlElement* composition = characterization.Child("ChemicalComposition");
    if (!composition) return Outcome::Done();
    for (const XmlElement* element : composition->Children("Element")) {
      const std::string symbol = element->ChildText("Symbol");
      size_t k = 0;
      while (k < kElementSymbols.size() && symbol != kElementSymbols[k]) ++k;
      const XmlElement* concentration = element->Child("Concentration");
      if (k == kElementSymbols.size() || !concentration) continue;  // no column for it
      const std::string text = concentration->ChildText("Value");
      const std::optional<double> value = ParseNumber(text);
      if (!value) return Refuse(symbol + " = \"" + text + "\" ist keine Zahl");
      const std::optional<double> factor =
          FactorToSi(UnitsOf(*concentration), MatmlQuantity::Percent);
      if (!factor) {
        return Refuse(symbol + " = " + text + " " + UnitsText(UnitsOf(*concentration)) +
                      ": Massenanteil in % erwartet");
      }
      bool minimum = false, maximum = false;
      for (const XmlElement* qualifier : concentration->Children("Qualifier")) {
        const std::string q = Lower(qualifier->TrimmedText());
        minimum = minimum || q == "minimum" || q == "min";
        maximum = maximum || q == "maximum" || q == "max";
      }
      // A value without a bound named is the nominal one: the range is that value.
      if (!minimum && !maximum) minimum = maximum = true;
      if (minimum) m.minPct[k] = *value * *factor;
      if (maximum) m.maxPct[k] = *value * *factor;
    }
    return Outcome::Done();
  }

  const Metadata& meta_;
  MatmlMaterial& out_;
};

}  // namespace

Result<std::vector<MatmlMaterial>> ReadMatml(std::string_view document) {
  Result<XmlElement> root = ParseXml(document);
  if (!root) return root.What();
  const XmlElement* doc = FindElement(*root, "MatML_Doc");
  if (!doc) return Outcome::Failed(Oem("keine MatML-Datei: das Element MatML_Doc fehlt"));
  const Metadata meta = ReadMetadata(*doc);
  std::vector<MatmlMaterial> materials;
  for (const XmlElement* material : doc->Children("Material")) {
    const XmlElement* bulk = material->Child("BulkDetails");
    if (!bulk) {
      return Outcome::Failed(Oem("MatML-Datei, Zeile ") + std::to_string(material->line) +
                             Oem(": Werkstoff ohne BulkDetails"));
    }
    MatmlMaterial read;
    if (Outcome done = MaterialReader(meta, read).Read(*bulk); !done) return done;
    materials.push_back(std::move(read));
  }
  if (materials.empty()) return Outcome::Failed(Oem("keine Werkstoffe in der MatML-Datei"));
  return materials;
}

}  // namespace vrk1
