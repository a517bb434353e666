#pragma once
// The controls of the main window TForm1, built in code as a form resource
// would describe them: the main menu, the control panel "Ovládání programu",
// the list panel "Seznam přihlášek" with its grid and popup menu, and the entry
// tab under the splitter. Each control carries its component name.

#include <QList>

class QAction;
class QCheckBox;
class QLabel;
class QMainWindow;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;

namespace plat
{
class DataSource;
}

namespace dunra
{

class CaptionPanel;
class ListGrid;
class YearComboBox;

struct TForm1Ui {
    // Hlavní nabídka
    QAction *Novdoklad1;
    QAction *Opravit1;
    QAction *Tiskdokladu1;
    QAction *erpnUL1;
    QAction *Konec1;
    // Uživatel
    QAction *Stedisko1;
    // Servis
    QAction *Stediska1;
    QAction *Nastavenprogramu1;
    QAction *Smazatnastavenseznamu1;
    QAction *Aktualizaceprogramu1;
    // Pomoc
    QAction *Mstnnpovda1;
    QAction *Popisprogramu1;
    QAction *Oprogramu1;
    // Konec
    QAction *Opravdu1;

    CaptionPanel *suiPanelOvladani;
    QPushButton *suiButton2;               // "aktualizovat"
    QList<QPushButton *> undefinedButtons; // "není def."
    QPushButton *suiButton1;               // "konec"
    QCheckBox *suiCheckBoxZrusene;
    QLabel *LabelRok;
    YearComboBox *suiComboBoxRok;

    QSplitter *OvcSplitter1;
    CaptionPanel *suiPanelSeznam;
    ListGrid *suiDBGrid1;
    QTabWidget *suiPageControl1;

    QMenu *PopupMenu1;
    QAction *Setdtpodlesloupce1;
    QAction *Hledatpihlkuvseznamu1;
    QAction *Zkladnopis1;
    QAction *ExportvybranchdajdoXLS1;
    QAction *FILTRpidat1;
    QAction *FILTRpidatOd1;
    QAction *FILTRpidatDo1;
    QAction *FILTRzobrazitfiltr1;
    QAction *FILTRsmazatcelfiltr1;
    QAction *FILTRsmazatposledn1;

    // The grid shows the list query through `listSource`.
    void setupUi(QMainWindow *window, plat::DataSource *listSource);
};

} // namespace dunra
