/*
 * Shows the pages of a store one at a time in a zoomable, scrolling window, from which the user
 * can page, print and save them. The store itself holds the current page: showPage selects it
 * there and asks for a repaint, and PreviewPaint later draws whatever page is selected. Sizes come
 * from the process-wide page setup times ZoomFactor. The enabled state of the actions is the
 * common guard for buttons, menus and keys. Printing and the exports that go through several pages
 * note the shown page first and select it again at the end.
 */
#include "report/engine/ui/TFormSestP.h"

#include "report/engine/page/PageSetup.h"
#include "report/engine/page/Zoom.h"
#include "report/engine/page/printers/Printers.h"
#include "report/engine/store/HtmlPages.h"
#include "report/engine/store/MetafilePageFile.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/template/component/ReportMessages.h"
#include "report/engine/ui/PreviewDialogs.h"
#include "report/engine/ui/StorePrinting.h"
#include "report/engine/ui/TPanelCanvasSest.h"
#include "report/engine/ui/TPrintDialogTyp.h"
#include "report/engine/ui/TSestPrintDlg.h"

#include <QActionGroup>
#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace
{

// An orientation chosen in the printer set-up (-1: none) holds for one printout; the
// report's own comes back after it.
class OrientationForPrintout
{
public:
    // The report's orientation is read in the initializer, before the body can overwrite it.
    explicit OrientationForPrintout(int chosen) : m_report(PageSetup().PageOrientation)
    {
        if (chosen >= 0)
            PageSetup().PageOrientation = chosen;
    }
    // Runs on every way out of the scope, an exception included, and also undoes any other change
    // made to the orientation meanwhile.
    ~OrientationForPrintout() { PageSetup().PageOrientation = m_report; }
    // A copy would write the saved orientation back a second time, at the end of its own life.
    OrientationForPrintout(const OrientationForPrintout &) = delete;
    OrientationForPrintout &operator=(const OrientationForPrintout &) = delete;

private:
    int m_report;
};

// The platform's own scroll-bar step, by which the arrow keys move the page.
constexpr int kArrowScroll = 8;
// The scroll box's own step, by which its scroll bars move the page.
constexpr int kScrollIncrement = 16;

const QString kRtfFilter = QStringLiteral("Soubor RTF (*.rtf)|*.RTF|Všechny soubory (*.*)|*.*");
const QString kMetafileFilter =
    QStringLiteral("Enhanced meta file (*.emf)|*.EMF|Windows meta file (*.wmf)|*.WMF");
const QString kHtmlFilter = QStringLiteral("Soubor HTML (*.html)|*.HTML|Všechny soubory (*.*)|*.*");

// Rounds to the nearest whole number; in the default rounding mode a half goes to the even
// neighbour, so 5 at 0.5 gives 2 and 7 at 0.5 gives 4.
int scaled(int units, float factor)
{
    return int(std::nearbyint(double(units) * double(factor)));
}

QAction *makeAction(QObject *parent, const QString &caption)
{
    auto *action = new QAction(caption, parent);
    action->setIconText(caption); // tool buttons keep the "..." of a caption
    action->setToolTip(caption);
    action->setStatusTip(caption);
    return action;
}

// The chosen name with the page number before its extension, which keeps its case:
// list.WMF gives list1.WMF.
QString numberedFileName(const QString &fileName, int pageIndex)
{
    // Only the part after the last dot of the file name is the extension: a.b.html with index 1
    // gives a.b2.html. A name without one just gets the number, and a dot in a folder name does
    // not count.
    const QString suffix = QFileInfo(fileName).suffix();
    const QString stem = suffix.isEmpty() ? fileName : fileName.left(fileName.size() - suffix.size() - 1);
    return stem + QString::number(pageIndex + 1) + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

// Only the extension, whatever its case, tells a Windows metafile from an enhanced one.
bool isEnhancedName(const QString &fileName)
{
    // A name with no extension, or with an unknown one, therefore counts as enhanced.
    return QFileInfo(fileName).suffix().compare(QStringLiteral("wmf"), Qt::CaseInsensitive) != 0;
}

} // namespace

// The order of construction matters: the actions and number labels must exist before the tool
// panel and menus take them in, and the page panel before makeMenus connects its right click.
// SetZoom comes last because it resizes the panel and checks a zoom action.
TFormSestP::TFormSestP(QWidget *parent)
    : QDialog(parent), PagePanel(nullptr), ScrollBox(new QScrollArea(this)),
      PrintDialog(new TPrintDialogTyp(this))
{
    setWindowTitle(QStringLiteral("Prohlížení sestavy před tiskem"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

    ActionKonec = makeAction(this, QStringLiteral("Zavřít náhled"));
    ActionEdit = makeAction(this, QStringLiteral("Oprava předlohy..."));
    ActionPrint = makeAction(this, QStringLiteral("Tisk náhledu..."));
    ActionUser = makeAction(this, QString());
    // Stays hidden until SetUserAction gives it a text and shows it.
    ActionUser->setVisible(false);
    ActionPgFi = makeAction(this, QStringLiteral("První stránka"));
    ActionPgUp = makeAction(this, QStringLiteral("Předchozí stránka"));
    ActionPgDn = makeAction(this, QStringLiteral("Následující stránka"));
    ActionPgLa = makeAction(this, QStringLiteral("Poslední stránka"));
    ActionPage = makeAction(this, QStringLiteral("Zobrazit stránku ..."));
    const std::pair<QAction *, void (TFormSestP::*)()> handlers[] = {
        {ActionKonec, &TFormSestP::ActionKonecExecute}, {ActionEdit, &TFormSestP::ActionEditExecute},
        {ActionPrint, &TFormSestP::ActionPrintExecute}, {ActionUser, &TFormSestP::ActionUserExecute},
        {ActionPgFi, &TFormSestP::ActionPgFiExecute},   {ActionPgUp, &TFormSestP::ActionPgUpExecute},
        {ActionPgDn, &TFormSestP::ActionPgDnExecute},   {ActionPgLa, &TFormSestP::ActionPgLaExecute},
        {ActionPage, &TFormSestP::ActionPageExecute},
    };
    // The signal also carries a checked flag, which Qt drops because the handlers take no
    // argument.
    for (const auto &[action, handler] : handlers)
        connect(action, &QAction::triggered, this, handler);
    const auto icon = [this](QStyle::StandardPixmap pixmap) { return style()->standardIcon(pixmap); };
    ActionPgFi->setIcon(icon(QStyle::SP_MediaSkipBackward));
    ActionPgUp->setIcon(icon(QStyle::SP_MediaSeekBackward));
    ActionPgDn->setIcon(icon(QStyle::SP_MediaSeekForward));
    ActionPgLa->setIcon(icon(QStyle::SP_MediaSkipForward));

    PanelPrevCisloStrany = new QLabel(this);
    PanelPrevCisloStrany->setToolTip(QStringLiteral("Aktuální stránka"));
    PanelPrevPocetStran = new QLabel(this);
    PanelPrevPocetStran->setToolTip(QStringLiteral("Celkem stran"));
    for (QLabel *panel : {PanelPrevCisloStrany, PanelPrevPocetStran}) {
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setMinimumWidth(40);
    }

    // The page panel is the scroll box's only content; the scroll box centres it while
    // it is smaller than the box and scrolls it from its corner when larger.
    PagePanel = new TPanelCanvasSest;
    // The panel passes its painting and its keys to this window. FormKeyDown's result tells
    // whether the key was used.
    PagePanel->OnPaint = [this](QPainter &painter) { PreviewPaint(painter); };
    PagePanel->OnKeyDown = [this](int key, Qt::KeyboardModifiers modifiers) {
        return FormKeyDown(key, modifiers);
    };
    // The panel was made without a parent; from here on the scroll box owns and deletes it.
    ScrollBox->setWidget(PagePanel);
    // If the scroll box could resize its content, it would override the size that SetZoom gives
    // the page.
    ScrollBox->setWidgetResizable(false);
    ScrollBox->setAlignment(Qt::AlignCenter);
    ScrollBox->setFrameShape(QFrame::NoFrame);
    // The keyboard is meant for the page panel: a focused scroll box would handle the arrow and
    // page keys itself.
    ScrollBox->setFocusPolicy(Qt::NoFocus);
    ScrollBox->setBackgroundRole(QPalette::Dark);
    ScrollBox->horizontalScrollBar()->setSingleStep(kScrollIncrement);
    ScrollBox->verticalScrollBar()->setSingleStep(kScrollIncrement);

    // The print dialog prints the pages there are: no template to pick, no preview.
    PrintDialog->ShowTemplateGroup = false;
    PrintDialog->PreviewEnabled = false;
    PrintDialog->ShowPrintBackground = false;
    PrintDialog->ShowCurrentPage = true;

    auto *right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    right->addWidget(makeZoomBar());
    right->addWidget(ScrollBox, 1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeToolPanel());
    layout->addLayout(right, 1);
    makeMenus();

    resize(1000, 750);
    // An index into ZoomSteps, not a factor or a percentage.
    SetZoom(6);
}

TFormSestP::~TFormSestP() = default;

QToolBar *TFormSestP::makeToolPanel()
{
    auto *panel = new QToolBar(this);
    panel->setOrientation(Qt::Vertical);
    panel->setToolButtonStyle(Qt::ToolButtonTextOnly);
    panel->addAction(ActionKonec);
    panel->addAction(ActionEdit);
    panel->addAction(ActionPrint);
    panel->addAction(ActionUser);
    panel->addSeparator();

    auto *pages = new QWidget(panel);
    auto *grid = new QGridLayout(pages);
    grid->setContentsMargins(4, 4, 4, 4);
    const QAction *paging[] = {ActionPgFi, ActionPgUp, ActionPgDn, ActionPgLa};
    for (int i = 0; i < 4; ++i) {
        auto *button = new QToolButton(pages);
        // The button takes its icon, tool tip and enabled state from the action, so
        // UpdatePageControls only has to switch the action.
        button->setDefaultAction(const_cast<QAction *>(paging[i]));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // A click on a paging button must not take the keyboard away from the page.
        button->setFocusPolicy(Qt::NoFocus);
        // Indexes 0 and 1 go to row 0, 2 and 3 to row 2, since 2 / 2 * 2 is 2. Row 1 stays free
        // for the two number labels.
        grid->addWidget(button, i / 2 * 2, i % 2);
    }
    grid->addWidget(PanelPrevCisloStrany, 1, 0);
    grid->addWidget(PanelPrevPocetStran, 1, 1);
    pages->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is read through the window at the time of the click, because makeMenus creates it
    // only after this panel is built.
    connect(pages, &QWidget::customContextMenuRequested, this,
            [this, pages](const QPoint &at) { PagePopupMenu->popup(pages->mapToGlobal(at)); });
    panel->addWidget(pages);
    return panel;
}

QToolBar *TFormSestP::makeZoomBar()
{
    auto *bar = new QToolBar(this);
    bar->setToolTip(QStringLiteral("Zobrazení v měřítku [%]"));
    auto *group = new QActionGroup(this);
    group->setExclusive(true);
    QStringList names;
    GetZoomNames(names);
    for (int i = 0; i < int(names.size()); ++i) {
        // The index stored with each action goes back to SetZoom, so the names must come in the
        // same order as ZoomSteps.
        QAction *zoom = makeAction(this, names[i]);
        // A name such as "100 %" gives ActionZ100. The removal works on a copy, because it changes
        // the string in place.
        zoom->setObjectName(QStringLiteral("ActionZ") + QString(names[i]).remove(QStringLiteral(" %")));
        zoom->setData(i);
        zoom->setCheckable(true);
        group->addAction(zoom);
        bar->addAction(zoom);
        ZoomActions << zoom;
    }
    connect(group, &QActionGroup::triggered, this, &TFormSestP::ActionZoomExecute);
    return bar;
}

void TFormSestP::makeMenus()
{
    PagePopupMenu = new QMenu(this);
    PagePopupMenu->addAction(ActionPage);

    PopupMenu = new QMenu(this);
    PopupMenu->addAction(ActionKonec);
    PopupMenu->addAction(ActionEdit);
    PopupMenu->addAction(ActionPrint);
    SaveMenu = PopupMenu->addMenu(QStringLiteral("Uložit do souboru"));
    connect(SaveMenu->addAction(QStringLiteral("Textový soubor...")), &QAction::triggered, this,
            &TFormSestP::Textovsoubor1Click);
    connect(SaveMenu->addAction(QStringLiteral("Soubor ve formátu RTF...")), &QAction::triggered, this,
            &TFormSestP::AktulnstrnkujakoRTF1Click);
    connect(SaveMenu->addAction(QStringLiteral("Aktuální stránku jako EMF/WMF...")), &QAction::triggered,
            this, &TFormSestP::AktulnstrnkujakoWMF1Click);
    connect(SaveMenu->addAction(QStringLiteral("Všechny stránky jako EMF/WMF...")), &QAction::triggered, this,
            &TFormSestP::VechnystrnkyjakoWMF1Click);
    connect(SaveMenu->addAction(QStringLiteral("Aktuální stránku jako HTML...")), &QAction::triggered, this,
            &TFormSestP::AktulnstrnkujakoHTML1Click);
    connect(SaveMenu->addAction(QStringLiteral("Všechny stránky jako HTML...")), &QAction::triggered, this,
            &TFormSestP::VechnystrnkyjakoHTML1Click);
    QMenu *pages = PopupMenu->addMenu(QStringLiteral("Zobrazit stránku"));
    // These are the same action objects as on the tool panel, so a disabled one is disabled in
    // both places.
    for (QAction *action : {ActionPgFi, ActionPgUp, ActionPgDn, ActionPgLa, ActionPage})
        pages->addAction(action);

    ScrollBox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ScrollBox, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu->popup(ScrollBox->mapToGlobal(at)); });
    // Right clicks on the page go to the panel, those beside it to the scroll box. Both open the
    // same menu, each converting the point from its own coordinates.
    PagePanel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PagePanel, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu->popup(PagePanel->mapToGlobal(at)); });
}

