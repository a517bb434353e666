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
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        auto *button = new QPushButton(buttons[i], this);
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
}

void MessageDialog::reject()
{
    done(int(m_buttons.size()) - 1);
}

} // namespace plat
