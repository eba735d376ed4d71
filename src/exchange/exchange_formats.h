#pragma once
// The files a material can be handed to FE and CAD programs in, each with the key that
// names it on the command line and in the configuration, its file extension and the
// caption the export dialog shows.
#include <array>
#include <optional>
#include <string_view>

namespace vrk1 {

enum class ExchangeFormat {
  Calculix,    // CalculiX / Abaqus input, an include of *MATERIAL cards
  FreeCad020,  // FreeCAD material card as FreeCAD 0.20 reads it
  FreeCad1,    // FreeCAD material card of FreeCAD 1.x (YAML)
  Matml,       // MatML 3.1 XML (Ansys Engineering Data, Granta)
};

struct ExchangeFormatInfo {
  ExchangeFormat format;
  const char* key;        // "inp", "fcmat", "fcmat1", "matml"
  const char* extension;  // without the dot
  const char* caption;    // UTF-8
  bool onePerFile;        // the format holds one material per file
};

inline constexpr std::array<ExchangeFormatInfo, 4> kExchangeFormats = {{
    {ExchangeFormat::Calculix, "inp", "inp", "CalculiX / Abaqus (*.inp)", false},
    {ExchangeFormat::FreeCad020, "fcmat", "FCMat", "FreeCAD 0.20 Materialkarte (*.FCMat)", true},
    {ExchangeFormat::FreeCad1, "fcmat1", "FCMat", "FreeCAD 1.x Materialkarte (*.FCMat)", true},
    {ExchangeFormat::Matml, "matml", "xml", "MatML 3.1 für Ansys, Granta (*.xml)", false},
}};

const ExchangeFormatInfo& FormatInfo(ExchangeFormat format);
// The format a key names, in any case; nothing for an unknown key.
std::optional<ExchangeFormat> FormatFromKey(std::string_view key);

}  // namespace vrk1