// The store is kept by pointer and not deleted here, so it must stay alive while the preview uses
// it.
void TFormSestP::SetStore(TSestVystup *store)
{
    m_store = store;
    // The store's own page is kept if it exists: index 7 of 3 pages becomes 2. The count is tested
    // first because std::clamp is undefined when its upper bound, here -1, lies below the lower
    // one.
    if (m_store && m_store->PageCount() > 0)
        showPage(std::clamp(m_store->CurrentPage(), 0, m_store->PageCount() - 1));
    else
        UpdatePageControls();
}

// The picture is kept by pointer, so it must live as long as it may be painted; null means none.
// The rectangle is in page units and is scaled only when painting. The `print` flag concerns the
// printout alone: the preview draws the picture either way.
void TFormSestP::SetBackground(const QImage *picture, const TRect &rect, bool print)
{
    m_backgroundPicture = picture;
    m_backgroundRect = rect;
    PrintBackground = print;
    PrintDialog->ShowPrintBackground = picture != nullptr;
    PrintDialog->PrintBackground = print;
    PagePanel->update();
}

void TFormSestP::LockPrintAction()
{
    // The shortcut keys and ActionPrintExecute test this same state, so they are blocked along
    // with the button and the menu item.
    ActionPrint->setEnabled(false);
}

