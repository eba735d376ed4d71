// The program's windows on a large catalogue, driven offscreen as a user would: start
// with a project and paint the first picture, open the pick list "Werkstoff wählen",
// jump to its end, search, sort by a column, pick a material (its quick view is drawn),
// find the materials similar to it ("Ähnliche Werkstoffe", ±10 %), rebuild the indexes.
// Prints each figure beside its target, and the anonymous memory.
// usage: window_bench [--figures FILE] [--start-only] DATA_FOLDER DBF_FOLDER WORK_FOLDER IDENT
//                     SEARCH_TEXT [PICTURE]
//   --figures    also writes each figure as a line "what<TAB>value<TAB>target<TAB>unit<TAB>cpu"
//                to FILE (scripts/bench-window.sh sets the sizes side by side from them)
//   --start-only ends after the first picture (a start that fills the index cache)
//   DATA_FOLDER  the repository's data/ (vrk1.cfg and the demo project are taken from it)
//   DBF_FOLDER   the catalogue's five tables
//   WORK_FOLDER  an empty folder for the configuration, the project and temporary files
//   IDENT        the material the project names
//   SEARCH_TEXT  what the search looks for in the pick list's first column
//   PICTURE      where to save a PNG of the pick list as the search left it (optional)
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/command_line.h"
#include "app/program_state.h"
#include "app/shell.h"
#include "app/ui/main_window.h"
#include "dbf/ui/rd_msg.h"
#include "dbf/ui/table_browser_window.h"
#include "graphics/ui/plot_area.h"
#include "material/material_access.h"
#include "material/similar_materials.h"
#include "util/prompts.h"
#include "util/settings.h"
#include "util/ui/qt_prompts.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Processor time of the process so far, in milliseconds: on a shared machine the wall
// time of a step may be mostly other programs' work.
double CpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The offscreen platform says for every dialog that it cannot place it; nothing else is
// dropped.
void QuietOffscreen(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (message.startsWith("This plugin does not support")) return;
  std::cerr << (type == QtDebugMsg ? "" : "qt: ") << message.toStdString() << "\n";
}

// Dialogs the benchmark cannot click stay out of the way: messages go to standard
// error, texts asked for come from a queue, yes/no questions are answered "No".
class BenchBackend : public vrk1::QtPromptBackend {
 public:
  using QtPromptBackend::QtPromptBackend;
  std::deque<std::string> texts;
  void ShowMessage(const std::string& caption, const std::string& text) override {
    std::cerr << "message: " << caption << ": " << text << "\n";
  }
  void ShowError(const std::string& caption, const std::string& text) override {
    std::cerr << "error: " << caption << ": " << text << "\n";
  }
  vrk1::YesNoCancelAnswer AskYesNoCancel(const std::string&, const std::string&) override {
    return vrk1::YesNoCancelAnswer::No;
  }
  vrk1::PromptAnswer<std::string> AskText(const std::string& text, int, const std::string&,
                                          bool) override {
    if (texts.empty()) {
      std::cerr << "unexpected question: " << text << "\n";
      return {};
    }
    vrk1::PromptAnswer<std::string> answer{vrk1::PromptOutcome::Ok, texts.front()};
    texts.pop_front();
    return answer;
  }
};

// The largest anonymous memory seen, in megabytes (file mappings such as the tables' are
// not anonymous): sampled every 5 ms by a thread of its own, so that the peaks inside a
// step count as well as what a step leaves.
class MemoryWatch {
 public:
  MemoryWatch() : thread_([this] { Watch(); }) {}
  ~MemoryWatch() { Stop(); }
  MemoryWatch(const MemoryWatch&) = delete;
  MemoryWatch& operator=(const MemoryWatch&) = delete;

  double PeakMb() {
    Stop();
    return peakMb_;
  }

