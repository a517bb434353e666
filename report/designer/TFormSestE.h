#pragma once
// "Oprava předlohy tiskové sestavy": the template designer window. It reads the
// attached report's template into its design, shows the design as a sheet of bands
// holding element controls, records every completed change as an undo step, and
// saves, previews and prints the design through the report.

#include "report/designer/DesignNotify.h"
#include "report/designer/LazyDialog.h"
#include "report/designer/TPolSkupE.h"
#include "report/designer/TSestDlg.h"
#include "report/designer/model/TListVariant.h"
#include "report/engine/template/TemplateFile.h"
#include "report/engine/ui/run/DesignerFactory.h"

#include <QDialog>
#include <array>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QCursor;
class QActionGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDesignModel;
class TOddil;
class TPapir;
class TRadekFunkce;
class TSestKonfigDlg;
class TSiReportElement;

class TFormSestE : public QDialog, public TDesignerWindow, public TDesignNotify, public TSestDlgOwner
{
public:
    // The notification that asks the master's designer to save (a detail's window
    // sends it to its owner): 0 when saved, 5 when not.
    static constexpr int kSaveThroughOwner = 19;
    static constexpr int kSaveFailed = 5;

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
    // The new-template wizard over the report's fields; returns its result. After
    // "&Navrhnout" the generated design replaces the design and is the only step.
    int VytvorNovouPredlohu();
    void ActionKonfigExecute();

    // The report settings: fills the dialog, shows it on `tab` (-1 all tabs, 1-4 "Papír",
    // "Rastr", "Oddíly", "Skupiny" alone, any other "Sestava" alone) and applies it on OK.
    void EditReportSettings(int tab);
    void ActionKonfSestExecute() { EditReportSettings(-1); }
    // The settings on the tab of a band; a group band selects its group.
    void EditBandSettings(int band);
    TSestDlg &DlgSestavy() const { return *m_dlgSestavy; }

    // The sample record: `tag` 1-4 steps the report's data to the first, prior, next
    // or last record; 0 (at attach) goes to the first unless the report prints one
    // record. The buttons follow the ends reached; the sample values are refreshed.
    void BtnFLNPClick(int tag);
    // Raises the row counters; evaluates the functions on the current record; group
    // values and field values from it.
    void RefreshSampleValues();
    // The bands and their elements in print order, under the template's description.
    void BuildElementTree();
    // A selected element node focuses its element.
    void TreeViewElementsChange();
    // A band node opens the report settings on the band's tab, an element node the element.
    void TreeViewElementsDblClick(const QTreeWidgetItem *item);

    // TSestDlgOwner
    TSestavaTyp &Report() override { return *m_sestava; }
    TListSkupinE &Groups() override { return m_skupiny; }
    void AddGroup(std::unique_ptr<TPolSkupE> group) override;
    void RemoveGroup() override;
    // The zoom step `index`; unless forced nothing happens when it is the current zoom.
    void SetZoom(int index, bool force = false);
    float Zoom() const { return m_zoom; }

    bool Zmeneno() const { return m_zmeneno; }
    TDesignModel *Design() const { return m_design.get(); }
    TListVariant &Varianty() { return m_varianty; }
    TPapir *Papir() const { return m_papir; }
    TOddil *FixedBand(int index) const { return m_fixedBands.at(size_t(index)); }
    TSesPrvek *AktPrvek() const { return m_aktPrvek; }
    int PocetVybranych() const { return m_pocetVybranych; }
    int Nastroj() const { return m_nastroj; }
    bool PasteArmed() const { return m_vkladaniZUschovy; }