void TFormSestP::SetUserAction(bool visible, const QString &hint)
{
    ActionUser->setVisible(visible);
    ActionUser->setText(hint);
    ActionUser->setToolTip(hint);
}

// Sizes the page and its print area from the page setup as it is at this moment; a later change of
// the setup shows only after another call.
void TFormSestP::SetZoom(int index)
{
    // An index outside the list takes the nearest step, so -1 means the first.
    index = std::clamp(index, 0, int(ZoomSteps.size()) - 1);
    ZoomFactor = ZoomSteps[std::size_t(index)];
    PagePanel->resize(scaled(GetPageWidth(), ZoomFactor), scaled(GetPageHeight(), ZoomFactor));
    const TPageSetup &setup = PageSetup();
    // The right and bottom edges are scaled as whole sums so that rounding happens once. A margin
    // of 5 and a width of 5 at 0.5 end at 5, while rounding each part would give 2 + 2 = 4.
    ZoomedPrintArea = TRect{scaled(setup.MarginLeft, ZoomFactor), scaled(setup.MarginTop, ZoomFactor),
                            scaled(setup.MarginLeft + GetPrintWidth(), ZoomFactor),
                            scaled(setup.MarginTop + GetPrintHeight(), ZoomFactor)};
    CenterPage();
    // Needed when the zoom is set from code. Checking an action does not emit the triggered
    // signal, so this does not call SetZoom again.
    for (QAction *zoom : ZoomActions)
        zoom->setChecked(zoom->data().toInt() == index);
}

