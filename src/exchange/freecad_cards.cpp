#include "exchange/freecad_cards.h"

#include <utility>
#include <vector>

#include "exchange/exchange_text.h"
#include "material/material_sources.h"
#include "util/version.h"

namespace vrk1 {
namespace {

constexpr double kKgPerM3PerKgPerDm3 = 1000;
constexpr int64_t kLastMetalGroup = 15;
constexpr int64_t kThermoplasticGroup = 30;

// FreeCAD's families of materials ("Father").
std::string Father(int64_t group) {
  if (group >= 1 && group <= kLastMetalGroup) return "Metal";
  if (group == kThermoplasticGroup) return "Plastic";
  if (group == kFibreCompositeGroup) return "Composite";
  return "";
}

std::string Description(const ExchangeMaterial& m) {
  std::string text = m.groupName;
  for (const std::string& part : {m.info1, m.info2}) {
    if (!part.empty()) text += (text.empty() ? "" : ", ") + part;
  }
  if (!m.sizeClass.empty()) text += (text.empty() ? "" : ", ") + ("Werte für " + m.sizeClass);
  text += std::string(text.empty() ? "" : ". ") + "Ident-Code " + m.identCode;
  const std::string& source = m.sources[kPartBase];
  return text + ". Quelle: " + (source.empty() ? std::string("nicht angegeben") : source);
}

using Entries = std::vector<std::pair<std::string, std::string>>;

Entries Mechanical(const ExchangeMaterial& m) {
  Entries entries;
  const auto add = [&](const char* key, double value, const char* unit) {
    if (value > 0) entries.emplace_back(key, ExchangeNumber(value) + unit);
  };
  add("Density", m.rho * kKgPerM3PerKgPerDm3, " kg/m^3");
  add("PoissonRatio", m.mue, "");
  add("UltimateTensileStrength", static_cast<double>(m.rm), " MPa");
  add("YieldStrength", static_cast<double>(m.re), " MPa");
  add("YoungsModulus", static_cast<double>(m.e), " MPa");
  return entries;
}

std::string Author() {
  return std::string("VRK1 ") + kVersion + " Werkstoffdatenbank";
}

}  // namespace

std::string FreeCadCardFileName(const ExchangeMaterial& m) {
  std::string name = m.name.empty() ? m.identCode : m.name;
  for (char& c : name) {
    if (c == '/' || c == '\0') c = '_';
  }
  if (name.empty() || name.front() == '.') name = "_" + name;
  return name + ".FCMat";
}

std::string FreeCad020Card(const ExchangeMaterial& m) {
  // FreeCAD takes the text after the first ";" of the first two lines; one more ";" would
  // cut the name there.
  std::string cardName = m.name;
  for (char& c : cardName) {
    if (c == ';') c = ',';
  }
  std::string out = "; " + cardName + "\n; " + Author() + "\n";
  out += "; Werkstoffdaten aus VRK1, Einheiten wie FreeCAD sie schreibt\n\n[General]\n";
  Entries general = {{"Name", m.name}, {"Description", Description(m)}};
  if (!Father(m.groupNo).empty()) general.emplace_back("Father", Father(m.groupNo));
  if (!m.groupName.empty()) general.emplace_back("KindOfMaterial", m.groupName);
  if (!m.materialNo.empty()) general.emplace_back("MaterialNumber", m.materialNo);
  if (!m.sources[kPartBase].empty()) general.emplace_back("ReferenceSource", m.sources[kPartBase]);
  for (const auto& [key, value] : general) out += key + " = " + value + "\n";
  out += "\n[Mechanical]\n";
  for (const auto& [key, value] : Mechanical(m)) out += key + " = " + value + "\n";
  return out;
}

std::string FreeCad1Card(const ExchangeMaterial& m) {
  std::string out = "---\n# " + Author() + "\nGeneral:\n";
  out += "  UUID: " + YamlQuoted(NameUuid("VRK1 " + m.identCode + " " + m.name)) + "\n";
  out += "  Author: " + YamlQuoted(Author()) + "\n";
  out += "  Name: " + YamlQuoted(m.name) + "\n";
  out += "  Description: " + YamlQuoted(Description(m)) + "\n";
  if (!m.sources[kPartBase].empty()) {
    out += "  ReferenceSource: " + YamlQuoted(m.sources[kPartBase]) + "\n";
  }
  out += "Models:\n";
  if (!Father(m.groupNo).empty()) {
    out += "  Father:\n    UUID: '9cdda8b6-b606-4778-8f13-3934d8668e67'\n";
    out += "    Father: " + YamlQuoted(Father(m.groupNo)) + "\n";
  }
  if (!m.groupName.empty() || !m.materialNo.empty()) {
    out += "  MaterialStandard:\n    UUID: '1e2c0088-904a-4537-925f-64064c07d700'\n";
    if (!m.groupName.empty()) out += "    KindOfMaterial: " + YamlQuoted(m.groupName) + "\n";
    if (!m.materialNo.empty()) out += "    MaterialNumber: " + YamlQuoted(m.materialNo) + "\n";
  }
  const Entries mechanical = Mechanical(m);
  if (!mechanical.empty()) {
    out += "  LinearElastic:\n    UUID: '7b561d1d-fb9b-44f6-9da9-56a4f74d7536'\n";
    for (const auto& [key, value] : mechanical)
      out += "    " + key + ": " + YamlQuoted(value) + "\n";
  }
  return out;
}

}  // namespace vrk1