    // Element editing: the toolbox, insertion, selection, moving, sizing, the raster,
    // the z-order, the element clipboard and deletion.
    void StiskniSipku();
    void ActionNoSelectExecute();
    // Picks the insertion tool of `action` (its data is the tool code).
    void ActionCommandExecute(QAction *action);
    void PageControlPrvChange();
    void SelectNextItem();
    // The sheet's cursor for a tool code: the arrow for the selection tool and codes
    // that insert nothing.
    static QCursor GetToolCursor(int toolCode);
    void InsertElement(int band, int x, int y);
    void FocusElement(TSesPrvek *element);
    void AddToSelection(TSesPrvek *element);
    void RemoveFromSelection(TSesPrvek *element);
    void ClearSelection();
    void MoveSelection(float dX, float dY);
    void ResizeSelection(float dW, float dH);
    void EditXKeyDown();
    void EditYKeyDown();
    void EditWKeyDown();
    void EditHKeyDown();
    void SnapToRaster(TSesPrvek *element);
    void VyrovnatDoRastruClick();
    void VyrovnatVybraneClick();
    void SBPrenesPClick();
    void SBPrenesZClick();
    void ActionCopyExecute();
    void ActionCutExecute();
    void ActionPasteExecute();
    void PasteAt(int band, int x, int y);
    void EndPasteMode();
    void ActionDelExecute();
    void BandHeightChanged(int band);
    // The element clipboard: element lines with the anchor's place and line.
    const TPredloha &Uschova() const { return m_uschova; }

    // Element properties: the property panels of the element bar, the properties,
    // font and barcode dialogs, opening an element and the user functions.
    void OpenElement(TSesPrvek *element);
    void EditElementProperties(TSesPrvek *element);
    void EditBarcodeProperties(TSesPrvek *element);
    void AddFunction(std::unique_ptr<TRadekFunkce> function);
    void DeleteLastFunction();
    void ActionKonfPrvExecute();
    void SBPismoClick();
    void EditTextChange();
    void EditTextKeyDown();
    void ZarovnChange();
    void SBCarTClick();
    void SBRClick();
    void CbZarBlokClick();
    void CbPromVysClick();
    void CBBarvaCaryChange();
    void CBStylCaryChange();
    void SBSirkaCaryClick();
    void SBCarClick();
    void CBRamBarvaVyplChange();
    void CBRamBarvaOkrChange();
    void SERamSirOkrChange();
    void CBRamStylChange();
    void CBObrazFileChange();
    void CBObrazFileDropDown();
    void CBObrClick();
    void CBObrStretchClick() { CBObrClick(); }
    void CBObrPomerClick() { CBObrClick(); }
    void CBTypBarCodeChange();
    void CBSirkaBarCaryChange();
    void CBBarCodeClick();
    void EditBarTextChange();
    void EditBarTextKeyDown();
    void EPaintBoxIndexChange();
    void EPaintBoxZoomChange();
    void SBFnInsertClick();
    void SBFnEditClick();
    void SBFnDeleteClick();
    void CBVyberFunkceClick();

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
    // The property panels, at most one of them shown; none made before an element shows.
    QWidget *PanelTexty = nullptr, *PanelCary = nullptr, *PanelObdelniky = nullptr, *PanelObraz = nullptr,
            *PanelRtf = nullptr, *PanelBarCode = nullptr, *PanelPaintBox = nullptr;
    QToolButton *SBPismo;
    QComboBox *CBZarovnani;
    QLineEdit *EditText;
    std::array<QToolButton *, 4> SBCarT; // frame left, top, right, bottom
    QComboBox *CBBarvaCary, *CBStylCary;
    QSpinBox *SBSirkaCary;
    std::array<QToolButton *, 7> SBCar; // frame sides, then Option4-Option6
    QComboBox *CBRamBarvaVypl, *CBRamStyl, *CBRamBarvaOkr;
    QSpinBox *SERamSirOkr;
    QComboBox *CBObrazFile;
    QCheckBox *CBObrStretch, *CBObrPomer;
    QCheckBox *CbZarBlok, *CbPromVys;
    std::array<QToolButton *, 4> SBCarR;
    QComboBox *CBTypBarCode, *CBSirkaBarCary;
    QCheckBox *CBCheckSum, *CBBarText;
    QLineEdit *EditBarText;
    QLineEdit *EPaintBoxIndex;
    QSpinBox *EPaintBoxZoom;
    QLabel *PanelSouradnicX, *PanelSouradnicY;
    QSplitter *SplitterElementTree;
    QWidget *PanelElementTree;
    QTreeWidget *TreeViewElements;
    QScrollArea *ScrollBox;
    QMenu *PopupMenuFunkci;
    QAction *MenuZrusitZmeny, *MenuZnovuZmeny, *MenuVyrovnatDoRastru, *MenuVyrovnatVybrane;