void TFormSestP::ActionZoomExecute(QAction *action)
{
    SetZoom(action->data().toInt());
}

void TFormSestP::CenterPage()
{
    // The scroll box places its content centred while smaller than its client area,
    // else at the corner; this makes it do so now rather than at its next event.
    ScrollBox->setAlignment(Qt::AlignCenter);
    UpdatePageControls();
}

// Sets the paging actions and number labels from the store; call it after anything that changes
// the current page or the page count.
void TFormSestP::UpdatePageControls()
{
    const int count = m_store ? m_store->PageCount() : 0;
    const int current = currentPage();
    const bool any = count > 0;
    // StartPage and EndPage count from 1, the current page from 0. With StartPage 2 and EndPage 5,
    // going back stops at index 1 and going forward at index 4. `any` is tested first because
    // without a store there is nothing to ask.
    ActionPgFi->setEnabled(any && current > m_store->StartPage() - 1);
    ActionPgUp->setEnabled(ActionPgFi->isEnabled());
    ActionPgDn->setEnabled(any && current < m_store->EndPage() - 1);
    ActionPgLa->setEnabled(ActionPgDn->isEnabled());
    ActionPage->setEnabled(any);
    PanelPrevPocetStran->setText(QString::number(count));
    // Shown counting from 1; 0 stands for no pages.
    PanelPrevCisloStrany->setText(QString::number(any ? current + 1 : 0));
}

