// What the main window keeps across runs beside the configuration, in a settings file of
// its own ("vrk1-fenster.ini"; the configuration file's layout stays as it is): the sizes
// and places users gave dialogs, the pick list and the table browser, the CAD device
// chosen last and the folder of the last Save As.
#include <QSettings>
#include <QString>

#include "app/diagram_output.h"
#include "app/program_identity.h"
#include "app/program_state.h"
#include "app/ui/main_window.h"
#include "graphics/drawing_layer.h"
#include "util/settings.h"
#include "util/ui/display_text.h"

namespace vrk1 {
namespace {

constexpr const char* kCadDeviceKey = "Zuletzt/CAD-Geraet";
constexpr const char* kSaveAsFolderKey = "Zuletzt/Speichern-unter-Ordner";

}  // namespace

QString Thh::WindowMemoryFile() const {
  if (state_.ProgramFolder.empty()) return {};
  return OemToQString(state_.ProgramFolder + "/" + kShortName + "-fenster.ini");
}

void Thh::ReadWindowMemory() {
  const QString file = WindowMemoryFile();
  if (file.isEmpty()) return;
  KeepWindowPlaces(this, file);
  const QSettings memory(file, QSettings::IniFormat);
  const int device = memory.value(kCadDeviceKey, 0).toInt();
  if (device >= static_cast<int>(CadDeviceNumber::kDxf) && device < kCadDeviceCount) {
    output_->Layer().SetChosenDevice(device);
  }
  const QString folder = memory.value(kSaveAsFolderKey).toString();
  if (!folder.isEmpty()) state_.SaveAsFolder = QStringToOem(folder);
}

void Thh::WriteWindowMemory() {
  const QString file = WindowMemoryFile();
  if (file.isEmpty()) return;
  // QSettings writes through a temporary file renamed into place.
  QSettings memory(file, QSettings::IniFormat);
  memory.setValue(kCadDeviceKey, output_->Layer().ChosenDevice());
  if (!state_.SaveAsFolder.empty()) {
    memory.setValue(kSaveAsFolderKey, OemToQString(state_.SaveAsFolder));
  }
}

}  // namespace vrk1
