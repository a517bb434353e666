#include "report/engine/page/TListFormatu.h"
#include "report/engine/page/widgets/TDlgFormatPapiru.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace
{

// Acts on the modal dialog once it is shown.
void whenShown(std::function<void(TDlgFormatPapiru &)> action)
{
    QTimer::singleShot(0, [action] {
        auto *dialog = qobject_cast<TDlgFormatPapiru *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        action(*dialog);
    });
}

TEST(TDlgFormatPapiru, ShowsTheFormatUnderItsCzechCaptions)
{
    TDlgFormatPapiru dialog;
    dialog.Fill({QStringLiteral("Štítky 3x8"), 826, 1169}, true);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Formát papíru"));
    QStringList labels;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        labels << label->text();
    EXPECT_EQ(labels, QStringList({QStringLiteral("Název formátu:"), QStringLiteral("Šířka papíru:"),
                                   QStringLiteral("Výška papíru:")}));
    EXPECT_EQ(dialog.ButtonKonec->text(), QStringLiteral("Konec"));
    EXPECT_EQ(dialog.ButtonZpet->text(), QStringLiteral("Zpět"));
    EXPECT_EQ(dialog.EditNazev->text(), QStringLiteral("Štítky 3x8"));
    EXPECT_EQ(dialog.EditSirka->text(), QStringLiteral("826"));
    EXPECT_EQ(dialog.EditVyska->text(), QStringLiteral("1169"));
    EXPECT_EQ(dialog.EditNazev->maxLength(), 31);
}

TEST(TDlgFormatPapiru, KonecTakesTheNameAndTheSizesThatAreNumbersOfAtLeastOne)
{
    struct Case {
        QString name, width, height;
        TFormatPapiru expected;
    };
    const Case cases[] = {
        {QStringLiteral("Role, 80 mm"),
         QStringLiteral("315"),
         QStringLiteral(" 3150 "),
         {QStringLiteral("Role, 80 mm"), 315, 3150}},
        {QStringLiteral("Bez čísel"),
         QStringLiteral("široký"),
         QStringLiteral("12.5"),
         {QStringLiteral("Bez čísel"), 500, 600}},
        {QStringLiteral("Nulový"),
         QStringLiteral("0"),
         QStringLiteral("-20"),
         {QStringLiteral("Nulový"), 500, 600}},
        {QStringLiteral("Malý"), QStringLiteral("1"), QStringLiteral(""), {QStringLiteral("Malý"), 1, 600}},
        // Beyond what a template holds: the greatest it holds.
        {QStringLiteral("Velký"),
         QStringLiteral("2147483647"),
         QStringLiteral("100001"),
         {QStringLiteral("Velký"), 100000, 100000}},
    };
    for (const Case &c : cases) {
        TFormatPapiru format{QStringLiteral("uživ. formát"), 500, 600};
        whenShown([&c](TDlgFormatPapiru &dialog) {
            EXPECT_TRUE(dialog.EditNazev->isEnabled());
            dialog.EditNazev->setText(c.name);
            dialog.EditSirka->setText(c.width);
            dialog.EditVyska->setText(c.height);
            dialog.ButtonKonec->click();
        });
        EXPECT_EQ(EditFormatPapiru(format, true), int(QDialog::Accepted));
        EXPECT_EQ(format.Name, c.expected.Name);
        EXPECT_EQ(format.Width, c.expected.Width) << c.width.toStdString();
        EXPECT_EQ(format.Height, c.expected.Height) << c.height.toStdString();
    }
}

TEST(TDlgFormatPapiru, TypedSizesStopAtWhatATemplateHolds)
{
    TFormatPapiru format{QStringLiteral("uživ. formát"), 500, 600};
    whenShown([](TDlgFormatPapiru &dialog) {
        dialog.EditVyska->selectAll();
        QTest::keyClicks(dialog.EditVyska, QStringLiteral("x-1"));
        EXPECT_EQ(dialog.EditVyska->text(), QStringLiteral("1")) << "digits only";
        dialog.EditSirka->selectAll();
        QTest::keyClicks(dialog.EditSirka, QStringLiteral("2147483647"));
        // Digits beyond the sixth are refused as they are typed.
        EXPECT_EQ(dialog.EditSirka->text(), QStringLiteral("214748"));
        // Return confirms the edit's text, as leaving it does, and answers "Konec".
        QTest::keyClick(dialog.EditSirka, Qt::Key_Return);
        EXPECT_EQ(dialog.EditSirka->text(), QStringLiteral("100000")) << "confirmed: held at the greatest";
    });
    EXPECT_EQ(EditFormatPapiru(format, true), int(QDialog::Accepted));
    EXPECT_EQ(format.Width, 100000);
    EXPECT_EQ(format.Height, 1);
}

TEST(TDlgFormatPapiru, ZpetAndBuiltInFormatsChangeNothing)
{
    for (bool editable : {true, false}) {
        TFormatPapiru format{QStringLiteral("A4 (210 x 297 mm)"), 826, 1169};
        whenShown([editable](TDlgFormatPapiru &dialog) {
            EXPECT_EQ(dialog.EditNazev->isEnabled(), editable);
            EXPECT_EQ(dialog.EditSirka->isEnabled(), editable);
            EXPECT_EQ(dialog.EditVyska->isEnabled(), editable);
            dialog.EditNazev->setText(QStringLiteral("jiný"));
            dialog.EditSirka->setText(QStringLiteral("100"));
            (editable ? dialog.ButtonZpet : dialog.ButtonKonec)->click();
        });
        EXPECT_EQ(EditFormatPapiru(format, editable),
                  editable ? int(QDialog::Rejected) : int(QDialog::Accepted));
        EXPECT_EQ(format.Name, QStringLiteral("A4 (210 x 297 mm)"));
        EXPECT_EQ(format.Width, 826);
    }
}

TEST(TDlgFormatPapiru, EditFormatChangesTheListsEntry)
{
    QTemporaryDir dir;
    TListFormatu list;
    list.LoadFromIni(dir.filePath(QStringLiteral("none.ini")));
    const int index = list.FindOrAdd(1000, 1000);
    whenShown([](TDlgFormatPapiru &dialog) {
        dialog.EditNazev->setText(QStringLiteral("Čtverec"));
        dialog.ButtonKonec->click();
    });
    EXPECT_EQ(EditFormat(list, index, true), int(QDialog::Accepted));
    EXPECT_EQ(list.GetFormat(index)->Name, QStringLiteral("Čtverec"));
    EXPECT_EQ(EditFormat(list, 99, true), int(QDialog::Rejected)) << "no such entry: no dialog";
}

} // namespace
