/*
 * Checks how a combo box lists report templates by title while it keeps their real file names, and
 * how a title is read from a template. Most tests use a temporary folder of sample templates:
 * SelectTemplate fills the list from it and picks an entry, and the tests then compare captions,
 * index and file name. A handler can supply the entries instead, and opening the drop-down fills
 * the list anew. When a report is attached, the chosen name is passed on to it, and the last test
 * follows that path, including a report that throws.
 */
#include "platform/text/cp1250.h"
#include "report/engine/template/component/TSestava.h"
#include "report/engine/ui/TComboBoxPredloha.h"
#include "report/engine/ui/TemplateTitle.h"
#include "tests/report/engine/ui/UiTestSupport.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

namespace
{

// The ASSERT leaves only this function, so after a failed open the calling test goes on with the
// failure recorded. The file is flushed and closed when `file` goes out of scope, ready for the
// picker to read.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Templates are Windows-1250 text.
void writeTemplate(const QString &path, QStringView text)
{
    writeFile(path, plat::toCp1250(text));
}

QStringList captions(const TComboBoxPredloha &picker)
{
    QStringList shown;
    for (int i = 0; i < picker.count(); ++i)
        shown << picker.itemText(i);
    return shown;
}

// The folder of templates an office has: one with a title, one without, one that is
// a link to a share that is gone, one named in mixed case, a folder that looks like
// a template and a file of another kind.
class TemplateFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The title record stands second here, so the picker has to read past the first line to
        // find "Faktura".
        writeFile(dir.filePath(QStringLiteral("a.pts")),
                  "I,1,6,40,1\r\nI,0,\"Faktura\"\r\nI,2,0,826,1169,50,50,50,50,1,0\r\nT,1,0,0,100,20\r\n");
        writeFile(dir.filePath(QStringLiteral("b.pts")), "I,1,6,40,1\r\nT,1,0,0,100,20\r\n");
        // The folder "gone" is never made, so the link leads nowhere. Its title cannot be read,
        // yet it must still be listed, under its file name.
        ASSERT_TRUE(
            QFile::link(dir.filePath(QStringLiteral("gone/c.pts")), dir.filePath(QStringLiteral("c.pts"))));
        // An empty title counts as none: the caption falls back to "cerpU.pts".
        writeFile(dir.filePath(QStringLiteral("cerpU.pts")), "I,0,\"\"\r\n");
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("d.pts")));
        writeTemplate(dir.filePath(QStringLiteral("poznamky.txt")), u"I,0,\"Poznámky\"\r\n");
        picker.ReportDirIgnore = false;
        picker.SetReportDir(dir.path());
    }

    // Reads each name by making its entry current, which is why the const_cast is needed. The last
    // entry stays selected afterwards, so check the selection before calling this.
    QStringList fileNames() const
    {
        QStringList names;
        for (int i = 0; i < picker.count(); ++i) {
            const_cast<TComboBoxPredloha &>(picker).setCurrentIndex(i);
            names << picker.GetTemplateFileName();
        }
        return names;
    }

    // Declared before the picker so that the folder outlives it.
    QTemporaryDir dir;
    TComboBoxPredloha picker;
};

