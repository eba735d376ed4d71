#include "dbf/ui/rd_msg.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "util/code_pages.h"

namespace vrk1::dbf {
namespace {

constexpr int kMargin = 16;

QString Display(const std::string& oem) {
  return QString::fromStdString(Cp850ToUtf8(oem));
}

}  // namespace

TRdMsg::TRdMsg(const std::string& oemCaption, const std::string& oemText)
    : QWidget(nullptr), label_(new QLabel(this)), anchor_(QApplication::activeWindow()) {
  Qt::WindowFlags flags = Qt::Tool | Qt::WindowStaysOnTopHint;
  if (oemCaption.empty()) {
    flags |= Qt::FramelessWindowHint;
  } else {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;  // a caption, no border icons
    setWindowTitle(Display(oemCaption));
  }
  setWindowFlags(flags);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::yellow);
  setPalette(palette);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kMargin / 2, kMargin / 2, kMargin / 2, kMargin / 2);
  layout->addWidget(label_);
  label_->setAlignment(Qt::AlignCenter);
  SetText(oemText);
  show();
}

void TRdMsg::SetText(const std::string& oemText) {
  label_->setText(Display(oemText));
  FitAndCentre();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TRdMsg::FitAndCentre() {
  const QFontMetrics metrics(label_->font());
  const QSize text = metrics.size(0, label_->text());
  int width = text.width() + kMargin;
  if (!windowTitle().isEmpty()) {
    width = std::max(
        width, QFontMetrics(QApplication::font()).horizontalAdvance(windowTitle()) + 4 * kMargin);
  }
  resize(width, text.height() + kMargin);
  QRect area;
  if (anchor_ != nullptr) {
    area = anchor_->frameGeometry();
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  }
  move(area.center() - rect().center());
}

TRdProgress100::TRdProgress100(const std::string& oemCaption)
    : TRdMsg(oemCaption, std::string(ProgressBar100::kFull, '|')) {}

void TRdProgress100::Step() {
  bar_.Step();
  SetText(bar_.Text());
}

std::unique_ptr<MessagePopup> QtPopupFactory::ShowMessage(const std::string& oemCaption,
                                                          const std::string& oemText) {
  return std::make_unique<TRdMsg>(oemCaption, oemText);
}

}  // namespace vrk1::dbf
