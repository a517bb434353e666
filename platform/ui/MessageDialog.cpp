#include "platform/ui/MessageDialog.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <stdexcept>

namespace plat
{
namespace
{

std::optional<QStyle::StandardPixmap> pixmapOf(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Warning:
        return QStyle::SP_MessageBoxWarning;
    case PromptIcon::Stop:
        return QStyle::SP_MessageBoxCritical;
    case PromptIcon::Information:
        return QStyle::SP_MessageBoxInformation;
    case PromptIcon::Question:
        return QStyle::SP_MessageBoxQuestion;
    case PromptIcon::None:
        break;
    }
    return std::nullopt;
}

// The character a caption's mnemonic marks, lower-cased; null when it has none ("&&" is a plain ampersand).
QChar mnemonicOf(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return caption[i + 1].toLower();
        ++i;
    }
    return {};
}

// The captions as the buttons show them, so that a clerk answers with Alt and a letter: a caption
// that holds '&' stays as given, any other marks its first letter or digit that no earlier button's
// mnemonic uses.
QStringList withMnemonics(const QStringList &captions)
{
    QStringList shown;
    QString used;
    for (const QString &caption : captions) {
        QString text = caption;
        if (!caption.contains(u'&')) {
            const auto free = std::find_if(caption.begin(), caption.end(), [&used](QChar c) {
                return c.isLetterOrNumber() && !used.contains(c.toLower());
            });
            if (free != caption.end())
                text.insert(free - caption.begin(), u'&');
        }
        if (const QChar mnemonic = mnemonicOf(text); !mnemonic.isNull())
            used += mnemonic;
        shown << text;
    }
    return shown;
}

} // namespace

MessageDialog::MessageDialog(const QString &caption, const QString &text, PromptIcon icon,
                             const QStringList &buttons, QWidget *parent, int defaultButton)
    : QDialog(parent), m_icon(new QLabel(this))
{
    if (buttons.isEmpty())
        throw std::invalid_argument("a message needs at least one button");
    if (defaultButton < 0 || defaultButton >= buttons.size())
        throw std::invalid_argument("the default button of a message is one of its buttons");
    setWindowTitle(caption);

    if (const auto pixmap = pixmapOf(icon)) {
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        m_icon->setPixmap(style()->standardIcon(*pixmap, nullptr, this).pixmap(size, size));
    } else {
        m_icon->hide();
    }
    m_icon->setAlignment(Qt::AlignTop);

    auto *message = new QLabel(text, this);
    message->setWordWrap(true);
    message->setTextFormat(Qt::PlainText);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Lines of up to some sixty characters keep whole; longer ones wrap.
    const QFontMetrics metrics(message->font());
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    message->setMinimumWidth(std::min(widest + 1, metrics.averageCharWidth() * 60));

    auto *top = new QHBoxLayout;
    top->addWidget(m_icon);
    top->addWidget(message, 1);

    auto *row = new QHBoxLayout;
    row->addStretch();
    const QStringList captions = withMnemonics(buttons);
    for (qsizetype i = 0; i < captions.size(); ++i) {
        auto *button = new QPushButton(captions[i], this);
        button->setDefault(i == defaultButton);
        connect(button, &QPushButton::clicked, this, [this, i] { done(int(i)); });
        m_buttons.append(button);
        row->addWidget(button);
    }
    row->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // A focused button takes Enter, so the default one starts with the focus; Tab walks on from it.
    m_buttons[defaultButton]->setFocus();
}

void MessageDialog::reject()
{
    done(int(m_buttons.size()) - 1);
}

} // namespace plat
