#pragma once
// Acting on a report's preview once it is the modal window: the run before it
// processes events while its progress box is up, so a zero timer would fire too soon.

#include "report/engine/ui/TFormSestP.h"

#include <QApplication>
#include <QTimer>
#include <functional>

inline void whenPreviewShown(std::function<void(TFormSestP &)> action)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        if (auto *preview = qobject_cast<TFormSestP *>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            action(*preview);
        }
    });
    poll->start();
}
