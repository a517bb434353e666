#pragma once
// TFstrediska: the centres list "Střediska", a text the user edits freely. It
// is the file stredi.sez of the program folder (Windows-1250, lines ended by
// CR LF), read when the dialog opens and written back when it closes; a
// missing file is an empty list, created on close.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace dunra
{

inline constexpr char kCentresFile[] = "stredi.sez";

class TFstrediska : public QDialog
{
    Q_OBJECT

public:
    TFstrediska(const QString &fileName, QWidget *owner);

    QPlainTextEdit *Memo1() const { return m_memo; }
    QPushButton *suiButton1() const { return m_ok; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void FormClose();

    QString m_fileName;
    QPlainTextEdit *m_memo;
    QPushButton *m_ok;
};

} // namespace dunra
