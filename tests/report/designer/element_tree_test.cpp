/*
 * Checks the element tree of the designer window against a fixed template: which nodes it shows,
 * what selecting or double-clicking a node does, and how it keeps up with edits. The fixture
 * writes the tree setting and applies the template in its constructor, and each test then calls
 * openShown() to attach and show the window. After that the tests drive the tree, the settings
 * dialog or the window's actions and read the result back from the tree. Dialogs are modal, so
 * zero timers do the work inside them while the test waits.
 */
#include "report/designer/TPapir.h"
#include "tests/report/designer/DesignerWindowTest.h"
#include "tests/report/engine/ui/UiTestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace
{

// Two groups, a hidden report end and a hidden end of group 2, names of 79 and 80
// characters.
const char *const kTreeTemplate = "I,0,\"Seznam žadatelů\"\n"
                                  "I,2,0,826,1169,50,50,70,70,1,0\n"
                                  "I,3,0,1,40,0\nI,3,1,1,16,0\nI,3,2,1,40,0\nI,3,3,0,16,0\nI,3,4,1,32,0\n"
                                  "I,4,0,Plodina,1,20,1,24,0\n"
                                  "I,4,1,Vymera,1,20,0,24,0\n"
                                  "Z,1,0,0,0,300,20,Arial,10,0,1,0,0,238,\"Žadatelé\",0,0,0\n"
                                  "T,2,2,0,0,300,20,Arial,10,0,1,0,0,238,\"\",0,0,0\n"
                                  "T,2,3,0,20,300,20,Arial,10,0,1,0,0,238,\"\",0,0,0\n"
                                  "K,5,2,0,0,100,20,Arial,10,0,1,0,0,238,\"\",0,0,0\n";

// Nodes are looked up again through root() and bandNode() at each use, because a change of the
// settings rebuilds the tree and a kept item pointer could dangle.
class ElementTree : public DesignerWindow
{
protected:
    // The setting has to be on disk before openShown() attaches the window; written later, it
    // would not reach that window.
    ElementTree()
    {
        setShowTree(true);
        // The T records of the template point at indexes 2 and 3, the two long names. With the
        // caption prefix of 8 characters they come to 8 + 71 = 79 and 8 + 72 = 80, one on each
        // side of the length limit.
        report.SetFieldNames(
            {QStringLiteral("Plodina"), QStringLiteral("Vymera"), QString(71, u'A'), QString(72, u'B')});
        report.Apply(kTreeTemplate);
    }
    // The window reads its settings from the report's ini file when it attaches.
    void setShowTree(bool on)
    {
        // WriteOnly truncates, so each call replaces the whole file. The file is closed when ini
        // leaves the scope, which puts the text on disk before a window attaches.
        QFile ini(report.IniFileName);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(on ? "[EditorSestav]\r\nShowTree=1\r\n" : "[EditorSestav]\r\nShowTree=0\r\n");
    }
    QTreeWidgetItem *root() const { return window.TreeViewElements->topLevelItem(0); }
    // The position counts bands in print order, so it shifts with the number of groups: the body
    // is 4 with two groups and 3 with one.
    QTreeWidgetItem *bandNode(int position) const { return root()->child(position); }
    // Both image helpers convert to ARGB32, so that comparing them depends on size and pixels and
    // not on the format each was loaded in.
    static QImage iconImage(const QIcon &icon)
    {
        return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    static QImage resourceImage(const char *name)
    {
        return QImage(QStringLiteral(":/tree/%1.png").arg(QString::fromLatin1(name)))
            .convertToFormat(QImage::Format_ARGB32);
    }
    void openShown()
    {
        attach(window);
        window.show();
        QApplication::processEvents();
    }

    TFormSestE window;
};

TEST_F(ElementTree, ShowsBandsInPrintOrderWithTheirElements)
{
    openShown();
    ASSERT_FALSE(window.PanelElementTree->isHidden());
    ASSERT_EQ(window.TreeViewElements->topLevelItemCount(), 1);
    EXPECT_EQ(root()->text(0), "Seznam žadatelů");
    EXPECT_TRUE(root()->isExpanded());
    EXPECT_EQ(iconImage(root()->icon(0)), resourceImage("tree_template"));

    // The caption of 79 characters stays whole, while the one of 80 is cut to 76 and gets three
    // dots: 8 + 68 + 3 = 79. Italic marks the two bands that the template hides.
    const struct {
        const char *caption;
        const char *image;
        bool italic;
        QStringList elements;
    } bands[] = {
        {"Oddil: Začátek sestavy", "tree_report_band", false, {"Grafický text"}},
        {"Oddil: Hlava stránky", "tree_page_band", false, {}},
        {"Oddil: Začátek skupiny 1", "tree_group_band", false, {}},
        {"Oddil: Začátek skupiny 2", "tree_group_band", false, {}},
        {"Oddil: Tělo sestavy",
         "tree_body_band",
         false,
         {QStringLiteral("Položka ") + QString(71, u'A'),
          QStringLiteral("Položka ") + QString(68, u'B') + "..."}},
        {"Oddil: Konec skupiny 2", "tree_group_band", true, {}},
        {"Oddil: Konec skupiny 1", "tree_group_band", false, {}},
        {"Oddil: Konec sestavy", "tree_report_band", true, {"Pořadové číslo řádku"}},
        {"Oddil: Pata stránky", "tree_page_band", false, {}},
    };
    // This must stop the test on a mismatch: child() returns null past the end, and the loop
    // dereferences it.
    ASSERT_EQ(root()->childCount(), int(std::size(bands)));
    for (int b = 0; b < int(std::size(bands)); ++b) {
        const QTreeWidgetItem &node = *bandNode(b);
        SCOPED_TRACE(bands[b].caption);
        EXPECT_EQ(node.text(0), QString::fromUtf8(bands[b].caption));
        EXPECT_TRUE(node.font(0).bold());
        EXPECT_EQ(node.font(0).italic(), bands[b].italic);
        EXPECT_EQ(iconImage(node.icon(0)), resourceImage(bands[b].image));
        QStringList elements;
        for (int e = 0; e < node.childCount(); ++e) {
            elements << node.child(e)->text(0);
            EXPECT_FALSE(node.child(e)->font(0).bold());
            // Elements take the italic of their hidden band but never its bold.
            EXPECT_EQ(node.child(e)->font(0).italic(), bands[b].italic);
        }
        EXPECT_EQ(elements, bands[b].elements);
    }
    EXPECT_EQ(iconImage(bandNode(0)->child(0)->icon(0)), iconImage(window.ActionGrText->icon()));
    EXPECT_EQ(iconImage(bandNode(4)->child(0)->icon(0)), iconImage(window.ActionDb->icon()));
    EXPECT_EQ(iconImage(bandNode(7)->child(0)->icon(0)), iconImage(window.ActionRadek->icon()));
    window.TreeViewElements->expandAll();
    saveScreenshot(window, QStringLiteral("designer-element-tree"));
}

TEST_F(ElementTree, SelectingAnElementFocusesItAndABandOpensItsSettings)
{
    openShown();
    window.TreeViewElements->setCurrentItem(bandNode(4)->child(1));
    EXPECT_EQ(window.AktPrvek(), window.FixedBand(TOddil::kBody)->GetElement(1));
    window.TreeViewElements->setCurrentItem(bandNode(4));
    // Selecting a band leaves the focus on the element chosen before.
    EXPECT_EQ(window.AktPrvek(), window.FixedBand(TOddil::kBody)->GetElement(1));

    QString tab;
    int groupRow = -1;
    // The double click's work waits for the tree's own handling of the click.
    emit window.TreeViewElements->itemDoubleClicked(bandNode(3), 0);
    EXPECT_FALSE(window.DlgSestavy().isVisible());
    // Queued after the double click's own deferred work, so the dialog is already open when this
    // runs in its event loop. It must close the dialog, or processEvents() below would not return.
    QTimer::singleShot(0, [&] {
        TSestDlg &d = window.DlgSestavy();
        EXPECT_EQ(QApplication::activeModalWidget(), &d);
        tab = d.PageControlSe->tabText(d.PageControlSe->currentIndex());
        groupRow = d.LBSkupPol->currentRow();
        d.ENazev->setText(QStringLiteral("Nový popis"));
        d.done(QDialog::Accepted);
    });
    QApplication::processEvents();
    EXPECT_EQ(tab, "Skupiny");
    // Node 3 is the start of group 2, which is row 1 in the list counted from zero.
    EXPECT_EQ(groupRow, 1);
    // Changing the settings rebuilds the tree under the new description.
    EXPECT_EQ(root()->text(0), "Nový popis");
    EXPECT_EQ(root()->childCount(), 9);

    // An element's double click opens its properties, as a double click on the sheet does.
    QString caption;
    emit window.TreeViewElements->itemDoubleClicked(bandNode(4)->child(1), 0);
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only the lambda; caption then stays empty and the comparison at
        // the end fails too.
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        dialog->reject();
    });
    QApplication::processEvents();
    EXPECT_EQ(caption, "Nastavení vlastností prvku");
}

