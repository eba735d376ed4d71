#pragma once
// The entries of the configuration file in file order, written once for both directions:
// VisitConfiguration walks them with a reader (which applies each entry's check) or a
// writer (which ignores the checks). An IO type provides:
//   Fixed(label, value)          a line pair written as given and ignored when read
//   Int/Real/Bool/Char(label, v, check)   label line (none when label is null), value line
//   Text(label, v, maxLength)    the whole value line, cut to maxLength (0: no limit)
//   Folder(label, v)             a folder: the whole line, OEM or UTF-8 when read
//   Line(v)                      one further text line without label
//   SizeInfluenceChoice(label, v) "klassisch" or "DIN 743"
//   EofOk()                      a place where the file may end
#include <functional>
#include <string>

#include "util/code_pages.h"
#include "util/settings.h"
#include "util/version.h"

namespace vrk1 {

// Checks applied to a value read from the file.
inline auto ZeroTo(double fallback) {
  return [fallback](double v) { return v == 0 ? fallback : v; };
}
inline auto OutsideTo(double lo, double hi, double fallback) {
  return [=](double v) { return (v < lo || v > hi) ? fallback : v; };
}
inline auto BelowTo(double limit, double fallback) {
  return [=](double v) { return v < limit ? fallback : v; };
}
inline auto Unchecked() {
  return [](double v) { return v; };
}

template <typename IO>
void VisitConfiguration(IO& io, Settings& s) {
  io.Fixed("vrk1 Konfiguration", (std::string("Version ") + kVersion).c_str());
  for (CadLayer& layer : s.cadLayers) {
    io.Text("Layer", layer.name, 32);
    io.Int("Farbe", layer.colour, Unchecked());
  }
  io.Text("Textstil CAD", s.cadTextStyle, 32);
  io.Real("Textbreitenfaktor CAD", s.cadTextWidthFactor, ZeroTo(1.0));
  io.Real("Textwinkel", s.cadTextAngle, Unchecked());
  io.Folder("CAD Ordner", s.cadFolder);
  io.Folder("DBF Ordner", s.dbfFolder);
  io.Int("Hilfegrad", s.helpLevel, Unchecked());
  io.Int("Druckerschnittstelle", s.printerPort, ZeroTo(1));
  io.EofOk();
  io.Int("Druckertyp", s.printerType, Unchecked());
  io.EofOk();
  io.Int("Druckdichte", s.printDensity, Unchecked());
  io.Char(Oem("Hardcopy um 90° gedreht ?").c_str(), s.hardcopyRotated);
  io.Int("Dezimalstellen", s.numbers.DecimalPlaces, OutsideTo(1, 9, 3));
  io.Int("Druckdicke vertikal", s.verticalPrintThickness,
         [](double v) { return (v == 0 || v > 4) ? 1 : v; });
  io.EofOk();
  io.Bool("Farbgrafik", s.colourGraphics);
  io.Real("GrafikKorrekturFaktor horizontal", s.aspectCorrection, ZeroTo(1.0));
  io.Int("Grafik-Mode", s.graphicsMode, Unchecked());
  io.Int("Grafik-Treiber", s.graphicsDriver, Unchecked());
  io.Int(Oem("Auflösung horizontal").c_str(), s.plotWidth, Unchecked());
  io.Int(Oem("Auflösung vertikal").c_str(), s.plotHeight, Unchecked());
  io.Folder(Oem("Ordner für temporäre Dateien").c_str(), s.tempFolder);
  io.Int("Druckerschnittstelle Hardcopy", s.hardcopyPort, ZeroTo(1));
  io.EofOk();
  io.Folder("EDI Ordner", s.ediFolder);
  io.Folder("PLT Ordner", s.pltFolder);
  io.Int(Oem("Mode für Textausdruck 1:* 2:-").c_str(), s.ruleStyle, ZeroTo(1));
  io.Int(Oem("Zeilen pro Seite für Drucker").c_str(), s.linesPerPage, BelowTo(5, 66));
  io.Real("Zoomfaktor", s.zoomFactor, ZeroTo(1.02));
  io.Real("Pan-Faktor", s.panFactor, ZeroTo(0.01));
  io.Folder("KORVANE-Programmverzeichnis", s.makerFolder);
  io.EofOk();
  io.PlotrunFirstLine("PLOTRUN-Kommandozeile", s.plotrunCommandLines[0]);
  io.EofOk();
  io.Int("Hintergrundfarbe", s.backgroundColour, Unchecked());
  io.EofOk();
  io.Int("Windows-Druckmodus (1=mono 2=color)", s.windowsPrintMode, ZeroTo(1));
  io.EofOk();
  io.Bool("Layer Monochrom", s.layerMonochrome);
  io.EofOkAfterLayerMonochrome();
  io.Real("Textbreitenfaktor Grafik", s.graphicsTextWidthFactor, ZeroTo(0.8));
  io.Text("Textstil Grafik", s.graphicsFont, 60);
  io.EofOk();
  for (int pen = 16; pen <= 31; ++pen) {
    io.Int(("Color Layer " + std::to_string(pen)).c_str(), s.pens[pen].colour, ZeroTo(1));
  }
  io.EofOk();
  io.Text("Textprogramm", s.textProgram, 0);
  io.Int("Datenbank mode", s.databaseMode, Unchecked());
  io.Text("externe Datenbank", s.tableEditor, 0);
  io.EofOk();
  io.Int("Windows Screendump Origin X", s.printOriginX, Unchecked());
  io.Int("Windows Screendump Origin Y", s.printOriginY, Unchecked());
  io.Real("Windows Screendump Scale", s.printScaleX, ZeroTo(1.0));
  io.Bool("Windows Screendump Border ?", s.printFrame);
  io.EofOk();
  io.Bool("reserviert", s.reserved68);
  io.Bool("Enter Password ?", s.askUserAtStart);
  io.EofOk();
  io.PlotrunFurtherLines("PLOTRUN Command lines (n, line 2 .. line n)", s.plotrunCommandLines);
  io.Bool("Archive Flag ?", s.archiveMode);
  io.Bool("reserviert", s.reserved72);
  io.Int("Date Code", s.numbers.DateFormat, OutsideTo(1, 4, 1));
  io.Int("Header Space Lines", s.headerSpaceLines, OutsideTo(-1e18, 30, 0));
  io.Int("Text Device", s.textDevice, OutsideTo(1, 9, 1));
  io.Bool("Text Device Window ?", s.askTextDevice);
  io.Bool("Small Online Window ?", s.smallOnlineWindow);
  io.Bool("Enter Diagram Limits ?", s.askDiagramLimits);
  io.Int("Dot=1 Komma=2", s.numbers.DecimalMark, OutsideTo(1, 2, 1));
  io.DataFolder("Default Data Directory", s.dataFolder);
  io.Real("Text Height Factor", s.textHeightFactor, BelowTo(0.1, 1.0));
  io.Int("Input Window Scale %", s.inputWindowScale, OutsideTo(10, 1000, 100));
  io.Text("HTML Browser", s.htmlBrowser, 0);
  io.EofOk();
  const double scaleX = s.printScaleX;
  io.Real("Print Scale Vertical", s.printScaleY, BelowTo(0.0001, scaleX));
  io.Int("Line thickness Layer 0..5", s.pens[0].lineWidth, OutsideTo(1, 255, 1));
  for (int pen = 1; pen <= 5; ++pen) io.Int(nullptr, s.pens[pen].lineWidth, OutsideTo(1, 255, 1));
  io.Bool("Graphic Printout Dialog Box ?", s.graphicPrinterDialog);
  io.Rectangle("Text window left/top/width/height", s.textWindow);
  io.Int("Metric Units=0,  English units=1", s.numbers.UnitSystem, Unchecked());
  io.Int("printout with header=1, header page 1 only=2", s.printoutHeaderMode, OutsideTo(1, 2, 1));
  io.FontName("Text Font Printout", s.printoutFont, 60, "Courier New");
  io.Int("Text Size Printout", s.printoutFontSize, ZeroTo(10));
  io.Int("Text Style Printout", s.printoutFontStyle, Unchecked());
  io.Int("Text Style Graphics", s.graphicsFontStyle, Unchecked());
  io.Int("Printer: Portrait=1, Landscape=2", s.pageOrientation, Unchecked());
  io.Bool("Edit 3D x,y,z ?", s.edit3d);
  io.Real("3D - Default x,y,z", s.default3d[0], Unchecked());
  io.Real(nullptr, s.default3d[1], Unchecked());
  io.Real(nullptr, s.default3d[2], Unchecked());
  io.Int(nullptr, s.drawingIndexStyle, Unchecked());
  io.Int(nullptr, s.numbers.SpreadsheetDecimal, ZeroTo(2));
  io.Line(s.releaseFieldText);
  io.Int("Decimals DXF,TXT", s.dxfDecimals, OutsideTo(1, 32, 6));
  io.Int("CAD Text Mode", s.numbers.CadTextType, ZeroTo(1));
  io.Int(Oem("Strichstärke Layer 16..31").c_str(), s.pens[16].lineWidth, Unchecked());
  for (int pen = 17; pen <= 31; ++pen) io.Int(nullptr, s.pens[pen].lineWidth, Unchecked());
  io.Int(nullptr, s.numbers.SpecialChars, Unchecked());
  io.Int(nullptr, s.dialogElementScale, OutsideTo(10, 1000, 100));
  io.Int(nullptr, s.angleOutput, OutsideTo(1, 2, 2));
  io.Real(nullptr, s.dimensionFactor, ZeroTo(1.0));
  io.Int(nullptr, s.reserved103, Unchecked());
  io.Int(nullptr, s.Language, Unchecked());
  io.Int(nullptr, s.ResultGraphic, Unchecked());
  // The title block options are stored inverted: TRUE means the option is off.
  for (bool* option : {&s.titleMaker, &s.titleFileName, &s.titleDate, &s.titleLogo}) {
    io.InvertedBool(*option);
  }
  io.EofOk();
  // Settings this platform adds; each may be the end of the file.
  for (size_t i = 0; i < s.documents.size(); ++i) {
    io.Text(("Dokument " + std::to_string(i + 1)).c_str(), s.documents[i].program, 50);
    io.Line(s.documents[i].file);
    io.EofOk();
  }
  io.Text("Tabellenkalkulation", s.spreadsheetProgram, 0);
  io.EofOk();
  for (size_t i = 0; i < s.rawPrintCommands.size(); ++i) {
    io.Text(("Druckbefehl LPT" + std::to_string(i + 1)).c_str(), s.rawPrintCommands[i], 0);
    io.EofOk();
  }
  io.Text("Werkstoffsuche", s.lastSearchCriteria, 0);
  io.Line(s.lastSearchFilter);
  io.EofOk();
  io.Text("Farben SVG/PDF (document/screen)", s.sheetColours, 0);
  io.EofOk();
  io.SizeInfluenceChoice(Oem("Größeneinfluss").c_str(), s.sizeInfluence);
  io.EofOk();
  io.Text("Werkstoff-Export (inp/fcmat/fcmat1/matml)", s.materialExportFormat, 0);
  io.EofOk();
}

}  // namespace vrk1
