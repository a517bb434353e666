#pragma once
// TForm1: the code-list updater's window. At start it reads its settings and
// connects; shown with a work list it refreshes the listed code lists and
// closes itself (batch), with none it waits for the user's choice and
// "aktualizuj" (interactive). A refresh copies one server table into a new
// local dBase table; in export mode it refills a table of the DOS-era program.

#include "codelists/CommandSwitches.h"
#include "dbf/components/DsDatabase.h"
#include "dbf/components/DsDbfTable.h"
#include "dbf/components/DsMemTable.h"
#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlQuery.h"
#include "platform/ui/Prompter.h"

#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace kertu
{

class TForm2;

struct KertuOptions {
    // The refresh's pauses in percent of their length; tests and benchmarks shorten them.
    int waitPercent = 100;
};

class TForm1 : public QWidget
{
    Q_OBJECT

public:
    // `arguments` without the program's own name.
    explicit TForm1(const QStringList &arguments, const KertuOptions &options = {},
                    QWidget *parent = nullptr);
    ~TForm1() override;

    QGroupBox *RadioGroup1() const { return m_radioGroup1; }
    QRadioButton *RadioGroup1Item(int item) const;
    // The chosen item of " Soubor ", -1 for none.
    int RadioGroup1ItemIndex() const;
    void SetRadioGroup1ItemIndex(int item);
    QGroupBox *RadioGroup2() const { return m_radioGroup2; }
    QRadioButton *RadioGroup2Item(int item) const;
    QCheckBox *suiCheckBox1() const { return m_suiCheckBox1; }
    QPushButton *BitBtn1() const { return m_bitBtn1; }
    TForm2 &Form2() const { return *m_form2; }

    plat::SqlConnection &ZConnection1() { return m_zConnection1; }
    TDsDatabase &DsDatabase1() { return m_dsDatabase1; }

    // Export mode's set-up, then the batch when there is a work list.
    void FormShow();
    // The refresh of the code list chosen in " Soubor ".
    void suitempBitBtn1Click();
    // The export of the chosen code list into the DOS-era program's table.
    void DoPolnar();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildWindow();
    void FormCreate(const QStringList &arguments);
    void FormClose();
    bool exportMode() const;
    void setUpExportMode();
    void refresh(int item);
    QStringList refreshStatement(int item, QString &table);
    // The copy block: a new table from the query's rows in place of the old.
    void copyQueryToTable(const QString &table);
    void wait(int milliseconds) const;
    void message(const QString &text);
    void completed(const QString &table);

    KertuOptions m_options;
    CommandSwitches m_switches;
    QString m_workList;
    QString m_exportSetting;

    QGroupBox *m_radioGroup1;
    QButtonGroup *m_radioGroup1Items;
    QGroupBox *m_radioGroup2;
    QButtonGroup *m_radioGroup2Items;
    QCheckBox *m_suiCheckBox1;
    QPushButton *m_bitBtn1;
    TForm2 *m_form2;

    plat::SqlConnection m_zConnection1;
    plat::SqlQuery m_zQuery1;
    TDsDatabase m_dsDatabase1;
    TDsMemTable m_dsMemTable1;
    TDsDbfTable m_dsDbfTable1;
    // Once a refresh failed, the message box keeps the stop sign for the run.
    plat::PromptIcon m_messageIcon = plat::PromptIcon::None;
    bool m_shown = false;
};

} // namespace kertu
