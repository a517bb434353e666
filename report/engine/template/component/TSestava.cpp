/*
 * Ties a printed report to its template: it builds the template's path, loads and saves the text
 * held in Predloha, and passes printing events to handlers the application assigned. Loading tries
 * a handler first, then the stored template, then the file; saving follows the same order. File
 * access gets its path from GetTemplateFileName, which combines the name, the folder and
 * ReportDirIgnore. Saves share m_saveFailureExplained, cleared at the start and set once the user
 * has been told of the failure or declined the write. Prepare comes before a run, as it checks
 * that there is data and a template source.
 */
#include "report/engine/template/component/TSestava.h"

#include "platform/file/FileErrorText.h"
#include "report/engine/template/TemplateFile.h"
#include "report/engine/template/component/ReportMessages.h"
#include "report/engine/template/component/TemplateSaveDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Replaces the extension of the last path component only, so a dot in a folder name is left alone.
// "forms/list.txt" has nameStart 6 and dot 10 and becomes "forms/list.pts"; "v1.2/list" has
// nameStart 5 and dot 2, so ".pts" is appended to the whole name.
void TSestava::SetReportName(const QString &name)
{
    if (name.isEmpty()) {
        m_reportName.clear();
        return;
    }
    const qsizetype nameStart = name.lastIndexOf(u'/') + 1;
    const qsizetype dot = name.lastIndexOf(u'.');
    m_reportName = (dot >= nameStart ? name.left(dot) : name) + QStringLiteral(".pts");
}

void TSestava::SetReportDir(const QString &folder)
{
    m_reportDir = folder;
    // An empty folder returns before the alias is cleared, so clearing the folder never drops an
    // alias that is set.
    if (folder.isEmpty())
        return;
    if (!folder.endsWith(u'/'))
        m_reportDir += u'/';
    m_reportAlias.clear();
}

void TSestava::SetReportAlias(const QString &alias)
{
    m_reportAlias = alias;
    if (!alias.isEmpty())
        m_reportDir.clear();
}

void TSestava::DoError(TSestError error)
{
    if (OnError)
        OnError(*this, error);
}

// Without a handler `print` keeps the value the caller gave it.
void TSestava::DoTiskOddilu(const TOddilSestavy &section, bool &print)
{
    if (OnTiskOddilu)
        OnTiskOddilu(*this, section.Code, print);
}

void TSestava::DoVypoctiFunkce()
{
    if (OnVypoctiFunkce)
        OnVypoctiFunkce(*this);
}

void TSestava::SetPredloha(const TPredloha &text)
{
    TSestavaD::SetPredloha(text);
    if (OnSetPredloha)
        OnSetPredloha(*this);
}

void TSestava::DoBeforePrintPreview()
{
    if (BeforePrintPreview)
        BeforePrintPreview(*this);
}

void TSestava::DoAfterPrintPreview()
{
    if (AfterPrintPreview)
        AfterPrintPreview(*this);
}

void TSestava::DoPreviewCustomEvent(int actualPage)
{
    if (OnPreviewCustomEvent)
        OnPreviewCustomEvent(*this, actualPage);
}

void TSestava::GetTemplateFileName(QString &path) const
{
    // Database aliases do not exist here: the folder settings below stand.
    if (!m_reportAlias.isEmpty())
        ShowReportWarning(
            QStringLiteral("Nelze použít alias, protože není definován zdroj dat nebo není typu TDBDataSet"));
    // With folder "/t/", name "a.pts" and current folder "/app", the result is "/t/a.pts" when
    // ReportDirIgnore is false and "/app/a.pts" when it is true. An alias only causes the warning
    // above; it does not change the path.
    if (!ReportDirIgnore)
        path = m_reportDir + m_reportName;
    else
        path = QDir::currentPath() + u'/' + m_reportName;
}

// The data checks of the base class run first. A template already in Predloha is enough; otherwise
// only the path text is checked, and whether the file exists is found out in LoadTemplate.
bool TSestava::Prepare()
{
    if (!TSestavaD::Prepare())
        return false;
    if (!Predloha.IsEmpty())
        return true;
    QString path;
    GetTemplateFileName(path);
    if (!path.isEmpty())
        return true;
    ShowReportError(QStringLiteral("Není definována cesta a název souboru s předlohou."));
    return false;
}

TSestError TSestava::LoadTemplate(bool createIfMissing)
{
    TSestError result = seNotLoaded;
    if (OnNactiPredlohu) {
        // SetPredloha is not called on this path, so the handler itself has to put the template
        // into the report.
        OnNactiPredlohu(*this);
        result = seDone;
    } else if (IsStored) {
        // The copy keeps the argument separate from the member that SetPredloha is about to set.
        // Going through SetPredloha also fires OnSetPredloha for a stored template, just as for
        // one read from a file.
        const TPredloha stored = Predloha;
        SetPredloha(stored);
        result = seDone;
    } else {
        QString path;
        GetTemplateFileName(path);
        TPredloha text;
        const QString missing = QStringLiteral("Nebyl nalezen soubor s předlohou tiskové sestavy \"%1\"");
        switch (ReadTemplateFile(path, text)) {
        case TemplateReadResult::Read:
            result = seDone;
            break;
        case TemplateReadResult::Missing:
            if (!createIfMissing) {
                ShowReportError(missing.arg(path));
            } else if (AskReportQuestion((missing + QStringLiteral(". Založit nový?")).arg(path))) {
                // The file did not exist a moment ago: whatever stands there now is kept.
                QFile file(path);
                // NewOnly makes the open fail when a file has appeared since the read, instead of
                // truncating it. The new file is empty and is closed when `file` goes out of
                // scope.
                if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                    result = seDone;
                else
                    ShowReportError(
                        QStringLiteral("Soubor s předlohou se nepodařilo vytvořit. \"%1\"").arg(path));
            }
            break;
        case TemplateReadResult::Unreadable:
            ShowReportError(missing.arg(path));
            break;
        case TemplateReadResult::NotTemplate:
            // The current template stays: nothing of the foreign file is applied.
            ShowReportError(QStringLiteral("Soubor \"%1\" není předlohou tiskové sestavy.").arg(path));
            DoError(result);
            return result;
        }
        // Reached after Missing and Unreadable too, with whatever `text` holds then, so a failed
        // load still replaces the current template; only NotTemplate returns earlier.
        SetPredloha(text);
    }
    if (result != seDone)
        DoError(result);
    return result;
}

