#include "codelists/aktudbf.h"

#include "codelists/CodeListItems.h"
#include "codelists/CodeListReplacement.h"
#include "codelists/CodeListStatements.h"
#include "codelists/KertuSettings.h"
#include "codelists/PaintingWait.h"
#include "codelists/PolnarExport.h"
#include "codelists/aktudbf2.h"
#include "dbf/components/DsMemTableCopy.h"
#include "platform/ini/IniFile.h"
#include "platform/text/LocalFormat.h"
#include "platform/ui/ExceptionDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

namespace kertu
{
namespace
{

const QString kUpdateTable = QStringLiteral("UpdateTable");

// The short date format inside the copy, so date-times copied into text
// fields read as the register expects.
plat::LocalFormat copyFormat()
{
    plat::LocalFormat format = plat::LocalFormat::current();
    format.shortDateFormat = QStringLiteral("dd.MM.yyyy");
    return format;
}

// Keeps a press of "aktualizuj" out while a refresh waits and paints.
class DisabledWhileBusy
{
public:
    explicit DisabledWhileBusy(QWidget *widget) : m_widget(widget), m_wasEnabled(widget->isEnabled())
    {
        m_widget->setEnabled(false);
    }
    ~DisabledWhileBusy() { m_widget->setEnabled(m_wasEnabled); }
    DisabledWhileBusy(const DisabledWhileBusy &) = delete;
    DisabledWhileBusy &operator=(const DisabledWhileBusy &) = delete;

private:
    QWidget *m_widget;
    bool m_wasEnabled;
};

} // namespace

TForm1::TForm1(const QStringList &arguments, const KertuOptions &options, QWidget *parent)
    : QWidget(parent), m_options(options)
{
    buildWindow();
    m_form2 = new TForm2(this);
    m_zQuery1.setConnection(&m_zConnection1);
    m_dsDbfTable1.SetDatabase(&m_dsDatabase1);
    m_dsDbfTable1.SetCodePage(ascii_ANSI);
    m_dsDbfTable1.SetExclusive(true);
    m_dsDbfTable1.SetReadOnly(false);
    plat::runGuarded([&] { FormCreate(arguments); });
}

TForm1::~TForm1() = default;

void TForm1::buildWindow()
{
    setWindowTitle(QStringLiteral("Aktualizace číselníků"));
    setMinimumSize(416, 50);

    m_radioGroup1 = new QGroupBox(QStringLiteral(" Soubor "), this);
    m_radioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    m_radioGroup1Items = new QButtonGroup(this);
    auto *files = new QGridLayout(m_radioGroup1);
    const QStringList &names = codeListNames();
    for (int item = 0; item < names.size(); ++item) {
        auto *button = new QRadioButton(names[item], m_radioGroup1);
        m_radioGroup1Items->addButton(button, item);
        files->addWidget(button, item % 4, item / 4);
    }

    m_radioGroup2 = new QGroupBox(QStringLiteral(" Jak "), this);
    m_radioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    m_radioGroup2Items = new QButtonGroup(this);
    auto *how = new QVBoxLayout(m_radioGroup2);
    const QStringList modes = {QStringLiteral("celý"), QStringLiteral("výběr")};
    for (int item = 0; item < modes.size(); ++item) {
        auto *button = new QRadioButton(modes[item], m_radioGroup2);
        m_radioGroup2Items->addButton(button, item);
        how->addWidget(button);
    }
    m_radioGroup2Items->button(0)->setChecked(true);
    how->addStretch(1);

    m_suiCheckBox1 = new QCheckBox(QStringLiteral("do Polnaru"), this);
    m_suiCheckBox1->setObjectName(QStringLiteral("suiCheckBox1"));
    m_bitBtn1 = new QPushButton(QStringLiteral("aktualizuj"), this);
    m_bitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    connect(m_bitBtn1, &QPushButton::clicked, this,
            [this] { plat::runGuarded([this] { suitempBitBtn1Click(); }); });

    auto *side = new QVBoxLayout;
    side->addWidget(m_radioGroup2);
    side->addWidget(m_suiCheckBox1);
    side->addStretch(1);
    side->addWidget(m_bitBtn1);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_radioGroup1, 1);
    layout->addLayout(side);
}

