#pragma once
// "Nastavení vlastností prvku": one template element's position, size, alignment,
// pitch, angle, source, flags and frame sides, its font or its barcode settings.
// The caller fills the controls from the element, shows the dialog and writes them
// back after OK; the font comes back as PracovniPismo. The dialog itself keeps the
// working font and its sample, picks the flag panel of a data field by the field's
// data type and opens the settings of a report function.

#include "platform/gfx/DrawingTools.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;
class TListFunkci;
class TSestavaTyp;

class TDlgKonfPrvku : public QDialog
{
public:
    explicit TDlgKonfPrvku(QWidget *parent = nullptr);

    // Which tabs show: all but the barcode, the font alone or the barcode alone.
    void GeneralMode();
    void FontOnlyMode();
    void BarcodeOnlyMode();

    // The report, its functions, whether references go by name and the number of
    // groups, handed on to the function settings.
    void SetContext(TSestavaTyp *report, TListFunkci *functions, bool byName, int groupCount);

    // The whole font becomes the working font; a name the list lacks is shown as an
    // extra first item, so that it is kept until another name is picked.
    void ShowFont(const plat::Font &font);
    // 1 text, 2 memo, 3 picture, 4 function, 5 variable; anything else hides them all.
    void ShowFlagPanel(int n);
    // The working font from the font controls, and its sample.
    void CBPismaChange();
    // The flag panel of the chosen data field by its data type.
    void CbIndexChange();
    void SBFunkceClick();
    // Closes only when the template can hold the barcode's text.
    void accept() override;

    plat::Font PracovniPismo;

    QTabWidget *PageControl1;
    QWidget *TabSheetKfp1, *TabSheetKfp2, *TabSheetKfp3;

    QLineEdit *EdTyp;
    QComboBox *CbIndex;
    QButtonGroup *RGPodle;
    QLineEdit *EdL, *EdH, *EdS, *EdV, *ERoztec, *EAngleT;
    QComboBox *CBZarovnani;
    QToolButton *SBCarT1, *SBCarT2, *SBCarT3, *SBCarT4;
    QWidget *PaDvText, *PaDvMemo, *PaDvGraphic, *PaDvFunkce, *PaDvPromenna;
    QCheckBox *CbTxMultiline, *CBTxVarHeight, *CBTxBlok;
    QCheckBox *CBZarBlok, *CBPromenVys, *CBRtf;
    QCheckBox *CBStretch, *CBPomerStr;
    QPushButton *SBFunkce;
    QCheckBox *CbFnMultiline, *CBFnVarHeight, *CBFnBlok;

    QComboBox *CBPisma, *CBBarva, *CBVyska, *CbSkript;
    QCheckBox *CBBold, *CBItalic, *CbUnderline, *CBStrikeout;
    QLabel *LabelUkazkaF;

    QLineEdit *EdBcL, *EdBcH, *EdBcS, *EdBcV, *EditBcBarText, *EBcAngleT;
    QComboBox *CBBcTypBarCode, *CBBcSirkaBarCary;
    QCheckBox *CBBcCheckSum, *CBBcBarText;

    QPushButton *OKBtn, *CancelBtn, *HelpBtn;

private:
    QWidget *makeBasicTab();
    QWidget *makeFlagPanels();
    QWidget *makeFontTab();
    QWidget *makeBarcodeTab();
    void updateFunctionButton();
    void showSample(plat::Font sample);

    TSestavaTyp *m_report = nullptr;
    TListFunkci *m_functions = nullptr;
    bool m_byName = false;
    int m_groupCount = 0;
    bool m_showingFont = false;
};

// The dialog in its font-only mode over `font`; on OK the font becomes the working
// font and true is returned.
bool EditFontOnly(plat::Font &font, QWidget *parent);
