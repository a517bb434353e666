// The register on the smallest screen it is used on: this test program runs on an
// offscreen screen of 1024 x 768, which the window and every dialog must fit whole.
#include "platform/ini/IniFile.h"
#include "platform/text/DayNumber.h"
#include "platform/ui/FormStorage.h"
#include "register/entry/EntryTab.h"
#include "register/entry/LookupChannel.h"
#include "register/list/ListGrid.h"
#include "register/mainwindow/CaptionPanel.h"
#include "register/mainwindow/strediska.h"
#include "register/versioncheck/Tpracuji.h"
#include "tests/register/mainwindow/EntryTestSupport.h"
#include "tests/report/engine/ui/UiTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <gtest/gtest.h>

namespace dunra
{
namespace
{

const QSize kSmallScreen(1024, 768);

std::string nameOf(const QWidget &control)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(&control))
        return button->text().toStdString();
    if (const auto *label = qobject_cast<const QLabel *>(&control))
        return label->text().toStdString();
    return control.objectName().toStdString();
}

QRect onScreen(const QWidget &widget)
{
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

// The window's frame lies on the screen, and the window can be made that small
// (the offscreen screen squeezes a maximized window below its minimum size, a
// window manager does not).
void expectFitsTheScreen(const QWidget &window)
{
    const QRect screen = window.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window.frameGeometry())) << nameOf(window);
    const QSize frame = window.frameGeometry().size() - window.size();
    EXPECT_LE(window.minimumSize().width() + frame.width(), screen.width()) << nameOf(window);
    EXPECT_LE(window.minimumSize().height() + frame.height(), screen.height()) << nameOf(window);
}