 private:
  void Watch() {
    while (!stop_) {
      std::ifstream status("/proc/self/status");
      std::string line;
      while (std::getline(status, line)) {
        if (line.rfind("RssAnon:", 0) == 0) {
          peakMb_ = std::max(peakMb_, std::stod(line.substr(8)) / 1024.0);
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }

  std::atomic<bool> stop_{false};
  double peakMb_ = 0;  // the thread's alone until it is joined
  std::thread thread_;
};

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary);
  for (const std::string& line : lines) out << line << "\r\n";
  return static_cast<bool>(out.flush());
}

// The shipped configuration with the catalogue, projects and drawings in the bench's
// folders; the demo project naming the material.
bool PrepareWork(const std::string& data, const std::string& dbf, const std::string& work,
                 const std::string& ident) {
  std::vector<std::string> cfg = ReadLines(data + "/vrk1.cfg");
  for (size_t i = 0; i + 1 < cfg.size(); ++i) {
    if (cfg[i] == "DBF Ordner") cfg[i + 1] = dbf;
    if (cfg[i + 1] == "build/demo") cfg[i + 1] = work;
  }
  std::vector<std::string> project = ReadLines(data + "/demo/welle.vrk");
  for (size_t i = 0; i + 1 < project.size(); ++i) {
    if (project[i] == "Ident-Code") project[i + 1] = ident;
  }
  return !cfg.empty() && !project.empty() && WriteLines(work + "/vrk1.cfg", cfg) &&
         WriteLines(work + "/bench.vrk", project);
}

// Runs events until the widget has painted once (the paint itself included).
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
  ~PaintWatch() override { widget_->removeEventFilter(this); }
  bool painted = false;
  std::function<void()> onFirstPaint;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted) {
      painted = true;
      // After the paint that is under way.
      if (onFirstPaint) QTimer::singleShot(0, onFirstPaint);
    }
    return false;
  }

 private:
  QWidget* widget_;
};

struct Figure {
  std::string what;
  double value;
  double target;
  const char* unit;
  double cpu = -1;  // processor time of the step, ms; -1 where it means nothing
};