TEST(ReadTemplateTitle, IsTheFirstDescriptionRecordReadWithTheTemplateCodec)
{
    QTemporaryDir dir;
    struct Case {
        const char *name;
        QByteArray bytes;
        QString title;
    };
    // The cases cover lines ended by CR LF, by LF and by CR alone. In the quoted title the comma
    // belongs to the text and each doubled quote becomes one. The text element holds "I,0,x"
    // inside its line, so only a record at the start of a line counts.
    const Case cases[] = {
        {"plain", "I,0,\"Faktura\"\r\n", QStringLiteral("Faktura")},
        {"after other records", "I,1,6,40,1\nI,2,0,826\nI,0,\"Seznam\"\nT,1\n", QStringLiteral("Seznam")},
        {"cp1250 and doubled quotes", plat::toCp1250(u"I,0,\"Čerpání \"\"ULČ\"\", 2026\"\r\n"),
         QStringLiteral("Čerpání \"ULČ\", 2026")},
        {"lines ending in CR", plat::toCp1250(u"I,1,6,40,1\rI,0,\"Stará\"\rT,1\r"), QStringLiteral("Stará")},
        {"the first of two", plat::toCp1250(u"I,0,\"První\"\r\nI,0,\"Druhá\"\r\n"), QStringLiteral("První")},
        {"an empty one ends the search", plat::toCp1250(u"I,0,\r\nI,0,\"Druhá\"\r\n"), QString()},
        {"other records only", "I,1,6,40,1\r\nI,3,0,1,100,0\r\nZ,1,0,0\r\n", QString()},
        {"a text element is no description", "T,1,0,0,100,20,\"I,0,x\"\r\n", QString()},
        {"empty file", "", QString()},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pts"));
        writeFile(path, c.bytes);
        EXPECT_EQ(ReadTemplateTitle(path), c.title) << c.name;
    }
    // A missing file gives an empty title and no error. QString() equals any empty string, so
    // these checks do not tell null from empty.
    EXPECT_EQ(ReadTemplateTitle(dir.filePath(QStringLiteral("none.pts"))), QString());
}

TEST_F(TemplateFolder, ListsTheTemplatesByTitleInNameOrderWithTheirRealNames)
{
    picker.SelectTemplate(QString());
    // The order follows the file names, not the captions: "Faktura" comes first because its file
    // is a.pts. The folder d.pts and the .txt file are left out.
    EXPECT_EQ(captions(picker), QStringList({QStringLiteral("Faktura"), QStringLiteral("b.pts"),
                                             QStringLiteral("c.pts"), QStringLiteral("cerpU.pts")}));
    EXPECT_EQ(picker.currentIndex(), -1) << "no template asked for, none selected";
    EXPECT_EQ(picker.GetTemplateFileName(), QString());
    // Comes last because fileNames() moves the selection that the checks above look at.
    EXPECT_EQ(fileNames(), QStringList({QStringLiteral("a.pts"), QStringLiteral("b.pts"),
                                        QStringLiteral("c.pts"), QStringLiteral("cerpU.pts")}));
}

TEST_F(TemplateFolder, SelectsTheTemplateWhateverTheLetterCaseOfTheNameAskedFor)
{
    const std::pair<const char *, const char *> cases[] = {
        {"A.PTS", "a.pts"},
        {"cerpu.pts", "cerpU.pts"},
        {"CERPU.PTS", "cerpU.pts"},
        {"b.pts", "b.pts"},
        {"x.pts", ""},
        {"", ""},
    };
    for (const auto &[asked, selected] : cases) {
        picker.SelectTemplate(QString::fromLatin1(asked));
        EXPECT_EQ(picker.GetTemplateFileName(), QString::fromLatin1(selected)) << asked;
        // IndexOfFile has to find the same entry as SelectTemplate, also when the name matches
        // nothing.
        EXPECT_EQ(picker.IndexOfFile(QString::fromLatin1(asked)), picker.currentIndex()) << asked;
    }
    // Two files whose names differ only in case: each is found by its own name.
    writeTemplate(dir.filePath(QStringLiteral("A.pts")), u"I,0,\"Velká\"\r\n");
    // An exact match wins over one that differs in case. This needs a file system that tells case
    // apart; elsewhere "A.pts" would overwrite a.pts.
    picker.SelectTemplate(QStringLiteral("a.pts"));
    EXPECT_EQ(picker.currentText(), QStringLiteral("Faktura"));
    picker.SelectTemplate(QStringLiteral("A.pts"));
    EXPECT_EQ(picker.currentText(), QStringLiteral("Velká"));
}

