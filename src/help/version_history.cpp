#include "help/version_history.h"

#include "util/code_pages.h"

namespace vrk1 {

std::string VersionHistory() {
  return Oem(
      "VRK1  -  Werkstoffdatenbank, Versionsgeschichte\n"
      "\n"
      "8.2  Linux-Ausgabe mit Qt 6:\n"
      "     - Hilfetexte zu jedem Dialog, Hilfebilder in HP-GL/2 mit\n"
      "       kodierten Polylinien (PE), Hilfebild-Browser mit Katalogpflege\n"
      "       und Ausgabe an Laserdrucker\n"
      "     - Dateien des Anwenders werden über eine temporäre Datei ersetzt,\n"
      "       ein abgebrochenes Schreiben hinterlässt keine halbe Datei\n"
      "     - Temporäre Dateien in einem eigenen Ordner je Programmlauf\n"
      "8.1  CAD-Ausgabe als DXF, IGES und Zeichnungstext; PLOTRUN-Anbindung\n"
      "8.0  Smith- und Haigh-Diagramme für Zug/Druck, Biegung und Torsion\n"
      "     mit Betriebspunkt; Größeneinfluss über die Materialdicke\n"
      "7.x  Werkstofftabellen im dBASE-Format mit NDX-Indizes,\n"
      "     internationaler Normenvergleich, Meldungen mit Ursache und Abhilfe\n");
}

}  // namespace vrk1
