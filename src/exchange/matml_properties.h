#pragma once
// The values of a material as MatML files carry them: the properties and parameters the
// writer names (after Ansys Engineering Data, where a property holds its values as
// parameters: "Elasticity" holds "Young's Modulus" and "Poisson's Ratio"), the SI units
// they are written in, and the names other programs give the same values, which the
// reader takes too.
#include <array>
#include <optional>
#include <string_view>

#include "exchange/exchange_material.h"

namespace vrk1 {

// What a value measures, and so which units it may come in.
enum class MatmlQuantity {
  Stress,   // written in Pa; the catalogue holds whole N/mm²
  Density,  // written in kg m^-3; the catalogue holds kg/dm³
  Percent,  // written in %
  Ratio,    // unitless
};

struct MatmlParameter {
  const char* propertyId;   // "pr_elasticity"
  const char* property;     // "Elasticity"
  const char* parameterId;  // "pa_youngs_modulus"
  const char* parameter;    // "Young's Modulus"
  MatmlQuantity quantity;
  const char* label;  // as the data form names it (UTF-8), for messages
};

inline constexpr int kMatmlParameterCount = 7 + kFatigueValueCount;
// Order: density, E, ν, Re, Rm, A5, Z, then the fatigue values in kFatigueValues' order.
const std::array<MatmlParameter, kMatmlParameterCount>& MatmlParameters();

// The value of parameter i of the material in catalogue units; 0 when none is stored.
double CatalogueValue(const ExchangeMaterial& material, int i);
// Stores a value in catalogue units (strengths rounded to whole N/mm²).
void SetCatalogueValue(ExchangeMaterial& material, int i, double value);

// Catalogue units per SI unit of the quantity as written: 1e-6 for stresses (Pa to
// N/mm²), 1e-3 for density (kg/m³ to kg/dm³), 1 otherwise.
double CataloguePerWritten(MatmlQuantity quantity);

// The parameter a property or parameter name of any reader's file stands for, compared
// without case, blanks, apostrophes and hyphens ("Young's Modulus", "Youngs modulus",
// "Elastic Modulus", "Tensile Strength" ...); nothing for a name the catalogue has no
// place for.
std::optional<int> MatmlParameterNamed(std::string_view name);

}  // namespace vrk1
