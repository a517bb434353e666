/*
 * Runs the export dialog from opening to closing. Showing it restores the stored folder into the
 * label, and setFolder then brings the volume box, the tree and the label into line. The label's
 * text is the one record of the chosen folder: folder() reads it, the form storage keeps it, and
 * OK builds the target path from it. The checked radio button's id is the mode, which decides
 * which sheet is built and handed to the workbook writer.
 */
#include "register/excel/doXLS.h"

#include "platform/ui/ExceptionDialog.h"
#include "platform/ui/FormStorage.h"
#include "platform/ui/WaitCursor.h"
#include "register/excel/XlsSheets.h"
#include "register/excel/XlsWorkbook.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace dunra
{
namespace
{

// Volumes a folder can be chosen on, the root first.
QList<QStorageInfo> chosenVolumes()
{
    QList<QStorageInfo> volumes;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            volumes.append(volume);
    }
    // The path "/" is a prefix of the other mount paths, so plain string order puts it first.
    std::sort(volumes.begin(), volumes.end(),
              [](const QStorageInfo &a, const QStorageInfo &b) { return a.rootPath() < b.rootPath(); });
    return volumes;
}

// displayName falls back to the root path for a volume without a name, and the path is then shown
// once. A volume named DATA on /mnt/usb reads "/mnt/usb  [DATA]".
QString volumeCaption(const QStorageInfo &volume)
{
    const QString name = volume.displayName();
    return name == volume.rootPath() ? volume.rootPath()
                                     : volume.rootPath() + QStringLiteral("  [") + name + u']';
}

} // namespace

TFdoXLS::TFdoXLS(const XlsExportSources &sources, const QString &programFolder, QWidget *owner)
    : QDialog(owner), m_sources(sources), m_programFolder(programFolder), m_drives(new QComboBox),
      m_folderModel(new QFileSystemModel(this)), m_folders(new QTreeView), m_folderLabel(new QLabel),
      m_modes(new QButtonGroup(this)), m_ok(new QPushButton(QStringLiteral("OK"))),
      m_back(new QPushButton(QStringLiteral("Zpět")))
{
    setObjectName(QStringLiteral("FdoXLS"));
    setWindowTitle(QStringLiteral("Export do DUNRA.XLS"));

    m_drives->setObjectName(QStringLiteral("DriveComboBox1"));
    // The root path travels as item data; driveChosen and setFolder go by it, not by the caption.
    for (const QStorageInfo &volume : chosenVolumes())
        m_drives->addItem(volumeCaption(volume), volume.rootPath());

    m_folderModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folderModel->setRootPath(QStringLiteral("/"));
    m_folders->setObjectName(QStringLiteral("DirectoryListBox1"));
    m_folders->setModel(m_folderModel);
    // Only the name column stays; the model's other columns hold file details.
    for (int column = 1; column < m_folderModel->columnCount(); ++column)
        m_folders->hideColumn(column);
    m_folders->header()->hide();
    m_folders->setMinimumSize(320, 260);

    m_folderLabel->setObjectName(QStringLiteral("Label1"));
    m_folderLabel->setTextFormat(Qt::PlainText);
    m_folderLabel->setWordWrap(true);

    auto *modeBox = new QGroupBox;
    modeBox->setObjectName(QStringLiteral("suiRadioGroup1"));
    auto *modeLayout = new QVBoxLayout(modeBox);
    const QStringList modeCaptions{QStringLiteral("vybrané věty, vybrané položky"),
                                   QStringLiteral("vybrané věty, všechny položky"),
                                   QStringLiteral("všechny věty, všechny položky")};
    // The button ids are the Mode values, so the captions must stay in the order of that enum.
    for (int mode = 0; mode < modeCaptions.size(); ++mode) {
        auto *button = new QRadioButton(modeCaptions.at(mode));
        m_modes->addButton(button, mode);
        modeLayout->addWidget(button);
    }
    m_modes->button(SelectedRowsSelectedColumns)->setChecked(true);

    m_ok->setObjectName(QStringLiteral("suiButton1"));
    m_back->setObjectName(QStringLiteral("suiButton2"));
    m_ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_back);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_drives);
    layout->addWidget(m_folders, 1);
    layout->addWidget(m_folderLabel);
    layout->addWidget(modeBox);
    layout->addLayout(buttons);

    // activated fires only when the user picks an entry, so setCurrentIndex in setFolder does not
    // lead back into driveChosen.
    connect(m_drives, &QComboBox::activated, this, &TFdoXLS::driveChosen);
    // The selection model exists only after setModel and is replaced by another setModel, so this
    // connection has to follow that call.
    connect(m_folders->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (!m_settingFolder && current.isValid())
                    showFolderPath(m_folderModel->filePath(current));
            });
    // The folder model reads folders in the background; the chosen one stays in view.
    connect(m_folderModel, &QFileSystemModel::directoryLoaded, this,
            [this] { m_folders->scrollTo(m_folders->currentIndex()); });
    connect(m_ok, &QPushButton::clicked, this, plat::guardedSlot(this, &TFdoXLS::suiButton1Click));
    connect(m_back, &QPushButton::clicked, this, &QDialog::reject);

    m_formStorage =
        std::make_unique<plat::FormStorage>(plat::FormStorage::defaultFileName(), QStringLiteral("TFdoXLS"));
    // The label is the only widget kept; the export mode starts at the first choice in each new
    // dialog.
    m_formStorage->keep(m_folderLabel);
}