void TFormSestP::ClearPage()
{
    // Only requests a repaint; the page is drawn when Qt next handles paint events.
    PagePanel->update();
}

void TFormSestP::PreviewPaint(QPainter &painter)
{
    // The picture is drawn first, so that the page's content lies over it.
    if (m_backgroundPicture) {
        const TRect &r = m_backgroundRect;
        painter.drawImage(QRect(scaled(r.Left, ZoomFactor), scaled(r.Top, ZoomFactor),
                                scaled(r.Width(), ZoomFactor), scaled(r.Height(), ZoomFactor)),
                          *m_backgroundPicture);
    }
    if (m_store && m_store->PageCount() > 0)
        m_store->DrawPage(painter, ZoomedPrintArea);
}

int TFormSestP::GetPagePanelWidth() const
{
    return PagePanel->width();
}

int TFormSestP::GetPagePanelHeight() const
{
    return PagePanel->height();
}

// Counts from 0, and is 0 without a store too, so it does not prove that there is a page.
int TFormSestP::currentPage() const
{
    return m_store ? m_store->CurrentPage() : 0;
}

// Needs a store and an index within its pages; the callers check both. The page is selected first
// because the controls read it back from the store.
void TFormSestP::showPage(int index)
{
    m_store->SelectPage(index);
    ClearPage();
    UpdatePageControls();
}

