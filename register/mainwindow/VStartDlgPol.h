#pragma once
// TStartDialogPol: the start-up picture. A component that shows a borderless
// window with a picture, a title, a subtitle and optionally the program's
// version, and closes it on request or, with AutoZmiz, by itself once the
// program is ready for input.

#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace dunra
{

class TStartDialogPol : public QObject
{
    Q_OBJECT

public:
    // The frame around the picture; any frame adds 4 pixels each way.
    enum class TBevelStyle { None, Lowered, Raised };

    explicit TStartDialogPol(QObject *owner = nullptr);
    ~TStartDialogPol() override;

    // The component keeps its own copy.
    void setBitmap(const QImage &bitmap) { m_bitmap = bitmap.copy(); }
    const QImage &bitmap() const { return m_bitmap; }
    void setRamecek(TBevelStyle style) { m_ramecek = style; }
    void setText1(const QString &text) { m_text1 = text; }
    void setText2(const QString &text) { m_text2 = text; }
    // An x of 0 right-aligns the text 20 pixels from the picture's right edge.
    void setText1Position(int x, int y) { m_text1x = x, m_text1y = y; }
    void setText2Position(int x, int y) { m_text2x = x, m_text2y = y; }
    void setText1Color(const QColor &color) { m_text1Color = color; }
    void setText2Color(const QColor &color) { m_text2Color = color; }
    // Also print "Verze" and the executable's version.
    void setVypisverze(bool on) { m_vypisverze = on; }
    // Free the component when its window closes.
    void setFreeOnClose(bool on) { m_freeOnClose = on; }
    // Close by itself once the program is ready for input.
    void setAutoZmiz(bool on) { m_autoZmiz = on; }
    // Called just before the window closes.
    void setOnClose(std::function<void(TStartDialogPol &)> handler) { m_onClose = std::move(handler); }

    // The picture with the texts drawn on it, as the window shows it.
    QImage composedPicture() const;

    void Show();
    // With AutoZmiz this does nothing: the component closes by itself.
    void Close();

    // The window while it is shown.
    QWidget *window() const { return m_window.get(); }

private:
    void closeWindow();

    QImage m_bitmap;
    TBevelStyle m_ramecek = TBevelStyle::None;
    QString m_text1;
    QString m_text2;
    int m_text1x = 0;
    int m_text1y = 0;
    int m_text2x = 0;
    int m_text2y = 0;
    QColor m_text1Color = Qt::blue;
    QColor m_text2Color = Qt::blue;
    bool m_vypisverze = false;
    bool m_freeOnClose = true;
    bool m_autoZmiz = false;
    std::function<void(TStartDialogPol &)> m_onClose;
    std::unique_ptr<QWidget> m_window;
};

// "Verze" followed directly by the version: "Verze1.2.0.7".
QString startDialogVersionText();

} // namespace dunra