TFdoXLS::~TFdoXLS() = default;

QString TFdoXLS::folder() const
{
    return m_folderLabel->text();
}

// Makes the path absolute, finds the volume it lies on and shows the tree from that volume's root.
// If the box does not list the volume, its selection stays as it was.
void TFdoXLS::setFolder(const QString &path)
{
    const QString folder = QDir(path).absolutePath();
    const QString root = QStorageInfo(folder).rootPath();
    const int drive = m_drives->findData(root);
    if (drive >= 0)
        m_drives->setCurrentIndex(drive);
    // Changing the tree's current index emits currentChanged; the flag keeps that handler from
    // touching the label, which is set once at the end from the absolute path.
    m_settingFolder = true;
    m_folders->setRootIndex(m_folderModel->index(root));
    const QModelIndex current = m_folderModel->index(folder);
    // Every ancestor has to be expanded for the folder to show: for /home/data/exports that means
    // exports, data, home and the levels above, until parent() gives an invalid index.
    for (QModelIndex above = current; above.isValid(); above = above.parent())
        m_folders->expand(above);
    m_folders->setCurrentIndex(current);
    m_folders->scrollTo(current);
    m_settingFolder = false;
    showFolderPath(folder);
}

void TFdoXLS::showFolderPath(const QString &path)
{
    m_folderLabel->setText(path);
    // A deep folder's path wraps to more lines: the shown dialog grows to hold them all
    // rather than let them run over the folder list.
    if (!isVisible())
        return;
    // The layout must take in the new text before its height is asked for. The dialog only grows:
    // at a height of 400 a need of 430 resizes it, a need of 380 changes nothing.
    layout()->activate();
    const int needed = layout()->totalHeightForWidth(width());
    if (needed > height())
        resize(width(), needed);
}

void TFdoXLS::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window
    // returns. Running FormShow then would replace the user's choice with the stored folder.
    if (!event->spontaneous())
        plat::runGuarded([this] { FormShow(); });
}

void TFdoXLS::FormShow()
{
    m_formStorage->restore();
    // restore has just put the stored path into the label. The empty check is needed because QDir
    // takes an empty path as the current folder, which exists.
    const QString stored = m_folderLabel->text();
    setFolder(!stored.isEmpty() && QDir(stored).exists() ? stored : m_programFolder);
}

// OK, Zpět and closing the window all end here, so the folder is saved whichever way the dialog is
// left.
void TFdoXLS::done(int result)
{
    plat::runGuarded([this] { FormClose(); });
    QDialog::done(result);
}

void TFdoXLS::FormClose()
{
    m_formStorage->save();
}

void TFdoXLS::driveChosen(int index)
{
    setFolder(m_drives->itemData(index).toString());
}

void TFdoXLS::suiButton1Click()
{
    // accept is reached only when exportTo returns; an exception from it skips the closing and the
    // dialog stays open.
    exportTo(QDir(folder()).filePath(QString::fromLatin1(kXlsFileName)), m_modes->checkedId());
    accept();
}

void TFdoXLS::exportTo(const QString &fileName, int mode)
{
    plat::WaitCursor wait;
    switch (mode) {
    case SelectedRowsSelectedColumns: {
        // The sheet is complete before the progress dialog appears. setValue on a modal progress
        // dialog processes events, and by then the grid is no longer being read.
        const XlsSheet sheet = gridSheet(*m_sources.grid);
        // The maximum is at least 1, since a range of 0 to 0 would show a busy indicator instead
        // of a bar.
        QProgressDialog progress(QStringLiteral("Exporting to MS Excel..."), QString(), 0,
                                 std::max<int>(sheet.rows.size(), 1), this);
        progress.setWindowTitle(QStringLiteral("Exporting to MS Excel..."));
        progress.setWindowModality(Qt::WindowModal);
        writeXlsWorkbook(fileName, sheet, [&progress](int rows) { progress.setValue(rows); });
        return;
    }
    case SelectedRowsAllFields:
        writeXlsWorkbook(fileName, dataSetSheet(*m_sources.listQuery));
        return;
    case AllRowsAllFields:
        writeXlsWorkbook(fileName, wholeTableSheet(*m_sources.connection));
        return;
    }
}

} // namespace dunra
