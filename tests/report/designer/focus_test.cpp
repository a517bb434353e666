// Every control of the designer window that the keyboard reaches shows that it has
// the focus: walked with Tab, each looks different with the focus and without it.

#include "report/designer/TPapir.h"
#include "tests/report/designer/PropertiesWindowTest.h"
#include "tests/report/engine/ui/UiTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QTest>

namespace
{

// The control that shows the focus: a spin box shows it for its edit.
QWidget &controlOf(QWidget &focused)
{
    QWidget *parent = focused.parentWidget();
    return parent && parent->focusProxy() == &focused ? *parent : focused;
}

// The control as it shows, the text cursor of an edit blanked: it is no mark a clerk
// sees across the room.
QImage shown(QWidget &widget)
{
    QImage image = widget.grab().toImage();
    QPainter painter(&image);
    QList<QLineEdit *> edits = widget.findChildren<QLineEdit *>();
    if (auto *edit = qobject_cast<QLineEdit *>(&widget))
        edits << edit;
    for (const QLineEdit *edit : edits) {
        const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().adjusted(-2, -2, 2, 2);
        painter.fillRect(QRect(edit->mapTo(&widget, caret.topLeft()), caret.size()), Qt::magenta);
    }
    return image;
}

QString nameOf(const QWidget *widget)
{
    if (const auto *button = qobject_cast<const QToolButton *>(widget); button && button->defaultAction())
        return button->defaultAction()->objectName();
    return widget->objectName().isEmpty() ? QString::fromUtf8(widget->metaObject()->className())
                                          : widget->objectName();
}

} // namespace

// Walked with Tab from the sheet round the window and back: each control that takes
// the focus looks different with it and without it. Nothing selected the sheet alone
// shows it; with an element of each property panel selected, the element bar's
// controls take part.
TEST_F(PropertiesWindow, EveryControlTheTabReachesShowsItsFocus)
{
    DesignerSettings().ShowTree = true;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const int nothing = -1;
    const QStringList kScreenshots{"Papir", "EditX", "CBZarovnani"};
    for (const int element :
         std::initializer_list<int>{nothing, kPropsText, kPropsMemoField, kPropsLine, kPropsRectangle,
                                    kPropsPicture, kPropsBarcode, kPropsPaintBox}) {
        SCOPED_TRACE(element);
        if (element == nothing)
            window.ClearSelection();
        else
            select({element});
        window.Papir()->setFocus();
        QStringList walked;
        for (QWidget *focused = window.Papir(); walked.size() < 80;) {
            QWidget &shownControl = controlOf(*focused);
            const QImage withFocus = shown(shownControl);
            if (element == kPropsText && kScreenshots.contains(nameOf(focused)))
                saveScreenshot(window, QStringLiteral("designer-focus-") + nameOf(focused));
            QTest::keyClick(focused, Qt::Key_Tab);
            const QImage without = shown(shownControl);
            walked << nameOf(focused);
            EXPECT_NE(withFocus, without) << walked.back().toStdString();
            focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            if (focused == window.Papir())
                break;
        }
        // Back on the sheet the focused element is in view.
        if (element != nothing) {
            const TSesPrvek *focusedElement = control(element);
            const QRect placed(focusedElement->Band()->mapTo(window.ScrollBox->viewport(),
                                                             focusedElement->PixelRect().topLeft()),
                               focusedElement->PixelRect().size());
            EXPECT_TRUE(window.ScrollBox->viewport()->rect().contains(placed));
        }
        EXPECT_TRUE(walked.contains(QStringLiteral("TreeViewElements")));
        EXPECT_EQ(walked.contains(QStringLiteral("EditX")), element != nothing);
        EXPECT_GT(walked.size(), 12);
    }
}
