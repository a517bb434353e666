#include "report/engine/ui/TComboBoxPredloha.h"

#include "report/engine/template/TSestavaTyp.h"
#include "report/engine/ui/TemplateTitle.h"

#include <QDir>
#include <QFileInfo>

namespace
{

// The longest title shown.
constexpr qsizetype kTitleLength = 128;

// The name without its folder part.
QString withoutFolder(const QString &fileName)
{
    return fileName.mid(fileName.lastIndexOf(u'/') + 1);
}

} // namespace

TComboBoxPredloha::TComboBoxPredloha(QWidget *parent) : QComboBox(parent)
{
    SetReportMask(QStringLiteral("*.pts"));
    // Only the user's choice goes to the report; filling and presetting do not.
    connect(this, &QComboBox::activated, this, [this] { passSelectionToReport(); });
}

void TComboBoxPredloha::SetReportMask(const QString &mask)
{
    const qsizetype nameStart = mask.lastIndexOf(u'/') + 1;
    const qsizetype dot = mask.lastIndexOf(u'.');
    m_reportMask = (dot >= nameStart ? mask.left(dot) : mask) + QStringLiteral(".pts");
}

void TComboBoxPredloha::SetReportDir(const QString &dir)
{
    m_reportDir = dir.isEmpty() || dir.endsWith(u'/') ? dir : dir + u'/';
}

void TComboBoxPredloha::SelectTemplate(const QString &fileName)
{
    fill();
    setCurrentIndex(IndexOfFile(fileName));
    passSelectionToReport();
}

QString TComboBoxPredloha::GetTemplateFileName() const
{
    const int index = currentIndex();
    return index >= 0 && size_t(index) < m_files.size() ? m_files[size_t(index)].FileName : QString();
}

void TComboBoxPredloha::AddTemplate(const QString &fileName, const QString &title)
{
    m_files.push_back({fileName});
    // An item added to an empty combo box would become selected; a new entry selects nothing.
    const int selected = currentIndex();
    addItem(title.isEmpty() ? withoutFolder(fileName) : title);
    setCurrentIndex(selected);
}

int TComboBoxPredloha::IndexOfFile(const QString &fileName) const
{
    int sameButCase = -1;
    for (size_t i = 0; i < m_files.size(); ++i) {
        const int compared = m_files[i].FileName.compare(fileName, Qt::CaseInsensitive);
        if (compared == 0 && m_files[i].FileName == fileName)
            return int(i);
        if (compared == 0 && sameButCase < 0)
            sameButCase = int(i);
    }
    return sameButCase;
}

void TComboBoxPredloha::showPopup()
{
    // The same file, not the same title: two templates may share one.
    const QString selected = GetTemplateFileName();
    fill();
    setCurrentIndex(selected.isEmpty() ? -1 : IndexOfFile(selected));
    QComboBox::showPopup();
}

void TComboBoxPredloha::fill()
{
    m_files.clear();
    clear();
    if (OnNactiSeznam)
        OnNactiSeznam(*this);
    else
        searchFolder();
}

void TComboBoxPredloha::searchFolder()
{
    const QString folder = ReportDirIgnore ? QDir::currentPath() + u'/' : m_reportDir;
    const qsizetype nameStart = m_reportMask.lastIndexOf(u'/') + 1;
    const QString maskFolder = m_reportMask.left(nameStart);
    const QDir dir(folder + maskFolder);
    // Every entry that is not a folder counts, broken links too (a template on a share
    // that is gone). Sorted by name without regard to case, as the office's file
    // servers always listed them; the name pattern matches without regard to case too.
    const QFileInfoList found =
        dir.entryInfoList({m_reportMask.mid(nameStart)}, QDir::AllEntries | QDir::System | QDir::Hidden,
                          QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &info : found) {
        if (info.isDir())
            continue;
        // A file that cannot be read is offered under its name rather than ending the list.
        const QString title = ReadTemplateTitle(info.filePath()).left(kTitleLength);
        AddTemplate(maskFolder + info.fileName(), title.isEmpty() ? info.fileName() : title);
    }
}

void TComboBoxPredloha::passSelectionToReport()
{
    if (!Report)
        return;
    // A name the report refuses leaves it with its previous template; the choice in
    // the picker stays, and printing goes on.
    try {
        Report->SetReportName(GetTemplateFileName());
    } catch (...) {
    }
}
