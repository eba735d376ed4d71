#include "util/ui/typing_limits.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>

namespace vrk1 {
namespace {

QString WidthHint(int length) {
  return QString("höchstens %1 Zeichen").arg(length);
}

// Beeps at a key that types into a full field; the field itself refuses the character
// (a line edit by its maximum length, a text edit by this filter swallowing the key).
class FullFieldBeep : public QObject {
 public:
  FullFieldBeep(QWidget* field, int length, bool swallow)
      : QObject(field), length_(length), swallow_(swallow) {
    field->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool typesText = !key->text().isEmpty() && key->text().front().isPrint() &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!typesText || !Full(watched)) return false;
    QApplication::beep();
    return swallow_;
  }

 private:
  bool Full(QObject* field) const {
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
      return !edit->hasSelectedText() && edit->text().size() >= length_;
    }
    auto* text = static_cast<QPlainTextEdit*>(field);
    return !text->textCursor().hasSelection() && text->toPlainText().size() >= length_;
  }

  int length_;
  bool swallow_;
};

class LimitedColumn : public QStyledItemDelegate {
 public:
  LimitedColumn(QObject* parent, int length) : QStyledItemDelegate(parent), length_(length) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex&) const override {
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    LimitTyping(edit, length_);
    return edit;
  }

 private:
  int length_;
};

}  // namespace

void LimitTyping(QLineEdit* edit, int length) {
  edit->setMaxLength(length);
  edit->setToolTip(WidthHint(length));
  new FullFieldBeep(edit, length, false);
}

void LimitTyping(QPlainTextEdit* edit, int length) {
  edit->setToolTip(WidthHint(length));
  new FullFieldBeep(edit, length, true);
}

void LimitColumnTyping(QAbstractItemView* grid, int column, int length) {
  grid->setItemDelegateForColumn(column, new LimitedColumn(grid, length));
}

}  // namespace vrk1