    // The toolbox: the selection tool heads every tab; the insertion tools carry their
    // tool codes as data.
    QActionGroup *ToolGroup;
    QAction *ActionNoSelect;
    QAction *ActionDb, *ActionLb, *ActionPar;
    QAction *ActionDate, *ActionTime, *ActionRadek, *ActionStr, *ActionStrCelk, *ActionRadSk, *ActionSkCis;
    QAction *ActionFnInsert, *ActionFnDelete, *ActionFnEdit, *ActionFn;
    QAction *ActionGrText, *ActionGrCara, *ActionGrRect, *ActionRoRect, *ActionElip, *ActionObr, *ActionBarc,
        *ActionPaintB;
    QAction *ActionDetail;
    QWidget *PanelCbVyberuPrvku;
    QComboBox *CBVyberPrvku, *CbVyberSkup, *CbVyberFunkce;

    // Every way of closing (Esc, "Konec oprav", the window's close button) asks first;
    // the result is always Rejected.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildActions();
    QWidget *buildTopPanel();
    QWidget *buildElementBar();
    void buildPopupMenu();
    void buildToolbox();
    QAction *newTool(const char *hint, const char *name, int code, int tab);
    // Tools enabled by the report's fields, parameters, functions, details and groups.
    void refreshTools();
    void fillItemChooser();
    // A control for a design element, placed in `band` at the current zoom.
    TSesPrvek *addControl(TOddil *band, TSiReportElement *element);
    // Takes the control off the sheet and its element out of the design.
    void removeControl(TSesPrvek *element);
    // The element bar's position and size edit: Enter applies it.
    void applyEdit(QLineEdit *edit, int (TSesPrvek::*get)() const, void (TSesPrvek::*set)(int), int minimum);
    // The editing keys of the sheet; true when the key was one of them.
    bool editingKey(QKeyEvent *event);
    void copyFocusedBand();
    // The focused element and those selected beside it in its band, in band order.
    std::vector<TSesPrvek *> markedInFocusedBand() const;
    void reorderFocused(bool toFront);
    // Moves or sizes every focused or selected element by (a, b); one step.
    void stepSelection(void (TSesPrvek::*step)(float, float), float a, float b);
    // Every element that is focused or selected, in sheet order.
    std::vector<TSesPrvek *> markedElements() const;
    // True when the window may close: nothing to save, saved, or "Ne".
    bool FormCloseQuery();
    bool sheetHasFocus() const;
    void refreshCaption();
    void refreshUndoRedo();
    // After a successful save.
    void markSaved();
    void reportSaveFailure();
    // A save over the template file replaces without asking only the version this
    // window last read or saved; another version is put to the user first.
    TemplateVersionCheck templateVersionCheck();
    // Takes what the template file holds now as what this window last read or saved.
    void rememberTemplateFile();
    // Undo or redo: the design read from the step the history moves to.
    void stepHistory(bool (*step)(TDesignModel &, TListVariant &));
    // Empties the design and its controls.
    void ClearDesign();
    // The controls of the design as it is now; none of the old ones survives.
    void showDesign();
    void clearControls();
    void UpdateBands();
    // The element tree shown and built while the settings ask for it, else hidden.
    void showElementTree();
    // Rebuilds the element tree when it is shown.
    void refreshElementTree();
    void fillReportSettings(int tab);
    void applyReportSettings();
    // The group's visibility and heights on its bands and in the design.
    void applyGroupBands();
    void placeBackground();
    void EnableElementControls(bool enabled);
    void ShowElementPanels();
    // The seven property panels in one row of the element bar, made and connected
    // the first time an element shows in the bar.
    void ensurePropertyPanels();
    void buildPropertyPanels();
    void connectPropertyPanels();
    void connectElementActions();
    void fillPropertyPanel(const TSiReportElement &element);
    void showPanelOf(const TSiReportElement &element);
    // The elements a panel control changes: the selected ones of the kinds `fits`
    // accepts when the focused element is part of a multiple selection and
    // `multiple` allows it, else the focused one.
    std::vector<TSesPrvek *> panelTargets(bool (*fits)(int kind), bool multiple) const;
    // Changes the elements, redraws them and records `step`; nothing without elements.
    template <typename Change>
    void changeElements(const std::vector<TSesPrvek *> &targets, int step, Change change);
    // Text typed into the element bar is one step: recorded when the typing ends.
    // Text the template cannot hold is refused: the element gets back the text it
    // had before the typing, and nothing is recorded.
    void recordTypedText();
    // The focused element is being typed into through `edit`: its text and the
    // modified flag before.
    void startTyping(QLineEdit *edit);
    void refillFunctions(int selected);
    int groupCount() const;
    // Makes the window's resolver and zoom the process-wide ones again.
    void takeBackResolverAndZoom();
    // Writes the design into the current step and gives that text to the report.
    void handDesignToReport();
    void setBusy(bool busy);
    // The record buttons of the ends that a step of the data reached.
    void showSampleEnds(int reached);
    // Back on the sample record after a run of the report stepped the data through
    // every record: the buttons and the values as they were, the counters not raised.
    void returnToSampleRecord();
    // Group values and field values from the current record; function elements
    // show what their functions hold.
    void takeSampleValues();
    // A row number, or the row in a group of the design: the counters the sample
    // record raises.
    bool isRowCounter(const TSiReportElement &element) const;