TEST_F(TemplateFolder, TheProgramFolderIsSearchedWhenTheTemplateFolderIsIgnored)
{
    QTemporaryDir programFolder;
    writeTemplate(programFolder.filePath(QStringLiteral("seznam.pts")), u"I,0,\"Seznam přihlášek\"\r\n");
    const QString previous = QDir::currentPath();
    // The current folder belongs to the whole process, so it is put back as soon as the list is
    // filled and before any check. The picker still has the fixture's folder set, so a list
    // without its templates shows that ReportDirIgnore took effect.
    ASSERT_TRUE(QDir::setCurrent(programFolder.path()));
    picker.ReportDirIgnore = true;
    picker.SelectTemplate(QStringLiteral("seznam.pts"));
    QDir::setCurrent(previous);
    EXPECT_EQ(captions(picker), QStringList({QStringLiteral("Seznam přihlášek")}));
    EXPECT_EQ(picker.GetTemplateFileName(), QStringLiteral("seznam.pts"));
}

TEST_F(TemplateFolder, TheMaskAlwaysNamesTemplatesAndItsFolderPrefixesTheNames)
{
    const std::pair<const char *, const char *> masks[] = {
        {"*.txt", "*.pts"},   {"*.pts", "*.pts"},         {"*", "*.pts"},
        {"f*.PTS", "f*.pts"}, {"sub.d/*", "sub.d/*.pts"}, {"sub/*.a.b", "sub/*.a.pts"},
    };
    for (const auto &[given, stored] : masks) {
        picker.SetReportMask(QString::fromLatin1(given));
        EXPECT_EQ(picker.ReportMask(), QString::fromLatin1(stored)) << given;
    }
    // A closing slash is added where it is missing. An empty folder stays empty, since a lone "/"
    // would mean the root.
    const std::pair<const char *, const char *> dirs[] = {
        {"/x/sestavy", "/x/sestavy/"}, {"/x/", "/x/"}, {"", ""}};
    for (const auto &[given, stored] : dirs) {
        picker.SetReportDir(QString::fromLatin1(given));
        EXPECT_EQ(picker.ReportDir(), QString::fromLatin1(stored)) << given;
    }

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Sklad")));
    writeTemplate(dir.filePath(QStringLiteral("Sklad/Prijem.pts")), u"I,0,\"Příjem\"\r\n");
    writeFile(dir.filePath(QStringLiteral("Sklad/vydej.pts")), "T,1\r\n");
    // The loops above left an empty folder and another mask, so both are set again.
    picker.SetReportDir(dir.path());
    picker.SetReportMask(QStringLiteral("Sklad/*.txt"));
    picker.SelectTemplate(QStringLiteral("sklad/prijem.pts"));
    EXPECT_EQ(captions(picker), QStringList({QStringLiteral("Příjem"), QStringLiteral("vydej.pts")}));
    // The folder part of the mask stays in the file name but not in the captions. The name asked
    // for differs in case in both parts, and the real spelling comes back.
    EXPECT_EQ(picker.GetTemplateFileName(), QStringLiteral("Sklad/Prijem.pts"));
}

TEST_F(TemplateFolder, AHandlerFillsTheListInPlaceOfTheFolder)
{
    int calls = 0;
    picker.OnNactiSeznam = [&calls](TComboBoxPredloha &sender) {
        ++calls;
        // With no title given, the caption is the file name without its folder, "dodaci.pts".
        sender.AddTemplate(QStringLiteral("sestavy/dodaci.pts"), QString());
        sender.AddTemplate(QStringLiteral("Faktura.pts"), QStringLiteral("Faktura zálohová"));
    };
    picker.SelectTemplate(QStringLiteral("faktura.pts"));
    // Selecting a template fills the list exactly once.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(captions(picker),
              QStringList({QStringLiteral("dodaci.pts"), QStringLiteral("Faktura zálohová")}));
    EXPECT_EQ(picker.GetTemplateFileName(), QStringLiteral("Faktura.pts"));

    picker.showPopup();
    EXPECT_EQ(calls, 2) << "every drop-down fills the list again";
    EXPECT_EQ(picker.GetTemplateFileName(), QStringLiteral("Faktura.pts"));
    picker.hidePopup();
}

