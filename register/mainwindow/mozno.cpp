/*
 * Builds the settings dialog in code, ties its controls to stored texts and keeps its height in
 * step with the open panel. The constructor must create the layout and the storage before it adds
 * panels and edits, because both helpers use them at once. Showing the dialog restores the values
 * and collapses the panels; done saves the values again. A panel's popped signal leads to
 * openPanel or suiPanelPop, which take the heights from m_openHeights.
 */
#include "register/mainwindow/mozno.h"

#include "platform/ui/ExceptionDialog.h"
#include "platform/ui/FormStorage.h"
#include "register/mainwindow/CaptionPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace dunra
{
namespace
{

// A collapsed panel shows its caption bar only.
constexpr int kCollapsedPanelHeight = kSettingsCollapsedHeight - kSettingsFrameHeight;

// Column 0 keeps the width of its labels, while columns 1 and 2 share the spare width equally, so
// paired fields come out alike.
QGridLayout *panelGrid(CaptionPanel *panel)
{
    auto *grid = new QGridLayout(panel->content());
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return grid;
}

// A single field spans both field columns; a pair takes one column each. QGridLayout reports one
// row even when empty, so the first row added is row 1 and row 0 stays empty without taking space.
void addRow(QGridLayout *grid, const QString &label, QWidget *first, QWidget *second = nullptr)
{
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(label), row, 0);
    if (second) {
        grid->addWidget(first, row, 1);
        grid->addWidget(second, row, 2);
    } else {
        grid->addWidget(first, row, 1, 1, 2);
    }
}

// Writes "True" or "False"; a stored text is read by `checked`.
void keepCheckBox(plat::FormStorage &storage, QCheckBox *box, bool (*checked)(const QString &))
{
    // The object name is read here, so it must be set before this call. The lambdas hold the bare
    // pointer, so the box has to exist whenever the storage saves or restores.
    storage.keep(
        box->objectName(), QStringLiteral("Checked"),
        [box] { return box->isChecked() ? QStringLiteral("True") : QStringLiteral("False"); },
        [box, checked](const QString &text) { box->setChecked(checked(text)); });
}

} // namespace