// Every control shown in `area` has the room it asks for (a label that wraps: the
// height of its lines at its width) and lies inside the window.
void expectControlsWhole(const QWidget &window, const QWidget &area)
{
    int checked = 0;
    for (const QWidget *control : area.findChildren<QWidget *>()) {
        const auto *label = qobject_cast<const QLabel *>(control);
        const bool isControl = label || qobject_cast<const QAbstractButton *>(control) ||
                               qobject_cast<const QComboBox *>(control) ||
                               qobject_cast<const QLineEdit *>(control) ||
                               qobject_cast<const QGroupBox *>(control);
        if (!isControl || !control->isVisibleTo(&window) || control->parentWidget()->inherits("QComboBox"))
            continue;
        const QSize wanted =
            qobject_cast<const QGroupBox *>(control) ? control->minimumSizeHint() : control->sizeHint();
        if (label && label->wordWrap()) {
            EXPECT_GE(control->height(), label->heightForWidth(control->width())) << nameOf(*control);
        } else {
            EXPECT_GE(control->width(), std::min(wanted.width(), control->maximumWidth()))
                << nameOf(*control);
            EXPECT_GE(control->height(), std::min(wanted.height(), control->maximumHeight()))
                << nameOf(*control);
        }
        EXPECT_TRUE(onScreen(window).contains(onScreen(*control))) << nameOf(*control);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

class SmallScreen : public regtest::EntryWindow
{
protected:
    TForm1 &startMaximized()
    {
        TForm1 &form = start();
        form.showMaximized();
        QApplication::processEvents();
        return form;
    }
};

TEST_F(SmallScreen, TheTestsRunOnAScreenOf1024x768)
{
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry().size(), kSmallScreen);
}

// The control panel's buttons, "jen zrušené" and the year keep their size and stay
// on the screen, with the panel popped out and pushed in; so do the entry tab's
// controls and the partners' channel at its full width.
TEST_F(SmallScreen, TheMainWindowAndItsEntryFitWhole)
{
    TForm1 &form = startMaximized();
    expectFitsTheScreen(form);
    CaptionPanel &panel = *ui().suiPanelOvladani;
    for (const bool poppedOut : {true, false}) {
        SCOPED_TRACE(poppedOut ? "popped out" : "pushed in");
        if (panel.isPoppedOut() != poppedOut)
            panel.findChild<QToolButton *>()->click();
        QApplication::processEvents();
        EXPECT_EQ(panel.isPoppedOut(), poppedOut);
        expectControlsWhole(form, *panel.content());
        EXPECT_TRUE(onScreen(form).contains(onScreen(*ui().suiDBGrid1)));
        saveScreenshot(form, poppedOut ? "register-1024x768" : "register-1024x768-pushed-in");
    }
    panel.findChild<QToolButton *>()->click();

    ui().Novdoklad1->trigger();
    QApplication::processEvents();
    expectControlsWhole(form, tab());
    saveScreenshot(form, "register-entry-1024x768");

    tab().applicantLookup()->click();
    QApplication::processEvents();
    ASSERT_TRUE(ui().partnerChannel->isPoppedOut());
    const QWidget &partners = *ui().partnerChannel->content();
    EXPECT_EQ(partners.width(), ui().partnerChannel->channelWidth());
    EXPECT_TRUE(onScreen(form).contains(onScreen(partners)));
    expectControlsWhole(form, partners);
}

// Every dialog of the register lies on the screen with its controls whole: the
// settings dialog with each of its panels open too, the export on a deep folder.
TEST_F(SmallScreen, EveryDialogFitsWhole)
{
    regtest::insertApplication(
        db(), {{"ROK", "2006"}, {"NAZEVPODNI", "Osiva Žatec a.s."}, {"ZRUSENA", plat::zeroDate()}});
    TForm1 &form = startMaximized();
    const QString deepFolder =
        m_folder->filePath("exporty/prihlasky-porostu-2006/okres-havlickuv-brod/stredisko-osm/"
                           "podklady-pro-kontrolu-uznani/tabulky-pro-vedouciho-oddeleni/posledni");
    ASSERT_TRUE(QDir().mkpath(deepFolder));

    const auto openSettingsPanel = [](int index) {
        return [index](QWidget &dialog) {
            dialog.findChildren<CaptionPanel *>().at(index)->findChild<QToolButton *>()->click();
        };
    };
    const auto trigger = [](QAction *action) { return [action] { action->trigger(); }; };
    const struct {
        const char *what;
        std::function<void()> open;
        std::function<void(QWidget &)> prepare;
    } cases[] = {
        {"settings", trigger(ui().Nastavenprogramu1), {}},
        {"settings, first panel", trigger(ui().Nastavenprogramu1), openSettingsPanel(0)},
        {"settings, second panel", trigger(ui().Nastavenprogramu1), openSettingsPanel(1)},
        {"settings, third panel", trigger(ui().Nastavenprogramu1), openSettingsPanel(2)},
        {"drawing-down", trigger(ui().erpnUL1), {}},
        {"excel export", trigger(ui().ExportvybranchdajdoXLS1), {}},
        {"excel export, deep folder",
         [&] {
             plat::IniFile(plat::FormStorage::defaultFileName())
                 .writeString(QStringLiteral("TFdoXLS"), QStringLiteral("Label1_Caption"), deepFolder);
             ui().ExportvybranchdajdoXLS1->trigger();
         },
         {}},
        {"search", trigger(ui().Hledatpihlkuvseznamu1), {}},
        {"centres",
         [&] {
             TFstrediska centres(QString::fromLatin1(kCentresFile), &form);
             centres.exec();
         },
         {}},
        {"busy window",
         [&] {
             Tpracuji busy(&form);
             busy.setText(QStringLiteral("Polnar05 - kontrola nové verze"));
             busy.exec();
         },
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        bool shown = false;
        whenShown<QDialog>([&](QDialog &dialog) {
            shown = true;
            if (c.prepare)
                c.prepare(dialog);
            QApplication::processEvents();
            expectFitsTheScreen(dialog);
            expectControlsWhole(dialog, dialog);
            saveScreenshot(dialog, QStringLiteral("dialog-1024x768-") + QString::fromLatin1(c.what));
            dialog.hide();
        });
        c.open();
        EXPECT_TRUE(shown);
    }
}

} // namespace
} // namespace dunra
