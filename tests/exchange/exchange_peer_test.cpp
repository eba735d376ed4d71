// The exported files read by the programs they are made for, or by independent readers:
// CalculiX runs a one-element tension test on the exported material, FreeCAD 0.20 reads
// the card with its own material import, xmllint reads hostile texts back from the MatML
// document and validates it against the MatML 3.1 schema, and Python's ElementTree finds
// every value with its unit. Each compares with the catalogue.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "exchange/calculix_writer.h"
#include "exchange/material_export.h"
#include "sample_materials.h"
#include "shipped_catalogue.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/platform/file_io.h"

namespace vrk1 {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;
using testing::RunProgram;
using testing::TempFolder;

constexpr char kPython[] = "/usr/bin/python3";
constexpr char kEnv[] = "/usr/bin/env";
const std::string kHere = std::string(VRK1_SOURCE_DIR) + "/tests/exchange/";
const std::string kSchema = std::string(VRK1_SOURCE_DIR) + "/../shared/schemas/matml31.xsd";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ExchangePeerTest : public ::testing::Test {
 protected:
  ExchangeMaterial Exported(const std::string& identCode) {
    return ExchangeMaterialOf(catalogue_.Material(identCode));
  }
  std::string Write(ExchangeFormat format, const std::vector<ExchangeMaterial>& materials,
                    const std::string& name) {
    const std::string path = folder_ / name;
    EXPECT_TRUE(ExportMaterials(materials, format, path, catalogue_.Prompter()));
    return path;
  }

  testing::ShippedCatalogue catalogue_;
  TempFolder folder_;
};

// ---- CalculiX -------------------------------------------------------------------------

constexpr double kFirstStrain = 0.001;  // the strain of the first increment: 0.1 %

// One C3D8 element, 1 mm cube, symmetric supports on the planes x, y, z = 0, the face x =
// 1 mm pulled by endStrain mm in equal increments of 0.1 % strain (large deformation):
// uniaxial stress everywhere in the element.
std::string TensionModel(const std::string& material, double endStrain) {
  std::ostringstream model;
  model << "*NODE, NSET=NALL\n1, 0., 0., 0.\n2, 1., 0., 0.\n3, 1., 1., 0.\n4, 0., 1., 0.\n"
           "5, 0., 0., 1.\n6, 1., 0., 1.\n7, 1., 1., 1.\n8, 0., 1., 1.\n"
           "*ELEMENT, TYPE=C3D8, ELSET=EALL\n1, 1, 2, 3, 4, 5, 6, 7, 8\n"
           "*INCLUDE, INPUT=material.inp\n"
        << "*SOLID SECTION, ELSET=EALL, MATERIAL=" << material << "\n"
        << "*BOUNDARY\n1, 1, 3\n2, 2, 3\n3, 3, 3\n4, 1, 1\n4, 3, 3\n5, 1, 2\n6, 2, 2\n8, 1, 1\n"
           "*STEP, NLGEOM, INC=1000\n*STATIC, DIRECT\n"
        << kFirstStrain / endStrain << ", 1.0\n*BOUNDARY\n";
  for (int node : {2, 3, 6, 7}) model << node << ", 1, 1, " << endStrain << "\n";
  model << "*EL PRINT, ELSET=EALL\nS\n*END STEP\n";
  return model.str();
}

// σxx of the first integration point at each time of the step, from CalculiX's .dat file.
std::map<double, double> StressesOverTime(const std::string& dat) {
  std::map<double, double> stresses;
  const std::vector<std::string> lines = Lines(dat);
  for (size_t i = 0; i < lines.size(); ++i) {
    const size_t at = lines[i].find("and time");
    if (lines[i].find("stresses") == std::string::npos || at == std::string::npos) continue;
    const double time = std::stod(lines[i].substr(at + 8));
    size_t row = i + 1;
    while (row < lines.size() && lines[row].find_first_not_of(' ') == std::string::npos) ++row;
    std::istringstream values(lines.at(row));
    int element = 0, point = 0;
    double sxx = 0;
    values >> element >> point >> sxx;
    stresses[time] = sxx;
  }
  return stresses;
}

struct PlasticRow {
  double stress;
  double strain;
};

// The *PLASTIC rows of the exported file.
std::vector<PlasticRow> ExportedCurve(const std::string& inp) {
  std::vector<PlasticRow> rows;
  bool inPlastic = false;
  for (const std::string& line : Lines(inp)) {
    if (line.starts_with("*")) {
      inPlastic = line == "*PLASTIC";
      continue;
    }
    if (!inPlastic) continue;
    rows.push_back({std::stod(line), std::stod(line.substr(line.find(',') + 1))});
  }
  return rows;
}

// The true stress the exported curve gives at a true strain: plastic strain plus σ / E
// equals it, σ linear between the rows (bisection on the monotonic curve).
double CurveStressAt(const std::vector<PlasticRow>& curve, double e, double trueStrain) {
  const auto stressAt = [&](double plastic) {
    for (size_t i = 1; i < curve.size(); ++i) {
      if (plastic <= curve[i].strain) {
        const double t = (plastic - curve[i - 1].strain) / (curve[i].strain - curve[i - 1].strain);
        return curve[i - 1].stress + t * (curve[i].stress - curve[i - 1].stress);
      }
    }
    return curve.back().stress;
  };
  double low = 0, high = trueStrain;
  for (int i = 0; i < 100; ++i) {
    const double plastic = (low + high) / 2;
    (plastic + stressAt(plastic) / e < trueStrain ? low : high) = plastic;
  }
  return stressAt(low);
}

TEST_F(ExchangePeerTest, CalculixPullsOneElementAlongTheExportedCurve) {
  ASSERT_EQ(::access("/usr/bin/ccx", X_OK), 0) << "ccx missing: run scripts/install-deps.sh";
  const struct {
    const char* identCode;
    double endStrain;  // engineering strain at the end, past yield and below Rm
    bool hostile;      // an ident code the format forbids, a name and source to break it
  } cases[] = {{"VER-09", 0.05, false}, {"ALK-01", 0.04, false}, {"VER-09", 0.05, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.identCode) + (c.hostile ? " hostile" : ""));
    const TempFolder run;
    ExchangeMaterial m = Exported(c.identCode);
    if (c.hostile) {
      m.identCode = "X&<ä\"1";
      m.name = testing::kHostileName;
      m.sources[0] = testing::kHostileSource;
    }
    const std::string inp = Write(ExchangeFormat::Calculix, {m}, "material.inp");
    fs::copy_file(inp, run.Path() / "material.inp");
    const std::string name = CalculixMaterialNames({m}).front();
    std::ofstream(run.Path() / "model.inp") << TensionModel(name, c.endStrain);
    const ProgramRun ccx =
        RunProgram(kEnv, {"OMP_NUM_THREADS=1", "/usr/bin/ccx", "-i", "model"}, {}, run.String());
    ASSERT_EQ(ccx.exitCode, 0) << ccx.out << ccx.err;
    const std::map<double, double> stresses =
        StressesOverTime(platform::ReadWholeFile(run / "model.dat").value_or(""));
    ASSERT_EQ(stresses.size(), static_cast<size_t>(std::lround(c.endStrain / kFirstStrain)))
        << ccx.out;
    const double e = static_cast<double>(m.e);
    // 0.1 % strain: elastic, σ = E · ε.
    const double elastic = e * kFirstStrain;
    const double atOneThousandth = stresses.begin()->second;
    EXPECT_NEAR(atOneThousandth / elastic, 1, 0.005);
    // The end: the exported curve at the true strain ln(1 + ε).
    const double curve = CurveStressAt(ExportedCurve(platform::ReadWholeFile(inp).value_or("")), e,
                                       std::log1p(c.endStrain));
    const double atEnd = stresses.rbegin()->second;
    EXPECT_NEAR(atEnd / curve, 1, 0.005);
    EXPECT_GT(atEnd, static_cast<double>(m.re));  // past yield
    if (c.hostile) continue;
    std::cout << c.identCode << ": CalculiX sigma(0.1 %) = " << atOneThousandth
              << " MPa, E*eps = " << elastic << " MPa; sigma(" << c.endStrain * 100
              << " %) = " << atEnd << " MPa, exported curve = " << curve << " MPa\n";
    RecordProperty(std::string(c.identCode) + "_ccx_end_MPa", std::to_string(atEnd));
  }
}