// Labels, edits and buttons are created without a parent; the layouts hand them to the dialog or
// to a panel's content, which then owns them.
TFmozno::TFmozno(const QString &cisloPC, const QString &settingsFile, QWidget *owner)
    : QDialog(owner), m_cisloPC(new QLabel(cisloPC)), m_ok(new QPushButton(QStringLiteral("OK"))),
      m_storage(std::make_unique<plat::FormStorage>(settingsFile, QStringLiteral("TFmozno")))
{
    setObjectName(QStringLiteral("Fmozno"));
    setWindowTitle(QStringLiteral("Polnar05 - Evidence přihlášek - servis"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Only the width is fixed here; the height is set on show and at each change of a panel.
    setFixedWidth(460);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(0);

    QGridLayout *pc = panelGrid(addPanel(0, QStringLiteral("Číslo PC, vystavuje"), 200));
    m_cisloPC->setObjectName(QStringLiteral("LabelCisloPC"));
    // Plain text keeps Qt from reading markup into the computer number, which comes from the
    // caller.
    m_cisloPC->setTextFormat(Qt::PlainText);
    addRow(pc, QStringLiteral("číslo počítače"), m_cisloPC);
    addRow(pc, QStringLiteral("vystavuje"), addEdit("suiEdit1"));
    auto *centrum = new QCheckBox(QStringLiteral("režim CENTRUM"));
    centrum->setObjectName(QStringLiteral("suiCheckBoxCentrum"));
    pc->addWidget(centrum, pc->rowCount(), 1, 1, 2);
    auto *testVerze = new QCheckBox(QStringLiteral("test verze při spuštění"));
    testVerze->setObjectName(QStringLiteral("suiCheckBoxTestVerze"));
    // Starting state only; FormShow restores the stored settings each time the dialog is shown.
    testVerze->setChecked(true);
    pc->addWidget(testVerze, pc->rowCount(), 1, 1, 2);
    m_editor = addEdit("FilenameEdit1");
    auto *browse = new QToolButton;
    browse->setObjectName(QStringLiteral("FilenameEdit1Button"));
    browse->setText(QStringLiteral("..."));
    // addRow takes one widget per column, so the edit and its browse button are wrapped in one.
    // The stretch of 1 gives the edit all the width the button leaves.
    auto *editorRow = new QWidget;
    auto *editorLayout = new QHBoxLayout(editorRow);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    editorLayout->setSpacing(2);
    editorLayout->addWidget(m_editor, 1);
    editorLayout->addWidget(browse);
    addRow(pc, QStringLiteral("editor (Word)"), editorRow);

    QGridLayout *firm = panelGrid(addPanel(1, QStringLiteral("Identifikace firmy"), 330));
    // The numbers are the most characters a field accepts; QLineEdit also cuts a longer text that
    // is set by code.
    addRow(firm, QStringLiteral("Číslo žadatele"), addEdit("Editpodnik", 4));
    addRow(firm, QStringLiteral("IČO"), addEdit("EditICO", 10));
    addRow(firm, QStringLiteral("Název podniku"), addEdit("Editnazev", 30));
    addRow(firm, QStringLiteral("Sídlo"), addEdit("Editsidlo", 30));
    addRow(firm, QStringLiteral("Ulice a číslo"), addEdit("Editulice", 30));
    addRow(firm, QStringLiteral("PSČ, pošta"), addEdit("EditPSC", 6), addEdit("Editposta", 24));
    addRow(firm, QStringLiteral("Telefon, fax"), addEdit("EditTelefon", 24), addEdit("EditFax", 24));
    addRow(firm, QStringLiteral("Email"), addEdit("EditEmail", 30));
    addRow(firm, QStringLiteral("Místo vystavení"), addEdit("Editkdevysta", 25));

    QGridLayout *more = panelGrid(addPanel(2, QStringLiteral("Další nastavení"), 200));
    QLineEdit *plocha = addEdit("suiNumberEditPlocha");
    // The coefficients are edited as text with a decimal comma; this is the starting text before
    // the first restore.
    plocha->setText(QStringLiteral("0,00"));
    addRow(more, QStringLiteral("koef. plochy"), plocha);
    QLineEdit *mnozstvi = addEdit("suiNumberEditMnozstvi");
    mnozstvi->setText(QStringLiteral("0,00"));
    addRow(more, QStringLiteral("koef. množství"), mnozstvi);
    auto *planBox = new QGroupBox(QStringLiteral(" Výpočet plánu "));
    auto *planLayout = new QVBoxLayout(planBox);
    auto *plan = new QButtonGroup(this);
    plan->setObjectName(QStringLiteral("suiRadioGroupVypocPlanu"));
    const QStringList planCaptions{QStringLiteral("přihlášená plocha"), QStringLiteral("čerpané množství")};
    for (int item = 0; item < planCaptions.size(); ++item) {
        auto *button = new QRadioButton(planCaptions.at(item));
        // The button's id is its position in planCaptions: 0 for "přihlášená plocha", 1 for
        // "čerpané množství". Reordering the captions would change which choice an id stands for.
        plan->addButton(button, item);
        planLayout->addWidget(button);
    }
    plan->button(0)->setChecked(true);
    more->addWidget(planBox, more->rowCount(), 0, 1, 3);

    // The stretch takes up spare height, so the panels stay together at the top and the OK button
    // at the bottom.
    layout->addStretch(1);
    m_ok->setObjectName(QStringLiteral("suiButton1"));
    m_ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 8, 0, 0);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    // The boxes show what the main window makes of the stored texts, so that
    // closing the dialog unchanged keeps the program's behaviour.
    keepCheckBox(*m_storage, centrum, [](const QString &text) { return text != u"False"; });
    // The two boxes treat a text that is neither "True" nor "False" differently: an empty text,
    // for instance, checks centrum but clears testVerze.
    keepCheckBox(*m_storage, testVerze, [](const QString &text) { return text == u"True"; });
    m_storage->keep(plan);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(browse, &QToolButton::clicked, this, &TFmozno::browseEditor);
}

// Defined here because the header only declares FormStorage, and unique_ptr needs the complete
// type to delete it. The storage goes before the controls it points at, as members are destroyed
// before the base class deletes the child widgets.
TFmozno::~TFmozno() = default;

// Index counts from 0 while the object names count from 1, so index 0 becomes "suiPanel1". The
// index is captured by the signal handler and also selects the panel's entry in m_panels and
// m_openHeights, so it must be 0 to 2.
CaptionPanel *TFmozno::addPanel(int index, const QString &caption, int openHeight)
{
    auto *panel = new CaptionPanel(caption);
    panel->setObjectName(QStringLiteral("suiPanel%1").arg(index + 1));
    panel->setPopHeights(openHeight, kCollapsedPanelHeight);
    m_panels[index] = panel;
    m_openHeights[index] = openHeight;
    connect(panel, &CaptionPanel::popped, this, [this, index](bool poppedOut) {
        if (poppedOut)
            openPanel(index);
        else
            suiPanelPop(index);
    });
    layout()->addWidget(panel);
    return panel;
}

// The name is set before the edit is registered, as the stored key is built from it. A maxLength
// of 0 leaves Qt's own limit in place. The caller has to put the edit into a layout, which gives
// it an owner.
QLineEdit *TFmozno::addEdit(const char *name, int maxLength)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    m_storage->keep(edit);
    return edit;
}