TEST_F(TemplateFolder, ADropDownShowsNewTemplatesAndKeepsTheSameFileSelected)
{
    writeFile(dir.filePath(QStringLiteral("f2.pts")), "I,0,\"Faktura\"\r\n");
    picker.SelectTemplate(QStringLiteral("f2.pts"));
    // The order is a, b, c, cerpU, f2, so f2.pts has index 4.
    ASSERT_EQ(picker.currentIndex(), 4);
    // A template saved meanwhile, before it in name order and under the same title.
    writeFile(dir.filePath(QStringLiteral("f1.pts")), "I,0,\"Faktura\"\r\n");
    picker.showPopup();
    EXPECT_EQ(picker.count(), 6);
    EXPECT_EQ(picker.GetTemplateFileName(), QStringLiteral("f2.pts"));
    // f1.pts takes index 4 and moves f2.pts to 5. Three entries now read "Faktura", so keeping the
    // old index or searching by caption would select another file.
    EXPECT_EQ(picker.currentIndex(), 5);
    picker.hidePopup();

    picker.setCurrentIndex(-1);
    picker.showPopup();
    // A QComboBox normally makes the first item added to an empty list current, so refilling has
    // to restore -1.
    EXPECT_EQ(picker.currentIndex(), -1) << "nothing selected stays so";
    picker.hidePopup();
}

// A report that refuses every name it is given.
class RefusingReport : public TSestava
{
public:
    void SetReportName(const QString &name) override
    {
        // The name is recorded before the throw, so the test can see which names were offered
        // although none was accepted.
        given << name;
        throw std::runtime_error("refused");
    }
    QStringList given;
};

TEST_F(TemplateFolder, TheChosenTemplateGoesToTheReportWhichMayRefuseIt)
{
    TSestava report;
    // The starting name makes sure that the names checked below come from the picker.
    report.SetReportName(QStringLiteral("puvodni"));
    picker.Report = &report;
    picker.SelectTemplate(QStringLiteral("B.PTS"));
    EXPECT_EQ(report.ReportName(), QStringLiteral("b.pts")) << "the real name";
    // One step down from b.pts, index 1, reaches c.pts. A choice made by key must reach the report
    // just as SelectTemplate's does.
    pressKeyIn(&picker, Qt::Key_Down);
    EXPECT_EQ(report.ReportName(), QStringLiteral("c.pts")) << "the user's choice";
    picker.SelectTemplate(QStringLiteral("zadna.pts"));
    EXPECT_EQ(report.ReportName(), QString()) << "no template selected";

    // A handler's entry without the extension gets it from the report.
    picker.OnNactiSeznam = [](TComboBoxPredloha &sender) {
        sender.AddTemplate(QStringLiteral("sklad/prijem"), QString());
    };
    picker.SelectTemplate(QStringLiteral("sklad/prijem"));
    EXPECT_EQ(report.ReportName(), QStringLiteral("sklad/prijem.pts"));
    // Without the handler the list comes from the folder again, which the steps below rely on.
    picker.OnNactiSeznam = nullptr;

    RefusingReport refusing;
    picker.Report = &refusing;
    EXPECT_NO_THROW(picker.SelectTemplate(QStringLiteral("a.pts")));
    // Here the exception would start inside Qt's event handling, which does not support exceptions
    // passing through it, so the picker has to catch it itself.
    EXPECT_NO_THROW(pressKeyIn(&picker, Qt::Key_Down));
    EXPECT_EQ(refusing.given, QStringList({QStringLiteral("a.pts"), QStringLiteral("b.pts")}));
    EXPECT_EQ(picker.GetTemplateFileName(), QStringLiteral("b.pts")) << "the choice stays";
}

} // namespace
