#pragma once
// TFmozno: the settings dialog "Polnar05 - Evidence přihlášek - servis". Three
// panels, of which one at a time is open: the workstation ("Číslo PC,
// vystavuje"), the company's identification ("Identifikace firmy") and the
// entry's defaults ("Další nastavení"). Every value lives in ./dunra.ini,
// section TFmozno (key: control name + "_" + property), read when the dialog
// opens and written when it closes, however it closes; the file's other keys
// stay. The main window takes CENTRUM mode and the version check at its next
// start, the entry the coefficients and the plan's basis when it next uses
// them.

#include <QDialog>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace plat
{
class FormStorage;
}

namespace dunra
{

class CaptionPanel;

inline constexpr int kSettingsCollapsedHeight = 145;
// Added to the height of the one open panel.
inline constexpr int kSettingsFrameHeight = 125;

class TFmozno : public QDialog
{
    Q_OBJECT

public:
    // cisloPC is shown, not stored; settingsFile is the register's own file.
    TFmozno(const QString &cisloPC, const QString &settingsFile, QWidget *owner);
    ~TFmozno() override;

    CaptionPanel *suiPanel1() const { return m_panels[0]; }
    CaptionPanel *suiPanel2() const { return m_panels[1]; }
    CaptionPanel *suiPanel3() const { return m_panels[2]; }
    QPushButton *suiButton1() const { return m_ok; }
    QLabel *LabelCisloPC() const { return m_cisloPC; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    CaptionPanel *addPanel(int index, const QString &caption, int openHeight);
    QLineEdit *addEdit(const char *name, int maxLength = 0);
    void FormShow();
    void FormClose();
    // Centred on the main window, also after its height changed.
    void centreOnOwner();
    // Opens the panel (0-2) and collapses the others.
    void openPanel(int index);
    // Fits the dialog to the panel the user opened or closed.
    void suiPanelPop(int index);
    void browseEditor();

    CaptionPanel *m_panels[3];
    int m_openHeights[3];
    QLabel *m_cisloPC;
    QLineEdit *m_editor;
    QPushButton *m_ok;
    std::unique_ptr<plat::FormStorage> m_storage;
};

} // namespace dunra