bool WriteFigures(const std::string& path, const std::vector<Figure>& figures) {
  std::ofstream out(path, std::ios::binary);
  for (const Figure& f : figures) {
    out << f.what << '\t' << f.value << '\t' << f.target << '\t' << f.unit << '\t' << f.cpu << '\n';
  }
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  const Clock::time_point start = Clock::now();
  const double startCpu = CpuMs();
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string figuresFile;
  bool startOnly = false;
  while (!args.empty() && args.front().rfind("--", 0) == 0) {
    if (args.front() == "--start-only") {
      startOnly = true;
      args.erase(args.begin());
    } else if (args.front() == "--figures" && args.size() > 1) {
      figuresFile = args[1];
      args.erase(args.begin(), args.begin() + 2);
    } else {
      break;
    }
  }
  if (args.size() != 5 && args.size() != 6) {
    std::cerr << "usage: window_bench [--figures FILE] [--start-only] DATA_FOLDER DBF_FOLDER "
                 "WORK_FOLDER IDENT SEARCH_TEXT [PICTURE]\n";
    return 2;
  }
  const std::string data = args[0], dbf = args[1], work = args[2], ident = args[3];
  const std::string searchText = args[4];
  const QString picture = args.size() == 6 ? QString::fromLocal8Bit(args[5]) : QString();
  if (!PrepareWork(data, dbf, work, ident)) {
    std::cerr << "window_bench: cannot prepare " << work << "\n";
    return 1;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietOffscreen);
  // The temporary folder keeps the index cache from one start to the next; a caller that
  // gives none gets the work folder.
  if (qgetenv("TMPDIR").isEmpty()) qputenv("TMPDIR", QByteArray::fromStdString(work));
  QApplication app(argc, argv);
  MemoryWatch memory;
  std::vector<Figure> figures;

  // Start-up as the program's entry does it.
  vrk1::ProgramState state;
  state.ProgramFolder = work;
  state.StartFolder = work;
  vrk1::Settings settings;
  BenchBackend backend(nullptr, [&settings] {
    return vrk1::DialogScale{settings.inputWindowScale, settings.dialogElementScale};
  });
  vrk1::Prompts prompts(backend, state.flags, settings.numbers);
  vrk1::Shell shell(state, settings, prompts, {});
  vrk1::dbf::QtPopupFactory popups;
  vrk1::MaterialAccess tables(settings, prompts, state.flags, state.remarks, &popups);
  shell.Services().selectMaterial = [&tables, &state](const std::string& code) {
    return tables.Database().SelectMaterial(code, state.material);
  };
  vrk1::Thh window(state, settings, prompts, shell);
  backend.SetMainWindow(&window);
  window.AttachTables(tables);
  if (window.FormCreate(vrk1::ParseCommandLine({work + "/bench.vrk"}))) {
    std::cerr << "window_bench: the program ended at start\n";
    return 1;
  }
  if (state.material.base.identCode != ident) {
    std::cerr << "window_bench: material " << ident << " not read at start\n";
    return 1;
  }
  {
    PaintWatch watch(&window.Area());
    window.show();
    while (!watch.painted) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
  }
  figures.push_back(
      {"start, read, first picture", Ms(start, Clock::now()), 500, "ms", CpuMs() - startCpu});
  if (startOnly) {
    state.DataChanged = false;
    window.close();
    return figuresFile.empty() || WriteFigures(figuresFile, figures) ? 0 : 1;
  }

  // The pick list, driven from inside its modal loop.
  vrk1::dbf::Tdbf4* browser = window.BrowserWindow();
  auto* grid = browser->findChild<QTableView*>("RdGrid1");
  QToolButton* last = nullptr;
  for (auto* button : browser->findChildren<QToolButton*>()) {
    if (button->text() == ">|") last = button;
  }
  Clock::time_point picked;
  std::string pickedIdent;
  int rows = 0;
  const auto timed = [&](const std::string& what, double target, const std::function<void()>& act) {
    const Clock::time_point from = Clock::now();
    const double fromCpu = CpuMs();
    act();
    grid->viewport()->repaint();
    figures.push_back({what, Ms(from, Clock::now()), target, "ms", CpuMs() - fromCpu});
  };
  Clock::time_point command;
  double commandCpu = 0;
  double pickedCpu = 0;
  PaintWatch listWatch(grid->viewport());
  listWatch.onFirstPaint = [&] {
    figures.push_back(
        {"pick list: first rows", Ms(command, Clock::now()), 150, "ms", CpuMs() - commandCpu});
    rows = grid->model()->rowCount();
    timed("pick list: jump to the end", 50, [&] { last->click(); });
    backend.texts.push_back(searchText);
    timed("pick list: search", 50, [&] {
      grid->setCurrentIndex(grid->model()->index(grid->currentIndex().row(), 0));
      browser->Button_searchClick();
    });
    if (!picture.isEmpty() && !browser->grab().save(picture)) {
      std::cerr << "window_bench: cannot save " << picture.toStdString() << "\n";
    }
    timed("pick list: sort by a column", 1000, [&] { browser->RdGrid1DepressTitle(1); });
    const QModelIndex row = grid->model()->index(grid->model()->rowCount() / 2, 0);
    grid->setCurrentIndex(row);
    pickedIdent = row.data().toString().trimmed().toStdString();
    picked = Clock::now();
    pickedCpu = CpuMs();
    browser->findChild<QPushButton*>("Button_ok")->click();
  };
  command = Clock::now();
  commandCpu = CpuMs();
  window.Menu().Action("mi_editSelectVrk")->trigger();
  window.Area().repaint();
  figures.push_back({"pick a material, draw the quick view", Ms(picked, Clock::now()), 50, "ms",
                     CpuMs() - pickedCpu});
  if (!listWatch.painted || state.material.base.identCode != pickedIdent) {
    std::cerr << "window_bench: the pick list did not pick " << pickedIdent << " (now "
              << state.material.base.identCode << ")\n";
    return 1;
  }

  // The search of the dialog "Ähnliche Werkstoffe" as it opens: the scan and the sort.
  const Clock::time_point similar = Clock::now();
  const double similarCpu = CpuMs();
  const size_t similarFound =
      vrk1::FindSimilarMaterials(tables.Database(), state.material, vrk1::SimilarSearch{})->size();
  figures.push_back(
      {"similar materials (10 %)", Ms(similar, Clock::now()), 500, "ms", CpuMs() - similarCpu});

  const Clock::time_point reindex = Clock::now();
  const double reindexCpu = CpuMs();
  window.Menu().Action("mi_dbReIndex")->trigger();
  figures.push_back({"Re-Index", Ms(reindex, Clock::now()), 1500, "ms", CpuMs() - reindexCpu});
  figures.push_back({"anonymous memory (RssAnon, peak seen)", memory.PeakMb(), 100, "MB"});

  std::cout << "rows read for the pick list: " << rows << "\n";
  std::cout << "similar materials found: " << similarFound << "\n";
  bool allMet = true;
  for (const Figure& f : figures) {
    const bool met = f.value <= f.target;
    allMet = allMet && met;
    std::cout << std::left << std::setw(40) << f.what << std::right << std::setw(9) << std::fixed
              << std::setprecision(1) << f.value << " " << f.unit
              << "   (target <= " << std::setprecision(0) << f.target << " " << f.unit << ")";
    if (f.cpu >= 0) std::cout << "  cpu " << std::setprecision(1) << f.cpu << " ms";
    std::cout << (met ? "" : "  MISSED") << "\n";
  }
  state.DataChanged = false;
  window.close();
  if (!figuresFile.empty() && !WriteFigures(figuresFile, figures)) {
    std::cerr << "window_bench: cannot write " << figuresFile << "\n";
    return 1;
  }
  return allMet ? 0 : 3;
}