void TFmozno::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Reloading then would overwrite what the user has typed but not yet saved.
    if (!event->spontaneous())
        plat::runGuarded([this] { FormShow(); });
}

void TFmozno::FormShow()
{
    m_storage->restore();
    for (CaptionPanel *panel : m_panels) {
        // The flag and the content's visibility are set separately, here as in openPanel, so that
        // both agree whatever state the last showing left.
        panel->setPoppedOut(false);
        panel->content()->hide();
    }
    setFixedHeight(kSettingsCollapsedHeight);
    centreOnOwner();
}

// Without an owner the dialog stays where it is. Example: an owner of 1000 x 800 at (0, 0) has its
// centre at (499, 399), a dialog of 460 x 325 at (229, 162), so the dialog moves to (270, 237).
void TFmozno::centreOnOwner()
{
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
}

// All three panels get their state before suiPanelPop runs, because that method reads isPoppedOut
// to choose the height.
void TFmozno::openPanel(int index)
{
    for (int other = 0; other < 3; ++other) {
        m_panels[other]->setPoppedOut(other == index);
        m_panels[other]->content()->setVisible(other == index);
    }
    suiPanelPop(index);
}

// Reached directly when the user collapses a panel; the others are already closed then, so the
// dialog shrinks to its collapsed height. Example: the panel of 330 gives 330 + 125 = 455 when
// open, and 20 + 125 = 145 when closed.
void TFmozno::suiPanelPop(int index)
{
    const bool open = m_panels[index]->isPoppedOut();
    m_panels[index]->content()->setVisible(open);
    setFixedHeight((open ? m_openHeights[index] : kCollapsedPanelHeight) + kSettingsFrameHeight);
    // Growing downwards from where it opened, the dialog would pass the bottom of a small screen.
    centreOnOwner();
}

// The file dialog starts from the current text. Cancelling returns an empty string, which leaves
// the edit unchanged.
void TFmozno::browseEditor()
{
    const QString chosen =
        QFileDialog::getOpenFileName(this, QStringLiteral("editor (Word)"), m_editor->text());
    if (!chosen.isEmpty())
        m_editor->setText(chosen);
}

// QDialog routes accept, reject, Esc and the window's close button through done, so each of them
// saves; there is no way to discard changes. Saving comes first, while the dialog is still open.
void TFmozno::done(int result)
{
    plat::runGuarded([this] { FormClose(); });
    QDialog::done(result);
}

void TFmozno::FormClose()
{
    m_storage->save();
}

} // namespace dunra
