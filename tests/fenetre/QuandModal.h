#pragma once
// Answers a modal window from inside its own event loop: the test or capture arms the answer,
// then runs the code that shows the window and waits for it to close.
#include <QApplication>
#include <QTimer>
#include <functional>

// Calls `action` with the modal window of kind `Modal` once it shows; `action` must close it.
template <class Modal> void QuandModal(std::function<void(Modal&)> action) {
    QTimer::singleShot(0, [action = std::move(action)]() mutable {
        auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
        if (modal == nullptr)
            return QuandModal<Modal>(std::move(action)); // not shown yet
        action(*modal);
    });
}
