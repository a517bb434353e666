/*
 * Builds widgets ready for use and leaves it to the caller to place them in a layout, which then
 * takes ownership of them.
 */
#include "report/designer/dialogs/DialogParts.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

QGroupBox *newRadioGroup(const char *name, const QString &title, const QStringList &items,
                         QButtonGroup *&buttons, int columns)
{
    auto *box = named(new QGroupBox(title), name);
    auto *layout = new QGridLayout(box);
    // The box owns the group, so the pointer handed back through `buttons` is valid as long as the
    // box lives.
    buttons = new QButtonGroup(box);
    // Rounds up, so that a short last column still fits: 8 items in 2 columns give (8 + 1) / 2 = 4
    // rows. `columns` must be at least 1.
    const int rows = (int(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto *radio = new QRadioButton(items[i]);
        buttons->addButton(radio, i);
        // Fills one column before the next: with 4 rows, item 5 goes to row 1, column 1.
        layout->addWidget(radio, i % rows, i / rows);
    }
    return box;
}

void setRadioIndex(QButtonGroup *buttons, int index)
{
    if (QAbstractButton *button = buttons->button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; let go of it for a moment.
    buttons->setExclusive(false);
    for (QAbstractButton *button : buttons->buttons())
        button->setChecked(false);
    buttons->setExclusive(true);
}

QLineEdit *newReadOnlyEdit(const char *name)
{
    auto *edit = named(new QLineEdit, name);
    edit->setReadOnly(true);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, QColor(192, 192, 192));
    edit->setPalette(palette);
    return edit;
}

DialogButtons newDialogButtons(QDialog *dialog, const QString &okCaption)
{
    DialogButtons buttons{};
    buttons.ok = named(new QPushButton(okCaption), "OKBtn");
    buttons.cancel = named(new QPushButton(QStringLiteral("Storno")), "CancelBtn");
    buttons.help = named(new QPushButton(QStringLiteral("Nápověda")), "HelpBtn");
    buttons.help->hide();
    buttons.ok->setDefault(true);
    // accept is virtual, so a dialog's own override runs on this click and can refuse to close.
    QObject::connect(buttons.ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    buttons.row = new QHBoxLayout;
    buttons.row->addStretch();
    buttons.row->addWidget(buttons.ok);
    buttons.row->addWidget(buttons.cancel);
    buttons.row->addWidget(buttons.help);
    return buttons;
}
