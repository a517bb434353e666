/*
 * Lets the user pick fields and a style for a new report template and hands the choices to the
 * generator. A field is one list item that travels between SrcList and DstList; the order in
 * DstList is the order the generator receives, and dragging inside that list changes it. The move
 * buttons end in SetItem, which restores a selection and refreshes the buttons. Closing goes
 * through done, where only kNavrhnout has to pass a check. Choices and GenerateTemplate read the
 * widgets as they stand at the call.
 */
#include "report/designer/TDlgNovaSestava.h"

#include "platform/ui/Prompter.h"
#include "report/designer/model/DesignerSettings.h"
#include "report/engine/page/PageSetup.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

const QString kInformationCaption = QStringLiteral("Informace");
constexpr int kStylePictureSize = 40;

// Made without a parent, like the other helpers' widgets; the dialog becomes the owner once its
// layout is installed. Strong focus lets a click as well as the Tab key focus the button, which a
// tool button does not do by default.
QToolButton *moveButton(const char *text, const char *name)
{
    auto *button = new QToolButton;
    button->setText(QString::fromUtf8(text));
    button->setObjectName(QString::fromUtf8(name));
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

// The style buttons' pictures: a record as a row of columns under a head, or as
// label and value pairs one under another.
QPixmap stylePicture(bool columns)
{
    QPixmap picture(kStylePictureSize, kStylePictureSize);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setPen(QPen(Qt::black, 1));
    if (columns) {
        p.fillRect(3, 4, 34, 5, Qt::darkBlue);
        // Cells start at x 3, 15 and 27 and at y 13, 19, 25 and 31, so the grid stays inside the
        // 40-pixel picture and under the head that ends at y 9.
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 3; ++col)
                p.drawRect(3 + col * 12, 13 + row * 6, 10, 4);
    } else {
        // Value boxes alternate between 19 and 11 pixels in width, so they look like values of
        // different length.
        for (int row = 0; row < 5; ++row) {
            p.fillRect(3, 4 + row * 7, 12, 4, Qt::darkBlue);
            p.drawRect(18, 4 + row * 7, 19 - (row % 2) * 8, 4);
        }
    }
    return picture;
}

