#pragma once
// TFdoXLS: the Excel export dialog "Export do DUNRA.XLS". The user picks a
// folder (a mounted volume and a folder in it; the label under them shows the
// folder and is kept in the form state) and what to export: the list as the
// grid shows it, every field of the listed applications, or the whole table.
// "OK" writes dunra.xls in the folder and closes; "Zpět" closes. The
// program's current folder never changes, so the register's relative files
// stay where they are.

#include <QDialog>
#include <memory>

class QButtonGroup;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

namespace plat
{
class DataSet;
class FormStorage;
class SqlConnection;
} // namespace plat

namespace dunra
{

class ListGrid;

// What the export reads: the main window's list grid, its list query and its connection.
struct XlsExportSources {
    const ListGrid *grid;
    plat::DataSet *listQuery;
    plat::SqlConnection *connection;
};

inline constexpr char kXlsFileName[] = "dunra.xls";

class TFdoXLS : public QDialog
{
    Q_OBJECT

public:
    enum Mode { SelectedRowsSelectedColumns = 0, SelectedRowsAllFields = 1, AllRowsAllFields = 2 };

    // Without a stored folder that exists the dialog opens on programFolder.
    TFdoXLS(const XlsExportSources &sources, const QString &programFolder, QWidget *owner);
    ~TFdoXLS() override;

    QTreeView *DirectoryListBox1() const { return m_folders; }
    QLabel *Label1() const { return m_folderLabel; }
    QButtonGroup *suiRadioGroup1() const { return m_modes; }
    QPushButton *suiButton1() const { return m_ok; }
    QPushButton *suiButton2() const { return m_back; }

    // The chosen folder.
    QString folder() const;
    void setFolder(const QString &path);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void FormClose();
    void suiButton1Click();
    void driveChosen(int index);
    void exportTo(const QString &fileName, int mode);
    // The label under the folder list shows the chosen folder's path.
    void showFolderPath(const QString &path);

    XlsExportSources m_sources;
    QString m_programFolder;
    QComboBox *m_drives;
    QFileSystemModel *m_folderModel;
    QTreeView *m_folders;
    QLabel *m_folderLabel;
    QButtonGroup *m_modes;
    QPushButton *m_ok;
    QPushButton *m_back;
    std::unique_ptr<plat::FormStorage> m_formStorage;
    bool m_settingFolder = false;
};

} // namespace dunra
