// Loads an IGES file with OpenCASCADE and prints what the tests compare:
//   directory <entries in the file> loaded <entities OpenCASCADE loaded>
//   roots <transferable roots> transferred <roots transferred>
//   untransferred D<directory entry> type <IGES type>   per root not transferred
//   fail <text>      one line per failure of the load check
//   warning <text>   one line per warning (for the reader of a failed test)
//   type <IGES type> <count>
// Exit code 0 when the file was read, 1 when OpenCASCADE refused it, 2 on usage errors.
#include <IFSelect_ReturnStatus.hxx>
#include <IGESControl_Reader.hxx>
#include <IGESData_IGESEntity.hxx>
#include <IGESData_IGESModel.hxx>
#include <Interface_Check.hxx>
#include <Interface_CheckIterator.hxx>
#include <Message.hxx>
#include <Message_Gravity.hxx>
#include <Message_Messenger.hxx>
#include <XSControl_WorkSession.hxx>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

namespace {

// Directory entries counted from the file itself: two D lines each.
int DirectoryEntries(const char* path) {
  std::ifstream in(path);
  std::string line;
  int dLines = 0;
  while (std::getline(in, line)) {
    if (line.size() >= 73 && line[72] == 'D') ++dLines;
  }
  return dLines / 2;
}

void PrintChecks(const Interface_CheckIterator& checks) {
  Interface_CheckIterator it = checks;
  for (it.Start(); it.More(); it.Next()) {
    const Handle(Interface_Check)& check = it.Value();
    for (int i = 1; i <= check->NbFails(); ++i) {
      std::cout << "fail " << check->CFail(i) << "\n";
    }
    for (int i = 1; i <= check->NbWarnings(); ++i) {
      std::cout << "warning " << check->CWarning(i) << "\n";
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: iges_check FILE.igs\n";
    return 2;
  }
  // OpenCASCADE's own trace goes to standard output; keep it out of the answer.
  Message::DefaultMessenger()->ChangePrinters().Clear();
  IGESControl_Reader reader;
  if (reader.ReadFile(argv[1]) != IFSelect_RetDone) {
    std::cout << "refused\n";
    PrintChecks(reader.WS()->ModelCheckList());
    return 1;
  }
  const Handle(IGESData_IGESModel) model = reader.IGESModel();
  std::cout << "directory " << DirectoryEntries(argv[1]) << " loaded " << model->NbEntities()
            << "\n";
  const int roots = reader.NbRootsForTransfer();
  int transferred = 0;
  for (int i = 1; i <= roots; ++i) {
    if (reader.TransferOneRoot(i)) {
      ++transferred;
      continue;
    }
    const Handle(Standard_Transient) root = reader.RootForTransfer(i);
    const Handle(IGESData_IGESEntity) entity = Handle(IGESData_IGESEntity)::DownCast(root);
    std::cout << "untransferred D" << 2 * model->Number(root) - 1 << " type "
              << (entity.IsNull() ? 0 : entity->TypeNumber()) << "\n";
  }
  std::cout << "roots " << roots << " transferred " << transferred << "\n";
  PrintChecks(reader.WS()->ModelCheckList());
  std::map<int, int> types;
  for (int i = 1; i <= model->NbEntities(); ++i) ++types[model->Entity(i)->TypeNumber()];
  for (const auto& [type, count] : types) std::cout << "type " << type << " " << count << "\n";
  return 0;
}
