// The help data we ship: every help number the program sets has its entry, every picture
// an entry or the catalogue names exists, and every picture draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/plot_model.h"
#include "graphics/recording_target.h"
#include "help/help_catalogue.h"
#include "help/help_pictures.h"
#include "help/help_texts.h"
#include "help/hpgl_interpreter.h"
#include "help/recording_canvas.h"
#include "util/code_pages.h"
#include "util/platform/file_io.h"
#include "util/prompts.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

namespace fs = std::filesystem;

// Pictures and texts are read from the source tree's data/help folder, so these tests check the
// data as it is in the sources.
const std::string kHelpFolder = std::string(VRK1_SOURCE_DIR) + "/data/help";

// Help numbers the sources set: named help constants, assignments to CurrentHelpNumber
// and the table of the configuration dialog's tabs.
std::set<int> HelpNumbersInUse() {
  // Matches a name containing Help or Topic that is set to exactly four digits; group 1 is the
  // name, group 2 the number, and the trailing \b drops five-digit values.
  const std::regex constant(R"((\w*(?:Help|Topic)\w*)\s*=\s*(\d{4})\b)");
  // Only literal numbers are seen; an assignment from an expression is not, which is why the
  // sample below and the material loop exist.
  const std::regex assigned(R"(CurrentHelpNumber\s*=\s*(\d{4})\b)");
  // Captures the braces' contents up to the first closing brace; the loop at 57 then takes every
  // four-digit number in it.
  const std::regex tabTable(R"(kTabHelp\[\]\s*=\s*\{([^}]*)\})");
  const std::regex number(R"(\d{4})");
  std::set<int> numbers;
  // Every file under src is scanned, whatever its depth.
  for (const auto& entry :
       fs::recursive_directory_iterator(std::string(VRK1_SOURCE_DIR) + "/src")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    // An unreadable file counts as empty text and adds no numbers.
    const std::string text = platform::ReadWholeFile(entry.path().string()).value_or("");
    for (std::sregex_iterator it(text.begin(), text.end(), constant), end; it != end; ++it) {
      const std::string name = (*it)[1];
      // A base that numbers are computed from is no topic itself (see below).
      if (!name.ends_with("Base")) numbers.insert(std::stoi((*it)[2]));
    }
    for (std::sregex_iterator it(text.begin(), text.end(), assigned), end; it != end; ++it) {
      numbers.insert(std::stoi((*it)[1]));
    }
    for (std::sregex_iterator it(text.begin(), text.end(), tabTable), end; it != end; ++it) {
      const std::string list = (*it)[1];
      for (std::sregex_iterator n(list.begin(), list.end(), number); n != end; ++n) {
        numbers.insert(std::stoi(n->str()));
      }
    }
  }
  // The material tables set kind * 10 + 9500 for the kinds 1..5.
  for (int kind = 1; kind <= 5; ++kind) numbers.insert(9500 + kind * 10);
  return numbers;
}

// The sample check comes first: a broken regex would give an empty set, and the loop below would
// then pass without testing anything.
TEST(HelpDataTest, EveryHelpNumberInUseHasItsEntry) {
  const std::set<int> numbers = HelpNumbersInUse();
  // A sample of numbers set in different places, so that the scan cannot go blind.
  for (int known : {1210, 1935, 1940, 1950, 1970, 2050, 2300, 2365, 3210, 5030, 9020, 9520}) {
    EXPECT_TRUE(numbers.count(known)) << known;
  }
  const HelpTexts texts(kHelpFolder);
  for (int n : numbers) {
    SCOPED_TRACE(n);
    // Every number must be a multiple of 5; the texts tests show an entry ending at the next
    // number divisible by 5.
    EXPECT_EQ(n % 5, 0);
    const HelpEntry entry = texts.Find(n);
    // ASSERT ends the whole test at the first number without an entry, so front() below is only
    // reached for found entries.
    ASSERT_EQ(entry.status, HelpEntry::Status::Found);
    EXPECT_FALSE(entry.lines.front().empty());
    // At most five lines, the most the parser gives one entry.
    EXPECT_LE(entry.lines.size(), 5u);
    // A picture named by an entry must exist as <name>.plt in the help folder.
    if (entry.picture != kNoPicture) {
      EXPECT_TRUE(fs::exists(kHelpFolder + "/" + entry.picture + ".plt")) << entry.picture;
    }
  }
}

