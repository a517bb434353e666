#pragma once
// The controls of the main window TForm1, built in code as a form resource
// would describe them: the main menu, the control panel "Ovládání programu",
// the list panel "Seznam přihlášek" with its grid and popup menu, the entry
// tab under the splitter and the entry's side channels at the window's edges. Each control carries its
// component name.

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
class EntryTab;
class ListGrid;
class LookupChannel;
class YearComboBox;

// The data sources of the entry: dsZq2 on the work table, DataSource4 and
// DataSource33 on the memory copies of the partners and the seed kinds.
struct EntrySources {
    plat::DataSource *dsZq2;
    plat::DataSource *DataSource4;
    plat::DataSource *DataSource33;
};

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
    EntryTab *entryTab;
    // The side channels "Adresář partnerů" (right) and "Druh, odrůda, stupeň" (left).
    LookupChannel *partnerChannel;
    LookupChannel *speciesChannel;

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
    void setupUi(QMainWindow *window, plat::DataSource *listSource, const EntrySources &entrySources);
};

} // namespace dunra
