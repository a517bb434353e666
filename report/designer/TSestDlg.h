#pragma once
// "Nastavení parametrů sestavy": the settings of the template open in the designer:
// description, paper and margins with a small preview, the raster and background,
// the five sections with the paging flags, and the report groups. The designer fills
// the dialog, shows it and reads it on OK; groups and paper formats change at once.

#include <QDialog>
#include <QImage>
#include <QWidget>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TListSkupinE;
struct TPolSkupE;
class TSestavaTyp;

// What the dialog needs of the designer that owns it.
class TSestDlgOwner
{
public:
    virtual ~TSestDlgOwner() = default;
    virtual TSestavaTyp &Report() = 0;
    virtual TListSkupinE &Groups() = 0;
    // Takes the group into the design with its bands and relayouts the sheet.
    virtual void AddGroup(std::unique_ptr<TPolSkupE> group) = 0;
    // Removes the last group with its bands and their elements.
    virtual void RemoveGroup() = 0;
};

class TSestDlg;

// The 85 x 85 paper preview.
class TPaperPreview : public QWidget
{
public:
    explicit TPaperPreview(TSestDlg &dialog);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TSestDlg &m_dialog;
};

class TSestDlg : public QDialog
{
public:
    TSestDlg(TSestDlgOwner &owner, QWidget *parent = nullptr);

    // Paper size as shown: width and height swap in landscape.
    int ScreenWidth() const;
    int ScreenHeight() const;

    void ZmenaPapiru();
    void CBFormatyChange();
    void ButtonEditFormatClick();
    void ButtonInsertFormatClick();
    void ButtonDeleteFormatClick();
    void RgTypRastruClick();
    void CheckBoxPozadiClick();
    void CheckBoxCelyPapirClick();
    void SBInsSkClick();
    void SBDelSkClick();
    void LBSkupPolClick();
    void ZmenaSkupPol();
    // Writes the three size texts and repaints the preview.
    void repaintPreview();
    // Draws the preview.
    void PaintBoxPapiruPaint(QPainter &painter, const QRect &client);
    // True when the dialog may close: the margins fit the printer or the user chose.
    bool FormCloseQuery();
    // A detail has no paper and no page head or foot of its own.
    void PrepareForDetail(bool isDetail);
    void FillFormats();
    // Selects the format entry as shown, leaving the dialog's paper size as it is.
    void ShowFormat(int index);
    void ShowPaperValues();
    void SetBackgroundRect(int x, int y, int width, int height);
    // Empties the group controls and lists the designer's groups; no group is current.
    void FillGroups();
    // The current group, or null; kept as a position checked against the group list.
    TPolSkupE *AktSkupina() const;

    // OK closes only when the template can hold the texts typed and the margins
    // leave room to print.
    void done(int result) override;

    int Orientace = 0;
    int SirkaPapiru = 826, VyskaPapiru = 1169;
    int OkrajLevy = 0, OkrajPravy = 0, OkrajHorni = 0, OkrajDolni = 0;
    int PocetSloupcu = 1, MeziSloupci = 0;
    bool Aktualizuji = false;
    QImage VzorStitku;

    QTabWidget *PageControlSe;
    QWidget *TabSheetSe1, *TabSheetSe2, *TabSheetSe3, *TabSheetSe4, *TabSheetSe5;
    QLineEdit *ENazev, *EReportName, *EReportDir, *ENumCopies, *EStartPage, *EEndPage, *EMaxRecords;
    QGroupBox *GroupBoxFormat;
    QComboBox *CBFormaty;
    QPushButton *ButtonEditFormat, *ButtonInsertFormat, *ButtonDeleteFormat;
    QGroupBox *RGOrientace;
    QButtonGroup *RGOrientaceButtons;
    QSpinBox *SEPocSloup, *SEMeziSloup;
    QLabel *InfoRozmerS;
    QGroupBox *GroupBoxOkraje;
    QSpinBox *SEOkrajLevy, *SEOkrajPravy, *SEOkrajHorni, *SEOkrajDolni;
    TPaperPreview *PaintBoxPapiru;
    QLabel *InfoRozmer, *InfoRozmerT;
    QGroupBox *RgTypRastru;
    QButtonGroup *RgTypRastruButtons;
    QCheckBox *CBZobrRastr, *CBZarovRastr;
    QGroupBox *GroupBoxVelRas;
    QLineEdit *EditRastrX, *EditRastrY;
    QGroupBox *RgRoztecZn;
    QButtonGroup *RgRoztecZnButtons;
    QCheckBox *CheckBoxPozadi;
    QComboBox *CBBackgroundFile;
    QSpinBox *SpinEditUmL, *SpinEditUmT, *SpinEditUmW, *SpinEditUmH;
    QCheckBox *CheckBoxCelyPapir, *CheckBoxTiskPozadi;
    QCheckBox *CBOddZ, *CBOddH, *CBOddT, *CBOddK, *CBOddP;
    QLineEdit *EditHZ, *EditHH, *EditHT, *EditHK, *EditHP;
    QCheckBox *CbNtNs, *CbNsZac, *CbNsKon, *CbNePrvniHlava, *CbNePosledniPata, *CbKonecKPate;
    QListWidget *LBSkupPol;
    QToolButton *SBInsSk, *SBDelSk;
    QComboBox *CBSkupPol;
    QCheckBox *CBOddS, *CBOddU, *CBNsNs, *CBSkPodle;
    QLineEdit *EditHS, *EditHU;
    QPushButton *OKBtn, *CancelBtn;

private:
    QWidget *buildReportTab();
    QWidget *buildPaperTab();
    QWidget *buildRasterTab();
    QWidget *buildSectionsTab();
    QWidget *buildGroupsTab();
    void setMarginMaxima();
    void selectFormat(int index);
    void showFormatButtons();

    TSestDlgOwner &m_owner;
    int m_aktSkupina = -1;
};

// A height typed into an edit: a whole number not below 0, else `fallback`.
int ParseBandHeight(const QString &text, int fallback);