// Help texts were read against their windows: each names the controls its window has and
// nothing the window lacks (1030 once spoke of a font, margins and lines per page).
TEST(HelpDataTest, HelpTextsDescribeTheControlsOfTheirWindows) {
  // The words are UTF-8 while the help files are converted from CP850 at 121, so both sides
  // compare in UTF-8.
  const struct {
    int topic;
    std::vector<const char*> named;   // UTF-8
    std::vector<const char*> absent;  // UTF-8
  } cases[] = {
      {1030,
       {"Maßstab", "Ursprung", "Umrandung", "anpassen", "Monochrom", "Querformat", "Drucker...",
        "Übernehmen Datenbank"},
       {"Seitenränder", "Zeilen je Seite", "Schrift"}},
      {1910, {"Strichstärke", "Layer monochrom", "Text Type", "Diagrammgrenzen"}, {}},
      {1930, {"Bearbeiten...", "PLOTRUN Einstellungen...", "Tabellenkalkulation"}, {}},
      {1935, {"Skalierung", "Druckerdialog", "LPT1..LPT4", "Druckbefehl"}, {"Maßstab"}},
      {1940, {"Umrandung", "Dialogfenster"}, {"für die Tastatur"}},
      {9000, {"Quellen", "eigene Quelle"}, {}},
      {9520, {"Suchen", "Pfeiltasten"}, {}},
      {9570, {"Werkstoffgruppen", "dBASE-Filter", "1.200"}, {}},
      {9575, {"Toleranz", "mindestens so fest und zäh", "Als aktuellen Werkstoff"}, {}},
      {9700, {"Öffnen", "welle.vrk", "Auswahl Werkstoff+Typ", "F1"}, {}},
      {9710, {"65 Zeichen", "Projekt"}, {}},
      {1020, {"Drucken", "Export Notepad", "Kopieren"}, {}},
      {9600, {"Wellennachweis", "S_min", "erfüllt", "Nachweis entfernen"}, {}},
      {9605,
       {"Absatz", "Umlaufkerbe", "Passfedernut", "Pressverband", "Sicherungsringnut", "Querbohrung",
        "von Hand", "d_eff"},
       {}},
      {9610, {"Rz", "K_V von Hand"}, {}},
      {9615, {"Längskraft", "Biegemoment", "Torsionsmoment", "Überlastfall", "S_min"}, {}},
  };
  const HelpTexts texts(kHelpFolder);
  for (const auto& c : cases) {
    std::string text;
    // Lines are joined with a blank after each, so a phrase that wraps onto the next line, such as
    // "Übernehmen Datenbank", is still found.
    for (const std::string& line : texts.Find(c.topic).lines) text += Cp850ToUtf8(line) + " ";
    for (const char* word : c.named)
      EXPECT_NE(text.find(word), std::string::npos) << c.topic << " " << word;
    for (const char* word : c.absent)
      EXPECT_EQ(text.find(word), std::string::npos) << c.topic << " " << word;
  }
}

