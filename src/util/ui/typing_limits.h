#pragma once
// Text fields as wide as the record field they fill: a key that would type a character
// beyond the width is refused as it is typed, with a beep, and the field's tooltip names
// the width. So a name is never cut later without notice ("Müller" in 5 characters).
class QAbstractItemView;
class QLineEdit;
class QPlainTextEdit;

namespace vrk1 {

void LimitTyping(QLineEdit* edit, int length);
void LimitTyping(QPlainTextEdit* edit, int length);
// The cells of a grid's column are edited in a line edit limited like LimitTyping.
void LimitColumnTyping(QAbstractItemView* grid, int column, int length);

}  // namespace vrk1
