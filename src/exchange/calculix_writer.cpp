#include "exchange/calculix_writer.h"

#include <set>

#include "exchange/exchange_text.h"
#include "exchange/plastic_curve.h"
#include "material/material_sources.h"
#include "util/strings.h"
#include "util/version.h"

namespace vrk1 {
namespace {

constexpr size_t kNameLength = 80;
constexpr size_t kCommentWidth = 100;
constexpr double kTonnesPerMm3PerKgPerDm3 = 1e-9;

bool AsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool NameCharacter(char c) {
  return AsciiLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

std::string SafeName(const std::string& ident) {
  std::string name;
  for (char c : ident) name += NameCharacter(c) ? c : '_';
  if (name.empty() || !AsciiLetter(name.front())) name = "M_" + name;
  return name.substr(0, kNameLength);
}

void Comment(std::string& out, const std::string& text) {
  for (const std::string& line : WrapUtf8(text, kCommentWidth - 3)) out += "** " + line + "\n";
}

// A number as the cards write it: with a decimal point, which every reader of the
// format takes as a real.
std::string CardNumber(double x) {
  std::string text = ExchangeNumber(x);
  if (text.find_first_of(".e") == std::string::npos) text += ".";
  return text;
}

void WriteMaterial(std::string& out, const ExchangeMaterial& m, const std::string& name) {
  std::string title = "Werkstoff: " + m.name;
  if (!m.materialNo.empty()) title += ", Werkstoff-Nr. " + m.materialNo;
  title += ", Ident-Code " + m.identCode;
  Comment(out, title);
  if (name != m.identCode) {
    Comment(out, "Name im Format: " + name + " (der Ident-Code enthält Zeichen, die " +
                     "CalculiX/Abaqus in Namen nicht erlaubt)");
  }
  if (!m.groupName.empty()) Comment(out, "Gruppe: " + m.groupName);
  for (const std::string& info : {m.info1, m.info2}) {
    if (!info.empty()) Comment(out, "Info: " + info);
  }
  if (!m.sizeClass.empty()) Comment(out, "Werte gelten für " + m.sizeClass);
  const std::string& source = m.sources[kPartBase];
  Comment(out, "Quelle: " + (source.empty() ? std::string("nicht angegeben") : source));
  if (m.groupNo == kFibreCompositeGroup) {
    Comment(out, "Faserverbund: richtungsabhängig, isotrope Werte nur als grobe Näherung");
  }
  out += "*MATERIAL, NAME=" + name + "\n";
  if (m.e > 0 && m.mue > 0) {
    out += "*ELASTIC\n" + CardNumber(static_cast<double>(m.e)) + ", " + CardNumber(m.mue) + "\n";
  } else {
    Comment(out, "kein *ELASTIC: E oder Querkontraktionszahl fehlt im Katalog");
  }
  if (m.rho > 0) out += "*DENSITY\n" + CardNumber(m.rho * kTonnesPerMm3PerKgPerDm3) + "\n";
  const std::vector<PlasticPoint> plastic =
      PlasticCurve(m.groupNo, static_cast<double>(m.rm), static_cast<double>(m.re),
                   static_cast<double>(m.e), m.a5);
  if (plastic.empty()) {
    Comment(out, "kein *PLASTIC: die Spannungs-Dehnungs-Kurve hat keinen plastischen Teil " +
                     std::string("(A5 = 0, Re = Rm oder Werte fehlen)"));
    return;
  }
  Comment(out, "Fließkurve: wahre Spannung über plastischer Dehnung aus der Spannungs-" +
                   std::string("Dehnungs-Kurve des Programms (Rm, Re, E, A5) bis Rm; ") +
                   "danach rechnet das FE-Programm mit konstanter Spannung weiter");
  out += "*PLASTIC\n";
  for (const PlasticPoint& p : plastic) {
    out += CardNumber(p.trueStress) + ", " + CardNumber(p.plasticStrain) + "\n";
  }
}

}  // namespace

std::vector<std::string> CalculixMaterialNames(const std::vector<ExchangeMaterial>& materials) {
  std::vector<std::string> names;
  std::set<std::string> taken;  // in capitals, as CalculiX compares them
  for (const ExchangeMaterial& m : materials) {
    const std::string base = SafeName(m.identCode);
    std::string name = base;
    for (int n = 2; taken.contains(Upper(name)); ++n) {
      const std::string suffix = "_" + std::to_string(n);
      name = base.substr(0, kNameLength - suffix.size()) + suffix;
    }
    taken.insert(Upper(name));
    names.push_back(name);
  }
  return names;
}

std::string CalculixMaterials(const std::vector<ExchangeMaterial>& materials) {
  std::string out;
  Comment(out, std::string("Werkstoffdaten aus VRK1 ") + kVersion + " - Werkstoffdatenbank");
  Comment(out, "Einheiten: N, mm, s, t - Spannungen und E in N/mm² (MPa), Dichte in t/mm³");
  Comment(out,
          "Einbinden mit *INCLUDE, INPUT=<diese Datei>; Zuordnung über *SOLID SECTION, "
          "MATERIAL=<Name>");
  const std::vector<std::string> names = CalculixMaterialNames(materials);
  for (size_t i = 0; i < materials.size(); ++i) {
    out += "**\n";
    WriteMaterial(out, materials[i], names[i]);
  }
  return out;
}

}  // namespace vrk1
