#pragma once
// The small dialog that shows one paper format and, for a user format, edits it.

#include "report/engine/page/TFormatPapiru.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class TListFormatu;

class TDlgFormatPapiru : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgFormatPapiru(QWidget *parent = nullptr);

    // Fills the edits; they can be changed only when `editable`.
    void Fill(const TFormatPapiru &format, bool editable);
    // Takes the name (cut to 31 characters), and the width and height when they are
    // whole numbers of at least 1 (held at the greatest length a template holds);
    // otherwise those keep their old values.
    void Take(TFormatPapiru &format) const;

    QLineEdit *EditNazev;
    QLineEdit *EditSirka;
    QLineEdit *EditVyska;
    QPushButton *ButtonKonec;
    QPushButton *ButtonZpet;
};

// Shows the dialog filled from `format`; on "Konec" takes what the user typed into an
// editable one.
// Returns the dialog's result (QDialog::Accepted or Rejected).
int EditFormatPapiru(TFormatPapiru &format, bool editable, QWidget *parent = nullptr);
// EditFormatPapiru on the list's format at `index`; the list shows a format under its name.
int EditFormat(TListFormatu &list, int index, bool editable, QWidget *parent = nullptr);
