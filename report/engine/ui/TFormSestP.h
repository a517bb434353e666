#pragma once
// The preview window: the pages of a report's page store one at a time, zoomed in
// the shared steps, paged through, printed through the print dialog or saved as
// metafiles or RTF; left with "Zavřít náhled" (result 1) or "Oprava předlohy..."
// (result 2).

#include "report/engine/page/TRect.h"

#include <QDialog>
#include <functional>

class QAction;
class QActionGroup;
class QImage;
class QLabel;
class QMenu;
class QPainter;
class QScrollArea;
class QToolBar;
class TPanelCanvasSest;
class TPrintDialogTyp;
class TSestVystup;

class TFormSestP : public QDialog
{
    Q_OBJECT
public:
    // The window's modal results besides the platform's cancel (the close box).
    enum : int { kResultClose = 1, kResultEdit = 2 };

    explicit TFormSestP(QWidget *parent = nullptr);
    ~TFormSestP() override;

    // The store stays the caller's; its current page is shown, kept within its pages.
    void SetStore(TSestVystup *store);
    TSestVystup *Store() const { return m_store; }
    // The picture stays the caller's; `rect` in 1/100 inch from the paper's corner.
    // The print dialog offers "Tisknout pozadí" exactly when there is a picture.
    void SetBackground(const QImage *picture, const TRect &rect, bool print);
    void LockPrintAction();
    void SetUserAction(bool visible, const QString &hint);
    void SetZoom(int index);
    void CenterPage();
    void UpdatePageControls();
    // Fills the page panel white and has it painted again.
    void ClearPage();
    void PreviewPaint(QPainter &painter);
    int GetPagePanelWidth() const;
    int GetPagePanelHeight() const;
    // Handles a key as the window does; false when the key means nothing here.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

    void ActionKonecExecute();
    void ActionEditExecute();
    void ActionPrintExecute();
    void ActionUserExecute();
    void ActionPgFiExecute();
    void ActionPgUpExecute();
    void ActionPgDnExecute();
    void ActionPgLaExecute();
    void ActionPageExecute();
    void Textovsoubor1Click();
    void AktulnstrnkujakoRTF1Click();
    void AktulnstrnkujakoWMF1Click();
    void VechnystrnkyjakoWMF1Click();
    void AktulnstrnkujakoHTML1Click();
    void VechnystrnkyjakoHTML1Click();

    float ZoomFactor = 1.0f;
    TRect ZoomedPrintArea;
    bool PrintBackground = false;
    std::function<void()> OnPrinting;
    std::function<void()> OnPrinted;
    std::function<void(int currentPage)> OnUserAction;

    TPanelCanvasSest *PagePanel;
    QScrollArea *ScrollBox;
    TPrintDialogTyp *PrintDialog;
    QAction *ActionKonec;
    QAction *ActionEdit;
    QAction *ActionPrint;
    QAction *ActionUser;
    QAction *ActionPgFi;
    QAction *ActionPgUp;
    QAction *ActionPgDn;
    QAction *ActionPgLa;
    QAction *ActionPage;
    // ActionZ32 ... ActionZ300, each with its step's index as data.
    QList<QAction *> ZoomActions;
    QLabel *PanelPrevCisloStrany;
    QLabel *PanelPrevPocetStran;
    QMenu *PopupMenu;
    QMenu *PagePopupMenu;
    QMenu *SaveMenu;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QToolBar *makeToolPanel();
    QToolBar *makeZoomBar();
    void makeMenus();
    void ActionZoomExecute(QAction *action);
    int currentPage() const;
    void showPage(int index);
    // Selects the shown page again after the store drew other pages.
    void reshowPage(int index);
    void saveFailed();
    // Asks for a file name and writes every page into that one file.
    void saveDocument(const QString &filter, const QString &suffix,
                      bool (TSestVystup::*save)(const QString &) const);
    void scrollBy(int dx, int dy);

    TSestVystup *m_store = nullptr;
    const QImage *m_backgroundPicture = nullptr;
    TRect m_backgroundRect;
};
