#pragma once
// The modal message dialog of the system: a caption, an icon, the text and one
// button per caption, the first of them the default unless told otherwise. The
// default button opens with the focus, so Enter answers it; every button carries a
// mnemonic, so Alt and its letter answer it.

#include "platform/ui/Prompter.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;

namespace plat
{

class MessageDialog : public QDialog
{
    Q_OBJECT

public:
    MessageDialog(const QString &caption, const QString &text, PromptIcon icon, const QStringList &buttons,
                  QWidget *parent = nullptr, int defaultButton = 0);

    const QList<QPushButton *> &buttons() const { return m_buttons; }
    QLabel *iconLabel() const { return m_icon; }
    // The index of the button that closed the dialog.
    int pressedButton() const { return result(); }

    // Escape and the window's close button choose the last button, the one that backs out.
    void reject() override;

private:
    QLabel *m_icon;
    QList<QPushButton *> m_buttons;
};

} // namespace plat