void TFormSestP::reshowPage(int index)
{
    // Checked again because the OnPrinting and OnPrinted handlers run between noting a page and
    // returning to it, and may have changed the store.
    if (m_store && index >= 0 && index < m_store->PageCount())
        showPage(index);
}

// Handles a key from the page panel or from the window itself and returns whether it was used; an
// unused one goes on to the dialog's own handling.
bool TFormSestP::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    // A key whose action is disabled still counts as used: Page Down on the last page does nothing
    // and goes no further.
    const auto run = [](QAction *action) {
        if (action->isEnabled())
            action->trigger();
        return true;
    };
    switch (key) {
    case Qt::Key_Escape:
        // Escape goes back to editing the template where that is allowed, and closes the preview
        // otherwise.
        return run(ActionEdit->isEnabled() ? ActionEdit : ActionKonec);
    case Qt::Key_PageUp:
        return run(ctrl ? ActionPgFi : ActionPgUp);
    case Qt::Key_PageDown:
        return run(ctrl ? ActionPgLa : ActionPgDn);
    case Qt::Key_Left:
        scrollBy(-kArrowScroll, 0);
        return true;
    case Qt::Key_Right:
        scrollBy(kArrowScroll, 0);
        return true;
    case Qt::Key_Up:
        scrollBy(0, -kArrowScroll);
        return true;
    case Qt::Key_Down:
        scrollBy(0, kArrowScroll);
        return true;
    case Qt::Key_E:
        // Without Ctrl the letter is left unused.
        return ctrl && run(ActionEdit);
    case Qt::Key_P:
    case Qt::Key_T:
        return ctrl && run(ActionPrint);
    default:
        return false;
    }
}

void TFormSestP::scrollBy(int dx, int dy)
{
    QScrollBar *horizontal = ScrollBox->horizontalScrollBar();
    QScrollBar *vertical = ScrollBox->verticalScrollBar();
    // A scroll bar limits the value to its range, so steps past the edge stop there, and a page
    // that fits does not move.
    horizontal->setValue(horizontal->value() + dx);
    vertical->setValue(vertical->value() + dy);
}

void TFormSestP::keyPressEvent(QKeyEvent *event)
{
    // Escape is the window's own key here, not the dialog's reject.
    if (!FormKeyDown(event->key(), event->modifiers()))
        QDialog::keyPressEvent(event);
}

void TFormSestP::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    CenterPage();
}

void TFormSestP::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Gives the page the keyboard from the start, without a click on it first.
    PagePanel->setFocus();
}

void TFormSestP::ActionKonecExecute()
{
    done(kResultClose);
}

void TFormSestP::ActionEditExecute()
{
    // Only ends the dialog with its own result code; opening the template is left to whoever ran
    // the preview.
    done(kResultEdit);
}

void TFormSestP::ActionUserExecute()
{
    // The handler gets the page counted from 0. The test is needed because calling an empty
    // std::function throws.
    if (OnUserAction)
        OnUserAction(currentPage());
}

void TFormSestP::ActionPgFiExecute()
{
    // The enabled state also proves that there is a store with pages, so m_store needs no test of
    // its own here or in the other three paging handlers.
    if (ActionPgFi->isEnabled())
        showPage(m_store->StartPage() - 1);
}

void TFormSestP::ActionPgUpExecute()
{
    if (ActionPgUp->isEnabled())
        showPage(currentPage() - 1);
}

void TFormSestP::ActionPgDnExecute()
{
    if (ActionPgDn->isEnabled())
        showPage(currentPage() + 1);
}

void TFormSestP::ActionPgLaExecute()
{
    if (ActionPgLa->isEnabled())
        showPage(m_store->EndPage() - 1);
}