QToolButton *styleButton(bool columns, const char *name, const char *hint)
{
    auto *button = new QToolButton;
    button->setObjectName(QString::fromUtf8(name));
    button->setToolTip(QString::fromUtf8(hint));
    button->setCheckable(true);
    button->setIcon(stylePicture(columns));
    button->setIconSize(QSize(kStylePictureSize, kStylePictureSize));
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

QListWidget *fieldList(const char *name)
{
    auto *list = new QListWidget;
    list->setObjectName(QString::fromUtf8(name));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setMinimumSize(160, 200);
    return list;
}

QPushButton *dialogButton(const char *text, const char *name)
{
    auto *button = new QPushButton(QString::fromUtf8(text));
    button->setObjectName(QString::fromUtf8(name));
    // An auto-default button would take over the Enter key when focused; without it Enter stays
    // with the one default button, OKBtn.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The paperFormat callback may be empty; BitBtn1Click tests it before the call.
TDlgNovaSestava::TDlgNovaSestava(QWidget *owner, std::function<void()> paperFormat)
    : QDialog(owner), m_paperFormat(std::move(paperFormat))
{
    setObjectName(QStringLiteral("DlgNovaSestava"));
    setWindowTitle(QStringLiteral("Návrh nové předlohy"));
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    SrcLabel = new QLabel(QStringLiteral("Dostupné položky:"));
    SrcList = fieldList("SrcList");
    SrcLabel->setBuddy(SrcList);
    DstLabel = new QLabel(QStringLiteral("Vybrané položky:"));
    DstList = fieldList("DstList");
    DstLabel->setBuddy(DstList);
    IncludeBtn = moveButton(">", "IncludeBtn");
    IncAllBtn = moveButton(">>", "IncAllBtn");
    ExcludeBtn = moveButton("<", "ExcludeBtn");
    ExAllBtn = moveButton("<<", "ExAllBtn");

    Label1 = new QLabel(QStringLiteral("Styl předlohy:"));
    SBSloupec = styleButton(true, "SBSloupec", "Položky ve sloupcích");
    SBRadek = styleButton(false, "SBRadek", "Položky v řádcích");
    // A button group is exclusive by default, so exactly one style is checked once SBSloupec has
    // been set, and Choices needs to read only that button.
    auto *styles = new QButtonGroup(this);
    styles->addButton(SBSloupec);
    styles->addButton(SBRadek);
    SBSloupec->setChecked(true);
    CBSledovatPodle = new QCheckBox(QStringLiteral("Pol. podle názvu"));
    CBSledovatPodle->setObjectName(QStringLiteral("CBSledovatPodle"));
    CBPopisyPolozek = new QCheckBox(QStringLiteral("Popisy položek"));
    CBPopisyPolozek->setObjectName(QStringLiteral("CBPopisyPolozek"));
    CBPopisyTextem = new QCheckBox(QStringLiteral("Popisy textem"));
    CBPopisyTextem->setObjectName(QStringLiteral("CBPopisyTextem"));

    OKBtn = dialogButton("&Navrhnout", "OKBtn");
    OKBtn->setDefault(true);
    RucneBtn = dialogButton("&Ručně", "RucneBtn");
    HelpBtn = dialogButton("Storno", "HelpBtn");
    BitBtn1 = dialogButton("&Formát papíru", "BitBtn1");

    auto *moves = new QVBoxLayout;
    moves->addStretch();
    // All four buttons get one width, taken from the two-character caption with 8 pixels to spare.
    const int moveWidth = IncAllBtn->sizeHint().width() + 8;
    for (QToolButton *button : {IncludeBtn, IncAllBtn, ExcludeBtn, ExAllBtn}) {
        button->setFixedWidth(moveWidth);
        moves->addWidget(button);
    }
    moves->addStretch();
    auto *lists = new QGridLayout;
    lists->addWidget(SrcLabel, 0, 0);
    lists->addWidget(SrcList, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(DstLabel, 0, 2);
    lists->addWidget(DstList, 1, 2);

    auto *options = new QHBoxLayout;
    options->addWidget(Label1);
    options->addWidget(SBSloupec);
    options->addWidget(SBRadek);
    options->addSpacing(16);
    auto *checks = new QVBoxLayout;
    for (QCheckBox *box : {CBSledovatPodle, CBPopisyPolozek, CBPopisyTextem})
        checks->addWidget(box);
    options->addLayout(checks);
    options->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addStretch();
    for (QPushButton *button : {OKBtn, RucneBtn, HelpBtn})
        buttons->addWidget(button);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(options);
    layout->addLayout(buttons);

    // The widgets were created in another order than they are laid out, so the Tab order is set by
    // hand: source list, move buttons, target list, options, then the dialog buttons.
    QWidget *order[] = {SrcList,        IncludeBtn, IncAllBtn, ExcludeBtn,      ExAllBtn,
                        DstList,        SBSloupec,  SBRadek,   CBSledovatPodle, CBPopisyPolozek,
                        CBPopisyTextem, BitBtn1,    OKBtn,     RucneBtn,        HelpBtn};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(IncludeBtn, &QToolButton::clicked, this, [this] { IncludeBtnClick(); });
    connect(IncAllBtn, &QToolButton::clicked, this, [this] { IncAllBtnClick(); });
    connect(ExcludeBtn, &QToolButton::clicked, this, [this] { ExcludeBtnClick(); });
    connect(ExAllBtn, &QToolButton::clicked, this, [this] { ExcAllBtnClick(); });
    connect(SrcList, &QListWidget::itemDoubleClicked, this, [this] { IncludeBtnClick(); });
    connect(DstList, &QListWidget::itemDoubleClicked, this, [this] { ExcludeBtnClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(kNavrhnout); });
    connect(RucneBtn, &QPushButton::clicked, this, [this] { done(kRucne); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { done(kStorno); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Mouse events of a list arrive at its viewport, not at the list itself, so the filter has to
    // sit there.
    DstList->viewport()->installEventFilter(this);
    // Both lists are still empty, so the four move buttons start disabled.
    SetButtons();
}

// Each item carries its index in names under UserRole. The index travels with the item through
// moves and drags, so two fields with equal names stay distinct. Items are appended to what
// SrcList already holds.
void TDlgNovaSestava::SetFields(const QStringList &names)
{
    for (int i = 0; i < names.size(); ++i) {
        auto *item = new QListWidgetItem(names[i], SrcList);
        item->setData(Qt::UserRole, i);
    }
    SetButtons();
}

// Walks DstList from the top, so the fields come out in the order the user gave them, each with
// the index SetFields stored.
TNewTemplateChoices TDlgNovaSestava::Choices() const
{
    TNewTemplateChoices choices;
    for (int i = 0; i < DstList->count(); ++i) {
        const QListWidgetItem &item = *DstList->item(i);
        choices.Fields.push_back({item.text(), item.data(Qt::UserRole).toInt()});
    }
    choices.Sloupec = SBSloupec->isChecked();
    choices.SledovatPodle = CBSledovatPodle->isChecked();
    choices.PopisyPolozek = CBPopisyPolozek->isChecked();
    choices.PopisyTextem = CBPopisyTextem->isChecked();
    return choices;
}

// Makes no check of its own for an empty choice or too narrow a paper; those are tested by
// FormCloseQuery when the dialog closes with kNavrhnout.
void TDlgNovaSestava::GenerateTemplate(TPredloha &text, TSestavaTyp &report, int printWidth,
                                       int printHeight) const
{
    GenerateNewTemplate(text, report, DesignerSettings(), Choices(), printWidth, printHeight);
}

// The index is taken before the move, because the selected rows are gone afterwards. With A, B, C,
// D and B and C selected it is 1; A and D remain, and row 1 is now D, the item that followed the
// block. A double click on a source item comes here too.
void TDlgNovaSestava::IncludeBtnClick()
{
    const int index = GetFirstSelection(*SrcList);
    MoveSelected(*SrcList, *DstList);
    SetItem(*SrcList, index);
}

void TDlgNovaSestava::ExcludeBtnClick()
{
    const int index = GetFirstSelection(*DstList);
    MoveSelected(*DstList, *SrcList);
    SetItem(*DstList, index);
}

// Taking row 0 until the list is empty keeps the items' order. takeItem gives up ownership and
// addItem passes it to the other list, so no item is copied or freed.
void TDlgNovaSestava::IncAllBtnClick()
{
    while (SrcList->count() > 0)
        DstList->addItem(SrcList->takeItem(0));
    SetItem(*SrcList, 0);
}

void TDlgNovaSestava::ExcAllBtnClick()
{
    while (DstList->count() > 0)
        SrcList->addItem(DstList->takeItem(0));
    SetItem(*DstList, 0);
}

// Runs from the last row up, so taking a row out does not shift the rows still to be visited.
// Several items moved at once are therefore appended in reverse: with B and C selected, the target
// receives C and then B.
void TDlgNovaSestava::MoveSelected(QListWidget &from, QListWidget &to)
{
    for (int i = from.count() - 1; i >= 0; --i) {
        if (from.item(i)->isSelected()) {
            QListWidgetItem *item = from.takeItem(i);
            item->setSelected(false);
            to.addItem(item);
        }
    }
}

// Returns the topmost selected row, or -1 when nothing is selected, which SetItem turns into row
// 0.
int TDlgNovaSestava::GetFirstSelection(const QListWidget &list)
{
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->isSelected())
            return i;
    return -1;
}

// Puts the selection near the row that was just emptied. After the last of three rows is moved,
// index 2 is clamped to 1. When the list has become empty, last is -1, the index follows it and no
// row is selected.
void TDlgNovaSestava::SetItem(QListWidget &list, int index)
{
    list.setFocus();
    list.clearSelection();
    const int last = list.count() - 1;
    if (index < 0)
        index = 0;
    else if (index > last)
        index = last;
    if (index >= 0)
        list.setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    // Called on every path, so the buttons match the lists after each move.
    SetButtons();
}

// Depends on whether a list has items, not on whether one is selected.
void TDlgNovaSestava::SetButtons()
{
    const bool available = SrcList->count() > 0;
    const bool chosen = DstList->count() > 0;
    IncludeBtn->setEnabled(available);
    IncAllBtn->setEnabled(available);
    ExcludeBtn->setEnabled(chosen);
    ExAllBtn->setEnabled(chosen);
}

// A drag begins only on a selected item under the left button. Making that item current records it
// as the drag's source, which the two methods below read through currentRow; NoUpdate leaves the
// selection as it is.
void TDlgNovaSestava::DstListMouseDown(Qt::MouseButton button, QPoint at)
{
    const QListWidgetItem *item = DstList->itemAt(at);
    m_dragging = button == Qt::LeftButton && item && item->isSelected();
    if (m_dragging)
        DstList->setCurrentItem(DstList->itemAt(at), QItemSelectionModel::NoUpdate);
}

// A drop is allowed only on another item of the same list; the empty space below the last item and
// the dragged item itself are refused.
bool TDlgNovaSestava::DstListDragOver(const QObject *source, QPoint at) const
{
    if (source != DstList)
        return false;
    const QListWidgetItem *target = DstList->itemAt(at);
    return target && DstList->row(target) != DstList->currentRow();
}

// The item ends up at the row it was dropped on, in both directions. With A, B, C, D, dragging A
// onto C takes row 0 and inserts at 2, giving B, C, A, D; dragging D onto B gives A, D, B, C. Both
// rows are read before takeItem, which shifts the rows and the current item.
void TDlgNovaSestava::DstListDragDrop(QPoint at)
{
    const int from = DstList->currentRow();
    const int to = DstList->row(DstList->itemAt(at));
    if (from < 0 || to < 0 || from == to)
        return;
    QListWidgetItem *item = DstList->takeItem(from);
    DstList->insertItem(to, item);
    DstList->setCurrentRow(to, QItemSelectionModel::ClearAndSelect);
}

// Runs the drag as a small state machine: a press sets m_pressed, the first move may turn it into
// m_dragging, and the release drops and clears both. Returning false lets the list handle the
// event too; true keeps it away from the list, so a drag does not also change the selection.
bool TDlgNovaSestava::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != DstList->viewport())
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // The list selects on the press; the drag starts with the first move after it.
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Presses with Ctrl or Shift are left out, because they extend the selection in the list.
        m_pressed = mouse->button() == Qt::LeftButton && mouse->modifiers() == Qt::NoModifier;
        m_pressAt = mouse->position().toPoint();
        return false;
    }
    case QEvent::MouseMove: {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (m_pressed && !m_dragging) {
            // Cleared before the attempt, so one press is tried only once: if it was not on a
            // selected item, later moves go to the list as usual.
            m_pressed = false;
            DstListMouseDown(Qt::LeftButton, m_pressAt);
        }
        if (!m_dragging)
            return false;
        DstList->viewport()->setCursor(DstListDragOver(DstList, at) ? Qt::DragMoveCursor
                                                                    : Qt::ForbiddenCursor);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        m_pressed = false;
        if (!m_dragging)
            return false;
        m_dragging = false;
        DstList->viewport()->unsetCursor();
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        // The target is tested again at the release point, so letting go outside an item drops
        // nothing.
        if (DstListDragOver(DstList, at))
            DstListDragDrop(at);
        return true;
    }
    default:
        return false;
    }
}

// Returns true when the template can be designed. The first reason found is shown and keeps the
// dialog open: no chosen field, or no room for the chosen style in the print width.
bool TDlgNovaSestava::FormCloseQuery()
{
    QString reason;
    if (DstList->count() == 0)
        reason = QStringLiteral("Nebyly vybrány žádné položky. Návrh nemůže být proveden!");
    else if (!NewTemplateHasRoom(DesignerSettings(), SBSloupec->isChecked(), GetPrintWidth()))
        reason = QStringLiteral("Papír nemá pro návrh dost místa. Zvolte jiný formát nebo menší okraje.");
    if (reason.isEmpty())
        return true;
    plat::Prompter::current().message(kInformationCaption, reason, plat::PromptIcon::Information,
                                      {QStringLiteral("OK")});
    return false;
}

void TDlgNovaSestava::BitBtn1Click()
{
    if (m_paperFormat)
        m_paperFormat();
}

// The buttons, reject and the Escape key all end here. Returning without the base call leaves the
// dialog open, so the user can correct the choice; kRucne and kStorno close it unchecked.
void TDlgNovaSestava::done(int result)
{
    if (result == kNavrhnout && !FormCloseQuery())
        return;
    QDialog::done(result);
}

// Closing the window by its title bar reaches this method through QDialog and so counts as
// kStorno.
void TDlgNovaSestava::reject()
{
    done(kStorno);
}

// Escape alone gives kRucne, not kStorno. It has to be caught before the base class, which would
// call reject for it.
void TDlgNovaSestava::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        done(kRucne);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Centres the whole frame, title bar included, in the part of the screen that task bars leave
// free. It is done at showing, when the layout has settled the size, and repeats each time the
// dialog is shown.
void TDlgNovaSestava::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QScreen *shownOn = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(shownOn->availableGeometry().center());
        move(frame.topLeft());
    }
}