TEST_F(ElementTree, FollowsRemovedGroupsAndDeletedElements)
{
    openShown();
    prompter.answer(0);
    // The timer is set before EditReportSettings(), which blocks until the dialog is closed.
    QTimer::singleShot(0, [this] {
        TSestDlg &d = window.DlgSestavy();
        d.LBSkupPol->setCurrentRow(1);
        d.LBSkupPolClick();
        d.SBDelSk->click();
        d.done(QDialog::Rejected);
    });
    window.EditReportSettings(4);
    // Removing group 2 takes away its start and its end, 9 - 2 = 7, even though the dialog ended
    // with Rejected.
    EXPECT_EQ(root()->childCount(), 7);

    // With one group left, the body has moved from position 4 to 3. Selecting its element gives
    // ActionDelExecute() the focused element to delete.
    window.TreeViewElements->setCurrentItem(bandNode(3)->child(0));
    ASSERT_NE(window.AktPrvek(), nullptr);
    window.ActionDelExecute();
    EXPECT_EQ(bandNode(3)->childCount(), 1);
    window.Undo();
    EXPECT_EQ(bandNode(3)->childCount(), 2);

    // Without the setting the tree is hidden and empty.
    setShowTree(false);
    // A second window is needed, since the first one read the setting when it attached.
    TFormSestE hidden;
    ASSERT_TRUE(hidden.AttachReport(report, true, false));
    hidden.show();
    EXPECT_TRUE(hidden.PanelElementTree->isHidden());
    EXPECT_EQ(hidden.TreeViewElements->topLevelItemCount(), 0);
}

} // namespace