// With an OnError handler no message is shown and m_saveFailureExplained stays false, which leaves
// the explaining to others. Without one the message is built here and the flag is set.
TSestError TSestava::saveFailed(const TemplateSaveResult &result)
{
    if (OnError) {
        DoError(seNotSaved);
        return seNotSaved;
    }
    QString text = QStringLiteral("Soubor s předlohou se nepodařilo uložit.\n");
    if (result.failure.access == plat::FileAccess::Read)
        text += QStringLiteral("Soubor s předlohou se nepodařilo přečíst.\n");
    // Both values go into one arg call, so a "%2" inside the file path is not taken for the
    // placeholder of the reason.
    text += QStringLiteral("Soubor: %1\nDůvod: %2")
                .arg(QFileInfo(result.file).absoluteFilePath(), plat::fileErrorReason(result.failure));
    ShowReportError(text);
    m_saveFailureExplained = true;
    return seNotSaved;
}

// `check` is null for a plain save and is handed on to WriteTemplateFile unchanged. It plays no
// part when a handler saves the template or when the template is stored.
TSestError TSestava::saveTemplate(const TemplateVersionCheck *check)
{
    m_saveFailureExplained = false;
    if (OnUlozPredlohu) {
        if (OnUlozPredlohu(*this))
            return seDone;
        DoError(seNotSaved);
        return seNotSaved;
    }
    if (IsStored)
        return seDone;
    QString path;
    GetTemplatePath(path);
    const TemplateSaveResult written = WriteTemplateFile(path, Predloha, check);
    // A declined write is not reported as an error: OnError stays silent and no message appears,
    // yet the caller still gets seNotSaved.
    if (written.declined) {
        m_saveFailureExplained = true;
        return seNotSaved;
    }
    return written ? seDone : saveFailed(written);
}

TSestError TSestava::SaveTemplateAs()
{
    m_saveFailureExplained = false;
    if (OnUlozPredlohuJako) {
        QString file;
        GetTemplateFileName(file);
        if (OnUlozPredlohuJako(*this, file)) {
            SetReportName(file);
            return seDone;
        }
        DoError(seNotSaved);
        return seNotSaved;
    }
    QString current;
    GetTemplatePath(current);
    const std::optional<QString> chosen = TemplateSaveDialog::Current().ChooseFile(current);
    // Cancelling changes nothing in the report and does not fire OnError.
    if (!chosen)
        return seNotSaved;
    // Until the file is written the report names the template it had.
    const QString name = m_reportName, dir = m_reportDir, alias = m_reportAlias;
    const bool dirIgnore = ReportDirIgnore;
    const QFileInfo file(*chosen);
    const QString folder = file.absolutePath() + u'/';
    if (!m_reportDir.isEmpty()) {
        // The trailing slash makes the prefix test stop at a whole folder name: "/t2/" does not
        // start with "/t/". For folder "/t/" the choice "/t/sub/a.pts" gives the name "sub/a.pts",
        // while "/other/a.pts" is kept as a full path with an empty folder.
        const QString reportDir = QDir(m_reportDir).absolutePath() + u'/';
        if (folder.startsWith(reportDir)) {
            SetReportName(file.absoluteFilePath().mid(reportDir.size()));
        } else {
            SetReportName(file.absoluteFilePath());
            SetReportDir(QString());
            ReportDirIgnore = false;
        }
    } else {
        // Setting the folder also clears the alias, so building the path below no longer raises
        // the alias warning.
        SetReportDir(folder);
        SetReportName(file.fileName());
    }
    // The template goes where the user chose it, also when the report otherwise
    // reads its templates from the program folder.
    QString path;
    GetTemplatePath(path);
    // ReportDirIgnore is turned off only if the path it leads to differs from the chosen file; a
    // choice in the current folder can leave it on.
    if (QFileInfo(path).absoluteFilePath() != file.absoluteFilePath()) {
        ReportDirIgnore = false;
        GetTemplatePath(path);
    }
    const TemplateSaveResult written = ReplaceTemplateFile(path, Predloha);
    if (written)
        return seDone;
    // The members are restored directly because the setters clear each other's value: SetReportDir
    // would drop the alias and SetReportAlias the folder.
    m_reportName = name;
    m_reportDir = dir;
    m_reportAlias = alias;
    ReportDirIgnore = dirIgnore;
    return saveFailed(written);
}

void TSestava::GetPictureList(QStringList &items)
{
    if (OnNactiSeznamObrazu)
        OnNactiSeznamObrazu(*this, items);
    else
        TSestavaD::GetPictureList(items);
}

bool TSestava::LoadPicture(const QString &name, QImage &picture)
{
    // A handler replaces the base lookup completely; when it returns false the base class is not
    // tried.
    return OnNactiObraz ? OnNactiObraz(*this, name, picture) : TSestavaD::LoadPicture(name, picture);
}

void TSestava::DoPreparePicture(QImage &picture, int width, int height)
{
    if (OnPreparePicture)
        OnPreparePicture(*this, picture, width, height);
}
