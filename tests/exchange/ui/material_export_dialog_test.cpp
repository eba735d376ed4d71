// The dialog "Werkstoff exportieren" offscreen: the format remembered is chosen, the file's
// extension and the hint follow the format, the comparison is offered only when there is
// one and sends cards into a folder, and OK without a file keeps the dialog open.
#include "exchange/ui/material_export_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "support/modal.h"
#include "util/code_pages.h"

namespace vrk1 {
namespace {

using vrk1::testing::WhenModal;

template <typename T>
T* Control(QWidget* dialog, const char* name) {
  T* control = dialog->findChild<T*>(name);
  EXPECT_NE(control, nullptr) << name;
  return control;
}

const std::vector<std::string> kCompared = {"42CrMo4", "C45E", Oem("S355J2 Ü")};

TEST(MaterialExportDialogTest, TheFormatRememberedIsChosenAndTheFileFollowsTheFormat) {
  TForm_werkstoffexport dialog(nullptr, ExchangeFormat::Matml, "42CrMo4 (VER-09)", {},
                               "/home/k/cad/welle", {});
  EXPECT_TRUE(Control<QRadioButton>(&dialog, "RadioButton_matml")->isChecked());
  EXPECT_EQ(dialog.Path(), "/home/k/cad/welle.xml");
  EXPECT_TRUE(Control<QLabel>(&dialog, "Label_hinweis")->text().contains("Ansys"));
  Control<QRadioButton>(&dialog, "RadioButton_inp")->click();
  EXPECT_EQ(dialog.Format(), ExchangeFormat::Calculix);
  EXPECT_EQ(dialog.Path(), "/home/k/cad/welle.inp");
  EXPECT_TRUE(Control<QLabel>(&dialog, "Label_hinweis")->text().contains("N, mm, s, t"));
  Control<QRadioButton>(&dialog, "RadioButton_fcmat1")->click();
  EXPECT_EQ(dialog.Path(), "/home/k/cad/welle.FCMat");
  // A name the user typed keeps its own extension until a format's replaces it.
  Control<QLineEdit>(&dialog, "Edit_datei")->setText("/tmp/stahl.v2");
  Control<QRadioButton>(&dialog, "RadioButton_inp")->click();
  EXPECT_EQ(dialog.Path(), "/tmp/stahl.v2.inp");
  EXPECT_FALSE(Control<QRadioButton>(&dialog, "RadioButton_vergleich")->isEnabled());
  EXPECT_FALSE(dialog.Compared());
}

TEST(MaterialExportDialogTest, TheComparisonSendsCardsIntoAFolder) {
  TForm_werkstoffexport dialog(nullptr, ExchangeFormat::FreeCad020, "42CrMo4 (VER-09)", kCompared,
                               "/home/k/cad/welle", {});
  auto* compared = Control<QRadioButton>(&dialog, "RadioButton_vergleich");
  EXPECT_TRUE(compared->isEnabled());
  EXPECT_TRUE(compared->text().contains(QString::fromUtf8("S355J2 Ü (3 Werkstoffe)")));
  compared->click();
  EXPECT_TRUE(dialog.Compared());
  EXPECT_EQ(dialog.Path(), "/home/k/cad/welle");  // a folder has no extension
  Control<QRadioButton>(&dialog, "RadioButton_matml")->click();
  EXPECT_EQ(dialog.Path(), "/home/k/cad/welle.xml");  // one file holds all three
}

TEST(MaterialExportDialogTest, TheFileButtonAsksAndOkNeedsAFile) {
  std::vector<bool> asked;
  TForm_werkstoffexport dialog(nullptr, ExchangeFormat::Calculix, "42CrMo4 (VER-09)", kCompared, "",
                               [&](ExchangeFormat format, bool folder, const std::string&) {
                                 asked.push_back(folder);
                                 EXPECT_EQ(format, ExchangeFormat::Calculix);
                                 return std::optional<std::string>("/tmp/gewaehlt.inp");
                               });
  Control<QPushButton>(&dialog, "Button_datei")->click();
  EXPECT_EQ(asked, std::vector<bool>{false});
  EXPECT_EQ(dialog.Path(), "/tmp/gewaehlt.inp");
  Control<QLineEdit>(&dialog, "Edit_datei")->clear();
  WhenModal([](QWidget* box) { box->close(); });  // the warning about the missing file
  Control<QPushButton>(&dialog, "Button_ok")->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(dialog.isVisible());
}

TEST(MaterialExportDialogTest, ThePictureShowsTheChoices) {
  TForm_werkstoffexport dialog(nullptr, ExchangeFormat::Calculix, "42CrMo4 (VER-09)", kCompared,
                               "/home/k/cad/welle", {});
  dialog.show();
  const QImage picture = dialog.grab().toImage();
  EXPECT_GT(picture.width(), 400);
#ifdef VRK1_PICTURE_DIR
  picture.save(VRK1_PICTURE_DIR "/material_export_dialog.png");
#endif
}

}  // namespace
}  // namespace vrk1
