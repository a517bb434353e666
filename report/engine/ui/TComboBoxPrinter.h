#pragma once
// The picker of printers: the print server's queues by name. It loads them again
// every time it drops down, so a printer added meanwhile shows up.

#include <QComboBox>
#include <QString>

class TComboBoxPrinter : public QComboBox
{
    Q_OBJECT
public:
    explicit TComboBoxPrinter(QWidget *parent = nullptr);

    // Loads the names and selects the printer at `index`: -1 the current printer;
    // below -1 or past the list nothing.
    void SetPrinterIndex(int index);
    // The selected printer's position in the printer list as it is now; -1 when
    // nothing is selected or the printer is gone.
    int GetPrinterIndex() const;
    // The selected name; empty when nothing is selected.
    QString GetPrinterName() const;

    void showPopup() override;

private:
    void loadNames();
};