    TSestavaTyp *m_sestava = nullptr;
    // Where the buttons took the sample record: counted from the first or the last
    // record, or from where the data stood for a report that prints one record, and
    // the steps forward (positive) or back since. A run moves the data; the same
    // steps bring the record back.
    enum class SampleStart { Unmoved, First, Last };
    SampleStart m_sampleStart = SampleStart::Unmoved;
    int m_sampleSteps = 0;
    // The row counters' sample value: each step of the sample record raises it, and a
    // counter made later shows it too.
    int m_sampleRow = 0;
    std::unique_ptr<TDesignModel> m_design;
    TListVariant m_varianty;
    TListSkupinE m_skupiny;
    TPapir *m_papir = nullptr;
    // Holds the property panels once they are made.
    QWidget *m_propertyPanels = nullptr;
    std::array<TOddil *, 5> m_fixedBands{};
    LazyDialog<TSestKonfigDlg> m_dlgProstredi;
    LazyDialog<TSestDlg> m_dlgSestavy;
    TSesPrvek *m_aktPrvek = nullptr;
    int m_pocetVybranych = 0;
    bool m_zmeneno = false;
    bool m_vkladaniZUschovy = false;
    int m_nastroj = 0;
    bool m_printLocked = false;
    float m_zoom = 1.0f;
    // The digest of the template file as this window last read or saved it.
    QByteArray m_fileDigest;
    // The design as written when it was last read or saved: closing asks when the
    // design written now differs.
    TPredloha m_savedText;
    TPredloha m_uschova;
    int m_uschovaX = 0, m_uschovaY = 0, m_uschovaIndex = -1;
    // Text typed into the element bar and not yet recorded: the element, the edit
    // and the element's text before the typing; no element when nothing is pending.
    struct TypedText {
        TSesPrvek *element = nullptr;
        QLineEdit *edit = nullptr;
        QString before;
        // Whether the design had changes before the typing began.
        bool modifiedBefore = false;
    };
    TypedText m_typing;
};

// The designer windows the report engine opens, with their start-up notice.
TDesignerFactory &ReportDesignerFactory();