// ---- FreeCAD --------------------------------------------------------------------------

std::map<std::string, std::string> KeyValues(const std::string& text) {
  std::map<std::string, std::string> entries;
  for (const std::string& line : Lines(text)) {
    const size_t equals = line.find('=');
    if (equals != std::string::npos) entries[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return entries;
}

TEST_F(ExchangePeerTest, FreeCadReadsTheOldCardWithTheCataloguesValues) {
  ASSERT_EQ(::access("/usr/bin/freecadcmd", X_OK), 0)
      << "freecadcmd missing: run scripts/install-deps.sh";
  for (const char* identCode : {"VER-09", "ALK-01"}) {
    SCOPED_TRACE(identCode);
    const ExchangeMaterial m = Exported(identCode);
    const std::string card = Write(ExchangeFormat::FreeCad020, {m}, "card.FCMat");
    const TempFolder home;  // FreeCAD keeps its settings in the home folder
    const std::string out = home / "read.txt";
    const ProgramRun run =
        RunProgram(kEnv, {"HOME=" + home.String(), "VRK1_CARD=" + card, "VRK1_OUT=" + out,
                          "/usr/bin/freecadcmd", kHere + "freecad_check.py"});
    const std::map<std::string, std::string> read =
        KeyValues(platform::ReadWholeFile(out).value_or(""));
    ASSERT_FALSE(read.empty()) << run.out << run.err;
    EXPECT_EQ(read.at("Name"), m.name);
    EXPECT_EQ(read.at("CardName"), "card");
    EXPECT_NE(read.at("Description").find("Quelle: " + m.sources[0]), std::string::npos);
    EXPECT_DOUBLE_EQ(std::stod(read.at("Density")), m.rho * 1000);  // kg/dm³ -> kg/m³
    EXPECT_DOUBLE_EQ(std::stod(read.at("YoungsModulus")), static_cast<double>(m.e));
    EXPECT_DOUBLE_EQ(std::stod(read.at("UltimateTensileStrength")), static_cast<double>(m.rm));
    EXPECT_DOUBLE_EQ(std::stod(read.at("YieldStrength")), static_cast<double>(m.re));
    EXPECT_DOUBLE_EQ(std::stod(read.at("PoissonRatio")), m.mue);
  }
}

TEST_F(ExchangePeerTest, FreeCadReadsHostileTextsWhole) {
  ASSERT_EQ(::access("/usr/bin/freecadcmd", X_OK), 0)
      << "freecadcmd missing: run scripts/install-deps.sh";
  ExchangeMaterial m = Exported("VER-09");
  m.name = "A&B <C> \"D\" ; # = [x] ä µ 한국";
  m.sources[0] = "Prüfung & Co <Labor> \"2024\" = µ-Probe 강철";
  const std::string card = Write(ExchangeFormat::FreeCad020, {m}, "hostile.FCMat");
  const TempFolder home;
  const std::string out = home / "read.txt";
  (void)RunProgram(kEnv, {"HOME=" + home.String(), "VRK1_CARD=" + card, "VRK1_OUT=" + out,
                          "/usr/bin/freecadcmd", kHere + "freecad_check.py"});
  const std::map<std::string, std::string> read =
      KeyValues(platform::ReadWholeFile(out).value_or(""));
  ASSERT_TRUE(read.contains("Name"));
  EXPECT_EQ(read.at("Name"), m.name);
  EXPECT_EQ(read.at("ReferenceSource"), m.sources[0]);
  EXPECT_EQ(read.at("YieldStrength"), "900.0");
}

// No FreeCAD 1.x is packaged for Debian 12: a YAML reader checks the card's structure and
// values, as FreeCAD 1.x's loader takes them (models by UUID, values as strings).
TEST_F(ExchangePeerTest, TheYamlCardReadsAsFreeCadsModels) {
  ExchangeMaterial m = Exported("VER-09");
  m.name = "A&B <C> \"D\" : # ä µ 한국";
  const std::string card = Write(ExchangeFormat::FreeCad1, {m}, "card1.FCMat");
  const ProgramRun run = RunProgram(kPython, {kHere + "yaml_card_check.py", card});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::map<std::string, std::string> read = KeyValues(run.out);
  EXPECT_EQ(read.at("General.Name"), m.name);
  EXPECT_EQ(read.at("LinearElastic.UUID"), "7b561d1d-fb9b-44f6-9da9-56a4f74d7536");
  EXPECT_EQ(read.at("LinearElastic.Density"), "7850 kg/m^3");
  EXPECT_EQ(read.at("LinearElastic.YoungsModulus"), "210000 MPa");
  EXPECT_EQ(read.at("LinearElastic.UltimateTensileStrength"), "1100 MPa");
  EXPECT_EQ(read.at("LinearElastic.YieldStrength"), "900 MPa");
  EXPECT_EQ(read.at("LinearElastic.PoissonRatio"), "0.3");
  EXPECT_EQ(read.at("MaterialStandard.KindOfMaterial"), "Vergütungsstahl");
  EXPECT_EQ(read.at("Father.Father"), "Metal");
}

// ---- MatML ----------------------------------------------------------------------------

// Materials of several kinds: quenched and tempered steel in two size classes, wrought
// aluminium, structural steel, grey cast iron (no plastic part), a thermoplastic.
std::vector<ExchangeMaterial> ManyMaterials(testing::ShippedCatalogue& catalogue) {
  std::vector<ExchangeMaterial> materials;
  for (const char* code : {"VER-09", "VER-44", "ALK-01", "BAU-01", "GJL-01", "KST-01"}) {
    materials.push_back(ExchangeMaterialOf(catalogue.Material(code)));
  }
  return materials;
}

TEST_F(ExchangePeerTest, XmllintReadsHostileTextsAndValidatesTheMatmlDocument) {
  std::vector<ExchangeMaterial> materials = ManyMaterials(catalogue_);
  ExchangeMaterial hostile = materials.front();
  hostile.identCode = "X&<ä\"1";
  hostile.name = "A&B <C> \"D\" ]]> ä µ 한국";
  hostile.sources[0] = "Prüfung & Co <Labor> \"2024\" 강철";
  materials.push_back(hostile);
  const std::string doc = Write(ExchangeFormat::Matml, materials, "werkstoffe.xml");
  const ProgramRun name = RunProgram(
      "/usr/bin/xmllint", {"--xpath", "string(//Material[last()]/BulkDetails/Name)", doc});
  EXPECT_EQ(name.out, hostile.name + "\n") << name.err;
  const ProgramRun source = RunProgram(
      "/usr/bin/xmllint", {"--xpath",
                           "string(//DataSourceDetails[@id = //Material[last()]/BulkDetails/"
                           "PropertyData[1]/@source]/Name)",
                           doc});
  EXPECT_EQ(source.out, hostile.sources[0] + "\n") << source.err;
  if (!fs::exists(kSchema)) {
    GTEST_SKIP() << "MatML schema not found, validation skipped: " << kSchema;
  }
  const ProgramRun run = RunProgram("/usr/bin/xmllint", {"--noout", "--schema", kSchema, doc});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.err.find("validates"), std::string::npos) << run.err;
}

TEST_F(ExchangePeerTest, ElementTreeFindsEveryValueWithItsUnitAsTheCatalogueHoldsIt) {
  const std::string doc = Write(ExchangeFormat::Matml, ManyMaterials(catalogue_), "alle.xml");
  const ProgramRun run =
      RunProgram(kPython, {kHere + "matml_check.py", doc, catalogue_.TablesFolder()});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("VER-09 Young's Modulus 210000000000 Pa^1"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("VER-09 Density 7850 kg^1 m^-3"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\nOK "), std::string::npos) << run.out;
}

}  // namespace
}  // namespace vrk1
