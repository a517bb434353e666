/*
 * Lets the user edit a list of lines as one text. FormShow joins the list's entries with line
 * breaks and FormClose splits the text at them again, so each line of the editor is one entry.
 */
#include "register/mainwindow/strediska.h"

#include "platform/ui/ExceptionDialog.h"
#include "register/shared/StringListFile.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace dunra
{

TFstrediska::TFstrediska(const QString &fileName, QWidget *owner)
    : QDialog(owner), m_fileName(fileName), m_memo(new QPlainTextEdit),
      m_ok(new QPushButton(QStringLiteral("OK")))
{
    setObjectName(QStringLiteral("Fstrediska"));
    setWindowTitle(QStringLiteral("Střediska"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(360, 320);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    // Without wrapping, one visible row is exactly one entry.
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_ok->setObjectName(QStringLiteral("suiButton1"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_memo, 1);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TFstrediska::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show made by the program loads the file; a window restored by the system keeps the
    // unsaved edits.
    if (!event->spontaneous())
        plat::runGuarded([this] { FormShow(); });
}

void TFstrediska::FormShow()
{
    m_memo->setPlainText(loadStringList(m_fileName).join(u'\n'));
}

// Every way of closing passes through here, so Esc also writes the file.
void TFstrediska::done(int result)
{
    plat::runGuarded([this] { FormClose(); });
    QDialog::done(result);
}

void TFstrediska::FormClose()
{
    const QString text = m_memo->toPlainText();
    // Splitting an empty text would give one empty entry, hence the empty list. A trailing line
    // break does add one: "a\nb\n" becomes "a", "b" and "".
    saveStringList(m_fileName, text.isEmpty() ? QStringList() : text.split(u'\n'));
}

} // namespace dunra
