#pragma once
// "Prostředí editoru sestav": the designer's working preferences and the defaults
// of newly inserted elements, shown from the designer's settings action. It reads
// the process-wide settings record when a report is attached and writes it back to
// the report's settings file on "Konec".

#include "platform/gfx/DrawingTools.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QTabWidget;
class TSestavaTyp;

class TSestKonfigDlg : public QDialog
{
public:
    // The element properties dialog in its font-only mode: true on OK, the font changed.
    using FontDialog = std::function<bool(plat::Font &font, QWidget *parent)>;

    explicit TSestKonfigDlg(QWidget *parent = nullptr);

    // Reads the report's settings and shows them; the designer starts at 100 % whatever
    // the file says.
    void LoadSettings(const TSestavaTyp &report);
    // The reading half: into the process-wide settings, which a dialog made later shows.
    static void ReadReportSettings(const TSestavaTyp &report);
    // Sizes, centres and aligns the sample text as a new element would be.
    void ImplChange();
    void SBPismoClick();
    void BitBtn1Click();
    // The dialog that edits the sample font: the element properties dialog in its
    // font-only mode unless replaced.
    void SetFontDialog(FontDialog dialog);
    const plat::Font &SampleFont() const { return m_sampleFont; }

    QTabWidget *PageControl;
    QWidget *TabSheetPr1, *TabSheetPr2, *TabSheetPr3;
    QLineEdit *EditRastrX, *EditRastrY, *EditPocetUndo, *EImplW, *EImplH;
    QCheckBox *CBZobrRastr, *CBZarovRastr, *CBMazaniJedne, *CBMazaniVice, *CBUndoSave, *CBVyberZeSeznamu,
        *CbPouzivatPopisy, *CbPismaAbeceda, *CBSledPodle;
    QComboBox *CBZarov;
    QPushButton *SBPismo;
    QFrame *PanelUkazky;
    QLabel *SesLabel;
    QLabel *LabelVerze;
    QPushButton *OKBtn, *CancelBtn, *BitBtn1;

    // Closing with OK takes the settings over and writes them (FormClose); a number
    // that cannot serve is named in one error box and keeps the dialog open, with the
    // focus on its edit and nothing changed.
    void done(int result) override;

private:
    QWidget *makeEditorTab();
    QWidget *makeDefaultsTab();
    QWidget *makeLibraryTab();
    // The process-wide record in the controls.
    void showSettings();
    void showSampleFont();
    void takeSettings();
    // Runs `step`; a number edit whose text cannot serve is named in the designer's
    // error box and gets the focus. False then.
    bool withNumbers(const std::function<void()> &step);

    FontDialog m_fontDialog;
    plat::Font m_sampleFont;
};
