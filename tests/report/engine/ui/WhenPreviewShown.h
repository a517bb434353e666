#pragma once
// Acting on a report's window (the preview, the designer) once it is the modal
// window: the run before it processes events while its progress box is up, so a
// zero timer would fire too soon.

#include "report/engine/ui/TFormSestP.h"

#include <QApplication>
#include <QTimer>
#include <functional>

template <typename W> void whenModalShown(std::function<void(W &)> action)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        if (auto *window = dynamic_cast<W *>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            action(*window);
        }
    });
    poll->start();
}

inline void whenPreviewShown(std::function<void(TFormSestP &)> action)
{
    whenModalShown<TFormSestP>(std::move(action));
}
