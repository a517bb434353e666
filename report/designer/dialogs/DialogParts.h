#pragma once
// Small pieces the designer's property dialogs share: widgets named for lookup,
// radio groups addressed by item index and the row of closing buttons.

#include <QString>
#include <QStringList>

class QButtonGroup;
class QDialog;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

template <typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A titled group of radio buttons whose ids are the item indexes; none checked.
QGroupBox *newRadioGroup(const char *name, const QString &title, const QStringList &items,
                         QButtonGroup *&buttons, int columns = 1);
// Checks the button of `index`; -1 or an index past the items checks none.
void setRadioIndex(QButtonGroup *buttons, int index);

// A read-only edit on the silver of a display field.
QLineEdit *newReadOnlyEdit(const char *name);

// The dialog's OK, cancel and (hidden: there is no help file) help buttons, right-aligned.
struct DialogButtons {
    QPushButton *ok, *cancel, *help;
    QHBoxLayout *row;
};
DialogButtons newDialogButtons(QDialog *dialog, const QString &okCaption);