QRadioButton *TForm1::RadioGroup1Item(int item) const
{
    return qobject_cast<QRadioButton *>(m_radioGroup1Items->button(item));
}

int TForm1::RadioGroup1ItemIndex() const
{
    return m_radioGroup1Items->checkedId();
}

void TForm1::SetRadioGroup1ItemIndex(int item)
{
    RadioGroup1Item(item)->setChecked(true);
}

QRadioButton *TForm1::RadioGroup2Item(int item) const
{
    return qobject_cast<QRadioButton *>(m_radioGroup2Items->button(item));
}

void TForm1::FormCreate(const QStringList &arguments)
{
    m_zConnection1.disconnect();
    const KertuSettings settings = readKertuSettings();
    m_workList = settings.workList;
    m_exportSetting = settings.exportSetting;
    m_switches = readCommandSwitches(arguments);
    const ServerSettings server = m_switches.varietiesOnly ? readVarietiesServer() : settings.server;
    m_zConnection1.setHost(server.host);
    m_zConnection1.setPort(server.port);
    m_zConnection1.setUser(server.user);
    m_zConnection1.setPassword(server.password);
    m_zConnection1.setDatabase(server.database);
    m_zConnection1.setTimeouts(settings.timeouts);
    m_zConnection1.setCompressed(true);
    m_zConnection1.setSessionStatements(
        {QStringLiteral("set @@session.sql_mode=\"\""), QStringLiteral("SET names cp1250;")});
    m_zConnection1.connect();
    m_dsDatabase1.SetDatabaseName(settings.dataFolder);
}

