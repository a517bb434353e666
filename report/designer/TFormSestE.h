#pragma once
// "Oprava předlohy tiskové sestavy": the template designer window. It reads the
// attached report's template into its design, shows the design as a sheet of bands
// holding element controls, records every completed change as an undo step, and
// saves, previews and prints the design through the report.

#include "report/designer/DesignNotify.h"
#include "report/designer/TPolSkupE.h"
#include "report/designer/model/TListVariant.h"
#include "report/engine/ui/run/DesignerFactory.h"

#include <QDialog>
#include <array>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class TDesignModel;
class TOddil;
class TPapir;
class TSestKonfigDlg;

class TFormSestE : public QDialog, public TDesignerWindow, public TDesignNotify
{
public:
    // The notification that asks the master's designer to save (a detail's window
    // sends it to its owner): 0 when saved, 5 when not.
    static constexpr int kSaveThroughOwner = 19;
    static constexpr int kSaveFailed = 5;
    // What the template wizard answers until it exists: "&Ručně", an empty design.
    static constexpr int kWizardManual = 7;
    static constexpr int kWizardCancelled = 2;

    explicit TFormSestE(QWidget *owner = nullptr);
    ~TFormSestE() override;

    // TDesignerWindow
    QWidget &Window() override { return *this; }
    void LockPrintAction() override;
    bool AttachReport(TSestavaTyp &report, bool flag, bool keepOwnDescription) override;
    int ShowModal() override;

    // TDesignNotify
    int NotifyElement(int code, TSesPrvek *element) override;
    int NotifyDesign(int code, int a, int b, TSesPrvek *sender) override;

    // One undo step named after the action code; sets the modified flag.
    void RecordChange(int actionCode);
    // Writes the design into the current step and saves it through the report (or the
    // master's designer for a detail); false, with the message shown, when it fails.
    bool Save();
    // "Uložit předlohu jako...".
    bool SBUlozJakoClick();
    void Undo();
    void Redo();
    void Preview();
    void Print();
    // Opens the designer of detail `index` over this window; its saves go through this one.
    void EditDetail(int index);
    void ActionNewExecute();
    int VytvorNovouPredlohu();
    void ActionKonfigExecute();
    // The zoom step `index`; unless forced nothing happens when it is the current zoom.
    void SetZoom(int index, bool force = false);
    float Zoom() const { return m_zoom; }

    bool Zmeneno() const { return m_zmeneno; }
    TDesignModel *Design() const { return m_design.get(); }
    TListVariant &Varianty() { return m_varianty; }
    TPapir *Papir() const { return m_papir; }
    TOddil *FixedBand(int index) const { return m_fixedBands.at(size_t(index)); }
    TSesPrvek *AktPrvek() const { return m_aktPrvek; }

    // The command actions in the tool bar's order.
    QAction *ActionNew, *ActionDel, *ActionUndo, *ActionPreview, *ActionCut, *ActionCopy, *ActionPaste,
        *ActionSave, *ActionKonfPrv, *ActionRedo, *ActionPrint, *ActionKonfSest, *ActionKonfig, *ActionClose;
    QWidget *ToolBar5;
    QTabWidget *PageControlPrv;
    QComboBox *CbVyberDetail;
    QComboBox *CBMeritka1;
    std::array<QToolButton *, 4> BtnFPNL1; // first, prior, next, last sample record
    QWidget *PanelObjektu;
    QLineEdit *EditX, *EditY, *EditW, *EditH;
    QToolButton *SBPrenesZ, *SBPrenesP;
    QComboBox *CBTypBarCode, *CBSirkaBarCary;
    QLabel *PanelSouradnicX, *PanelSouradnicY;
    QSplitter *SplitterElementTree;
    QWidget *PanelElementTree;
    QTreeWidget *TreeViewElements;
    QScrollArea *ScrollBox;
    QMenu *PopupMenuFunkci;
    QAction *MenuZrusitZmeny, *MenuZnovuZmeny;

    // Every way of closing (Esc, "Konec oprav", the window's close button) asks first;
    // the result is always Rejected.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildActions();
    QWidget *buildTopPanel();
    QWidget *buildElementBar();
    void buildPopupMenu();
    // True when the window may close: nothing to save, saved, or "Ne".
    bool FormCloseQuery();
    bool sheetHasFocus() const;
    void refreshCaption();
    void refreshUndoRedo();
    // After a successful save.
    void markSaved();
    void reportSaveFailure();
    // Undo or redo: the design read from the step the history moves to.
    void stepHistory(bool (*step)(TDesignModel &, TListVariant &));
    // Empties the design and its controls.
    void ClearDesign();
    // The controls of the design as it is now; none of the old ones survives.
    void showDesign();
    void clearControls();
    void UpdateBands();
    void placeBackground();
    void EnableElementControls(bool enabled);
    void ShowElementPanels();
    void clearSelection();
    void focusElement(TSesPrvek *element);
    void deselect(TSesPrvek *element);
    // Makes the window's resolver and zoom the process-wide ones again.
    void takeBackResolverAndZoom();
    // Writes the design into the current step and gives that text to the report.
    void handDesignToReport();
    void setBusy(bool busy);

    TSestavaTyp *m_sestava = nullptr;
    std::unique_ptr<TDesignModel> m_design;
    TListVariant m_varianty;
    TListSkupinE m_skupiny;
    TPapir *m_papir = nullptr;
    std::array<TOddil *, 5> m_fixedBands{};
    TSestKonfigDlg *m_dlgProstredi = nullptr;
    TSesPrvek *m_aktPrvek = nullptr;
    int m_pocetVybranych = 0;
    bool m_zmeneno = false;
    bool m_vkladaniZUschovy = false;
    int m_nastroj = 0;
    bool m_printLocked = false;
    float m_zoom = 1.0f;
    // The design as written when it was last read or saved: closing asks when the
    // design written now differs.
    TPredloha m_savedText;
};

// The designer windows the report engine opens, with their start-up notice.
TDesignerFactory &ReportDesignerFactory();
