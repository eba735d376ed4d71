#include "exchange/matml_units.h"

#include <array>
#include <cmath>
#include <string_view>

#include "exchange/exchange_text.h"

namespace vrk1 {
namespace {

// A unit as powers of kilogram, metre and second with its factor to them.
struct Dimension {
  double factor = 1;
  double mass = 0;
  double length = 0;
  double time = 0;
};

constexpr double kPa = 1;
constexpr double kPsi = 6894.757293168361;       // lbf/in²
constexpr double kPound = 0.45359237;            // kg
constexpr double kInch = 0.0254;                 // m
constexpr double kPoundForce = 4.4482216152605;  // N

struct NamedDimension {
  std::string_view name;
  Dimension dimension;
};

constexpr Dimension Pressure(double factor) {
  return {factor, 1, -1, -2};
}

// Single units and the compound names that files write instead of a list.
constexpr std::array<NamedDimension, 33> kUnits = {{
    {"Pa", Pressure(kPa)},
    {"kPa", Pressure(1e3)},
    {"MPa", Pressure(1e6)},
    {"GPa", Pressure(1e9)},
    {"bar", Pressure(1e5)},
    {"psi", Pressure(kPsi)},
    {"ksi", Pressure(kPsi * 1e3)},
    {"Mpsi", Pressure(kPsi * 1e6)},
    {"N/m^2", Pressure(1)},
    {"N/mm^2", Pressure(1e6)},
    {"N/mm²", Pressure(1e6)},
    {"N/mm2", Pressure(1e6)},
    {"N", {1, 1, 1, -2}},
    {"kN", {1e3, 1, 1, -2}},
    {"lbf", {kPoundForce, 1, 1, -2}},
    {"m", {1, 0, 1, 0}},
    {"cm", {1e-2, 0, 1, 0}},
    {"mm", {1e-3, 0, 1, 0}},
    {"dm", {1e-1, 0, 1, 0}},
    {"in", {kInch, 0, 1, 0}},
    {"kg", {1, 1, 0, 0}},
    {"g", {1e-3, 1, 0, 0}},
    {"t", {1e3, 1, 0, 0}},
    {"tonne", {1e3, 1, 0, 0}},
    {"lb", {kPound, 1, 0, 0}},
    {"s", {1, 0, 0, 1}},
    {"kg/m^3", {1, 1, -3, 0}},
    {"kg/m³", {1, 1, -3, 0}},
    {"kg/dm^3", {1e3, 1, -3, 0}},
    {"kg/dm³", {1e3, 1, -3, 0}},
    {"g/cm^3", {1e3, 1, -3, 0}},
    {"g/cm³", {1e3, 1, -3, 0}},
    {"t/mm^3", {1e12, 1, -3, 0}},
}};

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

std::optional<Dimension> DimensionOf(std::string_view name) {
  const std::string compact = WithoutBlanks(name);
  for (const NamedDimension& unit : kUnits) {
    if (compact == unit.name) return unit.dimension;
  }
  return std::nullopt;
}

bool IsPercent(const std::vector<UnitTerm>& terms) {
  if (terms.size() != 1 || terms.front().power != 1) return false;
  const std::string name = WithoutBlanks(terms.front().name);
  return name == "%" || name == "%strain" || name == "wt%" || name == "wt.%" || name == "mass%";
}

bool Near(double a, double b) {
  return std::fabs(a - b) < 1e-9;
}

}  // namespace

std::optional<double> FactorToSi(const StatedUnits& units, MatmlQuantity quantity) {
  if (!std::isfinite(units.factor) || units.factor <= 0) return std::nullopt;
  if (quantity == MatmlQuantity::Percent) {
    if (IsPercent(units.terms)) return units.factor;
    // A fraction without a unit is a strain of 1, that is 100 %.
    if (units.terms.empty()) return units.factor * 100;
    return std::nullopt;
  }
  if (quantity == MatmlQuantity::Ratio) {
    return units.terms.empty() ? std::optional<double>(units.factor) : std::nullopt;
  }
  Dimension total;
  total.factor = units.factor;
  for (const UnitTerm& term : units.terms) {
    const std::optional<Dimension> d = DimensionOf(term.name);
    if (!d) return std::nullopt;
    total.factor *= std::pow(d->factor, term.power);
    total.mass += d->mass * term.power;
    total.length += d->length * term.power;
    total.time += d->time * term.power;
  }
  const Dimension want = quantity == MatmlQuantity::Stress ? Pressure(1) : Dimension{1, 1, -3, 0};
  if (units.terms.empty() || !Near(total.mass, want.mass) || !Near(total.length, want.length) ||
      !Near(total.time, want.time)) {
    return std::nullopt;
  }
  return total.factor;
}

std::string UnitsText(const StatedUnits& units) {
  if (units.terms.empty()) return "ohne Einheit";
  std::string text;
  if (units.factor != 1) text = ExchangeNumber(units.factor) + " ";
  for (const UnitTerm& term : units.terms) {
    if (&term != &units.terms.front()) text += " ";
    text += term.name;
    if (term.power != 1) text += "^" + ExchangeNumber(term.power);
  }
  return text;
}

}  // namespace vrk1