void TFormSestP::ActionPageExecute()
{
    if (!ActionPage->isEnabled())
        return;
    const QString proposed = QString::number(m_store->StartPage());
    const std::optional<QString> answer = PreviewDialogs::Current().AskPageNumber(this, proposed);
    if (!answer)
        return;
    bool number = false;
    int page = answer->trimmed().toInt(&number);
    // An answer that is not a number means the first page of the range, the one proposed.
    if (!number)
        page = m_store->StartPage();
    // The limits are the store's whole page count, not StartPage and EndPage. With 12 pages, 0
    // leads to index 0 and 99 to index 11.
    const int index = std::clamp(page - 1, 0, m_store->PageCount() - 1);
    if (index != currentPage())
        showPage(index);
}

void TFormSestP::ActionPrintExecute()
{
    if (!ActionPrint->isEnabled() || !m_store)
        return;
    // Asked before the dialog opens, which would have no printer to offer.
    if (GetPrinterNames().isEmpty()) {
        ReportNoPrinter();
        return;
    }
    // The same dialog object serves every printout, so these values are set afresh and do not
    // carry over from the last one.
    PrintDialog->PrinterIndex = GetCurrentPrinterIndex();
    PrintDialog->FromPage = m_store->StartPage();
    // An EndPage beyond the last page is cut down: 99 with 12 pages proposes 12.
    PrintDialog->ToPage = std::min(m_store->EndPage(), m_store->PageCount());
    PrintDialog->ShowPrintBackground = m_backgroundPicture != nullptr;
    PrintDialog->PrintBackground = PrintBackground;
    PrintDialog->Copies = m_store->Copies();
    if (PrintDialog->Execute() != kPrintPrint)
        return;
    // Only the printer the user chose prints: one that went away while the dialog
    // was open is never replaced by another. With none chosen (the current one was
    // gone before the dialog opened) the current printer is the one meant.
    const QString printer =
        PrintDialog->PrinterName.isEmpty() ? CurrentPrinter().printerName() : PrintDialog->PrinterName;
    if (!ConfirmPrinterAvailable(printer))
        return;

    const int shown = currentPage();
    // The position is looked up by name now, since the list may have changed while the dialog was
    // open.
    const int printerIndex = int(GetPrinterNames().indexOf(printer));
    // PrintStorePages prints on the current printer, so the chosen one must be made current before
    // it runs.
    SelectPrinter(printerIndex);
    // The shown index 4 becomes page 5 as both the first and the last page.
    const int from = PrintDialog->CurrentPage ? shown + 1 : PrintDialog->FromPage;
    const int to = PrintDialog->CurrentPage ? shown + 1 : PrintDialog->ToPage;
    PrintBackground = PrintDialog->PrintBackground;
    // The preview paints its background itself; the store has to be told of it, and of the user's
    // choice, before it prints.
    m_store->SetBackground(m_backgroundPicture, m_backgroundRect, PrintBackground);
    if (OnPrinting)
        OnPrinting();
    bool cancel = false;
    // An empty port means the printer's queue.
    const QString port = PrintDialog->ToFile ? QStringLiteral("FILE:") : QString();
    const bool textOnly = IsTextOnlyPrinter(printerIndex, port);
    plat::PrintStatus status = plat::PrintStatus::Sent;
    {
        // Lives only in this block, so the report's own orientation is back before OnPrinted runs
        // and the preview is shown again.
        const OrientationForPrintout orientation(PrintDialog->SetUpOrientation);
        status = PrintStorePages(*m_store, textOnly, port, from, to, cancel,
                                 QStringLiteral("Tisková sestava"), PrintDialog->Copies, this);
    }
    // Called after a cancelled or failed printout too, so that it can undo what OnPrinting did.
    if (OnPrinted)
        OnPrinted();
    // Printing may leave another page selected in the store.
    reshowPage(shown);
    // A failure with the file port concerns the output file, so the message does not blame the
    // printer. For Sent and Cancelled the other branch shows nothing.
    if (status == plat::PrintStatus::Failed && IsFilePort(port))
        saveFailed();
    else
        ReportPrintFailure(status, printer);
}

void TFormSestP::saveFailed()
{
    ShowReportError(QStringLiteral("Výstupní soubor se nepodařilo uložit."));
}

