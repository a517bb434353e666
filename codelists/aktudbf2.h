#pragma once
// TForm2: the updater's progress window, on top of everything, naming the code
// list being refreshed in batch mode.

#include <QDialog>

class QLabel;

namespace kertu
{

class TForm2 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);

    QLabel *Label1() const { return m_label1; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_label1;
};

} // namespace kertu
