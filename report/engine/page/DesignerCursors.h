#pragma once
// The designer's 21 mouse cursors, one for inserting each kind of element. The
// designer picks them by number, 1-21.

#include <QCursor>
#include <QStringList>

// The resource names in cursor-number order: "CURSOR_INS" is 1 ... "CURSOR_DET" is 21.
QStringList DesignerCursorNames();
// Loads the cursor images once; run at program start.
void LoadDesignerCursors();
// The cursor with that number; the arrow for a number outside 1-21 or before loading.
QCursor DesignerCursor(int number);