// The labels of the pictures say what the program does, in German, and none is printed
// over another.
TEST(HelpDataTest, PictureLabelsMatchTheProgramAndStandApart) {
  const struct {
    const char* picture;
    std::vector<const char*> named;   // UTF-8
    std::vector<const char*> absent;  // UTF-8
  } cases[] = {
      {"cadgerae", {"DXF", "IGES", "PLOTRUN", "TXT", "SVG", "PDF"}, {}},
      {"haigh", {"Sigma Sch/2", "Fließgrenze"}, {"Goodman"}},
      {"grenzen", {"Die Taste \"Calculate\""}, {"Calculate setzt"}},
      {"groesse", {"d mm", "1000"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    const auto data = platform::ReadWholeFile(kHelpFolder + "/" + c.picture + ".plt");
    ASSERT_TRUE(data);
    testing::RecordingCanvas canvas;
    DrawHpgl(*data, canvas);
    struct Label {
      std::string text;
      double x, y, height, width;
    };
    std::vector<Label> labels;
    // The latest STYLE is in force for every later label; before any STYLE both stay 0.
    double height = 0, width = 0;
    for (const std::string& call : canvas.calls) {
      std::istringstream in(call);
      std::string what;
      double a = 0, b = 0, d = 0;
      in >> what >> a >> b;
      if (what == "STYLE") {
        in >> d;
        height = b, width = d;
      }
      if (what != "TEXT") continue;
      std::string text;
      // The rest of the call after the position is the label, with its leading blanks skipped.
      std::getline(in >> std::ws, text);
      labels.push_back({Cp850ToUtf8(text), a, b, height, width});
    }
    std::string all;
    // Labels are joined with line breaks, so a word cannot match across two labels.
    for (const Label& l : labels) all += l.text + "\n";
    for (const char* word : c.named) EXPECT_NE(all.find(word), std::string::npos) << word;
    for (const char* word : c.absent) EXPECT_EQ(all.find(word), std::string::npos) << word;
    for (size_t i = 0; i < labels.size(); ++i) {
      for (size_t j = i + 1; j < labels.size(); ++j) {
        const Label& p = labels[i];
        const Label& q = labels[j];
        if (p.text.empty() || q.text.empty()) continue;
        // Each label is a box with its character count times width across and one height up. Two
        // boxes are apart if one ends left of or below the other. For example, "abc" at x 0 with
        // width 1.9 ends at 5.7: a label at x 5.7 is apart, but one at 5.6 on the same row is not.
        const bool apart = p.x + p.text.size() * p.width <= q.x ||
                           q.x + q.text.size() * q.width <= p.x || p.y + p.height <= q.y ||
                           q.y + q.height <= p.y;
        EXPECT_TRUE(apart) << p.text << " / " << q.text;
      }
    }
  }
}

TEST(HelpDataTest, CataloguedPicturesExistAndDraw) {
  const auto pictures = ReadCatalogue(kHelpFolder + "/vrk1.dbh");
  ASSERT_TRUE(pictures);
  EXPECT_GE(pictures->size(), 10u);
  // Counts pictures whose data contains "PE"; at least three must, so real files exercise the
  // encoded polyline path.
  int encoded = 0;
  for (const CataloguePicture& p : *pictures) {
    SCOPED_TRACE(p.name);
    // Names stay within 8 characters and descriptions within 50.
    EXPECT_LE(p.name.size(), 8u);
    EXPECT_LE(p.description.size(), 50u);
    const auto data = platform::ReadWholeFile(kHelpFolder + "/" + p.name + ".plt");
    ASSERT_TRUE(data);
    if (data->find("PE") != std::string::npos) ++encoded;
    testing::RecordingCanvas canvas;
    DrawHpgl(*data, canvas);
    int lines = 0, texts = 0;
    for (const std::string& call : canvas.calls) {
      // rfind with position 0 tests only for a prefix.
      lines += call.rfind("LINE", 0) == 0;
      texts += call.rfind("TEXT", 0) == 0;
    }
    EXPECT_GT(lines, 10);
    EXPECT_GT(texts, 1);
  }
  EXPECT_GE(encoded, 3);
}

// Each shipped picture on a black and on a white window: every line and label reads on
// the background (pen 16 is black, and was drawn black on black), and the labels are there.
TEST(HelpDataTest, EveryPictureReadsOnABlackAndOnAWhiteWindow) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kHelpFolder)) {
    if (entry.path().extension() == ".plt") names.push_back(entry.path().stem().string());
  }
  // The folder must hold exactly 12 pictures; adding or removing one means changing this count.
  ASSERT_EQ(names.size(), 12u);
  for (const Rgb background : {Rgb{0x000000}, Rgb{0xFFFFFF}}) {
    for (const std::string& name : names) {
      // Comparing with 0 picks the black background.
      SCOPED_TRACE(name + (background == 0 ? " on black" : " on white"));
      // Fresh prompts, settings and plot for each picture, so nothing from an earlier picture
      // carries over.
      PromptState flags;
      Settings settings;
      ScriptedPromptBackend backend;
      Prompts prompts{backend, flags, settings.numbers};
      PlotModel plot;
      // The background is set before drawing.
      plot.Options().backgroundColour = background;
      plot.SetDeviceSize(640, 480);
      ASSERT_TRUE(DrawHelpPicture(kHelpFolder, name, plot, prompts, settings.numbers));
      RecordingTarget window;
      plot.Paint(&window, nullptr);
      int lines = 0, labels = 0;
      // Lines take the last "COLOUR #rrggbb" call, which starts at kBlack; labels carry their own
      // six hex digits after '#'.
      Rgb colour = kBlack;
      for (const std::string& call : window.calls) {
        if (call.starts_with("COLOUR #")) colour = std::stoul(call.substr(8), nullptr, 16);
        const bool line =
            call.starts_with("LINE") || call.starts_with("ARC") || call.starts_with("ELLIPSE");
        const bool label = call.starts_with("TEXT");
        if (label) colour = std::stoul(call.substr(call.find('#') + 1, 6), nullptr, 16);
        if (!line && !label) continue;
        lines += line;
        labels += label;
        // Every line, arc, ellipse and label must reach a contrast ratio of at least 3 against the
        // background.
        EXPECT_GE(ContrastRatio(colour, background), 3.0) << call;
      }
      EXPECT_GT(lines, 10);
      EXPECT_GT(labels, 0);
    }
  }
}

}  // namespace
}  // namespace vrk1
