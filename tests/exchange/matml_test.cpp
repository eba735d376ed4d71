// MatML 3.1 written and read: a document of ours read back whole, files shaped like Ansys
// and Granta exports, units converted or refused, and refusals that name the material,
// the property and the value. (xmllint and Python's ElementTree read our documents in
// exchange_peer_test.cpp.)
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "exchange/matml_reader.h"
#include "exchange/matml_units.h"
#include "exchange/matml_writer.h"
#include "sample_materials.h"
#include "util/code_pages.h"

namespace vrk1 {
namespace {

using testing::HostileMaterial;
using testing::Steel42CrMo4;

std::string TestData(const std::string& name) {
  std::ifstream in(std::string(VRK1_SOURCE_DIR) + "/tests/exchange/data/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<MatmlMaterial> Read(const std::string& document) {
  Result<std::vector<MatmlMaterial>> read = ReadMatml(document);
  EXPECT_TRUE(read.IsDone()) << Cp850ToUtf8(read.What().Message());
  return read ? *read : std::vector<MatmlMaterial>{};
}

void ExpectSameMaterial(const ExchangeMaterial& read, const ExchangeMaterial& written) {
  EXPECT_EQ(read.identCode, written.identCode);
  EXPECT_EQ(read.name, written.name);
  EXPECT_EQ(read.materialNo, written.materialNo);
  EXPECT_EQ(read.info1, written.info1);
  EXPECT_EQ(read.info2, written.info2);
  EXPECT_EQ(read.designations, written.designations);
  EXPECT_EQ(read.sources, written.sources);
  EXPECT_EQ(read.rm, written.rm);
  EXPECT_EQ(read.re, written.re);
  EXPECT_EQ(read.e, written.e);
  EXPECT_DOUBLE_EQ(read.a5, written.a5);
  EXPECT_DOUBLE_EQ(read.z, written.z);
  EXPECT_DOUBLE_EQ(read.mue, written.mue);
  EXPECT_DOUBLE_EQ(read.rho, written.rho);
  EXPECT_EQ(read.fatigue, written.fatigue);
  EXPECT_EQ(read.minPct, written.minPct);
  EXPECT_EQ(read.maxPct, written.maxPct);
}

TEST(MatmlTest, OurDocumentReadsBackWithEveryValueTextAndSource) {
  const std::vector<MatmlMaterial> read = Read(MatmlDocument({Steel42CrMo4(), HostileMaterial()}));
  ASSERT_EQ(read.size(), 2u);
  ExpectSameMaterial(read[0].material, Steel42CrMo4());
  EXPECT_EQ(read[0].className, "Vergütungsstahl");
  ExpectSameMaterial(read[1].material, HostileMaterial());
  EXPECT_EQ(read[1].className, "Gruppe <&>");
}

TEST(MatmlTest, ValuesAreWrittenInSiUnitsNamedInTheMetadata) {
  const std::string doc = MatmlDocument({Steel42CrMo4()});
  for (const char* expected :
       {"<ParameterValue parameter=\"pa_youngs_modulus\" format=\"float\">\n"
        "          <Data>210000000000</Data>",  // 210000 N/mm² in Pa
        "<ParameterValue parameter=\"pa_density\" format=\"float\">\n"
        "          <Data>7850</Data>",  // 7.85 kg/dm³ in kg m^-3
        "<ParameterDetails id=\"pa_density\">\n      <Name>Density</Name>\n"
        "      <Units name=\"kg m^-3\">\n        <Unit>\n          <Name>kg</Name>\n"
        "        </Unit>\n        <Unit power=\"-3\">\n          <Name>m</Name>",
        "<Name>Young's Modulus</Name>\n      <Units name=\"Pa\">",
        "<PropertyDetails id=\"pr_elasticity\">\n      <Name>Elasticity</Name>\n      <Unitless/>",
        "<Specification authority=\"authority1\">1.7225</Specification>",
        "<AuthorityDetails id=\"authority1\">\n      <Name>Werkstoffnummer</Name>"}) {
    EXPECT_NE(doc.find(expected), std::string::npos) << expected;
  }
  // A value the catalogue does not hold is not written (no fatigue values, no Z).
  ExchangeMaterial sparse = Steel42CrMo4();
  sparse.fatigue = {};
  sparse.z = 0;
  const std::string fewer = MatmlDocument({sparse});
  EXPECT_EQ(fewer.find("<PropertyData property=\"pr_fatigue_w\""), std::string::npos);
  EXPECT_EQ(fewer.find("<PropertyData property=\"pr_reduction_of_area\""), std::string::npos);
}

TEST(MatmlTest, AFileShapedLikeAnAnsysExportIsRead) {
  const std::vector<MatmlMaterial> read = Read(TestData("ansys_structural_steel.xml"));
  ASSERT_EQ(read.size(), 1u);
  const ExchangeMaterial& m = read[0].material;
  EXPECT_EQ(m.name, "Structural Steel");
  EXPECT_EQ(m.identCode, "");
  EXPECT_EQ(m.e, 200000);  // 2e11 Pa
  EXPECT_DOUBLE_EQ(m.mue, 0.3);
  EXPECT_DOUBLE_EQ(m.rho, 7.85);  // 7850 kg m^-3
  EXPECT_EQ(m.re, 250);
  EXPECT_EQ(m.rm, 460);
  EXPECT_EQ(m.a5, 0);
}

TEST(MatmlTest, AFileShapedLikeAGrantaExportIsRead) {
  const std::vector<MatmlMaterial> read = Read(TestData("granta_6061_t6.xml"));
  ASSERT_EQ(read.size(), 1u);
  const ExchangeMaterial& m = read[0].material;
  EXPECT_EQ(m.name, "Aluminum, 6061, T6");
  EXPECT_EQ(read[0].className, "Aluminum alloy, wrought");
  EXPECT_EQ(m.info1, "ASTM B221");
  EXPECT_EQ(m.sources[0], "MMPDS-01, 6061-T6 extrusion");
  EXPECT_EQ(m.e, 68900);         // 68.9 GPa
  EXPECT_DOUBLE_EQ(m.rho, 2.7);  // 2.7 g/cm³
  EXPECT_DOUBLE_EQ(m.a5, 12);    // % strain
  EXPECT_DOUBLE_EQ(m.mue, 0.33);
  EXPECT_EQ(m.re, 276);
  EXPECT_EQ(m.rm, 310);
}

TEST(MatmlTest, UnitsAreTurnedIntoTheQuantitysSiUnit) {
  using Q = MatmlQuantity;
  const struct {
    std::vector<UnitTerm> terms;
    double factor;
    Q quantity;
    double toSi;
  } cases[] = {
      {{{"Pa", 1}}, 1, Q::Stress, 1},
      {{{"MPa", 1}}, 1, Q::Stress, 1e6},
      {{{"GPa", 1}}, 1, Q::Stress, 1e9},
      {{{"N", 1}, {"mm", -2}}, 1, Q::Stress, 1e6},
      {{{"N/mm^2", 1}}, 1, Q::Stress, 1e6},
      {{{"psi", 1}}, 1, Q::Stress, 6894.757293168361},
      {{{"ksi", 1}}, 1, Q::Stress, 6894757.293168361},
      {{{"lbf", 1}, {"in", -2}}, 1, Q::Stress, 6894.757293168361},
      {{{"Pa", 1}}, 1e6, Q::Stress, 1e6},  // Units factor="1e6"
      {{{"kg", 1}, {"m", -3}}, 1, Q::Density, 1},
      {{{"g", 1}, {"cm", -3}}, 1, Q::Density, 1000},
      {{{"kg/dm^3", 1}}, 1, Q::Density, 1000},
      {{{"t", 1}, {"mm", -3}}, 1, Q::Density, 1e12},
      {{{"lb", 1}, {"in", -3}}, 1, Q::Density, 27679.904710203125},
      {{{"%", 1}}, 1, Q::Percent, 1},
      {{}, 1, Q::Percent, 100},  // a strain without unit is a fraction
      {{}, 1, Q::Ratio, 1},
  };
  for (const auto& c : cases) {
    const StatedUnits units{c.terms, c.factor};
    const std::optional<double> factor = FactorToSi(units, c.quantity);
    ASSERT_TRUE(factor) << UnitsText(units);
    EXPECT_NEAR(*factor / c.toSi, 1, 1e-12) << UnitsText(units);
  }
}

TEST(MatmlTest, UnitsOfAnotherQuantityOrUnknownOnesAreRefused) {
  using Q = MatmlQuantity;
  const struct {
    std::vector<UnitTerm> terms;
    Q quantity;
  } cases[] = {
      {{{"kg", 1}, {"m", -3}}, Q::Stress},  // a density given for a modulus
      {{{"Pa", 1}}, Q::Density},
      {{{"MPa", 1}}, Q::Percent},
      {{{"N", 1}}, Q::Stress},  // a force, not a stress
      {{{"furlong", 1}}, Q::Stress},
      {{}, Q::Stress},
      {{{"%", 1}}, Q::Ratio},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(FactorToSi({c.terms, 1}, c.quantity)) << UnitsText({c.terms, 1});
  }
  EXPECT_FALSE(FactorToSi({{{"Pa", 1}}, 0}, Q::Stress));  // factor="0" or unreadable
}

// A document of ours with one value replaced.
std::string WithModulus(const std::string& data, const std::string& unit = "Pa") {
  std::string doc = MatmlDocument({Steel42CrMo4()});
  const std::string value = "<Data>210000000000</Data>";
  doc.replace(doc.find(value), value.size(), "<Data>" + data + "</Data>");
  if (unit != "Pa") {
    const std::string units =
        "<Name>Young's Modulus</Name>\n      <Units name=\"Pa\">\n"
        "        <Unit>\n          <Name>Pa</Name>";
    doc.replace(doc.find(units), units.size(),
                "<Name>Young's Modulus</Name>\n      <Units>\n        <Unit>\n          <Name>" +
                    unit + "</Name>");
  }
  return doc;
}

TEST(MatmlTest, RefusedValuesNameTheMaterialThePropertyAndTheValue) {
  const struct {
    std::string document;
    std::vector<std::string> named;
  } cases[] = {
      {WithModulus("zweihundert"), {"42CrMo4", "Young's Modulus", "zweihundert", "keine Zahl"}},
      {WithModulus("nan"), {"42CrMo4", "Young's Modulus", "nan"}},
      {WithModulus("1e300"), {"42CrMo4", "Young's Modulus", "1e300", "unplausibel"}},
      {WithModulus("210", "kg"), {"42CrMo4", "Young's Modulus", "210 kg", "Einheit"}},
      {WithModulus("0.2"), {"42CrMo4", "Young's Modulus", "0.2 Pa", "kleiner als 1 N/mm²"}},
  };
  for (const auto& c : cases) {
    const Result<std::vector<MatmlMaterial>> read = ReadMatml(c.document);
    ASSERT_FALSE(read.IsDone());
    const std::string message = Cp850ToUtf8(read.What().Message());
    for (const std::string& part : c.named)
      EXPECT_NE(message.find(part), std::string::npos) << message;
  }
}

TEST(MatmlTest, DocumentsWithoutMaterialsAreRefused) {
  for (const char* doc :
       {"<MatML_Doc/>", "<Other><x/></Other>", "<MatML_Doc><Material/></MatML_Doc>",
        "<MatML_Doc><Material><BulkDetails><Name> </Name></BulkDetails></Material></MatML_Doc>"}) {
    EXPECT_FALSE(ReadMatml(doc).IsDone()) << doc;
  }
}

TEST(MatmlTest, TemperatureTablesTakeTheFirstValueAndSaySo) {
  std::string doc = WithModulus("210000000000,200000000000");
  const std::vector<MatmlMaterial> read = Read(doc);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].material.e, 210000);
  ASSERT_EQ(read[0].notes.size(), 1u);
  EXPECT_NE(read[0].notes[0].find("temperaturabhängig"), std::string::npos);
}

}  // namespace
}  // namespace vrk1
