#pragma once
// The start-up notice that the report component shows while the designer window
// is being built: a small frameless window centred on the screen.

#include <QObject>
#include <QWidget>
#include <memory>

class TFormLogo : public QWidget
{
public:
    TFormLogo();
    // Whether the notice has painted itself since it was shown.
    bool Painted() const { return m_painted; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_painted = false;
};

// Shows the notice, painted before it returns; a notice already shown is kept.
void ShowFormLogo();
// Hides and frees the notice; nothing when none is shown.
void HideFormLogo();
// The notice shown now; null when none.
TFormLogo *FormLogo();
// Shows the notice until the returned object is destroyed.
std::unique_ptr<QObject> ShowFormLogoUntilDestroyed();