// Shared by the formats that put the whole store into one file; `save` is the store's method that
// writes it and returns false on failure. Backing out of the file dialog ends it without a
// message.
void TFormSestP::saveDocument(const QString &filter, const QString &suffix,
                              bool (TSestVystup::*save)(const QString &) const)
{
    if (!m_store)
        return;
    const std::optional<QString> name = PreviewDialogs::Current().ChooseSaveFile(this, filter, suffix, true);
    if (name && !(m_store->*save)(*name))
        saveFailed();
}

void TFormSestP::Textovsoubor1Click()
{
    saveDocument(TextFileFilter(), QStringLiteral("txt"), &TSestVystup::SaveTextFile);
}

void TFormSestP::AktulnstrnkujakoRTF1Click()
{
    saveDocument(kRtfFilter, QStringLiteral("rtf"), &TSestVystup::SaveRtfFile);
}

void TFormSestP::AktulnstrnkujakoWMF1Click()
{
    if (!m_store)
        return;
    const std::optional<QString> name =
        PreviewDialogs::Current().ChooseSaveFile(this, kMetafileFilter, QStringLiteral("wmf"), true);
    if (!name)
        return;
    const int shown = currentPage();
    // The page goes in counted from 0, and the extension of the chosen name decides the metafile
    // format.
    const bool saved = SaveMetafilePage(*m_store, *name, shown, isEnhancedName(*name));
    // The shown page comes back before any error message opens over the window.
    reshowPage(shown);
    if (!saved)
        saveFailed();
}

void TFormSestP::VechnystrnkyjakoWMF1Click()
{
    if (!m_store)
        return;
    // The chosen name is only a pattern: list.emf with 3 pages writes list1.emf, list2.emf and
    // list3.emf, and no list.emf.
    const std::optional<QString> name =
        PreviewDialogs::Current().ChooseSaveFile(this, kMetafileFilter, QStringLiteral("wmf"), false);
    if (!name)
        return;
    const int shown = currentPage();
    const bool enhanced = isEnhancedName(*name);
    // A store without pages counts as a failure, so the user learns that nothing was written.
    bool saved = m_store->PageCount() > 0;
    // The first page that fails ends the loop; files already written stay on disk.
    for (int i = 0; i < m_store->PageCount() && saved; ++i)
        saved = SaveMetafilePage(*m_store, numberedFileName(*name, i), i, enhanced);
    reshowPage(shown);
    if (!saved)
        saveFailed();
}

void TFormSestP::AktulnstrnkujakoHTML1Click()
{
    if (!m_store)
        return;
    const std::optional<QString> name =
        PreviewDialogs::Current().ChooseSaveFile(this, kHtmlFilter, QStringLiteral("html"), true);
    if (!name)
        return;
    const QFileInfo chosen(*name);
    // The folder and the file name go in separately. The last argument is the name up to its last
    // dot: report.v2.html gives report.v2.
    if (!SaveHtmlPageFile(*m_store, chosen.path(), chosen.fileName(), currentPage(),
                          chosen.completeBaseName()))
        saveFailed();
}

void TFormSestP::VechnystrnkyjakoHTML1Click()
{
    if (!m_store)
        return;
    const std::optional<QString> name =
        PreviewDialogs::Current().ChooseSaveFile(this, kHtmlFilter, QStringLiteral("html"), false);
    if (!name)
        return;
    const int shown = currentPage();
    const QFileInfo chosen(*name);
    // As with the metafiles, an empty store is reported as a failure and the first failed page
    // stops the run.
    bool saved = m_store->PageCount() > 0;
    // Pictures named by page and element (p1_3.bmp), so that no two pages share a bitmap.
    for (int i = 0; i < m_store->PageCount() && saved; ++i)
        saved = SaveHtmlPageFile(*m_store, chosen.path(), numberedFileName(chosen.fileName(), i), i,
                                 HtmlPagePictureName(chosen.fileName(), i));
    // Done after a failure as well, so the user returns to the page seen before the export.
    reshowPage(shown);
    if (!saved)
        saveFailed();
}
