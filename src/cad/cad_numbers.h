#pragma once
// Number and layer texts shared by the DXF, drawing text and IGES writers and the DXF
// block reader.
#include <string>
#include <string_view>

namespace vrk1 {

struct Settings;

// A coordinate with the configured "Decimals DXF,TXT" decimals, a point (or a comma when
// comma is set) as decimal mark, no leading blanks: 12.5 -> "12.500000".
std::string DxfReal(const Settings& settings, double x, bool comma = false);
// FormatSig with a point: width factors and angles ("1", "0.7", "30").
std::string DxfShortReal(const Settings& settings, double x);

// Drawings are millimetres of a sheet; a number past this (or not finite) comes from a
// broken input and is not written into a file other programs read.
inline constexpr double kMaxFileNumber = 1e9;
// Whether x may be written into a drawing file.
bool WritableNumber(double x);

// The layer name of a pen (0..31): "0", the configured names of layers 1..5, the pen
// number for the others. A configured name that is empty is written as the pen number,
// so that no drawing has a nameless layer.
std::string DxfLayerName(const Settings& settings, int pen);
// The pen a layer name selects: "0" and the configured names give 0..5, any other name
// is read as a pen number (folded to 0..31; text that is no number gives 0).
int PenOfLayerName(const Settings& settings, std::string_view name);

}  // namespace vrk1