bool TForm1::exportMode() const
{
    return m_exportSetting == QStringLiteral("ANO");
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // After the window has painted, as the batch shows its progress over it.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TForm1::FormShow()
{
    if (exportMode())
        setUpExportMode();
    if (m_workList.isEmpty())
        return;
    for (int item : workListItems(m_workList)) {
        SetRadioGroup1ItemIndex(item);
        m_form2->Label1()->setText(QStringLiteral("Aktualizuji ") + upperAscii(codeListNames().at(item)));
        m_form2->show();
        QCoreApplication::processEvents();
        // A failure the refresh does not catch ends the batch; the register
        // waits for this program, so the window closes all the same.
        if (!plat::runGuarded([this] { suitempBitBtn1Click(); }))
            break;
    }
    move(x(), -3000);
    QCoreApplication::processEvents();
    close();
}

void TForm1::setUpExportMode()
{
    m_radioGroup2->setEnabled(false);
    m_suiCheckBox1->setChecked(true);
    for (int item : {Prace, Okres, Ku})
        RadioGroup1Item(item)->setEnabled(false);
    m_dsDatabase1.SetDatabaseName(QStringLiteral(".\\"));
}

void TForm1::closeEvent(QCloseEvent *event)
{
    FormClose();
    m_form2->hide();
    QWidget::closeEvent(event);
}

void TForm1::FormClose()
{
    if (exportMode())
        plat::runGuarded([] { runIndexing(readIndexingCommand()); });
}

void TForm1::suitempBitBtn1Click()
{
    const int item = RadioGroup1ItemIndex();
    if (item < 0)
        throw std::out_of_range("List index out of bounds (-1)");
    const DisabledWhileBusy busy(m_bitBtn1);
    if (m_suiCheckBox1->isChecked())
        DoPolnar();
    else
        refresh(item);
}

void TForm1::refresh(int item)
{
    QString table = m_switches.varietiesOnly ? QStringLiteral("odruda") : codeListNames().at(item);
    wait(333);

    QDateTime serverTime;
    const QString stampKey = table;
    if (item == Adresar || item == Cenik || m_switches.varietiesOnly) {
        serverTime = serverUpdateTime(m_zConnection1, table);
        const QDateTime stored =
            plat::IniFile(kertuIniFile())
                .readDateTime(kUpdateTable, table,
                              QDateTime(QDate::currentDate().addDays(-999), QTime(0, 0)));
        // A server that keeps no time (NULL) counts as changed.
        if (m_switches.onlyNew && serverTime.isValid() && serverTime == stored)
            return;
    }

    m_zQuery1.close();
    m_zQuery1.setSqlLines(refreshStatement(item, table));
    m_zQuery1.open();
    try {
        copyQueryToTable(table);
        if (serverTime.isValid())
            plat::IniFile(kertuIniFile(), plat::IniFile::Creation::OwnerOnly)
                .writeDateTime(kUpdateTable, stampKey, serverTime);
    } catch (...) {
        m_messageIcon = plat::PromptIcon::Stop;
        message(QStringLiteral("Číselník ") + upperAscii(table) +
                QStringLiteral(" nelze aktualizovat. Je obsazen."));
    }
    wait(222);
    m_dsDbfTable1.close();
    m_zQuery1.close();
    completed(table);
}

QStringList TForm1::refreshStatement(int item, QString &table)
{
    if (m_switches.varietiesOnly) {
        table = QStringLiteral("cenik");
        return varietiesStatement();
    }
    if (item == Prace) {
        rebuildWorkItems(m_zConnection1);
        return workItemsStatement();
    }
    QString columns = m_radioGroup2Items->checkedId() == 1 ? selectedColumns(item) : QString();
    if (columns.isEmpty())
        columns = serverColumns(m_zConnection1, table, {QStringLiteral("id")});
    return codeListStatement(item, columns, m_switches.noFilter);
}

void TForm1::copyQueryToTable(const QString &table)
{
    const CodeListReplacement replacement(m_dsDatabase1.DatabaseName(), table);
    try {
        m_dsMemTable1.close();
        m_dsDbfTable1.close();
        const plat::ScopedLocalFormat dateFormat(copyFormat());
        replacement.removeLeftovers();
        m_dsDbfTable1.SetTableName(replacement.workTableName());
        m_dsDbfTable1.setFieldDefs(m_zQuery1.fieldDefs());
        m_dsDbfTable1.SetExclusive(true);
        m_dsDbfTable1.CreateTable();
        // The copy's two pauses; the query holds its rows in memory already,
        // so they are appended straight into the new table.
        wait(433);
        wait(222);
        m_dsDbfTable1.open();
        m_zQuery1.first();
        AppendRecordsByName(m_zQuery1, m_dsDbfTable1, 0);
        m_zQuery1.close();
        m_dsDbfTable1.close();
        replacement.putInPlace();
    } catch (...) {
        m_dsDbfTable1.cancel();
        m_dsDbfTable1.close();
        replacement.removeLeftovers();
        throw;
    }
}

void TForm1::DoPolnar()
{
    const int item = RadioGroup1ItemIndex();
    const QString table = m_switches.varietiesOnly ? QStringLiteral("odruda") : codeListNames().at(item);
    const QStringList excluded = item == Adresar && !m_switches.varietiesOnly
                                     ? QStringList{QStringLiteral("lic_vnitro"), QStringLiteral("id")}
                                     : QStringList{QStringLiteral("id")};
    m_zQuery1.close();
    m_zQuery1.setSql(QStringLiteral("select ") + serverColumns(m_zConnection1, table, excluded) +
                     QStringLiteral(" from ") + table);
    m_zQuery1.open();
    {
        const plat::ScopedLocalFormat dateFormat(copyFormat());
        m_dsMemTable1.LoadFromDataSet(m_zQuery1, 0, false);
        convertToKamenicky(m_dsMemTable1);
        refillDosTable(m_dsDbfTable1, table, m_dsMemTable1);
    }
    m_dsMemTable1.close();
    m_dsDbfTable1.close();
    m_zQuery1.close();
    completed(table);
}

void TForm1::wait(int milliseconds) const
{
    waitPainting(milliseconds * m_options.waitPercent / 100);
}

void TForm1::message(const QString &text)
{
    plat::Prompter::current().message(QStringLiteral("Aktualizace DBF z SQL"), text, m_messageIcon,
                                      {QStringLiteral("OK")});
}

void TForm1::completed(const QString &table)
{
    if (m_workList.isEmpty())
        message(QStringLiteral("Aktualizace souboru ") + upperAscii(table) + QStringLiteral(" dokončena."));
}

} // namespace kertu
